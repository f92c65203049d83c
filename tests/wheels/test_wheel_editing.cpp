#include "lottery/game_catalog.h"
#include "wheels/wheel_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tallyvane {
namespace {

using Box = WheelGridError::Box;

const WheelHeaderTexts SixOfEight{QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("4"),
                                  QStringLiteral("6")};

TEST(WheelWriting, AWrittenWheelHasTwoDigitPositionsAndCrLfAndReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MINE.A04"));
    // Typed as in the editor: one-digit cells, a second ticket with 10.
    const Wheel wheel = wheelOfGrid({QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4")},
                                    {{"1", "2", "3", "7"}, {"04", "5", "6", "10"}});
    writeWheelFile(path, wheel);
    EXPECT_EQ(test::fileBytes(path), QByteArray("4\r\n10\r\n2\r\n3\r\n4\r\n01020307\r\n04050610\r\n"));
    const Wheel back = readWheelFile(path);
    EXPECT_EQ(back.tickets, wheel.tickets);
    EXPECT_EQ((std::array{back.numbersPerTicket, back.totalNumbers, back.ticketCount, back.match, back.correct}),
              (std::array{4, 10, 2, 3, 4}));
}

TEST(WheelWriting, TheGridCheckNamesTheFirstBoxOrCellThatCannotBeSaved)
{
    const QList<QStringList> good = {{"1", "2", "3", "4", "5", "6"}, {"3", "4", "5", "6", "7", "8"}};
    const auto with = [](WheelHeaderTexts header, int box, const char *text) {
        QString *const boxes[] = {&header.numbersPerTicket, &header.totalNumbers, &header.tickets, &header.match,
                                  &header.correct};
        *boxes[box] = QString::fromLatin1(text);
        return header;
    };
    const auto cell = [&good](int ticket, int position, const char *text) {
        QList<QStringList> cells = good;
        cells[ticket - 1][position - 1] = QString::fromLatin1(text);
        return cells;
    };
    const struct {
        WheelHeaderTexts header;
        QList<QStringList> cells;
        const char *message;
        Box box;
        int ticket;
        int position;
    } cases[] = {
        // Empty boxes in their order: the first one is named even when a later one is wrong too.
        {{}, good, "Please enter the number of numbers per ticket.", Box::NumbersPerTicket, 0, 0},
        {with(with(SixOfEight, 2, " "), 1, ""), good, "Please enter the number of numbers.", Box::TotalNumbers, 0, 0},
        {with(with(SixOfEight, 3, "x"), 2, ""), good, "Please enter the number of tickets.", Box::Tickets, 0, 0},
        {with(SixOfEight, 3, ""), good, "Please enter the number of numbers to match.", Box::Match, 0, 0},
        {with(SixOfEight, 4, ""), good, "Please enter the number of correct numbers.", Box::Correct, 0, 0},
        // Boxes that hold no usable count.
        {with(SixOfEight, 1, "ten"), good, "The total numbers in the wheel must be a whole number.", Box::TotalNumbers, 0, 0},
        {with(SixOfEight, 3, "-1"), good, "The number of numbers to match must be a whole number.", Box::Match, 0, 0},
        {with(SixOfEight, 0, "9"), good, "The number of numbers per ticket must be from 1 to 8.", Box::NumbersPerTicket, 0, 0},
        {with(SixOfEight, 1, "100"), good, "The total numbers in the wheel must be from 1 to 99.", Box::TotalNumbers, 0, 0},
        {with(SixOfEight, 2, "0"), good, "The number of tickets must be from 1 to 9999.", Box::Tickets, 0, 0},
        // Cells: empty, zero, beyond the total numbers, letters.
        {SixOfEight, cell(2, 3, ""), "Ticket 2, position 3 is empty.", Box::None, 2, 3},
        {SixOfEight, cell(1, 6, "0"), "Ticket 1, position 6 is not a number from 1 to 8.", Box::None, 1, 6},
        {SixOfEight, cell(2, 1, "9"), "Ticket 2, position 1 is not a number from 1 to 8.", Box::None, 2, 1},
        {SixOfEight, cell(1, 2, "x"), "Ticket 1, position 2 is not a number from 1 to 8.", Box::None, 1, 2},
        {SixOfEight, cell(1, 2, "001"), "Ticket 1, position 2 is not a number from 1 to 8.", Box::None, 1, 2},
        // A row shorter than the ticket: its missing cells are empty.
        {SixOfEight, {good[0], {"1", "2"}}, "Ticket 2, position 3 is empty.", Box::None, 2, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            wheelOfGrid(c.header, c.cells);
            ADD_FAILURE() << "accepted";
        } catch (const WheelGridError &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
            EXPECT_EQ(error.box(), c.box);
            EXPECT_EQ(error.ticket(), c.ticket);
            EXPECT_EQ(error.position(), c.position);
        }
    }
    const Wheel wheel = wheelOfGrid(SixOfEight, good);
    EXPECT_EQ(wheel.tickets.size(), 2);
    EXPECT_EQ(wheel.tickets[1], (QList<int>{3, 4, 5, 6, 7, 8}));
}

TEST(WheelWriting, ANewWheelsFileIsNamedByItsTicketSizeOrTheGamesLetters)
{
    const TLottoInfo noGame; // what the main window holds while no game is open
    TLottoInfo lotto = test::lottoGame(6, 49);
    TLottoInfo powerball = test::lottoGame(6, 69, 1, 26);
    TLottoInfo dailyMillions = test::lottoGame(6, 40);
    dailyMillions.GameType = kGameTypeDailyMillions;
    TLottoInfo megaMoney = test::lottoGame(5, 32, 1, 32);
    megaMoney.GameType = 13;
    TLottoInfo luckyDay = test::lottoGame(5, 47);
    luckyDay.GameType = kGameTypeLuckyDay;
    const struct {
        const TLottoInfo &info;
        int perTicket;
        bool full;
        const char *extension;
    } cases[] = {
        {lotto, 6, true, "F06"},
        {lotto, 6, false, "A06"},
        // The wheel's own size, not the game's: a wheel of fives for a six-number game.
        {lotto, 5, false, "A05"},
        {powerball, 5, true, "F05"},
        {dailyMillions, 6, true, "Fdm"},
        {megaMoney, 5, false, "Amm"},
        {luckyDay, 5, false, "Ald"},
        {noGame, 4, true, "F04"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(wheelExtension(c.full, wheelFileCode(c.info, c.perTicket)), QLatin1String(c.extension));
    }
}

TEST(WheelListing, EditingListsBothTypesOfTheGameAndDeletingListsEveryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray wheel = "6\r\n7\r\n3\r\n5\r\n6\r\n010203040506\r\n010203040507\r\n020304050607\r\n";
    for (const char *name : {"b.a06", "A.F06", "C.F05", "K.A10", "WRONG.F06", "NOTES.TXT", "X.F060"})
        test::writeFileBytes(dir.filePath(QLatin1String(name)), wheel);
    test::writeFileBytes(dir.filePath(QStringLiteral("WRONG.F06")), "six\r\n");
    // A pipe, and a link to one, would block a reader: no list holds them.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("PIPE.A06"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("PIPE.A06")), dir.filePath(QStringLiteral("LINK.F06"))));

    EXPECT_EQ(wheelFilesOfCode(dir.path(), QStringLiteral("06")), (QStringList{"A.F06", "b.a06", "WRONG.F06"}));
    EXPECT_EQ(wheelFilesOfCode(dir.path(), wheelGameCode(test::lottoGame(20, 80))), QStringList{"K.A10"});
    const QStringList every = allFiles(dir.path());
    EXPECT_EQ(every, (QStringList{"A.F06", "b.a06", "C.F05", "K.A10", "NOTES.TXT", "WRONG.F06", "X.F060"}));

    const QList<WheelListing> listed = describeWheelFiles(dir.path(), {"b.a06", "WRONG.F06"});
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].path, dir.filePath(QStringLiteral("b.a06")));
    EXPECT_EQ(listed[0].description, QStringLiteral("07 numbers, 003 tickets 5/6  (b.a06)"));
    EXPECT_TRUE(listed[0].readable);
    EXPECT_EQ(listed[1].description, QStringLiteral("Not a readable wheel  (WRONG.F06)"));
    EXPECT_FALSE(listed[1].readable);
}

} // namespace
} // namespace tallyvane
