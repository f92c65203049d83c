#include "trends/trend_charts.h"

#include "trends/trend_items.h"

#include <algorithm>
#include <vector>

namespace tallyvane {

namespace {

// Skips of this many drawings and more are counted together.
constexpr int LongSkip = TrendColumns - 1;

TrendChart chartOf(const TrendItems &items)
{
    TrendChart chart;
    for (int k = 0; k < LongSkip; ++k)
        chart.headers.append(twoDigits(k));
    chart.headers.append(QStringLiteral("24+"));
    chart.wideItems = items.wideItems;
    chart.bonusControls = items.bonusControls;
    chart.useBonusText = items.useBonusText;
    return chart;
}

} // namespace

QList<DbfField> skipGraphFields(long long largest)
{
    const int width = numericWidthFor(3, largest);
    QList<DbfField> fields{{QStringLiteral("NUMBER"), 'C', 3, 0}};
    for (int k = 0; k < TrendColumns; ++k)
        fields.append({QStringLiteral("SKIP_%1").arg(k), 'N', width, 0});
    return fields;
}

TrendChart computeSkipAndHit(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings)
{
    const TrendItems items = readTrendItems(table, info, settings.bonusOption, settings.drawingCutoff);
    TrendChart chart = chartOf(items);
    if (items.invalid) {
        chart.error = items.invalid->message();
        chart.graph.fields = skipGraphFields(0);
        return chart;
    }

    // One pass, oldest drawing first: position d = 1 is the oldest of the
    // window, 0 means the item was not hit yet. Counts are as wide as the
    // window is long, so no cutoff can make one wrap.
    const int rows = items.rows();
    const int drawings = items.drawings.drawings;
    std::vector<int> lastHit(size_t(rows), 0);
    std::vector<long long> counts(size_t(rows) * TrendColumns, 0);
    for (int d = 1; d <= drawings; ++d) {
        const int drawing = drawings - d + 1;
        for (int f = 0; f < items.drawings.fields; ++f) {
            const int row = items.rowAt(drawing, f);
            if (row < 0)
                continue;
            int &last = lastHit[size_t(row)];
            // A second appearance in the same drawing (d - last - 1 = -1) counts nothing.
            if (last > 0 && d - last - 1 >= 0)
                ++counts[size_t(row) * TrendColumns + size_t(std::min(d - last - 1, LongSkip))];
            last = d;
        }
    }

    chart.graph.fields = skipGraphFields(counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()));
    chart.rowItems = items.rowItems;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        QStringList record{items.graphTexts[row]};
        for (int k = 0; k < TrendColumns; ++k) {
            const long long count = counts[size_t(row) * TrendColumns + size_t(k)];
            cells.append(twoDigits(count));
            record.append(QString::number(count));
        }
        chart.cells.append(cells);
        chart.graph.rows.append(record);
    }
    return chart;
}

} // namespace tallyvane
