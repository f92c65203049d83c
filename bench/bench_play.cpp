// Speed of the ticket editor on the largest ticket file there can be: 99,999
// tickets of six numbers and a bonus. Reading the file into the editor's
// list, and filtering the whole list by sum and by odd count.
// The wheel generator on covering designs whose best known sizes are
// published: each search may run 9.5 s and stops early at the best known size.
// Run: build/release/bench/tallyvane_bench_play

#include "play/ticket_editor.h"
#include "play/wheel_generator.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <iterator>
#include <string>

using namespace tallyvane;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("BIG.TIC"));

    Fixture()
    {
        TicketFile file;
        file.numbersPerTicket = 6;
        file.gameType = 0;
        file.gameName = QStringLiteral("Big Game");
        QRandomGenerator random(7);
        for (int i = 0; i < MostTickets; ++i) {
            Ticket ticket;
            for (int k = 0; k < 6; ++k)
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

// Opening the file as the editor does: read, entries, the running ranges.
void BM_LoadTickets(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        TicketEditor editor(readTicketFile(f.path));
        benchmark::DoNotOptimize(editor.fullList().size());
    }
}
BENCHMARK(BM_LoadTickets)->Unit(benchmark::kMillisecond);

// Leaving a range box: the filtered list rebuilt from every ticket.
void BM_FilterTickets(benchmark::State &state)
{
    TicketEditor editor(readTicketFile(fixture().path));
    editor.setSumRange(true);
    editor.setOddRange(true);
    for (auto _ : state) {
        editor.setSumBounds(QStringLiteral("120"), QStringLiteral("180"));
        editor.setOddBounds(QStringLiteral("2"), QStringLiteral("4"));
        benchmark::DoNotOptimize(editor.shown().size());
    }
}
BENCHMARK(BM_FilterTickets)->Unit(benchmark::kMillisecond);

// Covering designs C(v, k, t) (match = correct = t) with the best sizes
// known, from the public tables of covering designs.
struct Covering {
    int k, v, t;
    int bestKnown;
};
constexpr Covering Coverings[] = {
    {3, 7, 2, 7}, {3, 9, 2, 12}, {6, 10, 4, 20}, {6, 12, 4, 41},
    {6, 15, 4, 117}, {6, 12, 5, 132}, {6, 20, 3, 71}, {6, 20, 4, 382},
};

void BM_GenerateCoveringDesign(benchmark::State &state)
{
    const Covering &c = Coverings[state.range(0)];
    state.SetLabel("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t) + ")");
    tallyvane::GeneratedWheel generated;
    for (auto _ : state) {
        tallyvane::GenerateOptions options;
        options.timeLimit = std::chrono::milliseconds(9500);
        options.enough = c.bestKnown;
        generated = tallyvane::generateWheel({c.k, c.v, c.t, c.t}, options);
    }
    const int tickets = generated.wheel.ticketCount;
    state.counters["tickets"] = tickets;
    state.counters["best_known"] = c.bestKnown;
    state.counters["percent_over"] = 100.0 * (tickets - c.bestKnown) / c.bestKnown;
    state.counters["found_after_s"] = double(generated.foundAfter.count()) / 1000.0;
}
BENCHMARK(BM_GenerateCoveringDesign)
    ->DenseRange(0, int(std::size(Coverings)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
