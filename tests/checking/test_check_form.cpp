#include "checking/check_form.h"
#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace tallyvane {
namespace {

// Two drawings of a Powerball-like game and three tickets for it:
//   newest 01/02/2024  05 12 30 40 45 + 07: tickets match 4, 1, 1
//   oldest 01/01/2024  01 02 03 04 05 + 06: tickets match 1, 6, 0
const QByteArray PowerballTickets = "3\r\n5\r\n8\r\nTest Powerball\r\n"
                                    "051223344507\r\n"
                                    "010203040506\r\n"
                                    "101520253002\r\n";

class CheckFormTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        TLottoInfo info = test::lottoGame(6, 49, 1, 42);
        info.GameType = 8;
        info.Description = QStringLiteral("Test Powerball");
        info.Matches.fill(true);
        test::makeDrawingFile(dataDir(), QStringLiteral("TP"), info,
                              {{QDate(2024, 1, 1), {"01", "02", "03", "04", "05", "06"}},
                               {QDate(2024, 1, 2), {"05", "12", "30", "40", "45", "07"}}});
        start({QStringLiteral("TP.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
        picks_ = ticketFile(PowerballTickets, QStringLiteral("PB.TIC"));
    }

    QString ticketFile(const QByteArray &text, const QString &name)
    {
        const QString path = fixture_.home.filePath(name);
        test::writeFileBytes(path, text);
        return path;
    }

    // Play > Check Tickets with `path` chosen; `act` runs in the window,
    // which is closed afterwards. False when no window opened.
    bool checkTickets(const QString &path, const std::function<void(TCheckForm &)> &act)
    {
        return runOnFile<TCheckForm>("CheckTickets1", path, act);
    }

    static QStringList listed(TCheckForm &form, const char *name) { return test::listRows(form, name); }
    static int page(TCheckForm &form) { return test::child<QStackedWidget>(form, "Notebook1")->currentIndex(); }
    static QTableView *grid(TCheckForm &form) { return test::child<QTableView>(form, "DBGrid1"); }
    static QLineEdit *minimum(TCheckForm &form) { return test::child<QLineEdit>(form, "MaskEdit1"); }

    QString picks_;
};

TEST_F(CheckFormTest, ACheckGoesThroughBothPagesWithTheKeyboard)
{
    ASSERT_TRUE(checkTickets(picks_, [&](TCheckForm &form) {
        const FileDialogOptions &asked = fixture_.dialogs.shown.last().options;
        EXPECT_EQ(asked.title, QStringLiteral("Check Ticket File"));
        EXPECT_EQ(asked.filter, QStringLiteral("Ticket Files (*.TIC)|*.tic"));
        EXPECT_EQ(asked.fileName, QStringLiteral("*.tic"));
        EXPECT_EQ(asked.directory, fixture_.home.path());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC)"));
        EXPECT_EQ(page(form), 0);
        // Every drawing is listed; the newest is current.
        EXPECT_EQ(grid(form)->model()->rowCount(), 2);
        EXPECT_EQ(grid(form)->currentIndex().row(), 1);
        EXPECT_FALSE(test::child<QPushButton>(form, "PreviousBtn")->isEnabled());

        // Tab leaves the list for the button below it; Enter in the list
        // checks against the selected drawing.
        grid(form)->setFocus();
        QTest::keyClick(grid(form), Qt::Key_Tab);
        EXPECT_EQ(form.focusWidget(), test::child<QPushButton>(form, "Button1"));
        grid(form)->setFocus();
        QTest::keyClick(grid(form), Qt::Key_Return);
        EXPECT_EQ(page(form), 1);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC) with 01/02/2024"));
        EXPECT_EQ(listed(form, "TicketList2"),
                  (QStringList{"00001. 05 12 23 34 45  07 (4)", "00002. 01 02 03 04 05  06 (1)",
                               "00003. 10 15 20 25 30  02 (1)"}));
        EXPECT_TRUE(test::child<QListView>(form, "TicketList2")->isVisible());
        EXPECT_FALSE(test::child<QListView>(form, "TicketList3")->isVisible());
        EXPECT_EQ(test::labelText(form, "TicketsLabel"), QStringLiteral("3 Tickets"));
        EXPECT_EQ(test::labelText(form, "NumbersLabel"), QStringLiteral("Numbers Drawn: 05 12 30 40 45 "));
        EXPECT_EQ(test::labelText(form, "BonusLabel"), QStringLiteral("Powerball: 07 "));
        EXPECT_TRUE(test::child<QLabel>(form, "BonusLabel")->isVisible());
        EXPECT_EQ(test::labelText(form, "Label2"), QStringLiteral("The last column is the Powerball"));
        auto *summary = test::child<QComboBox>(form, "ComboBox1");
        ASSERT_EQ(summary->count(), 7);
        EXPECT_EQ(summary->currentText(), QStringLiteral("Match 6: 0"));
        EXPECT_EQ(summary->itemText(2), QStringLiteral("Match 4: 1"));
        EXPECT_EQ(summary->itemText(5), QStringLiteral("Match 1: 2"));
        EXPECT_EQ(form.focusWidget(), minimum(form));
        EXPECT_TRUE(test::child<QPushButton>(form, "PreviousBtn")->isEnabled());
        EXPECT_FALSE(test::child<QPushButton>(form, "NextBtn")->isEnabled());

        // Print: at once, the labels in the header and every line.
        test::click(form, "PrintButton2");
        ASSERT_EQ(fixture_.reports.runs.size(), 1);
        EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Print Tickets"));
        QStringList printed;
        for (const RecordedText &text : fixture_.reports.runs[0].pages.value(0))
            printed << text.text;
        EXPECT_TRUE(printed.contains(QStringLiteral("Check Tickets with Drawing on 01/02/2024 (Test Powerball)")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Powerball: 07 ")));
        EXPECT_TRUE(printed.contains(QStringLiteral("10 15 20 25 30  02 (1)")));

        // Previous, the older drawing with the arrow key, Next again.
        test::click(form, "PreviousBtn");
        EXPECT_EQ(page(form), 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC)"));
        EXPECT_TRUE(test::child<QPushButton>(form, "NextBtn")->isEnabled());
        grid(form)->setFocus();
        QTest::keyClick(grid(form), Qt::Key_Up);
        EXPECT_EQ(form.currentPosition(), 1);
        test::click(form, "NextBtn");
        EXPECT_EQ(listed(form, "TicketList2"),
                  (QStringList{"00001. 05 12 23 34 45  07 (1)", "00002. 01 02 03 04 05  06 (6)",
                               "00003. 10 15 20 25 30  02 (0)"}));
        EXPECT_EQ(test::child<QComboBox>(form, "ComboBox1")->itemText(0), QStringLiteral("Match 6: 1"));

        // Esc closes the window.
        QTest::keyClick(minimum(form), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }));
}

TEST_F(CheckFormTest, TheMinimumFilterShowsTheTicketsWithEnoughMatches)
{
    ASSERT_TRUE(checkTickets(picks_, [&](TCheckForm &form) {
        test::click(form, "NextBtn");
        QLineEdit *edit = minimum(form);
        ASSERT_EQ(form.focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("0"));

        // Typing replaces the "0"; a letter is not taken.
        QTest::keyClicks(edit, QStringLiteral("2"));
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
        EXPECT_TRUE(test::child<QListView>(form, "TicketList3")->isVisible());
        EXPECT_FALSE(test::child<QListView>(form, "TicketList2")->isVisible());
        EXPECT_EQ(listed(form, "TicketList3"), QStringList{"00001. 05 12 23 34 45  07 (4)"});
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("x"));
        EXPECT_EQ(edit->text(), QString());
        // Empty: the filtered list is shown, empty.
        EXPECT_TRUE(test::child<QListView>(form, "TicketList3")->isVisible());
        EXPECT_TRUE(listed(form, "TicketList3").isEmpty());
        QTest::keyClicks(edit, QStringLiteral("1"));
        EXPECT_EQ(listed(form, "TicketList3").size(), 3);

        // The report prints the list shown.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("4"));
        test::click(form, "PrintButton2");
        ASSERT_EQ(fixture_.reports.runs.size(), 1);
        QStringList printed;
        for (const RecordedText &text : fixture_.reports.runs[0].pages.value(0))
            printed << text.text;
        EXPECT_TRUE(printed.contains(QStringLiteral("05 12 23 34 45  07 (4)")));
        EXPECT_FALSE(printed.contains(QStringLiteral("01 02 03 04 05  06 (1)")));

        // A new check starts again from all tickets.
        test::click(form, "PreviousBtn");
        test::click(form, "NextBtn");
        EXPECT_EQ(edit->text(), QStringLiteral("0"));
        EXPECT_TRUE(test::child<QListView>(form, "TicketList2")->isVisible());
        EXPECT_FALSE(test::child<QListView>(form, "TicketList3")->isVisible());
    }));
}

// "Against drawings from ... to ...": each ticket's best over the range, the
// pair counts, the filter and the print; a ticket's line opens the single
// check of its best drawing, and Previous goes back to the range's list.
TEST_F(CheckFormTest, ARangeCheckListsEachTicketsBestAndOpensItsDrawing)
{
    ASSERT_TRUE(checkTickets(picks_, [&](TCheckForm &form) {
        test::whenModal(QStringLiteral("Check Against Drawings"),
                        [](QWidget *options) { test::child<QPushButton>(*options, "OKBtn")->click(); });
        test::click(form, "HistoryButton");
        ASSERT_EQ(page(form), 1);
        EXPECT_TRUE(form.showsRange());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC) with 01/01/2024 to 01/02/2024"));
        EXPECT_EQ(listed(form, "TicketList2"), (QStringList{"00001. best 4 on 01/02/2024",
                                                            "00002. best 6 on 01/01/2024",
                                                            "00003. best 1 on 01/02/2024"}));
        EXPECT_EQ(test::labelText(form, "NumbersLabel"),
                  QStringLiteral("Drawings 1 to 2 (01/01/2024 to 01/02/2024): 2 drawings"));
        EXPECT_FALSE(test::child<QLabel>(form, "BonusLabel")->isVisible());
        auto *summary = test::child<QComboBox>(form, "ComboBox1");
        QStringList counts;
        for (int i = 0; i < summary->count(); ++i)
            counts << summary->itemText(i);
        EXPECT_EQ(counts, (QStringList{"Match 6: 1", "Match 5: 0", "Match 4: 1", "Match 3: 0", "Match 2: 0",
                                       "Match 1: 3", "Match 0: 1"}));
        EXPECT_EQ(form.focusWidget(), minimum(form));

        QTest::keyClicks(minimum(form), QStringLiteral("4"));
        EXPECT_EQ(listed(form, "TicketList3"),
                  (QStringList{"00001. best 4 on 01/02/2024", "00002. best 6 on 01/01/2024"}));
        test::click(form, "PrintButton2");
        ASSERT_EQ(fixture_.reports.runs.size(), 1);
        EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Print Ticket History"));
        QStringList printed;
        for (const RecordedText &text : fixture_.reports.runs[0].pages.value(0))
            printed << text.text;
        EXPECT_TRUE(printed.contains(
            QStringLiteral("Check Tickets with Drawings from 01/01/2024 to 01/02/2024 (Test Powerball)")));
        EXPECT_FALSE(printed.join(u'|').contains(QStringLiteral("best 1 on")));

        // Enter on the second ticket of the filtered list: its best drawing.
        auto *filtered = test::child<QListView>(form, "TicketList3");
        filtered->setFocus();
        filtered->setCurrentIndex(filtered->model()->index(1, 0));
        QTest::keyClick(filtered, Qt::Key_Return);
        EXPECT_FALSE(form.showsRange());
        EXPECT_EQ(form.currentPosition(), 1);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC) with 01/01/2024"));
        auto *checked = test::child<QListView>(form, "TicketList2");
        EXPECT_TRUE(checked->isVisible());
        EXPECT_EQ(checked->currentIndex().data().toString(), QStringLiteral("00002. 01 02 03 04 05  06 (6)"));

        test::click(form, "PreviousBtn");
        EXPECT_TRUE(form.showsRange());
        EXPECT_EQ(listed(form, "TicketList2").size(), 3);
        test::click(form, "PreviousBtn");
        EXPECT_EQ(page(form), 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC)"));

        // A typed range; a range outside the file or not in numbers is explained.
        const auto range = [](const char *from, const char *to) {
            return [from, to](QWidget *options) {
                test::child<QRadioButton>(*options, "RangeButton")->click();
                test::child<QLineEdit>(*options, "FromText")->setText(QLatin1String(from));
                test::child<QLineEdit>(*options, "ToText")->setText(QLatin1String(to));
                test::child<QPushButton>(*options, "OKBtn")->click();
            };
        };
        test::whenModal(QStringLiteral("Check Against Drawings"), range("2", "2"));
        test::click(form, "HistoryButton");
        EXPECT_EQ(listed(form, "TicketList2"), (QStringList{"00001. best 4 on 01/02/2024",
                                                            "00002. best 1 on 01/02/2024",
                                                            "00003. best 1 on 01/02/2024"}));
        test::click(form, "PreviousBtn");
        for (const auto &[from, to] : {std::pair{"0", "2"}, {"2", "3"}, {"2", "1"}, {"x", "2"}}) {
            test::whenModal(QStringLiteral("Check Against Drawings"), range(from, to));
            test::click(form, "HistoryButton");
            EXPECT_EQ(page(form), 0) << from << ".." << to;
        }
        EXPECT_EQ(fixture_.dialogs.messages(),
                  QStringList(3, QStringLiteral("From and To must be drawing numbers from 1 to 2, From not above To."))
                      << QStringLiteral("From and To must be whole numbers."));
    }));
}

TEST_F(CheckFormTest, AnotherTicketFileReplacesTheFileOnlyWhenItSuitsTheGame)
{
    const QString keno = ticketFile("1\r\n10\r\n3\r\nKeno\r\n01020304050607080910\r\n", QStringLiteral("KENO.TIC"));
    const QString broken = ticketFile("1\r\nfive\r\n8\r\nTest Powerball\r\n", QStringLiteral("BROKEN.TIC"));
    const QString other = ticketFile("1\r\n5\r\n8\r\nTest Powerball\r\n303132333407\r\n", QStringLiteral("MORE.TIC"));
    // Past 99,999 tickets the five-digit numbers would start again at 00001.
    const QString many = ticketFile("100000\r\n5\r\n8\r\nTest Powerball\r\n"
                                        + QByteArray("303132333407\r\n").repeated(100000),
                                    QStringLiteral("MANY.TIC"));
    ASSERT_TRUE(checkTickets(picks_, [&](TCheckForm &form) {
        grid(form)->setFocus();
        QTest::keyClick(grid(form), Qt::Key_Up);
        ASSERT_EQ(form.currentPosition(), 1);

        // Cancel, a file of another game, a file that cannot be read: the
        // file stays, and so does the drawing chosen.
        test::click(form, "Button1");
        fixture_.dialogs.fileAnswers.enqueue(keno);
        test::click(form, "Button1");
        EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("This ticket file is not for the Powerball game."));
        fixture_.dialogs.fileAnswers.enqueue(broken);
        test::click(form, "Button1");
        EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("Line 2 of BROKEN.TIC is not a whole number."));
        fixture_.dialogs.fileAnswers.enqueue(many);
        test::click(form, "Button1");
        EXPECT_EQ(fixture_.dialogs.messages().last(), QStringLiteral("MANY.TIC holds more than 99999 tickets."));
        EXPECT_EQ(form.ticketFile(), picks_);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (PB.TIC)"));
        EXPECT_EQ(form.currentPosition(), 1);
        test::click(form, "NextBtn");
        EXPECT_EQ(listed(form, "TicketList2").size(), 3);

        // A suitable file: its name in the caption, the newest drawing current.
        test::click(form, "PreviousBtn");
        fixture_.dialogs.fileAnswers.enqueue(other);
        test::click(form, "Button1");
        EXPECT_EQ(form.ticketFile(), other);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Check Tickets (MORE.TIC)"));
        EXPECT_EQ(form.currentPosition(), 2);
        EXPECT_EQ(grid(form)->currentIndex().row(), 1);
        test::click(form, "NextBtn");
        EXPECT_EQ(listed(form, "TicketList2"), QStringList{"00001. 30 31 32 33 34  07 (2)"});
    }));

    // The command refuses such a file without opening the window.
    const qsizetype before = fixture_.dialogs.messages().size();
    fixture_.dialogs.fileAnswers.enqueue(keno);
    form_->findChild<QAction *>(QStringLiteral("CheckTickets1"))->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fixture_.dialogs.messages().mid(before),
              QStringList{"This ticket file is not for the Powerball game."});
}

} // namespace
} // namespace tallyvane
