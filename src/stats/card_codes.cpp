#include "stats/card_codes.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>

namespace tallyvane {

QString cardRankText(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

QString cardItemText(int id)
{
    const int rank = cardRank(id);
    const QString rankPart = rank >= 2 && rank <= 9 ? QStringLiteral("0%1").arg(rank)
                             : rank == 10            ? QStringLiteral("10")
                                                     : u'0' + cardRankText(rank);
    return rankPart + QLatin1Char(CardSuitLetters[cardSuit(id)]);
}

QString cardGraphText(int id)
{
    return cardRankText(cardRank(id)) + QLatin1Char(CardSuitLetters[cardSuit(id)]);
}

int cardIdOf(QByteArrayView stored)
{
    QByteArray text(stored.data(), stored.size());
    const qsizetype blank = text.indexOf(' ');
    if (blank >= 0)
        text.remove(blank, 1);
    if (text.size() < 2)
        return -1;
    const char suitLetter = text.back();
    const char *suit = std::find(std::begin(CardSuitLetters), std::end(CardSuitLetters), suitLetter);
    if (suit == std::end(CardSuitLetters))
        return -1;
    const QByteArray rank = text.chopped(1);
    for (int r = 1; r <= CardRanks; ++r) {
        if (rank == cardRankText(r).toLatin1())
            return cardId(int(suit - std::begin(CardSuitLetters)), r);
    }
    return -1;
}

int CardReader::idOf(QByteArrayView stored)
{
    // Card fields are three bytes wide: the bytes and the width pack into a key.
    if (stored.size() > 3)
        return cardIdOf(stored);
    uint32_t key = uint32_t(stored.size());
    for (char c : stored)
        key = key << 8 | uint8_t(c);
    auto it = known_.constFind(key);
    if (it == known_.cend())
        it = known_.insert(key, cardIdOf(stored));
    return *it;
}

} // namespace tallyvane
