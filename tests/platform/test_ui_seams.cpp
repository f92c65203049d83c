// The windowing seams: file dialog filters, Print Setup, help topics, F1
// and the help window, remembered window positions.

#include "platform/dialogs.h"
#include "platform/help_browser.h"
#include "platform/help_context.h"
#include "platform/qt_dialogs.h"
#include "platform/report_painting.h"
#include "platform/window_placement.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace tallyvane {
namespace {

TEST(FileDialogFilter, ShowsTheDescriptionAndMatchesEitherCase)
{
    // The text before each "|" is kept as the description, and the pattern after it is appended in
    // parentheses with each letter bracketed for both cases. Pairs are joined by ";;". Patterns
    // split on ";" become space-separated. "*.*", digits and an existing bracket set such as
    // "[ab]" pass through unchanged.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Ticket Files (*.TIC)|*.tic")),
              QStringLiteral("Ticket Files (*.TIC) (*.[tT][iI][cC])"));
    EXPECT_EQ(qtNameFilters(QStringLiteral("Lotto Database Files (*.DBF)|*.dbf|All Files|*.*")),
              QStringLiteral("Lotto Database Files (*.DBF) (*.[dD][bB][fF]);;All Files (*.*)"));
    EXPECT_EQ(qtNameFilters(QStringLiteral("Wheels|*.f45;*.a45|Sets|*.[ab]1")),
              QStringLiteral("Wheels (*.[fF]45 *.[aA]45);;Sets (*.[ab]1)"));
}

// A name typed in the file dialog finds its file spelt in another case, as
// every name the program looks up does; a name that finds none is refused.
TEST(FileDialogTest, TypedNamesFindTheirFilesInAnyCase)
{
    // One upper-case name and one mixed-case name, so typed names in other cases have a file to
    // find.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"PB545.DBF", "Winnings.dbf"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDialogOptions options;
    options.directory = folder.path();
    options.filter = QStringLiteral("Lotto Data Files (*.DBF)|*.dbf");

    struct Case {
        QFileDialog::AcceptMode mode;
        const char *typed;
        const char *chosen; // "" when the dialog stays open
    };
    // Open mode finds PB545.DBF from a lower-case name and refuses a name with no file. Save mode
    // picks the existing Winnings.dbf for "WINNINGS.DBF" instead of making a second file, and
    // accepts a new name as typed.
    const Case cases[] = {
        {QFileDialog::AcceptOpen, "pb545.dbf", "PB545.DBF"},
        {QFileDialog::AcceptOpen, "PB545.DBF", "PB545.DBF"},
        {QFileDialog::AcceptOpen, "nothere.dbf", ""},
        {QFileDialog::AcceptSave, "WINNINGS.DBF", "Winnings.dbf"},
        {QFileDialog::AcceptSave, "new.dbf", "new.dbf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialog dialog(nullptr, options, c.mode);
        dialog.show();
        // setFocus only gives keyboard focus inside the active window, so the hasFocus check below
        // depends on the dialog being active.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The lookup relies on the widget-based dialog; without a child of this name the assert
        // ends the row.
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // As a player has it: the name box has the focus while typing and Enter.
        name->setFocus();
        ASSERT_TRUE(name->hasFocus());
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        // Any message box the dialog shows is noted and closed.
        QString refusal;
        // A modal message box would block keyClick until closed. So a timer, still served by the
        // box's own event loop, polls every 10 ms, records the box's text and closes it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&refusal] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                refusal = box->text();
                box->close();
            }
        });
        // The timer lives for one row: leaving the loop body destroys it and ends the polling.
        closer.start(10);
        QTest::keyClick(name, Qt::Key_Return);
        // An empty chosen name marks a row that must be refused: the dialog stays visible and the
        // message says "File not found".
        if (*c.chosen) {
            EXPECT_TRUE(refusal.isEmpty()) << qPrintable(refusal);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The selected path carries the name as spelt on disk, not as typed.
            EXPECT_EQ(dialog.selectedFiles(), QStringList{folder.filePath(QString::fromLatin1(c.chosen))});
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(refusal.contains(QStringLiteral("File not found"))) << qPrintable(refusal);
        }
    }
}

// Without a printer, Print Setup chooses the paper and orientation that
// every report is then laid out on; the program's printer keeps them for
// the run. (With printers the system print dialog lists them; none here.)
TEST(PrintSetup, StartsOnLetterAndKeepsTheChosenPaperForTheRun)
{
    // With a printer installed, its own default paper applies instead of Letter, so this check
    // only runs without one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: its own default paper applies";
    QtDialogs dialogs;
    QPrinter *printer = dialogs.printer();
    EXPECT_EQ(pageSetupOf(printer->pageLayout()).orientation, ReportOrientation::Portrait);
    EXPECT_EQ(paperName(pageSetupOf(printer->pageLayout()).paper), QStringLiteral("Letter"));

    // Builds a handler for the Print Setup dialog. It picks the first paper whose name starts with
    // the given text, clicks landscape or portrait, then accepts or rejects. MatchStartsWith lets
    // "A4" select a longer entry.
    const auto choose = [](const char *paper, bool landscape, bool ok) {
        return [=](QWidget *setup) {
            auto *sizes = setup->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            ASSERT_TRUE(sizes);
            const int index = sizes->findText(QString::fromLatin1(paper), Qt::MatchStartsWith);
            ASSERT_GE(index, 0) << paper;
            sizes->setCurrentIndex(index);
            setup->findChild<QRadioButton *>(QLatin1String(landscape ? "landscape" : "portrait"))->click();
            if (ok)
                static_cast<QDialog *>(setup)->accept();
            else
                static_cast<QDialog *>(setup)->reject();
        };
    };
    // The handler is registered before printerSetup, which shows the dialog and returns once it
    // has closed.
    test::whenModal(QStringLiteral("Print Setup"), choose("A4", true, true));
    dialogs.printerSetup(nullptr);
    const PageSetup chosen = pageSetupOf(dialogs.printer()->pageLayout());
    // The same QPrinter object before and after, so the chosen paper lives on the program's own
    // printer for the run.
    EXPECT_EQ(dialogs.printer(), printer);
    EXPECT_EQ(paperName(chosen.paper), QStringLiteral("A4"));
    EXPECT_EQ(chosen.orientation, ReportOrientation::Landscape);

    // Cancel keeps the choice.
    test::whenModal(QStringLiteral("Print Setup"), choose("Legal", false, false));
    // This dialog chooses Legal in portrait but is rejected, so the A4 landscape setup must
    // remain.
    dialogs.printerSetup(nullptr);
    EXPECT_EQ(pageSetupOf(dialogs.printer()->pageLayout()), chosen);
}

TEST(PrintSetup, WithPrintersTheSystemPrintDialogListsThem)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        GTEST_SKIP() << "no printer installed";
    QtDialogs dialogs;
    // With printers installed, the program's printer starts on the system default one.
    EXPECT_EQ(dialogs.printer()->printerName(), QPrinterInfo::defaultPrinterName());
    QStringList listed;
    QString okText;
    test::whenModal(QStringLiteral("Print Setup"), [&](QWidget *setup) {
        // Both lookups are guarded. If the system dialog lacks the "printers" combo or a button
        // box, listed or okText stay empty and the checks below fail instead of crashing.
        if (auto *printers = setup->findChild<QComboBox *>(QStringLiteral("printers")))
            for (int i = 0; i < printers->count(); ++i)
                listed << printers->itemText(i);
        if (auto *buttons = setup->findChild<QDialogButtonBox *>())
            okText = buttons->button(QDialogButtonBox::Ok)->text();
        static_cast<QDialog *>(setup)->reject();
    });
    dialogs.printerSetup(nullptr);
    // Printers only: no PDF file "printer" to set up.
    QStringList expected = installed;
    // Both lists are sorted so only their contents count, not the dialog's order. Any extra entry,
    // such as a file printer, makes them differ.
    expected.sort();
    listed.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(okText, QStringLiteral("OK"));
}

TEST(HelpTopics, F1OpensTheTopicOfTheFocusedControlOrItsParent)
{
    test::RecordingHelp help;
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *withTopic = new QLineEdit(&dialog);
    auto *withoutTopic = new QLineEdit(&dialog);
    layout->addWidget(withTopic);
    layout->addWidget(withoutTopic);
    // The second edit has no topic of its own, so F1 there must fall back to the dialog's 146.
    setHelpTopic(withTopic, 222);
    setHelpTopic(&dialog, 146);
    installHelpKey(&dialog, &help);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    withTopic->setFocus();
    QTest::keyClick(withTopic, Qt::Key_F1);
    withoutTopic->setFocus();
    QTest::keyClick(withoutTopic, Qt::Key_F1);
    // Both requests name ProgramHelpFile, in the order the keys were pressed: 222 from the edit
    // with a topic, then 146 from its parent.
    EXPECT_EQ(help.requests, (QList<test::RecordingHelp::Request>{{ProgramHelpFile, 222}, {ProgramHelpFile, 146}}));
}

TEST(HelpBrowserTest, TopicsOpenTheirPagesAndUnknownOnesTheContents)
{
    HelpCatalog catalog;
    // One book with a contents page, a single topic 126 and an empty third part.
    catalog.insert(QStringLiteral("tallyvane.hlp"),
                   HelpBook{QStringLiteral("data:text/html,contents"),
                            {{126, QStringLiteral("data:text/html,calendar")}},
                            {}});
    // The file name matches without regard to case. An unknown topic falls back to the contents
    // page, and an unknown file gives an empty page.
    EXPECT_EQ(helpPageFor(catalog, QStringLiteral("Tallyvane.HLP"), 126), QStringLiteral("data:text/html,calendar"));
    EXPECT_EQ(helpPageFor(catalog, QStringLiteral("tallyvane.hlp"), 999), QStringLiteral("data:text/html,contents"));
    EXPECT_TRUE(helpPageFor(catalog, QStringLiteral("other.hlp"), 1).isEmpty());

    // The window is checked only after showTopic, which must have created it, shown it and opened
    // the calendar page.
    HelpBrowser browser(catalog);
    browser.showTopic(ProgramHelpFile, 126);
    ASSERT_TRUE(browser.window());
    EXPECT_TRUE(browser.window()->isVisible());
    auto *text = browser.window()->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    EXPECT_EQ(text->source(), QUrl(QStringLiteral("data:text/html,calendar")));
    // The Contents button is found by its text, "&" mnemonic marker included.
    for (QPushButton *button : browser.window()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("&Contents"))
            button->click();
    EXPECT_EQ(text->source(), QUrl(QStringLiteral("data:text/html,contents")));
    // A help file without keywords shows its pages without an index beside them.
    EXPECT_FALSE(browser.window()->findChild<QWidget *>(QStringLiteral("HelpIndex"))->isVisibleTo(browser.window()));
}

TEST(WindowPlacementTest, RestoresOnlyAPositionThatIsOnAScreen)
{
    MemoryKeyValueStore settings;
    {
        QDialog dialog;
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        dialog.show();
        dialog.move(40, 60);
        // Hiding the dialog stores its position; the check after the scope finds Left as 40.
        dialog.hide();
    }
    EXPECT_EQ(settings.value(QStringLiteral("TSetForm/Left")), QStringLiteral("40"));
    {
        QDialog dialog;
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        // A new dialog under the same name is moved to the stored spot as soon as the placement is
        // attached, before it is shown.
        EXPECT_EQ(dialog.pos(), QPoint(40, 60));
    }
    // A left edge of -30000 lies on no screen, so the placement must leave the dialog where it
    // already was.
    settings.setValue(QStringLiteral("TSetForm/Left"), QStringLiteral("-30000"));
    {
        QDialog dialog;
        const QPoint before = dialog.pos();
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        EXPECT_EQ(dialog.pos(), before) << "a monitor that has gone must not take the window with it";
    }
}

TEST(WindowPlacementTest, AStoredSizeIsCutToTheScreen)
{
    // room is the primary screen's available area. 16777215 is Qt's largest widget size,
    // QWIDGETSIZE_MAX.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    MemoryKeyValueStore settings;
    settings.setValue(QStringLiteral("TMainForm/Left"), QStringLiteral("0"));
    settings.setValue(QStringLiteral("TMainForm/Top"), QStringLiteral("0"));
    const struct {
        const char *width, *height;
        QSize expected;
    } cases[] = {
        {"16777215", "16777215", room},
        {"300", "16777215", QSize(300, room.height())},
        {"300", "200", QSize(300, 200)},
    };
    // Each dimension is cut to the room on its own: 300 by 16777215 gives width 300 and the room's
    // height. A size that fits is kept as stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        settings.setValue(QStringLiteral("TMainForm/Width"), QLatin1String(c.width));
        settings.setValue(QStringLiteral("TMainForm/Height"), QLatin1String(c.height));
        QWidget window;
        // This kind restores the size as well; the earlier placements, made without a kind, were
        // checked only for position.
        new WindowPlacement(&window, &settings, QStringLiteral("TMainForm"), WindowPlacement::Kind::PositionSizeAndState);
        EXPECT_EQ(window.size(), c.expected);
        // Showing and hiding store the size again, and it must now fit the room.
        window.show();
        window.hide();
        EXPECT_LE(settings.value(QStringLiteral("TMainForm/Width")).toInt(), room.width());
        EXPECT_LE(settings.value(QStringLiteral("TMainForm/Height")).toInt(), room.height());
    }
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

// A question whose Yes destroys data answers No to Enter; others answer Yes.
TEST(QtDialogsTest, EnterAnswersNoOnlyWhenYesWouldDestroyData)
{
    QtDialogs dialogs;
    // The single-shot timer fires inside the message box's event loop, so Enter reaches the box
    // shown by the following call. That is why the lambda is called before each question. Its
    // ASSERT returns only from the timer lambda.
    const auto answerWithEnter = [] {
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    answerWithEnter();
    // Enter on the destructive question gives No, so confirmDestructive returns false. On the
    // ordinary one it gives Yes, so confirm returns true.
    EXPECT_FALSE(dialogs.confirmDestructive(nullptr, QStringLiteral("Erase everything?")));
    answerWithEnter();
    EXPECT_TRUE(dialogs.confirm(nullptr, QStringLiteral("Save the changes?")));
}

} // namespace
} // namespace tallyvane
