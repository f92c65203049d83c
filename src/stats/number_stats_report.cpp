#include "stats/number_stats.h"

#include "reports/standard_header.h"

namespace tallyvane {

namespace {

using Align = ReportCanvas::Align;

const QString BodyFont = QStringLiteral("Courier New");
constexpr double BodySize = 12.0;
constexpr double BodyTop = 1.7;
constexpr double FairnessSize = 9.0;

void setBodyColumns(ReportCanvas &canvas)
{
    canvas.setFont(BodyFont, BodySize);
    canvas.clearTabs();
    canvas.setTab(0.5, 3.0, Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, 2.0, Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, 1.5, Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, 1.0, Align::Left);
}

void newBodyPage(ReportCanvas &canvas)
{
    canvas.newPage();
    setBodyColumns(canvas);
}

} // namespace

Report numberStatisticsReport(const TLottoInfo &info, const StatsSettings &settings, const NumberStatistics &stats,
                              QDate date)
{
    Report report;
    report.name = NumberStatisticsReportName;
    const QString title = info.Description + QStringLiteral(" Number Statistics");
    report.header = [title, date](ReportCanvas &canvas) {
        StandardHeader header;
        header.title = title;
        header.date = date;
        header.fixSectionBottom = true;
        header.afterTitle = [](ReportCanvas &c) { c.newLine(); };
        header.headings = {
            {QStringLiteral("Frequency"), 1.25, 2.4, Align::Left},
            {QStringLiteral("Hit Index"), ReportCanvas::AfterPrevious, 2.25, Align::Left},
            {QStringLiteral("Hot"), ReportCanvas::AfterPrevious, 1.5, Align::Left},
            {QStringLiteral("Cold"), ReportCanvas::AfterPrevious, 1.0, Align::Left},
        };
        header.bodyTop = BodyTop;
        printStandardHeader(canvas, header);
    };
    report.body = [stats, settings](ReportCanvas &canvas) {
        setBodyColumns(canvas);
        for (qsizetype i = 0; i < stats.frequencyLines.size(); ++i) {
            if (canvas.linesLeft() <= 0)
                newBodyPage(canvas);
            canvas.printTab(stats.frequencyLines[i]);
            canvas.printTab(stats.hitIndexLines.value(i));
            canvas.printTab(stats.hotLines.value(i));
            if (i < stats.coldLines.size())
                canvas.printTab(stats.coldLines[i]);
            canvas.newLine();
        }

        // The summary stays together: on this page with a line above it, or
        // at the top of the next, where the newest drawing is the prior one.
        QString legend = QStringLiteral("* = Last Drawing");
        if (canvas.linesLeft() > 2) {
            canvas.newLine();
        } else {
            newBodyPage(canvas);
            legend = QStringLiteral("* = Prior Drawing");
        }
        canvas.setBold(true);
        canvas.printTab(stats.averageText);
        canvas.printTab(legend);
        canvas.printTab(QString());
        canvas.printTab(QStringLiteral("# = Due"));
        canvas.newLine();
        canvas.printTab(QStringLiteral("Drawing Cutoff: %1").arg(settings.drawingCutoff));
        canvas.printTab(QStringLiteral("Hot # Cutoff: %1").arg(settings.hotNumberCutoff));
        canvas.newLine();
        canvas.setBold(false);

        if (!stats.fairnessLine.isEmpty()) {
            if (canvas.linesLeft() < 2)
                newBodyPage(canvas);
            else
                canvas.newLine();
            // A smaller size keeps the whole line within the margins.
            canvas.setFont(BodyFont, FairnessSize);
            canvas.printLeft(0.5, stats.fairnessLine);
            canvas.newLine();
            canvas.setFont(BodyFont, BodySize);
        }
    };
    return report;
}

} // namespace tallyvane
