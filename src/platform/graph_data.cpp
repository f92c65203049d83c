#include "platform/graph_window.h"

#include "platform/cp1252.h"
#include "platform/dbf_table.h"
#include "platform/xbase_date.h"

#include <QDir>

#include <cstring>

namespace tallyvane {

GraphData readGraphTable(const QString &path, const GraphDesign &design)
{
    DbfTable table;
    table.open(path, DbfTable::OpenMode::Shared);
    table.setOrder(0);
    // The table is read back from the program folder, where anything may
    // have replaced it: its fields must be of the kinds the graph reads.
    const auto require = [&](const QString &name, const char *types, const QString &kind) {
        const int index = table.fieldIndex(name);
        QString wrong;
        if (index < 0)
            wrong = QStringLiteral("it has no field %1").arg(name);
        else if (!std::strchr(types, table.fields().at(index).type))
            wrong = QStringLiteral("its field %1 is not %2").arg(name, kind);
        if (!wrong.isEmpty()) {
            throw TableError(QStringLiteral("%1 is not a graph table: %2.")
                                 .arg(QDir::toNativeSeparators(path), wrong)
                                 .toStdString());
        }
        return index;
    };
    const int categoryField = design.categoryField.isEmpty()
                                  ? -1
                                  : require(design.categoryField, "CD", QStringLiteral("a text or date field"));
    const bool dates = categoryField >= 0 && table.fields().at(categoryField).type == 'D';
    QList<int> seriesFields;
    for (const GraphSeriesDesign &series : design.series)
        seriesFields.append(require(series.field, "NF", QStringLiteral("a number field")));

    GraphData data;
    const int records = table.count();
    data.categories.reserve(records);
    data.values.resize(seriesFields.size());
    for (QList<std::optional<double>> &values : data.values)
        values.reserve(records);
    for (int position = 1; position <= records; ++position) {
        if (categoryField < 0)
            data.categories.append(QString::number(position));
        else if (dates)
            data.categories.append(americanDateText(table.rawFieldAt(position, categoryField)));
        else
            data.categories.append(fromCp1252(table.rawFieldAt(position, categoryField)).trimmed());
        for (int series = 0; series < seriesFields.size(); ++series) {
            const QByteArrayView text = table.rawFieldAt(position, seriesFields.at(series)).trimmed();
            bool ok = false;
            const double value = text.isEmpty() ? 0.0 : text.toDouble(&ok);
            data.values[series].append(ok ? std::optional<double>(value) : std::nullopt);
        }
    }
    return data;
}

} // namespace tallyvane
