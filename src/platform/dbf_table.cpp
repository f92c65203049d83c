#include "platform/dbf_table_p.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/xbase_date.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyvane {

QByteArrayView trimmedField(QByteArrayView stored)
{
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    qsizetype begin = 0;
    qsizetype end = stored.size();
    while (begin < end && blank(stored[begin]))
        ++begin;
    while (end > begin && blank(stored[end - 1]))
        --end;
    return stored.sliced(begin, end - begin);
}

using namespace dbf;

namespace {

bool validType(char type, int width, int decimals)
{
    switch (type) {
    case 'C': return width >= 1 && width <= 254 && decimals == 0;
    case 'D': return width == 8;
    case 'N':
    case 'F': return width >= 1 && width <= 20 && decimals >= 0 && decimals < width;
    case 'L': return width == 1;
    default: return false;
    }
}

QByteArray fieldNameBytes(const QString &name)
{
    return name.toUpper().toLatin1().left(10);
}

QByteArray buildHeader(const QList<DbfField> &fields, quint32 recordCount, int recordLength, const QDate &today)
{
    const int headerLength = HeaderPrefix + DescriptorSize * int(fields.size()) + 1;
    QByteArray header(headerLength, '\0');
    char *h = header.data();
    h[0] = 0x03;
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    putU32(h + 4, recordCount);
    putU16(h + 8, quint32(headerLength));
    putU16(h + 10, quint32(recordLength));
    h[29] = 0x03; // language driver: Windows ANSI (cp1252), the program's character set
    int offset = 1;
    for (int i = 0; i < fields.size(); ++i) {
        char *desc = h + HeaderPrefix + DescriptorSize * i;
        const QByteArray name = fieldNameBytes(fields[i].name);
        std::memcpy(desc, name.constData(), size_t(name.size()));
        desc[11] = fields[i].type;
        putU32(desc + 12, quint32(offset));
        desc[16] = char(fields[i].width);
        desc[17] = char(fields[i].decimals);
        offset += fields[i].width;
    }
    h[headerLength - 1] = HeaderTerminator;
    return header;
}

} // namespace

DbfTable::DbfTable() : d(std::make_unique<Impl>()) {}

DbfTable::~DbfTable()
{
    try {
        close();
    } catch (const std::exception &) {
        // A destructor must not throw; the file on disk is valid after every store anyway.
    }
}

namespace {

int checkedRecordLength(const QString &path, const QList<DbfField> &fields)
{
    if (fields.isEmpty() || fields.size() > 255)
        fail(path, QStringLiteral("a table needs 1 to 255 fields."));
    int recordLength = 1;
    for (const DbfField &f : fields) {
        if (f.name.isEmpty() || f.name.size() > 10 || !validType(f.type, f.width, f.decimals))
            fail(path, QStringLiteral("the field %1 is not valid.").arg(f.name));
        recordLength += f.width;
    }
    return recordLength;
}

void writeTable(const QString &path, const QList<DbfField> &fields, QByteArrayView records, LinkAtPath links)
{
    const int recordLength = checkedRecordLength(path, fields);
    if (records.size() % recordLength != 0 || records.size() / recordLength > qsizetype(UINT32_MAX))
        fail(path, QStringLiteral("a record of the wrong length was given."));
    QByteArray bytes = buildHeader(fields, quint32(records.size() / recordLength), recordLength, QDate::currentDate());
    bytes.reserve(bytes.size() + records.size() + 1);
    bytes.append(records.data(), records.size());
    bytes.append(EndMarker);
    try {
        writeFileAtomically(path, bytes, links);
    } catch (const FileWriteError &e) {
        fail(path, QStringLiteral("could not create the table (%1).").arg(e.reason()));
    }
}

} // namespace

void DbfTable::create(const QString &path, const QList<DbfField> &fields)
{
    writeTable(path, fields, {}, LinkAtPath::FollowToTarget);
}

void DbfTable::createReplacing(const QString &path, const QList<DbfField> &fields, QByteArrayView records)
{
    writeTable(path, fields, records, LinkAtPath::Replace);
}

int DbfTable::recordLengthOf(const QList<DbfField> &fields)
{
    int length = 1;
    for (const DbfField &f : fields)
        length += f.width;
    return length;
}

QList<int> DbfTable::fieldOffsetsOf(const QList<DbfField> &fields)
{
    QList<int> offsets;
    offsets.reserve(fields.size());
    int offset = 1;
    for (const DbfField &f : fields) {
        offsets.append(offset);
        offset += f.width;
    }
    return offsets;
}

void DbfTable::open(const QString &path, OpenMode mode)
{
    close();
    d = std::make_unique<Impl>();
    d->path = path;
    d->mode = mode;
    d->load(mode);
}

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

void DbfTable::Impl::load(OpenMode mode)
{
    file.setFileName(path);
    const QFileInfo info(path);
    if (!info.exists())
        fail(path, QStringLiteral("the table does not exist."));
    // A pipe or a device would block the open or never end.
    if (info.isDir())
        fail(path, QStringLiteral("this is a folder, not a table."));
    if (!info.isFile())
        failAbout(path, QStringLiteral("is not a table file: it is a pipe or a device."));
    // A file without write permission is read-only even for a user the
    // system would let write it anyway (an administrator).
    const bool writable = QFile::permissions(path)
        & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!writable || !file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            fail(path, QStringLiteral("could not open the table (%1).").arg(file.errorString()));
        readOnly = true;
    }
    lock(mode);
    try {
        // Shared with other readers, so no writer is half-way through.
        lockRange(false);
        try {
            readTable();
        } catch (...) {
            unlockRange();
            throw;
        }
        unlockRange();
    } catch (...) {
        file.close();
        throw;
    }
    loadIndex();
    currentOrder = hasIndex ? 1 : 0;
    pos = orderVec().empty() ? -1 : 0;
}

namespace {

// A fresh buffer is faulted in page by page as the read fills it, which
// costs more than the read itself for a large table (a 49 MB table: 12,000
// faults, three times the whole open of a fresh process). Large pages where
// the system offers them take a fault per 2 MB instead.
void prepareForReading(QByteArray &buffer)
{
#ifdef Q_OS_LINUX
    constexpr qsizetype Worthwhile = 4 << 20;
    if (buffer.size() < Worthwhile)
        return;
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto start = (quintptr(buffer.data()) + quintptr(page) - 1) & ~quintptr(page - 1);
    const auto end = (quintptr(buffer.data()) + quintptr(buffer.size())) & ~quintptr(page - 1);
    if (end <= start)
        return;
    void *region = reinterpret_cast<void *>(start);
#ifdef MADV_HUGEPAGE
    ::madvise(region, end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(region);
#endif
#else
    Q_UNUSED(buffer);
#endif
}

} // namespace

void DbfTable::Impl::readTable()
{
    const qint64 fileSize = file.size();
    QByteArray head(qMin<qint64>(fileSize, HeaderPrefix + DescriptorSize * 256 + 1 + 263), Qt::Uninitialized);
    if (!file.seek(0) || file.read(head.data(), head.size()) != head.size())
        fail(path, QStringLiteral("could not read the table."));
    fields.clear();
    parseHeader(head, fileSize);
    damage.clear();
    const qint64 available = (fileSize - headerLength) / recordLength;
    if (available < qint64(recordCount)) {
        damage = QStringLiteral("the file holds %1 of the %2 records its header counts").arg(available).arg(recordCount);
        recordCount = quint32(available);
    } else if (available > qint64(recordCount)) {
        // Records past the count (an append cut off before its header, or a
        // header written by another program): the counted ones are read,
        // and a write would drop or overwrite the rest.
        damage = QStringLiteral("the file holds %1 records where its header counts %2").arg(available).arg(recordCount);
    }
    const qint64 bytes = qint64(recordCount) * recordLength;
    // Every record starts with its deletion flag. A file whose last counted
    // record has none is not what its header says (a file with a hole of
    // zeros as large as the count claims): refused before its size is
    // set aside in memory. A file cut short is already known as damaged.
    if (recordCount > 0 && damage.isEmpty()) {
        char flag = 0;
        const qint64 last = headerLength + bytes - recordLength;
        if (!file.seek(last) || file.read(&flag, 1) != 1)
            fail(path, QStringLiteral("could not read the table."));
        if (flag != LiveFlag && flag != DeletedFlag) {
            failAbout(path, QStringLiteral("is damaged (record %1, the last its header counts, is not a record); "
                                           "it was not changed.")
                                .arg(recordCount));
        }
    }
    // One read into memory costs about what mapping and touching every page
    // did, and a file cut short by another program is then an error
    // message here instead of a fault in whichever window reads it later.
    records = QByteArray();
    records.resize(bytes);
    prepareForReading(records);
    qint64 done = 0;
    while (done < bytes) {
#ifdef Q_OS_UNIX
        const ssize_t n = ::pread(file.handle(), records.data() + done, size_t(bytes - done), off_t(headerLength + done));
        if (n < 0 && errno == EINTR)
            continue;
#else
        const qint64 n = file.seek(headerLength + done) ? file.read(records.data() + done, bytes - done) : -1;
#endif
        if (n <= 0)
            failAbout(path, QStringLiteral("became shorter while it was read; another program may be changing it."));
        done += n;
    }
    stamp = currentStamp();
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

void DbfTable::Impl::parseHeader(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < HeaderPrefix + 1)
        fail(path, QStringLiteral("the file is too short to be a table."));
    const char *h = head.constData();
    const quint8 version = quint8(h[0]);
    static constexpr quint8 known[] = {0x03, 0x04, 0x05, 0x30, 0x31, 0x43, 0x83, 0x8B, 0xCB, 0xF5};
    if (std::find(std::begin(known), std::end(known), version) == std::end(known))
        fail(path, QStringLiteral("the file is not a dBase table."));
    recordCount = readU32(h + 4);
    headerLength = readU16(h + 8);
    recordLength = readU16(h + 10);
    if (headerLength < HeaderPrefix + 1 || headerLength > fileSize)
        fail(path, QStringLiteral("the table header is damaged (header length %1).").arg(headerLength));
    if (recordLength < 2)
        fail(path, QStringLiteral("the table header is damaged (record length %1).").arg(recordLength));

    int offset = 0;
    int at = HeaderPrefix;
    for (;; at += DescriptorSize) {
        if (at >= head.size() || at >= headerLength)
            fail(path, QStringLiteral("the field list runs past the table header."));
        if (h[at] == HeaderTerminator)
            break;
        if (at + DescriptorSize > head.size() || at + DescriptorSize > headerLength)
            fail(path, QStringLiteral("the field list runs past the table header."));
        const char *desc = h + at;
        DbfField f;
        const char *nameEnd = static_cast<const char *>(std::memchr(desc, 0, 11));
        f.name = QString::fromLatin1(desc, nameEnd ? nameEnd - desc : 11).trimmed().toUpper();
        f.type = desc[11] == 'F' ? 'N' : desc[11];
        f.width = quint8(desc[16]);
        f.decimals = quint8(desc[17]);
        if (f.type == 'C')
            f.decimals = 0; // some writers keep a high width byte here
        if (f.name.isEmpty())
            fail(path, QStringLiteral("a field of the table has no name."));
        if (!validType(f.type, f.width, f.decimals))
            fail(path, QStringLiteral("the field %1 has an unknown type or width (type 0x%2, width %3).")
                           .arg(f.name)
                           .arg(quint8(desc[11]), 2, 16, QLatin1Char('0'))
                           .arg(f.width));
        f.offset = offset;
        offset += f.width;
        fields.append(f);
    }
    if (fields.isEmpty())
        fail(path, QStringLiteral("the table has no fields."));
    // Records are read only where header and field list agree: with a record
    // or header length of its own the table could be read only by guessing
    // which of the two to believe.
    const auto damaged = [this](const QString &what) {
        failAbout(path, QStringLiteral("is damaged (%1); it was not changed.").arg(what));
    };
    if (offset + 1 != recordLength)
        damaged(QStringLiteral("its header gives records of %1 bytes, its fields take %2").arg(recordLength).arg(offset + 1));
    const int fieldListEnd = int(at) + 1;
    // Visual FoxPro tables keep 263 bytes for a database link after the field list.
    const bool backlink = version == 0x30 || version == 0x31;
    if (headerLength != fieldListEnd && !(backlink && headerLength == fieldListEnd + 263))
        damaged(QStringLiteral("its header length is %1 where its field list ends at %2").arg(headerLength).arg(fieldListEnd));
}

void DbfTable::Impl::writeAt(qint64 offset, const char *bytes, qint64 size)
{
#ifdef Q_OS_UNIX
    // Straight to the system, so a short write is seen with its reason
    // (a full disk, a file too large) instead of an unknown error.
    while (size > 0) {
        const ssize_t n = ::pwrite(file.handle(), bytes, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            fail(path, QStringLiteral("could not write the table (%1).").arg(QString::fromLocal8Bit(std::strerror(error))));
        }
        bytes += n;
        size -= n;
        offset += n;
    }
#else
    if (!file.seek(offset) || file.write(bytes, size) != size)
        fail(path, QStringLiteral("could not write the table (%1).").arg(file.errorString()));
#endif
}

void DbfTable::Impl::writeHeaderAndFlush(bool endMarker)
{
    if (endMarker) {
        const char marker = EndMarker;
        writeAt(headerLength + qint64(recordCount) * recordLength, &marker, 1);
    }
    const QDate today = QDate::currentDate();
    char head[8];
    head[0] = 0x03;
    head[1] = char(today.year() - 1900);
    head[2] = char(today.month());
    head[3] = char(today.day());
    putU32(head + 4, recordCount);
    // Keep the version byte the file already has.
    writeAt(1, head + 1, 7);
    if (!file.flush())
        fail(path, QStringLiteral("could not write the table (%1).").arg(file.errorString()));
}

void DbfTable::close()
{
    if (!d || !d->file.isOpen())
        return;
    std::exception_ptr pending;
    try {
        d->endPendingEdit();
        if (d->indexDirty)
            d->writeIndex();
    } catch (...) {
        pending = std::current_exception();
    }
    d->writeDepth = 0;
    d->file.close(); // also releases the locks
    d->records.clear();
    d->tagOrder.clear();
    d->physicalOrder.clear();
    d->pos = -1;
    if (pending)
        std::rethrow_exception(pending);
}

void DbfTable::discard() noexcept
{
    if (!d || !d->file.isOpen())
        return;
    d->dropBuffer();
    d->indexDirty = false;
    try {
        close();
    } catch (...) {
        // Nothing is left to store, so closing cannot fail for a store.
    }
}

bool DbfTable::isOpen() const { return d->file.isOpen(); }
QString DbfTable::path() const { return d->path; }
bool DbfTable::isReadOnly() const { return d->readOnly; }
bool DbfTable::isDamaged() const { return !d->damage.isEmpty(); }
const QList<DbfField> &DbfTable::fields() const { return d->fields; }

int DbfTable::fieldIndex(QStringView name) const
{
    return d->fieldIndex(name);
}

int DbfTable::fieldWidth(QStringView name) const
{
    return d->fields[d->requireField(name)].width;
}

bool DbfTable::hasIndex() const { return d->hasIndex; }
QString DbfTable::indexTag() const { return d->indexTag; }
int DbfTable::order() const { return d->currentOrder; }

void DbfTable::setOrder(int order)
{
    d->requireOpen();
    if (order == 1 && !d->hasIndex)
        fail(d->path, QStringLiteral("the table has no index."));
    d->endPendingEdit();
    const int rec = recordNumber();
    d->currentOrder = order == 1 ? 1 : 0;
    d->invalidateInverse();
    if (rec > 0)
        d->placeCursorOn(quint32(rec - 1));
}

int DbfTable::count() const { return int(d->orderVec().size()); }

void DbfTable::first()
{
    d->requireOpen();
    d->endPendingEdit();
    d->pos = d->orderVec().empty() ? -1 : 0;
}

void DbfTable::last()
{
    d->requireOpen();
    d->endPendingEdit();
    d->pos = int(d->orderVec().size()) - 1;
}

void DbfTable::skip(int n)
{
    d->requireOpen();
    // A new record stands after the last one: stored, it counts from its
    // place in the order; dropped, from past the end.
    const bool fromPastEnd = d->editState == Impl::EditState::Appending && !d->modified;
    d->endPendingEdit();
    const qint64 size = qint64(d->orderVec().size());
    if (size == 0 || n == 0)
        return;
    const qint64 from = fromPastEnd ? size : qint64(d->pos);
    d->pos = int(std::clamp<qint64>(from + n, 0, size - 1));
}

// Of the position alone, however the cursor got there. A pending new record
// is at neither end: it is not in the order yet, and a move stores it first.
bool DbfTable::atBegin() const
{
    return d->editState != Impl::EditState::Appending && d->pos <= 0;
}

bool DbfTable::atEnd() const
{
    return d->editState != Impl::EditState::Appending && d->pos >= int(d->orderVec().size()) - 1;
}
int DbfTable::position() const { return d->pos + 1; }

void DbfTable::goToPosition(int position)
{
    d->requireOpen();
    d->endPendingEdit();
    if (position < 1 || position > count())
        fail(d->path, QStringLiteral("there is no record at position %1.").arg(position));
    d->pos = position - 1;
}

void DbfTable::Impl::placeCursorOn(quint32 rec)
{
    const auto &ord = orderVec();
    if (!inverseValid) {
        inverse.assign(recordCount, -1);
        for (size_t i = 0; i < ord.size(); ++i)
            inverse[ord[i]] = qint32(i);
        inverseValid = true;
    }
    pos = rec < inverse.size() ? inverse[rec] : -1;
    if (pos < 0)
        pos = ord.empty() ? -1 : 0;
}

void DbfTable::goToRecord(int recordNumber)
{
    d->requireOpen();
    d->endPendingEdit();
    if (recordNumber < 1 || quint32(recordNumber) > d->recordCount || d->isDeleted(quint32(recordNumber - 1)))
        fail(d->path, QStringLiteral("there is no record %1.").arg(recordNumber));
    d->placeCursorOn(quint32(recordNumber - 1));
}

int DbfTable::recordNumberAt(int position) const
{
    const auto &ord = d->orderVec();
    if (position < 1 || size_t(position) > ord.size())
        return 0;
    return int(ord[size_t(position - 1)]) + 1;
}

int DbfTable::recordNumber() const
{
    if (d->editState == Impl::EditState::Appending)
        return int(d->recordCount) + 1;
    if (d->pos < 0)
        return 0;
    return int(d->orderVec()[size_t(d->pos)]) + 1;
}

QByteArrayView DbfTable::rawField(int index) const
{
    const char *rec = d->currentRecord();
    if (!rec || index < 0 || index >= d->fields.size())
        return {};
    const DbfField &f = d->fields[index];
    return QByteArrayView(rec + 1 + f.offset, f.width);
}

QByteArrayView DbfTable::rawFieldAt(int position, int index) const
{
    const auto &ord = d->orderVec();
    if (position < 1 || size_t(position) > ord.size() || index < 0 || index >= d->fields.size())
        return {};
    const DbfField &f = d->fields[index];
    return QByteArrayView(d->record(ord[size_t(position - 1)]) + 1 + f.offset, f.width);
}

QByteArrayView DbfTable::rawRecordAt(int position) const
{
    const auto &ord = d->orderVec();
    if (position < 1 || size_t(position) > ord.size())
        return {};
    return QByteArrayView(d->record(ord[size_t(position - 1)]), d->recordLength);
}

QString DbfTable::fieldText(int index) const
{
    if (index < 0 || index >= d->fields.size())
        fail(d->path, QStringLiteral("there is no field %1.").arg(index + 1));
    const QByteArrayView raw = rawField(index);
    if (raw.isNull())
        return QString(d->fields[index].width, QLatin1Char(' '));
    return fromCp1252(raw);
}

QString DbfTable::fieldText(QStringView name) const { return fieldText(d->requireField(name)); }

QString DbfTable::dateText(QStringView name) const
{
    return americanDateText(rawField(d->requireField(name)));
}

QDate DbfTable::dateValue(QStringView name) const
{
    return dateFromStored(rawField(d->requireField(name)));
}

double DbfTable::numberValue(QStringView name) const
{
    const QByteArray text = rawField(d->requireField(name)).toByteArray().trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0.0;
}

bool DbfTable::logicalValue(QStringView name) const
{
    const QByteArrayView raw = rawField(d->requireField(name));
    return !raw.isEmpty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
}

void DbfTable::edit()
{
    d->requireWritable();
    if (d->editState != Impl::EditState::None)
        return;
    if (d->pos < 0)
        fail(d->path, QStringLiteral("there is no record to edit."));
    d->buffer = QByteArray(d->record(d->orderVec()[size_t(d->pos)]), d->recordLength);
    d->editState = Impl::EditState::Editing;
    d->modified = false;
}

void DbfTable::appendBlank()
{
    d->requireWritable();
    d->endPendingEdit();
    d->buffer = blankRecord();
    d->editState = Impl::EditState::Appending;
    d->modified = false;
}

bool DbfTable::isEditing() const { return d->editState != Impl::EditState::None; }
bool DbfTable::isAppending() const { return d->editState == Impl::EditState::Appending; }
bool DbfTable::isModified() const { return d->modified; }

QByteArray DbfTable::blankRecord() const
{
    QByteArray rec(d->recordLength, ' ');
    return rec;
}

void DbfTable::putField(QByteArray &record, int index, QByteArrayView text) const
{
    if (index < 0 || index >= d->fields.size())
        fail(d->path, QStringLiteral("there is no field %1.").arg(index + 1));
    if (record.size() != d->recordLength)
        fail(d->path, QStringLiteral("a record of the wrong length was filled."));
    const DbfField &f = d->fields[index];
    char *dst = record.data() + 1 + f.offset;
    const qsizetype n = std::min<qsizetype>(text.size(), f.width);
    // An empty view may have no data pointer at all, which memcpy must not see.
    if (f.type == 'N') {
        // Numbers are right-aligned in their field.
        std::memset(dst, ' ', size_t(f.width));
        if (n > 0)
            std::memcpy(dst + f.width - n, text.data(), size_t(n));
    } else {
        if (n > 0)
            std::memcpy(dst, text.data(), size_t(n));
        std::memset(dst + n, ' ', size_t(f.width - n));
    }
}

void DbfTable::setFieldText(int index, const QString &text)
{
    if (d->editState == Impl::EditState::None)
        fail(d->path, QStringLiteral("the table is not in edit mode."));
    if (index < 0 || index >= d->fields.size())
        fail(d->path, QStringLiteral("there is no field %1.").arg(index + 1));
    const DbfField &f = d->fields[index];
    QByteArray bytes;
    switch (f.type) {
    case 'D': {
        const QString t = text.trimmed();
        if (!t.isEmpty()) {
            QDate date = parseDate(t);
            if (!date.isValid() && dateKeyFromStored(t.toLatin1()) != 0)
                date = dateFromStored(t.toLatin1());
            if (!date.isValid())
                fail(d->path, QStringLiteral("%1 is not a valid date.").arg(t));
            bytes = storedFromDate(date);
        }
        break;
    }
    case 'N': {
        const QString t = text.trimmed();
        if (!t.isEmpty()) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok)
                fail(d->path, QStringLiteral("%1 is not a number.").arg(t));
            setNumber(f.name, v);
            return;
        }
        break;
    }
    case 'L': {
        const QString t = text.trimmed().toUpper();
        bytes = t.isEmpty() ? QByteArray(" ") : QByteArray((t == u"T" || t == u"Y") ? "T" : "F");
        break;
    }
    default:
        bytes = toCp1252(text);
    }
    putField(d->buffer, index, bytes);
    d->modified = true;
}

void DbfTable::setFieldText(QStringView name, const QString &text) { setFieldText(d->requireField(name), text); }

void DbfTable::setDate(QStringView name, const QDate &date)
{
    const int index = d->requireField(name);
    if (d->editState == Impl::EditState::None)
        fail(d->path, QStringLiteral("the table is not in edit mode."));
    putField(d->buffer, index, storedFromDate(date));
    d->modified = true;
}

void DbfTable::setNumber(QStringView name, double value)
{
    const int index = d->requireField(name);
    if (d->editState == Impl::EditState::None)
        fail(d->path, QStringLiteral("the table is not in edit mode."));
    const DbfField &f = d->fields[index];
    if (!std::isfinite(value))
        fail(d->path, QStringLiteral("the value for %1 is not a number.").arg(f.name));
    const QByteArray text = QByteArray::number(value, 'f', f.decimals);
    if (text.size() > f.width)
        fail(d->path, QStringLiteral("%1 does not fit the field %2.").arg(QString::fromLatin1(text), f.name));
    putField(d->buffer, index, text);
    d->modified = true;
}

void DbfTable::setLogical(QStringView name, bool value)
{
    setFieldText(name, value ? QStringLiteral("T") : QStringLiteral("F"));
}

DbfTable::Impl::AppendUndo DbfTable::Impl::beginAppend()
{
    AppendUndo undo;
    undo.count = recordCount;
    undo.recordsSize = records.size();
    undo.fileSize = file.size();
    const qint64 recordsEnd = headerLength + qint64(recordCount) * recordLength;
    // The bytes after the records (the end marker) are overwritten by the
    // first new record; keep them to put back.
    if (undo.fileSize > recordsEnd && file.seek(recordsEnd))
        undo.trailer = file.read(undo.fileSize - recordsEnd);
    return undo;
}

void DbfTable::Impl::undoAppend(const AppendUndo &undo) noexcept
{
    // Best effort: the write that failed may have left part of a record
    // behind the old end. The header count on disk is only ever raised after
    // the records are written, so the table already reads as before; this
    // also gives back the space and the end marker.
    file.resize(undo.fileSize);
    const qint64 recordsEnd = headerLength + qint64(undo.count) * recordLength;
    if (!undo.trailer.isEmpty() && file.seek(recordsEnd))
        file.write(undo.trailer);
    char count[4];
    putU32(count, undo.count);
    if (file.seek(4))
        file.write(count, 4);
    recordCount = undo.count;
    records.truncate(undo.recordsSize);
}

void DbfTable::Impl::postBuffer()
{
    requireWritable();
    using ES = EditState;
    if (editState == ES::None)
        return;
    const std::optional<quint32> edited =
        editState == ES::Editing ? std::optional<quint32>(orderVec()[size_t(pos)]) : std::nullopt;
    const WriteScope writing(*this, edited);
    if (editState == ES::Appending) {
        const quint32 rec = recordCount;
        buffer[0] = LiveFlag;
        // Record first, then the header count: a crash in between leaves a
        // valid table without the new record.
        const AppendUndo undo = beginAppend();
        try {
            writeAt(headerLength + qint64(rec) * recordLength, buffer.constData(), recordLength);
            records.append(buffer);
            recordCount = rec + 1;
            writeHeaderAndFlush(true);
        } catch (...) {
            undoAppend(undo);
            throw;
        }
        editState = ES::None;
        insertIntoOrders(rec);
        placeCursorOn(rec);
    } else {
        const quint32 rec = orderVec()[size_t(pos)];
        const bool keyChanged = hasIndex
            && std::memcmp(buffer.constData() + 1 + fields[keyField].offset, key(rec).data(),
                           size_t(fields[keyField].width)) != 0;
        const QByteArray old(record(rec), recordLength);
        // Out of the tag order under the old key before the record changes.
        if (keyChanged)
            removeFromTagOrder(rec);
        try {
            storeRecordBytes(rec, 0, buffer.constData(), recordLength);
            writeHeaderAndFlush(false);
        } catch (...) {
            // Put the old record back where part of the new one may stand,
            // and back into the order under its old key; the edit stays open.
            try {
                storeRecordBytes(rec, 0, old.constData(), recordLength);
            } catch (...) {
            }
            if (keyChanged) {
                insertIntoTagOrder(rec);
                placeCursorOn(rec);
            }
            throw;
        }
        editState = ES::None;
        if (keyChanged) {
            // Re-enter it under its new key; its place in the file is unchanged.
            insertIntoTagOrder(rec);
            placeCursorOn(rec);
        }
    }
    modified = false;
    buffer.clear();
}

void DbfTable::post()
{
    d->postBuffer();
}

void DbfTable::cancel()
{
    d->dropBuffer();
}

void DbfTable::Impl::endPendingEdit()
{
    if (editState == EditState::None)
        return;
    if (modified)
        postBuffer();
    else
        dropBuffer();
}

void DbfTable::Impl::dropBuffer()
{
    editState = EditState::None;
    modified = false;
    buffer.clear();
}

std::optional<quint32> DbfTable::Impl::recordToRemove()
{
    requireWritable();
    // A pending new record is only dropped; a pending edit is discarded.
    const bool appending = editState == EditState::Appending;
    dropBuffer();
    if (appending || pos < 0)
        return std::nullopt;
    return orderVec()[size_t(pos)];
}

void DbfTable::deleteCurrent()
{
    const std::optional<quint32> rec = d->recordToRemove();
    if (!rec)
        return;
    const Impl::WriteScope writing(*d, rec);
    const char flag = DeletedFlag;
    // The flag first: when it cannot be written the record stays in sight.
    d->storeRecordBytes(*rec, 0, &flag, 1);
    d->removeFromOrders(*rec);
    d->placeAfterRemoval();
}

void DbfTable::Impl::placeAfterRemoval()
{
    pos = std::min(pos, int(orderVec().size()) - 1);
}

void DbfTable::pack()
{
    d->requireWritable();
    d->endPendingEdit();
    d->packWithout(std::nullopt);
}

void DbfTable::removeCurrent()
{
    const std::optional<quint32> rec = d->recordToRemove();
    if (!rec)
        return;
    d->packWithout(*rec);
    d->placeAfterRemoval();
}

void DbfTable::Impl::packWithout(std::optional<quint32> removed)
{
    const WriteScope writing(*this, removed);
    const int currentPos = pos;
    const quint32 currentRec = pos >= 0 ? orderVec()[size_t(pos)] : 0;
    QByteArray packed;
    packed.reserve(qsizetype(physicalOrder.size()) * recordLength);
    std::vector<qint64> newNumber(recordCount, -1);
    quint32 next = 0;
    for (quint32 r : physicalOrder) {
        if (r == removed)
            continue;
        packed.append(record(r), recordLength);
        newNumber[r] = next++;
    }
    QByteArray bytes = buildHeader(fields, next, recordLength, QDate::currentDate());
    const qint64 newHeaderLength = bytes.size();
    bytes.append(packed);
    bytes.append(EndMarker);

    // Write beside the old file and rename over it: a failure or a crash
    // leaves either the old table or the new one, never a torn one, and
    // nothing in memory changes until the new file is in place.
    try {
        writeFileAtomically(path, bytes);
    } catch (const FileWriteError &e) {
        fail(path, QStringLiteral("could not pack the table (%1).").arg(e.reason()));
    }
    // While the old records can still be read for their keys.
    if (removed)
        removeFromOrders(*removed);

    // The old handle points at the replaced file: reopen the new one.
    file.close();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(path, QStringLiteral("could not reopen the table after packing."));
    lock(mode);
    headerLength = int(newHeaderLength);
    records = std::move(packed);
    recordCount = next;
    for (quint32 &r : tagOrder)
        r = quint32(newNumber[r]);
    rebuildPhysicalOrder();
    invalidateInverse();
    if (hasIndex) {
        indexDirty = true;
        try {
            writeIndex();
        } catch (const TableError &) {
            // The table is packed and whole; an index that could not be
            // written is stale, is rebuilt on the next open, and is tried
            // again when the table closes.
        }
    }
    if (currentRec == removed) {
        // The removed record's position now holds the one after it.
        pos = currentPos;
    } else if (currentPos >= 0 && newNumber[currentRec] >= 0) {
        placeCursorOn(quint32(newNumber[currentRec]));
    } else if (orderVec().empty()) {
        pos = -1;
    }
}

void DbfTable::appendRecords(const QList<QByteArray> &records)
{
    QByteArray block;
    block.reserve(records.size() * d->recordLength);
    for (const QByteArray &r : records) {
        if (r.size() != d->recordLength)
            fail(d->path, QStringLiteral("a record of the wrong length was appended."));
        block.append(r);
    }
    appendRecordBlock(block);
}

void DbfTable::appendRecordBlock(QByteArrayView block)
{
    d->requireWritable();
    d->endPendingEdit();
    if (block.isEmpty())
        return;
    if (block.size() % d->recordLength != 0)
        fail(d->path, QStringLiteral("a record of the wrong length was appended."));
    const Impl::WriteScope writing(*d);
    const quint32 added = quint32(block.size() / d->recordLength);
    const quint32 first = d->recordCount;
    const Impl::AppendUndo undo = d->beginAppend();
    const qsizetype start = d->records.size();
    d->records.append(block.data(), block.size());
    for (quint32 i = 0; i < added; ++i)
        d->records[start + qsizetype(i) * d->recordLength] = LiveFlag;
    // Records first, then the header count: a failure in between leaves the
    // table as it was.
    try {
        d->writeAt(d->headerLength + qint64(first) * d->recordLength, d->records.constData() + start, block.size());
        d->recordCount = first + added;
        d->writeHeaderAndFlush(true);
    } catch (...) {
        d->undoAppend(undo);
        throw;
    }
    const std::vector<quint32> oldPhysical = d->physicalOrder;
    const std::vector<quint32> oldTag = d->tagOrder;
    for (quint32 r = first; r < d->recordCount; ++r)
        d->physicalOrder.push_back(r);
    if (d->hasIndex) {
        auto less = [this](quint32 a, quint32 b) { return d->keyLess(a, b); };
        const auto mid = qsizetype(d->tagOrder.size());
        for (quint32 r = first; r < d->recordCount; ++r)
            d->tagOrder.push_back(r);
        auto midIt = d->tagOrder.begin() + mid;
        if (!std::is_sorted(midIt, d->tagOrder.end(), less))
            std::sort(midIt, d->tagOrder.end(), less);
        // New drawings usually come after the old ones: then there is nothing to merge.
        if (mid > 0 && less(*midIt, *(midIt - 1)))
            std::inplace_merge(d->tagOrder.begin(), midIt, d->tagOrder.end(), less);
        d->indexDirty = true;
        try {
            d->writeIndex();
        } catch (...) {
            // An import is whole or not at all: take the records back out,
            // so the table and its index are as they were.
            d->physicalOrder = oldPhysical;
            d->tagOrder = oldTag;
            d->undoAppend(undo);
            d->indexDirty = false;
            d->invalidateInverse();
            throw;
        }
    }
    d->invalidateInverse();
    d->placeCursorOn(d->recordCount - 1);
}

} // namespace tallyvane
