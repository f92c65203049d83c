#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace tallyvane {

class DrawingFileState;
class TPrintOptions;

// The drawings editor's Print, after the player pressed OK in the print
// options: the range is all drawings or From..To of `options`; a From or To
// that is not a whole number shows "From and To must be whole numbers." and
// prints nothing. Otherwise the drawing list of the open file runs through
// services.reports (setup, preview, printer or PDF file).
void printDrawingList(QWidget *parent, const UiServices &services, const DrawingFileState &state,
                      const TPrintOptions &options);

} // namespace tallyvane
