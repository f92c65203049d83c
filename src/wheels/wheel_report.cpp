#include "wheels/wheel_report.h"

#include "reports/standard_header.h"
#include "wheels/wheel_odds.h"

#include <algorithm>

namespace tallyvane {

namespace {

constexpr double LowestBodyTop = 1.5;
constexpr double ColumnGap = 0.5;

} // namespace

int wheelReportColumns(int numbersDrawn)
{
    if (numbersDrawn == 3 || numbersDrawn == 4)
        return 4;
    return numbersDrawn < 9 ? 3 : 2;
}

Report wheelReport(const Wheel &wheel, const TLottoInfo &info, QDate date)
{
    Report report;
    report.name = WheelReportName;
    const QString guarantee = QStringLiteral("Prize Guarantee: If %1 of the %2 numbers are correct, at least 1 ticket "
                                             "will match %3 numbers")
                                  .arg(wheel.correct)
                                  .arg(wheel.totalNumbers)
                                  .arg(wheel.match);
    const QString title = (wheel.isFull() ? QStringLiteral("Full") : QStringLiteral("Abbreviated"))
                          + QStringLiteral(" Wheeling System - %1 numbers, %2 tickets")
                                .arg(wheel.totalNumbers)
                                .arg(wheel.ticketCount);
    report.header = [guarantee, title, date](ReportCanvas &canvas) {
        double below = 0;
        StandardHeader header;
        header.title = title;
        header.date = date;
        header.ownLines = [&guarantee](ReportCanvas &c) {
            c.printLeft(c.leftMargin(), guarantee);
            c.newLine();
            c.newLine();
        };
        header.afterTitle = [&below](ReportCanvas &c) { below = c.yPos(); };
        printStandardHeader(canvas, header);
        // The body follows the header, but never starts above the usual height.
        canvas.setSectionTop(std::max(below, LowestBodyTop));
        canvas.home();
    };
    const int numbersDrawn = info.NumbersDrawn > 0 ? info.NumbersDrawn : wheel.numbersPerTicket;
    // The odds in the open game, counted once however often the report is laid out.
    QStringList odds;
    if (const OddsGameOf game = oddsGameOf(info); game.game) {
        odds.append(QStringLiteral("Odds in a game drawing %1 of %2 numbers:").arg(game.game->drawn).arg(game.game->of));
        if (const QString problem = oddsGameProblem(wheel, *game.game); !problem.isEmpty())
            odds.append(problem);
        else
            odds += oddsLines(wheelOdds(wheel, *game.game));
    }
    report.body = [wheel, numbersDrawn, odds](ReportCanvas &canvas) {
        canvas.setColumns(wheelReportColumns(numbersDrawn), ColumnGap);
        for (qsizetype row = 0; row < wheel.tickets.size(); ++row) {
            if (canvas.linesLeftInColumns() <= 0)
                canvas.newPage();
            canvas.setBold(true);
            canvas.printLeft(canvas.leftMargin(), QStringLiteral("%1.  ").arg(row + 1, 4, 10, QLatin1Char('0')));
            canvas.setBold(false);
            for (int position : wheel.tickets[row])
                canvas.print(QStringLiteral("%1 ").arg(position, 2, 10, QLatin1Char('0')));
            canvas.newLine();
        }
        // Rows fill the first column before the next, so once they ran past it
        // the first is full down to the bottom: the odds go on a page of their own.
        const bool columnsFull = canvas.currentColumn() > 0;
        canvas.setColumns(1, 0);
        if (odds.isEmpty())
            return;
        if (columnsFull)
            canvas.newPage();
        else
            canvas.newLine(); // below the last row of tickets, across the page
        for (qsizetype i = 0; i < odds.size(); ++i) {
            if (canvas.linesLeft() <= 0)
                canvas.newPage();
            canvas.setBold(i == 0);
            canvas.printLeft(canvas.leftMargin(), odds[i]);
            canvas.newLine();
        }
        canvas.setBold(false);
    };
    return report;
}

} // namespace tallyvane
