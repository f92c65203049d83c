#include "cli/check_commands.h"

#include "checking/ticket_check.h"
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

CheckRun checkedTickets(const Context &cx, const QString &file, const QString &tickets, const Arguments &a,
                        const QString &output = {})
{
    CheckRun run;
    run.state = cx.open(file);
    const QString path = Context::givenOrIn(cx.folders.home, tickets);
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

} // namespace

void check(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("check needs FILE and TICKETS.")};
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
             CheckRun run = checkedTickets(cx, files[0], files[1], a, pdf);
             // As the window prints: the filtered list once a minimum is typed.
             QStringList lines = run.check.lines;
             if (a.has(QStringLiteral("min"))) {
                 const int minimum = a.number(QStringLiteral("min"), 0);
                 if (minimum < 0 || minimum > 9)
                     throw UsageError{QStringLiteral("--min must be one digit, 0 to 9.")};
                 lines = linesWithAtLeast(run.check, minimum);
             }
             Report report = checkReport(checkReportInput(run.check, run.state->lottoInfo(), lines));
             return MadeReport{std::move(report), std::move(run.state)};
         }},
    };
}

} // namespace tallyvane::cli
