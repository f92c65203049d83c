#include "platform/dbf_table_p.h"

#include "platform/file_writer.h"

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tallyvane {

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

} // namespace

QByteArray dbf::buildHeader(const QList<DbfField> &fields, quint32 recordCount, int recordLength, const QDate &today)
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

} // namespace tallyvane
