/*
 * Builds a four-tab dialog whose controls mirror the fields of a TLottoInfo record. controlsInfo
 * reads the controls into a record and showInfo writes a record back into them; every preset and
 * every OK passes through this pair. When the player picks a game type or a state, the catalogue
 * changes the record read from the controls and the result is shown again, with any locks the game
 * type returns. OK reads the record, remembers games of country "Other", and then either stores
 * the record in the open drawing file or creates a new drawing file under the record's file code.
 */
#include "lottery/new_form.h"

#include "lottery/drawing_file.h"
#include "lottery/drawing_file_host.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/program_folders.h"
#include "platform/window_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace tallyvane {

namespace {

// Each name is both the checkbox caption and its object name; index 0 is Sunday, the same order as
// TLottoInfo::Days.
const char *const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Object names for the bonus checkboxes; index i means i regular matches, the same index as
// TLottoInfo::Matches and matches_.
const char *const kMatchNames[7] = {"ZeroMatches", "OneMatch",    "TwoMatches", "ThreeMatches",
                                    "FourMatches", "FiveMatches", "SixMatches"};

// One commission control: its object name, its label text, and the number of characters kept when
// the text is stored.
struct CommissionControl {
    const char *name;
    const char *caption;
    int capacity;
};
// Each index ties together a control, its capacity and the field commissionField returns, so this
// order must match that function's array. For example, index 3 is State with capacity 2, so a
// typed "NYC" is stored as "NY".
const CommissionControl kCommission[9] = {
    {"CommissionName", "Name:", 40},     {"CommissionAddress", "Address:", 30}, {"CommissionCity", "City:", 25},
    {"CommissionState", "State:", 2},    {"CommissionZipCode", "Zip Code:", 10}, {"CommissionPhone", "Phone:", 12},
    {"CommissionFax", "Fax:", 12},       {"CommissionEmail", "E-Mail:", 40},     {"CommissionWWW", "WWW:", 40},
};

// Returns a pointer into `info` for commission index i, which must be 0..8. The pointer is valid
// only while `info` lives.
QString *commissionField(TLottoInfo &info, int i)
{
    QString *fields[9] = {&info.CommissionName,    &info.CommissionAddress, &info.CommissionCity,
                          &info.CommissionState,   &info.CommissionZipCode, &info.CommissionPhone,
                          &info.CommissionFax,     &info.CommissionEmail,   &info.CommissionWWW};
    return fields[i];
}

// Sets the object name, geometry and help topic, and returns the same pointer with its own type,
// so a call can wrap `new` directly.
template <typename Control>
Control *named(Control *control, const char *name, int topic, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    setHelpTopic(control, topic);
    return control;
}

// The label is linked to its control as a buddy, so a shortcut on the label moves focus to that
// control.
QLabel *label(QWidget *page, const QString &text, const QRect &geometry, QWidget *buddy)
{
    auto *caption = new QLabel(text, page);
    caption->setGeometry(geometry);
    caption->setBuddy(buddy);
    return caption;
}

// The range is set before the value, so the starting value is checked against the new range and
// not the old one. CorrectToNearestValue moves out-of-range text to the nearest bound.
SpinEdit *spinEdit(QWidget *page, const char *name, int minimum, int maximum, int value, int topic,
                   const QRect &geometry)
{
    auto *spin = named(new SpinEdit(page), name, topic, geometry);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setBlankReadsAsMinimum(true);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return spin;
}

} // namespace

TNewForm::TNewForm(const UiServices &services, DrawingFileHost &host, bool creatingNewFile, QWidget *parent)
    : QDialog(parent), services_(services), host_(host), creatingNewFile_(creatingNewFile)
{
    setObjectName(QStringLiteral("NewForm"));
    setFont(dialogFont());
    // The window size matches the notebook below, so the tab pages fill the dialog.
    setFixedSize(474, 247);
    setWindowTitle(creatingNewFile ? tr("New Drawing File") : tr("Edit Lottery Info"));

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The notebook fills the window; the buttons stand beside its pages.
    notebook_->setGeometry(0, 0, 474, 247);
    notebook_->setUsesScrollButtons(false);
    const char *pages[4] = {"Game Info", "More Game Info", "Bonus Info", "Lottery Commission"};
    for (const char *title : pages) {
        auto *page = new QWidget(notebook_);
        notebook_->addTab(page, QString::fromLatin1(title));
    }
    // The pages create gameType_ and state_, so they must be built before those combo boxes are
    // connected further down.
    buildGameInfoPage(notebook_->widget(0));
    buildMoreGameInfoPage(notebook_->widget(1));
    buildBonusInfoPage(notebook_->widget(2));
    buildCommissionPage(notebook_->widget(3));

    // The three buttons are stacked at x 388, 32 pixels apart (y 40, 72, 104), beside the tab
    // pages.
    const DialogButtons buttons = makeOkCancelHelp(this, QPoint(388, 40), 0);
    okBtn_ = buttons.ok;
    buttons.cancel->move(388, 72);
    buttons.help->move(388, 104);
    // The notebook covers the whole window, so the buttons are raised to draw and take clicks
    // above it.
    for (QPushButton *button : {buttons.ok, buttons.cancel, buttons.help})
        button->raise();
    setHelpTopic(okBtn_, 173);
    setHelpTopic(buttons.cancel, 174);
    // OK runs the command and then closes the dialog, unless the game
    // chosen has no file code: then the player chooses again.
    disconnect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(okBtn_, &QPushButton::clicked, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(buttons.help, &QPushButton::clicked, this, &TNewForm::HelpBtnClick);

    // Only the player's choice applies a preset; the program setting the
    // selection below does not (activated is not emitted for it).
    connect(gameType_, &QComboBox::activated, this, &TNewForm::GameTypeChange);
    connect(state_, &QComboBox::activated, this, &TNewForm::StateChange);

    // A new file only selects these defaults; all other controls keep the values they were built
    // with (6 numbers drawn, highest number 42, lowest 1).
    if (creatingNewFile) {
        country_->setCurrentIndex(kCountryUnitedStates);
        state_->setCurrentIndex(0);
        gameType_->setCurrentIndex(kGameTypePick567);
    } else {
        // The file's record is shown first and the structure is locked afterwards. With gameType_
        // disabled, GameTypeChange cannot run in edit mode.
        showInfo(host_.drawingFile().lottoInfo());
        lockStructure();
    }
    // These are the same help topics HelpBtnClick opens: 118 for a new file and 128 for editing.
    setHelpTopic(this, creatingNewFile ? 118 : 128);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TNewForm"));
    gameType_->setFocus();
}

void TNewForm::buildGameInfoPage(QWidget *page)
{
    // Controls sit at x 120 with their labels at x 12; the rows are 30 pixels apart.
    gameType_ = named(new QComboBox(page), "GameType", 152, QRect(120, 12, 240, 22));
    gameType_->addItems(gameTypeCaptions());
    label(page, tr("Game Type:"), QRect(12, 12, 104, 22), gameType_);

    description_ = named(new QLineEdit(QStringLiteral("Lotto"), page), "Description", 153, QRect(120, 42, 240, 22));
    // 30 matches the Description capacity of the record.
    description_->setMaxLength(30);
    label(page, tr("Description:"), QRect(12, 42, 104, 22), description_);

    country_ = named(new QComboBox(page), "Country", 154, QRect(120, 72, 160, 22));
    country_->addItems(countryNames());
    label(page, tr("Country:"), QRect(12, 72, 104, 22), country_);

    state_ = named(new QComboBox(page), "State", 155, QRect(120, 102, 64, 22));
    state_->addItems(stateAbbreviations());
    label(page, tr("State:"), QRect(12, 102, 104, 22), state_);

    // These ranges follow the record's limits: 3..22 numbers drawn, 0..2 bonus numbers, lowest
    // number 0 or 1. The defaults are 6, 0, 42 and 1.
    numbersDrawn_ = spinEdit(page, "NumbersDrawn", 3, 22, 6, 156, QRect(120, 138, 52, 22));
    label(page, tr("Numbers Drawn:"), QRect(12, 138, 104, 22), numbersDrawn_);
    bonusNumbers_ = spinEdit(page, "BonusNumbers", 0, 2, 0, 157, QRect(308, 138, 52, 22));
    label(page, tr("Bonus Numbers:"), QRect(196, 138, 108, 22), bonusNumbers_);
    highestNumber_ = spinEdit(page, "HighestNumber", 0, 99, 42, 158, QRect(120, 170, 52, 22));
    label(page, tr("Highest Number:"), QRect(12, 170, 104, 22), highestNumber_);
    lowestNumber_ = spinEdit(page, "LowestNumber", 0, 1, 1, 159, QRect(308, 170, 52, 22));
    label(page, tr("Lowest Number:"), QRect(196, 170, 108, 22), lowestNumber_);
}

void TNewForm::buildMoreGameInfoPage(QWidget *page)
{
    auto *drawnOn = new QGroupBox(tr("Game Drawn On:"), page);
    drawnOn->setGeometry(12, 8, 160, 190);
    for (int day = 0; day < 7; ++day)
        days_[day] = named(new QCheckBox(QString::fromLatin1(kDayNames[day]), drawnOn), kDayNames[day], 160,
                           QRect(12, 22 + 23 * day, 130, 20));

    // Kept in the lottery info for printed bet slips; not offered to the player.
    betSlip_ = new QGroupBox(tr("Bet Slip Info"), page);
    betSlip_->setGeometry(184, 8, 180, 190);
    // Help topic 0 is passed for every bet-slip control. Although the group is hidden,
    // controlsInfo still reads these values, starting from 5 tickets, 10 rows and 5 columns.
    ticketsPerSlip_ = spinEdit(betSlip_, "TicketsPerSlip", 0, 10, 5, 0, QRect(110, 24, 52, 22));
    rowsPerTicket_ = spinEdit(betSlip_, "RowsPerTicket", 0, 20, 10, 0, QRect(110, 56, 52, 22));
    columnsPerTicket_ = spinEdit(betSlip_, "ColumnsPerTicket", 0, 25, 5, 0, QRect(110, 88, 52, 22));
    horizontalTickets_ = named(new QCheckBox(tr("Horizontal Tickets"), betSlip_), "HorizontalTickets", 0,
                               QRect(12, 120, 150, 20));
    horizontalTickets_->setChecked(true);
    betSlip_->hide();
}

void TNewForm::buildBonusInfoPage(QWidget *page)
{
    auto *caption = new QLabel(tr("Place a check next to the number of regular number matches needed for the "
                                  "bonus number to count:"),
                               page);
    caption->setWordWrap(true);
    caption->setGeometry(12, 6, 352, 34);
    for (int i = 0; i < 7; ++i) {
        // Only i == 1 takes the singular, giving "0 Matches", "1 Match", "2 Matches" and so on.
        const QString text = i == 1 ? tr("1 Match") : tr("%1 Matches").arg(i);
        matches_[i] = named(new QCheckBox(text, page), kMatchNames[i], 161, QRect(24, 44 + 22 * i, 120, 20));
    }
    allowDuplicates_ = named(new QCheckBox(tr("Allow Duplicates"), page), "AllowDuplicates", 162,
                             QRect(184, 44, 170, 20));
    highestBonus_ = spinEdit(page, "HighestBonus", 0, 99, 1, 163, QRect(184, 98, 52, 22));
    label(page, tr("Highest Number Allowed:"), QRect(184, 74, 180, 20), highestBonus_);
}

void TNewForm::buildCommissionPage(QWidget *page)
{
    for (int i = 0; i < 9; ++i) {
        const CommissionControl &field = kCommission[i];
        // Shown whole, as the catalogue has them; cut to the capacity only when stored.
        commission_[i] = named(new QLineEdit(page), field.name, 164 + i, QRect(84, 6 + 23 * i, 280, 21));
        label(page, tr(field.caption), QRect(12, 6 + 23 * i, 70, 21), commission_[i]);
    }
}

TLottoInfo TNewForm::controlsInfo() const
{
    // Each spin box first takes in any text still being typed, so a half-edited value counts and
    // is brought into range before it is read.
    for (SpinEdit *spin : {numbersDrawn_, bonusNumbers_, highestNumber_, lowestNumber_, highestBonus_,
                           ticketsPerSlip_, rowsPerTicket_, columnsPerTicket_})
        spin->takeTypedValue();

    TLottoInfo info;
    // Game type, country and state are stored as combo-box positions; a combo with no selection
    // gives -1.
    info.GameType = int16_t(gameType_->currentIndex());
    info.Country = int16_t(country_->currentIndex());
    info.State = int16_t(state_->currentIndex());
    info.Description = description_->text().left(30);
    info.NumbersDrawn = int16_t(numbersDrawn_->value());
    info.BonusNumbers = int16_t(bonusNumbers_->value());
    info.HighestNumber = int16_t(highestNumber_->value());
    info.LowestNumber = int16_t(lowestNumber_->value());
    info.HighestBonus = int16_t(highestBonus_->value());
    for (int i = 0; i < 7; ++i) {
        info.Days[i] = days_[i]->isChecked();
        info.Matches[i] = matches_[i]->isChecked();
    }
    info.AllowDuplicates = allowDuplicates_->isChecked();
    info.TicketsPerSlip = int16_t(ticketsPerSlip_->value());
    info.RowsPerTicket = int16_t(rowsPerTicket_->value());
    info.ColumnsPerTicket = int16_t(columnsPerTicket_->value());
    info.HorizontalTickets = horizontalTickets_->isChecked();
    for (int i = 0; i < 9; ++i)
        *commissionField(info, i) = commission_[i]->text().left(kCommission[i].capacity);
    return info;
}

void TNewForm::showInfo(const TLottoInfo &info)
{
    // setCurrentIndex does not emit activated, so showing a record never triggers GameTypeChange
    // or StateChange again.
    gameType_->setCurrentIndex(info.GameType);
    country_->setCurrentIndex(info.Country);
    state_->setCurrentIndex(info.State);
    description_->setText(info.Description);
    numbersDrawn_->setValue(info.NumbersDrawn);
    bonusNumbers_->setValue(info.BonusNumbers);
    highestNumber_->setValue(info.HighestNumber);
    lowestNumber_->setValue(info.LowestNumber);
    highestBonus_->setValue(info.HighestBonus);
    for (int i = 0; i < 7; ++i) {
        days_[i]->setChecked(info.Days[i]);
        matches_[i]->setChecked(info.Matches[i]);
    }
    allowDuplicates_->setChecked(info.AllowDuplicates);
    ticketsPerSlip_->setValue(info.TicketsPerSlip);
    rowsPerTicket_->setValue(info.RowsPerTicket);
    columnsPerTicket_->setValue(info.ColumnsPerTicket);
    horizontalTickets_->setChecked(info.HorizontalTickets);
    showCommission(info);
}

void TNewForm::showCommission(const TLottoInfo &info)
{
    // The copy exists because commissionField takes a non-const record.
    TLottoInfo copy = info;
    for (int i = 0; i < 9; ++i)
        commission_[i]->setText(*commissionField(copy, i));
}

// Every control named here is set to enabled or disabled on each call, so a later preset
// re-enables whatever an earlier one locked. All seven days share one lock, while each match
// checkbox has its own. Game type, the bet slip and the commission fields are never touched here.
void TNewForm::applyLocks(const ControlLocks &locks)
{
    description_->setEnabled(!locks.Description);
    country_->setEnabled(!locks.Country);
    state_->setEnabled(!locks.State);
    numbersDrawn_->setEnabled(!locks.NumbersDrawn);
    bonusNumbers_->setEnabled(!locks.BonusNumbers);
    highestNumber_->setEnabled(!locks.HighestNumber);
    lowestNumber_->setEnabled(!locks.LowestNumber);
    for (int i = 0; i < 7; ++i) {
        days_[i]->setEnabled(!locks.DaysLocked);
        matches_[i]->setEnabled(!locks.MatchLocked[i]);
    }
    allowDuplicates_->setEnabled(!locks.AllowDuplicates);
    highestBonus_->setEnabled(!locks.HighestBonus);
}

void TNewForm::lockStructure()
{
    // Unlike applyLocks, this includes gameType_ and never re-enables anything. These disabled
    // values are still read by controlsInfo and stored.
    for (QWidget *control : std::initializer_list<QWidget *>{gameType_, country_, state_, numbersDrawn_,
                                                            bonusNumbers_, highestNumber_, lowestNumber_})
        control->setEnabled(false);
}

void TNewForm::GameTypeChange(int index)
{
    // Game types without a preset leave every control as it is.
    if (!hasGameTypePreset(index))
        return;
    // The preset works on the record read from the controls, and the whole record is shown back
    // before its locks are applied.
    TLottoInfo info = controlsInfo();
    const ControlLocks locks = applyGameTypePreset(index, info);
    showInfo(info);
    applyLocks(locks);
}

void TNewForm::StateChange(int index)
{
    // All controls are read, but only the commission controls are refreshed from the result.
    TLottoInfo info = controlsInfo();
    applyStateCommission(index, info);
    showCommission(info);
}

bool TNewForm::OKBtnClick()
{
    const TLottoInfo info = controlsInfo();
    // The file code is worked out from the record before any branch, because the "Other"
    // bookkeeping needs it too.
    const QString code = fileCode(info);
    // Every OK for "Other" remembers the game, even one that then goes no further.
    if (info.Country == kCountryOther)
        rememberUserGame(host_.mainSettings(), info.Description, code);

    if (!creatingNewFile_) {
        // In edit mode the dialog closes after this call whether or not storing succeeded; any
        // error has already been shown.
        rewriteLotteryInfo(info);
        return true;
    }

    // A blank or whitespace-only code keeps the dialog open so the player can choose another game.
    if (code.trimmed().isEmpty()) {
        services_.dialogs->information(this, NoFileCodeMessage);
        return false;
    }
    DrawingFileState &file = host_.drawingFile();
    if (file.drawingFileExists(code)) {
        // Declining returns true, so the dialog closes without creating or removing anything.
        if (!services_.dialogs->confirmDestructive(
                this, tr("A file already exists for this lottery. If you continue, all data in the file will be "
                         "erased. Do you wish to continue?")))
            return true;
        // The old file is removed before the new one is created under the same code.
        file.removeDrawingFile(code);
    }
    createDrawingFile(code, info);
    return true;
}

void TNewForm::createDrawingFile(const QString &code, const TLottoInfo &info)
{
    DrawingFileState &file = host_.drawingFile();
    DrawingFileState::CreateResult result;
    try {
        result = file.createDrawingFile(code, info);
    } catch (const std::exception &error) {
        // The lottery info could not be written; nothing else was touched.
        services_.dialogs->error(this, QString::fromLocal8Bit(error.what()));
        return;
    }
    // The message and the reason are joined by a blank line, giving "message\n\nreason"; the
    // message alone is shown when there is no reason. showCreatedDrawingFile is called on both
    // paths.
    if (!result.created) {
        // The system's reason (a full disk, a read-only folder) tells the
        // player what to do about it.
        services_.dialogs->information(
            this, result.reason.isEmpty() ? result.message : result.message + QStringLiteral("\n\n") + result.reason);
        host_.showCreatedDrawingFile();
        return;
    }
    services_.dialogs->information(this, tr("A new Lotto file has been created. Use the Drawings command in the "
                                            "Edit menu to enter the previous drawings."));
    host_.showCreatedDrawingFile();
}

void TNewForm::rewriteLotteryInfo(const TLottoInfo &info)
{
    // The open table's own lottery info, whatever code the controls give now.
    TLottoInfo stored = info;
    // Only the game type is mapped before storing; every other field is stored as the controls
    // give it.
    stored.GameType = storedGameType(stored.GameType);
    try {
        host_.drawingFile().storeLottoInfo(stored);
    } catch (const std::exception &error) {
        // The error is shown and not rethrown, so OKBtnClick still returns true.
        services_.dialogs->error(this, QString::fromLocal8Bit(error.what()));
    }
}

void TNewForm::HelpBtnClick()
{
    services_.help->showTopic(ProgramHelpFile, creatingNewFile_ ? 118 : 128);
}

} // namespace tallyvane
