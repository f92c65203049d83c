#include "checking/ticket_check.h"
#include "checking/ticket_history.h"

#include "tickets/ticket_report.h"
#include "reports/standard_header.h"

namespace tallyvane {

namespace {

// Below the list only while it has stayed in the first column: a list that
// went on into the next has filled the first.
void printCheckSummary(ReportCanvas &canvas, const QStringList &summary, double size)
{
    const int left = canvas.currentColumn() == 0 ? canvas.linesLeft() : 0;
    canvas.setColumns(1, 0);
    if (left < summary.size() + 3) {
        canvas.newPage();
        canvas.setFont(TicketBodyFont, size);
    }
    canvas.newLine();
    canvas.setBold(true);
    canvas.println(QStringLiteral("Summary: "));
    canvas.setBold(false);
    canvas.newLine();
    for (const QString &line : summary)
        canvas.println(line);
}

} // namespace

CheckReportInput checkReportInput(const TicketCheck &check, const TLottoInfo &info, const QStringList &lines)
{
    CheckReportInput input;
    input.columnsText = check.columnsText;
    input.numbersText = check.numbersText;
    input.bonusText = check.bonusText;
    input.date = check.date;
    input.description = info.Description;
    input.numbersDrawn = info.NumbersDrawn;
    input.lines = lines;
    input.summary = check.summary;
    return input;
}

Report checkReport(const CheckReportInput &input, QDate today)
{
    Report report;
    report.name = CheckReportName;
    report.header = [input, today](ReportCanvas &canvas) {
        StandardHeader header;
        header.date = today;
        header.title = QStringLiteral("Check Tickets with Drawing on %1 (%2)").arg(input.date, input.description);
        header.ownLines = [&input](ReportCanvas &c) {
            for (const QString &text : {input.columnsText, input.numbersText, input.bonusText}) {
                if (text.isEmpty())
                    continue;
                c.printLeft(c.leftMargin(), text);
                c.newLine();
            }
            c.newLine();
        };
        printTicketListHeader(canvas, header);
    };
    report.body = [input](ReportCanvas &canvas) {
        // The check's lines are printed with one more blank after the number.
        const double size = printTicketLines(canvas, input.lines, input.numbersDrawn < 9 ? 3 : 2, true);
        printCheckSummary(canvas, input.summary, size);
    };
    return report;
}

HistoryReportInput historyReportInput(const HistoryCheck &check, const TLottoInfo &info, const QStringList &lines)
{
    HistoryReportInput input;
    input.firstDate = check.firstDate;
    input.lastDate = check.lastDate;
    input.description = info.Description;
    input.drawings = check.to - check.from + 1;
    input.lines = lines;
    input.summary = check.summary;
    return input;
}

Report historyReport(const HistoryReportInput &input, QDate today)
{
    Report report;
    report.name = HistoryReportName;
    report.header = [input, today](ReportCanvas &canvas) {
        StandardHeader header;
        header.date = today;
        header.title = QStringLiteral("Check Tickets with Drawings from %1 to %2 (%3)")
                           .arg(input.firstDate, input.lastDate, input.description);
        header.ownLines = [&input](ReportCanvas &c) {
            c.printLeft(c.leftMargin(), QStringLiteral("Each ticket's best matches over %1 drawings").arg(input.drawings));
            c.newLine();
            c.newLine();
        };
        printTicketListHeader(canvas, header);
    };
    report.body = [input](ReportCanvas &canvas) {
        const double size = printTicketLines(canvas, input.lines, 3, true);
        printCheckSummary(canvas, input.summary, size);
    };
    return report;
}

} // namespace tallyvane
