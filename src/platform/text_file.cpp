#include "platform/text_file.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"

#include <QDir>
#include <QFile>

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

QStringList readTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throwFileError("read", path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throwFileError("read", path);

    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.append(fromCp1252(QByteArrayView(bytes.constData() + start, stop - start)));
        start = next;
    }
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
