#include "checking/check_form.h"

#include "dialogs/print_options.h"
#include "history/drawing_list_report.h"
#include "lottery/drawing_state.h"
#include "platform/dbf_table_model.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "platform/work_progress.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_list_model.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int HelpTopic = 105;
enum Page { SelectDate = 0, DisplayTickets = 1 };

// Rows as wide as the widest line and one "X" more, so the horizontal
// scroll bar reaches the end of every line without measuring each row.
class WidestLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString widest;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), option.fontMetrics.horizontalAdvance(widest + u'X') + 8));
        return size;
    }
};

QListView *makeList(QWidget *parent, const char *name, TicketListModel *model)
{
    QListView *list = makeTicketListView(parent, name, model, 36);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setItemDelegate(new WidestLineDelegate(list));
    setHelpTopic(list, HelpTopic);
    return list;
}

void setWidestLine(QListView *list, const QStringList &lines)
{
    QString widest;
    for (const QString &line : lines) {
        if (line.size() > widest.size())
            widest = line;
    }
    static_cast<WidestLineDelegate *>(list->itemDelegate())->widest = widest;
}

// "Drawings 12 to 3,245 (01/02/2010 to 07/11/2026): 3,234 drawings"
QString rangeText(const HistoryCheck &check)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Drawings %1 to %2 (%3 to %4): %5 drawings")
        .arg(locale.toString(check.from), locale.toString(check.to), check.firstDate, check.lastDate,
             locale.toString(check.to - check.from + 1));
}

} // namespace

QString chooseTicketFile(QWidget *parent, const UiServices &services, const TLottoInfo &info)
{
    if (!services.dialogs)
        return {};
    FileDialogOptions options = ticketFileDialog(QStringLiteral("Check Ticket File"), services.folders.home);
    options.helpTopic = HelpTopic;
    const QString path = services.dialogs->openFile(parent, options);
    if (path.isEmpty())
        return {};
    TicketHeader header;
    try {
        header = readTicketHeader(path);
    } catch (const std::exception &error) {
        services.dialogs->error(parent, QString::fromStdString(error.what()));
        return {};
    }
    const QString refusal = ticketGameMessage(header, info);
    if (!refusal.isEmpty()) {
        services.dialogs->information(parent, refusal);
        return {};
    }
    return path;
}

void checkTicketFile(QWidget *parent, const UiServices &services, const DrawingFileState &drawings)
{
    if (!drawings.table())
        return;
    const QString path = chooseTicketFile(parent, services, drawings.lottoInfo());
    if (path.isEmpty())
        return;
    TCheckForm form(services, drawings, path, parent);
    form.exec();
}

TCheckForm::TCheckForm(const UiServices &services, const DrawingFileState &drawings, const QString &path,
                       QWidget *parent)
    : QDialog(parent), services_(services), drawings_(drawings), path_(path)
{
    setObjectName(QStringLiteral("CheckForm"));
    setFont(dialogFont());
    buildWindow();
    FormCreate();
    new WindowPlacement(this, services_.settings, QStringLiteral("TCheckForm"));
}

TCheckForm::~TCheckForm()
{
    // A dialog hides itself while it is destroyed; the views' signals must
    // not reach a window that is half gone.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void TCheckForm::buildWindow()
{
    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook1"));
    notebook_->addWidget(buildSelectPage());
    notebook_->addWidget(buildDisplayPage());

    previousBtn_ = makeDialogButton(this, "PreviousBtn", tr("Previous"));
    previousBtn_->setEnabled(false);
    nextBtn_ = makeDialogButton(this, "NextBtn", tr("Next"), true);
    QPushButton *cancelBtn = makeDialogButton(this, "CancelBtn", tr("&Close"));
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("Help"));
    connect(previousBtn_, &QPushButton::clicked, this, &TCheckForm::PreviousBtnClick);
    connect(nextBtn_, &QPushButton::clicked, this, &TCheckForm::NextBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TCheckForm::HelpBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {previousBtn_, nextBtn_, cancelBtn, helpBtn})
        buttons->addWidget(button);
    auto *main = new QVBoxLayout(this);
    main->addWidget(notebook_, 1);
    main->addLayout(buttons);

    // Each page from its top down, then the buttons; the second page starts
    // at the filter, where the window puts the player.
    QWidget *previous = grid_;
    for (QWidget *next : std::initializer_list<QWidget *>{
             findChild<QPushButton *>(QStringLiteral("Button1")),
             findChild<QPushButton *>(QStringLiteral("HistoryButton")), maskEdit1_, comboBox1_, ticketList2_,
             ticketList3_, findChild<QPushButton *>(QStringLiteral("PrintButton2")), previousBtn_, nextBtn_,
             cancelBtn, helpBtn}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setHelpTopic(this, HelpTopic);
    installHelpKey(this, services_.help);
}

QWidget *TCheckForm::buildSelectPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SelectDatePage"));
    page->setAccessibleName(QStringLiteral("Select Date"));
    QLabel *prompt = makeLabel(page, "Label1", tr("Click on the drawing date to check:"));

    grid_ = new QTableView(page);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    prompt->setBuddy(grid_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    // The arrow keys move between drawings; Tab goes on to the next control.
    grid_->setTabKeyNavigation(false);
    // Rows of one height, so a history of any length scrolls without
    // measuring its rows; the model reads only the rows in sight.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setMinimumSize(420, 240);
    setHelpTopic(grid_, HelpTopic);
    if (const DbfTable *table = drawings_.table()) {
        gridModel_ = new DbfTableModel(table, DbfTableModel::allFields(*table), this);
        grid_->setModel(gridModel_);
        sizeFieldColumns(grid_, table->fields());
        connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (current.isValid())
                        position_ = current.row() + 1;
                });
    }

    QPushButton *button1 = makeDialogButton(page, "Button1", tr("Check Another Ticket File"));
    connect(button1, &QPushButton::clicked, this, &TCheckForm::Button1Click);
    QPushButton *rangeButton = makeDialogButton(page, "HistoryButton", tr("&Against drawings from ... to ..."));
    setHelpTopic(rangeButton, HelpTopic);
    connect(rangeButton, &QPushButton::clicked, this, &TCheckForm::RangeButtonClick);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(prompt);
    layout->addWidget(grid_, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(button1);
    row->addWidget(rangeButton);
    row->addStretch();
    layout->addLayout(row);
    return page;
}

QWidget *TCheckForm::buildDisplayPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("DisplayTicketsPage"));
    page->setAccessibleName(QStringLiteral("Display Tickets"));

    ticketsLabel_ = makeLabel(page, "TicketsLabel");
    checkedModel_ = new TicketListModel(&lines_, this);
    filteredModel_ = new TicketListModel(&filtered_, this);
    ticketList2_ = makeList(page, "TicketList2", checkedModel_);
    ticketList3_ = makeList(page, "TicketList3", filteredModel_);
    ticketList3_->hide();

    label2_ = makeLabel(page, "Label2");
    label2_->hide();
    numbersLabel_ = makeLabel(page, "NumbersLabel");
    numbersLabel_->setWordWrap(true);
    bonusLabel_ = makeLabel(page, "BonusLabel");
    bonusLabel_->hide();
    rangeHint_ = makeLabel(page, "RangeHint", tr("Enter or a double click on a ticket checks it against its best drawing."));
    rangeHint_->setWordWrap(true);
    rangeHint_->hide();
    for (QListView *list : {ticketList2_, ticketList3_})
        connect(list, &QListView::activated, this, &TCheckForm::openBestDrawing);

    QLabel *minimumLabel = makeLabel(page, "Label3", tr("Minimum number of matches to display:"));
    maskEdit1_ = new QLineEdit(page);
    maskEdit1_->setObjectName(QStringLiteral("MaskEdit1"));
    maskEdit1_->setMaxLength(1);
    // One digit, or nothing while the player types another.
    maskEdit1_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), maskEdit1_));
    maskEdit1_->setFixedWidth(QFontMetrics(maskEdit1_->font()).horizontalAdvance(QStringLiteral("00")) + 14);
    maskEdit1_->setText(QStringLiteral("0"));
    minimumLabel->setBuddy(maskEdit1_);
    setHelpTopic(maskEdit1_, HelpTopic);
    connect(maskEdit1_, &QLineEdit::textChanged, this, &TCheckForm::MaskEdit1Change);

    QLabel *summaryLabel = makeLabel(page, "Label4", tr("Summary:"));
    comboBox1_ = new QComboBox(page);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setMinimumContentsLength(14);
    summaryLabel->setBuddy(comboBox1_);
    setHelpTopic(comboBox1_, HelpTopic);

    QPushButton *printButton2 = makeDialogButton(page, "PrintButton2", tr("&Print"));
    connect(printButton2, &QPushButton::clicked, this, &TCheckForm::PrintButton2Click);

    auto *lists = new QVBoxLayout;
    lists->addWidget(ticketsLabel_);
    lists->addWidget(ticketList2_, 1);
    lists->addWidget(ticketList3_, 1);

    auto *minimumRow = new QHBoxLayout;
    minimumRow->addWidget(minimumLabel);
    minimumRow->addWidget(maskEdit1_);
    minimumRow->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(label2_);
    right->addWidget(numbersLabel_);
    right->addWidget(bonusLabel_);
    right->addWidget(rangeHint_);
    right->addSpacing(12);
    right->addLayout(minimumRow);
    right->addSpacing(12);
    right->addWidget(summaryLabel);
    right->addWidget(comboBox1_);
    right->addSpacing(12);
    right->addWidget(printButton2, 0, Qt::AlignLeft);
    right->addStretch();

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addLayout(right, 1);

    return page;
}

void TCheckForm::FormCreate()
{
    setWindowTitle(checkCaption(QFileInfo(path_).fileName()));
    selectNewest();
}

void TCheckForm::selectNewest()
{
    if (gridModel_)
        selectDrawing(gridModel_->rowCount());
}

void TCheckForm::selectDrawing(int position)
{
    if (!gridModel_)
        return;
    position_ = std::clamp(position, 0, gridModel_->rowCount());
    if (position_ > 0) {
        const QModelIndex row = gridModel_->index(position_ - 1, 0);
        grid_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid_->scrollTo(row);
    }
}

void TCheckForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Scrolled before the window had its size, the chosen drawing can sit
    // under the horizontal scroll bar: bring it into view once laid out.
    QTimer::singleShot(0, this, [this] {
        if (grid_->currentIndex().isValid())
            grid_->scrollTo(grid_->currentIndex());
    });
}

void TCheckForm::showFiltered(bool shown)
{
    ticketList2_->setVisible(!shown);
    ticketList3_->setVisible(shown);
}

bool TCheckForm::checkDrawing(int position)
{
    const WaitCursor wait;
    const CheckDrawing drawing = checkDrawingAt(*drawings_.table(), drawings_.lottoInfo(), position);
    try {
        check_ = checkTickets(path_, drawings_.lottoInfo(), drawing);
    } catch (const std::exception &error) {
        if (services_.dialogs)
            services_.dialogs->error(this, QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

void TCheckForm::showSingleCheck()
{
    showsRange_ = false;
    lines_ = check_.lines;
    ticketsLabel_->setText(check_.ticketsText);
    numbersLabel_->setText(check_.numbersText);
    bonusLabel_->setText(check_.bonusText);
    bonusLabel_->setVisible(!check_.bonusText.isEmpty());
    label2_->setText(check_.columnsText);
    label2_->setVisible(!check_.columnsText.isEmpty());
    rangeHint_->hide();
    setWindowTitle(check_.caption);
    comboBox1_->clear();
    comboBox1_->addItems(check_.summary);
    showDisplayPage();
}

void TCheckForm::showRangeCheck()
{
    showsRange_ = true;
    lines_ = history_.lines;
    ticketsLabel_->setText(tr("%1 Tickets").arg(history_.lines.size()));
    numbersLabel_->setText(rangeText(history_));
    bonusLabel_->hide();
    label2_->hide();
    rangeHint_->show();
    setWindowTitle(history_.caption);
    comboBox1_->clear();
    comboBox1_->addItems(history_.summary);
    showDisplayPage();
}

void TCheckForm::showDisplayPage()
{
    filtered_.clear();
    filteredTickets_.clear();
    checkedModel_->reset();
    filteredModel_->reset();
    setWidestLine(ticketList2_, lines_);
    {
        const QSignalBlocker quiet(maskEdit1_);
        maskEdit1_->setText(QStringLiteral("0"));
    }
    showFiltered(false);
    comboBox1_->setCurrentIndex(0);
    notebook_->setCurrentIndex(DisplayTickets);
    maskEdit1_->setFocus();
    maskEdit1_->selectAll();
    previousBtn_->setEnabled(true);
    nextBtn_->setEnabled(false);
}

void TCheckForm::NextBtnClick()
{
    if (notebook_->currentIndex() != SelectDate || !drawings_.table() || position_ < 1)
        return;
    if (!checkDrawing(position_))
        return;
    openedFromRange_ = false;
    showSingleCheck();
}

void TCheckForm::RangeButtonClick()
{
    const DbfTable *table = drawings_.table();
    if (!table)
        return;
    const int count = table->count();
    TPrintOptions options(services_, [table] { return table->count(); }, this);
    options.setWindowTitle(tr("Check Against Drawings"));
    options.setControlTopics(HelpTopic, HelpTopic, HelpTopic, HelpTopic, HelpTopic, HelpTopic);
    if (options.exec() != QDialog::Accepted)
        return;
    DrawingRange range{1, count};
    if (!options.allChosen()) {
        const auto typed = parseDrawingRange(options.fromText(), options.toText());
        if (!typed) {
            if (services_.dialogs)
                services_.dialogs->information(this, WholeNumbersMessage);
            return;
        }
        range = *typed;
    }
    if (range.from < 1 || range.to > count || range.from > range.to) {
        if (services_.dialogs)
            services_.dialogs->information(
                this, tr("From and To must be drawing numbers from 1 to %1, From not above To.").arg(count));
        return;
    }

    HistoryCheck history;
    try {
        const WaitCursor wait;
        // A short check ends before any window could show; a long one (a
        // million keno drawings) shows how far it got and can be cancelled.
        WorkProgress progress(this, QStringLiteral("Check Tickets"), QStringLiteral("Checking the tickets..."),
                              QStringLiteral("RangeCheckProgress"));
        history = checkTicketHistory(path_, drawings_.lottoInfo(), *table, range.from, range.to, progress.callback());
    } catch (const std::exception &error) {
        if (services_.dialogs)
            services_.dialogs->error(this, QString::fromStdString(error.what()));
        return;
    }
    if (history.cancelled)
        return;
    history_ = std::move(history);
    openedFromRange_ = false;
    showRangeCheck();
}

void TCheckForm::openBestDrawing(const QModelIndex &index)
{
    if (!showsRange_ || !index.isValid())
        return;
    // The full list holds every ticket in file order; the filtered one those
    // of the minimum.
    const bool filtered = !ticketList3_->isHidden();
    const int ticket = filtered ? filteredTickets_.value(index.row(), -1) : index.row();
    if (ticket < 0 || ticket >= history_.bestPositions.size())
        return;
    const int position = history_.bestPositions[ticket];
    if (!checkDrawing(position))
        return;
    selectDrawing(position);
    openedFromRange_ = true;
    showSingleCheck();
    if (ticket < lines_.size()) {
        const QModelIndex line = checkedModel_->index(ticket, 0);
        ticketList2_->setCurrentIndex(line);
        ticketList2_->scrollTo(line, QAbstractItemView::PositionAtCenter);
        ticketList2_->setFocus();
    }
}

void TCheckForm::PreviousBtnClick()
{
    if (notebook_->currentIndex() != DisplayTickets)
        return;
    if (openedFromRange_ && !showsRange_) {
        openedFromRange_ = false;
        showRangeCheck();
        return;
    }
    showsRange_ = false;
    rangeHint_->hide();
    setWindowTitle(checkCaption(QFileInfo(path_).fileName()));
    notebook_->setCurrentIndex(SelectDate);
    previousBtn_->setEnabled(false);
    nextBtn_->setEnabled(true);
    grid_->setFocus();
}

void TCheckForm::Button1Click()
{
    const QString path = chooseTicketFile(this, services_, drawings_.lottoInfo());
    if (path.isEmpty())
        return;
    path_ = path;
    setWindowTitle(checkCaption(QFileInfo(path_).fileName()));
    selectNewest();
}

void TCheckForm::MaskEdit1Change()
{
    const WaitCursor wait;
    const QString text = maskEdit1_->text();
    filtered_.clear();
    filteredTickets_.clear();
    if (text.size() == 1 && text[0].isDigit()) {
        const int minimum = text[0].digitValue();
        if (showsRange_) {
            filteredTickets_ = historyTicketsWithAtLeast(history_, minimum);
            for (int ticket : std::as_const(filteredTickets_))
                filtered_.append(history_.lines[ticket]);
        } else {
            filtered_ = linesWithAtLeast(check_, minimum);
        }
    }
    filteredModel_->reset();
    setWidestLine(ticketList3_, filtered_);
    showFiltered(true);
}

void TCheckForm::PrintButton2Click()
{
    if (!services_.reports)
        return;
    // The labels show what the check found; the list is the one shown.
    const QStringList &lines = ticketList3_->isHidden() ? lines_ : filtered_;
    if (showsRange_)
        services_.reports->run(this, historyReport(historyReportInput(history_, drawings_.lottoInfo(), lines)));
    else
        services_.reports->run(this, checkReport(checkReportInput(check_, drawings_.lottoInfo(), lines)));
}

void TCheckForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, HelpTopic);
}

} // namespace tallyvane
