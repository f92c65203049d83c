#include "app/app_main.h"

#include "app/help_pages.h"
#include "app/main_form.h"
#include "app/pictures.h"
#include "app/single_instance.h"
#include "app/splash_form.h"
#include "app/window_openers.h"
#include "dialogs/print_options.h"
#include "lottery/drawing_source.h"
#include "platform/help_browser.h"
#include "platform/key_value_store.h"
#include "platform/program_folders.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_report_runner.h"
#include "stats/bonus_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace tallyvane {

namespace {

constexpr int SplashMilliseconds = 3000;

struct Options {
    QString home;
    QString screenshot;
    QStringList arguments;
};

Options parseOptions(const QStringList &all)
{
    Options options;
    for (int i = 1; i < all.size(); ++i) {
        const QString &argument = all.at(i);
        if (argument == QLatin1String("--home") && i + 1 < all.size())
            options.home = all.at(++i);
        else if (argument == QLatin1String("--screenshot") && i + 1 < all.size())
            options.screenshot = all.at(++i);
        else
            options.arguments << argument;
    }
    return options;
}

// An error a command did not handle (a table or file error) ends that command
// with an error box; the windows stay usable.
class TallyvaneApplication final : public QApplication {
public:
    using QApplication::QApplication;
    Dialogs *dialogs = nullptr;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            if (dialogs)
                dialogs->error(activeWindow(), QString::fromUtf8(error.what()));
        }
        return false;
    }
};

// Keeps the splash up until the deadline while the windows made so far stay responsive.
void waitUntil(const QElapsedTimer &clock, qint64 deadline)
{
    const qint64 left = deadline - clock.elapsed();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(left, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int runApplication(int argc, char **argv)
{
    TallyvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvendale"));
    // Lets the desktop match the windows with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.orvendale.Tallyvane"));
    QApplication::setWindowIcon(glyph(QStringLiteral("tallyvane")));
    const Options options = parseOptions(QApplication::arguments());

    SingleInstance instance(SingleInstance::defaultKey(), SingleInstance::defaultFolder());
    if (!instance.claim())
        return 0;

    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = SplashMilliseconds;

    auto *splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    ProgramFolders folders;
    try {
        folders = resolveProgramFolders(options.home, QApplication::applicationDirPath());
    } catch (const std::exception &error) {
        delete splash;
        QtDialogs().error(nullptr, QString::fromLocal8Bit(error.what()));
        return 1;
    }
    // A missing starter file costs the player a wheel, not the program: say so and go on.
    const QString starter = programStarterFolder(QApplication::applicationDirPath());
    const bool newDataFolder = QDir(folders.data).entryList(QDir::Files).isEmpty();
    const QStringList notCopied = copyStarterFiles(starter, folders.home);
    for (const QString &file : notCopied)
        std::fprintf(stderr, "Could not copy %s into %s\n", qPrintable(QDir::toNativeSeparators(file)),
                     qPrintable(QDir::toNativeSeparators(folders.home)));

    QtDialogs dialogs;
    app.dialogs = &dialogs;
    HelpBrowser help(programHelpCatalog());
    QSettingsKeyValueStore settings(QString(), portableSettingsFile(folders.home));
    // Starter histories just copied come with their sources, ready for Update
    // Drawings; a folder the player has used keeps the sources as the player set them.
    if (newDataFolder && !starter.isEmpty())
        adoptListedSources(settings, folders.data, QDir(starter).filePath(QStringLiteral("data/sources.csv")));
    UiServices services;
    services.dialogs = &dialogs;
    services.help = &help;
    services.settings = &settings;
    QtReportRunner reports(dialogs, [&dialogs] { return dialogs.printer(); });
    services.reports = &reports;
    services.folders = folders;

    auto *mainForm = new TMainForm(services, options.arguments);
    DrawingFileState &state = mainForm->state();
    auto *printOptions = new TPrintOptions(
        services, [&state] { return state.table() ? state.table()->count() : 0; }, mainForm);
    auto *bonusForm = new TBonusForm(services, mainForm);
    mainForm->attachSharedDialogs(printOptions, bonusForm);
    registerWindowOpeners(*mainForm);

    QObject::connect(&instance, &SingleInstance::activationRequested, mainForm, [mainForm] {
        if (mainForm->isMinimized())
            mainForm->showNormal();
        mainForm->raise();
        mainForm->activateWindow();
    });
    QObject::connect(mainForm, &TMainForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);

    waitUntil(clock, deadline);
    delete splash;
    mainForm->show();
    mainForm->raise();
    mainForm->activateWindow();

    if (!options.screenshot.isEmpty()) {
        // Once start-up has run and the window has painted, keep a picture and end.
        QTimer::singleShot(1500, mainForm, [mainForm, path = options.screenshot] {
            const bool saved = mainForm->saveScreenshot(path);
            std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "Saved" : "Could not save",
                         qPrintable(path));
            mainForm->close();
        });
    }

    const int status = app.exec();
    app.dialogs = nullptr;
    delete mainForm;
    return status;
}

} // namespace tallyvane
