#pragma once

#include "platform/ui_services.h"
#include "wheels/wheel_file.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace tallyvane {

// Chooses one wheel file from a list of wheel descriptions. The caller sets
// the use (caption, label, help topic) and the files, and acts on the
// chosen path; OK does nothing while the list is empty.
class TOpenWheelForm : public QDialog {
    Q_OBJECT

public:
    explicit TOpenWheelForm(const UiServices &services, QWidget *parent = nullptr);

    void setLabel(const QString &text);
    void setHelpTopic(int topic);
    // The files in the order given; the first is selected.
    void setWheels(const QList<WheelListing> &wheels);
    // The chosen file's path, "" when none.
    QString selectedPath() const;

public slots:
    void OKBtnClick();
    void HelpBtnClick();

private:
    UiServices services_;
    int helpTopic_ = 0;
    QList<WheelListing> wheels_;
    QLabel *label_;
    QListWidget *list_;
};

} // namespace tallyvane
