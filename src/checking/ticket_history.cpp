#include "checking/ticket_history.h"

#include "lottery/drawing_file.h"
#include "platform/xbase_date.h"

#include "reports/standard_header.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_report.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <limits>
#include <thread>
#include <unordered_map>

namespace tallyvane {

namespace {

constexpr int HistoryHeaderLines = 4;
constexpr std::int16_t UnknownCode = -1;   // a ticket text no drawing holds, or a skipped field
constexpr std::int16_t LongDrawnCode = -2; // a drawn text no ticket field can equal
constexpr std::int16_t NoBonusDrawn = -3;
constexpr int MaskBits = 128;
constexpr int TicketBlock = 2048;          // tickets counted together: their data stays in cache

// Texts are compared whole, so equal texts get equal codes. Ticket fields
// are at most three characters: longer drawn texts never match one.
class HistoryCodes {
public:
    std::int16_t drawn(QStringView text)
    {
        if (text.size() > 3)
            return LongDrawnCode;
        const auto [it, added] = codes_.try_emplace(key(text), std::int16_t(codes_.size()));
        return it->second;
    }
    std::int16_t ticket(QStringView text) const
    {
        if (text.size() > 3)
            return UnknownCode;
        const auto it = codes_.find(key(text));
        return it == codes_.end() ? UnknownCode : it->second;
    }
    int size() const { return int(codes_.size()); }

private:
    static quint64 key(QStringView text)
    {
        quint64 k = quint64(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            k |= quint64(text[i].unicode()) << (16 * (i + 1));
        return k;
    }
    std::unordered_map<quint64, std::int16_t> codes_;
};

// A field of a ticket line as the single check reads it: blank beyond the line's end.
QStringView historyFieldAt(const QString &line, qsizetype position, qsizetype width)
{
    if (position >= line.size())
        return {};
    return QStringView(line).mid(position, std::min(width, line.size() - position));
}

bool historyBlank(QStringView field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c == u' '; });
}

bool distinctCodes(const std::int16_t *codes, int count)
{
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < k; ++j)
            if (codes[k] >= 0 && codes[k] == codes[j])
                return false;
    return true;
}

// The tickets counted by masks, laid out for the counting loop.
struct FastBlockData {
    const std::uint64_t *lo;
    const std::uint64_t *hi;
    const std::int16_t *bonus;     // the bonus column's code
    const std::uint64_t *drawnLo;
    const std::uint64_t *drawnHi;
    const std::int16_t *lastBonus; // per drawing
    const bool *pays;
    int drawings;
};

// Drawing by drawing over a block of tickets whose masks stay in cache.
template <bool Column>
[[gnu::always_inline]] inline void countFastBlock(const FastBlockData &f, int first, int last, int *best,
                                                  int *bestDrawing, std::uint32_t *banks)
{
    for (int d = 0; d < f.drawings; ++d) {
        const std::uint64_t dlo = f.drawnLo[d];
        const std::uint64_t dhi = f.drawnHi[d];
        const std::int16_t dbonus = Column ? f.lastBonus[d] : 0;
        for (int i = first; i < last; ++i) {
            int m = std::popcount(f.lo[i] & dlo) + std::popcount(f.hi[i] & dhi);
            if constexpr (Column)
                m += int(f.bonus[i] == dbonus) & int(f.pays[m]);
            const int b = i - first;
            const bool up = m >= best[b];
            best[b] = up ? m : best[b];
            bestDrawing[b] = up ? d : bestDrawing[b];
            ++banks[(b & 3) * 256 + m];
        }
    }
}

// The popcount instruction where the processor has it.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void countFastTickets(const FastBlockData &f, bool column, int first, int last, int *best, int *bestDrawing,
                      std::uint32_t *banks)
{
    if (column)
        countFastBlock<true>(f, first, last, best, bestDrawing, banks);
    else
        countFastBlock<false>(f, first, last, best, bestDrawing, banks);
}

} // namespace

TicketMatcher::TicketMatcher(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info,
                             const QList<CheckDrawing> &drawings)
{
    const int fieldsDrawn = drawings.isEmpty() ? 0 : int(drawings.first().fields.size());
    build(header, fileLines, info, int(drawings.size()), fieldsDrawn, [&](HistoryCodes &codes) {
        for (int d = 0; d < drawings_; ++d) {
            const DrawnNumbers drawn = drawnNumbersOf(drawings[d], info, header.gameType, header.numbersPerTicket);
            for (int j = 0; j < regular_ && j < drawn.numbers.size(); ++j)
                drawnCodes_[size_t(d) * size_t(regular_) + size_t(j)] = codes.drawn(drawn.numbers[j]);
            for (int j = 0; j < bonusCount_ && j < drawn.bonuses.size(); ++j)
                bonusCodes_[size_t(d) * size_t(bonusCount_) + size_t(j)] = codes.drawn(drawn.bonuses[j]);
            if (bonusCount_ > 0 && !drawn.bonuses.isEmpty())
                lastBonus_[size_t(d)] = codes.drawn(drawn.bonuses.last());
        }
    });
}

TicketMatcher::TicketMatcher(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info,
                             const DbfTable &table, int from, int to)
{
    // Where each drawn field stands in a record (after its deletion flag).
    std::vector<int> offsets;
    std::vector<int> widths;
    for (int i = 1; i <= info.NumbersDrawn; ++i) {
        const int field = table.fieldIndex(drawingFieldName(i));
        if (field < 0)
            break;
        offsets.push_back(1 + table.fields()[field].offset);
        widths.push_back(table.fields()[field].width);
    }
    from = std::max(from, 1);
    to = std::min(to, table.count());
    const int count = std::max(0, to - from + 1);
    const int fieldsDrawn = count > 0 ? int(offsets.size()) : 0;
    build(header, fileLines, info, count, fieldsDrawn, [&](HistoryCodes &codes) {
        const bool cards = ticketLayout(header.gameType, header.numbersPerTicket).fieldWidth == 3;
        const int regular = std::min<int>(info.regularCount(), fieldsDrawn);
        const auto code = [&](QByteArrayView raw, int width, bool bonus) {
            const QString text = QString::fromLatin1(raw).leftJustified(width, u' ', true);
            return codes.drawn(bonus ? drawnBonusText(text, header.gameType, regular) : drawnRegularText(text, cards));
        };
        // The code of a stored value of one or two bytes, by whether it is a
        // bonus and its bytes, looked up in a table; wider ones (card codes)
        // in a map.
        constexpr std::int16_t NotSeen = std::numeric_limits<std::int16_t>::min();
        std::vector<std::int16_t> small(size_t(1) << 18, NotSeen);
        std::unordered_map<std::uint32_t, std::int16_t> wide;
        const auto codeOf = [&](QByteArrayView raw, int width, bool bonus) {
            if (width <= 2) {
                std::uint32_t key = std::uint32_t(bonus) << 17 | std::uint32_t(width) << 16;
                for (qsizetype k = 0; k < raw.size(); ++k)
                    key |= std::uint32_t(std::uint8_t(raw[k])) << (8 * k);
                std::int16_t &known = small[key];
                if (known == NotSeen)
                    known = code(raw, width, bonus);
                return known;
            }
            if (width > 3)
                return code(raw, width, bonus);
            std::uint32_t key = std::uint32_t(bonus) << 31 | std::uint32_t(width) << 24;
            for (qsizetype k = 0; k < raw.size(); ++k)
                key |= std::uint32_t(std::uint8_t(raw[k])) << (8 * k);
            auto it = wide.find(key);
            if (it == wide.end())
                it = wide.emplace(key, code(raw, width, bonus)).first;
            return it->second;
        };
        for (int d = 0; d < drawings_; ++d) {
            const QByteArrayView record = table.rawRecordAt(from + d);
            for (int j = 0; j < fieldsDrawn; ++j) {
                const size_t f = size_t(j);
                const bool bonus = j >= regular;
                const std::int16_t value = codeOf(record.sliced(offsets[f], widths[f]), widths[f], bonus);
                if (j < regular_)
                    drawnCodes_[size_t(d) * size_t(regular_) + f] = value;
                else if (bonus && j - regular < bonusCount_)
                    bonusCodes_[size_t(d) * size_t(bonusCount_) + size_t(j - regular)] = value;
                if (bonus && bonusCount_ > 0 && j == fieldsDrawn - 1)
                    lastBonus_[size_t(d)] = value;
            }
        }
    });
}

template <typename FillDrawings>
void TicketMatcher::build(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info,
                          int drawings, int fieldsDrawn, FillDrawings &&fillDrawings)
{
    const int t = header.gameType;
    const int n = header.numbersPerTicket;
    const TicketLayout layout = ticketLayout(t, n);
    const int width = layout.fieldWidth;
    perTicket_ = n;
    cards_ = width == 3;
    dailyMillions_ = t == 1;
    regular_ = std::min<int>({info.regularCount(), fieldsDrawn, 256});
    const bool bonusGame = info.BonusNumbers > 0 && fieldsDrawn > regular_;
    if (bonusGame)
        bonusRule_ = layout.bonusColumn ? BonusRule::Column : BonusRule::AmongNumbers;
    bonusCount_ = bonusGame ? fieldsDrawn - regular_ : 0;
    top_ = checkSummaryTop(info, t, n, fieldsDrawn);
    for (size_t m = 0; m < pays_.size() && m < info.Matches.size(); ++m)
        pays_[m] = info.Matches[m];

    HistoryCodes codes;
    drawings_ = drawings;
    drawnCodes_.resize(size_t(drawings_) * size_t(regular_));
    bonusCodes_.resize(size_t(drawings_) * size_t(bonusCount_), LongDrawnCode);
    lastBonus_.resize(size_t(drawings_), NoBonusDrawn);
    fillDrawings(codes);
    masks_ = !cards_ && !dailyMillions_ && codes.size() <= MaskBits;
    const auto setBit = [](Mask &mask, int code) {
        if (code < 0)
            return;
        (code < 64 ? mask.lo : mask.hi) |= std::uint64_t(1) << (code % 64);
    };
    if (masks_) {
        drawnMasks_.resize(size_t(drawings_));
        drawnDistinct_.resize(size_t(drawings_));
        for (size_t d = 0; d < size_t(drawings_); ++d) {
            for (size_t j = 0; j < size_t(regular_); ++j)
                setBit(drawnMasks_[d], drawnCodes_[d * size_t(regular_) + j]);
            drawnDistinct_[d] = distinctCodes(drawnCodes_.data() + d * size_t(regular_), regular_);
        }
        // The halves apart, so the count streams them.
        drawnLo_.resize(size_t(drawings_));
        drawnHi_.resize(size_t(drawings_));
        for (size_t d = 0; d < size_t(drawings_); ++d) {
            drawnLo_[d] = drawnMasks_[d].lo;
            drawnHi_[d] = drawnMasks_[d].hi;
        }
    }

    const bool allDrawnDistinct =
        std::all_of(drawnDistinct_.begin(), drawnDistinct_.end(), [](char distinct) { return distinct != 0; });
    tickets_ = int(std::max<qsizetype>(0, fileLines.size() - HistoryHeaderLines));
    ticketCodes_.resize(size_t(tickets_) * size_t(n), UnknownCode);
    ticketBonus_.resize(size_t(tickets_), UnknownCode);
    if (bonusRule_ == BonusRule::AmongNumbers)
        ticketBonusFields_.resize(size_t(tickets_) * size_t(n), UnknownCode);
    fast_.resize(size_t(tickets_), 0);
    if (masks_) {
        ticketMasks_.resize(size_t(tickets_));
        if (bonusRule_ == BonusRule::AmongNumbers)
            ticketBonusMasks_.resize(size_t(tickets_));
    }
    for (int i = 0; i < tickets_; ++i) {
        const QString &line = fileLines[HistoryHeaderLines + i];
        std::int16_t *own = ticketCodes_.data() + size_t(i) * size_t(n);
        qsizetype p = 0;
        for (int k = 0; k < n; ++k, p += width) {
            const QStringView field = historyFieldAt(line, p, width);
            // Outside the card games an empty or blank field is passed over.
            if (!cards_ && (field.isEmpty() || (field.size() == 2 && historyBlank(field))))
                continue;
            own[k] = codes.ticket(field);
        }
        if (layout.bonusColumn && !line.isEmpty())
            ticketBonus_[size_t(i)] = codes.ticket(historyFieldAt(line, p, 2));
        std::int16_t *bonusFields = nullptr;
        if (bonusRule_ == BonusRule::AmongNumbers) {
            bonusFields = ticketBonusFields_.data() + size_t(i) * size_t(n);
            for (int k = 0; k < n; ++k) {
                const QStringView field = historyFieldAt(line, qsizetype(k) * 2, 2);
                if (!field.isEmpty() && !historyBlank(field))
                    bonusFields[k] = codes.ticket(field);
            }
        }
        // Masks count a number once. Each drawn number matches one ticket
        // field, so they count exactly unless the ticket and the drawing both
        // hold a number twice, or a bonus number could match twice.
        const bool maskable = masks_ && (!bonusFields || distinctCodes(bonusFields, n));
        const bool fast = maskable && (allDrawnDistinct || distinctCodes(own, n));
        fast_[size_t(i)] = char(fast ? 2 : maskable ? 1 : 0);
        (fast ? fastTickets_ : slowTickets_).push_back(i);
        if (masks_) {
            for (int k = 0; k < n; ++k) {
                setBit(ticketMasks_[size_t(i)], own[k]);
                if (bonusFields)
                    setBit(ticketBonusMasks_[size_t(i)], bonusFields[k]);
            }
        }
    }
}

bool TicketMatcher::countsByMasks(int ticket, int drawing) const
{
    const char kind = fast_[size_t(ticket)];
    return kind == 2 || (kind == 1 && drawnDistinct_[size_t(drawing)]);
}

int TicketMatcher::matches(int ticket, int drawing) const
{
    return countsByMasks(ticket, drawing) ? fastMatches(ticket, drawing) : generalMatches(ticket, drawing);
}

int TicketMatcher::fastMatches(int ticket, int drawing) const
{
    const Mask &a = ticketMasks_[size_t(ticket)];
    const Mask &b = drawnMasks_[size_t(drawing)];
    int m = std::popcount(a.lo & b.lo) + std::popcount(a.hi & b.hi);
    if (bonusRule_ == BonusRule::Column) {
        m += int(ticketBonus_[size_t(ticket)] == lastBonus_[size_t(drawing)] && pays_[size_t(m)]);
    } else if (bonusRule_ == BonusRule::AmongNumbers) {
        const Mask &held = ticketBonusMasks_[size_t(ticket)];
        for (int j = 0; j < bonusCount_; ++j) {
            const int code = bonusCodes_[size_t(drawing) * size_t(bonusCount_) + size_t(j)];
            if (code < 0)
                continue;
            const std::uint64_t word = code < 64 ? held.lo : held.hi;
            if ((word >> (code % 64)) & 1 && m < int(pays_.size()) && pays_[size_t(m)])
                ++m;
        }
    }
    return m;
}

// The single check's loops, on codes.
int TicketMatcher::generalMatches(int ticket, int drawing) const
{
    const std::int16_t *own = ticketCodes_.data() + size_t(ticket) * size_t(perTicket_);
    const std::int16_t *drawn = drawnCodes_.data() + size_t(drawing) * size_t(regular_);
    const auto pays = [this](int m) { return m >= 0 && m < int(pays_.size()) && pays_[size_t(m)]; };
    int m = 0;
    std::array<bool, 256> used{};
    for (int k = 0; k < perTicket_; ++k) {
        const int code = own[k];
        if (cards_) {
            // Every drawn card of that value counts.
            for (int j = 0; j < regular_; ++j)
                m += drawn[j] == code;
            continue;
        }
        if (code < 0)
            continue;
        if (dailyMillions_) {
            // Each pair of fields belongs to one colour's pair of drawn numbers.
            const int pair = k * 2 / 4;
            for (int j = pair * 2; pair < 3 && j < pair * 2 + 2 && j < regular_; ++j) {
                if (!used[size_t(j)] && drawn[j] == code) {
                    ++m;
                    used[size_t(j)] = true;
                }
            }
            continue;
        }
        for (int j = 0; j < regular_; ++j) {
            if (!used[size_t(j)] && drawn[j] == code) {
                ++m;
                used[size_t(j)] = true;
                break;
            }
        }
    }
    if (bonusRule_ == BonusRule::Column) {
        if (ticketBonus_[size_t(ticket)] == lastBonus_[size_t(drawing)] && pays(m))
            ++m;
    } else if (bonusRule_ == BonusRule::AmongNumbers) {
        const std::int16_t *fields = ticketBonusFields_.data() + size_t(ticket) * size_t(perTicket_);
        for (int j = 0; j < bonusCount_; ++j) {
            const int code = bonusCodes_[size_t(drawing) * size_t(bonusCount_) + size_t(j)];
            for (int k = 0; k < perTicket_; ++k)
                if (fields[k] >= 0 && fields[k] == code && pays(m))
                    ++m;
        }
    }
    return m;
}

void TicketMatcher::tallyFast(int first, int last, Tally &tally, std::array<qint64, 256> &counts) const
{
    // The tickets' masks side by side, so the loop streams them.
    const int size = last - first;
    const auto count = static_cast<size_t>(size);
    std::vector<std::uint64_t> lo(count), hi(count);
    std::vector<std::int16_t> bonus(count);
    std::vector<int> best(count, -1), bestDrawing(count, -1);
    for (int i = 0; i < size; ++i) {
        const int ticket = fastTickets_[size_t(first + i)];
        lo[size_t(i)] = ticketMasks_[size_t(ticket)].lo;
        hi[size_t(i)] = ticketMasks_[size_t(ticket)].hi;
        bonus[size_t(i)] = ticketBonus_[size_t(ticket)];
    }
    if (bonusRule_ == BonusRule::AmongNumbers) {
        // Rare (lotto games with bonus balls and no bonus column): pair by pair.
        for (int d = 0; d < drawings_; ++d) {
            for (int i = 0; i < size; ++i) {
                const int m = fastMatches(fastTickets_[size_t(first + i)], d);
                if (m >= best[size_t(i)]) {
                    best[size_t(i)] = m;
                    bestDrawing[size_t(i)] = d;
                }
                ++counts[size_t(std::min(m, 255))];
            }
        }
    } else {
        // Four banks of counters: one would make each pair wait for the last.
        std::vector<std::uint32_t> banks(4 * 256);
        const FastBlockData data{lo.data(),       hi.data(),         bonus.data(), drawnLo_.data(),
                                 drawnHi_.data(), lastBonus_.data(), pays_.data(), drawings_};
        countFastTickets(data, bonusRule_ == BonusRule::Column, 0, size, best.data(), bestDrawing.data(),
                         banks.data());
        for (size_t b = 0; b < 4; ++b)
            for (size_t m = 0; m < 256; ++m)
                counts[m] += banks[b * 256 + m];
    }
    for (int i = 0; i < size; ++i) {
        const size_t ticket = size_t(fastTickets_[size_t(first + i)]);
        tally.best[ticket] = best[size_t(i)];
        tally.bestDrawing[ticket] = bestDrawing[size_t(i)];
    }
}

void TicketMatcher::tallyGeneral(int first, int last, Tally &tally, std::array<qint64, 256> &counts) const
{
    for (int i = first; i < last; ++i) {
        const int ticket = slowTickets_[size_t(i)];
        int &best = tally.best[size_t(ticket)];
        int &bestDrawing = tally.bestDrawing[size_t(ticket)];
        for (int d = 0; d < drawings_; ++d) {
            const int m = matches(ticket, d);
            if (m >= best) {
                best = m;
                bestDrawing = d;
            }
            ++counts[size_t(std::min(m, 255))];
        }
    }
}

TicketMatcher::Tally TicketMatcher::tally(const Progress &progress) const
{
    Tally tally;
    tally.best.assign(size_t(tickets_), -1);
    tally.bestDrawing.assign(size_t(tickets_), -1);

    // The work in pieces: blocks of tickets counted by masks, then smaller
    // steps of the slower general path so the progress keeps moving.
    struct Piece {
        bool fast;
        int first, last;
    };
    std::vector<Piece> pieces;
    // At least eight pieces where there are tickets enough, so that two
    // threads share a few tickets against many drawings (keno) evenly too.
    const int fastCount = int(fastTickets_.size());
    const int block = std::clamp((fastCount + 7) / 8, 64, TicketBlock);
    for (int first = 0; first < fastCount; first += block)
        pieces.push_back({true, first, std::min(first + block, fastCount)});
    const int slowCount = int(slowTickets_.size());
    const int step = std::max(1, TicketBlock / std::max(1, perTicket_ * 4));
    for (int first = 0; first < slowCount; first += step)
        pieces.push_back({false, first, std::min(first + step, slowCount)});

    // Each piece writes the best of its own tickets only, and counts into
    // the counters of the thread that took it, so the threads share nothing
    // but the next piece to take and the pairs done.
    std::atomic<size_t> next{0};
    std::atomic<qint64> done{0};
    std::atomic<bool> stop{false};
    const auto work = [&](std::array<qint64, 256> &counts, const std::function<bool()> &afterPiece) {
        for (size_t i = next++; i < pieces.size() && !stop; i = next++) {
            const Piece &piece = pieces[i];
            if (piece.fast)
                tallyFast(piece.first, piece.last, tally, counts);
            else
                tallyGeneral(piece.first, piece.last, tally, counts);
            done += qint64(piece.last - piece.first) * drawings_;
            if (!afterPiece())
                stop = true;
        }
    };

    std::array<qint64, 256> counts{};
    std::array<qint64, 256> helperCounts{};
    const qint64 total = qint64(tickets_) * drawings_;
    // Only the calling thread talks to the progress callback (a window's
    // progress dialog lives on it); a second thread helps on a large count.
    const bool helped = pieces.size() > 1 && total >= qint64(1) << 20 && std::thread::hardware_concurrency() > 1;
    std::thread helper;
    if (helped)
        helper = std::thread([&] { work(helperCounts, [] { return true; }); });
    work(counts, [&] { return !progress || progress(done.load(), total); });
    if (helper.joinable())
        helper.join();
    if (stop) {
        tally.cancelled = true;
        return tally;
    }
    // The helper's last pieces may finish after the caller's: the callback
    // hears the end once everything is counted.
    if (helped && progress && !progress(total, total)) {
        tally.cancelled = true;
        return tally;
    }
    for (size_t m = 0; m <= size_t(MostCountedMatches); ++m)
        tally.counts[m] = counts[m] + helperCounts[m];
    return tally;
}

QString historyCaption(const QString &fileName, const QString &firstDate, const QString &lastDate)
{
    return checkCaption(fileName, firstDate + QStringLiteral(" to ") + lastDate);
}

HistoryCheck checkTicketHistory(const QString &path, const TLottoInfo &info, const DbfTable &table, int from, int to,
                                const TicketMatcher::Progress &progress)
{
    const QStringList fileLines = readTicketLines(path);
    const TicketHeader header = ticketHeaderOf(path, fileLines);
    HistoryCheck check;
    check.from = std::max(1, from);
    check.to = std::min(to, table.count());
    const int drawings = std::max(0, check.to - check.from + 1);
    // Only the dates a line names are read (a million keno drawings, a few
    // thousand best dates).
    QHash<int, QString> dates;
    const int dateField = table.fieldIndex(u"DRAWDATE");
    const auto dateAt = [&](int position) {
        auto it = dates.find(position);
        if (it == dates.end())
            it = dates.insert(position, dateField < 0 ? QString()
                                                      : americanDateText(table.rawFieldAt(position, dateField)));
        return *it;
    };
    if (drawings > 0) {
        check.firstDate = dateAt(check.from);
        check.lastDate = dateAt(check.to);
    }
    check.caption = historyCaption(QFileInfo(path).fileName(), check.firstDate, check.lastDate);

    const TicketMatcher matcher(header, fileLines, info, table, check.from, check.to);
    const TicketMatcher::Tally tally = matcher.tally(progress);
    if (tally.cancelled) {
        check.cancelled = true;
        return check;
    }
    check.counts = tally.counts;
    const int tickets = matcher.ticketCount();
    check.lines.reserve(tickets);
    check.best.reserve(tickets);
    check.bestPositions.reserve(tickets);
    for (int i = 0; i < tickets && drawings > 0; ++i) {
        const int best = tally.best[size_t(i)];
        const int drawing = tally.bestDrawing[size_t(i)];
        check.lines.append(QStringLiteral("%1. best %2 on %3")
                               .arg(i + 1, 5, 10, QLatin1Char('0'))
                               .arg(best)
                               .arg(dateAt(check.from + drawing)));
        check.best.append(best);
        check.bestPositions.append(check.from + drawing);
    }
    for (int m = matcher.summaryTop(); m >= 0; --m)
        check.summary.append(QStringLiteral("Match %1: %2").arg(m).arg(check.counts[size_t(m)]));
    return check;
}

QList<int> historyTicketsWithAtLeast(const HistoryCheck &check, int minimum)
{
    QList<int> tickets;
    for (qsizetype i = 0; i < check.best.size(); ++i)
        if (check.best[i] >= minimum)
            tickets.append(int(i));
    return tickets;
}

QStringList historyLinesWithAtLeast(const HistoryCheck &check, int minimum)
{
    QStringList lines;
    for (int ticket : historyTicketsWithAtLeast(check, minimum))
        lines.append(check.lines[ticket]);
    return lines;
}

} // namespace tallyvane
