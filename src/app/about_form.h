#pragma once

#include "platform/ui_services.h"

#include <QDialog>

namespace tallyvane {

// Help > About: the program's picture, the window sized to it.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(const UiServices &services, QWidget *parent = nullptr);
};

} // namespace tallyvane
