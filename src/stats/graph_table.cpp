#include "stats/graph_table.h"

#include "platform/cp1252.h"

#include <QDir>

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
    DbfTable::create(path, table.fields);
    if (table.rows.isEmpty())
        return;
    DbfTable out;
    out.open(path, DbfTable::OpenMode::Exclusive);
    QList<QByteArray> records;
    records.reserve(table.rows.size());
    for (const QStringList &row : table.rows) {
        QByteArray record = out.blankRecord();
        for (int f = 0; f < table.fields.size() && f < row.size(); ++f) {
            if (row[f].isEmpty())
                continue;
            out.putField(record, f, toCp1252(row[f])); // numbers are right-aligned by the table
        }
        records.append(record);
    }
    out.appendRecords(records);
    out.close();
}

} // namespace tallyvane
