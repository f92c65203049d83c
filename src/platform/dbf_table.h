#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tallyvane {

// Every failure of the table layer: a missing, damaged or locked file, a
// write that did not reach the disk. The message names the file.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored field without the blanks (and NUL bytes some writers pad with)
// around it.
QByteArrayView trimmedField(QByteArrayView stored);

struct DbfField {
    QString name;      // at most 10 characters, stored upper-case
    char type = 'C';   // 'C' character, 'D' date, 'N' numeric, 'L' logical ('F' read as 'N')
    int width = 1;
    int decimals = 0;
    int offset = 0;    // within the record, after the deletion flag; set by the table

    bool operator==(const DbfField &) const = default;
};

// A dBase III table (.DBF) with an optional single-tag index kept in a file
// of the same base name and the extension ".NSX".
//
// The table is held in memory (the records, plus 8 bytes per record for the
// order) and every store is written through to the file before it returns,
// so the file on disk is valid after every call.
//
// Several programs may have one table open. Every store takes the file
// exclusively for the whole change (an advisory lock readers share) and first
// reads again what another program stored since, so no store undoes another.
// A store waits briefly for another writer, then fails with "PB545.DBF is in
// use by another program; try again when it is closed."
//
// A table whose header disagrees with its field list, or that is shorter
// than its header says, is damaged: it opens only when its records can be
// read without guessing, and every store is refused with "PB545.DBF is
// damaged (<what>); it was not changed."
//
// Order 1 is the index tag: ascending by the key field, records with equal
// keys in the order they were added. Order 0 is the physical order. Deleted
// records are hidden in both.
//
// Every move first ends a pending edit: a changed buffer is stored, an
// unchanged one discarded.
class DbfTable {
public:
    enum class OpenMode { Shared, Exclusive };

    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // Creates an empty table at `path`, replacing any file there.
    static void create(const QString &path, const QList<DbfField> &fields);
    // Creates a table of `records` (whole record images, each starting with
    // its deletion flag) in one write, replacing what is at `path` itself:
    // a link there is replaced, never followed. For the tables the program
    // names and rewrites on its own.
    static void createReplacing(const QString &path, const QList<DbfField> &fields, QByteArrayView records);
    // The bytes of a record of `fields` and where each field starts in it.
    static int recordLengthOf(const QList<DbfField> &fields);
    static QList<int> fieldOffsetsOf(const QList<DbfField> &fields);
    // Writes an index with one tag on `keyField` for the table at `tablePath`
    // into the ".NSX" beside it.
    static void createIndex(const QString &tablePath, const QString &tag, const QString &keyField);
    // The index file that belongs to a table path (same base name, ".NSX").
    static QString indexPathFor(const QString &tablePath);

    // Opens the table and its ".NSX" index. An index that is foreign, stale
    // or damaged is rebuilt in memory; a foreign file is never overwritten.
    // Without an index file the order is built in memory on the date field
    // (DRAWDATE, else the first D field) and no file is written; a table
    // without a date field then has no index.
    void open(const QString &path, OpenMode mode = OpenMode::Shared);
    // Ends a pending edit, saves the index when it changed, releases the file.
    void close();
    // Releases the file without storing a pending edit or saving the index:
    // for a table found unfit for its use right after the open, which must
    // then be left exactly as it was.
    void discard() noexcept;
    bool isOpen() const;
    QString path() const;
    bool isReadOnly() const;
    // True when the table is read only as far as is certain and refuses every
    // write: the file holds fewer or more whole records than its header counts
    // (the records that are certain are readable), or another program changed
    // it in a way this one cannot follow.
    bool isDamaged() const;

    const QList<DbfField> &fields() const;
    int fieldIndex(QStringView name) const; // -1 when there is no such field
    int fieldWidth(QStringView name) const; // throws for an unknown field

    bool hasIndex() const;
    QString indexTag() const;
    // 0 = physical order, 1 = the index tag. Keeps the current record.
    void setOrder(int order);
    int order() const;

    // Visible (not deleted) records.
    int count() const;

    void first();
    void last();
    // Moves n records on (back when negative), stopping at the first or the
    // last. From a pending new record: when it is stored, from its place in
    // the order; when it is dropped (nothing set), from after the last record.
    void skip(int n);
    // True on the first / the last record of the current order, and both on
    // an empty table: a function of the position alone, however the cursor
    // got there. A loop over every record reads the last one before
    // atEnd() stops it. A pending new record is at neither end, since any
    // move from it stores it first.
    bool atBegin() const;
    bool atEnd() const;
    // 1-based position of the current record in the current order; 0 when empty.
    int position() const;
    // Makes the record at 1-based `position` in the current order current.
    void goToPosition(int position);
    // Makes the record stored `recordNumber`-th in the file current (1-based).
    void goToRecord(int recordNumber);
    int recordNumber() const;   // of the current record, 0 when none
    // The record number of the record at 1-based `position` in the current
    // order, 0 when there is none. Record numbers stay when records are
    // stored, so a record found in a list before a store is found after it.
    int recordNumberAt(int position) const;

    // Field content of the current record (or of the edit buffer).
    QString fieldText(QStringView name) const;    // padded to the width
    QString fieldText(int index) const;
    QByteArrayView rawField(int index) const;     // no copy; valid until the next change
    // The stored field of the record at 1-based `position` in the current
    // order, without moving the cursor or touching a pending edit, so a list
    // can show any row while the current record is being edited.
    QByteArrayView rawFieldAt(int position, int index) const;
    // The whole stored record at `position` (deletion flag first, then the
    // fields at their offsets + 1), for scans over every row; empty when
    // there is no such position.
    QByteArrayView rawRecordAt(int position) const;
    QString dateText(QStringView name) const;     // "mm/dd/yyyy", "" when blank
    QDate dateValue(QStringView name) const;
    double numberValue(QStringView name) const;
    bool logicalValue(QStringView name) const;

    // Editing: edit() opens a buffer on the current record; appendBlank()
    // starts a new blank record that stays pending until post().
    void edit();
    void appendBlank();
    bool isEditing() const;
    bool isAppending() const;
    bool isModified() const;
    void setFieldText(QStringView name, const QString &text);
    void setFieldText(int index, const QString &text);
    void setDate(QStringView name, const QDate &date);
    void setNumber(QStringView name, double value);
    void setLogical(QStringView name, bool value);
    // Writes the buffer through to the file and keeps the order up to date.
    void post();
    void cancel();

    // Marks the current record deleted; it is hidden at once. The next record
    // in the current order becomes current (the previous one at the end).
    void deleteCurrent();
    // Removes deleted records: writes a new file beside the old one, syncs
    // it and renames it over the old one; records are numbered anew. When
    // the new file cannot be written the table stays as it was.
    void pack();
    // Deletes the current record and packs, in one write: when the packed
    // file cannot be written the record is still there and current. The next
    // record in the current order becomes current (the previous one at the end).
    void removeCurrent();

    // Holds the write lock across several stores (see DbfWriteLock): the
    // table is read again for what other programs stored, and none can store
    // until unlockForWriting(). Nested calls count.
    void lockForWriting();
    void unlockForWriting() noexcept;

    // Bulk append for imports: record images built with blankRecord() and
    // putField(), written with one write and one header update. putField()
    // throws for a field index or record length the table does not have.
    QByteArray blankRecord() const;
    void putField(QByteArray &record, int index, QByteArrayView text) const;
    void appendRecords(const QList<QByteArray> &records);
    // The same for records laid end to end (a multiple of the record length).
    void appendRecordBlock(QByteArrayView block);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Takes a table for writing for a scope, so a check and the store that
// follows it see the same file (an import's duplicate check and its append).
class DbfWriteLock {
public:
    explicit DbfWriteLock(DbfTable &table) : table_(table) { table_.lockForWriting(); }
    ~DbfWriteLock() { table_.unlockForWriting(); }
    DbfWriteLock(const DbfWriteLock &) = delete;
    DbfWriteLock &operator=(const DbfWriteLock &) = delete;

private:
    DbfTable &table_;
};

} // namespace tallyvane
