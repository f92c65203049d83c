#pragma once

#include "cli/cli_support.h"

namespace tallyvane::cli {

// A ticket file checked against one drawing, as the check window shows it.
void check(const Context &cx, const Arguments &a);

// Its report (check).
QList<ReportKind> checkReports();

} // namespace tallyvane::cli
