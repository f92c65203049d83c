#include "stats/repeating_sets.h"

#include "lottery/drawing_file.h"
#include "platform/dbf_table.h"
#include "stats/counted_drawings.h"

#include <algorithm>

namespace tallyvane {

namespace {

// Progress is reported this often, in drawings.
constexpr int ProgressStep = 8192;

// "00" in front of one digit, "0" in front of two.
QString threeDigits(long long value)
{
    return value >= 0 && value < 100 ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : QString::number(value);
}

QString occurrenceEntry(int count, long long sets)
{
    return QStringLiteral("   ") + twoDigits(count) + QString(14, u' ') + u'(' + threeDigits(sets) + u')';
}

} // namespace

int occurrenceCount(const QString &entry)
{
    const QString text = entry.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}

long long RepeatingSets::setsWithCount(int count) const
{
    if (count < 2 || size_t(count) + 1 >= first.size())
        return 0;
    return first[size_t(count) + 1] - first[size_t(count)];
}

QStringList RepeatingSets::lines(int count) const
{
    QStringList list;
    const long long n = setsWithCount(count);
    if (n == 0)
        return list;
    list.reserve(n);
    for (qint64 i = first[size_t(count)]; i < first[size_t(count) + 1]; ++i) {
        const uint32_t packed = sets[size_t(i)];
        const int a = int(packed >> 16), b = int(packed >> 8 & 0xFF), c = int(packed & 0xFF);
        if (triples)
            list << QString(8, u' ') + twoDigits(a) + QStringLiteral(" - ") + twoDigits(b) + QStringLiteral(" - ") +
                        twoDigits(c);
        else
            list << QString(10, u' ') + twoDigits(a) + QStringLiteral(" - ") + twoDigits(b);
    }
    return list;
}

RepeatingSets computeRepeatingSets(const DbfTable &table, const TLottoInfo &info, const RepeatSettings &settings,
                                   const RepeatProgress &progress)
{
    RepeatingSets out;
    out.triples = settings.triples;
    out.includeBonusShown = info.BonusNumbers > 0 && info.GameType != 11;
    const bool includeBonus = settings.includeBonus && out.includeBonusShown;
    out.pickCount = std::clamp<int>(includeBonus ? info.NumbersDrawn : info.NumbersDrawn - info.BonusNumbers, 0,
                                    MaxDrawingFields);

    const CountedRead read = readCountedDrawings(table, 1, out.pickCount, settings.drawingCutoff);
    if (read.invalid) {
        out.error = read.invalid->message();
        return out;
    }
    const CountedDrawings &drawings = read.drawings;
    const int picks = drawings.fields;
    const int order = settings.triples ? 3 : 2;
    if (picks < order || drawings.drawings == 0)
        return out;

    // The counter table spans only the numbers drawn: keno's 1..80 needs
    // 81^3 counters, a table that stays in the cache far better than 100^3.
    int highest = 0;
    for (int8_t v : drawings.values)
        highest = std::max<int>(highest, v);
    const size_t span = size_t(highest) + 1;
    std::vector<uint32_t> counters(settings.triples ? span * span * span : span * span);

    int sorted[MaxDrawingFields];
    for (int i = 1; i <= drawings.drawings; ++i) {
        if (progress && i % ProgressStep == 0 && !progress(i, drawings.drawings)) {
            out.cancelled = true;
            return out;
        }
        const int8_t *values = &drawings.values[size_t(i - 1) * size_t(picks)];
        // Insertion sort: equal numbers keep their places, and drawings are
        // often stored sorted already.
        for (int p = 0; p < picks; ++p) {
            int v = values[p];
            int q = p;
            for (; q > 0 && sorted[q - 1] > v; --q)
                sorted[q] = sorted[q - 1];
            sorted[q] = v;
        }
        if (settings.triples) {
            for (int a = 0; a < picks - 2; ++a) {
                for (int b = a + 1; b < picks - 1; ++b) {
                    uint32_t *row = &counters[(size_t(sorted[a]) * span + size_t(sorted[b])) * span];
                    for (int c = b + 1; c < picks; ++c)
                        ++row[sorted[c]];
                }
            }
        } else {
            for (int a = 0; a < picks - 1; ++a) {
                uint32_t *row = &counters[size_t(sorted[a]) * span];
                for (int b = a + 1; b < picks; ++b)
                    ++row[sorted[b]];
            }
        }
    }
    if (progress && !progress(drawings.drawings, drawings.drawings)) {
        out.cancelled = true;
        return out;
    }

    // One pass over the counters: the largest count of all, and the listed
    // sets (a < b < c within the game's numbers) with a count of 2 or more
    // in ascending order.
    const int low = std::max<int>(info.LowestNumber, 0);
    const int high = std::min<int>(info.HighestNumber, highest);
    uint32_t maxCount = 0;
    std::vector<std::pair<uint32_t, uint32_t>> found; // count, packed set
    const auto listed = [low, high](size_t n) { return int(n) >= low && int(n) <= high; };
    if (settings.triples) {
        for (size_t a = 0; a < span; ++a) {
            for (size_t b = 0; b < span; ++b) {
                const uint32_t *row = &counters[(a * span + b) * span];
                const bool rowListed = a < b && listed(a) && listed(b);
                for (size_t c = 0; c < span; ++c) {
                    const uint32_t count = row[c];
                    maxCount = std::max(maxCount, count);
                    if (count >= 2 && rowListed && b < c && listed(c))
                        found.emplace_back(count, uint32_t(a << 16 | b << 8 | c));
                }
            }
        }
    } else {
        for (size_t a = 0; a < span; ++a) {
            const uint32_t *row = &counters[a * span];
            for (size_t b = 0; b < span; ++b) {
                const uint32_t count = row[b];
                maxCount = std::max(maxCount, count);
                if (count >= 2 && a < b && listed(a) && listed(b))
                    found.emplace_back(count, uint32_t(a << 16 | b << 8));
            }
        }
    }
    out.maxCount = int(maxCount);
    if (maxCount < 2)
        return out;

    // The sets grouped by count, each group still in ascending order.
    out.first.assign(size_t(maxCount) + 2, 0);
    for (const auto &entry : found)
        ++out.first[size_t(entry.first) + 1];
    for (size_t k = 1; k < out.first.size(); ++k)
        out.first[k] += out.first[k - 1];
    out.sets.resize(found.size());
    std::vector<qint64> next(out.first.begin(), out.first.end() - 1);
    for (const auto &entry : found)
        out.sets[size_t(next[entry.first]++)] = entry.second;

    for (int k = out.maxCount; k >= 2; --k) {
        const long long n = out.setsWithCount(k);
        if (n > 0 || settings.triples)
            out.occurrences << occurrenceEntry(k, n);
    }
    return out;
}

} // namespace tallyvane
