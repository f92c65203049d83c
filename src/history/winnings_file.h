#pragma once

#include "platform/dbf_table.h"
#include "platform/report_canvas.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace tallyvane {

// A winnings file: the player's ledger of what was won and spent, one entry
// per date. An xBase table with these four fields, in this order, and an
// index tag on the date in the ".NSX" beside it. The table is kept wherever
// the player created it.
inline const QString WinningsDateField = QStringLiteral("ENTRYDATE");
inline const QString WinningsCommentField = QStringLiteral("COMMENT");
inline const QString WinningsWonField = QStringLiteral("WON");
inline const QString WinningsLostField = QStringLiteral("LOST");
inline const QString WinningsTag = QStringLiteral("DATETAG");
constexpr int WinningsCommentWidth = 40;

// The report's name in the setup, status and preview window titles.
inline const QString WinningsReportName = QStringLiteral("Winnings");

inline const QString WinningsCreateFailedMessage = QStringLiteral("Could not create the Winnings file.");
inline const QString InvalidDateMessage = QStringLiteral("Please enter a valid date.");
inline const QString InvalidAmountMessage = QStringLiteral("Please enter a valid amount.");

// ENTRYDATE D 8, COMMENT C 40, WON N 15.2, LOST N 15.2.
QList<DbfField> winningsFields();

// Creates the empty table at `path`, replacing any file there. Throws
// TableError when it cannot be written.
void createWinningsTable(const QString &path);
// Writes the DATETAG index of the table at `path` into the ".NSX" beside it
// (an index of another spelling there is reused). Throws TableError.
void createWinningsIndex(const QString &path);

// fileName + " has been created. Select Winnings in the Edit menu to add your winnings to this file."
QString winningsCreatedMessage(const QString &fileName);

// Opens the winnings table at `path` (shared) in date order, on its newest
// entry. Throws TableError for a file the table layer cannot read and for a
// table that does not have the four winnings fields; the table is closed then.
void openWinningsTable(DbfTable &table, const QString &path);

// Deletes the table at `path`, then its index beside it (found without regard
// to case). `deleted` is true when the table went and so did its index (or
// there was none); the message is then fileName + " has been deleted.",
// otherwise empty (a failed deletion is silent).
struct WinningsDeleteOutcome {
    bool deleted = false;
    QString message;
};
WinningsDeleteOutcome deleteWinningsFiles(const QString &path);

// An amount as stored in a numeric field (blank reads as 0), in cents.
qint64 storedAmountCents(QByteArrayView raw);

// The sums of WON and LOST over every stored entry. A pending edit of the
// current entry is not counted, and the cursor does not move.
struct WinningsTotals {
    double won = 0;
    double lost = 0;
    bool operator==(const WinningsTotals &) const = default;
};
WinningsTotals winningsTotals(const DbfTable &table);

// The locale amounts are shown in: the system's, or United States English
// where the system names none (the C locale).
QLocale currencyLocale();
// The amount in the locale's currency format with 2 decimals ("$1,234.50").
QString currencyText(double amount, const QLocale &locale = currencyLocale());
// What the totals show before they are first computed ("$").
QString currencySymbolText(const QLocale &locale = currencyLocale());

// The date typed through the date mask ("mm/dd/yyyy", unfilled places blank
// or '_'): month, day and year must each be given in digits (a two-digit year
// follows the 1960 epoch) and form a real date. Null otherwise, also for a
// blank mask.
QDate winningsDateFromText(const QString &text);

// An amount typed by the player: a number with an optional sign, the
// locale's or a plain decimal point, group separators and currency symbol,
// or in parentheses for a negative one; so whatever currencyText() shows
// reads back as its amount. A blank text is 0. nullopt when it is no amount or does not fit the field
// (15 places with 2 decimals).
std::optional<double> winningsAmountFromText(const QString &text, const QLocale &locale = currencyLocale());

// "Winnings (" + the file name without its folder + ")".
QString winningsReportTitle(const QString &path);

// The winnings report: the standard page header with the title and the
// underlined headings Date, Comment, Won and Lost, the body 1.7 inches from
// the top; then one line per stored entry in date order (date, comment,
// won and lost in the currency format) through the same tab columns, a new
// page when the page is full. No totals. Rows are read by position, so the
// cursor and any pending edit stay as they are. The table must outlive the
// report. `date` is the header date (today when null).
Report winningsReport(const DbfTable &table, const QString &path, QDate date = {},
                      const QLocale &locale = currencyLocale());

} // namespace tallyvane
