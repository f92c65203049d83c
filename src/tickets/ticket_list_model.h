#pragma once

#include <QAbstractListModel>
#include <QStringList>

class QListView;
class QWidget;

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

// A list view of ticket lines over such a model: fixed-width type, one row
// height for all (a long list scrolls without measuring each line), read-only
// with one line selected, wide enough for `characters` and tall enough for
// `rows` lines.
QListView *makeTicketListView(QWidget *parent, const char *name, TicketListModel *model, int characters = 42,
                              int rows = 14);

} // namespace tallyvane
