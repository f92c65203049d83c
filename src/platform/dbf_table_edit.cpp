#include "platform/dbf_table_p.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/xbase_date.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace tallyvane {

using namespace dbf;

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

} // namespace tallyvane
