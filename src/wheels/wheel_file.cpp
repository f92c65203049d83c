#include "wheels/wheel_file.h"

#include "wheels/guarantee_check.h"
#include "platform/text_file.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tallyvane {

namespace {

constexpr int HeaderLines = 5;
constexpr int PositionWidth = 2;
// Guarantees are checked with one bit a number.
constexpr int MostCheckedNumbers = 64;

[[noreturn]] void refuse(const QString &path, int line, const QString &what)
{
    throw WheelError(
        QStringLiteral("Line %1 of %2 is not %3.").arg(line).arg(QFileInfo(path).fileName(), what).toStdString());
}

// The letters that stand for a game's code, or "" for games coded by their
// count of numbers.
QString gameLetters(int gameType)
{
    switch (gameType) {
    case 1:
        return QStringLiteral("dm");
    case 2:
        return QStringLiteral("cd");
    case 12:
        return QStringLiteral("ld");
    default:
        break;
    }
    if (gameType >= 13 && gameType <= 17)
        return QStringLiteral("mm");
    return {};
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}


// A header no wheel can have, or one that does not suit the game its file
// name is for (".A05": five numbers a ticket), is refused before any
// ticket line is read.
void refuseHeaderThatCannotBe(const QString &path, const Wheel &wheel)
{
    if (wheel.totalNumbers < 1 || wheel.totalNumbers > MostWheelPositions)
        refuse(path, 2, QStringLiteral("a total of numbers from 1 to 99"));
    if (wheel.numbersPerTicket < 1 || wheel.numbersPerTicket > wheel.totalNumbers)
        refuse(path, 1, QStringLiteral("a count of numbers per ticket from 1 to %1").arg(wheel.totalNumbers));
    static const QRegularExpression numberedCode(QStringLiteral("^[AF]([0-9]{2})$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QString suffix = QFileInfo(path).suffix();
    const QRegularExpressionMatch code = numberedCode.match(suffix);
    if (code.hasMatch() && code.captured(1).toInt() != wheel.numbersPerTicket) {
        refuse(path, 1,
               QStringLiteral("%1, the numbers per ticket of a .%2 wheel").arg(code.captured(1).toInt()).arg(suffix));
    }
    if (wheel.match < 1 || wheel.match > wheel.numbersPerTicket)
        refuse(path, 4, QStringLiteral("a count of numbers to match from 1 to %1").arg(wheel.numbersPerTicket));
    if (wheel.correct < wheel.match || wheel.correct > wheel.totalNumbers) {
        refuse(path, 5,
               QStringLiteral("a count of correct numbers from %1 to %2").arg(wheel.match).arg(wheel.totalNumbers));
    }
}

} // namespace

WheelGridError::WheelGridError(const QString &message, Box box, int ticket, int position)
    : WheelError(message.toStdString()), box_(box), ticket_(ticket), position_(position)
{
}

void writeWheelFile(const QString &path, const Wheel &wheel)
{
    QStringList lines = {QString::number(wheel.numbersPerTicket), QString::number(wheel.totalNumbers),
                         QString::number(wheel.ticketCount), QString::number(wheel.match),
                         QString::number(wheel.correct)};
    for (const QList<int> &ticket : wheel.tickets) {
        QString line;
        for (int position : ticket)
            line += twoDigits(position);
        lines.append(line);
    }
    writeTextLines(path, lines);
}

Wheel wheelOfHeader(const WheelHeaderTexts &header)
{
    using Box = WheelGridError::Box;
    const struct {
        const QString &text;
        Box box;
        const char *empty;
        const char *name;
    } boxes[] = {
        {header.numbersPerTicket, Box::NumbersPerTicket, "Please enter the number of numbers per ticket.",
         "The number of numbers per ticket"},
        {header.totalNumbers, Box::TotalNumbers, "Please enter the number of numbers.", "The total numbers in the wheel"},
        {header.tickets, Box::Tickets, "Please enter the number of tickets.", "The number of tickets"},
        {header.match, Box::Match, "Please enter the number of numbers to match.", "The number of numbers to match"},
        {header.correct, Box::Correct, "Please enter the number of correct numbers.",
         "The number of correct numbers"},
    };
    // Every box is checked for text first, in order, as the player fills them.
    for (const auto &box : boxes) {
        if (box.text.trimmed().isEmpty())
            throw WheelGridError(QString::fromLatin1(box.empty), box.box);
    }
    int values[std::size(boxes)] = {};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        bool ok = false;
        values[i] = boxes[i].text.trimmed().toInt(&ok);
        if (!ok || values[i] < 0)
            throw WheelGridError(QString::fromLatin1(boxes[i].name) + QStringLiteral(" must be a whole number."),
                                 boxes[i].box);
    }
    Wheel wheel;
    wheel.numbersPerTicket = values[0];
    wheel.totalNumbers = values[1];
    wheel.ticketCount = values[2];
    wheel.match = values[3];
    wheel.correct = values[4];
    if (wheel.totalNumbers < 1 || wheel.totalNumbers > MostWheelPositions)
        throw WheelGridError(QStringLiteral("The total numbers in the wheel must be from 1 to 99."), Box::TotalNumbers);
    if (wheel.numbersPerTicket < 1 || wheel.numbersPerTicket > wheel.totalNumbers) {
        throw WheelGridError(
            QStringLiteral("The number of numbers per ticket must be from 1 to %1.").arg(wheel.totalNumbers),
            Box::NumbersPerTicket);
    }
    if (wheel.ticketCount < 1 || wheel.ticketCount > MostWheelTickets)
        throw WheelGridError(QStringLiteral("The number of tickets must be from 1 to 9999."), Box::Tickets);
    return wheel;
}

Wheel wheelOfGrid(const WheelHeaderTexts &header, const QList<QStringList> &cells)
{
    Wheel wheel = wheelOfHeader(header);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    for (qsizetype row = 0; row < cells.size(); ++row) {
        QList<int> ticket;
        for (int k = 0; k < wheel.numbersPerTicket; ++k) {
            const QString cell = cells[row].value(k).trimmed();
            const QString place = QStringLiteral("Ticket %1, position %2").arg(row + 1).arg(k + 1);
            if (cell.isEmpty())
                throw WheelGridError(place + QStringLiteral(" is empty."), WheelGridError::Box::None, int(row) + 1, k + 1);
            const int position = digits.match(cell).hasMatch() ? cell.toInt() : 0;
            if (position < 1 || position > wheel.totalNumbers) {
                throw WheelGridError(
                    place + QStringLiteral(" is not a number from 1 to %1.").arg(wheel.totalNumbers),
                    WheelGridError::Box::None, int(row) + 1, k + 1);
            }
            ticket.append(position);
        }
        wheel.tickets.append(ticket);
    }
    return wheel;
}

Wheel readWheelFile(const QString &path)
{
    QStringList lines;
    TextFileLimits limits;
    // Room for blank lines after the most tickets a wheel holds.
    limits.lines = HeaderLines + MostWheelTickets + 100;
    try {
        lines = readTextLines(path, limits);
    } catch (const std::exception &error) {
        throw WheelError(error.what());
    }
    int header[HeaderLines] = {};
    for (int i = 0; i < HeaderLines; ++i) {
        bool ok = false;
        header[i] = i < lines.size() ? lines[i].trimmed().toInt(&ok) : 0;
        if (!ok || header[i] < 0)
            refuse(path, i + 1, QStringLiteral("a whole number"));
    }
    Wheel wheel;
    wheel.numbersPerTicket = header[0];
    wheel.totalNumbers = header[1];
    wheel.ticketCount = header[2];
    wheel.match = header[3];
    wheel.correct = header[4];
    refuseHeaderThatCannotBe(path, wheel);

    // Blank lines may close the file, but a ticket line is never skipped:
    // the tickets after a gap would take other players' places.
    qsizetype end = lines.size();
    while (end > HeaderLines && lines[end - 1].trimmed().isEmpty())
        --end;
    if (end - HeaderLines > MostWheelTickets || lines.size() > limits.lines) {
        throw WheelError(QStringLiteral("%1 holds more than %2 tickets.")
                             .arg(QFileInfo(path).fileName())
                             .arg(MostWheelTickets)
                             .toStdString());
    }
    const QString ticketShape =
        QStringLiteral("a ticket of positions 01 to %1").arg(wheel.totalNumbers, 2, 10, QLatin1Char('0'));
    for (qsizetype i = HeaderLines; i < end; ++i) {
        const QStringView line = QStringView(lines[i]).trimmed();
        if (line.size() != qsizetype(wheel.numbersPerTicket) * PositionWidth)
            refuse(path, int(i) + 1, ticketShape);
        QList<int> ticket;
        uint64_t seen[2] = {0, 0};
        for (int k = 0; k < wheel.numbersPerTicket; ++k) {
            const QStringView field = line.mid(k * PositionWidth, PositionWidth);
            const bool digits = field[0].isDigit() && field[1].isDigit() && field[0].unicode() < 128
                                && field[1].unicode() < 128;
            const int position = digits ? field.toInt() : 0;
            if (position < 1 || position > wheel.totalNumbers)
                refuse(path, int(i) + 1, ticketShape);
            uint64_t &word = seen[position / 64];
            const uint64_t bit = uint64_t(1) << (position % 64);
            if (word & bit) {
                throw WheelError(QStringLiteral("Line %1 of %2 repeats position %3.")
                                     .arg(i + 1)
                                     .arg(QFileInfo(path).fileName(), twoDigits(position))
                                     .toStdString());
            }
            word |= bit;
            ticket.append(position);
        }
        wheel.tickets.append(ticket);
    }
    return wheel;
}

QString wheelGameCode(const TLottoInfo &info)
{
    const QString letters = gameLetters(info.GameType);
    if (!letters.isEmpty())
        return letters;
    int regular = info.NumbersDrawn - info.BonusNumbers;
    if (regular == 20 || regular == 22)
        regular = 10;
    return twoDigits(regular);
}

QString wheelFileCode(const TLottoInfo &info, int numbersPerTicket)
{
    const QString letters = gameLetters(info.GameType);
    return letters.isEmpty() ? twoDigits(numbersPerTicket) : letters;
}

QString wheelExtension(bool full, const QString &gameCode)
{
    return (full ? QStringLiteral("F") : QStringLiteral("A")) + gameCode;
}

QString wheelDescription(const Wheel &wheel, const QString &fileName)
{
    return QStringLiteral("%1 numbers, %2 tickets %3/%4  (%5)")
        .arg(wheel.totalNumbers, 2, 10, QLatin1Char('0'))
        .arg(wheel.ticketCount, 3, 10, QLatin1Char('0'))
        .arg(wheel.match)
        .arg(wheel.correct)
        .arg(QFileInfo(fileName).fileName());
}

namespace {

// The names of the files of `folder` that `wanted` accepts, in file name order.
template <typename Accept>
QStringList filesOf(const QString &folder, Accept wanted)
{
    QStringList names;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        // A pipe or a device behind a link is no wheel, and reading it could block.
        if (file.isFile() && wanted(file))
            names.append(file.fileName());
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

QStringList wheelFiles(const QString &folder, const QString &extension)
{
    return filesOf(folder, [&extension](const QFileInfo &file) {
        return file.suffix().compare(extension, Qt::CaseInsensitive) == 0;
    });
}

QStringList wheelFilesOfCode(const QString &folder, const QString &gameCode)
{
    return filesOf(folder, [&gameCode](const QFileInfo &file) {
        const QString suffix = file.suffix();
        return suffix.size() == gameCode.size() + 1 && suffix.mid(1).compare(gameCode, Qt::CaseInsensitive) == 0;
    });
}

QStringList allFiles(const QString &folder)
{
    return filesOf(folder, [](const QFileInfo &) { return true; });
}

QList<WheelListing> describeWheelFiles(const QString &folder, const QStringList &names)
{
    QList<WheelListing> listings;
    listings.reserve(names.size());
    const QDir dir(folder);
    for (const QString &name : names) {
        WheelListing listing;
        listing.path = dir.filePath(name);
        try {
            listing.description = wheelDescription(readWheelFile(listing.path), name);
            listing.readable = true;
        } catch (const WheelError &) {
            listing.description = QStringLiteral("Not a readable wheel  (%1)").arg(name);
        }
        listings.append(listing);
    }
    return listings;
}

WheelTypes wheelTypesFor(const TLottoInfo &info)
{
    if (wheelGameCode(info) == u"10")
        return WheelTypes::AbbreviatedOnly;
    const int regular = info.NumbersDrawn - info.BonusNumbers;
    if ((regular == 3 || regular == 4) && !(info.GameType >= 13 && info.GameType <= 17))
        return WheelTypes::FullOnly;
    return WheelTypes::Both;
}

QList<QStringList> applyWheel(const Wheel &wheel, const QStringList &played)
{
    if (played.size() < wheel.totalNumbers) {
        throw WheelError(QStringLiteral("The wheel needs %1 numbers; %2 were given.")
                             .arg(wheel.totalNumbers)
                             .arg(played.size())
                             .toStdString());
    }
    QList<QStringList> tickets;
    tickets.reserve(wheel.tickets.size());
    for (const QList<int> &positions : wheel.tickets) {
        QStringList ticket;
        for (int position : positions)
            ticket.append(played.at(position - 1));
        tickets.append(ticket);
    }
    return tickets;
}

QString guaranteeText(int correct, int match)
{
    return QStringLiteral("If %1 numbers played are correct, at least 1 ticket will match %2 numbers")
        .arg(correct)
        .arg(match);
}

WheelGuarantees checkWheelGuarantees(const Wheel &wheel)
{
    const int n = wheel.totalNumbers;
    if (n > MostCheckedNumbers)
        throw WheelError("A wheel of more than 64 numbers cannot be checked.");
    std::vector<uint64_t> tickets;
    for (const QList<int> &positions : wheel.tickets) {
        uint64_t mask = 0;
        for (int position : positions)
            mask |= uint64_t(1) << (position - 1);
        tickets.push_back(mask);
    }
    const guaranteecheck::Checker checker(tickets, n);
    const int largest = std::min(wheel.numbersPerTicket, n);
    const std::vector<guaranteecheck::Bounds> bounds =
        checker.guarantees(wheel.match, wheel.correct, largest, guaranteecheck::MostWork);

    WheelGuarantees result;
    for (int correct = largest; correct >= 1; --correct) {
        const guaranteecheck::Bounds &b = bounds[size_t(correct)];
        if (b.atMost == 0)
            break;
        result.found.append({correct, b.atLeast, b.atMost});
    }
    if (wheel.correct >= 0 && wheel.correct <= n) {
        const guaranteecheck::Bounds &claim = bounds[size_t(wheel.correct)];
        if (claim.atLeast >= wheel.match)
            result.claim = WheelGuarantees::Claim::Holds;
        else if (claim.atMost < wheel.match)
            result.claim = WheelGuarantees::Claim::Fails;
        else
            result.claim = WheelGuarantees::Claim::TooLarge;
    } else {
        result.claim = WheelGuarantees::Claim::Fails;
    }
    uint64_t covered = 0;
    for (uint64_t ticket : tickets)
        covered |= ticket;
    result.unheld = n - std::popcount(covered);
    return result;
}

QList<Guarantee> verifyWheel(const Wheel &wheel)
{
    QList<Guarantee> result;
    for (const GuaranteeBounds &g : checkWheelGuarantees(wheel).found) {
        if (!g.exact()) {
            throw WheelError(QStringLiteral("The wheel is too large to check every draw of %1 correct numbers.")
                                 .arg(g.correct)
                                 .toStdString());
        }
        result.append({g.correct, g.atLeast});
    }
    return result;
}

} // namespace tallyvane
