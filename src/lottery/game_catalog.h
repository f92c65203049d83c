#pragma once

#include "lottery/lotto_info.h"
#include "platform/key_value_store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tallyvane {

// The built-in catalogue of games: the lists behind the GameType, Country and
// State fields of the lottery info, the presets the lottery info dialog fills
// in, the lottery commissions of the states, and the file code that names a
// drawing file.

// Game types with a meaning of their own elsewhere in the program.
inline constexpr int kGameTypeBigGame = 0;
inline constexpr int kGameTypeDailyMillions = 1;
inline constexpr int kGameTypeDecco = 2;        // card game
inline constexpr int kGameTypePick34Daily = 5;
inline constexpr int kGameTypePick567 = 7;
inline constexpr int kGameTypeQuinto = 9;       // card game
inline constexpr int kGameTypeWildCard = 11;
inline constexpr int kGameTypeLuckyDay = 12;
inline constexpr int kGameTypeDcBonusOne = 18; // only while editing; stored as 5
inline constexpr int kGameTypeCount = 19;

inline bool isCardGame(int gameType)
{
    return gameType == kGameTypeDecco || gameType == kGameTypeQuinto;
}

inline constexpr int kCountryCanada = 1;
inline constexpr int kCountryUnitedStates = 8;
inline constexpr int kCountryOther = 10;

const QStringList &gameTypeCaptions();   // 19 captions, index = GameType
const QStringList &countryNames();       // 11, index = Country
const QStringList &stateAbbreviations(); // 53: index 0 = "" then AL..WY

int countryIndex(const QString &name);   // -1 when unknown (case-insensitive)
int stateIndex(const QString &abbrev);   // -1 when unknown (case-insensitive); "" -> 0

// Which controls of the lottery info dialog a game type preset disables.
// false = the control is enabled.
struct ControlLocks {
    bool Description = false;
    bool Country = false;
    bool State = false;
    bool NumbersDrawn = false;
    bool BonusNumbers = false;
    bool HighestNumber = false;
    bool LowestNumber = false;
    bool DaysLocked = false;               // the seven day boxes together
    std::array<bool, 7> MatchLocked{};     // per box, ZeroMatches .. SixMatches
    bool AllowDuplicates = false;
    bool HighestBonus = false;

    bool operator==(const ControlLocks &) const = default;
};

// False for the "Reserved for Future Use" entries (1, 2, 12) and values out of
// range: choosing them leaves every other control, and its enabled state, as it was.
bool hasGameTypePreset(int gameType);

// Applies the preset of `gameType` (0..18) to `info` as choosing it in the
// dialog does: the game values, Country = United States and all nine commission
// fields (empty unless the preset names them). The bet slip fields are kept.
// Game types without a preset only set info.GameType and return no locks.
ControlLocks applyGameTypePreset(int gameType, TLottoInfo &info);

// Writes the lottery commission of the state at `stateIndex` into the nine
// commission fields; fax, e-mail and WWW are always cleared, and a state the
// catalogue has no commission for clears all nine.
void applyStateCommission(int stateIndex, TLottoInfo &info);

// The file code (base name of the drawing file) for the info as the dialog's
// controls hold it; GameType may be 18 here. Empty where no code is defined.
QString fileCode(const TLottoInfo &info);

// GameType as it is written to the lottery info: DC Bonus One (18) is kept as
// a Pick 3 or 4 Daily game (5).
int16_t storedGameType(int gameType);

// Games of the country "Other", remembered in the settings pairs
// "Description1"/"Filename1" .. "Description9"/"Filename9".
struct UserGame {
    int slot = 0;
    QString description;
    QString fileCode;

    bool operator==(const UserGame &) const = default;
};

inline constexpr int kUserGameSlots = 9;

// Stores the game in the first slot whose description is empty and returns
// that slot (1..9), or 0 when all are taken. The same game is never looked
// for, so remembering it again takes another slot.
int rememberUserGame(KeyValueStore &store, const QString &description, const QString &code);

// One slot (1..9) as stored, empty or not.
UserGame userGameSlot(const KeyValueStore &store, int slot);

// The taken slots (non-empty description), in slot order.
QList<UserGame> userGames(const KeyValueStore &store);

} // namespace tallyvane
