#include "play/smart_form.h"

#include "lottery/drawing_state.h"
#include "lottery/game_catalog.h"
#include "platform/form_parts.h"
#include "wheels/wheel_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

const TicketMakerTexts SmartTexts{
    QStringLiteral("SmartForm"),
    QStringLiteral("Play Smart Numbers"),
    QStringLiteral("Create your own smart number tickets"),
    QStringLiteral("How many smart number tickets?"),
    QStringLiteral("Smart Number"),
    135,
};

const char *const BoxNames[] = {"HotText", "PriorText", "ColdText", "DueText"};
const char *const PercentNames[] = {"HotPercent", "PriorPercent", "ColdPercent", "DuePercent"};
const char *const LabelNames[] = {"HotLabel", "PriorLabel", "ColdLabel", "DueLabel"};

QString bonusCaption(int gameType)
{
    switch (gameType) {
    case kGameTypeLuckyDay:
        return QStringLiteral("Lucky Number:");
    case 4:
        return QStringLiteral("Key Ball:");
    case 8:
        return QStringLiteral("Powerball:");
    case 13:
        return QStringLiteral("Megaball:");
    default:
        return QStringLiteral("Bonus Number:");
    }
}

} // namespace

TSmartForm::TSmartForm(const UiServices &services, const DrawingFileState &drawings, QWidget *parent)
    : TicketMakerForm(services, drawings, SmartTexts, TicketMakerTopics{}, parent)
{
    {
        const WaitCursor wait;
        analysis_ = analyseSmartNumbers(*drawings.table(), drawings.lottoInfo(),
                                        SmartSettings{drawings.drawingCutoff(), drawings.hotNumberCutoff()});
    }
    numbersPage_ = addPage(tr("Display Smart Numbers"), makeNumbersPage());
    ticketsPage_ = new TicketsPage(true);
    ticketsPageIndex_ = addPage(tr("Tickets"), ticketsPage_, ticketsPage_->saveButton());
    connect(ticketsPage_->saveButton(), &QPushButton::clicked, this, &TSmartForm::SaveButtonClick);
    connect(ticketsPage_->printButton(), &QPushButton::clicked, this, &TSmartForm::PrintButtonClick);
    bonusText_->setText(analysis_.bonusSuggestion);
}

QWidget *TSmartForm::makeNumbersPage()
{
    auto *page = new QWidget;
    label15_ = new QLabel(page);
    label15_->setObjectName(QStringLiteral("Label15"));
    label15_->setWordWrap(true);

    auto *grid = new QGridLayout;
    // Counts of at most two digits: a letter never reaches the rule.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), page);
    for (int c = 0; c < SmartCategories; ++c) {
        percentLabels_[size_t(c)] = new QLabel(page);
        percentLabels_[size_t(c)]->setObjectName(QLatin1String(PercentNames[c]));
        auto *box = new QLineEdit(QStringLiteral("0"), page);
        box->setObjectName(QLatin1String(BoxNames[c]));
        box->setValidator(digits);
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        boxes_[size_t(c)] = box;
        numberLabels_[size_t(c)] = new QLabel(page);
        numberLabels_[size_t(c)]->setObjectName(QLatin1String(LabelNames[c]));
        percentLabels_[size_t(c)]->setBuddy(box);
        grid->addWidget(percentLabels_[size_t(c)], c, 0);
        grid->addWidget(box, c, 1);
        grid->addWidget(numberLabels_[size_t(c)], c, 2);
        connect(box, &QLineEdit::textChanged, this, [this, c] { boxChanged(c); });
    }
    label16_ = new QLabel(tr("Bonus Number:"), page);
    label16_->setObjectName(QStringLiteral("Label16"));
    bonusText_ = new QLineEdit(page);
    bonusText_->setObjectName(QStringLiteral("BonusText"));
    bonusText_->setMaxLength(2);
    bonusText_->setMaximumWidth(boxes_[0]->maximumWidth());
    label16_->setBuddy(bonusText_);
    label16_->hide();
    bonusText_->hide();
    grid->addWidget(label16_, SmartCategories, 0);
    grid->addWidget(bonusText_, SmartCategories, 1);
    grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label15_);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

void TSmartForm::boxChanged(int category)
{
    QLineEdit *box = boxes_[size_t(category)];
    const QString text = box->text();
    const int available = analysis_.available[size_t(category)];
    if (!text.isEmpty() && text.toInt() > available) {
        services().dialogs->information(this, tooManyInCategoryMessage(category));
        // Setting the text runs this rule again for the lowered count.
        box->setText(QString::number(available));
        return;
    }
    if (wheelChosen_) {
        numberLabels_[size_t(category)]->setText(
            text.isEmpty() ? QString() : wheelCategoryLabel(analysis_, lottoInfo(), category, text.toInt()));
    }
}

void TSmartForm::setBox(int category, int value)
{
    boxes_[size_t(category)]->setText(QString::number(value));
}

CategoryCounts TSmartForm::boxes() const
{
    CategoryCounts counts{};
    for (int c = 0; c < SmartCategories; ++c)
        counts[size_t(c)] = boxes_[size_t(c)]->text().toInt();
    return counts;
}

void TSmartForm::showBonusBox(bool shown)
{
    label16_->setText(bonusCaption(lottoInfo().GameType));
    label16_->setVisible(shown);
    bonusText_->setVisible(shown);
}

void TSmartForm::recommendOwnTickets()
{
    wheelChosen_ = false;
    label15_->setText(tr("Based on an analysis of previous drawings, it is recommended that each ticket have the "
                         "following breakdown:"));
    showBonusBox(smartBonusColumn(lottoInfo()));
    numbersWanted_ = ownTicketNumbers(lottoInfo());
    static const char *const Captions[] = {"Hot Numbers:", "Prior Numbers:", "Cold Numbers:", "Due Numbers:"};
    const CategoryCounts recommended = ownTicketRecommendation(analysis_, numbersWanted_);
    for (int c = 0; c < SmartCategories; ++c) {
        numberLabels_[size_t(c)]->setText(QStringLiteral("(") + percentText(analysis_.shares[size_t(c)]) +
                                          QStringLiteral("%):"));
        setBox(c, recommended[size_t(c)]);
        percentLabels_[size_t(c)]->setText(tr(Captions[c]));
    }
    showPage(numbersPage_);
    boxes_[HotCategory]->setFocus();
    boxes_[HotCategory]->selectAll();
}

void TSmartForm::recommendWheel()
{
    try {
        wheel_ = chosenWheel();
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    wheelChosen_ = true;
    showBonusBox(wheelTicketsHaveBonus(lottoInfo()));
    numbersWanted_ = wheel_.totalNumbers;
    label15_->setText(tr("Based on an analysis of previous drawings, it is recommended that you play the following "
                         "%1 numbers:")
                          .arg(numbersWanted_));
    static const char *const Captions[] = {"Hot (", "Prior (", "Cold (", "Due ("};
    for (int c = 0; c < SmartCategories; ++c)
        boxes_[size_t(c)]->clear();
    // The rounded shares go into the boxes first, so the box rule says
    // which category has too few numbers and lowers it; the balanced counts
    // follow.
    const CategoryCounts rounded = roundedShares(analysis_, numbersWanted_);
    for (int c = 0; c < SmartCategories; ++c) {
        percentLabels_[size_t(c)]->setText(tr(Captions[c]) + percentText(analysis_.shares[size_t(c)]) +
                                           QStringLiteral("%):"));
        setBox(c, rounded[size_t(c)]);
    }
    CategoryCounts counts = boxes();
    balanceCounts(counts, analysis_.available, numbersWanted_);
    applyDigitPriorRule(counts, analysis_, lottoInfo());
    for (int c = 0; c < SmartCategories; ++c)
        setBox(c, counts[size_t(c)]);
    showPage(numbersPage_);
    boxes_[HotCategory]->setFocus();
    boxes_[HotCategory]->selectAll();
}

void TSmartForm::makeOwnTickets()
{
    const CategoryCounts counts = boxes();
    const QString refused = smartTotalMessage(counts[0] + counts[1] + counts[2] + counts[3], numbersWanted_, false);
    if (!refused.isEmpty()) {
        services().dialogs->information(this, refused);
        return;
    }
    SmartTickets made;
    {
        const WaitCursor wait;
        NumberDraws draws = freshDraws();
        made = tallyvane::makeOwnTickets(analysis_, lottoInfo(), counts, ticketCount(), bonusText_->text(), draws);
    }
    if (!made.error.isEmpty()) {
        services().dialogs->information(this, made.error);
        return;
    }
    wheelTickets_ = false;
    numbersPerTicket_ = numbersWanted_;
    ticketsPage_->hideWheel();
    ticketsPage_->setSortedOffered(lottoInfo().GameType != kGameTypeLuckyDay);
    ticketsPage_->setTickets(std::move(made.entries), std::move(made.sortedEntries));
    showPage(ticketsPageIndex_);
    setNextEnabled(false);
}

void TSmartForm::makeWheelTickets()
{
    const CategoryCounts counts = boxes();
    const QString refused = smartTotalMessage(counts[0] + counts[1] + counts[2] + counts[3], numbersWanted_, true);
    if (!refused.isEmpty()) {
        services().dialogs->information(this, refused);
        return;
    }
    SmartTickets made;
    QStringList played;
    {
        const WaitCursor wait;
        try {
            wheel_ = chosenWheel();
        } catch (const std::exception &error) {
            showError(QString::fromStdString(error.what()));
            return;
        }
        played = smartPlayedNumbers(analysis_, lottoInfo(), counts);
        made = tallyvane::makeWheelTickets(analysis_, lottoInfo(), counts, wheel_, bonusText_->text());
    }
    if (!made.error.isEmpty()) {
        services().dialogs->information(this, made.error);
        return;
    }
    wheelTickets_ = true;
    numbersPerTicket_ = wheel_.numbersPerTicket;
    ticketsPage_->setSortedOffered(lottoInfo().GameType != kGameTypeLuckyDay);
    ticketsPage_->setTickets(std::move(made.entries), std::move(made.sortedEntries));
    ticketsPage_->showWheel(guaranteeText(wheel_.correct, wheel_.match), playedNumbersLabel(played));
    showPage(ticketsPageIndex_);
    setNextEnabled(false);
}

void TSmartForm::NextBtnClick()
{
    const int page = currentPage();
    if (page == 0) {
        if (ownTicketsChosen())
            recommendOwnTickets();
        else
            showPage(1);
    } else if (page == 1) {
        recommendWheel();
    } else if (page == numbersPage_) {
        if (wheelChosen_)
            makeWheelTickets();
        else
            makeOwnTickets();
    }
}

void TSmartForm::PreviousBtnClick()
{
    const int page = currentPage();
    if (page == 1) {
        showPage(0);
    } else if (page == numbersPage_) {
        if (wheelChosen_) {
            showPage(1);
        } else {
            showPage(0);
            focusTicketCount();
        }
    } else if (page == ticketsPageIndex_) {
        showPage(numbersPage_);
        setNextEnabled(true);
    }
}

void TSmartForm::SaveButtonClick()
{
    saveTickets(ticketsPage_->shownEntries(), numbersPerTicket_);
}

void TSmartForm::PrintButtonClick()
{
    printTickets(ticketsPage_->report(wheelTickets_ ? &wheel_ : nullptr));
}

} // namespace tallyvane
