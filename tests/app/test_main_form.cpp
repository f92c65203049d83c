// The main window driven as a player would: start-up, open paths, command
// states, options, recently used files, deleting files and exit.

#include "app/main_form.h"

#include "app/main_settings.h"
#include "app/set_form.h"
#include "dialogs/print_options.h"
#include "lottery/game_catalog.h"
#include "stats/bonus_form.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace tallyvane {
namespace {

using test::dailyDrawings;
using test::lottoGame;
using test::makeDrawingFile;

TLottoInfo game(int gameType, const QString &description)
{
    TLottoInfo info = lottoGame(5, 39);
    info.GameType = gameType;
    info.Description = description;
    return info;
}

class MainFormTest : public test::MainWindowTest {
protected:
    // The analysis windows come later; record which command opened one.
    void beforeActivation(TMainForm &form) override
    {
        for (const char *command : {"NumberStatistics1", "DrawingSummary1", "SearchDrawings1", "HitSequence1",
                                    "SkipandHit1", "RepeatingPairs1"})
            form.setWindowOpener(QString::fromLatin1(command),
                                 [this, command] { opened_ << QString::fromLatin1(command); });
    }

    bool actionEnabled(const char *name) { return form_->action(QString::fromLatin1(name))->isEnabled(); }
    bool menuEnabled(const char *title)
    {
        for (QAction *menu : form_->menuBar()->actions())
            if (menu->text() == QString::fromLatin1(title))
                return menu->isEnabled();
        ADD_FAILURE() << "no menu " << title;
        return false;
    }
    QList<int> disabledButtons()
    {
        QList<int> numbers;
        for (int number = 1; number <= 17; ++number)
            if (!form_->speedButton(number)->isEnabled())
                numbers << number;
        return numbers;
    }
    QStringList opened_;
};

// What the player sees in a menu: captions, and "-" for a separator (hidden
// items left out, runs of separators shown as one).
QStringList visibleItems(const QMenu *menu)
{
    QStringList items;
    for (QAction *item : menu->actions()) {
        if (!item->isVisible())
            continue;
        if (!item->isSeparator())
            items << item->text();
        else if (!items.isEmpty() && items.last() != QLatin1String("-"))
            items << QStringLiteral("-");
    }
    if (!items.isEmpty() && items.last() == QLatin1String("-"))
        items.removeLast();
    return items;
}

const QList<int> FileButtons = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST_F(MainFormTest, FirstRunUsesDefaultsAndRecordsThatItHasRun)
{
    TMainForm &form = start();
    EXPECT_EQ(panel("HotCutoff"), QStringLiteral("Hot Number Cutoff: 10"));
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings:"));
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("Panel1"))->isVisibleTo(&form));
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("Panel2"))->isVisibleTo(&form));
    EXPECT_TRUE(form.action(QStringLiteral("StatusBar1"))->isChecked());
    EXPECT_TRUE(form.action(QStringLiteral("SaveSettingsonExit1"))->isChecked());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallyvane"));
    // No file: only File, Options and Help work.
    EXPECT_FALSE(menuEnabled("&Edit"));
    EXPECT_FALSE(menuEnabled("&Statistics"));
    EXPECT_FALSE(menuEnabled("&Play"));
    EXPECT_EQ(disabledButtons(), FileButtons);

    form.close();
    EXPECT_EQ(mainSettings().value(QStringLiteral("Runbefore")), QStringLiteral("true"));
    EXPECT_EQ(mainSettings().value(QStringLiteral("Hotcutoff")), QStringLiteral("10"));
}

TEST_F(MainFormTest, MenusAndToolbarFollowTheCommandTable)
{
    TMainForm &form = start();
    const struct {
        const char *name;
        const char *caption;
        const char *shortcut;
    } items[] = {
        {"Open1", "&Open Drawing File...", "Ctrl+O"},
        {"DeleteLottoFile1", "D&elete  Drawing File...", ""},
        {"Exit1", "E&xit", "Ctrl+X"},
        {"Drawings1", "&Drawings...", "Ctrl+D"},
        {"CheckTickets1", "&Check Tickets...", "Ctrl+C"},
        {"SearchforHelpOn1", "&Tallyvane Help Topics...", "F1"},
        {"SaveSettingsonExit1", "Save Settings on &Exit", ""},
    };
    for (const auto &item : items) {
        QAction *action = form.action(QString::fromLatin1(item.name));
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.shortcut)) << item.name;
    }
    const auto menu = [&form](const char *name) {
        return visibleItems(form.findChild<QMenu *>(QString::fromLatin1(name)));
    };
    EXPECT_EQ(menu("FileMenu"),
              (QStringList{"&New", "&Open Drawing File...", "-", "D&elete  Drawing File...", "&Delete Ticket File...",
                           "De&lete Wheeling System File...", "Delete &Winnings file...", "-", "P&rint Setup...",
                           "E&xit"}));
    EXPECT_EQ(menu("NewMenu"), (QStringList{"Drawing File...", "Wheeling System File...", "Winnings File..."}));
    EXPECT_EQ(menu("EditMenu"), (QStringList{"&Drawings...", "&Import Drawings...", "&Update Drawings...",
                                             "&Lottery Info...", "&Tickets...", "&Wheeling System...", "Wi&nnings...",
                                             "-", "&Search Drawings..."}));
    EXPECT_EQ(menu("StatisticsMenu"),
              (QStringList{"Draw&ing Summary Chart/Graph", "&Hit Sequence Chart/Graph",
                           "&Number Statistics Chart/Frequency Graph", "Repeating &Pairs Chart",
                           "Repeating &Triples Chart", "&Skip and Hit Chart/Graph"}));
    EXPECT_EQ(menu("PlayMenu"), (QStringList{"&Smart Numbers...", "&Favorite Numbers...", "&Random Numbers...", "-",
                                             "&Check Tickets..."}));
    EXPECT_EQ(menu("OptionsMenu"), (QStringList{"&Drawing Cutoff...", "&Hot Number Cutoff...", "-", "&Status Bar",
                                                "&Toolbar", "-", "Save Settings on &Exit"}));
    EXPECT_EQ(menu("HelpMenu"), (QStringList{"&Tallyvane Help Topics...", "T&utorial", "-", "&About Tallyvane..."}));
    EXPECT_FALSE(form.action(QStringLiteral("SetInternetAccess1"))->isVisible());
    EXPECT_FALSE(form.action(QStringLiteral("BrindlecastHomePage1"))->isVisible()) << "no home page set";

    const struct {
        int number;
        int left;
        const char *hint;
    } buttons[] = {{1, 8, "Open Drawing File"}, {18, 83, "Update Drawings"}, {11, 108, "Edit Winnings"},
                   {9, 323, "Hit Sequence Chart/Graph"}, {4, 465, "Exit Tallyvane"}};
    for (const auto &button : buttons) {
        QToolButton *tool = form.speedButton(button.number);
        EXPECT_EQ(tool->geometry(), QRect(button.left, 8, 25, 25));
        EXPECT_EQ(tool->toolTip(), QString::fromLatin1(button.hint));
        EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(MainFormTest, StartUpOpensTheAutomaticFileOrElseTheCommandLineFile)
{
    makeFile(QStringLiteral("PB545"), game(8, QStringLiteral("Powerball")), 30);
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 12);

    start({QStringLiteral("PB545.DBF")});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Powerball"));
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 30"));
    EXPECT_TRUE(panel("LastDrawing").startsWith(QStringLiteral("Last Draw: ")));
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 30"));
    EXPECT_TRUE(menuEnabled("&Statistics"));
    EXPECT_TRUE(disabledButtons().isEmpty());

    // A set automatic file wins over the argument; an argument's folder is ignored.
    MainFormSettings::Lottery.write(*std::make_unique<GroupKeyValueStore>(fixture_.settings, MainFormSettings::Group),
                                    QStringLiteral("FL653.DBF"));
    restart({QStringLiteral("PB545.DBF")});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Florida Lotto"));

    mainSettings().setValue(QStringLiteral("Lottery"), QString());
    restart({QStringLiteral("../../elsewhere/FL653.DBF")});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Florida Lotto"));
}

TEST_F(MainFormTest, StartUpWithAMissingInfoFileReportsItAndStaysWithoutAFile)
{
    makeFile(QStringLiteral("PB545"), game(8, QStringLiteral("Powerball")), 5);
    ASSERT_TRUE(QFile::remove(dataDir() + QStringLiteral("/PB545.INF")));
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("PB545.DBF"));

    start();
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{QStringLiteral("Could not find the file PB545.INF.")});
    EXPECT_FALSE(form_->state().isOpen());
    EXPECT_FALSE(menuEnabled("&Edit"));
    EXPECT_EQ(disabledButtons(), FileButtons);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane"));
}

// A drawing file from elsewhere that does not fit its game is refused at
// start-up with what is wrong, and nothing of it is touched.
TEST_F(MainFormTest, StartUpWithATableThatDoesNotFitItsGameReportsItAndTouchesNothing)
{
    makeFile(QStringLiteral("PB545"), game(8, QStringLiteral("Powerball")), 5);
    const QString table = dataDir() + QStringLiteral("/PB545.DBF");
    QByteArray bytes = test::fileBytes(table);
    bytes[32 + 32 + 16] = char(20); // P1 20 characters wide, the record length to match
    bytes[10] = char(quint8(bytes[10]) + 18);
    test::writeFileBytes(table, bytes);
    const QByteArray index = test::fileBytes(dataDir() + QStringLiteral("/PB545.NSX"));
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("PB545.DBF"));

    start();
    EXPECT_EQ(fixture_.dialogs.messages(),
              QStringList{QStringLiteral("PB545.DBF is not a drawing file of this game: P1 is a field of type C and "
                                         "width 20; drawing numbers take text fields of width 1 to 3.")});
    EXPECT_FALSE(form_->state().isOpen());
    EXPECT_EQ(test::fileBytes(table), bytes);
    EXPECT_EQ(test::fileBytes(dataDir() + QStringLiteral("/PB545.NSX")), index);
}

TEST_F(MainFormTest, CommandStatesFollowTheGameAndTheWayTheFileWasOpened)
{
    makeFile(QStringLiteral("CAD"), game(kGameTypeDecco, QStringLiteral("California Decco")), 5);
    makeFile(QStringLiteral("DEQ"), game(kGameTypeQuinto, QStringLiteral("Quinto")), 5);
    makeFile(QStringLiteral("NYL"), game(kGameTypeLuckyDay, QStringLiteral("Lucky Day")), 5);
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 5);
    start();

    auto cardItemsEnabled = [this] {
        const bool menu = actionEnabled("RepeatingPairs1") && actionEnabled("RepeatingTriples1")
            && actionEnabled("DrawingSummary1") && actionEnabled("SmartPick1");
        const bool buttons = form_->speedButton(6)->isEnabled() && form_->speedButton(7)->isEnabled()
            && form_->speedButton(10)->isEnabled() && form_->speedButton(14)->isEnabled();
        EXPECT_EQ(menu, buttons);
        return menu;
    };
    auto open = [this](const char *name, OpenKind kind) {
        const OpenPath path = kind == OpenKind::RecentList ? OpenPath::RecentList : OpenPath::OpenDialog;
        ASSERT_TRUE(form_->OpenDrawingFile(QString::fromLatin1(name), path, kind, QStringLiteral("Last Drawing: "),
                                           startUpMissingFileMessage));
    };

    // Card games lose the pairs, triples, summary and smart numbers on every path.
    for (const OpenKind kind : {OpenKind::OpenDialogOk, OpenKind::Browse, OpenKind::RecentList}) {
        open("CAD.DBF", kind);
        EXPECT_FALSE(cardItemsEnabled());
        open("FL653.DBF", kind);
        EXPECT_TRUE(cardItemsEnabled());
        open("DEQ.DBF", kind);
        EXPECT_FALSE(cardItemsEnabled());
    }

    // The lucky day rule is applied by the dialog's OK only: the recently used
    // list afterwards enables the button and leaves the menu item as it was.
    open("NYL.DBF", OpenKind::OpenDialogOk);
    EXPECT_FALSE(actionEnabled("HitSequence1"));
    EXPECT_FALSE(form_->speedButton(9)->isEnabled());
    open("FL653.DBF", OpenKind::RecentList);
    EXPECT_FALSE(actionEnabled("HitSequence1"));
    EXPECT_TRUE(form_->speedButton(9)->isEnabled());
    open("NYL.DBF", OpenKind::Browse);
    EXPECT_TRUE(form_->speedButton(9)->isEnabled());
    open("FL653.DBF", OpenKind::OpenDialogOk);
    EXPECT_TRUE(actionEnabled("HitSequence1"));
}

TEST_F(MainFormTest, StartUpAppliesTheCardGameRuleOnly)
{
    makeFile(QStringLiteral("CAD"), game(kGameTypeDecco, QStringLiteral("California Decco")), 5);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("CAD.DBF"));
    start();
    EXPECT_FALSE(actionEnabled("SmartPick1"));
    EXPECT_FALSE(form_->speedButton(14)->isEnabled());
    EXPECT_TRUE(form_->speedButton(2)->isEnabled());

    makeFile(QStringLiteral("NYL"), game(kGameTypeLuckyDay, QStringLiteral("Lucky Day")), 5);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("NYL.DBF"));
    restart();
    EXPECT_TRUE(actionEnabled("HitSequence1"));
    EXPECT_TRUE(form_->speedButton(9)->isEnabled());
}

TEST_F(MainFormTest, AnalysisCommandsCheckTheirDrawingCounts)
{
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 12);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("FL653.DBF"));
    start();

    // 12 drawings and a hot number cutoff of 12 leave none for the summary.
    form_->state().setHotNumberCutoff(12);
    form_->bonusForm()->setOption(2);
    form_->DrawingSummary1Click();
    EXPECT_EQ(fixture_.dialogs.messages().value(0),
              QStringLiteral("There are not enough drawings in your drawing file for the Drawing Summary Chart."));
    EXPECT_EQ(form_->bonusForm()->option(), 2) << "nothing reset when the command stops";

    form_->state().setHotNumberCutoff(10);
    form_->DrawingSummary1Click();
    EXPECT_EQ(form_->SummaryDrawings, 2);
    EXPECT_EQ(form_->bonusForm()->option(), 0);

    form_->state().setDrawingCutoff(0);
    form_->NumberStatistics1Click();
    EXPECT_EQ(fixture_.dialogs.messages().value(1),
              QStringLiteral("The Drawing Cutoff value must be greater than zero. To Change the value, select Drawing "
                             "Cutoff in the Options menu. If you have more than 50 drawings in your database, we "
                             "recommend that you set the Drawing Cutoff to 50."));
    EXPECT_EQ(opened_, QStringList{QStringLiteral("DrawingSummary1")});

    form_->RepeatingPairs1Click();
    EXPECT_TRUE(form_->PairsMode);
    EXPECT_FALSE(form_->TriplesMode);
}

TEST_F(MainFormTest, SearchDrawingsAsksForTheRangeFirst)
{
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 12);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("FL653.DBF"));
    start();

    QString caption;
    test::whenModal([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    });
    form_->SearchDrawings1Click();
    EXPECT_EQ(caption, QStringLiteral("Search Drawings Options"));
    EXPECT_TRUE(form_->printOptions()->SearchRangeMode);
    EXPECT_TRUE(opened_.isEmpty());

    test::whenModal([&](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    form_->SearchDrawings1Click();
    EXPECT_EQ(opened_, QStringList{QStringLiteral("SearchDrawings1")});
}

// Each status panel holds its longest text whole, whichever digits it shows:
// seven-digit counts and a full date after the longer "Last Drawing: " label.
TEST_F(MainFormTest, StatusPanelsHoldTheirLongestTexts)
{
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 12);
    start();
    form_->PFormSettings1MRUClick(QStringLiteral("FL653.DBF"));
    ASSERT_TRUE(panel("LastDrawing").startsWith(QStringLiteral("Last Drawing: ")));

    const struct {
        const char *name;
        QString pattern; // '#' stands for a digit
    } panels[] = {
        {"TotDrawings", QStringLiteral("Total Drawings: #######")},
        {"LastDrawing", QStringLiteral("Last Drawing: ##/##/####")},
        {"HotCutoff", QStringLiteral("Hot Number Cutoff: #######")},
        {"DrawingCutoff", QStringLiteral("Drawing Cutoff: #######")},
    };
    int previousRight = 0;
    for (const auto &p : panels) {
        auto *label = form_->findChild<QLabel *>(QString::fromLatin1(p.name));
        ASSERT_NE(label, nullptr) << p.name;
        EXPECT_LE(label->sizeHint().width(), label->width()) << p.name << ": " << qPrintable(label->text());
        for (char digit = '0'; digit <= '9'; ++digit) {
            label->setText(QString(p.pattern).replace(QLatin1Char('#'), QLatin1Char(digit)));
            EXPECT_LE(label->sizeHint().width(), label->width()) << qPrintable(label->text());
        }
        EXPECT_GT(label->x(), previousRight) << p.name << " overlaps the panel before it";
        previousRight = label->geometry().right();
    }
    EXPECT_LT(previousRight, form_->width()) << "the window opens wide enough for every panel";
    // A narrower size, as an older layout remembered it, cannot cut them.
    form_->resize(500, form_->height());
    EXPECT_LT(previousRight, form_->width());
}

TEST_F(MainFormTest, CutoffDialogsLimitTheValueByTheDrawingCount)
{
    makeFile(QStringLiteral("EMPTY"), game(7, QStringLiteral("Empty")), 0);
    makeFile(QStringLiteral("EIGHT"), game(7, QStringLiteral("Eight")), 8);
    makeFile(QStringLiteral("THIRTY"), game(7, QStringLiteral("Thirty")), 30);
    makeFile(QStringLiteral("MANY"), game(7, QStringLiteral("Many")), 120);
    start();
    auto typeIntoCutoff = [](const QString &value) {
        test::whenModal([value](QWidget *dialog) {
            auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("HotCutoff"));
            spin->selectAll();
            QTest::keyClicks(spin, value);
            QTest::keyClick(spin, Qt::Key_Return);
        });
    };
    auto open = [this](const char *name) {
        form_->PFormSettings1MRUClick(QString::fromLatin1(name));
    };

    // 8 drawings and a hot cutoff of 10: no limit.
    open("EIGHT.DBF");
    typeIntoCutoff(QStringLiteral("99"));
    form_->SetOptions1Click();
    EXPECT_EQ(form_->state().hotNumberCutoff(), 99);
    EXPECT_EQ(panel("HotCutoff"), QStringLiteral("Hot Number Cutoff: 99"));

    // 30 drawings: a typed 40 becomes 30.
    form_->state().setHotNumberCutoff(10);
    open("THIRTY.DBF");
    typeIntoCutoff(QStringLiteral("40"));
    form_->SetOptions1Click();
    EXPECT_EQ(form_->state().hotNumberCutoff(), 30);

    // 120 drawings: the cutoff starts at 50 and the advice comes only above 50.
    open("MANY.DBF");
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 50"));
    typeIntoCutoff(QStringLiteral("80"));
    form_->DrawingCutoff1Click();
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 80"));
    EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());
    typeIntoCutoff(QStringLiteral("200"));
    form_->DrawingCutoff1Click();
    EXPECT_EQ(fixture_.dialogs.messages(),
              QStringList{QStringLiteral(
                  "If you have more than 50 drawings in your database, we recommend that you set the Drawing "
                  "Cutoff to 50. The  program will then only include the last 50 drawings when it does a "
                  "statistical analysis and will be able to easily pick up short term trends.")});
    EXPECT_EQ(form_->state().drawingCutoff(), 120);

    // An empty file sets no limit, and the value stays until the next open.
    open("EMPTY.DBF");
    typeIntoCutoff(QStringLiteral("30"));
    form_->DrawingCutoff1Click();
    EXPECT_EQ(form_->state().drawingCutoff(), 30);
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 30"));
    open("EMPTY.DBF");
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 0"));
}

TEST_F(MainFormTest, ExitSavesTheGuardedValuesOnlyWhenAsked)
{
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 40);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("FL653.DBF"));
    start();
    form_->Toolbar1Click();
    form_->close();

    // Hidden toolbar kept across the restart.
    TMainForm &form = start();
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("Panel1"))->isVisibleTo(&form));
    EXPECT_FALSE(form.action(QStringLiteral("Toolbar1"))->isChecked());

    // Unchecked: the hot cutoff of 15 is not kept, the file list and the automatic file are.
    form.SaveSettingsonExit1Click();
    EXPECT_FALSE(form.action(QStringLiteral("SaveSettingsonExit1"))->isChecked());
    form.state().setHotNumberCutoff(15);
    form.Toolbar1Click();
    form.close();
    EXPECT_EQ(mainSettings().value(QStringLiteral("Hotcutoff")), QStringLiteral("10"));
    EXPECT_EQ(mainSettings().value(QStringLiteral("Toolbar")), QStringLiteral("false"));
    EXPECT_EQ(mainSettings().value(QStringLiteral("Lottery")), QStringLiteral("FL653.DBF"));
    EXPECT_EQ(mainSettings().value(QStringLiteral("Recent1")), QStringLiteral("FL653.DBF"));
    EXPECT_FALSE(form_->state().isOpen()) << "the table is closed at exit";

    start();
    EXPECT_TRUE(form_->action(QStringLiteral("SaveSettingsonExit1"))->isChecked()) << "every run starts checked";
}

TEST_F(MainFormTest, RecentlyUsedListShowsTheNineNewestFirst)
{
    start();
    for (int i = 1; i <= 10; ++i)
        makeFile(QStringLiteral("F%1").arg(i), game(7, QStringLiteral("Game %1").arg(i)), 2);
    for (int i = 1; i <= 10; ++i)
        form_->PFormSettings1MRUClick(QStringLiteral("F%1.DBF").arg(i));
    QStringList expected;
    for (int i = 10; i >= 2; --i)
        expected << QStringLiteral("F%1.DBF").arg(i);
    EXPECT_EQ(recentMenu(), expected);

    // Choosing an entry moves it to the top and opens it with "Last Drawing: ".
    form_->PFormSettings1MRUClick(QStringLiteral("F5.DBF"));
    EXPECT_EQ(recentMenu().value(0), QStringLiteral("F5.DBF"));
    EXPECT_EQ(recentMenu().size(), 9);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Game 5"));
    EXPECT_TRUE(panel("LastDrawing").startsWith(QStringLiteral("Last Drawing: ")));

    // The list comes back in the next run.
    restart();
    EXPECT_EQ(recentMenu().value(0), QStringLiteral("F5.DBF"));
}

TEST_F(MainFormTest, RecentEntryWithMissingFilesKeepsTheOpenFile)
{
    makeFile(QStringLiteral("FL653"), game(7, QStringLiteral("Florida Lotto")), 5);
    makeFile(QStringLiteral("GONE"), game(kGameTypeDecco, QStringLiteral("Gone")), 5);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("FL653.DBF"));
    start();
    ASSERT_TRUE(QFile::remove(dataDir() + QStringLiteral("/GONE.NSX")));

    form_->PFormSettings1MRUClick(QStringLiteral("GONE.DBF"));
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{QStringLiteral("Could not find the file GONE.NSX.")});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Florida Lotto"));
    EXPECT_TRUE(form_->state().isOpen());
    EXPECT_EQ(form_->state().lottoInfo().Description, QStringLiteral("Florida Lotto"));
    EXPECT_TRUE(actionEnabled("SmartPick1"));
}

TEST_F(MainFormTest, DeletingTheOpenDrawingFileClosesItFirst)
{
    makeFile(QStringLiteral("PB545"), game(8, QStringLiteral("Powerball")), 5);
    mainSettings().setValue(QStringLiteral("Lottery"), QStringLiteral("PB545.DBF"));
    start();

    fixture_.dialogs.fileAnswers << dataDir() + QStringLiteral("/PB545.DBF");
    fixture_.dialogs.confirmAnswers << true;
    form_->DeleteLottoFile1Click();

    const FileDialogOptions &options = fixture_.dialogs.shown.at(0).options;
    EXPECT_EQ(options.title, QStringLiteral("Delete Drawing File"));
    EXPECT_EQ(options.filter, QStringLiteral("Lotto Database Files (*.DBF)|*.dbf"));
    EXPECT_EQ(options.fileName, QStringLiteral("*.dbf"));
    EXPECT_EQ(options.directory, dataDir());
    EXPECT_EQ(options.helpTopic, 122);
    EXPECT_EQ(fixture_.dialogs.messages(),
              (QStringList{QStringLiteral("Are you sure you want to delete the file PB545.DBF?"),
                           QStringLiteral("PB545.DBF has been deleted.")}));
    EXPECT_TRUE(QDir(dataDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(form_->state().isOpen());
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane"));
    EXPECT_FALSE(menuEnabled("&Edit"));
    EXPECT_EQ(disabledButtons(), FileButtons);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings:"));
}

TEST_F(MainFormTest, DeletingATicketFileAsksFirst)
{
    start();
    const QString ticket = fixture_.home.filePath(QStringLiteral("MINE.TIC"));
    QFile file(ticket);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    fixture_.dialogs.fileAnswers << ticket;
    fixture_.dialogs.confirmAnswers << false;
    form_->DeletePickorGameFile1Click();
    EXPECT_TRUE(QFile::exists(ticket));

    fixture_.dialogs.fileAnswers << ticket;
    fixture_.dialogs.confirmAnswers << true;
    form_->DeletePickorGameFile1Click();
    EXPECT_FALSE(QFile::exists(ticket));
    EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("MINE.TIC has been deleted."));
    const FileDialogOptions &options = fixture_.dialogs.shown.at(0).options;
    EXPECT_EQ(options.title, QStringLiteral("Delete Ticket File"));
    EXPECT_EQ(options.filter, QStringLiteral("Ticket Files (*.TIC)|*.tic"));
    EXPECT_EQ(options.directory, fixture_.home.path());
    EXPECT_EQ(options.helpTopic, 123);
}

TEST_F(MainFormTest, PrintSetupIsOfferedWithOrWithoutAFile)
{
    start();
    auto *printSetup = form_->findChild<QAction *>(QStringLiteral("PrintSetup1"));
    ASSERT_TRUE(printSetup);
    EXPECT_TRUE(printSetup->isEnabled());
    printSetup->trigger();
    ASSERT_EQ(fixture_.dialogs.shown.size(), 1);
    EXPECT_EQ(fixture_.dialogs.shown[0].kind, test::ScriptedDialogs::Kind::PrinterSetup);
}

TEST_F(MainFormTest, HelpMenuOpensHelpAndTheHomePage)
{
    start();
    form_->SearchforHelpOn1Click();
    form_->Tutorial1Click();
    EXPECT_EQ(fixture_.help.requests,
              (QList<test::RecordingHelp::Request>{{ProgramHelpFile, -1}, {TutorialHelpFile, -1}}));

    mainSettings().setValue(QStringLiteral("HomePage"), QStringLiteral("https://example.org/tallyvane"));
    restart();
    EXPECT_TRUE(form_->action(QStringLiteral("BrindlecastHomePage1"))->isVisible());
    fixture_.help.browserAvailable = false;
    form_->BrindlecastHomePage1Click();
    EXPECT_EQ(fixture_.help.webPages.value(0), QUrl(QStringLiteral("https://example.org/tallyvane")));
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{QStringLiteral("Could not find Web Browser.")});

    // Only web addresses: anything else never reaches the desktop.
    mainSettings().setValue(QStringLiteral("HomePage"), QStringLiteral("file:///bin/sh"));
    restart();
    EXPECT_FALSE(form_->action(QStringLiteral("BrindlecastHomePage1"))->isVisible());
}

TEST_F(MainFormTest, ShowingTheWindowRunsStartUpOnce)
{
    TMainForm &form = start();
    int before = fixture_.settings.value(QStringLiteral("MainForm/Runbefore")) == QLatin1String("true");
    EXPECT_EQ(before, 1);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A second activation does not read the settings again.
    form.state().setHotNumberCutoff(33);
    form.activateWindow();
    QTest::qWait(400);
    EXPECT_EQ(form.state().hotNumberCutoff(), 33);
}

} // namespace
} // namespace tallyvane
