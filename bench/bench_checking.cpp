// Speed of Check Tickets on the largest ticket file there can be: 99,999
// Powerball tickets checked against one drawing, as Next does (the file read
// again, every line built, the counts and the summary), and the minimum
// filter over the checked lines; the same tickets checked against a whole
// Powerball history of 3,245 drawings; and keno tickets against a million
// keno drawings.
// Run: build/release/bench/tallyvane_bench_checking

#include "checking/ticket_check.h"
#include "checking/ticket_history.h"
#include "simulated_game.h"
#include "tickets/ticket_file.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tallyvane;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("BIG.TIC"));
    TLottoInfo info;
    CheckDrawing drawing{QStringLiteral("01/02/2024"), {"05", "12", "30", "40", "45", "07"}};

    Fixture()
    {
        info.GameType = 8;
        info.Description = QStringLiteral("Powerball");
        info.NumbersDrawn = 6;
        info.BonusNumbers = 1;
        info.HighestNumber = 49;
        info.HighestBonus = 42;
        info.Matches = {true, true, true, true, true, true, false};
        TicketFile file;
        file.numbersPerTicket = 5;
        file.gameType = 8;
        file.gameName = info.Description;
        QRandomGenerator random(7);
        for (int i = 0; i < MostTickets; ++i) {
            Ticket ticket;
            for (int k = 0; k < 5; ++k)
                ticket.fields << QStringLiteral("%1").arg(random.bounded(1, 50), 2, 10, QLatin1Char('0'));
            ticket.bonus = QStringLiteral("%1").arg(random.bounded(1, 43), 2, 10, QLatin1Char('0'));
            file.tickets << ticket;
        }
        writeTicketFile(path, file);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_CheckTickets(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const TicketCheck check = checkTickets(f.path, f.info, f.drawing);
        benchmark::DoNotOptimize(check.lines.size());
    }
}
BENCHMARK(BM_CheckTickets)->Unit(benchmark::kMillisecond);

// Typing a digit into the minimum box.
void BM_MinimumFilter(benchmark::State &state)
{
    Fixture &f = fixture();
    const TicketCheck check = checkTickets(f.path, f.info, f.drawing);
    for (auto _ : state) {
        const QStringList shown = linesWithAtLeast(check, 1);
        benchmark::DoNotOptimize(shown.size());
    }
}
BENCHMARK(BM_MinimumFilter)->Unit(benchmark::kMillisecond);

// Every ticket against every drawing of the history: the file read, the
// codes and masks made, every pair counted, the lines and the summary.
void BM_CheckTicketHistory(benchmark::State &state)
{
    Fixture &f = fixture();
    static bench::SimulatedGame game;
    static const int drawings = [] {
        QDir().mkpath(fixture().dir.filePath(QStringLiteral("data")));
        game.make(fixture().dir.filePath(QStringLiteral("data")), 8, QStringLiteral("PB545"), 3245);
        return game.table.count();
    }();
    for (auto _ : state) {
        const HistoryCheck check = checkTicketHistory(f.path, game.info, game.table, 1, drawings);
        benchmark::DoNotOptimize(check.lines.size());
    }
    state.counters["pairs"] = double(MostTickets) * drawings;
}
BENCHMARK(BM_CheckTicketHistory)->Unit(benchmark::kMillisecond);

// A keno player's 1,000 tickets of ten numbers against a million keno
// drawings, as the window's range check counts them (a billion pairs); and
// one ticket, which shows what reading the drawings costs.
void BM_CheckKenoHistory(benchmark::State &state)
{
    static QTemporaryDir dir;
    static bench::SimulatedGame game;
    static const bool made = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        game.make(dir.filePath(QStringLiteral("data")), 3, QStringLiteral("NYKENO"), 1000000);
        return true;
    }();
    (void)made;
    const int count = int(state.range(0));
    const QString tickets = [count] {
        TicketFile file;
        file.numbersPerTicket = 10;
        file.gameType = 3;
        file.gameName = game.info.Description;
        QRandomGenerator random(9);
        for (int i = 0; i < count; ++i) {
            Ticket ticket;
            while (ticket.fields.size() < 10) {
                const QString number = QStringLiteral("%1").arg(random.bounded(1, 81), 2, 10, QLatin1Char('0'));
                if (!ticket.fields.contains(number))
                    ticket.fields << number;
            }
            file.tickets << ticket;
        }
        const QString path = dir.filePath(QStringLiteral("KENO%1.TIC").arg(count));
        writeTicketFile(path, file);
        return path;
    }();
    for (auto _ : state) {
        const HistoryCheck check = checkTicketHistory(tickets, game.info, game.table, 1, game.table.count());
        benchmark::DoNotOptimize(check.lines.size());
    }
    state.counters["pairs"] = double(count) * game.table.count();
}
// One ticket shows what reading the drawings costs.
BENCHMARK(BM_CheckKenoHistory)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
