#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace tallyvane {

// A read-only view of a list of ticket entries that lives elsewhere (the
// editor's full or filtered list), so 99,999 tickets are shown without a
// copy and a change tells the view only the rows it touched.
class TicketListModel final : public QAbstractListModel {
public:
    explicit TicketListModel(const QStringList *entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Call after the list changed in these ways.
    void reset();
    void rowChanged(int row);
    void rowAppended();
    void rowRemoved(int row);

private:
    const QStringList *entries_;
    int rows_ = 0;
};

} // namespace tallyvane
