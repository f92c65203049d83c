#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QStringList early;
    for (int i = 1; i < argc; ++i)
        early << QString::fromLocal8Bit(argv[i]);
    // Reports need fonts, hence Qt Gui, and graphs the chart widgets; the tool
    // shows no window, so it never needs a display either.
    std::unique_ptr<QCoreApplication> app;
    const tallyvane::CliApplication kind = tallyvane::cliApplicationFor(early);
    if (kind != tallyvane::CliApplication::Core) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (kind == tallyvane::CliApplication::Widgets)
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Orvendale"));
    QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return tallyvane::runCli(args, QCoreApplication::applicationDirPath(), out, err);
}
