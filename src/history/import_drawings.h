#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace tallyvane {

class DrawingFileHost;

// Edit > Import Drawings...: a CSV file of published results into the open
// drawing file.
void importDrawings(QWidget *parent, const UiServices &services, DrawingFileHost &host);

} // namespace tallyvane
