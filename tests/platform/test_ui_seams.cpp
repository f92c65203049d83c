// The windowing seams: file dialog filters, help topics, F1 and the help
// window, remembered window positions.

#include "platform/dialogs.h"
#include "platform/help_browser.h"
#include "platform/help_context.h"
#include "platform/qt_dialogs.h"
#include "platform/window_placement.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace tallyvane {
namespace {

TEST(FileDialogFilter, ShowsTheDescriptionAndMatchesBothCases)
{
    EXPECT_EQ(qtNameFilters(QStringLiteral("Ticket Files (*.TIC)|*.tic")),
              QStringLiteral("Ticket Files (*.TIC) (*.tic *.TIC)"));
    EXPECT_EQ(qtNameFilters(QStringLiteral("Lotto Database Files (*.DBF)|*.dbf|All Files|*.*")),
              QStringLiteral("Lotto Database Files (*.DBF) (*.dbf *.DBF);;All Files (*.*)"));
    EXPECT_EQ(qtNameFilters(QStringLiteral("Wheels|*.f45;*.a45")),
              QStringLiteral("Wheels (*.f45 *.F45 *.a45 *.A45)"));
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
    setHelpTopic(withTopic, 222);
    setHelpTopic(&dialog, 146);
    installHelpKey(&dialog, &help);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    withTopic->setFocus();
    QTest::keyClick(withTopic, Qt::Key_F1);
    withoutTopic->setFocus();
    QTest::keyClick(withoutTopic, Qt::Key_F1);
    EXPECT_EQ(help.requests, (QList<test::RecordingHelp::Request>{{ProgramHelpFile, 222}, {ProgramHelpFile, 146}}));
}

TEST(HelpBrowserTest, TopicsOpenTheirPagesAndUnknownOnesTheContents)
{
    HelpCatalog catalog;
    catalog.insert(QStringLiteral("tallyvane.hlp"),
                   HelpBook{QStringLiteral("data:text/html,contents"), {{126, QStringLiteral("data:text/html,calendar")}}});
    EXPECT_EQ(helpPageFor(catalog, QStringLiteral("Tallyvane.HLP"), 126), QStringLiteral("data:text/html,calendar"));
    EXPECT_EQ(helpPageFor(catalog, QStringLiteral("tallyvane.hlp"), 999), QStringLiteral("data:text/html,contents"));
    EXPECT_TRUE(helpPageFor(catalog, QStringLiteral("other.hlp"), 1).isEmpty());

    HelpBrowser browser(catalog);
    browser.showTopic(ProgramHelpFile, 126);
    ASSERT_TRUE(browser.window());
    EXPECT_TRUE(browser.window()->isVisible());
    auto *text = browser.window()->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    EXPECT_EQ(text->source(), QUrl(QStringLiteral("data:text/html,calendar")));
    for (QPushButton *button : browser.window()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("&Contents"))
            button->click();
    EXPECT_EQ(text->source(), QUrl(QStringLiteral("data:text/html,contents")));
}

TEST(WindowPlacementTest, RestoresOnlyAPositionThatIsOnAScreen)
{
    MemoryKeyValueStore settings;
    {
        QDialog dialog;
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        dialog.show();
        dialog.move(40, 60);
        dialog.hide();
    }
    EXPECT_EQ(settings.value(QStringLiteral("TSetForm/Left")), QStringLiteral("40"));
    {
        QDialog dialog;
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        EXPECT_EQ(dialog.pos(), QPoint(40, 60));
    }
    settings.setValue(QStringLiteral("TSetForm/Left"), QStringLiteral("-30000"));
    {
        QDialog dialog;
        const QPoint before = dialog.pos();
        new WindowPlacement(&dialog, &settings, QStringLiteral("TSetForm"));
        EXPECT_EQ(dialog.pos(), before) << "a monitor that has gone must not take the window with it";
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
    const auto answerWithEnter = [] {
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    answerWithEnter();
    EXPECT_FALSE(dialogs.confirmDestructive(nullptr, QStringLiteral("Erase everything?")));
    answerWithEnter();
    EXPECT_TRUE(dialogs.confirm(nullptr, QStringLiteral("Save the changes?")));
}

} // namespace
} // namespace tallyvane
