#include "wheels/wheel_form.h"

#include "platform/file_writer.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "wheels/generate_wheel_form.h"
#include "wheels/wheel_odds_form.h"
#include "wheels/wheel_report.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

constexpr int NewHelpTopic = 119;
constexpr int EditHelpTopic = 130;
constexpr int FirstColumns = 7;
constexpr int CellSize = 24;
constexpr int LabelColumnWidth = 44;
// The grid commits a cell still being typed in before the wheel is read:
// Save would otherwise see the cell's old text. Enter in a cell saves, as
// Enter anywhere else in the window does.
class WheelGrid final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            commitTyping();
            event->ignore(); // on to the dialog's default button
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

    // Coming in with Tab starts at the first cell (Shift+Tab at the last),
    // ready for typing; without a current cell the keys would go nowhere.
    void focusInEvent(QFocusEvent *event) override
    {
        QTableWidget::focusInEvent(event);
        if (rowCount() == 0 || columnCount() < 2)
            return;
        if (!currentIndex().isValid() || currentIndex().column() == 0) {
            if (event->reason() == Qt::BacktabFocusReason)
                setCurrentCell(rowCount() - 1, columnCount() - 1);
            else
                setCurrentCell(0, 1);
        }
    }

    // Tab past the last cell and Shift+Tab before the first leave the grid
    // instead of going round it, so the keyboard reaches the buttons.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        if (action == MoveNext && current.row() == rowCount() - 1 && current.column() == columnCount() - 1)
            return {};
        if (action == MovePrevious && current.row() == 0 && current.column() <= 1)
            return {};
        return QTableWidget::moveCursor(action, modifiers);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        const bool leaving = (next || hint == QAbstractItemDelegate::EditPreviousItem)
                             && !moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier).isValid();
        QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
        if (leaving)
            next ? focusNextChild() : focusPreviousChild();
    }

public:
    void commitTyping()
    {
        if (state() != EditingState)
            return;
        QWidget *editor = QApplication::focusWidget();
        if (editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(4);
    edit->setFixedWidth(48);
    return edit;
}

// A box's whole number, or -1.
int countIn(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

QTableWidgetItem *labelItem(int row)
{
    auto *item = new QTableWidgetItem(QStringLiteral("%1.").arg(row + 1, 4, 10, QLatin1Char('0')));
    // Not enabled, so Tab and the arrows pass over it; drawn in the normal
    // text colour all the same.
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(QApplication::palette().brush(QPalette::Active, QPalette::WindowText));
    item->setBackground(QApplication::palette().brush(QPalette::Active, QPalette::Button));
    return item;
}

} // namespace

TWheelForm::TWheelForm(const UiServices &services, const TLottoInfo &info, QWidget *parent)
    : QDialog(parent), services_(services), info_(info)
{
    setObjectName(QStringLiteral("WheelForm"));
    setWindowTitle(tr("New Wheeling System File"));
    setFont(dialogFont());

    numbersPerTicket_ = box(this, "NumbersPerTicket");
    numbers_ = box(this, "Numbers");
    tickets_ = box(this, "Tickets");
    match_ = box(this, "Match");
    correct_ = box(this, "Correct");

    auto *boxes = new QFormLayout;
    boxes->addRow(tr("Numbers P&er Ticket: "), numbersPerTicket_);
    boxes->addRow(tr("&Total Numbers in Wheel:"), numbers_);
    boxes->addRow(tr("&Number of Tickets:"), tickets_);

    auto *guarantee = new QGroupBox(tr("Prize Guarantee:"), this);
    guarantee->setObjectName(QStringLiteral("PrizeGuarantee"));
    auto *guaranteeRow = new QHBoxLayout(guarantee);
    guaranteeRow->addWidget(match_);
    auto *matchWords = new QLabel(tr("numbers &match if"), guarantee);
    matchWords->setBuddy(match_);
    guaranteeRow->addWidget(matchWords);
    guaranteeRow->addWidget(correct_);
    auto *correctWords = new QLabel(tr("numbers are c&orrect"), guarantee);
    correctWords->setBuddy(correct_);
    guaranteeRow->addWidget(correctWords);
    guaranteeRow->addStretch();

    grid_ = new WheelGrid(1, FirstColumns, this);
    grid_->setObjectName(QStringLiteral("GamesGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setMinimumSectionSize(CellSize);
    grid_->horizontalHeader()->setDefaultSectionSize(CellSize);
    grid_->verticalHeader()->setMinimumSectionSize(CellSize - 4);
    grid_->verticalHeader()->setDefaultSectionSize(CellSize - 4);
    grid_->setColumnWidth(0, LabelColumnWidth);
    grid_->setTabKeyNavigation(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Moving to a cell opens its editor at once, as typing into a sheet of tickets expects.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setMinimumSize(LabelColumnWidth + 12 * CellSize, 12 * (CellSize - 4));
    grid_->setItem(0, 0, labelItem(0));
    grid_->setEnabled(false);

    QPushButton *saveBtn = makeDialogButton(this, "SaveButton", tr("&Save"), true);
    QPushButton *printBtn = makeDialogButton(this, "PrintButton", tr("&Print"));
    generateBtn_ = makeDialogButton(this, "GenerateButton", tr("&Generate..."));
    // D: c&orrect has the O.
    oddsBtn_ = makeDialogButton(this, "OddsButton", tr("O&dds..."));
    QPushButton *closeBtn = makeDialogButton(this, "CloseButton", tr("&Close"));
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    QVBoxLayout *buttons = buttonColumn({saveBtn, printBtn, generateBtn_, oddsBtn_, closeBtn, helpBtn});
    connect(generateBtn_, &QPushButton::clicked, this, &TWheelForm::GenerateButtonClick);
    connect(oddsBtn_, &QPushButton::clicked, this, &TWheelForm::OddsButtonClick);
    const OddsGameOf odds = oddsGameOf(info_);
    oddsBtn_->setEnabled(odds.game.has_value());
    oddsBtn_->setToolTip(odds.game ? tr("The chances of the wheel's prizes in a game drawing %1 of %2")
                                         .arg(odds.game->drawn)
                                         .arg(odds.game->of)
                                   : odds.reason);
    connect(saveBtn, &QPushButton::clicked, this, &TWheelForm::SaveButtonClick);
    connect(printBtn, &QPushButton::clicked, this, &TWheelForm::PrintButtonClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TWheelForm::HelpBtnClick);

    numbersPerTicket_->installEventFilter(this);
    tickets_->installEventFilter(this);

    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addWidget(guarantee);
    left->addWidget(grid_, 1);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);

    setHelpTopic(this, NewHelpTopic);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TWheelForm"));
}

void TWheelForm::loadWheel(const QString &path, const Wheel &wheel)
{
    mode_ = Mode::Edit;
    path_ = path;
    setWindowTitle(tr("Edit Wheeling System File"));
    setHelpTopic(this, EditHelpTopic);
    generateBtn_->hide();
    showWheel(wheel);
}

void TWheelForm::showWheel(const Wheel &wheel)
{
    numbersPerTicket_->setText(QString::number(wheel.numbersPerTicket));
    numbers_->setText(QString::number(wheel.totalNumbers));
    tickets_->setText(QString::number(wheel.ticketCount));
    match_->setText(QString::number(wheel.match));
    correct_->setText(QString::number(wheel.correct));
    // Nothing typed before stays behind in the new rows.
    grid_->setRowCount(0);
    setColumns(wheel.numbersPerTicket);
    setRows(wheel.ticketCount);
    // As many ticket lines as the header says; rows beyond the file's stay empty.
    const qsizetype rows = std::min<qsizetype>(wheel.tickets.size(), grid_->rowCount());
    for (qsizetype row = 0; row < rows; ++row) {
        const QList<int> &ticket = wheel.tickets[row];
        for (qsizetype k = 0; k < ticket.size(); ++k)
            grid_->setItem(int(row), int(k) + 1,
                           new QTableWidgetItem(QStringLiteral("%1").arg(ticket[k], 2, 10, QLatin1Char('0'))));
    }
}

void TWheelForm::GenerateButtonClick()
{
    // What the boxes already say is the dialog's start; the game's ticket
    // size otherwise.
    int regular = info_.NumbersDrawn - info_.BonusNumbers;
    if (regular == 20 || regular == 22)
        regular = 10;
    const int perTicket = countIn(numbersPerTicket_) > 0 ? countIn(numbersPerTicket_)
                          : regular >= 3 && regular <= 10 ? regular
                                                          : 6;
    WheelRequest initial;
    initial.numbersPerTicket = perTicket;
    initial.totalNumbers = countIn(numbers_) > 0 ? countIn(numbers_) : perTicket + 4;
    initial.correct = countIn(correct_) > 0 ? countIn(correct_) : perTicket;
    initial.match = countIn(match_) > 0 ? countIn(match_) : std::max(1, perTicket - 2);
    TGenerateWheelForm dialog(services_, initial, this);
    if (dialog.exec() == QDialog::Accepted)
        showWheel(dialog.wheel());
}

bool TWheelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == numbersPerTicket_)
            NumbersPerTicketExit();
        else if (watched == tickets_)
            TicketsExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TWheelForm::setColumns(int numbersPerTicket)
{
    grid_->setColumnCount(numbersPerTicket + 1);
    grid_->setColumnWidth(0, LabelColumnWidth);
}

void TWheelForm::setRows(int tickets)
{
    const int before = grid_->rowCount();
    grid_->setRowCount(tickets);
    for (int row = before; row < tickets; ++row)
        grid_->setItem(row, 0, labelItem(row));
    grid_->setEnabled(true);
}

void TWheelForm::NumbersPerTicketExit()
{
    const int count = countIn(numbersPerTicket_);
    if (count >= 1 && count <= MostWheelPositions)
        setColumns(count);
}

void TWheelForm::TicketsExit()
{
    const int count = countIn(tickets_);
    if (count >= 1 && count <= MostWheelTickets)
        setRows(count);
}

QList<QStringList> TWheelForm::cells() const
{
    QList<QStringList> rows;
    rows.reserve(grid_->rowCount());
    for (int row = 0; row < grid_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < grid_->columnCount(); ++column) {
            const QTableWidgetItem *item = grid_->item(row, column);
            cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

std::optional<Wheel> TWheelForm::checkedWheel()
{
    static_cast<WheelGrid *>(grid_)->commitTyping();
    // What the boxes say holds, even when Enter saves before the focus left them.
    NumbersPerTicketExit();
    TicketsExit();
    const WheelHeaderTexts header{numbersPerTicket_->text(), numbers_->text(), tickets_->text(), match_->text(),
                                  correct_->text()};
    try {
        return wheelOfGrid(header, cells());
    } catch (const WheelGridError &error) {
        using Box = WheelGridError::Box;
        QLineEdit *const boxes[] = {numbersPerTicket_, numbers_, tickets_, match_, correct_};
        if (error.box() != Box::None) {
            QLineEdit *edit = boxes[int(error.box())];
            edit->setFocus();
            edit->selectAll();
        } else {
            grid_->setFocus();
            grid_->setCurrentCell(error.ticket() - 1, error.position());
        }
        services_.dialogs->information(this, error.message());
        return std::nullopt;
    }
}

void TWheelForm::SaveButtonClick()
{
    const std::optional<Wheel> wheel = checkedWheel();
    if (!wheel)
        return;
    QString path = path_;
    if (mode_ == Mode::New) {
        const QString extension = wheelExtension(wheel->isFull(), wheelFileCode(info_, wheel->numbersPerTicket));
        FileDialogOptions options;
        options.title = tr("Save Wheeling System File");
        options.directory = services_.folders.wheels;
        options.fileName = QStringLiteral("*.") + extension;
        options.filter = (wheel->isFull() ? tr("Full wheels") : tr("Abbreviated wheels"))
                         + QStringLiteral(" (*.%1)|*.%1").arg(extension);
        options.defaultExtension = extension;
        options.overwritePrompt = true;
        path = services_.dialogs->saveFile(this, options);
        if (path.isEmpty())
            return;
    }
    try {
        writeWheelFile(path, *wheel);
    } catch (const FileWriteError &error) {
        services_.dialogs->error(this, QString::fromUtf8(error.what()));
    }
}

void TWheelForm::PrintButtonClick()
{
    if (const std::optional<Wheel> wheel = checkedWheel())
        services_.reports->run(this, wheelReport(*wheel, info_));
}

void TWheelForm::OddsButtonClick()
{
    const OddsGameOf game = oddsGameOf(info_);
    if (!game.game)
        return;
    const std::optional<Wheel> wheel = checkedWheel();
    if (!wheel)
        return;
    if (const QString problem = oddsGameProblem(*wheel, *game.game); !problem.isEmpty()) {
        services_.dialogs->information(this, problem);
        return;
    }
    // Counting takes at most a few seconds, and only for the largest wheels.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WheelOdds odds = wheelOdds(*wheel, *game.game);
    QApplication::restoreOverrideCursor();
    TWheelOddsForm dialog(services_, *wheel, odds, mode_ == Mode::New ? NewHelpTopic : EditHelpTopic, this);
    dialog.exec();
}

void TWheelForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, mode_ == Mode::New ? NewHelpTopic : EditHelpTopic);
}

} // namespace tallyvane
