#include "tickets/edit_tickets_form.h"
#include "play/random_form.h"
#include "play/ticket_maker_form.h"
#include "support/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace tallyvane {
namespace {

class TicketWindowsTest : public test::MainWindowTest {
protected:
    void openGame(const TLottoInfo &info)
    {
        makeFile(QStringLiteral("TL"), info);
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
        // Only the wheels a test writes.
        for (const QString &name : QDir(wheels()).entryList(QDir::Files))
            QFile::remove(QDir(wheels()).filePath(name));
    }
    QString wheels() { return fixture_.services().folders.wheels; }
    QString home() { return fixture_.services().folders.home; }
    void writeWheel(const char *name, const QByteArray &text)
    {
        test::writeFileBytes(QDir(wheels()).filePath(QLatin1String(name)), text);
    }

    // Runs the command `name`; `act` runs in its window, titled `title`.
    bool command(const char *name, const QString &title, const std::function<void(QWidget &)> &act)
    {
        bool opened = false;
        test::whenModal(title, [&](QWidget *window) {
            opened = true;
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act(*window);
            if (window->isVisible())
                window->close();
        });
        form_->findChild<QAction *>(QLatin1String(name))->trigger();
        return opened;
    }

    static QString caption(QWidget &form) { return test::labelText(form, "PageCaption"); }
    static bool visible(QWidget &form, const char *name) { return test::child<QWidget>(form, name)->isVisibleTo(&form); }
    static bool enabled(QWidget &form, const char *name) { return test::child<QWidget>(form, name)->isEnabled(); }
};

TEST_F(TicketWindowsTest, RandomOwnTicketsAreMadeSavedFilteredAndPrinted)
{
    openGame(test::powerballGame());
    writeWheel("TEN.A05", "5\r\n10\r\n2\r\n3\r\n5\r\n0102030405\r\n0607080910\r\n");
    const QString saved = QDir(home()).filePath(QStringLiteral("MINE.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    fixture_.dialogs.confirmAnswers.enqueue(true);
    QStringList editorList;
    ASSERT_TRUE(command("RandomNumbers1", QStringLiteral("Play Random Numbers"), [&](QWidget &form) {
        EXPECT_EQ(caption(form), QStringLiteral("Select Ticket Method"));
        EXPECT_EQ(test::child<QRadioButton>(form, "TicketsOwn")->text(),
                  QStringLiteral("Create your own random number tickets"));
        EXPECT_TRUE(visible(form, "Tickets"));
        EXPECT_FALSE(enabled(form, "PreviousBtn"));
        EXPECT_EQ(form.focusWidget(), test::child<QSpinBox>(form, "NumberOfTickets"));
        // F1 opens the topic of the control with the focus.
        QTest::keyClick(form.focusWidget(), Qt::Key_F1);
        ASSERT_FALSE(fixture_.help.requests.isEmpty());
        EXPECT_EQ(fixture_.help.requests.last().topic, 326);

        // Three tickets typed and Enter: the tickets page.
        QTest::keyClick(form.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.focusWidget(), QStringLiteral("3"));
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        const QStringList made = test::listRows(test::child<QListView>(form, "TicketList"));
        ASSERT_EQ(made.size(), 3);
        const QRegularExpression entry(QStringLiteral(R"(^0000\d\. (\d\d ){5} \d\d$)"));
        for (const QString &ticket : made)
            EXPECT_TRUE(entry.match(ticket).hasMatch()) << ticket.toStdString();
        EXPECT_EQ(test::labelText(form, "BonusLabel"), QStringLiteral("The last column is the Powerball"));
        EXPECT_TRUE(visible(form, "BonusLabel"));
        EXPECT_FALSE(visible(form, "Label5"));
        EXPECT_FALSE(enabled(form, "NextBtn"));
        EXPECT_TRUE(enabled(form, "PreviousBtn"));

        // Save; Yes to the question opens the editor on the saved file.
        test::whenModal(QStringLiteral("Edit Tickets (MINE.TIC)"), [&](QWidget *editor) {
            editorList = test::listRows(test::child<QListView>(*editor, "TicketList"));
            editor->close();
        });
        test::click(form, "SaveButton");
        EXPECT_EQ(editorList, made);
        QStringList expected = {"3", "5", "8", "Powerball"};
        for (const QString &ticket : made)
            expected << QString(ticket.mid(7)).remove(u' ');
        EXPECT_EQ(test::fileLines(saved), expected);

        test::click(form, "PrintButton");

        // Back to page 0, and on to a wheel.
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Ticket Method"));
        EXPECT_FALSE(enabled(form, "PreviousBtn"));
        EXPECT_TRUE(enabled(form, "NextBtn"));
        test::click(form, "TicketsWheel");
        EXPECT_FALSE(enabled(form, "NumberOfTickets"));
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));
        EXPECT_EQ(test::child<QListWidget>(form, "WheelList")->count(), 1);
        test::click(form, "NextBtn");
        const QStringList wheelTickets = test::listRows(test::child<QListView>(form, "TicketList"));
        ASSERT_EQ(wheelTickets.size(), 2);
        EXPECT_TRUE(visible(form, "Label5"));
        EXPECT_EQ(test::labelText(form, "Label5"),
                  QStringLiteral("If 5 numbers played are correct, at least 1 ticket will match 3 numbers"));
        const QStringList played = test::labelText(form, "Label7").split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(played.size(), 10);
        EXPECT_EQ(wheelTickets[0].mid(7, 15).split(u' ', Qt::SkipEmptyParts).size(), 5);
        EXPECT_EQ(wheelTickets[0].mid(7, 2).toInt(), played[0].toInt());
        test::click(form, "PrintButton");
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));
        test::click(form, "HelpBtn");
    }));

    ASSERT_EQ(fixture_.dialogs.shown.size(), 2);
    FileDialogOptions expected;
    expected.title = QStringLiteral("Save Ticket File");
    expected.directory = home();
    expected.fileName = QStringLiteral("*.tic");
    expected.filter = QStringLiteral("Ticket Files (*.TIC)|*.tic");
    expected.defaultExtension = QStringLiteral("tic");
    expected.overwritePrompt = true;
    EXPECT_EQ(fixture_.dialogs.shown[0].options, expected);
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{test::EliminateQuestion});

    ASSERT_EQ(fixture_.reports.runs.size(), 2);
    const auto texts = [this](int run) {
        QStringList all;
        for (const RecordedText &text : fixture_.reports.runs[run].pages.value(0))
            all << text.text;
        return all;
    };
    EXPECT_TRUE(texts(0).contains(QStringLiteral("Random Number Tickets (Powerball)")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("Filename: MINE.TIC")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("The last column is the Powerball")));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("Random Number Abbreviated Wheel - 10 numbers, 2 tickets (Powerball)")));
    EXPECT_EQ(fixture_.help.requests.last().topic, 142);
}

TEST_F(TicketWindowsTest, CardWheelTicketsAreSavedAsTheCardsShown)
{
    TLottoInfo decco = test::lottoGame(4, 52);
    decco.GameType = 2;
    decco.Description = QStringLiteral("California Decco");
    openGame(decco);
    // Four cards a ticket: Decco is offered full wheels only.
    writeWheel("CARDS.Fcd", "4\r\n5\r\n5\r\n4\r\n4\r\n01020304\r\n01020305\r\n01020405\r\n01030405\r\n02030405\r\n");
    const QString saved = QDir(home()).filePath(QStringLiteral("CARDS.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    fixture_.dialogs.confirmAnswers.enqueue(true);
    QStringList shown;
    QStringList reopened;
    ASSERT_TRUE(command("RandomNumbers1", QStringLiteral("Play Random Numbers"), [&](QWidget &form) {
        test::click(form, "TicketsWheel");
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));
        test::click(form, "NextBtn");
        shown = test::listRows(test::child<QListView>(form, "TicketList"));
        // Five cards played, each a card code.
        const QStringList played = test::labelText(form, "Label7").split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(played.size(), 5);
        for (const QString &card : played)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(0[2-9AJQK]|10)[CDHS]$")).match(card).hasMatch())
                << card.toStdString();
        test::whenModal(QStringLiteral("Edit Tickets (CARDS.TIC)"), [&](QWidget *editor) {
            reopened = test::listRows(test::child<QListView>(*editor, "TicketList"));
            editor->close();
        });
        test::click(form, "SaveButton");
    }));
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(reopened, shown);
}

TEST_F(TicketWindowsTest, WithoutWheelsOnlyOwnTicketsAreOffered)
{
    TLottoInfo keno = test::lottoGame(20, 80);
    keno.GameType = 3;
    openGame(keno);
    const QString saved = QDir(home()).filePath(QStringLiteral("KENO.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    ASSERT_TRUE(command("RandomNumbers1", QStringLiteral("Play Random Numbers"), [&](QWidget &form) {
        EXPECT_FALSE(visible(form, "Tickets"));
        EXPECT_FALSE(visible(form, "BonusLabel"));
        test::click(form, "NextBtn");
        ASSERT_EQ(test::listRows(test::child<QListView>(form, "TicketList")).size(), 1);
        test::click(form, "SaveButton");
    }));
    // Keno plays ten numbers a ticket; No to the question leaves the editor closed.
    const QStringList lines = test::fileLines(saved);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("10"));
    EXPECT_EQ(lines[4].size(), 20);
}

// Types `text` into the focused box and leaves it with Tab.
void typeAndTab(QWidget &form, const QString &text)
{
    QWidget *box = form.focusWidget();
    EXPECT_NE(qobject_cast<QLineEdit *>(box), nullptr);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

TEST_F(TicketWindowsTest, FavoriteOwnTicketsAreTypedWithTheTabKeyAlone)
{
    openGame(test::powerballGame());
    const QString saved = QDir(home()).filePath(QStringLiteral("FAV.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    bool closedByEscape = false;
    ASSERT_TRUE(command("FavoriteNumbers1", QStringLiteral("Play Favorite Numbers"), [&](QWidget &form) {
        EXPECT_EQ(test::child<QRadioButton>(form, "TicketsOwn")->text(),
                  QStringLiteral("Create your own favorite number tickets"));
        EXPECT_EQ(test::labelText(form, "Label3"), QStringLiteral("How many favorite number tickets?"));
        QTest::keyClick(form.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.focusWidget(), QStringLiteral("5"));
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);

        EXPECT_EQ(caption(form), QStringLiteral("Enter Favorite Tickets"));
        EXPECT_EQ(test::labelText(form, "Label8"), QStringLiteral("5 Tickets"));
        EXPECT_EQ(test::labelText(form, "Label11"), QStringLiteral("Ticket 1"));
        EXPECT_EQ(test::labelText(form, "Label12"), QStringLiteral("The last column is the Powerball"));
        EXPECT_TRUE(visible(form, "Fav6"));
        EXPECT_FALSE(visible(form, "Fav7"));
        EXPECT_FALSE(enabled(form, "NextBtn"));
        auto *list = test::child<QListView>(form, "TicketList2");
        EXPECT_EQ(test::listRows(list), (QStringList{"00001. ", "00002. ", "00003. ", "00004. ", "00005. "}));
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Fav1"));

        // Ticket 1 typed box by box; the Tab out of the last box moves on.
        for (const char *number : {"5", "12", "23", "34", "45", "7"})
            typeAndTab(form, QLatin1String(number));
        EXPECT_EQ(test::listRows(list)[0], QStringLiteral("00001. 05 12 23 34 45  07"));
        EXPECT_EQ(test::labelText(form, "Label11"), QStringLiteral("Ticket 2"));
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Fav1"));

        // Ticket 3 chosen in the list, the third box left empty.
        list->setCurrentIndex(list->model()->index(2, 0));
        EXPECT_EQ(test::labelText(form, "Label11"), QStringLiteral("Ticket 3"));
        for (const char *number : {"1", "2", "", "4", "5", "6"})
            typeAndTab(form, QLatin1String(number));
        EXPECT_EQ(test::listRows(list)[2], QStringLiteral("00003. 01 02    04 05  06"));
        EXPECT_EQ(test::labelText(form, "Label11"), QStringLiteral("Ticket 4"));
        EXPECT_EQ(list->currentIndex().row(), 3);
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Fav1"));
        EXPECT_TRUE(test::child<QLineEdit>(form, "Fav1")->text().isEmpty());

        // Back on ticket 1 its numbers are loaded into the boxes.
        list->setCurrentIndex(list->model()->index(0, 0));
        EXPECT_EQ(test::child<QLineEdit>(form, "Fav6")->text(), QStringLiteral("07"));

        // Text that is no number is refused and the box gets the focus back.
        list->setCurrentIndex(list->model()->index(4, 0));
        typeAndTab(form, QStringLiteral("9"));
        typeAndTab(form, QStringLiteral("ab"));
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{QStringLiteral("Please enter a number.")});
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Fav2"));
        EXPECT_EQ(test::listRows(list)[4], QStringLiteral("00005. 09") + QString(16, u' '));
        test::child<QLineEdit>(form, "Fav2")->clear();
        for (const char *number : {"10", "11", "12", "13", "14"})
            typeAndTab(form, QLatin1String(number));
        // On the last ticket the focus stays on Save.
        EXPECT_EQ(form.focusWidget(), test::child<QPushButton>(form, "SaveButton2"));
        EXPECT_EQ(test::labelText(form, "Label11"), QStringLiteral("Ticket 5"));
        EXPECT_EQ(test::listRows(list)[4], QStringLiteral("00005. 09 10 11 12 13  14"));

        QTest::keyClick(form.focusWidget(), Qt::Key_Return); // Save, the default button
        test::click(form, "PrintButton2");
        QTest::keyClick(&form, Qt::Key_Escape);
        closedByEscape = !form.isVisible();
    }));
    EXPECT_TRUE(closedByEscape);
    const QString blankTicket(12, u' ');
    EXPECT_EQ(test::fileLines(saved), (QStringList{"5", "5", "8", "Powerball", "051223344507", blankTicket, "0102  040506",
                                             blankTicket, "091011121314"}));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    QStringList printed;
    for (const RecordedText &text : fixture_.reports.runs[0].pages.value(0))
        printed << text.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("Favorite Number Tickets (Powerball)")));
    EXPECT_TRUE(printed.contains(QStringLiteral("The last column is the Powerball")));
}

TEST_F(TicketWindowsTest, FavoriteNumbersThroughAWheelKeepTheirTypedOrder)
{
    openGame(test::lottoGame(6, 49));
    writeWheel("BIG.A06", "6\r\n51\r\n1\r\n5\r\n6\r\n010203040506\r\n");
    writeWheel("TEN.A06", "6\r\n10\r\n2\r\n3\r\n6\r\n010203040506\r\n050607080910\r\n");
    const QString saved = QDir(home()).filePath(QStringLiteral("WHEEL.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    fixture_.dialogs.confirmAnswers.enqueue(true);
    bool edited = false;
    ASSERT_TRUE(command("FavoriteNumbers1", QStringLiteral("Play Favorite Numbers"), [&](QWidget &form) {
        test::click(form, "TicketsWheel");
        test::click(form, "NextBtn");
        auto *wheels = test::child<QListWidget>(form, "WheelList");
        ASSERT_EQ(wheels->count(), 2);

        // A wheel of more numbers than there are boxes is refused.
        wheels->setCurrentRow(0);
        test::click(form, "NextBtn");
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{QStringLiteral("This wheel needs more than 50 favorite numbers.")});
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));

        wheels->setCurrentRow(1);
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Enter Favorite Numbers"));
        EXPECT_EQ(test::labelText(form, "Label9"), QStringLiteral("Enter 10 of your favorite numbers to play:"));
        EXPECT_TRUE(visible(form, "Edit10"));
        EXPECT_FALSE(visible(form, "Edit11"));
        EXPECT_FALSE(visible(form, "BonusText"));
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Edit1"));

        const QStringList favorites = {"40", "3", "", "8", "22", "31", "5", "12", "9", "27"};
        for (int i = 0; i < favorites.size(); ++i)
            test::child<QLineEdit>(form, qPrintable(QStringLiteral("Edit%1").arg(i + 1)))->setText(favorites[i]);
        fixture_.dialogs.shown.clear();
        test::click(form, "NextBtn");
        test::child<QLineEdit>(form, "Edit3")->setText(QStringLiteral("1x"));
        test::click(form, "NextBtn");
        EXPECT_EQ(fixture_.dialogs.messages(), (QStringList{"All favorite numbers must be entered before proceeding.",
                                                            "Please enter a number."}));
        EXPECT_EQ(form.focusWidget(), test::child<QLineEdit>(form, "Edit3"));
        EXPECT_EQ(caption(form), QStringLiteral("Enter Favorite Numbers"));

        test::child<QLineEdit>(form, "Edit3")->setText(QStringLiteral("17"));
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        EXPECT_EQ(test::labelText(form, "Label7"), QStringLiteral("40 3 17 8 22 31 5 12 9 27 "));
        EXPECT_EQ(test::listRows(test::child<QListView>(form, "TicketList")),
                  (QStringList{"00001. 40 03 17 08 22 31 ", "00002. 22 31 05 12 09 27 "}));
        EXPECT_FALSE(enabled(form, "NextBtn"));

        test::whenModal(QStringLiteral("Edit Tickets (WHEEL.TIC)"), [&](QWidget *editor) {
            edited = true;
            editor->close();
        });
        test::click(form, "SaveButton");
        test::click(form, "PrintButton");

        // Back to the boxes, and back to the wheels, which empties them.
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Enter Favorite Numbers"));
        EXPECT_TRUE(enabled(form, "NextBtn"));
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));
        EXPECT_TRUE(test::child<QLineEdit>(form, "Edit1")->text().isEmpty());
        EXPECT_FALSE(visible(form, "Edit1"));
    }));
    EXPECT_TRUE(edited);
    EXPECT_EQ(test::fileLines(saved), (QStringList{"2", "6", "7", "Test Lotto", "400317082231", "223105120927"}));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    QStringList printed;
    for (const RecordedText &text : fixture_.reports.runs[0].pages.value(0))
        printed << text.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("Favorite Number Abbreviated Wheel - 10 numbers, 2 tickets (Test Lotto)")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Numbers Played: 40 3 17 8 22 31 5 12 9 27 ")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Filename: WHEEL.TIC")));
}

TEST(TicketsPageTest, TwoListsShowTheOrderDrawnOrSortedAndSaveWhatIsShown)
{
    TicketsPage page(true);
    page.show();
    page.setTickets({"00001. 23 05 17 ", "00002. 40 02 11 "}, {"00001. 05 17 23 ", "00002. 02 11 40 "});
    auto *drawn = test::child<QListView>(page, "TicketList");
    auto *sorted = test::child<QListView>(page, "TicketList2");
    // Sorted at first.
    EXPECT_TRUE(sorted->isVisible());
    EXPECT_FALSE(drawn->isVisible());
    EXPECT_EQ(page.shownEntries(), page.sortedEntries());
    EXPECT_EQ(test::listRows(sorted), page.sortedEntries());

    test::click(page, "Sorted");
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_FALSE(sorted->isVisible());
    EXPECT_EQ(page.shownEntries(), page.entries());
    test::click(page, "Sorted");
    EXPECT_EQ(page.shownEntries(), page.sortedEntries());

    // NY Lucky Day: the order drawn only, whatever the check box says.
    page.setSortedOffered(false);
    EXPECT_FALSE(test::child<QWidget>(page, "Sorted")->isVisible());
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(page.shownEntries(), page.entries());

    // The wheel's labels and the bonus note come and go.
    EXPECT_FALSE(page.wheelShown());
    page.showWheel(QStringLiteral("If 3 ..."), QStringLiteral("2 11 40 "));
    EXPECT_TRUE(page.wheelShown());
    EXPECT_EQ(page.played(), QStringLiteral("2 11 40 "));
    page.hideWheel();
    EXPECT_FALSE(page.wheelShown());
    page.setBonusNote(QStringLiteral("The last column is the Powerball"));
    EXPECT_EQ(page.bonusNote(), QStringLiteral("The last column is the Powerball"));
    page.setBonusNote({});
    EXPECT_TRUE(page.bonusNote().isEmpty());
}

} // namespace
} // namespace tallyvane
