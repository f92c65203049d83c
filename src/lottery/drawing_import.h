#pragma once

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"

#include <QDate>
#include <QList>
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
    // Imported drawings on a date the file already held with other numbers
    // (some games draw twice a day), and the first few of those dates.
    int sameDate = 0;
    QList<QDate> sameDates;
    bool cancelled = false; // stopped through the progress callback; nothing was written
    bool declined = false;  // the caller did not widen the game's range; nothing was written
    QDate newest;           // the newest date imported; invalid when none was
};

// How an import treats what the file holds beyond its drawings.
struct ImportOptions {
    // The draw to read from a published file holding several draws a date
    // (Take 5: "Evening Winning Numbers", "Midday Winning Numbers"), named
    // as publishedDraws() names it. Such a file is refused without one.
    QString draw;
    // A drawing file holds one drawing a date: a row on a date the file
    // already has is skipped whatever its numbers (an update), instead of
    // being added beside it (an import of the player's own file).
    bool skipKnownDates = false;
};

// The draws of a published file that holds several a date, by the words
// before "Winning Numbers" or "#" in its column titles ("Evening",
// "Midday"; "Midday Daily", "Evening Win 4"). Empty for a file of one
// draw a date or of another layout.
QStringList publishedDraws(QByteArrayView csv);

// The closing message of an import: "Imported 516 drawings, skipped 0 already
// present; 1 on a date already in the file (11/01/1997)."
QString importSummaryText(const ImportSummary &summary);

// Numbers of a file above the game's highest numbers that still fit their
// fields (at most 99 in a two-character field). Zero where the file stays
// within the game's range.
struct RangeGrowth {
    int highestNumber = 0; // the highest regular number found, when above HighestNumber
    int highestBonus = 0;  // the highest bonus number found, when above HighestBonus
    // The first such value as a refusal names it:
    // "Line 518: value 4: 52 is not a number from 1 to 49."
    QString refusal;

    bool any() const { return highestNumber > 0 || highestBonus > 0; }
};

// "These drawings hold numbers up to 69 (this game: 1 to 49) and bonus
// numbers up to 26 (this game: 1 to 42). Raise the game's highest numbers to
// fit them and import?"
QString widenRangeQuestion(const TLottoInfo &info, const RangeGrowth &growth);
// The lottery info with its highest numbers raised to hold `growth`.
TLottoInfo widenedInfo(TLottoInfo info, const RangeGrowth &growth);

// Asked once, after every row was read and before anything is written, when
// the file holds numbers above the game's range. True: the caller has stored
// the widened lottery info and the drawings are imported; false: nothing is.
using WidenRange = std::function<bool(const RangeGrowth &growth)>;

// How far an import has read: `done` of `total` bytes of the CSV text. Called
// every few thousand rows and once more, with done == total, just before the
// drawings are stored; returning false cancels the import and nothing is
// written.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Bounds of a CSV line: longer lines, or more values on one, are refused
// with their line number before anything is built from them.
inline constexpr qsizetype MaxCsvLineLength = 65536;
inline constexpr int MaxCsvColumns = 100;

// Reads a CSV file for an import. Only a regular file is read (a pipe or a
// device would block or never end), and the reading stops at the first line
// longer than MaxCsvLineLength. Throws ImportError naming the file.
QByteArray readCsvFile(const QString &csvPath);

// Appends the drawings of a CSV file. The header line tells the layout:
//
// - a header with a "Winning Numbers" column (and a "Draw Date" column; names
//   in any case, quoted or not) is the layout lotteries publish: the date from
//   "Draw Date", the numbers from "Winning Numbers", separated by blanks
//   ("11 21 27 36 62 24"). When that column holds fewer numbers than the game
//   draws, the missing bonus numbers come from the columns that follow it, one
//   from each ("Mega Ball", "Bonus #"); all other columns are ignored. Fields
//   may be quoted as CSV quotes them.
// - otherwise rows "date,n1,...,nk" in the game's field order, after a
//   header line; a first line that starts with a date is a row, not a header.
//
//   A file with several draws a date (see ImportOptions::draw) reads the
//   chosen draw's columns and skips the dates on which it has no numbers.
//   A digit game's numbers may stand as one value ("407", "7" for 007).
//
// A web page (an error page in place of a download) or a file without a date
// column is refused with a message naming what it is, never read as no
// drawings. Dates as YYYY-MM-DD or mm/dd/yyyy, up to 12/31/9999. Every row is checked before anything is
// written; one bad row rejects the whole file with an ImportError whose
// message starts with "Line N: ". Rows whose date and numbers already stand
// in the table (or earlier in the same file) are skipped. Numbers above the
// game's highest numbers go to `widen`; without it they are refused like any
// other value out of range. A value too wide for its field, or below
// LowestNumber, is always refused.
// Throws ImportError when the file cannot be read, TableError when the table
// cannot be written (the table is then as it was).
ImportSummary importDrawingsCsv(DbfTable &table, const TLottoInfo &info, const QString &csvPath,
                                const ImportProgress &progress = {}, const WidenRange &widen = {},
                                const ImportOptions &options = {});
// The same for the contents of such a file.
ImportSummary importDrawingsCsvText(DbfTable &table, const TLottoInfo &info, QByteArrayView csv,
                                    const ImportProgress &progress = {}, const WidenRange &widen = {},
                                    const ImportOptions &options = {});

// Appends `count` simulated drawings that follow the game's rules: distinct
// regular numbers in range, bonus numbers from their own pool, digits for
// digit games, card codes for card games. One drawing per drawing day of the
// lottery info (every day when none is marked) from `start`. The same seed
// gives the same drawings. Throws ImportError, before anything is written,
// for drawings the game cannot have: dates past 12/31/9999 or before the
// first a table keeps, more distinct cards than a deck holds.
void simulateDrawings(DbfTable &table, const TLottoInfo &info, int count, quint64 seed, const QDate &start);

} // namespace tallyvane
