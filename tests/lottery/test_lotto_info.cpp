/*
 * Checks that TLottoInfo converts to and from a fixed 289-byte record, and that ReadLottoInfo and
 * WriteLottoInfo move that record through files. Expected records are built byte by byte at
 * hard-coded offsets with RecordBuilder, so a layout error in toBytes or fromBytes shows up as a
 * hex mismatch instead of agreeing with itself. powerball() and wildCard() each pair a TLottoInfo
 * with its expected bytes. everyFieldSet() adds multi-byte, negative and non-ASCII values.
 * LottoInfoFileTest gives each file test its own temporary directory and raw read and write
 * helpers.
 */
#include "lottery/lotto_info.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

using namespace tallyvane;

namespace {

// Builds an expected record by placing values at the offsets of the file
// format, independently of the code under test.
class RecordBuilder {
public:
    // Starts as RecordSize zero bytes, so any field a builder chain leaves unset reads as 0, the
    // value that default-constructed TLottoInfo fields are expected to match.
    RecordBuilder() : bytes_(TLottoInfo::RecordSize, '\0') {}

    // Low byte first. For example, 300 (0x012C) becomes 2C then 01. The value -2 becomes FE FF
    // because the shift and the mask act on its two's-complement bits.
    RecordBuilder &int16At(int offset, int16_t value)
    {
        bytes_[offset] = static_cast<char>(value & 0xFF);
        bytes_[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
        return *this;
    }
    RecordBuilder &byteAt(int offset, uint8_t value)
    {
        bytes_[offset] = static_cast<char>(value);
        return *this;
    }
    // Length byte, then the characters; the rest of the capacity stays 0.
    RecordBuilder &stringAt(int offset, const QByteArray &text)
    {
        // The length and the characters are written as given, so callers must pass text no longer
        // than the field's capacity.
        bytes_[offset] = static_cast<char>(text.size());
        for (int i = 0; i < text.size(); ++i)
            bytes_[offset + 1 + i] = text[i];
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Offset and capacity of every string field.
struct StringSlot {
    const char *name;
    int offset;
    int capacity;
    // Pointer to the matching TLottoInfo member, so a loop can check each decoded field as
    // info.*member.
    QString TLottoInfo::*member;
};

// Each field keeps one length byte before its characters. Description at 6 with capacity 30 ends
// at 36, so the next int16 starts at 37. CommissionState at 167 uses 168 and 169, and ZipCode
// starts at 170. The last field, at 248 with capacity 40, ends at 288, which gives 289 bytes.
const StringSlot StringSlots[] = {
    {"Description", 6, 30, &TLottoInfo::Description},
    {"CommissionName", 69, 40, &TLottoInfo::CommissionName},
    {"CommissionAddress", 110, 30, &TLottoInfo::CommissionAddress},
    {"CommissionCity", 141, 25, &TLottoInfo::CommissionCity},
    {"CommissionState", 167, 2, &TLottoInfo::CommissionState},
    {"CommissionZipCode", 170, 10, &TLottoInfo::CommissionZipCode},
    {"CommissionPhone", 181, 12, &TLottoInfo::CommissionPhone},
    {"CommissionFax", 194, 12, &TLottoInfo::CommissionFax},
    {"CommissionEmail", 207, 40, &TLottoInfo::CommissionEmail},
    {"CommissionWWW", 248, 40, &TLottoInfo::CommissionWWW},
};

// Fields left unassigned keep their defaults and match zero bytes in powerballBytes().
TLottoInfo powerball()
{
    TLottoInfo info;
    info.GameType = 8;
    info.Country = 8;
    info.State = 0;
    info.Description = QStringLiteral("Powerball");
    info.NumbersDrawn = 6;
    info.LowestNumber = 1;
    info.HighestNumber = 49;
    info.BonusNumbers = 1;
    info.HighestBonus = 42;
    // The day flags occupy one byte each from 47, so indices 3 and 6 land at bytes 50 and 53.
    info.Days = {false, false, false, true, false, false, true};
    // The match flags occupy bytes 54 to 60, and the false last entry leaves byte 60 zero.
    info.Matches = {true, true, true, true, true, true, false};
    info.AllowDuplicates = true;
    info.TicketsPerSlip = 5;
    info.RowsPerTicket = 10;
    info.ColumnsPerTicket = 5;
    info.HorizontalTickets = true;
    info.CommissionName = QStringLiteral("Multi-state Lottery Association");
    info.CommissionAddress = QStringLiteral("1200 35th St, Ste 701");
    info.CommissionCity = QStringLiteral("West Des Moines");
    info.CommissionState = QStringLiteral("IA");
    info.CommissionZipCode = QStringLiteral("50266");
    info.CommissionPhone = QStringLiteral("515-221-9600");
    return info;
}

// Mirrors powerball(): int16 values at 0 to 5 and 37 to 46, one byte per flag, AllowDuplicates at
// 61, ticket layout int16s at 62 to 67 and HorizontalTickets at 68. The fax, email and web fields
// stay zero.
QByteArray powerballBytes()
{
    return RecordBuilder()
        .int16At(0, 8).int16At(2, 8).int16At(4, 0)
        .stringAt(6, "Powerball")
        .int16At(37, 6).int16At(39, 1).int16At(41, 49).int16At(43, 1).int16At(45, 42)
        .byteAt(50, 1).byteAt(53, 1) // Wednesday, Saturday
        .byteAt(54, 1).byteAt(55, 1).byteAt(56, 1).byteAt(57, 1).byteAt(58, 1).byteAt(59, 1)
        .byteAt(61, 1)
        .int16At(62, 5).int16At(64, 10).int16At(66, 5).byteAt(68, 1)
        .stringAt(69, "Multi-state Lottery Association")
        .stringAt(110, "1200 35th St, Ste 701")
        .stringAt(141, "West Des Moines")
        .stringAt(167, "IA")
        .stringAt(170, "50266")
        .stringAt(181, "515-221-9600")
        .bytes();
}

// No ticket layout or commission text, so everything from byte 62 onward must encode as zeros.
TLottoInfo wildCard()
{
    TLottoInfo info;
    info.GameType = 11;
    info.Country = 8;
    info.State = 13;
    info.Description = QStringLiteral("Wild Card");
    info.NumbersDrawn = 7;
    info.LowestNumber = 1;
    info.HighestNumber = 38;
    info.BonusNumbers = 1;
    info.HighestBonus = 52;
    info.Days = {false, false, false, true, false, false, true};
    info.Matches = {true, false, false, true, true, true, false};
    info.AllowDuplicates = true;
    return info;
}

QByteArray wildCardBytes()
{
    // Only the true match flags (indices 0, 3, 4 and 5) appear, at bytes 54, 57, 58 and 59.
    return RecordBuilder()
        .int16At(0, 11).int16At(2, 8).int16At(4, 13)
        .stringAt(6, "Wild Card")
        .int16At(37, 7).int16At(39, 1).int16At(41, 38).int16At(43, 1).int16At(45, 52)
        .byteAt(50, 1).byteAt(53, 1)
        .byteAt(54, 1).byteAt(57, 1).byteAt(58, 1).byteAt(59, 1)
        .byteAt(61, 1)
        .bytes();
}

// Every field set, with values that show byte order, sign and the cp1252
// characters outside ASCII.
TLottoInfo everyFieldSet()
{
    // Changes only fields whose encoding is worth checking. The rest keep the values of
    // powerball().
    TLottoInfo info = powerball();
    // 300 needs both bytes, 2C then 01.
    info.State = 300;
    // A negative value checks that the sign survives the write and the read.
    info.Country = -2;
    // é and € are one byte each in cp1252, so these 18 characters take 18 bytes, where UTF-8 would
    // take 21.
    info.Description = QStringLiteral("Loto Québec 6/49 €");
    // Patterns that differ from powerball(), so every flag byte is checked against a changed
    // value.
    info.Days = {true, false, true, false, true, false, true};
    info.Matches = {false, true, false, true, false, true, true};
    info.HorizontalTickets = false;
    info.CommissionFax = QStringLiteral("515-453-1420");
    info.CommissionEmail = QStringLiteral("info@example.org");
    info.CommissionWWW = QStringLiteral("www.example.org/é");
    return info;
}

// QTemporaryDir removes its directory when the fixture is destroyed, so files do not carry over
// between tests.
class LottoInfoFileTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }

    // ASSERT_* in a void helper returns only from the helper, so the calling test carries on after
    // a failed write.
    void writeBytes(const QString &file, const QByteArray &bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // EXPECT is used because ASSERT_* cannot be used in a function that returns a value. If the
    // open fails, readAll yields an empty array.
    QByteArray readBytes(const QString &file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
};

} // namespace

// Checks both directions: toBytes against the hand-built record, and fromBytes of that record
// against the value.
TEST(LottoInfoRecord, MatchesTheFileLayout)
{
    struct Case {
        const char *name;
        std::function<TLottoInfo()> info;
        std::function<QByteArray()> bytes;
    };
    const Case cases[] = {
        {"Powerball", powerball, powerballBytes},
        {"Wild Card", wildCard, wildCardBytes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = c.bytes();
        // A literal rather than RecordSize, so a change to RecordSize fails here instead of
        // silently resizing the expected bytes too.
        ASSERT_EQ(expected.size(), 289);
        // Comparing spaced hex makes a failure show which byte differs.
        EXPECT_EQ(c.info().toBytes().toHex(' '), expected.toHex(' '));
        EXPECT_EQ(TLottoInfo::fromBytes(expected), c.info());
    }
}

TEST(LottoInfoRecord, RoundTripsEveryField)
{
    const TLottoInfo info = everyFieldSet();
    const QByteArray bytes = info.toBytes();
    EXPECT_EQ(bytes.size(), TLottoInfo::RecordSize);
    // The length byte counts cp1252 bytes: 18, not the 21 bytes that UTF-8 would need.
    EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 18);
    EXPECT_EQ(bytes.mid(7, 18), QByteArray("Loto Qu\xE9" "bec 6/49 \x80"));
    // GameType 8 gives 08 00, Country -2 gives fe ff, and State 300 gives 2c 01.
    EXPECT_EQ(bytes.mid(0, 6).toHex(), "0800feff2c01"); // little-endian, negative Country
    EXPECT_EQ(TLottoInfo::fromBytes(bytes), info);
}

// Overlong text is cut to its capacity on write, and the cut never spills into the next field.
TEST(LottoInfoRecord, CutsTextToItsCapacity)
{
    TLottoInfo info;
    // 35 characters against a capacity of 30.
    info.Description = QString(35, u'D');
    info.CommissionState = QStringLiteral("IAX");
    // 42 characters against a capacity of 40, so the 41st w and the € are dropped.
    info.CommissionWWW = QString(41, u'w') + u'€';
    const QByteArray bytes = info.toBytes();
    ASSERT_EQ(bytes.size(), 289);

    EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 30);
    EXPECT_EQ(bytes.mid(7, 30), QByteArray(30, 'D'));
    EXPECT_EQ(static_cast<uint8_t>(bytes[37]), 0); // NumbersDrawn untouched by the cut text
    // "IAX" is cut to 2. The length byte at 167 is 2, and the ZipCode length byte at 170 stays 0.
    EXPECT_EQ(static_cast<uint8_t>(bytes[167]), 2);
    EXPECT_EQ(bytes.mid(168, 2), "IA");
    EXPECT_EQ(bytes[170], 0);

    const TLottoInfo back = TLottoInfo::fromBytes(bytes);
    EXPECT_EQ(back.Description, QString(30, u'D'));
    EXPECT_EQ(back.CommissionState, QStringLiteral("IA"));
    EXPECT_EQ(back.CommissionWWW, QString(40, u'w'));
}

TEST(LottoInfoRecord, ReadsDamagedBytesSafely)
{
    // Length bytes of 255 stay inside their fields.
    QByteArray bytes(289, 'x');
    // Every byte is 'x' except each string's length byte, which is 255, far beyond any capacity.
    // fromBytes must clamp each length to its capacity, so Description reads 30 x's and not bytes
    // from later fields.
    for (const StringSlot &slot : StringSlots)
        bytes[slot.offset] = static_cast<char>(255);
    const TLottoInfo info = TLottoInfo::fromBytes(bytes);
    for (const StringSlot &slot : StringSlots) {
        SCOPED_TRACE(slot.name);
        EXPECT_EQ(info.*slot.member, QString(slot.capacity, u'x'));
    }

    // Any non-zero boolean byte is true.
    QByteArray flags(289, '\0');
    // Flag bytes for Days[0] at 47, Matches[6] at 60, AllowDuplicates at 61 and HorizontalTickets
    // at 68, each holding a non-zero value other than 1.
    flags[47] = 2;
    flags[60] = static_cast<char>(0xFF);
    flags[61] = 7;
    flags[68] = static_cast<char>(0x80);
    const TLottoInfo fromFlags = TLottoInfo::fromBytes(flags);
    EXPECT_TRUE(fromFlags.Days[0]);
    EXPECT_TRUE(fromFlags.Matches[6]);
    EXPECT_TRUE(fromFlags.AllowDuplicates);
    EXPECT_TRUE(fromFlags.HorizontalTickets);
    // Writing back turns a true flag into exactly 1.
    EXPECT_EQ(fromFlags.toBytes()[47], 1);
}

TEST_F(LottoInfoFileTest, WritesAndReadsBack)
{
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("PB545.INF"));
    writeBytes(file, QByteArray(500, 'z')); // an older, longer file is replaced whole

    const TLottoInfo info = everyFieldSet();
    WriteLottoInfo(file, info);
    // The file must hold exactly one record, so the older 500 bytes are truncated, not just
    // overwritten at the start.
    EXPECT_EQ(readBytes(file), info.toBytes());

    TLottoInfo back;
    EXPECT_TRUE(ReadLottoInfo(file, back));
    EXPECT_EQ(back, info);
}

TEST_F(LottoInfoFileTest, ShortFileIsRefusedNamingIt)
{
    ASSERT_TRUE(dir_.isValid());
    // An empty file, a mid-record cut and a file one byte short must all fail the same way.
    for (int size : {0, 100, 288}) {
        SCOPED_TRACE(size);
        const QString file = path(QStringLiteral("short%1.INF").arg(size));
        writeBytes(file, powerballBytes().left(size));
        // Filled with wildCard() beforehand, to check that a failed read leaves the target
        // unchanged.
        TLottoInfo info = wildCard();
        try {
            // A short file must throw, so reaching the next line is a failure.
            ReadLottoInfo(file, info);
            ADD_FAILURE() << "read a cut record";
        } catch (const std::runtime_error &e) {
            // The whole message is compared. It names only the file, not the temporary directory,
            // and gives the size it found.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("short%1.INF is damaged (it holds %1 bytes where lottery info takes 289).").arg(size));
        }
        EXPECT_EQ(info, wildCard());
    }
}

// Only the first 289 bytes are decoded, so the trailing 0xFF bytes do not affect the result.
TEST_F(LottoInfoFileTest, LongerFileReadsFirstRecord)
{
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("LONG.INF"));
    writeBytes(file, powerballBytes() + QByteArray(11, static_cast<char>(0xFF)));
    TLottoInfo info;
    EXPECT_TRUE(ReadLottoInfo(file, info));
    EXPECT_EQ(info, powerball());
}

TEST_F(LottoInfoFileTest, FailuresNameTheFile)
{
    ASSERT_TRUE(dir_.isValid());
    // Both kinds of failure throw std::runtime_error with the file name in its text.
    const QString missing = path(QStringLiteral("MISSING.INF"));
    TLottoInfo info;
    try {
        ReadLottoInfo(missing, info);
        FAIL() << "reading a missing file did not throw";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("MISSING.INF"), std::string::npos) << e.what();
    }

    // The parent folder does not exist, so opening the file for writing fails.
    const QString unwritable = path(QStringLiteral("no-such-folder/NEW.INF"));
    try {
        WriteLottoInfo(unwritable, powerball());
        FAIL() << "writing into a missing folder did not throw";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("NEW.INF"), std::string::npos) << e.what();
    }
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(unwritable));
}
