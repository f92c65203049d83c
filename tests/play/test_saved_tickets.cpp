// What Save writes reads back as exactly the list shown: every way the
// playing windows make tickets, for every kind of game.

#include "play/favorite_tickets.h"
#include "play/random_tickets.h"
#include "play/smart_numbers.h"
#include "tickets/ticket_file.h"
#include "play/ticket_making.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace tallyvane {
namespace {

struct Game {
    const char *name;
    int gameType;
    int numbersDrawn;
    int highest;
    int bonusNumbers;
    int highestBonus;
};

// One of each kind: bonus-ball games, digits, keno, colour groups, cards,
// Tri-State's rank bonus, Lucky Day's dates, plain lotto.
const Game Games[] = {
    {"Big Game", 0, 6, 50, 1, 36},      {"Daily Millions", 1, 6, 21, 0, 0}, {"Decco", 2, 4, 52, 0, 0},
    {"Keno", 3, 20, 80, 0, 0},          {"Keystone", 4, 7, 40, 1, 40},     {"Pick 3", 5, 3, 9, 0, 0},
    {"Pick 4 Midday", 6, 4, 9, 0, 0},   {"Lotto 6/49", 7, 6, 49, 0, 0},    {"Powerball", 8, 6, 69, 1, 26},
    {"Quinto", 9, 5, 52, 0, 0},         {"Tri-State 5", 10, 6, 39, 1, 5}, {"Tri-State 6", 10, 6, 40, 0, 0},
    {"Wild Card", 11, 6, 33, 1, 0},     {"Lucky Day", 12, 4, 99, 1, 30},   {"Mega Money", 13, 5, 44, 1, 22},
    {"Cash 4 Life", 15, 6, 60, 1, 4},
};

TLottoInfo infoOf(const Game &game)
{
    TLottoInfo info = test::lottoGame(game.numbersDrawn, game.highest, game.bonusNumbers, game.highestBonus);
    info.GameType = int16_t(game.gameType);
    info.Description = QString::fromLatin1(game.name);
    return info;
}

bool isCards(const TLottoInfo &info)
{
    return info.GameType == 2 || info.GameType == 9;
}

// A wheel of the game's own ticket size over two more numbers: every line
// full, and a last one left empty as wheel files may have.
Wheel wheelFor(int perTicket)
{
    Wheel wheel{perTicket, perTicket + 2, 4, perTicket - 1, perTicket, {}};
    for (int skip = 0; skip < 3; ++skip) {
        QList<int> ticket;
        for (int position = 1; position <= perTicket + 2 && ticket.size() < perTicket; ++position)
            if (position != skip + 1)
                ticket.append(position);
        wheel.tickets.append(ticket);
    }
    wheel.tickets.append(QList<int>{});
    return wheel;
}

// What a player types as favorites: numbers of the game or card codes.
QStringList favoritesFor(const TLottoInfo &info, int count)
{
    static const char *const Cards[] = {"AC", "10H", "2D", "KS", "QH", "7C", "9D", "JS", "3H", "5C", "8S", "4D"};
    QStringList typed;
    for (int i = 0; i < count; ++i)
        typed << (isCards(info) ? QString::fromLatin1(Cards[i % 12]) : QString::number(i % std::max(1, int(info.HighestNumber)) + 1));
    return typed;
}

// The category lists a smart window would have found: numbers of the game.
SmartAnalysis smartListsFor(const TLottoInfo &info)
{
    SmartAnalysis analysis;
    const bool digits = info.HighestNumber <= 9;
    int next = digits ? 0 : 1;
    for (int c = 0; c < SmartCategories; ++c) {
        for (int i = 0; i < 12; ++i) {
            analysis.lists[size_t(c)].append(QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0')));
            next = digits ? (next + 1) % 10 : next % std::min<int>(info.HighestNumber, 48) + 1;
        }
        analysis.available[size_t(c)] = 12;
    }
    return analysis;
}

struct Made {
    const char *how;
    QStringList entries;
    int numbersPerTicket;
};

QList<Made> everyWayOfMaking(const TLottoInfo &info)
{
    QList<Made> ways;
    NumberDraws draws(11);
    ways.append({"random own", randomTicketEntries(info, 6, draws), randomNumbersPerTicket(info)});
    const Wheel randomWheel = wheelFor(randomNumbersPerTicket(info));
    ways.append({"random wheel", randomWheelTickets(info, randomWheel, draws).entries, randomWheel.numbersPerTicket});

    const FavoriteLayout layout = favoriteLayout(info);
    QStringList own;
    QStringList boxes = favoritesFor(info, layout.regular);
    if (layout.bonusBox > 0)
        boxes.append(QStringLiteral("3"));
    const std::optional<FavoriteEdit> typed = editFavoriteEntry(emptyFavoriteTickets(1).first(), boxes, layout);
    EXPECT_TRUE(typed.has_value());
    if (typed)
        own.append(typed->entry);
    ways.append({"favorite own", own, layout.regular});
    const Wheel favoriteWheel = wheelFor(layout.regular);
    ways.append({"favorite wheel",
                 favoriteWheelTickets(info, favoriteWheel, favoritesFor(info, favoriteWheel.totalNumbers),
                                      QStringLiteral("3"))
                     .entries,
                 favoriteWheel.numbersPerTicket});

    // The smart window makes no tickets of cards or colour groups.
    if (!isCards(info) && info.GameType != 1) {
        const SmartAnalysis analysis = smartListsFor(info);
        const int numbers = ownTicketNumbers(info);
        const CategoryCounts boxesOwn{numbers - numbers / 2, numbers / 2, 0, 0};
        const QString bonus = smartBonusColumn(info) ? QStringLiteral("04") : QString();
        ways.append({"smart own", makeOwnTickets(analysis, info, boxesOwn, 4, bonus, draws).entries, numbers});
        const Wheel smartWheel = wheelFor(numbers);
        const CategoryCounts boxesWheel{smartWheel.totalNumbers - 2, 1, 1, 0};
        ways.append({"smart wheel", makeWheelTickets(analysis, info, boxesWheel, smartWheel, bonus).entries,
                     smartWheel.numbersPerTicket});
    }
    return ways;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

TEST(SavedTickets, EveryListReadsBackAsShownForEveryGameAndEveryWayOfMakingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("SAVED.TIC"));
    for (const Game &game : Games) {
        const TLottoInfo info = infoOf(game);
        for (const Made &made : everyWayOfMaking(info)) {
            SCOPED_TRACE(std::string(game.name) + ", " + made.how);
            ASSERT_FALSE(made.entries.isEmpty());
            writeTicketFile(path, ticketFileOfEntries(made.entries, info, made.numbersPerTicket));
            const TicketFile back = readTicketFile(path);
            ASSERT_EQ(back.tickets.size(), made.entries.size());
            for (qsizetype i = 0; i < made.entries.size(); ++i) {
                EXPECT_EQ(withoutTrailingBlanks(ticketEntry(int(i) + 1, back.tickets[i], back.layout())),
                          withoutTrailingBlanks(made.entries[i]));
            }
        }
    }
}

} // namespace
} // namespace tallyvane
