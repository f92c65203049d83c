#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace tallyvane {

FileWriteError::FileWriteError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("Could not write the file %1: %2.")
                             .arg(QDir::toNativeSeparators(path), reason)
                             .toStdString()),
      path_(path), reason_(reason)
{
}

namespace {

// The target of a symbolic link is replaced, not the link itself, unless
// the link itself is what is replaced.
QString resolvedTarget(const QString &path, LinkAtPath links)
{
    const QFileInfo info(path);
    if (links == LinkAtPath::FollowToTarget && info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

// Renaming over a device or a pipe would replace it with a plain file (a
// report written "to /dev/full" would take its place); a folder cannot be
// replaced at all.
void requireFileOrNothing(const QString &path, const QString &target, LinkAtPath links)
{
    const QFileInfo info(target);
    // A link that is itself replaced is neither its target's folder nor device.
    if (links == LinkAtPath::Replace && info.isSymLink())
        return;
    if (info.isDir())
        throw FileWriteError(path, QStringLiteral("it is a folder"));
    if (info.exists() && !info.isFile())
        throw FileWriteError(path, QStringLiteral("it is a device or a pipe, not a file"));
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

QString systemReason(int error)
{
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    // "File too large." reads better than "File too large.." when the
    // system's text already ends with a full stop.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

class TemporaryFile {
public:
    // Messages name `shownPath`, the path the caller gave.
    TemporaryFile(const QString &target, const QString &shownPath) : shownPath_(shownPath)
    {
        const QFileInfo info(target);
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        // A hidden name, so a temporary file left by a crash shows in no list
        // of the player's files; short and of one length, so any name the
        // file system takes can be written.
        for (int attempt = 0; attempt < 64; ++attempt) {
            path_ = folder + "/.tallyvane-"
                + QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(13, '0') + ".tmp";
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            throw FileWriteError(shownPath_, systemReason(errno));
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void keepPermissionsOf(const QByteArray &existing)
    {
        struct stat st;
        // Only a file's own permissions: a link replaced would give its 0777.
        if (::lstat(existing.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd_, st.st_mode & 07777);
    }

    void write(QByteArrayView bytes)
    {
        const char *p = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail();
            }
            if (n == 0) {
                errno = ENOSPC;
                fail();
            }
            p += n;
            left -= n;
        }
    }

    void syncAndClose()
    {
        if (::fsync(fd_) != 0)
            fail();
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail();
    }

    void renameOver(const QByteArray &target)
    {
        if (::rename(path_.constData(), target.constData()) != 0)
            fail();
        committed_ = true;
    }

private:
    [[noreturn]] void fail() const { throw FileWriteError(shownPath_, systemReason(errno)); }

    QString shownPath_;
    QByteArray path_;
    int fd_ = -1;
    bool committed_ = false;
};

void syncFolder(const QString &target)
{
    // The rename is only durable once the folder's entry is on disk. Some
    // file systems cannot sync a folder; the file itself already is.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void writeFileAtomically(const QString &path, QByteArrayView bytes, LinkAtPath links)
{
    const QString target = resolvedTarget(path, links);
    requireFileOrNothing(path, target, links);
    const QByteArray targetName = QFile::encodeName(target);
    TemporaryFile temp(target, path);
    temp.keepPermissionsOf(targetName);
    temp.write(bytes);
    temp.syncAndClose();
    temp.renameOver(targetName);
    syncFolder(target);
}

void checkFileCanBeWritten(const QString &path)
{
    const QString target = resolvedTarget(path, LinkAtPath::FollowToTarget);
    requireFileOrNothing(path, target, LinkAtPath::FollowToTarget);
    // The temporary file the write would start with, made and removed.
    TemporaryFile temp(target, path);
}

#else

void writeFileAtomically(const QString &path, QByteArrayView bytes, LinkAtPath links)
{
    const QString target = resolvedTarget(path, links);
    requireFileOrNothing(path, target, links);
    QSaveFile file(target);
    // Unbuffered, so a failed write shows at once instead of in a flush
    // whose failure commit() may not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileWriteError(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(path, reason);
    }
    if (!file.commit())
        throw FileWriteError(path, file.errorString());
}

void checkFileCanBeWritten(const QString &path)
{
    const QString target = resolvedTarget(path, LinkAtPath::FollowToTarget);
    requireFileOrNothing(path, target, LinkAtPath::FollowToTarget);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, file.errorString());
    file.cancelWriting();
}

#endif

} // namespace tallyvane
