// tallyvane-cli: the table of commands; each subsystem's commands live in
// their own file beside this one, over the same libraries as the program.
#include "cli/check_commands.h"
#include "cli/cli_support.h"
#include "cli/history_commands.h"
#include "cli/play_commands.h"
#include "cli/stats_commands.h"
#include "platform/program_folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>
#include <new>
#include <stdexcept>

namespace tallyvane::cli {
namespace {

const char *const Usage = R"(Usage: tallyvane-cli [--home DIR] COMMAND ...

Commands:
  new --game-type N [--state XX] [--country NAME] [--numbers N] [--bonus N]
      [--highest N] [--lowest N] [--highest-bonus N] [--description TEXT]
      [--days Sun,Wed,...] [--overwrite]
                         create a drawing file; prints its file code
  info FILE              the lottery info and totals of a drawing file
  list FILE [--from N] [--to M]
                         the drawings in date order
  add FILE DATE N1 N2 ...
                         append one drawing (DATE as mm/dd/yyyy or YYYY-MM-DD)
  delete FILE NUMBER     delete drawing NUMBER (1 = oldest)
  search FILE N1 N2 ... [--minimum K] [--include-bonus] [--from N] [--to M]
                         the drawings holding at least K (default 3) of the
                         numbers: date and the numbers found
  import FILE CSV [--draw NAME] [--widen-range]
                         append the drawings of a CSV file: rows date,n1,...,nk,
                         or as lotteries publish them (Draw Date,Winning Numbers,...);
                         --draw names the draw of a file holding several a date
                         (Evening, Midday); --widen-range raises the game's
                         highest numbers to fit the file
  update FILE [--source URL|PATH] [--draw NAME] [--widen-range]
                         add the drawings of the file's source (a web address
                         or a file) on dates the file does not hold yet;
                         --source sets and keeps the source, --draw the draw
                         of a source holding several a date
  simulate FILE --drawings N [--seed S] [--start YYYY-MM-DD]
                         append N simulated drawings
  stats FILE [--cutoff N] [--hot N] [--bonus 0|1|2]
                         number statistics of the newest N drawings (default
                         all up to 50): frequency, hit index, hot and cold
                         lists, the average and the fairness test; --hot is
                         the hot number cutoff (default 10), --bonus counts
                         regular numbers only (0), with bonus numbers (1) or
                         the bonus numbers alone (2); writes TEMP.DBT
  report drawings FILE [--from N] [--to M] [--paper letter|legal|a4] --pdf OUT.pdf
                         write the drawing list report as a PDF file, laid
                         out on Letter paper unless --paper says otherwise
  report stats FILE [stats options] [--paper ...] --pdf OUT.pdf
                         write the number statistics report as a PDF file
  graph stats FILE [stats options] --png OUT.png [--width W] [--height H]
                         draw the frequency graph into a picture
  summary FILE [--cutoff N] [--hot N] [--bonus 0|1|2]
                         drawing summary of the newest min(N, total - hot)
                         drawings: per drawing its numbers by band of ten,
                         hot, prior, cold, due, odd, even and sum, then the
                         averages and percents; writes TEMP.DBT
  report summary FILE [summary options] [--paper ...] --pdf OUT.pdf
                         write the drawing summary report as a PDF file
  graph summary FILE [summary options] --png OUT.png [--width W] [--height H]
                         draw the drawing summary graph into a picture
  pairs FILE [--cutoff N] [--include-bonus]
  triples FILE [--cutoff N] [--include-bonus]
                         the pairs (triples) of numbers drawn together more
                         than once in the newest N drawings (default all up
                         to 50): the occurrence entries, then each count's list
  report pairs|triples FILE [--cutoff N] [--include-bonus] [--count N] [--paper ...]
      --pdf OUT.pdf      write the list of one count (default the largest)
  skiphit FILE [--cutoff N] [--bonus 0|1|2]
                         the skip and hit chart of the newest N drawings
                         (default all up to 50): per number how often it was
                         hit after 0 .. 23 and 24 or more drawings without it;
                         writes TEMP.DBT
  sequence FILE [--cutoff N] [--bonus 0|1|2]
                         the hit sequence chart: per number its hits ("##",
                         "BB" for a bonus hit) and misses over the newest
                         drawings, the newest last; writes TEMP.DBT
  report skiphit|sequence FILE [chart options] [--paper ...] --pdf OUT.pdf
  graph skiphit|sequence FILE [chart options] --png OUT.png [--width W] [--height H]
                         the chart's report as a PDF file, its graph as a picture
  tickets TICKETS        the tickets of a ticket file as the ticket editor lists
                         them, each with "Sum: s Odd: o Even: e"
  check FILE TICKETS [--drawing N]
                         the tickets checked against drawing N (in date order,
                         1 = oldest; default the newest): [Tickets] each with its
                         matches, [Summary] the count of each number of matches,
                         [Labels] the numbers drawn, the bonus numbers and the
                         note on the last column (the last two when shown)
  check FILE TICKETS --from N --to M
                         every ticket checked against every drawing from N to
                         M (either may be left out: 1, the newest; not with
                         --drawing): [History] each ticket's best matches and
                         the newest drawing it had them on, [Summary] the
                         count of (ticket, drawing) pairs with each number of
                         matches
  report check FILE TICKETS [--drawing N | --from N --to M] [--min D] [--paper ...]
      --pdf OUT.pdf      the checked tickets as a PDF file; --min prints only
                         the tickets with at least D matches (best D for a range)
  wheel describe WHEEL   the wheel as the wheel lists show it
  wheel apply WHEEL N1 N2 ...
                         the tickets the wheel makes of the played numbers
  wheel verify WHEEL     the guarantees the wheel really gives, exactly, as
                         if every draw were tried; one that would take more
                         than a few seconds to find is given as a range,
                         "too large to check every draw"; exits 1 when the
                         guarantee the wheel's header states does not hold
                         or could not be checked
  wheel odds WHEEL --drawn K --of N
                         the exact chance, in a game drawing K numbers of N,
                         that some ticket matches t or more of the numbers
                         drawn, for t from the numbers per ticket down to 1:
                         "Match t or more: P = p, 1 in x"; then, under
                         [Random tickets], the same for as many tickets bought
                         at random; a wheel too large to count exactly is said
                         so (status 1) and only the random tickets are given
  wheel generate --size K --numbers V --match T --correct M [--seconds S]
      [--seed X] --out FILE
                         find a wheel of as few tickets of K of V numbers as
                         the search finds in S seconds (default 10) such that
                         if M numbers are correct, some ticket matches T;
                         the same seed (default 1) makes the same moves; the
                         wheel is checked against every draw before it is
                         written, and the ticket count and guarantee printed;
                         a wheel too large to check, or a FILE that cannot be
                         written, is refused before the search starts
  smart FILE [--cutoff N] [--hot N]
                         the smart numbers: the shares of hot, prior, cold and
                         due numbers found by testing the newest drawings, the
                         four lists and the bonus suggestion
  smart FILE [...] --recommend T
                         the numbers of each kind recommended for tickets of
                         T numbers, as "hot prior cold due"
  smart FILE [...] --tickets N [--seed S]
                         N tickets made by the recommendation
  smart FILE [...] --wheel WHEEL
                         the wheel's tickets over the recommended numbers
  random FILE --tickets N [--seed S]
                         N random tickets of the game by its rules, as the
                         Random Numbers window lists them
  random FILE --wheel WHEEL [--seed S]
                         the wheel played over random numbers: [Played] with
                         the played numbers, then [Tickets]; a run with the
                         same seed repeats exactly (without one the clock
                         seeds it)

FILE is a drawing table name in the data folder ("PB545" or "PB545.DBF"),
or a path to one, whose folder is then used as the data folder. WHEEL is a
wheel file: a path, or a name in the wheels folder; TICKETS a ticket file
(.TIC): a path, or a name in the program folder.
)";

void report(const Context &cx, const Arguments &a)
{
    writeReport(cx, a, historyReports() + statsReports() + checkReports());
}

void graph(const Context &cx, const Arguments &a)
{
    drawGraph(cx, a, statsGraphs());
}

// The application a command needs: reports draw with fonts (Qt Gui), graphs
// are drawn by the chart widgets. `args` excludes the program name.
enum class Application { Core, Gui, Widgets };

Application applicationFor(const QStringList &args)
{
    qsizetype command = 0;
    if (args.size() >= 2 && args[0] == u"--home")
        command = 2;
    if (command >= args.size())
        return Application::Core;
    if (args[command] == u"graph")
        return Application::Widgets;
    if (args[command] == u"report")
        return Application::Gui;
    return Application::Core;
}

// Runs one command. `args` excludes the program name. Returns the exit
// status: 0 done, 1 failed, 2 usage error.
int run(const QStringList &args, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    QStringList rest = args;
    QString home;
    if (rest.size() >= 2 && rest[0] == u"--home") {
        home = rest[1];
        rest = rest.mid(2);
    }
    if (rest.isEmpty()) {
        err << "No command given.\nTry 'tallyvane-cli --help'.\n";
        return 2;
    }
    if (rest[0] == u"--help" || rest[0] == u"-h" || rest[0] == u"help") {
        out << Usage;
        return 0;
    }
    const QString command = rest.takeFirst();

    using Handler = void (*)(const Context &, const Arguments &);
    struct Command {
        Handler handler;
        QStringList valueOptions;
        QStringList flags;
    };
    const QHash<QString, Command> commands = {
        {QStringLiteral("new"),
         {&cli::newFile,
          {QStringLiteral("game-type"), QStringLiteral("state"), QStringLiteral("country"), QStringLiteral("numbers"),
           QStringLiteral("bonus"), QStringLiteral("highest"), QStringLiteral("lowest"),
           QStringLiteral("highest-bonus"), QStringLiteral("description"), QStringLiteral("days")},
          {QStringLiteral("overwrite")}}},
        {QStringLiteral("info"), {&cli::info, {}, {}}},
        {QStringLiteral("list"), {&cli::list, {QStringLiteral("from"), QStringLiteral("to")}, {}}},
        {QStringLiteral("add"), {&cli::add, {}, {}}},
        {QStringLiteral("delete"), {&cli::remove, {}, {}}},
        {QStringLiteral("import"), {&cli::import, {QStringLiteral("draw")}, {QStringLiteral("widen-range")}}},
        {QStringLiteral("update"),
         {&cli::update, {QStringLiteral("source"), QStringLiteral("draw")}, {QStringLiteral("widen-range")}}},
        {QStringLiteral("search"),
         {&cli::search, {QStringLiteral("minimum"), QStringLiteral("from"), QStringLiteral("to")},
          {QStringLiteral("include-bonus")}}},
        {QStringLiteral("simulate"),
         {&cli::simulate, {QStringLiteral("drawings"), QStringLiteral("seed"), QStringLiteral("start")}, {}}},
        {QStringLiteral("report"),
         {&report,
          {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("pdf"), QStringLiteral("paper"),
           QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus"), QStringLiteral("count"),
           QStringLiteral("drawing"), QStringLiteral("min")},
          {QStringLiteral("include-bonus")}}},
        {QStringLiteral("stats"),
         {&cli::stats, {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("wheel"),
         {&cli::wheel,
          {QStringLiteral("size"), QStringLiteral("numbers"), QStringLiteral("match"), QStringLiteral("correct"),
           QStringLiteral("seconds"), QStringLiteral("seed"), QStringLiteral("out"), QStringLiteral("drawn"),
           QStringLiteral("of")},
          {}}},
        {QStringLiteral("smart"),
         {&cli::smart,
          {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("recommend"), QStringLiteral("tickets"),
           QStringLiteral("seed"), QStringLiteral("wheel")},
          {}}},
        {QStringLiteral("tickets"), {&cli::tickets, {}, {}}},
        {QStringLiteral("random"),
         {&cli::random, {QStringLiteral("tickets"), QStringLiteral("wheel"), QStringLiteral("seed")}, {}}},
        {QStringLiteral("check"),
         {&cli::check, {QStringLiteral("drawing"), QStringLiteral("from"), QStringLiteral("to")}, {}}},
        {QStringLiteral("pairs"), {&cli::pairs, {QStringLiteral("cutoff")}, {QStringLiteral("include-bonus")}}},
        {QStringLiteral("triples"), {&cli::triples, {QStringLiteral("cutoff")}, {QStringLiteral("include-bonus")}}},
        {QStringLiteral("summary"),
         {&cli::summary, {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("skiphit"), {&cli::skipHit, {QStringLiteral("cutoff"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("sequence"), {&cli::sequence, {QStringLiteral("cutoff"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("graph"),
         {&graph,
          {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus"), QStringLiteral("png"),
           QStringLiteral("width"), QStringLiteral("height")},
          {}}},
    };
    try {
        const auto it = commands.find(command);
        if (it == commands.end())
            throw UsageError{QStringLiteral("Unknown command %1.").arg(command)};
        const Arguments arguments(rest, it->valueOptions, it->flags);
        const Context cx(resolveProgramFolders(home, executableDir), out, err);
        it->handler(cx, arguments);
        return 0;
    } catch (const UsageError &e) {
        // The reason and where to read more: the whole usage would push the
        // reason off the screen.
        err << e.message << "\nTry 'tallyvane-cli --help'.\n";
        err.flush();
        return 2;
    } catch (const CommandError &e) {
        err << e.message << Qt::endl;
        return 1;
    } catch (const std::bad_alloc &) {
        // The library's own words ("std::bad_alloc") tell the player nothing.
        err << QStringLiteral("There is not enough memory to finish the command; no file was changed.") << Qt::endl;
        return 1;
    } catch (const std::length_error &) {
        err << QStringLiteral("The files are too large to work on; no file was changed.") << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err << QString::fromStdString(e.what()) << Qt::endl;
        return 1;
    }
}

} // namespace
} // namespace tallyvane::cli

int main(int argc, char *argv[])
{
    using namespace tallyvane::cli;
    QStringList early;
    for (int i = 1; i < argc; ++i)
        early << QString::fromLocal8Bit(argv[i]);
    // Reports need fonts, hence Qt Gui, and graphs the chart widgets; the tool
    // shows no window, so it never needs a display either.
    std::unique_ptr<QCoreApplication> app;
    const Application kind = applicationFor(early);
    if (kind != Application::Core) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (kind == Application::Widgets)
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Orvendale"));
    QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return run(args, QCoreApplication::applicationDirPath(), out, err);
}
