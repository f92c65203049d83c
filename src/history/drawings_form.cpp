#include "history/drawings_form.h"

#include "dialogs/calendar_form.h"
#include "dialogs/print_options.h"
#include "history/editor_parts.h"
#include "history/print_drawing_list.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_file_host.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"
#include "platform/dbf_table_model.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "platform/xbase_date.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

namespace tallyvane {

namespace {

constexpr int PowerballGameType = 8;

// Design geometry of the number fields: rows of eight, 32 pixels apart.
constexpr int FieldsLeft = 56;
constexpr int FieldStep = 32;
constexpr int FieldHeight = 21;
constexpr int DesignFieldWidth = 30;
constexpr int BonusRowTop = 152;
constexpr int BonusLabelOffset = 5; // the caption sits a little lower than its fields

int regularFieldTop(int slot)
{
    return 72 + (slot / 8) * 24;
}

// Card codes are letters and digits; the fields keep them in capitals.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TDrawingsForm::TDrawingsForm(const UiServices &services, DrawingFileHost &host, TPrintOptions &printOptions,
                             QWidget *parent)
    : QDialog(parent), services_(services), host_(host), printOptions_(printOptions)
{
    setObjectName(QStringLiteral("DrawingsForm"));
    setFont(dialogFont());
    setFixedSize(415, 338);
    setWindowTitle(tr("Edit Drawings (") + host_.drawingFile().lottoInfo().Description + QLatin1Char(')'));
    boundField_.fill(-1);

    buildFields();
    buildGrid();
    buildButtons();
    bindFields();
    setTabOrder();

    setHelpTopic(this, 127);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TDrawingsForm"));

    guarded([this] {
        if (DbfTable *t = table(); t && t->count() > 0)
            moveTable([](DbfTable &t) { t.last(); });
    });
    showCurrentDrawing();
}

TDrawingsForm::~TDrawingsForm() = default;

void TDrawingsForm::buildFields()
{
    drawLabel_ = new QLabel(this);
    drawLabel_->setObjectName(QStringLiteral("DrawLabel"));
    drawLabel_->setGeometry(8, 8, 160, 16);

    dateEdit_ = new QLineEdit(this);
    dateEdit_->setObjectName(QStringLiteral("DateEdit"));
    dateEdit_->setGeometry(FieldsLeft, 35, 84, FieldHeight);
    dateEdit_->setMaxLength(10);
    dateEdit_->installEventFilter(this);
    connect(dateEdit_, &QLineEdit::textChanged, this, &TDrawingsForm::DateEditChange);
    auto *dateLabel = new QLabel(tr("Date:"), this);
    dateLabel->setObjectName(QStringLiteral("Label1"));
    dateLabel->setGeometry(8, 37, 44, 16);
    dateLabel->setBuddy(dateEdit_);

    auto *speedButton = makeCalendarButton(this, QRect(FieldsLeft + 88, 35, 23, FieldHeight));
    connect(speedButton, &QToolButton::clicked, this, &TDrawingsForm::SpeedButton1Click);
    speedButton1_ = speedButton;

    calculateDate_ = new QCheckBox(tr("Calculate Date"), this);
    calculateDate_->setObjectName(QStringLiteral("CalculateDate"));
    calculateDate_->setGeometry(184, 37, 130, 17);
    calculateDate_->setChecked(true);

    picksLabel_ = new QLabel(tr("Picks:"), this);
    picksLabel_->setObjectName(QStringLiteral("Label2"));
    picksLabel_->setGeometry(8, 74, 44, 16);

    auto *validator = new UpperCaseValidator(this);
    for (int slot = 0; slot < FieldSlots; ++slot) {
        auto *field = new QLineEdit(this);
        const bool bonus = slot >= B1Slot;
        field->setObjectName(bonus ? QStringLiteral("B%1Text").arg(slot - B1Slot + 1)
                                   : QStringLiteral("P%1Text").arg(slot + 1));
        if (bonus)
            field->setGeometry(FieldsLeft + (slot - B1Slot + 1) * FieldStep, BonusRowTop, DesignFieldWidth,
                               FieldHeight);
        else
            field->setGeometry(FieldsLeft + (slot % 8) * FieldStep, regularFieldTop(slot), DesignFieldWidth,
                               FieldHeight);
        field->setValidator(validator);
        field->setAlignment(Qt::AlignCenter);
        field->hide();
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, slot] { numberTextChange(slot); });
        fields_[size_t(slot)] = field;
    }
    picksLabel_->setBuddy(fields_[0]);

    bonusLabel_ = new QLabel(tr("Bonus:"), this);
    bonusLabel_->setObjectName(QStringLiteral("BonusLabel"));
    bonusLabel_->setGeometry(8, BonusRowTop + BonusLabelOffset, FieldsLeft + FieldStep - 10, 16);
    bonusLabel_->setBuddy(fields_[B1Slot]);
    bonusLabel_->hide();

    // Daily Millions draws its numbers from three coloured drums, two each.
    const char *const colours[6][2] = {{"R1", "R"}, {"R2", "R"}, {"W1", "W"}, {"W2", "W"}, {"B1", "B"}, {"B2", "B"}};
    for (int i = 0; i < 6; ++i) {
        auto *colour = new QLabel(QString::fromLatin1(colours[i][1]), this);
        colour->setObjectName(QString::fromLatin1(colours[i][0]));
        colour->setGeometry(FieldsLeft + i * FieldStep, regularFieldTop(0) + FieldHeight + 1, DesignFieldWidth, 14);
        colour->setAlignment(Qt::AlignCenter);
        colour->hide();
        colourLabels_[size_t(i)] = colour;
    }
}

void TDrawingsForm::buildGrid()
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setGeometry(8, 180, 310, 136);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    // Rows of one fixed height, so a file of any size scrolls without the
    // view measuring its rows.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    DbfTable *t = table();
    if (!t)
        return;
    model_ = new DbfTableModel(t, DbfTableModel::allFields(*t), this);
    grid_->setModel(model_);
    sizeFieldColumns(grid_, t->fields());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!syncingGrid_ && current.isValid())
                    gridRowChosen(current.row());
            });
}

void TDrawingsForm::buildButtons()
{
    struct Button {
        QPushButton **member;
        const char *name;
        const char *caption;
        int top;
        void (TDrawingsForm::*click)();
    };
    const Button buttons[] = {
        {&addButton_, "AddButton", "&Add", 8, &TDrawingsForm::AddButtonClick},
        {&saveButton_, "SaveButton", "&Save", 40, &TDrawingsForm::SaveButtonClick},
        {&abortButton_, "AbortButton", "A&bort", 72, &TDrawingsForm::AbortButtonClick},
        {&deleteButton_, "DeleteButton", "&Delete", 104, &TDrawingsForm::DeleteButtonClick},
        {&previousButton_, "PreviousButton", "P&revious", 144, &TDrawingsForm::PreviousButtonClick},
        {&nextButton_, "NextButton", "&Next", 176, &TDrawingsForm::NextButtonClick},
        {&printButton_, "PrintButton", "&Print", 216, &TDrawingsForm::PrintButtonClick},
        {&okBtn_, "OKBtn", "&Close", 264, &TDrawingsForm::OKBtnClick},
        {&helpBtn_, "HelpBtn", "Help", 296, &TDrawingsForm::HelpBtnClick},
    };
    for (const Button &b : buttons) {
        QPushButton *button = makeButton(this, b.name, tr(b.caption), QRect(330, b.top, 77, 25));
        // No button is pressed by Enter from a field: a stray Enter must
        // neither close the window nor start another drawing.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, b.click);
        *b.member = button;
        if (b.member == &saveButton_)
            button->installEventFilter(this); // the last full field moves here
    }
}

// Shows the fields of the game and ties each to its table field.
void TDrawingsForm::bindFields()
{
    DbfTable *t = table();
    if (!t)
        return;
    const TLottoInfo &info = host_.drawingFile().lottoInfo();
    const int n = std::min<int>(numbersDrawn(), MaxDrawingFields);
    const int b = std::clamp<int>(bonusNumbers(), 0, 2);
    auto bind = [&](int slot, int field) {
        const int index = t->fieldIndex(drawingFieldName(field));
        if (index < 0)
            return;
        boundField_[size_t(slot)] = index;
        fields_[size_t(slot)]->setMaxLength(t->fields()[index].width);
        fields_[size_t(slot)]->show();
    };
    for (int slot = 0; slot < n - b; ++slot)
        bind(slot, slot + 1);
    if (b == 1) {
        bind(B1Slot, n);
    } else if (b == 2) {
        bind(B1Slot, n - 1);
        bind(B2Slot, n);
    }
    bonusLabel_->setVisible(b > 0);

    // Narrow fields for narrow numbers.
    const int p1Width = t->fieldIndex(drawingFieldName(1)) >= 0 ? t->fieldWidth(drawingFieldName(1)) : 0;
    auto setWidth = [this](int slot, int width) {
        QLineEdit *field = fields_[size_t(slot)];
        field->resize(width, field->height());
    };
    if (p1Width == 1) {
        for (int slot = 0; slot < 6; ++slot)
            setWidth(slot, 14);
    } else if (p1Width == 2) {
        for (int slot = 0; slot < FieldSlots; ++slot)
            setWidth(slot, 21);
    }
    if (info.GameType == kGameTypeWildCard)
        setWidth(B1Slot, DesignFieldWidth);

    for (QLabel *colour : colourLabels_)
        colour->setVisible(info.GameType == kGameTypeDailyMillions);
}

void TDrawingsForm::setTabOrder()
{
    QList<QWidget *> order{dateEdit_, calculateDate_};
    for (QLineEdit *field : fields_)
        order << field;
    order << grid_ << addButton_ << saveButton_ << abortButton_ << deleteButton_ << previousButton_ << nextButton_
          << printButton_ << okBtn_ << helpBtn_;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

DbfTable *TDrawingsForm::table() const
{
    DbfTable *t = host_.drawingFile().table();
    return t && t->isOpen() ? t : nullptr;
}

int TDrawingsForm::numbersDrawn() const
{
    return host_.drawingFile().lottoInfo().NumbersDrawn;
}

int TDrawingsForm::bonusNumbers() const
{
    return host_.drawingFile().lottoInfo().BonusNumbers;
}

int TDrawingsForm::ruleWidth(int slot) const
{
    DbfTable *t = table();
    if (!t)
        return 0;
    const int field = slot < B1Slot ? slot + 1 : 1;
    const QString name = drawingFieldName(field);
    return t->fieldIndex(name) >= 0 ? t->fieldWidth(name) : 0;
}

bool TDrawingsForm::fieldShown(int slot) const
{
    return slot >= 0 && slot < FieldSlots && boundField_[size_t(slot)] >= 0;
}

void TDrawingsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TDrawingsForm::FormActivate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    adding_ = false;

    const int n = numbersDrawn();
    const int b = bonusNumbers();
    int gridTop = 180;
    int gridHeight = 136;
    int bonusTop = BonusRowTop;
    if (n < 9 && b == 0) {
        gridTop = 110;
        gridHeight = 208;
    }
    if (n - b < 9 && b > 0) {
        gridTop = 134;
        gridHeight = 184;
        bonusTop = 102;
    }
    // Many numbers fill three rows; the list moves up under them, unless
    // the bonus row stands there.
    if (n > 16 && b == 0) {
        gridTop = 158;
        gridHeight = 160;
    }
    grid_->setGeometry(grid_->x(), gridTop, grid_->width(), gridHeight);
    bonusLabel_->move(bonusLabel_->x(), bonusTop + BonusLabelOffset);
    for (int slot : {B1Slot, B2Slot})
        fields_[size_t(slot)]->move(fields_[size_t(slot)]->x(), bonusTop);

    const TLottoInfo &info = host_.drawingFile().lottoInfo();
    if (info.GameType == PowerballGameType)
        bonusLabel_->setText(tr("Powerball:"));

    addButton_->setFocus();
    setWindowTitle(tr("Edit Drawings (") + info.Description + QLatin1Char(')'));
    syncGrid();
    QApplication::restoreOverrideCursor();
}

void TDrawingsForm::showDrawingNumber(int number)
{
    drawLabel_->setText(tr("Draw #: ") + QString::number(number));
}

void TDrawingsForm::DateEditChange()
{
    if (adding_)
        return;
    DbfTable *t = table();
    if (!t)
        showDrawingNumber(0);
    else if (t->isAppending())
        showDrawingNumber(t->count() + 1);
    else
        showDrawingNumber(t->count() > 0 ? t->position() : 0);
}

void TDrawingsForm::showCurrentDrawing()
{
    DbfTable *t = table();
    loading_ = true;
    dateEdit_->setText(t ? t->dateText(DrawDateField) : QString());
    for (int slot = 0; slot < FieldSlots; ++slot) {
        const int index = boundField_[size_t(slot)];
        fields_[size_t(slot)]->setText(t && index >= 0 ? t->fieldText(index).trimmed() : QString());
    }
    loading_ = false;
    // Two drawings of one date leave the date's text unchanged.
    DateEditChange();
    syncGrid();
}

void TDrawingsForm::syncGrid()
{
    if (!model_)
        return;
    syncingGrid_ = true;
    const int row = model_->currentRow();
    if (row < 0) {
        grid_->clearSelection();
        grid_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        grid_->selectRow(row);
        grid_->scrollTo(model_->index(row, 0));
    }
    syncingGrid_ = false;
}

void TDrawingsForm::gridRowChosen(int row)
{
    DbfTable *t = table();
    if (!t)
        return;
    guarded([&] {
        if (t->position() == row + 1 && !t->isAppending())
            return;
        // Storing may move the rows; the drawing clicked is the one shown.
        const bool moved = goToListedRecord(*t, row, [this] {
            if (refuseHalfTypedDrawing())
                return false;
            adding_ = false;
            if (!updateBuffer(DateCheck::Report))
                return false;
            storePending();
            return true;
        });
        if (moved)
            showCurrentDrawing();
    });
    // The list is brought in line once the view has finished with the click
    // that got here: on the drawing shown, which may have moved, or back on
    // the one that keeps what was typed.
    QTimer::singleShot(0, this, [this] { syncGrid(); });
}

void TDrawingsForm::numberTextChange(int slot)
{
    if (loading_ || !adding_ || !fieldShown(slot))
        return;
    if (fields_[size_t(slot)]->text().size() == ruleWidth(slot))
        focusAfterFull(slot);
}

// Where the focus goes when a field has been filled while adding.
void TDrawingsForm::focusAfterFull(int slot)
{
    QWidget *next = saveButton_;
    if (slot == B1Slot) {
        if (fieldShown(B2Slot))
            next = fields_[B2Slot];
        else if (host_.drawingFile().lottoInfo().GameType == kGameTypeWildCard)
            return; // the card code may be longer than the numbers
    } else if (slot < 21) {
        if (fieldShown(slot + 1))
            next = fields_[size_t(slot + 1)];
        else if (slot >= 2 && slot <= 6 && fieldShown(B1Slot))
            next = fields_[B1Slot];
    }
    next->setFocus();
    autoFocused_ = next;
}

void TDrawingsForm::numberTextExit(int slot)
{
    if (!fieldShown(slot))
        return;
    QLineEdit *field = fields_[size_t(slot)];
    const int width = ruleWidth(slot);
    if (width == 2 && field->text().size() == 1) {
        loading_ = true;
        field->setText(storedNumberText(field->text(), width));
        loading_ = false;
    }
    guarded([this] { updateBuffer(DateCheck::Skip); });
}

bool TDrawingsForm::eventFilter(QObject *watched, QEvent *event)
{
    // Players type a Tab after each number whether or not the box moved on
    // by itself: the first Tab after an automatic move stays put.
    if (event->type() == QEvent::KeyPress && autoFocused_) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tabThere = watched == autoFocused_ && key->key() == Qt::Key_Tab
                              && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        autoFocused_ = nullptr;
        if (tabThere)
            return true;
    }
    if (event->type() == QEvent::FocusOut && watched == autoFocused_)
        autoFocused_ = nullptr;
    // Nothing typed is taken any more once closing has settled the drawing.
    if (event->type() == QEvent::FocusOut && !closing_) {
        // Leaving the window (a message box, another program) is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == dateEdit_) {
                guarded([this] { updateBuffer(DateCheck::Skip); });
            } else {
                for (int slot = 0; slot < FieldSlots; ++slot)
                    if (watched == fields_[size_t(slot)])
                        numberTextExit(slot);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TDrawingsForm::updateBuffer(DateCheck check)
{
    DbfTable *t = table();
    if (!t || (!t->isAppending() && t->count() == 0))
        return true; // no drawing to hold the fields
    const QString dateShown = dateEdit_->text().trimmed();
    const QDate date = parseDate(dateShown);
    const bool dateReadable = dateShown.isEmpty() || date.isValid();
    if (!dateReadable && check == DateCheck::Report) {
        services_.dialogs->information(this, tr("Please enter a valid date."));
        return false;
    }
    const bool dateChanged = dateReadable && date != t->dateValue(DrawDateField);
    QList<int> changed;
    for (int slot = 0; slot < FieldSlots; ++slot) {
        const int index = boundField_[size_t(slot)];
        if (index >= 0 && fields_[size_t(slot)]->text() != t->fieldText(index).trimmed())
            changed << slot;
    }
    if (!dateChanged && changed.isEmpty())
        return true;
    t->edit();
    if (dateChanged)
        t->setDate(DrawDateField, date);
    for (int slot : changed)
        t->setFieldText(boundField_[size_t(slot)], fields_[size_t(slot)]->text());
    return true;
}

bool TDrawingsForm::screenDiffersFromBuffer() const
{
    DbfTable *t = table();
    if (!t)
        return false;
    const QString dateShown = dateEdit_->text().trimmed();
    if (dateShown.isEmpty() != t->dateText(DrawDateField).isEmpty()
        || (!dateShown.isEmpty() && parseDate(dateShown) != t->dateValue(DrawDateField)))
        return true;
    for (int slot = 0; slot < FieldSlots; ++slot) {
        const int index = boundField_[size_t(slot)];
        if (index >= 0 && fields_[size_t(slot)]->text() != t->fieldText(index).trimmed())
            return true;
    }
    return false;
}

bool TDrawingsForm::bufferDiffersFromStored() const
{
    DbfTable *t = table();
    if (!t || !t->isEditing())
        return false;
    if (t->isAppending())
        return true;
    for (int index = 0; index < t->fields().size(); ++index)
        if (t->rawField(index) != t->rawFieldAt(t->position(), index))
            return true;
    return false;
}

bool TDrawingsForm::hasPendingChange() const
{
    DbfTable *t = table();
    if (!t || (!t->isAppending() && t->count() == 0))
        return false;
    return t->isAppending() || bufferDiffersFromStored() || screenDiffersFromBuffer();
}

bool TDrawingsForm::anyShownFieldBlank() const
{
    for (int slot = 0; slot < FieldSlots; ++slot)
        if (fieldShown(slot) && fields_[size_t(slot)]->text().trimmed().isEmpty())
            return true;
    return false;
}

bool TDrawingsForm::allShownFieldsBlank() const
{
    for (int slot = 0; slot < FieldSlots; ++slot)
        if (fieldShown(slot) && !fields_[size_t(slot)]->text().trimmed().isEmpty())
            return false;
    return true;
}

// Every store goes through here first: a drawing with a number missing is
// never written, whatever moved the table. A new drawing without any number
// is no drawing yet and is dropped by the move, as before.
bool TDrawingsForm::refuseHalfTypedDrawing()
{
    DbfTable *t = table();
    if (!t || !hasPendingChange() || !anyShownFieldBlank())
        return false;
    if (t->isAppending() && allShownFieldsBlank())
        return false;
    tellBlankNumbers();
    return true;
}

// The message, then the player is put where a number is missing.
void TDrawingsForm::tellBlankNumbers()
{
    QApplication::beep();
    services_.dialogs->information(this, tr("The numbers for a drawing cannot be blank. Please enter the "
                                            "missing numbers or delete the drawing."));
    for (int slot = 0; slot < FieldSlots; ++slot) {
        if (fieldShown(slot) && fields_[size_t(slot)]->text().trimmed().isEmpty()) {
            fields_[size_t(slot)]->setFocus();
            return;
        }
    }
}

void TDrawingsForm::moveTable(const std::function<void(DbfTable &)> &move)
{
    DbfTable *t = table();
    if (!t)
        return;
    const bool storing = t->isEditing() && t->isModified();
    move(*t);
    if (storing)
        refreshAfterChange(true);
}

void TDrawingsForm::storePending()
{
    DbfTable *t = table();
    if (!t || !t->isEditing())
        return;
    if (t->isModified()) {
        t->post();
        refreshAfterChange(true);
    } else {
        t->cancel();
    }
}

// The main window recounts the drawings, resets the cutoff and shows the
// newest date, which leaves the table on the newest drawing.
void TDrawingsForm::refreshAfterChange(bool keepPosition)
{
    DbfTable *t = table();
    const int position = t ? t->position() : 0;
    host_.drawingsChanged();
    t = table();
    if (!t)
        return;
    if (keepPosition && position >= 1 && position <= t->count())
        t->goToPosition(position);
    if (model_)
        model_->reload();
}

void TDrawingsForm::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        services_.dialogs->error(this, QString::fromLocal8Bit(error.what()));
        if (model_)
            model_->reload();
        showCurrentDrawing();
    }
}

void TDrawingsForm::NextButtonClick()
{
    guarded([this] {
        DbfTable *t = table();
        if (!t || refuseHalfTypedDrawing())
            return;
        adding_ = false;
        if (!updateBuffer(DateCheck::Report))
            return;
        // A pending new drawing is at neither end: the move stores it. On the
        // newest drawing there is nowhere to go, but a typed correction is
        // stored all the same, as a move would store it.
        if (!t->atEnd())
            moveTable([](DbfTable &t) { t.skip(1); });
        else
            storePending();
        showCurrentDrawing();
    });
}

void TDrawingsForm::PreviousButtonClick()
{
    guarded([this] {
        DbfTable *t = table();
        if (!t || refuseHalfTypedDrawing())
            return;
        adding_ = false;
        if (!updateBuffer(DateCheck::Report))
            return;
        if (!t->atBegin())
            moveTable([](DbfTable &t) { t.skip(-1); });
        else
            storePending();
        showCurrentDrawing();
    });
}

void TDrawingsForm::AddButtonClick()
{
    guarded([this] {
        DbfTable *t = table();
        if (!t || refuseHalfTypedDrawing() || !updateBuffer(DateCheck::Report))
            return;
        const TLottoInfo &info = host_.drawingFile().lottoInfo();
        if (t->count() > 0 && calculateDate_->isChecked()) {
            moveTable([](DbfTable &t) { t.last(); });
            const QDate newest = t->dateValue(DrawDateField);
            const int number = t->count() + 1;
            t->appendBlank();
            const QDate proposed = nextDrawingDate(info, newest);
            if (proposed.isValid())
                t->setDate(DrawDateField, proposed);
            adding_ = true;
            showCurrentDrawing();
            showDrawingNumber(number);
            if (proposed.isValid()) {
                fields_[0]->setFocus();
            } else {
                dateEdit_->setFocus();
                // A newest drawing without a date gives nothing to count from;
                // the message is only for missing drawing days.
                if (newest.isValid())
                    services_.dialogs->information(
                        this, tr("To have the program automatically calculate the next drawing date, select the "
                                 "LOTTERY INFO command from the EDIT menu and place a check next to the days "
                                 "this lottery is drawn on."));
            }
            return;
        }
        // Appending ends the pending drawing as a move does: stored when changed.
        storePending();
        const int number = t->count() + 1;
        t->appendBlank();
        adding_ = true;
        showCurrentDrawing();
        showDrawingNumber(number);
        dateEdit_->setFocus();
    });
}

void TDrawingsForm::SaveButtonClick()
{
    guarded([this] {
        DbfTable *t = table();
        if (!t || refuseHalfTypedDrawing())
            return;
        adding_ = false;
        if (!updateBuffer(DateCheck::Report))
            return;
        if (t->isEditing()) {
            if (t->isModified())
                t->post();
            else
                t->cancel();
        }
        refreshAfterChange(false);
        showCurrentDrawing();
        addButton_->setFocus();
    });
}

void TDrawingsForm::AbortButtonClick()
{
    adding_ = false;
    guarded([this] {
        if (DbfTable *t = table())
            t->cancel();
        showCurrentDrawing();
        addButton_->setFocus();
    });
}

void TDrawingsForm::DeleteButtonClick()
{
    adding_ = false;
    guarded([this] {
        DbfTable *t = table();
        if (!t || (t->count() == 0 && !t->isAppending()))
            return;
        if (!services_.dialogs->confirmDestructive(
                this, tr("Are you sure you want to delete the drawing on ") + dateEdit_->text() + QLatin1Char('?')))
            return;
        if (t->isAppending()) {
            // Nothing stored yet: the new drawing is only dropped.
            t->cancel();
            showCurrentDrawing();
            return;
        }
        // The drawing that followed the deleted one takes its number; after
        // the newest, the new newest is shown.
        const int position = t->position();
        t->removeCurrent();
        refreshAfterChange(false);
        if (t->count() > 0)
            t->goToPosition(std::min(position, t->count()));
        showCurrentDrawing();
    });
}

void TDrawingsForm::PrintButtonClick()
{
    guarded([this] {
        // The list walks the table, which stores what is pending.
        if (refuseHalfTypedDrawing())
            return;
        adding_ = false;
        if (!updateBuffer(DateCheck::Report))
            return;
        printOptions_.SearchRangeMode = false;
        printOptions_.setWindowTitle(tr("Print Options"));
        printOptions_.setControlTopics(214, 215, 216, 217, 218, 219);
        if (printOptions_.exec() != QDialog::Accepted)
            return;
        // The list walks the table, which would store the pending drawing
        // anyway; storing it first keeps it in the list and in the totals.
        storePending();
        printDrawingList(this, services_, host_.drawingFile(), printOptions_);
        showCurrentDrawing();
    });
}

void TDrawingsForm::SpeedButton1Click()
{
    TCalendarForm calendar(services_, this);
    // Preset with the date shown; an empty or unreadable one leaves today.
    calendar.setDate(parseDate(dateEdit_->text().trimmed()));
    if (calendar.exec() != QDialog::Accepted)
        return;
    dateEdit_->setText(americanDateText(calendar.date()));
    guarded([this] { updateBuffer(DateCheck::Skip); });
}

void TDrawingsForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, 127);
}

void TDrawingsForm::OKBtnClick()
{
    reject();
}

void TDrawingsForm::reject()
{
    DbfTable *t = table();
    if (t && anyShownFieldBlank()) {
        if (host_.drawingFile().totalDrawings() > 0) {
            tellBlankNumbers();
            return;
        }
        // An empty file: a blank new drawing is simply dropped.
        guarded([t] { t->cancel(); });
    } else if (t && hasPendingChange()) {
        bool closing = true;
        guarded([&] {
            if (!services_.dialogs->confirm(this, tr("Do you want to save the changes to this drawing?"))) {
                t->cancel();
                return;
            }
            if (!updateBuffer(DateCheck::Report)) {
                closing = false; // kept, so nothing typed is lost
                return;
            }
            storePending();
        });
        if (!closing)
            return;
    }
    adding_ = false;
    closing_ = true;
    QDialog::reject();
}

void TDrawingsForm::keyPressEvent(QKeyEvent *event)
{
    if (!enterPressesFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

} // namespace tallyvane
