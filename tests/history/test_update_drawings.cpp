// Edit > Update Drawings..., driven from the main window against a local
// server: the source chosen once and kept, the draw of a several-draw
// source, the messages, Cancel, and the file unchanged after a failure.

#include "history/update_drawings.h"

#include "lottery/drawing_file.h"
#include "lottery/drawing_source.h"
#include "support/main_window_fixture.h"
#include "support/test_http_server.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>

namespace tallyvane {
namespace {

using Kind = test::ScriptedDialogs::Kind;

const TLottoInfo Take5 = test::lottoGame(5, 39);
const QString Code = QStringLiteral("539");
const QByteArray Export = "Draw Date,Evening Winning Numbers,Evening Bonus #,Midday Winning Numbers,Midday Bonus #\n"
                          "1/05/2024,06 26 28 34 38,,01 02 03 04 05,\n"
                          "1/04/2024,02 05 10 15 18,,,\n";

class UpdateDrawingsTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(server_.listening());
        makeFile(Code, Take5, 3); // 01/01/2024 .. 01/03/2024
        start({tableFileName(Code)});
        ASSERT_TRUE(form_->state().isOpen());
        dialogs().shown.clear();
    }

    test::ScriptedDialogs &dialogs() { return fixture_.dialogs; }
    DrawingSource keptSource() { return readDrawingSource(fixture_.settings, dataDir(), Code); }
    QByteArray fileState() { return test::fileBytes(dataFile(tableFileName(Code))) + test::fileBytes(dataFile(Code + QStringLiteral(".INF"))); }

    test::TestHttpServer server_;
};

TEST_F(UpdateDrawingsTest, TheSourceIsChosenOnceWithItsDrawAndKept)
{
    server_.file(QStringLiteral("/take5.csv"), Export);
    const QString address = server_.url(QStringLiteral("/take5.csv"));
    bool sawDraws = false;
    test::whenModal(QStringLiteral("Drawing Source"), [&](QWidget *window) {
        // The known source of the game is offered; the player types another.
        EXPECT_EQ(test::listRows(*window, "KnownSources"), QStringList{QStringLiteral("Take 5 (New York open data)")});
        EXPECT_FALSE(test::child<QComboBox>(*window, "Draw")->isVisible());
        test::child<QListWidget>(*window, "KnownSources")->setCurrentRow(0);
        EXPECT_TRUE(test::child<QLineEdit>(*window, "Address")->text().startsWith(QLatin1String("https://data.ny.gov/")));
        test::child<QLineEdit>(*window, "Address")->setText(address);
        // Then, with the download read, which of its draws this file follows.
        test::whenModal(QStringLiteral("Drawing Source"), [&](QWidget *again) {
            auto *draw = test::child<QComboBox>(*again, "Draw");
            EXPECT_TRUE(draw->isVisible());
            QStringList names;
            for (int i = 0; i < draw->count(); ++i)
                names << draw->itemText(i);
            EXPECT_EQ(names, (QStringList{QStringLiteral("Evening"), QStringLiteral("Midday")}));
            draw->setCurrentText(QStringLiteral("Midday"));
            sawDraws = true;
            QTest::keyClick(again, Qt::Key_Return);
        });
        QTest::keyClick(window, Qt::Key_Return);
    });
    form_->UpdateDrawings1Click();
    EXPECT_TRUE(sawDraws);
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("Added 1 drawing (newest 01/05/2024).")});
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 4"));
    EXPECT_EQ(keptSource(), (DrawingSource{address, QStringLiteral("Midday")}));

    // The next update shows the kept source and goes ahead with Update.
    dialogs().shown.clear();
    QString shownSource;
    test::whenModal(QStringLiteral("Update Drawings"), [&](QWidget *window) {
        shownSource = test::labelText(*window, "SourceLabel");
        test::click(*window, "UpdateButton");
    });
    form_->findChild<QAction *>(QStringLiteral("UpdateDrawings1"))->trigger();
    EXPECT_EQ(shownSource, address + QStringLiteral(" (Midday)"));
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("The drawing file is up to date.")});
    EXPECT_EQ(server_.requested.size(), 2);
}

TEST_F(UpdateDrawingsTest, FailuresAndCancelLeaveTheFileUnchanged)
{
    server_.status(QStringLiteral("/gone"), "404 Not Found");
    server_.file(QStringLiteral("/page"), "<html><head><title>Maintenance</title></head></html>");
    server_.routes[QStringLiteral("/stall")] = {"200 OK", {}, {}, -1, true};
    const QByteArray before = fileState();
    struct Case {
        const char *path;
        QString message;
    };
    const Case cases[] = {
        {"/gone", QStringLiteral("The server answered 404 Not Found for %1. The drawing file is unchanged.")},
        {"/page", QStringLiteral("This is a web page (\"Maintenance\"), not a file of drawings. The drawing file is unchanged.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString address = server_.url(QLatin1String(c.path));
        writeDrawingSource(fixture_.settings, dataDir(), Code, {address, {}});
        dialogs().shown.clear();
        test::whenModal(QStringLiteral("Update Drawings"), [](QWidget *window) { QTest::keyClick(window, Qt::Key_Return); });
        form_->UpdateDrawings1Click();
        ASSERT_EQ(dialogs().shown.size(), 1);
        EXPECT_EQ(dialogs().shown[0].kind, Kind::Error);
        EXPECT_EQ(dialogs().shown[0].text, c.message.arg(address));
        EXPECT_EQ(fileState(), before);
    }

    // A server that keeps the player waiting: the progress window's Cancel
    // stops the download and nothing more is said.
    writeDrawingSource(fixture_.settings, dataDir(), Code, {server_.url(QStringLiteral("/stall")), {}});
    dialogs().shown.clear();
    bool cancelled = false;
    test::whenModal(QStringLiteral("Update Drawings"), [&](QWidget *window) {
        test::whenModal([&](QWidget *progress) {
            auto *dialog = qobject_cast<QProgressDialog *>(progress);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->labelText().startsWith(QLatin1String("Downloading drawings from 127.0.0.1")));
            dialog->cancel();
            cancelled = true;
        });
        test::click(*window, "UpdateButton");
    });
    form_->UpdateDrawings1Click();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dialogs().shown.isEmpty()) << dialogs().messages().join(u'\n').toStdString();
    EXPECT_EQ(fileState(), before);

    // Escape in the source window: nothing is kept, nothing downloaded.
    writeDrawingSource(fixture_.settings, dataDir(), Code, {});
    test::whenModal(QStringLiteral("Drawing Source"), [](QWidget *window) {
        test::child<QLineEdit>(*window, "Address")->setText(QStringLiteral("https://example.org/x.csv"));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    form_->UpdateDrawings1Click();
    EXPECT_TRUE(keptSource().isEmpty());
}

} // namespace
} // namespace tallyvane
