#include "app/set_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <climits>

namespace tallyvane {

TSetForm::TSetForm(const UiServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setFont(dialogFont());
    setFixedSize(268, 146);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setGeometry(16, 40, 132, 21);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    hotCutoff_ = new SpinEdit(this);
    hotCutoff_->setObjectName(QStringLiteral("HotCutoff"));
    hotCutoff_->setGeometry(152, 40, 96, 22);
    label_->setBuddy(hotCutoff_);

    const DialogButtons buttons = makeOkCancelHelp(this, QPoint(12, 104), 84);
    okBtn_ = buttons.ok;
    cancelBtn_ = buttons.cancel;
    auto *helpBtn = buttons.help;
    connect(helpBtn, &QPushButton::clicked, this, &TSetForm::HelpBtnClick);

    setRange(0, 0);
    setValue(10);

    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TSetForm"));
}

void TSetForm::setLabel(const QString &text)
{
    label_->setText(text);
}

void TSetForm::setRange(int minimum, int maximum)
{
    if (minimum == 0 && maximum == 0)
        maximum = INT_MAX;
    hotCutoff_->setRange(minimum, maximum);
}

void TSetForm::setValue(int value)
{
    hotCutoff_->setValue(value);
}

int TSetForm::value() const
{
    return static_cast<const SpinEdit *>(hotCutoff_)->clampedValue();
}

void TSetForm::setHelpTopics(int spinEdit, int ok, int cancel)
{
    setHelpTopic(hotCutoff_, spinEdit);
    setHelpTopic(okBtn_, ok);
    setHelpTopic(cancelBtn_, cancel);
}

void TSetForm::HelpBtnClick()
{
    if (!services_.help)
        return;
    services_.help->showTopic(ProgramHelpFile, label_->text() == QLatin1String("Drawing Cutoff:") ? 143 : 144);
}

void TSetForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    hotCutoff_->setFocus(Qt::OtherFocusReason);
    hotCutoff_->selectAll();
}

} // namespace tallyvane
