#pragma once

#include "lottery/lotto_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tallyvane {

// The largest wheel a file holds: positions have two digits, and the editor
// labels its rows with four.
constexpr int MostWheelPositions = 99;
constexpr int MostWheelTickets = 9999;

// A wheel file that cannot be used: the message names the file and the line.
class WheelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A wheeling system: tickets of numbersPerTicket positions (1..totalNumbers)
// into the list of played numbers, with the prize guarantee its header
// states: if `correct` of the played numbers are drawn, at least one ticket
// matches `match` of them.
struct Wheel {
    int numbersPerTicket = 0;
    int totalNumbers = 0;
    int ticketCount = 0;   // as the header says; the ticket lines are what counts
    int match = 0;
    int correct = 0;
    QList<QList<int>> tickets;

    // Full when match and correct both equal the numbers per ticket.
    bool isFull() const { return match == numbersPerTicket && correct == numbersPerTicket; }
};

// Writes `wheel` as a wheel file: its five header numbers, then one line of
// two-digit positions per ticket, CR LF line ends, through the file writer
// (the old file stays whole when the write fails). Throws FileWriteError.
void writeWheelFile(const QString &path, const Wheel &wheel);

// The wheel editor's boxes as typed.
struct WheelHeaderTexts {
    QString numbersPerTicket;
    QString totalNumbers;
    QString tickets;
    QString match;
    QString correct;
};

// Why the editor's wheel cannot be saved or printed, and where the player
// mends it: one of the boxes (in the order of WheelHeaderTexts), or a cell
// of the grid (ticket and position from 1).
class WheelGridError : public WheelError {
public:
    enum class Box { NumbersPerTicket, TotalNumbers, Tickets, Match, Correct, None };
    WheelGridError(const QString &message, Box box, int ticket = 0, int position = 0);
    Box box() const { return box_; }
    int ticket() const { return ticket_; }
    int position() const { return position_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Box box_;
    int ticket_;
    int position_;
};

// The header boxes as numbers: each must hold something ("Please enter the
// number of ...", checked in box order), a whole number, numbers per ticket
// from 1 to the total numbers, a total from 1 to 99 (positions have two
// digits) and 1 to 9999 tickets. Throws WheelGridError.
Wheel wheelOfHeader(const WheelHeaderTexts &header);

// The wheel the editor saves: the header as above and one ticket per row of
// `cells`, the first numbersPerTicket cells of each. A cell that is empty,
// not a number or outside 1..total numbers is refused naming its ticket and
// position, so every saved wheel can be read back. Throws WheelGridError.
Wheel wheelOfGrid(const WheelHeaderTexts &header, const QList<QStringList> &cells);

// Reads a wheel file: five header lines of whole numbers, then one line per
// ticket up to the end of the file, each numbersPerTicket two-digit
// positions. A header line that is not a whole number, or a position that is
// 00, not a number or above the total numbers, is refused with
// "Line N of NAME is not ..." before any ticket is made.
Wheel readWheelFile(const QString &path);

// The two characters a game's wheel file names end with: the regular
// numbers per drawing as two digits (20 and 22 count as 10: keno plays at
// most ten), or "dm", "cd", "ld" and "mm" for game types 1, 2, 12 and 13 to 17.
QString wheelGameCode(const TLottoInfo &info);

// The code a new wheel's file name ends with: its numbers per ticket as two
// digits, or the game code's letters for the games that have them (Daily
// Millions, Decco, Lucky Day, the Mega Money games).
QString wheelFileCode(const TLottoInfo &info, int numbersPerTicket);

// "F" or "A" and the game code: the extension of a full or abbreviated wheel.
QString wheelExtension(bool full, const QString &gameCode);

// "10 numbers, 020 tickets 4/6  (MY10.A06)": how a wheel is listed.
QString wheelDescription(const Wheel &wheel, const QString &fileName);

// The wheel files of `folder` with the extension (case ignored), in file
// name order.
QStringList wheelFiles(const QString &folder, const QString &extension);

// The wheel files of a game for editing, both types: any letter and the
// game code (case ignored), in file name order.
QStringList wheelFilesOfCode(const QString &folder, const QString &gameCode);

// Every file of `folder` in file name order (case ignored).
QStringList allFiles(const QString &folder);

// A file as a wheel list shows it. A file that is not a readable wheel is
// still listed, as "Not a readable wheel  (NAME)", so it can be deleted.
struct WheelListing {
    QString path;
    QString description;
    bool readable = false;
};
QList<WheelListing> describeWheelFiles(const QString &folder, const QStringList &names);

// Which wheel types the playing windows offer a game: both, only full ones
// (games of 3 or 4 regular numbers outside game types 13 to 17), or only
// abbreviated ones (keno, code 10).
enum class WheelTypes { Both, FullOnly, AbbreviatedOnly };
WheelTypes wheelTypesFor(const TLottoInfo &info);

// The tickets the wheel makes of `played` (positions 1..N in the window's
// order): the k-th number of a ticket is the played number at the ticket's
// k-th position. Throws WheelError when fewer numbers are played than the
// wheel needs.
QList<QStringList> applyWheel(const Wheel &wheel, const QStringList &played);

// "If 6 numbers played are correct, at least 1 ticket will match 4 numbers".
QString guaranteeText(int correct, int match);

struct Guarantee {
    int correct = 0;
    int match = 0;
    bool operator==(const Guarantee &) const = default;
};

// What the draws show of a wheel's guarantees: for each count of correct
// numbers from the numbers per ticket down, the most matching numbers some
// ticket always holds, from `atLeast` to `atMost` (equal once found); the
// list stops before a count that guarantees nothing. A count is left with
// its bounds only where finding it would take more than a few seconds:
// the work of each exact method is told from the counts of draws and sets
// before it starts. The header's own guarantee is checked first.
struct GuaranteeBounds {
    int correct = 0;
    int atLeast = 0;
    int atMost = 0;
    bool exact() const { return atLeast == atMost; }
};
struct WheelGuarantees {
    QList<GuaranteeBounds> found;
    enum class Claim { Holds, Fails, TooLarge };
    // Whether at least `match` match whenever `correct` are drawn, as the header says.
    Claim claim = Claim::Holds;
    // The played numbers on no ticket: all of them can be drawn with none matched.
    int unheld = 0;
};
// Throws WheelError for a wheel of more than 64 numbers.
WheelGuarantees checkWheelGuarantees(const Wheel &wheel);

// The guarantees of checkWheelGuarantees, all found exactly, or WheelError
// ("... too large to check every draw ...") when one could not be.
QList<Guarantee> verifyWheel(const Wheel &wheel);

} // namespace tallyvane
