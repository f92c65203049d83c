// The standard page header every report prints, recorded with fixed text widths.

#include "platform/recording_canvas.h"
#include "reports/standard_header.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace tallyvane {
namespace {

using Align = ReportCanvas::Align;

constexpr double Eps = 1e-9;
const QDate Day(2024, 3, 9);

struct HeaderRun {
    FixedTextMeasurer measurer;
    RecordingCanvas canvas{measurer};
    double bodyY = 0;
    double sectionBottom = 0;
    ReportFont bodyFont;

    // Three pages, each with the header and one body line "body"; `before`
    // runs ahead of the first header.
    void run(const StandardHeader &header, ReportOrientation orientation = ReportOrientation::Portrait,
             std::function<void(ReportCanvas &)> before = {})
    {
        Report report;
        report.orientation = orientation;
        report.header = [header, before](ReportCanvas &c) {
            if (before && c.currentPage() == 1)
                before(c);
            printStandardHeader(c, header);
        };
        report.body = [this](ReportCanvas &c) {
            bodyY = c.yPos();
            sectionBottom = c.sectionBottom();
            bodyFont = c.font();
            for (int page = 1; page <= 3; ++page) {
                c.println(QStringLiteral("body"));
                if (page < 3)
                    c.newPage();
            }
        };
        ASSERT_TRUE(canvas.run(report));
    }
    QList<RecordedText> on(int page, double y) const
    {
        QList<RecordedText> line;
        for (const RecordedText &t : canvas.page(page))
            if (std::abs(t.y - y) < Eps)
                line << t;
        return line;
    }
};

void expectText(const RecordedText &t, const QString &text, double x, Align align, bool bold, bool underline)
{
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(t.text, text);
    EXPECT_NEAR(t.x, x, Eps);
    EXPECT_EQ(t.align, align);
    EXPECT_EQ(t.font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(t.font.size, 12.0);
    EXPECT_EQ(t.font.bold, bold);
    EXPECT_EQ(t.font.underline, underline);
}

TEST(StandardHeader, EveryPageShowsNameNumberDateNoticeAndTitle)
{
    StandardHeader header;
    header.title = QStringLiteral("Powerball Drawing List");
    header.date = Day;
    HeaderRun r;
    r.run(header);
    ASSERT_EQ(r.canvas.pageCount(), 3);
    const QString date = QLocale::system().toString(Day, QLocale::ShortFormat);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QList<RecordedText> first = r.on(page, 0.5);
        ASSERT_EQ(first.size(), 3);
        expectText(first[0], QStringLiteral("Tallyvane"), 4.25, Align::Center, true, false);
        expectText(first[1], QStringLiteral("Page %1").arg(page), 8.0, Align::Right, true, false);
        expectText(first[2], date, 0.5, Align::Left, true, false);
        const QList<RecordedText> notice = r.on(page, 0.7);
        ASSERT_EQ(notice.size(), 1);
        expectText(notice[0], QStringLiteral("Lottery drawings are random; no method can predict them."), 4.25,
                   Align::Center, true, false);
        EXPECT_TRUE(r.on(page, 0.9).isEmpty());
        const QList<RecordedText> title = r.on(page, 1.1);
        ASSERT_EQ(title.size(), 1);
        expectText(title[0], QStringLiteral("Powerball Drawing List"), 4.25, Align::Center, true, true);
        // The body begins at the same height on every page, plain.
        const QList<RecordedText> body = r.on(page, 1.5);
        ASSERT_EQ(body.size(), 1);
        expectText(body[0], QStringLiteral("body"), 0.5, Align::Left, false, false);
        EXPECT_EQ(r.canvas.page(page).size(), 6);
    }
    EXPECT_NEAR(r.bodyY, 1.5, Eps);
    EXPECT_EQ(r.bodyFont, (ReportFont{QStringLiteral("Times New Roman"), 12, false, false}));
}

TEST(StandardHeader, CutoffOwnLinesHeadingsAndSectionFollowTheReport)
{
    StandardHeader header;
    header.title = QStringLiteral("Lotto Number Statistics");
    header.date = Day;
    header.drawingCutoff = 50;
    header.fixSectionBottom = true;
    header.ownLines = [](ReportCanvas &c) {
        c.setFont(QStringLiteral("Times New Roman"), 10);
        c.printLeft(c.leftMargin(), QStringLiteral("own"));
        c.newLine();
    };
    header.afterTitle = [](ReportCanvas &c) { c.newLine(); };
    header.headings = {{QStringLiteral("Frequency"), 1.25, 2.4, Align::Left},
                       {QStringLiteral("Hit Index"), ReportCanvas::AfterPrevious, 2.25, Align::Center},
                       {QStringLiteral("Hot"), ReportCanvas::AfterPrevious, 1.5, Align::Right}};
    header.bodyTop = 1.7;
    HeaderRun r;
    // A section bottom left over from before is put back to 0.5 inch above the edge.
    r.run(header, ReportOrientation::Landscape, [](ReportCanvas &c) { c.setSectionBottom(5.0); });

    // Landscape: 11 inches wide.
    expectText(r.on(1, 0.5)[1], QStringLiteral("Page 1"), 10.5, Align::Right, true, false);
    expectText(r.on(1, 0.5)[0], QStringLiteral("Tallyvane"), 5.5, Align::Center, true, false);
    expectText(r.on(1, 0.9).value(0), QStringLiteral("Drawing Cutoff: 50"), 0.5, Align::Left, true, false);
    const RecordedText own = r.on(1, 1.1).value(0);
    EXPECT_EQ(own.text, QStringLiteral("own"));
    EXPECT_EQ(own.font.size, 10.0);
    // 10 point lines are 1/6 inch.
    const double titleY = 1.1 + 10 * 1.2 / 72;
    expectText(r.on(1, titleY).value(0), QStringLiteral("Lotto Number Statistics"), 5.5, Align::Center, true, true);
    const QList<RecordedText> headings = r.on(1, titleY + 0.4);
    ASSERT_EQ(headings.size(), 3);
    expectText(headings[0], QStringLiteral("Frequency"), 1.25, Align::Left, true, true);
    expectText(headings[1], QStringLiteral("Hit Index"), 3.65 + 2.25 / 2, Align::Center, true, true);
    expectText(headings[2], QStringLiteral("Hot"), 3.65 + 2.25 + 1.5, Align::Right, true, true);
    // The headings end below the asked-for body top: the body starts under
    // them, never over them.
    EXPECT_NEAR(r.bodyY, titleY + 0.6, Eps);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(r.on(page, titleY + 0.6).value(0).text, QStringLiteral("body")) << page;
    EXPECT_NEAR(r.sectionBottom, 8.0, Eps);
    EXPECT_FALSE(r.bodyFont.bold);
    EXPECT_FALSE(r.bodyFont.underline);
}

} // namespace
} // namespace tallyvane
