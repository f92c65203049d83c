/*
 * Tests favorite tickets: each game type's box layout, editing a numbered entry from typed boxes,
 * loading the boxes back, and wheeling typed favorites into tickets. favoriteGame sets a game type
 * on a test game, and edited applies editFavoriteEntry with that game's layout, failing the test
 * if the edit is refused. The layout's regular count is also passed to ticketFileOfEntries, so an
 * edited entry can be read back as a ticket line. Favorites that cannot be played raise
 * FavoriteError, which carries a message and the index of the box to mend.
 */
#include "play/favorite_tickets.h"
#include "play/ticket_making.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tallyvane {
namespace {

TLottoInfo favoriteGame(int gameType, int numbersDrawn, int highest, int bonusNumbers = 0)
{
    // The game type is set after lottoGame, so rows with the same counts differ only in type.
    TLottoInfo info = test::lottoGame(numbersDrawn, highest, bonusNumbers, bonusNumbers ? 30 : 0);
    info.GameType = int16_t(gameType);
    return info;
}

// The default current entry is just its number prefix with no fields. value_or returns an empty
// FavoriteEdit after a refused edit, so the caller's checks fail instead of throwing.
FavoriteEdit edited(const TLottoInfo &info, const QStringList &boxes, const QString &current = QStringLiteral("00001. "))
{
    const std::optional<FavoriteEdit> edit = editFavoriteEntry(current, boxes, favoriteLayout(info));
    EXPECT_TRUE(edit.has_value());
    return edit.value_or(FavoriteEdit{});
}

TEST(FavoriteTickets, TheLayoutOfOwnTicketsByGame)
{
    struct Case {
        const char *name;
        TLottoInfo info;
        int regular, boxes, bonusBox;
        const char *note;
    };
    // With a bonus, regular is one less than the box count and bonusBox is the last box's number
    // counted from 1: Powerball with 6 drawn gives 5, 6, 6. Without a bonus, bonusBox is 0. Keno
    // draws 20 but has 10 boxes.
    const Case cases[] = {
        {"Big Game", favoriteGame(0, 6, 50, 1), 5, 6, 6, "The last column is the bonus number"},
        {"Daily Millions", favoriteGame(1, 6, 21), 6, 6, 0, "The columns represent R R W W B B"},
        {"Decco", favoriteGame(2, 4, 52), 4, 4, 0, ""},
        {"Keystone", favoriteGame(4, 7, 40, 1), 6, 7, 7, "The last column is the Key ball"},
        {"Powerball", favoriteGame(8, 6, 59, 1), 5, 6, 6, "The last column is the Powerball"},
        {"card bonus", favoriteGame(10, 6, 52, 1), 5, 6, 6, "The last column is the bonus number"},
        {"Lucky Day", favoriteGame(12, 4, 99, 1), 3, 4, 4, "The last column is the bonus number"},
        {"Mega Money", favoriteGame(13, 5, 32, 1), 4, 5, 5, "The last column is the Megaball"},
        {"keno", favoriteGame(3, 20, 80), 10, 10, 0, ""},
        {"6/49", favoriteGame(7, 6, 49), 6, 6, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FavoriteLayout layout = favoriteLayout(c.info);
        EXPECT_EQ(layout.regular, c.regular);
        EXPECT_EQ(layout.boxes, c.boxes);
        EXPECT_EQ(layout.bonusBox, c.bonusBox);
        EXPECT_EQ(favoriteTicketsNote(c.info), QLatin1String(c.note));
    }
}

TEST(FavoriteTickets, EditingATicketKeepsEveryFieldInItsPlace)
{
    const TLottoInfo powerball = favoriteGame(8, 6, 59, 1);
    // Each number is padded to two digits and followed by a space, and the bonus gets two spaces
    // before it, so "7" after "45" becomes "  07".
    const FavoriteEdit typed = edited(powerball, {"5", "12", "23", "34", "45", "7"});
    EXPECT_EQ(typed.entry, QStringLiteral("00001. 05 12 23 34 45  07"));
    EXPECT_EQ(typed.boxes, (QStringList{"05", "12", "23", "34", "45", "07"}));
    const TicketFile file = ticketFileOfEntries({typed.entry}, powerball, favoriteLayout(powerball).regular);
    // In the ticket file the same ticket is its fields run together with the bonus last.
    EXPECT_EQ(ticketLine(file.tickets[0], file.layout()), QStringLiteral("051223344507"));

    // A blank third box keeps two blanks, in the list and in the file.
    const FavoriteEdit blank = edited(powerball, {"5", "12", "", "34", "45", "7"}, QStringLiteral("00003. 01 02 03 04 05  06"));
    // The edit replaces the fields of the current entry but keeps its number, 00003.
    EXPECT_EQ(blank.entry, QStringLiteral("00003. 05 12    34 45  07"));
    const TicketFile withBlank = ticketFileOfEntries({blank.entry}, powerball, 5);
    // The blank third field appears as two spaces in the ticket line too.
    EXPECT_EQ(ticketLine(withBlank.tickets[0], withBlank.layout()), QStringLiteral("0512  344507"));

    // NY Lucky Day: three numbers and the Lucky number in the fourth box.
    EXPECT_EQ(edited(favoriteGame(12, 4, 99, 1), {"3", "25", "99", "17"}).entry, QStringLiteral("00001. 03 25 99  17"));

    // Decco cards are upper-cased with a "0" before two characters.
    const FavoriteEdit decco = edited(favoriteGame(2, 4, 52), {"ks", "10h", "2c", "ad"});
    // The card codes KS and AD gain a leading "0" to fill three characters; 10H already fills
    // them.
    EXPECT_EQ(decco.entry, QStringLiteral("00001. 0KS 10H 02C 0AD "));
    EXPECT_EQ(decco.boxes, (QStringList{"0KS", "10H", "02C", "0AD"}));

    // Loading the entry back gives the boxes, blanks empty.
    EXPECT_EQ(favoriteBoxesOfEntry(blank.entry, favoriteLayout(powerball)),
              (QStringList{"05", "12", "", "34", "45", "07"}));
    // Loading the Decco entry returns the same padded, upper-cased boxes the edit produced.
    EXPECT_EQ(favoriteBoxesOfEntry(decco.entry, favoriteLayout(favoriteGame(2, 4, 52))), decco.boxes);

    // Text that is not a number changes nothing and names its box.
    int refused = -1;
    // "x1" refuses the whole edit, returning no value, and sets refused to 1, the box's index
    // counted from 0.
    EXPECT_FALSE(editFavoriteEntry(QStringLiteral("00001. "), {"5", "x1", "3"}, favoriteLayout(favoriteGame(7, 3, 36)), &refused));
    EXPECT_EQ(refused, 1);
}

TEST(FavoriteTickets, AWheelPlaysTheFavoritesInTypedOrder)
{
    // Each wheel ticket picks favorites by position counted from 1. {1, 2, 3} takes the first
    // three typed, 40 3 17; {8, 9, 10} takes 12 9 27.
    const Wheel wheel{3, 10, 2, 2, 3, {{1, 2, 3}, {8, 9, 10}}};
    const QStringList favorites = {"40", "3", "17", "8", "22", "31", "5", "12", "9", "27"};
    const FavoriteWheelTickets lotto = favoriteWheelTickets(favoriteGame(7, 6, 49), wheel, favorites, {});
    // The played text lists the favorites unpadded, in typed order, each followed by a space.
    EXPECT_EQ(lotto.playedText, QStringLiteral("40 3 17 8 22 31 5 12 9 27 "));
    EXPECT_EQ(lotto.entries, (QStringList{"00001. 40 03 17 ", "00002. 12 09 27 "}));
    EXPECT_EQ(lotto.guarantee, QStringLiteral("If 3 numbers played are correct, at least 1 ticket will match 2 numbers"));

    // The bonus goes on every ticket.
    const FavoriteWheelTickets powerball = favoriteWheelTickets(favoriteGame(8, 6, 59, 1), wheel, favorites, QStringLiteral("7"));
    // The bonus "7" is appended to each entry as "  07".
    EXPECT_EQ(powerball.entries[0], QStringLiteral("00001. 40 03 17  07"));

    // Card games play card codes (Quinto and Decco alike).
    const QStringList cards = {"ks", "10h", "2c", "ad", "3s", "4s", "5s", "6s", "7s", "8s"};
    // Game types 2 and 9 both treat favorites as cards. Entries carry the codes upper-cased and
    // padded to three characters, while the played text keeps them unpadded.
    for (int gameType : {2, 9}) {
        const FavoriteWheelTickets played = favoriteWheelTickets(favoriteGame(gameType, 5, 52), wheel, cards, {});
        EXPECT_EQ(played.entries[0], QStringLiteral("00001. 0KS 10H 02C ")) << gameType;
        EXPECT_TRUE(played.playedText.startsWith(QStringLiteral("KS 10H 2C AD "))) << gameType;
    }
}

TEST(FavoriteTickets, FavoritesThatCannotBePlayedNameTheBoxToMend)
{
    const Wheel wheel{3, 4, 1, 3, 3, {{1, 2, 3}}};
    struct Case {
        const char *name;
        TLottoInfo info;
        QStringList favorites;
        QString bonus;
        const char *message;
        int box;
    };
    // Boxes count from 0, and -1 means the missing bonus. The last row has a non-number in box 0
    // and a blank in box 3, yet reports the blank, so empty boxes are checked before contents.
    const Case cases[] = {
        {"empty box", favoriteGame(7, 6, 49), {"1", "2", "", "4"}, {}, "All favorite numbers must be entered before proceeding.", 2},
        {"no bonus", favoriteGame(8, 6, 59, 1), {"1", "2", "3", "4"}, {}, "A bonus number must be entered before proceeding.", -1},
        {"not a number", favoriteGame(7, 6, 49), {"1", "2x", "3", "4"}, {}, "Please enter a number.", 1},
        {"empty before wrong", favoriteGame(7, 6, 49), {"x", "2", "3", ""}, {}, "All favorite numbers must be entered before proceeding.", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            favoriteWheelTickets(c.info, wheel, c.favorites, c.bonus);
            ADD_FAILURE() << "no error";
        } catch (const FavoriteError &error) {
            EXPECT_EQ(error.message(), QLatin1String(c.message));
            EXPECT_EQ(error.box(), c.box);
        }
    }
    // Fifty-one copies of "1" for a 51-number wheel in keno must be refused; only the exception
    // type is checked here.
    Wheel big{3, 51, 0, 3, 3, {}};
    EXPECT_THROW(favoriteWheelTickets(favoriteGame(3, 20, 80), big, QStringList(51, QStringLiteral("1")), {}), FavoriteError);
}

} // namespace
} // namespace tallyvane
