#include "checking/ticket_check.h"

#include "lottery/drawing_file.h"
#include "platform/text_file.h"
#include "platform/xbase_date.h"
#include "tickets/ticket_file.h"

#include <QFileInfo>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int HeaderLines = 4;
constexpr int KenoGame = 3;

QStringList ticketFileLines(const QString &path)
{
    return readTicketLines(path);
}

TicketHeader headerOf(const QString &path, const QStringList &lines)
{
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = i < lines.size() ? lines[i].trimmed().toInt(&ok) : 0;
        if (!ok || values[i] < 0) {
            throw TicketError(QStringLiteral("Line %1 of %2 is not a whole number.")
                                  .arg(i + 1)
                                  .arg(QFileInfo(path).fileName())
                                  .toStdString());
        }
    }
    refusePastTicketNumbers(path, lines.size() - HeaderLines);
    refuseImpossibleTicketHeader(path, values[0], values[1]);
    TicketHeader header;
    header.countText = lines[0].trimmed();
    header.numbersText = lines[1].trimmed();
    header.numbersPerTicket = values[1];
    header.gameType = values[2];
    return header;
}

// The fields of a line beyond its end are blank.
QStringView fieldAt(const QString &line, qsizetype position, qsizetype width)
{
    if (position >= line.size())
        return {};
    return QStringView(line).mid(position, std::min(width, line.size() - position));
}

bool isBlank(QStringView field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c == u' '; });
}

void appendPadded(QString &text, QStringView field, qsizetype width)
{
    text += field;
    for (qsizetype k = field.size(); k < width; ++k)
        text += u' ';
}

// "00001. ", written directly: a check formats up to 99,999 of them.
void appendTicketNumber(QString &text, qsizetype number)
{
    char digits[7] = {'0', '0', '0', '0', '0', '.', ' '};
    for (int k = 4; k >= 0 && number > 0; --k, number /= 10)
        digits[k] = char('0' + number % 10);
    text += QLatin1String(digits, 7);
}

QString columnsTextFor(int gameType, bool bonusGame, bool bonusColumn)
{
    if (gameType == 1)
        return QStringLiteral("The columns represent R R W W B B");
    if (!bonusGame || !bonusColumn)
        return {};
    switch (gameType) {
    case 4: return QStringLiteral("The last column is the Key Ball");
    case 8: return QStringLiteral("The last column is the Powerball");
    case 12: return QStringLiteral("The last column is the Lucky number");
    case 13: return QStringLiteral("The last column is the Megaball");
    default: return QStringLiteral("The last column is the bonus number");
    }
}

QString bonusPrefixFor(int gameType)
{
    switch (gameType) {
    case 4: return QStringLiteral("Key Ball: ");
    case 8: return QStringLiteral("Powerball: ");
    case 12: return QStringLiteral("Lucky Number: ");
    case 13: return QStringLiteral("Megaball: ");
    default: return QStringLiteral("Bonus Number: ");
    }
}

} // namespace

TicketHeader readTicketHeader(const QString &path)
{
    return headerOf(path, ticketFileLines(path));
}

TicketHeader ticketHeaderOf(const QString &path, const QStringList &lines)
{
    return headerOf(path, lines);
}

QString ticketGameMessage(const TicketHeader &header, const TLottoInfo &info)
{
    const int t = header.gameType;
    const int n = header.numbersPerTicket;
    const int g = info.GameType;
    const int r = info.regularCount();
    if (t != 12 && g == 12)
        return QStringLiteral("This ticket file is not for the New York Lucky Day game.");
    if (t != 10 && g == 10 && r == 5)
        return QStringLiteral("This ticket file is not for the Tri-State Card Cash game.");
    if (t != 9 && g == 9)
        return QStringLiteral("This ticket file is not for the Quinto game.");
    if (t != 0 && g == 0)
        return QStringLiteral("This ticket file is not for the Big game.");
    if (t != 8 && g == 8)
        return QStringLiteral("This ticket file is not for the Powerball game.");
    if (t != 4 && g == 4)
        return QStringLiteral("This ticket file is not for the Keystone game.");
    if (t != 1 && g == 1)
        return QStringLiteral("This ticket file is not for Daily Millions games.");
    if (n != r && t != KenoGame)
        return QStringLiteral("This ticket file is for Pick %1 games only.").arg(header.numbersText);
    if (t == KenoGame && g != KenoGame)
        return QStringLiteral("This ticket file is for Keno games only.");
    // Games whose tickets only suit their own kind of file.
    const char *name = nullptr;
    switch (t) {
    case 0: name = "Big Game"; break;
    case 1: name = "Daily Millions"; break;
    case 2: name = "California Decco"; break;
    case 8: name = "Powerball"; break;
    case 9: name = "Quinto"; break;
    case 10: name = r == 5 ? "Tri-State Card Cash" : nullptr; break;
    case 12: name = "New York Lucky Day"; break;
    default: break;
    }
    if (name && t != g)
        return QStringLiteral("This ticket file is for %1 only.").arg(QLatin1String(name));
    return {};
}

QString checkCaption(const QString &fileName, const QString &date)
{
    const QString caption = QStringLiteral("Check Tickets (%1)").arg(fileName);
    return date.isEmpty() ? caption : caption + QStringLiteral(" with ") + date;
}

CheckDrawing checkDrawingAt(const DbfTable &table, const TLottoInfo &info, int position)
{
    CheckDrawing drawing;
    if (position < 1 || position > table.count())
        return drawing;
    const int dateField = table.fieldIndex(u"DRAWDATE");
    if (dateField >= 0)
        drawing.date = americanDateText(table.rawFieldAt(position, dateField));
    for (int i = 1; i <= info.NumbersDrawn; ++i) {
        const int field = table.fieldIndex(drawingFieldName(i));
        if (field < 0)
            break;
        const int width = table.fields()[field].width;
        drawing.fields.append(
            QString::fromLatin1(table.rawFieldAt(position, field)).leftJustified(width, u' ', true));
    }
    return drawing;
}

QString drawnRegularText(QString value, bool cards)
{
    if (value.size() == 1)
        value.prepend(u'0');
    if (cards) {
        if (value.size() >= 3 && value[2] == u' ')
            value.remove(2, 1);
        if (value.size() == 2)
            value.prepend(u'0');
    }
    return value;
}

QString drawnBonusText(QString value, int gameType, int regular)
{
    if (gameType == 10 && regular == 5) {
        if (value.size() >= 2 && value[1] == u' ')
            value.remove(1, 1);
        if (value.size() == 1)
            value.prepend(u'0');
    }
    return value;
}

DrawnNumbers drawnNumbersOf(const CheckDrawing &drawing, const TLottoInfo &info, int gameType, int numbersPerTicket)
{
    const int t = gameType;
    const int regular = std::min<int>(info.regularCount(), int(drawing.fields.size()));
    const int drawn = int(drawing.fields.size());
    const bool cards = ticketLayout(t, numbersPerTicket).fieldWidth == 3;
    DrawnNumbers result;
    for (int i = 0; i < regular; ++i)
        result.numbers.append(drawnRegularText(drawing.fields[i], cards));
    for (int i = regular; i < drawn; ++i)
        result.bonuses.append(drawnBonusText(drawing.fields[i], t, regular));
    return result;
}

int checkSummaryTop(const TLottoInfo &info, int gameType, int numbersPerTicket, int fieldsDrawn)
{
    const int regular = std::min<int>(info.regularCount(), fieldsDrawn);
    const bool bonusGame = info.BonusNumbers > 0 && fieldsDrawn > regular;
    int top = info.NumbersDrawn;
    if (gameType == KenoGame)
        top = MostCountedMatches;
    if (bonusGame && !ticketLayout(gameType, numbersPerTicket).bonusColumn)
        top = regular;
    return std::min(top, MostCountedMatches);
}

TicketCheck checkTickets(const QString &path, const TLottoInfo &info, const CheckDrawing &drawing)
{
    const QStringList lines = ticketFileLines(path);
    const TicketHeader header = headerOf(path, lines);
    const int t = header.gameType;
    const int n = header.numbersPerTicket;
    const int regular = std::min<int>(info.regularCount(), int(drawing.fields.size()));
    const int drawn = int(drawing.fields.size());
    const TicketLayout layout = ticketLayout(t, n);
    const bool cards = layout.fieldWidth == 3;
    const bool dailyMillions = t == 1;
    const bool bonusGame = info.BonusNumbers > 0 && drawn > regular;

    TicketCheck check;
    check.ticketsText = header.countText + QStringLiteral(" Tickets");
    check.date = drawing.date;
    check.caption = checkCaption(QFileInfo(path).fileName(), drawing.date);

    const DrawnNumbers drawnNumbers = drawnNumbersOf(drawing, info, t, n);
    const QStringList &numbers = drawnNumbers.numbers;
    const QStringList &bonuses = drawnNumbers.bonuses;
    check.numbersText = QStringLiteral("Numbers Drawn: ");
    for (const QString &value : std::as_const(numbers))
        check.numbersText += value + u' ';
    check.columnsText = columnsTextFor(t, bonusGame, layout.bonusColumn);
    if (bonusGame) {
        check.bonusText = bonusPrefixFor(t);
        for (const QString &value : std::as_const(bonuses))
            check.bonusText += value + u' ';
    }

    // A bonus hit adds a match only when the game pays for it at the
    // matches counted so far.
    const auto bonusCounts = [&info](int matches) {
        return matches >= 0 && matches < int(info.Matches.size()) && info.Matches[size_t(matches)];
    };
    const QString lastDrawn = bonuses.isEmpty() ? QString() : bonuses.last();

    const qsizetype tickets = std::max<qsizetype>(0, lines.size() - HeaderLines);
    check.lines.reserve(tickets);
    check.matches.reserve(tickets);
    std::array<bool, 32> used{};
    for (qsizetype i = 0; i < tickets; ++i) {
        const QString &line = lines[HeaderLines + i];
        QString text;
        text.reserve(12 + qsizetype(n) * (layout.fieldWidth + 1) + 4);
        appendTicketNumber(text, i + 1);
        int matches = 0;
        used.fill(false);
        qsizetype p = 0;
        for (int k = 0; k < n; ++k, p += layout.fieldWidth) {
            const QStringView field = fieldAt(line, p, layout.fieldWidth);
            if (cards) {
                // Every drawn card of that value counts.
                appendPadded(text, field, 3);
                text += u' ';
                for (int j = 0; j < regular; ++j)
                    matches += numbers[j] == field;
                continue;
            }
            if (field.isEmpty() || (field.size() == 2 && isBlank(field)))
                continue;
            appendPadded(text, field, 2);
            text += u' ';
            if (dailyMillions) {
                // Each pair of fields belongs to one colour's pair of drawn numbers.
                const qsizetype pair = p / 4;
                for (qsizetype j = pair * 2; pair < 3 && j < pair * 2 + 2 && j < regular; ++j) {
                    if (!used[size_t(j)] && numbers[j] == field) {
                        ++matches;
                        used[size_t(j)] = true;
                    }
                }
                continue;
            }
            // Each drawn number is matched once.
            for (int j = 0; j < regular; ++j) {
                if (!used[size_t(j)] && numbers[j] == field) {
                    ++matches;
                    used[size_t(j)] = true;
                    break;
                }
            }
        }
        if (layout.bonusColumn && !line.isEmpty()) {
            const QStringView field = fieldAt(line, p, 2);
            if (bonusGame && field == lastDrawn && bonusCounts(matches))
                ++matches;
            text += u' ';
            appendPadded(text, field, 2);
            text += u' ';
        } else if (bonusGame) {
            for (const QString &bonus : std::as_const(bonuses)) {
                for (int k = 0; k < n; ++k) {
                    const QStringView field = fieldAt(line, qsizetype(k) * 2, 2);
                    if (!field.isEmpty() && !isBlank(field) && field == bonus && bonusCounts(matches))
                        ++matches;
                }
            }
        }
        text += u'(' + QString::number(matches) + u')';
        check.lines.append(std::move(text));
        check.matches.append(matches);
        if (matches <= MostCountedMatches)
            ++check.counts[size_t(matches)];
    }

    for (int m = checkSummaryTop(info, t, n, drawn); m >= 0; --m)
        check.summary.append(QStringLiteral("Match %1: %2").arg(m).arg(check.counts[size_t(m)]));
    return check;
}

QStringList linesWithAtLeast(const TicketCheck &check, int minimum)
{
    QStringList lines;
    for (qsizetype i = 0; i < check.lines.size(); ++i) {
        if (check.matches[i] >= minimum)
            lines.append(check.lines[i]);
    }
    return lines;
}

} // namespace tallyvane
