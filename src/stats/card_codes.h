#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>

namespace tallyvane {

// Card games store a card per drawing field, rank then suit ("AC", "10H").
// A card is an id suit * 14 + rank (ranks 1..13, 1 = ace; suits in the
// order C, D, H, S), so ids run 1..55 with 0, 14, 28 and 42 unused.
inline constexpr int CardRanks = 13;
inline constexpr int CardSuits = 4;
inline constexpr int CardIds = CardSuits * 14;
inline constexpr char CardSuitLetters[CardSuits] = {'C', 'D', 'H', 'S'};
// Card games count at most this many fields of a drawing.
inline constexpr int CardFieldsAtMost = 6;

constexpr int cardId(int suit, int rank) { return suit * 14 + rank; }
constexpr int cardRank(int id) { return id % 14; }
constexpr int cardSuit(int id) { return id / 14; }

// "A", "2" .. "10", "J", "Q", "K".
QString cardRankText(int rank);
// The card as the lists show it: the rank in two characters, then the suit
// ("0AC", "02D", "10H", "0KS").
QString cardItemText(int id);
// The card as graph tables and drawing fields write it ("AC", "10H").
QString cardGraphText(int id);

// The card of a field's stored bytes, -1 when they are not one of the 52:
// the first blank is dropped, the last character is the suit, the rest the rank.
int cardIdOf(QByteArrayView stored);

// The same, each distinct field text looked up once: a history holds only a
// few dozen of them.
class CardReader {
public:
    int idOf(QByteArrayView stored);

private:
    QHash<uint32_t, int> known_;
};

} // namespace tallyvane
