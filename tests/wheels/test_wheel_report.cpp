#include "platform/recording_canvas.h"
#include "wheels/wheel_report.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyvane {
namespace {

// `count` tickets of six positions over ten numbers, the k-th ticket starting at k % 5 + 1.
Wheel sixOfTen(int count, int match)
{
    Wheel wheel{6, 10, count, match, 6, {}};
    for (int k = 0; k < count; ++k) {
        QList<int> ticket;
        for (int p = 0; p < 6; ++p)
            ticket.append(k % 5 + 1 + p);
        wheel.tickets.append(ticket);
    }
    return wheel;
}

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
    const RecordingCanvas &record(const Wheel &wheel, const TLottoInfo &info)
    {
        const Report report = wheelReport(wheel, info, QDate(2024, 3, 15));
        EXPECT_EQ(report.name, QStringLiteral("Wheeling System"));
        EXPECT_TRUE(canvas_.run(report));
        return canvas_;
    }

    FixedTextMeasurer measurer_;
    RecordingCanvas canvas_{measurer_};
};

TEST_F(WheelReportTest, TheHeaderStatesTheGuaranteeAndTheKindOfWheelOnEveryPage)
{
    // A six-number game: three columns of 44 lines (1.7 to 10.5 inches) a page.
    const RecordingCanvas &canvas = record(sixOfTen(140, 4), test::lottoGame(6, 49));
    ASSERT_EQ(canvas.pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QList<RecordedText> &texts = canvas.page(page);
        EXPECT_EQ(withText(texts, QStringLiteral("Page %1").arg(page)).size(), 1);
        const QList<RecordedText> guarantee = withText(
            texts, QStringLiteral("Prize Guarantee: If 6 of the 10 numbers are correct, at least 1 ticket will match 4 numbers"));
        ASSERT_EQ(guarantee.size(), 1);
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
    EXPECT_EQ(row, (QStringList{"01 ", "02 ", "03 ", "04 ", "05 ", "06 "}));

    // The 45th row heads the second column, half an inch past the first's end.
    const double columnWidth = (8.5 - 1.0 - 2 * 0.5) / 3;
    const RecordedText second = withText(first, QStringLiteral("0045.  ")).value(0);
    EXPECT_DOUBLE_EQ(second.y, 1.7);
    EXPECT_NEAR(second.x, 0.5 + columnWidth + 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(withText(canvas.page(2), QStringLiteral("0133.  ")).value(0).y, 1.7);
    EXPECT_EQ(withText(canvas.page(2), QStringLiteral("0140.  ")).size(), 1);
}

TEST_F(WheelReportTest, AFullWheelSaysSo)
{
    const RecordingCanvas &canvas = record(sixOfTen(3, 6), test::lottoGame(6, 49));
    EXPECT_EQ(withText(canvas.page(1), QStringLiteral("Full Wheeling System - 10 numbers, 3 tickets")).size(), 1);
}

TEST(WheelReportColumns, FourForThreeOrFourNumbersThreeBelowNineElseTwo)
{
    const std::pair<int, int> cases[] = {{3, 4}, {4, 4}, {5, 3}, {6, 3}, {8, 3}, {9, 2}, {20, 2}, {22, 2}};
    for (const auto &[drawn, columns] : cases)
        EXPECT_EQ(wheelReportColumns(drawn), columns) << drawn;
}

} // namespace
} // namespace tallyvane
