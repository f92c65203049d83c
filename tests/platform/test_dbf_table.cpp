/*
 * Exercises DbfTable through a gtest fixture that builds dBASE III style tables in a temporary
 * directory. Most tests call makeDrawingTable to create a three-field drawing table with a DATETAG
 * index on its date, reopen it, move the cursor, and read the order back with walk. walk collects
 * the P1 tag of each record. The cases cover the raw byte layout, field formatting, and same-date
 * ordering by record number. They also cover cursor positions and end flags, how moves and cancel
 * end pending edits, when an index is trusted or rebuilt, locking between openers and processes,
 * and read-only files. Results are checked against the raw file bytes or a freshly opened
 * DbfTable, so what reached the disk is verified, not only the open object's view.
 */
#include "platform/dbf_table.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace tallyvane;

namespace {

// One record for a drawing table; appendRow passes both strings to setFieldText as Latin-1, so an
// empty date leaves DRAWDATE blank.
struct Row {
    const char *date; // ISO, "" for blank
    const char *tag;  // stored in P1, identifies the record in walks
};


// An 8-wide date plus two 2-wide character fields: each record is 1 deletion byte + 8 + 2 + 2 = 13
// bytes, and the header is 32 + 3 × 32 + 1 = 129 bytes, the figures the file-size checks below
// use.
QList<DbfField> drawingFields()
{
    return {{QStringLiteral("DRAWDATE"), 'D', 8}, {QStringLiteral("P1"), 'C', 2}, {QStringLiteral("P2"), 'C', 2}};
}

// Stores one row: appendBlank opens a pending append, the sets fill its buffer, and post writes it
// and leaves the cursor on it in the current order, so callers may read position() right after.
void appendRow(DbfTable &t, const Row &row)
{
    t.appendBlank();
    t.setFieldText(u"DRAWDATE", QString::fromLatin1(row.date));
    t.setFieldText(u"P1", QString::fromLatin1(row.tag));
    t.post();
}

// Raw stored text, still padded to the field width, so a 2-wide P1 holding "a" reads "a ".
std::string text(const DbfTable &t, QStringView field)
{
    return t.fieldText(field).toStdString();
}

// P1 with padding trimmed; this is the tag that the order checks compare.
std::string tag(const DbfTable &t)
{
    return t.fieldText(u"P1").trimmed().toStdString();
}

// The P1 tags in the current order, oldest first.
std::vector<std::string> walk(DbfTable &t)
{
    std::vector<std::string> out;
    // skip(1) on the last record leaves the cursor there, so without the atEnd break this loop
    // would never end. The count() guard makes an empty table give an empty list.
    for (t.first(); t.count() > 0; t.skip(1)) {
        out.push_back(tag(t));
        if (t.atEnd())
            break;
    }
    return out;
}

using Tags = std::vector<std::string>;

// Builds an expected tag list from literals, so a whole order compares in one EXPECT_EQ.
Tags tags(std::initializer_list<const char *> list)
{
    return Tags(list.begin(), list.end());
}

// Each test gets its own QTemporaryDir, removed with the fixture, so no test sees another's
// tables.
class DbfTableTest : public ::testing::Test {
protected:
    // Stops the test before any file work, since every path below lives in this directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A drawing table with a DATETAG index, filled through appendBlank/post.
    void makeDrawingTable(const QString &tablePath, const QList<Row> &rows)
    {
        // The table and its DATETAG index keyed on DRAWDATE exist before any row; the rows then
        // arrive one post at a time, so each store keeps the index up to date.
        DbfTable::create(tablePath, drawingFields());
        DbfTable::createIndex(tablePath, QStringLiteral("DATETAG"), QStringLiteral("DRAWDATE"));
        DbfTable t;
        t.open(tablePath);
        for (const Row &r : rows)
            appendRow(t, r);
        t.close();
    }

    // Opens and closes the table; true when the index file was left alone,
    // which it is only when it was trusted and nothing changed.
    bool indexLeftAlone()
    {
        // A fixed past modification time; any rewrite of the index by open or close moves the
        // timestamp to now, and the comparison below fails.
        const QDateTime old(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
        {
            QFile f(nsx);
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            EXPECT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        DbfTable t;
        t.open(path);
        t.close();
        // Only an untouched file keeps exactly the planted time; even rewriting identical bytes
        // changes it.
        return QFileInfo(nsx).lastModified() == old;
    }

    QTemporaryDir dir;
    // Every fixture table is PB545.DBF, the name the error-message checks expect.
    QString path = dir.filePath(QStringLiteral("PB545.DBF"));
    // The index shares the table's base name with an NSX extension, which indexPathFor is checked
    // to produce.
    QString nsx = dir.filePath(QStringLiteral("PB545.NSX"));
    // Dates out of order with ties: DATETAG order is b e d a c.
    const QList<Row> mixed = {{"2003-01-05", "a"}, {"2003-01-01", "b"}, {"2003-01-05", "c"},
                              {"2003-01-03", "d"}, {"2003-01-01", "e"}};
};

TEST_F(DbfTableTest, FileHasTheDbase3Layout)
{
    // Names are given in mixed case; the descriptor check shows "entrydate" stored upper-cased as
    // ENTRYDATE.
    const QList<DbfField> fields = {{QStringLiteral("entrydate"), 'D', 8},
                                    {QStringLiteral("COMMENT"), 'C', 40},
                                    {QStringLiteral("WON"), 'N', 15, 2},
                                    {QStringLiteral("PAID"), 'L', 1}};
    DbfTable::create(path, fields);
    const QByteArray empty = test::fileBytes(path);
    // An empty table is the 32-byte header, one 32-byte descriptor per field, the 0x0D terminator
    // and the 0x1A end byte: 32 + 128 + 1 + 1 = 162.
    EXPECT_EQ(empty.size(), 32 + 4 * 32 + 1 + 1);
    EXPECT_EQ(empty.back(), '\x1A');
    {
        DbfTable t;
        t.open(path);
        t.appendBlank();
        // Month/day/year input: 03/04/2005 is stored as 20050304.
        t.setFieldText(u"ENTRYDATE", QStringLiteral("03/04/2005"));
        t.setFieldText(u"COMMENT", QStringLiteral("first"));
        t.setNumber(u"WON", 1234.5);
        t.setLogical(u"PAID", true);
        t.post();
        // The second record is deleted after posting; deleteCurrent marks it '*' in place, so it
        // still occupies file space below.
        t.appendBlank();
        t.setFieldText(u"COMMENT", QStringLiteral("gone"));
        t.post();
        t.deleteCurrent();
    }
    const QByteArray b = test::fileBytes(path);
    // 161 = header + descriptors + terminator; 65 = deletion byte + 8 + 40 + 15 + 1.
    const int headerLength = 32 + 4 * 32 + 1;
    const int recordLength = 1 + 8 + 40 + 15 + 1;
    ASSERT_EQ(b.size(), headerLength + 2 * recordLength + 1);
    const QDate today = QDate::currentDate();
    // Byte 0 is the version byte; bytes 1–3 hold the last-update date as years since 1900, month
    // and day, hence the comparison with today.
    EXPECT_EQ(quint8(b[0]), 0x03);
    EXPECT_EQ(quint8(b[1]) + 1900, today.year());
    EXPECT_EQ(quint8(b[2]), today.month());
    EXPECT_EQ(quint8(b[3]), today.day());
    // Bytes 4–7 hold the record count, little-endian; the deleted record still counts (2).
    EXPECT_EQ(b.mid(4, 4), QByteArray("\x02\x00\x00\x00", 4));
    // 16-bit little-endian values: low byte plus high byte shifted left 8.
    EXPECT_EQ(quint8(b[8]) | quint8(b[9]) << 8, headerLength);
    EXPECT_EQ(quint8(b[10]) | quint8(b[11]) << 8, recordLength);

    // Descriptor i starts at 32 + 32·i: name NUL-padded to 11 bytes, type at 11, width at 16,
    // decimals at 17.
    const struct { const char *name; char type; int width, decimals; } descriptors[] = {
        {"ENTRYDATE", 'D', 8, 0}, {"COMMENT", 'C', 40, 0}, {"WON", 'N', 15, 2}, {"PAID", 'L', 1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(descriptors[i].name);
        const QByteArray desc = b.mid(32 + 32 * i, 32);
        EXPECT_EQ(desc.left(11), QByteArray(descriptors[i].name).leftJustified(11, '\0'));
        EXPECT_EQ(desc[11], descriptors[i].type);
        EXPECT_EQ(quint8(desc[16]), descriptors[i].width);
        EXPECT_EQ(quint8(desc[17]), descriptors[i].decimals);
    }
    EXPECT_EQ(b[headerLength - 1], '\x0D');
    // Live record: space flag, date, comment padded to 40 (5 + 35), number right-aligned in 15
    // with two decimals, then T.
    EXPECT_EQ(b.mid(headerLength, recordLength),
              " 20050304first" + QByteArray(35, ' ') + "        1234.50T");
    // Deleted record: '*', a blank date of 8 spaces, the comment, a blank number and a blank
    // logical.
    EXPECT_EQ(b.mid(headerLength + recordLength, recordLength),
              "*        gone" + QByteArray(36, ' ') + QByteArray(15, ' ') + " ");
    EXPECT_EQ(b.back(), '\x1A');
}

TEST_F(DbfTableTest, FieldValuesRoundTripPaddedToWidth)
{
    // P1 is here only for its width of 2, to show truncation.
    DbfTable::create(path, {{QStringLiteral("ENTRYDATE"), 'D', 8},
                            {QStringLiteral("COMMENT"), 'C', 40},
                            {QStringLiteral("WON"), 'N', 15, 2},
                            {QStringLiteral("P1"), 'C', 2},
                            {QStringLiteral("PAID"), 'L', 1}});
    // Case i is appended alone, so it is record i + 1. Numbers take the descriptor's 2 decimals,
    // right-aligned ("-3" becomes "          -3.00"), and an empty input blanks the field. P1
    // "123" is cut to "12". Two-digit years split at 60/59: 60 gives 1960 and 59 gives 2059. ISO
    // input is accepted, and "t" is stored as T.
    const struct {
        const char16_t *field;
        QString input;
        QString text;     // fieldText after reopening
        QString dateText; // for the date field
    } cases[] = {
        {u"WON", QStringLiteral("1234.5"), QStringLiteral("        1234.50"), {}},
        {u"WON", QStringLiteral("-3"), QStringLiteral("          -3.00"), {}},
        {u"WON", QStringLiteral("12345678901.5"), QStringLiteral(" 12345678901.50"), {}},
        {u"WON", QString(), QString(15, u' '), {}},
        {u"P1", QStringLiteral("7"), QStringLiteral("7 "), {}},
        {u"P1", QStringLiteral("123"), QStringLiteral("12"), {}},
        {u"COMMENT", QStringLiteral("Caf\u00e9 \u20ac5"), QStringLiteral("Caf\u00e9 \u20ac5").leftJustified(40), {}},
        {u"ENTRYDATE", QStringLiteral("1/2/2003"), QStringLiteral("20030102"), QStringLiteral("01/02/2003")},
        {u"ENTRYDATE", QStringLiteral("12/31/60"), QStringLiteral("19601231"), QStringLiteral("12/31/1960")},
        {u"ENTRYDATE", QStringLiteral("01/01/59"), QStringLiteral("20590101"), QStringLiteral("01/01/2059")},
        {u"ENTRYDATE", QStringLiteral("2003-01-02"), QStringLiteral("20030102"), QStringLiteral("01/02/2003")},
        {u"ENTRYDATE", QString(), QString(8, u' '), QString()},
        {u"PAID", QStringLiteral("t"), QStringLiteral("T"), {}},
        {u"PAID", QStringLiteral("F"), QStringLiteral("F"), {}},
    };
    {
        // Written in one session and reopened, so the checks read what reached the file, not
        // buffers.
        DbfTable t;
        t.open(path);
        for (const auto &c : cases) {
            t.appendBlank();
            t.setFieldText(c.field, c.input);
            t.post();
        }
    }
    DbfTable t;
    t.open(path);
    ASSERT_EQ(t.count(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString() + " <- " + c.input.toStdString());
        t.goToRecord(i + 1);
        EXPECT_EQ(text(t, c.field), c.text.toStdString());
        // dateText turns stored YYYYMMDD into MM/DD/YYYY; a blank date gives an empty string, not
        // spaces.
        if (QStringView(c.field) == u"ENTRYDATE") {
            EXPECT_EQ(t.dateText(c.field).toStdString(), c.dateText.toStdString());
        }
    }
    // Typed readers: record 1 holds WON 1234.5, record 8 the date from "1/2/2003", and record 13
    // PAID from lower-case "t".
    t.goToRecord(1);
    EXPECT_DOUBLE_EQ(t.numberValue(u"WON"), 1234.5);
    t.goToRecord(8);
    EXPECT_EQ(t.dateValue(u"ENTRYDATE"), QDate(2003, 1, 2));
    t.goToRecord(13);
    EXPECT_TRUE(t.logicalValue(u"PAID"));
    // Lookup ignores case; an unknown name throws from both fieldWidth and fieldText.
    EXPECT_EQ(t.fieldWidth(u"WON"), 15);
    EXPECT_EQ(t.fieldWidth(u"won"), 15);
    EXPECT_THROW(t.fieldWidth(u"NOPE"), TableError);
    EXPECT_THROW(t.fieldText(u"NOPE"), TableError);

    // February 30 is no date, "abc" no number, and 1e20 needs more than 15 characters; each throws
    // without changing the buffer, so isModified stays false.
    t.edit();
    EXPECT_THROW(t.setFieldText(u"ENTRYDATE", QStringLiteral("2/30/2003")), TableError);
    EXPECT_THROW(t.setFieldText(u"WON", QStringLiteral("abc")), TableError);
    EXPECT_THROW(t.setNumber(u"WON", 1e20), TableError);
    EXPECT_FALSE(t.isModified());
    t.cancel();
}

TEST_F(DbfTableTest, SameDateOrderFollowsAdditionThroughEditsDeletesAndPack)
{
    makeDrawingTable(path, mixed);
    DbfTable t;
    t.open(path);
    // Date first, ties by record number: b(2) and e(5) on 01-01, d(4) on 01-03, a(1) and c(3) on
    // 01-05.
    EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));

    // d moves onto a later date: it ties with a and c but was added after them.
    t.goToRecord(4);
    t.edit();
    t.setFieldText(u"DRAWDATE", QStringLiteral("01/05/2003"));
    t.post();
    // post leaves the cursor on the edited record at its new place, position 5 of b e a c d.
    EXPECT_EQ(tag(t), "d");
    EXPECT_EQ(t.position(), 5);
    // a moves back: it ties with b and e and was added before them.
    t.goToRecord(1);
    t.edit();
    t.setFieldText(u"DRAWDATE", QStringLiteral("01/01/2003"));
    t.post();
    // a, record 1, now sorts ahead of the 01-01 ties b(2) and e(5).
    EXPECT_EQ(t.position(), 1);
    EXPECT_EQ(walk(t), tags({"a", "b", "e", "c", "d"}));

    t.goToRecord(2); // b
    // Deleting b makes the next record in order, e, current.
    t.deleteCurrent();
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(tag(t), "e");
    EXPECT_EQ(walk(t), tags({"a", "e", "c", "d"}));

    t.pack();
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(walk(t), tags({"a", "e", "c", "d"}));
    // Records are numbered anew without the gap: e was 5th and is now 4th.
    const char *byNumber[] = {"a", "c", "d", "e"};
    // Record numbers follow the physical order a c d e, so number 5 no longer exists.
    for (int r = 1; r <= 4; ++r) {
        t.goToRecord(r);
        EXPECT_EQ(tag(t), byNumber[r - 1]) << "record " << r;
        EXPECT_EQ(t.recordNumber(), r);
    }
    EXPECT_THROW(t.goToRecord(5), TableError);
    t.goToRecord(4);
    // e, record 4, is second in the order a e c d.
    EXPECT_EQ(t.position(), 2);

    // A tie appended after the pack goes after the existing same-date records.
    appendRow(t, {"2003-01-01", "f"});
    // f is record 5, after a(1) and e(4) among the 01-01 ties: position 3.
    EXPECT_EQ(t.position(), 3);
    t.close();
    // 129 + 5 × 13 + 1 = 195 bytes, so the packed file holds no deleted record.
    EXPECT_EQ(test::fileBytes(path).size(), 32 + 3 * 32 + 1 + 5 * 13 + 1);
    t.open(path);
    EXPECT_EQ(walk(t), tags({"a", "e", "f", "c", "d"}));
}

TEST_F(DbfTableTest, MovesSetPositionAndFlags)
{
    makeDrawingTable(path, mixed); // order b e d a c
    DbfTable t;
    t.open(path);
    // An index present at open is selected: order 1 is DATETAG, and order 0 is file order.
    ASSERT_EQ(t.order(), 1);
    ASSERT_EQ(t.indexTag().toStdString(), "DATETAG");
    ASSERT_EQ(t.count(), 5);

    t.first();
    EXPECT_TRUE(t.atBegin());
    EXPECT_FALSE(t.atEnd());
    EXPECT_EQ(t.position(), 1);
    t.last();
    EXPECT_TRUE(t.atEnd());
    EXPECT_FALSE(t.atBegin());
    EXPECT_EQ(t.position(), 5);
    EXPECT_EQ(tag(t), "c");

    // From position "from", skip n; moves past either end clamp to 1 or 5, and skip(0) stays.
    // Example: from 3, skip 10 lands on 5 with atEnd set.
    const struct { int from, n, to; bool begin, end; } skips[] = {
        {1, 1, 2, false, false}, {2, 3, 5, false, true}, {5, 1, 5, false, true},
        {3, 10, 5, false, true}, {3, -2, 1, true, false}, {1, -1, 1, true, false},
        {4, -10, 1, true, false}, {2, 0, 2, false, false},
    };
    for (const auto &s : skips) {
        SCOPED_TRACE(testing::Message() << "skip " << s.n << " from " << s.from);
        t.goToPosition(s.from);
        t.skip(s.n);
        EXPECT_EQ(t.position(), s.to);
        EXPECT_EQ(t.atBegin(), s.begin);
        EXPECT_EQ(t.atEnd(), s.end);
    }
    // Newest first, the way the analyses read.
    Tags newest;
    // skip(-1) at position 1 stays there, so this backward walk must break on atBegin.
    for (t.last();; t.skip(-1)) {
        newest.push_back(tag(t));
        if (t.atBegin())
            break;
    }
    EXPECT_EQ(newest, tags({"c", "a", "d", "e", "b"}));

    t.goToRecord(4); // d
    // d is record 4 but third by date; after setOrder(0) the same record stays current at physical
    // position 4.
    EXPECT_EQ(t.position(), 3);
    EXPECT_EQ(t.dateText(u"DRAWDATE").toStdString(), "01/03/2003");
    t.setOrder(0);
    EXPECT_EQ(t.position(), 4); // same record, physical order
    EXPECT_EQ(walk(t), tags({"a", "b", "c", "d", "e"}));
    t.setOrder(1);

    // Deleting hides the record at once; the next one becomes current,
    // the previous one when the last was deleted.
    t.goToRecord(4);
    // Record 4 is d at position 3; after the delete, a is current, and record 4 can no longer be
    // reached.
    t.deleteCurrent();
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(tag(t), "a");
    EXPECT_THROW(t.goToRecord(4), TableError);
    t.last();
    // c was last, so the previous record, a, becomes current.
    t.deleteCurrent();
    EXPECT_EQ(tag(t), "a");
    EXPECT_EQ(walk(t), tags({"b", "e", "a"}));
    EXPECT_THROW(t.goToPosition(4), TableError);
    // Record numbers outside 1..5 throw; 6 never existed.
    EXPECT_THROW(t.goToRecord(0), TableError);
    EXPECT_THROW(t.goToRecord(6), TableError);
    t.close();
    // Deletions persist through close and open.
    t.open(path);
    EXPECT_EQ(t.count(), 3);

    DbfTable empty;
    const QString emptyPath = dir.filePath(QStringLiteral("EMPTY.DBF"));
    makeDrawingTable(emptyPath, {});
    empty.open(emptyPath);
    // On an empty table first() gives position 0 with both flags set, skip stays at end, fields
    // read as blanks of their width, and edit throws.
    empty.first();
    EXPECT_TRUE(empty.atBegin());
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.position(), 0);
    empty.skip(1);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(text(empty, u"P1"), "  ");
    EXPECT_THROW(empty.edit(), TableError);
}

TEST_F(DbfTableTest, BeginAndEndFollowThePositionHoweverTheCursorGotThere)
{
    using Move = std::function<void(DbfTable &)>;
    // Each case rebuilds the table, makes one move, then checks the position and flags; the flags
    // must follow the position whichever call set it.
    const struct {
        const char *name;
        Move move;
        int position;
        bool begin, end;
    } cases[] = {
        // order b e d a c; records a=1 b=2 c=3 d=4 e=5
        {"open", [](DbfTable &) {}, 1, true, false},
        {"first", [](DbfTable &t) { t.first(); }, 1, true, false},
        {"last", [](DbfTable &t) { t.last(); }, 5, false, true},
        {"skip onto the last", [](DbfTable &t) { t.goToPosition(4); t.skip(1); }, 5, false, true},
        {"skip past the last", [](DbfTable &t) { t.goToPosition(2); t.skip(7); }, 5, false, true},
        {"skip back onto the first", [](DbfTable &t) { t.goToPosition(2); t.skip(-1); }, 1, true, false},
        {"go to the last position", [](DbfTable &t) { t.goToPosition(5); }, 5, false, true},
        {"go to the first position", [](DbfTable &t) { t.last(); t.goToPosition(1); }, 1, true, false},
        {"go to the last record", [](DbfTable &t) { t.goToRecord(3); }, 5, false, true},
        {"go to a middle record", [](DbfTable &t) { t.goToRecord(4); }, 3, false, false},
        {"store a new newest record", [](DbfTable &t) { appendRow(t, {"2003-01-09", "n"}); }, 6, false, true},
        {"store a new oldest record", [](DbfTable &t) { appendRow(t, {"2002-12-31", "n"}); }, 1, true, false},
        {"store a correction that makes the oldest the newest",
         [](DbfTable &t) {
             // b, the oldest, moved to 02/01 becomes newest; the cursor follows it to position 5.
             t.first();
             t.edit();
             t.setFieldText(u"DRAWDATE", QStringLiteral("02/01/2003"));
             t.post();
         },
         5, false, true},
        {"delete the last", [](DbfTable &t) { t.last(); t.deleteCurrent(); }, 4, false, true},
        {"delete the first", [](DbfTable &t) { t.first(); t.deleteCurrent(); }, 1, true, false},
        {"import newer records",
         [](DbfTable &t) {
             // blankRecord gives a record-length buffer, putField writes field 0 (DRAWDATE) as
             // stored text, and appendRecords leaves the cursor on the last record it stored, here
             // the newest at position 6.
             QByteArray record = t.blankRecord();
             t.putField(record, 0, "20030110");
             t.appendRecords({record});
         },
         6, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeDrawingTable(path, mixed);
        DbfTable t;
        t.open(path);
        c.move(t);
        EXPECT_EQ(t.position(), c.position);
        EXPECT_EQ(t.atBegin(), c.begin);
        EXPECT_EQ(t.atEnd(), c.end);
        // A new record pending there is at neither end; dropped, the flags are back.
        t.appendBlank();
        EXPECT_FALSE(t.atBegin());
        EXPECT_FALSE(t.atEnd());
        t.cancel();
        EXPECT_EQ(t.atBegin(), c.begin);
        EXPECT_EQ(t.atEnd(), c.end);
    }
}

TEST_F(DbfTableTest, SkippingFromANewRecordStartsWhereItIsStoredOrAfterTheLast)
{
    // A new record with changes is posted by the skip, which starts from its stored place; one
    // left blank is dropped and the skip starts just past the last record.
    const struct {
        const char *name;
        const char *date; // of the new record, nullptr to leave it blank
        int n;
        const char *lands; // the tag of the record the skip lands on
        int count;
    } cases[] = {
        // order b e d a c; a new record of 01/02 goes between e and d.
        {"stored, forward", "2003-01-02", 1, "d", 6},
        {"stored, back", "2003-01-02", -1, "e", 6},
        {"stored as the newest, forward", "2003-01-09", 1, "n", 6},
        {"dropped, forward", nullptr, 1, "c", 5},
        {"dropped, back", nullptr, -1, "c", 5},
        {"dropped, two back", nullptr, -2, "a", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeDrawingTable(path, mixed);
        DbfTable t;
        t.open(path); // on b, the oldest: the start does not count
        t.appendBlank();
        if (c.date) {
            t.setFieldText(u"DRAWDATE", QString::fromLatin1(c.date));
            t.setFieldText(u"P1", QStringLiteral("n"));
        }
        // For the dropped cases, -1 from past the end lands on c (5), -2 on a (4), and +1 clamps
        // to c.
        t.skip(c.n);
        EXPECT_FALSE(t.isEditing());
        EXPECT_EQ(t.count(), c.count);
        EXPECT_EQ(tag(t), c.lands);
    }

    // The first record of an empty table, stored by a move: both ends.
    const QString emptyPath = dir.filePath(QStringLiteral("EMPTY.DBF"));
    makeDrawingTable(emptyPath, {});
    DbfTable empty;
    empty.open(emptyPath);
    empty.appendBlank();
    empty.setFieldText(u"P1", QStringLiteral("f"));
    // The skip stores f; as the only record it is both first and last.
    empty.skip(1);
    EXPECT_EQ(empty.count(), 1);
    EXPECT_EQ(tag(empty), "f");
    EXPECT_TRUE(empty.atBegin());
    EXPECT_TRUE(empty.atEnd());
}

TEST_F(DbfTableTest, RecordNumbersOfListedPositionsOutlastAStore)
{
    makeDrawingTable(path, mixed); // order b e d a c
    DbfTable t;
    t.open(path);
    // recordNumberAt maps a position in the current order to a record number without moving;
    // positions outside 1..count give 0.
    const int d = t.recordNumberAt(3);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(t.recordNumberAt(0), 0);
    EXPECT_EQ(t.recordNumberAt(6), 0);
    // A new oldest record moves every row down one; d is found by its record.
    t.appendBlank();
    t.setFieldText(u"DRAWDATE", QStringLiteral("12/31/2002"));
    t.post();
    // The new oldest record pushes d from position 3 to 4, but its saved record number still finds
    // it.
    EXPECT_EQ(t.recordNumberAt(4), d);
    t.goToRecord(d);
    EXPECT_EQ(tag(t), "d");
    EXPECT_EQ(t.position(), 4);
}

TEST_F(DbfTableTest, EveryMoveEndsAPendingEdit)
{
    // Each move, close included, must end an edit or pending append: unchanged buffers are
    // dropped, changed ones posted first.
    const std::pair<const char *, std::function<void(DbfTable &)>> moves[] = {
        {"first", [](DbfTable &t) { t.first(); }},
        {"last", [](DbfTable &t) { t.last(); }},
        {"skip", [](DbfTable &t) { t.skip(1); }},
        {"skip back", [](DbfTable &t) { t.skip(-1); }},
        {"go to record", [](DbfTable &t) { t.goToRecord(1); }},
        {"go to position", [](DbfTable &t) { t.goToPosition(3); }},
        {"close", [](DbfTable &t) { t.close(); }},
    };
    for (const auto &[name, move] : moves) {
        SCOPED_TRACE(name);
        makeDrawingTable(path, mixed);
        // Snapshot proving the unchanged round writes nothing, not even the header's date or
        // count.
        const QByteArray before = test::fileBytes(path);

        // Unchanged buffers are discarded: the file is not touched.
        {
            DbfTable t;
            t.open(path);
            t.goToRecord(2);
            t.edit();
            move(t);
            EXPECT_FALSE(t.isEditing());
            // After close the table is shut, so the append half runs only for cursor moves.
            if (t.isOpen()) {
                t.appendBlank();
                EXPECT_TRUE(t.isAppending());
                move(t);
                EXPECT_FALSE(t.isEditing());
            }
        }
        EXPECT_EQ(test::fileBytes(path), before);

        // Changed buffers are stored before the move.
        {
            DbfTable t;
            t.open(path);
            t.goToRecord(2);
            t.edit();
            t.setFieldText(u"P2", QStringLiteral("99"));
            EXPECT_TRUE(t.isModified());
            move(t);
            if (t.isOpen()) {
                t.appendBlank();
                // Once the move posts it, n on 01/02 lands between e and d.
                t.setFieldText(u"DRAWDATE", QStringLiteral("01/02/2003"));
                t.setFieldText(u"P1", QStringLiteral("n"));
                move(t);
            }
        }
        DbfTable t;
        t.open(path);
        t.goToRecord(2);
        EXPECT_EQ(text(t, u"P2"), "99");
        // Only the close case skipped the append, leaving 5 records; the others stored n as a
        // sixth.
        const bool reopened = std::string(name) != "close";
        EXPECT_EQ(t.count(), reopened ? 6 : 5);
        if (reopened) {
            EXPECT_EQ(walk(t), tags({"b", "e", "n", "d", "a", "c"}));
        }
    }
}

TEST_F(DbfTableTest, CancelDropsTheBufferAndAPendingAppend)
{
    makeDrawingTable(path, mixed);
    DbfTable t;
    t.open(path);
    t.goToRecord(1);
    t.edit();
    t.setFieldText(u"P1", QStringLiteral("zz"));
    EXPECT_EQ(text(t, u"P1"), "zz"); // reads see the buffer
    t.cancel();
    EXPECT_EQ(text(t, u"P1"), "a ");

    t.appendBlank();
    t.setFieldText(u"P1", QStringLiteral("x"));
    // A pending append already has the next number, 6, but count excludes it until posted.
    EXPECT_EQ(t.recordNumber(), 6);
    EXPECT_EQ(t.count(), 5);
    t.cancel();
    EXPECT_EQ(t.count(), 5);
    // Deleting a pending append drops it; no stored record is deleted.
    t.appendBlank();
    t.setFieldText(u"P1", QStringLiteral("x"));
    t.deleteCurrent();
    EXPECT_EQ(t.count(), 5);
    t.close();
    t.open(path);
    EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
}

TEST_F(DbfTableTest, PostedRecordsAreOnDiskForAnotherReader)
{
    makeDrawingTable(path, mixed);
    DbfTable writer;
    writer.open(path);
    appendRow(writer, {"2002-12-31", "y"});
    writer.goToRecord(1);
    writer.edit();
    writer.setFieldText(u"P2", QStringLiteral("42"));
    writer.post();

    const QByteArray b = test::fileBytes(path);
    // Byte 4, the low byte of the record count, is updated by each post: 6 after one append.
    EXPECT_EQ(quint8(b[4]), 6);
    // 129 + 6 × 13 + 1 = 208, with the end byte still last.
    EXPECT_EQ(b.size(), 32 + 3 * 32 + 1 + 6 * 13 + 1);
    EXPECT_EQ(b.back(), '\x1A');

    // A second DbfTable reads the file anew: y is oldest, so it is current on open, and record 1
    // shows the edited P2.
    DbfTable reader;
    reader.open(path);
    EXPECT_EQ(reader.count(), 6);
    EXPECT_EQ(text(reader, u"P1"), "y ");
    reader.goToRecord(1);
    EXPECT_EQ(text(reader, u"P2"), "42");
}

TEST_F(DbfTableTest, IndexFileIsWrittenAndTrustedOnReopen)
{
    makeDrawingTable(path, mixed);
    const QByteArray index = test::fileBytes(nsx);
    // The index file starts with the table's own 8-byte signature.
    ASSERT_TRUE(index.startsWith(QByteArray("TVNSX\x1A\0\0", 8)));
    EXPECT_EQ(DbfTable::indexPathFor(path), nsx);
    // An index that matches its table is neither rewritten on open nor on close.
    EXPECT_TRUE(indexLeftAlone());

    DbfTable t;
    t.open(path);
    EXPECT_TRUE(t.hasIndex());
    EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
    t.close();
    // Walking and closing still leave the index bytes as they were.
    EXPECT_EQ(test::fileBytes(nsx), index);
}

TEST_F(DbfTableTest, UntrustedIndexIsRebuiltAndForeignOneLeftAlone)
{
    // An index of another table with the same shape: sound in itself, wrong here.
    const QString twinPath = dir.filePath(QStringLiteral("TWIN.DBF"));
    // TWIN has six records of the same fields, so its index is well formed for six records but
    // orders them differently.
    makeDrawingTable(twinPath, {{"2003-02-01", "a"}, {"2003-01-01", "b"}, {"2003-03-01", "c"},
                                {"2003-01-01", "d"}, {"2003-01-01", "e"}, {"2003-01-01", "f"}});
    const QByteArray twin = test::fileBytes(DbfTable::indexPathFor(twinPath));
    makeDrawingTable(path, mixed);
    // The five-record index, saved before f is appended.
    const QByteArray fewer = test::fileBytes(nsx);
    {
        DbfTable t;
        t.open(path);
        appendRow(t, {"2003-01-02", "f"});
    }
    const QByteArray table = test::fileBytes(path);
    const QByteArray good = test::fileBytes(nsx);
    // Our own format, current and sound, but in the order of another field.
    DbfTable::createIndex(path, QStringLiteral("DATETAG"), QStringLiteral("P1"));
    const QByteArray byP1 = test::fileBytes(nsx);
    // A fixed seed gives the same noise bytes on every run.
    std::mt19937 rng(7);
    QByteArray noise(300, '\0');
    for (char &c : noise)
        c = char(rng());
    // Laid out like a paged index of another program: header, tag name, key.
    QByteArray otherProgram(1024, '\0');
    otherProgram.replace(0, 4, QByteArray("\x01\x02\x00\x04", 4));
    otherProgram.replace(64, 16, QByteArray("DATETAG\0DRAWDATE", 16));

    // Own-format indexes that do not fit (foreign false) are rebuilt and written back. Files not
    // in this format (foreign true) are worked around, and their bytes are kept unchanged.
    const struct {
        const char *name;
        QByteArray index;
        bool foreign;
    } cases[] = {
        {"stale: written before the last append", fewer, false},
        {"same shape, another table's order", twin, false},
        {"entry changed", QByteArray(good).replace(good.size() - 4, 1, "\x03"), false},
        {"entries cut short", good.left(good.size() - 4), false},
        {"unknown key field", QByteArray(good).replace(24, 8, QByteArray("NOFIELD\0", 8)), false},
        {"keyed on another field", byP1, false},
        {"random bytes", noise, true},
        {"another program's index", otherProgram, true},
        {"a later version of ours", QByteArray(good).replace(8, 1, "\x02"), true},
        {"empty file", QByteArray(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores the table with f and plants its index bytes, so cases do not feed
        // into one another.
        test::writeFileBytes(path, table);
        test::writeFileBytes(nsx, c.index);
        {
            DbfTable t;
            t.open(path);
            ASSERT_TRUE(t.hasIndex());
            // Whatever the planted index held, the order is by date, with f (01-02) after e.
            EXPECT_EQ(walk(t), tags({"b", "e", "f", "d", "a", "c"}));
            // The rebuilt order is kept up to date like a trusted one.
            appendRow(t, {"2003-01-01", "g"});
            EXPECT_EQ(walk(t), tags({"b", "e", "g", "f", "d", "a", "c"}));
            t.last();
            // Deleting c and packing carry the rebuilt order across a rewrite of the table.
            t.deleteCurrent();
            t.pack();
        }
        if (c.foreign) {
            EXPECT_EQ(test::fileBytes(nsx), c.index);
        } else {
            EXPECT_TRUE(test::fileBytes(nsx).startsWith("TVNSX"));
            // The rewritten index is trusted on the next open.
            EXPECT_TRUE(indexLeftAlone());
        }
        DbfTable t;
        t.open(path);
        // c is gone after the pack, and the order holds on a fresh open.
        EXPECT_EQ(walk(t), tags({"b", "e", "g", "f", "d", "a"}));
    }
}

TEST_F(DbfTableTest, AFileShrunkByAnotherProgramIsReadFromMemoryAndNotWritten)
{
    makeDrawingTable(path, mixed);
    DbfTable t;
    t.open(path);
    // Another program cuts the file inside its third record.
    ASSERT_TRUE(QFile::resize(path, 32 + 3 * 32 + 1 + 2 * 13 + 5));
    const QByteArray cut = test::fileBytes(path);
    // Reads come from what open loaded, so all five records still walk.
    EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
    try {
        appendRow(t, {"2003-01-09", "z"});
        ADD_FAILURE() << "stored into a file cut short";
    } catch (const TableError &e) {
        // The message sets the whole records in the file (2) against the header's 5; the store is
        // refused before any write.
        EXPECT_STREQ(e.what(), "PB545.DBF is damaged (the file holds 2 of the 5 records its header counts); it was not changed.");
    }
    t.cancel();
    // cancel drops the refused append, and the file keeps the cut bytes.
    EXPECT_EQ(test::fileBytes(path), cut);
}

// Two tables open on one file stand for two programs: each store reads what
// the other stored first, and a store waits for the other's write.
TEST_F(DbfTableTest, StoresOfTwoOpenersNeitherUndoNorInterleave)
{
    makeDrawingTable(path, mixed);
    DbfTable a, b;
    a.open(path);
    b.open(path);
    appendRow(a, {"2003-01-02", "x"});
    // b reads a's stored x first, so y becomes record 7 instead of overwriting record 6.
    appendRow(b, {"2003-01-04", "y"});
    b.goToRecord(2);
    b.edit();
    b.setFieldText(u"P2", QStringLiteral("22"));
    // b's edit of record 2 must survive a's later append.
    b.post();
    appendRow(a, {"2003-01-06", "z"});
    for (DbfTable *t : {&a, &b}) {
        DbfTable fresh;
        fresh.open(path);
        // x on 01-02, y on 01-04 and z on 01-06 fall between the originals by date.
        EXPECT_EQ(walk(fresh), tags({"b", "e", "x", "d", "y", "a", "c", "z"}));
    }
    // a's own view includes b's y and b's P2 edit.
    EXPECT_EQ(walk(a), tags({"b", "e", "x", "d", "y", "a", "c", "z"}));
    a.goToRecord(2);
    EXPECT_EQ(text(a, u"P2"), "22");

    // A pack by one renumbers the records under the other: its edit of a
    // record it read before is refused rather than stored into another.
    b.goToRecord(1);
    // Removing record 1 shifts the later record numbers down one, so a's record 3 (c) now names d
    // and a's post is refused.
    b.removeCurrent();
    a.goToRecord(3);
    a.edit();
    a.setFieldText(u"P2", QStringLiteral("33"));
    EXPECT_THROW(a.post(), TableError);
    a.cancel();
    // After cancel a can still store; w joins the renumbered file.
    appendRow(a, {"2003-01-07", "w"});
    DbfTable fresh;
    fresh.open(path);
    EXPECT_EQ(walk(fresh), tags({"b", "e", "x", "d", "y", "c", "z", "w"}));

    // While one holds the table for writing the other waits, then gives up.
    const QByteArray before = test::fileBytes(path);
    {
        // a holds the write lock for this scope; b's store waits, then throws the in-use message.
        DbfWriteLock held(a);
        try {
            appendRow(b, {"2003-01-08", "v"});
            ADD_FAILURE() << "stored into a table held by another";
        } catch (const TableError &e) {
            EXPECT_STREQ(e.what(), "PB545.DBF is in use by another program; try again when it is closed.");
        }
        b.cancel();
    }
    // The refused store wrote nothing.
    EXPECT_EQ(test::fileBytes(path), before);
    appendRow(b, {"2003-01-08", "v"});
    // 7 records after the removal, plus w and v: 9.
    EXPECT_EQ(b.count(), 9);
}

TEST_F(DbfTableTest, APipeForAnIndexIsNeverOpened)
{
    makeDrawingTable(path, mixed);
    ASSERT_TRUE(QFile::remove(nsx));
    // A named pipe where the index belongs: opening it for reading would block until a writer
    // appeared, hanging the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(nsx).constData(), 0600), 0);
    {
        DbfTable t;
        t.open(path);
        // The date order is built without the pipe.
        EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
        appendRow(t, {"2003-01-02", "f"});
    }
    // The append did not replace the pipe with a regular index file.
    EXPECT_FALSE(QFileInfo(nsx).isFile());
    EXPECT_TRUE(QFileInfo::exists(nsx));
}

TEST_F(DbfTableTest, MissingIndexIsRebuiltInMemoryOnTheDateField)
{
    makeDrawingTable(path, mixed);
    ASSERT_TRUE(QFile::remove(nsx));
    {
        DbfTable t;
        t.open(path);
        // With the index file gone, open still builds a DATETAG order from the date field, kept in
        // memory.
        EXPECT_TRUE(t.hasIndex());
        EXPECT_EQ(t.order(), 1);
        EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
        appendRow(t, {"2003-01-01", "f"});
        EXPECT_EQ(walk(t), tags({"b", "e", "f", "d", "a", "c"}));
    }
    // Nothing is written back; the index file stays missing.
    EXPECT_FALSE(QFile::exists(nsx));

    // A table without a date field has nothing to order by: file order.
    const QString graph = dir.filePath(QStringLiteral("TEMP.DBT"));
    // Two fields, neither a date.
    DbfTable::create(graph, {{QStringLiteral("NUMBER"), 'C', 3}, {QStringLiteral("HOT"), 'N', 3}});
    DbfTable t;
    t.open(graph);
    for (const char *n : {"10", "2", "1"}) {
        t.appendBlank();
        t.setFieldText(u"NUMBER", QString::fromLatin1(n));
        t.post();
    }
    t.close();
    t.open(graph);
    EXPECT_FALSE(t.hasIndex());
    EXPECT_EQ(t.order(), 0);
    Tags numbers;
    for (int position = 1; position <= t.count(); ++position) {
        t.goToPosition(position);
        numbers.push_back(t.fieldText(u"NUMBER").trimmed().toStdString());
    }
    // Positions follow file order: "10", "2", "1" is neither a text sort nor a number sort.
    EXPECT_EQ(numbers, tags({"10", "2", "1"}));
}

TEST_F(DbfTableTest, ExclusiveAndSharedOpensExcludeEachOther)
{
    makeDrawingTable(path, mixed);
    using M = DbfTable::OpenMode;
    // Only two shared opens coexist; any pair that includes an exclusive open fails.
    const struct { M held, wanted; bool ok; } cases[] = {
        {M::Shared, M::Shared, true},
        {M::Shared, M::Exclusive, false},
        {M::Exclusive, M::Shared, false},
        {M::Exclusive, M::Exclusive, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.held) << " then " << int(c.wanted));
        DbfTable holder;
        holder.open(path, c.held);
        DbfTable other;
        if (c.ok) {
            EXPECT_NO_THROW(other.open(path, c.wanted));
        } else {
            try {
                other.open(path, c.wanted);
                ADD_FAILURE() << "opened a locked table";
            } catch (const TableError &e) {
                // The message names the table file.
                EXPECT_TRUE(QString::fromStdString(e.what()).contains(u"PB545.DBF")) << e.what();
            }
            EXPECT_FALSE(other.isOpen());
            // The lock survives a pack, which replaces the file.
            holder.goToRecord(1);
            holder.deleteCurrent();
            // pack writes a new file in place of the old, and the lock must carry over, so the
            // other open fails until holder closes.
            holder.pack();
            EXPECT_THROW(other.open(path, c.wanted), TableError);
            holder.close();
            EXPECT_NO_THROW(other.open(path, c.wanted));
        }
    }
}

// Another user who may only read the table holds it open with every lock a
// read-only descriptor can try to take: the owner still opens, stores and
// opens it exclusively.
TEST_F(DbfTableTest, AUserWhoMayOnlyReadCannotLockOutTheOwner)
{
    makeDrawingTable(path, mixed);
    // The child writes one byte here after trying its locks, so the parent does not race ahead.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // A separate process, so any locks it gets belong to another process.
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        // Opened read-only before any change of user.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        // Another user from here on, where the test may change users.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::flock(fd, LOCK_EX | LOCK_NB);
        // Zeroed start and length cover the whole file; a write lock on a descriptor opened
        // read-only is refused, and the results are not checked.
        struct flock write = {};
        write.l_type = F_WRLCK;
        write.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &write);
#ifdef F_OFD_SETLK
        ::fcntl(fd, F_OFD_SETLK, &write);
#endif
        // Tell the parent, then sleep until killed, keeping the descriptor and any lock it got.
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has tried its locks.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    // The owner opens shared, stores through field index 1 (P1), then opens exclusively, all while
    // the child stays alive; the count is the 5 rows plus the new one.
    EXPECT_NO_THROW({
        DbfTable t;
        t.open(path);
        t.appendBlank();
        t.setFieldText(1, QStringLiteral("zz"));
        t.post();
        t.close();
        DbfTable alone;
        alone.open(path, DbfTable::OpenMode::Exclusive);
        EXPECT_EQ(alone.count(), int(mixed.size()) + 1);
    });
    ::kill(reader, SIGKILL);
    ::waitpid(reader, nullptr, 0);
}

TEST_F(DbfTableTest, ReadOnlyFileCanBeReadButNotWritten)
{
    makeDrawingTable(path, mixed);
    // Read permission only, for owner, group and others.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray table = test::fileBytes(path);
    const QByteArray index = test::fileBytes(nsx);

    const std::pair<const char *, std::function<void(DbfTable &)>> writes[] = {
        {"edit", [](DbfTable &t) { t.edit(); }},
        {"append blank", [](DbfTable &t) { t.appendBlank(); }},
        {"delete", [](DbfTable &t) { t.deleteCurrent(); }},
        {"pack", [](DbfTable &t) { t.pack(); }},
        {"append records", [](DbfTable &t) { t.appendRecords({t.blankRecord()}); }},
    };
    DbfTable t;
    t.open(path);
    // open detects it cannot write and marks the table read-only instead of failing.
    EXPECT_TRUE(t.isReadOnly());
    EXPECT_EQ(walk(t), tags({"b", "e", "d", "a", "c"}));
    for (const auto &[name, write] : writes) {
        SCOPED_TRACE(name);
        t.first();
        // Every writing call throws and leaves no edit or append pending.
        EXPECT_THROW(write(t), TableError);
        EXPECT_FALSE(t.isEditing());
    }
    t.close();
    // Neither table nor index was rewritten, not even by close.
    EXPECT_EQ(test::fileBytes(path), table);
    EXPECT_EQ(test::fileBytes(nsx), index);
    // Gives write permission back to the owner.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DbfTableTest, AppendRecordsKeepsOrderInOneBatch)
{
    // Existing a (01-03, record 1) and b (01-01, record 2).
    makeDrawingTable(path, {{"2003-01-03", "a"}, {"2003-01-01", "b"}});
    DbfTable t;
    t.open(path);
    const QList<Row> batch = {{"2003-01-03", "c"}, {"2003-01-01", "d"}, {"2003-01-02", "e"},
                              {"", "f"}, {"2003-01-01", "g"}};
    QList<QByteArray> records;
    for (const Row &r : batch) {
        QByteArray rec = t.blankRecord();
        // Dates go in as stored text with dashes removed; f's empty date leaves the field blank.
        t.putField(rec, 0, QByteArray(r.date).replace("-", ""));
        t.putField(rec, 1, r.tag);
        rec[0] = '*'; // every appended record is live
        records << rec;
    }
    // The batch becomes records 3–7, and the cursor ends on the last, g.
    t.appendRecords(records);
    EXPECT_EQ(t.count(), 7);
    EXPECT_EQ(t.recordNumber(), 7);
    // Blank f first; the 01-01 ties b(2) d(4) g(7); e on 01-02; then a(1) and c(3) on 01-03.
    const Tags expected = tags({"f", "b", "d", "g", "e", "a", "c"});
    EXPECT_EQ(walk(t), expected);
    // A record of the wrong length, a field index past the three fields, and a buffer too short
    // for the field each throw.
    EXPECT_THROW(t.appendRecords({QByteArray(3, ' ')}), TableError);
    QByteArray rec = t.blankRecord();
    EXPECT_THROW(t.putField(rec, 3, "x"), TableError);
    QByteArray shortRecord(2, ' ');
    EXPECT_THROW(t.putField(shortRecord, 1, "x"), TableError);
    t.close();

    // The index written for the batch fits the table, so it is trusted and not rewritten.
    EXPECT_TRUE(indexLeftAlone());
    t.open(path);
    EXPECT_EQ(walk(t), expected);
}

} // namespace
