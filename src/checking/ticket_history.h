#pragma once

#include "checking/ticket_check.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tallyvane {

class DbfTable;

// Counts the matches of every ticket of a file against a list of drawings
// exactly as checkTickets counts them against each one. Every drawn text and
// every ticket field is turned into an integer code once (equal texts, equal
// codes), so a pair is counted on integers. Outside the card games and Daily
// Millions, with at most 128 texts drawn, a ticket's numbers are a 128-bit
// mask and its regular matches a popcount of the mask and the drawing's,
// unless both hold a number twice; the bonus rules are added on top.
class TicketMatcher {
public:
    // `fileLines`: the ticket file's lines, header included (readTicketLines).
    TicketMatcher(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info,
                  const QList<CheckDrawing> &drawings);
    // The same for the drawings `from` to `to` (1 = oldest) of a drawing
    // table, read as checkDrawingAt reads them; each different stored value
    // is made a text once (a million keno drawings hold 80).
    TicketMatcher(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info,
                  const DbfTable &table, int from, int to);

    int ticketCount() const { return tickets_; }
    int drawingCount() const { return drawings_; }
    // The count checkTickets gives ticket `ticket` (0-based, file order)
    // against drawing `drawing` (0-based in the list).
    int matches(int ticket, int drawing) const;
    // Whether that pair is counted by masks.
    bool countsByMasks(int ticket, int drawing) const;
    // The highest count the summary lists.
    int summaryTop() const { return top_; }

    struct Tally {
        std::vector<int> best;            // per ticket, -1 before any drawing
        std::vector<int> bestDrawing;     // the newest drawing (0-based) reaching it
        std::array<qint64, MostCountedMatches + 1> counts{};
        bool cancelled = false;
    };
    // Every ticket against every drawing. `progress(done, total)` is told the
    // pairs counted now and then; returning false stops the count.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    Tally tally(const Progress &progress = {}) const;

private:
    // Everything but the drawings' codes, which `fillDrawings` puts into
    // drawnCodes_, bonusCodes_ and lastBonus_ once they are sized.
    template <typename FillDrawings>
    void build(const TicketHeader &header, const QStringList &fileLines, const TLottoInfo &info, int drawings,
               int fieldsDrawn, FillDrawings &&fillDrawings);

    struct Mask {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
    };
    enum class BonusRule { None, Column, AmongNumbers };

    int generalMatches(int ticket, int drawing) const;
    int fastMatches(int ticket, int drawing) const;
    void tallyFast(int first, int last, Tally &tally, std::array<qint64, 256> &counts) const;
    void tallyGeneral(int first, int last, Tally &tally, std::array<qint64, 256> &counts) const;

    int tickets_ = 0;
    int drawings_ = 0;
    int perTicket_ = 0;
    int regular_ = 0;   // regular numbers a drawing has
    int bonusCount_ = 0;
    bool cards_ = false;
    bool dailyMillions_ = false;
    bool masks_ = false; // at most 128 distinct drawn texts
    BonusRule bonusRule_ = BonusRule::None;
    int top_ = 0;
    std::array<bool, 256> pays_{}; // a bonus hit adds a match at this count

    // Tickets: codes of the regular fields (-1 never matches), the bonus
    // column's code, the codes of the fields a bonus number may match.
    std::vector<std::int16_t> ticketCodes_;
    std::vector<std::int16_t> ticketBonus_;
    std::vector<std::int16_t> ticketBonusFields_;
    std::vector<Mask> ticketMasks_;
    std::vector<Mask> ticketBonusMasks_;
    std::vector<char> fast_;          // 2: by masks, 1: against drawings without a repeat, 0: never
    std::vector<int> fastTickets_;
    std::vector<int> slowTickets_;
    // Drawings: regular codes, bonus codes, the last bonus's code, the mask.
    std::vector<std::int16_t> drawnCodes_;
    std::vector<std::int16_t> bonusCodes_;
    std::vector<std::int16_t> lastBonus_;
    std::vector<Mask> drawnMasks_;
    std::vector<std::uint64_t> drawnLo_;
    std::vector<std::uint64_t> drawnHi_;
    std::vector<char> drawnDistinct_;
};

// Every ticket of a file checked against every drawing from `from` to `to`
// (1 = oldest, in the table's date order, as checkDrawingAt reads them).
struct HistoryCheck {
    QString caption;     // "Check Tickets (PB.TIC) with 01/02/2024 to 06/30/2025"
    QString firstDate;   // of drawing `from`
    QString lastDate;    // of drawing `to`
    int from = 0;
    int to = 0;
    // One line a ticket in file order: "00001. best 4 on 03/05/2024", the
    // date of the newest drawing in the range where it reached that count.
    QStringList lines;
    QList<int> best;
    QList<int> bestPositions;  // that drawing's position (1 = oldest)
    // Pairs of ticket and drawing reaching each count, as checkTickets counts.
    std::array<qint64, MostCountedMatches + 1> counts{};
    QStringList summary;  // "Match 6: 0" down to "Match 0: 91234"
    bool cancelled = false; // stopped by the progress callback; nothing else is filled
};

// Reads the ticket file at `path` and checks it; `from` and `to` must lie in
// 1..table.count(), from <= to. Throws TicketError as checkTickets does.
HistoryCheck checkTicketHistory(const QString &path, const TLottoInfo &info, const DbfTable &table, int from, int to,
                                const TicketMatcher::Progress &progress = {});

// "Check Tickets (PB.TIC) with 01/02/2024 to 06/30/2025"
QString historyCaption(const QString &fileName, const QString &firstDate, const QString &lastDate);

// The tickets (0-based, file order) whose best count is at least `minimum`,
// and their lines.
QList<int> historyTicketsWithAtLeast(const HistoryCheck &check, int minimum);
QStringList historyLinesWithAtLeast(const HistoryCheck &check, int minimum);

// The printed range check: the standard header, a title naming the range,
// the lines given (all, or those of a minimum) and the summary.
inline const QString HistoryReportName = QStringLiteral("Print Ticket History");
struct HistoryReportInput {
    QString firstDate;
    QString lastDate;
    QString description;  // of the game
    int drawings = 0;     // in the range
    QStringList lines;
    QStringList summary;
};
HistoryReportInput historyReportInput(const HistoryCheck &check, const TLottoInfo &info, const QStringList &lines);
Report historyReport(const HistoryReportInput &input, QDate today = {});

} // namespace tallyvane
