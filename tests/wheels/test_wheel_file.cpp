#include "wheels/wheel_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <bit>
#include <random>
#include <vector>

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

QList<int> positions(int from, int to)
{
    QList<int> p;
    for (int i = from; i <= to; ++i)
        p.append(i);
    return p;
}

// Tickets of 63 of 64 numbers, each without one of `missing`.
QList<QList<int>> allBut(const QList<int> &missing)
{
    QList<QList<int>> tickets;
    for (int m : missing) {
        QList<int> ticket = positions(1, 64);
        ticket.removeOne(m);
        tickets.append(ticket);
    }
    return tickets;
}

// Wheels of 64 numbers have too many draws to walk (C(64, 32) is 1.8e18);
// what their tickets share gives each guarantee all the same.
TEST(WheelVerify, WheelsOf64NumbersAreFoundExactly)
{
    struct Case {
        const char *what;
        Wheel wheel;
        int (*match)(int correct);
    };
    const Case cases[] = {
        {"two halves of 32", {32, 64, 2, 16, 32, {positions(1, 32), positions(33, 64)}},
         [](int c) { return (c + 1) / 2; }},
        {"every 63 of 64", {63, 64, 64, 63, 63, allBut(positions(1, 64))}, [](int c) { return c; }},
        // A draw of all five missing numbers matches one less on each.
        {"five tickets of 63", {63, 64, 5, 4, 4, allBut({3, 17, 30, 41, 64})},
         [](int c) { return c <= 4 ? c : c - 1; }},
        // A draw of the number it misses matches nothing.
        {"one ticket of 63", {63, 64, 1, 62, 63, allBut({64})}, [](int c) { return c - 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<Guarantee> expected;
        for (int correct = c.wheel.numbersPerTicket; correct >= 1 && c.match(correct) > 0; --correct)
            expected.append({correct, c.match(correct)});
        EXPECT_EQ(verifyWheel(c.wheel), expected);
        EXPECT_EQ(checkWheelGuarantees(c.wheel).claim, WheelGuarantees::Claim::Holds);
    }
}

// 2 if 2 of 40 numbers, twelve a ticket, as the generator made it.
Wheel twelveOfForty(int match = 2, int correct = 2)
{
    return {12, 40, 16, match, correct,
            {{1, 2, 12, 13, 14, 18, 21, 24, 26, 27, 28, 37},  {1, 3, 14, 15, 16, 20, 22, 23, 29, 36, 37, 39},
             {1, 4, 7, 8, 10, 26, 31, 34, 35, 37, 38, 40},    {1, 5, 6, 7, 10, 12, 19, 28, 29, 34, 37, 38},
             {1, 9, 11, 13, 17, 25, 29, 30, 32, 33, 37, 39},  {2, 3, 8, 11, 13, 16, 19, 20, 27, 30, 35, 40},
             {2, 4, 5, 6, 9, 13, 23, 27, 29, 31, 32, 36},     {2, 7, 10, 15, 17, 22, 25, 27, 33, 34, 38, 39},
             {3, 4, 5, 6, 14, 16, 17, 18, 20, 24, 31, 33},    {3, 4, 9, 12, 16, 19, 20, 25, 28, 31, 32, 39},
             {3, 7, 9, 10, 13, 16, 20, 21, 26, 32, 34, 38},   {4, 5, 6, 11, 12, 15, 21, 22, 26, 28, 30, 31},
             {5, 6, 8, 18, 21, 24, 25, 26, 29, 35, 39, 40},   {7, 10, 11, 14, 18, 23, 24, 25, 30, 34, 36, 38},
             {8, 9, 13, 14, 15, 18, 19, 22, 24, 32, 35, 40},  {8, 12, 17, 19, 21, 23, 26, 28, 33, 35, 36, 40}}};
}

TEST(WheelVerify, WhatIsTooLargeToFindIsBoundedAndTheRestExact)
{
    // Found once by walking all 5.6e9 draws of 12 and the rest (minutes):
    // the guarantee for 1 to 12 numbers correct.
    const int really[] = {0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4};
    const WheelGuarantees found = checkWheelGuarantees(twelveOfForty());
    ASSERT_EQ(found.found.size(), 12);
    int bounded = 0;
    for (const GuaranteeBounds &g : found.found) {
        SCOPED_TRACE(g.correct);
        EXPECT_LE(g.atLeast, really[g.correct]);
        EXPECT_GE(g.atMost, really[g.correct]);
        bounded += !g.exact();
    }
    // The wheel is chosen so that some counts are past the work allowed.
    EXPECT_GT(bounded, 0);
    EXPECT_LT(bounded, 12);
    EXPECT_EQ(found.claim, WheelGuarantees::Claim::Holds);
    try {
        verifyWheel(twelveOfForty());
        ADD_FAILURE() << "no error";
    } catch (const WheelError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("too large to check every draw")));
    }
}

TEST(WheelVerify, TheGuaranteeTheHeaderStatesIsChecked)
{
    using Claim = WheelGuarantees::Claim;
    const Wheel oneOfTen{5, 10, 1, 5, 5, {positions(1, 5)}};
    const Wheel halves{32, 64, 2, 16, 32, {positions(1, 32), positions(33, 64)}};
    const struct {
        const char *what;
        Wheel wheel;
        int match, correct;
        Claim claim;
    } cases[] = {
        {"a draw of the five numbers on no ticket", oneOfTen, 5, 5, Claim::Fails},
        {"six drawn of ten: one is on the ticket", oneOfTen, 1, 6, Claim::Holds},
        {"one ticket holds half of any draw", halves, 16, 32, Claim::Holds},
        {"but no more", halves, 17, 32, Claim::Fails},
        {"the draws of ten of forty are too many", twelveOfForty(), 4, 10, Claim::TooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Wheel wheel = c.wheel;
        wheel.match = c.match;
        wheel.correct = c.correct;
        EXPECT_EQ(checkWheelGuarantees(wheel).claim, c.claim);
    }
    const WheelGuarantees none = checkWheelGuarantees(oneOfTen);
    EXPECT_TRUE(none.found.isEmpty());
    EXPECT_EQ(none.unheld, 5);
}

// However the work is split between the ways of checking, the guarantees
// are those of trying every draw. Up to 20 numbers, so that a walk through
// the draws is not always the cheapest way.
TEST(WheelVerify, WheelsGiveWhatEveryDrawShows)
{
    std::mt19937 random(11);
    for (int i = 0; i < 120; ++i) {
        Wheel wheel;
        wheel.totalNumbers = 1 + int(random() % 20);
        wheel.numbersPerTicket = 1 + int(random() % unsigned(wheel.totalNumbers));
        wheel.match = wheel.correct = 1;
        const int tickets = int(random() % 7);
        std::vector<uint32_t> masks;
        for (int t = 0; t < tickets; ++t) {
            uint32_t mask = 0;
            while (std::popcount(mask) < wheel.numbersPerTicket)
                mask |= uint32_t(1) << (random() % unsigned(wheel.totalNumbers));
            masks.push_back(mask);
            QList<int> ticket;
            for (int p = 0; p < wheel.totalNumbers; ++p) {
                if (mask & (uint32_t(1) << p))
                    ticket.append(p + 1);
            }
            wheel.tickets.append(ticket);
        }
        // The fewest matched on the best ticket, over the draws of each count.
        std::vector<int> least(size_t(wheel.totalNumbers) + 1, 64);
        for (uint32_t draw = 0; draw < (uint32_t(1) << wheel.totalNumbers); ++draw) {
            int best = 0;
            for (uint32_t mask : masks)
                best = std::max(best, std::popcount(mask & draw));
            int &fewest = least[size_t(std::popcount(draw))];
            fewest = std::min(fewest, best);
        }
        QList<Guarantee> everyDraw;
        for (int correct = wheel.numbersPerTicket; correct >= 1 && least[size_t(correct)] > 0; --correct)
            everyDraw.append({correct, least[size_t(correct)]});
        EXPECT_EQ(verifyWheel(wheel), everyDraw) << i;
    }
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
