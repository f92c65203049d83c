// Edit > Import Drawings..., driven from the main window as a player does:
// choosing the file, the result message and the panels, bad rows, files that
// cannot be read or written.

#include "history/import_drawings.h"

#include "lottery/drawing_file.h"
#include "lottery/game_catalog.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

using Kind = test::ScriptedDialogs::Kind;

// 5 of 1..69 and a bonus of 1..26; makeFile stores drawings from 1 January 2024.
const TLottoInfo Game = test::lottoGame(6, 69, 1, 26);
// Code names the game's file; SetUp and tableBytes both derive the table's file name from it with
// tableFileName.
const QString Code = QStringLiteral("569");

// Each test starts with the main window open on a file of three drawings, so the drawing counts in
// the panels begin at 3 and grow by what each import adds.
class ImportDrawingsTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        makeFile(Code, Game, 3);
        start({tableFileName(Code)});
        ASSERT_TRUE(form_->state().isOpen());
        // Clearing the dialogs raised while opening keeps the index checks in each test on the
        // import itself, so shown[0] is the import's file dialog.
        dialogs().shown.clear();
    }

    // The scripted dialogs record every dialog shown and take their answers from the fileAnswers
    // and confirmAnswers queues, in order.
    test::ScriptedDialogs &dialogs() { return fixture_.dialogs; }
    // Writes the text as raw bytes in the fixture's home folder and returns the full path, so each
    // row keeps its exact quoting and line endings.
    QString csvFile(const QString &name, const QByteArray &text)
    {
        const QString path = fixture_.home.filePath(name);
        test::writeFileBytes(path, text);
        return path;
    }
    // Edit > Import Drawings... with `path` chosen in the file dialog ("" cancels it).
    void importFile(const QString &path)
    {
        // Clearing first leaves only this import's dialogs in shown, which is what the tests index
        // into.
        dialogs().shown.clear();
        if (!path.isEmpty())
            dialogs().fileAnswers.enqueue(path);
        form_->ImportDrawings1Click();
    }
    // Reading the whole table file lets tests check byte for byte that a refused or failed import
    // left it untouched.
    QByteArray tableBytes() { return test::fileBytes(dataFile(tableFileName(Code))); }
};

// The plain layout adds two drawings, taking 3 to 5. The published layout repeats both and adds
// 02/10/2024, giving 1 imported and 2 skipped for a total of 6. Importing the same file again
// skips all 3.
TEST_F(ImportDrawingsTest, ImportsBothLayoutsAndRefreshesThePanels)
{
    const QString plain = csvFile(QStringLiteral("plain.csv"),
                                  "date,n1,n2,n3,n4,n5,b1\n2024-02-03,1,2,3,4,5,6\n2024-02-07,10,20,30,40,50,26\n");
    importFile(plain);
    // One file dialog, then one result message.
    ASSERT_EQ(dialogs().shown.size(), 2);
    const FileDialogOptions &options = dialogs().shown[0].options;
    EXPECT_EQ(dialogs().shown[0].kind, Kind::OpenFile);
    EXPECT_EQ(options.title, QStringLiteral("Import Drawings"));
    EXPECT_EQ(options.filter, QStringLiteral("CSV Files (*.CSV)|*.csv"));
    EXPECT_EQ(options.fileName, QStringLiteral("*.csv"));
    EXPECT_EQ(dialogs().shown[1].kind, Kind::Information);
    EXPECT_EQ(dialogs().shown[1].text, QStringLiteral("Imported 2 drawings, skipped 0 already present."));
    // 3 drawings from SetUp plus the 2 imported gives 5. The cutoff follows the new total.
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 5"));
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 5"));
    // Only the end of the panel text is compared, since the date follows a label. On failure the
    // whole text is printed.
    EXPECT_TRUE(panel("LastDrawing").endsWith(QStringLiteral("02/07/2024"))) << panel("LastDrawing").toStdString();

    // The published layout: the two drawings again and a new one.
    const QString published = csvFile(QStringLiteral("published.csv"),
                                      "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\r\n"
                                      "\"02/10/2024\",\"07 08 09 10 11 12\",\"2\"\r\n"
                                      "\"02/07/2024\",\"10 20 30 40 50 26\",\"3\"\r\n"
                                      "\"02/03/2024\",\"01 02 03 04 05 06\",\"5\"\r\n");
    importFile(published);
    // The next import starts in the folder of the last one.
    EXPECT_EQ(dialogs().shown[0].options.directory, QFileInfo(plain).absolutePath());
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("Imported 1 drawing, skipped 2 already present.")});
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 6"));
    EXPECT_TRUE(panel("LastDrawing").endsWith(QStringLiteral("02/10/2024"))) << panel("LastDrawing").toStdString();

    // The same file again adds nothing, so the total stays at 6.
    importFile(published);
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("Imported 0 drawings, skipped 3 already present.")});
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 6"));
}

// The file dialog starts in a folder that exists: the last import's, else the
// player's documents, else the home folder. A missing one would show up as a
// name in the file box.
TEST_F(ImportDrawingsTest, StartsInAFolderThatExists)
{
    // The temporary folder is removed when the test ends.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Both the value and whether it was set are kept, because restoring an unset variable means
    // unsetting it, not setting it to empty.
    const struct {
        const char *name;
        QByteArray value;
        bool set;
    } saved[] = {{"HOME", qgetenv("HOME"), qEnvironmentVariableIsSet("HOME")},
                 {"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME"), qEnvironmentVariableIsSet("XDG_CONFIG_HOME")}};
    // The guard puts the environment back on any exit from the test, including a failed ASSERT.
    const auto restore = qScopeGuard([&saved] {
        for (const auto &variable : saved)
            variable.set ? qputenv(variable.name, variable.value) : qunsetenv(variable.name);
    });
    // A home without documents, and no desktop settings that name another folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Each call cancels the dialog and returns the folder it started in. value(0) gives default
    // options when no dialog was shown, so that case fails the comparison instead of reading past
    // the end.
    auto startFolder = [this] {
        importFile(QString());
        return QDir(dialogs().shown.value(0).options.directory);
    };

    // There is no Documents folder yet, so the dialog starts in home.
    EXPECT_EQ(startFolder(), QDir(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(startFolder(), QDir(home.filePath(QStringLiteral("Documents"))));

    // The last import's folder, while it is there.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Downloads")));
    const QString results = home.filePath(QStringLiteral("Downloads/results.csv"));
    test::writeFileBytes(results, "date,n1,n2,n3,n4,n5,b1\n2024-02-03,1,2,3,4,5,6\n");
    // A successful import from Downloads makes that folder the next starting point.
    importFile(results);
    EXPECT_EQ(startFolder(), QDir(home.filePath(QStringLiteral("Downloads"))));
    // Once Downloads is removed, the dialog falls back to Documents rather than the missing
    // folder.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("Downloads"))).removeRecursively());
    EXPECT_EQ(startFolder(), QDir(home.filePath(QStringLiteral("Documents"))));
}

// The third line holds only five numbers, so the whole file is refused, including the good row
// before it.
TEST_F(ImportDrawingsTest, NothingIsImportedFromAFileWithABadRow)
{
    const QByteArray before = tableBytes();
    importFile(csvFile(QStringLiteral("bad.csv"), "Draw Date,Winning Numbers\n"
                                                  "02/03/2024,01 02 03 04 05 06\n"
                                                  "02/07/2024,01 02 03 04 05\n"));
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[1].kind, Kind::Error);
    EXPECT_EQ(dialogs().shown[1].text,
              QStringLiteral("Line 3: expected 6 numbers, found 5. No drawings were imported."));
    EXPECT_EQ(tableBytes(), before);
    // The in-memory table keeps its three drawings as well as the file on disk.
    EXPECT_EQ(form_->state().table()->count(), 3);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3"));
}

TEST_F(ImportDrawingsTest, NumbersAboveTheGamesRangeRaiseItOnlyAfterYes)
{
    // This game is 5 of 1..69 with a bonus of 1..26; an older matrix file is
    // made narrower so the real numbers outgrow it.
    TLottoInfo narrow = Game;
    // The numbers range is made smaller than the real 69, while the bonus range of 39 is left
    // wider than the real 26.
    narrow.HighestNumber = 59;
    narrow.HighestBonus = 39;
    form_->state().storeLottoInfo(narrow);
    // The rows reach 69 among the main numbers, but their bonuses (22 and 26) fit within 39.
    const QString csv = csvFile(QStringLiteral("wide.csv"), "Draw Date,Winning Numbers,Multiplier\n"
                                                            "10/07/2015,16 27 49 61 69 22,2\n"
                                                            "10/10/2015,10 20 30 40 50 26,3\n");
    const QByteArray before = tableBytes();
    const QString question = QStringLiteral("These drawings hold numbers up to 69 (this game: 1 to 59). Raise the "
                                            "game's highest numbers to fit them and import?");

    // Answering no leaves both the table and the game's range as they were.
    dialogs().confirmAnswers.enqueue(false);
    importFile(csv);
    EXPECT_EQ(dialogs().messages(), QStringList{question});
    EXPECT_EQ(tableBytes(), before);
    EXPECT_EQ(form_->state().lottoInfo().HighestNumber, 59);

    // Answering yes raises the highest number to 69. The highest bonus stays at 39, because 26
    // already fits.
    dialogs().confirmAnswers.enqueue(true);
    importFile(csv);
    EXPECT_EQ(dialogs().messages(),
              (QStringList{question, QStringLiteral("Imported 2 drawings, skipped 0 already present.")}));
    EXPECT_EQ(form_->state().lottoInfo().HighestNumber, 69);
    EXPECT_EQ(form_->state().lottoInfo().HighestBonus, 39);
    TLottoInfo stored;
    // Reading the info file back shows that the raised range was saved to disk, not just kept in
    // memory.
    ASSERT_TRUE(ReadLottoInfo(dataFile(QStringLiteral("569.INF")), stored));
    EXPECT_EQ(stored.HighestNumber, 69);
    // 3 drawings plus 2 gives 5.
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 5"));
}

TEST_F(ImportDrawingsTest, APowerballFileFromItsPresetTakesThePublishedHistory)
{
    const QString history = QStringLiteral(TALLYVANE_SHARED_DATA_DIR "/us_powerball.csv");
    // The test is skipped when the shared drawing history is not installed.
    if (!QFile::exists(history))
        GTEST_SKIP() << "no shared drawing data";
    TLottoInfo pb;
    // Preset 8 sets the highest number to 49, as the question below shows, and the new file starts
    // with no drawings.
    applyGameTypePreset(8, pb);
    makeFile(QStringLiteral("PB545"), pb, 0);
    // The window that SetUp opened on the other file is closed before reopening on the new one.
    form_.reset();
    start({QStringLiteral("PB545.DBF")});
    ASSERT_TRUE(form_->state().isOpen());

    dialogs().confirmAnswers.enqueue(true);
    importFile(history);
    EXPECT_EQ(dialogs().messages(),
              (QStringList{QStringLiteral("These drawings hold numbers up to 69 (this game: 1 to 49). Raise the "
                                          "game's highest numbers to fit them and import?"),
                           QStringLiteral("Imported 3245 drawings, skipped 0 already present.")}));
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3245"));
    EXPECT_EQ(form_->state().lottoInfo().HighestNumber, 69);
}

TEST_F(ImportDrawingsTest, CancelledDialogAndUnreadableFileChangeNothing)
{
    const QByteArray before = tableBytes();
    // Cancelling shows only the file dialog, with no message after it.
    importFile(QString());
    ASSERT_EQ(dialogs().shown.size(), 1);
    EXPECT_EQ(dialogs().shown[0].kind, Kind::OpenFile);

    // A path that does not exist gives an error that names the file, not its folder.
    importFile(fixture_.home.filePath(QStringLiteral("gone.csv")));
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[1].kind, Kind::Error);
    EXPECT_TRUE(dialogs().shown[1].text.startsWith(QStringLiteral("Could not read the file gone.csv")))
        << dialogs().shown[1].text.toStdString();
    EXPECT_EQ(tableBytes(), before);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3"));
}

TEST_F(ImportDrawingsTest, ATableThatCannotBeWrittenShowsTheTableMessage)
{
    // Open the file again with its table read-only.
    form_.reset();
    const QString table = dataFile(tableFileName(Code));
    // The original permissions are kept so they can be put back at the end of the test.
    const QFile::Permissions permissions = QFile::permissions(table);
    // With only read permission, the table still opens but cannot be written.
    ASSERT_TRUE(QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    start({tableFileName(Code)});
    ASSERT_TRUE(form_->state().isOpen());
    const QByteArray before = tableBytes();

    importFile(csvFile(QStringLiteral("good.csv"), "date,n1,n2,n3,n4,n5,b1\n2024-02-03,1,2,3,4,5,6\n"));
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[1].kind, Kind::Error);
    // The error names the table file that could not be written.
    EXPECT_TRUE(dialogs().shown[1].text.contains(tableFileName(Code))) << dialogs().shown[1].text.toStdString();
    EXPECT_EQ(tableBytes(), before);
    EXPECT_EQ(form_->state().table()->count(), 3);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3"));
    QFile::setPermissions(table, permissions);
}

TEST_F(ImportDrawingsTest, DoesNothingWithoutAnOpenFile)
{
    // A window started with no file arguments has no file open.
    form_.reset();
    start();
    ASSERT_FALSE(form_->state().isOpen());
    importFile(csvFile(QStringLiteral("good.csv"), "date,n1,n2,n3,n4,n5,b1\n2024-02-03,1,2,3,4,5,6\n"));
    // No dialog at all is shown, not even the file dialog.
    EXPECT_TRUE(dialogs().shown.isEmpty());
    // The queued answer is still there, which shows the file dialog was never opened.
    EXPECT_EQ(dialogs().fileAnswers.size(), 1);
}

} // namespace
} // namespace tallyvane
