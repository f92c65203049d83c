#include "stats/repeating_sets.h"

#include "reports/standard_header.h"
#include "stats/counted_drawings.h"

namespace tallyvane {

namespace {

constexpr int Columns = 7;
constexpr double ColumnGap = 0.25;

} // namespace

Report repeatingSetsReport(const TLottoInfo &info, const RepeatSettings &settings, int count,
                           const QStringList &lines, QDate date)
{
    Report report;
    report.name = settings.triples ? RepeatingTriplesReportName : RepeatingPairsReportName;
    const QString title = info.Description + (settings.triples ? QStringLiteral(" Repeating Triples (")
                                                               : QStringLiteral(" Repeating Pairs (")) +
                          (count > 0 ? twoDigits(count) : QString()) + QStringLiteral(" Occurrences)");
    report.header = [title, date, cutoff = settings.drawingCutoff](ReportCanvas &canvas) {
        StandardHeader header;
        header.title = title;
        header.date = date;
        header.drawingCutoff = cutoff;
        header.fixSectionBottom = true;
        printStandardHeader(canvas, header);
    };
    report.body = [lines](ReportCanvas &canvas) {
        canvas.setColumns(Columns, ColumnGap);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            canvas.println(lines[i]);
            if (canvas.linesLeftInColumns() <= 0 && i + 1 < lines.size())
                canvas.newPage();
        }
        canvas.newLine();
        canvas.setColumns(1, 0);
    };
    return report;
}

} // namespace tallyvane
