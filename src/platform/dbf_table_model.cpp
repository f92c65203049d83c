/*
 * Shows a DbfTable's visible records to a Qt view, reading each cell from the table only when it
 * is asked for. The row count is cached in rows_ at construction and taken again only in reload(),
 * so the model must be reloaded after the table's records change. Each column maps to a field
 * index; a cell decodes its raw bytes with the column's display function, or as cp1252 text
 * without one.
 */
#include "platform/dbf_table_model.h"

#include "platform/cp1252.h"
#include "platform/xbase_date.h"

namespace tallyvane {

DbfTableModel::DbfTableModel(const DbfTable *table, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
    // A null or closed table gives zero rows.
    rows_ = table_ && table_->isOpen() ? table_->count() : 0;
}

QList<DbfTableModel::Column> DbfTableModel::allFields(const DbfTable &table)
{
    QList<Column> columns;
    for (int i = 0; i < table.fields().size(); ++i) {
        const DbfField &f = table.fields()[i];
        Column c;
        c.field = i;
        c.title = f.name;
        if (f.type == 'D')
            c.display = &DbfTableModel::dateDisplay;
        columns.append(c);
    }
    return columns;
}

QString DbfTableModel::dateDisplay(QByteArrayView raw)
{
    return americanDateText(raw);
}

int DbfTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DbfTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DbfTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size() || index.row() >= rows_)
        return {};
    const Column &c = columns_[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment);
    if (role != Qt::DisplayRole)
        return {};
    // Model rows count from 0 and table positions from 1, so row 0 reads position 1.
    const QByteArrayView raw = table_->rawFieldAt(index.row() + 1, c.field);
    return c.display ? c.display(raw) : fromCp1252(raw);
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers number rows from 1, matching the table's positions.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < columns_.size() ? QVariant(columns_[section].title) : QVariant();
}

void DbfTableModel::reload()
{
    beginResetModel();
    rows_ = table_ && table_->isOpen() ? table_->count() : 0;
    endResetModel();
}

int DbfTableModel::currentRow() const
{
    if (!table_ || !table_->isOpen() || table_->isAppending() || table_->count() == 0)
        return -1;
    const int position = table_->position();
    // Position 3 of 10 gives row 2; a position outside 1 to count gives -1.
    return position >= 1 && position <= table_->count() ? position - 1 : -1;
}

} // namespace tallyvane
