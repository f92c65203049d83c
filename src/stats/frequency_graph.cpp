#include "stats/frequency_graph.h"

#include "stats/number_stats.h"

namespace tallyvane {

GraphDesign frequencyGraphDesign(const TLottoInfo &info, int bonusOption)
{
    GraphDesign design;
    design.objectName = QStringLiteral("GraphForm");
    design.helpTopic = 275; // the statistics chart's Graph button
    design.caption = QStringLiteral("Frequency Graph");
    design.title = QStringLiteral("Frequency Graph (") + info.Description + u')';
    design.xTitle = QStringLiteral("Lottery Numbers");
    design.yTitle = QStringLiteral("Number Frequency");
    design.categoryField = QStringLiteral("NUMBER");
    design.series = {
        {QStringLiteral("HOT"), QStringLiteral("Hot"), QColor(0xd6, 0x3a, 0x2f)},
        {QStringLiteral("PRIOR"), QStringLiteral("Prior"), QColor(0xf0, 0x9a, 0x1a)},
        {QStringLiteral("COLD"), QStringLiteral("Cold"), QColor(0x2f, 0x6f, 0xc4)},
        {QStringLiteral("DUE"), QStringLiteral("Due"), QColor(0x2e, 0x9e, 0x5b)},
    };
    design.categoriesShown = frequencyGraphCategories(info, bonusOption);
    // Each number is in one list only: its bar stands whole and centred over
    // it, in its list's colour, instead of a quarter-width bar beside three
    // empty places.
    design.oneSeriesPerCategory = true;
    design.view = GraphView::Bar;
    design.hints.showAll = QStringLiteral("Show All Categories");
    return design;
}

} // namespace tallyvane
