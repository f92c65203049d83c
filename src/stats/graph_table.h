#pragma once

#include "platform/dbf_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallyvane {

// The table an analysis writes for its graph window, recreated in the
// program folder at every computation.
inline const QString GraphTableName = QStringLiteral("TEMP.DBT");
inline const QString GraphTableMessage = QStringLiteral("Could not create the temporary graph file.");

// The graph table's path in the program folder `home`.
QString graphTablePath(const QString &home);

// A graph table: its fields and one text per field for every record ("" for
// a blank field; numbers as decimal text, right-aligned when written).
struct GraphTable {
    QList<DbfField> fields;
    QList<QStringList> rows;
};

// The width a numeric field needs for `largest`: at least `width`, wider
// when the value has more digits, so no count is cut.
int numericWidthFor(int width, long long largest);

// Creates the table at `path` with `table`'s fields and rows, replacing the
// file there. Throws TableError or FileWriteError naming the file.
void writeGraphTable(const QString &path, const GraphTable &table);

// The same for a chart of many rows (a summary of a million drawings)
// without a text per cell kept: `cells(row, put)` hands the cells of row
// `row` to put(field, text) one by one (ASCII text; blank cells left out).
using GraphCellSink = std::function<void(int field, QByteArrayView text)>;
void writeGraphTable(const QString &path, const QList<DbfField> &fields, qsizetype rows,
                     const std::function<void(qsizetype row, const GraphCellSink &put)> &cells);

} // namespace tallyvane
