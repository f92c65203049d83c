// The Open Drawing File dialog: the catalogue lists, OK, Browse and Autoload.

#include "lottery/open_form.h"

#include "lottery/game_catalog.h"
#include "lottery/open_catalog.h"
#include "lottery_dialog_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

using test::LotteryDialogTest;

// The helpers find the dialog's widgets by object name, so the tests click and select the same
// controls a user would.
class OpenFormTest : public LotteryDialogTest {
protected:
    std::unique_ptr<TOpenForm> openForm()
    {
        // The dialog is parented to the main form and shown without blocking, so the test can
        // inspect its lists and click its buttons directly.
        auto dialog = std::make_unique<TOpenForm>(form_->services(), *form_, form_.get());
        dialog->show();
        return dialog;
    }
    static QListWidget *states(TOpenForm &dialog) { return child<QListWidget>(&dialog, "StateList"); }
    static QListWidget *lotteries(TOpenForm &dialog) { return child<QListWidget>(&dialog, "LotteryList"); }
    // Collects the item texts in row order, so a whole list can be compared with the catalogue.
    static QStringList lines(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static void select(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        // The text must match exactly one item; otherwise a failure is recorded and nothing is
        // selected.
        ASSERT_EQ(found.size(), 1) << qPrintable(text);
        list->setCurrentItem(found.first());
    }
    // The dialog opens with UnitedStates checked, so a click switches the place list to countries.
    static void showCountries(TOpenForm &dialog) { child<QCheckBox>(&dialog, "UnitedStates")->click(); }
    static void ok(TOpenForm &dialog) { child<QPushButton>(&dialog, "OKBtn")->click(); }

    // Every test drawing file is a 6-of-49 game; only the description and the game type vary, and
    // the description becomes part of the main window title once the file is open.
    static TLottoInfo named(const char *description, int gameType = kGameTypePick567)
    {
        TLottoInfo info = test::lottoGame(6, 49);
        info.Description = QString::fromLatin1(description);
        info.GameType = int16_t(gameType);
        return info;
    }
};

// The dialog's full message for a missing file name, so each case compares the whole text rather
// than a fragment.
QString missing(const char *name)
{
    return openDialogMissingFileMessage(QString::fromLatin1(name));
}

// With no stored choice the dialog starts on Arizona and its Powerball entry; OK opens PB545.DBF,
// puts it first in the recent menu, and leaves the Lottery setting empty because Autoload stays
// unchecked.
TEST_F(OpenFormTest, OpensOnArizonaAndItsPowerball)
{
    start();
    makeFile(QStringLiteral("PB545"), named("Powerball", 8));
    auto dialog = openForm();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Drawing File"));
    EXPECT_TRUE(child<QCheckBox>(dialog.get(), "UnitedStates")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog.get(), "Autoload")->isChecked());
    EXPECT_EQ(states(*dialog)->count(), 51);
    EXPECT_EQ(states(*dialog)->currentItem()->text(), QStringLiteral("Arizona"));
    EXPECT_EQ(lotteries(*dialog)->currentItem()->text(), QStringLiteral("Powerball (PB545.DBF)"));

    ok(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("PB545.DBF"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Powerball"));
    EXPECT_TRUE(panel("LastDrawing").startsWith(QLatin1String("Last Drawing: ")));
    EXPECT_EQ(recentMenu().value(0).right(9), QStringLiteral("PB545.DBF"));
    EXPECT_TRUE(MainFormSettings::Lottery.read(mainSettings()).isEmpty());
}

TEST_F(OpenFormTest, CountriesAndTheirGames)
{
    start();
    makeFile(QStringLiteral("AU645"), named("Australian Powerball"));
    auto dialog = openForm();
    showCountries(*dialog);
    EXPECT_EQ(lines(states(*dialog)), catalogueCountries());
    EXPECT_EQ(states(*dialog)->currentItem()->text(), QStringLiteral("Australia"));
    // Switching to countries selects Australia and its first game, which has no file here, so the
    // test selects AU645 itself.
    EXPECT_EQ(lotteries(*dialog)->currentItem()->text(), QStringLiteral("Australian Tatts Lotto (AU545.DBF)"));
    select(lotteries(*dialog), QStringLiteral("Australian Powerball (AU645.DBF)"));
    ok(*dialog);
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("AU645.DBF"));

    // Choosing a place refills the games and selects the first.
    auto again = openForm();
    select(states(*again), QStringLiteral("Maine"));
    EXPECT_EQ(lotteries(*again)->currentRow(), 0);
    EXPECT_EQ(lotteries(*again)->currentItem()->text(), QStringLiteral("Tri-State Megabucks (TS642.DBF)"));
}

// Every game of the catalogue shows whole, with no scroll bar beneath it,
// and every entry, a remembered game too, carries its whole text as a tip.
TEST_F(OpenFormTest, EveryEntryShowsWhole)
{
    // A long remembered game in slot 1 puts a user entry into the Other list, so its width and
    // tooltip are checked too.
    start();
    auto settings = mainSettings();
    settings.setValue(QStringLiteral("Description1"), QStringLiteral("Our Own Thirty Character Lotto"));
    settings.setValue(QStringLiteral("Filename1"), QStringLiteral("OT649"));
    auto dialog = openForm();
    QListWidget *list = lotteries(*dialog);
    for (const bool countries : {false, true}) {
        if (countries)
            showCountries(*dialog);
        for (const QString &place : lines(states(*dialog))) {
            select(states(*dialog), place);
            // doItemsLayout lays the new items out at once, so the scroll bar maximum read next
            // reflects them; a maximum of 0 means no entry is cut off.
            list->doItemsLayout();
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << qPrintable(place);
            for (int row = 0; row < list->count(); ++row) {
                const QListWidgetItem *item = list->item(row);
                // Blank lines, such as the " " of empty Other slots, are skipped, so their
                // tooltips are not checked.
                if (!item->text().trimmed().isEmpty())
                    EXPECT_EQ(item->toolTip(), item->text());
            }
        }
    }
    // The loop ends with Other selected, since it is the last country, so row 0 is the remembered
    // game from slot 1.
    EXPECT_EQ(list->item(0)->toolTip(), QStringLiteral("Our Own Thirty Character Lotto (OT649.DBF)"));
    // The buttons stand beside the wider list, inside the window.
    for (const char *name : {"OKBtn", "CancelBtn", "HelpBtn", "BrowseButton"}) {
        const QRect button = child<QPushButton>(dialog.get(), name)->geometry();
        EXPECT_GT(button.left(), list->geometry().right()) << name;
        EXPECT_LE(button.right(), dialog->width()) << name;
    }
}

// Florida Lotto is open beforehand; each failed OK must report exactly one message naming the
// first missing file, close the dialog, and leave Florida's table (count 3) and title in place.
TEST_F(OpenFormTest, MissingFilesAreNamedAndTheOpenFileStays)
{
    start();
    openFile(QStringLiteral("FL649"), named("Florida Lotto"));
    makeFile(QStringLiteral("AZ642"), named("Arizona Lotto"));
    // AZ642 loses its .NSX and AZ535 its .INF, while AZ3 has no files at all, so each Arizona case
    // stops at a different missing file.
    QFile::remove(dataFile(QStringLiteral("AZ642.NSX")));
    makeFile(QStringLiteral("AZ535"), named("Fantasy 5"));
    QFile::remove(dataFile(QStringLiteral("AZ535.INF")));

    struct Case {
        const char *place;
        const char *entry; // "" for a place without games
        QString message;
    };
    const Case cases[] = {
        {"Arizona", "Arizona Pick 3 (AZ3.DBF)", missing("AZ3.DBF")},
        {"Arizona", "Arizona Lotto (AZ642.DBF)", missing("AZ642.NSX")},
        {"Arizona", "Arizona Fantasy 5 (AZ535.DBF)", missing("AZ535.INF")},
        {"Alabama", "", missing("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // Clearing the recorded dialogs confines each case's message check to that case.
        fixture_.dialogs.shown.clear();
        auto dialog = openForm();
        select(states(*dialog), QString::fromLatin1(c.place));
        // An empty entry leaves no game selected, as for Alabama; OK then reports a missing file
        // with an empty name.
        if (*c.entry)
            select(lotteries(*dialog), QString::fromLatin1(c.entry));
        ok(*dialog);
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{c.message});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(form_->state().table()->count(), 3);
        EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Florida Lotto"));
    }
    // With an empty name the message keeps the gap where the name goes, so its text reads "the
    // file ." and is compared by prefix.
    EXPECT_TRUE(missing("").startsWith(QLatin1String("Could not find the file . Choose NEW DRAWING FILE in the FILE "
                                                     "menu to create a file.")));
}

// With Autoload checked, OK stores the opened table name in the Lottery setting, and the next
// start of the main form opens that file without the dialog.
TEST_F(OpenFormTest, AutoloadStoresTheNameAndTheNextStartOpensIt)
{
    start();
    makeFile(QStringLiteral("CA651"), named("Super Lotto"));
    auto dialog = openForm();
    select(states(*dialog), QStringLiteral("California"));
    child<QCheckBox>(dialog.get(), "Autoload")->setChecked(true);
    ok(*dialog);
    EXPECT_EQ(MainFormSettings::Lottery.read(mainSettings()), QStringLiteral("CA651.DBF"));

    // The dialog is destroyed before the form closes and starts again, so the reopened file can
    // come only from the stored setting.
    dialog.reset();
    form_->close();
    start();
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("CA651.DBF"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Super Lotto"));
}

// Two files named pb545 exist, one in the data folder and one elsewhere; Browse answers with the
// one elsewhere, yet the table opened is the data folder's, matched by file name alone.
TEST_F(OpenFormTest, BrowseOpensTheDataFoldersFileOfThatName)
{
    start();
    makeFile(QStringLiteral("pb545"), named("From the data folder", 8));
    QTemporaryDir elsewhere;
    test::makeDrawingFile(elsewhere.path(), QStringLiteral("pb545"), named("Elsewhere", 8));

    auto dialog = openForm();
    child<QCheckBox>(dialog.get(), "Autoload")->setChecked(true);
    // The scripted file dialog returns this path when Browse asks for a file.
    fixture_.dialogs.fileAnswers.enqueue(QDir(elsewhere.path()).filePath(QStringLiteral("pb545.dbf")));
    child<QPushButton>(dialog.get(), "BrowseButton")->click();

    const FileDialogOptions options = fixture_.dialogs.shown.value(0).options;
    // The filter joins a description and a pattern with "|", and the initial name and folder point
    // at the data folder's .dbf files.
    EXPECT_EQ(options.filter, QStringLiteral("Lotto Data Files (*.DBF)|*.dbf"));
    EXPECT_EQ(options.fileName, QStringLiteral("*.dbf"));
    EXPECT_EQ(QDir(options.directory), QDir(dataDir()));
    EXPECT_FALSE(dialog->isVisible());
    // A successful Browse accepts the dialog, as OK does.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(form_->state().lottoInfo().Description, QStringLiteral("From the data folder"));
    EXPECT_EQ(recentMenu().value(0).right(9), QStringLiteral("PB545.DBF"));
    // Autoload stores the name as chosen, in lower case, while the recent menu shows it in upper
    // case.
    EXPECT_EQ(MainFormSettings::Lottery.read(mainSettings()), QStringLiteral("pb545.dbf"));
}

// A Browse that fails to open the file leaves the dialog visible, so another choice can be made,
// and opens no file.
TEST_F(OpenFormTest, BrowseToAFileWithoutItsInfoKeepsTheDialogOpen)
{
    start();
    makeFile(QStringLiteral("NY654"), named("New York Lotto"));
    QFile::remove(dataFile(QStringLiteral("NY654.INF")));
    auto dialog = openForm();
    fixture_.dialogs.fileAnswers.enqueue(dataFile(QStringLiteral("NY654.DBF")));
    child<QPushButton>(dialog.get(), "BrowseButton")->click();
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{missing("NY654.INF")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form_->state().isOpen());

    // Cancelling the file dialog changes nothing either.
    child<QPushButton>(dialog.get(), "BrowseButton")->click();
    EXPECT_TRUE(dialog->isVisible());
}

// The same NYL file leaves Hit Sequence disabled when opened as a remembered Other game through
// OK, but enables it when opened through Browse.
TEST_F(OpenFormTest, TheLuckyDayRuleAppliesThroughOkOnly)
{
    start();
    makeFile(QStringLiteral("NYL"), named("Lucky Day", kGameTypeLuckyDay));
    GroupKeyValueStore settings = mainSettings();
    rememberUserGame(settings, QStringLiteral("Lucky Day"), QStringLiteral("NYL"));

    auto dialog = openForm();
    showCountries(*dialog);
    select(states(*dialog), QStringLiteral("Other"));
    // The Other place lists kUserGameSlots lines, whether each slot is filled or blank.
    ASSERT_EQ(lotteries(*dialog)->count(), kUserGameSlots);
    EXPECT_EQ(lotteries(*dialog)->item(0)->text(), QStringLiteral("Lucky Day (NYL.DBF)"));
    EXPECT_EQ(lotteries(*dialog)->item(1)->text(), QStringLiteral(" "));
    ok(*dialog);
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("NYL.DBF"));
    EXPECT_FALSE(hitSequenceEnabled());

    dialog.reset();
    form_->close();
    start();
    auto browse = openForm();
    fixture_.dialogs.fileAnswers.enqueue(dataFile(QStringLiteral("NYL.DBF")));
    child<QPushButton>(browse.get(), "BrowseButton")->click();
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("NYL.DBF"));
    EXPECT_TRUE(hitSequenceEnabled());
}

// Row 4 is an empty slot, so OK closes the dialog with no message and opens no file.
TEST_F(OpenFormTest, AnEmptyOtherLineClosesWithoutAWord)
{
    start();
    auto dialog = openForm();
    showCountries(*dialog);
    select(states(*dialog), QStringLiteral("Other"));
    lotteries(*dialog)->setCurrentRow(4);
    ok(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
    EXPECT_FALSE(form_->state().isOpen());
}

// PB545.DBF is overwritten with bytes that are not a table, so OK shows one Error dialog; the
// Florida file stays open with its records, title and Drawings1 action, while lotteryFileName
// reads empty.
TEST_F(OpenFormTest, ADamagedTableLeavesThePreviousFileOpen)
{
    start();
    openFile(QStringLiteral("FL649"), named("Florida Lotto"));
    makeFile(QStringLiteral("PB545"), named("Powerball", 8));
    test::writeFileBytes(dataFile(QStringLiteral("PB545.DBF")), QByteArray("not a table at all"));

    auto dialog = openForm();
    ok(*dialog);
    ASSERT_EQ(fixture_.dialogs.shown.size(), 1);
    EXPECT_EQ(fixture_.dialogs.shown.first().kind, test::ScriptedDialogs::Kind::Error);
    EXPECT_EQ(form_->state().lotteryFileName(), QString());
    ASSERT_TRUE(form_->state().isOpen());
    EXPECT_EQ(form_->state().table()->count(), 3);
    EXPECT_EQ(form_->state().lottoInfo().Description, QStringLiteral("Florida Lotto"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Florida Lotto"));
    EXPECT_TRUE(form_->action(QStringLiteral("Drawings1"))->isEnabled());
}

// The Open1 menu action and speed button 1 each open the modal dialog; whenModal runs once it
// shows, clicks Help and then Cancel, so each command returns before the next one runs.
TEST_F(OpenFormTest, TheMenuAndToolbarOpenTheDialog)
{
    start();
    int opened = 0;
    const std::function<void()> commands[] = {[this] { form_->action(QStringLiteral("Open1"))->trigger(); },
                                              [this] { form_->speedButton(1)->click(); }};
    for (const auto &command : commands) {
        test::whenModal([&](QWidget *dialog) {
            opened += dialog->windowTitle() == QLatin1String("Open Drawing File");
            child<QPushButton>(dialog, "HelpBtn")->click();
            child<QPushButton>(dialog, "CancelBtn")->click();
        });
        command();
    }
    EXPECT_EQ(opened, 2);
    // The Help button asks for topic 121.
    EXPECT_EQ(fixture_.help.requests.value(0).topic, 121);
}

} // namespace
} // namespace tallyvane
