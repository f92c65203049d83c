#pragma once

#include "cli/cli_support.h"

namespace tallyvane::cli {

// The analyses of the open drawing file, as their windows compute them on
// opening: number statistics, the drawing summary, repeating pairs and
// triples, skip and hit, hit sequence.
void stats(const Context &cx, const Arguments &a);
void summary(const Context &cx, const Arguments &a);
void pairs(const Context &cx, const Arguments &a);
void triples(const Context &cx, const Arguments &a);
void skipHit(const Context &cx, const Arguments &a);
void sequence(const Context &cx, const Arguments &a);

// Their reports (stats, summary, pairs, triples, skiphit, sequence) and
// graphs (stats, summary, skiphit, sequence).
QList<ReportKind> statsReports();
QList<GraphKind> statsGraphs();

} // namespace tallyvane::cli
