/*
 * Command handlers for analyses of a drawing file. Each handler opens the file, reads --cutoff and
 * related options into a settings struct, runs the matching compute function, and then either
 * prints the result as bracketed text sections or hands it to a report or graph builder. Four
 * builder functions, each with its own Run struct, share one pattern: open, check the cutoff
 * against the file's drawing count, compute, and turn a non-empty result error into a
 * CommandError. The stats, summary and trend builders also write the graph table under the home
 * folder. Stats and summary only warn when that write fails and record it in graphWritten, while
 * trend charts fail outright. Report builders move the open file state into the MadeReport they
 * return, alongside the report.
 */
#include "cli/stats_commands.h"

#include "lottery/drawing_state.h"
#include "platform/dbf_table.h"
#include "platform/graph_window.h"
#include "stats/drawing_summary.h"
#include "stats/frequency_graph.h"
#include "stats/graph_table.h"
#include "stats/number_stats.h"
#include "stats/repeating_sets.h"
#include "stats/summary_graph.h"
#include "trends/trend_charts.h"
#include "trends/trend_graphs.h"

namespace tallyvane::cli {

namespace {

// The drawing file an analysis reads; `output` (when given) may not be that
// file, its companions or the graph table the analysis writes.
std::unique_ptr<DrawingFileState> openAnalysed(const Context &cx, const QString &file, const QString &output,
                                               const QString &what)
{
    // The file is opened before the output check because refuseOverInputs compares the output
    // against this open state's files.
    auto state = cx.open(file);
    if (!output.isEmpty())
        refuseOverInputs(*state, output, what, {graphTablePath(cx.folders.home)});
    return state;
}

// The number statistics the options of `stats`, `report stats` and `graph
// stats` ask for, computed as the window computes them on opening, TEMP.DBT
// written as the window writes it. `output`, when given, is the file the
// command writes: it may not be one of the files the statistics are made
// from (`what` names it).
struct StatsRun {
    // Owns the open drawing file whose table and lotto info the statistics were computed from.
    std::unique_ptr<DrawingFileState> state;
    StatsSettings settings;
    NumberStatistics result;
    // Stays false when writing the graph table threw. Text output carries on regardless, but the
    // stats graph kind refuses to draw.
    bool graphWritten = false;
};

StatsRun numberStatistics(const Context &cx, const QString &file, const Arguments &a, const QString &output = {},
                          const QString &what = {})
{
    StatsRun run;
    run.state = openAnalysed(cx, file, output, what);
    const int total = run.state->totalDrawings();
    // The default is the drawing count capped at 50. A 30-drawing file defaults to 30, a
    // 200-drawing file to 50, and an empty file to 0.
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.hotNumberCutoff = hotCutoffOf(a);
    run.settings.bonusOption = bonusOptionOf(a);
    // The main window's refusal: an empty file has nothing to count.
    if (total == 0)
        throw CommandError{DrawingCutoffZeroMessage};
    // This runs after the empty-file check, so an empty file gets the window's message rather than
    // this usage error. With 30 drawings, --cutoff 30 passes and 31 is refused.
    if (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    run.result = computeNumberStatistics(*run.state->table(), run.state->lottoInfo(), run.settings);
    // A failed graph-table write is only reported on the error stream, so the textual statistics
    // are still returned.
    try {
        writeGraphTable(graphTablePath(cx.folders.home), run.result.graph);
        run.graphWritten = true;
    } catch (const std::exception &) {
        cx.err << GraphTableMessage << Qt::endl;
    }
    // The result error is checked only after the graph table write has been attempted, which is
    // the reverse of drawingSummary's order.
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    return run;
}

// The drawing summary `summary`, `report summary` and `graph summary` ask
// for, as the window computes it on opening, TEMP.DBT written.
struct SummaryRun {
    std::unique_ptr<DrawingFileState> state;
    SummarySettings settings;
    DrawingSummary result;
    bool graphWritten = false;
};

SummaryRun drawingSummary(const Context &cx, const QString &file, const Arguments &a, const QString &output = {},
                          const QString &what = {})
{
    SummaryRun run;
    run.state = openAnalysed(cx, file, output, what);
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.hotNumberCutoff = hotCutoffOf(a);
    run.settings.bonusOption = bonusOptionOf(a);
    // Unlike numberStatistics, an empty file passes this check with its default cutoff of 0. The
    // refusal is then left to the summary drawing count below.
    if (total > 0 && (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total))
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    // The main window's refusal.
    run.settings.summaryDrawings =
        summaryDrawingsFor(run.settings.drawingCutoff, total, run.settings.hotNumberCutoff);
    // A zero or negative count from summaryDrawingsFor means there are too few drawings for the
    // cutoff and hot-number cutoff chosen.
    if (run.settings.summaryDrawings <= 0)
        throw CommandError{NotEnoughSummaryDrawingsMessage};
    run.result = computeDrawingSummary(*run.state->table(), run.state->lottoInfo(), run.settings);
    // Here the error check comes first, so a failed summary writes no graph table.
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    try {
        writeSummaryGraphTable(graphTablePath(cx.folders.home), run.result);
        run.graphWritten = true;
    } catch (const std::exception &) {
        cx.err << GraphTableMessage << Qt::endl;
    }
    return run;
}

// The pairs or triples the options of `pairs`, `triples` and `report
// pairs|triples` ask for, as the window counts them on opening.
struct RepeatRun {
    std::unique_ptr<DrawingFileState> state;
    RepeatSettings settings;
    RepeatingSets result;
};

RepeatRun repeatingSets(const Context &cx, const QString &file, const Arguments &a, bool triples,
                        const QString &output = {})
{
    RepeatRun run;
    // The file is opened directly rather than through openAnalysed. Pairs and triples write no
    // graph table, so only the drawing file and its companions are protected from the output.
    run.state = cx.open(file);
    if (!output.isEmpty())
        refuseOverInputs(*run.state, output, QStringLiteral("report"));
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    // Bonus handling here is a plain on/off flag, not the bonus option that the other analyses
    // read.
    run.settings.includeBonus = a.flag(QStringLiteral("include-bonus"));
    run.settings.triples = triples;
    // The same range rule as the summary applies: an empty file with the default cutoff 0 is let
    // through to the computation.
    if (total > 0 && (run.settings.drawingCutoff < 1 || run.settings.drawingCutoff > total))
        throw UsageError{QStringLiteral("--cutoff must be from 1 to %1.").arg(total)};
    run.result = computeRepeatingSets(*run.state->table(), run.state->lottoInfo(), run.settings);
    if (!run.result.error.isEmpty())
        throw CommandError{run.result.error};
    return run;
}

// Prints every occurrence entry once as a list, then one [Count n] section per entry, filled from
// result.lines(n).
void repeating(const Context &cx, const Arguments &a, bool triples)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{triples ? QStringLiteral("triples needs one FILE.") : QStringLiteral("pairs needs one FILE.")};
    const RepeatRun run = repeatingSets(cx, p[0], a, triples);
    cx.out << "[Occurrences]\n";
    for (const QString &entry : run.result.occurrences)
        cx.out << entry << '\n';
    for (const QString &entry : run.result.occurrences) {
        // The count taken from each entry selects which lines the following section lists.
        const int count = occurrenceCount(entry);
        cx.out << "[Count " << count << "]\n";
        for (const QString &line : run.result.lines(count))
            cx.out << line << '\n';
    }
    cx.out.flush();
}

// A trend chart (`chart` is "skiphit" or "sequence") as its window computes
// it on opening, TEMP.DBT written as the window writes it; `output` as for
// numberStatistics.
struct TrendRun {
    std::unique_ptr<DrawingFileState> state;
    TrendSettings settings;
    TrendChart chart;
};

TrendRun trendChart(const Context &cx, const QString &chart, const QString &file, const Arguments &a,
                    const QString &output = {}, const QString &what = {})
{
    TrendRun run;
    run.state = openAnalysed(cx, file, output, what);
    const int total = run.state->totalDrawings();
    run.settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    run.settings.bonusOption = bonusOptionOf(a);
    // The lower bound is 0 here, unlike the other analyses. So a cutoff of 0 is accepted, and an
    // empty file with its default 0 passes.
    if (run.settings.drawingCutoff < 0 || run.settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 0 to %1.").arg(total)};
    const DbfTable &table = *run.state->table();
    // Any chart name other than "sequence" gives skip-and-hit.
    run.chart = chart == u"sequence" ? computeHitSequence(table, run.state->lottoInfo(), run.settings)
                                     : computeSkipAndHit(table, run.state->lottoInfo(), run.settings);
    if (!run.chart.error.isEmpty())
        throw CommandError{run.chart.error};
    // As the window: a chart whose graph table cannot be written is not shown.
    try {
        writeGraphTable(graphTablePath(cx.folders.home), run.chart.graph);
    } catch (const std::exception &) {
        // Unlike stats and summary, a failed write aborts the command, so trend reports and graphs
        // never run without the graph table.
        throw CommandError{GraphTableMessage};
    }
    return run;
}

// Row i prints rowItems[i] followed by every cell of cells[i]. The cells list needs at least as
// many rows as rowItems.
void printGrid(const Context &cx, const TrendChart &chart)
{
    cx.out << "[Grid]\n";
    for (qsizetype row = 0; row < chart.rowItems.size(); ++row) {
        cx.out << chart.rowItems[row];
        for (const QString &cell : chart.cells[row])
            cx.out << ' ' << (cell.isEmpty() ? QStringLiteral("--") : cell);
        cx.out << '\n';
    }
    cx.out.flush();
}

} // namespace

void stats(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("stats needs one FILE.")};
    const StatsRun run = numberStatistics(cx, p[0], a);
    const NumberStatistics &r = run.result;
    // Prints a [name] header and then one line per entry. An empty list still prints its header,
    // as Fairness does when there is no fairness line.
    auto section = [&cx](const char *name, const QStringList &lines) {
        cx.out << '[' << name << "]\n";
        for (const QString &line : lines)
            cx.out << line << '\n';
    };
    section("Frequency", r.frequencyLines);
    section("Hit Index", r.hitIndexLines);
    section("Hot", r.hotLines);
    section("Cold", r.coldLines);
    // The average text is always listed; the bonus text is added only when the result says bonus
    // controls apply.
    QStringList labels{r.averageText};
    if (r.bonusControls)
        labels << r.useBonusText;
    section("Labels", labels);
    section("Fairness", r.fairnessLine.isEmpty() ? QStringList() : QStringList{r.fairnessLine});
    cx.out.flush();
}

void summary(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("summary needs one FILE.")};
    const SummaryRun run = drawingSummary(cx, p[0], a);
    const DrawingSummary &r = run.result;
    cx.out << "[Rows]\n";
    for (const SummaryRow &row : r.rows) {
        cx.out << row.date;
        // summaryRowValues gives the values for the bands the result shows, in the same order as
        // the column names printed under [Columns].
        for (int value : summaryRowValues(row, r.shownBands))
            cx.out << ' ' << value;
        cx.out << '\n';
    }
    // DrawDateField comes first because each row line starts with the date.
    cx.out << "[Columns]\n" << (QStringList{DrawDateField} + summaryColumnNames(r.shownBands)).join(u' ') << '\n';
    cx.out << "[Average]\n" << r.averageCells.join(u'|') << '\n';
    cx.out << "[Percent]\n" << r.percentCells.join(u'|') << '\n';
    cx.out.flush();
}

void pairs(const Context &cx, const Arguments &a)
{
    repeating(cx, a, false);
}

void triples(const Context &cx, const Arguments &a)
{
    repeating(cx, a, true);
}

void skipHit(const Context &cx, const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("skiphit needs one FILE.")};
    printGrid(cx, trendChart(cx, QStringLiteral("skiphit"), a.positionals()[0], a).chart);
}

void sequence(const Context &cx, const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("sequence needs one FILE.")};
    printGrid(cx, trendChart(cx, QStringLiteral("sequence"), a.positionals()[0], a).chart);
}

QList<ReportKind> statsReports()
{
    // Builds a report maker bound to pairs or triples, so both report kinds share one body.
    const auto repeatingReport = [](bool triples) {
        return [triples](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
            RepeatRun run = repeatingSets(cx, files[0], a, triples, pdf);
            // Without --count, the count of the first occurrence entry is used. With no entries,
            // value(0) yields an empty string for occurrenceCount.
            const int count = a.number(QStringLiteral("count"), occurrenceCount(run.result.occurrences.value(0)));
            Report report =
                repeatingSetsReport(run.state->lottoInfo(), run.settings, count, run.result.lines(count));
            // The open file state is moved into the MadeReport alongside the report, so it lives
            // as long as that value.
            return MadeReport{std::move(report), std::move(run.state)};
        };
    };
    // Builds a report maker for one trend chart name. The name is passed to trendChart and also
    // chooses which report function runs.
    const auto trendReport = [](const QString &chart) {
        return [chart](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
            TrendRun run = trendChart(cx, chart, files[0], a, pdf, QStringLiteral("report"));
            const TLottoInfo &info = run.state->lottoInfo();
            Report report = chart == u"sequence" ? hitSequenceReport(info, run.settings, run.chart)
                                                 : skipAndHitReport(info, run.settings, run.chart);
            return MadeReport{std::move(report), std::move(run.state)};
        };
    };
    return {
        {QStringLiteral("stats"), 1,
         [](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
             StatsRun run = numberStatistics(cx, files[0], a, pdf, QStringLiteral("report"));
             Report report = numberStatisticsReport(run.state->lottoInfo(), run.settings, run.result);
             return MadeReport{std::move(report), std::move(run.state)};
         }},
        {QStringLiteral("summary"), 1,
         [](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
             SummaryRun run = drawingSummary(cx, files[0], a, pdf, QStringLiteral("report"));
             Report report = drawingSummaryReport(run.state->lottoInfo(), run.settings, run.result);
             return MadeReport{std::move(report), std::move(run.state)};
         }},
        {QStringLiteral("pairs"), 1, repeatingReport(false)},
        {QStringLiteral("triples"), 1, repeatingReport(true)},
        {QStringLiteral("skiphit"), 1, trendReport(QStringLiteral("skiphit"))},
        {QStringLiteral("sequence"), 1, trendReport(QStringLiteral("sequence"))},
    };
}

QList<GraphKind> statsGraphs()
{
    const auto trendGraph = [](const QString &chart) {
        return [chart](const Context &cx, const QString &file, const Arguments &a, const QString &png) {
            const TrendRun run = trendChart(cx, chart, file, a, png, QStringLiteral("graph"));
            const TLottoInfo &info = run.state->lottoInfo();
            return chart == u"sequence" ? hitSequenceGraphDesign(info, run.settings.bonusOption)
                                        : skipAndHitGraphDesign(info, run.settings.bonusOption);
        };
    };
    return {
        {QStringLiteral("stats"),
         [](const Context &cx, const QString &file, const Arguments &a, const QString &png) {
             const StatsRun run = numberStatistics(cx, file, a, png, QStringLiteral("graph"));
             // A failed graph-table write becomes a refusal here. Trend graphs need no such check
             // because trendChart already throws in that case.
             if (!run.graphWritten)
                 throw CommandError{NoGraphMessage};
             return frequencyGraphDesign(run.state->lottoInfo(), run.settings.bonusOption);
         }},
        {QStringLiteral("summary"),
         [](const Context &cx, const QString &file, const Arguments &a, const QString &png) {
             const SummaryRun run = drawingSummary(cx, file, a, png, QStringLiteral("graph"));
             if (!run.graphWritten)
                 throw CommandError{NoGraphMessage};
             // The summary graph design is given the bands the result shows, rather than the bonus
             // option the other designs take.
             return summaryGraphDesign(run.state->lottoInfo(), run.result.shownBands);
         }},
        {QStringLiteral("skiphit"), trendGraph(QStringLiteral("skiphit"))},
        {QStringLiteral("sequence"), trendGraph(QStringLiteral("sequence"))},
    };
}

} // namespace tallyvane::cli
