#include "history/drawing_search.h"

#include "lottery/drawing_file.h"
#include "platform/cp1252.h"
#include "platform/dbf_table.h"
#include "platform/xbase_date.h"
#include "reports/standard_header.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tallyvane {

namespace {

constexpr double NumbersLineSize = 10.0;
constexpr double HeaderSize = 12.0;
const QString HeaderFont = QStringLiteral("Times New Roman");

// Texts of at most three bytes packed into one integer with their length,
// so a field is looked up without making a string of it. 0 is no text.
uint32_t keyOf(QByteArrayView bytes)
{
    const qsizetype length = bytes.size();
    if (length == 0 || length > SearchNumberLength)
        return 0;
    uint32_t key = uint32_t(length) << 24;
    for (qsizetype i = 0; i < length; ++i)
        key |= uint32_t(uint8_t(bytes[i])) << (16 - 8 * i);
    return key;
}

// One distinct search number: how often it was entered and its text.
struct Wanted {
    uint32_t key;
    int times;
    QString text;
};

// The distinct search numbers with a small open-addressing table over their
// keys: a field is looked up with one multiplication and, as a rule, one probe.
class WantedNumbers {
public:
    explicit WantedNumbers(const QStringList &numbers)
    {
        // At most half full, so every probe sequence ends at an empty slot.
        while (mask_ + 1 < 2 * uint32_t(numbers.size()))
            mask_ = mask_ * 2 + 1;
        slots_.assign(mask_ + 1, NoSlot);
        for (const QString &number : numbers) {
            const QByteArray bytes = toCp1252(number);
            // A character the files cannot hold matches no field.
            if (fromCp1252(bytes) != number)
                continue;
            const QByteArrayView text = trimmedField(bytes);
            const uint32_t key = keyOf(text);
            if (key == 0)
                continue;
            uint32_t slot = hash(key);
            while (slots_[slot] != NoSlot && wanted_[slots_[slot]].key != key)
                slot = (slot + 1) & mask_;
            if (slots_[slot] != NoSlot) {
                ++wanted_[slots_[slot]].times;
            } else {
                slots_[slot] = uint32_t(wanted_.size());
                wanted_.push_back({key, 1, fromCp1252(text)});
            }
        }
    }

    bool empty() const { return wanted_.empty(); }

    const Wanted *find(uint32_t key) const
    {
        for (uint32_t slot = hash(key);; slot = (slot + 1) & mask_) {
            const uint32_t entry = slots_[slot];
            if (entry == NoSlot)
                return nullptr;
            if (wanted_[entry].key == key)
                return &wanted_[entry];
        }
    }

private:
    static constexpr uint32_t NoSlot = 0xFFFFFFFF;

    uint32_t hash(uint32_t key) const { return ((key * 2654435761u) >> 16) & mask_; }

    uint32_t mask_ = 63;
    std::vector<uint32_t> slots_;
    std::vector<Wanted> wanted_;
};

// "mm/dd/yyyy" of a stored date as americanDateText gives it, without
// its formatting machinery: it runs once for every listed drawing.
QString dateText(QByteArrayView stored)
{
    const int key = dateKeyFromStored(stored);
    const int year = key / 10000;
    const int month = key / 100 % 100;
    const int day = key % 100;
    if (key == 0 || !QDate::isValid(year, month, day))
        return {};
    const char16_t text[] = {
        char16_t(u'0' + month / 10),       char16_t(u'0' + month % 10),      u'/',
        char16_t(u'0' + day / 10),         char16_t(u'0' + day % 10),        u'/',
        char16_t(u'0' + year / 1000 % 10), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
        char16_t(u'0' + year % 10),
    };
    return QString(reinterpret_cast<const QChar *>(text), std::size(text));
}

} // namespace

QString searchNumberOf(const QString &boxText)
{
    return boxText.trimmed().toUpper().left(SearchNumberLength).trimmed();
}

QStringList searchDrawings(const DbfTable &table, const TLottoInfo &info, const DrawingSearch &search)
{
    QStringList lines;
    const int from = std::max(search.range.from, 1);
    const int to = std::min(search.range.to, table.count());
    if (from > to)
        return lines;

    const WantedNumbers wanted(search.numbers);
    if (wanted.empty() && search.minimumHits > 0)
        return lines;

    const int searched = search.includeBonus ? info.NumbersDrawn : info.NumbersDrawn - info.BonusNumbers;
    QList<int> fields = drawingFieldIndexes(table);
    fields = fields.mid(0, std::clamp<qsizetype>(searched, 0, std::min<qsizetype>(fields.size(), MaxDrawingFields)));
    const int dateField = table.fieldIndex(DrawDateField);

    // Fields are read straight from each record at their offsets: a keno
    // search looks at twenty million of them.
    std::array<qsizetype, MaxDrawingFields> offset{};
    std::array<qsizetype, MaxDrawingFields> width{};
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const DbfField &field = table.fields()[fields[f]];
        offset[size_t(f)] = 1 + field.offset;
        width[size_t(f)] = field.width;
    }
    // Number games keep one or two bytes a field: those are looked up by
    // their raw bytes in a table made once (a one-byte field reads as if
    // blank-padded to two, which trims to the same text).
    const bool shortFields = std::all_of(width.begin(), width.begin() + fields.size(), [](qsizetype w) { return w <= 2; });
    std::vector<const Wanted *> byBytes;
    if (shortFields) {
        byBytes.resize(65536);
        for (uint32_t v = 0; v < 65536; ++v) {
            const char bytes[2] = {char(v >> 8), char(v & 0xFF)};
            const uint32_t key = keyOf(trimmedField(QByteArrayView(bytes, 2)));
            byBytes[v] = key ? wanted.find(key) : nullptr;
        }
    }
    auto matchOf = [&](const char *record, size_t f) -> const Wanted * {
        const char *at = record + offset[f];
        if (shortFields) {
            const uint32_t second = width[f] == 2 ? uint8_t(at[1]) : uint32_t(' ');
            return byBytes[uint32_t(uint8_t(at[0])) << 8 | second];
        }
        const uint32_t key = keyOf(trimmedField(QByteArrayView(at, width[f])));
        return key ? wanted.find(key) : nullptr;
    };

    std::array<const Wanted *, MaxDrawingFields> hitBy{};
    for (int position = from; position <= to; ++position) {
        const char *record = table.rawRecordAt(position).data();
        int hits = 0;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const Wanted *match = matchOf(record, size_t(f));
            hitBy[size_t(f)] = match;
            if (match)
                hits += match->times;
        }
        if (hits < search.minimumHits)
            continue;
        QString line = dateText(table.rawFieldAt(position, dateField));
        line.reserve(line.size() + 2 + SearchNumberLength * hits + hits);
        line += QStringLiteral("  ");
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (const Wanted *match = hitBy[size_t(f)]) {
                for (int t = 0; t < match->times; ++t) {
                    line += match->text;
                    line += QLatin1Char(' ');
                }
            }
        }
        lines.append(line);
    }
    return lines;
}

QString searchNumbersText(const QStringList &numbers)
{
    QString text = QStringLiteral("Search Numbers: ");
    for (const QString &number : numbers) {
        text += number;
        text += QLatin1Char(' ');
    }
    return text;
}

QString searchDrawingsText(DrawingRange range)
{
    return QStringLiteral("Drawings: %1 to %2").arg(range.from).arg(range.to);
}

QString searchListTitle(const QString &description, const QString &drawingsText)
{
    return description + QStringLiteral(" Search List (") + drawingsText + QLatin1Char(')');
}

Report searchListReport(const TLottoInfo &info, const QString &numbersText, const QString &drawingsText,
                        const QStringList &lines, QDate date)
{
    Report report;
    report.name = SearchListReportName;
    const QString title = searchListTitle(info.Description, drawingsText);
    report.header = [title, numbersText, date](ReportCanvas &canvas) {
        // The numbers line and the empty line under it push the title down
        // to where the body would begin at 1.5 inches; the body then starts
        // right under the title instead of printing over it.
        double belowTitle = 0;
        StandardHeader header;
        header.title = title;
        header.date = date;
        header.ownLines = [&numbersText](ReportCanvas &c) {
            c.setFont(HeaderFont, NumbersLineSize);
            c.setBold(true);
            c.printLeft(c.leftMargin(), numbersText);
            c.newLine();
            c.setFont(HeaderFont, HeaderSize);
            c.newLine();
        };
        header.afterTitle = [&belowTitle](ReportCanvas &c) { belowTitle = c.yPos(); };
        printStandardHeader(canvas, header);
        if (belowTitle > canvas.sectionTop()) {
            canvas.setSectionTop(belowTitle);
            canvas.home();
        }
    };
    const int columns = drawingListColumns(info.NumbersDrawn);
    report.body = [lines, columns](ReportCanvas &canvas) {
        canvas.setColumns(columns, ReportColumnGap);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            canvas.println(lines[i]);
            if (i + 1 < lines.size() && canvas.linesLeftInColumns() == 0)
                canvas.newPage();
        }
    };
    return report;
}

} // namespace tallyvane
