#include "tickets/ticket_report.h"

#include "reports/standard_header.h"

#include <algorithm>
#include <cmath>

namespace tallyvane {

namespace {

constexpr double BodySize = 10.0;
constexpr double LowestBodyTop = 1.5;
constexpr double ColumnGap = 0.5;
constexpr int NumberPart = 6; // "00001."

} // namespace

double ticketBodySize(const QStringList &lines, double columnWidth)
{
    qsizetype longest = 1;
    for (const QString &line : lines)
        longest = std::max(longest, line.size());
    const double fitting = columnWidth * 72.0 / (0.6 * double(longest));
    return std::clamp(std::floor(fitting * 2) / 2, 6.0, BodySize);
}

Report ticketReport(const TicketReportInput &input, QDate date)
{
    Report report;
    report.name = TicketReportName;
    report.header = [input, date](ReportCanvas &canvas) {
        StandardHeader header;
        header.date = date;
        header.title = QStringLiteral("Edit Tickets (%1)").arg(input.openedName);
        header.ownLines = [&input](ReportCanvas &c) {
            if (input.cardGame) {
                c.printLeft(c.leftMargin(), input.typeText);
            } else {
                c.printLeft(c.leftMargin(), QStringLiteral("Sum Filter: %1 to %2     Odd Filter: %3 to %4     %5")
                                                .arg(input.fromSum, input.toSum, input.fromOdd, input.toOdd,
                                                     input.typeText));
            }
            c.newLine();
            if (!input.bonusText.isEmpty()) {
                c.printLeft(c.leftMargin(), input.bonusText);
                c.newLine();
            }
            c.newLine();
            if (!input.savedName.isEmpty()) {
                c.printLeft(c.leftMargin(), QStringLiteral("Filename: ") + input.savedName);
                c.newLine();
                c.newLine();
            }
        };
        printTicketListHeader(canvas, header);
    };
    report.body = ticketListBody(input.entries, input.numbersPerTicket < 9 ? 3 : 2);
    return report;
}

void printTicketListHeader(ReportCanvas &canvas, StandardHeader header)
{
    double below = 0;
    header.afterTitle = [&below](ReportCanvas &c) { below = c.yPos(); };
    printStandardHeader(canvas, header);
    canvas.setSectionTop(std::max(below, LowestBodyTop));
    canvas.home();
}

double printTicketLines(ReportCanvas &canvas, const QStringList &lines, int columns, bool extraBlank)
{
    const double columnWidth = (canvas.pageWidth() - 2 * ReportMargin - ColumnGap * (columns - 1)) / columns;
    QString longest;
    for (const QString &line : lines) {
        if (line.size() > longest.size())
            longest = line;
    }
    const double size = ticketBodySize({extraBlank ? longest + u' ' : longest}, columnWidth);
    const QString numberEnd = extraBlank ? QStringLiteral("  ") : QStringLiteral(" ");
    canvas.setColumns(columns, ColumnGap);
    canvas.setFont(TicketBodyFont, size);
    for (const QString &line : lines) {
        if (canvas.linesLeftInColumns() <= 0) {
            canvas.newPage();
            canvas.setFont(TicketBodyFont, size); // the header left its own font
        }
        canvas.setBold(true);
        canvas.printLeft(canvas.leftMargin(), line.left(NumberPart) + numberEnd);
        canvas.setBold(false);
        canvas.print(line.mid(NumberPart + 1));
        canvas.newLine();
    }
    return size;
}

std::function<void(ReportCanvas &)> ticketListBody(QStringList entries, int columns)
{
    return [entries = std::move(entries), columns](ReportCanvas &canvas) {
        // The number, its period and space, and one more space in bold.
        printTicketLines(canvas, entries, columns, true);
        canvas.setColumns(1, 0);
    };
}

} // namespace tallyvane
