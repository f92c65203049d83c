#include "platform/dbf_table_model.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tallyvane;

namespace {

class DbfTableModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("T.DBF"));
        DbfTable::create(path, {{QStringLiteral("DRAWDATE"), 'D', 8}, {QStringLiteral("P1"), 'C', 2}});
        DbfTable::createIndex(path, QStringLiteral("DATETAG"), QStringLiteral("DRAWDATE"));
        table.open(path);
        table.setOrder(1);
        // Added out of date order: the list shows the index order.
        for (const auto &[date, p1] : {std::pair{"2024-01-03", "03"}, {"2024-01-01", "01"}, {"2024-01-02", "02"}}) {
            table.appendBlank();
            table.setDate(u"DRAWDATE", QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
            table.setFieldText(u"P1", QString::fromLatin1(p1));
            table.post();
        }
    }

    QString cell(const DbfTableModel &model, int row, int column)
    {
        return model.data(model.index(row, column)).toString();
    }

    QTemporaryDir dir;
    QString path;
    DbfTable table;
};

TEST_F(DbfTableModelTest, ShowsRowsInIndexOrderWithDatesAsTheyAreShown)
{
    DbfTableModel model(&table, DbfTableModel::allFields(table));
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("01/01/2024"));
    EXPECT_EQ(cell(model, 2, 1), QStringLiteral("03"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("P1"));
}

TEST_F(DbfTableModelTest, ReadingRowsLeavesTheCursorAndAPendingEditAlone)
{
    DbfTableModel model(&table, DbfTableModel::allFields(table));
    table.goToPosition(2);
    table.edit();
    table.setFieldText(u"P1", QStringLiteral("99"));
    for (int row = 0; row < model.rowCount(); ++row)
        (void)cell(model, row, 1);
    EXPECT_EQ(table.position(), 2);
    EXPECT_TRUE(table.isModified());
    EXPECT_EQ(model.currentRow(), 1);
    // The list shows what is stored until the edit is.
    EXPECT_EQ(cell(model, 1, 1), QStringLiteral("02"));
    table.post();
    EXPECT_EQ(cell(model, 1, 1), QStringLiteral("99"));
}

TEST_F(DbfTableModelTest, ReloadFollowsAppendsAndDeletes)
{
    DbfTableModel model(&table, DbfTableModel::allFields(table));
    table.appendBlank();
    EXPECT_EQ(model.currentRow(), -1); // a pending new record has no row yet
    table.setDate(u"DRAWDATE", QDate(2024, 1, 4));
    table.post();
    table.goToPosition(1);
    table.deleteCurrent();
    table.pack();
    model.reload();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("01/02/2024"));
    EXPECT_EQ(cell(model, 2, 0), QStringLiteral("01/04/2024"));
    // A row past the end reads nothing instead of another record.
    EXPECT_FALSE(model.data(model.index(5, 0)).isValid());
}

} // namespace
