#pragma once

#include "platform/report_canvas.h"
#include "reports/standard_header.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallyvane {

inline const QString TicketReportName = QStringLiteral("Print Tickets");

// What the ticket editor prints: its shown entries under a header with the
// filters, the game's bonus note and the file names.
struct TicketReportInput {
    QStringList entries;
    int numbersPerTicket = 0;
    bool cardGame = false;
    QString fromSum, toSum, fromOdd, toOdd;
    QString typeText;    // "Game Type: Powerball"
    QString bonusText;   // printed when not empty
    QString savedName;   // the name chosen in the save dialog, without folder
    QString openedName;  // the file the editor opened, without folder
};

Report ticketReport(const TicketReportInput &input, QDate date = {});

// The ticket reports set their lines in this face, at the largest size up
// to 10 points at which the longest line fits its column (a ten-number keno
// ticket must not run into the next column).
inline const QString TicketBodyFont = QStringLiteral("Courier New");
double ticketBodySize(const QStringList &lines, double columnWidth);

// What every printed ticket list shares. The page header: `header` (the
// standard one with the report's own lines), then the body's top right below
// it, but not above 1.5 inches from the top of the page.
void printTicketListHeader(ReportCanvas &canvas, StandardHeader header);
// The body: one ticket a line, its number and period in bold and the rest
// in regular type, in `columns` newspaper columns half an inch apart, new
// pages as they fill.
std::function<void(ReportCanvas &)> ticketListBody(QStringList entries, int columns);
// The lines of such a body, left in their columns so a report can go on below
// them; `extraBlank` prints one more blank after the number part. Returns the
// font size the lines were set in.
double printTicketLines(ReportCanvas &canvas, const QStringList &lines, int columns, bool extraBlank = false);

} // namespace tallyvane
