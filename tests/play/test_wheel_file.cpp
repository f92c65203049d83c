#include "play/wheel_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

class WheelFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = dir_.filePath(name);
        test::writeFileBytes(path, text);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(WheelFileTest, TicketLinesAreReadToTheEndAndApplyToThePlayedNumbers)
{
    // Line 3 says five tickets; the file holds three lines, LF endings and
    // blank lines at its end.
    const Wheel wheel = readWheelFile(
        write(QStringLiteral("MY5.A04"), "4\r\n5\r\n5\r\n3\r\n4\r\n01020304\r\n01020305\n02030405\n\r\n\r\n"));
    EXPECT_EQ(wheel.ticketCount, 5);
    ASSERT_EQ(wheel.tickets.size(), 3);
    EXPECT_FALSE(wheel.isFull());
    EXPECT_EQ(wheelDescription(wheel, dir_.filePath(QStringLiteral("MY5.A04"))),
              QStringLiteral("05 numbers, 005 tickets 3/4  (MY5.A04)"));
    const QStringList played = {"07", "14", "21", "28", "35"};
    EXPECT_EQ(applyWheel(wheel, played),
              (QList<QStringList>{{"07", "14", "21", "28"}, {"07", "14", "21", "35"}, {"14", "21", "28", "35"}}));
    EXPECT_THROW(applyWheel(wheel, played.mid(0, 4)), WheelError);
}

TEST_F(WheelFileTest, LinesThatCannotBeUsedAreNamedBeforeAnyTicketIsMade)
{
    const struct {
        const char *text;
        const char *message;
        const char *name = "BAD.F04";
    } cases[] = {
        {"4\r\nten\r\n1\r\n4\r\n4\r\n01020304\r\n", "Line 2 of BAD.F04 is not a whole number."},
        // A ticket line is exactly its positions: none cut, none skipped, none twice.
        {"4\r\n10\r\n1\r\n4\r\n4\r\n0102030405\r\n", "Line 6 of BAD.F04 is not a ticket of positions 01 to 10."},
        {"4\r\n10\r\n2\r\n4\r\n4\r\n01020304\r\n\r\n05060708\r\n",
         "Line 7 of BAD.F04 is not a ticket of positions 01 to 10."},
        {"4\r\n10\r\n1\r\n4\r\n4\r\n02020202\r\n", "Line 6 of BAD.F04 repeats position 02."},
        {"4\r\n10\r\n1\r\n4\r\n4\r\n01+20304\r\n", "Line 6 of BAD.F04 is not a ticket of positions 01 to 10."},
        // A header no wheel can have, or one that is not the game's.
        {"0\r\n10\r\n1\r\n1\r\n1\r\n\r\n", "Line 1 of BAD.F04 is not a count of numbers per ticket from 1 to 10."},
        {"12\r\n10\r\n1\r\n4\r\n4\r\n", "Line 1 of BAD.F04 is not a count of numbers per ticket from 1 to 10."},
        {"4\r\n100\r\n1\r\n4\r\n4\r\n", "Line 2 of BAD.F04 is not a total of numbers from 1 to 99."},
        {"10\r\n16\r\n1\r\n3\r\n6\r\n01020304050607080910\r\n",
         "Line 1 of W16-3IF6.A05 is not 5, the numbers per ticket of a .A05 wheel.", "W16-3IF6.A05"},
        {"4\r\n10\r\n1\r\n5\r\n5\r\n01020304\r\n", "Line 4 of BAD.F04 is not a count of numbers to match from 1 to 4."},
        {"4\r\n10\r\n1\r\n3\r\n2\r\n01020304\r\n", "Line 5 of BAD.F04 is not a count of correct numbers from 3 to 10."},
        {"4\r\n10\r\n1\r\n4\r\n", "Line 5 of BAD.F04 is not a whole number."},
        {"4\r\n10\r\n2\r\n4\r\n4\r\n01020304\r\n01020300\r\n", "Line 7 of BAD.F04 is not a ticket of positions 01 to 10."},
        {"4\r\n10\r\n1\r\n4\r\n4\r\n0102x304\r\n", "Line 6 of BAD.F04 is not a ticket of positions 01 to 10."},
        {"4\r\n10\r\n1\r\n4\r\n4\r\n01020311\r\n", "Line 6 of BAD.F04 is not a ticket of positions 01 to 10."},
        {"4\r\n10\r\n1\r\n4\r\n4\r\n010203\r\n", "Line 6 of BAD.F04 is not a ticket of positions 01 to 10."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readWheelFile(write(QString::fromLatin1(c.name), c.text));
            ADD_FAILURE() << "no error";
        } catch (const WheelError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(WheelNames, GameCodesExtensionsAndTheTypesOffered)
{
    const struct {
        int gameType, numbersDrawn, bonusNumbers;
        const char *code;
        WheelTypes types;
    } cases[] = {
        {7, 6, 0, "06", WheelTypes::Both},
        {8, 6, 1, "05", WheelTypes::Both},           // Powerball: five regular numbers
        {3, 20, 0, "10", WheelTypes::AbbreviatedOnly}, // keno plays at most ten
        {3, 22, 0, "10", WheelTypes::AbbreviatedOnly},
        {5, 3, 0, "03", WheelTypes::FullOnly},         // Pick 3
        {1, 6, 0, "dm", WheelTypes::Both},
        {2, 4, 0, "cd", WheelTypes::FullOnly},
        {12, 5, 0, "ld", WheelTypes::Both},
        {13, 4, 0, "mm", WheelTypes::Both},
        {17, 4, 0, "mm", WheelTypes::Both},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        TLottoInfo info;
        info.GameType = int16_t(c.gameType);
        info.NumbersDrawn = int16_t(c.numbersDrawn);
        info.BonusNumbers = int16_t(c.bonusNumbers);
        EXPECT_EQ(wheelGameCode(info), QString::fromLatin1(c.code));
        EXPECT_EQ(wheelTypesFor(info), c.types);
    }
    EXPECT_EQ(wheelExtension(true, QStringLiteral("06")), QStringLiteral("F06"));
    EXPECT_EQ(wheelExtension(false, QStringLiteral("dm")), QStringLiteral("Adm"));
}

TEST_F(WheelFileTest, TheListHoldsOneTypeInFileNameOrderWhateverTheCase)
{
    for (const char *name : {"b.A06", "A.a06", "c.F06", "d.A05", "e.A066"})
        write(QString::fromLatin1(name), "6\r\n6\r\n1\r\n6\r\n6\r\n010203040506\r\n");
    EXPECT_EQ(wheelFiles(dir_.path(), QStringLiteral("A06")), (QStringList{"A.a06", "b.A06"}));
    EXPECT_EQ(wheelFiles(dir_.path(), QStringLiteral("f06")), QStringList{"c.F06"});
}

TEST(WheelVerify, EveryDrawOfThePlayedPositionsIsTried)
{
    // A full wheel: 5 numbers, 4 a ticket, every four of them.
    Wheel full{4, 5, 5, 4, 4, {{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 4, 5}, {1, 3, 4, 5}, {2, 3, 4, 5}}};
    EXPECT_EQ(verifyWheel(full), (QList<Guarantee>{{4, 4}, {3, 3}, {2, 2}, {1, 1}}));
    // Two tickets of three over six numbers: a draw of 1, 2 and 4 matches two at most.
    Wheel halves{3, 6, 2, 2, 3, {{1, 2, 3}, {4, 5, 6}}};
    EXPECT_EQ(verifyWheel(halves), (QList<Guarantee>{{3, 2}, {2, 1}, {1, 1}}));
    // One ticket leaves draws it misses entirely: the list stops there.
    Wheel one{2, 4, 1, 2, 2, {{1, 2}}};
    EXPECT_TRUE(verifyWheel(one).isEmpty());
    EXPECT_EQ(guaranteeText(6, 4), QStringLiteral("If 6 numbers played are correct, at least 1 ticket will match 4 numbers"));
}

// The wheels the program installs keep the guarantee their header states.
TEST(WheelVerify, TheStarterWheelsKeepTheirGuarantees)
{
    const QString folder = QStringLiteral(TALLYVANE_SOURCE_DIR "/starter/wheels");
    const QStringList names = QDir(folder).entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const Wheel wheel = readWheelFile(QDir(folder).filePath(name));
        EXPECT_EQ(wheel.tickets.size(), wheel.ticketCount);
        EXPECT_TRUE(QFileInfo(name).suffix().startsWith(wheel.isFull() ? u'F' : u'A'));
        bool stated = false;
        for (const Guarantee &g : verifyWheel(wheel))
            stated = stated || (g.correct == wheel.correct && g.match >= wheel.match);
        EXPECT_TRUE(stated);
    }
}

} // namespace
} // namespace tallyvane
