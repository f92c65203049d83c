/*
 * Builds the texts the ticket windows list, the ticket file they save and the report they print,
 * from a game's settings and a wheel's tickets. wheelEntries builds entries from applyWheel and
 * entryNumber, and ticketFileOfEntries parses those same entries back into tickets. None of the
 * functions keep state between calls.
 */
#include "play/ticket_making.h"

#include "tickets/ticket_report.h"

namespace tallyvane {

namespace {

bool bonusGame(const TLottoInfo &info)
{
    // Game type 10 counts only with 5 regular numbers, so the same type with another k gets no
    // bonus.
    return info.GameType == 0 || info.GameType == 4 || info.GameType == 8 || info.GameType == 13
           || (info.GameType == 10 && regularNumbers(info) == 5);
}

} // namespace

QString bonusLabelText(const TLottoInfo &info)
{
    // Game types 1 and 12 get a note here but no bonus field on wheel tickets, since bonusGame
    // leaves them out.
    switch (info.GameType) {
    case 0: return QStringLiteral("The last column is the bonus number");
    case 1: return QStringLiteral("The columns represent R R W W B B");
    case 4: return QStringLiteral("The last column is the Key ball");
    case 8: return QStringLiteral("The last column is the Powerball");
    case 10: return regularNumbers(info) == 5 ? QStringLiteral("The last column is the bonus") : QString();
    case 12: return QStringLiteral("The last column is the Lucky Number");
    case 13: return QStringLiteral("The last column is the Megaball");
    default: return QString();
    }
}

bool wheelTicketsHaveBonus(const TLottoInfo &info)
{
    return bonusGame(info);
}

QString bonusField(const QString &typed)
{
    // An empty text stays empty and a text of two or more characters keeps its length: "7" gives
    // "07", "j" gives "0J", "0q" gives "0Q".
    QString field = typed.toUpper();
    if (field.size() == 1)
        field.prepend(u'0');
    return field;
}

QString entryNumber(int number)
{
    // Written digit by digit, with room for the ticket's fields: the windows
    // number tens of thousands of entries at once, and formatting each
    // number took most of the time of making them.
    QString text;
    text.reserve(48);
    // Five digits from the ten-thousands down, so 42 gives "00042. ", and only the lowest five
    // digits of a larger number are kept.
    for (int divisor = 10000; divisor >= 1; divisor /= 10)
        text += QChar(u'0' + (number / divisor) % 10);
    text += QStringLiteral(". ");
    return text;
}

QString playedText(const QStringList &numbers)
{
    QString text;
    for (const QString &number : numbers)
        text += number + u' ';
    return text;
}

QStringList wheelEntries(const Wheel &wheel, const QStringList &played, const std::function<QString()> &bonus)
{
    const QList<QStringList> tickets = applyWheel(wheel, played);
    QStringList entries;
    entries.reserve(tickets.size());
    // Counted for every wheel line, empty or not, so the entry numbers stay consecutive.
    int number = 0;
    for (const QStringList &fields : tickets) {
        QString entry = entryNumber(++number);
        for (const QString &field : fields)
            entry += field + u' ';
        // The extra space leaves two spaces before the bonus: fields 03 17 22 and bonus 05 make
        // "00001. 03 17 22  05".
        if (bonus && !fields.isEmpty())
            entry += u' ' + bonus();
        entries.append(entry);
    }
    return entries;
}

TicketFile ticketFileOfEntries(const QStringList &entries, const TLottoInfo &info, int numbersPerTicket)
{
    TicketFile file;
    file.numbersPerTicket = numbersPerTicket;
    file.gameType = info.GameType;
    file.gameName = info.Description;
    file.countText = QString::number(entries.size());
    // Taken once from the filled-in file and used to read every entry.
    const TicketLayout layout = file.layout();
    file.tickets.reserve(entries.size());
    for (const QString &entry : entries)
        file.tickets.append(ticketOfEntry(entry, layout));
    return file;
}

QString madeTicketsTitle(const MadeTicketsReport &input)
{
    if (input.kind == MadeTicketsReport::Kind::OwnTickets)
        return QStringLiteral("%1 Tickets (%2)").arg(input.titlePrefix, input.description);
    // A wheel of 6 numbers per ticket with match 4 and correct 6 is Abbreviated. The ticket count
    // printed is the header's, not the lines read.
    return QStringLiteral("%1 %2 Wheel - %3 numbers, %4 tickets (%5)")
        .arg(input.titlePrefix, input.wheel.isFull() ? QStringLiteral("Full") : QStringLiteral("Abbreviated"))
        .arg(input.wheel.totalNumbers)
        .arg(input.wheel.ticketCount)
        .arg(input.description);
}

Report madeTicketsReport(const MadeTicketsReport &input, QDate date)
{
    Report report;
    report.name = TicketReportName;
    // The header lambda holds its own copies of input and date, so the report can be printed after
    // this call returns.
    report.header = [input, date](ReportCanvas &canvas) {
        StandardHeader header;
        header.date = date;
        header.title = madeTicketsTitle(input);
        header.ownLines = [&input](ReportCanvas &c) {
            // A null text gives a blank line; an empty but non-null text still goes through
            // printLeft.
            const auto line = [&c](const QString &text) {
                if (!text.isNull())
                    c.printLeft(c.leftMargin(), text);
                c.newLine();
            };
            if (input.kind == MadeTicketsReport::Kind::Wheel) {
                line(QStringLiteral("Prize Guarantee: ") + input.guarantee);
                line({});
                line(QStringLiteral("Numbers Played: ") + input.played);
                if (!input.bonusNote.isEmpty())
                    line(input.bonusNote + QStringLiteral(". It is not included in the prize guarantee for the wheel."));
                line({});
            } else if (!input.bonusNote.isEmpty()) {
                line(input.bonusNote);
                line({});
            }
            if (!input.savedName.isEmpty()) {
                line(QStringLiteral("Filename: ") + input.savedName);
                line({});
            }
        };
        printTicketListHeader(canvas, header);
    };
    // Six numbers drawn give three columns; nine or more give two.
    report.body = ticketListBody(input.entries, input.numbersDrawn < 9 ? 3 : 2);
    return report;
}

} // namespace tallyvane
