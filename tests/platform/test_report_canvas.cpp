// The report canvas's layout: tab columns, newspaper columns, sections,
// page breaks, positions after printing. Recorded, with fixed text widths
// (0.6 of the font size per character: 0.1 inch at 12 point).

#include "platform/recording_canvas.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace tallyvane {
namespace {

using Align = ReportCanvas::Align;

constexpr double Eps = 1e-9;

// Runs a report with the given body; the header prints "H<page>" at the
// left margin of the first line and puts the body at 1.5 inch.
struct Recorded {
    explicit Recorded(PageSetup page = {}) : canvas(measurer, page) {}

    FixedTextMeasurer measurer;
    RecordingCanvas canvas;

    bool run(std::function<void(ReportCanvas &)> body, std::optional<ReportOrientation> orientation = {})
    {
        Report report;
        report.name = QStringLiteral("Test");
        report.orientation = orientation;
        report.header = [](ReportCanvas &c) {
            c.setSectionTop(0.5);
            c.home();
            c.println(QStringLiteral("H%1").arg(c.currentPage()));
            c.setSectionTop(1.5);
            c.home();
        };
        report.body = std::move(body);
        return canvas.run(report);
    }

    // The recorded text `text` (the only one with that text).
    RecordedText find(const QString &text) const
    {
        RecordedText found;
        int hits = 0;
        for (const RecordedText &t : canvas.texts()) {
            if (t.text == text) {
                found = t;
                ++hits;
            }
        }
        EXPECT_EQ(hits, 1) << text.toStdString();
        return found;
    }
};

TEST(ReportCanvasTabs, EachAlignmentAnchorsItsTextInTheColumn)
{
    Recorded r;
    double afterLast = 0;
    double afterOverflow = 0;
    r.run([&](ReportCanvas &c) {
        c.clearTabs();
        c.setTab(1.0, 2.0, Align::Left);
        c.setTab(ReportCanvas::AfterPrevious, 1.0, Align::Center);
        c.setTab(ReportCanvas::AfterPrevious, 1.5, Align::Right);
        c.setTab(ReportCanvas::AfterPrevious, 1.0, Align::Left);
        c.printTab(QStringLiteral("left"));
        c.printTab(QStringLiteral("centre"));
        c.printTab(QStringLiteral("right"));
        c.printTab(QString()); // an empty cell still uses its column
        afterLast = c.xPos();
        c.printTab(QStringLiteral("more")); // past the last column: at the current position
        afterOverflow = c.xPos();
        c.newLine();
        c.printTab(QStringLiteral("again")); // a new line starts at the first column
    });
    const struct {
        const char *text;
        double x;
        Align align;
    } expected[] = {
        {"left", 1.0, Align::Left},
        {"centre", 3.5, Align::Center},
        {"right", 5.5, Align::Right},
        {"more", 6.5, Align::Left},
        {"again", 1.0, Align::Left},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.text);
        const RecordedText t = r.find(QString::fromLatin1(e.text));
        EXPECT_NEAR(t.x, e.x, Eps);
        EXPECT_EQ(t.align, e.align);
    }
    EXPECT_NEAR(r.find(QStringLiteral("again")).y, 1.7, Eps);
    EXPECT_NEAR(afterLast, 6.5, Eps);
    EXPECT_NEAR(afterOverflow, 6.9, Eps);
    EXPECT_EQ(r.canvas.texts().size(), 6);
}

TEST(ReportCanvasText, PositionsFollowWhatWasPrinted)
{
    Recorded r;
    QList<double> xs;
    r.run([&](ReportCanvas &c) {
        c.printLeft(1.0, QStringLiteral("abcd")); // 0.4 inch wide
        xs << c.xPos();
        c.print(QStringLiteral("ef"));
        xs << c.xPos();
        c.printRight(6.0, QStringLiteral("xyz"));
        xs << c.xPos();
        c.printCenter(4.0, QStringLiteral("mid"));
        xs << c.xPos();
        c.setFont(QStringLiteral("Courier New"), 24);
        c.setBold(true);
        c.setUnderline(true);
        c.println(QStringLiteral("big"));
        xs << c.xPos();
        c.print(QStringLiteral("next"));
    });
    const QList<double> expectedXs = {1.4, 1.6, 6.0, 4.15, 0.5};
    ASSERT_EQ(xs.size(), expectedXs.size());
    for (qsizetype i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expectedXs[i], Eps) << i;
    const RecordedText ef = r.find(QStringLiteral("ef"));
    EXPECT_NEAR(ef.x, 1.4, Eps);
    EXPECT_NEAR(ef.y, 1.5, Eps);
    const RecordedText big = r.find(QStringLiteral("big"));
    EXPECT_EQ(big.font, (ReportFont{QStringLiteral("Courier New"), 24, true, true}));
    EXPECT_NEAR(big.x, 4.15, Eps);
    // The line ends with the height of the font in use: 24 point = 0.4 inch.
    EXPECT_NEAR(r.find(QStringLiteral("next")).y, 1.9, Eps);
    EXPECT_EQ(r.find(QStringLiteral("xyz")).align, Align::Right);
    EXPECT_EQ(r.find(QStringLiteral("mid")).align, Align::Center);
}

TEST(ReportCanvasSections, LinesLeftCountWholeLinesDownToTheSectionBottom)
{
    const struct {
        double top;
        double bottom; // 0: the default (0.5 inch above the paper's edge)
        double size;
        int lines;
    } cases[] = {
        {1.5, 0, 12, 45},   // 1.5 .. 10.5 in 0.2 inch lines
        {1.7, 0, 12, 44},
        {1.75, 0, 12, 43},  // a part line does not count
        {1.5, 0, 10, 54},
        {1.5, 3.5, 12, 10},
        {1.5, 1.4, 12, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.bottom << " " << c.size);
        Recorded r;
        int left = -1;
        int afterThree = -1;
        double homeY = -1;
        r.run([&](ReportCanvas &canvas) {
            canvas.setSectionTop(c.top);
            if (c.bottom > 0)
                canvas.setSectionBottom(c.bottom);
            canvas.setFont(QStringLiteral("Times New Roman"), c.size);
            canvas.newLine();
            canvas.home();
            homeY = canvas.yPos();
            left = canvas.linesLeft();
            for (int i = 0; i < 3; ++i)
                canvas.newLine();
            afterThree = canvas.linesLeft();
        });
        EXPECT_NEAR(homeY, c.top, Eps);
        EXPECT_EQ(left, c.lines);
        EXPECT_EQ(afterThree, std::max(0, c.lines - 3));
    }
}

TEST(ReportCanvasColumns, LinesFlowDownEachColumnAndBreakThePageOnlyWhenAllAreFull)
{
    // Three columns half an inch apart between the margins: 2.1667 inch
    // wide, 45 lines each from 1.5 inch.
    Recorded r;
    QList<int> leftInColumns;
    r.run([&](ReportCanvas &c) {
        c.setColumns(3, 0.5);
        for (int line = 1; line <= 140; ++line) {
            c.println(QStringLiteral("L%1").arg(line));
            if (line == 1 || line == 45 || line == 46 || line == 135)
                leftInColumns << c.linesLeftInColumns();
            if (line < 140 && c.linesLeftInColumns() == 0)
                c.newPage();
        }
    });
    EXPECT_EQ(leftInColumns, (QList<int>{134, 90, 89, 0}));
    ASSERT_EQ(r.canvas.pageCount(), 2);
    const double width = (7.5 - 1.0) / 3;
    const struct {
        int line;
        int page;
        double x;
        double y;
    } expected[] = {
        {1, 1, 0.5, 1.5},
        {45, 1, 0.5, 10.3},
        {46, 1, 0.5 + width + 0.5, 1.5},
        {91, 1, 0.5 + 2 * (width + 0.5), 1.5},
        {135, 1, 0.5 + 2 * (width + 0.5), 10.3},
        {136, 2, 0.5, 1.5},
        {140, 2, 0.5, 2.3},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.line);
        const RecordedText t = r.find(QStringLiteral("L%1").arg(e.line));
        EXPECT_EQ(t.page, e.page);
        EXPECT_NEAR(t.x, e.x, Eps);
        EXPECT_NEAR(t.y, e.y, Eps);
    }
    // The header repeats on the new page, over the whole width.
    EXPECT_EQ(r.find(QStringLiteral("H2")).page, 2);
    EXPECT_NEAR(r.find(QStringLiteral("H2")).y, 0.5, Eps);
}

TEST(ReportCanvasColumns, PositionsAreTakenWithinTheColumnAndTheHeaderSeesThePage)
{
    Recorded r;
    QList<double> rightMargins;
    Report report;
    report.header = [&](ReportCanvas &c) {
        rightMargins << c.rightMargin();
        c.setSectionTop(1.5);
        c.home();
    };
    report.body = [&](ReportCanvas &c) {
        c.setColumns(2, 0.5);
        rightMargins << c.rightMargin();
        for (int line = 1; line <= 46; ++line) {
            c.printRight(c.rightMargin(), QStringLiteral("R%1").arg(line));
            c.newLine();
        }
        // No new page asked for: the next line goes on a new page by itself.
        for (int line = 47; line <= 91; ++line) {
            c.printLeft(1.0, QStringLiteral("R%1").arg(line));
            c.newLine();
        }
    };
    ASSERT_TRUE(r.canvas.run(report));
    EXPECT_EQ(rightMargins, (QList<double>{8.0, 4.0, 8.0}));
    EXPECT_NEAR(r.find(QStringLiteral("R1")).x, 4.0, Eps);
    EXPECT_NEAR(r.find(QStringLiteral("R46")).x, 8.0, Eps);
    EXPECT_NEAR(r.find(QStringLiteral("R46")).y, 1.5, Eps);
    EXPECT_NEAR(r.find(QStringLiteral("R90")).x, 5.0, Eps);
    EXPECT_EQ(r.find(QStringLiteral("R90")).page, 1);
    EXPECT_EQ(r.find(QStringLiteral("R91")).page, 2);
    EXPECT_NEAR(r.find(QStringLiteral("R91")).x, 1.0, Eps);
    EXPECT_NEAR(r.find(QStringLiteral("R91")).y, 1.5, Eps);
}

TEST(ReportCanvasPages, OrientationSwapsThePageAndProgressCanStopTheReport)
{
    Recorded landscape;
    double width = 0;
    double height = 0;
    landscape.run(
        [&](ReportCanvas &c) {
            width = c.pageWidth();
            height = c.pageHeight();
        },
        ReportOrientation::Landscape);
    EXPECT_EQ(width, 11.0);
    EXPECT_EQ(height, 8.5);
    EXPECT_EQ(landscape.canvas.orientation(), ReportOrientation::Landscape);

    Recorded stopped;
    QList<int> seen;
    stopped.canvas.setProgress([&](int page) {
        seen << page;
        return page < 3;
    });
    int bodyPages = 0;
    EXPECT_FALSE(stopped.run([&](ReportCanvas &c) {
        for (int i = 0; i < 10; ++i) {
            bodyPages = c.currentPage();
            c.newPage();
        }
    }));
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(bodyPages, 2);
    EXPECT_EQ(stopped.canvas.pageCount(), 2);
}

// A picture keeps its rectangle on the page it was placed on (shifted into
// the newspaper column, as texts are), and the text goes on below it.
TEST(ReportCanvasPictures, ArePlacedOnTheirPageAndTheTextGoesOnBelow)
{
    Recorded r;
    const QByteArray first("first");
    const QByteArray second("second");
    double yAfter = 0;
    r.run([&](ReportCanvas &c) {
        c.printPicture(1.0, 2.0, 3.0, 1.5, first);
        yAfter = c.yPos();
        c.println(QStringLiteral("below"));
        c.newPage();
        c.setColumns(2, 0.5);
        c.newLine();
        c.setSectionBottom(c.yPos() + 0.1);
        c.println(QStringLiteral("column 2"));
        c.printPicture(1.0, 3.0, 2.0, 2.0, second);
    });
    EXPECT_NEAR(yAfter, 3.5, Eps);
    EXPECT_NEAR(r.find(QStringLiteral("below")).y, 3.5, Eps);
    ASSERT_EQ(r.canvas.pageCount(), 2);
    const QList<RecordedPicture> &one = r.canvas.pictures(1);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].page, 1);
    EXPECT_EQ(one[0].png, first);
    EXPECT_EQ(QList<double>({one[0].x, one[0].y, one[0].width, one[0].height}), QList<double>({1.0, 2.0, 3.0, 1.5}));
    const QList<RecordedPicture> &two = r.canvas.pictures(2);
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two[0].page, 2);
    EXPECT_EQ(two[0].png, second);
    // Columns of (7.5 - 0.5) / 2 = 3.5 inches: the second starts at 4.5.
    EXPECT_NEAR(two[0].x, 5.0, Eps);
    EXPECT_TRUE(r.canvas.pictures(3).isEmpty());
}

// The page setup's paper and orientation give the lines of a column; a
// report that names its own orientation keeps it on any setup.
TEST(ReportCanvasPages, ThePageSetupFixesTheLinesOfAColumn)
{
    using enum ReportOrientation;
    const struct {
        PageSetup page;
        std::optional<ReportOrientation> reportOrientation;
        double width;
        double height;
        int lines; // from the body top at 1.5 inch to the bottom margin
    } cases[] = {
        {{LetterPaper, Portrait}, {}, 8.5, 11.0, 45},
        {{A4Paper, Portrait}, {}, 210 / 25.4, 297 / 25.4, 48},
        {{LegalPaper, Portrait}, {}, 8.5, 14.0, 60},
        {{LetterPaper, Landscape}, {}, 11.0, 8.5, 32},
        {{A4Paper, Landscape}, {}, 297 / 25.4, 210 / 25.4, 31},
        {{A4Paper, Landscape}, Portrait, 210 / 25.4, 297 / 25.4, 48},
        {{LetterPaper, Portrait}, Landscape, 11.0, 8.5, 32},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.paper.width << " x " << c.page.paper.height << " setup "
                                        << int(c.page.orientation) << " report "
                                        << (c.reportOrientation ? int(*c.reportOrientation) : -1));
        Recorded r(c.page);
        int firstOnPageTwo = 0;
        r.run(
            [&](ReportCanvas &canvas) {
                // Lines break the page as reports do: when none is left.
                for (int line = 1; line <= 100; ++line) {
                    if (canvas.currentPage() == 2 && firstOnPageTwo == 0)
                        firstOnPageTwo = line;
                    canvas.println(QStringLiteral("L%1").arg(line));
                    if (canvas.linesLeft() == 0)
                        canvas.newPage();
                }
            },
            c.reportOrientation);
        EXPECT_NEAR(r.canvas.pageWidth(), c.width, Eps);
        EXPECT_NEAR(r.canvas.pageHeight(), c.height, Eps);
        EXPECT_NEAR(r.canvas.rightMargin(), c.width - 0.5, Eps);
        EXPECT_EQ(firstOnPageTwo, c.lines + 1);
        EXPECT_NEAR(r.find(QStringLiteral("L%1").arg(c.lines)).y, 1.5 + 0.2 * (c.lines - 1), 1e-6);
    }
}

} // namespace
} // namespace tallyvane
