// Speed of the ticket editor on the largest ticket file there can be: 99,999
// tickets of six numbers and a bonus. Reading the file into the editor's
// list, and filtering the whole list by sum and by odd count.
// Run: build/release/bench/tallyvane_bench_play

#include "play/ticket_editor.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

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

} // namespace

BENCHMARK_MAIN();
