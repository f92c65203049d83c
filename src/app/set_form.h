#pragma once

#include "platform/ui_services.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace tallyvane {

// The cutoff dialog: one number with its label, used for the drawing cutoff
// and the hot number cutoff. The caller sets caption, label, range, value
// and help topics, runs it, and on OK reads value().
class TSetForm : public QDialog {
    Q_OBJECT

public:
    explicit TSetForm(const UiServices &services, QWidget *parent = nullptr);

    void setLabel(const QString &text);
    // 0..0 means no limit.
    void setRange(int minimum, int maximum);
    void setValue(int value);
    // The value, brought into the range even when it was typed and confirmed with Enter.
    int value() const;
    void setHelpTopics(int spinEdit, int ok, int cancel);

public slots:
    // Topic 143 when the label reads "Drawing Cutoff:", else 144.
    void HelpBtnClick();

private:
    void showEvent(QShowEvent *event) override;

    UiServices services_;
    QLabel *label_;
    QSpinBox *hotCutoff_;
    QPushButton *okBtn_;
    QPushButton *cancelBtn_;
};

} // namespace tallyvane
