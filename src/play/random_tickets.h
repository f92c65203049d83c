#pragma once

#include "lottery/lotto_info.h"
#include "play/number_draws.h"
#include "wheels/wheel_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tallyvane {

// Random tickets by the rules of each game.

// The numbers an own random ticket has (and its file says): 6 for Daily
// Millions, 4 for Decco, 3 for NY Lucky Day, otherwise the regular numbers,
// at most 10 (keno).
int randomNumbersPerTicket(const TLottoInfo &info);

// One own ticket's entry (from "00001. "): the numbers by the game's rule,
// each and one space, then with a bonus column one space and its own bonus.
QString randomTicketEntry(int number, const TLottoInfo &info, NumberDraws &draws);
QStringList randomTicketEntries(const TLottoInfo &info, int count, NumberDraws &draws);

// A fresh bonus for a ticket: 01..HighestBonus for game types 0, 4, 8 and
// 13, a rank "10", "0J", "0Q", "0K", "0A" for game type 10 with 5 regular
// numbers; "" for other games.
QString randomBonus(const TLottoInfo &info, NumberDraws &draws);

// Quinto's cards 1..52 as codes: 1..13 the Clubs 02C .. 10C, 0JC, 0QC, 0KC,
// 0AC, then the Diamonds, Hearts and Spades.
QString quintoCardCode(int number);

// N different numbers of the game for a wheel (1..HighestNumber, 0.. for
// game type 15, the cards 1..52 of the card games), ascending. Throws
// WheelError when the game has fewer.
QList<int> randomPlayedNumbers(const TLottoInfo &info, int count, NumberDraws &draws);

// A wheel played over random numbers.
struct RandomWheelTickets {
    QStringList played;   // as the tickets write them, ascending
    QString playedText;   // Label7: "3 7 12 25 " (card games: the card codes)
    QString guarantee;    // Label5
    QStringList entries;  // in the wheel's order, a fresh bonus on each non-empty line
};
RandomWheelTickets randomWheelTickets(const TLottoInfo &info, const Wheel &wheel, NumberDraws &draws);

} // namespace tallyvane
