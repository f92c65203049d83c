#include "lottery/drawing_import.h"
#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "stats/fairness.h"
#include "stats/number_stats.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

QList<Drawing> drawingsFrom(const QList<QStringList> &rows, const QDate &first = QDate(2024, 1, 1))
{
    QList<Drawing> drawings;
    for (qsizetype i = 0; i < rows.size(); ++i)
        drawings.append({first.addDays(i), rows[i]});
    return drawings;
}

class NumberStatsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Makes the drawing file `code` with `rows` (oldest first, one drawing a
    // day from 01/01/2024) and opens it as the program does.
    const DbfTable &open(const QString &code, const TLottoInfo &info, const QList<QStringList> &rows)
    {
        test::makeDrawingFile(dir_.path(), code, info, drawingsFrom(rows));
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(code + QStringLiteral(".DBF"), OpenPath::StartUp);
        EXPECT_TRUE(result.opened) << result.error.toStdString();
        return *state_->table();
    }

    NumberStatistics compute(const DbfTable &table, int cutoff, int hot, int bonus = 0)
    {
        return computeNumberStatistics(table, state_->lottoInfo(), StatsSettings{cutoff, hot, bonus});
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
};

// A 5-of-10 game, six drawings worked through by hand.
const QList<QStringList> SixDrawings = {
    {"01", "02", "03", "04", "05"}, {"01", "02", "03", "04", "06"}, {"01", "02", "03", "07", "08"},
    {"01", "02", "03", "04", "09"}, {"02", "03", "05", "06", "07"}, {"03", "04", "05", "06", "08"},
};

TEST_F(NumberStatsTest, LottoListsFollowTheCountsMarksAndOrders)
{
    const DbfTable &table = open(QStringLiteral("T510"), test::lottoGame(5, 10), SixDrawings);
    const NumberStatistics s = compute(table, 6, 2);
    ASSERT_TRUE(s.error.isEmpty());

    // Hot window: the newest two drawings; the newest holds 03 04 05 06 08.
    EXPECT_EQ(s.hotLines, (QStringList{" *03 (2)", " *05 (2)", " *06 (2)", "  02 (1)", " *04 (1)", "  07 (1)",
                                       " *08 (1)"}));
    // 10 was never drawn; 01 and 09 were last drawn three drawings back. The
    // due threshold is (3 x 6) div 4 = 4: 01 with 4 hits is due, 09 is not.
    EXPECT_EQ(s.coldLines, (QStringList{"  10 (06)", " #01 (02)", "  09 (02)"}));
    EXPECT_EQ(s.frequencyLines,
              (QStringList{"*03 (06) 01/06/2024", " 02 (05) 01/05/2024", " 01 (04) 01/04/2024",
                           "*04 (04) 01/06/2024", "*05 (03) 01/06/2024", "*06 (03) 01/06/2024",
                           " 07 (02) 01/05/2024", "*08 (02) 01/06/2024", " 09 (01) 01/04/2024", " 10 (00)"}));
    // f x 10 / (5 x 6), its first three characters.
    EXPECT_EQ(s.hitIndexLines, (QStringList{" 03 (2.0)", " 02 (1.6)", " 01 (1.3)", " 04 (1.3)", " 05 (1.0)",
                                            " 06 (1.0)", " 07 (0.6)", " 08 (0.6)", " 09 (0.3)", " 10 (0.0)"}));
    EXPECT_EQ(s.averageText, QStringLiteral("Average # Draws: 3.0"));
    EXPECT_FALSE(s.bonusControls);

    // One record per number, exactly one series filled with its frequency.
    const QList<QStringList> graph = {
        {"1", "", "", "", "4"}, {"2", "5", "", "", ""}, {"3", "", "6", "", ""}, {"4", "", "4", "", ""},
        {"5", "", "3", "", ""}, {"6", "", "3", "", ""}, {"7", "2", "", "", ""}, {"8", "", "2", "", ""},
        {"9", "", "", "1", ""}, {"10", "", "", "0", ""},
    };
    EXPECT_EQ(s.graph.rows, graph);
    QStringList names;
    for (const DbfField &field : s.graph.fields)
        names << field.name + u' ' + QLatin1Char(field.type) + QString::number(field.width);
    EXPECT_EQ(names, (QStringList{"NUMBER C3", "HOT N3", "PRIOR N3", "COLD N3", "DUE N3"}));
}

TEST_F(NumberStatsTest, ACutoffNotAboveTheHotCutoffLeavesNoColdNumbers)
{
    const DbfTable &table = open(QStringLiteral("T510"), test::lottoGame(5, 10), SixDrawings);
    // The hot window holds cutoff - 1 = 2 drawings.
    const NumberStatistics s = compute(table, 3, 5);
    EXPECT_EQ(s.hotLines.first(), QStringLiteral(" *03 (2)"));
    EXPECT_EQ(s.hotLines.size(), 7);
    EXPECT_TRUE(s.coldLines.isEmpty());
    // Numbers outside the hot window belong to no series: empty records.
    EXPECT_EQ(s.graph.rows.first(), QStringList(5));
    EXPECT_EQ(s.graph.rows.last(), QStringList(5));
    EXPECT_EQ(s.frequencyLines.last(), QStringLiteral(" 10 (00)"));
}

TEST_F(NumberStatsTest, DigitGamesListFromZeroAndCountADigitTwice)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    pick3.LowestNumber = 0;
    const DbfTable &table = open(QStringLiteral("P3"), pick3, {{"1", "1", "2"}, {"0", "5", "5"}});
    ASSERT_EQ(table.fields().at(1).width, 1);
    const NumberStatistics s = compute(table, 2, 1);
    EXPECT_EQ(s.hotLines, (QStringList{" *05 (2)", " *00 (1)"}));
    EXPECT_EQ(s.frequencyLines.mid(0, 4),
              (QStringList{" 01 (02) 01/01/2024", "*05 (02) 01/02/2024", "*00 (01) 01/02/2024", " 02 (01) 01/01/2024"}));
    EXPECT_EQ(s.frequencyLines.size(), 10);
    // 2 x 10 / (3 x 2): the average also divides by ten numbers.
    EXPECT_EQ(s.hitIndexLines.first(), QStringLiteral(" 01 (3.3)"));
    EXPECT_EQ(s.averageText, QStringLiteral("Average # Draws: 0.6"));
    EXPECT_EQ(s.fairnessLine, QStringLiteral("Fairness test: too few drawings"));
}

TEST_F(NumberStatsTest, GameType15ListsZeroButDividesByTheHighestNumber)
{
    TLottoInfo info = test::lottoGame(5, 10);
    info.GameType = 15;
    const DbfTable &table = open(QStringLiteral("T15"), info, SixDrawings);
    const NumberStatistics s = compute(table, 6, 2);
    EXPECT_EQ(s.frequencyLines.size(), 11);
    EXPECT_EQ(s.frequencyLines.mid(9), (QStringList{" 00 (00)", " 10 (00)"}));
    EXPECT_EQ(s.averageText, QStringLiteral("Average # Draws: 3.0"));
    EXPECT_EQ(s.coldLines.first(), QStringLiteral("  00 (06)"));
}

TEST_F(NumberStatsTest, TheBonusOptionChoosesTheCountedFields)
{
    // Five regular numbers of 1..10 and a bonus of 1..4.
    const TLottoInfo info = test::lottoGame(6, 10, 1, 4);
    QList<QStringList> rows;
    for (const QStringList &row : SixDrawings)
        rows.append(row + QStringList{QStringLiteral("0%1").arg(rows.size() % 4 + 1)});
    const DbfTable &table = open(QStringLiteral("TB"), info, rows);

    const NumberStatistics regular = compute(table, 6, 2, 0);
    EXPECT_TRUE(regular.bonusControls);
    EXPECT_EQ(regular.useBonusText, QStringLiteral("Use Bonus: No"));
    EXPECT_EQ(regular.frequencyLines.first(), QStringLiteral("*03 (06) 01/06/2024"));

    const NumberStatistics both = compute(table, 6, 2, 1);
    EXPECT_EQ(both.useBonusText, QStringLiteral("Use Bonus: Yes"));
    // With the bonus numbers 01 02 03 04 01 02, 02 and 03 are drawn seven
    // times, and the newest drawing's bonus 02 counts as in it.
    EXPECT_EQ(both.frequencyLines.mid(0, 2), (QStringList{"*02 (07) 01/06/2024", "*03 (07) 01/06/2024"}));

    // Bonus numbers 01 02 03 04 01 02: numbers up to 4, the hit index still
    // divided by all six fields.
    const NumberStatistics bonus = compute(table, 6, 2, 2);
    EXPECT_EQ(bonus.useBonusText, QStringLiteral("Use Bonus: Yes (No regular numbers)"));
    EXPECT_EQ(bonus.frequencyLines, (QStringList{" 01 (02) 01/05/2024", "*02 (02) 01/06/2024", " 03 (01) 01/03/2024",
                                                 " 04 (01) 01/04/2024"}));
    EXPECT_EQ(bonus.hitIndexLines.first(), QStringLiteral(" 01 (0.2)")); // 2 x 4 / (6 x 6) = 0.22
    EXPECT_EQ(frequencyGraphCategories(info, 2), 4);
    EXPECT_EQ(frequencyGraphCategories(info, 0), 10);
}

TEST_F(NumberStatsTest, DailyMillionsCountsEachColourApart)
{
    TLottoInfo info = test::lottoGame(6, 21);
    info.GameType = 1;
    const DbfTable &table =
        open(QStringLiteral("DM"), info, {{"01", "02", "03", "04", "05", "06"}, {"07", "08", "01", "02", "07", "09"}});
    const NumberStatistics s = compute(table, 2, 1);
    // Number ascending, and for each number red, white, blue.
    EXPECT_EQ(s.hotLines, (QStringList{" *01W (1)", " *02W (1)", " *07R (1)", " *07B (1)", " *08R (1)", " *09B (1)"}));
    EXPECT_EQ(s.frequencyLines.mid(0, 3),
              (QStringList{" 01R (01) 01/01/2024", "*01W (01) 01/02/2024", " 02R (01) 01/01/2024"}));
    EXPECT_EQ(s.frequencyLines.size(), 63);
    EXPECT_EQ(s.hitIndexLines.first(), QStringLiteral(" 01R (5.2)")); // 1 x 63 / (6 x 2)
    // Never drawn first, then by skip; every skip-1 item has 1 hit = due ((3 x 1) div 4 = 0).
    EXPECT_EQ(s.coldLines.first(), QStringLiteral("  01B (02)"));
    EXPECT_TRUE(s.coldLines.contains(QStringLiteral(" #01R (01)")));
    // Graph: number 1: HOT none, COLD B then R, W is PRIOR... in the order
    // HOT R W B, COLD R W B, PRIOR R W B, DUE R W B.
    EXPECT_EQ(s.graph.rows.mid(0, 3), (QList<QStringList>{{"1B", "", "", "0", ""}, {"1W", "", "1", "", ""},
                                                          {"1R", "", "", "", "1"}}));
    EXPECT_EQ(frequencyGraphCategories(info, 0), 63);
}

TEST_F(NumberStatsTest, CardGamesOrderBySuitOrRankAndWriteNoBlankBeforeTheBracket)
{
    TLottoInfo info = test::lottoGame(4, 52);
    const DbfTable &table =
        open(QStringLiteral("CAD"), info, {{"AC", "3C", "QH", "JS"}, {"AC", "10H", "2D", "KS"}});
    ASSERT_EQ(table.fields().at(1).width, 3);
    const NumberStatistics s = compute(table, 2, 1);
    EXPECT_EQ(s.hotLines, (QStringList{" *0AC (1)", " *02D (1)", " *10H (1)", " *0KS (1)"}));
    EXPECT_EQ(s.frequencyLines.mid(0, 3),
              (QStringList{"*0AC(02) 01/02/2024", "*02D(01) 01/02/2024", " 03C(01) 01/01/2024"}));
    EXPECT_EQ(s.frequencyLines.size(), 52);
    EXPECT_EQ(s.frequencyLines.last(), QStringLiteral(" 0KH(00)"));
    EXPECT_EQ(s.hitIndexLines.first(), QStringLiteral(" 0AC(13.)")); // 2 x 52 / (4 x 2)
    // Never drawn by rank then suit; by skip suit by suit.
    EXPECT_EQ(s.coldLines.mid(0, 2), (QStringList{"  0AD (02)", "  0AH (02)"}));
    EXPECT_EQ(s.coldLines.mid(s.coldLines.size() - 3),
              (QStringList{" #03C (01)", " #0QH (01)", " #0JS (01)"}));
    EXPECT_EQ(s.averageText, QStringLiteral("Average # Draws: 0.2"));
    EXPECT_TRUE(s.fairnessLine.isEmpty());
    EXPECT_EQ(s.graph.rows.mid(0, 4), (QList<QStringList>{{"AD", "", "", "0", ""}, {"AH", "", "", "0", ""},
                                                          {"AS", "", "", "0", ""}, {"AC", "", "2", "", ""}}));
}

TEST_F(NumberStatsTest, AFieldThatIsNotANumberNamesTheNewestSuchDrawing)
{
    QList<QStringList> rows = SixDrawings;
    rows[2][1] = QStringLiteral("X2");
    rows[4][3] = QStringLiteral("?");
    const DbfTable &table = open(QStringLiteral("BAD"), test::lottoGame(5, 10), rows);
    const NumberStatistics s = compute(table, 6, 2);
    EXPECT_EQ(s.error, QStringLiteral("The drawing of 01/05/2024 has a number that is not valid: \"?\"."));
    EXPECT_TRUE(s.frequencyLines.isEmpty());
    EXPECT_TRUE(s.hotLines.isEmpty());
    EXPECT_TRUE(s.graph.rows.isEmpty());
    // Outside the cutoff window it is never read.
    EXPECT_TRUE(compute(table, 1, 0).error.isEmpty());
}

TEST_F(NumberStatsTest, TheGraphTableIsAnXbaseTableWithWideEnoughCounts)
{
    GraphTable graph;
    graph.fields = frequencyGraphFields(123456);
    graph.rows = {{"7", "123456", "", "", ""}, QStringList(5)};
    const QString path = graphTablePath(dir_.path());
    writeGraphTable(path, graph);
    DbfTable table;
    table.open(path);
    ASSERT_EQ(table.count(), 2);
    table.first();
    EXPECT_EQ(table.fieldText(QStringLiteral("NUMBER")).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(table.numberValue(QStringLiteral("HOT")), 123456);
    EXPECT_EQ(table.fieldText(QStringLiteral("PRIOR")).trimmed(), QString());
    table.skip(1);
    EXPECT_EQ(table.fieldText(QStringLiteral("NUMBER")).trimmed(), QString());
}

TEST(FairnessTest, MatchesValuesWorkedOutIndependently)
{
    // 2 of 4 numbers, 10 drawings: E = 5, sum (O - E)^2 / E = 1.2, times 3 / 2.
    const auto lotto = lotteryFairness({7, 5, 4, 4}, 10, 2);
    ASSERT_TRUE(lotto);
    EXPECT_NEAR(lotto->chiSquare, 1.8, 1e-12);
    EXPECT_EQ(lotto->degreesOfFreedom, 3);
    EXPECT_NEAR(lotto->p, 0.6149349357825373, 1e-9);
    EXPECT_EQ(fairnessLine(lotto), QStringLiteral("Fairness test: chi-square 1.8 on 3 degrees of freedom, p = 0.61 "
                                                  "(consistent with a fair draw)"));

    // Digits: 0 drawn 20 times, 1 never, the others 10 times each.
    const auto digits = digitFairness({20, 0, 10, 10, 10, 10, 10, 10, 10, 10});
    ASSERT_TRUE(digits);
    EXPECT_NEAR(digits->chiSquare, 20.0, 1e-12);
    EXPECT_NEAR(digits->p, 0.017912404529843304, 1e-9);

    const auto unusual = digitFairness({40, 0, 10, 10, 10, 10, 10, 10, 10, 0});
    EXPECT_TRUE(fairnessLine(unusual).endsWith(QStringLiteral("(unusual for a fair draw)")));
    EXPECT_EQ(fairnessLine(lotteryFairness({1, 1, 0, 0}, 1, 2)), QStringLiteral("Fairness test: too few drawings"));
    EXPECT_EQ(fairnessLine(lotteryFairness({1, 1}, 1, 2)), QString());
}

// The newest 50 drawings of New York's Take 5, against figures worked out
// from the published file with a separate script.
TEST_F(NumberStatsTest, ARealHistoryGivesTheFiguresWorkedOutApart)
{
    const QString history = QStringLiteral(TALLYVANE_SHARED_DATA_DIR "/ny_take5_evening.csv");
    if (!QFile::exists(history))
        GTEST_SKIP() << "no shared drawing data";
    const TLottoInfo info = test::lottoGame(5, 39);
    open(QStringLiteral("NYT5"), info, {});
    DbfTable &table = *state_->table();
    importDrawingsCsv(table, info, history);
    state_->updateStatusPanels();
    ASSERT_EQ(table.count(), 10185);

    const NumberStatistics s = compute(table, 50, 10);
    ASSERT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.frequencyLines.mid(0, 3).join(u'|').remove(QRegularExpression(QStringLiteral(" \\d\\d/\\d\\d/\\d{4}"))),
              QStringLiteral(" 07 (15)| 14 (14)|*29 (12)"));
    EXPECT_EQ(s.frequencyLines.last(), QStringLiteral(" 34 (02) ") + s.frequencyLines.last().right(10));
    EXPECT_EQ(s.averageText, QStringLiteral("Average # Draws: 6.4"));
    EXPECT_EQ(s.hotLines.first(), QStringLiteral(" *10 (4)"));
    EXPECT_EQ(s.hotLines.size(), 32);
    EXPECT_EQ(s.fairnessLine, QStringLiteral("Fairness test: chi-square 58.1 on 38 degrees of freedom, p = 0.02 "
                                             "(consistent with a fair draw)"));

    const NumberStatistics all = compute(table, 10185, 10);
    EXPECT_EQ(all.fairnessLine, QStringLiteral("Fairness test: chi-square 33.1 on 38 degrees of freedom, p = 0.70 "
                                               "(consistent with a fair draw)"));
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

class NumberStatsReportTest : public testing::Test {
protected:
    RecordingCanvas &record(const NumberStatistics &stats)
    {
        TLottoInfo info = test::lottoGame(5, 10);
        info.Description = QStringLiteral("Test Lotto");
        canvas_.run(numberStatisticsReport(info, StatsSettings{6, 2, 0}, stats, QDate(2024, 3, 1)));
        return canvas_;
    }

    // `rows` frequency lines, half as many hot and cold lines.
    static NumberStatistics lines(int rows)
    {
        NumberStatistics stats;
        for (int i = 1; i <= rows; ++i) {
            stats.frequencyLines << QStringLiteral(" %1 (05)").arg(i, 2, 10, QLatin1Char('0'));
            stats.hitIndexLines << QStringLiteral(" %1 (1.0)").arg(i, 2, 10, QLatin1Char('0'));
            if (i <= rows / 2) {
                stats.hotLines << QStringLiteral("  %1 (1)").arg(i, 2, 10, QLatin1Char('0'));
                stats.coldLines << QStringLiteral("  %1 (03)").arg(i, 2, 10, QLatin1Char('0'));
            }
        }
        stats.averageText = QStringLiteral("Average # Draws: 5.0");
        stats.fairnessLine = QStringLiteral("Fairness test: too few drawings");
        return stats;
    }

    static QList<RecordedText> withText(const RecordingCanvas &canvas, const QString &text)
    {
        QList<RecordedText> found;
        for (const RecordedText &t : canvas.texts())
            if (t.text == text)
                found << t;
        return found;
    }

    FixedTextMeasurer measurer_;
    RecordingCanvas canvas_{measurer_};
};

TEST_F(NumberStatsReportTest, PrintsTheFourListsInTheirColumnsAndTheSummaryBelow)
{
    const RecordingCanvas &canvas = record(lines(10));
    ASSERT_EQ(canvas.pageCount(), 1);
    const RecordedText title = withText(canvas, QStringLiteral("Test Lotto Number Statistics")).value(0);
    EXPECT_TRUE(title.font.underline);
    // Headings at 1.25 inch and after each other's width; the body at 0.5.
    const QList<std::pair<QString, double>> columns = {
        {"Frequency", 1.25}, {"Hit Index", 3.65}, {"Hot", 5.9}, {"Cold", 7.4},
        {" 01 (05)", 0.5},   {" 01 (1.0)", 3.5},  {"  01 (1)", 5.5}, {"  01 (03)", 7.0}};
    for (const auto &[text, x] : columns) {
        const QList<RecordedText> found = withText(canvas, text);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        EXPECT_NEAR(found[0].x, x, 1e-9) << text.toStdString();
    }
    const RecordedText first = withText(canvas, QStringLiteral(" 01 (05)")).value(0);
    EXPECT_NEAR(first.y, 1.7, 1e-9);
    EXPECT_EQ(first.font.name, QStringLiteral("Courier New"));
    // A row beyond the hot and cold lines prints its first two columns only.
    EXPECT_EQ(withText(canvas, QStringLiteral("  06 (1)")).size(), 0);

    const RecordedText legend = withText(canvas, QStringLiteral("* = Last Drawing")).value(0);
    EXPECT_TRUE(legend.font.bold);
    EXPECT_NEAR(legend.y, 1.7 + 11 * 0.2, 1e-9); // after one empty line
    EXPECT_EQ(withText(canvas, QStringLiteral("Average # Draws: 5.0")).size(), 1);
    EXPECT_NEAR(withText(canvas, QStringLiteral("# = Due")).value(0).x, 7.0, 1e-9);
    EXPECT_NEAR(withText(canvas, QStringLiteral("Hot # Cutoff: 2")).value(0).y, legend.y + 0.2, 1e-9);
    EXPECT_EQ(withText(canvas, QStringLiteral("Drawing Cutoff: 6")).size(), 1);
    EXPECT_EQ(canvas.texts().last().text, QStringLiteral("Fairness test: too few drawings"));
}

TEST_F(NumberStatsReportTest, ASummaryWithoutRoomGoesToANewPageAsThePriorDrawing)
{
    // 44 body lines a Letter page: 43 rows leave one.
    const RecordingCanvas &tight = record(lines(43));
    ASSERT_EQ(tight.pageCount(), 2);
    EXPECT_TRUE(withText(tight, QStringLiteral("* = Last Drawing")).isEmpty());
    const RecordedText legend = withText(tight, QStringLiteral("* = Prior Drawing")).value(0);
    EXPECT_EQ(legend.page, 2);
    EXPECT_NEAR(legend.y, 1.7, 1e-9);
    // The header repeats on the new page.
    EXPECT_EQ(withText(tight, QStringLiteral("Frequency")).size(), 2);
}

TEST_F(NumberStatsReportTest, RowsBeyondAPageContinueUnderTheRepeatedHeader)
{
    RecordingCanvas &canvas = record(lines(50));
    const RecordedText row45 = withText(canvas, QStringLiteral(" 45 (05)")).value(0);
    EXPECT_EQ(row45.page, 2);
    EXPECT_NEAR(row45.y, 1.7, 1e-9);
    EXPECT_EQ(row45.font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(withText(canvas, QStringLiteral("* = Last Drawing")).value(0).page, 2);
}

} // namespace
} // namespace tallyvane
