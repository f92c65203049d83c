#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "stats/graph_table.h"
#include "support/test_support.h"
#include "trends/trend_charts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

class TrendChartsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Makes the drawing file `code` with `rows` (oldest first, one drawing a
    // day) and opens it as the program does.
    const DbfTable &open(const QString &code, const TLottoInfo &info, const QList<QStringList> &rows)
    {
        QList<Drawing> drawings;
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawings.append({QDate(2020, 1, 1).addDays(i), rows[i]});
        test::makeDrawingFile(dir_.path(), code, info, drawings);
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(code + QStringLiteral(".DBF"), OpenPath::StartUp);
        EXPECT_TRUE(result.opened) << result.error.toStdString();
        return *state_->table();
    }

    TrendChart skips(int cutoff, int bonus = 0)
    {
        return computeSkipAndHit(*state_->table(), state_->lottoInfo(), TrendSettings{cutoff, bonus});
    }
    TrendChart sequence(int cutoff, int bonus = 0)
    {
        return computeHitSequence(*state_->table(), state_->lottoInfo(), TrendSettings{cutoff, bonus});
    }

    // The cells of the row whose item is `item`.
    static QStringList row(const TrendChart &chart, const QString &item)
    {
        const qsizetype at = chart.rowItems.indexOf(item);
        EXPECT_GE(at, 0) << item.toStdString();
        return at < 0 ? QStringList() : chart.cells.at(at);
    }

    // 25 cells: the counts given by skip, the rest "00".
    static QStringList counts(const QList<std::pair<int, QString>> &nonZero)
    {
        QStringList cells(TrendColumns, QStringLiteral("00"));
        for (const auto &[skip, count] : nonZero)
            cells[skip] = count;
        return cells;
    }

    // `count` drawings of a 5-of-20 game: "01" "02" and three numbers above
    // 10 that the tests leave alone; `set` replaces the first two numbers of
    // drawings by their position (1 = oldest).
    static QList<QStringList> filler(int count, const QHash<int, QStringList> &set)
    {
        QList<QStringList> rows;
        for (int d = 1; d <= count; ++d)
            rows << set.value(d, {"01", "02"}) + QStringList{"13", "14", "16"};
        return rows;
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
};

TEST_F(TrendChartsTest, SkipsCountTheDrawingsBetweenConsecutiveHitsOfTheWindow)
{
    // 40 drawings: 07 at 3, 4 and 10; 09 at 1 and 32; 05 only at 20; 10
    // never; 02 everywhere but 10 and 32.
    open(QStringLiteral("T520"), test::lottoGame(5, 20),
         filler(40, {{1, {"09", "02"}}, {3, {"07", "02"}}, {4, {"07", "02"}}, {10, {"07", "01"}}, {20, {"05", "02"}},
                     {32, {"09", "01"}}}));
    const TrendChart all = skips(40);
    ASSERT_TRUE(all.error.isEmpty());
    EXPECT_EQ(all.headers.first(), QStringLiteral("00"));
    EXPECT_EQ(all.headers.at(23), QStringLiteral("23"));
    EXPECT_EQ(all.headers.last(), QStringLiteral("24+"));
    ASSERT_EQ(all.rowItems.size(), 20);
    EXPECT_EQ(all.rowItems.mid(0, 3), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(all.rowItems.last(), QStringLiteral("20"));
    EXPECT_FALSE(all.wideItems);
    EXPECT_FALSE(all.bonusControls);

    // The first hit only sets the position: 3 -> 4 is skip 0, 4 -> 10 skip 5.
    EXPECT_EQ(row(all, "07"), counts({{0, "01"}, {5, "01"}}));
    // 30 drawings between the hits: 24 and more.
    EXPECT_EQ(row(all, "09"), counts({{24, "01"}}));
    EXPECT_EQ(row(all, "05"), counts({}));
    EXPECT_EQ(row(all, "10"), counts({}));
    // 1..9, 11..31, 33..40: 8 + 20 + 7 repeats, two gaps of one.
    EXPECT_EQ(row(all, "02"), counts({{0, "35"}, {1, "02"}}));

    // The graph table: one record per row, the counts without padding.
    ASSERT_EQ(all.graph.fields.size(), 26);
    EXPECT_EQ(all.graph.fields.at(1).name, QStringLiteral("SKIP_0"));
    EXPECT_EQ(all.graph.fields.last().name, QStringLiteral("SKIP_24"));
    EXPECT_EQ(all.graph.fields.last().width, 3);
    ASSERT_EQ(all.graph.rows.size(), 20);
    QStringList seven(26, QStringLiteral("0"));
    seven[0] = QStringLiteral("7");
    seven[1] = seven[6] = QStringLiteral("1");
    EXPECT_EQ(all.graph.rows.at(6), seven);

    // A window of the newest 35 (drawings 6..40): 07 and 09 are hit once there.
    const TrendChart newest = skips(35);
    EXPECT_EQ(row(newest, "07"), counts({}));
    EXPECT_EQ(row(newest, "09"), counts({}));
}

TEST_F(TrendChartsTest, DigitGamesListZeroAndCountADigitTwiceInOneDrawingOnce)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    pick3.LowestNumber = 0;
    const DbfTable &table = open(QStringLiteral("P3"), pick3, {{"1", "1", "2"}, {"1", "0", "0"}});
    ASSERT_EQ(table.fields().at(1).width, 1);
    const TrendChart chart = skips(2);
    EXPECT_EQ(chart.rowItems.size(), 10);
    EXPECT_EQ(chart.rowItems.first(), QStringLiteral("00"));
    EXPECT_EQ(row(chart, "01"), counts({{0, "01"}}));
    EXPECT_EQ(row(chart, "00"), counts({}));
    EXPECT_EQ(chart.graph.rows.first().first(), QStringLiteral("0"));
}

TEST_F(TrendChartsTest, CountsAboveThreeDigitsWidenTheGraphFields)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    pick3.LowestNumber = 0;
    open(QStringLiteral("P3"), pick3, QList<QStringList>(1200, QStringList{"1", "2", "3"}));
    const TrendChart chart = skips(1200);
    EXPECT_EQ(row(chart, "01").first(), QStringLiteral("1199"));
    EXPECT_EQ(chart.graph.fields.at(1).width, 4);
    EXPECT_EQ(chart.graph.rows.at(1).at(1), QStringLiteral("1199"));
    // The report fits the four digits into the columns with a smaller face.
    FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    canvas.run(skipAndHitReport(state_->lottoInfo(), TrendSettings{1200, 0}, chart, QDate(2024, 3, 1)));
    for (const RecordedText &text : canvas.texts()) {
        if (text.text == u"1199") {
            EXPECT_LT(measurer.width(text.text, text.font), 0.25);
        }
    }
}

TEST_F(TrendChartsTest, TheBonusOptionChoosesTheFieldsAndTheRows)
{
    // Powerball-like: 5 of 1..9 and a bonus of 1..4.
    open(QStringLiteral("PB"), test::lottoGame(6, 9, 1, 4),
         {{"01", "02", "03", "04", "05", "01"}, {"02", "03", "04", "05", "06", "01"}, {"01", "07", "08", "09", "03", "02"}});

    const TrendChart regular = skips(3, 0);
    EXPECT_TRUE(regular.bonusControls);
    EXPECT_EQ(regular.useBonusText, QStringLiteral("Use Bonus: No"));
    EXPECT_EQ(regular.rowItems.size(), 9);
    EXPECT_EQ(row(regular, "01"), counts({{1, "01"}}));

    // Bonus numbers only: rows 1..4 and the last field alone.
    const TrendChart bonus = skips(3, 2);
    EXPECT_EQ(bonus.useBonusText, QStringLiteral("Use Bonus: Yes (No regular numbers)"));
    EXPECT_EQ(bonus.rowItems, (QStringList{"01", "02", "03", "04"}));
    EXPECT_EQ(row(bonus, "01"), counts({{0, "01"}}));
    EXPECT_EQ(row(bonus, "02"), counts({}));

    // Both: 01 of drawing 2 (as the bonus) follows drawing 1 directly.
    const TrendChart both = skips(3, 1);
    EXPECT_EQ(both.useBonusText, QStringLiteral("Use Bonus: Yes"));
    EXPECT_EQ(row(both, "01"), counts({{0, "02"}}));

    // In the hit sequence the bonus field marks "BB"; a number that is both
    // a regular and the bonus number of one drawing is a bonus hit.
    const TrendChart marks = sequence(3, 1);
    EXPECT_EQ(row(marks, "01").mid(22), (QStringList{"BB", "BB", "##"}));
    EXPECT_EQ(row(marks, "02").mid(22), (QStringList{"##", "##", "BB"}));
    // Three columns: HIT_23 is the newest drawing, HIT_1 .. HIT_22 stay empty.
    EXPECT_EQ(marks.graph.rows.at(0).mid(23), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(marks.graph.rows.at(0).mid(1, 22), QStringList(22));
    // Without bonus numbers the bonus field is not read at all.
    EXPECT_EQ(row(sequence(3, 0), "01").mid(22), (QStringList{"##", "01", "##"}));
}

TEST_F(TrendChartsTest, TheHitSequenceMarksHitsAndCountsTheMissesSinceTheLast)
{
    // 60 drawings; 07 in the newest (60), in 57 and in 30.
    const QStringList seven = {"07", "02"};
    open(QStringLiteral("T520"), test::lottoGame(5, 20), filler(60, {{30, seven}, {57, seven}, {60, seven}}));
    const TrendChart chart = sequence(50);
    ASSERT_TRUE(chart.error.isEmpty());
    EXPECT_EQ(chart.headers.first(), QStringLiteral("25"));
    EXPECT_EQ(chart.headers.last(), QStringLiteral("01"));
    const QStringList cells = row(chart, "07");
    // Columns "01" .. "04" from the right, and "25" 24 drawings before the newest.
    EXPECT_EQ(cells.mid(21), (QStringList{"##", "01", "02", "##"}));
    EXPECT_EQ(cells.first(), QStringLiteral("06"));
    // HIT_1 is the newest drawing.
    const QStringList record = chart.graph.rows.at(6);
    EXPECT_EQ(record.first(), QStringLiteral("7"));
    EXPECT_EQ(record.mid(1, 4), (QStringList{"2", "0", "0", "2"}));
    ASSERT_EQ(chart.graph.fields.size(), 26);
    EXPECT_EQ(chart.graph.fields.at(1).name, QStringLiteral("HIT_1"));
    EXPECT_EQ(chart.graph.fields.last().name, QStringLiteral("HIT_25"));
}

TEST_F(TrendChartsTest, TheMissCountsOfANumberNeverDrawnRunFromTheStartOfTheSpan)
{
    open(QStringLiteral("T520"), test::lottoGame(5, 20), filler(120, {}));
    // The span is at most 100 drawings: the newest 25 of them are 76 .. 100.
    for (const int cutoff : {100, 120}) {
        const QStringList ten = row(sequence(cutoff), "10");
        EXPECT_EQ(ten.first(), QStringLiteral("76")) << cutoff;
        EXPECT_EQ(ten.last(), QStringLiteral("100")) << cutoff;
    }
    // A span of 30: the oldest shown column is the sixth drawing of the span.
    EXPECT_EQ(row(sequence(30), "10").first(), QStringLiteral("06"));
}

TEST_F(TrendChartsTest, AShortCutoffFillsOnlyTheRightmostColumnsAndTheirFields)
{
    open(QStringLiteral("T520"), test::lottoGame(5, 20), filler(12, {{12, {"07", "02"}}}));
    const TrendChart chart = sequence(10);
    const QStringList seven = row(chart, "07");
    EXPECT_EQ(seven.mid(0, 15), QStringList(15));
    EXPECT_EQ(seven.mid(15), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "##"}));
    const QStringList record = chart.graph.rows.at(6);
    EXPECT_EQ(record.mid(1, 15), QStringList(15)); // HIT_1 .. HIT_15 stay empty
    EXPECT_EQ(record.at(16), QStringLiteral("2"));  // HIT_16: the newest drawing
    EXPECT_EQ(record.at(25), QStringLiteral("0"));  // HIT_25: the oldest
    EXPECT_EQ(row(chart, "02").mid(15), QStringList(10, QStringLiteral("##")));
}

TEST_F(TrendChartsTest, DailyMillionsTracksEachColourApart)
{
    TLottoInfo info = test::lottoGame(6, 21);
    info.GameType = 1;
    open(QStringLiteral("DM"), info, {{"07", "02", "03", "04", "05", "06"}, {"01", "08", "09", "10", "07", "11"},
                                      {"07", "02", "03", "04", "05", "06"}});
    const TrendChart chart = skips(3);
    EXPECT_TRUE(chart.wideItems);
    EXPECT_FALSE(chart.bonusControls);
    ASSERT_EQ(chart.rowItems.size(), 63);
    EXPECT_EQ(chart.rowItems.mid(0, 4), (QStringList{"01R", "01W", "01B", "02R"}));
    EXPECT_EQ(chart.rowItems.last(), QStringLiteral("21B"));
    // Red 07 in drawings 1 and 3; blue 07 only in 2.
    EXPECT_EQ(row(chart, "07R"), counts({{1, "01"}}));
    EXPECT_EQ(row(chart, "07B"), counts({}));
    EXPECT_EQ(chart.graph.rows.at(18).first(), QStringLiteral("7R"));
    const TrendChart hits = sequence(3);
    EXPECT_EQ(row(hits, "07R").mid(22), (QStringList{"##", "01", "##"}));
    EXPECT_EQ(row(hits, "07B").mid(22), (QStringList{"01", "##", "01"}));
}

TEST_F(TrendChartsTest, CardsRunRankByRankInTheSuitOrder)
{
    const DbfTable &table =
        open(QStringLiteral("CAD"), test::lottoGame(4, 52), {{"AC", "3C", "QH", "JS"}, {"AC", "10H", "2D", "KS"}});
    ASSERT_EQ(table.fields().at(1).width, 3);
    const TrendChart chart = skips(2);
    EXPECT_TRUE(chart.wideItems);
    ASSERT_EQ(chart.rowItems.size(), 52);
    EXPECT_EQ(chart.rowItems.mid(0, 5), (QStringList{"0AC", "0AD", "0AH", "0AS", "02C"}));
    EXPECT_EQ(chart.rowItems.at(36), QStringLiteral("10C"));
    EXPECT_EQ(chart.rowItems.last(), QStringLiteral("0KS"));
    EXPECT_EQ(row(chart, "0AC"), counts({{0, "01"}}));
    EXPECT_EQ(chart.graph.rows.at(0).first(), QStringLiteral("AC"));
    EXPECT_EQ(chart.graph.rows.at(38).first(), QStringLiteral("10H"));
    EXPECT_EQ(row(sequence(2), "10H").mid(23), (QStringList{"01", "##"}));
}

TEST_F(TrendChartsTest, ANumberThatIsNotValidIsNamedAndNoRowsAreMade)
{
    open(QStringLiteral("BAD"), test::lottoGame(5, 20), filler(3, {{2, {"X1", "02"}}}));
    for (const TrendChart &chart : {skips(3), sequence(3)}) {
        EXPECT_EQ(chart.error, QStringLiteral("The drawing of 01/02/2020 has a number that is not valid: \"X1\"."));
        EXPECT_TRUE(chart.rowItems.isEmpty());
        EXPECT_TRUE(chart.graph.rows.isEmpty());
        EXPECT_EQ(chart.graph.fields.size(), 26);
    }
    // Outside the window it is never read.
    EXPECT_TRUE(skips(1).error.isEmpty());
}

class TrendReportTest : public testing::Test {
protected:
    static TrendChart rows(int count)
    {
        TrendChart chart;
        for (int k = 0; k < 24; ++k)
            chart.headers << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        chart.headers << QStringLiteral("24+");
        for (int i = 1; i <= count; ++i) {
            chart.rowItems << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            chart.cells << QStringList(TrendColumns, QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        }
        return chart;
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

TEST_F(TrendReportTest, TheSkipReportPutsTheCellsUnderTheirHeadingsBelowTheHeader)
{
    TLottoInfo info = test::lottoGame(5, 10);
    info.Description = QStringLiteral("Test Lotto");
    canvas_.run(skipAndHitReport(info, TrendSettings{40, 0}, rows(3), QDate(2024, 3, 1)));
    ASSERT_EQ(canvas_.pageCount(), 1);
    EXPECT_EQ(canvas_.page(1).at(0).text, QStringLiteral("Tallyvane"));
    EXPECT_EQ(withText(canvas_, QStringLiteral("Drawing Cutoff: 40")).size(), 1);
    const RecordedText title = withText(canvas_, QStringLiteral("Test Lotto Skip and Hit Chart")).value(0);
    EXPECT_TRUE(title.font.underline);
    // Two line breaks after the title: an empty line, then the centred line.
    const RecordedText line = withText(canvas_, QStringLiteral("Number of Skips")).value(0);
    EXPECT_NEAR(line.y, title.y + 0.4, 1e-9);
    // Headings from 1 inch a quarter inch apart, "24+" last; all above the body.
    const RecordedText first = withText(canvas_, QStringLiteral("00")).value(0);
    EXPECT_NEAR(first.x, 1.0, 1e-9);
    EXPECT_TRUE(first.font.underline);
    EXPECT_NEAR(withText(canvas_, QStringLiteral("23")).value(0).x, 6.75, 1e-9);
    const RecordedText last = withText(canvas_, QStringLiteral("24+")).value(0);
    EXPECT_NEAR(last.x, 7.0, 1e-9);
    EXPECT_NEAR(last.y, line.y + 0.2, 1e-9);
    const double bodyTop = last.y + 0.2;

    // Each row: the item and ")" in bold at the margin, its cells in the columns.
    const RecordedText item = withText(canvas_, QStringLiteral("02)")).value(0);
    EXPECT_TRUE(item.font.bold);
    EXPECT_NEAR(item.x, 0.5, 1e-9);
    EXPECT_NEAR(item.y, bodyTop + 0.2, 1e-9);
    const QList<RecordedText> cells = withText(canvas_, QStringLiteral("02"));
    ASSERT_EQ(cells.size(), 1 + 25); // the heading and the row's cells
    EXPECT_FALSE(cells.last().font.bold);
    EXPECT_NEAR(cells.last().x, 7.0, 1e-9);
    EXPECT_NEAR(cells.last().y, item.y, 1e-9);
}

TEST_F(TrendReportTest, TheSequenceReportRepeatsItsHeaderOnEveryPage)
{
    TLottoInfo info = test::lottoGame(5, 10);
    info.Description = QStringLiteral("A Description Of Thirty Chars.");
    TrendChart chart = rows(80);
    chart.headers.clear();
    for (int k = 25; k >= 1; --k)
        chart.headers << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    canvas_.run(hitSequenceReport(info, TrendSettings{25, 0}, chart, QDate(2024, 3, 1)));
    ASSERT_EQ(canvas_.pageCount(), 2);
    const QList<RecordedText> titles = withText(canvas_, info.Description + QStringLiteral(" Hit Sequence Chart"));
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(withText(canvas_, HitSequenceLegend).size(), 2);
    // The header ends at 1.9 inches (an empty line and the centred line
    // under the title, the headings under that): 43 rows of 0.2 inch fit
    // between it and 10.5 inches.
    const RecordedText next = withText(canvas_, QStringLiteral("44)")).value(0);
    EXPECT_EQ(next.page, 2);
    EXPECT_NEAR(next.y, 1.9, 1e-9);
    EXPECT_EQ(withText(canvas_, QStringLiteral("43)")).value(0).page, 1);
}

} // namespace
} // namespace tallyvane
