#include "trends/trend_graphs.h"

#include "stats/counted_drawings.h"
#include "stats/number_stats.h"
#include "trends/trend_charts.h"

namespace tallyvane {

namespace {

// What the two graphs share: items along the X axis, 25 series, the
// categories shown by the frequency graph's rule, and the toolbar's second
// group moving along the series (`what`: "Skip" or "Hit").
GraphDesign trendDesign(const TLottoInfo &info, int bonusOption, const QString &what)
{
    GraphDesign design;
    design.xTitle = QStringLiteral("Numbers");
    design.categoryField = QStringLiteral("NUMBER");
    design.categoriesShown = frequencyGraphCategories(info, bonusOption);
    // Each item's bar stands whole, its parts the 25 series.
    design.view = GraphView::StackedBar;
    design.hints.firstSeries = QStringLiteral("Move To First %1 Category").arg(what);
    design.hints.previousSeries = QStringLiteral("Move To Prev %1 Category").arg(what);
    design.hints.nextSeries = QStringLiteral("Move To Next %1 Category").arg(what);
    design.hints.lastSeries = QStringLiteral("Move To Last %1 Category").arg(what);
    design.hints.fewerSeries = QStringLiteral("Display Fewer %1 Categories").arg(what);
    design.hints.moreSeries = QStringLiteral("Display More %1 Categories").arg(what);
    return design;
}

} // namespace

GraphDesign skipAndHitGraphDesign(const TLottoInfo &info, int bonusOption)
{
    GraphDesign design = trendDesign(info, bonusOption, QStringLiteral("Skip"));
    design.objectName = QStringLiteral("Graph2Form");
    design.helpTopic = 139; // the skip and hit chart
    design.caption = QStringLiteral("Skip and Hit Graph");
    design.title = QStringLiteral("Skip and Hit Graph (") + info.Description + u')';
    design.yTitle = QStringLiteral("Hits");
    for (int k = 0; k < TrendColumns; ++k) {
        const QString label = k + 1 < TrendColumns ? QStringLiteral("Skip %1").arg(twoDigits(k))
                                                   : QStringLiteral("Skip 24+");
        design.series.append({QStringLiteral("SKIP_%1").arg(k), label, QColor()});
    }
    return design;
}

GraphDesign hitSequenceGraphDesign(const TLottoInfo &info, int bonusOption)
{
    GraphDesign design = trendDesign(info, bonusOption, QStringLiteral("Hit"));
    design.objectName = QStringLiteral("Graph3Form");
    design.helpTopic = 136; // the hit sequence chart
    design.caption = QStringLiteral("Hit Sequence Graph");
    design.title = QStringLiteral("Hit Sequence Graph (") + info.Description + u')';
    design.yTitle = QStringLiteral("2 = Regular Hit, 1 = Bonus Hit");
    // HIT_1 is the newest drawing, shown in the chart's column "01".
    for (int k = 1; k <= TrendColumns; ++k)
        design.series.append({QStringLiteral("HIT_%1").arg(k), QStringLiteral("Drawing %1").arg(twoDigits(k)), QColor()});
    return design;
}

} // namespace tallyvane
