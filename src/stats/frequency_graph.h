#pragma once

#include "lottery/lotto_info.h"
#include "platform/graph_window.h"

namespace tallyvane {

// The frequency graph of the number statistics: the HOT, PRIOR, COLD and
// DUE series of the graph table over the numbers.
GraphDesign frequencyGraphDesign(const TLottoInfo &info, int bonusOption);

} // namespace tallyvane
