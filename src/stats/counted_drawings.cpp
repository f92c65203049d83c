#include "stats/counted_drawings.h"

#include "lottery/drawing_file.h"
#include "platform/cp1252.h"
#include "platform/dbf_table.h"
#include "platform/xbase_date.h"

#include <algorithm>
#include <array>

namespace tallyvane {

namespace {

constexpr int8_t NotANumber = -1;

// The value of a field's bytes: digits with blanks around them; NotANumber otherwise.
int8_t numberOf(QByteArrayView stored)
{
    const QByteArrayView bytes = trimmedField(stored);
    if (bytes.isEmpty())
        return NotANumber;
    int value = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < '0' || bytes[i] > '9')
            return NotANumber;
        value = value * 10 + (bytes[i] - '0');
        if (value > MaxCountedNumber)
            return NotANumber;
    }
    return int8_t(value);
}

// Every one- and two-byte field looked up by its bytes: a keno history has
// twenty million fields to read.
const std::array<int8_t, 65536> &twoByteNumbers()
{
    static const std::array<int8_t, 65536> table = [] {
        std::array<int8_t, 65536> t{};
        for (uint32_t v = 0; v < 65536; ++v) {
            const char bytes[2] = {char(v >> 8), char(v & 0xFF)};
            t[v] = numberOf(QByteArrayView(bytes, 2));
        }
        return t;
    }();
    return table;
}

QString trimmedText(QByteArrayView stored)
{
    const QByteArrayView bytes = trimmedField(stored);
    return fromCp1252(QByteArray(bytes.data(), bytes.size()));
}

} // namespace

CountingRange countingRange(const TLottoInfo &info, int bonusOption)
{
    CountingRange range;
    switch (bonusOption) {
    case BonusOnly:
        range.firstPick = info.NumbersDrawn - info.BonusNumbers + 1;
        range.lastPick = info.NumbersDrawn;
        range.maxNumber = info.HighestBonus;
        range.useBonusText = QStringLiteral("Use Bonus: Yes (No regular numbers)");
        break;
    case RegularAndBonus:
        range.lastPick = info.NumbersDrawn;
        range.maxNumber = info.HighestNumber;
        range.useBonusText = QStringLiteral("Use Bonus: Yes");
        break;
    default:
        range.lastPick = info.NumbersDrawn - info.BonusNumbers;
        range.maxNumber = info.HighestNumber;
        range.useBonusText = QStringLiteral("Use Bonus: No");
        break;
    }
    range.lastPick = std::min(range.lastPick, MaxDrawingFields);
    range.firstPick = std::max(range.firstPick, 1);
    range.maxNumber = std::clamp<int>(range.maxNumber, 0, MaxCountedNumber);
    return range;
}

int firstFieldWidth(const DbfTable &table)
{
    const int p1 = table.fieldIndex(drawingFieldName(1));
    return p1 < 0 ? 0 : table.fields().at(p1).width;
}

GameKind gameKindOf(const DbfTable &table, const TLottoInfo &info)
{
    const int width = firstFieldWidth(table);
    if (width == 1 || width == 2)
        return info.GameType == 1 ? GameKind::DailyMillions : GameKind::Lotto;
    if (width == 3)
        return GameKind::Cards;
    return GameKind::None;
}

QString InvalidNumber::message() const
{
    return QStringLiteral("The drawing of %1 has a number that is not valid: \"%2\".").arg(date, text);
}

CountedRead readCountedDrawings(const DbfTable &table, int firstPick, int lastPick, int count)
{
    CountedRead read;
    CountedDrawings &result = read.drawings;
    result.total = table.count();
    result.newestPosition = result.total;
    result.drawings = std::clamp(count, 0, result.total);

    const QList<int> indexes = drawingFieldIndexes(table);
    const int last = std::min<int>(lastPick, int(indexes.size()));
    std::vector<qsizetype> offsets;
    std::vector<qsizetype> widths;
    for (int pick = std::max(firstPick, 1); pick <= last; ++pick) {
        const DbfField &field = table.fields()[indexes[pick - 1]];
        offsets.push_back(1 + field.offset);
        widths.push_back(field.width);
    }
    result.fields = int(offsets.size());
    result.values.resize(size_t(result.drawings) * size_t(result.fields));

    const auto &lookup = twoByteNumbers();
    int8_t *out = result.values.data();
    for (int drawing = 1; drawing <= result.drawings; ++drawing) {
        const int position = result.newestPosition - drawing + 1;
        const char *record = table.rawRecordAt(position).data();
        for (size_t f = 0; f < offsets.size(); ++f) {
            const char *at = record + offsets[f];
            int8_t value;
            if (widths[f] == 2)
                value = lookup[uint32_t(uint8_t(at[0])) << 8 | uint8_t(at[1])];
            else if (widths[f] == 1)
                value = lookup[uint32_t(uint8_t(at[0])) << 8 | uint32_t(' ')];
            else
                value = numberOf(QByteArrayView(at, widths[f]));
            if (value == NotANumber) {
                read.invalid = InvalidNumber{drawingDateText(table, position),
                                             trimmedText(QByteArrayView(at, widths[f]))};
                return read;
            }
            *out++ = value;
        }
    }
    return read;
}

QString drawingDateText(const DbfTable &table, int position)
{
    const int dateField = table.fieldIndex(DrawDateField);
    if (dateField < 0)
        return {};
    const QByteArrayView raw = table.rawFieldAt(position, dateField);
    // The common case straight from the stored digits: a summary of a
    // million drawings asks for a million dates.
    if (raw.size() == 8 && std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const auto digit = [&raw](int i) { return raw[i] - '0'; };
        const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
        const int month = digit(4) * 10 + digit(5);
        const int day = digit(6) * 10 + digit(7);
        if (!QDate::isValid(year, month, day))
            return {};
        const QChar text[10] = {QChar(raw[4]), QChar(raw[5]), QChar(u'/'), QChar(raw[6]), QChar(raw[7]),
                                QChar(u'/'),   QChar(raw[0]), QChar(raw[1]), QChar(raw[2]), QChar(raw[3])};
        return QString(text, 10);
    }
    return americanDateText(raw);
}

QString twoDigits(long long value)
{
    return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

} // namespace tallyvane
