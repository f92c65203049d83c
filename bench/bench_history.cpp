// Speed of the drawing history computations on a large history: searching a
// 1,000,000-drawing keno file (20 numbers drawn of 80) and a 6/49 lotto file
// of the same length. Run: build/release/bench/tallyvane_bench_history

#include "history/drawing_search.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "platform/dbf_table.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace tallyvane;

namespace {

constexpr int Drawings = 1'000'000;

struct Game {
    TLottoInfo info;
    DbfTable table;
};

struct Fixture {
    QTemporaryDir dir;
    Game keno;
    Game lotto;

    Fixture()
    {
        make(keno, 3, QStringLiteral("NYKENO"), 80);
        make(lotto, 7, QStringLiteral("FL649"), 49);
    }

    void make(Game &game, int gameType, const QString &code, int highest)
    {
        game.info.GameType = int16_t(gameType);
        applyGameTypePreset(gameType, game.info);
        game.info.HighestNumber = int16_t(highest);
        if (gameType == 7) {
            game.info.NumbersDrawn = 6;
            game.info.LowestNumber = 1;
        }
        CreateDrawingTable(dir.path(), code, game.info);
        game.table.open(dir.filePath(tableFileName(code)));
        simulateDrawings(game.table, game.info, Drawings, 42, QDate(1900, 1, 1));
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
