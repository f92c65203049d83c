#include "stats/drawing_summary.h"

#include "reports/standard_header.h"

namespace tallyvane {

namespace {

using Align = ReportCanvas::Align;

constexpr double DateColumn = 0.5;
constexpr double DateWidth = 1.0;
constexpr double ValueWidth = 0.5;
// Games with numbers above 60 have too many band columns for a portrait page.
constexpr int LandscapeAbove = 60;

QList<ReportHeading> headings(int shownBands)
{
    QList<ReportHeading> list{{QStringLiteral("Date"), DateColumn, DateWidth, Align::Center}};
    for (int band = 0; band < shownBands; ++band)
        list.append({summaryBandHeading(band), ReportCanvas::AfterPrevious, ValueWidth, Align::Center});
    for (const char *title : {"Hot", "Prior", "Cold", "Due", "Odd", "Even", "Sum"})
        list.append({QString::fromLatin1(title), ReportCanvas::AfterPrevious, ValueWidth, Align::Center});
    return list;
}

} // namespace

Report drawingSummaryReport(const TLottoInfo &info, const SummarySettings &settings, const DrawingSummary &summary,
                            QDate date)
{
    Report report;
    report.name = DrawingSummaryReportName;
    if (summary.summaryMaxNumber > LandscapeAbove)
        report.orientation = ReportOrientation::Landscape;
    const QString title = info.Description + QStringLiteral(" Drawing Summary Chart");
    const QList<ReportHeading> columns = headings(summary.shownBands);
    report.header = [title, date, columns, cutoff = settings.drawingCutoff](ReportCanvas &canvas) {
        StandardHeader header;
        header.title = title;
        header.date = date;
        header.drawingCutoff = cutoff;
        header.fixSectionBottom = true;
        header.afterTitle = [](ReportCanvas &c) { c.newLine(); };
        header.headings = columns;
        printStandardHeader(canvas, header);
    };
    report.body = [summary](ReportCanvas &canvas) {
        for (const SummaryRow &row : summary.rows) {
            if (canvas.linesLeft() <= 0)
                canvas.newPage();
            canvas.printTab(row.date);
            for (int value : summaryRowValues(row, summary.shownBands))
                canvas.printTab(QString::number(value));
            canvas.newLine();
        }
        if (canvas.linesLeft() < 3)
            canvas.newPage();
        canvas.newLine();
        canvas.setBold(true);
        canvas.printTab(QStringLiteral("Average:"));
        for (const QString &cell : summary.averageCells)
            canvas.printTab(cell);
        canvas.newLine();
        canvas.printTab(QStringLiteral("Percent:"));
        for (const QString &cell : summary.percentCells)
            canvas.printTab(cell);
        canvas.newLine();
        canvas.setBold(false);
    };
    return report;
}

} // namespace tallyvane
