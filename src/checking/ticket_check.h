#pragma once

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"
#include "platform/report_canvas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tallyvane {

// Lines 1 to 3 of a ticket file, read again before every check.
struct TicketHeader {
    QString countText;    // line 1 as written
    QString numbersText;  // line 2 as written
    int numbersPerTicket = 0;
    int gameType = 0;
};

// Throws TicketError: "Line 2 of MYPICKS.TIC is not a whole number.", or
// the read error naming the file.
TicketHeader readTicketHeader(const QString &path);
// The same of a ticket file's lines already read (readTicketLines).
TicketHeader ticketHeaderOf(const QString &path, const QStringList &lines);

// Whether a ticket file suits the open game: "" when it does, else the
// message the player is shown ("This ticket file is not for the Powerball
// game."). The first of ten rules that applies decides.
QString ticketGameMessage(const TicketHeader &header, const TLottoInfo &info);

// "Check Tickets (MYPICKS.TIC)", and with the drawing's date "... with 01/02/2024".
QString checkCaption(const QString &fileName, const QString &date = {});

// A drawing as a check reads it: its date and P1..PN as stored, each padded
// with blanks to its field's width.
struct CheckDrawing {
    QString date;  // "mm/dd/yyyy"
    QStringList fields;
};
// The drawing at `position` (1 = oldest) in the table's current order; the
// table's cursor does not move.
CheckDrawing checkDrawingAt(const DbfTable &table, const TLottoInfo &info, int position);

// Checked tickets count matches 0 to 10; more are listed but not counted.
inline constexpr int MostCountedMatches = 10;

// The drawn numbers as ticket files write them: the regular ones two digits
// or a card code of three characters, the bonus ones as stored (Tri-State
// Card Cash's two digits). Tickets match them text for text.
struct DrawnNumbers {
    QStringList numbers;
    QStringList bonuses;
};
DrawnNumbers drawnNumbersOf(const CheckDrawing &drawing, const TLottoInfo &info, int gameType, int numbersPerTicket);
// One drawn value as drawnNumbersOf gives it: a regular one (`cards`: of a
// card game's tickets), or a bonus one of a game with `regular` regular
// numbers.
QString drawnRegularText(QString value, bool cards);
QString drawnBonusText(QString value, int gameType, int regular);

// The highest count a check's summary lists, for a drawing of `fieldsDrawn` fields.
int checkSummaryTop(const TLottoInfo &info, int gameType, int numbersPerTicket, int fieldsDrawn);

// Every ticket of a file checked against one drawing, with the texts the
// window shows. An empty text stands for a label that is hidden.
struct TicketCheck {
    QString ticketsText;   // "12 Tickets" (line 1 as written)
    QString numbersText;   // "Numbers Drawn: 05 12 30 40 45 "
    QString bonusText;     // "Powerball: 07 "
    QString columnsText;   // "The last column is the Powerball"
    QString caption;       // "Check Tickets (PB.TIC) with 01/02/2024"
    QString date;
    // One line a ticket in file order: "00001. 05 12 23 34 45  07 (4)".
    QStringList lines;
    QList<int> matches;    // the count each line ends with
    std::array<int, MostCountedMatches + 1> counts{};
    // "Match 6: 0" down to "Match 0: 3".
    QStringList summary;
};

// Reads the ticket file at `path` (header and every line to its end) and
// checks each ticket against `drawing` of the game `info`. Throws TicketError
// for a header line that is not a whole number or a file that cannot be read.
TicketCheck checkTickets(const QString &path, const TLottoInfo &info, const CheckDrawing &drawing);

// The lines with at least `minimum` matches, in file order.
QStringList linesWithAtLeast(const TicketCheck &check, int minimum);

// What the check window prints.
inline const QString CheckReportName = QStringLiteral("Print Tickets");
struct CheckReportInput {
    QString columnsText;   // printed when not empty
    QString numbersText;
    QString bonusText;     // printed when not empty
    QString date;          // of the drawing
    QString description;   // of the game
    int numbersDrawn = 0;
    QStringList lines;     // the list shown: filtered or all
    QStringList summary;
};
// The report of a check, printing `lines` (the list the window shows).
CheckReportInput checkReportInput(const TicketCheck &check, const TLottoInfo &info, const QStringList &lines);
Report checkReport(const CheckReportInput &input, QDate today = {});

} // namespace tallyvane
