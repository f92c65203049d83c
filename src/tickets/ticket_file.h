#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tallyvane {

// A ticket file that cannot be used: the message names the file and the line.
class TicketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ticket numbers have five digits.
inline constexpr int MostTickets = 99999;
// The width of "00001. " before each entry's fields.
inline constexpr int EntryPrefix = 7;

// How a game's tickets are laid out: the regular fields (2 characters, or 3
// for the card games, game types 2 and 9) and the 2-character bonus column
// some games have.
struct TicketLayout {
    int numbersPerTicket = 0;
    int fieldWidth = 2;
    bool bonusColumn = false;
};
TicketLayout ticketLayout(int gameType, int numbersPerTicket);

// One ticket: its regular fields as stored (blanks for a blank field) and
// the bonus field ("" without a bonus column).
struct Ticket {
    QStringList fields;
    QString bonus;
    bool operator==(const Ticket &) const = default;
};

// A ticket file: four header lines (the ticket count as written, the
// numbers per ticket, the game type, the game name), then one ticket a line.
struct TicketFile {
    QString countText;
    int numbersPerTicket = 0;
    int gameType = 0;
    QString gameName;
    QList<Ticket> tickets;

    TicketLayout layout() const { return ticketLayout(gameType, numbersPerTicket); }
};

// Reads a ticket file (lines ended by CR LF or LF), its tickets to the end
// of the file whatever line 1 says; a line that ends early has blank fields.
// A header line that is not a whole number, a regular field that is not a
// number (card games excepted) or more than 99,999 tickets is refused with a
// message naming the file and the line ("Line 7 of MYPICKS.TIC is not a
// valid ticket.").
TicketFile readTicketFile(const QString &path);

// Every list numbers its tickets with five digits: a file of more ticket
// lines than that is refused ("X.TIC holds more than 99999 tickets.").
// Throws TicketError.
void refusePastTicketNumbers(const QString &path, qsizetype ticketLines);

// The lines of a ticket file as far as a ticket file can go: a regular
// file, lines of at most 1,024 characters, and one line more than the
// header and 99,999 tickets take, so that a longer file is refused by
// refusePastTicketNumbers. Throws TicketError.
QStringList readTicketLines(const QString &path);

// A header no list can hold: a ticket count (line 1) past 99,999, or
// numbers per ticket (line 2) other than 1 to 22, the most a drawing has.
// Throws TicketError naming the line.
void refuseImpossibleTicketHeader(const QString &path, int count, int numbersPerTicket);

// Writes the file with line 1 the number of tickets; lines end with CR LF.
// Through the program's file writer: a failed save leaves the old file.
void writeTicketFile(const QString &path, const TicketFile &file);

// The stored line of a ticket and back.
QString ticketLine(const Ticket &ticket, const TicketLayout &layout);
Ticket ticketOfLine(const QString &line, const TicketLayout &layout);

// "00001. 05 12 23 34 45  07": the ticket number, each regular field and a
// space, and with a bonus column one more space and the bonus field.
QString ticketEntry(int number, const Ticket &ticket, const TicketLayout &layout);
// The fields of an entry: after its first 7 characters, the regular fields at
// 1, 4, 7, ... (1, 5, 9, ... for cards), the bonus one character after where
// the next regular field would start.
Ticket ticketOfEntry(const QString &entry, const TicketLayout &layout);

// Sum, odd and even count over the regular fields that are not blank.
struct TicketCounts {
    int sum = 0;
    int odd = 0;
    int even = 0;
    bool operator==(const TicketCounts &) const = default;
};
TicketCounts ticketCounts(const Ticket &ticket);
// The same straight from an entry, without taking it apart: filtering
// 99,999 tickets walks every entry each time a range box is left.
TicketCounts entryCounts(const QString &entry, const TicketLayout &layout);

// The file dialog of ticket files: "*.tic" in `folder` under the ticket filter;
// a save dialog also adds the extension and asks before overwriting.
FileDialogOptions ticketFileDialog(const QString &title, const QString &folder, bool save = false);

} // namespace tallyvane
