#include "stats/bonus_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tallyvane {

TBonusForm::TBonusForm(const UiServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setWindowTitle(tr("Bonus Number Options"));
    setFont(dialogFont());
    setFixedSize(265, 150);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setGeometry(8, 8, 249, 96);

    choices_ = new QButtonGroup(this);
    const QString items[] = {tr("Use Regular Numbers Only"), tr("Use Regular and Bonus Numbers"),
                             tr("Use Bonus Numbers Only")};
    for (int option = 0; option < 3; ++option) {
        auto *radio = new QRadioButton(items[option], group);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(option));
        radio->setGeometry(12, 14 + option * 26, 228, 20);
        choices_->addButton(radio, option);
    }
    choices_->button(0)->setChecked(true);

    auto *closeBtn = makeButton(this, "CloseBtn", tr("&Close"), QRect(42, 114, 75, 25));
    closeBtn->setDefault(true);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *helpBtn = makeButton(this, "HelpBtn", tr("&Help"), QRect(148, 114, 75, 25));
    helpBtn->setAutoDefault(false);
    connect(helpBtn, &QPushButton::clicked, this, &TBonusForm::HelpBtnClick);

    setHelpTopic(group, 293);
    setHelpTopic(closeBtn, 296);
    installHelpKey(this, services_.help);
}

int TBonusForm::option() const
{
    return qMax(0, choices_->checkedId());
}

void TBonusForm::setOption(int option)
{
    if (QAbstractButton *button = choices_->button(option))
        button->setChecked(true);
}

void TBonusForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, 145);
}

} // namespace tallyvane
