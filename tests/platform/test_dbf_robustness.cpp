/*
 * Tests DbfTable against damaged tables and indexes. Each test builds a 20-record sample with one
 * field of each type, date ties, blank dates and two deleted records, keeps its bytes as a good
 * copy, and writes altered copies to BAD.DBF. The first test covers specific header and field-list
 * damage: opening must throw a TableError naming the file, or the whole records must read back,
 * and a table flagged damaged must refuse every write and keep its bytes. The second writes 2000
 * randomly mutated table and index pairs, requires every failure to be a TableError, and walks
 * whatever opens through readEverything.
 */
#include "platform/dbf_table.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <random>

using namespace tallyvane;

namespace {

// The sample's sizes: the header is a 32-byte prefix, one 32-byte descriptor per field and a
// terminator byte, 193 in all; a record is one deletion-flag byte plus the widths 8, 10, 9, 2 and
// 1, 31 in all.
constexpr int FieldCount = 5;
constexpr int HeaderLength = 32 + 32 * FieldCount + 1;
constexpr int RecordLength = 1 + 8 + 10 + 9 + 2 + 1;
constexpr int Records = 20;
// Physical record numbers (1-based) that are deleted in the sample table.
constexpr int DeletedRecords[] = {12, 17};


// Writes little-endian header values; putU16 keeps only the low 16 bits of v.
void putU16(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8 & 0xFF);
}

void putU32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i) & 0xFF);
}

// A small table of every field type, with ties, blanks and deleted records,
// and its index.
void makeSample(const QString &path)
{
    // The field widths here must add up to RecordLength, less the flag byte, or the size check in
    // SetUp fails.
    DbfTable::create(path, {{QStringLiteral("DRAWDATE"), 'D', 8},
                            {QStringLiteral("NAME"), 'C', 10},
                            {QStringLiteral("WON"), 'N', 9, 2},
                            {QStringLiteral("P1"), 'C', 2},
                            {QStringLiteral("OK"), 'L', 1}});
    DbfTable::createIndex(path, QStringLiteral("DATETAG"), QStringLiteral("DRAWDATE"));
    DbfTable t;
    t.open(path);
    for (int i = 0; i < Records; ++i) {
        t.appendBlank();
        // Records with i % 7 == 3 (i = 3, 10 and 17) keep a blank date.
        if (i % 7 != 3)
            t.setDate(u"DRAWDATE", QDate(2003, 1, 1).addDays((i * 5) % 9));
        t.setFieldText(u"NAME", QStringLiteral("row %1").arg(i));
        // WON runs from -30.00 at i = 0 to 202.75 at i = 19, so it crosses zero.
        t.setNumber(u"WON", i * 12.25 - 30);
        // P1 holds "0" to "19", one or two characters in a width-2 field.
        t.setFieldText(u"P1", QString::number(i % 50));
        t.setLogical(u"OK", i % 2 == 0);
        t.post();
    }
    // Deletion comes after every record is posted; 12 and 17 are physical, 1-based numbers.
    for (int r : DeletedRecords) {
        t.goToRecord(r);
        t.deleteCurrent();
    }
}

// Reads every field of every record in every order the table offers and
// checks what must hold for any file that opened.
void readEverything(DbfTable &t)
{
    const QList<DbfField> &fields = t.fields();
    // Index order 1 is walked only when the table has an index, followed by physical order 0.
    for (int order : {1, 0}) {
        if (order == 1 && !t.hasIndex())
            continue;
        t.setOrder(order);
        // The date order holds whatever the index file said.
        const int dateField = order == 1 ? t.fieldIndex(u"DRAWDATE") : -1;
        std::pair<QByteArray, int> previous;
        int seen = 0;
        // The loop ends at atEnd rather than through its condition; the bound on seen stops a walk
        // that would never end, and position must equal the step number.
        for (t.first(); t.count() > 0; t.skip(1)) {
            ASSERT_LE(++seen, t.count());
            ASSERT_EQ(t.position(), seen);
            if (dateField >= 0) {
                std::pair<QByteArray, int> key(t.rawField(dateField).toByteArray(), t.recordNumber());
                if (seen > 1) {
                    ASSERT_LT(previous, key);
                }
                previous = key;
            }
            for (int i = 0; i < fields.size(); ++i) {
                // Each field text must have exactly the declared width; the typed readers are
                // called only so that any exception they throw on bad bytes reaches the test.
                ASSERT_EQ(t.fieldText(i).size(), fields[i].width);
                const QString &name = fields[i].name;
                switch (fields[i].type) {
                case 'D': (void)t.dateText(name), (void)t.dateValue(name); break;
                case 'N': (void)t.numberValue(name); break;
                case 'L': (void)t.logicalValue(name); break;
                }
            }
            if (t.atEnd())
                break;
        }
        ASSERT_EQ(seen, t.count());
        // Walking back from the last record must give the positions in descending order down to 1,
        // the same number of steps as forward.
        for (t.last(); seen > 0; t.skip(-1)) {
            ASSERT_EQ(t.position(), seen--);
            if (t.atBegin())
                break;
        }
        ASSERT_EQ(seen, 0);
    }
    // The numbers run two past the count; a deleted or missing record must throw TableError, and
    // any other exception fails the test.
    for (int r = 1; r <= t.count() + 2; ++r) {
        try {
            t.goToRecord(r);
        } catch (const TableError &) {
            // a deleted or missing record
        }
    }
}

class DbfRobustnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        makeSample(samplePath);
        good = test::fileBytes(samplePath);
        // The index sits beside the table at indexPathFor; the first test writes no index for
        // BAD.DBF.
        goodIndex = test::fileBytes(DbfTable::indexPathFor(samplePath));
        // The extra byte is the end marker after the records: 193 + 20 * 31 + 1 = 814.
        ASSERT_EQ(good.size(), HeaderLength + Records * RecordLength + 1);
        ASSERT_TRUE(goodIndex.startsWith("TVNSX"));
    }

    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir exists before samplePath and path are
    // built from it.
    QString samplePath = dir.filePath(QStringLiteral("SAMPLE.DBF"));
    QString path = dir.filePath(QStringLiteral("BAD.DBF"));
    QByteArray good;
    QByteArray goodIndex;
};

TEST_F(DbfRobustnessTest, BadFilesFailClearlyOrYieldTheirWholeRecords)
{
    // Each case starts from a fresh copy of the good bytes, so changes never pile up.
    auto with = [this](const std::function<void(QByteArray &)> &change) {
        QByteArray b = good;
        change(b);
        return b;
    };
    // Offset of the third descriptor, for WON; within a descriptor byte 11 holds the type, 16 the
    // width and 17 the decimals.
    const int descriptor2 = 32 + 32 * 2; // WON
    // A cut inside the records keeps the 7 whole ones and marks the table damaged, and a wrong
    // record count is damaged in either direction, while a missing end marker alone loses nothing
    // and is not damage.
    const struct {
        const char *name;
        QByteArray bytes;
        int readable; // whole physical records readable, -1 when opening must fail
        bool damaged;  // read as far as is certain, never written
    } cases[] = {
        {"empty file", QByteArray(), -1, false},
        {"shorter than a header", good.left(20), -1, false},
        {"cut inside the field list", good.left(100), -1, false},
        {"cut inside the records", good.left(HeaderLength + 7 * RecordLength + 5), 7, true},
        {"cut after the last whole record", good.left(HeaderLength + 9 * RecordLength), 9, true},
        {"record count beyond the file", with([](QByteArray &b) { putU32(b, 4, 1000); }), Records, true},
        {"record count of four billion", with([](QByteArray &b) { putU32(b, 4, 0xFFFFFFFF); }), Records, true},
        {"record count below the file", with([](QByteArray &b) { putU32(b, 4, 5); }), 5, true},
        {"no end marker", good.chopped(1), Records, false},
        {"unknown field type", with([=](QByteArray &b) { b[descriptor2 + 11] = 'X'; }), -1, false},
        {"memo field", with([=](QByteArray &b) { b[descriptor2 + 11] = 'M'; }), -1, false},
        {"field of width zero", with([=](QByteArray &b) { b[descriptor2 + 16] = 0; }), -1, false},
        {"more decimals than width", with([=](QByteArray &b) { b[descriptor2 + 17] = 9; }), -1, false},
        {"field list without terminator", with([](QByteArray &b) { b[HeaderLength - 1] = 'Q'; }), -1, false},
        {"header length beyond the file", with([](QByteArray &b) { putU16(b, 8, 0xFFFF); }), -1, false},
        {"header length inside the prefix", with([](QByteArray &b) { putU16(b, 8, 20); }), -1, false},
        {"field list past a short header", with([](QByteArray &b) { putU16(b, 8, 64); }), -1, false},
        {"field list past the end of the file", with([](QByteArray &b) {
             // The cut lands 8 bytes into the fourth descriptor, and the header length is set to
             // the cut size, so the declared header ends inside the field list.
             b.truncate(32 + 32 * 3 + 8);
             putU16(b, 8, quint32(b.size()));
         }), -1, false},
        {"record length zero", with([](QByteArray &b) { putU16(b, 10, 0); }), -1, false},
        {"record length below the fields", with([](QByteArray &b) { putU16(b, 10, RecordLength - 1); }), -1, false},
        // Which length to believe would be a guess: nothing is read.
        {"record length above the fields", with([](QByteArray &b) { putU16(b, 10, RecordLength + 1); }), -1, false},
        {"record length of 65535", with([](QByteArray &b) { putU16(b, 10, 0xFFFF); }), -1, false},
        {"header length past the field list", with([](QByteArray &b) { putU16(b, 8, HeaderLength + RecordLength); }), -1, false},
        {"field offsets that disagree", with([=](QByteArray &b) { b[descriptor2 + 16] = 8; }), -1, false},
        {"unknown version", with([](QByteArray &b) { b[0] = 0x7F; }), -1, false},
        {"a text file", QByteArray("DRAWDATE,P1\n2003-01-01,07\n"), -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFileBytes(path, c.bytes);
        DbfTable t;
        if (c.readable < 0) {
            try {
                t.open(path);
                ADD_FAILURE() << "opened";
            } catch (const TableError &e) {
                // Every failed open names the file in its message.
                EXPECT_NE(std::string(e.what()).find("BAD.DBF"), std::string::npos) << e.what();
            }
            EXPECT_FALSE(t.isOpen());
            continue;
        }
        ASSERT_NO_THROW(t.open(path));
        EXPECT_EQ(t.isDamaged(), c.damaged);
        // The expected count leaves out deleted records inside the readable part: 7 readable
        // records give 7, and all 20 give 18.
        int visible = c.readable;
        for (int r : DeletedRecords)
            visible -= r <= c.readable;
        EXPECT_EQ(t.count(), visible);
        readEverything(t);
        t.setOrder(0);
        t.last();
        // In physical order the last visible record is the last readable one, "row " readable - 1:
        // 9 readable records end at "row 8".
        EXPECT_EQ(t.fieldText(u"NAME").trimmed().toStdString(), "row " + std::to_string(c.readable - 1));
        if (c.damaged) {
            // Records a repair could still bring back must not be written over.
            const std::function<void()> writes[] = {
                [&] { t.appendBlank(); t.setFieldText(u"NAME", QStringLiteral("added")); t.post(); },
                [&] { t.edit(); t.setFieldText(u"NAME", QStringLiteral("changed")); t.post(); },
                [&] { t.deleteCurrent(); },
                [&] { t.pack(); },
                [&] { t.appendRecordBlock(t.blankRecord()); },
            };
            for (const auto &write : writes) {
                try {
                    write();
                    ADD_FAILURE() << "wrote to a damaged table";
                } catch (const TableError &e) {
                    // The message must start with the file name and "is damaged (the file holds "
                    // and contain "); it was not changed.".
                    EXPECT_EQ(std::string(e.what()).rfind("BAD.DBF is damaged (the file holds ", 0), 0) << e.what();
                    EXPECT_NE(std::string(e.what()).find("); it was not changed."), std::string::npos) << e.what();
                }
                t.cancel();
            }
            t.close();
            // After every refused write the file holds exactly the bytes written, damage included.
            EXPECT_EQ(test::fileBytes(path), c.bytes);
            continue;
        }
        // Appending after the whole records leaves a sound table.
        t.appendBlank();
        t.setFieldText(u"NAME", QStringLiteral("added"));
        t.post();
        EXPECT_FALSE(t.isDamaged());
        t.close();
        t.open(path);
        EXPECT_FALSE(t.isDamaged());
        EXPECT_EQ(t.count(), visible + 1);
    }

    // A missing file and a directory must both fail with the path in the message.
    for (const QString &missing : {dir.filePath(QStringLiteral("NONE.DBF")), dir.path()}) {
        SCOPED_TRACE(missing.toStdString());
        DbfTable t;
        try {
            t.open(missing);
            ADD_FAILURE() << "opened";
        } catch (const TableError &e) {
            EXPECT_NE(std::string(e.what()).find(missing.toStdString()), std::string::npos) << e.what();
        }
    }
}

// 32-bit FNV-1a: start from the offset basis 2166136261, then for each byte xor it in and multiply
// by the prime 16777619.
quint32 fnv1a(const char *data, qsizetype size)
{
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) {
        h ^= quint8(data[i]);
        h *= 16777619u;
    }
    return h;
}

// Makes a mutated index pass the cheap checks so that the deep ones run: our
// index keeps the table's record count at 36, its entry count at 40, its
// file size at 44 and an FNV-1a sum of the entries (from 56) at 52.
void restamp(QByteArray &index, const QByteArray &table)
{
    // Entries start at byte 56, four bytes each.
    constexpr int Entries = 56;
    if (index.size() < Entries)
        return;
    // Copies the table's record count, bytes 4 to 7, into the index.
    if (table.size() >= 8)
        index.replace(36, 4, table.mid(4, 4));
    // The entry count is the bytes after 56 divided by 4, dropping a partial last entry.
    putU32(index, 40, quint32((index.size() - Entries) / 4));
    putU32(index, 44, quint32(table.size()));
    putU32(index, 48, 0);
    // The sum covers every byte from 56 on, a partial last entry included.
    putU32(index, 52, fnv1a(index.constData() + Entries, index.size() - Entries));
}

// Mutated copies of a sound table and index: opening and reading each may
// fail only with a TableError, and whatever opens reads consistently.
TEST_F(DbfRobustnessTest, MutatedFilesNeverEscapeTableError)
{
    // The fixed seed gives the same 2000 mutants on every run, so a reported mutant number can be
    // reproduced.
    std::mt19937 rng(20240611);
    // pick(n) returns a value in [0, n), so n must be positive.
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const quint32 interesting[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF,
                                   0x7FFFFFFF, 0xFFFFFFFF, HeaderLength, RecordLength, Records};
    // Random values, boundary values, or values near the (cut) file size.
    auto value = [&](const QByteArray &table) {
        switch (pick(3)) {
        case 0: return interesting[pick(int(std::size(interesting)))];
        // Values up to 39 below the current table size; a table shorter than that makes the result
        // wrap to a large unsigned value.
        case 1: return quint32(table.size() - pick(40));
        default: return quint32(rng());
        }
    };
    auto flip = [&](QByteArray &b, int limit) {
        if (b.isEmpty())
            return;
        // Changes 1 to 6 bytes among the first limit bytes; xor with a value from 1 to 255 always
        // changes a byte.
        const int n = 1 + pick(6);
        for (int i = 0; i < n; ++i)
            b[pick(int(std::min<qsizetype>(limit, b.size())))] ^= char(1 + pick(255));
    };
    const QString indexPath = DbfTable::indexPathFor(path);
    const int mutants = 2000;
    int opened = 0;
    for (int m = 0; m < mutants; ++m) {
        QByteArray table = good;
        QByteArray index = goodIndex;
        bool stampIndex = false;
        // Each mutant gets one to three mutations of ten kinds: 0 to 4, 8 and 9 change the table,
        // 5 to 7 the index.
        for (int k = 1 + pick(3); k > 0; --k) {
            switch (pick(10)) {
            case 0: flip(table, int(table.size())); break;
            case 1: flip(table, HeaderLength); break;
            case 2: table.truncate(pick(int(table.size()) + 1)); break;
            case 3: {
                // Header fields as offset and size: the record count at 4 (4 bytes), the header
                // length at 8 and the record length at 10 (2 bytes each).
                static const int headerFields[][2] = {{4, 4}, {8, 2}, {10, 2}};
                const auto &f = headerFields[pick(3)];
                if (table.size() >= f[0] + f[1])
                    f[1] == 4 ? putU32(table, f[0], value(table)) : putU16(table, f[0], value(table));
                break;
            }
            case 4: {
                // Any byte of a field descriptor: name, type, offset, width,
                // decimals and the reserved bytes after them.
                const int at = 32 + 32 * pick(FieldCount) + pick(32);
                if (at < table.size())
                    table[at] = char(value(table));
                break;
            }
            case 9: {
                // Descriptors swapped, copied over each other, or one dropped
                // with the header length following the shorter list.
                const int a = 32 + 32 * pick(FieldCount), b = 32 + 32 * pick(FieldCount);
                // Both descriptors are read and replaced, so the whole field list must be present.
                if (table.size() < HeaderLength)
                    break;
                const QByteArray x = table.mid(a, 32);
                switch (pick(3)) {
                case 0: table.replace(a, 32, table.mid(b, 32)); table.replace(b, 32, x); break;
                case 1: table.replace(a, 32, table.mid(b, 32)); break;
                default:
                    // Dropping a descriptor shortens the header by 32 and the header length
                    // follows it; half the time the record length also drops by the dropped
                    // field's width, read from byte 16 of its descriptor.
                    table.remove(a, 32);
                    putU16(table, 8, HeaderLength - 32);
                    if (pick(2))
                        putU16(table, 10, quint32(RecordLength - quint8(x[16])));
                    break;
                }
                break;
            }
            case 5: flip(index, int(index.size())); break;
            case 6: index.truncate(pick(int(index.size()) + 1)); break;
            case 8: {
                // A header cut short together with its length.
                const int n = 12 + pick(HeaderLength - 11);
                table.truncate(n);
                if (table.size() >= 10)
                    putU16(table, 8, quint32(n - pick(std::min(n, 40))));
                break;
            }
            case 7:
                // Entries that pass the stamp and sum checks but may be wrong.
                if (index.size() >= 60 && pick(2)) {
                    putU32(index, 56 + 4 * pick(int(index.size() - 56) / 4), pick(2) ? value(table) : pick(Records + 2));
                } else if (index.size() >= 60) {
                    const int n = int(index.size() - 56) / 4;
                    const int a = 56 + 4 * pick(n), b = 56 + 4 * pick(n);
                    const QByteArray x = index.mid(a, 4);
                    index.replace(a, 4, index.mid(b, 4));
                    index.replace(b, 4, x);
                }
                // The stamp is applied after all of this mutant's mutations, so it reflects the
                // table's final size too.
                stampIndex = true;
                break;
            }
        }
        if (stampIndex)
            restamp(index, table);
        test::writeFileBytes(path, table);
        test::writeFileBytes(indexPath, index);
        // Only TableError is allowed; any other std::exception records the mutant number.
        try {
            DbfTable t;
            t.open(path);
            ++opened;
            readEverything(t);
            // Every eighth mutant that opens also tries appending, deleting and packing, then
            // reads again.
            if (m % 8 == 0) {
                // Writing to a damaged table must fail cleanly too.
                t.appendBlank();
                t.post();
                t.first();
                if (t.count() > 0)
                    t.deleteCurrent();
                t.pack();
                readEverything(t);
            }
        } catch (const TableError &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << "mutant " << m << ": " << e.what();
        }
        // The test stops at the first failing mutant, so the report names that mutant instead of
        // repeating for the rest.
        if (HasFatalFailure() || HasNonfatalFailure()) {
            ADD_FAILURE() << "first failing mutant: " << m;
            return;
        }
    }
    // The mutations must leave enough files readable to exercise reading.
    EXPECT_GT(opened, mutants / 4);
}

} // namespace
