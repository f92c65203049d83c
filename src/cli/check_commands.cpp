#include "cli/check_commands.h"

#include "checking/ticket_check.h"
#include "checking/ticket_history.h"
#include "lottery/drawing_state.h"
#include "tickets/ticket_file.h"

namespace tallyvane::cli {

namespace {

// TICKETS checked against --drawing N of FILE as the check window checks them
// after Next; a file that does not suit the game is refused with its message.
// `output` (when given) may not be one of the files read.
struct CheckRun {
    std::unique_ptr<DrawingFileState> state;
    TicketCheck check;
};

// FILE opened for checking TICKETS (returned as a path): it must hold a
// drawing, and `output` (when given) may not be one of the files read.
std::unique_ptr<DrawingFileState> openForCheck(const Context &cx, const QString &file, const QString &tickets,
                                               const QString &output, QString &path)
{
    auto state = cx.open(file);
    path = Context::givenOrIn(cx.folders.home, tickets);
    if (!output.isEmpty())
        refuseOverInputs(*state, output, QStringLiteral("report"), {path});
    if (state->totalDrawings() == 0)
        throw CommandError{QStringLiteral("%1 holds no drawing to check the tickets against.")
                               .arg(state->lotteryFileName())};
    return state;
}

// Runs `check` over the ticket file at `path` once it suits the game; a file
// that does not, or cannot be read, fails the command with its message.
template<typename Check>
auto checkedFile(const QString &path, const TLottoInfo &info, Check check)
{
    try {
        const QString refusal = ticketGameMessage(readTicketHeader(path), info);
        if (!refusal.isEmpty())
            throw CommandError{refusal};
        return check();
    } catch (const TicketError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
}

CheckRun checkedTickets(const Context &cx, const QString &file, const QString &tickets, const Arguments &a,
                        const QString &output = {})
{
    CheckRun run;
    QString path;
    run.state = openForCheck(cx, file, tickets, output, path);
    const int total = run.state->totalDrawings();
    const int drawing = a.number(QStringLiteral("drawing"), total);
    if (drawing < 1 || drawing > total)
        throw UsageError{QStringLiteral("--drawing must be from 1 to %1.").arg(total)};
    const TLottoInfo &info = run.state->lottoInfo();
    run.check = checkedFile(path, info, [&] {
        return checkTickets(path, info, checkDrawingAt(*run.state->table(), info, drawing));
    });
    return run;
}

// TICKETS checked against drawings --from N to --to M of FILE (1 and the
// newest when left out).
struct HistoryRun {
    std::unique_ptr<DrawingFileState> state;
    HistoryCheck check;
};

bool rangeGiven(const Arguments &a)
{
    return a.has(QStringLiteral("from")) || a.has(QStringLiteral("to"));
}

HistoryRun checkedHistory(const Context &cx, const QString &file, const QString &tickets, const Arguments &a,
                          const QString &output = {})
{
    if (a.has(QStringLiteral("drawing")))
        throw UsageError{QStringLiteral("--drawing cannot be given with --from or --to.")};
    HistoryRun run;
    QString path;
    run.state = openForCheck(cx, file, tickets, output, path);
    const int total = run.state->totalDrawings();
    const int from = a.number(QStringLiteral("from"), 1);
    if (from < 1 || from > total)
        throw UsageError{QStringLiteral("--from must be from 1 to %1.").arg(total)};
    const int to = a.number(QStringLiteral("to"), total);
    if (to < from || to > total)
        throw UsageError{QStringLiteral("--to must be from %1 to %2.").arg(from).arg(total)};
    const TLottoInfo &info = run.state->lottoInfo();
    run.check = checkedFile(path, info, [&] { return checkTicketHistory(path, info, *run.state->table(), from, to); });
    return run;
}

// As the window filters: the lines of at least --min matches when given.
int minimumMatches(const Arguments &a)
{
    const int minimum = a.number(QStringLiteral("min"), 0);
    if (minimum < 0 || minimum > 9)
        throw UsageError{QStringLiteral("--min must be one digit, 0 to 9.")};
    return minimum;
}

void checkHistory(const Context &cx, const QString &file, const QString &tickets, const Arguments &a)
{
    const HistoryRun run = checkedHistory(cx, file, tickets, a);
    cx.out << "[History]\n";
    for (const QString &line : run.check.lines)
        cx.out << line << '\n';
    cx.out << "[Summary]\n";
    for (const QString &line : run.check.summary)
        cx.out << line << '\n';
    cx.out.flush();
}

} // namespace

void check(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("check needs FILE and TICKETS.")};
    if (rangeGiven(a)) {
        checkHistory(cx, p[0], p[1], a);
        return;
    }
    const CheckRun run = checkedTickets(cx, p[0], p[1], a);
    cx.out << "[Tickets]\n";
    for (const QString &line : run.check.lines)
        cx.out << line << '\n';
    cx.out << "[Summary]\n";
    for (const QString &line : run.check.summary)
        cx.out << line << '\n';
    cx.out << "[Labels]\n" << run.check.numbersText << '\n';
    if (!run.check.bonusText.isEmpty())
        cx.out << run.check.bonusText << '\n';
    if (!run.check.columnsText.isEmpty())
        cx.out << run.check.columnsText << '\n';
    cx.out.flush();
}

QList<ReportKind> checkReports()
{
    return {
        {QStringLiteral("check"), 2,
         [](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
             if (rangeGiven(a)) {
                 HistoryRun run = checkedHistory(cx, files[0], files[1], a, pdf);
                 const QStringList lines = a.has(QStringLiteral("min"))
                                               ? historyLinesWithAtLeast(run.check, minimumMatches(a))
                                               : run.check.lines;
                 Report report = historyReport(historyReportInput(run.check, run.state->lottoInfo(), lines));
                 return MadeReport{std::move(report), std::move(run.state)};
             }
             CheckRun run = checkedTickets(cx, files[0], files[1], a, pdf);
             // As the window prints: the filtered list once a minimum is typed.
             QStringList lines = run.check.lines;
             if (a.has(QStringLiteral("min")))
                 lines = linesWithAtLeast(run.check, minimumMatches(a));
             Report report = checkReport(checkReportInput(run.check, run.state->lottoInfo(), lines));
             return MadeReport{std::move(report), std::move(run.state)};
         }},
    };
}

} // namespace tallyvane::cli
