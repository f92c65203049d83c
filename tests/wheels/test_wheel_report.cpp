/*
 * Runs wheelReport onto a RecordingCanvas whose FixedTextMeasurer gives fixed text widths, then
 * finds recorded texts by their exact strings and checks their page, position in inches, font and
 * alignment. sixOfTen builds wheels of any ticket count and guarantee, withText filters one page's
 * texts, and the fixture's record runs a report and checks its name before handing back the
 * canvas. The tests cover the header repeated on each page, the full or abbreviated title, where
 * the odds land after the tickets, when no odds are printed, and how many ticket columns each
 * drawn count gets.
 */
#include "platform/recording_canvas.h"
#include "wheels/wheel_odds.h"
#include "wheels/wheel_report.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyvane {
namespace {

// `count` tickets of six positions over ten numbers, the k-th ticket starting at k % 5 + 1.
Wheel sixOfTen(int count, int match)
{
    // Six positions per ticket over ten numbers, `count` tickets, guaranteeing `match` when six
    // are correct; the ticket list starts empty and the loop below fills it to `count`. For
    // example, k = 7 starts at 7 % 5 + 1 = 3 and gives 03 to 08, and the largest start, 5, ends at
    // 10.
    Wheel wheel{6, 10, count, match, 6, {}};
    for (int k = 0; k < count; ++k) {
        QList<int> ticket;
        for (int p = 0; p < 6; ++p)
            ticket.append(k % 5 + 1 + p);
        wheel.tickets.append(ticket);
    }
    return wheel;
}

// Keeps every recorded text equal to `text` in recorded order; it is empty when none match, so
// callers use value(0) or check the size before indexing.
QList<RecordedText> withText(const QList<RecordedText> &texts, const QString &text)
{
    QList<RecordedText> found;
    for (const RecordedText &t : texts)
        if (t.text == text)
            found.append(t);
    return found;
}

class WheelReportTest : public testing::Test {
protected:
    // Each call runs a report into the same canvas_, so every reference it returns is to that one
    // object.
    const RecordingCanvas &record(const Wheel &wheel, const TLottoInfo &info)
    {
        const Report report = wheelReport(wheel, info, QDate(2024, 3, 15));
        EXPECT_EQ(report.name, QStringLiteral("Wheeling System"));
        EXPECT_TRUE(canvas_.run(report));
        return canvas_;
    }

    FixedTextMeasurer measurer_;
    // Declared after measurer_ so that measurer_ is already built when canvas_ is constructed from
    // it.
    RecordingCanvas canvas_{measurer_};
};

TEST_F(WheelReportTest, TheHeaderStatesTheGuaranteeAndTheKindOfWheelOnEveryPage)
{
    // A six-number game: three columns of 44 lines (1.7 to 10.5 inches) a page.
    const RecordingCanvas &canvas = record(sixOfTen(140, 4), test::lottoGame(6, 49));
    // 44 lines in each of three columns make 132 tickets a page, so 140 tickets put 132 on page 1
    // and 8 on page 2.
    ASSERT_EQ(canvas.pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QList<RecordedText> &texts = canvas.page(page);
        EXPECT_EQ(withText(texts, QStringLiteral("Page %1").arg(page)).size(), 1);
        const QList<RecordedText> guarantee = withText(
            texts, QStringLiteral("Prize Guarantee: If 6 of the 10 numbers are correct, at least 1 ticket will match 4 numbers"));
        ASSERT_EQ(guarantee.size(), 1);
        // The guarantee line sits 1.1 inches down on both pages, not only the first.
        EXPECT_DOUBLE_EQ(guarantee[0].y, 1.1); // under the notice and its empty line
        const QList<RecordedText> title =
            withText(texts, QStringLiteral("Abbreviated Wheeling System - 10 numbers, 140 tickets"));
        ASSERT_EQ(title.size(), 1);
        EXPECT_TRUE(title[0].font.underline);
        EXPECT_TRUE(title[0].font.bold);
        EXPECT_EQ(title[0].align, ReportCanvas::Align::Center);
        EXPECT_DOUBLE_EQ(title[0].y, 1.5); // an empty line below the guarantee
    }

    const QList<RecordedText> &first = canvas.page(1);
    // Each row: the bold label and two spaces, then the positions in regular type.
    const qsizetype at = std::find_if(first.cbegin(), first.cend(),
                                      [](const RecordedText &t) { return t.text == u"0001.  "; })
                         - first.cbegin();
    // The label and the six position texts after it must all exist.
    ASSERT_LT(at + 6, first.size());
    const RecordedText &label = first[at];
    EXPECT_TRUE(label.font.bold);
    EXPECT_DOUBLE_EQ(label.x, 0.5);
    EXPECT_DOUBLE_EQ(label.y, 1.7); // below the title, lower than 1.5 inches
    QStringList row;
    for (qsizetype i = at + 1; i < at + 7; ++i) {
        EXPECT_FALSE(first[i].font.bold);
        row << first[i].text;
    }
    // Ticket 0 starts at 0 % 5 + 1 = 1; each position is two digits followed by a space.
    EXPECT_EQ(row, (QStringList{"01 ", "02 ", "03 ", "04 ", "05 ", "06 "}));

    // The 45th row heads the second column, half an inch past the first's end.
    const double columnWidth = (8.5 - 1.0 - 2 * 0.5) / 3;
    // 44 rows fill the first column, so ticket 45 starts the second. With columnWidth = (8.5 - 1.0
    // - 1.0) / 3 ≈ 2.167, its x is 0.5 + 2.167 + 0.5 ≈ 3.167.
    const RecordedText second = withText(first, QStringLiteral("0045.  ")).value(0);
    EXPECT_DOUBLE_EQ(second.y, 1.7);
    EXPECT_NEAR(second.x, 0.5 + columnWidth + 0.5, 1e-9);
    // Page 2 begins with ticket 133 = 132 + 1, back at the top row.
    EXPECT_DOUBLE_EQ(withText(canvas.page(2), QStringLiteral("0133.  ")).value(0).y, 1.7);
    EXPECT_EQ(withText(canvas.page(2), QStringLiteral("0140.  ")).size(), 1);
}

TEST_F(WheelReportTest, AFullWheelSaysSo)
{
    const RecordingCanvas &canvas = record(sixOfTen(3, 6), test::lottoGame(6, 49));
    EXPECT_EQ(withText(canvas.page(1), QStringLiteral("Full Wheeling System - 10 numbers, 3 tickets")).size(), 1);
}

TEST_F(WheelReportTest, TheOddsInTheOpenGameFollowTheTicketsAcrossThePage)
{
    const Wheel wheel = sixOfTen(3, 6);
    const RecordingCanvas &canvas = record(wheel, test::lottoGame(6, 49));
    ASSERT_EQ(canvas.pageCount(), 1);
    const QList<RecordedText> &texts = canvas.page(1);
    // The heading is followed by exactly the lines oddsLines gives for the same wheel in 6 of 49.
    const QStringList expected = QStringList{"Odds in a game drawing 6 of 49 numbers:"} + oddsLines(wheelOdds(wheel, {6, 49}));
    const qsizetype at = std::find_if(texts.cbegin(), texts.cend(),
                                      [&](const RecordedText &t) { return t.text == expected[0]; })
                         - texts.cbegin();
    ASSERT_LE(at + expected.size(), texts.size());
    const double lastRow = withText(texts, QStringLiteral("0003.  ")).value(0).y;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const RecordedText &line = texts[at + i];
        EXPECT_EQ(line.text, expected[i]);
        EXPECT_DOUBLE_EQ(line.x, 0.5);
        EXPECT_EQ(line.font.bold, i == 0);
        // Each line sits below the one before it, and the heading sits below the last ticket row.
        EXPECT_GT(line.y, i == 0 ? lastRow : texts[at + i - 1].y);
    }
    // The rows run 44 lines over 8.8 inches, 0.2 inches each, so more than 0.2 below the last row
    // means at least one empty line.
    EXPECT_GT(texts[at].y, lastRow + 0.2); // an empty line between

    // Tickets running into the second column fill the first to the bottom:
    // the odds start the next page.
    const RecordingCanvas &columns = record(sixOfTen(50, 4), test::lottoGame(6, 49));
    // 50 tickets fill the first column's 44 rows and put 6 in the second, so the odds start page 2
    // at the top row, 1.7.
    ASSERT_EQ(columns.pageCount(), 2);
    const QList<RecordedText> heading = withText(columns.page(2), expected[0]);
    ASSERT_EQ(heading.size(), 1);
    EXPECT_DOUBLE_EQ(heading[0].y, 1.7);
}

TEST_F(WheelReportTest, WithoutAGameOrInOneWithoutOddsNoOddsArePrinted)
{
    TLottoInfo cards = test::lottoGame(5, 52);
    cards.GameType = 9;
    // A default TLottoInfo stands for no open game; game type 9 is a game that oddsGameOf gives no
    // odds for.
    for (const TLottoInfo &info : {TLottoInfo{}, cards}) {
        FixedTextMeasurer measurer;
        RecordingCanvas canvas(measurer);
        ASSERT_TRUE(canvas.run(wheelReport(sixOfTen(3, 6), info, QDate(2024, 3, 15))));
        for (const RecordedText &t : canvas.page(1))
            EXPECT_FALSE(t.text.startsWith(QStringLiteral("Odds")) || t.text.startsWith(QStringLiteral("Tickets:")))
                << t.text.toStdString();
    }
    // A wheel of more numbers than the game has says so.
    const RecordingCanvas &small = record(sixOfTen(3, 6), test::lottoGame(6, 8));
    // In a game of 8 the report prints this refusal instead of odds.
    EXPECT_EQ(withText(small.page(1), QStringLiteral("A wheel of 10 numbers cannot be played in a game of 8.")).size(), 1);
}

TEST(WheelReportColumns, FourForThreeOrFourNumbersThreeBelowNineElseTwo)
{
    // Each pair is (numbers drawn, columns): 3 or 4 give four columns, 5 to 8 give three, 9 and
    // more give two.
    const std::pair<int, int> cases[] = {{3, 4}, {4, 4}, {5, 3}, {6, 3}, {8, 3}, {9, 2}, {20, 2}, {22, 2}};
    for (const auto &[drawn, columns] : cases)
        EXPECT_EQ(wheelReportColumns(drawn), columns) << drawn;
}

} // namespace
} // namespace tallyvane
