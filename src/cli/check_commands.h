#pragma once

#include "cli/cli_support.h"

namespace tallyvane::cli {

// A ticket file checked against one drawing, as the check window shows it,
// or with --from/--to against every drawing of a range.
void check(const Context &cx, const Arguments &a);

// Its report (check), of one drawing or of a range.
QList<ReportKind> checkReports();

} // namespace tallyvane::cli
