#include "tickets/ticket_file.h"

#include "platform/text_file.h"

#include <QFileInfo>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int HeaderLines = 4;
// A ticket holds at most the numbers of a drawing.
constexpr int MostNumbersPerTicket = 22;
constexpr int BonusWidth = 2;

bool isCardGame(int gameType)
{
    return gameType == 2 || gameType == 9;
}

[[noreturn]] void refuse(const QString &path, qsizetype line, const QString &what)
{
    throw TicketError(QStringLiteral("Line %1 of %2 is not %3.")
                          .arg(line)
                          .arg(QFileInfo(path).fileName(), what)
                          .toStdString());
}

QString padded(const QString &text, int width)
{
    return text.leftJustified(width, u' ', true);
}

} // namespace

TicketLayout ticketLayout(int gameType, int numbersPerTicket)
{
    TicketLayout layout;
    layout.numbersPerTicket = numbersPerTicket;
    layout.fieldWidth = isCardGame(gameType) ? 3 : 2;
    layout.bonusColumn = gameType == 0 || gameType == 4 || gameType == 8 || gameType == 12 || gameType == 13
                         || (gameType == 10 && numbersPerTicket == 5);
    return layout;
}

void refusePastTicketNumbers(const QString &path, qsizetype ticketLines)
{
    if (ticketLines > MostTickets) {
        throw TicketError(QStringLiteral("%1 holds more than %2 tickets.")
                              .arg(QFileInfo(path).fileName())
                              .arg(MostTickets)
                              .toStdString());
    }
}

QStringList readTicketLines(const QString &path)
{
    TextFileLimits limits;
    limits.lines = HeaderLines + MostTickets;
    try {
        return readTextLines(path, limits);
    } catch (const std::exception &error) {
        throw TicketError(error.what());
    }
}

void refuseImpossibleTicketHeader(const QString &path, int count, int numbersPerTicket)
{
    if (count > MostTickets)
        refuse(path, 1, QStringLiteral("a ticket count from 0 to %1").arg(MostTickets));
    if (numbersPerTicket < 1 || numbersPerTicket > MostNumbersPerTicket)
        refuse(path, 2, QStringLiteral("a count of numbers per ticket from 1 to %1").arg(MostNumbersPerTicket));
}

TicketFile readTicketFile(const QString &path)
{
    const QStringList lines = readTicketLines(path);
    int header[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        header[i] = i < lines.size() ? lines[i].trimmed().toInt(&ok) : 0;
        if (!ok || header[i] < 0)
            refuse(path, i + 1, QStringLiteral("a whole number"));
    }
    refusePastTicketNumbers(path, lines.size() - HeaderLines);
    refuseImpossibleTicketHeader(path, header[0], header[1]);
    TicketFile file;
    file.countText = lines[0].trimmed();
    file.numbersPerTicket = header[1];
    file.gameType = header[2];
    file.gameName = lines.value(3);
    const TicketLayout layout = file.layout();
    file.tickets.reserve(std::max<qsizetype>(0, lines.size() - HeaderLines));
    for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
        Ticket ticket = ticketOfLine(lines[i], layout);
        if (!isCardGame(file.gameType)) {
            for (const QString &field : ticket.fields) {
                bool ok = true;
                if (!field.trimmed().isEmpty())
                    field.trimmed().toInt(&ok);
                if (!ok)
                    refuse(path, i + 1, QStringLiteral("a valid ticket"));
            }
        }
        file.tickets.append(std::move(ticket));
    }
    return file;
}

void writeTicketFile(const QString &path, const TicketFile &file)
{
    const TicketLayout layout = file.layout();
    QStringList lines{QString::number(file.tickets.size()), QString::number(file.numbersPerTicket),
                      QString::number(file.gameType), file.gameName};
    for (const Ticket &ticket : file.tickets)
        lines.append(ticketLine(ticket, layout));
    writeTextLines(path, lines);
}

QString ticketLine(const Ticket &ticket, const TicketLayout &layout)
{
    QString line;
    for (int k = 0; k < layout.numbersPerTicket; ++k)
        line += padded(ticket.fields.value(k), layout.fieldWidth);
    if (layout.bonusColumn)
        line += padded(ticket.bonus, BonusWidth);
    return line;
}

Ticket ticketOfLine(const QString &line, const TicketLayout &layout)
{
    Ticket ticket;
    for (int k = 0; k < layout.numbersPerTicket; ++k)
        ticket.fields.append(padded(line.mid(k * layout.fieldWidth, layout.fieldWidth), layout.fieldWidth));
    if (layout.bonusColumn)
        ticket.bonus = padded(line.mid(layout.numbersPerTicket * layout.fieldWidth, BonusWidth), BonusWidth);
    return ticket;
}

QString ticketEntry(int number, const Ticket &ticket, const TicketLayout &layout)
{
    QString entry;
    entry.reserve(EntryPrefix + layout.numbersPerTicket * (layout.fieldWidth + 1) + 1 + BonusWidth);
    entry += QStringLiteral("%1. ").arg(number, 5, 10, QLatin1Char('0'));
    for (int k = 0; k < layout.numbersPerTicket; ++k)
        entry += padded(ticket.fields.value(k), layout.fieldWidth) + u' ';
    if (layout.bonusColumn)
        entry += u' ' + padded(ticket.bonus, BonusWidth);
    return entry;
}

Ticket ticketOfEntry(const QString &entry, const TicketLayout &layout)
{
    const QString rest = entry.mid(EntryPrefix);
    Ticket ticket;
    const int step = layout.fieldWidth + 1;
    for (int k = 0; k < layout.numbersPerTicket; ++k)
        ticket.fields.append(padded(rest.mid(k * step, layout.fieldWidth), layout.fieldWidth));
    if (layout.bonusColumn)
        ticket.bonus = padded(rest.mid(layout.numbersPerTicket * step + 1, BonusWidth), BonusWidth);
    return ticket;
}

TicketCounts ticketCounts(const Ticket &ticket)
{
    TicketCounts counts;
    for (const QString &field : ticket.fields) {
        bool ok = false;
        const int value = field.trimmed().toInt(&ok);
        if (!ok)
            continue;
        counts.sum += value;
        ++(value % 2 ? counts.odd : counts.even);
    }
    return counts;
}

TicketCounts entryCounts(const QString &entry, const TicketLayout &layout)
{
    TicketCounts counts;
    const int step = layout.fieldWidth + 1;
    for (int k = 0; k < layout.numbersPerTicket; ++k) {
        const qsizetype start = EntryPrefix + qsizetype(k) * step;
        if (start >= entry.size())
            break;
        // The common case, two digits or a blank and a digit, without a copy.
        const QChar high = entry[start];
        const QChar low = start + 1 < entry.size() ? entry[start + 1] : QChar(u' ');
        int value = 0;
        if (layout.fieldWidth == 2 && (high.isSpace() || high.isDigit()) && (low.isDigit() || low.isSpace())
            && (high.isDigit() || low.isDigit())) {
            if (high.isDigit() && low.isSpace())
                value = high.digitValue();
            else
                value = (high.isDigit() ? high.digitValue() * 10 : 0) + (low.isDigit() ? low.digitValue() : 0);
        } else {
            bool ok = false;
            value = entry.mid(start, layout.fieldWidth).trimmed().toInt(&ok);
            if (!ok)
                continue;
        }
        counts.sum += value;
        ++(value % 2 ? counts.odd : counts.even);
    }
    return counts;
}

FileDialogOptions ticketFileDialog(const QString &title, const QString &folder, bool save)
{
    FileDialogOptions options;
    options.title = title;
    options.directory = folder;
    options.fileName = QStringLiteral("*.tic");
    options.filter = QStringLiteral("Ticket Files (*.TIC)|*.tic");
    if (save) {
        options.defaultExtension = QStringLiteral("tic");
        options.overwritePrompt = true;
    }
    return options;
}

} // namespace tallyvane
