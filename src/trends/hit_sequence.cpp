#include "trends/trend_charts.h"

#include "trends/trend_items.h"

#include <algorithm>
#include <vector>

namespace tallyvane {

namespace {

// The drawings the miss counts run over, and how many of them are shown.
constexpr int SequenceSpan = 100;

// A cell of the hit matrix: a hit, or how many drawings in a row the item
// has been missed (0 before the span starts).
constexpr int RegularHit = -2;
constexpr int BonusHit = -1;

bool isHit(int cell)
{
    return cell < 0;
}

} // namespace

QList<DbfField> hitGraphFields()
{
    QList<DbfField> fields{{QStringLiteral("NUMBER"), 'C', 3, 0}};
    for (int k = 1; k <= TrendColumns; ++k)
        fields.append({QStringLiteral("HIT_%1").arg(k), 'N', 3, 0});
    return fields;
}

TrendChart computeHitSequence(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings)
{
    const int span = std::max(0, std::min(settings.drawingCutoff, SequenceSpan));
    const TrendItems items = readTrendItems(table, info, settings.bonusOption, span);
    TrendChart chart;
    for (int k = TrendColumns; k >= 1; --k)
        chart.headers.append(twoDigits(k));
    chart.wideItems = items.wideItems;
    chart.bonusControls = items.bonusControls;
    chart.useBonusText = items.useBonusText;
    chart.graph.fields = hitGraphFields();
    if (items.invalid) {
        chart.error = items.invalid->message();
        return chart;
    }

    // Ages run from 1 (the oldest drawing of the span) to S (the newest);
    // age 0 starts every row with a miss count of 0.
    const int s = items.drawings.drawings;
    const int shown = std::min(s, TrendColumns);
    const int rows = items.rows();
    const size_t stride = size_t(s) + 1;
    std::vector<int> cells(size_t(rows) * stride, 0);
    for (int age = s; age >= 1; --age) {
        const int drawing = s - age + 1;
        for (int f = 0; f < items.drawings.fields; ++f) {
            const int row = items.rowAt(drawing, f);
            if (row < 0)
                continue;
            int &cell = cells[size_t(row) * stride + size_t(age)];
            // A number drawn both as a regular and as a bonus number is a bonus hit.
            if (cell != BonusHit)
                cell = items.bonusField[size_t(f)] ? BonusHit : RegularHit;
        }
    }
    for (int row = 0; row < rows; ++row) {
        int *line = &cells[size_t(row) * stride];
        for (int age = 1; age <= s; ++age) {
            if (!isHit(line[age]))
                line[age] = isHit(line[age - 1]) ? 1 : line[age - 1] + 1;
        }
    }

    chart.rowItems = items.rowItems;
    for (int row = 0; row < rows; ++row) {
        const int *line = &cells[size_t(row) * stride];
        QStringList shownCells(TrendColumns);
        QStringList record(TrendColumns + 1);
        record[0] = items.graphTexts[row];
        // The k-th shown drawing (k = shown the newest) fills column
        // 25 - shown + k and the field HIT_(26 - k).
        for (int k = 1; k <= shown; ++k) {
            const int cell = line[s - shown + k];
            const int column = TrendColumns - shown + k - 1;
            QString &field = record[TrendColumns + 1 - k];
            if (cell == RegularHit) {
                shownCells[column] = QStringLiteral("##");
                field = QStringLiteral("2");
            } else if (cell == BonusHit) {
                shownCells[column] = QStringLiteral("BB");
                field = QStringLiteral("1");
            } else {
                shownCells[column] = twoDigits(cell);
                field = QStringLiteral("0");
            }
        }
        chart.cells.append(shownCells);
        chart.graph.rows.append(record);
    }
    return chart;
}

} // namespace tallyvane
