#include "platform/dbf_table_p.h"

#include "platform/file_writer.h"
#include "platform/program_folders.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace tallyvane {

using namespace dbf;

namespace {

// Our index file ("<base>.NSX"), all integers little-endian:
//    0  8 bytes  magic "TVNSX" 1A 00 00
//    8  u32      version (1)
//   12  12 bytes tag name, NUL-padded ("DATETAG")
//   24  12 bytes key field name, NUL-padded ("DRAWDATE")
//   36  u32      records in the table when written, deleted ones included
//   40  u32      entries that follow (the visible records)
//   44  u64      size of the table file when written
//   52  u32      FNV-1a checksum of the entries
//   56  u32 each the 0-based record numbers in tag order
// The stamp only says whether the file may be current; the entries are
// checked against the table before they are used.
constexpr char IndexMagic[8] = {'T', 'V', 'N', 'S', 'X', 0x1A, 0, 0};
constexpr quint32 IndexVersion = 1;
constexpr int IndexHeaderSize = 8 + 4 + 12 + 12 + 4 + 4 + 8 + 4;

quint32 checksum(const char *data, qsizetype size)
{
    // FNV-1a: enough to tell a damaged index from a sound one.
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) {
        h ^= quint8(data[i]);
        h *= 16777619u;
    }
    return h;
}

// True when key `a` sorts after key `b`. Date keys are 8 bytes: compare them
// as one big-endian word instead of calling memcmp a million times.
bool keyAfter(const char *a, const char *b, size_t width)
{
    if (width == 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        return qFromBigEndian(x) > qFromBigEndian(y);
    }
    return std::memcmp(a, b, width) > 0;
}

} // namespace

QString DbfTable::indexPathFor(const QString &tablePath)
{
    // An existing index is matched without regard to case (files copied from
    // case-insensitive systems), the table's own spelling first; a new one is
    // written as ".NSX".
    const QFileInfo info(tablePath);
    return companionPath(info.absolutePath(), info.completeBaseName(), QStringLiteral(".NSX"));
}

void DbfTable::createIndex(const QString &tablePath, const QString &tag, const QString &keyField)
{
    DbfTable table;
    table.open(tablePath, OpenMode::Exclusive);
    Impl &t = *table.d;
    t.keyField = t.requireField(keyField);
    t.hasIndex = true;
    t.indexTag = tag.toUpper().left(12);
    t.indexWritable = true;
    t.rebuildPhysicalOrder(); // notes the file order for this key
    t.buildTagOrder();
    t.writeIndex();
    table.close();
}

void DbfTable::Impl::rebuildPhysicalOrder()
{
    physicalOrder.clear();
    physicalOrder.reserve(recordCount);
    // One pass over the records: the deletion flag and the key share a cache
    // line, so noting whether the file is already in key order costs nothing
    // extra, and drawings are nearly always entered oldest first.
    physicalKeySorted = true;
    const int keyOffset = keyField >= 0 ? 1 + fields[keyField].offset : 0;
    const size_t keyWidth = keyField >= 0 ? size_t(fields[keyField].width) : 0;
    const char *previousKey = nullptr;
    for (quint32 r = 0; r < recordCount; ++r) {
        const char *rec = record(r);
        if (*rec == DeletedFlag)
            continue;
        physicalOrder.push_back(r);
        if (keyWidth && physicalKeySorted) {
            const char *key = rec + keyOffset;
            if (previousKey && keyAfter(previousKey, key, keyWidth))
                physicalKeySorted = false;
            previousKey = key;
        }
    }
    invalidateInverse();
}

void DbfTable::Impl::buildTagOrder()
{
    tagOrder = physicalOrder;
    auto less = [this](quint32 a, quint32 b) { return keyLess(a, b); };
    if (!physicalKeySorted)
        std::sort(tagOrder.begin(), tagOrder.end(), less);
    invalidateInverse();
}

int DbfTable::Impl::dateKeyField() const
{
    const int drawDate = fieldIndex(QStringLiteral("DRAWDATE"));
    if (drawDate >= 0)
        return drawDate;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].type == 'D')
            return i;
    }
    return -1;
}

void DbfTable::Impl::readIndexHeader(const QString &indexPath)
{
    // What the index file says about itself decides the key field before the
    // records are scanned; its entries are read only when they are needed.
    QFile in(indexPath);
    // A pipe or a device of that name would block the open: left alone like a foreign file.
    if (!QFileInfo(indexPath).isFile() || !in.open(QIODevice::ReadOnly)) {
        indexWritable = false;
        return;
    }
    const QByteArray head = in.read(IndexHeaderSize);
    if (head.size() < 8 || std::memcmp(head.constData(), IndexMagic, 8) != 0) {
        indexWritable = false; // foreign: leave it alone
        return;
    }
    if (head.size() < IndexHeaderSize)
        return; // ours, cut short: rebuilt and rewritten
    const char *p = head.constData();
    if (readU32(p + 8) != IndexVersion) {
        indexWritable = false; // a later version of ours: do not overwrite either
        return;
    }
    const QString tag = QString::fromLatin1(p + 12, qstrnlen(p + 12, 12));
    const int kf = fieldIndex(QString::fromLatin1(p + 24, qstrnlen(p + 24, 12)));
    if (kf < 0 || tag.isEmpty())
        return;
    indexTag = tag;
    keyField = kf;
    indexEntries = readU32(p + 40);
    indexSum = readU32(p + 52);
    indexHeaderCurrent = readU32(p + 36) == recordCount && readU64(p + 44) == quint64(file.size())
        && in.size() == IndexHeaderSize + qint64(indexEntries) * 4;
}

void DbfTable::Impl::loadIndex()
{
    const QString indexPath = DbfTable::indexPathFor(path);
    if (!QFileInfo::exists(indexPath)) {
        // Without its index file a dated table still offers its date order,
        // built here and kept in memory only: making index files is up to
        // createIndex. A table without a date field stays in file order.
        keyField = dateKeyField();
        rebuildPhysicalOrder();
        if (keyField < 0)
            return;
        hasIndex = true;
        indexTag = QStringLiteral("DATETAG");
        indexWritable = false;
        buildTagOrder();
        return;
    }
    hasIndex = true;
    readIndexHeader(indexPath);
    // A dated table's order is by date whatever an index says: one keyed on
    // another field would give another newest drawing and another drawing 1.
    const int dateKey = dateKeyField();
    if (dateKey >= 0 && keyField >= 0 && keyField != dateKey) {
        keyField = -1;
        indexHeaderCurrent = false;
    }
    if (keyField < 0) {
        keyField = dateKeyField();
        if (keyField < 0)
            keyField = 0;
        indexTag = QStringLiteral("DATETAG");
    }
    rebuildPhysicalOrder();
    if (indexHeaderCurrent && entriesMatch(indexPath))
        return;
    // Stale, damaged or foreign: the order is rebuilt in memory, and our own
    // file is rewritten on close.
    buildTagOrder();
    indexDirty = indexWritable && !readOnly;
}

bool DbfTable::Impl::entriesMatch(const QString &indexPath)
{
    if (indexEntries != physicalOrder.size())
        return false;
    if (physicalKeySorted) {
        // The order is fully determined by the keys (ties by record number),
        // and the file is in it already: nothing in the index can add to that.
        buildTagOrder();
        return true;
    }
    QFile in(indexPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.read(IndexHeaderSize + qint64(indexEntries) * 4 + 1);
    if (bytes.size() != IndexHeaderSize + qsizetype(indexEntries) * 4
        || checksum(bytes.constData() + IndexHeaderSize, qsizetype(indexEntries) * 4) != indexSum)
        return false;

    // Never trust it blindly: it must list every visible record once, in key order.
    std::vector<bool> seen(recordCount, false);
    std::vector<quint32> order(indexEntries);
    const char *e = bytes.constData() + IndexHeaderSize;
    for (quint32 i = 0; i < indexEntries; ++i, e += 4) {
        const quint32 r = readU32(e);
        if (r >= recordCount || seen[r] || isDeleted(r))
            return false;
        if (i > 0 && !keyLess(order[i - 1], r))
            return false;
        seen[r] = true;
        order[i] = r;
    }
    tagOrder = std::move(order);
    invalidateInverse();
    return true;
}

void DbfTable::Impl::writeIndex()
{
    // A damaged table is left as it was found, its index included.
    if (!hasIndex || !indexWritable || readOnly || !damage.isEmpty())
        return;
    const QString indexPath = DbfTable::indexPathFor(path);
    QByteArray bytes(IndexHeaderSize + qsizetype(tagOrder.size()) * 4, '\0');
    char *p = bytes.data();
    std::memcpy(p, IndexMagic, 8);
    putU32(p + 8, IndexVersion);
    const QByteArray tag = indexTag.toLatin1().left(11);
    std::memcpy(p + 12, tag.constData(), size_t(tag.size()));
    const QByteArray key = fields[keyField].name.toLatin1().left(11);
    std::memcpy(p + 24, key.constData(), size_t(key.size()));
    putU32(p + 36, recordCount);
    putU32(p + 40, quint32(tagOrder.size()));
    putU64(p + 44, quint64(file.size()));
    char *e = p + IndexHeaderSize;
    for (quint32 r : tagOrder) {
        putU32(e, r);
        e += 4;
    }
    putU32(p + 52, checksum(p + IndexHeaderSize, qsizetype(tagOrder.size()) * 4));
    try {
        writeFileAtomically(indexPath, bytes);
    } catch (const FileWriteError &e) {
        fail(indexPath, QStringLiteral("could not write the index (%1).").arg(e.reason()));
    }
    indexDirty = false;
}

void DbfTable::Impl::insertIntoOrders(quint32 rec)
{
    // Physical order: records are only ever added at the end.
    physicalOrder.push_back(rec);
    insertIntoTagOrder(rec);
    invalidateInverse();
}

void DbfTable::Impl::insertIntoTagOrder(quint32 rec)
{
    if (!hasIndex)
        return;
    auto less = [this](quint32 a, quint32 b) { return keyLess(a, b); };
    tagOrder.insert(std::upper_bound(tagOrder.begin(), tagOrder.end(), rec, less), rec);
    indexDirty = true;
    invalidateInverse();
}

namespace {

// Erases `rec` from an order sorted by `less`; falls back to a linear search
// should the order not find it where its key says.
template <typename Less>
void eraseFromOrder(std::vector<quint32> &order, quint32 rec, Less less)
{
    auto it = std::lower_bound(order.begin(), order.end(), rec, less);
    if (it != order.end() && *it == rec)
        order.erase(it);
    else
        order.erase(std::remove(order.begin(), order.end(), rec), order.end());
}

} // namespace

void DbfTable::Impl::removeFromTagOrder(quint32 rec)
{
    if (!hasIndex)
        return;
    eraseFromOrder(tagOrder, rec, [this](quint32 a, quint32 b) { return keyLess(a, b); });
    indexDirty = true;
    invalidateInverse();
}

void DbfTable::Impl::removeFromOrders(quint32 rec)
{
    eraseFromOrder(physicalOrder, rec, std::less<quint32>());
    removeFromTagOrder(rec);
    invalidateInverse();
}

} // namespace tallyvane
