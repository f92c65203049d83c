#pragma once

#include <QStringList>
#include <QTextStream>

namespace tallyvane {

// Runs one command of the command-line tool. `args` excludes the program
// name. Returns the exit status: 0 done, 1 failed, 2 usage error.
int runCli(const QStringList &args, const QString &executableDir, QTextStream &out, QTextStream &err);

} // namespace tallyvane
