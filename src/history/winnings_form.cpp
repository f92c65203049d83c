/*
 * Runs the Edit Winnings dialog, which edits one entry of an open winnings table at a time through
 * four fields, beside a list of every entry and the won and lost totals. showEntry() loads the
 * fields from the table's current record, or blanks them, and followCurrent() reloads the list and
 * selects that record. Every action that leaves an entry (Add, Print, choosing a row) first calls
 * storeEntry(), which checks the typed text and posts it. The syncing_ flag stops the list's own
 * selection changes in followCurrent() from being read as the player choosing a row. The totals
 * are worked out only on Save and when the dialog is first shown, and closing asks whether to keep
 * pending changes.
 */
#include "history/winnings_form.h"

#include "dialogs/calendar_form.h"
#include "history/editor_parts.h"
#include "history/winnings_file.h"
#include "platform/cp1252.h"
#include "platform/dbf_table.h"
#include "platform/dbf_table_model.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "platform/xbase_date.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tallyvane {

namespace {

// Used both for the help key's context and by the Help button, so the two open the same topic.
constexpr int WinningsHelpTopic = 131;
const QString SaveChangesQuestion = QStringLiteral("Do you want to save the changes to this entry?");

// The date is typed as month/day/four-digit year with fixed slashes. The
// mask is written "mask;keep literals;blank character"; Qt's input masks
// take the mask and the blank character (the literals are always kept).
const QString DateEditMask = QStringLiteral("!99/99/9999;1;_");

// Worked example: "!99/99/9999;1;_" splits into "!99/99/9999", "1" and "_", giving
// "!99/99/9999;_"; the keep-literals part is dropped. With no third part the mask is returned
// alone and Qt's own blank character applies.
QString qtInputMask(const QString &editMask)
{
    const QStringList parts = editMask.split(QLatin1Char(';'));
    QString mask = parts.value(0);
    const QString blank = parts.size() >= 3 ? parts[2] : QString();
    if (!blank.isEmpty())
        mask += QLatin1Char(';') + blank.left(1);
    return mask;
}

// The date is typed from its first place. A field that holds no digit yet
// puts the cursor at its start wherever it was clicked (typing after the
// mask's end would go nowhere); one that holds a date and is entered from
// the keyboard or by a button is selected whole, so typing replaces it.
class MaskedDateEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base handler runs first so its own cursor placement is overridden. A filled field
    // entered by a click keeps the cursor where the player clicked.
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (blank())
            setCursorPosition(0);
        else if (event->reason() != Qt::MouseFocusReason)
            selectAll();
    }
    // A drag that selected text in a blank field is left as it is; only a plain click is moved to
    // the start.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (blank() && !hasSelectedText())
            setCursorPosition(0);
    }

private:
    // text() leaves out the mask's blanks: "//" when nothing is typed.
    bool blank() const
    {
        // Any digit counts, so a part-typed date such as "1 /  /" is treated as holding a date.
        return std::none_of(text().cbegin(), text().cend(), [](QChar c) { return c.isDigit(); });
    }
};

// With a buddy, the label's & mnemonic moves the focus to that field.
QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

// Starts with only the currency symbol; showTotals() later fills in the amounts.
QLabel *totalLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(currencySymbolText(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// An amount as the list and the fields show it: "$10.00".
QString amountDisplay(QByteArrayView raw)
{
    // Blank or unreadable stored text reads as 0 cents. Example: "     10.50" gives 1050 cents,
    // then 10.5, shown as "$10.50" in United States English.
    return currencyText(storedAmountCents(raw) / 100.0);
}

// Only trailing spaces are cut, since character fields are padded with spaces to their width.
QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

// The table is held by reference, so it must stay open and alive for as long as the dialog. Every
// widget is placed at fixed pixel positions inside a fixed-size window.
TWinningsForm::TWinningsForm(const UiServices &services, DbfTable &table, const QString &path, QWidget *parent)
    : QDialog(parent), services_(services), table_(table), path_(path)
{
    setObjectName(QStringLiteral("WinningsForm"));
    setWindowTitle(tr("Edit Winnings"));
    setFont(dialogFont());
    setFixedSize(594, 301);

    dateEdit_ = new MaskedDateEdit(this);
    dateEdit_->setObjectName(QStringLiteral("DateEdit"));
    dateEdit_->setGeometry(56, 8, 84, 22);
    dateEdit_->setInputMask(qtInputMask(DateEditMask));
    caption(this, tr("&Date:"), QRect(8, 11, 46, 16), dateEdit_);
    auto *calendarButton = makeCalendarButton(this, QRect(144, 8, 23, 22));

    commentEdit_ = lineEdit(this, "CommentEdit", QRect(246, 8, 254, 22));
    commentEdit_->setMaxLength(WinningsCommentWidth);
    caption(this, tr("&Comment:"), QRect(178, 11, 66, 16), commentEdit_);

    wonEdit_ = lineEdit(this, "WonEdit", QRect(100, 38, 110, 22));
    caption(this, tr("Amount &Won:"), QRect(8, 41, 90, 16), wonEdit_);
    lostEdit_ = lineEdit(this, "LostEdit", QRect(320, 38, 110, 22));
    caption(this, tr("Amount &Lost:"), QRect(226, 41, 92, 16), lostEdit_);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setGeometry(8, 68, 492, 172);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    // The list in regular weight, so its columns fit beside the buttons.
    QFont listFont = font();
    listFont.setBold(false);
    grid_->setFont(listFont);
    // The row header is kept visible to mark the current entry.
    grid_->verticalHeader()->setVisible(true); // the row indicator
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Field indexes are looked up by name, so each list column reads its own field wherever it
    // sits in the table.
    const int dateField = table_.fieldIndex(WinningsDateField);
    const int commentField = table_.fieldIndex(WinningsCommentField);
    const int wonField = table_.fieldIndex(WinningsWonField);
    const int lostField = table_.fieldIndex(WinningsLostField);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column pairs a field index with a heading and the function that turns its raw bytes
    // into display text; the amount columns are right-aligned.
    model_ = new DbfTableModel(&table_,
                               {
                                   {dateField, tr("Date"), &DbfTableModel::dateDisplay},
                                   {commentField, tr("Comment"), [](QByteArrayView raw) { return trimmedRight(fromCp1252(raw)); }},
                                   {wonField, tr("Amount Won"), &amountDisplay, right},
                                   {lostField, tr("Amount Lost"), &amountDisplay, right},
                               },
                               this);
    grid_->setModel(model_);
    // Display widths in characters: date 10, comment 38, won 13, lost 12.
    const int charWidth = QFontMetrics(grid_->font()).averageCharWidth();
    // Example: with an average character width of 7 pixels, the date column is 10 * 7 + 8 = 78
    // pixels wide.
    const int widths[] = {10, 38, 13, 12};
    for (int column = 0; column < 4; ++column)
        grid_->setColumnWidth(column, widths[column] * charWidth + 8);
    // This fires both for the player's clicks and for followCurrent()'s own setCurrentIndex();
    // gridRowChosen() tells them apart through syncing_.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { gridRowChosen(current); });

    caption(this, tr("Total Won:"), QRect(40, 246, 150, 16))->setAlignment(Qt::AlignCenter);
    wonLabel_ = totalLabel(this, "WonLabel", QRect(40, 266, 150, 22));
    caption(this, tr("Total Lost:"), QRect(250, 246, 150, 16))->setAlignment(Qt::AlignCenter);
    lostLabel_ = totalLabel(this, "LostLabel", QRect(250, 266, 150, 22));

    const int x = 512;
    const QSize size(75, 25);
    addButton_ = makeButton(this, "AddButton", tr("&Add"), QRect(QPoint(x, 8), size));
    auto *saveButton = makeButton(this, "SaveButton", tr("&Save"), QRect(QPoint(x, 40), size));
    auto *abortButton = makeButton(this, "AbortButton", tr("A&bort"), QRect(QPoint(x, 72), size));
    auto *deleteButton = makeButton(this, "DeleteButton", tr("&Delete"), QRect(QPoint(x, 104), size));
    auto *printButton = makeButton(this, "PrintButton", tr("&Print"), QRect(QPoint(x, 136), size));
    auto *okBtn = makeButton(this, "OKBtn", tr("&Close"), QRect(QPoint(x, 212), size));
    auto *helpBtn = makeButton(this, "HelpBtn", tr("&Help"), QRect(QPoint(x, 244), size));
    // Enter presses the focused button only (see keyPressEvent): an entry is
    // stored on purpose, never by a stray Enter in a field.
    for (QPushButton *button : {addButton_, saveButton, abortButton, deleteButton, printButton, okBtn, helpBtn}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(addButton_, &QPushButton::clicked, this, &TWinningsForm::AddButtonClick);
    connect(saveButton, &QPushButton::clicked, this, &TWinningsForm::SaveButtonClick);
    connect(abortButton, &QPushButton::clicked, this, &TWinningsForm::AbortButtonClick);
    connect(deleteButton, &QPushButton::clicked, this, &TWinningsForm::DeleteButtonClick);
    connect(printButton, &QPushButton::clicked, this, &TWinningsForm::PrintButtonClick);
    // Close goes through accept() and so through done(), where pending changes are dealt with.
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpBtn, &QPushButton::clicked, this, &TWinningsForm::HelpBtnClick);
    connect(calendarButton, &QToolButton::clicked, this, &TWinningsForm::SpeedButton1Click);
    connect(wonEdit_, &QLineEdit::textChanged, this, &TWinningsForm::WonEditChange);
    connect(lostEdit_, &QLineEdit::textChanged, this, &TWinningsForm::LostEditChange);

    setHelpTopic(this, WinningsHelpTopic);
    installHelpKey(this, services_.help);
    // Parented to the dialog, so it is deleted with it; it keeps the window's placement in the
    // settings under this key.
    new WindowPlacement(this, services_.settings, QStringLiteral("TWinningsForm"));

    // Fields and list are filled before the first show; the totals wait for FormActivate().
    showEntry();
    followCurrent();
}

TWinningsForm::~TWinningsForm() = default;

void TWinningsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from the taskbar, are skipped, and activated_ makes
    // FormActivate() run only on the first show.
    if (!event->spontaneous() && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TWinningsForm::FormActivate()
{
    // With nothing typed yet, SaveButtonClick() only cancels, refreshes and computes the totals;
    // an empty file keeps the bare "$" labels.
    if (table_.isOpen() && table_.count() > 0)
        SaveButtonClick();
    addButton_->setFocus();
}

void TWinningsForm::AddButtonClick()
{
    // A refused entry keeps the dialog on it, with no new record added.
    if (!storeEntry(Leaving::Move))
        return;
    try {
        // The table is now appending, so showEntry() blanks the fields for the new entry.
        table_.appendBlank();
    } catch (const TableError &error) {
        tableFailed(error.what());
        return;
    }
    showEntry();
    followCurrent();
    dateEdit_->setFocus();
    // Already focused, the field is not entered anew: the date starts here.
    dateEdit_->setCursorPosition(0);
}

void TWinningsForm::SaveButtonClick()
{
    // In Store mode a new blank entry is still checked, so saving it with no date brings up the
    // invalid-date message.
    if (!storeEntry(Leaving::Store))
        return;
    showEntry();
    followCurrent();
    showTotals();
    addButton_->setFocus();
}

void TWinningsForm::AbortButtonClick()
{
    // Drops any edit or unposted new record; showEntry() then shows the stored values again, or
    // blank fields.
    if (table_.isOpen())
        table_.cancel();
    showEntry();
    followCurrent();
}

void TWinningsForm::DeleteButtonClick()
{
    // Nothing happens when there is neither a stored entry nor a pending new one.
    if (!table_.isOpen() || (table_.count() == 0 && !table_.isAppending()))
        return;
    // The question shows the date as typed, with unfilled places as spaces.
    if (!services_.dialogs->confirmDestructive(
            this, QStringLiteral("Are you sure you want to delete the entry on %1?").arg(dateEditText())))
        return;
    try {
        // A pending new entry is only discarded; a stored one is removed for good.
        table_.removeCurrent();
    } catch (const TableError &error) {
        tableFailed(error.what());
    }
    // The totals stay as they were until the next Save.
    showEntry();
    followCurrent();
}

void TWinningsForm::SpeedButton1Click()
{
    TCalendarForm calendar(services_, this);
    // Preset with the date shown; an empty or unreadable one leaves today.
    calendar.setDate(winningsDateFromText(dateEdit_->displayText()));
    if (calendar.exec() != QDialog::Accepted)
        return;
    // A date chosen in an empty file starts its first entry.
    if (table_.isOpen() && !hasEntry()) {
        try {
            table_.appendBlank();
        } catch (const TableError &error) {
            tableFailed(error.what());
            return;
        }
    }
    dateEdit_->setText(americanDateText(calendar.date()));
    // setText() clears the modified flag; setting it again lets fieldsChanged() see the chosen
    // date, so storeEntry() stores it.
    dateEdit_->setModified(true);
}

void TWinningsForm::WonEditChange() {}

void TWinningsForm::LostEditChange() {}

void TWinningsForm::PrintButtonClick()
{
    // The typed entry is stored first so the report includes it; the report reads table_ by
    // reference.
    if (!storeEntry(Leaving::Move))
        return;
    showEntry();
    followCurrent();
    if (services_.reports)
        services_.reports->run(this, winningsReport(table_, path_));
}

void TWinningsForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, WinningsHelpTopic);
}

void TWinningsForm::done(int result)
{
    // Close, Esc and the window's close box all end here through accept() or reject(). A new entry
    // counts as pending even when nothing was typed into it.
    if (table_.isOpen() && (table_.isAppending() || fieldsChanged())) {
        if (services_.dialogs->confirm(this, SaveChangesQuestion)) {
            if (!storeEntry(Leaving::Store))
                return; // refused: the window stays open with the entry as typed
        } else {
            table_.cancel();
        }
    } else if (table_.isOpen() && table_.isEditing()) {
        // An open edit with no typed changes is cancelled, so the table is not left in edit mode.
        table_.cancel();
    }
    QDialog::done(result);
}

bool TWinningsForm::hasEntry() const
{
    // True while a new record is pending, even in a file with no stored entries.
    return table_.isAppending() || table_.count() > 0;
}

bool TWinningsForm::fieldsChanged() const
{
    return dateEdit_->isModified() || commentEdit_->isModified() || wonEdit_->isModified()
        || lostEdit_->isModified();
}

bool TWinningsForm::storeEntry(Leaving leaving)
{
    if (!table_.isOpen())
        return true;
    const bool changed = fieldsChanged();
    // Move drops an untouched entry, including a blank new one; Store drops only an untouched
    // stored entry and checks a new one.
    if (!changed && (leaving == Leaving::Move || !table_.isAppending())) {
        // Nothing typed: leave the entry as stored (a blank new one goes).
        table_.cancel();
        return true;
    }

    // The date is checked before the amounts, so only one message is shown at a time.
    const QDate date = winningsDateFromText(dateEdit_->displayText());
    if (!date.isValid()) {
        services_.dialogs->information(this, InvalidDateMessage);
        dateEdit_->setFocus();
        return false;
    }
    const std::optional<double> won = winningsAmountFromText(wonEdit_->text());
    const std::optional<double> lost = winningsAmountFromText(lostEdit_->text());
    if (!won || !lost) {
        services_.dialogs->information(this, InvalidAmountMessage);
        (won ? lostEdit_ : wonEdit_)->setFocus();
        return false;
    }

    try {
        // Typing into an empty file starts its first entry.
        if (!hasEntry())
            table_.appendBlank();
        table_.edit();
        table_.setDate(WinningsDateField, date);
        table_.setFieldText(WinningsCommentField, commentEdit_->text());
        // Example: "($3.00)" in the Won field is stored as -3.00 in WON.
        table_.setNumber(WinningsWonField, *won);
        table_.setNumber(WinningsLostField, *lost);
        table_.post();
    } catch (const TableError &error) {
        // Any table failure is reported and returns false, so the caller stays on the entry.
        tableFailed(error.what());
        return false;
    }
    return true;
}

void TWinningsForm::showEntry()
{
    // A pending new record always shows blank fields, even when stored entries exist.
    const bool blank = !table_.isOpen() || table_.isAppending() || table_.count() == 0;
    if (blank) {
        dateEdit_->setText(QString());
        commentEdit_->setText(QString());
        wonEdit_->setText(QString());
        lostEdit_->setText(QString());
    } else {
        dateEdit_->setText(table_.dateText(WinningsDateField));
        commentEdit_->setText(trimmedRight(table_.fieldText(WinningsCommentField)));
        wonEdit_->setText(amountDisplay(table_.rawField(table_.fieldIndex(WinningsWonField))));
        lostEdit_->setText(amountDisplay(table_.rawField(table_.fieldIndex(WinningsLostField))));
    }
    // setText() leaves the fields unmodified: nothing is pending yet.
}

void TWinningsForm::followCurrent()
{
    syncing_ = true;
    // Reloading makes the list reflect posts, deletions and any new order by date.
    model_->reload();
    const int row = model_->currentRow();
    // A negative row means no record to select, so the selection is cleared.
    if (row >= 0) {
        grid_->setCurrentIndex(model_->index(row, 0));
        grid_->selectRow(row);
        grid_->scrollTo(model_->index(row, 0));
    } else {
        grid_->clearSelection();
        grid_->setCurrentIndex(QModelIndex());
    }
    syncing_ = false;
}

void TWinningsForm::gridRowChosen(const QModelIndex &current)
{
    if (syncing_ || !current.isValid() || !table_.isOpen())
        return;
    // The table's position counts from 1 and the list's rows from 0, so clicking the current
    // stored entry does nothing.
    if (!table_.isAppending() && current.row() + 1 == table_.position())
        return;
    try {
        // storeEntry(Leaving::Move) is passed in so the entry being left can be stored as part of
        // the move.
        goToListedRecord(table_, current.row(), [this] { return storeEntry(Leaving::Move); });
    } catch (const TableError &error) {
        tableFailed(error.what());
    }
    showEntry();
    // The list is brought in line once the view has finished with the
    // click that got here, as storing may have reordered it.
    QTimer::singleShot(0, this, [this] { followCurrent(); });
}

QString TWinningsForm::dateEditText() const
{
    // As the field shows it, unfilled places blank: "  /  /    " when empty.
    QString text = dateEdit_->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

void TWinningsForm::showTotals()
{
    // Sums only stored entries, so unsaved typing is not counted.
    const WinningsTotals totals = winningsTotals(table_);
    wonLabel_->setText(currencyText(totals.won));
    lostLabel_->setText(currencyText(totals.lost));
}

void TWinningsForm::keyPressEvent(QKeyEvent *event)
{
    // When Enter is not taken by the focused button, the default dialog handling applies,
    // including Esc.
    if (!enterPressesFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

void TWinningsForm::tableFailed(const char *message)
{
    // The error text's bytes are read as UTF-8.
    services_.dialogs->error(this, QString::fromUtf8(message));
}

} // namespace tallyvane
