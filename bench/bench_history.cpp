// Speed of the drawing history computations on a large history: searching a
// 1,000,000-drawing keno file (20 numbers drawn of 80) and a 6/49 lotto file
// of the same length. Run: build/release/bench/tallyvane_bench_history

#include "simulated_game.h"

#include "history/drawing_search.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace tallyvane;

namespace {

constexpr int Drawings = 1'000'000;

using Game = bench::SimulatedGame;

struct Fixture {
    QTemporaryDir dir;
    Game keno;
    Game lotto;

    Fixture()
    {
        keno.make(dir.path(), 3, QStringLiteral("NYKENO"), Drawings);
        lotto.make(dir.path(), 7, QStringLiteral("FL649"), Drawings);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Ten numbers, at least five hits, over every drawing (keno), and six
// numbers with at least three hits (lotto): the search and its result lines.
void BM_SearchDrawings(benchmark::State &state)
{
    const bool keno = state.range(0) == 0;
    Game &game = keno ? fixture().keno : fixture().lotto;
    DrawingSearch search;
    search.numbers = keno ? QStringList{"03", "11", "17", "24", "32", "40", "47", "55", "63", "71"}
                          : QStringList{"05", "12", "19", "23", "38", "44"};
    search.minimumHits = keno ? 5 : 3;
    search.range = DrawingRange{1, Drawings};
    qsizetype found = 0;
    for (auto _ : state)
        found = searchDrawings(game.table, game.info, search).size();
    state.counters["found"] = double(found);
}
BENCHMARK(BM_SearchDrawings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
