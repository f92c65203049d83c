#include "lottery/drawing_import_p.h"

#include "platform/xbase_date.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <unordered_set>

namespace tallyvane {

using namespace drawing_import;

namespace {

// Drawings keep the rank as the player types it, without a leading zero
// ("AS", "2C", "10H"); the statistics read rank and suit from that text.
constexpr const char *Ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr char Suits[] = {'C', 'D', 'H', 'S'};
constexpr int DeccoGameType = 2;

QByteArray cardCode(int card) // 0..51: rank by rank, suits C, D, H, S
{
    return QByteArray(Ranks[card / 4]) + Suits[card % 4];
}

} // namespace

QString storedNumberText(const QString &typed, int width)
{
    QString text = typed.trimmed().toUpper();
    if (width == 2 && text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString normalisedCardCode(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t.size() < 2 || t.size() > 3)
        return {};
    const QChar suit = t.back();
    if (suit != u'C' && suit != u'D' && suit != u'H' && suit != u'S')
        return {};
    QString rank = t.left(t.size() - 1);
    if (rank.size() == 2 && rank.front() == u'0')
        rank = rank.mid(1);
    static const QStringList names = {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                      QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                                      QStringLiteral("K")};
    const int r = int(names.indexOf(rank));
    if (r < 0)
        return {};
    return QString::fromLatin1(Ranks[r]) + suit;
}

QString checkedDrawingValue(const TLottoInfo &info, int width, int field, const QString &value, QString *why)
{
    const QString text = value.trimmed();
    if (kindOfWidth(width) == ValueKind::Card) {
        const QString code = normalisedCardCode(text);
        if (code.isEmpty() && why)
            *why = QStringLiteral("%1 is not a card code").arg(text);
        return code;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    const auto [lo, hi] = valueRange(info, field);
    if (!ok || n < lo || n > hi || n > (width == 1 ? 9 : 99)) {
        if (why)
            *why = QStringLiteral("%1 is not a number from %2 to %3").arg(text).arg(lo).arg(hi);
        return {};
    }
    return width == 1 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

namespace {

constexpr int MaxListedSameDates = 3;

// Appends the records that do not stand in the table yet (or earlier among
// `records`), in one write.
ImportSummary storeNewDrawings(DbfTable &table, const DrawingLayout &layout, const QByteArray &records,
                               bool skipKnownDates)
{
    const qsizetype recordLength = table.blankRecord().size();
    const int dateOffset = layout.offset[0];
    // Skip drawings that already stand in the file (or twice in the CSV).
    // Only drawings of the same date can be equal, so compare those alone.
    const qsizetype bodyLength = recordLength - 1;
    const qsizetype count = records.size() / recordLength;
    auto body = [&](qsizetype i) { return records.constData() + i * recordLength + 1; };
    auto dateOf = [&](const char *recordBody) { return dateKeyFromStored(QByteArrayView(recordBody + dateOffset, 8)); };

    std::vector<int> tableDates; // ascending: the table is in date order
    tableDates.reserve(size_t(table.count()));
    for (int pos = 1; pos <= table.count(); ++pos)
        tableDates.push_back(dateKeyFromStored(table.rawFieldAt(pos, layout.index[0])));
    auto tableBody = [&](qsizetype position) { return table.rawRecordAt(int(position) + 1).data() + 1; };
    std::vector<qsizetype> byDate(static_cast<size_t>(count));
    std::iota(byDate.begin(), byDate.end(), 0);
    std::stable_sort(byDate.begin(), byDate.end(),
                     [&](qsizetype a, qsizetype b) { return dateOf(body(a)) < dateOf(body(b)); });
    std::vector<bool> duplicate(static_cast<size_t>(count), false);
    int sameDate = 0;
    QList<int> sameDates;
    // Drawings of one date are compared with each other directly while they
    // are few; many of them (a file of one date throughout) through a hash
    // of their date and numbers, so no import takes quadratic time.
    constexpr size_t DirectComparisons = 64;
    std::unordered_set<std::string_view> known;
    for (size_t g = 0; g < byDate.size();) {
        size_t end = g + 1;
        const int date = dateOf(body(byDate[g]));
        while (end < byDate.size() && dateOf(body(byDate[end])) == date)
            ++end;
        const auto [lo, hi] = std::equal_range(tableDates.begin(), tableDates.end(), date);
        const size_t rows = end - g, inTable = size_t(hi - lo);
        if (skipKnownDates) {
            // The date the file holds stands; of several rows of one new
            // date, the first of the source is taken.
            for (size_t k = g; k < end; ++k)
                duplicate[size_t(byDate[k])] = inTable > 0 || k > g;
            g = end;
            continue;
        }
        const bool direct = rows * (rows + inTable) <= DirectComparisons;
        if (!direct) {
            known.clear();
            for (auto it = lo; it != hi; ++it)
                known.emplace(tableBody(it - tableDates.begin()), size_t(bodyLength));
        }
        for (size_t k = g; k < end; ++k) {
            const char *candidate = body(byDate[k]);
            bool seen = false;
            if (direct) {
                for (size_t j = g; j < k && !seen; ++j)
                    seen = !duplicate[size_t(byDate[j])] && std::memcmp(body(byDate[j]), candidate, size_t(bodyLength)) == 0;
                for (auto it = lo; it != hi && !seen; ++it)
                    seen = std::memcmp(tableBody(it - tableDates.begin()), candidate, size_t(bodyLength)) == 0;
            } else {
                seen = !known.emplace(candidate, size_t(bodyLength)).second;
            }
            duplicate[size_t(byDate[k])] = seen;
            if (!seen && lo != hi) {
                ++sameDate;
                if (sameDates.size() < MaxListedSameDates && (sameDates.isEmpty() || sameDates.back() != date))
                    sameDates.append(date);
            }
        }
        g = end;
    }
    ImportSummary summary;
    summary.sameDate = sameDate;
    for (int key : sameDates)
        summary.sameDates.append(QDate(key / 10000, key / 100 % 100, key % 100));
    summary.skipped = int(std::count(duplicate.begin(), duplicate.end(), true));
    for (qsizetype i = count - 1; i >= 0 && !byDate.empty(); --i) {
        const qsizetype at = byDate[size_t(i)];
        if (!duplicate[size_t(at)]) {
            const int key = dateOf(body(at));
            summary.newest = QDate(key / 10000, key / 100 % 100, key % 100);
            break;
        }
    }
    if (summary.skipped == 0) {
        table.appendRecordBlock(records);
        summary.imported = int(count);
        return summary;
    }
    QByteArray fresh;
    fresh.reserve(records.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (!duplicate[size_t(i)])
            fresh.append(records.constData() + i * recordLength, recordLength);
    }
    table.appendRecordBlock(fresh);
    summary.imported = int(fresh.size() / recordLength);
    return summary;
}

} // namespace

ImportSummary importDrawingsCsv(DbfTable &table, const TLottoInfo &info, const QString &csvPath,
                                const ImportProgress &progress, const WidenRange &widen, const ImportOptions &options)
{
    const QByteArray bytes = readCsvFile(csvPath);
    try {
        return importDrawingsCsvText(table, info, bytes, progress, widen, options);
    } catch (const ImportError &e) {
        // Which file the line is in, for a command run among others.
        throw ImportError(
            QStringLiteral("%1: %2").arg(QFileInfo(csvPath).fileName(), QString::fromUtf8(e.what())).toStdString());
    }
}

ImportSummary importDrawingsCsvText(DbfTable &table, const TLottoInfo &info, QByteArrayView csv,
                                    const ImportProgress &progress, const WidenRange &widen,
                                    const ImportOptions &options)
{
    checkLineLengths(csv);
    const DrawingLayout layout(table, info.NumbersDrawn);
    // Check and build every record before anything is written.
    const DrawingRows rows = readDrawingRows(table, info, layout, csv, progress, options.draw);
    if (rows.cancelled) {
        ImportSummary cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    if (rows.growth.any()) {
        if (!widen)
            throw ImportError(rows.growth.refusal.toStdString());
        if (!widen(rows.growth)) {
            ImportSummary declined;
            declined.declined = true;
            return declined;
        }
    }
    // The duplicate check and the append see one file: another program's
    // drawings stored meanwhile are read first and not stored twice.
    const DbfWriteLock writing(table);
    return storeNewDrawings(table, layout, rows.records, options.skipKnownDates);
}

QString importSummaryText(const ImportSummary &summary)
{
    QString text = summary.imported == 1 ? QStringLiteral("Imported 1 drawing")
                                         : QStringLiteral("Imported %1 drawings").arg(summary.imported);
    text += QStringLiteral(", skipped %1 already present").arg(summary.skipped);
    if (summary.sameDate > 0) {
        QStringList dates;
        for (const QDate &date : summary.sameDates)
            dates << americanDateText(date);
        if (summary.sameDate > summary.sameDates.size())
            dates << QStringLiteral("...");
        text += summary.sameDate == 1 ? QStringLiteral("; 1 on a date already in the file")
                                      : QStringLiteral("; %1 on dates already in the file").arg(summary.sameDate);
        text += QStringLiteral(" (%1)").arg(dates.join(QStringLiteral(", ")));
    }
    return text + u'.';
}

QString widenRangeQuestion(const TLottoInfo &info, const RangeGrowth &growth)
{
    QStringList parts;
    if (growth.highestNumber > 0)
        parts << QStringLiteral("numbers up to %1 (this game: %2 to %3)")
                     .arg(growth.highestNumber)
                     .arg(info.LowestNumber)
                     .arg(info.HighestNumber);
    if (growth.highestBonus > 0)
        parts << QStringLiteral("bonus numbers up to %1 (this game: %2 to %3)")
                     .arg(growth.highestBonus)
                     .arg(info.LowestNumber)
                     .arg(info.HighestBonus);
    return QStringLiteral("These drawings hold %1. Raise the game's highest numbers to fit them and import?")
        .arg(parts.join(QStringLiteral(" and ")));
}

TLottoInfo widenedInfo(TLottoInfo info, const RangeGrowth &growth)
{
    info.HighestNumber = int16_t(std::max<int>(info.HighestNumber, growth.highestNumber));
    info.HighestBonus = int16_t(std::max<int>(info.HighestBonus, growth.highestBonus));
    return info;
}

namespace {

// A small deterministic generator (xoshiro256**) so a seed gives the same
// drawings on every platform and library.
class Random {
public:
    explicit Random(quint64 seed)
    {
        for (auto &s : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    // Uniform in 0..n-1.
    int below(int n)
    {
        const quint64 limit = ~quint64(0) - ~quint64(0) % quint64(n);
        quint64 v;
        do {
            v = next();
        } while (v >= limit);
        return int(v % quint64(n));
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 next()
    {
        const quint64 result = rotl(state_[1] * 5, 7) * 9;
        const quint64 t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }
    quint64 state_[4];
};

} // namespace

void simulateDrawings(DbfTable &table, const TLottoInfo &info, int count, quint64 seed, const QDate &start)
{
    const int fieldCount = info.NumbersDrawn;
    const DrawingLayout layout(table, fieldCount);
    const auto &fieldIndex = layout.index;
    const auto &widths = layout.width;
    const bool anyDay = std::none_of(info.Days.begin(), info.Days.end(), [](bool d) { return d; });

    // What cannot be satisfied is refused before a drawing is made: the
    // loops below would look for ever for a card or a number left to draw.
    int cardFields = 0;
    for (int i = 1; i <= fieldCount; ++i) {
        if (kindOfWidth(widths[size_t(i)]) == ValueKind::Card)
            ++cardFields;
        const auto [lo, hi] = valueRange(info, i);
        if (kindOfWidth(widths[size_t(i)]) != ValueKind::Card && hi < lo)
            throw ImportError(QStringLiteral("This game's numbers run from %1 to %2; no drawings can be simulated.")
                                  .arg(lo)
                                  .arg(hi)
                                  .toStdString());
    }
    constexpr int DeckSize = 52;
    if (cardFields > DeckSize)
        throw ImportError(QStringLiteral("This game draws %1 different cards, more than a deck of %2 holds; "
                                         "no drawings can be simulated.")
                              .arg(cardFields)
                              .arg(DeckSize)
                              .toStdString());
    const QDate firstStored(1, 1, 1), lastStored(9999, 12, 31);
    if (!start.isValid() || start < firstStored || start > lastStored)
        throw ImportError(QStringLiteral("A drawing date must be from %1 to %2.")
                              .arg(americanDateText(firstStored), americanDateText(lastStored))
                              .toStdString());

    Random random(seed);
    QList<QByteArray> records;
    records.reserve(count);
    const QByteArray blank = table.blankRecord();
    QDate date = start;
    std::vector<int> used;
    std::vector<int> cardsUsed;
    while (records.size() < count) {
        while (!anyDay && date <= lastStored && !info.Days[size_t(date.dayOfWeek() % 7)])
            date = date.addDays(1);
        // A table keeps no date past 9999: such a drawing would be stored undated.
        if (date > lastStored)
            throw ImportError(QStringLiteral("%1 simulated drawings from %2 would run past %3, the last date a "
                                             "drawing file keeps; no drawings were added.")
                                  .arg(count)
                                  .arg(americanDateText(start), americanDateText(lastStored))
                                  .toStdString());
        QByteArray record = blank;
        table.putField(record, fieldIndex[0], storedFromDate(date));
        used.clear();
        cardsUsed.clear();
        for (int i = 1; i <= fieldCount; ++i) {
            const int width = widths[size_t(i)];
            QByteArray text;
            if (kindOfWidth(width) == ValueKind::Card) {
                int card;
                if (info.GameType == DeccoGameType && i <= 4) {
                    // Decco draws one card of each suit: Hearts, Clubs, Diamonds, Spades.
                    static constexpr int suitOfField[] = {2, 0, 1, 3};
                    card = random.below(13) * 4 + suitOfField[i - 1];
                } else {
                    do {
                        card = random.below(52);
                    } while (std::find(cardsUsed.begin(), cardsUsed.end(), card) != cardsUsed.end());
                }
                cardsUsed.push_back(card);
                text = cardCode(card);
            } else {
                const auto [lo, hi] = valueRange(info, i);
                const int span = std::max(1, hi - lo + 1);
                const bool bonus = i > info.regularCount();
                // Digits repeat; numbers are distinct within their pool (a
                // bonus from a separate pool may equal a regular number).
                const int sharing = !bonus ? info.regularCount()
                    : info.AllowDuplicates ? info.BonusNumbers : fieldCount;
                const bool distinct = width != 1 && span >= sharing;
                int n;
                for (;;) {
                    n = lo + random.below(span);
                    if (!distinct)
                        break;
                    const bool clash = std::any_of(used.begin(), used.end(), [&](int packed) {
                        const bool usedBonus = packed >= 1000;
                        if (bonus && info.AllowDuplicates && !usedBonus)
                            return false;
                        return packed % 1000 == n;
                    });
                    if (!clash)
                        break;
                }
                used.push_back(n + (bonus ? 1000 : 0));
                text = width == 1 ? QByteArray::number(n) : QByteArray::number(n).rightJustified(2, '0');
            }
            table.putField(record, fieldIndex[size_t(i)], text);
        }
        records.append(std::move(record));
        date = date.addDays(1);
    }
    table.appendRecords(records);
}

} // namespace tallyvane
