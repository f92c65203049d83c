#include "stats/summary_graph.h"

#include "lottery/drawing_file.h"
#include "stats/drawing_summary.h"

#include <algorithm>

namespace tallyvane {

namespace {

// The newest drawings the graph opens with.
constexpr int DatesShown = 10;

} // namespace

GraphDesign summaryGraphDesign(const TLottoInfo &info, int shownBands)
{
    GraphDesign design;
    design.objectName = QStringLiteral("Graph4Form");
    design.helpTopic = 262; // the summary chart's Graph button
    design.caption = QStringLiteral("Drawing Summary Graph");
    design.title = QStringLiteral("Drawing Summary Graph (") + info.Description + u')';
    design.xTitle = QStringLiteral("Drawing Date");
    design.yTitle = QStringLiteral("Numbers Drawn in Category");
    design.categoryField = DrawDateField;
    // The bands in shades running from blue to violet, then the closing counts.
    static const QColor bandColors[SummaryBands] = {
        QColor(0x1f, 0x4e, 0x9c), QColor(0x2f, 0x6f, 0xc4), QColor(0x3f, 0x8f, 0xd6), QColor(0x4f, 0xad, 0xd8),
        QColor(0x3c, 0xb3, 0xb0), QColor(0x5a, 0xa8, 0x7c), QColor(0x8a, 0x9a, 0x4c), QColor(0x9a, 0x7a, 0xb8),
        QColor(0x7a, 0x58, 0xa8), QColor(0x5c, 0x3c, 0x8c)};
    for (int band = 0; band < std::clamp(shownBands, 1, SummaryBands); ++band)
        design.series.append({summaryBandField(band), summaryBandTitle(band), bandColors[band]});
    design.series.append({QStringLiteral("HOT"), QStringLiteral("Hot"), QColor(0xd6, 0x3a, 0x2f)});
    design.series.append({QStringLiteral("PRIOR"), QStringLiteral("Prior"), QColor(0xf0, 0x9a, 0x1a)});
    design.series.append({QStringLiteral("COLD"), QStringLiteral("Cold"), QColor(0x6b, 0x8c, 0xae)});
    design.series.append({QStringLiteral("DUE"), QStringLiteral("Due"), QColor(0x2e, 0x9e, 0x5b)});
    design.series.append({QStringLiteral("ODD"), QStringLiteral("Odd"), QColor(0xb0, 0x4f, 0x8f)});
    design.series.append({QStringLiteral("EVEN"), QStringLiteral("Even"), QColor(0xe0, 0x8a, 0xb8)});
    // The sum (100 to 260, about 800 for keno) on its own axis: on the
    // counts' axis it would squash every count bar to a few pixels.
    design.series.append({QStringLiteral("SUM"), QStringLiteral("Sum"), QColor(0x55, 0x55, 0x55), true});
    design.categoriesShown = DatesShown;
    design.firstCategory = -DatesShown;
    design.hints.first = QStringLiteral("Move To First Date");
    design.hints.previous = QStringLiteral("Move To Prev Date");
    design.hints.next = QStringLiteral("Move To Next Date");
    design.hints.last = QStringLiteral("Move To Last Date");
    design.hints.fewer = QStringLiteral("Display Fewer Dates");
    design.hints.more = QStringLiteral("Display More Dates");
    return design;
}

} // namespace tallyvane
