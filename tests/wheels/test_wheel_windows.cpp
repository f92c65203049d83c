/*
 * Drives the wheel windows through the main window fixture: a command is triggered by its action
 * name, and the modal window it opens is handled by a callback registered with test::whenModal
 * before the trigger. The fixture's scripted dialogs give queued file and confirmation answers and
 * record every dialog shown, and its help and report services record requests and runs, so each
 * test checks those records after the window closes. The tests cover typing a new wheel, refusing
 * bad cells, editing a saved file, the odds dialog, the Generate dialog's search, keno and
 * unreadable files, deleting, and the WheelListPanel's list and odds label.
 */
#include "wheels/open_wheel_form.h"
#include "wheels/wheel_commands.h"
#include "wheels/wheel_generator.h"
#include "wheels/wheel_form.h"
#include "wheels/wheel_list.h"
#include "wheels/wheel_odds.h"
#include "support/main_window_fixture.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace tallyvane {
namespace {

// Collects the text of each row of the child list named "WheelList", top to bottom; it works on
// the chooser dialogs and on the panel alike.
QStringList listed(QWidget &window)
{
    QStringList lines;
    auto *list = test::child<QListWidget>(window, "WheelList");
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// A row with no item in column 0 gives an empty string, so the result always has rowCount entries.
QStringList column0(QTableWidget *grid)
{
    QStringList labels;
    for (int row = 0; row < grid->rowCount(); ++row)
        labels << (grid->item(row, 0) ? grid->item(row, 0)->text() : QString());
    return labels;
}

// A cell that was never filled has no item and reads as "", so empty cells compare equal to an
// empty string.
QString cell(QTableWidget *grid, int row, int column)
{
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

class WheelWindowsTest : public test::MainWindowTest {
protected:
    // Writes the game file TL and starts the main window on TL.DBF. A failed ASSERT here returns
    // only from this helper, not from the calling test.
    void openGame(const TLottoInfo &info)
    {
        makeFile(QStringLiteral("TL"), info);
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
    }
    QString wheels() { return fixture_.services().folders.wheels; }
    QString wheel(const QString &name) { return QDir(wheels()).filePath(name); }
    // The file is written byte for byte, so tests control the CRLF line ends of the wheel format.
    void writeWheel(const char *name, const QByteArray &text) { test::writeFileBytes(wheel(QLatin1String(name)), text); }

    // Runs the command `name`; `act` runs in the first modal window titled `title`.
    bool command(const char *name, const QString &title, const std::function<void(QWidget &)> &act)
    {
        // Stays false when no modal window with this title appears; command returns it so callers
        // can ASSERT that the window opened.
        bool opened = false;
        // Registered before the trigger below, because the modal window opens and is handled while
        // trigger() is still running.
        test::whenModal(title, [&](QWidget *window) {
            opened = true;
            activate(*window);
            act(*window);
            // A window that `act` left open is closed here so the command can finish.
            if (window->isVisible())
                window->close();
        });
        form_->findChild<QAction *>(QLatin1String(name))->trigger();
        return opened;
    }

    // Keys go where the focus is only in the active window.
    static void activate(QWidget &window)
    {
        window.activateWindow();
        // A failure is recorded, but the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void type(QWidget &form, const char *box, const QString &text)
    {
        auto *edit = test::child<QLineEdit>(form, box);
        edit->setFocus();
        // Selecting all first makes the typed text replace what the box held rather than add to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(WheelWindowsTest, ANewWheelIsCheckedBoxByBoxTypedCellByCellAndSavedWhereTheDialogSays)
{
    openGame(test::lottoGame(6, 49));
    // The queued answer is the path the save dialog will return, so no real file dialog is shown.
    fixture_.dialogs.fileAnswers.enqueue(wheel(QStringLiteral("MINE.A06")));
    ASSERT_TRUE(command("WheelingSystem1", QStringLiteral("New Wheeling System File"), [this](QWidget &form) {
        // The introduction came first.
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{NewWheelIntroduction});
        auto *grid = test::child<QTableWidget>(form, "GamesGrid");
        // Before its sizes are given, the grid is disabled and holds one row of a label column and
        // six cells.
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_EQ(grid->columnCount(), 7);
        EXPECT_EQ(grid->rowCount(), 1);

        // Save names the first empty box and puts the cursor there, box after box.
        const std::pair<const char *, const char *> steps[] = {
            {"NumbersPerTicket", "6"}, {"Numbers", "8"}, {"Tickets", "2"}, {"Match", "4"}, {"Correct", "6"}};
        // In the order of the boxes: each Save names the first box still empty.
        const QStringList messages = {
            "Please enter the number of numbers per ticket.", "Please enter the number of numbers.",
            "Please enter the number of tickets.", "Please enter the number of numbers to match.",
            "Please enter the number of correct numbers."};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(steps[i].first);
            // Clearing first leaves only this click's messages in messages().
            fixture_.dialogs.shown.clear();
            test::click(form, "SaveButton");
            EXPECT_EQ(fixture_.dialogs.messages(), QStringList{messages[i]});
            // Save also moves the cursor to the box that it named.
            EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, steps[i].first));
            type(form, steps[i].first, QString::fromLatin1(steps[i].second));
            // Leaving each box by Tab lets the form react to it; after the fifth box, focus goes
            // on to the grid.
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        }
        // Leaving the boxes sized the grid: a label column and six positions, two tickets.
        EXPECT_EQ(grid->columnCount(), 7);
        // Labels are four digits and a dot, one per ticket, so two rows for Tickets = 2.
        EXPECT_EQ(column0(grid), (QStringList{"0001.", "0002."}));
        EXPECT_TRUE(grid->isEnabled());

        // Tickets typed from the keyboard: the Tab out of the last box came
        // to the first cell; Tab passes from cell to cell and over the labels
        // to the next ticket.
        EXPECT_TRUE(grid->isAncestorOf(form.focusWidget()) || form.focusWidget() == grid);
        EXPECT_EQ(grid->currentRow(), 0);
        // Column 1, because column 0 holds the labels.
        EXPECT_EQ(grid->currentColumn(), 1);
        // Twelve values for two tickets of six: 1 to 6, then 3 to 8.
        const QStringList typed = {"1", "2", "3", "4", "5", "6", "3", "4", "5", "6", "7", "8"};
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(form.focusWidget(), typed[i]);
            // No Tab after the last value, so the last cell is still being typed in when Enter is
            // pressed.
            if (i + 1 < typed.size())
                QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentColumn(), 6);

        // Enter saves the last cell still being typed in too.
        fixture_.dialogs.shown.clear();
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        // No message means the wheel passed every check and Save went on to the file dialog.
        EXPECT_TRUE(fixture_.dialogs.messages().isEmpty()) << fixture_.dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cell(grid, 1, 6), QStringLiteral("8"));
    }));
    // The shown list was cleared before Enter, so its one entry is the save dialog.
    ASSERT_EQ(fixture_.dialogs.shown.size(), 1);
    FileDialogOptions expected;
    expected.title = QStringLiteral("Save Wheeling System File");
    expected.directory = wheels();
    expected.fileName = QStringLiteral("*.A06");
    expected.filter = QStringLiteral("Abbreviated wheels (*.A06)|*.A06");
    expected.defaultExtension = QStringLiteral("A06");
    expected.overwritePrompt = true;
    EXPECT_EQ(fixture_.dialogs.shown[0].options, expected);
    // The five header lines come in box order (per ticket, numbers, tickets, match, correct), then
    // each ticket on its own line as two-digit positions, all ending in CRLF.
    EXPECT_EQ(test::fileBytes(wheel(QStringLiteral("MINE.A06"))),
              QByteArray("6\r\n8\r\n2\r\n4\r\n6\r\n010203040506\r\n030405060708\r\n"));
}

TEST_F(WheelWindowsTest, ACellThatIsNoPositionIsNamedAndNothingIsWrittenNorPrinted)
{
    openGame(test::lottoGame(6, 49));
    ASSERT_TRUE(command("WheelingSystem1", QStringLiteral("New Wheeling System File"), [this](QWidget &form) {
        // The window with this title is a TWheelForm, so its handlers can be called directly.
        auto &wheelForm = static_cast<TWheelForm &>(form);
        for (auto [box, text] : {std::pair{"NumbersPerTicket", "3"}, {"Numbers", "4"}, {"Tickets", "2"},
                                 {"Match", "3"}, {"Correct", "3"}})
            test::child<QLineEdit>(form, box)->setText(QLatin1String(text));
        // setText does not leave the boxes, so the handlers that run on leaving them are called
        // here to size the grid.
        wheelForm.NumbersPerTicketExit();
        wheelForm.TicketsExit();
        auto *grid = test::child<QTableWidget>(form, "GamesGrid");
        // Three positions and the label column.
        ASSERT_EQ(grid->columnCount(), 4);
        // Filled row by row from column 1: i = 4 gives row 4 / 3 = 1 and column 4 % 3 + 1 = 2, so
        // "x" is ticket 2, position 2.
        const QStringList cells = {"1", "2", "3", "2", "x", "4"};
        for (int i = 0; i < cells.size(); ++i)
            grid->setItem(i / 3, i % 3 + 1, new QTableWidgetItem(cells[i]));
        fixture_.dialogs.shown.clear();
        test::click(form, "SaveButton");
        test::click(form, "PrintButton");
        // Save and Print each refuse with the same message, counting tickets and positions from 1.
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList(2, QStringLiteral("Ticket 2, position 2 is not a number from 1 to 4.")));
        EXPECT_EQ(grid->currentRow(), 1);
        // The refusal also moves the current cell to the bad one, row 1 and column 2.
        EXPECT_EQ(grid->currentColumn(), 2);

        // Mended, it prints; with the help of a new wheel.
        grid->item(1, 2)->setText(QStringLiteral("3"));
        // Printing succeeds once the cell holds a number.
        test::click(form, "PrintButton");
        test::click(form, "HelpBtn");
    }));
    // No save dialog was ever shown, so nothing was written.
    for (const test::ScriptedDialogs::Shown &shown : fixture_.dialogs.shown)
        EXPECT_NE(shown.kind, test::ScriptedDialogs::Kind::SaveFile);
    // Only the print after the mend ran a report.
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Wheeling System"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 119);
}

TEST_F(WheelWindowsTest, EditingListsTheGamesWheelsAndLoadsAsManyRowsAsTheHeaderSays)
{
    openGame(test::lottoGame(4, 30));
    // Emptying the folder leaves only the three wheels written below.
    for (const QString &name : QDir(wheels()).entryList(QDir::Files))
        QFile::remove(wheel(name));
    // The header claims 5 tickets, but only 3 ticket lines follow.
    writeWheel("MY5.A04", "4\r\n5\r\n5\r\n3\r\n4\r\n01020304\r\n01020305\r\n02030405\r\n");
    // A full wheel with a lowercase extension.
    writeWheel("FULL.f04", "4\r\n4\r\n1\r\n4\r\n4\r\n01020304\r\n");
    // A wheel of five per ticket, for another game's size, so it is not listed for this
    // four-number game.
    writeWheel("OTHER.A05", "5\r\n5\r\n1\r\n5\r\n5\r\n0102030405\r\n");

    ASSERT_TRUE(command("Wheels1", QStringLiteral("Open Wheeling System"), [this](QWidget &chooser) {
        EXPECT_EQ(test::labelText(chooser, "Label1"), QStringLiteral("Select a Wheeling System to Edit:"));
        // Each line shows the numbers as two digits, the ticket count as three digits, and
        // match/correct from the header, then the file name.
        EXPECT_EQ(listed(chooser), (QStringList{"04 numbers, 001 tickets 4/4  (FULL.f04)",
                                                "05 numbers, 005 tickets 3/4  (MY5.A04)"}));
        // The first row is selected from the start.
        EXPECT_EQ(test::child<QListWidget>(chooser, "WheelList")->currentRow(), 0);
        test::click(chooser, "HelpBtn");
        EXPECT_EQ(fixture_.help.requests.last().topic, 147);
        // Row 1 is MY5.A04, the wheel that OK below opens.
        test::child<QListWidget>(chooser, "WheelList")->setCurrentRow(1);

        // Registered here because clicking OK at the end of this callback opens the editor from
        // inside it.
        test::whenModal(QStringLiteral("Edit Wheeling System File"), [this](QWidget *form) {
            activate(*form);
            auto *grid = test::child<QTableWidget>(*form, "GamesGrid");
            EXPECT_TRUE(grid->isEnabled());
            EXPECT_EQ(grid->columnCount(), 5);
            // Five rows, as the header says, though the file holds only three tickets.
            EXPECT_EQ(column0(grid), (QStringList{"0001.", "0002.", "0003.", "0004.", "0005."}));
            EXPECT_EQ((QStringList{cell(grid, 2, 1), cell(grid, 2, 4), cell(grid, 3, 1), cell(grid, 4, 4)}),
                      (QStringList{"02", "05", "", ""}));
            EXPECT_EQ(test::child<QLineEdit>(*form, "Match")->text(), QStringLiteral("3"));
            // Generating makes new wheels only.
            EXPECT_TRUE(test::child<QPushButton>(*form, "GenerateButton")->isHidden());

            // The empty rows are refused; three tickets it is.
            fixture_.dialogs.shown.clear();
            test::click(*form, "SaveButton");
            // The first empty row, ticket 4, is named.
            EXPECT_EQ(fixture_.dialogs.messages(), QStringList{"Ticket 4, position 1 is empty."});
            type(*form, "Tickets", QStringLiteral("3"));
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            // Typing 3 tickets and tabbing out cuts the grid to three rows, so this Save succeeds.
            EXPECT_EQ(grid->rowCount(), 3);
            test::click(*form, "SaveButton");

            // Tab past the last cell leaves the grid for the buttons, Shift+Tab
            // before the first for the boxes.
            grid->setFocus();
            // The last cell: row 2, column 4.
            grid->setCurrentCell(2, 4);
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget(), test::child<QPushButton>(*form, "SaveButton"));
            grid->setFocus();
            // The first ticket cell; column 0 holds the label.
            grid->setCurrentCell(0, 1);
            QTest::keyClick(form->focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(form->focusWidget(), test::child<QLineEdit>(*form, "Correct"));
            // This help request comes last, so its topic is the one checked after the window
            // closes.
            test::click(*form, "HelpBtn");
            form->close();
        });
        test::click(chooser, "OKBtn");
    }));
    // Written over the file edited, without a dialog.
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{"Ticket 4, position 1 is empty."});
    // Only the header's ticket count changed, from 5 to 3; the three tickets are written as read.
    EXPECT_EQ(test::fileBytes(wheel(QStringLiteral("MY5.A04"))),
              QByteArray("4\r\n5\r\n3\r\n3\r\n4\r\n01020304\r\n01020305\r\n02030405\r\n"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 130);
}

TEST_F(WheelWindowsTest, OddsShowTheWheelsChancesInTheOpenGameBesideRandomTickets)
{
    // Five regular numbers of 1 to 40 and a bonus number: the odds leave the bonus out.
    openGame(test::lottoGame(6, 40, 1, 20));
    // Three per ticket over 5 numbers, 3 tickets, match 2 when 3 are correct, in the field order
    // the editor's boxes use.
    const Wheel wheel{3, 5, 3, 2, 3, {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}}};
    // Five of 40, not six: the bonus number is left out of the odds.
    const WheelOdds odds = wheelOdds(wheel, {5, 40});
    ASSERT_EQ(odds.wheel.size(), 3);
    ASSERT_TRUE(command("WheelingSystem1", QStringLiteral("New Wheeling System File"), [&](QWidget &form) {
        auto &wheelForm = static_cast<TWheelForm &>(form);
        auto *oddsButton = test::child<QPushButton>(form, "OddsButton");
        // Enabled because the open game has odds.
        EXPECT_TRUE(oddsButton->isEnabled());
        // Its key is its own: no other button or label of the editor has D.
        int withD = 0;
        for (const QWidget *w : form.findChildren<QWidget *>()) {
            QString text;
            if (const auto *button = qobject_cast<const QAbstractButton *>(w))
                text = button->text();
            else if (const auto *label = qobject_cast<const QLabel *>(w))
                text = label->text();
            withD += text.contains(QStringLiteral("&d"), Qt::CaseInsensitive);
        }
        EXPECT_EQ(withD, 1);

        for (auto [box, text] : {std::pair{"NumbersPerTicket", "3"}, {"Numbers", "5"}, {"Tickets", "3"},
                                 {"Match", "2"}, {"Correct", "3"}})
            test::child<QLineEdit>(form, box)->setText(QLatin1String(text));
        wheelForm.NumbersPerTicketExit();
        // These size the grid from the boxes, as leaving them would.
        wheelForm.TicketsExit();
        auto *grid = test::child<QTableWidget>(form, "GamesGrid");
        // Column 0 is the label, so positions go into columns 1 to 3.
        for (int t = 0; t < 3; ++t)
            for (int p = 0; p < 3; ++p)
                grid->setItem(t, p + 1, new QTableWidgetItem(QString::number(wheel.tickets[t][p])));

        bool shown = false;
        test::whenModal(QStringLiteral("Wheel Odds"), [&](QWidget *dialog) {
            shown = true;
            EXPECT_TRUE(test::labelText(*dialog, "OddsGame").contains(QStringLiteral("drawing 5 of 40")))
                << test::labelText(*dialog, "OddsGame").toStdString();
            // The wheel is small enough to count exactly, so no too-large notice is shown.
            EXPECT_TRUE(test::child<QLabel>(*dialog, "TooLarge")->isHidden());
            auto *table = test::child<QTableWidget>(*dialog, "OddsTable");
            // Rows for 3, 2 and 1 or more; columns are the wheel's percentage and one-in, then the
            // random tickets' percentage and one-in.
            ASSERT_EQ(table->rowCount(), 3);
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(row);
                const auto text = [&](int column) { return table->item(row, column)->text(); };
                EXPECT_EQ(text(0), QStringLiteral("%1 or more").arg(3 - row));
                EXPECT_EQ(text(1), percentText(odds.wheel[row].chance));
                EXPECT_EQ(text(2), oneInText(odds.wheel[row].chance));
                EXPECT_EQ(text(3), percentText(odds.random[row].chance));
                EXPECT_EQ(text(4), oneInText(odds.random[row].chance));
            }
            // 3 or more: of the C(40,5) = 658008 draws, C(37,2) = 666 hold each
            // ticket; by inclusion and exclusion, less the draws holding two
            // (their unions: 5, 4 and 5 numbers, so 1 + 36 + 1), plus the one holding all three.
            EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("335.55"));
            // 3 × 666 − 38 + 1 = 1961 of the 658008 draws, and 658008 / 1961 ≈ 335.55 gives the
            // one-in text; the percentage column is checked against the same count.
            EXPECT_EQ(table->item(0, 1)->text(), percentText((3 * 666 - 38 + 1) / 658008.0L));
            dialog->close();
        });
        test::click(form, "OddsButton");
        EXPECT_TRUE(shown);
    }));
    // No "cannot" message was shown, since the wheel's 5 numbers fit a game of 40.
    EXPECT_TRUE(fixture_.dialogs.messages().filter(QStringLiteral("cannot")).isEmpty());
}

TEST_F(WheelWindowsTest, OddsAreDisabledWithoutAGameThatHasThem)
{
    TLottoInfo quinto = test::lottoGame(5, 52);
    // Game type 9 is one that oddsGameOf gives no game for.
    quinto.GameType = 9;
    for (const TLottoInfo &info : {TLottoInfo{}, quinto}) {
        // Built directly rather than through a command, so no modal handler is needed.
        TWheelForm form(fixture_.services(), info);
        auto *odds = test::child<QPushButton>(form, "OddsButton");
        EXPECT_FALSE(odds->isEnabled());
        // The tooltip gives the reason oddsGameOf gives for having no odds.
        EXPECT_EQ(odds->toolTip(), oddsGameOf(info).reason);
        EXPECT_FALSE(odds->toolTip().isEmpty());
    }
}

// The Generate dialog's boxes set to a wheel's size and guarantee.
void ask(QWidget &dialog, const WheelRequest &request, int seconds)
{
    // The request's fields are in brace order: per ticket, numbers, match, correct.
    test::child<QSpinBox>(dialog, "NumbersPerTicket")->setValue(request.numbersPerTicket);
    test::child<QSpinBox>(dialog, "Numbers")->setValue(request.totalNumbers);
    test::child<QSpinBox>(dialog, "Match")->setValue(request.match);
    test::child<QSpinBox>(dialog, "Correct")->setValue(request.correct);
    test::child<QSpinBox>(dialog, "Seconds")->setValue(seconds);
}

TEST_F(WheelWindowsTest, GenerateFillsTheNewWheelAndACancelledSearchLeavesNothing)
{
    openGame(test::lottoGame(6, 49));
    // An empty folder, so the check at the end can require that FANO.A03 is the only file.
    for (const QString &name : QDir(wheels()).entryList(QDir::Files))
        QFile::remove(wheel(name));
    fixture_.dialogs.fileAnswers.enqueue(wheel(QStringLiteral("FANO.A03")));
    ASSERT_TRUE(command("WheelingSystem1", QStringLiteral("New Wheeling System File"), [this](QWidget &form) {
        // The introduction shown first mentions the Generate button.
        EXPECT_TRUE(fixture_.dialogs.messages().value(0).contains(QStringLiteral("Generate...")));
        const QString title = QStringLiteral("Generate Wheeling System");
        // A long search, cancelled: the dialog stays for another try, and
        // Cancel then closes it with the editor as it was.
        bool searched = false;
        test::whenModal(title, [&](QWidget *dialog) {
            // Started from the game's ticket size.
            EXPECT_EQ(test::child<QSpinBox>(*dialog, "NumbersPerTicket")->value(), 6);
            // A wheel that cannot be is named, and no search starts.
            fixture_.dialogs.shown.clear();
            // Twelve per ticket over only ten numbers cannot be, and the message names the allowed
            // range.
            ask(*dialog, {12, 10, 4, 4}, 60);
            test::click(*dialog, "GenerateButton");
            EXPECT_EQ(fixture_.dialogs.messages(), QStringList{"The numbers per ticket must be from 1 to 10."});
            EXPECT_TRUE(test::child<QPushButton>(*dialog, "GenerateButton")->isEnabled());
            // So is one whose wheels could not be checked against every draw.
            fixture_.dialogs.shown.clear();
            // 36 of 64 is refused before any search.
            ask(*dialog, {36, 64, 4, 4}, 60);
            test::click(*dialog, "GenerateButton");
            EXPECT_EQ(fixture_.dialogs.messages(),
                      QStringList{"That wheel is too large to check every draw, so its guarantee could not be "
                                  "verified; try fewer numbers, or fewer to match."});
            EXPECT_TRUE(test::child<QPushButton>(*dialog, "GenerateButton")->isEnabled());
            // Stop is off while no search runs.
            EXPECT_FALSE(test::child<QPushButton>(*dialog, "StopButton")->isEnabled());
            // A search that can run: 6 per ticket over 20 numbers, match 4 when 4 are correct.
            ask(*dialog, {6, 20, 4, 4}, 60);
            test::click(*dialog, "GenerateButton");
            auto *generate = test::child<QPushButton>(*dialog, "GenerateButton");
            EXPECT_FALSE(generate->isEnabled());
            // While the search runs, Generate and the size boxes are disabled.
            EXPECT_FALSE(test::child<QSpinBox>(*dialog, "Numbers")->isEnabled());
            // The window answers while the search runs: the status shows its wheel.
            searched = QTest::qWaitFor(
                [&] { return test::labelText(*dialog, "Status").startsWith(QStringLiteral("Smallest wheel")); },
                30000);
            // Escape cancels the search but leaves the dialog open.
            QTest::keyClick(dialog, Qt::Key_Escape);
            // Generate comes back on once the search has stopped.
            EXPECT_TRUE(QTest::qWaitFor([&] { return generate->isEnabled(); }, 30000));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(test::labelText(*dialog, "Status"), QStringLiteral("Cancelled; no wheel was made."));
            test::click(*dialog, "CancelButton");
        });
        test::click(form, "GenerateButton");
        EXPECT_TRUE(searched);
        // A cancelled search leaves the editor as it was: no ticket count and a disabled grid.
        EXPECT_TRUE(test::child<QLineEdit>(form, "Tickets")->text().isEmpty());
        EXPECT_FALSE(test::child<QTableWidget>(form, "GamesGrid")->isEnabled());

        // Stop keeps the smallest wheel found so far, as the status named it.
        int shownTickets = 0;
        test::whenModal(title, [&](QWidget *dialog) {
            EXPECT_FALSE(test::child<QPushButton>(*dialog, "StopButton")->isEnabled());
            ask(*dialog, {6, 20, 4, 4}, 60);
            test::click(*dialog, "GenerateButton");
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return test::labelText(*dialog, "Status").startsWith(QStringLiteral("Smallest wheel")); },
                30000));
            // "Smallest wheel so far: N tickets ..."
            shownTickets = test::labelText(*dialog, "Status").section(u' ', 4, 4).toInt();
            test::click(*dialog, "StopButton");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
        });
        test::click(form, "GenerateButton");
        const int kept = test::child<QLineEdit>(form, "Tickets")->text().toInt();
        EXPECT_GT(kept, 0);
        // At most the shown count, rather than equal, to allow a smaller wheel found between
        // reading the status and clicking Stop.
        EXPECT_LE(kept, shownTickets);
        // The grid is resized to the kept wheel's ticket count.
        EXPECT_EQ(test::child<QTableWidget>(form, "GamesGrid")->rowCount(), kept);

        // A search that ends at the smallest wheel there can be fills the
        // boxes and the grid; Save writes it.
        test::whenModal(title, [&](QWidget *dialog) {
            // Three per ticket over 7 numbers, 2 if 2: the search ends by itself at the smallest
            // wheel, which closes the dialog.
            ask(*dialog, {3, 7, 2, 2}, 30);
            test::click(*dialog, "GenerateButton");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
        });
        test::click(form, "GenerateButton");
        const QStringList boxes = {test::child<QLineEdit>(form, "NumbersPerTicket")->text(),
                                   test::child<QLineEdit>(form, "Numbers")->text(),
                                   test::child<QLineEdit>(form, "Tickets")->text(),
                                   test::child<QLineEdit>(form, "Match")->text(),
                                   test::child<QLineEdit>(form, "Correct")->text()};
        // The boxes take the request's sizes and the 7 tickets found.
        EXPECT_EQ(boxes, (QStringList{"3", "7", "7", "2", "2"}));
        auto *grid = test::child<QTableWidget>(form, "GamesGrid");
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->columnCount(), 4);
        EXPECT_EQ(column0(grid).size(), 7);
        // Generated positions are written as two digits, like the file's.
        EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("01"));
        // Save uses the queued path FANO.A03.
        test::click(form, "SaveButton");
    }));
    // Only the saved wheel is in the folder, and it keeps its guarantee.
    EXPECT_EQ(QDir(wheels()).entryList(QDir::Files), QStringList{"FANO.A03"});
    const Wheel saved = readWheelFile(wheel(QStringLiteral("FANO.A03")));
    EXPECT_EQ(saved.ticketCount, 7);
    // The wheel read back from disk still gives its 2-if-2 guarantee.
    EXPECT_TRUE(wheelGives(saved, 2, 2));
}

TEST_F(WheelWindowsTest, KenoEditsWheelsOfTenAndAnUnreadableWheelIsSaidWithoutAnEditor)
{
    TLottoInfo keno = test::lottoGame(20, 80);
    // Game type 3 marks the game as keno.
    keno.GameType = 3;
    openGame(keno);
    // The third line, the ticket count, is not a number.
    writeWheel("BAD.A10", "10\r\n12\r\nsix\r\n");
    // The starter wheels already in the folder for ten per ticket, with BAD.A10 among them; the
    // chooser lists as many lines.
    const QStringList starter = QDir(wheels()).entryList({QStringLiteral("*.?10")}, QDir::Files);
    bool editorOpened = false;
    ASSERT_TRUE(command("Wheels1", QStringLiteral("Open Wheeling System"), [&](QWidget &chooser) {
        const QStringList lines = listed(chooser);
        EXPECT_EQ(lines.size(), starter.size());
        // The unreadable file is listed first, under its own line rather than a size.
        EXPECT_EQ(lines.value(0), QStringLiteral("Not a readable wheel  (BAD.A10)"));
        for (const QString &line : lines)
            EXPECT_TRUE(line.endsWith(QLatin1String(".A10)"))) << line.toStdString();
        // An editor would hold the command up: close it and say so.
        QTimer::singleShot(500, form_.get(), [&editorOpened] {
            if (auto *editor = qobject_cast<TWheelForm *>(QApplication::activeModalWidget())) {
                editorOpened = true;
                editor->close();
            }
        });
        test::click(chooser, "OKBtn");
    }));
    EXPECT_FALSE(editorOpened);
    ASSERT_EQ(fixture_.dialogs.shown.size(), 1);
    EXPECT_EQ(fixture_.dialogs.shown[0].kind, test::ScriptedDialogs::Kind::Error);
    // The one dialog is an error naming the line and the file, and no editor opens.
    EXPECT_EQ(fixture_.dialogs.shown[0].text, QStringLiteral("Line 3 of BAD.A10 is not a whole number."));
}

TEST_F(WheelWindowsTest, DeletingAsksFirstAndOnlyYesDeletes)
{
    // Started with no game open.
    start();
    for (const QString &name : QDir(wheels()).entryList(QDir::Files))
        QFile::remove(wheel(name));
    // Opens the delete chooser, selects `row` and clicks OK; it returns whether the chooser
    // opened.
    const auto deleteChosen = [this](int row) {
        return command("DeleteWheelingSystemFile1", QStringLiteral("Delete Wheeling System File"),
                       [row](QWidget &chooser) {
                           test::child<QListWidget>(chooser, "WheelList")->setCurrentRow(row);
                           test::click(chooser, "OKBtn");
                       });
    };

    // An empty folder: OK does nothing, the dialog stays until Cancel.
    ASSERT_TRUE(command("DeleteWheelingSystemFile1", QStringLiteral("Delete Wheeling System File"), [](QWidget &chooser) {
        EXPECT_TRUE(listed(chooser).isEmpty());
        test::click(chooser, "OKBtn");
        // With nothing to choose, OK leaves the chooser open.
        EXPECT_TRUE(chooser.isVisible());
        test::click(chooser, "HelpBtn");
        test::click(chooser, "CancelBtn");
    }));
    EXPECT_EQ(fixture_.help.requests.last().topic, 124);
    // No confirmation or message was shown for the empty folder.
    EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());

    writeWheel("A.F03", "3\r\n3\r\n1\r\n3\r\n3\r\n010203\r\n");
    // Not a wheel, yet listed, and it can be deleted.
    writeWheel("NOTES.TXT", "not a wheel\r\n");
    ASSERT_TRUE(command("DeleteWheelingSystemFile1", QStringLiteral("Delete Wheeling System File"), [](QWidget &chooser) {
        EXPECT_EQ(test::labelText(chooser, "Label1"), QStringLiteral("Select a Wheeling System to Delete:"));
        EXPECT_EQ(listed(chooser), (QStringList{"03 numbers, 001 tickets 3/3  (A.F03)",
                                                "Not a readable wheel  (NOTES.TXT)"}));
        test::click(chooser, "CancelBtn");
    }));

    // The first confirmation is answered No, so the file stays.
    fixture_.dialogs.confirmAnswers.enqueue(false);
    ASSERT_TRUE(deleteChosen(1));
    EXPECT_TRUE(QFile::exists(wheel(QStringLiteral("NOTES.TXT"))));
    fixture_.dialogs.confirmAnswers.enqueue(true);
    ASSERT_TRUE(deleteChosen(1));
    EXPECT_FALSE(QFile::exists(wheel(QStringLiteral("NOTES.TXT"))));
    EXPECT_TRUE(QFile::exists(wheel(QStringLiteral("A.F03"))));
    // Two confirmations, then one notice after the Yes.
    EXPECT_EQ(fixture_.dialogs.messages(),
              (QStringList{"Are you sure you want to delete the file NOTES.TXT?",
                           "Are you sure you want to delete the file NOTES.TXT?", "NOTES.TXT has been deleted."}));
    // The confirmation has No as its default.
    EXPECT_TRUE(fixture_.dialogs.shown[0].noByDefault);
}

TEST(WheelListPanel, ListsTheGamesWheelsOfTheChosenTypeOrTheOnlyTypeItIsOffered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One ticket of all the numbers, as many as the name's code says.
    for (const char *name : {"B.A06", "A.a06", "F.F06", "P.F03", "K.A10", "K.F10"}) {
        // The last two characters of the name give the ticket size: "B.A06" gives 6.
        const int k = QString::fromLatin1(name).right(2).toInt();
        // Header lines k, k, 1, k, k, then one ticket of 01 to k; for k = 3 that is
        // "3\r\n3\r\n1\r\n3\r\n3\r\n010203\r\n".
        QByteArray wheel = QByteArray::number(k) + "\r\n" + QByteArray::number(k) + "\r\n1\r\n" + QByteArray::number(k)
                           + "\r\n" + QByteArray::number(k) + "\r\n";
        for (int p = 1; p <= k; ++p)
            wheel += QByteArray::number(p).rightJustified(2, '0');
        test::writeFileBytes(dir.filePath(QLatin1String(name)), wheel + "\r\n");
    }
    // Unreadable, and it does not appear in the panel's list below.
    test::writeFileBytes(dir.filePath(QStringLiteral("BAD.A06")), "x\r\n");

    WheelListPanel panel;
    // Records each wheelsListed signal and its argument.
    QSignalSpy listedSpy(&panel, &WheelListPanel::wheelsListed);
    auto *group = panel.findChild<QGroupBox *>(QStringLiteral("WheelType"));
    auto *full = panel.findChild<QRadioButton *>(QStringLiteral("WheelTypeFull"));
    ASSERT_TRUE(group && full);
    const auto paths = [&panel] { return listed(panel); };

    // A six-number lotto starts on abbreviated wheels, with the type group enabled.
    panel.setGame(test::lottoGame(6, 49), dir.path());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(panel.fullWheels());
    // The lowercase extension A.a06 is listed with the abbreviated wheels, ahead of B.A06.
    EXPECT_EQ(paths(), (QStringList{"06 numbers, 001 tickets 6/6  (A.a06)", "06 numbers, 001 tickets 6/6  (B.A06)"}));
    // The first listed wheel is selected.
    EXPECT_EQ(panel.selectedPath(), dir.filePath(QStringLiteral("A.a06")));
    full->click();
    EXPECT_EQ(panel.selectedPath(), dir.filePath(QStringLiteral("F.F06")));

    // Pick 3: full wheels only; keno: abbreviated ones only.
    panel.setGame(test::lottoGame(3, 9), dir.path());
    // For a three-number game the type group is disabled and full wheels are shown.
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(panel.fullWheels());
    EXPECT_EQ(panel.selectedPath(), dir.filePath(QStringLiteral("P.F03")));
    TLottoInfo keno = test::lottoGame(20, 80);
    keno.GameType = 3;
    // For keno the type group is disabled and abbreviated wheels are shown.
    panel.setGame(keno, dir.path());
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(panel.fullWheels());
    EXPECT_EQ(panel.selectedPath(), dir.filePath(QStringLiteral("K.A10")));
    EXPECT_TRUE(panel.hasWheels());

    // No wheel of the game: nothing to choose, and the window is told.
    listedSpy.clear();
    // No file in the folder has the code 05.
    panel.setGame(test::lottoGame(5, 39), dir.path());
    EXPECT_FALSE(panel.hasWheels());
    EXPECT_TRUE(panel.selectedPath().isEmpty());
    ASSERT_EQ(listedSpy.size(), 1);
    // The one signal carries false, meaning there are no wheels.
    EXPECT_FALSE(listedSpy[0][0].toBool());
}

TEST(WheelListPanel, ShowsTheChanceOfTheSelectedWheelsGuaranteePrizeInTheGame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The hand-worked wheel of the odds tests, 2 if 3: two or more match in
    // 34 of the 56 draws of 3 of 8. One ticket of three, 3 if 3: 1 in 56.
    test::writeFileBytes(dir.filePath(QStringLiteral("HAND.F03")), "3\r\n5\r\n3\r\n2\r\n3\r\n010203\r\n010405\r\n020304\r\n");
    // One ticket of 1, 2 and 3, guaranteeing 3 if 3: one draw in C(8,3) = 56.
    test::writeFileBytes(dir.filePath(QStringLiteral("ONE.F03")), "3\r\n3\r\n1\r\n3\r\n3\r\n010203\r\n");
    WheelListPanel panel;
    auto *label = panel.findChild<QLabel *>(QStringLiteral("WheelOdds"));
    auto *list = panel.findChild<QListWidget *>(QStringLiteral("WheelList"));
    ASSERT_TRUE(label && list);

    panel.setGame(test::lottoGame(3, 8), dir.path());
    ASSERT_EQ(list->count(), 2);
    // HAND.F03 is selected first; 56 / 34 ≈ 1.65 for its 2-or-more guarantee.
    EXPECT_EQ(label->text(), QStringLiteral("Chance of the guarantee's prize, 2 or more matching: 1 in 1.65"));
    EXPECT_FALSE(label->isHidden());
    list->setCurrentRow(1);
    // Selecting ONE.F03 updates the label to its own guarantee.
    EXPECT_EQ(label->text(), QStringLiteral("Chance of the guarantee's prize, 3 or more matching: 1 in 56.00"));

    // A game too small for the wheel, and one where odds mean nothing.
    panel.setGame(test::lottoGame(3, 4), dir.path());
    // HAND.F03's 5 numbers do not fit a game of 4, and the label says so.
    EXPECT_EQ(label->text(), QStringLiteral("A wheel of 5 numbers cannot be played in a game of 4."));
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    panel.setGame(pick3, dir.path());
    ASSERT_EQ(list->count(), 2);
    // Game type 5 lists the wheels but hides the odds label.
    EXPECT_TRUE(label->isHidden());
}

} // namespace
} // namespace tallyvane
