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
    QString publishedCsvPath; // the same drawings as lotteries publish them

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
        // The same drawings as CSV files, for the import benchmarks: rows
        // "date,n1,...,n20", and "Draw Date,Winning Numbers,Multiplier" with
        // quoted fields.
        csvPath = dir.filePath(QStringLiteral("keno.csv"));
        publishedCsvPath = dir.filePath(QStringLiteral("keno_published.csv"));
        QByteArray text = "date";
        for (int i = 1; i <= 20; ++i)
            text += ",n" + QByteArray::number(i);
        text += '\n';
        QByteArray published = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\r\n";
        DbfTable table;
        table.open(tablePath);
        for (int position = 1; position <= table.count(); ++position) {
            table.goToPosition(position);
            const QDate d = table.dateValue(DrawDateField);
            text += d.toString(Qt::ISODate).toLatin1();
            published += '"' + d.toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + "\",\"";
            for (int i = 1; i <= 20; ++i) {
                text += ',';
                text += QByteArray::number(table.rawField(i).toByteArray().toInt());
                if (i > 1)
                    published += ' ';
                published += table.rawField(i);
            }
            text += '\n';
            published += "\",\"2\"\r\n";
        }
        writeFile(csvPath, text);
        writeFile(publishedCsvPath, published);
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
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
        for (int position = 1; position <= table.count(); ++position) {
            table.goToPosition(position);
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
void importInto(benchmark::State &state, const QString &csvPath, const ImportProgress &progress = {})
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        CreateDrawingTable(f.dir.path(), QStringLiteral("IMPORT"), f.keno);
        DbfTable table;
        table.open(f.dir.filePath(QStringLiteral("IMPORT.DBF")), DbfTable::OpenMode::Exclusive);
        state.ResumeTiming();
        const ImportSummary summary = importDrawingsCsv(table, f.keno, csvPath, progress);
        benchmark::DoNotOptimize(summary.imported);
    }
}

void BM_ImportCsv(benchmark::State &state)
{
    importInto(state, fixture().csvPath);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with a progress callback, as the program imports.
void BM_ImportCsvWithProgress(benchmark::State &state)
{
    qint64 last = 0;
    importInto(state, fixture().csvPath, [&last](qint64 done, qint64) {
        last = done;
        return true;
    });
    benchmark::DoNotOptimize(last);
}
BENCHMARK(BM_ImportCsvWithProgress)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same drawings in the published layout: quoted fields, numbers in one column.
void BM_ImportPublishedCsv(benchmark::State &state)
{
    importInto(state, fixture().publishedCsvPath);
}
BENCHMARK(BM_ImportPublishedCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// Rows that all share one date (a file of one drawing day throughout): the
// duplicate check must stay linear, so 4 times the rows take 4 times as long.
void BM_ImportSameDate(benchmark::State &state)
{
    Fixture &f = fixture();
    const int rows = int(state.range(0));
    QByteArray csv = "date";
    for (int i = 1; i <= 20; ++i)
        csv += ",n" + QByteArray::number(i);
    csv += '\n';
    for (int r = 0; r < rows; ++r) {
        csv += "2020-01-01";
        for (int i = 0, v = r; i < 20; ++i, v /= 80)
            csv += ',' + QByteArray::number(1 + v % 80);
        csv += '\n';
    }
    for (auto _ : state) {
        state.PauseTiming();
        CreateDrawingTable(f.dir.path(), QStringLiteral("SAMEDAY"), f.keno);
        DbfTable table;
        table.open(f.dir.filePath(QStringLiteral("SAMEDAY.DBF")), DbfTable::OpenMode::Exclusive);
        state.ResumeTiming();
        const ImportSummary summary = importDrawingsCsvText(table, f.keno, csv);
        benchmark::DoNotOptimize(summary.imported);
    }
}
BENCHMARK(BM_ImportSameDate)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
