#include "app/main_form.h"

#include "app/about_form.h"
#include "app/main_actions.h"
#include "app/main_settings.h"
#include "app/pictures.h"
#include "app/recent_files.h"
#include "app/set_form.h"
#include "dialogs/print_options.h"
#include "lottery/game_catalog.h"
#include "platform/program_folders.h"
#include "platform/window_placement.h"
#include "tickets/ticket_file.h"
#include "stats/bonus_form.h"
#include "stats/drawing_summary.h"
#include "stats/number_stats.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

const QString LastDrawLabel = QStringLiteral("Last Draw: ");
const QString LastDrawingLabel = QStringLiteral("Last Drawing: ");
constexpr int DesignWidth = 514;
constexpr int DesignHeight = 450;
// The status panels' margin to the window's edges and the gap between two panels.
constexpr int StatusPanelMargin = 7;
constexpr int StatusPanelGap = 3;
// Totals and cutoffs shown in full up to this many digits.
constexpr int StatusPanelDigits = 7;

// Toolbar buttons that need an open drawing file: 2, 3, 5 to 15 and 18.
bool needsOpenFile(int button)
{
    return button == 2 || button == 3 || (button >= 5 && button <= 15) || button == 18;
}

QString escapedMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Only web addresses open in the browser; anything else in the setting is ignored.
QUrl homePageUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

TMainForm::TMainForm(const UiServices &services, QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , services_(services)
    , arguments_(std::move(arguments))
    , state_(services.folders.data)
    , mainSettings_(std::make_unique<GroupKeyValueStore>(*services.settings, MainFormSettings::Group))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tallyvane"));
    setWindowIcon(glyph(QStringLiteral("tallyvane")));
    buildMenus();
    buildToolbar();
    buildStatusBar();
    // The window opens wide enough to show every status panel whole, and a
    // size remembered from an older, narrower layout cannot cut them either.
    setMinimumWidth(statusPanelsWidth());
    resize(std::max(DesignWidth, statusPanelsWidth()), DesignHeight);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    central->setAutoFillBackground(true);
    image1_ = new QLabel(central);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setPixmap(picture(QStringLiteral("background")));
    image1_->setMinimumSize(1, 1);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel1_);
    layout->addWidget(image1_, 1);
    layout->addWidget(panel2_);
    setCentralWidget(central);

    new WindowPlacement(this, services_.settings, MainFormSettings::Group,
                        WindowPlacement::Kind::PositionSizeAndState);

    recentFiles_ = readRecentFiles(mainSettings());
    rebuildRecentMenu();

    connect(&state_, &DrawingFileState::totalsChanged, this, &TMainForm::writeStatusPanels);
    connect(&state_, &DrawingFileState::hotNumberCutoffChanged, this, &TMainForm::showHotCutoff);
    connect(&state_, &DrawingFileState::lottoInfoChanged, this, [this] {
        if (state_.isOpen())
            setWindowTitle(QStringLiteral("Tallyvane - ") + state_.lottoInfo().Description);
    });
}

TMainForm::~TMainForm() = default;

KeyValueStore &TMainForm::mainSettings()
{
    return *mainSettings_;
}

void TMainForm::attachSharedDialogs(TPrintOptions *printOptions, TBonusForm *bonusForm)
{
    printOptions_ = printOptions;
    bonusForm_ = bonusForm;
}

void TMainForm::setWindowOpener(const QString &command, std::function<void()> opener)
{
    openers_.insert(command, std::move(opener));
}

QAction *TMainForm::action(const QString &name) const
{
    return actions_.value(name);
}

QToolButton *TMainForm::speedButton(int number) const
{
    return speedButtons_.value(number);
}

void TMainForm::buildMenus()
{
    QHash<MainMenu, QMenu *> menus;
    for (const MainMenu menu : {MainMenu::File, MainMenu::Edit, MainMenu::Statistics, MainMenu::Play,
                                MainMenu::Options, MainMenu::Help}) {
        QMenu *created = menuBar()->addMenu(QString::fromLatin1(mainMenuTitle(menu)));
        created->setObjectName(QString::fromLatin1(mainMenuTitle(menu)).remove(QLatin1Char('&')) + QStringLiteral("Menu"));
        menus.insert(menu, created);
    }
    fileMenu_ = menus.value(MainMenu::File);
    editMenu_ = menus.value(MainMenu::Edit);
    statisticsMenu_ = menus.value(MainMenu::Statistics);
    playMenu_ = menus.value(MainMenu::Play);

    for (const MainMenuItem &item : mainMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        QAction *action = nullptr;
        if (item.flags & OpensSubmenu) {
            QMenu *submenu = menus.value(item.menu)->addMenu(QString::fromLatin1(item.caption));
            submenu->setObjectName(QStringLiteral("NewMenu"));
            menus.insert(MainMenu::FileNew, submenu);
            action = submenu->menuAction();
        } else {
            action = menus.value(item.menu)->addAction(QString::fromLatin1(item.caption));
            if (*item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            action->setCheckable(item.flags & Checkable);
            const auto handler = item.handler;
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        }
        action->setObjectName(name);
        action->setParent(this);
        if (item.flags & Hidden)
            action->setVisible(false);
        actions_.insert(name, action);
        if (item.flags & (SeparatorAfter | HiddenSeparatorAfter)) {
            QAction *separator = menus.value(item.menu)->addSeparator();
            separator->setObjectName(name + QStringLiteral("Separator"));
            separator->setVisible(!(item.flags & HiddenSeparatorAfter));
        }
    }

    action(QStringLiteral("StatusBar1"))->setChecked(true);
    action(QStringLiteral("Toolbar1"))->setChecked(true);
    action(QStringLiteral("SaveSettingsonExit1"))->setChecked(true);
    action(QStringLiteral("BrindlecastHomePage1"))->setVisible(false);

    // Design state: nothing to edit, analyse or play until a file is open.
    setFileCommandsEnabled(false);
}

void TMainForm::buildToolbar()
{
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(41);
    panel1_->setAutoFillBackground(true);
    for (const SpeedButtonItem &item : speedButtonItems()) {
        auto *button = new QToolButton(panel1_);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(item.number));
        button->setGeometry(item.left, 8, 25, 25);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setIcon(glyph(QString::fromLatin1(item.glyph)));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(QString::fromLatin1(item.hint));
        for (const MainMenuItem &menuItem : mainMenuItems()) {
            if (qstrcmp(menuItem.name, item.command) == 0) {
                const auto handler = menuItem.handler;
                connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
            }
        }
        speedButtons_.insert(item.number, button);
    }
}

void TMainForm::buildStatusBar()
{
    panel2_ = new QFrame(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFixedHeight(30);
    panel2_->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel2_->setAutoFillBackground(true);
    QFont font(QStringLiteral("Sans Serif"), 10);
    font.setStyleHint(QFont::SansSerif);
    // Digits measured at their widest, so no count or date of that length is cut.
    const QFontMetrics metrics(font);
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    const QString count(StatusPanelDigits, widestDigit);
    const QString date = QString(2, widestDigit) + QLatin1Char('/') + QString(2, widestDigit) + QLatin1Char('/')
        + QString(4, widestDigit);
    const struct {
        QLabel **label;
        const char *name;
        const char *caption;
        QString longest;
    } panels[] = {
        {&totDrawings_, "TotDrawings", "Total Drawings:", QStringLiteral("Total Drawings: ") + count},
        {&lastDrawing_, "LastDrawing", "Last Drawing:", LastDrawingLabel + date},
        {&hotCutoff_, "HotCutoff", "Hot Number Cutoff:", QStringLiteral("Hot Number Cutoff: ") + count},
        {&drawingCutoff_, "DrawingCutoff", "Drawing Cutoff:", QStringLiteral("Drawing Cutoff: ") + count},
    };
    int left = StatusPanelMargin;
    for (const auto &panel : panels) {
        auto *label = new QLabel(panel.longest, panel2_);
        label->setObjectName(QString::fromLatin1(panel.name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setIndent(3);
        // The label measures its longest text with its own frame and indent.
        const int width = label->sizeHint().width();
        label->setGeometry(left, 3, width, 22);
        label->setText(QString::fromLatin1(panel.caption));
        left += width + StatusPanelGap;
        *panel.label = label;
    }
}

int TMainForm::statusPanelsWidth() const
{
    return drawingCutoff_->geometry().right() + 1 + StatusPanelMargin;
}

void TMainForm::rebuildRecentMenu()
{
    // An entry may be the one whose click got us here: let it finish first.
    for (QAction *old : std::as_const(recentActions_)) {
        fileMenu_->removeAction(old);
        old->deleteLater();
    }
    recentActions_.clear();
    if (!recentSeparator_) {
        // The list sits between two separators of its own, just above Exit.
        QAction *exit = action(QStringLiteral("Exit1"));
        recentSeparator_ = fileMenu_->insertSeparator(exit);
        recentSeparator_->setObjectName(QStringLiteral("RecentFilesSeparator"));
        recentEnd_ = fileMenu_->insertSeparator(exit);
        recentEnd_->setObjectName(QStringLiteral("RecentFilesEnd"));
    }
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString name = recentFiles_.at(i);
        auto *entry = new QAction(escapedMenuText(name), this);
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(entry, &QAction::triggered, this, [this, name] { PFormSettings1MRUClick(name); });
        fileMenu_->insertAction(recentEnd_, entry);
        recentActions_.append(entry);
    }
    recentSeparator_->setVisible(!recentActions_.isEmpty());
    recentEnd_->setVisible(!recentActions_.isEmpty());
}

void TMainForm::addRecentFile(const QString &name)
{
    recentFiles_ = withRecentFile(recentFiles_, name);
    writeRecentFiles(mainSettings(), recentFiles_);
    rebuildRecentMenu();
}

void TMainForm::setFileCommandsEnabled(bool enabled)
{
    for (QMenu *menu : {editMenu_, statisticsMenu_, playMenu_})
        menu->menuAction()->setEnabled(enabled);
}

void TMainForm::setToolbarButtonsEnabled(bool enabled)
{
    for (auto it = speedButtons_.cbegin(); it != speedButtons_.cend(); ++it)
        if (needsOpenFile(it.key()))
            it.value()->setEnabled(enabled);
}

void TMainForm::showHotCutoff()
{
    hotCutoff_->setText(QStringLiteral("Hot Number Cutoff: %1").arg(state_.hotNumberCutoff()));
}

void TMainForm::writeStatusPanels()
{
    if (!state_.isOpen())
        return;
    totDrawings_->setText(QStringLiteral("Total Drawings: %1").arg(state_.totalDrawings()));
    drawingCutoff_->setText(QStringLiteral("Drawing Cutoff: %1").arg(state_.drawingCutoff()));
    lastDrawing_->setText(lastDrawingLabel_ + state_.lastDrawingDate());
}

void TMainForm::UpdateStatusPanels(const QString &lastDrawingLabel)
{
    lastDrawingLabel_ = lastDrawingLabel;
    state_.updateStatusPanels();
    writeStatusPanels();
}

void TMainForm::applyCommandStates(OpenKind kind)
{
    const CommandStates states = commandStatesFor(state_.lottoInfo().GameType, kind);
    setFileCommandsEnabled(true);
    if (states.enableToolbarFirst)
        setToolbarButtonsEnabled(true);
    for (const char *name : {"RepeatingPairs1", "RepeatingTriples1", "DrawingSummary1", "SmartPick1"})
        action(QString::fromLatin1(name))->setEnabled(states.pairsTriplesSummarySmart);
    for (const int button : {6, 7, 10, 14})
        speedButton(button)->setEnabled(states.pairsTriplesSummarySmart);
    if (states.applyLuckyDayRule) {
        action(QStringLiteral("HitSequence1"))->setEnabled(states.hitSequence);
        speedButton(9)->setEnabled(states.hitSequence);
    }
}

void TMainForm::enterNoFileState()
{
    setFileCommandsEnabled(false);
    setToolbarButtonsEnabled(false);
    setWindowTitle(QStringLiteral("Tallyvane"));
    totDrawings_->setText(QStringLiteral("Total Drawings:"));
    lastDrawing_->setText(QStringLiteral("Last Drawing:"));
    drawingCutoff_->setText(QStringLiteral("Drawing Cutoff:"));
}

bool TMainForm::OpenDrawingFile(const QString &name, OpenPath path, OpenKind kind, const QString &lastDrawingLabel,
                                const std::function<QString(const QString &)> &missingMessage)
{
    const QString previousLabel = lastDrawingLabel_;
    lastDrawingLabel_ = lastDrawingLabel;
    const DrawingFileState::OpenResult result = state_.openDrawingFile(name, path);
    if (!result.opened) {
        lastDrawingLabel_ = previousLabel;
        if (!result.missingFile.isEmpty())
            services_.dialogs->information(this, missingMessage(result.missingFile));
        else
            services_.dialogs->error(this, result.error);
        return false;
    }
    // A browsed name is listed the way the file dialog of old spelled it.
    addRecentFile(kind == OpenKind::Browse ? bareFileName(name).toUpper() : bareFileName(name));
    setWindowTitle(QStringLiteral("Tallyvane - ") + state_.lottoInfo().Description);
    UpdateStatusPanels(lastDrawingLabel);
    applyCommandStates(kind);
    return true;
}

void TMainForm::drawingsChanged()
{
    UpdateStatusPanels(LastDrawLabel);
}

bool TMainForm::openChosenDrawingFile(const QString &name, const MissingFileMessage &missingMessage)
{
    return OpenDrawingFile(name, OpenPath::OpenDialog, OpenKind::OpenDialogOk, LastDrawingLabel, missingMessage);
}

bool TMainForm::openBrowsedDrawingFile(const QString &name, const MissingFileMessage &missingMessage)
{
    return OpenDrawingFile(name, OpenPath::Browse, OpenKind::Browse, LastDrawingLabel, missingMessage);
}

void TMainForm::showCreatedDrawingFile()
{
    if (!state_.isOpen()) {
        enterNoFileState();
        return;
    }
    // After a failed create the file open before is open again; both rules
    // describe it as well as they describe a new one.
    setWindowTitle(QStringLiteral("Tallyvane - ") + state_.lottoInfo().Description);
    UpdateStatusPanels(LastDrawingLabel);
    applyCommandStates(OpenKind::NewFile);
}

bool TMainForm::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return handled;
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Some desktops never make a new window active on its own (no window
    // manager, focus-stealing prevention); start-up must run all the same.
    QTimer::singleShot(300, this, [this] {
        if (!activated_)
            FormActivate();
    });
}

void TMainForm::FormActivate()
{
    activated_ = true;
    KeyValueStore &settings = mainSettings();
    const bool runBefore = MainFormSettings::Runbefore.read(settings);

    state_.setHotNumberCutoff(runBefore ? MainFormSettings::Hotcutoff.read(settings) : 10);
    showHotCutoff();

    ShowStatusBar = runBefore ? MainFormSettings::Statusbar.read(settings) : true;
    action(QStringLiteral("StatusBar1"))->setChecked(ShowStatusBar);
    panel2_->setVisible(ShowStatusBar);

    ShowToolbar = runBefore ? MainFormSettings::Toolbar.read(settings) : true;
    action(QStringLiteral("Toolbar1"))->setChecked(ShowToolbar);
    panel1_->setVisible(ShowToolbar);
    if (!runBefore)
        MainFormSettings::Runbefore.write(settings, true);

    const bool homePage = !homePageUrl(MainFormSettings::HomePage.read(settings)).isEmpty();
    action(QStringLiteral("BrindlecastHomePage1"))->setVisible(homePage);

    QString name = MainFormSettings::Lottery.read(settings);
    const QString argument = arguments_.value(0);
    if (name.isEmpty() && argument.isEmpty()) {
        setToolbarButtonsEnabled(false);
        return;
    }
    // Only a bare name is looked up, whatever folder the argument names.
    if (name.isEmpty())
        name = bareFileName(argument);
    if (!OpenDrawingFile(name, OpenPath::StartUp, OpenKind::StartUp, LastDrawLabel, startUpMissingFileMessage))
        setToolbarButtonsEnabled(false);
}

void TMainForm::openWindow(const QString &command)
{
    if (const auto opener = openers_.value(command))
        opener();
}

void TMainForm::resetBonusOption()
{
    if (bonusForm_)
        bonusForm_->setOption(0);
}

// File

void TMainForm::LottoFile1Click()
{
    state_.setCreatingNewFile(true);
    openWindow(QStringLiteral("LottoFile1"));
}

void TMainForm::WheelingSystem1Click()
{
    openWindow(QStringLiteral("WheelingSystem1"));
}

void TMainForm::WinningsFile1Click()
{
    openWindow(QStringLiteral("WinningsFile1"));
}

void TMainForm::Open1Click()
{
    openWindow(QStringLiteral("Open1"));
}

void TMainForm::DeleteLottoFile1Click()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Delete Drawing File");
    options.directory = state_.dataDir();
    options.fileName = QStringLiteral("*.dbf");
    options.filter = QStringLiteral("Lotto Database Files (*.DBF)|*.dbf");
    options.helpTopic = 122;
    const QString path = services_.dialogs->openFile(this, options);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    if (!services_.dialogs->confirmDestructive(this, QStringLiteral("Are you sure you want to delete the file %1?").arg(fileName)))
        return;
    const bool wasOpen = state_.isOpen();
    const DeleteOutcome outcome = state_.deleteDrawingFile(path);
    // The open file was the one chosen: it was closed before its files went.
    if (wasOpen && !state_.isOpen())
        enterNoFileState();
    services_.dialogs->information(this, outcome.message);
}

void TMainForm::DeletePickorGameFile1Click()
{
    FileDialogOptions options = ticketFileDialog(QStringLiteral("Delete Ticket File"), services_.folders.home);
    options.helpTopic = 123;
    const QString path = services_.dialogs->openFile(this, options);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    if (!services_.dialogs->confirmDestructive(this, QStringLiteral("Are you sure you want to delete the file %1?").arg(fileName)))
        return;
    if (QFile::remove(path))
        services_.dialogs->information(this, QStringLiteral("%1 has been deleted.").arg(fileName));
}

void TMainForm::DeleteWheelingSystemFile1Click()
{
    openWindow(QStringLiteral("DeleteWheelingSystemFile1"));
}

void TMainForm::DeleteWinningsfile1Click()
{
    openWindow(QStringLiteral("DeleteWinningsfile1"));
}

void TMainForm::PrintSetup1Click()
{
    services_.dialogs->printerSetup(this);
}

void TMainForm::PFormSettings1MRUClick(const QString &name)
{
    addRecentFile(name);
    OpenDrawingFile(name, OpenPath::RecentList, OpenKind::RecentList, LastDrawingLabel, startUpMissingFileMessage);
}

void TMainForm::Exit1Click()
{
    close();
}

// Edit

void TMainForm::Drawings1Click()
{
    openWindow(QStringLiteral("Drawings1"));
}

void TMainForm::ImportDrawings1Click()
{
    openWindow(QStringLiteral("ImportDrawings1"));
}

void TMainForm::UpdateDrawings1Click()
{
    openWindow(QStringLiteral("UpdateDrawings1"));
}

void TMainForm::LotteryInfo1Click()
{
    state_.setCreatingNewFile(false);
    openWindow(QStringLiteral("LotteryInfo1"));
}

void TMainForm::Tickets1Click()
{
    openWindow(QStringLiteral("Tickets1"));
}

void TMainForm::Wheels1Click()
{
    openWindow(QStringLiteral("Wheels1"));
}

void TMainForm::Winnings1Click()
{
    openWindow(QStringLiteral("Winnings1"));
}

void TMainForm::SearchDrawings1Click()
{
    if (!printOptions_)
        return;
    printOptions_->SearchRangeMode = true;
    printOptions_->setWindowTitle(QStringLiteral("Search Drawings Options"));
    printOptions_->setControlTopics(220, 221, 222, 223, 224, 225);
    if (printOptions_->exec() == QDialog::Accepted)
        openWindow(QStringLiteral("SearchDrawings1"));
}

// Statistics

void TMainForm::DrawingSummary1Click()
{
    SummaryDrawings = summaryDrawingsFor(state_.drawingCutoff(), state_.totalDrawings(), state_.hotNumberCutoff());
    if (SummaryDrawings <= 0) {
        services_.dialogs->information(this, NotEnoughSummaryDrawingsMessage);
        return;
    }
    resetBonusOption();
    openWindow(QStringLiteral("DrawingSummary1"));
}

void TMainForm::HitSequence1Click()
{
    resetBonusOption();
    openWindow(QStringLiteral("HitSequence1"));
}

void TMainForm::NumberStatistics1Click()
{
    if (state_.drawingCutoff() == 0) {
        services_.dialogs->information(this, DrawingCutoffZeroMessage);
        return;
    }
    resetBonusOption();
    openWindow(QStringLiteral("NumberStatistics1"));
}

void TMainForm::RepeatingPairs1Click()
{
    PairsMode = true;
    TriplesMode = false;
    openWindow(QStringLiteral("RepeatingPairs1"));
}

void TMainForm::RepeatingTriples1Click()
{
    PairsMode = false;
    TriplesMode = true;
    openWindow(QStringLiteral("RepeatingTriples1"));
}

void TMainForm::SkipandHit1Click()
{
    resetBonusOption();
    openWindow(QStringLiteral("SkipandHit1"));
}

// Play

void TMainForm::SmartPick1Click()
{
    openWindow(QStringLiteral("SmartPick1"));
}

void TMainForm::FavoriteNumbers1Click()
{
    openWindow(QStringLiteral("FavoriteNumbers1"));
}

void TMainForm::RandomNumbers1Click()
{
    openWindow(QStringLiteral("RandomNumbers1"));
}

void TMainForm::CheckTickets1Click()
{
    openWindow(QStringLiteral("CheckTickets1"));
}

// Options

void TMainForm::DrawingCutoff1Click()
{
    TSetForm form(services_, this);
    if (state_.drawingCutoff() > 50)
        services_.dialogs->information(
            this, QStringLiteral("If you have more than 50 drawings in your database, we recommend that you set the "
                                 "Drawing Cutoff to 50. The  program will then only include the last 50 drawings "
                                 "when it does a statistical analysis and will be able to easily pick up short term "
                                 "trends."));
    form.setWindowTitle(QStringLiteral("Drawing Cutoff"));
    form.setLabel(QStringLiteral("Drawing Cutoff:"));
    form.setHelpTopics(343, 344, 345);
    form.setRange(0, state_.totalDrawings());
    form.setValue(state_.drawingCutoff());
    if (form.exec() != QDialog::Accepted)
        return;
    state_.setDrawingCutoff(form.value());
    drawingCutoff_->setText(QStringLiteral("Drawing Cutoff: %1").arg(state_.drawingCutoff()));
}

void TMainForm::SetOptions1Click()
{
    TSetForm form(services_, this);
    form.setWindowTitle(QStringLiteral("Hot Number Cutoff"));
    form.setLabel(QStringLiteral("Hot Number Cutoff:"));
    form.setHelpTopics(346, 347, 348);
    if (state_.totalDrawings() > state_.hotNumberCutoff())
        form.setRange(0, state_.totalDrawings());
    else
        form.setRange(0, 0);
    form.setValue(state_.hotNumberCutoff());
    if (form.exec() != QDialog::Accepted)
        return;
    state_.setHotNumberCutoff(form.value());
    showHotCutoff();
}

void TMainForm::SetInternetAccess1Click()
{
}

void TMainForm::StatusBar1Click()
{
    ShowStatusBar = !ShowStatusBar;
    action(QStringLiteral("StatusBar1"))->setChecked(ShowStatusBar);
    panel2_->setVisible(ShowStatusBar);
}

void TMainForm::Toolbar1Click()
{
    ShowToolbar = !ShowToolbar;
    action(QStringLiteral("Toolbar1"))->setChecked(ShowToolbar);
    panel1_->setVisible(ShowToolbar);
}

void TMainForm::SaveSettingsonExit1Click()
{
    saveSettingsOnExit_ = !saveSettingsOnExit_;
    action(QStringLiteral("SaveSettingsonExit1"))->setChecked(saveSettingsOnExit_);
}

// Help

void TMainForm::SearchforHelpOn1Click()
{
    services_.help->showContents(ProgramHelpFile);
}

void TMainForm::Tutorial1Click()
{
    services_.help->showContents(TutorialHelpFile);
}

void TMainForm::BrindlecastHomePage1Click()
{
    const QUrl url = homePageUrl(MainFormSettings::HomePage.read(mainSettings()));
    if (url.isEmpty() || !services_.help->openWebPage(url))
        services_.dialogs->information(this, QStringLiteral("Could not find Web Browser."));
}

void TMainForm::About1Click()
{
    TAboutForm about(services_, this);
    about.exec();
}

// Exit

void TMainForm::PFormSettings1PreSave()
{
    state_.closeFile();
    if (saveSettingsOnExit_) {
        KeyValueStore &settings = mainSettings();
        MainFormSettings::Hotcutoff.write(settings, state_.hotNumberCutoff());
        MainFormSettings::Statusbar.write(settings, ShowStatusBar);
        MainFormSettings::Toolbar.write(settings, ShowToolbar);
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        PFormSettings1PreSave();
    }
    event->accept();
    QMainWindow::closeEvent(event);
    emit closed();
}

bool TMainForm::saveScreenshot(const QString &path)
{
    // The window system draws the title bar, so the picture gets one of its
    // own to show the caption.
    const QPixmap body = grab();
    constexpr int TitleHeight = 30;
    QImage image(body.width(), body.height() + TitleHeight, QImage::Format_ARGB32);
    image.fill(QColor(0x2d, 0x4a, 0x68));
    QPainter painter(&image);
    windowIcon().paint(&painter, QRect(6, 5, 20, 20));
    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(32, 0, image.width() - 40, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
    painter.drawPixmap(0, TitleHeight, body);
    painter.end();
    return image.save(path, "PNG");
}

} // namespace tallyvane
