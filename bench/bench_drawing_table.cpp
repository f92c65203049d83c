// Speed of the drawing table on a large history: a 20-number keno game with
// 1,000,000 drawings. Run: build/release/bench/tallyvane_bench
// The fixture files are made once per run in a temporary folder.

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "platform/dbf_table.h"
#include "platform/xbase_date.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>


using namespace tallyvane;

namespace {

constexpr int Drawings = 1'000'000;

struct Fixture {
    QTemporaryDir dir;
    TLottoInfo keno;
    QString tablePath;
    QString csvPath;

    Fixture()
    {
        keno.GameType = 3;
        applyGameTypePreset(3, keno);
        keno.HighestNumber = 80;
        CreateDrawingTable(dir.path(), QStringLiteral("NYKENO"), keno);
        tablePath = dir.filePath(QStringLiteral("NYKENO.DBF"));
        {
            DbfTable table;
            table.open(tablePath, DbfTable::OpenMode::Exclusive);
            simulateDrawings(table, keno, Drawings, 42, QDate(1900, 1, 1));
        }
        // The same drawings as a CSV file, for the import benchmark.
        csvPath = dir.filePath(QStringLiteral("keno.csv"));
        QFile csv(csvPath);
        csv.open(QIODevice::WriteOnly);
        QByteArray text = "date";
        for (int i = 1; i <= 20; ++i)
            text += ",n" + QByteArray::number(i);
        text += '\n';
        DbfTable table;
        table.open(tablePath);
        for (table.first(); !table.atEnd(); table.skip(1)) {
            const QDate d = table.dateValue(DrawDateField);
            text += d.toString(Qt::ISODate).toLatin1();
            for (int i = 1; i <= 20; ++i) {
                text += ',';
                text += QByteArray::number(table.rawField(i).toByteArray().toInt());
            }
            text += '\n';
        }
        csv.write(text);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// What reading the file costs with nothing done to it: the yardstick.
void BM_RawRead(benchmark::State &state)
{
    const QString path = fixture().tablePath;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

// Open, build DATETAG order, count, read the newest drawing.
void BM_OpenTable(benchmark::State &state)
{
    const QString path = fixture().tablePath;
    for (auto _ : state) {
        DbfTable table;
        table.open(path);
        table.setOrder(1);
        benchmark::DoNotOptimize(table.count());
        table.last();
        benchmark::DoNotOptimize(table.dateText(DrawDateField));
    }
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// Every field of every drawing, oldest first, as the analyses read them.
void BM_ScanAllFields(benchmark::State &state)
{
    DbfTable table;
    table.open(fixture().tablePath);
    table.setOrder(1);
    const int fields = int(table.fields().size());
    for (auto _ : state) {
        long sum = 0;
        for (table.first(); !table.atEnd(); table.skip(1)) {
            for (int f = 0; f < fields; ++f) {
                const QByteArrayView v = table.rawField(f);
                sum += v[v.size() - 1];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanAllFields)->Unit(benchmark::kMillisecond);

// A million CSV rows into an empty keno file: check, build, write.
void BM_ImportCsv(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        CreateDrawingTable(f.dir.path(), QStringLiteral("IMPORT"), f.keno);
        DbfTable table;
        table.open(f.dir.filePath(QStringLiteral("IMPORT.DBF")), DbfTable::OpenMode::Exclusive);
        state.ResumeTiming();
        const ImportSummary summary = importDrawingsCsv(table, f.keno, f.csvPath);
        benchmark::DoNotOptimize(summary.imported);
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
