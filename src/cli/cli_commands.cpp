#include "cli/cli_commands.h"

#include "checking/ticket_check.h"
#include "history/drawing_list_report.h"
#include "history/drawing_search.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/drawing_state.h"
#include "lottery/game_catalog.h"
#include "platform/file_writer.h"
#include "platform/graph_window.h"
#include "platform/key_value_store.h"
#include "platform/program_folders.h"
#include "platform/report_painting.h"
#include "platform/xbase_date.h"
#include "play/number_draws.h"
#include "play/random_tickets.h"
#include "play/smart_numbers.h"
#include "play/ticket_file.h"
#include "play/wheel_file.h"
#include "play/wheel_generator.h"
#include "stats/drawing_summary.h"
#include "stats/frequency_graph.h"
#include "stats/number_stats.h"
#include "stats/repeating_sets.h"
#include "stats/summary_graph.h"
#include "trends/trend_charts.h"
#include "trends/trend_graphs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

namespace tallyvane {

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
  import FILE CSV [--widen-range]
                         append the drawings of a CSV file: rows date,n1,...,nk,
                         or as lotteries publish them (Draw Date,Winning Numbers,...);
                         --widen-range raises the game's highest numbers to fit the file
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
  report check FILE TICKETS [--drawing N] [--min D] [--paper ...] --pdf OUT.pdf
                         the checked tickets as a PDF file; --min prints only
                         the tickets with at least D matches
  wheel describe WHEEL   the wheel as the wheel lists show it
  wheel apply WHEEL N1 N2 ...
                         the tickets the wheel makes of the played numbers
  wheel verify WHEEL     the guarantees the wheel really gives, exactly, as
                         if every draw were tried; one that would take more
                         than a few seconds to find is given as a range,
                         "too large to check every draw"; exits 1 when the
                         guarantee the wheel's header states does not hold
                         or could not be checked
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

// A graph is drawn only from the table this run wrote, never from an older one.
const QString NoGraphMessage = QStringLiteral("No graph was drawn.");

// A usage error: exit status 2.
struct UsageError {
    QString message;
};
// A failure of the command: exit status 1.
struct CommandError {
    QString message;
};

// The arguments of one command: positionals and "--name value" options.
class Arguments {
public:
    Arguments(const QStringList &args, const QStringList &valueOptions, const QStringList &flags)
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            if (a.startsWith(QStringLiteral("--"))) {
                const QString name = a.mid(2);
                if (flags.contains(name)) {
                    flags_.insert(name);
                } else if (valueOptions.contains(name)) {
                    if (i + 1 >= args.size())
                        throw UsageError{QStringLiteral("The option %1 needs a value.").arg(a)};
                    options_.insert(name, args[++i]);
                } else {
                    throw UsageError{QStringLiteral("Unknown option %1.").arg(a)};
                }
            } else {
                positionals_.append(a);
            }
        }
    }

    const QStringList &positionals() const { return positionals_; }
    bool has(const QString &name) const { return options_.contains(name); }
    bool flag(const QString &name) const { return flags_.contains(name); }
    QString text(const QString &name) const { return options_.value(name); }
    int number(const QString &name, int fallback) const
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const int n = options_.value(name).toInt(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("The option --%1 needs a whole number.").arg(name)};
        return n;
    }

private:
    QStringList positionals_;
    QHash<QString, QString> options_;
    QSet<QString> flags_;
};

int wholeNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1 must be a whole number.").arg(what)};
    return n;
}

// A whole-number option from `lowest` to `highest`, or `fallback` when it
// is not given; the message gives the range whatever was typed.
int numberInRange(const Arguments &a, const QString &name, int lowest, int highest, int fallback)
{
    if (!a.has(name))
        return fallback;
    bool ok = false;
    const int n = a.text(name).toInt(&ok);
    if (!ok || n < lowest || n > highest) {
        throw UsageError{
            QStringLiteral("--%1 must be a whole number from %2 to %3.").arg(name).arg(lowest).arg(highest)};
    }
    return n;
}

// --seed: any number the 64-bit seed of the random draws holds.
quint64 seedOption(const Arguments &a, quint64 fallback)
{
    if (!a.has(QStringLiteral("seed")))
        return fallback;
    bool ok = false;
    const quint64 seed = a.text(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok) {
        throw UsageError{QStringLiteral("--seed must be a whole number from 0 to %1.")
                             .arg(std::numeric_limits<quint64>::max())};
    }
    return seed;
}

class Cli {
public:
    Cli(ProgramFolders folders, QTextStream &out, QTextStream &err)
        : folders_(std::move(folders)), out_(out), err_(err)
    {
    }

    void newFile(const Arguments &a);
    void info(const Arguments &a);
    void list(const Arguments &a);
    void add(const Arguments &a);
    void remove(const Arguments &a);
    void import(const Arguments &a);
    void simulate(const Arguments &a);
    void report(const Arguments &a);
    void search(const Arguments &a);
    void stats(const Arguments &a);
    void graph(const Arguments &a);
    void wheel(const Arguments &a);
    void generateWheel(const Arguments &a);
    void verify(const Wheel &wheel);
    void smart(const Arguments &a);
    void tickets(const Arguments &a);
    void random(const Arguments &a);
    void check(const Arguments &a);
    void summary(const Arguments &a);
    void pairs(const Arguments &a) { repeating(a, false); }
    void triples(const Arguments &a) { repeating(a, true); }
    void skipHit(const Arguments &a);
    void sequence(const Arguments &a);

private:
    void repeating(const Arguments &a, bool triples);
    // The pairs or triples the options of `pairs`, `triples` and `report
    // pairs|triples` ask for, as the window counts them on opening.
    struct RepeatRun {
        std::unique_ptr<DrawingFileState> state;
        RepeatSettings settings;
        RepeatingSets result;
    };
    RepeatRun repeatingSets(const QString &file, const Arguments &a, bool triples, const QString &output = {});

    // The drawing summary `summary`, `report summary` and `graph summary`
    // ask for, as the window computes it on opening, TEMP.DBT written.
    struct SummaryRun {
        std::unique_ptr<DrawingFileState> state;
        SummarySettings settings;
        DrawingSummary result;
        bool graphWritten = false;
    };
    SummaryRun drawingSummary(const QString &file, const Arguments &a, const QString &output = {},
                              const QString &what = {});

    // A trend chart (`chart` is "skiphit" or "sequence") as its window
    // computes it on opening, TEMP.DBT written as the window writes it;
    // `output` as for numberStatistics.
    struct TrendRun {
        std::unique_ptr<DrawingFileState> state;
        TrendSettings settings;
        TrendChart chart;
    };
    TrendRun trendChart(const QString &chart, const QString &file, const Arguments &a, const QString &output = {},
                        const QString &what = {});
    void printGrid(const TrendChart &chart);

    // The number statistics the options of `stats`, `report stats` and
    // `graph stats` ask for, computed as the window computes them on
    // opening, TEMP.DBT written as the window writes it.
    struct StatsRun {
        std::unique_ptr<DrawingFileState> state;
        StatsSettings settings;
        NumberStatistics result;
        bool graphWritten = false;
    };
    // `output`, when given, is the file the command writes: it may not be
    // one of the files the statistics are made from (`what` names it).
    StatsRun numberStatistics(const QString &file, const Arguments &a, const QString &output = {},
                              const QString &what = {});

    // TICKETS checked against --drawing N of FILE as the check window checks
    // them after Next; a file that does not suit the game is refused with its
    // message. `output` (when given) may not be one of the files read.
    struct CheckRun {
        std::unique_ptr<DrawingFileState> state;
        TicketCheck check;
    };
    CheckRun checkedTickets(const QString &file, const QString &tickets, const Arguments &a,
                            const QString &output = {});

    // Opens FILE as the program opens a file at start-up.
    std::unique_ptr<DrawingFileState> open(const QString &file);
    // The drawing file an analysis reads; `output` (when given) may not be
    // that file, its companions or the graph table the analysis writes.
    std::unique_ptr<DrawingFileState> openAnalysed(const QString &file, const QString &output, const QString &what);
    // --hot (0 to 999, default 10) and --bonus (0, 1 or 2, default 0).
    static int hotCutoffOf(const Arguments &a);
    static int bonusOptionOf(const Arguments &a);

    ProgramFolders folders_;
    QTextStream &out_;
    QTextStream &err_;
};

std::unique_ptr<DrawingFileState> Cli::open(const QString &file)
{
    QString dataDir = folders_.data;
    QString name = file;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) {
        const QFileInfo info(QDir::fromNativeSeparators(file));
        dataDir = info.absolutePath();
        name = info.fileName();
    }
    // The extension added takes the case of the name given, so that of two
    // files differing only in case, the one spelt as given is opened.
    if (!name.endsWith(QStringLiteral(".DBF"), Qt::CaseInsensitive))
        name += name == name.toLower() && name != name.toUpper() ? QStringLiteral(".dbf") : QStringLiteral(".DBF");
    auto state = std::make_unique<DrawingFileState>(dataDir);
    const auto result = state->openDrawingFile(name, OpenPath::StartUp);
    if (!result.missingFile.isEmpty())
        throw CommandError{startUpMissingFileMessage(result.missingFile)};
    if (!result.opened)
        throw CommandError{result.error};
    return state;
}

void Cli::newFile(const Arguments &a)
{
    if (!a.positionals().isEmpty())
        throw UsageError{QStringLiteral("new takes no file name: the game defines it.")};
    if (!a.has(QStringLiteral("game-type")))
        throw UsageError{QStringLiteral("new needs --game-type N.")};
    const int gameType = a.number(QStringLiteral("game-type"), 0);
    if (gameType < 0 || gameType >= kGameTypeCount)
        throw UsageError{QStringLiteral("The game type must be from 0 to %1.").arg(kGameTypeCount - 1)};

    // The values a new lottery info dialog starts with, then the game type's preset.
    TLottoInfo info;
    info.Description = QStringLiteral("Lotto");
    info.Country = kCountryUnitedStates;
    info.NumbersDrawn = 6;
    info.HighestNumber = 42;
    info.LowestNumber = 1;
    info.HighestBonus = 1;
    info.TicketsPerSlip = 5;
    info.RowsPerTicket = 10;
    info.ColumnsPerTicket = 5;
    info.HorizontalTickets = true;
    info.GameType = int16_t(gameType);
    const ControlLocks locks = applyGameTypePreset(gameType, info);

    auto refuseLocked = [&](const QString &option, bool locked) {
        if (a.has(option) && locked)
            throw UsageError{QStringLiteral("--%1 cannot be set: the game type fixes it.").arg(option)};
    };
    refuseLocked(QStringLiteral("description"), locks.Description);
    refuseLocked(QStringLiteral("country"), locks.Country);
    refuseLocked(QStringLiteral("state"), locks.State);
    refuseLocked(QStringLiteral("numbers"), locks.NumbersDrawn);
    refuseLocked(QStringLiteral("bonus"), locks.BonusNumbers);
    refuseLocked(QStringLiteral("highest"), locks.HighestNumber);
    refuseLocked(QStringLiteral("lowest"), locks.LowestNumber);
    refuseLocked(QStringLiteral("highest-bonus"), locks.HighestBonus);
    refuseLocked(QStringLiteral("days"), locks.DaysLocked);

    if (a.has(QStringLiteral("country"))) {
        const int country = countryIndex(a.text(QStringLiteral("country")));
        if (country < 0)
            throw UsageError{QStringLiteral("Unknown country %1; one of: %2.")
                                 .arg(a.text(QStringLiteral("country")), countryNames().join(QStringLiteral(", ")))};
        info.Country = int16_t(country);
    }
    if (a.has(QStringLiteral("state"))) {
        const int state = stateIndex(a.text(QStringLiteral("state")));
        if (state < 0)
            throw UsageError{QStringLiteral("Unknown state %1.").arg(a.text(QStringLiteral("state")))};
        info.State = int16_t(state);
        applyStateCommission(state, info);
    }
    auto setRanged = [&](const QString &option, int16_t &field, int lo, int hi) {
        if (!a.has(option))
            return;
        const int v = a.number(option, 0);
        if (v < lo || v > hi)
            throw UsageError{QStringLiteral("--%1 must be from %2 to %3.").arg(option).arg(lo).arg(hi)};
        field = int16_t(v);
    };
    setRanged(QStringLiteral("numbers"), info.NumbersDrawn, 3, 22);
    setRanged(QStringLiteral("bonus"), info.BonusNumbers, 0, 2);
    setRanged(QStringLiteral("highest"), info.HighestNumber, 0, 99);
    setRanged(QStringLiteral("lowest"), info.LowestNumber, 0, 1);
    setRanged(QStringLiteral("highest-bonus"), info.HighestBonus, 0, 99);
    if (a.has(QStringLiteral("description")))
        info.Description = a.text(QStringLiteral("description"));
    if (a.has(QStringLiteral("days"))) {
        static const QStringList dayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                             QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                             QStringLiteral("Sat")};
        info.Days.fill(false);
        for (const QString &day : a.text(QStringLiteral("days")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int d = int(dayNames.indexOf(day.trimmed().left(3), 0));
            const int found = d >= 0 ? d : [&] {
                for (int i = 0; i < 7; ++i) {
                    if (dayNames[i].compare(day.trimmed().left(3), Qt::CaseInsensitive) == 0)
                        return i;
                }
                return -1;
            }();
            if (found < 0)
                throw UsageError{QStringLiteral("Unknown day %1; use Sun, Mon, Tue, Wed, Thu, Fri, Sat.").arg(day)};
            info.Days[size_t(found)] = true;
        }
    }
    if (info.BonusNumbers >= info.NumbersDrawn)
        throw UsageError{QStringLiteral("The bonus numbers must be fewer than the numbers drawn.")};

    const QString code = fileCode(info);
    if (code.isEmpty())
        throw CommandError{NoFileCodeMessage};

    if (info.Country == kCountryOther) {
        QSettingsKeyValueStore store(QStringLiteral("MainForm"), portableSettingsFile(folders_.home));
        rememberUserGame(store, info.Description.left(30), code);
    }

    DrawingFileState state(folders_.data);
    if (state.drawingFileExists(code) || existsInFolder(folders_.data, tableFileName(code))) {
        if (!a.flag(QStringLiteral("overwrite")))
            throw CommandError{QStringLiteral("A file already exists for this lottery (%1). "
                                              "Use --overwrite to erase it and start again.")
                                   .arg(code)};
        state.removeDrawingFile(code);
    }
    const auto created = state.createDrawingFile(code, info);
    if (!created.created)
        throw CommandError{created.reason.isEmpty() ? created.message : created.message + u' ' + created.reason};
    out_ << code << Qt::endl;
}

void Cli::info(const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("info needs one FILE.")};
    const auto state = open(a.positionals()[0]);
    const TLottoInfo &i = state->lottoInfo();
    auto line = [&](const char *name, const QString &value) { out_ << name << ": " << value << '\n'; };
    auto number = [&](const char *name, int value) { line(name, QString::number(value)); };
    auto boolean = [&](const char *name, bool value) { line(name, value ? QStringLiteral("True") : QStringLiteral("False")); };
    number("GameType", i.GameType);
    number("Country", i.Country);
    number("State", i.State);
    line("Description", i.Description);
    number("NumbersDrawn", i.NumbersDrawn);
    number("LowestNumber", i.LowestNumber);
    number("HighestNumber", i.HighestNumber);
    number("BonusNumbers", i.BonusNumbers);
    number("HighestBonus", i.HighestBonus);
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d)
        boolean(days[d], i.Days[size_t(d)]);
    static const char *const matches[] = {"ZeroMatches", "OneMatch", "TwoMatches", "ThreeMatches",
                                          "FourMatches", "FiveMatches", "SixMatches"};
    for (int m = 0; m < 7; ++m)
        boolean(matches[m], i.Matches[size_t(m)]);
    boolean("AllowDuplicates", i.AllowDuplicates);
    number("TicketsPerSlip", i.TicketsPerSlip);
    number("RowsPerTicket", i.RowsPerTicket);
    number("ColumnsPerTicket", i.ColumnsPerTicket);
    boolean("HorizontalTickets", i.HorizontalTickets);
    line("CommissionName", i.CommissionName);
    line("CommissionAddress", i.CommissionAddress);
    line("CommissionCity", i.CommissionCity);
    line("CommissionState", i.CommissionState);
    line("CommissionZipCode", i.CommissionZipCode);
    line("CommissionPhone", i.CommissionPhone);
    line("CommissionFax", i.CommissionFax);
    line("CommissionEmail", i.CommissionEmail);
    line("CommissionWWW", i.CommissionWWW);
    number("Total Drawings", state->totalDrawings());
    number("Drawing Cutoff", state->drawingCutoff());
    line("Last Drawing", state->lastDrawingDate());
    out_.flush();
}

void Cli::list(const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("list needs one FILE.")};
    const auto state = open(a.positionals()[0]);
    DbfTable &table = *state->table();
    const int total = table.count();
    const int from = std::max(1, a.number(QStringLiteral("from"), 1));
    const int to = std::min(total, a.number(QStringLiteral("to"), total));
    const int dateField = table.fieldIndex(DrawDateField);
    const QList<int> numberFields = drawingFieldIndexes(table);
    QString line;
    for (int n = from; n <= to; ++n) {
        table.goToPosition(n);
        line = QStringLiteral("%1)  ").arg(n, 5, 10, QLatin1Char('0'));
        line += americanDateText(table.rawField(dateField));
        line += QStringLiteral("  ");
        for (int f : numberFields) {
            line += table.fieldText(f);
            line += QLatin1Char(' ');
        }
        out_ << line << '\n';
    }
    out_.flush();
}

void Cli::add(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() < 2)
        throw UsageError{QStringLiteral("add needs FILE DATE N1 N2 ...")};
    const auto state = open(p[0]);
    const TLottoInfo &info = state->lottoInfo();
    const QDate date = parseDate(p[1]);
    if (!date.isValid())
        throw CommandError{QStringLiteral("Please enter a valid date.")};
    const int values = int(p.size()) - 2;
    if (values != info.NumbersDrawn)
        throw UsageError{QStringLiteral("This game draws %1 numbers; %2 were given.").arg(info.NumbersDrawn).arg(values)};
    DbfTable &table = *state->table();
    // The table cuts text to the field width, so "123" would be stored as "12":
    // every value is checked before the drawing is begun.
    QStringList texts;
    for (int i = 1; i <= values; ++i) {
        const QString field = drawingFieldName(i);
        const int width = table.fieldWidth(field);
        texts.append(storedNumberText(p[i + 1], width));
        if (texts.back().size() > width)
            throw CommandError{QStringLiteral("%1 does not fit the field %2 (%3 characters).")
                                   .arg(p[i + 1], field)
                                   .arg(width)};
    }
    table.appendBlank();
    table.setDate(DrawDateField, date);
    for (int i = 1; i <= values; ++i)
        table.setFieldText(drawingFieldName(i), texts[i - 1]);
    table.post();
    const int number = table.position();
    state->updateStatusPanels();
    out_ << QStringLiteral("Added drawing %1 of %2.").arg(number).arg(state->totalDrawings()) << Qt::endl;
}

void Cli::remove(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("delete needs FILE NUMBER.")};
    const auto state = open(p[0]);
    const int number = wholeNumber(p[1], QStringLiteral("The drawing number"));
    DbfTable &table = *state->table();
    if (number < 1 || number > table.count())
        throw CommandError{QStringLiteral("There is no drawing %1; the file holds %2.").arg(number).arg(table.count())};
    table.goToPosition(number);
    table.removeCurrent();
    state->updateStatusPanels();
    out_ << QStringLiteral("Deleted drawing %1; %2 drawings remain.").arg(number).arg(state->totalDrawings())
         << Qt::endl;
}

void Cli::import(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("import needs FILE CSV.")};
    const auto state = open(p[0]);
    const bool widenAllowed = a.flag(QStringLiteral("widen-range"));
    QString refusal;
    std::optional<TLottoInfo> beforeWidening;
    const WidenRange widen = [&](const RangeGrowth &growth) {
        if (!widenAllowed) {
            refusal = growth.refusal;
            return false;
        }
        beforeWidening = state->lottoInfo();
        state->storeLottoInfo(widenedInfo(state->lottoInfo(), growth));
        return true;
    };
    try {
        const ImportSummary summary = importDrawingsCsv(*state->table(), state->lottoInfo(), p[1], {}, widen);
        if (summary.declined)
            throw CommandError{QFileInfo(p[1]).fileName() + QStringLiteral(": ") + refusal
                               + QStringLiteral(" Use --widen-range to raise the game's highest numbers to fit the file.")};
        out_ << importSummaryText(summary) << Qt::endl;
    } catch (const ImportError &e) {
        throw CommandError{QString::fromStdString(e.what())};
    } catch (const TableError &) {
        // No drawing needs the wider range now.
        if (beforeWidening) {
            try {
                state->storeLottoInfo(*beforeWidening);
            } catch (const std::exception &) {
            }
        }
        throw;
    }
}

void Cli::simulate(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("simulate needs one FILE.")};
    if (!a.has(QStringLiteral("drawings")))
        throw UsageError{QStringLiteral("simulate needs --drawings N.")};
    const int count = a.number(QStringLiteral("drawings"), 0);
    if (count < 1)
        throw UsageError{QStringLiteral("--drawings must be at least 1.")};
    const quint64 seed = seedOption(a, 1);
    const auto state = open(p[0]);
    QDate start;
    if (a.has(QStringLiteral("start"))) {
        start = parseDate(a.text(QStringLiteral("start")));
        if (!start.isValid())
            throw UsageError{QStringLiteral("--start must be a date (YYYY-MM-DD).")};
    } else if (!state->lastDrawingDate().isEmpty()) {
        start = parseDate(state->lastDrawingDate()).addDays(1);
    } else {
        start = QDate(1990, 1, 1);
    }
    simulateDrawings(*state->table(), state->lottoInfo(), count, seed, start);
    state->updateStatusPanels();
    out_ << QStringLiteral("Added %1 simulated drawings; the file holds %2.").arg(count).arg(state->totalDrawings())
         << Qt::endl;
}

void Cli::search(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() < 2)
        throw UsageError{QStringLiteral("search needs a FILE and at least one number.")};
    if (p.size() - 1 > SearchNumberBoxes)
        throw UsageError{QStringLiteral("search takes at most %1 numbers.").arg(SearchNumberBoxes)};
    const auto state = open(p[0]);
    DrawingSearch search;
    for (qsizetype i = 1; i < p.size(); ++i) {
        // As the search window keeps a typed number: a lone digit of a
        // two-character game gets its leading zero.
        search.numbers << storedNumberText(searchNumberOf(p[i]), state->table()->fieldWidth(drawingFieldName(1)));
    }
    search.minimumHits = a.number(QStringLiteral("minimum"), 3);
    search.includeBonus = a.flag(QStringLiteral("include-bonus"));
    search.range = DrawingRange{a.number(QStringLiteral("from"), 1), a.number(QStringLiteral("to"), state->totalDrawings())};
    for (const QString &line : searchDrawings(*state->table(), state->lottoInfo(), search))
        out_ << line << '\n';
    out_.flush();
}

// There is no Print Setup here: the paper is Letter unless --paper names another.
PageSetup pageSetup(const Arguments &a)
{
    const QString name = a.text(QStringLiteral("paper")).toLower();
    if (name.isEmpty() || name == u"letter")
        return PageSetup{LetterPaper};
    if (name == u"legal")
        return PageSetup{LegalPaper};
    if (name == u"a4")
        return PageSetup{A4Paper};
    throw UsageError{
        QStringLiteral("Unknown paper %1; use letter, legal or a4.").arg(a.text(QStringLiteral("paper")))};
}

// A path as the file system sees it, links followed, for telling whether two
// names are one file; a file that does not exist yet by its folder's real path.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// A report or a graph is read from these files: writing it over one of them
// would destroy what it is made of. Case is ignored, as some file systems do.
void refuseOverInputs(const DrawingFileState &state, const QString &output, const QString &what,
                      const QStringList &moreInputs = {})
{
    const QFileInfo table(state.table()->path());
    const QString resolvedOutput = resolvedPath(output);
    const QStringList inputs = QStringList{table.filePath(), DbfTable::indexPathFor(table.filePath()),
                                           companionPath(table.absolutePath(), table.completeBaseName(),
                                                         QStringLiteral(".INF"))} + moreInputs;
    for (const QString &input : inputs) {
        if (resolvedPath(input).compare(resolvedOutput, Qt::CaseInsensitive) == 0)
            throw CommandError{QStringLiteral("The %1 cannot be written over %2: the %1 is made from it.")
                                   .arg(what, QFileInfo(input).fileName())};
    }
}

void Cli::report(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.isEmpty())
        throw UsageError{QStringLiteral("report needs the name of a report: drawings, stats, summary, pairs, triples, skiphit, sequence, check.")};
    const QStringList reports{QStringLiteral("drawings"), QStringLiteral("stats"), QStringLiteral("summary"),
                              QStringLiteral("pairs"), QStringLiteral("triples"), QStringLiteral("skiphit"),
                              QStringLiteral("sequence"), QStringLiteral("check")};
    if (!reports.contains(p[0]))
        throw UsageError{QStringLiteral("Unknown report %1; the reports are: %2.").arg(p[0], reports.join(u", "))};
    if (p[0] == u"check" && p.size() != 3)
        throw UsageError{QStringLiteral("report check needs FILE and TICKETS.")};
    if (p[0] != u"check" && p.size() != 2)
        throw UsageError{QStringLiteral("report %1 needs one FILE.").arg(p[0])};
    if (!a.has(QStringLiteral("pdf")) || a.text(QStringLiteral("pdf")).isEmpty())
        throw UsageError{QStringLiteral("report %1 needs --pdf OUT.pdf.").arg(p[0])};
    const QString pdf = a.text(QStringLiteral("pdf"));
    const PageSetup page = pageSetup(a);
    ReportPaintResult result;
    if (p[0] == u"stats") {
        const StatsRun run = numberStatistics(p[1], a, pdf, QStringLiteral("report"));
        result = writeReportPdf(numberStatisticsReport(run.state->lottoInfo(), run.settings, run.result), pdf, page);
    } else if (p[0] == u"pairs" || p[0] == u"triples") {
        const RepeatRun run = repeatingSets(p[1], a, p[0] == u"triples", pdf);
        const int count = a.number(QStringLiteral("count"), occurrenceCount(run.result.occurrences.value(0)));
        result = writeReportPdf(
            repeatingSetsReport(run.state->lottoInfo(), run.settings, count, run.result.lines(count)), pdf, page);
    } else if (p[0] == u"summary") {
        const SummaryRun run = drawingSummary(p[1], a, pdf, QStringLiteral("report"));
        result = writeReportPdf(drawingSummaryReport(run.state->lottoInfo(), run.settings, run.result), pdf, page);
    } else if (p[0] == u"check") {
        const CheckRun run = checkedTickets(p[1], p[2], a, pdf);
        // As the window prints: the filtered list once a minimum is typed.
        QStringList lines = run.check.lines;
        if (a.has(QStringLiteral("min"))) {
            const int minimum = a.number(QStringLiteral("min"), 0);
            if (minimum < 0 || minimum > 9)
                throw UsageError{QStringLiteral("--min must be one digit, 0 to 9.")};
            lines = linesWithAtLeast(run.check, minimum);
        }
        result = writeReportPdf(checkReport(checkReportInput(run.check, run.state->lottoInfo(), lines)), pdf, page);
    } else if (p[0] == u"skiphit" || p[0] == u"sequence") {
        const TrendRun run = trendChart(p[0], p[1], a, pdf, QStringLiteral("report"));
        const TLottoInfo &info = run.state->lottoInfo();
        result = writeReportPdf(p[0] == u"sequence" ? hitSequenceReport(info, run.settings, run.chart)
                                                    : skipAndHitReport(info, run.settings, run.chart),
                                pdf, page);
    } else {
        const int from = a.number(QStringLiteral("from"), 1);
        const auto state = open(p[1]);
        refuseOverInputs(*state, pdf, QStringLiteral("report"));
        const int to = a.number(QStringLiteral("to"), state->totalDrawings());
        result = writeReportPdf(drawingListReport(*state, DrawingRange{from, to}), pdf, page);
    }
    if (!result.error.isEmpty())
        throw CommandError{result.error};
    out_ << QStringLiteral("Wrote %1 page%2 to %3.")
                .arg(result.pages)
                .arg(result.pages == 1 ? QString() : QStringLiteral("s"), QDir::toNativeSeparators(pdf))
         << Qt::endl;
}

std::unique_ptr<DrawingFileState> Cli::openAnalysed(const QString &file, const QString &output, const QString &what)
{
    auto state = open(file);
    if (!output.isEmpty())
        refuseOverInputs(*state, output, what, {graphTablePath(folders_.home)});
    return state;
}

int Cli::hotCutoffOf(const Arguments &a)
{
    const int hot = a.number(QStringLiteral("hot"), 10);
    if (hot < 0 || hot > 999)
        throw UsageError{QStringLiteral("--hot must be from 0 to 999.")};
    return hot;
}

int Cli::bonusOptionOf(const Arguments &a)
{
    const int option = a.number(QStringLiteral("bonus"), 0);
    if (option < 0 || option > 2)
        throw UsageError{QStringLiteral("--bonus must be 0, 1 or 2.")};
    return option;
}

Cli::StatsRun Cli::numberStatistics(const QString &file, const Arguments &a, const QString &output,
                                    const QString &what)
{
    StatsRun run;
    run.state = openAnalysed(file, output, what);
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.hotNumberCutoff = hotCutoffOf(a);
    run.settings.bonusOption = bonusOptionOf(a);
    // The main window's refusal: an empty file has nothing to count.
    if (total == 0)
        throw CommandError{DrawingCutoffZeroMessage};
    if (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    run.result = computeNumberStatistics(*run.state->table(), run.state->lottoInfo(), run.settings);
    try {
        writeGraphTable(graphTablePath(folders_.home), run.result.graph);
        run.graphWritten = true;
    } catch (const std::exception &) {
        err_ << GraphTableMessage << Qt::endl;
    }
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    return run;
}

void Cli::stats(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("stats needs one FILE.")};
    const StatsRun run = numberStatistics(p[0], a);
    const NumberStatistics &r = run.result;
    auto section = [this](const char *name, const QStringList &lines) {
        out_ << '[' << name << "]\n";
        for (const QString &line : lines)
            out_ << line << '\n';
    };
    section("Frequency", r.frequencyLines);
    section("Hit Index", r.hitIndexLines);
    section("Hot", r.hotLines);
    section("Cold", r.coldLines);
    QStringList labels{r.averageText};
    if (r.bonusControls)
        labels << r.useBonusText;
    section("Labels", labels);
    section("Fairness", r.fairnessLine.isEmpty() ? QStringList() : QStringList{r.fairnessLine});
    out_.flush();
}

void Cli::graph(const Arguments &a)
{
    const QStringList &p = a.positionals();
    const QStringList graphs{QStringLiteral("stats"), QStringLiteral("summary"), QStringLiteral("skiphit"),
                             QStringLiteral("sequence")};
    if (p.isEmpty() || !graphs.contains(p[0]))
        throw UsageError{QStringLiteral("graph needs the name of a graph: stats, summary, skiphit, sequence.")};
    if (p.size() != 2)
        throw UsageError{QStringLiteral("graph %1 needs one FILE.").arg(p[0])};
    const QString png = a.text(QStringLiteral("png"));
    if (png.isEmpty())
        throw UsageError{QStringLiteral("graph %1 needs --png OUT.png.").arg(p[0])};
    const QSize size(a.number(QStringLiteral("width"), 960), a.number(QStringLiteral("height"), 600));
    if (size.width() < 100 || size.height() < 100 || size.width() > 10000 || size.height() > 10000)
        throw UsageError{QStringLiteral("--width and --height must be from 100 to 10000.")};
    GraphDesign design;
    if (p[0] == u"summary") {
        const SummaryRun run = drawingSummary(p[1], a, png, QStringLiteral("graph"));
        if (!run.graphWritten)
            throw CommandError{NoGraphMessage};
        design = summaryGraphDesign(run.state->lottoInfo(), run.result.shownBands);
    } else if (p[0] == u"skiphit" || p[0] == u"sequence") {
        const TrendRun run = trendChart(p[0], p[1], a, png, QStringLiteral("graph"));
        const TLottoInfo &info = run.state->lottoInfo();
        design = p[0] == u"sequence" ? hitSequenceGraphDesign(info, run.settings.bonusOption)
                                     : skipAndHitGraphDesign(info, run.settings.bonusOption);
    } else {
        const StatsRun run = numberStatistics(p[1], a, png, QStringLiteral("graph"));
        if (!run.graphWritten)
            throw CommandError{NoGraphMessage};
        design = frequencyGraphDesign(run.state->lottoInfo(), run.settings.bonusOption);
    }
    // The picture shows what the window would: the rows read back from TEMP.DBT.
    const GraphData data = readGraphTable(graphTablePath(folders_.home), design);
    const QImage image = renderGraph(design, data, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw CommandError{QStringLiteral("Could not draw the graph.")};
    writeFileAtomically(png, bytes);
    out_ << QStringLiteral("Wrote the graph to %1.").arg(QDir::toNativeSeparators(png)) << Qt::endl;
}

Cli::SummaryRun Cli::drawingSummary(const QString &file, const Arguments &a, const QString &output,
                                    const QString &what)
{
    SummaryRun run;
    run.state = openAnalysed(file, output, what);
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.hotNumberCutoff = hotCutoffOf(a);
    run.settings.bonusOption = bonusOptionOf(a);
    if (total > 0 && (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total))
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    // The main window's refusal.
    run.settings.summaryDrawings =
        summaryDrawingsFor(run.settings.drawingCutoff, total, run.settings.hotNumberCutoff);
    if (run.settings.summaryDrawings <= 0)
        throw CommandError{NotEnoughSummaryDrawingsMessage};
    run.result = computeDrawingSummary(*run.state->table(), run.state->lottoInfo(), run.settings);
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    try {
        writeSummaryGraphTable(graphTablePath(folders_.home), run.result);
        run.graphWritten = true;
    } catch (const std::exception &) {
        err_ << GraphTableMessage << Qt::endl;
    }
    return run;
}

void Cli::summary(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("summary needs one FILE.")};
    const SummaryRun run = drawingSummary(p[0], a);
    const DrawingSummary &r = run.result;
    out_ << "[Rows]\n";
    for (const SummaryRow &row : r.rows) {
        out_ << row.date;
        for (int value : summaryRowValues(row, r.shownBands))
            out_ << ' ' << value;
        out_ << '\n';
    }
    out_ << "[Columns]\n" << (QStringList{DrawDateField} + summaryColumnNames(r.shownBands)).join(u' ') << '\n';
    out_ << "[Average]\n" << r.averageCells.join(u'|') << '\n';
    out_ << "[Percent]\n" << r.percentCells.join(u'|') << '\n';
    out_.flush();
}

Cli::RepeatRun Cli::repeatingSets(const QString &file, const Arguments &a, bool triples, const QString &output)
{
    RepeatRun run;
    run.state = open(file);
    if (!output.isEmpty())
        refuseOverInputs(*run.state, output, QStringLiteral("report"));
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.includeBonus = a.flag(QStringLiteral("include-bonus"));
    run.settings.triples = triples;
    if (total > 0 && (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total))
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    run.result = computeRepeatingSets(*run.state->table(), run.state->lottoInfo(), run.settings);
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    return run;
}

void Cli::repeating(const Arguments &a, bool triples)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{triples ? QStringLiteral("triples needs one FILE.") : QStringLiteral("pairs needs one FILE.")};
    const RepeatRun run = repeatingSets(p[0], a, triples);
    out_ << "[Occurrences]\n";
    for (const QString &entry : run.result.occurrences)
        out_ << entry << '\n';
    for (const QString &entry : run.result.occurrences) {
        const int count = occurrenceCount(entry);
        out_ << "[Count " << count << "]\n";
        for (const QString &line : run.result.lines(count))
            out_ << line << '\n';
    }
    out_.flush();
}

Cli::TrendRun Cli::trendChart(const QString &chart, const QString &file, const Arguments &a, const QString &output,
                              const QString &what)
{
    TrendRun run;
    run.state = openAnalysed(file, output, what);
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.bonusOption = bonusOptionOf(a);
    if (run.settings.drawingCutoff < 0 || run.settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 0 to %1.").arg(total)};
    const DbfTable &table = *run.state->table();
    run.chart = chart == u"sequence" ? computeHitSequence(table, run.state->lottoInfo(), run.settings)
                                     : computeSkipAndHit(table, run.state->lottoInfo(), run.settings);
    if (!run.chart.error.isEmpty())
        throw CommandError{run.chart.error};
    // As the window: a chart whose graph table cannot be written is not shown.
    try {
        writeGraphTable(graphTablePath(folders_.home), run.chart.graph);
    } catch (const std::exception &) {
        throw CommandError{GraphTableMessage};
    }
    return run;
}

void Cli::printGrid(const TrendChart &chart)
{
    out_ << "[Grid]\n";
    for (qsizetype row = 0; row < chart.rowItems.size(); ++row) {
        out_ << chart.rowItems[row];
        for (const QString &cell : chart.cells[row])
            out_ << ' ' << (cell.isEmpty() ? QStringLiteral("--") : cell);
        out_ << '\n';
    }
    out_.flush();
}

void Cli::skipHit(const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("skiphit needs one FILE.")};
    printGrid(trendChart(QStringLiteral("skiphit"), a.positionals()[0], a).chart);
}

void Cli::sequence(const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("sequence needs one FILE.")};
    printGrid(trendChart(QStringLiteral("sequence"), a.positionals()[0], a).chart);
}

void Cli::tickets(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("tickets needs one ticket file.")};
    const QString path = QFileInfo::exists(p[0]) ? p[0] : pathInFolder(folders_.home, p[0]);
    TicketFile file;
    try {
        file = readTicketFile(path);
    } catch (const TicketError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    const TicketLayout layout = file.layout();
    const bool cards = layout.fieldWidth == 3;
    for (qsizetype i = 0; i < file.tickets.size(); ++i) {
        out_ << ticketEntry(int(i) + 1, file.tickets[i], layout);
        if (!cards) {
            const TicketCounts counts = ticketCounts(file.tickets[i]);
            out_ << QStringLiteral("  Sum: %1 Odd: %2 Even: %3").arg(counts.sum).arg(counts.odd).arg(counts.even);
        }
        out_ << '\n';
    }
    out_.flush();
}

Cli::CheckRun Cli::checkedTickets(const QString &file, const QString &tickets, const Arguments &a,
                                  const QString &output)
{
    CheckRun run;
    run.state = open(file);
    const QString path = QFileInfo::exists(tickets) ? tickets : pathInFolder(folders_.home, tickets);
    if (!output.isEmpty())
        refuseOverInputs(*run.state, output, QStringLiteral("report"), {path});
    const int total = run.state->totalDrawings();
    const int drawing = a.number(QStringLiteral("drawing"), total);
    if (total == 0)
        throw CommandError{QStringLiteral("%1 holds no drawing to check the tickets against.")
                               .arg(run.state->lotteryFileName())};
    if (drawing < 1 || drawing > total)
        throw UsageError{QStringLiteral("--drawing must be from 1 to %1.").arg(total)};
    try {
        const QString refusal = ticketGameMessage(readTicketHeader(path), run.state->lottoInfo());
        if (!refusal.isEmpty())
            throw CommandError{refusal};
        run.check = checkTickets(path, run.state->lottoInfo(),
                                 checkDrawingAt(*run.state->table(), run.state->lottoInfo(), drawing));
    } catch (const TicketError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    return run;
}

void Cli::check(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("check needs FILE and TICKETS.")};
    const CheckRun run = checkedTickets(p[0], p[1], a);
    out_ << "[Tickets]\n";
    for (const QString &line : run.check.lines)
        out_ << line << '\n';
    out_ << "[Summary]\n";
    for (const QString &line : run.check.summary)
        out_ << line << '\n';
    out_ << "[Labels]\n" << run.check.numbersText << '\n';
    if (!run.check.bonusText.isEmpty())
        out_ << run.check.bonusText << '\n';
    if (!run.check.columnsText.isEmpty())
        out_ << run.check.columnsText << '\n';
    out_.flush();
}

void Cli::generateWheel(const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("wheel generate takes no file; the wheel is written to --out FILE.")};
    const QStringList needed = {QStringLiteral("size"), QStringLiteral("numbers"), QStringLiteral("match"),
                                QStringLiteral("correct"), QStringLiteral("out")};
    for (const QString &name : needed) {
        if (!a.has(name))
            throw UsageError{QStringLiteral("wheel generate needs --%1.").arg(name)};
    }
    // Each range follows from the options before it, as in the Generate dialog.
    WheelRequest request;
    request.totalNumbers = numberInRange(a, QStringLiteral("numbers"), 1, 64, 0);
    request.numbersPerTicket = numberInRange(a, QStringLiteral("size"), 1, request.totalNumbers, 0);
    request.correct = numberInRange(a, QStringLiteral("correct"), 1, request.numbersPerTicket, 0);
    request.match = numberInRange(a, QStringLiteral("match"), 1, request.correct, 0);
    if (const QString problem = wheelRequestRangeProblem(request); !problem.isEmpty())
        throw UsageError{problem};
    GenerateOptions options;
    options.timeLimit = std::chrono::seconds(numberInRange(a, QStringLiteral("seconds"), 1, 86400, 10));
    options.seed = seedOption(a, 1);
    const QString out = a.text(QStringLiteral("out"));
    // A wheel that is too large, or a file that cannot be written, is said
    // before the search, which may run for hours.
    if (const QString problem = wheelRequestProblem(request); !problem.isEmpty())
        throw CommandError{problem};
    try {
        checkFileCanBeWritten(out);
    } catch (const FileWriteError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }

    GeneratedWheel generated;
    try {
        generated = tallyvane::generateWheel(request, options);
    } catch (const WheelError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    // Checked again here, apart from the search, so no file is written for a
    // wheel that does not give what it says.
    if (!wheelGives(generated.wheel, request.match, request.correct))
        throw CommandError{QStringLiteral("The generated wheel does not give its guarantee; nothing was written.")};
    try {
        writeWheelFile(out, generated.wheel);
    } catch (const std::exception &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    out_ << QStringLiteral("%1 tickets").arg(generated.wheel.ticketCount);
    if (!request.isFull())
        out_ << QStringLiteral(" (no wheel has fewer than %1)").arg(generated.lowerBound);
    out_ << '\n' << guaranteeText(request.correct, request.match) << " (checked against every draw)\n";
    out_.flush();
}

void Cli::verify(const Wheel &wheel)
{
    const WheelGuarantees found = checkWheelGuarantees(wheel);
    for (const GuaranteeBounds &g : found.found) {
        out_ << guaranteeText(g.correct, g.atLeast);
        if (!g.exact())
            out_ << QStringLiteral(", perhaps up to %1: too large to check every draw").arg(g.atMost);
        out_ << '\n';
    }
    if (found.found.isEmpty()) {
        out_ << QStringLiteral("No ticket is sure to match when up to %1 numbers played are correct: "
                               "%2 of the %3 numbers played are on no ticket.\n")
                    .arg(std::min(wheel.numbersPerTicket, wheel.totalNumbers))
                    .arg(found.unheld)
                    .arg(wheel.totalNumbers);
    }
    out_.flush();
    QString claim = guaranteeText(wheel.correct, wheel.match);
    claim[0] = claim[0].toLower();
    if (found.claim == WheelGuarantees::Claim::Fails)
        throw CommandError{QStringLiteral("The wheel does not give its stated guarantee: %1.").arg(claim)};
    if (found.claim == WheelGuarantees::Claim::TooLarge)
        throw CommandError{QStringLiteral("The wheel's stated guarantee is too large to check every draw: %1.").arg(claim)};
}

void Cli::wheel(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() >= 1 && p[0] == u"generate") {
        generateWheel(a);
        return;
    }
    for (const char16_t *name : {u"size", u"numbers", u"match", u"correct", u"seconds", u"seed", u"out"}) {
        const QString option = QString::fromUtf16(name);
        if (a.has(option))
            throw UsageError{QStringLiteral("Only wheel generate takes --%1.").arg(option)};
    }
    const QStringList actions = {QStringLiteral("describe"), QStringLiteral("apply"), QStringLiteral("verify")};
    if (p.size() < 2 || !actions.contains(p[0]))
        throw UsageError{QStringLiteral("wheel needs describe, apply or verify and a WHEEL file, or generate.")};
    if (p[0] != u"apply" && p.size() != 2)
        throw UsageError{QStringLiteral("wheel %1 takes one WHEEL file.").arg(p[0])};
    const QString path = QFileInfo::exists(p[1]) ? p[1] : pathInFolder(folders_.wheels, p[1]);
    Wheel wheel;
    try {
        wheel = readWheelFile(path);
    } catch (const WheelError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    if (p[0] == u"describe") {
        out_ << wheelDescription(wheel, path) << '\n';
    } else if (p[0] == u"verify") {
        verify(wheel);
        return;
    } else {
        QStringList played;
        for (qsizetype i = 2; i < p.size(); ++i)
            played << storedNumberText(p[i].trimmed(), 2);
        if (played.size() != wheel.totalNumbers) {
            throw UsageError{QStringLiteral("This wheel plays %1 numbers; %2 were given.")
                                 .arg(wheel.totalNumbers)
                                 .arg(played.size())};
        }
        int number = 0;
        for (const QStringList &ticket : applyWheel(wheel, played)) {
            QString line = QStringLiteral("%1. ").arg(++number, 5, 10, QLatin1Char('0'));
            for (const QString &n : ticket)
                line += n + u' ';
            out_ << line << '\n';
        }
    }
    out_.flush();
}

void Cli::smart(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("smart needs one FILE.")};
    const int made = int(a.has(QStringLiteral("recommend"))) + int(a.has(QStringLiteral("tickets"))) +
                     int(a.has(QStringLiteral("wheel")));
    if (made > 1)
        throw UsageError{QStringLiteral("smart takes one of --recommend, --tickets and --wheel.")};
    if (a.has(QStringLiteral("seed")) && !a.has(QStringLiteral("tickets")))
        throw UsageError{QStringLiteral("--seed goes with --tickets.")};

    const auto state = open(p[0]);
    const int total = state->totalDrawings();
    SmartSettings settings;
    settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    settings.hotNumberCutoff = hotCutoffOf(a);
    if (settings.drawingCutoff < 0 || settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 0 to %1.").arg(total)};
    const TLottoInfo &info = state->lottoInfo();
    const SmartAnalysis analysis = analyseSmartNumbers(*state->table(), info, settings);
    if (!analysis.error.isEmpty())
        throw CommandError{analysis.error};

    const auto printEntries = [this](const SmartTickets &tickets) {
        if (!tickets.error.isEmpty())
            throw CommandError{tickets.error};
        for (const QString &entry : tickets.entries)
            out_ << entry << '\n';
    };

    if (a.has(QStringLiteral("recommend"))) {
        const int numbers = a.number(QStringLiteral("recommend"), 0);
        if (numbers < 1 || numbers > 99)
            throw UsageError{QStringLiteral("--recommend must be from 1 to 99.")};
        const CategoryCounts boxes = ownTicketRecommendation(analysis, numbers);
        out_ << boxes[0] << ' ' << boxes[1] << ' ' << boxes[2] << ' ' << boxes[3] << '\n';
    } else if (a.has(QStringLiteral("tickets"))) {
        const int count = a.number(QStringLiteral("tickets"), 0);
        if (count < 1 || count > 32000)
            throw UsageError{QStringLiteral("--tickets must be from 1 to 32000.")};
        const quint64 seed = seedOption(a, NumberDraws::clockSeed());
        const int numbers = ownTicketNumbers(info);
        const CategoryCounts boxes = ownTicketRecommendation(analysis, numbers);
        const QString refused = smartTotalMessage(boxes[0] + boxes[1] + boxes[2] + boxes[3], numbers, false);
        if (!refused.isEmpty())
            throw CommandError{refused};
        NumberDraws draws(seed);
        printEntries(makeOwnTickets(analysis, info, boxes, count, analysis.bonusSuggestion, draws));
    } else if (a.has(QStringLiteral("wheel"))) {
        const QString name = a.text(QStringLiteral("wheel"));
        const QString path = QFileInfo::exists(name) ? name : pathInFolder(folders_.wheels, name);
        Wheel wheel;
        try {
            wheel = readWheelFile(path);
        } catch (const WheelError &error) {
            throw CommandError{QString::fromUtf8(error.what())};
        }
        CategoryCounts boxes = wheelRecommendation(analysis, info, wheel.totalNumbers);
        // As the window's boxes: never more than a category has.
        for (int c = 0; c < SmartCategories; ++c)
            boxes[size_t(c)] = std::min(boxes[size_t(c)], analysis.available[size_t(c)]);
        const QString refused = smartTotalMessage(boxes[0] + boxes[1] + boxes[2] + boxes[3], wheel.totalNumbers, true);
        if (!refused.isEmpty())
            throw CommandError{refused};
        printEntries(makeWheelTickets(analysis, info, boxes, wheel, analysis.bonusSuggestion));
    } else {
        out_ << "[Shares]\n";
        for (int c = 0; c < SmartCategories; ++c)
            out_ << categoryName(c) << ' ' << QString::number(analysis.shares[size_t(c)], 'f', 6) << '\n';
        for (int c = 0; c < SmartCategories; ++c) {
            out_ << '[' << categoryName(c) << "]\n";
            for (const QString &number : analysis.lists[size_t(c)])
                out_ << number << '\n';
        }
        out_ << "[Bonus]\n";
        if (smartBonusColumn(info))
            out_ << analysis.bonusSuggestion << '\n';
    }
    out_.flush();
}

void Cli::random(const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("random needs one FILE.")};
    if (a.has(QStringLiteral("tickets")) == a.has(QStringLiteral("wheel")))
        throw UsageError{QStringLiteral("random needs either --tickets N or --wheel WHEEL.")};
    const quint64 seed = seedOption(a, NumberDraws::clockSeed());
    int count = 0;
    if (a.has(QStringLiteral("tickets"))) {
        count = a.number(QStringLiteral("tickets"), 0);
        if (count < 1 || count > 32000)
            throw UsageError{QStringLiteral("--tickets must be from 1 to 32000.")};
    }
    const auto state = open(p[0]);
    NumberDraws draws(seed);
    if (count > 0) {
        for (const QString &entry : randomTicketEntries(state->lottoInfo(), count, draws))
            out_ << entry << '\n';
    } else {
        const QString name = a.text(QStringLiteral("wheel"));
        const QString path = QFileInfo::exists(name) ? name : pathInFolder(folders_.wheels, name);
        RandomWheelTickets made;
        try {
            made = randomWheelTickets(state->lottoInfo(), readWheelFile(path), draws);
        } catch (const WheelError &error) {
            throw CommandError{QString::fromUtf8(error.what())};
        }
        out_ << "[Played]\n" << made.playedText << "\n[Tickets]\n";
        for (const QString &entry : made.entries)
            out_ << entry << '\n';
    }
    out_.flush();
}

} // namespace

CliApplication cliApplicationFor(const QStringList &args)
{
    qsizetype command = 0;
    if (args.size() >= 2 && args[0] == u"--home")
        command = 2;
    if (command >= args.size())
        return CliApplication::Core;
    if (args[command] == u"graph")
        return CliApplication::Widgets;
    if (args[command] == u"report")
        return CliApplication::Gui;
    return CliApplication::Core;
}

int runCli(const QStringList &args, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    QStringList rest = args;
    QString home;
    if (rest.size() >= 2 && rest[0] == u"--home") {
        home = rest[1];
        rest = rest.mid(2);
    }
    if (rest.isEmpty() || rest[0] == u"--help" || rest[0] == u"-h" || rest[0] == u"help") {
        (rest.isEmpty() ? err : out) << Usage;
        return rest.isEmpty() ? 2 : 0;
    }
    const QString command = rest.takeFirst();

    using Handler = void (Cli::*)(const Arguments &);
    struct Command {
        Handler handler;
        QStringList valueOptions;
        QStringList flags;
    };
    const QHash<QString, Command> commands = {
        {QStringLiteral("new"),
         {&Cli::newFile,
          {QStringLiteral("game-type"), QStringLiteral("state"), QStringLiteral("country"), QStringLiteral("numbers"),
           QStringLiteral("bonus"), QStringLiteral("highest"), QStringLiteral("lowest"),
           QStringLiteral("highest-bonus"), QStringLiteral("description"), QStringLiteral("days")},
          {QStringLiteral("overwrite")}}},
        {QStringLiteral("info"), {&Cli::info, {}, {}}},
        {QStringLiteral("list"), {&Cli::list, {QStringLiteral("from"), QStringLiteral("to")}, {}}},
        {QStringLiteral("add"), {&Cli::add, {}, {}}},
        {QStringLiteral("delete"), {&Cli::remove, {}, {}}},
        {QStringLiteral("import"), {&Cli::import, {}, {QStringLiteral("widen-range")}}},
        {QStringLiteral("search"),
         {&Cli::search, {QStringLiteral("minimum"), QStringLiteral("from"), QStringLiteral("to")},
          {QStringLiteral("include-bonus")}}},
        {QStringLiteral("simulate"),
         {&Cli::simulate, {QStringLiteral("drawings"), QStringLiteral("seed"), QStringLiteral("start")}, {}}},
        {QStringLiteral("report"),
         {&Cli::report,
          {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("pdf"), QStringLiteral("paper"),
           QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus"), QStringLiteral("count"),
           QStringLiteral("drawing"), QStringLiteral("min")},
          {QStringLiteral("include-bonus")}}},
        {QStringLiteral("stats"),
         {&Cli::stats, {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("wheel"),
         {&Cli::wheel,
          {QStringLiteral("size"), QStringLiteral("numbers"), QStringLiteral("match"), QStringLiteral("correct"),
           QStringLiteral("seconds"), QStringLiteral("seed"), QStringLiteral("out")},
          {}}},
        {QStringLiteral("smart"),
         {&Cli::smart,
          {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("recommend"), QStringLiteral("tickets"),
           QStringLiteral("seed"), QStringLiteral("wheel")},
          {}}},
        {QStringLiteral("tickets"), {&Cli::tickets, {}, {}}},
        {QStringLiteral("random"),
         {&Cli::random, {QStringLiteral("tickets"), QStringLiteral("wheel"), QStringLiteral("seed")}, {}}},
        {QStringLiteral("check"), {&Cli::check, {QStringLiteral("drawing")}, {}}},
        {QStringLiteral("pairs"), {&Cli::pairs, {QStringLiteral("cutoff")}, {QStringLiteral("include-bonus")}}},
        {QStringLiteral("triples"), {&Cli::triples, {QStringLiteral("cutoff")}, {QStringLiteral("include-bonus")}}},
        {QStringLiteral("summary"),
         {&Cli::summary, {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("skiphit"), {&Cli::skipHit, {QStringLiteral("cutoff"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("sequence"), {&Cli::sequence, {QStringLiteral("cutoff"), QStringLiteral("bonus")}, {}}},
        {QStringLiteral("graph"),
         {&Cli::graph,
          {QStringLiteral("cutoff"), QStringLiteral("hot"), QStringLiteral("bonus"), QStringLiteral("png"),
           QStringLiteral("width"), QStringLiteral("height")},
          {}}},
    };
    try {
        const auto it = commands.find(command);
        if (it == commands.end())
            throw UsageError{QStringLiteral("Unknown command %1.").arg(command)};
        const Arguments arguments(rest, it->valueOptions, it->flags);
        Cli cli(resolveProgramFolders(home, executableDir), out, err);
        (cli.*(it->handler))(arguments);
        return 0;
    } catch (const UsageError &e) {
        err << e.message << "\n\n" << Usage;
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

} // namespace tallyvane
