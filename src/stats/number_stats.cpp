#include "stats/number_stats.h"

#include "lottery/drawing_file.h"
#include "platform/dbf_table.h"
#include "stats/card_codes.h"
#include "stats/counted_drawings.h"
#include "stats/fairness.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace tallyvane {

namespace {

enum class Series { None, Hot, Prior, Cold, Due };

// The items of one game kind (numbers, coloured numbers, cards) and how
// their lines are written and ordered. Items are small integer ids.
struct ItemSet {
    int size = 0;                                  // ids are 0..size-1
    std::function<QString(int)> text;              // "07", "07R", "0AC"
    std::function<QString(int)> graphText;         // "7", "7R", "AC"
    std::vector<int> hotOrder;                     // ties of the hot list
    std::vector<int> coldOrder;                    // ties of the cold list by skip
    std::vector<int> listOrder;                    // never drawn, frequency and hit index lists
    bool cardLines = false;                        // no blank before the bracket
    double hitIndexScale = 0;                      // hit index = f * scale
    double averageDivisor = 1;
};

// Counts of every item over the cutoff window, newest drawing first.
struct Tally {
    std::vector<int> hot;
    std::vector<long long> frequency;
    std::vector<int> firstSeen;   // drawing number of the newest hit (1 = newest), 0 = none
    std::vector<bool> inNewest;

    explicit Tally(int size) : hot(size_t(size)), frequency(size_t(size)), firstSeen(size_t(size)), inNewest(size_t(size)) {}

    void add(int id, int drawing, int hotWindow)
    {
        if (drawing <= hotWindow)
            ++hot[size_t(id)];
        ++frequency[size_t(id)];
        if (firstSeen[size_t(id)] == 0)
            firstSeen[size_t(id)] = drawing;
    }
};

QString fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

// Orders ids by a count, largest first, keeping the tie order given.
template <typename Count>
std::vector<int> byCountDescending(const std::vector<int> &order, Count count)
{
    std::vector<int> sorted = order;
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return count(a) > count(b); });
    return sorted;
}

// The chart's sorting of the items into its hot and cold lists, before any
// line is written: the smart numbers window takes its categories from here.
struct Classified {
    std::vector<int> hot;         // drawn in the hot window: count descending, tie order kept
    std::vector<int> neverDrawn;  // not drawn in the cutoff window, in list order
    std::vector<int> bySkip;      // the other cold ones: skip descending, tie order kept
    std::vector<int> skip;        // per id
    std::vector<bool> due;        // per id
};

Classified classify(const ItemSet &items, const Tally &tally, int hotCutoff, bool coldList)
{
    Classified out;
    out.skip.assign(size_t(items.size), 0);
    out.due.assign(size_t(items.size), false);
    for (int id : byCountDescending(items.hotOrder, [&](int id) { return tally.hot[size_t(id)]; })) {
        if (tally.hot[size_t(id)] <= 0)
            break;
        out.hot.push_back(id);
    }
    if (!coldList)
        return out;
    long long maxFrequency = 0;
    for (long long f : tally.frequency)
        maxFrequency = std::max(maxFrequency, f);
    for (int id = 0; id < items.size; ++id) {
        const int seen = tally.firstSeen[size_t(id)];
        out.skip[size_t(id)] = tally.hot[size_t(id)] == 0 && seen > hotCutoff ? seen - 1 : 0;
    }
    for (int id : items.listOrder)
        if (tally.frequency[size_t(id)] == 0)
            out.neverDrawn.push_back(id);
    const long long dueFrom = (3 * maxFrequency) / 4;
    for (int id : byCountDescending(items.coldOrder, [&](int id) { return out.skip[size_t(id)]; })) {
        if (out.skip[size_t(id)] <= 0)
            break;
        out.bySkip.push_back(id);
        out.due[size_t(id)] = tally.frequency[size_t(id)] >= dueFrom;
    }
    return out;
}

// The lists, the average and the series of every item, the same for every
// game kind once the tally is made.
void fillLists(NumberStatistics &out, const ItemSet &items, const Tally &tally, std::vector<Series> &series,
               const DbfTable &table, int newestPosition, const StatsSettings &settings, bool coldList)
{
    const Classified sorted = classify(items, tally, settings.hotNumberCutoff, coldList);

    // Hot list.
    for (int id : sorted.hot) {
        const int hits = tally.hot[size_t(id)];
        const bool prior = tally.inNewest[size_t(id)];
        series[size_t(id)] = prior ? Series::Prior : Series::Hot;
        out.hotLines.append(QStringLiteral(" ") + (prior ? u'*' : u' ') + items.text(id) + QStringLiteral(" (") +
                            QString::number(hits) + u')');
    }

    // Cold list: the numbers not drawn in the window, then those not drawn
    // lately by the drawings since their last hit.
    for (int id : sorted.neverDrawn) {
        series[size_t(id)] = Series::Cold;
        out.coldLines.append(QStringLiteral("  ") + items.text(id) + QStringLiteral(" (") +
                             twoDigits(settings.drawingCutoff) + u')');
    }
    for (int id : sorted.bySkip) {
        const bool due = sorted.due[size_t(id)];
        series[size_t(id)] = due ? Series::Due : Series::Cold;
        out.coldLines.append(QStringLiteral(" ") + (due ? u'#' : u' ') + items.text(id) + QStringLiteral(" (") +
                             twoDigits(sorted.skip[size_t(id)]) + u')');
    }

    // Frequency and hit index lists.
    const QString open = items.cardLines ? QStringLiteral("(") : QStringLiteral(" (");
    long long sum = 0;
    for (int id : byCountDescending(items.listOrder, [&](int id) { return tally.frequency[size_t(id)]; })) {
        const long long f = tally.frequency[size_t(id)];
        const QString text = items.text(id);
        const QString index = fixed(double(f) * items.hitIndexScale, 7).left(3);
        out.hitIndexLines.append(u' ' + text + open + index + u')');
        QString line = (tally.inNewest[size_t(id)] ? u'*' : u' ') + text + open + twoDigits(f) + u')';
        if (f > 0)
            line += u' ' + drawingDateText(table, newestPosition - tally.firstSeen[size_t(id)] + 1);
        out.frequencyLines.append(line);
        sum += f;
    }
    out.averageText = QStringLiteral("Average # Draws: ") + fixed(double(sum) / items.averageDivisor, 1);
}

// One graph record for the item: its text and its frequency in its series.
QStringList graphRow(const ItemSet &items, int id, Series series, long long frequency)
{
    QStringList row(5);
    if (series == Series::None)
        return row;
    row[0] = items.graphText(id);
    const int column = series == Series::Hot ? 1 : series == Series::Prior ? 2 : series == Series::Cold ? 3 : 4;
    row[column] = QString::number(frequency);
    return row;
}

// Daily Millions and cards: for each number (rank), one record per set
// series in the order HOT, COLD, PRIOR, DUE, each over the groups (suits).
void groupedGraphRows(NumberStatistics &out, const ItemSet &items, const Tally &tally,
                      const std::vector<Series> &series, const std::vector<std::vector<int>> &byMajor)
{
    for (const std::vector<int> &ids : byMajor) {
        for (Series s : {Series::Hot, Series::Cold, Series::Prior, Series::Due}) {
            for (int id : ids) {
                if (series[size_t(id)] == s)
                    out.graph.rows.append(graphRow(items, id, s, tally.frequency[size_t(id)]));
            }
        }
    }
}

int hotWindowOf(const StatsSettings &settings, int total)
{
    return std::max(0, std::min({settings.hotNumberCutoff, settings.drawingCutoff - 1, total}));
}

// The counts of the numbers of the newest drawingCutoff drawings read.
Tally numberTally(const CountedDrawings &drawings, const StatsSettings &settings)
{
    const int hotWindow = hotWindowOf(settings, drawings.total);
    const int count = std::min(drawings.drawings, std::max(settings.drawingCutoff, 0));
    Tally tally(MaxCountedNumber + 1);
    for (int i = 1; i <= count; ++i)
        for (int f = 0; f < drawings.fields; ++f)
            tally.add(drawings.value(i, f), i, hotWindow);
    if (count > 0)
        for (int f = 0; f < drawings.fields; ++f)
            tally.inNewest[size_t(drawings.value(1, f))] = true;
    return tally;
}

// Plain numbers: the hot list looks at every number from 0, the cold and
// frequency lists from startNumber.
ItemSet numberItems(int maxNumber, int startNumber)
{
    ItemSet items;
    items.size = MaxCountedNumber + 1;
    items.text = twoDigits;
    items.graphText = [](int n) { return QString::number(n); };
    for (int n = 0; n <= maxNumber; ++n)
        items.hotOrder.push_back(n);
    for (int n = startNumber; n <= maxNumber; ++n)
        items.listOrder.push_back(n);
    items.coldOrder = items.listOrder;
    return items;
}

void lottoStatistics(NumberStatistics &out, const DbfTable &table, const TLottoInfo &info, const StatsSettings &settings)
{
    const CountingRange range = countingRange(info, settings.bonusOption);
    out.useBonusText = range.useBonusText;
    const CountedRead read = readCountedDrawings(table, range.firstPick, range.lastPick, settings.drawingCutoff);
    if (read.invalid) {
        out.error = read.invalid->message();
        return;
    }
    const CountedDrawings &drawings = read.drawings;
    const Tally tally = numberTally(drawings, settings);

    const int width = firstFieldWidth(table);
    const int maxNumber = range.maxNumber;
    const int startNumber = (width == 1 || info.GameType == 15) ? 0 : 1;
    const int numberCount = (info.GameType == 5 || info.GameType == 6) ? maxNumber + 1 : maxNumber;

    ItemSet items = numberItems(maxNumber, startNumber);
    const double divisor = double(range.lastPick) * settings.drawingCutoff;
    items.hitIndexScale = divisor > 0 ? numberCount / divisor : 0;
    items.averageDivisor = numberCount;

    std::vector<Series> series(size_t(items.size), Series::None);
    fillLists(out, items, tally, series, table, drawings.newestPosition, settings,
              settings.drawingCutoff > settings.hotNumberCutoff);

    long long largest = 0;
    for (int n = startNumber; n <= maxNumber; ++n)
        largest = std::max(largest, tally.frequency[size_t(n)]);
    out.graph.fields = frequencyGraphFields(largest);
    for (int n = startNumber; n <= maxNumber; ++n)
        out.graph.rows.append(graphRow(items, n, series[size_t(n)], tally.frequency[size_t(n)]));

    // The fairness test counts the regular numbers unless only the bonus
    // numbers are counted.
    if (width == 1) {
        std::vector<long long> digits(10);
        for (int d = 0; d <= 9; ++d)
            digits[size_t(d)] = tally.frequency[size_t(d)];
        out.fairnessLine = fairnessLine(digitFairness(digits));
    } else if (settings.bonusOption == BonusOnly) {
        std::vector<long long> counts;
        for (int n = 1; n <= info.HighestBonus && n <= MaxCountedNumber; ++n)
            counts.push_back(tally.frequency[size_t(n)]);
        out.fairnessLine = fairnessLine(lotteryFairness(counts, drawings.drawings, info.BonusNumbers));
    } else {
        // Counting the regular numbers only, the frequencies are those counts.
        std::vector<long long> regular = tally.frequency;
        if (settings.bonusOption != RegularOnly) {
            regular.assign(MaxCountedNumber + 1, 0);
            const int regularFields = std::min(drawings.fields, int(info.regularCount()));
            for (int i = 1; i <= drawings.drawings; ++i)
                for (int f = 0; f < regularFields; ++f)
                    ++regular[size_t(drawings.value(i, f))];
        }
        std::vector<long long> counts;
        for (int n = info.LowestNumber; n <= info.HighestNumber && n <= MaxCountedNumber; ++n)
            counts.push_back(regular[size_t(std::max(n, 0))]);
        out.fairnessLine = fairnessLine(lotteryFairness(counts, drawings.drawings, info.regularCount()));
    }
}

constexpr int DailyMillionsNumbers = 21;
constexpr int DailyMillionsFields = 6;
const char ColourLetters[] = {'R', 'W', 'B'};

// Items are colour * 100 + number; red P1 P2, white P3 P4, blue P5 P6.
Tally dailyMillionsTally(const CountedDrawings &drawings, const StatsSettings &settings)
{
    const int hotWindow = hotWindowOf(settings, drawings.total);
    const int count = std::min(drawings.drawings, std::max(settings.drawingCutoff, 0));
    auto idOf = [](int field, int number) { return (field / 2) * (MaxCountedNumber + 1) + number; };
    Tally tally(3 * (MaxCountedNumber + 1));
    for (int i = 1; i <= count; ++i)
        for (int f = 0; f < drawings.fields; ++f)
            tally.add(idOf(f, drawings.value(i, f)), i, hotWindow);
    if (count > 0)
        for (int f = 0; f < drawings.fields; ++f)
            tally.inNewest[size_t(idOf(f, drawings.value(1, f)))] = true;
    return tally;
}

ItemSet dailyMillionsItems()
{
    ItemSet items;
    items.size = 3 * (MaxCountedNumber + 1);
    items.text = [](int id) { return twoDigits(id % 100) + QLatin1Char(ColourLetters[id / 100]); };
    items.graphText = [](int id) { return QString::number(id % 100) + QLatin1Char(ColourLetters[id / 100]); };
    for (int n = 1; n <= DailyMillionsNumbers; ++n)
        for (int colour = 0; colour < 3; ++colour)
            items.listOrder.push_back(colour * 100 + n);
    items.hotOrder = items.coldOrder = items.listOrder;
    return items;
}

void dailyMillions(NumberStatistics &out, const DbfTable &table, const StatsSettings &settings)
{
    const CountedRead read = readCountedDrawings(table, 1, DailyMillionsFields, settings.drawingCutoff);
    if (read.invalid) {
        out.error = read.invalid->message();
        return;
    }
    const CountedDrawings &drawings = read.drawings;
    const Tally tally = dailyMillionsTally(drawings, settings);
    ItemSet items = dailyMillionsItems();
    std::vector<std::vector<int>> byNumber;
    for (int n = 1; n <= DailyMillionsNumbers; ++n) {
        byNumber.push_back({});
        for (int colour = 0; colour < 3; ++colour)
            byNumber.back().push_back(colour * 100 + n);
    }
    const int itemCount = 3 * DailyMillionsNumbers;
    items.hitIndexScale = settings.drawingCutoff > 0 ? double(itemCount) / (6.0 * settings.drawingCutoff) : 0;
    items.averageDivisor = itemCount;

    std::vector<Series> series(size_t(items.size), Series::None);
    fillLists(out, items, tally, series, table, drawings.newestPosition, settings,
              settings.drawingCutoff > settings.hotNumberCutoff);

    long long largest = 0;
    for (int id : items.listOrder)
        largest = std::max(largest, tally.frequency[size_t(id)]);
    out.graph.fields = frequencyGraphFields(largest);
    groupedGraphRows(out, items, tally, series, byNumber);
}

void cards(NumberStatistics &out, const DbfTable &table, const TLottoInfo &info, const StatsSettings &settings)
{
    const int total = table.count();
    const int drawingCount = std::clamp(settings.drawingCutoff, 0, total);
    const int hotWindow = hotWindowOf(settings, total);
    QList<int> fields = drawingFieldIndexes(table);
    fields = fields.mid(0, std::clamp<qsizetype>(info.NumbersDrawn, 0, std::min<qsizetype>(fields.size(), CardFieldsAtMost)));

    // Every field text of the table is one of a handful: each is looked up once.
    CardReader reader;
    auto idOf = [&](QByteArrayView stored) { return reader.idOf(stored); };

    Tally tally(4 * 14);
    for (int i = 1; i <= drawingCount; ++i) {
        for (int field : fields) {
            const int id = idOf(table.rawFieldAt(total - i + 1, field));
            if (id >= 0)
                tally.add(id, i, hotWindow);
        }
    }
    // A card is in the newest drawing when its text, blank-filled to three
    // characters, is one of the newest drawing's fields as stored.
    if (drawingCount > 0) {
        for (int id = 0; id < 4 * 14; ++id) {
            if (id % 14 == 0)
                continue;
            const QByteArray text = cardGraphText(id).toLatin1().leftJustified(3, ' ');
            for (int field : fields)
                if (table.rawFieldAt(total, field) == text)
                    tally.inNewest[size_t(id)] = true;
        }
    }

    ItemSet items;
    items.size = 4 * 14;
    items.cardLines = true;
    items.text = cardItemText;
    items.graphText = cardGraphText;
    std::vector<std::vector<int>> byRank;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= CardRanks; ++rank)
            items.hotOrder.push_back(suit * 14 + rank);
    items.coldOrder = items.hotOrder;
    for (int rank = 1; rank <= CardRanks; ++rank) {
        byRank.push_back({});
        for (int suit = 0; suit < 4; ++suit) {
            items.listOrder.push_back(suit * 14 + rank);
            byRank.back().push_back(suit * 14 + rank);
        }
    }
    const double divisor = double(info.NumbersDrawn) * settings.drawingCutoff;
    items.hitIndexScale = divisor > 0 ? 52.0 / divisor : 0;
    items.averageDivisor = 52;

    std::vector<Series> series(size_t(items.size), Series::None);
    fillLists(out, items, tally, series, table, total, settings, settings.drawingCutoff > settings.hotNumberCutoff);

    long long largest = 0;
    for (int id : items.listOrder)
        largest = std::max(largest, tally.frequency[size_t(id)]);
    out.graph.fields = frequencyGraphFields(largest);
    groupedGraphRows(out, items, tally, series, byRank);
}

} // namespace

NumberCategories classifyNumbers(const CountedDrawings &drawings, int maxNumber, int lowestNumber,
                                 const StatsSettings &settings)
{
    const Tally tally = numberTally(drawings, settings);
    const ItemSet items = numberItems(std::clamp(maxNumber, 0, MaxCountedNumber), lowestNumber);
    Classified sorted = classify(items, tally, settings.hotNumberCutoff,
                                 settings.drawingCutoff > settings.hotNumberCutoff);
    NumberCategories out;
    out.hot = std::move(sorted.hot);
    out.cold = std::move(sorted.neverDrawn);
    out.cold.insert(out.cold.end(), sorted.bySkip.begin(), sorted.bySkip.end());
    out.due = std::move(sorted.due);
    return out;
}

std::array<int, 4> dailyMillionsCategoryCounts(const CountedDrawings &drawings, const StatsSettings &settings)
{
    const Tally tally = dailyMillionsTally(drawings, settings);
    const Classified sorted = classify(dailyMillionsItems(), tally, settings.hotNumberCutoff,
                                       settings.drawingCutoff > settings.hotNumberCutoff);
    std::array<int, 4> counts{};
    for (int id : sorted.hot)
        ++counts[tally.inNewest[size_t(id)] ? 1 : 0];
    counts[2] = int(sorted.neverDrawn.size());
    for (int id : sorted.bySkip)
        ++counts[sorted.due[size_t(id)] ? 3 : 2];
    return counts;
}

QList<DbfField> frequencyGraphFields(long long largest)
{
    const int width = numericWidthFor(3, largest);
    return {
        {QStringLiteral("NUMBER"), 'C', 3, 0},
        {QStringLiteral("HOT"), 'N', width, 0},
        {QStringLiteral("PRIOR"), 'N', width, 0},
        {QStringLiteral("COLD"), 'N', width, 0},
        {QStringLiteral("DUE"), 'N', width, 0},
    };
}

int frequencyGraphCategories(const TLottoInfo &info, int bonusOption)
{
    if (bonusOption == BonusOnly)
        return info.HighestBonus;
    if (info.GameType == 1)
        return 3 * DailyMillionsNumbers;
    if (info.LowestNumber == 1)
        return info.HighestNumber;
    return info.HighestNumber + 1;
}

NumberStatistics computeNumberStatistics(const DbfTable &table, const TLottoInfo &info, const StatsSettings &settings)
{
    NumberStatistics out;
    out.bonusControls = info.BonusNumbers > 0 && info.GameType != 11;
    out.graph.fields = frequencyGraphFields(0);
    switch (gameKindOf(table, info)) {
    case GameKind::Lotto:
        lottoStatistics(out, table, info, settings);
        break;
    case GameKind::DailyMillions:
        dailyMillions(out, table, settings);
        break;
    case GameKind::Cards:
        cards(out, table, info, settings);
        break;
    case GameKind::None:
        break;
    }
    if (!out.error.isEmpty()) {
        const bool bonusControls = out.bonusControls;
        const QString useBonus = out.useBonusText;
        const QString error = out.error;
        out = NumberStatistics{};
        out.bonusControls = bonusControls;
        out.useBonusText = useBonus;
        out.error = error;
        out.graph.fields = frequencyGraphFields(0);
    }
    return out;
}

} // namespace tallyvane
