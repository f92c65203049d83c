// Speed of Check Tickets on the largest ticket file there can be: 99,999
// Powerball tickets checked against one drawing, as Next does (the file read
// again, every line built, the counts and the summary), and the minimum
// filter over the checked lines; and the same tickets checked against a
// whole Powerball history of 3,245 drawings.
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

} // namespace

BENCHMARK_MAIN();
