/*
 * A dialog that chooses whether to print all drawings or a From/To range of them. The record count
 * comes from a callback supplied by the owner and is read on every show, when FormActivate resets
 * the dialog to All with the range 1 to the count. Choosing All refills and disables both fields,
 * and choosing Range enables them. Callers read allChosen, fromText and toText afterwards; the
 * texts come back unparsed. setControlTopics lets each owner attach its own help topics.
 */
#include "dialogs/print_options.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace tallyvane {

TPrintOptions::TPrintOptions(const UiServices &services, std::function<int()> recordCount, QWidget *parent)
    : QDialog(parent), services_(services), recordCount_(std::move(recordCount))
{
    setWindowTitle(tr("Print Options"));
    setFont(dialogFont());
    setFixedSize(267, 142);

    auto *group = new QGroupBox(tr("Drawings"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 6, 251, 90);

    allButton_ = new QRadioButton(tr("All"), group);
    allButton_->setObjectName(QStringLiteral("AllButton"));
    allButton_->setGeometry(14, 24, 70, 20);
    allButton_->setChecked(true);

    rangeButton_ = new QRadioButton(tr("Range"), group);
    rangeButton_->setObjectName(QStringLiteral("RangeButton"));
    rangeButton_->setGeometry(14, 54, 70, 20);

    auto *fromLabel = new QLabel(tr("From:"), group);
    fromLabel->setObjectName(QStringLiteral("Label1"));
    fromLabel->setGeometry(96, 24, 44, 21);

    fromText_ = new QLineEdit(group);
    fromText_->setObjectName(QStringLiteral("FromText"));
    fromText_->setGeometry(142, 24, 94, 21);
    fromLabel->setBuddy(fromText_);

    auto *toLabel = new QLabel(tr("To:"), group);
    toLabel->setObjectName(QStringLiteral("Label2"));
    toLabel->setGeometry(96, 54, 44, 21);

    toText_ = new QLineEdit(group);
    toText_->setObjectName(QStringLiteral("ToText"));
    toText_->setGeometry(142, 54, 94, 21);
    toLabel->setBuddy(toText_);

    // Both handlers run on every change of the choice, however it was made.
    connect(allButton_, &QRadioButton::toggled, this, &TPrintOptions::AllButtonClick);
    connect(rangeButton_, &QRadioButton::toggled, this, &TPrintOptions::RangeButtonClick);

    const DialogButtons buttons = makeOkCancelHelp(this, QPoint(10, 108), 86);
    connect(buttons.help, &QPushButton::clicked, this, &TPrintOptions::HelpBtnClick);

    // The design state; the record count is read only when the dialog is
    // shown, as the table may not be open while the program starts.
    fromText_->setText(QStringLiteral("1"));
    toText_->setText(QStringLiteral("0"));
    fromText_->setEnabled(false);
    toText_->setEnabled(false);

    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TPrintOptions"));
}

// The OK and Cancel buttons are found by the object names makeOkCancelHelp gives them.
void TPrintOptions::setControlTopics(int all, int range, int from, int to, int ok, int cancel)
{
    setHelpTopic(allButton_, all);
    setHelpTopic(rangeButton_, range);
    setHelpTopic(fromText_, from);
    setHelpTopic(toText_, to);
    setHelpTopic(findChild<QPushButton *>(QStringLiteral("OKBtn")), ok);
    setHelpTopic(findChild<QPushButton *>(QStringLiteral("CancelBtn")), cancel);
}

bool TPrintOptions::allChosen() const
{
    return allButton_->isChecked();
}

QString TPrintOptions::fromText() const
{
    return fromText_->text();
}

QString TPrintOptions::toText() const
{
    return toText_->text();
}

void TPrintOptions::FormActivate()
{
    fromText_->setText(QStringLiteral("1"));
    toText_->setText(QString::number(recordCount()));
    allButton_->setChecked(true);
    // Called directly because setChecked emits toggled only on a change. If All was already
    // checked, the fields would otherwise not be refilled from the current count.
    AllButtonClick();
}

void TPrintOptions::AllButtonClick()
{
    if (allButton_->isChecked()) {
        // Choosing All again drops any typed range and restores 1 to the record count.
        toText_->setText(QString::number(recordCount()));
        fromText_->setText(QStringLiteral("1"));
        fromText_->setEnabled(false);
        toText_->setEnabled(false);
    } else {
        fromText_->setEnabled(true);
        toText_->setEnabled(true);
    }
}

void TPrintOptions::RangeButtonClick()
{
    const bool range = rangeButton_->isChecked();
    fromText_->setEnabled(range);
    toText_->setEnabled(range);
}

int TPrintOptions::recordCount() const
{
    // With no callback the count is 0, so the To field shows 0.
    return recordCount_ ? recordCount_() : 0;
}

void TPrintOptions::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, SearchRangeMode ? 133 : 146);
}

void TPrintOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

} // namespace tallyvane
