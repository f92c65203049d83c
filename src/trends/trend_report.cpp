#include "trends/trend_charts.h"

#include "reports/standard_header.h"

#include <algorithm>

namespace tallyvane {

namespace {

using Align = ReportCanvas::Align;

const QString BodyFont = QStringLiteral("Times New Roman");
constexpr double BodySize = 12.0;
constexpr double SmallestSize = 6.0;
constexpr double BodyTop = 1.75;
constexpr double FirstColumn = 1.0;
constexpr double CellWidth = 0.25;
constexpr double LastCellWidth = 0.5;
constexpr int TitleAtMost = 49;

void setColumns(ReportCanvas &canvas)
{
    canvas.clearTabs();
    canvas.setTab(FirstColumn, CellWidth, Align::Left);
    for (int k = 2; k < TrendColumns; ++k)
        canvas.setTab(ReportCanvas::AfterPrevious, CellWidth, Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, LastCellWidth, Align::Left);
}

// The body's size: 12 points, smaller when a cell would run into the next
// column (counts of a long cutoff can have four digits and more).
double bodySize(ReportCanvas &canvas, const TrendChart &chart)
{
    double size = BodySize;
    for (; size > SmallestSize; size -= 1.0) {
        canvas.setFont(BodyFont, size);
        bool fits = true;
        for (const QStringList &cells : chart.cells) {
            for (int k = 0; k + 1 < cells.size() && fits; ++k)
                fits = canvas.textWidth(cells[k]) < CellWidth;
            if (!fits)
                break;
        }
        if (fits)
            break;
    }
    return size;
}

Report trendReport(const QString &name, const QString &title, const QString &centredLine,
                   const TrendSettings &settings, const TrendChart &chart, QDate date)
{
    Report report;
    report.name = name;
    report.header = [title, centredLine, headers = chart.headers, cutoff = settings.drawingCutoff,
                     date](ReportCanvas &canvas) {
        StandardHeader header;
        header.title = title.left(TitleAtMost);
        header.date = date;
        header.drawingCutoff = cutoff;
        header.fixSectionBottom = true;
        // The centred line sits under the title and the headings under it,
        // so both end above the body.
        // Two line breaks after the title: the title's own and an empty line.
        header.afterTitle = [centredLine](ReportCanvas &c) {
            c.newLine();
            c.setBold(true);
            c.printCenter(c.pageWidth() / 2, centredLine);
            c.newLine();
        };
        double position = FirstColumn;
        for (int k = 0; k < headers.size(); ++k) {
            const double width = k + 1 == headers.size() ? LastCellWidth : CellWidth;
            header.headings.append({headers[k], position, width, Align::Left});
            position = ReportCanvas::AfterPrevious;
        }
        header.bodyTop = BodyTop;
        printStandardHeader(canvas, header);
    };
    report.body = [chart](ReportCanvas &canvas) {
        const double size = bodySize(canvas, chart);
        for (qsizetype row = 0; row < chart.rowItems.size(); ++row) {
            if (canvas.linesLeft() <= 0)
                canvas.newPage();
            canvas.setFont(BodyFont, size);
            setColumns(canvas);
            canvas.setBold(true);
            canvas.printLeft(canvas.leftMargin(), chart.rowItems[row] + u')');
            canvas.setBold(false);
            for (const QString &cell : chart.cells.value(row))
                canvas.printTab(cell);
            canvas.newLine();
        }
    };
    return report;
}

} // namespace

Report skipAndHitReport(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart, QDate date)
{
    return trendReport(SkipAndHitReportName, info.Description + QStringLiteral(" Skip and Hit Chart"),
                       QStringLiteral("Number of Skips"), settings, chart, date);
}

Report hitSequenceReport(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart, QDate date)
{
    return trendReport(HitSequenceReportName, info.Description + QStringLiteral(" Hit Sequence Chart"),
                       HitSequenceLegend, settings, chart, date);
}

} // namespace tallyvane
