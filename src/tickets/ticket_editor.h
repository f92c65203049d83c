#pragma once

#include "tickets/ticket_file.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tallyvane {

class DbfTable;
struct TLottoInfo;

// "Game Type: Powerball" and the like, by game type and numbers per ticket.
QString ticketTypeText(int gameType, int numbersPerTicket);
// What the bonus column (or, for Daily Millions, the columns) stand for;
// "" for games that have no such label.
QString ticketBonusText(int gameType, int numbersPerTicket);

// A number as the player typed it, as the ticket stores it: one character
// gets a "0" in front ("7" -> "07"); for card games two characters then get
// a "0" and are upper-cased ("ks" -> "0KS"). Blanks stay blank.
QString typedTicketField(const QString &text, bool cardGame);

// "Drawing Average Sum:  119.0" and "Drawing Average Odd:  2.5" over the
// regular numbers of the newest min(cutoff, total - hot cutoff) drawings,
// or "n/a" when no drawing falls in that window or one is not a number.
// Where a drawing has another count of regular numbers than a ticket
// (`numbersPerTicket`, 0: not known), each says what it is over:
// "Drawing Average Sum: 809.9 (over 20 drawn numbers)".
struct DrawingAverages {
    QString sumText;
    QString oddText;
};
DrawingAverages drawingAverages(const DbfTable &table, const TLottoInfo &info, int drawingCutoff,
                                int hotNumberCutoff, int numbersPerTicket = 0);

// The ticket editor's lists and filters without the window: the full list
// of entries, the filtered list, which one is shown, the current entry and
// the four range boxes. Every command acts on the shown list; the window
// shows what this holds after each call.
class TicketEditor {
public:
    explicit TicketEditor(const TicketFile &file);

    const TicketLayout &layout() const { return layout_; }
    bool cardGame() const { return layout_.fieldWidth == 3; }
    int numbersPerTicket() const { return header_.numbersPerTicket; }
    int gameType() const { return header_.gameType; }
    const QString &gameName() const { return header_.gameName; }

    const QStringList &fullList() const { return full_; }
    const QStringList &filteredList() const { return filtered_; }
    bool filteredShown() const { return filteredShown_; }
    const QStringList &shown() const { return filteredShown_ ? filtered_ : full_; }
    // The current entry of the shown list, -1 when it is empty.
    int current() const { return current_; }
    void setCurrent(int index);

    // "12 Tickets": line 1 of the file until a command changes the count.
    QString ticketsText() const { return ticketsText_; }

    // The range boxes as shown and whether each range is active.
    struct Ranges {
        QString fromSum, toSum, fromOdd, toOdd;
    };
    const Ranges &ranges() const { return ranges_; }
    bool sumRangeActive() const { return sumActive_; }
    bool oddRangeActive() const { return oddActive_; }

    // The fields of the current entry (blank ones as blanks).
    Ticket currentTicket() const;
    // The ticket number of the current entry without its leading zeros.
    QString currentNumber() const;

    // The boxes were left: rebuilds the current entry from their texts (the
    // first numbersPerTicket of `boxes`; fields beyond them are kept) and
    // returns the texts as stored, so the window shows "07" for "7". A box
    // that is not a number (card games excepted) changes nothing and
    // returns nothing. A complete ticket widens the range boxes.
    struct Update {
        QStringList boxes;
        QString bonus;
        TicketCounts counts;
    };
    std::optional<Update> updateEntry(const QStringList &boxes, const QString &bonus);

    // An empty ticket numbered count + 1 at the end of the shown list, current.
    void add();
    // Removes the current entry; the one now at its place (or the last) is current.
    void removeCurrent();

    // "Range" (active) and "All" of the two filters.
    enum class Filter { Sum, Odd };
    void setRange(Filter filter, bool active);
    void setSumRange(bool active) { setRange(Filter::Sum, active); }
    void setOddRange(bool active) { setRange(Filter::Odd, active); }
    bool rangeActive(Filter filter) const { return filter == Filter::Sum ? sumActive_ : oddActive_; }
    // A range box was left with these texts: each rounded to a whole number
    // (halves to even) and the filtered list rebuilt. False, with nothing
    // changed, when one is not a number.
    bool setBounds(Filter filter, const QString &from, const QString &to);
    bool setSumBounds(const QString &from, const QString &to) { return setBounds(Filter::Sum, from, to); }
    bool setOddBounds(const QString &from, const QString &to) { return setBounds(Filter::Odd, from, to); }

    // The shown list as a file with the header read at load.
    TicketFile shownFile() const;

private:
    void rebuildFiltered();
    // The range boxes of a filter, shown and as loaded.
    std::pair<QString *, QString *> bounds(Filter filter, Ranges &ranges);
    void restoreFullRange(Filter filter);
    void showFiltered();
    bool inRange(const QString &entry) const;
    QStringList &shownList() { return filteredShown_ ? filtered_ : full_; }

    TicketFile header_;
    TicketLayout layout_;
    QStringList full_;
    QStringList filtered_;
    bool filteredShown_ = false;
    int current_ = -1;
    QString ticketsText_;
    Ranges ranges_;
    Ranges fullRanges_;
    bool sumActive_ = false;
    bool oddActive_ = false;
    // The running range the boxes widen to as tickets are edited.
    int lowSum_ = 10000, highSum_ = 0, lowOdd_ = 100, highOdd_ = 0;
};

} // namespace tallyvane
