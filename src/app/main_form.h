#pragma once

#include "app/command_states.h"
#include "lottery/drawing_file_host.h"
#include "lottery/drawing_state.h"
#include "platform/ui_services.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace tallyvane {

class TBonusForm;
class TPrintOptions;
class WindowPlacement;

// The main window: owns the open drawing file, shows its totals in the status
// bar and offers every command through the menus and the toolbar. Every other
// window is a modal dialog one of its commands opens.
class TMainForm : public QMainWindow, public DrawingFileHost {
    Q_OBJECT

public:
    // `arguments` are the program's command-line arguments after the program name.
    TMainForm(const UiServices &services, QStringList arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The two dialogs that live for the whole run; created after this window.
    void attachSharedDialogs(TPrintOptions *printOptions, TBonusForm *bonusForm);
    TPrintOptions *printOptions() const { return printOptions_; }
    TBonusForm *bonusForm() const { return bonusForm_; }

    DrawingFileState &state() { return state_; }

    // What the lottery dialogs ask of the window owning the open file.
    DrawingFileState &drawingFile() override { return state_; }
    KeyValueStore &mainSettings() override;
    bool openChosenDrawingFile(const QString &name, const MissingFileMessage &missingMessage) override;
    bool openBrowsedDrawingFile(const QString &name, const MissingFileMessage &missingMessage) override;
    void showCreatedDrawingFile() override;
    void drawingsChanged() override;
    const UiServices &services() const { return services_; }

    // The windows of the commands register here by the command's menu item
    // name ("NumberStatistics1"); a command whose window has no opener does
    // nothing after its own checks.
    void setWindowOpener(const QString &command, std::function<void()> opener);

    // Values the analysis windows read when a command opens them.
    bool PairsMode = false;
    bool TriplesMode = false;
    int SummaryDrawings = 0;
    bool ShowStatusBar = true;
    bool ShowToolbar = true;

    // Makes `name` (a bare ".DBF" name in the data folder) the open drawing
    // file. A missing file is reported with `missingMessage` (given the
    // missing file's name); a table that cannot be opened with the table
    // layer's message. On failure the file open before stays open.
    bool OpenDrawingFile(const QString &name, OpenPath path, OpenKind kind, const QString &lastDrawingLabel,
                         const std::function<QString(const QString &)> &missingMessage);
    // Writes the totals of the open file into the status panels.
    void UpdateStatusPanels(const QString &lastDrawingLabel);
    // Menus, toolbar and caption after a file was opened or created.
    void applyCommandStates(OpenKind kind);
    // Back to how the window looks with no file open.
    void enterNoFileState();

    void addRecentFile(const QString &name);

    // The menu item or the toolbar button of that name.
    QAction *action(const QString &name) const;
    QToolButton *speedButton(int number) const;

    // Saves a picture of the window to `path` (the run script's screenshot).
    bool saveScreenshot(const QString &path);

signals:
    // The window was closed and the settings written: the program ends.
    void closed();

public slots:
    void FormActivate();

    void LottoFile1Click();
    void WheelingSystem1Click();
    void WinningsFile1Click();
    void Open1Click();
    void DeleteLottoFile1Click();
    void DeletePickorGameFile1Click();
    void DeleteWheelingSystemFile1Click();
    void DeleteWinningsfile1Click();
    void PrintSetup1Click();
    void PFormSettings1MRUClick(const QString &name);
    void Exit1Click();

    void Drawings1Click();
    void ImportDrawings1Click();
    void UpdateDrawings1Click();
    void LotteryInfo1Click();
    void Tickets1Click();
    void Wheels1Click();
    void Winnings1Click();
    void SearchDrawings1Click();

    void DrawingSummary1Click();
    void HitSequence1Click();
    void NumberStatistics1Click();
    void RepeatingPairs1Click();
    void RepeatingTriples1Click();
    void SkipandHit1Click();

    void SmartPick1Click();
    void FavoriteNumbers1Click();
    void RandomNumbers1Click();
    void CheckTickets1Click();

    void DrawingCutoff1Click();
    void SetOptions1Click();
    void SetInternetAccess1Click();
    void StatusBar1Click();
    void Toolbar1Click();
    void SaveSettingsonExit1Click();

    void SearchforHelpOn1Click();
    void Tutorial1Click();
    void BrindlecastHomePage1Click();
    void About1Click();

    // Run just before the settings are written at exit.
    void PFormSettings1PreSave();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    // From the window's left edge to the right margin of the last status panel.
    int statusPanelsWidth() const;
    void rebuildRecentMenu();
    void openWindow(const QString &command);
    void resetBonusOption();
    void setFileCommandsEnabled(bool enabled);
    void setToolbarButtonsEnabled(bool enabled);
    void showHotCutoff();
    void writeStatusPanels();

    UiServices services_;
    QStringList arguments_;
    DrawingFileState state_;
    std::unique_ptr<KeyValueStore> mainSettings_;
    TPrintOptions *printOptions_ = nullptr;
    TBonusForm *bonusForm_ = nullptr;
    QHash<QString, std::function<void()>> openers_;
    QHash<QString, QAction *> actions_;
    QHash<int, QToolButton *> speedButtons_;
    QMenu *fileMenu_ = nullptr;
    QMenu *editMenu_ = nullptr;
    QMenu *statisticsMenu_ = nullptr;
    QMenu *playMenu_ = nullptr;
    QList<QAction *> recentActions_;
    QAction *recentSeparator_ = nullptr;
    QAction *recentEnd_ = nullptr;
    QStringList recentFiles_;
    QWidget *panel1_ = nullptr;
    QLabel *image1_ = nullptr;
    QFrame *panel2_ = nullptr;
    QLabel *totDrawings_ = nullptr;
    QLabel *lastDrawing_ = nullptr;
    QLabel *hotCutoff_ = nullptr;
    QLabel *drawingCutoff_ = nullptr;
    QString lastDrawingLabel_ = QStringLiteral("Last Drawing: ");
    bool saveSettingsOnExit_ = true;
    bool activated_ = false;
    bool closed_ = false;
};

} // namespace tallyvane
