// Speed of the trend charts: a 1,000,000-drawing keno file (20 numbers of
// 80) with the drawing cutoff at every drawing, the graph table written as
// the windows write it; beside them a plain read of every field for scale.
// Run: build/release/bench/tallyvane_bench_trends

#include "simulated_game.h"

#include "trends/trend_charts.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace tallyvane;

namespace {

using Game = bench::SimulatedGame;

struct Fixture {
    QTemporaryDir dir;
    Game keno;

    Fixture() { keno.make(dir.path(), 3, QStringLiteral("NYKENO"), 1'000'000); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SkipAndHit(benchmark::State &state)
{
    Game &game = fixture().keno;
    const TrendSettings settings{game.table.count(), 0};
    const QString graphPath = graphTablePath(fixture().dir.path());
    for (auto _ : state) {
        const TrendChart chart = computeSkipAndHit(game.table, game.info, settings);
        writeGraphTable(graphPath, chart.graph);
        benchmark::DoNotOptimize(chart.cells.size());
    }
}
BENCHMARK(BM_SkipAndHit)->Unit(benchmark::kMillisecond);

// The span is at most 100 drawings, whatever the cutoff.
void BM_HitSequence(benchmark::State &state)
{
    Game &game = fixture().keno;
    const TrendSettings settings{game.table.count(), 0};
    const QString graphPath = graphTablePath(fixture().dir.path());
    for (auto _ : state) {
        const TrendChart chart = computeHitSequence(game.table, game.info, settings);
        writeGraphTable(graphPath, chart.graph);
        benchmark::DoNotOptimize(chart.cells.size());
    }
}
BENCHMARK(BM_HitSequence)->Unit(benchmark::kMillisecond);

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
