#pragma once

#include "cli/cli_support.h"

namespace tallyvane::cli {

// A ticket file listed as the ticket editor shows it.
void tickets(const Context &cx, const Arguments &a);
// Wheel files described, applied to played numbers and verified, and wheels
// generated.
void wheel(const Context &cx, const Arguments &a);
// Smart numbers: the back-test and category lists, a recommendation, own
// tickets or a wheel of them.
void smart(const Context &cx, const Arguments &a);
// Random tickets by the game's rules, or on a wheel.
void random(const Context &cx, const Arguments &a);

} // namespace tallyvane::cli
