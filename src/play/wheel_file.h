#pragma once

#include "lottery/lotto_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tallyvane {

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

// "F" or "A" and the game code: the extension of a full or abbreviated wheel.
QString wheelExtension(bool full, const QString &gameCode);

// "10 numbers, 020 tickets 4/6  (MY10.A06)": how a wheel is listed.
QString wheelDescription(const Wheel &wheel, const QString &fileName);

// The wheel files of `folder` with the extension (case ignored), in file
// name order.
QStringList wheelFiles(const QString &folder, const QString &extension);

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

// What the wheel really guarantees, found by trying every draw of the
// played positions: for each count of correct numbers from the numbers per
// ticket down, the most matching numbers some ticket always holds; the list
// stops before a count that guarantees nothing. Throws WheelError for a
// wheel of more than 64 numbers.
struct Guarantee {
    int correct = 0;
    int match = 0;
    bool operator==(const Guarantee &) const = default;
};
QList<Guarantee> verifyWheel(const Wheel &wheel);

} // namespace tallyvane
