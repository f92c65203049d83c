/*
 * Reads and writes line-based text files in cp1252. readTextLines takes the file in 64 KiB pieces,
 * splits it on CR, LF or CR LF, converts each line with fromCp1252, throws on a line that is too
 * long and stops once the line count passes its limit. writeTextLines encodes each line with a CR
 * LF end and hands all the bytes to writeFileAtomically.
 */
#include "platform/text_file.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <stdexcept>

namespace tallyvane {

namespace {

[[noreturn]] void throwFileError(const char *verb, const QString &path)
{
    throw std::runtime_error(QStringLiteral("Could not %1 the file %2.")
                                 .arg(QLatin1String(verb), QDir::toNativeSeparators(path))
                                 .toStdString());
}

} // namespace

QStringList readTextLines(const QString &path, const TextFileLimits &limits)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opened without waiting (a pipe would block here), then taken only when
    // it is a regular file: whatever the name was when it was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throwFileError("read", path);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error(
            QStringLiteral("%1 is not a file: it is a folder, a pipe or a device.").arg(name).toStdString());
    }
    // After a successful open the QFile owns the descriptor and closes it; on failure it is closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throwFileError("read", path);
    }
#else
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        throw std::runtime_error(
            QStringLiteral("%1 is not a file: it is a folder, a pipe or a device.").arg(name).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throwFileError("read", path);
#endif

    QStringList lines;
    QByteArray line;
    bool lineOpen = false;  // characters seen since the last end
    bool afterCr = false;   // a CR just ended a line; an LF right after belongs to it
    const auto endLine = [&] {
        lines.append(fromCp1252(line));
        line.clear();
        lineOpen = false;
    };
    constexpr qint64 Piece = 1 << 16;
    char piece[Piece];
    // Reading stops once the list holds more than limits.lines lines. With a limit of 2, reading
    // stops as soon as a third line ends.
    while (lines.size() <= limits.lines) {
        const qint64 n = file.read(piece, Piece);
        if (n < 0)
            throwFileError("read", path);
        if (n == 0)
            break;
        qint64 i = 0;
        while (i < n && lines.size() <= limits.lines) {
            const char c = piece[i];
            if (c == '\r' || c == '\n') {
                // An LF right after a CR ends no line, so "a\r\nb" gives "a" and "b", while "\n\n"
                // gives two empty lines.
                if (c == '\r' || !afterCr)
                    endLine();
                afterCr = c == '\r';
                ++i;
                continue;
            }
            afterCr = false;
            qint64 end = i;
            while (end < n && piece[end] != '\r' && piece[end] != '\n')
                ++end;
            // The check counts bytes already carried over from the previous piece, so a line split
            // across pieces is measured whole.
            if (line.size() + (end - i) > limits.lineLength) {
                throw std::runtime_error(QStringLiteral("Line %1 of %2 is longer than %3 characters.")
                                             .arg(lines.size() + 1)
                                             .arg(name)
                                             .arg(limits.lineLength)
                                             .toStdString());
            }
            line.append(piece + i, end - i);
            lineOpen = true;
            i = end;
        }
    }
    // A last line without an end is kept unless the line limit is already reached.
    if (lineOpen && lines.size() <= limits.lines)
        endLine();
    return lines;
}

void writeTextLines(const QString &path, const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }

    writeFileAtomically(path, bytes);
}

} // namespace tallyvane
