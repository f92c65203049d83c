#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_file.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallyvane {

// What the smart, random and favorite number windows share without a
// window: the notes on the bonus column, the wheel run's texts, the ticket
// file their lists are saved as and their printed list.

// The regular numbers a drawing of the game has (k).
inline int regularNumbers(const TLottoInfo &info) { return info.NumbersDrawn - info.BonusNumbers; }
// The numbers a ticket plays: k, but at most 10 for keno games (k of 20 or more).
inline int playedPerTicket(const TLottoInfo &info) { return regularNumbers(info) >= 20 ? 10 : regularNumbers(info); }

// The note under the ticket lists ("The last column is the Powerball");
// "" for games without a bonus column or colour groups.
QString bonusLabelText(const TLottoInfo &info);

// Whether a wheel's tickets get a bonus after the wheel's numbers: the
// bonus-ball games 0, 4, 8 and 13, and game type 10 with 5 regular numbers
// (NY Lucky Day's wheel tickets carry no Lucky number).
bool wheelTicketsHaveBonus(const TLottoInfo &info);

// A bonus number as the lists show it: two characters, "0" in front of a
// single one, upper case (game type 10's ranks "0J", "0Q").
QString bonusField(const QString &typed);

// "00001. ": how every entry starts.
QString entryNumber(int number);

// The played numbers as Label7 shows them: each text and one space.
QString playedText(const QStringList &numbers);

// The tickets a wheel makes of `played` (positions 1..N in the window's
// order), as entries from 00001 in the wheel's order: each field and one
// space, and when `bonus` is given and the wheel line is not empty, one more
// space and the bonus it returns (called once per such line, so a window may
// hand out a fresh one each time). Throws WheelError when fewer numbers are
// played than the wheel needs.
QStringList wheelEntries(const Wheel &wheel, const QStringList &played, const std::function<QString()> &bonus = {});

// The ticket file Save writes of the shown list: line 2 `numbersPerTicket`,
// the game's type and name, each entry's fields read back at their places.
TicketFile ticketFileOfEntries(const QStringList &entries, const TLottoInfo &info, int numbersPerTicket);

// The printed list of made tickets.
struct MadeTicketsReport {
    enum class Kind { OwnTickets, Wheel };
    QString titlePrefix;   // "Random Number"
    Kind kind = Kind::OwnTickets;
    // Wheel tickets: the wheel's header, the guarantee (Label5) and the
    // played numbers (Label7).
    Wheel wheel;
    QString guarantee;
    QString played;
    // The note on the bonus column, "" when the window does not show one.
    QString bonusNote;
    QString savedName;     // without folder, "" until saved
    QString description;   // the game's name
    int numbersDrawn = 0;  // three columns below 9, otherwise two
    QStringList entries;
};

// The title line: "Random Number Tickets (Powerball)", "Random Number Full
// Wheel - 10 numbers, 210 tickets (Powerball)" (match and correct both the
// numbers per ticket) or "... Abbreviated Wheel - ...".
QString madeTicketsTitle(const MadeTicketsReport &input);

// The report: the standard header, for wheel tickets "Prize Guarantee: ..."
// and "Numbers Played: ..." (with the bonus note and ". It is not included
// in the prize guarantee for the wheel."), for own tickets the bonus note,
// "Filename: ..." once saved, the title; then the tickets as every ticket
// list is printed.
Report madeTicketsReport(const MadeTicketsReport &input, QDate date = {});

} // namespace tallyvane
