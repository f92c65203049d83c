#include "tickets/edit_tickets_form.h"

#include "lottery/drawing_state.h"
#include "platform/file_writer.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "tickets/ticket_list_model.h"
#include "tickets/ticket_report.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

constexpr int HelpTopic = 129;
constexpr int BoxCount = 10;
const QString NotANumber = QStringLiteral("Please enter a number.");

QLineEdit *makeBox(QWidget *parent, const QString &name, int characters)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    const QFontMetrics metrics(box->font());
    box->setFixedWidth(metrics.horizontalAdvance(QString(characters, u'W')) + 14);
    return box;
}

} // namespace

void editTicketFile(QWidget *parent, const UiServices &services, const DrawingFileState *drawings)
{
    FileDialogOptions options = ticketFileDialog(QStringLiteral("Edit Ticket File"), services.folders.home);
    options.helpTopic = HelpTopic;
    const QString path = services.dialogs->openFile(parent, options);
    if (path.isEmpty())
        return;
    TEditTicForm form(services, drawings, path, parent);
    if (form.loaded())
        form.exec();
}

TEditTicForm::TEditTicForm(const UiServices &services, const DrawingFileState *drawings, const QString &path,
                           QWidget *parent)
    : QDialog(parent), services_(services), path_(path)
{
    setObjectName(QStringLiteral("EditTicForm"));
    setWindowTitle(tr("Edit Tickets"));
    setFont(dialogFont());
    FormCreate(drawings);
    new WindowPlacement(this, services_.settings, QStringLiteral("TEditTicForm"));
}

TEditTicForm::~TEditTicForm()
{
    // A dialog hides itself while it is destroyed; a number box losing the
    // focus then would update an editor that is already gone.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void TEditTicForm::FormCreate(const DrawingFileState *drawings)
{
    const WaitCursor wait;
    TicketFile file;
    try {
        file = readTicketFile(path_);
    } catch (const std::exception &error) {
        if (services_.dialogs)
            services_.dialogs->error(parentWidget(), QString::fromStdString(error.what()));
        return;
    }
    editor_ = std::make_unique<TicketEditor>(file);
    buildWindow();
    setWindowTitle(QStringLiteral("Edit Tickets (%1)").arg(QFileInfo(path_).fileName()));

    ticketsLabel_->setText(editor_->ticketsText());
    regularBoxes_ = std::min(editor_->numbersPerTicket(), BoxCount);
    const bool bonusColumn = editor_->layout().bonusColumn && regularBoxes_ < BoxCount;
    const int fieldWidth = editor_->layout().fieldWidth;
    for (int k = 0; k < BoxCount; ++k) {
        boxes_[k]->setVisible(k < regularBoxes_ || (bonusColumn && k == regularBoxes_));
        boxes_[k]->setMaxLength(k < regularBoxes_ ? fieldWidth : 2);
    }
    if (bonusColumn)
        bonusBox_ = boxes_[regularBoxes_];

    const bool cards = editor_->cardGame();
    sumGroup_->setVisible(!cards);
    oddGroup_->setVisible(!cards);
    sumLabel_->setVisible(!cards);
    oddLabel_->setVisible(!cards);
    evenLabel_->setVisible(!cards);

    const bool sameGame = drawings && drawings->table() && !cards
                          && editor_->gameName() == drawings->lottoInfo().Description;
    if (sameGame) {
        const DrawingAverages averages = drawingAverages(*drawings->table(), drawings->lottoInfo(),
                                                         drawings->drawingCutoff(), drawings->hotNumberCutoff(),
                                                         editor_->numbersPerTicket());
        averageSumLabel_->setText(averages.sumText);
        averageOddLabel_->setText(averages.oddText);
    }
    averageSumLabel_->setVisible(sameGame);
    averageOddLabel_->setVisible(sameGame);

    typeLabel_->setText(ticketTypeText(editor_->gameType(), editor_->numbersPerTicket()));
    const QString bonusText = ticketBonusText(editor_->gameType(), editor_->numbersPerTicket());
    bonusLabel_->setText(bonusText);
    bonusLabel_->setVisible(!bonusText.isEmpty());

    showRanges();
    showList();
    followCurrentRow(ticketList_);
}

void TEditTicForm::buildWindow()
{
    fullModel_ = new TicketListModel(&editor_->fullList(), this);
    filteredModel_ = new TicketListModel(&editor_->filteredList(), this);
    ticketList_ = makeTicketListView(this, "TicketList", fullModel_, 42, 18);
    ticketList2_ = makeTicketListView(this, "TicketList2", filteredModel_, 42, 18);
    ticketList2_->hide();
    for (QListView *list : {ticketList_, ticketList2_}) {
        setHelpTopic(list, HelpTopic);
        connect(list, &QListView::clicked, this, &TEditTicForm::TicketListClick);
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &index) {
                    if (syncing_ || !index.isValid())
                        return;
                    editor_->setCurrent(index.row());
                    selectCurrent(false);
                });
    }

    ticketsLabel_ = makeLabel(this, "TicketsLabel");
    typeLabel_ = makeLabel(this, "TypeLabel");
    averageSumLabel_ = makeLabel(this, "AverageSumLabel");
    averageOddLabel_ = makeLabel(this, "AverageOddLabel");
    for (QLabel *label : {averageSumLabel_, averageOddLabel_}) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setBold(true);
        label->setFont(font);
    }

    ticketGroup_ = new QGroupBox(this);
    ticketGroup_->setObjectName(QStringLiteral("GroupBox3"));
    auto *boxRow = new QHBoxLayout;
    const int numbers = std::min(editor_->numbersPerTicket(), BoxCount);
    for (int k = 0; k < BoxCount; ++k) {
        // The bonus box stands a little apart from the regular numbers.
        if (k == numbers && editor_->layout().bonusColumn)
            boxRow->addSpacing(12);
        QLineEdit *box = makeBox(ticketGroup_, QStringLiteral("Edit%1").arg(k + 1), 3);
        connect(box, &QLineEdit::editingFinished, this, &TEditTicForm::AddToList);
        boxes_.append(box);
        boxRow->addWidget(box);
    }
    boxRow->addStretch();
    sumLabel_ = makeLabel(ticketGroup_, "TicketSum", QStringLiteral("Sum: 0"));
    oddLabel_ = makeLabel(ticketGroup_, "TicketOdd", QStringLiteral("Odd: 0"));
    evenLabel_ = makeLabel(ticketGroup_, "TicketEven", QStringLiteral("Even: 0"));
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(sumLabel_);
    countRow->addWidget(oddLabel_);
    countRow->addWidget(evenLabel_);
    countRow->addStretch();
    bonusLabel_ = makeLabel(ticketGroup_, "BonusLabel");
    bonusLabel_->setWordWrap(true);
    auto *ticketLayout = new QVBoxLayout(ticketGroup_);
    ticketLayout->addLayout(boxRow);
    ticketLayout->addLayout(countRow);
    ticketLayout->addWidget(bonusLabel_);

    const auto makeFilter = [this](const char *group, const QString &title, QRadioButton *&all, const char *allName,
                                   QRadioButton *&range, const char *rangeName, QLineEdit *&from,
                                   const char *fromName, QLineEdit *&to, const char *toName) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(group));
        all = new QRadioButton(tr("All"), box);
        all->setObjectName(QLatin1String(allName));
        all->setChecked(true);
        range = new QRadioButton(tr("Range"), box);
        range->setObjectName(QLatin1String(rangeName));
        from = makeBox(box, QLatin1String(fromName), 6);
        to = makeBox(box, QLatin1String(toName), 6);
        auto *layout = new QGridLayout(box);
        layout->addWidget(all, 0, 0);
        layout->addWidget(range, 1, 0);
        layout->addWidget(from, 1, 1);
        layout->addWidget(new QLabel(tr("to"), box), 1, 2);
        layout->addWidget(to, 1, 3);
        layout->setColumnStretch(4, 1);
        return box;
    };
    sumGroup_ = makeFilter("GroupBox1", tr("Sum Filter"), allSums_, "AllSumsBtn", rangeSum_, "RangeSumBtn", fromSum_,
                           "FromSum", toSum_, "ToSum");
    oddGroup_ = makeFilter("GroupBox2", tr("Odd Filter"), allOdd_, "AllOddBtn", rangeOdd_, "RangeOddBtn", fromOdd_,
                           "FromOdd", toOdd_, "ToOdd");
    connect(allSums_, &QRadioButton::clicked, this, &TEditTicForm::AllSumsBtnClick);
    connect(rangeSum_, &QRadioButton::clicked, this, &TEditTicForm::RangeSumBtnClick);
    connect(fromSum_, &QLineEdit::editingFinished, this, &TEditTicForm::FromSumExit);
    connect(toSum_, &QLineEdit::editingFinished, this, &TEditTicForm::FromSumExit);
    connect(allOdd_, &QRadioButton::clicked, this, &TEditTicForm::AllOddBtnClick);
    connect(rangeOdd_, &QRadioButton::clicked, this, &TEditTicForm::RangeOddBtnClick);
    connect(fromOdd_, &QLineEdit::editingFinished, this, &TEditTicForm::FromOddExit);
    connect(toOdd_, &QLineEdit::editingFinished, this, &TEditTicForm::FromOddExit);

    QPushButton *addBtn = makeDialogButton(this, "AddButton", tr("&Add"));
    QPushButton *deleteBtn = makeDialogButton(this, "DeleteButton", tr("&Delete"));
    QPushButton *saveBtn = makeDialogButton(this, "SaveButton", tr("&Save"), true);
    QPushButton *printBtn = makeDialogButton(this, "PrintButton", tr("&Print"));
    QPushButton *closeBtn = makeDialogButton(this, "CloseButton", tr("&Close"));
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    connect(addBtn, &QPushButton::clicked, this, &TEditTicForm::AddButtonClick);
    connect(deleteBtn, &QPushButton::clicked, this, &TEditTicForm::DeleteButtonClick);
    connect(saveBtn, &QPushButton::clicked, this, &TEditTicForm::SaveButtonClick);
    connect(printBtn, &QPushButton::clicked, this, &TEditTicForm::PrintButtonClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TEditTicForm::HelpBtnClick);
    QVBoxLayout *buttons = buttonColumn({addBtn, deleteBtn, saveBtn, printBtn, closeBtn, helpBtn});

    auto *top = new QHBoxLayout;
    top->addWidget(ticketsLabel_);
    top->addSpacing(24);
    top->addWidget(typeLabel_);
    top->addStretch();
    auto *averages = new QVBoxLayout;
    averages->addWidget(averageSumLabel_);
    averages->addWidget(averageOddLabel_);
    auto *filters = new QHBoxLayout;
    filters->addWidget(sumGroup_);
    filters->addWidget(oddGroup_);
    auto *right = new QVBoxLayout;
    right->addWidget(ticketGroup_);
    right->addLayout(filters);
    right->addLayout(averages);
    right->addStretch();
    auto *middle = new QHBoxLayout;
    auto *lists = new QVBoxLayout;
    lists->addWidget(ticketList_);
    lists->addWidget(ticketList2_);
    middle->addLayout(lists, 1);
    middle->addLayout(right);
    middle->addLayout(buttons);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);

    // The tab order follows the work: the boxes, the list, the filters, the buttons.
    QWidget *previous = boxes_.first();
    for (QWidget *next : std::initializer_list<QWidget *>{
             boxes_[1], boxes_[2], boxes_[3], boxes_[4], boxes_[5], boxes_[6], boxes_[7], boxes_[8], boxes_[9],
             ticketList_, ticketList2_, allSums_, rangeSum_, fromSum_, toSum_, allOdd_, rangeOdd_, fromOdd_, toOdd_,
             addBtn, deleteBtn, saveBtn, printBtn, closeBtn, helpBtn}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setHelpTopic(this, HelpTopic);
    installHelpKey(this, services_.help);
}

void TEditTicForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!activated_ && editor_) {
        activated_ = true;
        selectCurrent(true);
    }
}

void TEditTicForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each return to the window shows the current ticket again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && activated_ && editor_)
        selectCurrent(false);
}

QListView *TEditTicForm::shownView() const
{
    return editor_->filteredShown() ? ticketList2_ : ticketList_;
}

TicketListModel *TEditTicForm::shownModel() const
{
    return editor_->filteredShown() ? filteredModel_ : fullModel_;
}

void TEditTicForm::showList()
{
    ticketList_->setVisible(!editor_->filteredShown());
    ticketList2_->setVisible(editor_->filteredShown());
    ticketsLabel_->setText(editor_->ticketsText());
}

void TEditTicForm::showRanges()
{
    const TicketEditor::Ranges &ranges = editor_->ranges();
    fromSum_->setText(ranges.fromSum);
    toSum_->setText(ranges.toSum);
    fromOdd_->setText(ranges.fromOdd);
    toOdd_->setText(ranges.toOdd);
    fromSum_->setEnabled(editor_->sumRangeActive());
    toSum_->setEnabled(editor_->sumRangeActive());
    fromOdd_->setEnabled(editor_->oddRangeActive());
    toOdd_->setEnabled(editor_->oddRangeActive());
}

void TEditTicForm::followCurrentRow(QListView *view)
{
    syncing_ = true;
    const int row = editor_->current();
    if (row >= 0) {
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    } else {
        view->selectionModel()->clear();
    }
    syncing_ = false;
}

void TEditTicForm::showCounts(const TicketCounts &counts)
{
    sumLabel_->setText(QStringLiteral("Sum: %1").arg(counts.sum));
    oddLabel_->setText(QStringLiteral("Odd: %1").arg(counts.odd));
    evenLabel_->setText(QStringLiteral("Even: %1").arg(counts.even));
}

void TEditTicForm::clearBoxes(bool enabled)
{
    for (QLineEdit *box : std::as_const(boxes_)) {
        box->clear();
        box->setEnabled(enabled);
    }
}

void TEditTicForm::selectCurrent(bool focus)
{
    if (editor_->current() < 0) {
        for (QLineEdit *box : std::as_const(boxes_))
            box->setEnabled(false);
        return;
    }
    for (QLineEdit *box : std::as_const(boxes_))
        box->setEnabled(true);
    ticketGroup_->setTitle(QStringLiteral("Ticket ") + editor_->currentNumber());
    const Ticket ticket = editor_->currentTicket();
    for (int k = 0; k < regularBoxes_; ++k)
        boxes_[k]->setText(ticket.fields.value(k).trimmed().isEmpty() ? QString() : ticket.fields.value(k));
    if (bonusBox_)
        bonusBox_->setText(ticket.bonus.trimmed().isEmpty() ? QString() : ticket.bonus);
    showCounts(ticketCounts(ticket));
    if (focus) {
        focusFirstBox();
    } else if (auto *box = qobject_cast<QLineEdit *>(focusWidget()); box && boxes_.contains(box)) {
        // New text clears the selection; typing should still replace it.
        box->selectAll();
    }
}

void TEditTicForm::focusFirstBox()
{
    // Selected, so typing replaces the number as after a Tab.
    boxes_.first()->setFocus();
    boxes_.first()->selectAll();
}

void TEditTicForm::TicketListClick()
{
    selectCurrent(true);
}

void TEditTicForm::AddToList()
{
    if (!editor_ || editor_->current() < 0)
        return;
    QStringList texts;
    for (int k = 0; k < regularBoxes_; ++k)
        texts.append(boxes_[k]->text());
    const auto update = editor_->updateEntry(texts, bonusBox_ ? bonusBox_->text() : QString());
    if (!update) {
        if (services_.dialogs)
            services_.dialogs->information(this, NotANumber);
        return;
    }
    for (int k = 0; k < regularBoxes_; ++k) {
        if (boxes_[k]->text() != update->boxes[k])
            boxes_[k]->setText(update->boxes[k]);
    }
    if (bonusBox_ && bonusBox_->text() != update->bonus)
        bonusBox_->setText(update->bonus);
    showCounts(update->counts);
    showRanges();
    shownModel()->rowChanged(editor_->current());
}

void TEditTicForm::AddButtonClick()
{
    clearBoxes(true);
    editor_->add();
    shownModel()->rowAppended();
    ticketsLabel_->setText(editor_->ticketsText());
    ticketGroup_->setTitle(QStringLiteral("Ticket ") + editor_->currentNumber());
    showCounts({});
    followCurrentRow(shownView());
    focusFirstBox();
}

void TEditTicForm::DeleteButtonClick()
{
    const int row = editor_->current();
    if (row < 0)
        return;
    const WaitCursor wait;
    editor_->removeCurrent();
    // The view moves its current row while the row goes; the editor has
    // already chosen the entry now at the same index.
    syncing_ = true;
    shownModel()->rowRemoved(row);
    syncing_ = false;
    ticketsLabel_->setText(editor_->ticketsText());
    followCurrentRow(shownView());
    if (editor_->current() >= 0) {
        selectCurrent(true);
    } else {
        clearBoxes(false);
        ticketGroup_->setTitle(QString());
        showCounts({});
    }
}

void TEditTicForm::rangeChosen(TicketEditor::Filter filter)
{
    if (editor_->rangeActive(filter))
        return;
    const WaitCursor wait;
    editor_->setRange(filter, true);
    filteredModel_->reset();
    showRanges();
    showList();
    followCurrentRow(ticketList2_);
    selectCurrent(true);
}

void TEditTicForm::allChosen(TicketEditor::Filter filter)
{
    if (!editor_->rangeActive(filter))
        return;
    const WaitCursor wait;
    editor_->setRange(filter, false);
    filteredModel_->reset();
    showRanges();
    showList();
    followCurrentRow(shownView());
    clearBoxes(true);
    selectCurrent(true);
}

void TEditTicForm::boundsLeft(TicketEditor::Filter filter, const QLineEdit *from, const QLineEdit *to)
{
    if (!editor_->rangeActive(filter))
        return;
    if (!editor_->setBounds(filter, from->text(), to->text())) {
        if (services_.dialogs)
            services_.dialogs->information(this, NotANumber);
        return;
    }
    const WaitCursor wait;
    filteredModel_->reset();
    showRanges();
    showList();
    followCurrentRow(ticketList2_);
    if (editor_->current() >= 0) {
        // The focus stays in the range boxes so both bounds can be typed.
        selectCurrent(false);
    } else {
        clearBoxes(true);
        ticketGroup_->setTitle(QString());
        showCounts({});
    }
}

void TEditTicForm::RangeSumBtnClick()
{
    rangeChosen(TicketEditor::Filter::Sum);
}

void TEditTicForm::RangeOddBtnClick()
{
    rangeChosen(TicketEditor::Filter::Odd);
}

void TEditTicForm::AllSumsBtnClick()
{
    allChosen(TicketEditor::Filter::Sum);
}

void TEditTicForm::AllOddBtnClick()
{
    allChosen(TicketEditor::Filter::Odd);
}

void TEditTicForm::FromSumExit()
{
    boundsLeft(TicketEditor::Filter::Sum, fromSum_, toSum_);
}

void TEditTicForm::FromOddExit()
{
    boundsLeft(TicketEditor::Filter::Odd, fromOdd_, toOdd_);
}

void TEditTicForm::SaveButtonClick()
{
    if (!services_.dialogs)
        return;
    FileDialogOptions options = ticketFileDialog(QStringLiteral("Save Ticket File"), services_.folders.home, true);
    options.fileName = QFileInfo(path_).fileName();
    const QString path = services_.dialogs->saveFile(this, options);
    if (path.isEmpty())
        return;
    try {
        const WaitCursor wait;
        writeTicketFile(path, editor_->shownFile());
    } catch (const std::exception &error) {
        services_.dialogs->error(this, QString::fromStdString(error.what()));
        return;
    }
    savedName_ = QFileInfo(path).fileName();
    setWindowTitle(QStringLiteral("Edit Tickets (%1)").arg(savedName_));
}

void TEditTicForm::PrintButtonClick()
{
    if (!services_.reports)
        return;
    TicketReportInput input;
    input.entries = editor_->shown();
    input.numbersPerTicket = editor_->numbersPerTicket();
    input.cardGame = editor_->cardGame();
    input.fromSum = fromSum_->text();
    input.toSum = toSum_->text();
    input.fromOdd = fromOdd_->text();
    input.toOdd = toOdd_->text();
    input.typeText = typeLabel_->text();
    input.bonusText = ticketBonusText(editor_->gameType(), editor_->numbersPerTicket());
    input.savedName = savedName_;
    input.openedName = QFileInfo(path_).fileName();
    services_.reports->run(this, ticketReport(input));
}

void TEditTicForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, HelpTopic);
}

} // namespace tallyvane
