#pragma once

#include "lottery/lotto_info.h"
#include "platform/graph_window.h"

namespace tallyvane {

// The drawing summary graph: the drawings' dates as categories, the shown
// bands and the HOT, PRIOR, COLD, DUE, ODD, EVEN and SUM counts as series,
// opening at the tenth-newest drawing (or the first).
GraphDesign summaryGraphDesign(const TLottoInfo &info, int shownBands);

} // namespace tallyvane
