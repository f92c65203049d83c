#pragma once

#include "lottery/lotto_info.h"
#include "platform/graph_window.h"

namespace tallyvane {

// The skip and hit graph: the counts SKIP_0 .. SKIP_24 of the graph table
// over the items of its NUMBER field.
GraphDesign skipAndHitGraphDesign(const TLottoInfo &info, int bonusOption);

// The hit sequence graph: HIT_1 .. HIT_25 (2 a regular hit, 1 a bonus hit)
// over the items of its NUMBER field.
GraphDesign hitSequenceGraphDesign(const TLottoInfo &info, int bonusOption);

} // namespace tallyvane
