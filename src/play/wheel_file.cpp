/*
 * Reads wheel files, names and lists them for a game, applies a wheel to played numbers and checks
 * what it guarantees. readWheelFile keeps every position within 1..totalNumbers, which applyWheel
 * relies on to index the played list. verifyWheel recomputes the guarantee from the same positions
 * as 64-bit masks.
 */
#include "play/wheel_file.h"

#include "platform/text_file.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace tallyvane {

namespace {

constexpr int HeaderLines = 5;
constexpr int PositionWidth = 2;
constexpr int MostNumbers = 64;

[[noreturn]] void refuse(const QString &path, int line, const QString &what)
{
    throw WheelError(
        QStringLiteral("Line %1 of %2 is not %3.").arg(line).arg(QFileInfo(path).fileName(), what).toStdString());
}

} // namespace

Wheel readWheelFile(const QString &path)
{
    QStringList lines;
    try {
        lines = readTextLines(path);
    } catch (const std::exception &error) {
        // Read failures become WheelError too, so callers catch one type.
        throw WheelError(error.what());
    }
    int header[HeaderLines] = {};
    for (int i = 0; i < HeaderLines; ++i) {
        bool ok = false;
        // A file shorter than five lines fails at its first missing header line, since ok stays
        // false.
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
    for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Blank lines are not tickets but still count in the reported line numbers.
        if (line.trimmed().isEmpty())
            continue;
        QList<int> ticket;
        for (int k = 0; k < wheel.numbersPerTicket; ++k) {
            bool ok = false;
            // Positions sit at fixed two-character columns: with three per ticket, "051223" gives
            // 5, 12 and 23. A short line fails on its missing column, and characters past the last
            // position are ignored.
            const int position = line.mid(k * PositionWidth, PositionWidth).toInt(&ok);
            if (!ok || position < 1 || position > wheel.totalNumbers) {
                refuse(path, int(i) + 1,
                       QStringLiteral("a ticket of positions 01 to %1").arg(wheel.totalNumbers, 2, 10, QLatin1Char('0')));
            }
            ticket.append(position);
        }
        wheel.tickets.append(ticket);
    }
    return wheel;
}

QString wheelGameCode(const TLottoInfo &info)
{
    switch (info.GameType) {
    case 1:
        return QStringLiteral("dm");
    case 2:
        return QStringLiteral("cd");
    case 12:
        return QStringLiteral("ld");
    default:
        break;
    }
    if (info.GameType >= 13 && info.GameType <= 17)
        return QStringLiteral("mm");
    int regular = info.NumbersDrawn - info.BonusNumbers;
    if (regular == 20 || regular == 22)
        regular = 10;
    // Six regular numbers give "06".
    return QStringLiteral("%1").arg(regular, 2, 10, QLatin1Char('0'));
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

QStringList wheelFiles(const QString &folder, const QString &extension)
{
    QStringList names;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        // suffix() is the text after the last dot, so "MY10.A06" matches "a06".
        if (file.suffix().compare(extension, Qt::CaseInsensitive) == 0)
            names.append(file.fileName());
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

WheelTypes wheelTypesFor(const TLottoInfo &info)
{
    // Checked first: code "10" covers 10, 20 and 22 regular numbers, except for game types given a
    // letter code.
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
        // Positions are 1-based. Numbers played beyond totalNumbers go unused.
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

QList<Guarantee> verifyWheel(const Wheel &wheel)
{
    const int n = wheel.totalNumbers;
    // Each ticket becomes a 64-bit mask, so position 64 is the last that fits.
    if (n > MostNumbers)
        throw WheelError("A wheel of more than 64 numbers cannot be checked.");
    std::vector<uint64_t> tickets;
    for (const QList<int> &positions : wheel.tickets) {
        uint64_t mask = 0;
        for (int position : positions)
            mask |= uint64_t(1) << (position - 1);
        tickets.push_back(mask);
    }

    QList<Guarantee> result;
    // No more than numbersPerTicket positions and never more than n are drawn.
    for (int correct = std::min(wheel.numbersPerTicket, n); correct >= 1; --correct) {
        // Every draw of `correct` of the n positions, in lexicographic order.
        std::vector<int> draw(static_cast<size_t>(correct));
        // The first draw is positions 0..correct-1, zero-based like the mask bits.
        for (int i = 0; i < correct; ++i)
            draw[size_t(i)] = i;
        // The guarantee starts at its highest possible value, correct, and only falls as draws are
        // tried.
        int least = correct;
        while (true) {
            uint64_t mask = 0;
            for (int p : draw)
                mask |= uint64_t(1) << p;
            int best = 0;
            for (uint64_t ticket : tickets) {
                best = std::max(best, std::popcount(ticket & mask));
                if (best >= least)
                    break; // this draw cannot lower the guarantee
            }
            least = std::min(least, best);
            // At 0 this count guarantees nothing, and the whole search ends, dropping it and every
            // smaller count.
            if (least == 0)
                break;
            // Next combination: the rightmost entry below its highest value n-correct+i is raised
            // and the rest follow it. With n 5 and correct 3, [0,1,4] becomes [0,2,3], and [2,3,4]
            // ends the loop.
            int i = correct - 1;
            while (i >= 0 && draw[size_t(i)] == n - correct + i)
                --i;
            if (i < 0)
                break;
            ++draw[size_t(i)];
            for (int j = i + 1; j < correct; ++j)
                draw[size_t(j)] = draw[size_t(j - 1)] + 1;
        }
        // A wheel without tickets gives best 0 on the first draw, so its list is empty.
        if (least == 0)
            break;
        result.append({correct, least});
    }
    return result;
}

} // namespace tallyvane
