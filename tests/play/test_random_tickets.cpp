#include "platform/recording_canvas.h"
#include "play/random_tickets.h"
#include "play/ticket_making.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace tallyvane {
namespace {

TLottoInfo game(int gameType, int numbersDrawn, int highest, int bonusNumbers = 0, int highestBonus = 0)
{
    TLottoInfo info = test::lottoGame(numbersDrawn, highest, bonusNumbers, highestBonus);
    info.GameType = int16_t(gameType);
    info.Description = QStringLiteral("Test Game");
    return info;
}

// The fields of an entry after "00001. ", split at blanks.
QStringList fieldsOf(const QString &entry)
{
    return entry.mid(7).split(u' ', Qt::SkipEmptyParts);
}

QStringList made(const TLottoInfo &info, int count, std::uint64_t seed = 7)
{
    NumberDraws draws(seed);
    return randomTicketEntries(info, count, draws);
}

bool ascending(const QList<int> &numbers)
{
    return std::is_sorted(numbers.begin(), numbers.end())
           && std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

QList<int> numbersOf(const QStringList &fields)
{
    QList<int> numbers;
    for (const QString &field : fields)
        numbers.append(field.toInt());
    return numbers;
}

Wheel tenNumberWheel()
{
    // Five numbers a ticket over ten; the third line is empty.
    return Wheel{5, 10, 3, 3, 5, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {}}};
}

TEST(RandomTickets, EachGameRuleHoldsOnEveryTicket)
{
    struct Case {
        const char *name;
        TLottoInfo info;
        int numbersPerTicket;
        const char *pattern; // the whole entry after the ticket number
        std::function<void(const QStringList &fields)> check;
    };
    const Case cases[] = {
        {"Powerball", game(8, 6, 59, 1, 35), 5, R"(^(\d\d ){5} \d\d$)",
         [](const QStringList &f) {
             const QList<int> numbers = numbersOf(f.mid(0, 5));
             EXPECT_TRUE(ascending(numbers));
             EXPECT_GE(numbers.first(), 1);
             EXPECT_LE(numbers.last(), 59);
             EXPECT_GE(f[5].toInt(), 1);
             EXPECT_LE(f[5].toInt(), 35);
         }},
        {"keno plays ten", game(3, 20, 80), 10, R"(^(\d\d ){10}$)",
         [](const QStringList &f) { EXPECT_TRUE(ascending(numbersOf(f))); }},
        {"Pick 3 digits", game(5, 3, 9), 3, R"(^(0\d ){3}$)", [](const QStringList &) {}},
        {"Decco one card per suit", game(2, 4, 52), 4, R"(^(\d[0-9JQKA]H) (\d[0-9JQKA]C) (\d[0-9JQKA]D) (\d[0-9JQKA]S) $)",
         [](const QStringList &f) {
             static const QSet<QString> ranks = {"02", "03", "04", "05", "06", "07", "08", "09", "10", "0J", "0Q", "0K", "0A"};
             for (const QString &card : f)
                 EXPECT_TRUE(ranks.contains(card.left(2))) << card.toStdString();
         }},
        {"Lucky Day", game(12, 4, 99, 1, 30), 3, R"(^(\d\d ){3} \d\d$)",
         [](const QStringList &f) {
             EXPECT_GE(f[0].toInt(), 1);
             EXPECT_LE(f[0].toInt(), 12);
             EXPECT_GE(f[1].toInt(), 1);
             EXPECT_LE(f[1].toInt(), 31);
             EXPECT_LE(f[2].toInt(), 99);
             EXPECT_GE(f[3].toInt(), 1);
             EXPECT_LE(f[3].toInt(), 30);
         }},
        {"Daily Millions R R W W B B", game(1, 6, 21), 6, R"(^(\d\d ){6}$)",
         [](const QStringList &f) {
             for (int group = 0; group < 3; ++group) {
                 const QList<int> pair = numbersOf(f.mid(group * 2, 2));
                 EXPECT_TRUE(ascending(pair));
                 EXPECT_GE(pair[0], 1);
                 EXPECT_LE(pair[1], 21);
             }
         }},
        {"Quinto cards in number order", game(9, 5, 52), 5, R"(^(\d[0-9JQKA][CDHS] ){5}$)",
         [](const QStringList &f) {
             static const QString order = QStringLiteral("CDHS");
             static const QString ranks = QStringLiteral("23456789TJQKA");
             QList<int> numbers;
             for (const QString &card : f) {
                 const QChar rank = card.left(2) == QLatin1String("10") ? u'T' : card[1];
                 numbers.append(int(order.indexOf(card[2])) * 13 + int(ranks.indexOf(rank)) + 1);
             }
             EXPECT_TRUE(ascending(numbers));
         }},
        {"game type 15 from 0", game(15, 5, 9), 5, R"(^(\d\d ){5}$)",
         [](const QStringList &f) { EXPECT_TRUE(ascending(numbersOf(f))); }},
        {"card ranks as the bonus", game(10, 6, 52, 1, 5), 5, R"(^(\d\d ){5} (10|0J|0Q|0K|0A)$)",
         [](const QStringList &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(randomNumbersPerTicket(c.info), c.numbersPerTicket);
        const QStringList entries = made(c.info, 400);
        ASSERT_EQ(entries.size(), 400);
        const QRegularExpression pattern(QString::fromLatin1(c.pattern));
        for (int t = 0; t < entries.size(); ++t) {
            ASSERT_EQ(entries[t].left(7), entryNumber(t + 1));
            ASSERT_TRUE(pattern.match(entries[t].mid(7)).hasMatch()) << entries[t].toStdString();
            c.check(fieldsOf(entries[t]));
        }
    }
}

TEST(RandomTickets, DrawnOrderRepeatsBonusesAndRangeEndsAllOccur)
{
    // Pick 3 keeps the order drawn and may repeat a digit.
    bool repeat = false, unsorted = false;
    for (const QString &entry : made(game(5, 3, 9), 300)) {
        const QList<int> d = numbersOf(fieldsOf(entry));
        repeat = repeat || d[0] == d[1] || d[1] == d[2] || d[0] == d[2];
        unsorted = unsorted || !std::is_sorted(d.begin(), d.end());
    }
    EXPECT_TRUE(repeat);
    EXPECT_TRUE(unsorted);

    // Each Powerball ticket has its own Powerball.
    QSet<QString> powerballs;
    for (const QString &entry : made(game(8, 6, 59, 1, 35), 50))
        powerballs.insert(entry.right(2));
    EXPECT_GT(powerballs.size(), 10);

    // Daily Millions groups are ascending within the group only.
    bool groupsCross = false;
    for (const QString &entry : made(game(1, 6, 21), 100)) {
        const QList<int> numbers = numbersOf(fieldsOf(entry));
        groupsCross = groupsCross || !std::is_sorted(numbers.begin(), numbers.end());
    }
    EXPECT_TRUE(groupsCross);

    // Game type 15 starts at 0, the others at 1; Lucky Day's third number at 0.
    QSet<int> seen15, seenLotto, seenLucky;
    for (const QString &entry : made(game(15, 5, 9), 200))
        for (int n : numbersOf(fieldsOf(entry)))
            seen15.insert(n);
    for (const QString &entry : made(game(7, 5, 9), 200))
        for (int n : numbersOf(fieldsOf(entry)))
            seenLotto.insert(n);
    for (const QString &entry : made(game(12, 4, 99, 1, 30), 2000))
        seenLucky.insert(fieldsOf(entry)[2].toInt());
    EXPECT_TRUE(seen15.contains(0));
    EXPECT_TRUE(seen15.contains(9));
    EXPECT_FALSE(seenLotto.contains(0));
    EXPECT_TRUE(seenLucky.contains(0));
    EXPECT_TRUE(seenLucky.contains(99));
}

TEST(RandomTickets, TheSameSeedMakesTheSameTicketsAndAnotherOtherOnes)
{
    const TLottoInfo powerball = game(8, 6, 59, 1, 35);
    EXPECT_EQ(made(powerball, 20, 99), made(powerball, 20, 99));
    EXPECT_NE(made(powerball, 20, 99), made(powerball, 20, 100));
}

TEST(RandomTickets, QuintoCardCodesRunClubsDiamondsHeartsSpadesFromTheTwoToTheAce)
{
    const std::pair<int, const char *> cases[] = {{1, "02C"}, {9, "10C"}, {10, "0JC"}, {12, "0KC"},
                                                  {13, "0AC"}, {14, "02D"}, {27, "02H"}, {52, "0AS"}};
    for (auto [number, code] : cases)
        EXPECT_EQ(quintoCardCode(number), QLatin1String(code)) << number;
}

TEST(RandomTickets, OverManyTicketsEveryNumberComesUpAsOftenAsChanceSays)
{
    // 100,000 tickets of 5 of 49: each number is on a ticket with p = 5/49.
    const TLottoInfo info = game(7, 5, 49);
    NumberDraws draws(20240315);
    std::array<int, 50> counts{};
    constexpr int Tickets = 100000;
    for (int t = 0; t < Tickets; ++t) {
        const QString entry = randomTicketEntry(1, info, draws); // ticket numbers have five digits
        for (int k = 0; k < 5; ++k)
            ++counts[std::size_t(QStringView(entry).mid(7 + 3 * k, 2).toInt())];
    }
    const double p = 5.0 / 49.0;
    const double expected = Tickets * p;
    const double sigma = std::sqrt(Tickets * p * (1 - p));
    EXPECT_EQ(counts[0], 0);
    for (int n = 1; n <= 49; ++n)
        EXPECT_NEAR(counts[std::size_t(n)], expected, 5 * sigma) << n;
}

TEST(RandomTickets, AWheelPlaysDifferentAscendingNumbersEachRunWithAFreshBonusPerLine)
{
    const TLottoInfo powerball = game(8, 6, 59, 1, 35);
    NumberDraws first(1), second(2);
    const RandomWheelTickets a = randomWheelTickets(powerball, tenNumberWheel(), first);
    const RandomWheelTickets b = randomWheelTickets(powerball, tenNumberWheel(), second);
    EXPECT_NE(a.played, b.played);
    for (const RandomWheelTickets &run : {a, b}) {
        ASSERT_EQ(run.played.size(), 10);
        EXPECT_TRUE(ascending(numbersOf(run.played)));
        QString shown;
        for (const QString &number : run.played)
            shown += QString::number(number.toInt()) + u' ';
        EXPECT_EQ(run.playedText, shown);
        EXPECT_EQ(run.guarantee, QStringLiteral("If 5 numbers played are correct, at least 1 ticket will match 3 numbers"));
        ASSERT_EQ(run.entries.size(), 3);
        EXPECT_EQ(run.entries[0].left(22), QStringLiteral("00001. ") + run.played.mid(0, 5).join(u' ') + u' ');
        EXPECT_EQ(run.entries[1].left(22), QStringLiteral("00002. ") + run.played.mid(5, 5).join(u' ') + u' ');
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^0000[12]\. (\d\d ){5} \d\d$)")).match(run.entries[0]).hasMatch());
        // An empty line of the wheel gets no bonus.
        EXPECT_EQ(run.entries[2], QStringLiteral("00003. "));
    }

    // Quinto plays card codes; NY Lucky Day's wheel tickets carry no Lucky number.
    NumberDraws draws(3);
    const RandomWheelTickets quinto = randomWheelTickets(game(9, 5, 52), tenNumberWheel(), draws);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^(\d[0-9JQKA][CDHS] ){10}$)")).match(quinto.playedText).hasMatch());
    const RandomWheelTickets lucky = randomWheelTickets(game(12, 4, 99, 1, 30), tenNumberWheel(), draws);
    EXPECT_EQ(fieldsOf(lucky.entries[0]).size(), 5);

    // More numbers than the game has cannot be played.
    EXPECT_THROW(randomWheelTickets(game(5, 3, 9), tenNumberWheel(), draws), WheelError);
}

TEST(TicketMaking, BonusNotesAndWheelBonusesByGame)
{
    struct Case {
        int gameType;
        int regular;
        const char *note;
        bool wheelBonus;
    };
    const Case cases[] = {
        {0, 5, "The last column is the bonus number", true},  {1, 6, "The columns represent R R W W B B", false},
        {4, 6, "The last column is the Key ball", true},      {8, 5, "The last column is the Powerball", true},
        {10, 5, "The last column is the bonus", true},        {10, 6, "", false},
        {12, 3, "The last column is the Lucky Number", false}, {13, 4, "The last column is the Megaball", true},
        {7, 6, "", false},                                     {2, 4, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << "/" << c.regular);
        const TLottoInfo info = game(c.gameType, c.regular + 1, 49, 1, 20);
        EXPECT_EQ(bonusLabelText(info), QLatin1String(c.note));
        EXPECT_EQ(wheelTicketsHaveBonus(info), c.wheelBonus);
    }
}

TEST(TicketMaking, TheSavedFileHoldsTheEntriesFieldsAtTheirPlaces)
{
    const TicketFile file = ticketFileOfEntries(
        {QStringLiteral("00001. 05 12 23 34 45  07"), QStringLiteral("00002. 05 12    34 45  07")},
        game(8, 6, 59, 1, 35), 5);
    EXPECT_EQ(file.countText, QStringLiteral("2"));
    EXPECT_EQ(file.numbersPerTicket, 5);
    EXPECT_EQ(file.gameType, 8);
    EXPECT_EQ(file.gameName, QStringLiteral("Test Game"));
    ASSERT_EQ(file.tickets.size(), 2);
    EXPECT_EQ(ticketLine(file.tickets[0], file.layout()), QStringLiteral("051223344507"));
    EXPECT_EQ(ticketLine(file.tickets[1], file.layout()), QStringLiteral("0512  344507"));

    // Decco cards are three characters wide; keno's own tickets say ten numbers.
    const TicketFile decco = ticketFileOfEntries({QStringLiteral("00001. 0KS 10H 02C 0AD ")}, game(2, 4, 52), 4);
    EXPECT_EQ(ticketLine(decco.tickets[0], decco.layout()), QStringLiteral("0KS10H02C0AD"));
}

TEST(TicketMaking, ThePrintedTitleAndHeaderLinesFollowTheKindOfTickets)
{
    MadeTicketsReport input;
    input.titlePrefix = QStringLiteral("Random Number");
    input.description = QStringLiteral("Powerball");
    input.numbersDrawn = 6;
    input.entries = {QStringLiteral("00001. 05 12 23 34 45  07")};
    EXPECT_EQ(madeTicketsTitle(input), QStringLiteral("Random Number Tickets (Powerball)"));
    input.kind = MadeTicketsReport::Kind::Wheel;
    input.wheel = Wheel{6, 10, 210, 6, 6, {}};
    EXPECT_EQ(madeTicketsTitle(input), QStringLiteral("Random Number Full Wheel - 10 numbers, 210 tickets (Powerball)"));
    input.wheel.match = 4;
    EXPECT_EQ(madeTicketsTitle(input),
              QStringLiteral("Random Number Abbreviated Wheel - 10 numbers, 210 tickets (Powerball)"));

    input.guarantee = QStringLiteral("If 6 numbers played are correct, at least 1 ticket will match 4 numbers");
    input.played = QStringLiteral("3 7 12 ");
    input.bonusNote = QStringLiteral("The last column is the Powerball");
    input.savedName = QStringLiteral("MINE.TIC");
    FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    ASSERT_TRUE(canvas.run(madeTicketsReport(input, QDate(2024, 3, 15))));
    QStringList lines;
    for (const RecordedText &text : canvas.page(1))
        lines << text.text;
    const QStringList expected = {
        "Prize Guarantee: If 6 numbers played are correct, at least 1 ticket will match 4 numbers",
        "Numbers Played: 3 7 12 ",
        "The last column is the Powerball. It is not included in the prize guarantee for the wheel.",
        "Filename: MINE.TIC",
        "Random Number Abbreviated Wheel - 10 numbers, 210 tickets (Powerball)",
        "00001.  ",
    };
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = lines.indexOf(line, at);
        EXPECT_GE(at, 0) << line.toStdString() << "\n" << lines.join(u'|').toStdString();
    }
    // The ticket's number, period, space and one more space in bold, the
    // numbers after them in regular type.
    for (const RecordedText &text : canvas.page(1)) {
        if (text.text == u"00001.  ")
            EXPECT_TRUE(text.font.bold);
        if (text.text == u"05 12 23 34 45  07")
            EXPECT_FALSE(text.font.bold);
    }
}

} // namespace
} // namespace tallyvane
