#pragma once

#include "platform/ui_services.h"

#include <QDialog>

namespace tallyvane {

class DrawingFileHost;
class TPrintOptions;

// Edit > Drawings: enters, corrects and deletes the drawings of the open
// drawing file, and prints the drawing list.
class TDrawingsForm : public QDialog {
    Q_OBJECT

public:
    TDrawingsForm(const UiServices &services, DrawingFileHost &host, TPrintOptions &printOptions,
                  QWidget *parent = nullptr);
    ~TDrawingsForm() override;
};

} // namespace tallyvane
