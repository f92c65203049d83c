#pragma once

#include <QStringList>
#include <QTextStream>

namespace tallyvane {

// Runs one command of the command-line tool. `args` excludes the program
// name. Returns the exit status: 0 done, 1 failed, 2 usage error.
// True for the commands that draw with fonts (reports): they need a
// QGuiApplication instead of a QCoreApplication. `args` excludes the program name.
bool cliNeedsGui(const QStringList &args);

int runCli(const QStringList &args, const QString &executableDir, QTextStream &out, QTextStream &err);

} // namespace tallyvane
