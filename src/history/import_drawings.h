#pragma once

#include "lottery/drawing_import.h"
#include "platform/ui_services.h"

#include <functional>
#include <optional>

class QWidget;

namespace tallyvane {

class DrawingFileHost;

// Edit > Import Drawings...: a CSV file of published results into the open
// drawing file.
void importDrawings(QWidget *parent, const UiServices &services, DrawingFileHost &host);

// How a window stores the drawings of a CSV text into the open drawing file
// (the import, and the update from a source).
struct WindowImport {
    QString unchanged;   // said after every failure: "No drawings were imported."
    QString memoryText;  // when memory runs out: "There is not enough memory to import X."
    ImportProgress progress;
    std::function<void()> beforeQuestion; // puts the progress out of the way
    ImportOptions options;
};

// Asks the widening question when the drawings outgrow the game (and puts
// the game's range back when storing fails after all), tells every failure,
// and tells the host that the drawings changed. The summary, or nullopt
// after a failure, already told.
std::optional<ImportSummary> importFromWindow(QWidget *parent, const UiServices &services, DrawingFileHost &host,
                                              QByteArrayView csv, const WindowImport &how);

} // namespace tallyvane
