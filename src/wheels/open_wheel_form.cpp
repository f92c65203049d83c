#include "wheels/open_wheel_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyvane {

TOpenWheelForm::TOpenWheelForm(const UiServices &services, QWidget *parent) : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("OpenWheelForm"));
    setWindowTitle(tr("Open Wheeling System"));
    setFont(dialogFont());

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("WheelList"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(false);
    list_->setFont(fixed);
    const QFontMetrics metrics(fixed);
    // Room for "10 numbers, 020 tickets 4/6  (WHEEL10.A06)" and a longer name.
    list_->setMinimumSize(metrics.horizontalAdvance(QString(48, u'0')) + 24, metrics.lineSpacing() * 12);
    label_ = new QLabel(tr("Select a Wheeling System:"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setBuddy(list_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto [name, text] : {std::pair{"OKBtn", tr("OK")}, std::pair{"CancelBtn", tr("Cancel")},
                              std::pair{"HelpBtn", tr("&Help")}}) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(75, 25);
        buttons->addWidget(button);
    }
    auto *ok = findChild<QPushButton *>(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TOpenWheelForm::OKBtnClick);
    connect(findChild<QPushButton *>(QStringLiteral("CancelBtn")), &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton *>(QStringLiteral("HelpBtn")), &QPushButton::clicked, this,
            &TOpenWheelForm::HelpBtnClick);
    // A double click chooses, as OK does.
    connect(list_, &QListWidget::itemActivated, this, &TOpenWheelForm::OKBtnClick);

    auto *main = new QVBoxLayout(this);
    main->addWidget(label_);
    main->addWidget(list_, 1);
    main->addLayout(buttons);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TOpenWheelForm"));
}

void TOpenWheelForm::setLabel(const QString &text)
{
    label_->setText(text);
}

void TOpenWheelForm::setHelpTopic(int topic)
{
    helpTopic_ = topic;
    tallyvane::setHelpTopic(this, topic);
}

void TOpenWheelForm::setWheels(const QList<WheelListing> &wheels)
{
    wheels_ = wheels;
    list_->clear();
    for (const WheelListing &wheel : wheels)
        list_->addItem(wheel.description);
    if (!wheels.isEmpty())
        list_->setCurrentRow(0);
}

QString TOpenWheelForm::selectedPath() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < wheels_.size() ? wheels_[row].path : QString();
}

void TOpenWheelForm::OKBtnClick()
{
    if (!selectedPath().isEmpty())
        accept();
}

void TOpenWheelForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, helpTopic_);
}

} // namespace tallyvane
