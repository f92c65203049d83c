#pragma once

#include "lottery/lotto_info.h"
#include "wheels/wheel_file.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tallyvane {

// Tickets of the player's own favorite numbers.

// How an own ticket is typed: the regular numbers (also the numbers per
// ticket of its file), the boxes the player fills and which one (from 1)
// holds the bonus number, 0 for none.
struct FavoriteLayout {
    int regular = 0;
    int boxes = 0;
    int bonusBox = 0;
    int fieldWidth = 2; // 3 for the card games
};
FavoriteLayout favoriteLayout(const TLottoInfo &info);

// The note on the own tickets' last column (Label12), "" for games without one.
QString favoriteTicketsNote(const TLottoInfo &info);

// The boxes of the own ticket an entry holds, blank fields empty.
QStringList favoriteBoxesOfEntry(const QString &entry, const FavoriteLayout &layout);

// The current entry rebuilt from its boxes (regular ones, then the bonus box
// when the layout has one): a single character gets a "0" in front, card
// games' two-character codes too and every card code is upper-cased, an
// empty box keeps its field's place in blanks. `boxes` comes back as the
// boxes are to show. Nothing when a box of a number game holds text that is
// not a number from 0 to 99: `refused` is then that box's index.
struct FavoriteEdit {
    QString entry;
    QStringList boxes;
};
std::optional<FavoriteEdit> editFavoriteEntry(const QString &current, const QStringList &boxes,
                                              const FavoriteLayout &layout, int *refused = nullptr);

// "00001. " .. for `count` tickets still to be typed.
QStringList emptyFavoriteTickets(int count);

// The most favorite numbers the window has boxes for.
inline constexpr int MostFavorites = 50;

// Why favorites cannot be played: the message, and the box to mend (its
// index from 0 among the favorite boxes, or -1 for the bonus box).
class FavoriteError : public std::runtime_error {
public:
    FavoriteError(const QString &message, int box);
    QString message() const { return QString::fromStdString(what()); }
    int box() const { return box_; }

private:
    int box_;
};

// "Enter 10 of your favorite numbers to play:"
QString favoritesPrompt(int count);
// Label10: what the bonus box asks for, by game.
QString favoriteBonusPrompt(const TLottoInfo &info);

// The wheel played over the favorites as typed (box order).
struct FavoriteWheelTickets {
    QString playedText;   // Label7: each box's text upper-cased and a space
    QString guarantee;    // Label5
    QStringList entries;  // in the wheel's order, the bonus on each non-empty line
};
// The first empty box ("All favorite numbers must be entered before
// proceeding."), a missing bonus ("A bonus number must be entered before
// proceeding.") or a box that is not a number ("Please enter a number.";
// the card games take card codes) throws FavoriteError, as does a wheel of
// more numbers than there are boxes ("This wheel needs more than 50
// favorite numbers.").
FavoriteWheelTickets favoriteWheelTickets(const TLottoInfo &info, const Wheel &wheel, const QStringList &favorites,
                                          const QString &bonus);

} // namespace tallyvane
