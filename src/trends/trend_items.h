#pragma once

#include "lottery/lotto_info.h"
#include "stats/counted_drawings.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallyvane {

class DbfTable;

// The items a trend chart has rows for and the newest drawings' fields as
// rows of the chart. Numbers, Daily Millions' coloured numbers and cards
// all come down to this, so each chart is one loop over it.
struct TrendItems {
    // The fields' values: numbers, or card ids for cards (-1: not a card).
    CountedDrawings drawings;
    // Per counted field: the row of each value, -1 for values not listed.
    std::vector<std::array<int16_t, MaxCountedNumber + 1>> rowOf;
    // Per counted field: whether it holds a bonus number.
    std::vector<bool> bonusField;
    QStringList rowItems;   // "07", "01R", "0AC"
    QStringList graphTexts; // "7", "1R", "AC"
    bool wideItems = false;
    bool bonusControls = false;
    QString useBonusText;
    std::optional<InvalidNumber> invalid;

    int rows() const { return int(rowItems.size()); }
    // The row drawing i (1 = newest) hits in field f, or -1.
    int rowAt(int drawing, int field) const
    {
        const int8_t value = drawings.value(drawing, field);
        return value < 0 ? -1 : rowOf[size_t(field)][size_t(value)];
    }
};

// Reads the newest `count` drawings of `table` as the game's kind asks:
// number games the fields of the bonus option's counting range, Daily
// Millions P1..P6 (red, white, blue), card games P1..Pn (at most 6).
TrendItems readTrendItems(const DbfTable &table, const TLottoInfo &info, int bonusOption, int count);

} // namespace tallyvane
