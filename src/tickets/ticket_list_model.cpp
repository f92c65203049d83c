#include "tickets/ticket_list_model.h"

#include <QFontDatabase>
#include <QListView>

namespace tallyvane {

TicketListModel::TicketListModel(const QStringList *entries, QObject *parent)
    : QAbstractListModel(parent), entries_(entries), rows_(int(entries->size()))
{
}

int TicketListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant TicketListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= entries_->size())
        return {};
    return entries_->at(index.row());
}

void TicketListModel::reset()
{
    beginResetModel();
    rows_ = int(entries_->size());
    endResetModel();
}

void TicketListModel::rowChanged(int row)
{
    if (row >= 0 && row < rows_)
        emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}

void TicketListModel::rowAppended()
{
    beginInsertRows({}, rows_, rows_);
    rows_ = int(entries_->size());
    endInsertRows();
}

void TicketListModel::rowRemoved(int row)
{
    beginRemoveRows({}, row, row);
    rows_ = int(entries_->size());
    endRemoveRows();
}

QListView *makeTicketListView(QWidget *parent, const char *name, TicketListModel *model, int characters, int rows)
{
    auto *list = new QListView(parent);
    list->setObjectName(QLatin1String(name));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(false);
    list->setFont(font);
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::Batched);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setModel(model);
    const QFontMetrics metrics(font);
    list->setMinimumWidth(metrics.horizontalAdvance(QString(characters, u'0')) + 30);
    list->setMinimumHeight(metrics.lineSpacing() * rows);
    return list;
}

} // namespace tallyvane
