#pragma once

#include "cli/cli_support.h"

namespace tallyvane::cli {

// The drawing files and their history: a new file, its lottery info, the
// drawings listed, added, deleted, imported, simulated and searched.
void newFile(const Context &cx, const Arguments &a);
void info(const Context &cx, const Arguments &a);
void list(const Context &cx, const Arguments &a);
void add(const Context &cx, const Arguments &a);
void remove(const Context &cx, const Arguments &a);
void import(const Context &cx, const Arguments &a);
// Adds the drawings of the file's source that are new to it.
void update(const Context &cx, const Arguments &a);
void simulate(const Context &cx, const Arguments &a);
void search(const Context &cx, const Arguments &a);

// The drawing list report (drawings).
QList<ReportKind> historyReports();

} // namespace tallyvane::cli
