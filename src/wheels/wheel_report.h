#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"
#include "wheels/wheel_file.h"

#include <QDate>
#include <QString>

namespace tallyvane {

inline const QString WheelReportName = QStringLiteral("Wheeling System");

// The printed wheel: under the standard header its prize guarantee and the
// underlined title ("Full Wheeling System - N numbers, T tickets" or
// "Abbreviated ..."); then one line per ticket, "0001.  " in bold and each
// position as two digits and a space, in newspaper columns half an inch
// apart: 4 for games of 3 or 4 numbers drawn, 3 below 9, else 2. With no
// game open (`info` empty) the wheel's numbers per ticket stand for the
// numbers drawn. After the tickets, across the page, the wheel's odds in
// the game (oddsLines() under a bold "Odds in a game drawing K of N
// numbers:"), where the game has odds. `date` is today when null.
Report wheelReport(const Wheel &wheel, const TLottoInfo &info, QDate date = {});

// The newspaper columns of the wheel report for a game of `numbersDrawn`.
int wheelReportColumns(int numbersDrawn);

} // namespace tallyvane
