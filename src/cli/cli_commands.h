#pragma once

#include <QStringList>
#include <QTextStream>

namespace tallyvane {

// Runs one command of the command-line tool. `args` excludes the program
// name. Returns the exit status: 0 done, 1 failed, 2 usage error.
// The application a command needs: reports draw with fonts (Qt Gui),
// graphs are drawn by the chart widgets. `args` excludes the program name.
enum class CliApplication { Core, Gui, Widgets };
CliApplication cliApplicationFor(const QStringList &args);

int runCli(const QStringList &args, const QString &executableDir, QTextStream &out, QTextStream &err);

} // namespace tallyvane
