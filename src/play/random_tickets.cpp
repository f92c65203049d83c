#include "play/random_tickets.h"

#include "lottery/game_catalog.h"
#include "play/ticket_making.h"
#include "stats/card_codes.h"

#include <algorithm>

namespace tallyvane {

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The ranks of game type 10's bonus column, 1..5.
const char *const BonusRanks[] = {"10", "0J", "0Q", "0K", "0A"};

int lowestNumber(const TLottoInfo &info)
{
    return info.GameType == 15 ? 0 : 1;
}

// `count` different numbers from..to, ascending: each drawn again when it
// was already chosen, so every choice is equally likely.
QList<int> differentNumbers(int count, int from, int to, NumberDraws &draws)
{
    count = std::clamp(count, 0, std::max(0, to - from + 1));
    QList<int> chosen;
    chosen.reserve(count);
    std::vector<bool> taken(std::size_t(std::max(0, to - from + 1)), false);
    while (chosen.size() < count) {
        const int number = draws.between(from, to);
        if (taken[std::size_t(number - from)])
            continue;
        taken[std::size_t(number - from)] = true;
        chosen.append(number);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void appendField(QString &entry, const QString &field)
{
    entry += field;
    entry += u' ';
}

// A Decco card of `suit` (index into H, C, D, S): ranks 2..10, J, Q, K, A.
QString deccoCard(int suit, NumberDraws &draws)
{
    static const char Suits[] = {'H', 'C', 'D', 'S'};
    static const char *const Ranks[] = {"02", "03", "04", "05", "06", "07", "08", "09", "10", "0J", "0Q", "0K", "0A"};
    return QLatin1String(Ranks[draws.draw(13)]) + QLatin1Char(Suits[suit]);
}

} // namespace

int randomNumbersPerTicket(const TLottoInfo &info)
{
    switch (info.GameType) {
    case 1: return 6;
    case 2: return 4;
    case 12: return 3;
    default: return playedPerTicket(info);
    }
}

QString randomBonus(const TLottoInfo &info, NumberDraws &draws)
{
    switch (info.GameType) {
    case 0:
    case 4:
    case 8:
    case 13: return twoDigits(draws.between(1, std::max<int>(1, info.HighestBonus)));
    case 10: return regularNumbers(info) == 5 ? QLatin1String(BonusRanks[draws.draw(5)]) : QString();
    default: return QString();
    }
}

QString quintoCardCode(int number)
{
    const int suit = (number - 1) / 13;    // C, D, H, S
    const int order = (number - 1) % 13;   // 2 .. K, A
    return cardItemText(cardId(suit, order == 12 ? 1 : order + 2));
}

QString randomTicketEntry(int number, const TLottoInfo &info, NumberDraws &draws)
{
    QString entry = entryNumber(number);
    const int k = playedPerTicket(info);
    switch (info.GameType) {
    case 1: // R R W W B B
        for (int group = 0; group < 3; ++group) {
            for (int n : differentNumbers(2, 1, 21, draws))
                appendField(entry, twoDigits(n));
        }
        break;
    case 2:
        for (int suit = 0; suit < 4; ++suit)
            appendField(entry, deccoCard(suit, draws));
        break;
    case 12:
        appendField(entry, twoDigits(draws.between(1, 12)));
        appendField(entry, twoDigits(draws.between(1, 31)));
        appendField(entry, twoDigits(draws.between(0, 99)));
        entry += u' ' + twoDigits(draws.between(1, 30));
        break;
    case 5:
    case 6: // digits repeat and keep the drawn order
        for (int i = 0; i < k; ++i)
            appendField(entry, u'0' + QString::number(draws.between(0, std::max<int>(0, info.HighestNumber))));
        break;
    case 9:
        for (int n : differentNumbers(k, 1, info.HighestNumber, draws))
            appendField(entry, quintoCardCode(n));
        break;
    default:
        for (int n : differentNumbers(k, lowestNumber(info), info.HighestNumber, draws))
            appendField(entry, twoDigits(n));
        break;
    }
    const QString bonus = randomBonus(info, draws);
    if (!bonus.isEmpty())
        entry += u' ' + bonus;
    return entry;
}

QStringList randomTicketEntries(const TLottoInfo &info, int count, NumberDraws &draws)
{
    QStringList entries;
    entries.reserve(count);
    for (int t = 1; t <= count; ++t)
        entries.append(randomTicketEntry(t, info, draws));
    return entries;
}

QList<int> randomPlayedNumbers(const TLottoInfo &info, int count, NumberDraws &draws)
{
    const int from = lowestNumber(info);
    // Card games play cards, whatever their drawing fields count to.
    const int highest = isCardGame(info.GameType) ? CardRanks * CardSuits : int(info.HighestNumber);
    const int available = highest - from + 1;
    if (count > available) {
        throw WheelError(QStringLiteral("The wheel plays %1 numbers; this game has only %2.")
                             .arg(count)
                             .arg(std::max(0, available))
                             .toStdString());
    }
    return differentNumbers(count, from, highest, draws);
}

RandomWheelTickets randomWheelTickets(const TLottoInfo &info, const Wheel &wheel, NumberDraws &draws)
{
    RandomWheelTickets made;
    made.guarantee = guaranteeText(wheel.correct, wheel.match);
    QStringList shown;
    const bool cards = isCardGame(info.GameType);
    for (int n : randomPlayedNumbers(info, wheel.totalNumbers, draws)) {
        const QString field = cards ? quintoCardCode(n) : twoDigits(n);
        made.played.append(field);
        shown.append(cards ? field : QString::number(n));
    }
    made.playedText = playedText(shown);
    std::function<QString()> bonus;
    if (wheelTicketsHaveBonus(info))
        bonus = [&info, &draws] { return randomBonus(info, draws); };
    made.entries = wheelEntries(wheel, made.played, bonus);
    return made;
}

} // namespace tallyvane
