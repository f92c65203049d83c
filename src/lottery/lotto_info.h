#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace tallyvane {

// The game definition of a drawing file, kept on disk as the 289-byte ".INF"
// record. Strings hold at most their capacity; longer text is cut when the
// record is serialised.
struct TLottoInfo {
    static constexpr int RecordSize = 289;

    int16_t GameType = 0;
    int16_t Country = 0;
    int16_t State = 0;
    QString Description;            // capacity 30
    int16_t NumbersDrawn = 0;       // bonus numbers included, 3..22
    int16_t LowestNumber = 0;       // 0 or 1
    int16_t HighestNumber = 0;      // highest regular number
    int16_t BonusNumbers = 0;       // 0..2, always the last fields
    int16_t HighestBonus = 0;
    std::array<bool, 7> Days{};     // Sunday first
    std::array<bool, 7> Matches{};  // ZeroMatches .. SixMatches
    bool AllowDuplicates = false;
    int16_t TicketsPerSlip = 0;
    int16_t RowsPerTicket = 0;
    int16_t ColumnsPerTicket = 0;
    bool HorizontalTickets = false;
    QString CommissionName;         // capacity 40
    QString CommissionAddress;      // 30
    QString CommissionCity;         // 25
    QString CommissionState;        // 2
    QString CommissionZipCode;      // 10
    QString CommissionPhone;        // 12
    QString CommissionFax;          // 12
    QString CommissionEmail;        // 40
    QString CommissionWWW;          // 40

    int regularCount() const { return NumbersDrawn - BonusNumbers; }

    // The 289 bytes of the record: int16 little-endian, booleans one byte,
    // strings as a length byte plus capacity bytes in cp1252.
    QByteArray toBytes() const;
    // Reads a record from the first 289 bytes of `bytes` (which must hold at least that many).
    static TLottoInfo fromBytes(const QByteArray &bytes);

    bool operator==(const TLottoInfo &) const = default;
};

// Creates or overwrites `path` with the record. Throws std::runtime_error
// naming the file when it cannot be written.
void WriteLottoInfo(const QString &path, const TLottoInfo &info);

// Reads the record at `path` into `info`; of a longer file only the first
// 289 bytes count. Throws std::runtime_error naming the file when it cannot
// be opened, is not a regular file, or is shorter than one record ("PB545.INF
// is damaged (...)."): `info` is then unchanged. Returns true.
bool ReadLottoInfo(const QString &path, TLottoInfo &info);

} // namespace tallyvane
