#pragma once

#include "history/drawing_list_report.h"
#include "platform/ui_services.h"

#include <optional>

class QWidget;

namespace tallyvane {

class DrawingFileState;
class TPrintOptions;

// The range the player chose in the print options after OK: all drawings
// (1..`total`) or From..To. A From or To that is not a whole number shows
// "From and To must be whole numbers." and gives nothing.
std::optional<DrawingRange> chosenDrawingRange(QWidget *parent, const UiServices &services,
                                               const TPrintOptions &options, int total);

// The drawings editor's Print, after the player pressed OK in the print
// options: the range is all drawings or From..To of `options`; a From or To
// that is not a whole number shows "From and To must be whole numbers." and
// prints nothing. Otherwise the drawing list of the open file runs through
// services.reports (setup, preview, printer or PDF file).
void printDrawingList(QWidget *parent, const UiServices &services, const DrawingFileState &state,
                      const TPrintOptions &options);

} // namespace tallyvane
