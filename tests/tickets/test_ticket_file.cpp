#include "tickets/ticket_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tallyvane {
namespace {

class TicketFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString write(const QByteArray &text, const QString &name = QStringLiteral("MYPICKS.TIC"))
    {
        const QString path = dir_.filePath(name);
        test::writeFileBytes(path, text);
        return path;
    }
    QStringList entries(const TicketFile &file)
    {
        QStringList list;
        for (qsizetype i = 0; i < file.tickets.size(); ++i)
            list << ticketEntry(int(i) + 1, file.tickets[i], file.layout());
        return list;
    }

    QTemporaryDir dir_;
};

TEST_F(TicketFileTest, APowerballTicketIsListedCountedAndWrittenBackUnchanged)
{
    const QByteArray text = "1\r\n5\r\n8\r\nPowerball\r\n051223344507\r\n";
    const QString path = write(text);
    const TicketFile file = readTicketFile(path);
    EXPECT_EQ(file.gameName, QStringLiteral("Powerball"));
    ASSERT_EQ(file.tickets.size(), 1);
    const QString entry = entries(file).value(0);
    EXPECT_EQ(entry, QStringLiteral("00001. 05 12 23 34 45  07"));
    EXPECT_EQ(ticketOfEntry(entry, file.layout()), file.tickets[0]);
    EXPECT_EQ(ticketCounts(file.tickets[0]), (TicketCounts{119, 3, 2}));
    writeTicketFile(path, file);
    EXPECT_EQ(test::fileBytes(path), text);
}

TEST_F(TicketFileTest, TicketsAreReadToTheEndWhateverLineOneSaysAndShortLinesHaveBlanks)
{
    // Keno, ten a ticket: the second line ends after two numbers.
    TicketFile file = readTicketFile(write("5\n10\n3\nKeno\n01020304050607080910\n0107\n"));
    ASSERT_EQ(file.tickets.size(), 2);
    EXPECT_FALSE(file.layout().bonusColumn);
    EXPECT_EQ(entries(file).value(1), QStringLiteral("00002. 01 07 ") + QString(8 * 3, u' '));
    EXPECT_EQ(ticketCounts(file.tickets[1]), (TicketCounts{8, 2, 0}));
    const QString path = dir_.filePath(QStringLiteral("SAVED.TIC"));
    writeTicketFile(path, file);
    EXPECT_TRUE(test::fileBytes(path).startsWith("2\r\n10\r\n3\r\nKeno\r\n"));
}

TEST_F(TicketFileTest, LayoutsFollowTheGameType)
{
    const struct {
        int gameType, numbers, width;
        bool bonus;
    } cases[] = {
        {0, 5, 2, true}, {4, 6, 2, true},  {8, 5, 2, true},  {12, 3, 2, true}, {13, 4, 2, true},
        {10, 5, 2, true}, {10, 6, 2, false}, {7, 6, 2, false}, {2, 4, 3, false}, {9, 5, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gameType);
        const TicketLayout layout = ticketLayout(c.gameType, c.numbers);
        EXPECT_EQ(layout.fieldWidth, c.width);
        EXPECT_EQ(layout.bonusColumn, c.bonus);
    }
    // Cards: three characters a field, read back from the entry at 1, 5, 9, ...
    const TicketFile decco = readTicketFile(write("1\r\n4\r\n2\r\nDecco\r\n0KS10H02D0AC\r\n"));
    const QString entry = entries(decco).value(0);
    EXPECT_EQ(entry, QStringLiteral("00001. 0KS 10H 02D 0AC "));
    EXPECT_EQ(ticketOfEntry(entry, decco.layout()).fields, (QStringList{"0KS", "10H", "02D", "0AC"}));
}

TEST_F(TicketFileTest, FilesThatCannotBeUsedAreNamedByLine)
{
    const struct {
        QByteArray text;
        const char *message;
    } cases[] = {
        {"1\r\nfive\r\n8\r\nPowerball\r\n", "Line 2 of MYPICKS.TIC is not a whole number."},
        {"1\r\n5\r\n", "Line 3 of MYPICKS.TIC is not a whole number."},
        {"3\r\n5\r\n7\r\nLotto\r\n0102030405\r\n0102030405\r\n01x2030405\r\n", "Line 7 of MYPICKS.TIC is not a valid ticket."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            readTicketFile(write(c.text));
            ADD_FAILURE() << "no error";
        } catch (const TicketError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    QByteArray many = "1\r\n1\r\n7\r\nLotto\r\n";
    many += QByteArray("01\r\n").repeated(MostTickets + 1);
    EXPECT_THROW(readTicketFile(write(many)), TicketError);
}

} // namespace
} // namespace tallyvane
