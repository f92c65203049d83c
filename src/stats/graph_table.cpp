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
    DbfTable::create(path, fields);
    if (rows <= 0)
        return;
    DbfTable out;
    out.open(path, DbfTable::OpenMode::Exclusive);
    // One block of record images and one write: the table layer writes a
    // bulk append whole, so a chart of a million rows is one append too.
    const QByteArray blank = out.blankRecord();
    QByteArray block;
    block.reserve(rows * blank.size());
    QByteArray record(blank.size(), ' ');
    const GraphCellSink put = [&](int field, QByteArrayView text) {
        if (field >= 0 && field < fields.size() && !text.isEmpty())
            out.putField(record, field, text);
    };
    for (qsizetype row = 0; row < rows; ++row) {
        // Copied into the one buffer: assigning would share, then copy on the first field.
        std::memcpy(record.data(), blank.constData(), size_t(blank.size()));
        cells(row, put);
        block.append(record);
    }
    out.appendRecordBlock(block);
    out.close();
}

} // namespace tallyvane
