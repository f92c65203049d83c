#include "tickets/ticket_editor.h"

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"
#include "stats/counted_drawings.h"

#include <algorithm>
#include <cmath>

namespace tallyvane {

namespace {

QString entryPrefix(int number)
{
    return QStringLiteral("%1. ").arg(number, 5, 10, QLatin1Char('0'));
}

// A range box's text as a whole number: rounded, halves to even.
std::optional<int> roundedBound(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return int(std::nearbyint(value));
}

QString average(double total, int count)
{
    return QStringLiteral("%1").arg(total / count, 4, 'f', 1);
}

} // namespace

QString ticketTypeText(int gameType, int numbersPerTicket)
{
    switch (gameType) {
    case 0: return QStringLiteral("Game Type: Big Game");
    case 1: return QStringLiteral("Game Type; Daily Millions");
    case 2: return QStringLiteral("Game Type: California Decco");
    case 3: return QStringLiteral("Game Type: Keno");
    case 4: return QStringLiteral("Game Type: PA Keystone");
    case 5:
    case 6: return numbersPerTicket == 3 ? QStringLiteral("Game Type: Pick 3") : QStringLiteral("Game Type: Pick 4");
    case 7: return numbersPerTicket == 5 ? QStringLiteral("Game Type: Pick 5") : QStringLiteral("Game Type: Pick 6");
    case 8: return QStringLiteral("Game Type: Powerball");
    case 9: return QStringLiteral("Game Type: Quinto");
    case 10: return QStringLiteral("Game Type: Tri-State");
    case 11: return QStringLiteral("Game Type: Tri-West");
    case 12: return QStringLiteral("Game Type: NY Lucky Day");
    case 13: return QStringLiteral("Game Type: FL Mega Money");
    default: return QStringLiteral("Game Type: ");
    }
}

QString ticketBonusText(int gameType, int numbersPerTicket)
{
    switch (gameType) {
    case 0:
        return QStringLiteral(
            "The number in the last column is the bonus number. It is not included in the sum, odd, or even numbers.");
    case 1: return QStringLiteral("The columns represent R R W W B B");
    case 4:
        return QStringLiteral(
            "The number in the last column is the Key ball. It is not included in the sum, odd, or even numbers.");
    case 8:
        return QStringLiteral(
            "The number in the last column is the Powerball. It is not included in the sum, odd, or even numbers.");
    case 10:
        return numbersPerTicket == 5
                   ? QStringLiteral("The last column is the bonus. It is not included in the sum, odd, or even numbers.")
                   : QString();
    case 12:
        return QStringLiteral(
            "The last column is the Lucky number. It is not included in the sum, odd, or even numbers.");
    case 13:
        return QStringLiteral("The last column is the Megaball. It is not included in the sum, odd, or even numbers.");
    default: return QString();
    }
}

QString typedTicketField(const QString &text, bool cardGame)
{
    QString field = text;
    if (field.trimmed().isEmpty())
        return QString();
    if (field.size() == 1)
        field.prepend(u'0');
    if (cardGame && field.size() == 2)
        field = u'0' + field.toUpper();
    return field;
}

DrawingAverages drawingAverages(const DbfTable &table, const TLottoInfo &info, int drawingCutoff,
                                int hotNumberCutoff, int numbersPerTicket)
{
    const DrawingAverages none{QStringLiteral("Drawing Average Sum: n/a"), QStringLiteral("Drawing Average Odd: n/a")};
    const int window = std::min(drawingCutoff, table.count() - hotNumberCutoff);
    if (window <= 0 || info.regularCount() <= 0)
        return none;
    const CountedRead read = readCountedDrawings(table, 1, info.regularCount(), window);
    if (read.invalid || read.drawings.drawings <= 0)
        return none;
    const CountedDrawings &drawings = read.drawings;
    double sum = 0;
    double odd = 0;
    for (int8_t value : drawings.values) {
        sum += value;
        odd += value % 2 != 0;
    }
    // Beside tickets of 10 numbers, an average over 20 drawn ones (keno)
    // would read as the tickets' own.
    const QString over = numbersPerTicket > 0 && numbersPerTicket != info.regularCount()
                             ? QStringLiteral(" (over %1 drawn numbers)").arg(info.regularCount())
                             : QString();
    return {QStringLiteral("Drawing Average Sum: ") + average(sum, drawings.drawings) + over,
            QStringLiteral("Drawing Average Odd: ") + average(odd, drawings.drawings) + over};
}

TicketEditor::TicketEditor(const TicketFile &file)
    : header_{file.countText, file.numbersPerTicket, file.gameType, file.gameName, {}}, layout_(file.layout())
{
    ticketsText_ = file.countText + QStringLiteral(" Tickets");
    full_.reserve(file.tickets.size());
    int number = 1;
    for (const Ticket &ticket : file.tickets) {
        full_.append(ticketEntry(number++, ticket, layout_));
        const TicketCounts counts = entryCounts(full_.last(), layout_);
        lowSum_ = std::min(lowSum_, counts.sum);
        highSum_ = std::max(highSum_, counts.sum);
        lowOdd_ = std::min(lowOdd_, counts.odd);
        highOdd_ = std::max(highOdd_, counts.odd);
    }
    ranges_ = {QString::number(lowSum_), QString::number(highSum_), QString::number(lowOdd_),
               QString::number(highOdd_)};
    fullRanges_ = ranges_;
    current_ = full_.isEmpty() ? -1 : 0;
}

void TicketEditor::setCurrent(int index)
{
    current_ = index >= 0 && index < shown().size() ? index : (shown().isEmpty() ? -1 : current_);
}

Ticket TicketEditor::currentTicket() const
{
    return current_ >= 0 ? ticketOfEntry(shown()[current_], layout_) : Ticket{};
}

QString TicketEditor::currentNumber() const
{
    if (current_ < 0)
        return QString();
    return QString::number(shown()[current_].left(5).toInt());
}

std::optional<TicketEditor::Update> TicketEditor::updateEntry(const QStringList &boxes, const QString &bonus)
{
    if (current_ < 0)
        return std::nullopt;
    const Ticket old = currentTicket();
    Update update;
    Ticket ticket;
    bool complete = true;
    for (int k = 0; k < header_.numbersPerTicket; ++k) {
        QString field = k < boxes.size() ? typedTicketField(boxes[k], cardGame()) : old.fields.value(k);
        if (field.trimmed().isEmpty()) {
            complete = false;
            field.clear();
        } else if (!cardGame()) {
            bool ok = false;
            const int value = field.trimmed().toInt(&ok);
            if (!ok)
                return std::nullopt;
            update.counts.sum += value;
            ++(value % 2 ? update.counts.odd : update.counts.even);
        }
        if (k < boxes.size())
            update.boxes.append(field);
        ticket.fields.append(field);
    }
    if (complete && !cardGame()) {
        const auto widen = [](int value, int &bound, QString &box, bool lower) {
            if (lower ? value < bound : value > bound) {
                bound = value;
                box = QString::number(value);
            }
        };
        widen(update.counts.sum, lowSum_, ranges_.fromSum, true);
        widen(update.counts.sum, highSum_, ranges_.toSum, false);
        widen(update.counts.odd, lowOdd_, ranges_.fromOdd, true);
        widen(update.counts.odd, highOdd_, ranges_.toOdd, false);
    }
    if (layout_.bonusColumn) {
        update.bonus = bonus.trimmed().isEmpty() ? QString() : typedTicketField(bonus, false);
        ticket.bonus = update.bonus;
    }
    QString &entry = shownList()[current_];
    entry = entry.left(EntryPrefix) + ticketEntry(0, ticket, layout_).mid(EntryPrefix);
    return update;
}

void TicketEditor::add()
{
    QStringList &list = shownList();
    const int number = int(list.size()) + 1;
    ticketsText_ = QStringLiteral("%1 Tickets").arg(number);
    list.append(entryPrefix(number));
    current_ = int(list.size()) - 1;
}

void TicketEditor::removeCurrent()
{
    QStringList &list = shownList();
    if (current_ < 0 || current_ >= list.size())
        return;
    list.removeAt(current_);
    ticketsText_ = QStringLiteral("%1 Tickets").arg(list.size());
    current_ = list.isEmpty() ? -1 : std::min(current_, int(list.size()) - 1);
}

bool TicketEditor::inRange(const QString &entry) const
{
    const TicketCounts counts = entryCounts(entry, layout_);
    if (sumActive_ && (counts.sum < ranges_.fromSum.toInt() || counts.sum > ranges_.toSum.toInt()))
        return false;
    if (oddActive_ && (counts.odd < ranges_.fromOdd.toInt() || counts.odd > ranges_.toOdd.toInt()))
        return false;
    return true;
}

void TicketEditor::rebuildFiltered()
{
    filtered_.clear();
    for (const QString &entry : std::as_const(full_)) {
        if (inRange(entry))
            filtered_.append(entry);
    }
    showFiltered();
}

void TicketEditor::showFiltered()
{
    filteredShown_ = true;
    ticketsText_ = QStringLiteral("%1 Tickets").arg(filtered_.size());
    current_ = filtered_.isEmpty() ? -1 : 0;
}

std::pair<QString *, QString *> TicketEditor::bounds(Filter filter, Ranges &ranges)
{
    return filter == Filter::Sum ? std::pair{&ranges.fromSum, &ranges.toSum}
                                 : std::pair{&ranges.fromOdd, &ranges.toOdd};
}

void TicketEditor::restoreFullRange(Filter filter)
{
    const auto [from, to] = bounds(filter, ranges_);
    const auto [fullFrom, fullTo] = bounds(filter, fullRanges_);
    *from = *fullFrom;
    *to = *fullTo;
}

void TicketEditor::setRange(Filter filter, bool active)
{
    bool &own = filter == Filter::Sum ? sumActive_ : oddActive_;
    const Filter otherFilter = filter == Filter::Sum ? Filter::Odd : Filter::Sum;
    const bool other = rangeActive(otherFilter);
    if (active == own)
        return;
    own = active;
    if (active) {
        // The list stays as the other filter left it until a bound is set.
        if (!other)
            filtered_ = full_;
        showFiltered();
        return;
    }
    restoreFullRange(filter);
    if (other) {
        rebuildFiltered();
        return;
    }
    restoreFullRange(otherFilter);
    filteredShown_ = false;
    ticketsText_ = QStringLiteral("%1 Tickets").arg(full_.size());
    current_ = full_.isEmpty() ? -1 : 0;
}

bool TicketEditor::setBounds(Filter filter, const QString &fromText, const QString &toText)
{
    const auto low = roundedBound(fromText);
    const auto high = roundedBound(toText);
    if (!low || !high)
        return false;
    const auto [from, to] = bounds(filter, ranges_);
    *from = QString::number(*low);
    *to = QString::number(*high);
    rebuildFiltered();
    return true;
}

TicketFile TicketEditor::shownFile() const
{
    TicketFile file = header_;
    const QStringList &list = shown();
    file.countText = QString::number(list.size());
    file.tickets.reserve(list.size());
    for (const QString &entry : list)
        file.tickets.append(ticketOfEntry(entry, layout_));
    return file;
}

} // namespace tallyvane
