/*
 * Tests the cp1252 conversions in both directions and the line-based text file reader and writer
 * that use them. The encoders are checked byte by byte, over all 256 byte values, and for
 * characters that have no byte. readTextLines and writeTextLines run on files in a temporary
 * folder that the fixture makes anew for each TEST_F. Reads accept CR LF, LF or a lone CR. The
 * writer produces cp1252 with CR LF after every line. Failures throw std::runtime_error with the
 * file's name in the message.
 */
#include "platform/cp1252.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>

using namespace tallyvane;
using namespace Qt::StringLiterals;

TEST(Cp1252, MapsTheWindowsCharacters)
{
    // Each row is checked both ways: the byte decodes to the character, and the character encodes
    // back to that one byte. Bytes such as 0x81, 0x8D, 0x8F, 0x90 and 0x9D decode to the code
    // point with the same number.
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x41, u'A'},     {0x00, u'\0'},     {0x7F, 0x007F},   {0x80, u'€'},
        {0x81, 0x0081},   {0x8A, u'Š'},      {0x8D, 0x008D},   {0x8F, 0x008F},
        {0x90, 0x0090},   {0x96, u'–'},      {0x9D, 0x009D},   {0x9F, u'Ÿ'},
        {0xA0, 0x00A0},   {0xE9, u'é'},      {0xFF, u'ÿ'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byte);
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(fromCp1252(QByteArrayView(&byte, 1)), QString(QChar(c.character)));
        EXPECT_EQ(toCp1252(QString(QChar(c.character))), QByteArray(1, byte));
    }
}

TEST(Cp1252, EveryByteRoundTrips)
{
    // Holds all 256 byte values in order. The decoded text must keep exactly one character per
    // byte and encode back unchanged.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks)
{
    // U+0080 and U+009E are C1 controls that cp1252 puts other characters on;
    // the emoji is one character of two UTF-16 units.
    EXPECT_EQ(toCp1252(u"a\u0080b\u009Ec\u0100d\u20ACe\U0001F600f"), QByteArray("a?b?c?d\x80" "e?f"));
    // An empty string encodes to an empty array rather than failing.
    EXPECT_EQ(toCp1252(QString()), QByteArray());
}

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char *name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // An ASSERT in this void helper returns only from the helper, not from the test, but the
    // failure is still recorded.
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readBytes(const QString &file)
    {
        QFile f(file);
        // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
        // value. A file that fails to open reads as an empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TextFileTest, ReadsLinesWithEitherLineEnd)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "5\r\n6\r\n", {u"5"_s, u"6"_s}},
        {"LF", "5\n6\n", {u"5"_s, u"6"_s}},
        {"mixed, last line without end", "5\r\n6\n7", {u"5"_s, u"6"_s, u"7"_s}},
        {"empty lines", "\r\n\n\r\nx\r\n", {u""_s, u""_s, u""_s, u"x"_s}},
        {"CR alone, as old Macintosh programs wrote", "a\rb\r\rc", {u"a"_s, u"b"_s, u""_s, u"c"_s}},
        {"empty file", "", {}},
        {"cp1252", "\x80 1\r\n\xE9t\xE9\r\n", {u"€ 1"_s, u"été"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row reuses the same name, and writeBytes opens it WriteOnly, which truncates, so
        // no bytes from a longer earlier row remain.
        const QString file = path("in.txt");
        writeBytes(file, c.bytes);
        EXPECT_EQ(readTextLines(file), c.lines);
    }
}

TEST_F(TextFileTest, WritesCp1252WithCrLf)
{
    const QString file = path("out.TIC");
    writeBytes(file, QByteArray(100, 'z')); // an older, longer file is replaced whole

    // Holds a blank line plus é and €, which the writer must turn into 0xE9 and 0x80. Every line
    // ends in CR LF, the last one included.
    const QStringList lines = {u"2"_s, u""_s, u"Loto Québec €"_s, u"x"_s};
    writeTextLines(file, lines);
    EXPECT_EQ(readBytes(file), QByteArray("2\r\n\r\nLoto Qu\xE9" "bec \x80\r\nx\r\n"));
    EXPECT_EQ(readTextLines(file), lines);

    // An empty list leaves an empty file, not a lone CR LF.
    writeTextLines(file, {});
    EXPECT_EQ(readBytes(file), QByteArray());
}

TEST_F(TextFileTest, FailuresNameTheFile)
{
    // Passes only if the action throws std::runtime_error whose what() contains the name.
    // Returning normally adds a failure; any other exception type leaves the lambda and fails the
    // test.
    const auto expectThrowNaming = [](const std::function<void()> &action, const char *name) {
        try {
            action();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    };
    expectThrowNaming([&] { readTextLines(path("MISSING.TIC")); }, "MISSING.TIC");
    // Reading a folder fails as well, and the message must name the folder's last path part.
    expectThrowNaming([&] { readTextLines(dir_.path()); }, qPrintable(QFileInfo(dir_.path()).fileName()));
    // Writing into a folder that does not exist fails and names the new file.
    expectThrowNaming([&] { writeTextLines(path("none/NEW.TIC"), {u"1"_s}); }, "NEW.TIC");
}
