// Updating a drawing file from a published export: New York Pick 10's
// 13,896-row file (20 of 80 drawn) read into an empty file, and into a file
// that already holds all of it (the common update: a few new rows at most).
// The download itself is not timed. Needs ../shared/data/published.
// Run: build/release/bench/tallyvane_bench_update

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "platform/dbf_table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace tallyvane;

namespace {

QByteArray pick10Export()
{
    QFile file(QStringLiteral(TALLYVANE_PUBLISHED_DATA_DIR "/ny_pick10_2025-03-13.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TLottoInfo pick10()
{
    TLottoInfo keno;
    applyGameTypePreset(3, keno);
    keno.HighestNumber = 80;
    return keno;
}

ImportOptions updateOptions()
{
    ImportOptions options;
    options.skipKnownDates = true;
    return options;
}

void BM_UpdateIntoEmptyFile(benchmark::State &state)
{
    const QByteArray csv = pick10Export();
    if (csv.isEmpty()) {
        state.SkipWithError("no published data");
        return;
    }
    QTemporaryDir dir;
    const TLottoInfo keno = pick10();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = QStringLiteral("K%1").arg(++n);
        CreateDrawingTable(dir.path(), code, keno);
        DbfTable table;
        table.open(dir.filePath(code + QStringLiteral(".DBF")), DbfTable::OpenMode::Exclusive);
        state.ResumeTiming();
        const ImportSummary summary = importDrawingsCsvText(table, keno, csv, {}, {}, updateOptions());
        benchmark::DoNotOptimize(summary.imported);
    }
}
BENCHMARK(BM_UpdateIntoEmptyFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UpdateIntoFullFile(benchmark::State &state)
{
    const QByteArray csv = pick10Export();
    if (csv.isEmpty()) {
        state.SkipWithError("no published data");
        return;
    }
    QTemporaryDir dir;
    const TLottoInfo keno = pick10();
    CreateDrawingTable(dir.path(), QStringLiteral("FULL"), keno);
    DbfTable table;
    table.open(dir.filePath(QStringLiteral("FULL.DBF")), DbfTable::OpenMode::Exclusive);
    importDrawingsCsvText(table, keno, csv, {}, {}, updateOptions());
    for (auto _ : state) {
        const ImportSummary summary = importDrawingsCsvText(table, keno, csv, {}, {}, updateOptions());
        if (summary.imported != 0)
            state.SkipWithError("the file was not full");
        benchmark::DoNotOptimize(summary.skipped);
    }
}
BENCHMARK(BM_UpdateIntoFullFile)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
