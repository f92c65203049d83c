#pragma once

#include "platform/dbf_table.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace tallyvane {

// A read-only list of a table's visible records in its current order, for a
// QTableView. Rows are read from the table only when the view asks for them,
// so a table of a million records opens and scrolls without loading them.
// Reading a row never moves the table's cursor or touches a pending edit.
class DbfTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        int field = 0;  // index of the field in the table
        QString title;  // header text
        // The text shown for the stored bytes; the stored text when empty.
        std::function<QString(QByteArrayView raw)> display;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    DbfTableModel(const DbfTable *table, QList<Column> columns, QObject *parent = nullptr);

    // One column per field, stored text as is; date fields as "mm/dd/yyyy".
    static QList<Column> allFields(const DbfTable &table);
    static QString dateDisplay(QByteArrayView raw);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a store, delete, pack or import: the rows are read anew.
    void reload();
    // The row of the table's current stored record; -1 when the table is
    // empty or a new record is pending.
    int currentRow() const;

private:
    const DbfTable *table_;
    QList<Column> columns_;
    int rows_ = 0;
};

} // namespace tallyvane
