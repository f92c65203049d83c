#pragma once

#include <QString>
#include <QStringList>

namespace tallyvane {

// Line-oriented text files (tickets, wheels) in the single-byte Windows
// character set (cp1252).

// Reads the lines of `path`. Lines may end with CR LF or LF; a last line
// without an end counts as a line, an end at the very end of the file adds no
// empty line. Throws std::runtime_error naming the file when it cannot be read.
QStringList readTextLines(const QString &path);

// Creates or overwrites `path` with `lines`, each ended by CR LF. Characters
// without a cp1252 byte are written as '?'. The old file stays as it was when
// the write fails part way. Throws FileWriteError (a std::runtime_error)
// naming the file and the system's reason on failure.
void writeTextLines(const QString &path, const QStringList &lines);

} // namespace tallyvane
