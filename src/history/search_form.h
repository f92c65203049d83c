#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace tallyvane {

class DrawingFileState;
class TPrintOptions;

// Edit > Search Drawings after OK in the range chooser: the range is all
// drawings or From..To of `options` ("From and To must be whole numbers."
// when either is not one); then the search window, modal.
void openDrawingSearch(QWidget *parent, const UiServices &services, DrawingFileState &state,
                       const TPrintOptions &options);

} // namespace tallyvane
