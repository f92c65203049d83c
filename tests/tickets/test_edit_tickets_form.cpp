#include "tickets/edit_tickets_form.h"
#include "tickets/ticket_file.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tallyvane {
namespace {

class EditTicketsTest : public test::MainWindowTest {
protected:
    // A Powerball-like game, five of 1..49 and a bonus, named as the tickets are.
    void openGame()
    {
        TLottoInfo info = test::lottoGame(6, 49, 1, 42);
        info.GameType = 8;
        info.Description = QStringLiteral("Test Powerball");
        makeFile(QStringLiteral("TP"), info, 12);
        start({QStringLiteral("TP.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
    }

    QString ticketFile(const QByteArray &text, const QString &name = QStringLiteral("PICKS.TIC"))
    {
        const QString path = fixture_.home.filePath(name);
        test::writeFileBytes(path, text);
        return path;
    }

    // Edit > Tickets with `path` chosen in the open dialog; `act` runs in the
    // editor, which is closed afterwards.
    bool editTickets(const QString &path, const std::function<void(TEditTicForm &)> &act)
    {
        return runOnFile<TEditTicForm>("Tickets1", path, act);
    }

    static QStringList listed(TEditTicForm &form, const char *name) { return test::listRows(form, name); }
    static QLineEdit *box(TEditTicForm &form, const char *name) { return test::child<QLineEdit>(form, name); }
    // Types into the focused box and leaves it with Tab, as the player does.
    static void typeAndTab(TEditTicForm &form, const QString &text)
    {
        auto *focused = qobject_cast<QLineEdit *>(form.focusWidget());
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
};

const QByteArray PowerballTickets = "9\r\n5\r\n8\r\nTest Powerball\r\n"
                                    "051223344507\r\n"
                                    "010203040501\r\n"
                                    "101520253002\r\n";

TEST_F(EditTicketsTest, TheEditorListsEditsFiltersSavesAndPrintsTickets)
{
    openGame();
    const QString path = ticketFile(PowerballTickets);
    ASSERT_TRUE(editTickets(path, [&](TEditTicForm &form) {
        const FileDialogOptions &asked = fixture_.dialogs.shown.last().options;
        EXPECT_EQ(asked.title, QStringLiteral("Edit Ticket File"));
        EXPECT_EQ(asked.filter, QStringLiteral("Ticket Files (*.TIC)|*.tic"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Tickets (PICKS.TIC)"));
        EXPECT_EQ(test::labelText(form, "TicketsLabel"), QStringLiteral("9 Tickets"));
        EXPECT_EQ(test::labelText(form, "TypeLabel"), QStringLiteral("Game Type: Powerball"));
        EXPECT_TRUE(test::child<QLabel>(form, "BonusLabel")->isVisible());
        EXPECT_TRUE(test::labelText(form, "AverageSumLabel").startsWith(QStringLiteral("Drawing Average Sum: ")));
        EXPECT_EQ(listed(form, "TicketList").first(), QStringLiteral("00001. 05 12 23 34 45  07"));
        // Five number boxes and the bonus box after them.
        EXPECT_TRUE(box(form, "Edit6")->isVisible());
        EXPECT_FALSE(box(form, "Edit7")->isVisible());
        EXPECT_EQ(test::child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Ticket 1"));
        EXPECT_EQ(test::labelText(form, "TicketSum"), QStringLiteral("Sum: 119"));
        EXPECT_EQ(form.focusWidget(), box(form, "Edit1"));

        // 7 becomes 07 on leaving the box; text that is no number is refused.
        typeAndTab(form, QStringLiteral("7"));
        EXPECT_EQ(box(form, "Edit1")->text(), QStringLiteral("07"));
        EXPECT_EQ(listed(form, "TicketList").first(), QStringLiteral("00001. 07 12 23 34 45  07"));
        EXPECT_EQ(test::labelText(form, "TicketSum"), QStringLiteral("Sum: 121"));
        typeAndTab(form, QStringLiteral("x"));
        EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("Please enter a number."));
        EXPECT_EQ(listed(form, "TicketList").first(), QStringLiteral("00001. 07 12 23 34 45  07"));

        // Sums 15 to 100: the second and third tickets, in the filtered list.
        test::child<QRadioButton>(form, "RangeSumBtn")->click();
        EXPECT_TRUE(test::child<QListView>(form, "TicketList2")->isVisible());
        EXPECT_FALSE(test::child<QListView>(form, "TicketList")->isVisible());
        box(form, "FromSum")->setFocus();
        box(form, "FromSum")->selectAll();
        typeAndTab(form, QStringLiteral("15"));
        typeAndTab(form, QStringLiteral("100"));
        EXPECT_EQ(listed(form, "TicketList2"),
                  (QStringList{"00002. 01 02 03 04 05  01", "00003. 10 15 20 25 30  02"}));
        EXPECT_EQ(test::labelText(form, "TicketsLabel"), QStringLiteral("2 Tickets"));

        // Save writes the filtered list under the chosen name.
        const QString saved = fixture_.home.filePath(QStringLiteral("KEEP.TIC"));
        fixture_.dialogs.fileAnswers.enqueue(saved);
        test::click(form, "SaveButton");
        EXPECT_EQ(fixture_.dialogs.shown.last().options.fileName, QStringLiteral("PICKS.TIC"));
        EXPECT_TRUE(fixture_.dialogs.shown.last().options.overwritePrompt);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Tickets (KEEP.TIC)"));
        EXPECT_EQ(test::fileBytes(saved),
                  QByteArray("2\r\n5\r\n8\r\nTest Powerball\r\n010203040501\r\n101520253002\r\n"));

        // Back to all sums: the full list with its edit.
        test::child<QRadioButton>(form, "AllSumsBtn")->click();
        EXPECT_TRUE(test::child<QListView>(form, "TicketList")->isVisible());
        EXPECT_EQ(test::labelText(form, "TicketsLabel"), QStringLiteral("3 Tickets"));
        EXPECT_EQ(box(form, "FromSum")->text(), QStringLiteral("15"));

        // Delete the first, add one: 00002, 00003, then a new 00003.
        test::click(form, "DeleteButton");
        test::click(form, "AddButton");
        EXPECT_EQ(listed(form, "TicketList"), (QStringList{"00002. 01 02 03 04 05  01",
                                                           "00003. 10 15 20 25 30  02", "00003. "}));
        EXPECT_EQ(form.focusWidget(), box(form, "Edit1"));
        EXPECT_TRUE(box(form, "Edit1")->text().isEmpty());

        test::click(form, "PrintButton");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Print Tickets"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 129);
    // Closing asks nothing and leaves the opened file as it was.
    EXPECT_EQ(test::fileBytes(path), PowerballTickets);
}

TEST_F(EditTicketsTest, DeleteLeavesTheEntryNowAtTheSameIndexChosen)
{
    openGame();
    const QString path = ticketFile("5\r\n5\r\n8\r\nTest Powerball\r\n"
                                    "010203040501\r\n060708091002\r\n111213141503\r\n161718192004\r\n212223242505\r\n");
    ASSERT_TRUE(editTickets(path, [&](TEditTicForm &form) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto *list = test::child<QListView>(form, "TicketList");
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(test::child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Ticket 2"));

        test::click(form, "DeleteButton");
        EXPECT_EQ(list->currentIndex().row(), 1);
        EXPECT_EQ(test::child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Ticket 3"));
        EXPECT_EQ(box(form, "Edit1")->text(), QStringLiteral("11"));
        // Delete again, from the keyboard: the ticket shown goes.
        test::child<QPushButton>(form, "DeleteButton")->setFocus();
        QTest::keyClick(form.focusWidget(), Qt::Key_Space);
        EXPECT_EQ(listed(form, "TicketList"), (QStringList{"00001. 01 02 03 04 05  01", "00004. 16 17 18 19 20  04",
                                                           "00005. 21 22 23 24 25  05"}));
        EXPECT_EQ(test::child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Ticket 4"));

        // The last entry deleted: the new last one is chosen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        test::click(form, "DeleteButton");
        EXPECT_EQ(list->currentIndex().row(), 1);
        EXPECT_EQ(test::child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Ticket 4"));
    }));
}

TEST_F(EditTicketsTest, CardTicketsAndOtherGamesShowNoSumsOrAverages)
{
    openGame();
    const QString path = ticketFile("1\r\n4\r\n2\r\nDecco\r\n0AH10C0KD02S\r\n", QStringLiteral("CARDS.TIC"));
    ASSERT_TRUE(editTickets(path, [&](TEditTicForm &form) {
        EXPECT_FALSE(test::child<QGroupBox>(form, "GroupBox1")->isVisible());
        EXPECT_FALSE(test::child<QLabel>(form, "TicketSum")->isVisible());
        EXPECT_FALSE(test::child<QLabel>(form, "AverageSumLabel")->isVisible());
        typeAndTab(form, QStringLiteral("ks"));
        EXPECT_EQ(listed(form, "TicketList").first(), QStringLiteral("00001. 0KS 10C 0KD 02S "));
    }));
}

TEST_F(EditTicketsTest, AFileThatCannotBeReadIsNamedAndNoEditorOpens)
{
    openGame();
    const QString path = ticketFile("1\r\n5\r\n8\r\nTest Powerball\r\n05x223344507\r\n", QStringLiteral("BAD.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(path);
    form_->findChild<QAction *>(QStringLiteral("Tickets1"))->trigger();
    EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("Line 5 of BAD.TIC is not a valid ticket."));
}

// Closing the program while the editor is up destroys it shown, with the
// focus in a box that is being typed in: nothing may run on the gone editor.
TEST_F(EditTicketsTest, AnEditorDestroyedWhileShownLeavesQuietly)
{
    const QString path = ticketFile(PowerballTickets);
    auto *form = new TEditTicForm(fixture_.services(), nullptr, path);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClicks(form->focusWidget(), QStringLiteral("7"));
    delete form;
    EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());
}

} // namespace
} // namespace tallyvane
