#include "lottery/game_catalog.h"
#include "wheels/wheel_odds.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace tallyvane {
namespace {

Wheel wheelOf(int perTicket, int total, const QList<QList<int>> &tickets)
{
    return Wheel{perTicket, total, int(tickets.size()), 1, 1, tickets};
}

QList<double> chances(const QList<MatchOdds> &odds)
{
    QList<double> values;
    for (const MatchOdds &m : odds)
        values.append(double(m.chance));
    return values;
}

void expectChances(const QList<MatchOdds> &odds, const QList<double> &expected)
{
    ASSERT_EQ(odds.size(), expected.size());
    for (qsizetype i = 0; i < odds.size(); ++i) {
        EXPECT_EQ(odds[i].match, int(expected.size() - i));
        EXPECT_NEAR(double(odds[i].chance), expected[i], 1e-14 * expected[i]) << "match " << odds[i].match;
    }
}

// Every draw of the game tried: the share of draws in which some ticket
// matches t or more, for t from k down to 1. The played numbers are 1..v.
QList<double> everyDraw(const Wheel &wheel, const OddsGame &game)
{
    const int k = wheel.numbersPerTicket;
    QList<qint64> hits(k + 1, 0);
    qint64 draws = 0;
    QList<int> drawn;
    std::function<void(int)> choose = [&](int from) {
        if (drawn.size() == game.drawn) {
            ++draws;
            int best = 0;
            for (const QList<int> &ticket : wheel.tickets) {
                int m = 0;
                for (int p : ticket)
                    m += drawn.contains(p);
                best = std::max(best, m);
            }
            for (int t = 1; t <= best; ++t)
                ++hits[t];
            return;
        }
        for (int n = from; n <= game.of; ++n) {
            drawn.append(n);
            choose(n + 1);
            drawn.removeLast();
        }
    };
    choose(1);
    QList<double> shares;
    for (int t = k; t >= 1; --t)
        shares.append(double(hits[t]) / double(draws));
    return shares;
}

TEST(WheelOdds, AHandWorkedWheelOfThreeTicketsOverFiveNumbers)
{
    // Tickets {1,2,3} {1,4,5} {2,3,4}, played in a game drawing 3 of 8:
    // C(8,3) = 56 draws, holding j of the 5 played numbers in
    // C(5,j) C(3,3-j) of them: j = 0: 1, j = 1: 15, j = 2: 30, j = 3: 10.
    //   3 or more: the 3 tickets among the ten 3-sets          -> 3/56
    //   2 or more: the pairs inside a ticket are 12 13 23 14 15 45 24 34,
    //              8 of 10, so 8 * 3 two-number draws; every 3-set holds
    //              one of them (only 25 and 35 are missing)      -> (24 + 10)/56 = 34/56
    //   1 or more: every played number is on a ticket          -> (15 + 30 + 10)/56 = 55/56
    // One ticket at random: p3 = 1/56, p2 = (C(3,2) C(5,1) + 1)/56 = 16/56,
    // p1 = 1 - C(5,3)/56 = 46/56; three of them: 1 - (1 - p)^3 =
    //   9241/175616, 1 - (5/7)^3 = 218/343, 1 - (5/28)^3 = 21827/21952.
    const Wheel wheel = wheelOf(3, 5, {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}});
    const WheelOdds odds = wheelOdds(wheel, {3, 8});
    EXPECT_TRUE(odds.tooLarge.isEmpty());
    EXPECT_EQ(odds.tickets, 3);
    expectChances(odds.wheel, {3.0 / 56, 34.0 / 56, 55.0 / 56});
    expectChances(odds.random, {9241.0 / 175616, 218.0 / 343, 21827.0 / 21952});
    EXPECT_EQ(oddsLines(odds), (QStringList{"Tickets: 3",
                                            "Match 3 or more: P = 0.0535714285714, 1 in 18.67",
                                            "Match 2 or more: P = 0.607142857143, 1 in 1.65",
                                            "Match 1 or more: P = 0.982142857143, 1 in 1.02",
                                            "[Random tickets]",
                                            "Match 3 or more: P = 0.0526204901603, 1 in 19.00",
                                            "Match 2 or more: P = 0.635568513120, 1 in 1.57",
                                            "Match 1 or more: P = 0.994305758017, 1 in 1.01"}));
}

TEST(WheelOdds, OneSixOfFortyNineTicketIsOneIn53Point66ForThreeOrMore)
{
    // (C(6,3) C(43,3) + C(6,4) C(43,2) + C(6,5) 43 + 1) / C(49,6) = 4654/249711.
    const Wheel ticket = wheelOf(6, 6, {{1, 2, 3, 4, 5, 6}});
    const WheelOdds odds = wheelOdds(ticket, {6, 49});
    ASSERT_EQ(odds.wheel.size(), 6);
    EXPECT_NEAR(double(odds.wheel[3].chance), 4654.0 / 249711, 1e-17);
    EXPECT_EQ(oddsLine(odds.wheel[3]), QStringLiteral("Match 3 or more: P = 0.0186375450020, 1 in 53.66"));
    EXPECT_EQ(oddsLine(odds.wheel[0]), QStringLiteral("Match 6 or more: P = 7.15112384202e-08, 1 in 13983816.00"));
    // One ticket bought at random is the same ticket.
    EXPECT_EQ(chances(odds.random), chances(odds.wheel));
    EXPECT_EQ(percentText(odds.wheel[3].chance), QStringLiteral("1.86375 %"));
    EXPECT_EQ(percentText(odds.wheel[0].chance), QStringLiteral("0.00000715112 %"));
    EXPECT_EQ(percentText(1), QStringLiteral("100.000 %"));
}

TEST(WheelOdds, RandomTicketsMissEachOnTheirOwn)
{
    // Ten tickets at random in 6/49: 1 - (1 - 4654/249711)^10 for three or more.
    QList<QList<int>> tickets;
    for (int t = 0; t < 10; ++t)
        tickets.append({t + 1, t + 2, t + 3, t + 4, t + 5, t + 6});
    const WheelOdds odds = wheelOdds(wheelOf(6, 15, tickets), {6, 49});
    ASSERT_EQ(odds.random.size(), 6);
    // 1 - (1 - p)^10 expanded, term by term: no cancellation for a small p.
    const auto anyOfTen = [](long double p) {
        long double sum = 0, term = 1;
        for (int i = 1; i <= 10; ++i) {
            term *= p * (10 - i + 1) / i;
            sum += i % 2 ? term : -term;
        }
        return double(sum);
    };
    EXPECT_NEAR(double(odds.random[3].chance), anyOfTen(4654.0L / 249711), 1e-15);
    EXPECT_NEAR(double(odds.random[0].chance), anyOfTen(1.0L / 13983816), 1e-20);
    EXPECT_EQ(odds.random[5].match, 1);
    // Overlapping tickets share their draws: the wheel is less likely than
    // ten random tickets to match 3 or more at all.
    EXPECT_LT(odds.wheel[3].chance, odds.random[3].chance);
}

TEST(WheelOdds, AgreeWithTryingEveryDraw)
{
    struct Case {
        const char *what;
        Wheel wheel;
        OddsGame game;
    };
    const Case cases[] = {
        {"abbreviated, a played number on no ticket",
         wheelOf(4, 9, {{1, 2, 3, 4}, {1, 5, 6, 7}, {2, 5, 8, 3}, {4, 6, 8, 1}, {2, 3, 6, 7}}), {5, 20}},
        {"more drawn than played", wheelOf(3, 6, {{1, 2, 3}, {4, 5, 6}, {1, 4, 6}}), {8, 14}},
        {"tickets larger than the draw", wheelOf(5, 7, {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}}), {3, 12}},
        {"the game's every number played", wheelOf(2, 7, {{1, 2}, {3, 4}, {5, 6}, {7, 1}}), {3, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WheelOdds odds = wheelOdds(c.wheel, c.game);
        const QList<double> expected = everyDraw(c.wheel, c.game);
        ASSERT_EQ(odds.wheel.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(double(odds.wheel[i].chance), expected[i], 1e-15) << "match " << odds.wheel[i].match;
    }
}

TEST(WheelOdds, AMatchNoDrawHoldsIsNever)
{
    const WheelOdds odds = wheelOdds(wheelOf(5, 7, {{1, 2, 3, 4, 5}}), {3, 12});
    EXPECT_EQ(odds.wheel[0].chance, 0);
    EXPECT_EQ(oddsLine(odds.wheel[0]), QStringLiteral("Match 5 or more: P = 0, never"));
    EXPECT_EQ(oddsLine(odds.random[1]), QStringLiteral("Match 4 or more: P = 0, never"));
}

TEST(WheelOdds, AWheelTooLargeToCountIsSaidAndOnlyTheRandomTicketsAreGiven)
{
    // Keno: 60 played numbers, any 20 of them drawn, far past any bound.
    QList<QList<int>> tickets;
    for (int t = 0; t < 50; ++t)
        tickets.append({t + 1, t + 2, t + 3, t + 4, t + 5, t + 6, t + 7, t + 8, t + 9, t + 10});
    const WheelOdds odds = wheelOdds(wheelOf(10, 60, tickets), {20, 80});
    EXPECT_TRUE(odds.wheel.isEmpty());
    EXPECT_TRUE(odds.tooLarge.startsWith(QStringLiteral("The wheel's own odds are too large to count exactly")))
        << odds.tooLarge.toStdString();
    EXPECT_EQ(odds.random.size(), 10);
    const QStringList lines = oddsLines(odds);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Tickets: 50", odds.tooLarge, "[Random tickets]"}));

    // The bound is what decides: the hand-worked wheel takes about a hundred steps.
    const Wheel small = wheelOf(3, 5, {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}});
    EXPECT_FALSE(wheelOdds(small, {3, 8}, 10).tooLarge.isEmpty());
    EXPECT_TRUE(wheelOdds(small, {3, 8}, 1000).tooLarge.isEmpty());
}

TEST(WheelOdds, AWheelLargerThanTheGameIsRefused)
{
    const Wheel wheel = wheelOf(3, 12, {{1, 2, 3}});
    EXPECT_EQ(oddsGameProblem(wheel, {3, 10}), QStringLiteral("A wheel of 12 numbers cannot be played in a game of 10."));
    EXPECT_THROW(wheelOdds(wheel, {3, 10}), WheelError);
    EXPECT_THROW(wheelOdds(wheel, {13, 12}), WheelError);
    EXPECT_TRUE(oddsGameProblem(wheel, {3, 12}).isEmpty());
}

TEST(WheelOdds, TheGameIsItsRegularNumbersDrawnOfItsRange)
{
    TLottoInfo keno = test::lottoGame(20, 80);
    keno.GameType = 3;
    TLottoInfo fromZero = test::lottoGame(5, 30);
    fromZero.LowestNumber = 0;
    const std::pair<TLottoInfo, OddsGame> games[] = {
        {test::lottoGame(6, 49), {6, 49}},
        {test::lottoGame(6, 69, 1, 26), {5, 69}}, // the bonus number left out
        {keno, {20, 80}},
        {fromZero, {5, 31}},
    };
    for (const auto &[info, game] : games) {
        const OddsGameOf of = oddsGameOf(info);
        ASSERT_TRUE(of.game.has_value()) << of.reason.toStdString();
        EXPECT_EQ(*of.game, game);
    }

    EXPECT_EQ(oddsGameOf(TLottoInfo{}).reason, QStringLiteral("Open a game to see the odds of a wheel in it."));
    for (int type : {kGameTypeDailyMillions, kGameTypeDecco, kGameTypePick34Daily, 6, kGameTypeQuinto, kGameTypeLuckyDay}) {
        TLottoInfo info = test::lottoGame(5, 52);
        info.GameType = int16_t(type);
        const OddsGameOf of = oddsGameOf(info);
        EXPECT_FALSE(of.game.has_value()) << type;
        EXPECT_FALSE(of.reason.isEmpty()) << type;
    }
}

} // namespace
} // namespace tallyvane
