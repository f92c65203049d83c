#pragma once

// The inside of DbfTable, shared by the files that implement it:
// dbf_table.cpp (opening, closing, the cursor and reading fields),
// dbf_table_header.cpp (reading and checking the file, creating tables),
// dbf_table_locking.cpp (the file locks and following other programs'
// changes), dbf_table_edit.cpp (editing, appending, deleting, packing) and
// dbf_index.cpp (the order of the records and the index file that keeps it).

#include "platform/dbf_table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <vector>

namespace tallyvane {

namespace dbf {

constexpr int HeaderPrefix = 32;
constexpr int DescriptorSize = 32;
constexpr char HeaderTerminator = 0x0D;
constexpr char EndMarker = 0x1A;
constexpr char DeletedFlag = '*';
constexpr char LiveFlag = ' ';

inline quint16 readU16(const char *p)
{
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

inline quint32 readU32(const char *p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16
        | quint32(quint8(p[3])) << 24;
}

inline void putU16(char *p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8 & 0xFF);
}

inline void putU32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * i) & 0xFF);
}

inline void putU64(char *p, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = char(v >> (8 * i) & 0xFF);
}

inline quint64 readU64(const char *p)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | quint8(p[i]);
    return v;
}

[[noreturn]] inline void fail(const QString &path, const QString &what)
{
    throw TableError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what).toStdString());
}

// A failure the player reads as a sentence about the file: "PB545.DBF is ...".
[[noreturn]] inline void failAbout(const QString &path, const QString &sentence)
{
    throw TableError(QStringLiteral("%1 %2").arg(QFileInfo(path).fileName(), sentence).toStdString());
}

// The header of a new table with `fields`: creating a table writes it, and so
// does packing one.
QByteArray buildHeader(const QList<DbfField> &fields, quint32 recordCount, int recordLength, const QDate &today);

} // namespace dbf

struct DbfTable::Impl {
    QString path;
    QFile file;
    OpenMode mode = OpenMode::Shared;
    bool readOnly = false;
    // Why writes are refused for a table that can still be read; empty when sound.
    QString damage;

    QList<DbfField> fields;
    int headerLength = 0;
    int recordLength = 0;
    quint32 recordCount = 0;   // physical records, deleted ones included
    // Every record, read at the open and kept in step with every store: a
    // file that another program shrinks or rewrites cannot pull the records
    // from under a reader, as it could a mapping.
    QByteArray records;
    // What the file looked like when it was last read or written here, to
    // tell whether another program changed it since.
    struct Stamp {
        quint64 device = 0, inode = 0;
        qint64 size = -1, modified = 0;
        bool operator==(const Stamp &) const = default;
    } stamp;
    int writeDepth = 0;        // nested write locks held

    // Index
    bool hasIndex = false;
    QString indexTag;
    int keyField = -1;
    bool indexDirty = false;
    bool indexWritable = true;  // false for a foreign file we must leave alone
    int currentOrder = 0;
    bool physicalKeySorted = true;   // the visible records are in key order in the file
    // From the index file's header, read before the records are scanned.
    quint32 indexEntries = 0;
    quint32 indexSum = 0;
    bool indexHeaderCurrent = false;

    std::vector<quint32> tagOrder;       // visible records in tag order
    std::vector<quint32> physicalOrder;  // visible records in file order
    mutable std::vector<qint32> inverse; // record -> position in the current order, built on demand
    mutable bool inverseValid = false;

    // Cursor; the begin and end flags follow from it (see atBegin()).
    int pos = -1;             // 0-based into the current order

    enum class EditState { None, Editing, Appending };
    EditState editState = EditState::None;
    QByteArray buffer;
    bool modified = false;

    std::vector<quint32> &orderVec() { return currentOrder == 1 ? tagOrder : physicalOrder; }
    const std::vector<quint32> &orderVec() const { return currentOrder == 1 ? tagOrder : physicalOrder; }

    const char *record(quint32 rec) const
    {
        return records.constData() + qsizetype(rec) * recordLength;
    }
    // Writes bytes of a record through to the file and keeps the memory copy in step.
    void storeRecordBytes(quint32 rec, int offset, const char *bytes, int size)
    {
        writeAt(headerLength + qint64(rec) * recordLength + offset, bytes, size);
        std::memcpy(records.data() + qsizetype(rec) * recordLength + offset, bytes, size_t(size));
    }
    bool isDeleted(quint32 rec) const { return record(rec)[0] == dbf::DeletedFlag; }

    QByteArrayView key(quint32 rec) const
    {
        const DbfField &f = fields[keyField];
        return QByteArrayView(record(rec) + 1 + f.offset, f.width);
    }
    bool keyLess(quint32 a, quint32 b) const
    {
        const int c = std::memcmp(key(a).data(), key(b).data(), size_t(fields[keyField].width));
        return c < 0 || (c == 0 && a < b);
    }

    void requireOpen() const
    {
        if (!file.isOpen())
            throw TableError("The table is not open.");
    }
    void requireWritable() const
    {
        requireOpen();
        if (readOnly)
            dbf::fail(path, QStringLiteral("the table is read-only."));
        if (!damage.isEmpty())
            dbf::failAbout(path, QStringLiteral("is damaged (%1); it was not changed.").arg(damage));
    }
    int fieldIndex(QStringView name) const
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    int requireField(QStringView name) const
    {
        const int i = fieldIndex(name);
        if (i < 0)
            dbf::fail(path, QStringLiteral("the table has no field %1.").arg(name));
        return i;
    }

    const char *currentRecord() const
    {
        if (editState != EditState::None)
            return buffer.constData();
        if (pos < 0)
            return nullptr;
        return record(orderVec()[size_t(pos)]);
    }

    void invalidateInverse() { inverseValid = false; }

    void load(OpenMode mode);
    // Reads the header and every record from the open file.
    void readTable();
    void parseHeader(const QByteArray &head, qint64 fileSize);
    Stamp currentStamp() const;
    // The advisory lock on the table file: shared while the file is read,
    // exclusive while it is written. Waits briefly for another program.
    void lockRange(bool exclusive);
    void unlockRange() noexcept;
    // Takes the file for writing and reads again what another program
    // stored since; `keep` is a record the write is about, which must still
    // be the same record afterwards.
    void beginWrite(std::optional<quint32> keep = std::nullopt);
    void endWrite() noexcept;
    void reloadChanged(std::optional<quint32> keep);
    int dateKeyField() const;
    void loadIndex();
    void buildTagOrder();
    void rebuildPhysicalOrder();
    void readIndexHeader(const QString &indexPath);
    bool entriesMatch(const QString &indexPath);
    void writeIndex();
    void writeHeaderAndFlush(bool endMarker);
    // What an append changes on disk, kept so a failed append can be undone.
    struct AppendUndo {
        quint32 count = 0;
        qsizetype recordsSize = 0;
        qint64 fileSize = 0;
        QByteArray trailer;
    };
    AppendUndo beginAppend();
    void undoAppend(const AppendUndo &undo) noexcept;
    // Writes the table anew without deleted records (and without `removed`).
    void packWithout(std::optional<quint32> removed);
    void placeAfterRemoval();
    // The record deleteCurrent()/removeCurrent() take after ending the edit;
    // none when there is none or a new record was pending.
    std::optional<quint32> recordToRemove();
    void writeAt(qint64 offset, const char *bytes, qint64 size);
    void endPendingEdit();
    void postBuffer();
    void dropBuffer();
    void insertIntoOrders(quint32 rec);
    void removeFromOrders(quint32 rec);
    void removeFromTagOrder(quint32 rec); // before its key changes
    void insertIntoTagOrder(quint32 rec); // under its current key
    void placeCursorOn(quint32 rec);
    void lock(OpenMode mode);

    // Holds the write lock for a scope.
    struct WriteScope {
        Impl &d;
        explicit WriteScope(Impl &table, std::optional<quint32> keep = std::nullopt) : d(table) { d.beginWrite(keep); }
        ~WriteScope() { d.endWrite(); }
        WriteScope(const WriteScope &) = delete;
        WriteScope &operator=(const WriteScope &) = delete;
    };
};

} // namespace tallyvane
