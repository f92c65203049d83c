#include "play/ticket_maker_form.h"

#include "lottery/drawing_state.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "tickets/edit_tickets_form.h"
#include "tickets/ticket_list_model.h"
#include "wheels/wheel_list.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

} // namespace

// ---------------------------------------------------------------------------
// TicketsPage

TicketsPage::TicketsPage(bool twoLists, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TicketsPage"));
    model_ = new TicketListModel(&entries_, this);
    list_ = makeTicketListView(this, "TicketList", model_);
    auto *lists = new QGridLayout;
    lists->addWidget(list_, 0, 0);
    if (twoLists) {
        model2_ = new TicketListModel(&sorted_, this);
        list2_ = makeTicketListView(this, "TicketList2", model2_);
        lists->addWidget(list2_, 0, 0);
        list_->hide();
        sortedBox_ = new QCheckBox(tr("Sorted"), this);
        sortedBox_->setObjectName(QStringLiteral("Sorted"));
        sortedBox_->setChecked(true);
        connect(sortedBox_, &QCheckBox::clicked, this, &TicketsPage::SortedClick);
    }

    save_ = makeDialogButton(this, "SaveButton", tr("&Save"));
    print_ = makeDialogButton(this, "PrintButton", tr("&Print"));
    bonusLabel_ = makeLabel(this, "BonusLabel");
    bonusLabel_->hide();
    label4_ = makeLabel(this, "Label4", tr("Prize Guarantee:"));
    label5_ = makeLabel(this, "Label5");
    label6_ = makeLabel(this, "Label6", tr("Numbers Played:"));
    label7_ = makeLabel(this, "Label7");
    for (QLabel *label : {label5_, label7_}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    hideWheel();

    auto *side = new QVBoxLayout;
    side->addWidget(save_);
    side->addWidget(print_);
    if (sortedBox_)
        side->addWidget(sortedBox_);
    side->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addLayout(lists, 1);
    listRow->addLayout(side);
    auto *wheel = new QGridLayout;
    wheel->addWidget(label4_, 0, 0, Qt::AlignTop);
    wheel->addWidget(label5_, 0, 1);
    wheel->addWidget(label6_, 1, 0, Qt::AlignTop);
    wheel->addWidget(label7_, 1, 1);
    wheel->setColumnStretch(1, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(makeLabel(this, "TicketsCaption", tr("Tickets:")));
    main->addLayout(listRow, 1);
    main->addWidget(bonusLabel_);
    main->addLayout(wheel);
}

void TicketsPage::setTickets(QStringList entries, QStringList sorted)
{
    entries_ = std::move(entries);
    sorted_ = model2_ ? std::move(sorted) : QStringList();
    model_->reset();
    if (model2_)
        model2_->reset();
    for (QListView *list : {list_, list2_}) {
        if (list && list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
    }
}

const QStringList &TicketsPage::shownEntries() const
{
    return sortedShown() ? sorted_ : entries_;
}

bool TicketsPage::sortedShown() const
{
    return list2_ && sortedOffered_ && sortedBox_->isChecked();
}

void TicketsPage::setSortedOffered(bool offered)
{
    sortedOffered_ = offered;
    if (sortedBox_)
        sortedBox_->setVisible(offered);
    SortedClick();
}

void TicketsPage::SortedClick()
{
    if (!list2_)
        return;
    list2_->setVisible(sortedShown());
    list_->setVisible(!sortedShown());
}

void TicketsPage::setBonusNote(const QString &text)
{
    bonusLabel_->setText(text);
    bonusLabel_->setVisible(!text.isEmpty());
}

QString TicketsPage::bonusNote() const
{
    return bonusLabel_->isVisibleTo(this) ? bonusLabel_->text() : QString();
}

void TicketsPage::showWheel(const QString &guarantee, const QString &played)
{
    label5_->setText(guarantee);
    label7_->setText(played);
    for (QLabel *label : {label4_, label5_, label6_, label7_})
        label->show();
}

void TicketsPage::hideWheel()
{
    for (QLabel *label : {label4_, label5_, label6_, label7_})
        label->hide();
}

bool TicketsPage::wheelShown() const
{
    return label5_->isVisibleTo(this);
}

QString TicketsPage::guarantee() const
{
    return label5_->text();
}

QString TicketsPage::played() const
{
    return label7_->text();
}

MadeTicketsReport TicketsPage::report(const Wheel *wheel) const
{
    MadeTicketsReport input;
    if (wheel) {
        input.kind = MadeTicketsReport::Kind::Wheel;
        input.wheel = *wheel;
        input.guarantee = guarantee();
        input.played = played();
    }
    input.bonusNote = bonusNote();
    input.entries = shownEntries();
    return input;
}

void TicketsPage::setHelpTopics(int lists, int save, int print)
{
    setHelpTopic(list_, lists);
    if (list2_)
        setHelpTopic(list2_, lists);
    setHelpTopic(save_, save);
    setHelpTopic(print_, print);
}

// ---------------------------------------------------------------------------
// TicketMakerForm

TicketMakerForm::TicketMakerForm(const UiServices &services, const DrawingFileState &drawings,
                                 const TicketMakerTexts &texts, const TicketMakerTopics &topics, QWidget *parent)
    : QDialog(parent), services_(services), drawings_(drawings), info_(drawings.lottoInfo()), texts_(texts),
      seeds_(&NumberDraws::clockSeed)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    setFont(dialogFont());
    setHelpTopic(this, texts.helpTopic);
    installHelpKey(this, services_.help);

    pageCaption_ = makeLabel(this, "PageCaption");
    QFont captionFont = pageCaption_->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.3);
    pageCaption_->setFont(captionFont);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Notebook1"));

    // Page 0: the ticket method.
    auto *methodPage = new QWidget;
    tickets_ = new QGroupBox(tr("Tickets"), methodPage);
    tickets_->setObjectName(QStringLiteral("Tickets"));
    ownItem_ = new QRadioButton(texts.ownTicketsItem, tickets_);
    ownItem_->setObjectName(QStringLiteral("TicketsOwn"));
    ownItem_->setChecked(true);
    wheelItem_ = new QRadioButton(tr("Generate tickets by selecting a Wheeling System"), tickets_);
    wheelItem_->setObjectName(QStringLiteral("TicketsWheel"));
    auto *items = new QVBoxLayout(tickets_);
    items->addWidget(ownItem_);
    items->addWidget(wheelItem_);
    connect(ownItem_, &QRadioButton::clicked, this, &TicketMakerForm::TicketsClick);
    connect(wheelItem_, &QRadioButton::clicked, this, &TicketMakerForm::TicketsClick);
    label3_ = makeLabel(methodPage, "Label3", texts.countLabel);
    numberOfTickets_ = new SpinEdit(methodPage);
    numberOfTickets_->setObjectName(QStringLiteral("NumberOfTickets"));
    numberOfTickets_->setRange(1, 32000);
    numberOfTickets_->setValue(1);
    label3_->setBuddy(numberOfTickets_);
    auto *count = new QHBoxLayout;
    count->addWidget(label3_);
    count->addWidget(numberOfTickets_);
    count->addStretch();
    auto *method = new QVBoxLayout(methodPage);
    method->addWidget(tickets_);
    method->addSpacing(12);
    method->addLayout(count);
    method->addStretch();
    addPage(tr("Select Ticket Method"), methodPage);

    // Page 1: the wheel.
    auto *wheelPage = new QWidget;
    wheelPanel_ = new WheelListPanel(wheelPage);
    auto *wheel = new QVBoxLayout(wheelPage);
    wheel->addWidget(makeLabel(wheelPage, "WheelCaption", tr("Select a Wheel to Play:")));
    wheel->addWidget(wheelPanel_, 1);
    addPage(tr("Select Wheeling System"), wheelPage);
    // A click in WheelType refills the list; Next needs a wheel to play.
    connect(wheelPanel_, &WheelListPanel::wheelsListed, this, [this](bool any) {
        if (currentPage() == 1)
            setNextEnabled(any);
    });

    previousBtn_ = makeDialogButton(this, "PreviousBtn", tr("Previous"));
    nextBtn_ = makeDialogButton(this, "NextBtn", tr("Next"), true);
    QPushButton *closeBtn = makeDialogButton(this, "CloseBtn", tr("&Close"));
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    previousBtn_->setEnabled(false);
    connect(previousBtn_, &QPushButton::clicked, this, [this] { PreviousBtnClick(); });
    connect(nextBtn_, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TicketMakerForm::HelpBtnClick);

    setHelpTopic(tickets_, topics.tickets);
    setHelpTopic(numberOfTickets_, topics.numberOfTickets);
    setHelpTopic(previousBtn_, topics.previous);
    setHelpTopic(nextBtn_, topics.next);
    setHelpTopic(closeBtn, topics.close);
    setHelpTopic(wheelPanel_->findChild<QWidget *>(QStringLiteral("WheelList")), topics.wheelList);
    setHelpTopic(wheelPanel_->findChild<QWidget *>(QStringLiteral("WheelType")), topics.wheelType);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {previousBtn_, nextBtn_, closeBtn, helpBtn})
        buttons->addWidget(button);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pageCaption_);
    main->addWidget(pages_, 1);
    main->addLayout(buttons);
    setMinimumSize(560, 420);
    showPage(0);
}

int TicketMakerForm::addPage(const QString &caption, QWidget *page, QPushButton *defaultButton)
{
    captions_.append(caption);
    defaultButtons_.append(defaultButton);
    page->setObjectName(QStringLiteral("Page%1").arg(pages_->count()));
    return pages_->addWidget(page);
}

void TicketMakerForm::showPage(int index)
{
    pages_->setCurrentIndex(index);
    pageCaption_->setText(captions_.value(index));
    previousBtn_->setEnabled(index != 0);
    QPushButton *pageDefault = defaultButtons_.value(index);
    for (QPushButton *button : std::as_const(defaultButtons_)) {
        if (button)
            button->setDefault(button == pageDefault);
    }
    nextBtn_->setDefault(!pageDefault);
    if (index == 1)
        setNextEnabled(wheelPanel_->hasWheels());
}

int TicketMakerForm::currentPage() const
{
    return pages_->currentIndex();
}

void TicketMakerForm::setNextEnabled(bool enabled)
{
    nextBtn_->setEnabled(enabled);
}

void TicketMakerForm::setPreviousEnabled(bool enabled)
{
    previousBtn_->setEnabled(enabled);
}

bool TicketMakerForm::ownTicketsChosen() const
{
    return ownItem_->isChecked();
}

int TicketMakerForm::ticketCount() const
{
    numberOfTickets_->takeTypedValue();
    return numberOfTickets_->value();
}

void TicketMakerForm::focusTicketCount()
{
    numberOfTickets_->setFocus();
    numberOfTickets_->selectAll();
}

QString TicketMakerForm::chosenWheelPath() const
{
    return wheelPanel_->selectedPath();
}

Wheel TicketMakerForm::chosenWheel() const
{
    const QString path = chosenWheelPath();
    if (path.isEmpty())
        throw WheelError("No wheel is chosen.");
    return readWheelFile(path);
}

void TicketMakerForm::TicketsClick()
{
    const bool own = ownTicketsChosen();
    numberOfTickets_->setEnabled(own);
    label3_->setEnabled(own);
    if (own)
        focusTicketCount();
}

void TicketMakerForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, texts_.helpTopic);
}

void TicketMakerForm::setUp()
{
    const QString note = bonusLabelText(info_);
    for (TicketsPage *page : findChildren<TicketsPage *>())
        page->setBonusNote(note);
    numberOfTickets_->setValue(1);
    wheelPanel_->setGame(info_, services_.folders.wheels);
    if (!wheelPanel_->hasWheels()) {
        // Only own tickets can be made; the choice stays hidden while the window is open.
        tickets_->hide();
        ownItem_->setChecked(true);
        TicketsClick();
    }
}

void TicketMakerForm::showEvent(QShowEvent *event)
{
    // The set-up runs once when the window opens (and on WheelType clicks,
    // through the wheel list): becoming active again after a message or the
    // ticket editor keeps the count and the wheel the player chose.
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
        focusTicketCount();
    }
    QDialog::showEvent(event);
}

bool TicketMakerForm::saveTickets(const QStringList &entries, int numbersPerTicket)
{
    if (!services_.dialogs)
        return false;
    const QString path = services_.dialogs->saveFile(
        this, ticketFileDialog(QStringLiteral("Save Ticket File"), services_.folders.home, true));
    if (path.isEmpty())
        return false;
    try {
        const WaitCursor wait;
        writeTicketFile(path, ticketFileOfEntries(entries, info_, numbersPerTicket));
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    savedName_ = QFileInfo(path).fileName();
    if (services_.dialogs->confirm(
            this, QStringLiteral("Would you like to eliminate unlikely tickets by applying filters to the tickets?"))) {
        emit ticketFileChosen(path);
        editTickets(path);
    }
    return true;
}

void TicketMakerForm::editTickets(const QString &path)
{
    TEditTicForm editor(services_, &drawings_, path, this);
    if (editor.loaded())
        editor.exec();
}

void TicketMakerForm::printTickets(MadeTicketsReport input)
{
    if (!services_.reports)
        return;
    input.titlePrefix = texts_.reportPrefix;
    input.savedName = savedName_;
    input.description = info_.Description;
    input.numbersDrawn = info_.NumbersDrawn;
    services_.reports->run(this, madeTicketsReport(input));
}

void TicketMakerForm::showError(const QString &text)
{
    if (services_.dialogs)
        services_.dialogs->error(this, text);
}

} // namespace tallyvane
