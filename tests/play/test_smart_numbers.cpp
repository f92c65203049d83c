#include "lottery/drawing_state.h"
#include "play/number_draws.h"
#include "play/smart_numbers.h"
#include "wheels/wheel_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

class SmartNumbersTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The drawing file `code` with `rows` (oldest first, one a day), opened
    // as the program opens it.
    const DbfTable &open(const QString &code, const TLottoInfo &info, const QList<QStringList> &rows)
    {
        QList<Drawing> drawings;
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
        return openDrawings(code, info, drawings);
    }
    const DbfTable &openDrawings(const QString &code, const TLottoInfo &info, const QList<Drawing> &drawings)
    {
        test::makeDrawingFile(dir_.path(), code, info, drawings);
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(code + QStringLiteral(".DBF"), OpenPath::StartUp);
        EXPECT_TRUE(result.opened) << result.error.toStdString();
        return *state_->table();
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
};

// A 3-of-9 game (one-character fields), five drawings worked through by hand.
const QList<QStringList> FiveDrawings = {
    {"1", "2", "3"}, {"1", "2", "4"}, {"5", "6", "1"}, {"2", "7", "5"}, {"1", "2", "8"},
};

TEST_F(SmartNumbersTest, BackTestAndListsFollowTheWorkedExample)
{
    const DbfTable &table = open(QStringLiteral("T39"), test::lottoGame(3, 9), FiveDrawings);
    const SmartAnalysis a = analyseSmartNumbers(table, state_->lottoInfo(), SmartSettings{3, 2});
    ASSERT_TRUE(a.error.isEmpty());

    // The newest three drawings, each against the two before it, with the
    // frequency table starting from those three and running on:
    //   5 6 1: 1 hot and prior, 5 due (F 3 - 1 >= 9 div 4), 6 cold
    //   2 7 5: 2 hot, 5 prior, 7 cold
    //   1 2 8: 1 hot, 2 prior, 8 cold
    EXPECT_EQ(a.examined, 3);
    EXPECT_DOUBLE_EQ(a.shares[HotCategory], 2.0 / 9);
    EXPECT_DOUBLE_EQ(a.shares[PriorCategory], 3.0 / 9);
    EXPECT_DOUBLE_EQ(a.shares[ColdCategory], 3.0 / 9);
    EXPECT_DOUBLE_EQ(a.shares[DueCategory], 1.0 / 9);

    // Hot window 2 drawings (2 twice; 1 5 7 8 once), the newest 1 2 8; cold
    // from 0 for one-character fields; 6 (one hit, two drawings back) is due.
    EXPECT_EQ(a.lists[HotCategory], (QStringList{"05", "07"}));
    EXPECT_EQ(a.lists[PriorCategory], (QStringList{"02", "01", "08"}));
    EXPECT_EQ(a.lists[ColdCategory], (QStringList{"00", "03", "04", "09"}));
    EXPECT_EQ(a.lists[DueCategory], (QStringList{"06"}));
    EXPECT_EQ(a.available, (CategoryCounts{2, 3, 4, 1}));
    EXPECT_TRUE(a.bonusSuggestion.isEmpty());
}

TEST_F(SmartNumbersTest, WithoutAHotWindowNoNumberIsHotAndThePreviousDrawingStaysPrior)
{
    const DbfTable &table = open(QStringLiteral("T39"), test::lottoGame(3, 9), FiveDrawings);
    const SmartAnalysis a = analyseSmartNumbers(table, state_->lottoInfo(), SmartSettings{3, 0});
    // 5 6 1: 1 prior, 5 and 1 due; 2 7 5: 5 prior and due; 1 2 8: 2 prior,
    // 1 and 2 due. Cold is what is left: 0, 1, 0.
    EXPECT_EQ(a.examined, 3);
    EXPECT_DOUBLE_EQ(a.shares[HotCategory], 0.0);
    EXPECT_DOUBLE_EQ(a.shares[PriorCategory], 3.0 / 9);
    EXPECT_DOUBLE_EQ(a.shares[ColdCategory], 1.0 / 9);
    EXPECT_DOUBLE_EQ(a.shares[DueCategory], 5.0 / 9);
    EXPECT_TRUE(a.lists[HotCategory].isEmpty());
    EXPECT_TRUE(a.lists[PriorCategory].isEmpty());
}

TEST_F(SmartNumbersTest, BackTestSizeAndTheColdListsFollowTheCutoffs)
{
    struct Case {
        int drawings, cutoff, hot, examined;
        bool coldLists;
    };
    const Case cases[] = {
        {100, 50, 10, 50, true}, {30, 30, 10, 20, true}, {10, 10, 10, 1, false},
        {8, 8, 10, 0, false},    {60, 10, 10, 10, false}, {60, 5, 10, 5, false},
    };
    const TLottoInfo info = test::lottoGame(6, 49);
    int file = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawings << " drawings, cutoff " << c.cutoff << ", hot " << c.hot);
        const DbfTable &table =
            openDrawings(QStringLiteral("L%1").arg(++file), info, test::dailyDrawings(info, c.drawings));
        const SmartAnalysis a = analyseSmartNumbers(table, info, SmartSettings{c.cutoff, c.hot});
        EXPECT_EQ(a.examined, c.examined);
        double sum = 0;
        for (double share : a.shares)
            sum += share;
        EXPECT_NEAR(sum, c.examined > 0 ? 1.0 : 0.0, 1e-9);
        EXPECT_EQ(!a.lists[ColdCategory].isEmpty() || !a.lists[DueCategory].isEmpty(), c.coldLists);
        if (!c.coldLists) {
            EXPECT_EQ(a.available[ColdCategory] + a.available[DueCategory], 0);
        }
    }
}

TEST_F(SmartNumbersTest, BonusSuggestionIsTheLowestMostFrequentBonus)
{
    TLottoInfo powerball = test::lottoGame(6, 49, 1, 42);
    powerball.GameType = 8;
    const DbfTable &table = open(QStringLiteral("PB549"), powerball,
                                 {{"01", "02", "03", "04", "05", "09"},
                                  {"06", "07", "08", "09", "10", "04"},
                                  {"11", "12", "13", "14", "15", "09"},
                                  {"16", "17", "18", "19", "20", "04"},
                                  {"21", "22", "23", "24", "25", "30"}});
    EXPECT_EQ(analyseSmartNumbers(table, powerball, SmartSettings{5, 2}).bonusSuggestion, QStringLiteral("04"));
    EXPECT_EQ(analyseSmartNumbers(table, powerball, SmartSettings{1, 0}).bonusSuggestion, QStringLiteral("30"));
    // Nothing counted: the lowest value.
    EXPECT_EQ(analyseSmartNumbers(table, powerball, SmartSettings{0, 0}).bonusSuggestion, QStringLiteral("01"));
}

TEST_F(SmartNumbersTest, TriStateBonusCountsCardRanks)
{
    TLottoInfo triState = test::lottoGame(6, 42, 1, 5);
    triState.GameType = 10;
    const DbfTable &table = open(QStringLiteral("TS542"), triState,
                                 {{"01", "02", "03", "04", "05", "Q"},
                                  {"06", "07", "08", "09", "10", "K"},
                                  {"11", "12", "13", "14", "15", "Q"}});
    EXPECT_EQ(analyseSmartNumbers(table, triState, SmartSettings{3, 1}).bonusSuggestion, QStringLiteral("0Q"));
    EXPECT_EQ(analyseSmartNumbers(table, triState, SmartSettings{0, 0}).bonusSuggestion, QStringLiteral("10"));
}

TEST_F(SmartNumbersTest, PickThreePriorListTakesADigitOncePerField)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    pick3.LowestNumber = 0;
    const DbfTable &table = open(QStringLiteral("P3"), pick3, {{"2", "3", "4"}, {"1", "1", "5"}});
    const SmartAnalysis a = analyseSmartNumbers(table, pick3, SmartSettings{2, 1});
    // 1 was drawn twice in the hot window, 5 once.
    EXPECT_EQ(a.lists[PriorCategory], (QStringList{"01", "01", "05"}));
    EXPECT_EQ(a.available[PriorCategory], 3);
}

TEST(SmartNumbersText, PercentTextAndRounding)
{
    EXPECT_EQ(percentText(1.0 / 12), QStringLiteral(" 8.3"));
    EXPECT_EQ(percentText(1.0 / 3), QStringLiteral("33.3"));
    EXPECT_EQ(percentText(0), QStringLiteral(" 0.0"));
    EXPECT_EQ(percentText(1), QStringLiteral("100.0"));
    EXPECT_EQ(roundedShare(0.5, 5), 2);   // 2.5
    EXPECT_EQ(roundedShare(0.7, 5), 4);   // 3.5
    EXPECT_EQ(roundedShare(0.45, 6), 3);  // 2.7
    EXPECT_EQ(roundedShare(0.10, 6), 1);  // 0.6
}

SmartAnalysis analysisOf(std::array<double, 4> shares, CategoryCounts available)
{
    SmartAnalysis a;
    a.shares = shares;
    a.available = available;
    return a;
}

TEST(SmartRecommendation, OwnTicketsAreRoundedLoweredAndBalanced)
{
    struct Case {
        std::array<double, 4> shares;
        CategoryCounts available;
        int numbers;
        CategoryCounts expected;
    };
    const Case cases[] = {
        // 3, 1, 2, 1 make 7: hot comes down.
        {{0.45, 0.15, 0.30, 0.10}, {20, 6, 20, 5}, 6, {2, 1, 2, 1}},
        // No cold or due numbers: their boxes stay 0 and hot makes up the total.
        {{0.60, 0.20, 0.10, 0.10}, {20, 6, 0, 0}, 6, {5, 1, 0, 0}},
        // Too short, raised one step each: due first, then hot, prior, cold.
        {{0.25, 0.25, 0.25, 0.25}, {20, 6, 20, 5}, 10, {3, 2, 2, 3}},
        // Not enough numbers at all: the player sees the short total.
        {{0.50, 0.50, 0.00, 0.00}, {1, 1, 0, 0}, 6, {1, 1, 0, 0}},
        // Nothing examined: one step each is all balancing does.
        {{0, 0, 0, 0}, {20, 6, 20, 5}, 6, {1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.numbers << " hot share " << c.shares[0]);
        EXPECT_EQ(ownTicketRecommendation(analysisOf(c.shares, c.available), c.numbers), c.expected);
    }
}

TEST(SmartRecommendation, WheelsAreBalancedAndDigitGamesTakeDifferentPriorDigits)
{
    const TLottoInfo lotto = test::lottoGame(6, 49);
    // 4.5 and 1.5 go to the even 4 and 2.
    EXPECT_EQ(wheelRecommendation(analysisOf({0.45, 0.15, 0.30, 0.10}, {20, 6, 20, 5}), lotto, 10),
              (CategoryCounts{4, 2, 3, 1}));
    // Hot lowered to its 2 numbers; due and prior make up the total.
    EXPECT_EQ(wheelRecommendation(analysisOf({0.45, 0.15, 0.30, 0.10}, {2, 6, 20, 5}), lotto, 10),
              (CategoryCounts{2, 3, 3, 2}));

    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    SmartAnalysis a = analysisOf({0, 1, 0, 0}, {5, 3, 0, 0});
    a.lists[PriorCategory] = QStringList{"01", "01", "05"};
    // Three prior numbers asked, two different digits there.
    EXPECT_EQ(wheelRecommendation(a, pick3, 3), (CategoryCounts{1, 2, 0, 0}));
    EXPECT_EQ(wheelNumbersOf(a, pick3, PriorCategory, 3), (QStringList{"01", "05"}));
    EXPECT_EQ(wheelCategoryLabel(a, pick3, PriorCategory, 2), QStringLiteral("01 05 "));
    // Other games take the list as it stands.
    EXPECT_EQ(wheelRecommendation(a, lotto, 3), (CategoryCounts{0, 3, 0, 0}));
    EXPECT_EQ(wheelCategoryLabel(a, lotto, PriorCategory, 2), QStringLiteral("01 01 "));
    EXPECT_EQ(wheelCategoryLabel(a, lotto, PriorCategory, 0), QString());
}

TEST(SmartRecommendation, Messages)
{
    EXPECT_EQ(tooManyInCategoryMessage(ColdCategory),
              QStringLiteral("You have entered a value greater than the number of Cold numbers that are available."));
    EXPECT_EQ(smartTotalMessage(5, 6, false), QStringLiteral("You must select a minimum of 6 numbers."));
    EXPECT_EQ(smartTotalMessage(7, 6, false),
              QStringLiteral("You have selected too many numbers. You must select only 6 numbers."));
    EXPECT_EQ(smartTotalMessage(11, 10, true),
              QStringLiteral("You have selected more numbers than are in the wheel. You must select only 10 numbers."));
    EXPECT_EQ(smartTotalMessage(6, 6, true), QString());
}

// Lists of the given numbers, one category each.
SmartAnalysis listsOf(const std::array<QStringList, 4> &lists)
{
    SmartAnalysis a;
    a.lists = lists;
    for (int c = 0; c < SmartCategories; ++c)
        a.available[size_t(c)] = int(lists[size_t(c)].size());
    return a;
}

QStringList numbersOf(const QString &entry, int count)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(entry.mid(7 + 3 * i, 2));
    return numbers;
}

TEST(SmartOwnTickets, PowerballTicketsTakeEachCategoryAndEndWithThePowerball)
{
    TLottoInfo powerball = test::lottoGame(6, 49, 1, 42);
    powerball.GameType = 8;
    const SmartAnalysis a = listsOf({QStringList{"40", "03", "17"}, QStringList{"22", "09"},
                                     QStringList{"31", "05", "44"}, QStringList{"12"}});
    NumberDraws draws(7);
    const SmartTickets t = makeOwnTickets(a, powerball, {2, 1, 1, 1}, 200, QStringLiteral("7"), draws);
    ASSERT_TRUE(t.error.isEmpty());
    ASSERT_EQ(t.entries.size(), 200);
    ASSERT_EQ(t.sortedEntries.size(), 200);
    const QRegularExpression shape(QStringLiteral("^\\d{5}\\. (\\d\\d ){5} 07$"));
    for (qsizetype i = 0; i < t.entries.size(); ++i) {
        SCOPED_TRACE(t.entries[i].toStdString());
        EXPECT_TRUE(shape.match(t.entries[i]).hasMatch());
        EXPECT_TRUE(t.entries[i].startsWith(QStringLiteral("%1. ").arg(i + 1, 5, 10, QLatin1Char('0'))));
        const QStringList picked = numbersOf(t.entries[i], 5);
        // In category order: two different hot, one prior, one cold, the due.
        EXPECT_TRUE(a.lists[HotCategory].contains(picked[0]) && a.lists[HotCategory].contains(picked[1]));
        EXPECT_NE(picked[0], picked[1]);
        EXPECT_TRUE(a.lists[PriorCategory].contains(picked[2]));
        EXPECT_TRUE(a.lists[ColdCategory].contains(picked[3]));
        EXPECT_EQ(picked[4], QStringLiteral("12"));
        QStringList sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(t.sortedEntries[i], t.entries[i].left(7) + sorted.join(u' ') + QStringLiteral("  07"));
    }
    // Every entry of a list is picked now and then, the first and last too.
    for (const QString &number : a.lists[HotCategory] + a.lists[ColdCategory])
        EXPECT_TRUE(std::any_of(t.entries.begin(), t.entries.end(),
                                [&](const QString &e) { return numbersOf(e, 5).contains(number); }))
            << number.toStdString();

    // The same seed makes the same tickets.
    NumberDraws again(7);
    EXPECT_EQ(makeOwnTickets(a, powerball, {2, 1, 1, 1}, 200, QStringLiteral("7"), again).entries, t.entries);
}

TEST(SmartOwnTickets, DigitGamesMayRepeatADigitOtherGamesNever)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    const SmartAnalysis a = listsOf({QStringList{"03"}, QStringList{"01", "01", "05"}, {}, {}});
    NumberDraws draws(11);
    const SmartTickets t = makeOwnTickets(a, pick3, {1, 2, 0, 0}, 100, QString(), draws);
    ASSERT_TRUE(t.error.isEmpty());
    EXPECT_TRUE(std::any_of(t.entries.begin(), t.entries.end(), [](const QString &e) {
        const QStringList n = numbersOf(e, 3);
        return n[1] == n[2] && n[1] == QStringLiteral("05");
    }));
    EXPECT_EQ(t.entries[0].size(), 7 + 3 * 3);

    const TLottoInfo lotto = test::lottoGame(3, 9);
    NumberDraws other(11);
    const SmartAnalysis b = listsOf({QStringList{"03"}, QStringList{"01", "05"}, {}, {}});
    for (const QString &e : makeOwnTickets(b, lotto, {1, 2, 0, 0}, 100, QString(), other).entries)
        EXPECT_NE(numbersOf(e, 3)[1], numbersOf(e, 3)[2]);
}

TEST(SmartOwnTickets, LuckyDayKeepsItsFirstTwoNumbersInRange)
{
    TLottoInfo luckyDay = test::lottoGame(5, 47, 1, 47);
    luckyDay.GameType = 12;
    const SmartAnalysis a = listsOf({QStringList{"40", "03", "17", "35", "11", "29"}, QStringList{"22", "09"}, {}, {}});
    NumberDraws draws(3);
    const SmartTickets t = makeOwnTickets(a, luckyDay, {3, 1, 0, 0}, 300, QStringLiteral("9"), draws);
    ASSERT_TRUE(t.error.isEmpty());
    for (const QString &e : t.entries) {
        const QStringList n = numbersOf(e, 4);
        EXPECT_LE(n[0].toInt(), 12) << e.toStdString();
        EXPECT_LE(n[1].toInt(), 31) << e.toStdString();
        EXPECT_TRUE(e.endsWith(QStringLiteral("  09")));
    }
}

TEST(SmartOwnTickets, APickThatCannotSucceedMakesNoTickets)
{
    TLottoInfo luckyDay = test::lottoGame(5, 47, 1, 47);
    luckyDay.GameType = 12;
    const TLottoInfo lotto = test::lottoGame(6, 49);
    TLottoInfo dailyMillions = test::lottoGame(6, 21);
    dailyMillions.GameType = 1;
    struct Case {
        const TLottoInfo *info;
        std::array<QStringList, 4> lists;
        CategoryCounts boxes;
        QString message;
    };
    const Case cases[] = {
        // Lucky Day's first number from a hot list without one up to 12.
        {&luckyDay, {QStringList{"40", "13"}, {}, {}, {}}, {1, 0, 0, 0},
         QStringLiteral("Not enough numbers in the Hot list to make these tickets.")},
        // Its second: the only number up to 31 is taken by the first.
        {&luckyDay, {QStringList{"05", "40"}, {}, {}, {}}, {2, 0, 0, 0},
         QStringLiteral("Not enough numbers in the Hot list to make these tickets.")},
        // More asked of a list than it holds.
        {&lotto, {QStringList{"05"}, QStringList{"07"}, QStringList{"08", "09"}, {}}, {1, 1, 3, 0},
         QStringLiteral("Not enough numbers in the Cold list to make these tickets.")},
        {&lotto, {QStringList{"05"}, {}, {}, {}}, {1, 0, 0, 1},
         QStringLiteral("Not enough numbers in the Due list to make these tickets.")},
        // Daily Millions counts its colour groups together and has no lists:
        // the reason is that, not a list too short.
        {&dailyMillions, {}, {4, 2, 0, 0}, DailyMillionsSmartMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        NumberDraws draws(1);
        const SmartTickets t = makeOwnTickets(listsOf(c.lists), *c.info, c.boxes, 10, QStringLiteral("1"), draws);
        EXPECT_EQ(t.error, c.message);
        EXPECT_TRUE(t.entries.isEmpty());
        EXPECT_TRUE(t.sortedEntries.isEmpty());
    }
}

TEST(SmartWheelTickets, PlayedNumbersFollowTheListsAndTicketsTheWheelOrder)
{
    TLottoInfo powerball = test::lottoGame(6, 49, 1, 42);
    powerball.GameType = 8;
    const SmartAnalysis a = listsOf({QStringList{"25", "40", "33"}, QStringList{"07", "18"},
                                     QStringList{"12", "03", "44", "41"}, QStringList{"30", "02"}});
    const CategoryCounts boxes{2, 2, 4, 2};
    const QStringList played = smartPlayedNumbers(a, powerball, boxes);
    EXPECT_EQ(played, (QStringList{"25", "40", "07", "18", "12", "03", "44", "41", "30", "02"}));
    EXPECT_EQ(playedNumbersLabel(played), QStringLiteral("2 3 7 12 18 25 30 40 41 44 "));
    EXPECT_EQ(playedNumbersLabel({"25", "07", "12", "03", "07"}), QStringLiteral("3 7 12 25 "));

    Wheel wheel;
    wheel.numbersPerTicket = 5;
    wheel.totalNumbers = 10;
    wheel.ticketCount = 3;
    wheel.match = 3;
    wheel.correct = 5;
    wheel.tickets = {{10, 1, 5, 3, 2}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    const SmartTickets t = makeWheelTickets(a, powerball, boxes, wheel, QStringLiteral("9"));
    ASSERT_TRUE(t.error.isEmpty());
    EXPECT_EQ(t.entries, (QStringList{"00001. 02 25 12 07 40  09", "00002. 25 40 07 18 12  09",
                                      "00003. 03 44 41 30 02  09"}));
    EXPECT_EQ(t.sortedEntries, (QStringList{"00001. 02 07 12 25 40  09", "00002. 07 12 18 25 40  09",
                                            "00003. 02 03 30 41 44  09"}));

    // Lucky Day's wheel tickets carry no Lucky number.
    TLottoInfo luckyDay = powerball;
    luckyDay.GameType = 12;
    EXPECT_EQ(makeWheelTickets(a, luckyDay, boxes, wheel, QStringLiteral("9")).entries[0],
              QStringLiteral("00001. 02 25 12 07 40 "));
    // A list too short for its box.
    EXPECT_EQ(makeWheelTickets(a, powerball, {3, 3, 2, 2}, wheel, QStringLiteral("9")).error,
              QStringLiteral("Not enough numbers in the Prior list to make these tickets."));
}

} // namespace
} // namespace tallyvane
