#include "stats/drawing_summary.h"

#include "lottery/drawing_file.h"
#include "platform/dbf_table.h"
#include "stats/counted_drawings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace tallyvane {

namespace {

constexpr int ClosingColumns = 7;

// Right-aligned in `width` characters with `decimals` decimals, wider when it must be.
QString fixedWidth(double value, int width, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return QString::fromLatin1(buffer);
}

int bandOf(int number)
{
    return number <= 10 ? 0 : std::min((number - 1) / 10, SummaryBands - 1);
}

} // namespace

int summaryDrawingsFor(int drawingCutoff, int totalDrawings, int hotNumberCutoff)
{
    return std::min(drawingCutoff, totalDrawings - hotNumberCutoff);
}

int shownSummaryBands(int summaryMaxNumber)
{
    int shown = 1;
    for (int band = 1; band < SummaryBands; ++band)
        if (summaryMaxNumber > band * 10)
            ++shown;
    return shown;
}

QString summaryBandField(int band)
{
    if (band == 0)
        return QStringLiteral("R0TO10");
    if (band == SummaryBands - 1)
        return QStringLiteral("R91TO99");
    return QStringLiteral("R%1TO%2").arg(band * 10 + 1).arg(band * 10 + 10);
}

QString summaryBandTitle(int band)
{
    if (band == 0)
        return QStringLiteral("0 - 10");
    return QStringLiteral("%1 - %2").arg(band * 10 + 1).arg(band == SummaryBands - 1 ? 99 : band * 10 + 10);
}

QString summaryBandHeading(int band)
{
    return summaryBandTitle(band).remove(u' ');
}

QStringList summaryColumnNames(int shownBands)
{
    QStringList names;
    for (int band = 0; band < shownBands; ++band)
        names << summaryBandField(band);
    names << QStringLiteral("HOT") << QStringLiteral("PRIOR") << QStringLiteral("COLD") << QStringLiteral("DUE")
          << QStringLiteral("ODD") << QStringLiteral("EVEN") << QStringLiteral("SUM");
    return names;
}

QList<int> summaryRowValues(const SummaryRow &row, int shownBands)
{
    QList<int> values;
    for (int band = 0; band < shownBands; ++band)
        values << row.bands[size_t(band)];
    values << row.hot << row.prior << row.cold << row.due << row.odd << row.even << row.sum;
    return values;
}

QList<DbfField> summaryGraphFields()
{
    QList<DbfField> fields{{DrawDateField, 'D', 8, 0}};
    for (int band = 0; band < SummaryBands; ++band)
        fields.append({summaryBandField(band), 'N', 2, 0});
    for (const char *name : {"HOT", "PRIOR", "COLD", "DUE", "ODD", "EVEN"})
        fields.append({QString::fromLatin1(name), 'N', 2, 0});
    fields.append({QStringLiteral("SUM"), 'N', 4, 0});
    return fields;
}

namespace {

// "mm/dd/yyyy" as the table stores a date, "yyyymmdd"; blank without a date.
QByteArray storedDate(const QString &date)
{
    if (date.size() != 10)
        return {};
    return (date.mid(6, 4) + date.left(2) + date.mid(3, 2)).toLatin1();
}

// The values after DRAWDATE in field order.
std::array<int, SummaryBands + 7> graphValues(const SummaryRow &row)
{
    std::array<int, SummaryBands + 7> values{};
    std::copy(row.bands.begin(), row.bands.end(), values.begin());
    const int closing[] = {row.hot, row.prior, row.cold, row.due, row.odd, row.even, row.sum};
    std::copy(std::begin(closing), std::end(closing), values.begin() + SummaryBands);
    return values;
}

} // namespace

QStringList summaryGraphRow(const SummaryRow &row)
{
    QStringList cells{QString::fromLatin1(storedDate(row.date))};
    for (int value : graphValues(row))
        cells << QString::number(value);
    return cells;
}

void writeSummaryGraphTable(const QString &path, const DrawingSummary &summary)
{
    writeGraphTable(path, summary.graphFields, summary.rows.size(), [&summary](qsizetype r, const GraphCellSink &put) {
        const SummaryRow &row = summary.rows[r];
        put(0, storedDate(row.date));
        int field = 1;
        for (int value : graphValues(row)) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            put(field++, QByteArrayView(digits, end - digits));
        }
    });
}

DrawingSummary computeDrawingSummary(const DbfTable &table, const TLottoInfo &info, const SummarySettings &settings)
{
    DrawingSummary out;
    out.bonusControls = info.BonusNumbers > 0 && info.GameType != 11;
    out.graphFields = summaryGraphFields();
    const CountingRange range = countingRange(info, settings.bonusOption);
    out.useBonusText = range.useBonusText;
    out.summaryMaxNumber = range.maxNumber;
    out.shownBands = shownSummaryBands(range.maxNumber);

    const int hotCutoff = std::max(settings.hotNumberCutoff, 0);
    const int total = table.count();
    const int summarised = std::clamp(settings.summaryDrawings, 0, total);
    // The summarised drawings, their hot windows and the drawing before the oldest.
    const CountedRead read =
        readCountedDrawings(table, range.firstPick, range.lastPick, summarised + std::max(hotCutoff, 1));
    if (read.invalid) {
        out.error = read.invalid->message();
        return out;
    }
    const CountedDrawings &drawings = read.drawings;
    const int fields = drawings.fields;
    const int available = drawings.drawings;

    // First pass: every summarised drawing counted once.
    std::vector<int> frequency(MaxCountedNumber + 1);
    int largest = 0;
    for (int i = 1; i <= summarised; ++i)
        for (int f = 0; f < fields; ++f)
            largest = std::max(largest, ++frequency[size_t(drawings.value(i, f))]);

    // The hot window of drawing i is drawings i + 1 .. i + hotCutoff: a
    // count per number, moved along one drawing at a time.
    std::vector<int> inWindow(MaxCountedNumber + 1);
    auto addToWindow = [&](int drawing, int delta) {
        if (drawing >= 1 && drawing <= available)
            for (int f = 0; f < fields; ++f)
                inWindow[size_t(drawings.value(drawing, f))] += delta;
    };
    for (int d = summarised + 1; d <= summarised + hotCutoff; ++d)
        addToWindow(d, 1);
    std::vector<int> inPrior(MaxCountedNumber + 1);

    std::array<long long, SummaryBands> bandTotals{};
    long long hotTotal = 0, priorTotal = 0, coldTotal = 0, dueTotal = 0, oddTotal = 0, evenTotal = 0, sumTotal = 0;
    out.rows.reserve(summarised);

    // Second pass, oldest to newest.
    for (int i = summarised; i >= 1; --i) {
        SummaryRow row;
        const int position = drawings.positionOf(i);
        row.date = drawingDateText(table, position);
        if (i + 1 <= available)
            for (int f = 0; f < fields; ++f)
                ++inPrior[size_t(drawings.value(i + 1, f))];

        // The frequency at D counts D a second time: over all summarised
        // drawings plus those up to and including D.
        for (int f = 0; f < fields; ++f)
            largest = std::max(largest, ++frequency[size_t(drawings.value(i, f))]);
        const int dueFrom = (3 * largest) / 4;

        for (int f = 0; f < fields; ++f) {
            const int n = drawings.value(i, f);
            ++row.bands[size_t(bandOf(n))];
            row.sum += n;
            ++(n % 2 != 0 ? row.odd : row.even);
            // A number in the drawing just before is prior even when no
            // drawing is in the hot window (a hot cutoff of 0).
            if (inPrior[size_t(n)] > 0)
                ++row.prior;
            else if (inWindow[size_t(n)] > 0)
                ++row.hot;
            else if (frequency[size_t(n)] - 1 >= dueFrom)
                ++row.due;
        }
        row.cold = fields - row.hot - row.prior - row.due;

        if (i + 1 <= available)
            for (int f = 0; f < fields; ++f)
                --inPrior[size_t(drawings.value(i + 1, f))];
        if (hotCutoff > 0) {
            addToWindow(i + hotCutoff, -1);
            addToWindow(i, 1);
        }

        for (int band = 0; band < SummaryBands; ++band)
            bandTotals[size_t(band)] += row.bands[size_t(band)];
        hotTotal += row.hot;
        priorTotal += row.prior;
        coldTotal += row.cold;
        dueTotal += row.due;
        oddTotal += row.odd;
        evenTotal += row.even;
        sumTotal += row.sum;

        out.rows.append(std::move(row));
    }

    if (summarised > 0) {
        const double count = summarised;
        const double lastPick = std::max(range.lastPick, 1);
        // total / drawings / numbers drawn x 100, in that order: another
        // order rounds differently where the share is an exact half.
        const auto percent = [count, lastPick](long long total) { return double(total) / count / lastPick * 100; };
        for (int band = 0; band < out.shownBands; ++band) {
            out.averageCells << fixedWidth(double(bandTotals[size_t(band)]) / count, 5, 1);
            out.percentCells << fixedWidth(percent(bandTotals[size_t(band)]), 5, 1);
        }
        const long long closing[ClosingColumns] = {hotTotal, priorTotal, coldTotal, dueTotal,
                                                   oddTotal, evenTotal, sumTotal};
        for (int c = 0; c < ClosingColumns; ++c) {
            out.averageCells << fixedWidth(double(closing[c]) / count, 4, 1);
            out.percentCells << (c == ClosingColumns - 1 ? QStringLiteral("100.0")
                                                          : fixedWidth(percent(closing[c]), 4, 1));
        }
    }
    return out;
}

} // namespace tallyvane
