// Our tables against an independent xBase reader and writer: the python3-dbf
// package of the system Python (not whatever python3 is first on PATH).

#include "platform/dbf_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <iterator>
#include <string>
#include <variant>
#include <vector>

using namespace tallyvane;

namespace {

// The fixed path selects the system interpreter, where the dbf package is expected, rather than
// whichever python3 comes first on PATH.
const QString SystemPython = QStringLiteral("/usr/bin/python3");
// TALLYVANE_INTEROP_DIR comes from the build and names the folder that holds check_table.py and
// the fixture table.
const QString InteropDir = QStringLiteral(TALLYVANE_INTEROP_DIR);

// Only a zero exit from "import dbf" within 30 seconds counts as available; any other outcome
// makes the test skip rather than fail.
bool pythonDbfAvailable()
{
    QProcess p;
    p.start(SystemPython, {QStringLiteral("-c"), QStringLiteral("import dbf")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The table as check_table.py prints it.
QJsonObject readWithPythonDbf(const QString &tablePath)
{
    // A non-zero exit or a timeout records a failure with the script's stderr and returns an empty
    // object, whose empty arrays then fail the size assertions.
    QProcess p;
    p.start(SystemPython, {InteropDir + QStringLiteral("/check_table.py"), tablePath});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "check_table.py failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError error;
    // The script's output must be one JSON document with "fields" and "records" arrays, and each
    // record holds "deleted" and "values".
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// One value as both sides should see it: a date, text, number, logical or blank.
using Value = std::variant<std::monostate, QDate, QString, double, bool>;

// values holds one entry per field in field order; deleted is applied only after every record has
// been written.
struct Record {
    bool deleted;
    QList<Value> values;
};

struct TableLayout {
    QString file;
    QList<DbfField> fields;
    QList<Record> records;
};

// Each value becomes text, so values of different alternatives can be compared and a failure
// prints readably; a double goes through std::to_string, which gives six decimals.
std::string describe(const Value &v)
{
    if (const auto *d = std::get_if<QDate>(&v))
        return d->toString(Qt::ISODate).toStdString();
    if (const auto *s = std::get_if<QString>(&v))
        return '"' + s->toStdString() + '"';
    if (const auto *n = std::get_if<double>(&v))
        return std::to_string(*n);
    if (const auto *b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    return "blank";
}

// Writes the table through our layer: appended one by one, then the deleted ones
// marked.
void writeWithOurLayer(const QString &path, const TableLayout &layout)
{
    // The index on the first field exists before any record is written, so each append has to keep
    // it current.
    DbfTable::create(path, layout.fields);
    DbfTable::createIndex(path, QStringLiteral("DATETAG"), layout.fields[0].name);
    DbfTable t;
    t.open(path, DbfTable::OpenMode::Exclusive);
    for (const Record &r : layout.records) {
        // Each record starts blank and only non-blank values are set, so a blank value leaves the
        // field as appendBlank made it.
        t.appendBlank();
        for (int i = 0; i < layout.fields.size(); ++i) {
            const QString &name = layout.fields[i].name;
            const Value &v = r.values[i];
            if (const auto *d = std::get_if<QDate>(&v))
                t.setDate(name, *d);
            else if (const auto *s = std::get_if<QString>(&v))
                t.setFieldText(name, *s);
            else if (const auto *n = std::get_if<double>(&v))
                t.setNumber(name, *n);
            else if (const auto *b = std::get_if<bool>(&v))
                t.setLogical(name, *b);
        }
        t.post();
    }
    // Record numbers are 1-based and follow the order of appending, so record i + 1 is
    // layout.records[i].
    for (int i = 0; i < layout.records.size(); ++i) {
        if (layout.records[i].deleted) {
            t.goToRecord(i + 1);
            t.deleteCurrent();
        }
    }
}

// What the other reader returns for a value we stored.
Value fromJson(const QJsonValue &j, char type)
{
    // JSON null is blank for every type; other values are read by field type, and 'C' or any other
    // type is read as text.
    if (j.isNull())
        return {};
    switch (type) {
    case 'D': return QDate::fromString(j.toString(), Qt::ISODate);
    case 'N': return j.toDouble();
    case 'L': return j.toBool();
    default: return j.toString();
    }
}

// Our stored value as the other reader would report it: text padded to the
// width, a blank date as blank.
Value padded(const Value &v, const DbfField &f)
{
    // Text is padded or cut to the field width because the reader returns the whole fixed-width
    // field: "07" in a width-2 field stays "07", and an empty comment of width 40 becomes 40
    // spaces.
    if (const auto *s = std::get_if<QString>(&v))
        return s->leftJustified(f.width, u' ', true);
    // A blank text field reads back as spaces, while a blank date, number or logical stays blank.
    if (std::holds_alternative<std::monostate>(v) && f.type == 'C')
        return QString(f.width, u' ');
    return v;
}

TableLayout drawingLayout()
{
    // A drawing table: a date and six two-character numbers, with one deleted record, a blank
    // date, two blank numbers, and dates on both sides of 2000, in 1999 and 2059.
    TableLayout layout{QStringLiteral("PB545.DBF"), {{QStringLiteral("DRAWDATE"), 'D', 8}}, {}};
    for (int i = 1; i <= 6; ++i)
        layout.fields.append({QStringLiteral("P%1").arg(i), 'C', 2});
    auto row = [](bool deleted, Value date, QStringList numbers) {
        Record r{deleted, {date}};
        for (const QString &n : numbers)
            r.values.append(n.isEmpty() ? Value() : Value(n));
        return r;
    };
    layout.records = {
        row(false, QDate(2003, 1, 8), {"07", "13", "21", "33", "40", "05"}),
        row(false, QDate(1999, 12, 31), {"01", "02", "03", "04", "05", "06"}),
        row(true, QDate(2003, 1, 11), {"09", "18", "27", "36", "45", "54"}),
        row(false, Value(), {"10", "20", "30", "40", "", ""}),
        row(false, QDate(2059, 1, 1), {"49", "48", "47", "46", "45", "44"}),
    };
    return layout;
}

TableLayout winningsLayout()
{
    // The numbers are 15 wide with 2 decimals; the values include a negative fraction,
    // 12345678901.25, which needs 14 characters, non-ASCII text, and blanks.
    return {QStringLiteral("WIN.DBF"),
            {{QStringLiteral("ENTRYDATE"), 'D', 8},
             {QStringLiteral("COMMENT"), 'C', 40},
             {QStringLiteral("WON"), 'N', 15, 2},
             {QStringLiteral("LOST"), 'N', 15, 2}},
            {
                {false, {QDate(2003, 1, 8), QStringLiteral("Powerball, 4 of 5"), 1234.5, 2.0}},
                {true, {QDate(2003, 1, 9), QStringLiteral("entered twice"), 1.0, 0.0}},
                {false, {QDate(2003, 1, 10), QStringLiteral("Caf\u00e9 pool \u20ac"), 0.0, 12345678901.25}},
                {false, {QDate(2003, 1, 10), QString(), -0.5, Value()}},
            }};
}

class DbfInteropTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, which is removed with the fixture along with the
    // tables and indexes written into it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(DbfInteropTest, IndependentReaderSeesOurTables)
{
    // A missing package skips the test rather than failing it.
    if (!pythonDbfAvailable())
        GTEST_SKIP() << "/usr/bin/python3 cannot import dbf (Debian package python3-dbf)";
    for (const TableLayout &layout : {drawingLayout(), winningsLayout()}) {
        SCOPED_TRACE(layout.file.toStdString());
        const QString path = dir.filePath(layout.file);
        writeWithOurLayer(path, layout);
        const QJsonObject seen = readWithPythonDbf(path);

        // Every field descriptor must match exactly: name, type, width and decimals.
        const QJsonArray fields = seen[u"fields"].toArray();
        ASSERT_EQ(fields.size(), layout.fields.size());
        for (int i = 0; i < layout.fields.size(); ++i) {
            const DbfField &f = layout.fields[i];
            const QJsonObject o = fields[i].toObject();
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_EQ(o[u"name"].toString().toStdString(), f.name.toStdString());
            EXPECT_EQ(o[u"type"].toString().toStdString(), std::string(1, f.type));
            EXPECT_EQ(o[u"width"].toInt(), f.width);
            EXPECT_EQ(o[u"decimals"].toInt(), f.decimals);
        }

        const QJsonArray records = seen[u"records"].toArray();
        ASSERT_EQ(records.size(), layout.records.size());
        for (int r = 0; r < layout.records.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "record " << r + 1);
            const QJsonObject o = records[r].toObject();
            // Deleted records are still reported, flagged and in file order, so every written row
            // is seen.
            EXPECT_EQ(o[u"deleted"].toBool(), layout.records[r].deleted);
            const QJsonArray values = o[u"values"].toArray();
            ASSERT_EQ(values.size(), layout.fields.size());
            for (int i = 0; i < layout.fields.size(); ++i) {
                const DbfField &f = layout.fields[i];
                const Value expected = padded(layout.records[r].values[i], f);
                const Value actual = fromJson(values[i], f.type);
                EXPECT_EQ(describe(actual), describe(expected)) << f.name.toStdString();
            }
        }
    }
}

TEST_F(DbfInteropTest, WeReadATableTheIndependentWriterMade)
{
    // The rows make_fixture.py writes, in file order; the 4th is deleted.
    const QString path = dir.filePath(QStringLiteral("FIXTURE.DBF"));
    ASSERT_TRUE(QFile::copy(InteropDir + QStringLiteral("/written_by_python_dbf.dbf"), path));
    // The copy keeps the source file's permissions; giving the owner read and write lets the test
    // append to it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    DbfTable t;
    t.open(path);
    const QList<DbfField> &fields = t.fields();
    const struct { const char *name; char type; int width, decimals; } expectedFields[] = {
        {"DRAWDATE", 'D', 8, 0}, {"P1", 'C', 2, 0}, {"COMMENT", 'C', 20, 0}, {"WON", 'N', 10, 2}, {"PAID", 'L', 1, 0}};
    ASSERT_EQ(fields.size(), int(std::size(expectedFields)));
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expectedFields[i].name);
        EXPECT_EQ(fields[i].name.toStdString(), expectedFields[i].name);
        EXPECT_EQ(fields[i].type, expectedFields[i].type);
        EXPECT_EQ(fields[i].width, expectedFields[i].width);
        EXPECT_EQ(fields[i].decimals, expectedFields[i].decimals);
    }

    const struct {
        int record;
        const char *date;
        QString p1, comment;
        double won;
        const char *paid;
    } rows[] = {
        {1, "01/08/2003", QStringLiteral("07"), QStringLiteral("first"), 1234.5, "T"},
        {2, "12/31/1999", QStringLiteral("42"), QStringLiteral("Caf\u00e9 \u20ac"), -3.25, "F"},
        {3, "", QStringLiteral("  "), QString(), 0, "?"},
        {5, "01/08/2003", QStringLiteral("11"), QStringLiteral("same day"), 0.5, "F"},
    };
    EXPECT_EQ(t.count(), int(std::size(rows)));
    // goToRecord takes physical record numbers and throws TableError for a deleted one.
    EXPECT_THROW(t.goToRecord(4), TableError); // deleted
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "record " << row.record);
        t.goToRecord(row.record);
        EXPECT_EQ(t.dateText(u"DRAWDATE").toStdString(), row.date);
        EXPECT_EQ(t.fieldText(u"P1").toStdString(), row.p1.toStdString());
        EXPECT_EQ(t.fieldText(u"COMMENT").toStdString(), row.comment.leftJustified(20).toStdString());
        EXPECT_DOUBLE_EQ(t.numberValue(u"WON"), row.won);
        EXPECT_EQ(t.fieldText(u"PAID").toStdString(), row.paid);
    }
    // Without an index file the dates still give the order: blank first,
    // the same date in file order.
    std::vector<int> order;
    // recordNumberAt maps positions 1 to count onto physical numbers in date order: the blank
    // record 3, then record 2 from 1999, then records 1 and 5, which share 01/08/2003, in file
    // order.
    for (int position = 1; position <= t.count(); ++position)
        order.push_back(t.recordNumberAt(position));
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 5}));

    // And a record we add is one the table keeps.
    t.appendBlank();
    t.setFieldText(u"COMMENT", QStringLiteral("ours"));
    t.setNumber(u"WON", 7);
    t.post();
    t.close();
    t.open(path);
    // The appended record is physical number 6, after the five records in the file, the deleted
    // one included.
    t.goToRecord(6);
    // The number is right-aligned in the width-10 field with two decimals, so 7 becomes "
    // 7.00" with six spaces in front.
    EXPECT_EQ(t.fieldText(u"WON").toStdString(), "      7.00");
    EXPECT_EQ(t.count(), 5);
}

} // namespace
