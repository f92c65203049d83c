// Speed of the main window on a large history: start-up with a 1,000,000-
// drawing keno file set to open automatically, and opening it again from the
// recently used list. Run: build/release/bench/tallyvane_bench_ui
// (offscreen unless QT_QPA_PLATFORM says otherwise).

#include "app/main_form.h"
#include "app/main_settings.h"
#include "dialogs/print_options.h"
#include "history/drawings_form.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "tickets/edit_tickets_form.h"
#include "tickets/ticket_file.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QListView>
#include <QRandomGenerator>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace tallyvane;

namespace {

// Nothing is shown while timing; a message would be a fault of the fixture.
class SilentDialogs final : public Dialogs {
public:
    void information(QWidget *, const QString &text) override { qFatal("unexpected: %s", qPrintable(text)); }
    bool confirm(QWidget *, const QString &) override { return false; }
    bool confirmDestructive(QWidget *, const QString &) override { return false; }
    void error(QWidget *, const QString &text) override { qFatal("unexpected: %s", qPrintable(text)); }
    QString openFile(QWidget *, const FileDialogOptions &) override { return {}; }
    QString saveFile(QWidget *, const FileDialogOptions &) override { return {}; }
    void printerSetup(QWidget *) override {}
};

class NoHelp final : public HelpService {
public:
    void showTopic(const QString &, int) override {}
    void showContents(const QString &) override {}
    bool openWebPage(const QUrl &) override { return false; }
};

struct Fixture {
    QTemporaryDir home;
    SilentDialogs dialogs;
    NoHelp help;
    MemoryKeyValueStore settings;
    UiServices services;

    Fixture()
    {
        services.dialogs = &dialogs;
        services.help = &help;
        services.settings = &settings;
        services.folders = resolveProgramFolders(home.path(), QString());
        TLottoInfo keno;
        applyGameTypePreset(3, keno);
        keno.HighestNumber = 80;
        keno.Description = QStringLiteral("New York Keno");
        CreateDrawingTable(services.folders.data, QStringLiteral("NYKENO"), keno);
        WriteLottoInfo(services.folders.data + QStringLiteral("/NYKENO.INF"), keno);
        DbfTable table;
        table.open(services.folders.data + QStringLiteral("/NYKENO.DBF"), DbfTable::OpenMode::Exclusive);
        simulateDrawings(table, keno, 1'000'000, 42, QDate(1900, 1, 1));
        GroupKeyValueStore main(settings, MainFormSettings::Group);
        MainFormSettings::Runbefore.write(main, true);
        MainFormSettings::Lottery.write(main, QStringLiteral("NYKENO.DBF"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Making the main window and running its start-up, which opens the file and
// fills the status panels (the splash time aside).
void BM_MainWindowStartUp(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        TMainForm form(f.services, {});
        form.FormActivate();
        if (form.state().totalDrawings() != 1'000'000)
            state.SkipWithError("the file did not open");
    }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond);

// Choosing the open file again from the recently used list: close, check the
// three files, reopen, panels and command states.
void BM_OpenFromRecentList(benchmark::State &state)
{
    Fixture &f = fixture();
    TMainForm form(f.services, {});
    form.FormActivate();
    for (auto _ : state)
        form.PFormSettings1MRUClick(QStringLiteral("NYKENO.DBF"));
}
BENCHMARK(BM_OpenFromRecentList)->Unit(benchmark::kMillisecond);

// Edit > Drawings on the million drawings: make the window, show it (the
// list is laid out and its visible rows read), close it.
void BM_OpenDrawingsEditor(benchmark::State &state)
{
    Fixture &f = fixture();
    TMainForm form(f.services, {});
    form.FormActivate();
    TPrintOptions printOptions(f.services, [] { return 1'000'000; }, &form);
    for (auto _ : state) {
        TDrawingsForm editor(f.services, form, printOptions, &form);
        editor.show();
        QApplication::processEvents();
        editor.hide();
    }
}
BENCHMARK(BM_OpenDrawingsEditor)->Unit(benchmark::kMillisecond);

// Scrolling the editor's list from the newest drawing to the oldest a page
// at a time, painting each page as a player would see it (1,000 pages).
void BM_ScrollDrawingsList(benchmark::State &state)
{
    Fixture &f = fixture();
    TMainForm form(f.services, {});
    form.FormActivate();
    TPrintOptions printOptions(f.services, [] { return 1'000'000; }, &form);
    TDrawingsForm editor(f.services, form, printOptions, &form);
    editor.show();
    QApplication::processEvents();
    auto *grid = editor.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    QScrollBar *bar = grid->verticalScrollBar();
    const int step = std::max(1, bar->maximum() / 1000);
    for (auto _ : state) {
        for (int value = bar->maximum(); value >= 0; value -= step) {
            bar->setValue(value);
            grid->viewport()->repaint();
        }
    }
    editor.hide();
}
BENCHMARK(BM_ScrollDrawingsList)->Unit(benchmark::kMillisecond);

// The largest ticket file there can be, 99,999 keno tickets of ten numbers,
// written once beside the drawing file.
QString bigTicketFile()
{
    static const QString path = [] {
        const QString file = fixture().home.filePath(QStringLiteral("BIG.TIC"));
        TicketFile tickets;
        tickets.numbersPerTicket = 10;
        tickets.gameType = 3;
        tickets.gameName = QStringLiteral("New York Keno");
        QRandomGenerator random(7);
        for (int i = 0; i < MostTickets; ++i) {
            Ticket ticket;
            for (int k = 0; k < 10; ++k)
                ticket.fields << QStringLiteral("%1").arg(random.bounded(1, 81), 2, 10, QLatin1Char('0'));
            tickets.tickets << ticket;
        }
        writeTicketFile(file, tickets);
        return file;
    }();
    return path;
}

// Edit > Tickets on that file: read, listed, the drawing averages of the
// open keno file, the window shown with its first ticket.
void BM_OpenTicketEditor(benchmark::State &state)
{
    Fixture &f = fixture();
    TMainForm form(f.services, {});
    form.FormActivate();
    const QString path = bigTicketFile();
    for (auto _ : state) {
        TEditTicForm editor(f.services, &form.state(), path, &form);
        editor.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor.editor()->fullList().size());
    }
}
BENCHMARK(BM_OpenTicketEditor)->Unit(benchmark::kMillisecond);

// Scrolling its list from the first ticket to the last a page at a time,
// each page painted (1,000 pages).
void BM_ScrollTicketList(benchmark::State &state)
{
    Fixture &f = fixture();
    TMainForm form(f.services, {});
    form.FormActivate();
    TEditTicForm editor(f.services, &form.state(), bigTicketFile(), &form);
    editor.show();
    QApplication::processEvents();
    auto *list = editor.findChild<QListView *>(QStringLiteral("TicketList"));
    QScrollBar *bar = list->verticalScrollBar();
    const int step = std::max(1, bar->maximum() / 1000);
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); value += step) {
            bar->setValue(value);
            list->viewport()->repaint();
        }
    }
    editor.hide();
}
BENCHMARK(BM_ScrollTicketList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
