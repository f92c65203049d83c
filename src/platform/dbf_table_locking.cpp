#include "platform/dbf_table_p.h"

#include <QElapsedTimer>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyvane {

using namespace dbf;

namespace {

#ifdef Q_OS_UNIX
// Locks of the open file itself where the system has them.
#ifdef F_OFD_SETLK
constexpr int setLock = F_OFD_SETLK;
#else
constexpr int setLock = F_SETLK;
#endif
// The lock held while the table is open sits on one byte far past any
// table; the locks of a write cover everything below it, so the two never
// meet. Both are POSIX locks: a write lock needs a descriptor open for
// writing, so a user who may only read the table cannot lock out its owner.
constexpr off_t OpenLockByte = off_t(1) << 62;
#endif

} // namespace

void DbfTable::Impl::lock(OpenMode mode)
{
#ifdef Q_OS_UNIX
    struct flock fl = {};
    fl.l_type = short(mode == OpenMode::Exclusive ? F_WRLCK : F_RDLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = OpenLockByte;
    fl.l_len = 1;
    if (::fcntl(file.handle(), setLock, &fl) != 0) {
        const int error = errno;
        if (error == EACCES || error == EAGAIN) {
            file.close();
            fail(path, QStringLiteral("the table is in use by another program."));
        }
        if (error == EBADF) {
            file.close();
            fail(path, QStringLiteral("the table cannot be written."));
        }
        // A file system without locks: go on as before locks.
    }
#else
    Q_UNUSED(mode);
#endif
}

DbfTable::Impl::Stamp DbfTable::Impl::currentStamp() const
{
    Stamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::fstat(file.handle(), &st) == 0) {
        s.device = quint64(st.st_dev);
        s.inode = quint64(st.st_ino);
        s.size = qint64(st.st_size);
#ifdef Q_OS_LINUX
        s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#else
        s.modified = qint64(st.st_mtime);
#endif
    }
#else
    s.size = file.size();
    s.modified = QFileInfo(path).lastModified().toMSecsSinceEpoch();
#endif
    return s;
}

namespace {

// How long a store or an open waits for another program's write to end.
constexpr int LockWaitMs = 2000;

} // namespace

void DbfTable::Impl::lockRange(bool exclusive)
{
#ifdef Q_OS_UNIX
    // Locks of the open file itself (not of the process), so two tables open
    // in one program exclude each other too, and closing one leaves the
    // other's lock alone.
    struct flock fl = {};
    fl.l_type = short(exclusive ? F_WRLCK : F_RDLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = OpenLockByte; // the whole table, however long it grows
    QElapsedTimer waited;
    waited.start();
    while (::fcntl(file.handle(), setLock, &fl) != 0) {
        if ((errno != EACCES && errno != EAGAIN && errno != EINTR) || waited.elapsed() >= LockWaitMs) {
            if (errno == EACCES || errno == EAGAIN || errno == EINTR)
                failAbout(path, QStringLiteral("is in use by another program; try again when it is closed."));
            return; // a file system without locks: go on as before locks
        }
        ::usleep(10000);
    }
#else
    Q_UNUSED(exclusive);
#endif
}

void DbfTable::Impl::unlockRange() noexcept
{
#ifdef Q_OS_UNIX
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = OpenLockByte; // the open lock stays
    if (file.isOpen())
        ::fcntl(file.handle(), setLock, &fl);
#endif
}

void DbfTable::Impl::beginWrite(std::optional<quint32> keep)
{
    requireWritable();
    if (writeDepth > 0) {
        ++writeDepth;
        return;
    }
    lockRange(true);
    ++writeDepth;
    try {
        reloadChanged(keep);
        // A reload may have found the file damaged.
        requireWritable();
    } catch (...) {
        endWrite();
        throw;
    }
}

void DbfTable::Impl::endWrite() noexcept
{
    if (writeDepth == 0 || --writeDepth > 0)
        return;
    // What this program wrote is not a change by another.
    stamp = currentStamp();
    unlockRange();
}

void DbfTable::Impl::reloadChanged(std::optional<quint32> keep)
{
    const Stamp before = stamp;
    bool replaced = false;
#ifdef Q_OS_UNIX
    // A pack by another program renames a new file over this one: the
    // handle then holds the old file, which nobody reads any more.
    struct stat now;
    if (::stat(QFile::encodeName(path).constData(), &now) == 0
        && (quint64(now.st_dev) != before.device || quint64(now.st_ino) != before.inode)) {
        replaced = true;
        unlockRange();
        file.close();
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            fail(path, QStringLiteral("could not open the table again (%1).").arg(file.errorString()));
        lock(mode);
        lockRange(true);
    }
#endif
    char count[4];
    const bool countRead = file.seek(4) && file.read(count, 4) == 4;
    if (!replaced && currentStamp() == before && countRead && readU32(count) == recordCount)
        return;

    const quint32 oldCount = recordCount;
    const QList<DbfField> oldFields = fields;
    const int current = pos >= 0 ? int(orderVec()[size_t(pos)]) : -1;
    try {
        readTable();
        if (fields != oldFields)
            failAbout(path, QStringLiteral("was changed by another program; open it again."));
    } catch (...) {
        // Nothing read half-way may stay in sight: the table reads as empty
        // and takes no more stores until it is opened again.
        fields = oldFields;
        records.clear();
        recordCount = 0;
        physicalOrder.clear();
        tagOrder.clear();
        invalidateInverse();
        pos = -1;
        editState = EditState::None;
        buffer.clear();
        if (damage.isEmpty())
            damage = QStringLiteral("another program changed it in a way this one cannot follow");
        throw;
    }
    rebuildPhysicalOrder();
    if (hasIndex) {
        buildTagOrder();
        indexDirty = indexWritable && !readOnly;
    }
    invalidateInverse();
    // Records keep their numbers only while other programs append.
    const bool renumbered = replaced || recordCount < oldCount;
    if (current >= 0 && !renumbered && quint32(current) < recordCount && !isDeleted(quint32(current)))
        placeCursorOn(quint32(current));
    else
        pos = orderVec().empty() ? -1 : 0;
    // A file cut short is damaged, whatever record the store was about.
    requireWritable();
    if (keep && (renumbered || *keep >= recordCount || isDeleted(*keep)))
        failAbout(path, QStringLiteral("was changed by another program; open it again and repeat the change."));
}

void DbfTable::lockForWriting()
{
    d->beginWrite();
}

void DbfTable::unlockForWriting() noexcept
{
    d->endWrite();
}

} // namespace tallyvane
