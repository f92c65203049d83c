#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "stats/drawing_summary.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace tallyvane {
namespace {

class DrawingSummaryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A drawing file with `rows` (oldest first, one drawing a day from
    // 01/01/2024), opened as the program opens it. Its code is one the table
    // layer gives two-character fields even for games of three or four
    // numbers (others of that size are digit games).
    void open(const TLottoInfo &info, const QList<QStringList> &rows)
    {
        QList<test::Drawing> drawings;
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
        test::makeDrawingFile(dir_.path(), QStringLiteral("NYL"), info, drawings);
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(QStringLiteral("NYL.DBF"), OpenPath::StartUp);
        ASSERT_TRUE(result.opened) << result.error.toStdString();
    }

    // The summary as the main window asks for it: the newest
    // min(cutoff, total - hot) drawings.
    DrawingSummary compute(int cutoff, int hot, int bonus = 0)
    {
        const int total = state_->table()->count();
        const SummarySettings settings{summaryDrawingsFor(cutoff, total, hot), cutoff, hot, bonus};
        return computeDrawingSummary(*state_->table(), state_->lottoInfo(), settings);
    }

    // "date bands... HOT PRIOR COLD DUE ODD EVEN SUM" of every row.
    static QStringList rowTexts(const DrawingSummary &s)
    {
        QStringList texts;
        for (const SummaryRow &row : s.rows) {
            QStringList cells{row.date};
            for (int value : summaryRowValues(row, s.shownBands))
                cells << QString::number(value);
            texts << cells.join(u' ');
        }
        return texts;
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
};

// Three of 1..30, hot cutoff 2: the newest three drawings are summarised,
// each looking back at the two before it. Worked through by hand.
TEST_F(DrawingSummaryTest, RowsAveragesAndPercentsOfAWorkedExample)
{
    open(test::lottoGame(3, 30), {{"01", "02", "03"},
                                  {"04", "05", "06"},
                                  {"01", "11", "21"},
                                  {"01", "11", "22"},
                                  {"02", "12", "23"}});
    const DrawingSummary s = compute(5, 2);
    ASSERT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.shownBands, 3);
    // 01/03: 01 was in the drawing before the last (hot); 11 has a doubled
    // frequency of 3, (3 - 1) >= (3 x 3) div 4, so due; 21 cold.
    // 01/04: 01 and 11 were in the drawing just before (prior).
    // 01/05: nothing of it was drawn in the two before, none is due.
    //                                  bands  HOT PRIOR COLD DUE ODD EVEN SUM
    EXPECT_EQ(rowTexts(s), (QStringList{"01/03/2024 1 1 1 1 0 1 1 3 0 33",
                                        "01/04/2024 1 1 1 0 2 1 0 2 1 34",
                                        "01/05/2024 1 1 1 0 0 3 0 1 2 37"}));
    EXPECT_EQ(s.averageCells, (QStringList{"  1.0", "  1.0", "  1.0", " 0.3", " 0.7", " 1.7", " 0.3", " 2.0",
                                           " 1.0", "34.7"}));
    EXPECT_EQ(s.percentCells, (QStringList{" 33.3", " 33.3", " 33.3", "11.1", "22.2", "55.6", "11.1", "66.7",
                                           "33.3", "100.0"}));

    // The graph table: every band field, the date as stored, oldest first.
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(summaryGraphRow(s.rows[0]), (QStringList{"20240103", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0",
                                            "1", "1", "3", "0", "33"}));
    QStringList fields;
    for (const DbfField &f : s.graphFields)
        fields << f.name + u' ' + QLatin1Char(f.type) + QString::number(f.width);
    EXPECT_EQ(fields, (QStringList{"DRAWDATE D8", "R0TO10 N2",  "R11TO20 N2", "R21TO30 N2", "R31TO40 N2",
                                   "R41TO50 N2",  "R51TO60 N2", "R61TO70 N2", "R71TO80 N2", "R81TO90 N2",
                                   "R91TO99 N2",  "HOT N2",     "PRIOR N2",   "COLD N2",    "DUE N2",
                                   "ODD N2",      "EVEN N2",    "SUM N4"}));
}

// With the largest count at 8, (3 x 8) div 4 = 6: a number not in the
// drawing before is due from a doubled frequency of 7, cold at 6.
TEST_F(DrawingSummaryTest, TheDueRuleUsesTheDoubledFrequency)
{
    // The third number of each drawing (20 up) is drawn once: always cold.
    open(test::lottoGame(3, 30), {{"07", "08", "20"},
                                  {"01", "02", "21"}, {"01", "03", "22"}, {"01", "02", "23"}, {"01", "04", "24"},
                                  {"02", "05", "25"},   // 02: 4 in all + 3 so far = 7, due
                                  {"03", "06", "26"},   // 03: 4 in all + 2 so far = 6, cold
                                  {"02", "07", "27"}, {"03", "08", "28"}, {"09", "10", "29"}, {"03", "09", "30"}});
    const DrawingSummary s = compute(10, 1);
    ASSERT_EQ(s.rows.size(), 10);
    const SummaryRow &due = s.rows[4];
    EXPECT_EQ(due.date, QStringLiteral("01/06/2024"));
    EXPECT_EQ(std::tuple(due.hot, due.prior, due.due, due.cold), std::tuple(0, 0, 1, 2));
    const SummaryRow &cold = s.rows[5];
    EXPECT_EQ(std::tuple(cold.hot, cold.prior, cold.due, cold.cold), std::tuple(0, 0, 0, 3));
    // 03 of the newest drawing is due; 09 was in the drawing before it.
    const SummaryRow &newest = s.rows.last();
    EXPECT_EQ(std::tuple(newest.hot, newest.prior, newest.due, newest.cold), std::tuple(0, 1, 1, 1));
}

// With a hot cutoff of 0 nothing is hot; the numbers of the drawing just
// before stay prior, so no count goes below zero.
TEST_F(DrawingSummaryTest, AHotCutoffOfZeroKeepsThePriorNumbers)
{
    open(test::lottoGame(3, 30), {{"01", "02", "03"}, {"01", "02", "03"}, {"04", "05", "06"}});
    const DrawingSummary s = compute(3, 0);
    //                                  bands  HOT PRIOR COLD DUE ODD EVEN SUM
    EXPECT_EQ(rowTexts(s), (QStringList{"01/01/2024 3 0 0 0 0 0 3 2 1 6",
                                        // A drawing equal to the one before: all prior.
                                        "01/02/2024 3 0 0 0 3 0 0 2 1 6",
                                        "01/03/2024 3 0 0 0 0 3 0 1 2 15"}));
}

// Counting the bonus numbers only: one field a drawing for COLD, numbers
// up to the highest bonus, the percents still divided by all four fields.
TEST_F(DrawingSummaryTest, BonusNumbersOnlyCountOneFieldAndDivideByAll)
{
    open(test::lottoGame(4, 30, 1, 15), {{"01", "02", "03", "05"},
                                         {"04", "05", "06", "12"},
                                         {"07", "08", "09", "12"},
                                         {"10", "11", "13", "14"}});
    const DrawingSummary s = compute(4, 1, 2);
    EXPECT_TRUE(s.bonusControls);
    EXPECT_EQ(s.useBonusText, QStringLiteral("Use Bonus: Yes (No regular numbers)"));
    EXPECT_EQ(s.summaryMaxNumber, 15);
    EXPECT_EQ(s.shownBands, 2);
    //                                  bands HOT PRIOR COLD DUE ODD EVEN SUM
    EXPECT_EQ(rowTexts(s), (QStringList{"01/02/2024 0 1 0 0 0 1 0 1 12",
                                        "01/03/2024 0 1 0 1 0 0 0 1 12",
                                        "01/04/2024 0 1 0 0 1 0 0 1 14"}));
    EXPECT_EQ(s.averageCells, (QStringList{"  0.0", "  1.0", " 0.0", " 0.3", " 0.3", " 0.3", " 0.0", " 1.0", "12.7"}));
    EXPECT_EQ(s.percentCells, (QStringList{"  0.0", " 25.0", " 0.0", " 8.3", " 8.3", " 8.3", " 0.0", "25.0", "100.0"}));

    // Regular and bonus numbers: four fields, up to the highest number.
    const DrawingSummary both = compute(4, 1, 1);
    EXPECT_EQ(both.useBonusText, QStringLiteral("Use Bonus: Yes"));
    EXPECT_EQ(both.shownBands, 3);
    EXPECT_EQ(both.rows.first().sum, 4 + 5 + 6 + 12);
}

TEST_F(DrawingSummaryTest, TheBandsShownFollowTheHighestNumberAndKeepCountsOfTen)
{
    const struct {
        int highest;
        int bands;
        QString lastBand;
    } cases[] = {{10, 1, "R0TO10"}, {11, 2, "R11TO20"}, {49, 5, "R41TO50"}, {80, 8, "R71TO80"}, {99, 10, "R91TO99"}};
    for (const auto &c : cases) {
        EXPECT_EQ(shownSummaryBands(c.highest), c.bands) << c.highest;
        EXPECT_EQ(summaryColumnNames(c.bands).at(c.bands - 1), c.lastBand) << c.highest;
    }
    EXPECT_EQ(summaryColumnNames(5).mid(5), (QStringList{"HOT", "PRIOR", "COLD", "DUE", "ODD", "EVEN", "SUM"}));
    EXPECT_EQ(summaryBandTitle(9), QStringLiteral("91 - 99"));
    EXPECT_EQ(summaryBandHeading(1), QStringLiteral("11-20"));

    // Keno: twenty of 1..80, ten numbers in each of two bands.
    QStringList first, second;
    for (int n = 1; n <= 20; ++n)
        (n <= 10 ? first : second) << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    const QStringList high{"61", "62", "63", "64", "65", "66", "67", "68", "69", "70",
                           "71", "72", "73", "74", "75", "76", "77", "78", "79", "80"};
    open(test::lottoGame(20, 80), {high, first + second});
    const DrawingSummary s = compute(2, 1);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.shownBands, 8);
    EXPECT_EQ(s.rows[0].bands[0], 10);
    EXPECT_EQ(s.rows[0].bands[1], 10);
    EXPECT_EQ(s.averageCells.size(), 8 + 7);
    const QString path = graphTablePath(dir_.path());
    writeSummaryGraphTable(path, s);
    DbfTable table;
    table.open(path);
    table.first();
    EXPECT_EQ(table.numberValue(QStringLiteral("R0TO10")), 10);
    EXPECT_EQ(table.numberValue(QStringLiteral("R11TO20")), 10);
    EXPECT_EQ(table.numberValue(QStringLiteral("SUM")), 210);
    EXPECT_EQ(table.dateText(QStringLiteral("DRAWDATE")), QStringLiteral("01/02/2024"));
}

TEST_F(DrawingSummaryTest, AFieldThatIsNotANumberIsNamedAndNothingElseIsComputed)
{
    open(test::lottoGame(3, 30), {{"01", "02", "03"}, {"04", "X5", "06"}, {"07", "08", "09"}});
    const DrawingSummary s = compute(3, 1);
    EXPECT_EQ(s.error, QStringLiteral("The drawing of 01/02/2024 has a number that is not valid: \"X5\"."));
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(summaryDrawingsFor(12, 12, 12), 0);
    EXPECT_EQ(summaryDrawingsFor(50, 100, 10), 50);
    EXPECT_EQ(summaryDrawingsFor(50, 55, 10), 45);
}

// Percent is band total / drawings / numbers drawn x 100, in that order:
// 23 of 20 drawings of 4 numbers is 28.75 computed so, printed 28.7; the
// same divided by (20 x 4 / 100) comes out just above and prints 28.8.
TEST_F(DrawingSummaryTest, PercentIsComputedInTheOrderThatRoundsHalvesAsStated)
{
    QList<QStringList> rows{{"11", "12", "13", "14"}};
    for (int i = 0; i < 3; ++i)
        rows.append({"01", "02", "20", "30"});
    for (int i = 0; i < 17; ++i)
        rows.append({"03", "20", "30", "40"});
    open(test::lottoGame(4, 49), rows);
    const DrawingSummary s = compute(20, 1);
    ASSERT_TRUE(s.error.isEmpty());
    ASSERT_EQ(s.rows.size(), 20);
    EXPECT_EQ(s.averageCells.value(0), QStringLiteral("  1.1"));
    EXPECT_EQ(s.percentCells.value(0), QStringLiteral(" 28.7"));
}

class DrawingSummaryReportTest : public testing::Test {
protected:
    // A summary of `rows` drawings of a game whose numbers go up to `highest`.
    static DrawingSummary summaryOf(int rows, int highest)
    {
        DrawingSummary s;
        s.summaryMaxNumber = highest;
        s.shownBands = shownSummaryBands(highest);
        for (int i = 0; i < rows; ++i) {
            SummaryRow row;
            row.date = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("MM/dd/yyyy"));
            row.bands[0] = 2;
            row.hot = 1;
            row.sum = 100 + i;
            s.rows << row;
        }
        for (int c = 0; c < s.shownBands + 7; ++c) {
            s.averageCells << QStringLiteral("  1.0");
            s.percentCells << QStringLiteral(" 20.0");
        }
        return s;
    }

    RecordingCanvas &record(const DrawingSummary &summary)
    {
        TLottoInfo info = test::lottoGame(5, summary.summaryMaxNumber);
        info.Description = QStringLiteral("Test Lotto");
        canvas_.run(drawingSummaryReport(info, SummarySettings{40, 50, 10, 0}, summary, QDate(2024, 3, 1)));
        return canvas_;
    }

    QList<RecordedText> withText(const QString &text) const
    {
        QList<RecordedText> found;
        for (const RecordedText &t : canvas_.texts())
            if (t.text == text)
                found << t;
        return found;
    }

    FixedTextMeasurer measurer_;
    RecordingCanvas canvas_{measurer_};
};

TEST_F(DrawingSummaryReportTest, PrintsTheRowsUnderCentredTitlesThenTheAverages)
{
    record(summaryOf(3, 49));
    ASSERT_EQ(canvas_.pageCount(), 1);
    EXPECT_EQ(canvas_.orientation(), ReportOrientation::Portrait);
    EXPECT_EQ(withText(QStringLiteral("Drawing Cutoff: 50")).size(), 1);
    const RecordedText title = withText(QStringLiteral("Test Lotto Drawing Summary Chart")).value(0);
    EXPECT_TRUE(title.font.underline);
    // Centred tab stops: Date over 0.5..1.5 inch, then half an inch each.
    const QList<std::pair<QString, double>> headings = {
        {"Date", 1.0}, {"0-10", 1.75}, {"41-50", 3.75}, {"Hot", 4.25}, {"Sum", 7.25}};
    for (const auto &[text, x] : headings) {
        const RecordedText heading = withText(text).value(0);
        EXPECT_NEAR(heading.x, x, 1e-9) << text.toStdString();
        EXPECT_EQ(heading.align, ReportCanvas::Align::Center) << text.toStdString();
        EXPECT_TRUE(heading.font.underline) << text.toStdString();
    }
    EXPECT_TRUE(withText(QStringLiteral("51-60")).isEmpty());
    // The first row under the headings (they end at 1.7 inch), on its own line.
    const RecordedText first = withText(QStringLiteral("01/01/2024")).value(0);
    EXPECT_NEAR(withText(QStringLiteral("Date")).value(0).y, 1.5, 1e-9);
    EXPECT_NEAR(first.y, 1.7, 1e-9);
    EXPECT_FALSE(first.font.bold);
    EXPECT_NEAR(withText(QStringLiteral("102")).value(0).x, 7.25, 1e-9);

    // An empty line after the rows, then the averages and percents in bold.
    const RecordedText average = withText(QStringLiteral("Average:")).value(0);
    EXPECT_NEAR(average.y, 1.7 + 4 * 0.2, 1e-9);
    EXPECT_TRUE(average.font.bold);
    EXPECT_EQ(withText(QStringLiteral("  1.0")).size(), 12);
    EXPECT_NEAR(withText(QStringLiteral("Percent:")).value(0).y, average.y + 0.2, 1e-9);
}

TEST_F(DrawingSummaryReportTest, WideGamesAreLandscapeAndTheAveragesStayTogether)
{
    record(summaryOf(3, 80));
    EXPECT_EQ(canvas_.orientation(), ReportOrientation::Landscape);
    EXPECT_EQ(withText(QStringLiteral("71-80")).size(), 1);
    EXPECT_TRUE(withText(QStringLiteral("81-90")).isEmpty());

    // Rows that leave fewer than three lines: the averages start a new page.
    RecordingCanvas tight{measurer_};
    const int rows = 43; // of the 44 body lines of a Letter page
    TLottoInfo info = test::lottoGame(5, 49);
    tight.run(drawingSummaryReport(info, SummarySettings{rows, 50, 10, 0}, summaryOf(rows, 49)));
    ASSERT_EQ(tight.pageCount(), 2);
    for (const RecordedText &t : tight.texts()) {
        if (t.text == u"Average:") {
            EXPECT_EQ(t.page, 2);
            EXPECT_NEAR(t.y, 1.7 + 0.2, 1e-9);
        }
    }
}

} // namespace
} // namespace tallyvane
