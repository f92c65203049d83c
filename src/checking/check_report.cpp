#include "checking/ticket_check.h"

#include "play/ticket_report.h"
#include "reports/standard_header.h"

#include <algorithm>

namespace tallyvane {

namespace {

constexpr double LowestBodyTop = 1.5;
constexpr double ColumnGap = 0.5;
constexpr int NumberPart = 7; // "00001. "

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
        double below = 0;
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
        header.afterTitle = [&below](ReportCanvas &c) { below = c.yPos(); };
        printStandardHeader(canvas, header);
        canvas.setSectionTop(std::max(below, LowestBodyTop));
        canvas.home();
    };
    report.body = [input](ReportCanvas &canvas) {
        const int columns = input.numbersDrawn < 9 ? 3 : 2;
        const double columnWidth = (canvas.pageWidth() - 2 * ReportMargin - ColumnGap * (columns - 1)) / columns;
        // The number part is printed with one more blank than the line has.
        QString longest;
        for (const QString &line : input.lines) {
            if (line.size() > longest.size())
                longest = line;
        }
        const double size = ticketBodySize({longest + u' '}, columnWidth);
        canvas.setColumns(columns, ColumnGap);
        canvas.setFont(TicketBodyFont, size);
        for (const QString &line : input.lines) {
            if (canvas.linesLeftInColumns() <= 0) {
                canvas.newPage();
                canvas.setFont(TicketBodyFont, size); // the header left its own font
            }
            canvas.setBold(true);
            canvas.printLeft(canvas.leftMargin(), line.left(NumberPart) + u' ');
            canvas.setBold(false);
            canvas.print(line.mid(NumberPart));
            canvas.newLine();
        }
        // Below the list only while it has stayed in the first column: a
        // list that went on into the next has filled the first.
        const int left = canvas.currentColumn() == 0 ? canvas.linesLeft() : 0;
        canvas.setColumns(1, 0);
        if (left < input.summary.size() + 3) {
            canvas.newPage();
            canvas.setFont(TicketBodyFont, size);
        }
        canvas.newLine();
        canvas.setBold(true);
        canvas.println(QStringLiteral("Summary: "));
        canvas.setBold(false);
        canvas.newLine();
        for (const QString &line : input.summary)
            canvas.println(line);
    };
    return report;
}

} // namespace tallyvane
