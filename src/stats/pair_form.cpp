#include "stats/pair_form.h"

#include "lottery/drawing_state.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/work_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

// Window help and the help of OccurencesList, PairList, IncludeBonus,
// PrintButton and OKBtn, per mode.
struct ModeTopics {
    int window;
    int controls[5];
};
constexpr ModeTopics PairsTopics{16, {278, 279, 280, 281, 282}};
constexpr ModeTopics TriplesTopics{138, {283, 284, 285, 286, 287}};

} // namespace

TPairForm::TPairForm(const UiServices &services, const DrawingFileState &state, bool triples, QWidget *parent)
    : QDialog(parent), services_(services), state_(state), triples_(triples)
{
    const ModeTopics &topics = triples_ ? TriplesTopics : PairsTopics;
    setObjectName(QStringLiteral("PairForm"));
    setWindowTitle(triples_ ? QStringLiteral("Repeating Triples Chart") : QStringLiteral("Repeating Pairs Chart"));
    setFont(dialogFont());

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(false);
    const QFontMetrics metrics(fixed);

    occurrences_ = new QComboBox(this);
    occurrences_->setObjectName(QStringLiteral("OccurencesList"));
    occurrences_->setFont(fixed);
    occurrences_->setMinimumWidth(metrics.horizontalAdvance(QString(26, u'0')) + 40);
    pairList_ = new QListWidget(this);
    pairList_->setObjectName(QStringLiteral("PairList"));
    pairList_->setFont(fixed);
    pairList_->setMinimumWidth(metrics.horizontalAdvance(QString(24, u'0')) + 24);
    pairList_->setMinimumHeight(metrics.lineSpacing() * 16);
    includeBonus_ = new QCheckBox(QStringLiteral("Include Bonus #"), this);
    includeBonus_->setObjectName(QStringLiteral("IncludeBonus"));
    includeBonus_->hide();

    auto *label1 = makeLabel(this, "Label1", QStringLiteral("# of         # of"));
    auto *label2 = makeLabel(this, "Label2", QStringLiteral("Times      Sets"));
    setsLabel_ = makeLabel(this, "Label3", triples_ ? QStringLiteral("Triples") : QStringLiteral("Pairs"));
    label1->setBuddy(occurrences_);
    setsLabel_->setBuddy(pairList_);

    QPushButton *printButton = makeDialogButton(this, "PrintButton", QStringLiteral("&Print"));
    QPushButton *okBtn = makeDialogButton(this, "OKBtn", QStringLiteral("&Close"), true);
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", QStringLiteral("&Help"));

    QWidget *controls[] = {occurrences_, pairList_, includeBonus_, printButton, okBtn};
    for (int i = 0; i < 5; ++i)
        setHelpTopic(controls[i], topics.controls[i]);
    setHelpTopic(this, topics.window);
    installHelpKey(this, services_.help);

    connect(occurrences_, &QComboBox::currentIndexChanged, this, &TPairForm::OccurencesListChange);
    connect(includeBonus_, &QCheckBox::clicked, this, &TPairForm::IncludeBonusClick);
    connect(printButton, &QPushButton::clicked, this, &TPairForm::PrintButtonClick);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpBtn, &QPushButton::clicked, this, &TPairForm::HelpBtnClick);

    auto *left = new QVBoxLayout;
    left->addWidget(label1);
    left->addWidget(label2);
    left->addWidget(occurrences_);
    left->addWidget(includeBonus_);
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(setsLabel_);
    middle->addWidget(pairList_, 1);
    QVBoxLayout *buttons = buttonColumn({printButton, okBtn, helpBtn});
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    // The window is filled before it is first shown.
    FormCreate();
}

RepeatSettings TPairForm::settings() const
{
    RepeatSettings settings;
    settings.drawingCutoff = state_.drawingCutoff();
    settings.includeBonus = includeBonus_->isChecked();
    settings.triples = triples_;
    return settings;
}

bool TPairForm::FormCreate()
{
    const DbfTable *table = state_.table();
    if (!table)
        return true;
    RepeatingSets sets;
    {
        const WaitCursor wait;
        // A short count runs before any window could show; a long one
        // (triples of a large keno history) shows how far it got.
        WorkProgress progress(this, triples_ ? QStringLiteral("Repeating Triples Chart") : QStringLiteral("Repeating Pairs Chart"),
                              triples_ ? QStringLiteral("Counting the triples...") : QStringLiteral("Counting the pairs..."),
                              QStringLiteral("CountProgress"));
        sets = computeRepeatingSets(*table, state_.lottoInfo(), settings(), progress.callback());
    }
    if (sets.cancelled)
        return false;
    sets_ = std::move(sets);
    display();
    if (!sets_.error.isEmpty() && services_.dialogs)
        services_.dialogs->error(this, sets_.error);
    return true;
}

void TPairForm::display()
{
    includeBonus_->setVisible(sets_.includeBonusShown);
    const QSignalBlocker blocker(occurrences_);
    occurrences_->clear();
    occurrences_->addItems(sets_.occurrences);
    if (occurrences_->count() > 0)
        occurrences_->setCurrentIndex(0);
    OccurencesListChange();
}

void TPairForm::IncludeBonusClick()
{
    // A cancelled count leaves the chart as it was, and the box with it.
    if (!FormCreate()) {
        const QSignalBlocker blocker(includeBonus_);
        includeBonus_->setChecked(!includeBonus_->isChecked());
    }
}

void TPairForm::OccurencesListChange()
{
    pairList_->clear();
    if (occurrences_->count() == 0)
        return;
    pairList_->addItems(sets_.lines(occurrenceCount(occurrences_->currentText())));
}

void TPairForm::PrintButtonClick()
{
    if (!services_.reports)
        return;
    QStringList lines;
    for (int row = 0; row < pairList_->count(); ++row)
        lines << pairList_->item(row)->text();
    const int count = occurrences_->count() > 0 ? occurrenceCount(occurrences_->currentText()) : 0;
    services_.reports->run(this, repeatingSetsReport(state_.lottoInfo(), settings(), count, lines));
}

void TPairForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, triples_ ? TriplesTopics.window : PairsTopics.window);
}

} // namespace tallyvane
