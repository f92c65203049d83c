// Speed of the number statistics and the repeating pairs and triples: a
// 1,000,000-drawing keno file (20 numbers of 80) with the drawing cutoff at
// every drawing, and a 6/49 file of 10,000 drawings, each with the graph
// table written; beside them a plain read of every field of the keno file
// for scale.
// Run: build/release/bench/tallyvane_bench_stats

#include "simulated_game.h"

#include "stats/drawing_summary.h"
#include "stats/number_stats.h"
#include "stats/repeating_sets.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace tallyvane;

namespace {

using Game = bench::SimulatedGame;

struct Fixture {
    QTemporaryDir dir;
    Game keno;
    Game lotto;

    Fixture()
    {
        keno.make(dir.path(), 3, QStringLiteral("NYKENO"), 1'000'000);
        lotto.make(dir.path(), 7, QStringLiteral("FL649"), 10'000);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The whole run as the window makes it: the lists, the labels, the
// fairness test and the graph table on disk.
void BM_NumberStatistics(benchmark::State &state)
{
    Game &game = state.range(0) == 0 ? fixture().keno : fixture().lotto;
    const StatsSettings settings{game.table.count(), 10, 0};
    const QString graphPath = graphTablePath(fixture().dir.path());
    for (auto _ : state) {
        const NumberStatistics stats = computeNumberStatistics(game.table, game.info, settings);
        writeGraphTable(graphPath, stats.graph);
        benchmark::DoNotOptimize(stats.frequencyLines.size());
    }
}
BENCHMARK(BM_NumberStatistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The drawing summary of every drawing but the first ten (hot cutoff 10):
// computed (1), and with its graph table written (2) as the window does.
void BM_DrawingSummary(benchmark::State &state)
{
    Game &game = state.range(0) == 0 ? fixture().keno : fixture().lotto;
    SummarySettings settings;
    settings.drawingCutoff = game.table.count();
    settings.hotNumberCutoff = 10;
    settings.summaryDrawings = summaryDrawingsFor(settings.drawingCutoff, game.table.count(), 10);
    const QString graphPath = graphTablePath(fixture().dir.path());
    for (auto _ : state) {
        const DrawingSummary summary = computeDrawingSummary(game.table, game.info, settings);
        if (state.range(1) == 2)
            writeSummaryGraphTable(graphPath, summary);
        benchmark::DoNotOptimize(summary.rows.size());
    }
}
BENCHMARK(BM_DrawingSummary)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"keno_or_649", "write"})
    ->Unit(benchmark::kMillisecond);

// Repeating pairs (0) or triples (1) of every drawing of the keno (0) or the
// 6/49 file (1), as the window shows them: the counts, the occurrence
// entries and the list of the first entry.
void BM_RepeatingSets(benchmark::State &state)
{
    Game &game = state.range(0) == 0 ? fixture().keno : fixture().lotto;
    const RepeatSettings settings{game.table.count(), false, state.range(1) == 1};
    for (auto _ : state) {
        const RepeatingSets sets = computeRepeatingSets(game.table, game.info, settings);
        const QStringList lines = sets.lines(occurrenceCount(sets.occurrences.value(0)));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_RepeatingSets)
    ->ArgNames({"keno_or_649", "triples"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Every byte of every field of the keno file read in place once: the least
// any computation over all its drawings can cost.
void BM_PlainScan(benchmark::State &state)
{
    const DbfTable &table = fixture().keno.table;
    const int fields = int(table.fields().size());
    for (auto _ : state) {
        long sum = 0;
        for (int position = 1; position <= table.count(); ++position) {
            const char *record = table.rawRecordAt(position).data();
            for (int f = 0; f < fields; ++f) {
                const DbfField &field = table.fields()[f];
                sum += record[1 + field.offset + field.width - 1];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
