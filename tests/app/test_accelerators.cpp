// Every Alt+letter key of a window belongs to one control: the main window's
// menus and each window its commands open, as a player meets it.

#include "app/about_form.h"
#include "app/set_form.h"
#include "dialogs/calendar_form.h"
#include "history/update_drawings.h"
#include "support/main_window_fixture.h"
#include "wheels/generate_wheel_form.h"

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

namespace tallyvane {
namespace {

class AcceleratorTest : public test::MainWindowTest {
protected:
    struct Walk {
        QStringList titles;
        QStringList clashes;
    };

    // Triggers `command`; every modal window that opens on the way is
    // looked at, then closed, which lets the command go on to the next one.
    Walk walk(const char *command)
    {
        Walk seen;
        QPointer<QWidget> last;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // A progress window (a long count under load) is left to finish:
            // closing it would cancel the window it leads to.
            if (!modal || modal == last || qobject_cast<QProgressDialog *>(modal))
                return;
            last = modal;
            seen.titles << modal->windowTitle();
            for (const QString &clash : test::mnemonicClashes(*modal))
                seen.clashes << modal->windowTitle() + QStringLiteral(": ") + clash;
            modal->close();
        });
        timer.start();
        form_->findChild<QAction *>(QString::fromLatin1(command))->trigger();
        timer.stop();
        return seen;
    }
};

TEST_F(AcceleratorTest, NoTwoControlsOfAWindowShareAnAltKey)
{
    makeFile(QStringLiteral("PB"), test::powerballGame(), 60);
    start({QStringLiteral("PB.DBF")});
    ASSERT_TRUE(form_->state().isOpen());
    EXPECT_EQ(test::mnemonicClashes(*form_), QStringList());

    const QString tickets = fixture_.home.filePath(QStringLiteral("PB.TIC"));
    test::writeFileBytes(tickets, "2\r\n5\r\n8\r\nPowerball\r\n010203040506\r\n101112131415\r\n");

    struct Command {
        const char *name;
        QStringList fileAnswers;
    };
    const Command commands[] = {
        {"LottoFile1", {}},         {"Open1", {}},
        {"LotteryInfo1", {}},       {"Drawings1", {}},
        {"SearchDrawings1", {}},    {"NumberStatistics1", {}},
        {"DrawingSummary1", {}},    {"RepeatingPairs1", {}},
        {"RepeatingTriples1", {}},  {"SkipandHit1", {}},
        {"HitSequence1", {}},       {"Tickets1", {tickets}},
        {"CheckTickets1", {tickets}}, {"SmartPick1", {}},
        {"RandomNumbers1", {}},     {"FavoriteNumbers1", {}},
        {"WheelingSystem1", {}},    {"Wheels1", {}},
        {"UpdateDrawings1", {}},
    };
    QStringList opened;
    QStringList clashes;
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        for (const QString &answer : command.fileAnswers)
            fixture_.dialogs.fileAnswers.enqueue(answer);
        const Walk seen = walk(command.name);
        EXPECT_FALSE(seen.titles.isEmpty()) << command.name << " opened no window";
        opened << seen.titles;
        clashes << seen.clashes;
        fixture_.dialogs.fileAnswers.clear();
    }
    EXPECT_EQ(clashes, QStringList()) << opened.join(QStringLiteral(", ")).toStdString();
}

// The small dialogs the windows open on the way.
TEST_F(AcceleratorTest, NoTwoControlsOfASmallDialogShareAnAltKey)
{
    const UiServices services = fixture_.services();
    const TLottoInfo game = test::powerballGame();
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<TBonusForm>(services));
    dialogs.push_back(std::make_unique<TSetForm>(services));
    dialogs.push_back(std::make_unique<TAboutForm>(services));
    dialogs.push_back(std::make_unique<TCalendarForm>(services));
    dialogs.push_back(std::make_unique<TPrintOptions>(services, [] { return 10; }));
    dialogs.push_back(std::make_unique<TGenerateWheelForm>(services, WheelRequest{6, 10, 4, 4}));
    dialogs.push_back(std::make_unique<TSourceForm>(services, game, DrawingSource{},
                                                    QStringList{QStringLiteral("Evening"), QStringLiteral("Midday")}));
    dialogs.push_back(std::make_unique<TUpdateForm>(
        services, game, DrawingSource{QStringLiteral("https://example.org/results.csv"), {}}));
    for (const auto &dialog : dialogs) {
        dialog->show();
        EXPECT_EQ(test::mnemonicClashes(*dialog), QStringList()) << dialog->objectName().toStdString();
        dialog->close();
    }
}

} // namespace
} // namespace tallyvane
