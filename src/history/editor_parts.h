#pragma once

#include <QRect>

#include <functional>

class QKeyEvent;
class QToolButton;
class QWidget;

namespace tallyvane {

class DbfTable;

// What the drawings editor and the winnings editor share, so both behave
// alike: choosing a row of the list while an entry is pending, Enter on a
// button, and the calendar button beside the date.

// A click on row `row` (0-based) of the list of `table`: `store` first ends
// the pending entry (storing it may move rows, as the list keeps the date
// order), then the record the row showed becomes current, found by what it
// is rather than by where it was. False, and the table as `store` left it,
// when `store` refused or the row shows no record.
bool goToListedRecord(DbfTable &table, int row, const std::function<bool()> &store);

// Enter (either key, no modifier but the keypad's) presses the push button
// that has the focus and nothing else: a stray Enter in a field never stores
// or closes. True when the event was such an Enter and has been handled.
bool enterPressesFocusedButton(QWidget *window, QKeyEvent *event);

// The calendar button beside a date field ("SpeedButton1"): a small page of
// a calendar, hint "Calendar", clicked, never tabbed to.
QToolButton *makeCalendarButton(QWidget *parent, const QRect &geometry);

} // namespace tallyvane
