#pragma once

#include <QString>
#include <QStringList>

namespace tallyvane {

// Line-oriented text files (tickets, wheels) in the single-byte Windows
// character set (cp1252).

// How much of a text file is read: a file of endless lines or of millions
// of them is refused or cut off before it fills the memory.
struct TextFileLimits {
    qsizetype lineLength = 1024; // characters of one line
    qsizetype lines = 1000000;   // lines read at most (see readTextLines)
};

// Reads the lines of `path`. Lines may end with CR LF, LF or CR alone; a
// last line without an end counts as a line, an end at the very end of the
// file adds no empty line. At most `limits.lines` + 1 lines are read, so a
// caller that allows `limits.lines` sees that the file holds more. Only a
// regular file is read (a pipe or a device could block or never end).
// Throws std::runtime_error naming the file when it cannot be read, is not
// a file, or has a line longer than `limits.lineLength`.
QStringList readTextLines(const QString &path, const TextFileLimits &limits = {});

// Creates or overwrites `path` with `lines`, each ended by CR LF. Characters
// without a cp1252 byte are written as '?'. The old file stays as it was when
// the write fails part way. Throws FileWriteError (a std::runtime_error)
// naming the file and the system's reason on failure.
void writeTextLines(const QString &path, const QStringList &lines);

} // namespace tallyvane
