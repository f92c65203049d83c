#include "wheels/wheel_odds.h"

#include "lottery/game_catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace tallyvane {

namespace {

// C(n, r) as a long double: exact while it fits the 64-bit mantissa, and
// within a part in 1e17 beyond, which the odds' ten digits allow.
long double choose(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    r = std::min(r, n - r);
    long double result = 1;
    for (int i = 1; i <= r; ++i)
        result = result * (n - r + i) / i;
    return result;
}

// Walks the sets of played numbers of up to `most` numbers, each once,
// adding one number at a time: the tickets holding that number match one
// more, so a set's best ticket is known from its parent's without looking
// at the other tickets. counts[j][m]: the j-sets whose best ticket matches m.
class SetCounter {
public:
    SetCounter(const Wheel &wheel, int most) : most_(most), numbers_(wheel.totalNumbers)
    {
        ticketsOf_.resize(size_t(numbers_));
        for (qsizetype t = 0; t < wheel.tickets.size(); ++t) {
            std::vector<bool> seen(size_t(numbers_) + 1);
            int size = 0;
            for (int position : wheel.tickets[t]) {
                if (position < 1 || position > numbers_ || seen[size_t(position)])
                    continue;
                seen[size_t(position)] = true;
                ticketsOf_[size_t(position - 1)].push_back(int(t));
                ++size;
            }
            best_ = std::max(best_, size);
        }
        matched_.assign(size_t(wheel.tickets.size()), 0);
        counts_.assign(size_t(most_) + 1, std::vector<std::uint64_t>(size_t(best_) + 1, 0));
        // Sets of up to `most` of `numbers_`; the steps bound keeps them in 64 bits.
        subsets_.assign(size_t(numbers_) + 1, std::vector<std::uint64_t>(size_t(most_) + 1, 0));
        for (int n = 0; n <= numbers_; ++n)
            for (int r = 0; r <= std::min(n, most_); ++r)
                subsets_[size_t(n)][size_t(r)] = r == 0 || r == n ? 1 : subsets_[size_t(n - 1)][size_t(r - 1)] + subsets_[size_t(n - 1)][size_t(r)];
    }

    // The sets of played numbers the walk visits.
    long double sets() const
    {
        long double sets = 0;
        for (int j = 0; j <= most_; ++j)
            sets += choose(numbers_, j);
        return sets;
    }

    // Sets visited plus ticket matches moved: what a walk costs.
    long double steps() const
    {
        long double steps = sets();
        for (int e = 0; e < numbers_; ++e) {
            long double endingHere = 0; // sets whose last number is e
            for (int i = 0; i < most_; ++i)
                endingHere += choose(e, i);
            steps += endingHere * (long double)ticketsOf_[size_t(e)].size();
        }
        return steps;
    }

    const std::vector<std::vector<std::uint64_t>> &count()
    {
        walk(0, 0, 0);
        return counts_;
    }

    int best() const { return best_; }

private:
    void walk(int next, int size, int bestMatch)
    {
        ++counts_[size_t(size)][size_t(bestMatch)];
        if (size == most_)
            return;
        const int left = numbers_ - next;
        if (bestMatch == best_) {
            // A whole ticket is drawn already: every larger set keeps it.
            for (int more = 1; more <= std::min(left, most_ - size); ++more)
                counts_[size_t(size + more)][size_t(best_)] += subsets_[size_t(left)][size_t(more)];
            return;
        }
        for (int e = next; e < numbers_; ++e) {
            const std::vector<int> &tickets = ticketsOf_[size_t(e)];
            int best = bestMatch;
            if (size + 1 == most_) {
                // The last level only looks.
                for (int t : tickets)
                    best = std::max(best, matched_[size_t(t)] + 1);
                ++counts_[size_t(most_)][size_t(best)];
                continue;
            }
            for (int t : tickets)
                best = std::max(best, int(++matched_[size_t(t)]));
            walk(e + 1, size + 1, best);
            for (int t : tickets)
                --matched_[size_t(t)];
        }
    }

    int most_;
    int numbers_;
    int best_ = 0;
    std::vector<std::vector<int>> ticketsOf_;
    std::vector<std::uint8_t> matched_;
    std::vector<std::vector<std::uint64_t>> counts_;
    std::vector<std::vector<std::uint64_t>> subsets_;
};

} // namespace

OddsGameOf oddsGameOf(const TLottoInfo &info)
{
    OddsGameOf result;
    if (info.NumbersDrawn <= 0) {
        result.reason = QStringLiteral("Open a game to see the odds of a wheel in it.");
        return result;
    }
    switch (info.GameType) {
    case kGameTypeDailyMillions:
    case kGameTypeDecco:
    case kGameTypePick34Daily:
    case 6: // Pick 3 or 4 midday
    case kGameTypeQuinto:
    case kGameTypeLuckyDay:
    case kGameTypeDcBonusOne:
        result.reason = QStringLiteral("The odds of a wheel are worked out for games that draw different numbers "
                                       "from one range; this game does not.");
        return result;
    default:
        break;
    }
    const OddsGame game{info.regularCount(), info.HighestNumber - info.LowestNumber + 1};
    if (game.drawn < 1 || game.of < game.drawn) {
        result.reason = QStringLiteral("This game draws %1 numbers of %2; the odds cannot be worked out.")
                            .arg(game.drawn)
                            .arg(game.of);
        return result;
    }
    result.game = game;
    return result;
}

QString oddsGameProblem(const Wheel &wheel, const OddsGame &game)
{
    if (game.drawn < 1 || game.of < game.drawn)
        return QStringLiteral("A game cannot draw %1 numbers of %2.").arg(game.drawn).arg(game.of);
    if (wheel.totalNumbers > game.of) {
        return QStringLiteral("A wheel of %1 numbers cannot be played in a game of %2.")
            .arg(wheel.totalNumbers)
            .arg(game.of);
    }
    return {};
}

long double ticketChance(int k, int match, const OddsGame &game)
{
    long double ways = 0;
    for (int i = std::max(match, 0); i <= std::min(k, game.drawn); ++i)
        ways += choose(k, i) * choose(game.of - k, game.drawn - i);
    return ways / choose(game.of, game.drawn);
}

WheelOdds wheelOdds(const Wheel &wheel, const OddsGame &game, double mostSteps)
{
    if (const QString problem = oddsGameProblem(wheel, game); !problem.isEmpty())
        throw WheelError(problem.toStdString());
    WheelOdds odds;
    odds.game = game;
    odds.tickets = int(wheel.tickets.size());
    const int k = wheel.numbersPerTicket;
    const int v = wheel.totalNumbers;

    // Buying n tickets at random: each misses independently.
    for (int t = k; t >= 1; --t) {
        const long double p = ticketChance(k, t, game);
        const long double chance = p >= 1 ? 1.0L : -std::expm1(odds.tickets * std::log1p(-p));
        odds.random.append({t, chance});
    }

    // More numbers drawn than the wheel plays still draw only all of them.
    const int most = std::min(v, game.drawn);
    SetCounter counter(wheel, most);
    const long double steps = counter.steps();
    if (steps > mostSteps) {
        odds.tooLarge = QStringLiteral("The wheel's own odds are too large to count exactly: %1 sets of its %2 "
                                       "numbers, about %3 steps, where at most %4 are taken.")
                            .arg(QString::number(double(counter.sets()), 'g', 3))
                            .arg(v)
                            .arg(QString::number(double(steps), 'g', 3))
                            .arg(QString::number(mostSteps, 'g', 3));
        return odds;
    }
    const std::vector<std::vector<std::uint64_t>> &counts = counter.count();
    // P(t) = sum over j of (j-sets met in t or more) * C(N - v, K - j) / C(N, K):
    // each j-set of the played numbers is drawn with C(N - v, K - j) draws.
    const long double draws = choose(game.of, game.drawn);
    for (int t = k; t >= 1; --t) {
        long double ways = 0;
        for (int j = 0; j <= most; ++j) {
            std::uint64_t sets = 0;
            for (int m = t; m <= counter.best(); ++m)
                sets += counts[size_t(j)][size_t(m)];
            if (sets > 0)
                ways += (long double)sets * choose(game.of - v, game.drawn - j);
        }
        odds.wheel.append({t, ways / draws});
    }
    return odds;
}

namespace {

// Twelve significant digits, trailing zeros kept so every chance shows as many.
QString twelveDigits(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%#.12Lg", value);
    return QString::fromLatin1(text);
}

} // namespace

QString chanceText(long double chance)
{
    return chance == 0 ? QStringLiteral("0") : twelveDigits(chance);
}

QString oneInText(long double chance)
{
    if (chance <= 0)
        return QStringLiteral("never");
    return QString::number(double(1.0L / chance), 'f', 2);
}

QString percentText(long double chance)
{
    // Six significant digits without an exponent, which a player reads at a glance.
    const double percent = double(chance * 100);
    if (percent <= 0)
        return QStringLiteral("0 %");
    const int decimals = std::clamp(5 - int(std::floor(std::log10(percent))), 0, 30);
    return QString::number(percent, 'f', decimals) + QStringLiteral(" %");
}

QString oddsLine(const MatchOdds &odds)
{
    const QString chance = QStringLiteral("Match %1 or more: P = %2, ").arg(odds.match).arg(chanceText(odds.chance));
    return odds.chance > 0 ? chance + QStringLiteral("1 in ") + oneInText(odds.chance) : chance + QStringLiteral("never");
}

QStringList oddsLines(const WheelOdds &odds)
{
    QStringList lines{QStringLiteral("Tickets: %1").arg(odds.tickets)};
    if (!odds.tooLarge.isEmpty())
        lines.append(odds.tooLarge);
    for (const MatchOdds &m : odds.wheel)
        lines.append(oddsLine(m));
    lines.append(QStringLiteral("[Random tickets]"));
    for (const MatchOdds &m : odds.random)
        lines.append(oddsLine(m));
    return lines;
}

} // namespace tallyvane
