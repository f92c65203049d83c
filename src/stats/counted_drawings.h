#pragma once

#include "lottery/lotto_info.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyvane {

class DbfTable;

// Numbers are small integers; every per-number table of the analyses is
// indexed 0..MaxCountedNumber.
inline constexpr int MaxCountedNumber = 99;

// The analyses' bonus number option: 0 regular numbers only, 1 regular and
// bonus numbers, 2 bonus numbers only.
enum BonusOption { RegularOnly = 0, RegularAndBonus = 1, BonusOnly = 2 };

// Which drawing fields a computation counts under the bonus option: P<firstPick>
// to P<lastPick> (1-based; bonus numbers are the last BonusNumbers fields),
// the highest number counted, and the text of the window's UseBonusLabel.
struct CountingRange {
    int firstPick = 1;
    int lastPick = 0;
    int maxNumber = 0;
    QString useBonusText;
};
CountingRange countingRange(const TLottoInfo &info, int bonusOption);

// The kind of computation a drawing table calls for, by the width of P1
// and the game type.
enum class GameKind { Lotto, DailyMillions, Cards, None };
GameKind gameKindOf(const DbfTable &table, const TLottoInfo &info);
// The declared width of P1; 0 when the table has none.
int firstFieldWidth(const DbfTable &table);

// The counted number fields of the newest drawings, read once straight from
// the records: values[(i - 1) * fields + f] is field f (0-based from
// firstPick) of drawing i, i = 1 for the newest. Every analysis walks this
// instead of moving the table's cursor.
struct CountedDrawings {
    int drawings = 0;   // how many were read (the newest ones)
    int fields = 0;     // counted fields per drawing
    int total = 0;      // drawings in the table
    std::vector<int8_t> values;
    // The record position (1-based, date order) of the newest drawing.
    int newestPosition = 0;

    int8_t value(int drawing, int field) const { return values[size_t(drawing - 1) * size_t(fields) + size_t(field)]; }
    // The table position of drawing i (1 = newest).
    int positionOf(int drawing) const { return newestPosition - drawing + 1; }
};

// A counted field whose text is not a whole number from 0 to 99.
struct InvalidNumber {
    QString date;  // mm/dd/yyyy of its drawing
    QString text;  // the field's text, blanks around it dropped
    QString message() const;
};

// Reads fields P<firstPick>..P<lastPick> of the newest `count` drawings of
// `table` (a drawing table in date order) as whole numbers (blanks around
// them allowed). Fields the table does not have are not read. On a field
// that is not a whole number 0..99, returns the newest such drawing's
// failure instead.
struct CountedRead {
    CountedDrawings drawings;
    std::optional<InvalidNumber> invalid;
};
CountedRead readCountedDrawings(const DbfTable &table, int firstPick, int lastPick, int count);

// "mm/dd/yyyy" of the DRAWDATE of the drawing at table position `position`.
QString drawingDateText(const DbfTable &table, int position);

// A number as the lists write it: with a "0" in front when it has one digit.
QString twoDigits(long long value);

} // namespace tallyvane
