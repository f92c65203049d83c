#pragma once

// The inside of the drawing import, shared by the files that implement it:
// drawing_import.cpp (the values of a drawing, storing an import in one
// append, simulated drawings) and drawing_csv.cpp (reading CSV files and
// their rows into records).

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"

#include <utility>
#include <vector>

namespace tallyvane {

namespace drawing_import {

enum class ValueKind { Digit, Number, Card };

inline ValueKind kindOfWidth(int width)
{
    return width == 1 ? ValueKind::Digit : width == 3 ? ValueKind::Card : ValueKind::Number;
}

// The pool a value of field `field` is drawn from.
inline std::pair<int, int> valueRange(const TLottoInfo &info, int field)
{
    if (field <= info.regularCount())
        return {info.LowestNumber, info.HighestNumber};
    // Bonus numbers come from their own pool; a game that names no highest
    // bonus draws them from the regular one.
    return {info.LowestNumber, info.HighestBonus > 0 ? info.HighestBonus : info.HighestNumber};
}

// Where DRAWDATE (entry 0) and P1..Pn (entries 1..n) stand in the table's
// records; a table that lacks one of them cannot take the game's drawings.
struct DrawingLayout {
    std::vector<int> index, width, offset;

    DrawingLayout(const DbfTable &table, int fieldCount)
        : index(size_t(fieldCount + 1)), width(size_t(fieldCount + 1)), offset(size_t(fieldCount + 1))
    {
        for (int i = 0; i <= fieldCount; ++i) {
            const QString name = i == 0 ? DrawDateField : drawingFieldName(i);
            const int f = table.fieldIndex(name);
            if (f < 0)
                throw ImportError(QStringLiteral("The drawing table has no field %1.").arg(name).toStdString());
            index[size_t(i)] = f;
            width[size_t(i)] = table.fields()[f].width;
            offset[size_t(i)] = table.fields()[f].offset;
        }
    }
};

// Throws ImportError ("Line N: ...") at the first line of `text` longer
// than MaxCsvLineLength.
void checkLineLengths(QByteArrayView text);

// The rows of a CSV text, each checked and laid out as a record of the
// table, end to end for one append.
struct DrawingRows {
    QByteArray records;
    RangeGrowth growth;
    bool cancelled = false; // through the progress callback
};

// Reads every row of `csv` in either layout importDrawingsCsv() takes.
// Throws ImportError for the first row that cannot be taken.
DrawingRows readDrawingRows(const DbfTable &table, const TLottoInfo &info, const DrawingLayout &layout,
                            QByteArrayView csv, const ImportProgress &progress, const QString &draw);

} // namespace drawing_import

} // namespace tallyvane
