// Speed of the drawing list report on a long history: 100,000 drawings of
// Powerball (6 numbers, two columns: 1,112 pages) and of a 20-number keno
// game (one column: 2,223 pages), written as PDF files, and laid out for a
// preview. Run: build/release/bench/tallyvane_bench_reports
// (offscreen unless QT_QPA_PLATFORM says otherwise).

#include "simulated_game.h"

#include "history/drawing_list_report.h"
#include "platform/recording_canvas.h"
#include "platform/report_painting.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tallyvane;

namespace {

constexpr int Drawings = 100'000;

using Game = bench::SimulatedGame;

struct Fixture {
    QTemporaryDir dir;
    Game powerball;
    Game keno;

    Fixture()
    {
        powerball.make(dir.path(), 8, QStringLiteral("PB545"), Drawings);
        keno.make(dir.path(), 3, QStringLiteral("NYKENO"), Drawings);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

Game &gameOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? fixture().powerball : fixture().keno;
}

// The whole list as a PDF file: layout, painting, compression, writing.
void BM_DrawingListPdf(benchmark::State &state)
{
    Game &game = gameOf(state);
    const QString path = fixture().dir.filePath(QStringLiteral("list.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const ReportPaintResult result =
            writeReportPdf(drawingListReport(game.table, game.info, DrawingRange{1, Drawings}), path);
        if (!result.error.isEmpty())
            state.SkipWithError(qPrintable(result.error));
        pages = result.pages;
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_DrawingListPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a preview does before it shows page 1: every page laid out and kept.
void BM_DrawingListRecord(benchmark::State &state)
{
    Game &game = gameOf(state);
    const QtTextMeasurer measurer;
    int pages = 0;
    for (auto _ : state) {
        RecordingCanvas canvas(measurer);
        canvas.run(drawingListReport(game.table, game.info, DrawingRange{1, Drawings}));
        pages = canvas.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DrawingListRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
