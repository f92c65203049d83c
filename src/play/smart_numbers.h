#pragma once

#include "lottery/lotto_info.h"

#include <QString>
#include <QStringList>

#include <array>

namespace tallyvane {

class DbfTable;
class NumberDraws;
struct Wheel;

// The four kinds of numbers a smart ticket is made of, in the order the
// window lists them.
enum SmartCategory { HotCategory = 0, PriorCategory, ColdCategory, DueCategory };
inline constexpr int SmartCategories = 4;
using CategoryCounts = std::array<int, SmartCategories>;

// "Hot", "Prior", "Cold", "Due".
QString categoryName(int category);

// What the smart numbers window learns from the drawings when it opens.
struct SmartAnalysis {
    // How many of a drawing's regular numbers were hot, prior, cold or due
    // just before it, on average over the newest drawings (0 when none was
    // examined).
    std::array<double, SmartCategories> shares{};
    int examined = 0;
    // The numbers of each category as two-digit texts, best first; the
    // prior list holds a number once for each field of the newest drawing
    // that holds it. Empty for Daily Millions and the card games.
    std::array<QStringList, SmartCategories> lists;
    // The most numbers a ticket or a wheel can take from each category: the
    // list lengths, or for Daily Millions the sum over its colour groups.
    CategoryCounts available{};
    // The proposed bonus number ("07"; Tri-State card ranks "10", "0J", ...);
    // empty for games without a bonus column.
    QString bonusSuggestion;
    // A counted field that is not a number: this message, nothing else.
    QString error;
};

struct SmartSettings {
    int drawingCutoff = 50;
    int hotNumberCutoff = 10;
};

// The back-test, the category lists and the bonus suggestion of the open
// game's drawing table (in date order).
SmartAnalysis analyseSmartNumbers(const DbfTable &table, const TLottoInfo &info, const SmartSettings &settings);

// The games whose tickets carry a bonus number in a column of its own.
bool smartBonusColumn(const TLottoInfo &info);
// Pick 3 and Pick 4: digits may repeat within a ticket.
bool isDigitGame(const TLottoInfo &info);

// The numbers an own ticket holds: the regular numbers, ten for keno.
int ownTicketNumbers(const TLottoInfo &info);

// A share as the window shows it: share x 100 with one decimal, at least
// four characters (" 8.3", "33.3").
QString percentText(double share);

// share x count rounded to the nearest whole number, halves to the even one.
int roundedShare(double share, int count);

// Brings the total of `boxes` towards `wanted`: raises due, hot, prior and
// cold by one each (within their available counts) while the total is below
// it, then lowers hot, prior, cold and due by one each while it is above.
// The total may still differ afterwards.
void balanceCounts(CategoryCounts &boxes, const CategoryCounts &available, int wanted);

// share x `numbers` rounded, per category.
CategoryCounts roundedShares(const SmartAnalysis &analysis, int numbers);
// Each box at most its category's available count.
void lowerToAvailable(CategoryCounts &boxes, const SmartAnalysis &analysis);

// The boxes recommended for own tickets of `numbers` numbers: the rounded
// shares, lowered to the available counts, balanced.
CategoryCounts ownTicketRecommendation(const SmartAnalysis &analysis, int numbers);

// Digit games: the prior box holds at most as many as the prior list has
// different digits among its first NumbersDrawn entries, the rest going to
// the hot box.
void applyDigitPriorRule(CategoryCounts &boxes, const SmartAnalysis &analysis, const TLottoInfo &info);

// The boxes recommended for a wheel of `numbers` played numbers: as for own
// tickets (the window lowers the boxes saying so), then the digit games'
// prior rule, which may ask more of the hot numbers than there are.
CategoryCounts wheelRecommendation(const SmartAnalysis &analysis, const TLottoInfo &info, int numbers);

// "You have entered a value greater than the number of Hot numbers that are
// available."
QString tooManyInCategoryMessage(int category);

// The numbers a wheel takes from a category for a box of `count`: the first
// `count` entries of its list (digit games' prior numbers: the first `count`
// different ones, or as many as there are).
QStringList wheelNumbersOf(const SmartAnalysis &analysis, const TLottoInfo &info, int category, int count);
// The same as the category's label shows them: each followed by one space.
QString wheelCategoryLabel(const SmartAnalysis &analysis, const TLottoInfo &info, int category, int count);

// Why the boxes' total cannot make tickets of `numbers` numbers ("" when it
// can). Wheels say so in their own words when too many are chosen.
QString smartTotalMessage(int total, int numbers, bool wheel);

// "Not enough numbers in the Hot list to make these tickets."
QString notEnoughNumbersMessage(int category);

// Why no smart tickets are made for Daily Millions: its counts are over
// three colour groups together, and a ticket takes two of each colour.
inline const QString DailyMillionsSmartMessage = QStringLiteral(
    "Smart tickets are not made for Daily Millions: its numbers are drawn in three colour groups, and the "
    "counts above are over all three together. Play Random Numbers or Favorite Numbers to make Daily Millions "
    "tickets.");

// Tickets as the two lists of the tickets page hold them: entries in the
// order picked, and the same tickets with their numbers ascending.
struct SmartTickets {
    QStringList entries;
    QStringList sortedEntries;
    QString error;  // no tickets could be made: the message says why
};

// `tickets` own tickets of `numbers` numbers, `boxes` from each category
// (hot, prior, cold, due in turn), each picked at random among its list's
// entries not yet on the ticket (digit games: any entry). Lucky Day's
// first number is at most 12, its second at most 31. Tickets of games with a
// bonus column end with one more space and `bonusText`.
SmartTickets makeOwnTickets(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes,
                            int tickets, const QString &bonusText, NumberDraws &draws);

// The numbers a wheel is played over, in wheel position order: the first
// (box) numbers of the hot, prior, cold and due lists in turn.
QStringList smartPlayedNumbers(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes);

// The played numbers ascending, each once, without leading zeros and each
// followed by one space ("3 7 12 25 ").
QString playedNumbersLabel(const QStringList &played);

// The tickets of `wheel` over the played numbers of `boxes`.
SmartTickets makeWheelTickets(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes,
                              const Wheel &wheel, const QString &bonusText);

} // namespace tallyvane
