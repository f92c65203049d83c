#include "lottery/game_catalog.h"

#include <gtest/gtest.h>

#include <QSet>

#include <string>

namespace tallyvane {
namespace {

constexpr int kAustralia = 0;
constexpr int kCanada = 1;
constexpr int kGermany = 2;
constexpr int kIreland = 3;
constexpr int kLiechtenstein = 4;
constexpr int kNewZealand = 5;
constexpr int kPortugal = 6;
constexpr int kSpain = 7;
constexpr int kUS = 8;
constexpr int kUK = 9;
constexpr int kOther = 10;

// "0000010" -> Friday only; character i is Days[i] (Sunday first) or Matches[i].
std::array<bool, 7> flags(const char *bits)
{
    std::array<bool, 7> result{};
    for (std::size_t i = 0; i < 7; ++i)
        result[i] = bits[i] == '1';
    return result;
}

int st(const char *abbrev)
{
    const int index = stateIndex(QString::fromLatin1(abbrev));
    EXPECT_GE(index, 0) << abbrev;
    return index;
}

// A lottery info as the dialog holds it after the player has typed into every
// field, so that a preset or commission that forgets a field shows.
TLottoInfo filledInfo()
{
    TLottoInfo info;
    info.GameType = 7;
    info.Country = kOther;
    info.State = 20;
    info.Description = QStringLiteral("Typed");
    info.NumbersDrawn = 11;
    info.LowestNumber = 1;
    info.HighestNumber = 77;
    info.BonusNumbers = 2;
    info.HighestBonus = 66;
    info.Days = flags("1010101");
    info.Matches = flags("0101010");
    info.AllowDuplicates = true;
    info.TicketsPerSlip = 3;
    info.RowsPerTicket = 4;
    info.ColumnsPerTicket = 6;
    info.HorizontalTickets = true;
    info.CommissionName = QStringLiteral("n");
    info.CommissionAddress = QStringLiteral("a");
    info.CommissionCity = QStringLiteral("c");
    info.CommissionState = QStringLiteral("s");
    info.CommissionZipCode = QStringLiteral("z");
    info.CommissionPhone = QStringLiteral("p");
    info.CommissionFax = QStringLiteral("f");
    info.CommissionEmail = QStringLiteral("e");
    info.CommissionWWW = QStringLiteral("w");
    return info;
}

TEST(GameCatalogLists, IndexesMatchTheStoredValues)
{
    ASSERT_EQ(gameTypeCaptions().size(), 19);
    EXPECT_EQ(gameTypeCaptions()[7], "Pick 5, 6, or 7 Lotto");
    EXPECT_EQ(gameTypeCaptions()[12], "Reserved for Future Use");
    EXPECT_EQ(gameTypeCaptions()[18], "DC Bonus One");

    ASSERT_EQ(countryNames().size(), 11);
    EXPECT_EQ(countryNames()[kUS], "United States");
    EXPECT_EQ(countryNames()[kOther], "Other");
    EXPECT_EQ(countryIndex("united kingdom"), kUK);
    EXPECT_EQ(countryIndex("Mexico"), -1);

    ASSERT_EQ(stateAbbreviations().size(), 53);
    EXPECT_EQ(stateIndex(""), 0);
    EXPECT_EQ(stateIndex("DC"), 9);
    EXPECT_EQ(stateIndex("fl"), 10);
    EXPECT_EQ(stateIndex("NJ"), 31);
    EXPECT_EQ(stateIndex("PA"), 39);
    EXPECT_EQ(stateIndex("PR"), 40);
    EXPECT_EQ(stateIndex("RI"), 41);
    EXPECT_EQ(stateIndex("TX"), 45);
    EXPECT_EQ(stateIndex("WY"), 52);
    EXPECT_EQ(stateIndex("XX"), -1);
}

// ---------------------------------------------------------------------------
// File codes

struct CodeCase {
    int country;
    const char *state;
    int gameType;
    int drawn;
    int bonus;
    int highest;
    const char *code;
};

const CodeCase kCodeCases[] = {
    // United States, by game type
    {kUS, "",   0, 6, 1, 50, "BG550"},
    {kUS, "",   1, 6, 0, 42, "DM621"},
    {kUS, "",   2, 4, 0, 42, "CAD"},
    {kUS, "MI", 3, 20, 0, 80, "MIKENO"},
    {kUS, "PA", 4, 7, 1, 33, "PA633"},
    {kUS, "CT", 5, 3, 0, 9, "CT3"},
    {kUS, "CT", 5, 4, 0, 9, "CT4"},
    {kUS, "CT", 5, 5, 0, 9, ""},
    {kUS, "CT", 6, 3, 0, 9, "CTMD3"},
    {kUS, "CT", 6, 4, 0, 9, "CTMD4"},
    {kUS, "CT", 6, 6, 0, 9, ""},
    {kUS, "FL", 7, 5, 0, 26, "FL526"},
    {kUS, "NJ", 7, 6, 0, 46, "NJ646"},
    {kUS, "OH", 7, 7, 1, 47, "OH647"},   // the bonus does not count
    {kUS, "MD", 7, 7, 0, 31, "MD731"},
    {kUS, "NY", 7, 5, 1, 40, ""},        // 4 regular numbers
    {kUS, "NY", 7, 8, 0, 40, ""},
    {kUS, "",   8, 6, 1, 49, "PB545"},
    {kUS, "DE", 9, 5, 0, 52, "DEQ"},
    {kUS, "WA", 9, 5, 0, 52, "WAD"},
    {kUS, "NY", 9, 5, 0, 52, ""},
    {kUS, "",   10, 7, 1, 42, "TS642"},
    {kUS, "",   10, 6, 0, 36, "TS636"},
    {kUS, "",   10, 8, 2, 42, "TS636"},  // 6 regular, but not one bonus
    {kUS, "",   10, 5, 0, 31, "TS531"},
    {kUS, "",   10, 3, 0, 9, "TS3"},
    {kUS, "",   10, 4, 0, 9, "TS4"},
    {kUS, "",   10, 4, 1, 9, "TS4"},     // 3 regular: falls through to the drawn count
    {kUS, "",   10, 9, 0, 42, ""},
    {kUS, "",   11, 7, 1, 38, "WC638"},
    {kUS, "",   12, 6, 0, 42, "NYL"},
    {kUS, "FL", 13, 5, 1, 32, "FL432"},
    {kUS, "RI", 14, 4, 0, 50, "RI450"},
    {kUS, "KY", 15, 4, 0, 65, "KY465"},
    {kUS, "WA", 15, 4, 0, 99, "WA499"},
    {kUS, "MI", 15, 4, 0, 99, "C4L499"},
    {kUS, "",   15, 4, 0, 99, "C4L499"},
    {kUS, "TX", 16, 4, 0, 99, "TX499"},
    {kUS, "NJ", 17, 4, 0, 99, "NJZ"},
    {kUS, "DC", 18, 3, 0, 9, "DC3B"},
    {kUS, "DC", 18, 4, 0, 9, "DC4B"},
    {kUS, "DC", 18, 5, 0, 9, ""},
    // Other countries: prefix + regular count + highest number, whatever the game type
    {kAustralia, "", 7, 7, 1, 45, "AU645"},
    {kGermany, "", 7, 6, 0, 49, "GE649"},
    {kIreland, "", 7, 6, 0, 42, "IR642"},
    {kLiechtenstein, "", 7, 6, 0, 25, "LI625"},
    {kNewZealand, "", 7, 6, 0, 40, "NZ640"},
    {kPortugal, "", 7, 6, 0, 49, "PO649"},
    {kSpain, "", 7, 6, 0, 49, "SP649"},
    {kUK, "", 7, 6, 0, 49, "UK649"},
    {kOther, "", 7, 6, 0, 44, "OT644"},
    {kOther, "NY", 0, 6, 1, 50, "OT550"},
    // Canada: the game is picked by the State entry, numbers do not matter
    {kCanada, "AL", 7, 6, 0, 42, "CN649"},
    {kCanada, "AK", 7, 6, 0, 42, "CN747"},
    {kCanada, "AZ", 7, 6, 0, 42, "CNATLAN"},
    {kCanada, "AR", 7, 6, 0, 42, "CNBC49"},
    {kCanada, "CA", 7, 6, 0, 42, "CNBC3"},
    {kCanada, "CO", 7, 6, 0, 42, "CNONT49"},
    {kCanada, "CT", 7, 6, 0, 42, "CNLOT"},
    {kCanada, "DE", 7, 6, 0, 42, "CNKENO"},
    {kCanada, "DC", 7, 6, 0, 42, "CNONT3"},
    {kCanada, "FL", 7, 6, 0, 42, "CNQUE49"},
    {kCanada, "GA", 7, 6, 0, 42, "CNBANCO"},
    {kCanada, "HI", 7, 6, 0, 42, "CNQUO3"},
    {kCanada, "ID", 7, 6, 0, 42, "CNQUO4"},
    {kCanada, "IL", 7, 6, 0, 42, "CN639"},
    {kCanada, "IN", 7, 6, 0, 42, "CNPRKENO"},
    {kCanada, "IA", 7, 6, 0, 42, "CN3"},
    {kCanada, "KS", 7, 6, 0, 42, ""},
    {kCanada, "", 7, 6, 0, 42, ""},
};

TEST(FileCode, EveryRule)
{
    for (const CodeCase &c : kCodeCases) {
        SCOPED_TRACE(testing::Message() << "country " << c.country << " state '" << c.state << "' type "
                                        << c.gameType << " " << c.drawn << "/" << c.bonus << "/" << c.highest);
        TLottoInfo info;
        info.Country = int16_t(c.country);
        info.State = int16_t(st(c.state));
        info.GameType = int16_t(c.gameType);
        info.NumbersDrawn = int16_t(c.drawn);
        info.BonusNumbers = int16_t(c.bonus);
        info.HighestNumber = int16_t(c.highest);
        EXPECT_EQ(fileCode(info).toStdString(), c.code);
    }
}

TEST(FileCode, OnlyDcBonusOneIsStoredUnderAnotherGameType)
{
    EXPECT_EQ(storedGameType(18), 5);
    for (int type = 0; type < 18; ++type)
        EXPECT_EQ(storedGameType(type), type);
}

// The player's path through the dialog: choose the game type (its preset
// applies), then change the controls it leaves free.
struct DialogCase {
    int gameType;
    int country;     // -1: as the preset left it
    const char *state; // nullptr: as the preset left it
    int drawn;       // -1: as the preset left it
    int bonus;
    int highest;
    const char *code;
};

const DialogCase kDialogCases[] = {
    {8, -1, nullptr, -1, -1, -1, "PB545"},
    {5, -1, "CT", 4, -1, -1, "CT4"},
    {6, -1, "CT", 4, -1, -1, "CTMD4"},
    {7, -1, "NJ", 6, 0, 46, "NJ646"},
    {10, -1, nullptr, 7, 1, -1, "TS642"},
    {10, -1, nullptr, 6, 0, -1, "TS636"},
    {15, -1, "KY", -1, -1, 65, "KY465"},
    {15, -1, "MI", -1, -1, -1, "C4L499"},
    {18, -1, nullptr, 4, -1, -1, "DC4B"},
    {7, kCanada, "KS", -1, -1, -1, ""},
    {7, kOther, nullptr, 6, 0, 44, "OT644"},
};

TEST(FileCode, AfterChoosingTheGameInTheDialog)
{
    for (const DialogCase &c : kDialogCases) {
        SCOPED_TRACE(testing::Message() << "game type " << c.gameType << ", expecting " << c.code);
        TLottoInfo info = filledInfo();
        applyGameTypePreset(c.gameType, info);
        if (c.country >= 0)
            info.Country = int16_t(c.country);
        if (c.state)
            info.State = int16_t(st(c.state));
        if (c.drawn >= 0)
            info.NumbersDrawn = int16_t(c.drawn);
        if (c.bonus >= 0)
            info.BonusNumbers = int16_t(c.bonus);
        if (c.highest >= 0)
            info.HighestNumber = int16_t(c.highest);
        EXPECT_EQ(fileCode(info).toStdString(), c.code);
    }
}

TEST(FileCode, DcBonusOneIsStoredAsDailyLotto)
{
    TLottoInfo info;
    applyGameTypePreset(18, info);
    info.NumbersDrawn = 4;
    EXPECT_EQ(info.GameType, 18);
    EXPECT_EQ(fileCode(info), "DC4B");
    EXPECT_EQ(storedGameType(info.GameType), 5);
}

// ---------------------------------------------------------------------------
// Game type presets

constexpr std::array<bool, 7> kAllBoxes = {true, true, true, true, true, true, true};

struct PresetCase {
    int gameType;
    const char *description;
    const char *state;
    int drawn, bonus, highest, lowest;
    const char *days;
    const char *matches;
    bool allowDuplicates;
    int highestBonus;
    const char *commissionName;
    const char *commissionAddress;
    const char *commissionPhone;
    ControlLocks locks;
};

const PresetCase kPresetCases[] = {
    {0, "Big Game", "", 6, 1, 50, 1, "0000010", "1111110", true, 25, "", "", "",
     {.Country = true, .State = true, .NumbersDrawn = true, .BonusNumbers = true, .HighestNumber = true,
      .LowestNumber = true, .DaysLocked = true, .MatchLocked = kAllBoxes, .AllowDuplicates = true, .HighestBonus = true}},
    {4, "Pensylvania Keystone", "PA", 7, 1, 33, 1, "0000001", "1111111", true, 33,
     "Department of Revenue", "2850 Turnpike Industrial Dr", "717-986-4699",
     {.Country = true, .State = true, .NumbersDrawn = true, .BonusNumbers = true, .HighestNumber = true,
      .LowestNumber = true, .DaysLocked = true, .MatchLocked = kAllBoxes, .AllowDuplicates = true, .HighestBonus = true}},
    {10, "Tri-State", "", 7, 1, 42, 1, "0001001", "0000010", false, 42,
     "Tri-State Lottery Commission", "75 Fort Eddy Road", "603-271-3391",
     {.State = true, .MatchLocked = {true, false, false, false, false, false, false}}},
    {11, "Wild Card Lotto", "", 7, 1, 38, 1, "0001001", "1001110", true, 52, "", "", "",
     {.Country = true, .State = true, .NumbersDrawn = true, .BonusNumbers = true, .HighestNumber = true,
      .LowestNumber = true, .DaysLocked = true, .MatchLocked = kAllBoxes, .AllowDuplicates = true, .HighestBonus = true}},
    {15, "Cash 4 Life", "", 4, 0, 99, 0, "1111111", "0000000", false, 0, "", "", "",
     {.Country = true, .NumbersDrawn = true, .BonusNumbers = true, .LowestNumber = true,
      .MatchLocked = kAllBoxes, .AllowDuplicates = true, .HighestBonus = true}},
    {18, "Bonus One", "DC", 3, 0, 9, 0, "0111111", "0000000", false, 0,
     "District of Columbia", "2102 Martin Luther King Jr Ave SE", "202-645-8000",
     {.Country = true, .State = true, .BonusNumbers = true, .HighestNumber = true, .LowestNumber = true,
      .MatchLocked = kAllBoxes, .AllowDuplicates = true, .HighestBonus = true}},
};

TEST(GameTypePreset, SetsValuesCommissionAndLocks)
{
    for (const PresetCase &c : kPresetCases) {
        SCOPED_TRACE(testing::Message() << "game type " << c.gameType);
        const TLottoInfo before = filledInfo();
        TLottoInfo info = before;
        const ControlLocks locks = applyGameTypePreset(c.gameType, info);

        EXPECT_EQ(info.GameType, c.gameType);
        EXPECT_EQ(info.Description.toStdString(), c.description);
        EXPECT_EQ(info.Country, kUS);
        EXPECT_EQ(info.State, st(c.state));
        EXPECT_EQ(info.NumbersDrawn, c.drawn);
        EXPECT_EQ(info.BonusNumbers, c.bonus);
        EXPECT_EQ(info.HighestNumber, c.highest);
        EXPECT_EQ(info.LowestNumber, c.lowest);
        EXPECT_EQ(info.Days, flags(c.days));
        EXPECT_EQ(info.Matches, flags(c.matches));
        EXPECT_EQ(info.AllowDuplicates, c.allowDuplicates);
        EXPECT_EQ(info.HighestBonus, c.highestBonus);
        EXPECT_EQ(info.CommissionName.toStdString(), c.commissionName);
        EXPECT_EQ(info.CommissionAddress.toStdString(), c.commissionAddress);
        EXPECT_EQ(info.CommissionPhone.toStdString(), c.commissionPhone);
        EXPECT_TRUE(info.CommissionFax.isEmpty() && info.CommissionEmail.isEmpty() && info.CommissionWWW.isEmpty());
        if (*c.commissionName == '\0') {
            EXPECT_TRUE(info.CommissionCity.isEmpty() && info.CommissionState.isEmpty()
                        && info.CommissionZipCode.isEmpty());
        }
        // The bet slip is not part of any preset.
        EXPECT_EQ(info.TicketsPerSlip, before.TicketsPerSlip);
        EXPECT_EQ(info.RowsPerTicket, before.RowsPerTicket);
        EXPECT_EQ(info.ColumnsPerTicket, before.ColumnsPerTicket);
        EXPECT_EQ(info.HorizontalTickets, before.HorizontalTickets);

        EXPECT_EQ(locks, c.locks);
    }
}

TEST(GameTypePreset, PowerballLocksAllButDescriptionAndCountry)
{
    TLottoInfo info = filledInfo();
    const ControlLocks locks = applyGameTypePreset(8, info);

    ControlLocks allButTwo{.State = true, .NumbersDrawn = true, .BonusNumbers = true, .HighestNumber = true,
                           .LowestNumber = true, .DaysLocked = true, .MatchLocked = kAllBoxes,
                           .AllowDuplicates = true, .HighestBonus = true};
    EXPECT_EQ(locks, allButTwo);
    EXPECT_EQ(info.CommissionName, "Multi-state Lottery Association");
    EXPECT_EQ(info.CommissionAddress, "1200 35th St, Ste 701");
    EXPECT_EQ(info.CommissionCity, "West Des Moines");
    EXPECT_EQ(info.CommissionState, "IA");
    EXPECT_EQ(info.CommissionZipCode, "50266");
    EXPECT_EQ(info.CommissionPhone, "515-221-9600");
    EXPECT_EQ(fileCode(info), "PB545");
}

TEST(GameTypePreset, PresetsTakingAStateCommissionUseThatStatesRow)
{
    for (int gameType : {13, 14, 16, 17, 18}) {
        SCOPED_TRACE(testing::Message() << "game type " << gameType);
        TLottoInfo viaPreset = filledInfo();
        applyGameTypePreset(gameType, viaPreset);
        TLottoInfo viaState = filledInfo();
        applyStateCommission(viaPreset.State, viaState);
        EXPECT_NE(viaPreset.State, 0);
        EXPECT_FALSE(viaPreset.CommissionName.isEmpty());
        EXPECT_EQ(viaPreset.CommissionName, viaState.CommissionName);
        EXPECT_EQ(viaPreset.CommissionAddress, viaState.CommissionAddress);
        EXPECT_EQ(viaPreset.CommissionPhone, viaState.CommissionPhone);
    }
}

TEST(GameTypePreset, ReservedTypesChangeOnlyTheGameType)
{
    for (int gameType : {1, 2, 12}) {
        SCOPED_TRACE(testing::Message() << "game type " << gameType);
        EXPECT_FALSE(hasGameTypePreset(gameType));
        TLottoInfo expected = filledInfo();
        TLottoInfo info = expected;
        EXPECT_EQ(applyGameTypePreset(gameType, info), ControlLocks{});
        expected.GameType = int16_t(gameType);
        EXPECT_EQ(info, expected);
    }
    EXPECT_TRUE(hasGameTypePreset(0));
    EXPECT_TRUE(hasGameTypePreset(18));
}

// ---------------------------------------------------------------------------
// State commissions

TEST(StateCommission, ListedStatesFillSixFieldsOthersClearAll)
{
    const QSet<QString> unlisted = {"", "AL", "AK", "AR", "HI", "MS", "NV", "NM",
                                    "NC", "ND", "OK", "PR", "SC", "TN", "UT", "WY"};
    for (int index = 0; index < stateAbbreviations().size(); ++index) {
        const QString abbrev = stateAbbreviations()[index];
        SCOPED_TRACE(abbrev.toStdString());
        TLottoInfo info = filledInfo();
        applyStateCommission(index, info);
        EXPECT_TRUE(info.CommissionFax.isEmpty() && info.CommissionEmail.isEmpty() && info.CommissionWWW.isEmpty());
        if (unlisted.contains(abbrev)) {
            EXPECT_TRUE(info.CommissionName.isEmpty() && info.CommissionAddress.isEmpty()
                        && info.CommissionCity.isEmpty() && info.CommissionState.isEmpty()
                        && info.CommissionZipCode.isEmpty() && info.CommissionPhone.isEmpty());
        } else {
            EXPECT_EQ(info.CommissionState, abbrev);
            EXPECT_FALSE(info.CommissionName.isEmpty() || info.CommissionAddress.isEmpty()
                         || info.CommissionCity.isEmpty() || info.CommissionZipCode.isEmpty()
                         || info.CommissionPhone.isEmpty());
        }
    }
}

TEST(StateCommission, RowsAsPrinted)
{
    struct Row { const char *state, *name, *address, *city, *zip, *phone; };
    const Row rows[] = {
        {"PA", "Pennsylvania Lottery", "2850 Turnpike Industrial Dr", "Middletown", "17057", "717-966-4699"},
        {"FL", "Florida State Lottery", "250 Mariott Drive", "Tallahassee", "32399", "904-487-7777"},
        {"MA", "Massachusetts State Lottery", "60 Colombian St", "Braintree", "02184", "617-849-5555"},
        {"WV", "West Virginia Lottery", "312 MacCorkie Ave SE", "Charleston", "25327", "304-558-0500"},
        {"TX", "Texas Lottery", "P.O. Box 16630", "Austin", "78761-6630", "512-323-3700"},
        // longer than the record keeps; cut only when written
        {"LA", "Louisiana Lottery", "11200 Industriplex Blvd, Ste 150-190", "Baton Rouge", "70809", "504-297-2000"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.state);
        TLottoInfo info = filledInfo();
        applyStateCommission(st(r.state), info);
        EXPECT_EQ(info.CommissionName.toStdString(), r.name);
        EXPECT_EQ(info.CommissionAddress.toStdString(), r.address);
        EXPECT_EQ(info.CommissionCity.toStdString(), r.city);
        EXPECT_EQ(info.CommissionZipCode.toStdString(), r.zip);
        EXPECT_EQ(info.CommissionPhone.toStdString(), r.phone);
    }
}

TEST(StateCommission, IndexOutsideTheListClearsAll)
{
    for (int index : {-1, 53}) {
        TLottoInfo info = filledInfo();
        applyStateCommission(index, info);
        EXPECT_TRUE(info.CommissionName.isEmpty() && info.CommissionPhone.isEmpty() && info.CommissionFax.isEmpty());
    }
}

// ---------------------------------------------------------------------------
// User-defined games

class UserGames : public testing::Test {
protected:
    void take(int slot, const QString &description, const QString &code)
    {
        store.setValue(QStringLiteral("Description%1").arg(slot), description);
        store.setValue(QStringLiteral("Filename%1").arg(slot), code);
    }

    MemoryKeyValueStore store;
};

TEST_F(UserGames, TakeTheFirstEmptySlotEvenForTheSameGame)
{
    take(1, "Mine", "OT640");
    take(3, "Other", "OT530");

    EXPECT_EQ(rememberUserGame(store, "Club 6/44", "OT644"), 2);
    EXPECT_EQ(rememberUserGame(store, "Club 6/44", "OT644"), 4);

    EXPECT_EQ(store.value("Description2"), "Club 6/44");
    EXPECT_EQ(store.value("Filename2"), "OT644");
    EXPECT_EQ(store.value("Description4"), "Club 6/44");
    EXPECT_EQ(store.value("Filename4"), "OT644");
    EXPECT_EQ(store.value("Description3"), "Other");
}

TEST_F(UserGames, AllSlotsTakenStoresNothing)
{
    for (int slot = 1; slot <= 9; ++slot)
        take(slot, QStringLiteral("Game %1").arg(slot), QStringLiteral("OT6%1").arg(slot + 40));
    const QList<UserGame> before = userGames(store);

    EXPECT_EQ(rememberUserGame(store, "Tenth", "OT650"), 0);

    EXPECT_EQ(userGames(store), before);
    EXPECT_TRUE(store.value("Description10").isEmpty());
    EXPECT_TRUE(store.value("Filename10").isEmpty());
}

TEST_F(UserGames, ListedInSlotOrderWithoutGaps)
{
    take(7, "Seventh", "OT749");
    take(2, "Second", "OT540");
    take(5, "", "OT999"); // a file name without a description is a free slot

    const QList<UserGame> expected = {{2, "Second", "OT540"}, {7, "Seventh", "OT749"}};
    EXPECT_EQ(userGames(store), expected);
}

} // namespace
} // namespace tallyvane
