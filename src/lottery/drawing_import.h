#pragma once

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tallyvane {

// A row of drawings that cannot be taken; the message names the line.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text of one drawn value as the drawings editor stores it: upper case, and
// a single character in a width-2 field gets a leading zero.
QString storedNumberText(const QString &typed, int width);

// Checks one value for the field `field` (1-based) of the game. Returns the
// stored text, or an empty string with `why` set when the value does not
// belong to the game (out of range, not a number, not a card code).
QString checkedDrawingValue(const TLottoInfo &info, int width, int field, const QString &value, QString *why);

// A card code as a drawing keeps it: rank ("A", "2".."10", "J", "Q", "K")
// and suit letter (C, D, H, S). Accepts "AS", "0AS", "10h", "02c" (the
// leading zero of ticket files is dropped). Returns "" for anything else.
QString normalisedCardCode(const QString &text);

struct ImportSummary {
    int imported = 0;
    int skipped = 0;        // already in the file (same date and numbers)
    bool cancelled = false; // stopped through the progress callback; nothing was written
};

// How far an import has read: `done` of `total` bytes of the CSV text. Called
// every few thousand rows and once more, with done == total, just before the
// drawings are stored; returning false cancels the import and nothing is
// written.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Appends the drawings of a CSV file. The header line tells the layout:
//
// - a header with a "Winning Numbers" column (and a "Draw Date" column; names
//   in any case, quoted or not) is the layout lotteries publish: the date from
//   "Draw Date", the numbers from "Winning Numbers", separated by blanks
//   ("11 21 27 36 62 24"). When that column holds fewer numbers than the game
//   draws, the missing bonus numbers come from the columns that follow it, one
//   from each ("Mega Ball", "Bonus #"); all other columns are ignored. Fields
//   may be quoted as CSV quotes them.
// - any other header: rows "date,n1,...,nk" in the game's field order.
//
// Dates as YYYY-MM-DD or mm/dd/yyyy. Every row is checked before anything is
// written; one bad row rejects the whole file with an ImportError whose
// message starts with "Line N: ". Rows whose date and numbers already stand
// in the table (or earlier in the same file) are skipped.
// Throws ImportError when the file cannot be read, TableError when the table
// cannot be written (the table is then as it was).
ImportSummary importDrawingsCsv(DbfTable &table, const TLottoInfo &info, const QString &csvPath,
                                const ImportProgress &progress = {});
// The same for the contents of such a file.
ImportSummary importDrawingsCsvText(DbfTable &table, const TLottoInfo &info, QByteArrayView csv,
                                    const ImportProgress &progress = {});

// Appends `count` simulated drawings that follow the game's rules: distinct
// regular numbers in range, bonus numbers from their own pool, digits for
// digit games, card codes for card games. One drawing per drawing day of the
// lottery info (every day when none is marked) from `start`. The same seed
// gives the same drawings.
void simulateDrawings(DbfTable &table, const TLottoInfo &info, int count, quint64 seed, const QDate &start);

} // namespace tallyvane
