// The lottery info dialog: presets, file codes, creating and editing files.

#include "lottery/new_form.h"

#include "lottery/drawing_file.h"
#include "lottery/game_catalog.h"
#include "lottery_dialog_fixture.h"
#include "platform/form_parts.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace tallyvane {
namespace {

using test::LotteryDialogTest;

// Opens TNewForm over the main form and drives its controls by object name.
class NewFormTest : public LotteryDialogTest {
protected:
    // Passing false opens the edit dialog for the open file instead of the new-file dialog. show()
    // makes isVisible meaningful, and tests use it to tell whether OK closed the dialog.
    std::unique_ptr<TNewForm> newForm(bool creating = true)
    {
        auto dialog = std::make_unique<TNewForm>(form_->services(), *form_, creating, form_.get());
        dialog->show();
        return dialog;
    }
    // The combo index equals the game type. setCurrentIndex does not emit activated, which Qt
    // emits only on a user choice, so the signal is emitted by hand to run the dialog's preset
    // handling.
    void chooseGameType(TNewForm &dialog, int gameType)
    {
        auto *combo = child<QComboBox>(&dialog, "GameType");
        combo->setCurrentIndex(gameType);
        emit combo->activated(gameType);
    }
    static void setSpin(TNewForm &dialog, const char *name, int value)
    {
        child<QSpinBox>(&dialog, name)->setValue(value);
    }
    static bool enabled(TNewForm &dialog, const char *name) { return child<QWidget>(&dialog, name)->isEnabled(); }

    // Reads the .INF for a file code from the data folder. A failed read is reported with the
    // code, and the default info is returned.
    TLottoInfo storedInfo(const QString &code)
    {
        TLottoInfo info;
        EXPECT_TRUE(ReadLottoInfo(dataFile(code + QStringLiteral(".INF")), info)) << qPrintable(code);
        return info;
    }
    static const QString Created;
};

const QString NewFormTest::Created = QStringLiteral(
    "A new Lotto file has been created. Use the Drawings command in the Edit menu to enter the previous drawings.");

TEST_F(NewFormTest, NewFileStartsFromTheDesignValuesWithoutApplyingAPreset)
{
    start();
    auto dialog = newForm();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New Drawing File"));
    EXPECT_EQ(child<QComboBox>(dialog.get(), "GameType")->currentText(), QStringLiteral("Pick 5, 6, or 7 Lotto"));
    EXPECT_EQ(child<QComboBox>(dialog.get(), "Country")->currentText(), QStringLiteral("United States"));
    EXPECT_EQ(child<QComboBox>(dialog.get(), "State")->currentText(), QString());
    const TLottoInfo info = dialog->controlsInfo();
    EXPECT_EQ(info.Description, QStringLiteral("Lotto"));
    EXPECT_EQ(info.NumbersDrawn, 6);
    EXPECT_EQ(info.BonusNumbers, 0);
    EXPECT_EQ(info.HighestNumber, 42);
    EXPECT_EQ(info.LowestNumber, 1);
    EXPECT_EQ(info.HighestBonus, 1);
    // The ticket layout fields are not visible inside this dialog, even while the dialog is shown.
    EXPECT_FALSE(child<QWidget>(dialog.get(), "TicketsPerSlip")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(child<QPushButton>(dialog.get(), "OKBtn")->isDefault());
    EXPECT_EQ(dialog->focusWidget(), child<QWidget>(dialog.get(), "GameType"));

    child<QPushButton>(dialog.get(), "HelpBtn")->click();
    // Creating uses help topic 118. Editing uses 128, which the edit test checks at its end.
    EXPECT_EQ(fixture_.help.requests.value(0).topic, 118);
}

TEST_F(NewFormTest, PowerballLocksEverythingButTheDescriptionAndCountry)
{
    start();
    auto dialog = newForm();
    // Game type 8 applies a preset. Its commission fields are filled, and its drawing rules are
    // locked.
    chooseGameType(*dialog, 8);
    for (const char *name : {"Description", "Country", "GameType", "CommissionName"})
        EXPECT_TRUE(enabled(*dialog, name)) << name;
    // Rules, draw days and the state come from the preset and cannot be changed.
    for (const char *name : {"State", "NumbersDrawn", "BonusNumbers", "HighestNumber", "LowestNumber", "Wednesday",
                             "Saturday", "ZeroMatches", "SixMatches", "AllowDuplicates", "HighestBonus"})
        EXPECT_FALSE(enabled(*dialog, name)) << name;
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionName")->text(), QStringLiteral("Multi-state Lottery Association"));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionPhone")->text(), QStringLiteral("515-221-9600"));

    // A "Reserved" entry changes nothing, not even what is locked.
    chooseGameType(*dialog, 12);
    EXPECT_FALSE(enabled(*dialog, "NumbersDrawn"));
    // After the reserved entry, the preset's highest bonus of 42 is still in place.
    EXPECT_EQ(dialog->controlsInfo().HighestBonus, 42);

    // Back to game type 8, so OK creates that game's files.
    chooseGameType(*dialog, 8);
    child<QPushButton>(dialog.get(), "OKBtn")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{Created});
    // Creating writes the table, its index and the info file under the same code.
    for (const char *name : {"PB545.DBF", "PB545.NSX", "PB545.INF"})
        EXPECT_TRUE(QFile::exists(dataFile(QString::fromLatin1(name)))) << name;
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - Powerball"));
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 0"));
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 0"));
    EXPECT_EQ(panel("LastDrawing"), QStringLiteral("Last Drawing: "));
    EXPECT_TRUE(form_->action(QStringLiteral("Drawings1"))->isEnabled());
    EXPECT_TRUE(form_->speedButton(2)->isEnabled());
    // A new file is neither listed as recently used nor loaded at start-up.
    EXPECT_TRUE(recentMenu().isEmpty());
    EXPECT_TRUE(MainFormSettings::Lottery.read(mainSettings()).isEmpty());
}

TEST_F(NewFormTest, GamesGetTheirFileCodes)
{
    struct Case {
        int gameType;
        const char *state;   // "" leaves the State list as the preset left it
        int numbers;         // 0 leaves the count as the preset left it
        int bonus;           // -1 leaves it
        int highest;         // 0 leaves it
        const char *code;
        int storedGameType;
        int fieldWidth;
        const char *kicker;  // "" when the game has none
    };
    // Each row sets only what differs from the preset, then checks the code, the stored game type
    // and the width of P1. Lotto codes join the prefix, the count drawn and the highest number, so
    // NJ with 6 and 46 gives NJ646. Choosing entry 18 stores type 5.
    const Case cases[] = {
        {5, "CT", 4, -1, 0, "CT4", 5, 1, ""},
        {6, "CT", 4, -1, 0, "CTMD4", 6, 1, ""},
        {7, "NJ", 6, 0, 46, "NJ646", 7, 2, "NJK.DBF"},
        {10, "", 7, 1, 0, "TS642", 10, 2, ""},
        {10, "", 6, 0, 0, "TS636", 10, 2, ""},
        {15, "KY", 0, -1, 0, "KY465", 15, 2, ""},
        {15, "MI", 0, -1, 0, "C4L499", 15, 2, ""},
        {18, "", 4, -1, 0, "DC4B", 5, 1, ""},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        auto dialog = newForm();
        // The game type comes first because its preset sets the controls that the later overrides
        // change.
        chooseGameType(*dialog, c.gameType);
        if (*c.state)
            choose(child<QComboBox>(dialog.get(), "State"), QString::fromLatin1(c.state));
        if (c.numbers)
            setSpin(*dialog, "NumbersDrawn", c.numbers);
        if (c.bonus >= 0)
            setSpin(*dialog, "BonusNumbers", c.bonus);
        if (c.highest)
            setSpin(*dialog, "HighestNumber", c.highest);
        child<QPushButton>(dialog.get(), "OKBtn")->click();

        const QString code = QString::fromLatin1(c.code);
        // The opened table is the code plus .DBF.
        EXPECT_EQ(form_->state().lotteryFileName(), code + QStringLiteral(".DBF"));
        EXPECT_EQ(storedInfo(code).GameType, c.storedGameType);
        EXPECT_EQ(form_->state().lottoInfo().GameType, c.storedGameType);
        ASSERT_TRUE(form_->state().isOpen());
        // P1 is 1 wide for the digit games such as CT4, and 2 wide for the two-digit lotto rows.
        EXPECT_EQ(form_->state().table()->fieldWidth(QStringLiteral("P1")), c.fieldWidth);
        // Only the NJ row expects the extra kicker table.
        if (*c.kicker)
            EXPECT_TRUE(QFile::exists(dataFile(QString::fromLatin1(c.kicker))));
    }
}

TEST_F(NewFormTest, StateChoiceFillsItsCommissionOrClearsIt)
{
    start();
    auto dialog = newForm();
    auto *state = child<QComboBox>(dialog.get(), "State");
    // A fax typed before the state is chosen, to show that the preset replaces it.
    child<QLineEdit>(dialog.get(), "CommissionFax")->setText(QStringLiteral("555-0100"));
    choose(state, QStringLiteral("PA"));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionName")->text(), QStringLiteral("Pennsylvania Lottery"));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionPhone")->text(), QStringLiteral("717-966-4699"));
    // The chosen commission has no fax, so the typed fax is cleared, not kept.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionFax")->text(), QString());
    choose(state, QStringLiteral("NV"));
    // A state without a commission entry clears the commission fields.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionName")->text(), QString());
}

TEST_F(NewFormTest, CommissionTextsAreShownWholeAndCutWhenStored)
{
    start();
    auto dialog = newForm();
    choose(child<QComboBox>(dialog.get(), "State"), QStringLiteral("CO"));
    // The line edit shows all 32 characters of the address, although the record keeps 30.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionAddress")->text(),
              QStringLiteral("720 South Colorado Blvd, Ste 110"));
    const QString longName = QStringLiteral("The Colorado State Lottery Division of the Department of Revenue");
    child<QLineEdit>(dialog.get(), "CommissionName")->setText(longName);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "CommissionName")->text(), longName);

    child<QPushButton>(dialog.get(), "OKBtn")->click();
    // CO with the defaults of 6 drawn and highest 42 gives CO642.
    const TLottoInfo stored = storedInfo(QStringLiteral("CO642"));
    EXPECT_EQ(stored.CommissionAddress, QStringLiteral("720 South Colorado Blvd, Ste 1"));
    // The commission name's capacity is 40.
    EXPECT_EQ(stored.CommissionName, longName.left(40));
}

TEST_F(NewFormTest, OtherGamesAreRememberedOnEveryOk)
{
    start();
    auto dialog = newForm();
    // Country Other makes a user game, and its code begins with OT.
    choose(child<QComboBox>(dialog.get(), "Country"), QStringLiteral("Other"));
    child<QLineEdit>(dialog.get(), "Description")->setText(QStringLiteral("Club Draw"));
    setSpin(*dialog, "HighestNumber", 44);
    child<QPushButton>(dialog.get(), "OKBtn")->click();
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("OT644.DBF"));
    // Remembered in slot 1 with its description and code.
    EXPECT_EQ(userGames(mainSettings()), (QList<UserGame>{{1, QStringLiteral("Club Draw"), QStringLiteral("OT644")}}));

    // Editing it remembers it once more, so it is listed twice.
    auto edit = newForm(false);
    child<QPushButton>(edit.get(), "OKBtn")->click();
    EXPECT_EQ(userGames(mainSettings()).size(), 2);
    EXPECT_EQ(userGames(mainSettings()).value(1).fileCode, QStringLiteral("OT644"));

    // With every slot taken the file is still created, just not remembered.
    GroupKeyValueStore settings = mainSettings();
    // Slots 1 and 2 already hold the entries above, so filling slots 3 through kUserGameSlots
    // leaves none free.
    for (int slot = 3; slot <= kUserGameSlots; ++slot)
        rememberUserGame(settings, QStringLiteral("Game %1").arg(slot), QStringLiteral("OT5%1").arg(slot));
    auto full = newForm();
    choose(child<QComboBox>(full.get(), "Country"), QStringLiteral("Other"));
    setSpin(*full, "HighestNumber", 40);
    child<QPushButton>(full.get(), "OKBtn")->click();
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("OT640.DBF"));
    // The list stays at the cap, and the new game is not added.
    EXPECT_EQ(userGames(mainSettings()).size(), kUserGameSlots);
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("OT640.DBF"))));
}

TEST_F(NewFormTest, AGameWithoutAFileCodeIsRefusedAndNothingIsWritten)
{
    // Canada with a state outside its games has no code; so has a digit game
    // with more numbers than it can draw.
    start();
    auto dialog = newForm();
    choose(child<QComboBox>(dialog.get(), "Country"), QStringLiteral("Canada"));
    choose(child<QComboBox>(dialog.get(), "State"), QStringLiteral("KS"));
    fixture_.dialogs.shown.clear();
    child<QPushButton>(dialog.get(), "OKBtn")->click();
    // The no-file-code message is shown, and OK does not close the dialog.
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{NoFileCodeMessage});
    EXPECT_TRUE(dialog->isVisible()) << "the player can choose another game";
    // No file of any kind, hidden ones included, appears in the data folder.
    EXPECT_TRUE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(form_->state().isOpen());
}

TEST_F(NewFormTest, AnExistingFileIsErasedOnlyAfterYes)
{
    start();
    // FL649 is the open file. AZ642 exists only on disk, and its table bytes are saved for
    // comparison.
    openFile(QStringLiteral("FL649"), test::lottoGame(6, 49));
    TLottoInfo old = test::lottoGame(6, 42);
    old.Description = QStringLiteral("Old Lotto");
    makeFile(QStringLiteral("AZ642"), old, 5);
    const QByteArray oldTable = test::fileBytes(dataFile(QStringLiteral("AZ642.DBF")));
    const TLottoInfo openInfo = form_->state().lottoInfo();
    const QString question = QStringLiteral("A file already exists for this lottery. If you continue, all data in the "
                                            "file will be erased. Do you wish to continue?");

    auto no = newForm();
    // AZ with the default 6 drawn and highest 42 maps to the existing AZ642.
    choose(child<QComboBox>(no.get(), "State"), QStringLiteral("AZ"));
    // The answer is queued before the click, because the question is asked during the click.
    fixture_.dialogs.confirmAnswers.enqueue(false);
    child<QPushButton>(no.get(), "OKBtn")->click();
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{question});
    EXPECT_TRUE(fixture_.dialogs.shown.last().noByDefault) << "Enter twice must not erase a file";
    // No still closes the dialog. It leaves AZ642 on disk unchanged and FL649 open with its info
    // and drawings.
    EXPECT_FALSE(no->isVisible());
    EXPECT_EQ(test::fileBytes(dataFile(QStringLiteral("AZ642.DBF"))), oldTable);
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("FL649.DBF"));
    EXPECT_EQ(form_->state().lottoInfo(), openInfo);
    EXPECT_EQ(form_->state().totalDrawings(), 3);

    auto yes = newForm();
    choose(child<QComboBox>(yes.get(), "State"), QStringLiteral("AZ"));
    fixture_.dialogs.confirmAnswers.enqueue(true);
    child<QPushButton>(yes.get(), "OKBtn")->click();
    EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("AZ642.DBF"));
    // Yes recreates the table empty and opens it, with the dialog's default description.
    EXPECT_EQ(form_->state().totalDrawings(), 0);
    EXPECT_EQ(form_->state().lottoInfo().Description, QStringLiteral("Lotto"));
}

TEST_F(NewFormTest, AFailedCreateLeavesThePreviousFileOpenAndShown)
{
    // A folder in the way of the table (or of the kicker table) makes creating it fail.
    for (const char *blocker : {"AZ646.DBF", "NJK.DBF"}) {
        SCOPED_TRACE(blocker);
        start();
        openFile(QStringLiteral("FL649"), test::lottoGame(6, 49));
        // A directory with the target file's name makes creating that file fail.
        QDir(dataDir()).mkdir(QString::fromLatin1(blocker));

        auto dialog = newForm();
        choose(child<QComboBox>(dialog.get(), "State"),
               QString::fromLatin1(blocker).startsWith(QLatin1String("NJ")) ? QStringLiteral("NJ") : QStringLiteral("AZ"));
        setSpin(*dialog, "HighestNumber", 46);
        // Clears earlier messages, so only the failure message is counted.
        fixture_.dialogs.shown.clear();
        child<QPushButton>(dialog.get(), "OKBtn")->click();
        ASSERT_EQ(fixture_.dialogs.messages().size(), 1);
        EXPECT_TRUE(fixture_.dialogs.messages()[0].startsWith(QStringLiteral("Could not create the Lotto file.\n\n")))
            << fixture_.dialogs.messages()[0].toStdString();
        EXPECT_TRUE(fixture_.dialogs.messages()[0].contains(QString::fromLatin1(blocker)));
        // The previous file, its info and the status panel stay as they were before OK.
        EXPECT_EQ(form_->state().lotteryFileName(), QStringLiteral("FL649.DBF"));
        ASSERT_TRUE(form_->state().isOpen());
        EXPECT_EQ(form_->state().table()->count(), 3);
        EXPECT_EQ(form_->state().lottoInfo().HighestNumber, 49);
        EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3"));
        // Removes the blocker, so the next iteration can create its files.
        QDir(dataDir()).rmdir(QString::fromLatin1(blocker));
    }
}

TEST_F(NewFormTest, ATypedValueOutOfRangeIsBroughtIntoRangeBeforeItIsStored)
{
    start();
    auto dialog = newForm();
    choose(child<QComboBox>(dialog.get(), "Country"), QStringLiteral("Other"));
    auto *numbers = child<QSpinBox>(dialog.get(), "NumbersDrawn");
    numbers->setFocus();
    numbers->selectAll();
    // 30 is beyond what the count allows. OK stores 22, so typed text is clamped, not refused.
    QTest::keyClicks(numbers, QStringLiteral("30"));
    auto *highest = child<QSpinBox>(dialog.get(), "HighestNumber");
    highest->selectAll();
    QTest::keyClick(highest, Qt::Key_Delete); // blank reads as the lower bound
    QTest::keyClick(numbers, Qt::Key_Return); // Enter presses OK
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(form_->state().isOpen());
    EXPECT_EQ(form_->state().lottoInfo().NumbersDrawn, 22);
    // A blank highest number is stored as 0.
    EXPECT_EQ(form_->state().lottoInfo().HighestNumber, 0);
}

TEST_F(NewFormTest, EditingRewritesTheOpenFilesInfoOnly)
{
    start();
    TLottoInfo bonusOne = test::lottoGame(3, 9);
    // A digit game with a state, opened under the file code DC3B.
    bonusOne.GameType = kGameTypePick34Daily;
    bonusOne.State = int16_t(stateIndex(QStringLiteral("DC")));
    bonusOne.LowestNumber = 0;
    bonusOne.Description = QStringLiteral("DC Bonus One");
    openFile(QStringLiteral("DC3B"), bonusOne);

    auto dialog = newForm(false);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Lottery Info"));
    // In edit mode, every control that decides the file code is locked.
    for (const char *name : {"GameType", "Country", "State", "NumbersDrawn", "BonusNumbers", "HighestNumber",
                             "LowestNumber"})
        EXPECT_FALSE(enabled(*dialog, name)) << name;
    EXPECT_TRUE(enabled(*dialog, "Description"));
    EXPECT_EQ(dialog->controlsInfo().Description, QStringLiteral("DC Bonus One"));

    child<QLineEdit>(dialog.get(), "Description")->setText(QStringLiteral("DC Pick 3 Bonus"));
    // Monday is Days[1].
    child<QCheckBox>(dialog.get(), "Monday")->setChecked(true);
    child<QPushButton>(dialog.get(), "OKBtn")->click();
    EXPECT_EQ(storedInfo(QStringLiteral("DC3B")).Description, QStringLiteral("DC Pick 3 Bonus"));
    EXPECT_TRUE(storedInfo(QStringLiteral("DC3B")).Days[1]);
    // The info goes to the open file's code, and no new code is derived from the fields.
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("DC3.INF"))));
    EXPECT_EQ(form_->state().lottoInfo().Description, QStringLiteral("DC Pick 3 Bonus"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tallyvane - DC Pick 3 Bonus"));
    // Editing keeps the drawings and changes only the info.
    EXPECT_EQ(form_->state().totalDrawings(), 3);
    // Editing shows no created message.
    EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());

    auto again = newForm(false);
    child<QPushButton>(again.get(), "HelpBtn")->click();
    EXPECT_EQ(fixture_.help.requests.value(0).topic, 128);
}

TEST_F(NewFormTest, TheMenusOpenTheDialog)
{
    start();
    QString caption;
    // The handler is registered before the action is triggered, because the action shows the
    // dialog modally. It records the title and cancels.
    test::whenModal([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        child<QPushButton>(dialog, "CancelBtn")->click();
    });
    form_->action(QStringLiteral("LottoFile1"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("New Drawing File"));
    // Cancelling the new-file dialog leaves no file open.
    EXPECT_FALSE(form_->state().isOpen());

    openFile(QStringLiteral("FL649"), test::lottoGame(6, 49));
    test::whenModal([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        child<QPushButton>(dialog, "CancelBtn")->click();
    });
    // With a file open, this action shows the edit dialog.
    form_->action(QStringLiteral("LotteryInfo1"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Edit Lottery Info"));
}

} // namespace
} // namespace tallyvane
