#include "stats/graph_table.h"

#include "platform/cp1252.h"

#include <QDir>

#include <cstring>

namespace tallyvane {

QString graphTablePath(const QString &home)
{
    return QDir(home).filePath(GraphTableName);
}

int numericWidthFor(int width, long long largest)
{
    const int digits = int(QString::number(largest).size());
    return std::max(width, digits);
}

void writeGraphTable(const QString &path, const GraphTable &table)
{
    writeGraphTable(path, table.fields, table.rows.size(), [&table](qsizetype row, const GraphCellSink &put) {
        const QStringList &cells = table.rows[row];
        for (int f = 0; f < cells.size(); ++f) {
            if (!cells[f].isEmpty())
                put(f, toCp1252(cells[f])); // numbers are right-aligned by the table
        }
    });
}

void writeGraphTable(const QString &path, const QList<DbfField> &fields, qsizetype rows,
                     const std::function<void(qsizetype row, const GraphCellSink &put)> &cells)
{
    // Every record image in one block and the table in one write: a chart
    // of a million rows is one write too, and the name in the program
    // folder is what is replaced, whatever another user may have put there.
    const int length = DbfTable::recordLengthOf(fields);
    const QList<int> offsets = DbfTable::fieldOffsetsOf(fields);
    QByteArray block(std::max<qsizetype>(rows, 0) * length, ' '); // blank fields, live records
    char *record = block.data();
    const GraphCellSink put = [&](int field, QByteArrayView text) {
        if (field < 0 || field >= fields.size() || text.isEmpty())
            return;
        const DbfField &f = fields[field];
        const qsizetype n = std::min<qsizetype>(text.size(), f.width);
        // Numbers are right-aligned in their field, text left-aligned.
        char *at = record + offsets[field] + (f.type == 'N' ? f.width - n : 0);
        std::memcpy(at, text.data(), size_t(n));
    };
    for (qsizetype row = 0; row < rows; ++row, record += length)
        cells(row, put);
    DbfTable::createReplacing(path, fields, block);
}

} // namespace tallyvane
