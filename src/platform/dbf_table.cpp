#include "platform/dbf_table_p.h"

#include "platform/cp1252.h"
#include "platform/xbase_date.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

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

DbfTable::DbfTable() : d(std::make_unique<Impl>()) {}

DbfTable::~DbfTable()
{
    try {
        close();
    } catch (const std::exception &) {
        // A destructor must not throw; the file on disk is valid after every store anyway.
    }
}

void DbfTable::open(const QString &path, OpenMode mode)
{
    close();
    d = std::make_unique<Impl>();
    d->path = path;
    d->mode = mode;
    d->load(mode);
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

} // namespace tallyvane
