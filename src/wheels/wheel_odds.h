#pragma once

#include "lottery/lotto_info.h"
#include "wheels/wheel_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallyvane {

// A game the odds are worked out for: `drawn` different numbers out of `of`.
struct OddsGame {
    int drawn = 0;
    int of = 0;
    bool operator==(const OddsGame &) const = default;
};

// The open game as the odds see it: its regular numbers drawn (bonus numbers
// left out) out of highest minus lowest plus one; or, in `reason`, why the
// odds mean nothing there (no game open, card games, Daily Millions, Lucky
// Day and the digit games, whose draws are not different numbers from one pool).
struct OddsGameOf {
    std::optional<OddsGame> game;
    QString reason;
};
OddsGameOf oddsGameOf(const TLottoInfo &info);

// "A wheel of 12 numbers cannot be played in a game of 10." when the wheel
// does not fit the game, else "".
QString oddsGameProblem(const Wheel &wheel, const OddsGame &game);

// The chance that at least one ticket matches `match` or more of the drawn numbers.
struct MatchOdds {
    int match = 0;
    long double chance = 0;
};

// The odds of a wheel in a game. `wheel` holds, for each match from the
// numbers per ticket down to 1, the exact chance that some ticket of the
// wheel matches that many or more; `random` the same for as many tickets
// each bought at random: 1 - (1 - p)^n, p one ticket's chance. `wheel` is
// empty when counting it would take too long (`tooLarge` then says so);
// `random` is always there.
struct WheelOdds {
    OddsGame game;
    int tickets = 0;
    QList<MatchOdds> wheel;
    QList<MatchOdds> random;
    QString tooLarge;
};

// The steps wheelOdds() takes at most by default: a few seconds.
inline constexpr double MostOddsSteps = 3e9;

// Works out the odds. Counts, for each number j of the played numbers
// drawn, the j-sets of them that some ticket meets in t or more, walking
// the sets once with each ticket's matches kept as numbers are added; the
// steps that takes are known before it starts, and past `mostSteps` only
// the random tickets' odds are given. Throws WheelError when the game is
// not one (see oddsGameProblem()).
WheelOdds wheelOdds(const Wheel &wheel, const OddsGame &game, double mostSteps = MostOddsSteps);

// One ticket of k numbers: the chance of `match` or more of the `drawn`.
long double ticketChance(int k, int match, const OddsGame &game);

// "0.0186375450020" and "53.66": a chance to 12 significant digits and
// the X of "1 in X" to two decimals ("never" for a chance of 0).
QString chanceText(long double chance);
QString oneInText(long double chance);
// "1.86375 %", "0.0000357556 %": six significant digits, no exponent.
QString percentText(long double chance);

// "Match 3 or more: P = 0.0186375450020, 1 in 53.66".
QString oddsLine(const MatchOdds &odds);

// What the command-line tool prints and the printed wheel ends with:
// "Tickets: n", the wheel's lines (or why there are none), then
// "[Random tickets]" and theirs.
QStringList oddsLines(const WheelOdds &odds);

} // namespace tallyvane
