// Speed of the ticket editor on the largest ticket file there can be: 99,999
// tickets of six numbers and a bonus. Reading the file into the editor's
// list, and filtering the whole list by sum and by odd count.
// Also the smart numbers window's tickets: 32,000 own tickets, and the
// 38,760 tickets of the full wheel of 20 numbers six at a time.
// The wheel generator on covering designs whose best known sizes are
// published: each search may run 9.5 s and stops early at the best known size.
// Checking the guarantees of wheels of up to 64 numbers.
// Run: build/release/bench/tallyvane_bench_play

#include "play/number_draws.h"
#include "play/smart_numbers.h"
#include "tickets/ticket_editor.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_generator.h"
#include "wheels/wheel_odds.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <string>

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

// A Powerball game's categories as a long history leaves them.
SmartAnalysis powerballCategories(TLottoInfo &info)
{
    info.GameType = 8;
    info.NumbersDrawn = 6;
    info.BonusNumbers = 1;
    info.HighestNumber = 69;
    info.HighestBonus = 26;
    SmartAnalysis analysis;
    for (int n = 1; n <= 69; ++n)
        analysis.lists[size_t(n % 4)].append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    for (int c = 0; c < SmartCategories; ++c)
        analysis.available[size_t(c)] = int(analysis.lists[size_t(c)].size());
    return analysis;
}

// The most own tickets the window makes, both lists.
void BM_SmartOwnTickets(benchmark::State &state)
{
    TLottoInfo info;
    const SmartAnalysis analysis = powerballCategories(info);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        NumberDraws draws(seed++);
        const SmartTickets made = makeOwnTickets(analysis, info, {2, 1, 1, 1}, 32000, QStringLiteral("07"), draws);
        benchmark::DoNotOptimize(made.entries.size());
    }
}
BENCHMARK(BM_SmartOwnTickets)->Unit(benchmark::kMillisecond);

// Every six of 20 numbers: the wheel's 38,760 tickets over the played numbers.
void BM_SmartWheelTickets(benchmark::State &state)
{
    TLottoInfo info;
    const SmartAnalysis analysis = powerballCategories(info);
    Wheel wheel;
    wheel.numbersPerTicket = wheel.match = wheel.correct = 6;
    wheel.totalNumbers = 20;
    int p[6];
    for (p[0] = 1; p[0] <= 15; ++p[0])
        for (p[1] = p[0] + 1; p[1] <= 16; ++p[1])
            for (p[2] = p[1] + 1; p[2] <= 17; ++p[2])
                for (p[3] = p[2] + 1; p[3] <= 18; ++p[3])
                    for (p[4] = p[3] + 1; p[4] <= 19; ++p[4])
                        for (p[5] = p[4] + 1; p[5] <= 20; ++p[5])
                            wheel.tickets.append(QList<int>(std::begin(p), std::end(p)));
    wheel.ticketCount = int(wheel.tickets.size());
    for (auto _ : state) {
        const SmartTickets made = makeWheelTickets(analysis, info, {5, 5, 5, 5}, wheel, QStringLiteral("07"));
        benchmark::DoNotOptimize(made.entries.size());
    }
}
BENCHMARK(BM_SmartWheelTickets)->Unit(benchmark::kMillisecond);

// Covering designs C(v, k, t) (match = correct = t) with the best sizes
// known, from the public tables of covering designs.
struct Covering {
    int k, v, t;
    int bestKnown;
};
constexpr Covering Coverings[] = {
    {3, 7, 2, 7}, {3, 9, 2, 12}, {6, 10, 4, 20}, {6, 12, 4, 41},
    {6, 15, 4, 117}, {6, 12, 5, 132}, {6, 20, 3, 71}, {6, 20, 4, 382},
};

void BM_GenerateCoveringDesign(benchmark::State &state)
{
    const Covering &c = Coverings[state.range(0)];
    state.SetLabel("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t) + ")");
    tallyvane::GeneratedWheel generated;
    for (auto _ : state) {
        tallyvane::GenerateOptions options;
        options.timeLimit = std::chrono::milliseconds(9500);
        options.enough = c.bestKnown;
        generated = tallyvane::generateWheel({c.k, c.v, c.t, c.t}, options);
    }
    const int tickets = generated.wheel.ticketCount;
    state.counters["tickets"] = tickets;
    state.counters["best_known"] = c.bestKnown;
    state.counters["percent_over"] = 100.0 * (tickets - c.bestKnown) / c.bestKnown;
    state.counters["found_after_s"] = double(generated.foundAfter.count()) / 1000.0;
}
BENCHMARK(BM_GenerateCoveringDesign)
    ->DenseRange(0, int(std::size(Coverings)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Checking a wheel's guarantees for every count of correct numbers, as
// `wheel verify` does, on wheels too large to walk every draw of: the
// guarantees are found exactly where the work allows, bounded elsewhere.
QList<int> numbers(int from, int to, int skipped = 0)
{
    QList<int> p;
    for (int i = from; i <= to; ++i) {
        if (i != skipped)
            p.append(i);
    }
    return p;
}

tallyvane::Wheel wheelToVerify(int which)
{
    tallyvane::Wheel w;
    switch (which) {
    case 0: // two tickets of 32 over 64: 151 bytes
        w = {32, 64, 2, 16, 32, {numbers(1, 32), numbers(33, 64)}};
        break;
    case 1: // every 63 of 64 numbers
        w = {63, 64, 64, 63, 63, {}};
        for (int m = 1; m <= 64; ++m)
            w.tickets.append(numbers(1, 64, m));
        break;
    default: { // 2 if 2 of 40, twelve a ticket, as wheel generate made it
        const char *const rows[] = {
            "010212131418212426272837", "010314151620222329363739", "010407081026313435373840",
            "010506071012192829343738", "010911131725293032333739", "020308111316192027303540",
            "020405060913232729313236", "020710151722252733343839", "030405061416171820243133",
            "030409121619202528313239", "030709101316202126323438", "040506111215212226283031",
            "050608182124252629353940", "071011141823242530343638", "080913141518192224323540",
            "081217192123262833353640"};
        w = {12, 40, 16, 2, 2, {}};
        for (const char *row : rows) {
            QList<int> ticket;
            for (int i = 0; i < 24; i += 2)
                ticket.append((row[i] - '0') * 10 + (row[i + 1] - '0'));
            w.tickets.append(ticket);
        }
    }
    }
    return w;
}

void BM_VerifyWheel(benchmark::State &state)
{
    const tallyvane::Wheel wheel = wheelToVerify(int(state.range(0)));
    state.SetLabel(std::to_string(wheel.tickets.size()) + " tickets of " + std::to_string(wheel.numbersPerTicket)
                   + " over " + std::to_string(wheel.totalNumbers));
    tallyvane::WheelGuarantees found;
    for (auto _ : state)
        found = tallyvane::checkWheelGuarantees(wheel);
    int bounded = 0;
    for (const tallyvane::GuaranteeBounds &g : found.found)
        bounded += !g.exact();
    state.counters["counts"] = double(found.found.size());
    state.counters["bounded"] = bounded;
}
BENCHMARK(BM_VerifyWheel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 500 tickets of six of 20 numbers, the same every run.
tallyvane::Wheel twentyNumberWheel()
{
    tallyvane::Wheel wheel{6, 20, 500, 3, 6, {}};
    QRandomGenerator random(20);
    while (wheel.tickets.size() < 500) {
        QList<int> ticket;
        while (ticket.size() < 6) {
            const int p = int(random.bounded(20)) + 1;
            if (!ticket.contains(p))
                ticket.append(p);
        }
        std::sort(ticket.begin(), ticket.end());
        wheel.tickets.append(ticket);
    }
    return wheel;
}

// The odds of that wheel in 6/49 (/0: sets of up to six of the 20) and in
// keno's 20 of 80 (/1: every set of the 20 can be drawn).
void BM_WheelOdds(benchmark::State &state)
{
    const tallyvane::Wheel wheel = twentyNumberWheel();
    const tallyvane::OddsGame game = state.range(0) == 0 ? tallyvane::OddsGame{6, 49} : tallyvane::OddsGame{20, 80};
    state.SetLabel(std::to_string(game.drawn) + " of " + std::to_string(game.of));
    tallyvane::WheelOdds odds;
    for (auto _ : state)
        odds = tallyvane::wheelOdds(wheel, game);
    state.counters["P3"] = double(odds.wheel.value(3).chance);
}
BENCHMARK(BM_WheelOdds)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
