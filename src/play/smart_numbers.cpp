#include "play/smart_numbers.h"

#include "lottery/drawing_file.h"
#include "lottery/game_catalog.h"
#include "platform/dbf_table.h"
#include "play/number_draws.h"
#include "tickets/ticket_file.h"
#include "play/ticket_making.h"
#include "wheels/wheel_file.h"
#include "stats/counted_drawings.h"
#include "stats/number_stats.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tallyvane {

namespace {

constexpr int GameTypeKeno = 3;
constexpr int GameTypePickMidday = 6;
constexpr int GameTypeTriState = 10;
constexpr int LuckyDayFirstAtMost = 12;
constexpr int LuckyDaySecondAtMost = 31;

// The back-test: for each of the newest drawings, oldest first, how many of
// its numbers were hot, prior, cold and due just before it.
void backTest(SmartAnalysis &out, const CountedDrawings &drawings, int examined, int hotCutoff)
{
    const int k = drawings.fields;
    if (examined < 1 || k < 1) {
        out.examined = 0;
        return;
    }
    out.examined = examined;
    const int read = drawings.drawings;

    // The frequency table runs on over the whole test and is never cleared:
    // it starts with the examined drawings and each drawing adds itself again.
    std::array<long long, MaxCountedNumber + 1> frequency{};
    long long highest = 0;
    const auto count = [&](int drawing) {
        for (int f = 0; f < k; ++f) {
            const int v = drawings.value(drawing, f);
            highest = std::max(highest, ++frequency[size_t(v)]);
        }
    };
    for (int i = 1; i <= examined; ++i)
        count(i);

    // The numbers of the hotCutoff drawings before the one tested, kept as
    // the test moves one drawing newer.
    std::array<int, MaxCountedNumber + 1> window{};
    const auto addToWindow = [&](int drawing, int step) {
        if (drawing < 1 || drawing > read)
            return;
        for (int f = 0; f < k; ++f)
            window[size_t(drawings.value(drawing, f))] += step;
    };
    for (int d = examined + 1; d <= examined + hotCutoff; ++d)
        addToWindow(d, 1);

    std::array<long long, SmartCategories> totals{};
    for (int i = examined; i >= 1; --i) {
        int hot = 0;
        int prior = 0;
        std::vector<int> notHot;
        for (int f = 0; f < k; ++f) {
            const int v = drawings.value(i, f);
            if (window[size_t(v)] > 0)
                ++hot;
            else
                notHot.push_back(v);
            if (i + 1 <= read) {
                for (int g = 0; g < k; ++g) {
                    if (drawings.value(i + 1, g) == v) {
                        ++prior;
                        break;
                    }
                }
            }
        }
        count(i);
        int due = 0;
        for (int v : notHot)
            if (frequency[size_t(v)] - 1 >= (3 * highest) / 4)
                ++due;
        // Without a hot window no number is hot, while the previous
        // drawing's numbers still count as prior.
        hot = std::max(0, hot - prior);
        const int cold = k - hot - prior - due;
        totals[HotCategory] += hot;
        totals[PriorCategory] += prior;
        totals[ColdCategory] += cold;
        totals[DueCategory] += due;

        addToWindow(i, 1);
        addToWindow(i + hotCutoff, -1);
    }
    for (int c = 0; c < SmartCategories; ++c)
        out.shares[size_t(c)] = double(totals[size_t(c)]) / examined / k;
}

// The most frequent bonus value of the newest drawingCutoff drawings, the
// lowest of equals; Tri-State's card ranks count as 1 to 5.
QString bonusSuggestion(const DbfTable &table, const TLottoInfo &info, int drawingCutoff)
{
    static const char *const Ranks[] = {"10", "J", "Q", "K", "A"};
    const bool ranks = info.GameType == GameTypeTriState;
    const int highest = std::clamp<int>(info.HighestBonus, 1, MaxCountedNumber);
    std::vector<int> counts(size_t(highest) + 1);
    const QList<int> fields = drawingFieldIndexes(table);
    const int total = table.count();
    const int drawings = std::clamp(drawingCutoff, 0, total);
    for (int i = 0; i < drawings; ++i) {
        const int position = total - i;
        for (int p = info.regularCount() + 1; p <= info.NumbersDrawn && p <= fields.size(); ++p) {
            const QByteArrayView text = trimmedField(table.rawFieldAt(position, fields[p - 1]));
            int value = 0;
            if (ranks) {
                for (int r = 0; r < 5; ++r)
                    if (text == QByteArrayView(Ranks[r]))
                        value = r + 1;
            } else {
                bool ok = false;
                value = QByteArray(text.data(), text.size()).toInt(&ok);
                if (!ok)
                    value = 0;
            }
            if (value >= 1 && value <= highest)
                ++counts[size_t(value)];
        }
    }
    int best = 1;
    for (int v = 1; v <= highest; ++v)
        if (counts[size_t(v)] > counts[size_t(best)])
            best = v;
    if (ranks)
        return best == 1 ? QStringLiteral("10") : QStringLiteral("0") + QLatin1String(best <= 5 ? Ranks[best - 1] : "");
    return twoDigits(best);
}

// Tickets' numbers as their entries write them.
void appendNumber(QString &entry, const QString &number)
{
    entry += number;
    entry += u' ';
}

// The same ticket with its numbers ascending; `numbers` are the entry's
// texts, sorted by their values without reading the texts again.
QString sortedEntry(int ticket, const QStringList &numbers, std::vector<std::pair<int, int>> &order)
{
    order.clear();
    for (int i = 0; i < int(numbers.size()); ++i)
        order.emplace_back(numbers[i].toInt(), i);
    std::sort(order.begin(), order.end());
    QString entry = entryNumber(ticket);
    for (const auto &[value, i] : order)
        appendNumber(entry, numbers[i]);
    return entry;
}

// The first `count` different entries of a list.
QStringList firstDifferent(const QStringList &list, int count)
{
    QStringList out;
    for (const QString &entry : list) {
        if (int(out.size()) >= count)
            break;
        if (!out.contains(entry))
            out.append(entry);
    }
    return out;
}

} // namespace

QString categoryName(int category)
{
    static const char *const Names[] = {"Hot", "Prior", "Cold", "Due"};
    return QLatin1String(Names[std::clamp(category, 0, SmartCategories - 1)]);
}

bool smartBonusColumn(const TLottoInfo &info)
{
    return ticketLayout(info.GameType, info.regularCount()).bonusColumn;
}

bool isDigitGame(const TLottoInfo &info)
{
    return info.GameType == kGameTypePick34Daily || info.GameType == GameTypePickMidday;
}

int ownTicketNumbers(const TLottoInfo &info)
{
    return info.GameType == GameTypeKeno ? 10 : info.regularCount();
}

SmartAnalysis analyseSmartNumbers(const DbfTable &table, const TLottoInfo &info, const SmartSettings &settings)
{
    SmartAnalysis out;
    const int k = std::clamp<int>(info.regularCount(), 0, MaxDrawingFields);
    const int total = table.count();
    const int hotCutoff = std::max(settings.hotNumberCutoff, 0);
    int examined = std::min(settings.drawingCutoff, total - hotCutoff);
    if (examined == 0)
        examined = 1;
    const GameKind kind = gameKindOf(table, info);
    const bool backTested = !isCardGame(info.GameType) && kind != GameKind::Cards && kind != GameKind::None;

    if (backTested) {
        // Each tested drawing needs the hot window before it, and at least the
        // drawing right before it for its prior numbers.
        const int needed = std::max(settings.drawingCutoff, examined > 0 ? examined + std::max(hotCutoff, 1) : 0);
        const CountedRead read = readCountedDrawings(table, 1, k, needed);
        if (read.invalid) {
            out.error = read.invalid->message();
            return out;
        }
        const CountedDrawings &drawings = read.drawings;
        backTest(out, drawings, std::min(examined, drawings.drawings), hotCutoff);

        const StatsSettings stats{settings.drawingCutoff, settings.hotNumberCutoff, RegularOnly};
        if (kind == GameKind::DailyMillions) {
            out.available = dailyMillionsCategoryCounts(drawings, stats);
        } else {
            const int lowest = firstFieldWidth(table) == 1 ? 0 : 1;
            const NumberCategories categories = classifyNumbers(drawings, info.HighestNumber, lowest, stats);
            for (int n : categories.hot) {
                int inNewest = 0;
                for (int f = 0; f < drawings.fields && drawings.drawings > 0; ++f)
                    if (drawings.value(1, f) == n)
                        ++inNewest;
                if (inNewest == 0)
                    out.lists[HotCategory].append(twoDigits(n));
                for (int i = 0; i < inNewest; ++i)
                    out.lists[PriorCategory].append(twoDigits(n));
            }
            for (int n : categories.cold)
                out.lists[categories.due[size_t(n)] ? DueCategory : ColdCategory].append(twoDigits(n));
            for (int c = 0; c < SmartCategories; ++c)
                out.available[size_t(c)] = int(out.lists[size_t(c)].size());
        }
    }
    if (smartBonusColumn(info))
        out.bonusSuggestion = bonusSuggestion(table, info, settings.drawingCutoff);
    return out;
}

QString percentText(double share)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4.1f", share * 100.0);
    return QString::fromLatin1(buffer);
}

int roundedShare(double share, int count)
{
    return int(std::nearbyint(share * count)); // the default rounding mode takes halves to even
}

void balanceCounts(CategoryCounts &boxes, const CategoryCounts &available, int wanted)
{
    const auto total = [&boxes] { return boxes[0] + boxes[1] + boxes[2] + boxes[3]; };
    for (int c : {DueCategory, HotCategory, PriorCategory, ColdCategory})
        if (total() < wanted && boxes[size_t(c)] < available[size_t(c)])
            ++boxes[size_t(c)];
    for (int c : {HotCategory, PriorCategory, ColdCategory, DueCategory})
        if (total() > wanted && boxes[size_t(c)] > 0)
            --boxes[size_t(c)];
}

CategoryCounts roundedShares(const SmartAnalysis &analysis, int numbers)
{
    CategoryCounts boxes{};
    for (int c = 0; c < SmartCategories; ++c)
        boxes[size_t(c)] = roundedShare(analysis.shares[size_t(c)], numbers);
    return boxes;
}

void lowerToAvailable(CategoryCounts &boxes, const SmartAnalysis &analysis)
{
    for (int c = 0; c < SmartCategories; ++c)
        boxes[size_t(c)] = std::min(boxes[size_t(c)], analysis.available[size_t(c)]);
}

CategoryCounts ownTicketRecommendation(const SmartAnalysis &analysis, int numbers)
{
    CategoryCounts boxes = roundedShares(analysis, numbers);
    lowerToAvailable(boxes, analysis);
    balanceCounts(boxes, analysis.available, numbers);
    return boxes;
}

void applyDigitPriorRule(CategoryCounts &boxes, const SmartAnalysis &analysis, const TLottoInfo &info)
{
    if (!isDigitGame(info))
        return;
    const QStringList newest = analysis.lists[PriorCategory].mid(0, std::max<int>(info.NumbersDrawn, 0));
    const int different = int(firstDifferent(newest, INT_MAX).size());
    if (different < boxes[PriorCategory]) {
        boxes[HotCategory] += boxes[PriorCategory] - different;
        boxes[PriorCategory] = different;
    }
}

CategoryCounts wheelRecommendation(const SmartAnalysis &analysis, const TLottoInfo &info, int numbers)
{
    CategoryCounts boxes = roundedShares(analysis, numbers);
    lowerToAvailable(boxes, analysis);
    balanceCounts(boxes, analysis.available, numbers);
    applyDigitPriorRule(boxes, analysis, info);
    return boxes;
}

QString tooManyInCategoryMessage(int category)
{
    return QStringLiteral("You have entered a value greater than the number of %1 numbers that are available.")
        .arg(categoryName(category));
}

QStringList wheelNumbersOf(const SmartAnalysis &analysis, const TLottoInfo &info, int category, int count)
{
    const QStringList &list = analysis.lists[size_t(std::clamp(category, 0, SmartCategories - 1))];
    if (count <= 0)
        return {};
    if (category == PriorCategory && isDigitGame(info))
        return firstDifferent(list, count);
    return list.mid(0, count);
}

QString wheelCategoryLabel(const SmartAnalysis &analysis, const TLottoInfo &info, int category, int count)
{
    QString label;
    for (const QString &number : wheelNumbersOf(analysis, info, category, count))
        appendNumber(label, number);
    return label;
}

QString smartTotalMessage(int total, int numbers, bool wheel)
{
    if (total < numbers)
        return QStringLiteral("You must select a minimum of %1 numbers.").arg(numbers);
    if (total > numbers) {
        return wheel ? QStringLiteral("You have selected more numbers than are in the wheel. You must select only %1 "
                                      "numbers.")
                           .arg(numbers)
                     : QStringLiteral("You have selected too many numbers. You must select only %1 numbers.")
                           .arg(numbers);
    }
    return {};
}

QString notEnoughNumbersMessage(int category)
{
    return QStringLiteral("Not enough numbers in the %1 list to make these tickets.").arg(categoryName(category));
}

SmartTickets makeOwnTickets(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes,
                            int tickets, const QString &bonusText, NumberDraws &draws)
{
    SmartTickets out;
    if (info.GameType == kGameTypeDailyMillions) {
        out.error = DailyMillionsSmartMessage;
        return out;
    }
    const bool digits = isDigitGame(info);
    const bool luckyDay = info.GameType == kGameTypeLuckyDay;
    const bool bonus = ticketLayout(info.GameType, ownTicketNumbers(info)).bonusColumn;
    const QString bonusSuffix = QStringLiteral(" ") + bonusField(bonusText);

    std::array<std::vector<int>, SmartCategories> values;
    for (int c = 0; c < SmartCategories; ++c)
        for (const QString &entry : analysis.lists[size_t(c)])
            values[size_t(c)].push_back(entry.toInt());

    out.entries.reserve(std::max(tickets, 0));
    out.sortedEntries.reserve(std::max(tickets, 0));
    QStringList picked;
    std::vector<char> taken;
    std::vector<std::pair<int, int>> order;
    for (int t = 1; t <= tickets; ++t) {
        QString entry = entryNumber(t);
        picked.clear();
        for (int c = 0; c < SmartCategories; ++c) {
            const std::vector<int> &pool = values[size_t(c)];
            const int size = int(pool.size());
            taken.assign(size_t(size) + 1, 0);
            int takenCount = 0;
            for (int pick = 0; pick < boxes[size_t(c)]; ++pick) {
                const int place = int(picked.size());
                const int atMost = !luckyDay      ? INT_MAX
                                   : place == 0   ? LuckyDayFirstAtMost
                                   : place == 1   ? LuckyDaySecondAtMost
                                                  : INT_MAX;
                // A pick that cannot succeed would draw for ever.
                bool possible = size > 0 && (digits || takenCount < size);
                if (possible && atMost != INT_MAX) {
                    possible = false;
                    for (int p = 1; p <= size && !possible; ++p)
                        possible = (digits || !taken[size_t(p)]) && pool[size_t(p - 1)] <= atMost;
                }
                if (!possible)
                    return SmartTickets{{}, {}, notEnoughNumbersMessage(c)};
                int position = 0;
                do {
                    position = draws.draw(size + 1);
                } while (position == 0 || (!digits && taken[size_t(position)]) || pool[size_t(position - 1)] > atMost);
                if (!digits) {
                    taken[size_t(position)] = 1;
                    ++takenCount;
                }
                const QString &number = analysis.lists[size_t(c)][position - 1];
                appendNumber(entry, number);
                picked.append(number);
            }
        }
        QString sorted = sortedEntry(t, picked, order);
        if (bonus) {
            entry += bonusSuffix;
            sorted += bonusSuffix;
        }
        out.entries.append(entry);
        out.sortedEntries.append(sorted);
    }
    return out;
}

QStringList smartPlayedNumbers(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes)
{
    QStringList played;
    for (int c = 0; c < SmartCategories; ++c)
        played += wheelNumbersOf(analysis, info, c, boxes[size_t(c)]);
    return played;
}

QString playedNumbersLabel(const QStringList &played)
{
    std::vector<int> numbers;
    for (const QString &number : played)
        numbers.push_back(number.toInt());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QString label;
    for (int n : numbers)
        label += QString::number(n) + u' ';
    return label;
}

SmartTickets makeWheelTickets(const SmartAnalysis &analysis, const TLottoInfo &info, const CategoryCounts &boxes,
                              const Wheel &wheel, const QString &bonusText)
{
    SmartTickets out;
    if (info.GameType == kGameTypeDailyMillions)
        return SmartTickets{{}, {}, DailyMillionsSmartMessage};
    for (int c = 0; c < SmartCategories; ++c)
        if (int(wheelNumbersOf(analysis, info, c, boxes[size_t(c)]).size()) < boxes[size_t(c)])
            return SmartTickets{{}, {}, notEnoughNumbersMessage(c)};
    QList<QStringList> tickets;
    try {
        tickets = applyWheel(wheel, smartPlayedNumbers(analysis, info, boxes));
    } catch (const WheelError &error) {
        out.error = QString::fromStdString(error.what());
        return out;
    }
    const bool bonus = wheelTicketsHaveBonus(info);
    const QString bonusSuffix = QStringLiteral(" ") + bonusField(bonusText);
    out.entries.reserve(tickets.size());
    out.sortedEntries.reserve(tickets.size());
    int t = 0;
    std::vector<std::pair<int, int>> order;
    for (const QStringList &numbers : tickets) {
        ++t;
        QString entry = entryNumber(t);
        for (const QString &number : numbers)
            appendNumber(entry, number);
        QString sorted = sortedEntry(t, numbers, order);
        if (bonus && !numbers.isEmpty()) {
            entry += bonusSuffix;
            sorted += bonusSuffix;
        }
        out.entries.append(entry);
        out.sortedEntries.append(sorted);
    }
    return out;
}

} // namespace tallyvane
