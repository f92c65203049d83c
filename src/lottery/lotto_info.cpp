#include "lottery/lotto_info.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace tallyvane {

namespace {

// Byte offsets and string capacities of the record. The layout is the packed
// on-disk format, so every field is written byte by byte rather than through
// a struct whose padding and byte order depend on the compiler.
enum Offset : int {
    GameTypeAt = 0,
    CountryAt = 2,
    StateAt = 4,
    DescriptionAt = 6,
    NumbersDrawnAt = 37,
    LowestNumberAt = 39,
    HighestNumberAt = 41,
    BonusNumbersAt = 43,
    HighestBonusAt = 45,
    DaysAt = 47,
    MatchesAt = 54,
    AllowDuplicatesAt = 61,
    TicketsPerSlipAt = 62,
    RowsPerTicketAt = 64,
    ColumnsPerTicketAt = 66,
    HorizontalTicketsAt = 68,
    CommissionNameAt = 69,
    CommissionAddressAt = 110,
    CommissionCityAt = 141,
    CommissionStateAt = 167,
    CommissionZipCodeAt = 170,
    CommissionPhoneAt = 181,
    CommissionFaxAt = 194,
    CommissionEmailAt = 207,
    CommissionWWWAt = 248,
};

struct StringField {
    QString TLottoInfo::*member;
    int offset;
    int capacity;
};

constexpr StringField StringFields[] = {
    {&TLottoInfo::Description, DescriptionAt, 30},
    {&TLottoInfo::CommissionName, CommissionNameAt, 40},
    {&TLottoInfo::CommissionAddress, CommissionAddressAt, 30},
    {&TLottoInfo::CommissionCity, CommissionCityAt, 25},
    {&TLottoInfo::CommissionState, CommissionStateAt, 2},
    {&TLottoInfo::CommissionZipCode, CommissionZipCodeAt, 10},
    {&TLottoInfo::CommissionPhone, CommissionPhoneAt, 12},
    {&TLottoInfo::CommissionFax, CommissionFaxAt, 12},
    {&TLottoInfo::CommissionEmail, CommissionEmailAt, 40},
    {&TLottoInfo::CommissionWWW, CommissionWWWAt, 40},
};

struct IntField {
    int16_t TLottoInfo::*member;
    int offset;
};

constexpr IntField IntFields[] = {
    {&TLottoInfo::GameType, GameTypeAt},
    {&TLottoInfo::Country, CountryAt},
    {&TLottoInfo::State, StateAt},
    {&TLottoInfo::NumbersDrawn, NumbersDrawnAt},
    {&TLottoInfo::LowestNumber, LowestNumberAt},
    {&TLottoInfo::HighestNumber, HighestNumberAt},
    {&TLottoInfo::BonusNumbers, BonusNumbersAt},
    {&TLottoInfo::HighestBonus, HighestBonusAt},
    {&TLottoInfo::TicketsPerSlip, TicketsPerSlipAt},
    {&TLottoInfo::RowsPerTicket, RowsPerTicketAt},
    {&TLottoInfo::ColumnsPerTicket, ColumnsPerTicketAt},
};

void putInt16(char *record, int offset, int16_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    record[offset] = static_cast<char>(bits & 0xFF);
    record[offset + 1] = static_cast<char>(bits >> 8);
}

int16_t getInt16(const char *record, int offset)
{
    const auto low = static_cast<uint8_t>(record[offset]);
    const auto high = static_cast<uint8_t>(record[offset + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void putString(char *record, int offset, int capacity, const QString &text)
{
    const QByteArray bytes = toCp1252(text).left(capacity);
    record[offset] = static_cast<char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record + offset + 1);
}

// A length byte beyond the capacity comes only from a damaged file; reading
// no more than the capacity keeps the string inside its field.
QString getString(const char *record, int offset, int capacity)
{
    const int length = std::min<int>(static_cast<uint8_t>(record[offset]), capacity);
    return fromCp1252(QByteArrayView(record + offset + 1, length));
}

[[noreturn]] void throwFileError(const char *verb, const QString &path)
{
    throw std::runtime_error(QStringLiteral("Could not %1 the file %2.")
                                 .arg(QLatin1String(verb), QDir::toNativeSeparators(path))
                                 .toStdString());
}

} // namespace

QByteArray TLottoInfo::toBytes() const
{
    // Zero-filled, so the unused bytes of every string field are 0.
    QByteArray bytes(RecordSize, '\0');
    char *record = bytes.data();
    for (const IntField &field : IntFields)
        putInt16(record, field.offset, this->*field.member);
    for (const StringField &field : StringFields)
        putString(record, field.offset, field.capacity, this->*field.member);
    for (int d = 0; d < 7; ++d) {
        record[DaysAt + d] = Days[d] ? 1 : 0;
        record[MatchesAt + d] = Matches[d] ? 1 : 0;
    }
    record[AllowDuplicatesAt] = AllowDuplicates ? 1 : 0;
    record[HorizontalTicketsAt] = HorizontalTickets ? 1 : 0;
    return bytes;
}

TLottoInfo TLottoInfo::fromBytes(const QByteArray &bytes)
{
    // Callers pass a whole record; a short one is read as if zero-padded
    // rather than read past its end.
    QByteArray padded;
    const char *record = bytes.constData();
    if (bytes.size() < RecordSize) {
        padded = bytes;
        padded.append(RecordSize - bytes.size(), '\0');
        record = padded.constData();
    }

    TLottoInfo info;
    for (const IntField &field : IntFields)
        info.*field.member = getInt16(record, field.offset);
    for (const StringField &field : StringFields)
        info.*field.member = getString(record, field.offset, field.capacity);
    for (int d = 0; d < 7; ++d) {
        info.Days[d] = record[DaysAt + d] != 0;
        info.Matches[d] = record[MatchesAt + d] != 0;
    }
    info.AllowDuplicates = record[AllowDuplicatesAt] != 0;
    info.HorizontalTickets = record[HorizontalTicketsAt] != 0;
    return info;
}

void WriteLottoInfo(const QString &path, const TLottoInfo &info)
{
    // Never a cut record: the old file stays until the new one is whole.
    writeFileAtomically(path, info.toBytes());
}

bool ReadLottoInfo(const QString &path, TLottoInfo &info)
{
    const QString name = QFileInfo(path).fileName();
    // A pipe of that name would block the open for ever.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        throw std::runtime_error(QStringLiteral("%1 is not a lottery info file: it is a folder, a pipe or a device.")
                                     .arg(name)
                                     .toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throwFileError("read", path);
    const QByteArray bytes = file.read(TLottoInfo::RecordSize);
    if (file.error() != QFileDevice::NoError)
        throwFileError("read", path);
    // A cut record would leave some other game's definition in force.
    if (bytes.size() < TLottoInfo::RecordSize)
        throw std::runtime_error(QStringLiteral("%1 is damaged (it holds %2 bytes where lottery info takes %3).")
                                     .arg(name)
                                     .arg(bytes.size())
                                     .arg(TLottoInfo::RecordSize)
                                     .toStdString());
    info = TLottoInfo::fromBytes(bytes);
    return true;
}

} // namespace tallyvane
