#include "trends/trend_items.h"

#include "lottery/drawing_file.h"
#include "platform/dbf_table.h"
#include "stats/card_codes.h"

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int DailyMillionsNumbers = 21;
constexpr int DailyMillionsFields = 6;
const char ColourLetters[] = {'R', 'W', 'B'};

std::array<int16_t, MaxCountedNumber + 1> noRows()
{
    std::array<int16_t, MaxCountedNumber + 1> rows;
    rows.fill(-1);
    return rows;
}

void readNumbers(TrendItems &items, const DbfTable &table, const TLottoInfo &info, int bonusOption, int count)
{
    const CountingRange range = countingRange(info, bonusOption);
    items.useBonusText = range.useBonusText;
    items.bonusControls = info.BonusNumbers > 0 && info.GameType != 11;
    CountedRead read = readCountedDrawings(table, range.firstPick, range.lastPick, count);
    if (read.invalid) {
        items.invalid = read.invalid;
        return;
    }
    items.drawings = std::move(read.drawings);

    const int lowest = std::clamp<int>(info.LowestNumber, 0, MaxCountedNumber);
    std::array<int16_t, MaxCountedNumber + 1> rows = noRows();
    for (int n = lowest; n <= range.maxNumber; ++n) {
        rows[size_t(n)] = int16_t(items.rowItems.size());
        items.rowItems.append(twoDigits(n));
        items.graphTexts.append(QString::number(n));
    }
    const int regular = info.NumbersDrawn - info.BonusNumbers;
    for (int f = 0; f < items.drawings.fields; ++f) {
        items.rowOf.push_back(rows);
        items.bonusField.push_back(range.firstPick + f > regular);
    }
}

void readColours(TrendItems &items, const DbfTable &table, int count)
{
    items.wideItems = true;
    CountedRead read = readCountedDrawings(table, 1, DailyMillionsFields, count);
    if (read.invalid) {
        items.invalid = read.invalid;
        return;
    }
    items.drawings = std::move(read.drawings);
    // Rows number by number, each red, white, blue; P1 and P2 are red, P3
    // and P4 white, P5 and P6 blue.
    for (int n = 1; n <= DailyMillionsNumbers; ++n) {
        for (char letter : ColourLetters) {
            items.rowItems.append(twoDigits(n) + QLatin1Char(letter));
            items.graphTexts.append(QString::number(n) + QLatin1Char(letter));
        }
    }
    for (int f = 0; f < items.drawings.fields; ++f) {
        std::array<int16_t, MaxCountedNumber + 1> rows = noRows();
        for (int n = 1; n <= DailyMillionsNumbers; ++n)
            rows[size_t(n)] = int16_t((n - 1) * 3 + f / 2);
        items.rowOf.push_back(rows);
        items.bonusField.push_back(false);
    }
}

void readCards(TrendItems &items, const DbfTable &table, const TLottoInfo &info, int count)
{
    items.wideItems = true;
    const QList<int> all = drawingFieldIndexes(table);
    const QList<int> fields =
        all.mid(0, std::clamp<qsizetype>(info.NumbersDrawn, 0, std::min<qsizetype>(all.size(), CardFieldsAtMost)));
    CountedDrawings &drawings = items.drawings;
    drawings.total = table.count();
    drawings.newestPosition = drawings.total;
    drawings.drawings = std::clamp(count, 0, drawings.total);
    drawings.fields = int(fields.size());
    drawings.values.resize(size_t(drawings.drawings) * size_t(drawings.fields));
    CardReader reader;
    int8_t *out = drawings.values.data();
    for (int i = 1; i <= drawings.drawings; ++i)
        for (int field : fields)
            *out++ = int8_t(reader.idOf(table.rawFieldAt(drawings.positionOf(i), field)));

    // Rows rank by rank, each in the suit order C, D, H, S.
    std::array<int16_t, MaxCountedNumber + 1> rows = noRows();
    for (int rank = 1; rank <= CardRanks; ++rank) {
        for (int suit = 0; suit < CardSuits; ++suit) {
            const int id = cardId(suit, rank);
            rows[size_t(id)] = int16_t(items.rowItems.size());
            items.rowItems.append(cardItemText(id));
            items.graphTexts.append(cardGraphText(id));
        }
    }
    items.rowOf.assign(size_t(drawings.fields), rows);
    items.bonusField.assign(size_t(drawings.fields), false);
}

} // namespace

TrendItems readTrendItems(const DbfTable &table, const TLottoInfo &info, int bonusOption, int count)
{
    TrendItems items;
    switch (gameKindOf(table, info)) {
    case GameKind::Lotto:
        readNumbers(items, table, info, bonusOption, count);
        break;
    case GameKind::DailyMillions:
        readColours(items, table, count);
        break;
    case GameKind::Cards:
        readCards(items, table, info, count);
        break;
    case GameKind::None:
        break;
    }
    return items;
}

} // namespace tallyvane
