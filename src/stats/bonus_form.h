#pragma once

#include "platform/ui_services.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;

namespace tallyvane {

// The bonus number option shared by the analysis windows: 0 regular numbers
// only, 1 regular and bonus numbers, 2 bonus numbers only. One instance lives
// for the whole run and keeps the last choice until a caller resets it.
class TBonusForm : public QDialog {
    Q_OBJECT

public:
    explicit TBonusForm(const UiServices &services, QWidget *parent = nullptr);

    int option() const;
    void setOption(int option);

public slots:
    void HelpBtnClick();

private:
    UiServices services_;
    QButtonGroup *choices_;
};

} // namespace tallyvane
