#include "play/favorite_tickets.h"

#include "lottery/game_catalog.h"
#include "play/ticket_making.h"

namespace tallyvane {

namespace {

constexpr int BonusWidth = 2;

// A two-digit number as typed, 0..99; nothing for other text.
std::optional<int> typedNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > 99)
        return std::nullopt;
    return number;
}

QString cardCode(const QString &typed)
{
    QString code = typed.trimmed().toUpper();
    if (code.size() < 3)
        code.prepend(u'0');
    return code;
}

} // namespace

FavoriteLayout favoriteLayout(const TLottoInfo &info)
{
    FavoriteLayout layout;
    layout.fieldWidth = isCardGame(info.GameType) ? 3 : 2;
    const auto withBonus = [&layout](int regular) {
        layout.regular = regular;
        layout.boxes = regular + 1;
        layout.bonusBox = regular + 1;
    };
    switch (info.GameType) {
    case 0: withBonus(5); return layout;
    case 4: withBonus(6); return layout;
    case 8: withBonus(5); return layout;
    case 12: withBonus(3); return layout;
    case 13: withBonus(4); return layout;
    case 1: layout.regular = 6; break;
    case 2: layout.regular = 4; break;
    case 10:
        if (regularNumbers(info) == 5) {
            withBonus(5);
            return layout;
        }
        layout.regular = playedPerTicket(info);
        break;
    default: layout.regular = playedPerTicket(info); break;
    }
    layout.boxes = layout.regular;
    return layout;
}

QString favoriteTicketsNote(const TLottoInfo &info)
{
    switch (info.GameType) {
    case 0:
    case 12: return QStringLiteral("The last column is the bonus number");
    case 10: return regularNumbers(info) == 5 ? QStringLiteral("The last column is the bonus number") : QString();
    case 1: return QStringLiteral("The columns represent R R W W B B");
    case 4: return QStringLiteral("The last column is the Key ball");
    case 8: return QStringLiteral("The last column is the Powerball");
    case 13: return QStringLiteral("The last column is the Megaball");
    default: return QString();
    }
}

QStringList favoriteBoxesOfEntry(const QString &entry, const FavoriteLayout &layout)
{
    const QString rest = entry.mid(EntryPrefix);
    const int step = layout.fieldWidth + 1;
    QStringList boxes;
    for (int k = 0; k < layout.regular; ++k)
        boxes.append(rest.mid(k * step, layout.fieldWidth).trimmed());
    if (layout.bonusBox)
        boxes.append(rest.mid(layout.regular * step + 1, BonusWidth).trimmed());
    return boxes;
}

std::optional<FavoriteEdit> editFavoriteEntry(const QString &current, const QStringList &boxes,
                                              const FavoriteLayout &layout, int *refused)
{
    const bool cards = layout.fieldWidth == 3;
    FavoriteEdit edit;
    edit.entry = current.left(EntryPrefix);
    for (int k = 0; k < layout.regular; ++k) {
        QString text = boxes.value(k).trimmed();
        if (!text.isEmpty()) {
            if (cards) {
                text = text.size() <= 2 ? cardCode(text) : text.toUpper();
            } else if (!typedNumber(text)) {
                if (refused)
                    *refused = k;
                return std::nullopt;
            } else if (text.size() == 1) {
                text.prepend(u'0');
            }
        }
        edit.boxes.append(text);
        edit.entry += text.leftJustified(layout.fieldWidth) + u' ';
    }
    if (layout.bonusBox) {
        const QString typed = boxes.value(layout.regular).trimmed();
        const QString bonus = typed.isEmpty() ? QString() : bonusField(typed);
        edit.boxes.append(bonus);
        edit.entry += u' ' + bonus.leftJustified(BonusWidth);
    }
    return edit;
}

QStringList emptyFavoriteTickets(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int t = 1; t <= count; ++t)
        entries.append(entryNumber(t));
    return entries;
}

FavoriteError::FavoriteError(const QString &message, int box) : std::runtime_error(message.toStdString()), box_(box) {}

QString favoritesPrompt(int count)
{
    return QStringLiteral("Enter %1 of your favorite numbers to play:").arg(count);
}

QString favoriteBonusPrompt(const TLottoInfo &info)
{
    switch (info.GameType) {
    case 4: return QStringLiteral("Enter a favorite number for the Key ball number:");
    case 8: return QStringLiteral("Enter a favorite number for the Powerball number:");
    case 13: return QStringLiteral("Enter a favorite number for the Megaball number:");
    default: return QStringLiteral("Enter a favorite number for the bonus number:");
    }
}

FavoriteWheelTickets favoriteWheelTickets(const TLottoInfo &info, const Wheel &wheel, const QStringList &favorites,
                                          const QString &bonus)
{
    if (wheel.totalNumbers > MostFavorites)
        throw FavoriteError(QStringLiteral("This wheel needs more than 50 favorite numbers."), 0);
    const bool cards = isCardGame(info.GameType);
    const bool withBonus = wheelTicketsHaveBonus(info);
    for (int i = 0; i < wheel.totalNumbers; ++i) {
        if (favorites.value(i).trimmed().isEmpty())
            throw FavoriteError(QStringLiteral("All favorite numbers must be entered before proceeding."), i);
    }
    if (withBonus && bonus.trimmed().isEmpty())
        throw FavoriteError(QStringLiteral("A bonus number must be entered before proceeding."), -1);

    FavoriteWheelTickets made;
    QStringList played;
    QStringList shown;
    for (int i = 0; i < wheel.totalNumbers; ++i) {
        const QString typed = favorites[i].trimmed();
        if (cards) {
            const QString code = typed.toUpper().left(3);
            played.append(code.size() < 3 ? code.rightJustified(3, u'0') : code);
        } else {
            const std::optional<int> number = typedNumber(typed);
            if (!number)
                throw FavoriteError(QStringLiteral("Please enter a number."), i);
            played.append(QStringLiteral("%1").arg(*number, 2, 10, QLatin1Char('0')));
        }
        shown.append(typed.toUpper());
    }
    made.playedText = playedText(shown);
    made.guarantee = guaranteeText(wheel.correct, wheel.match);
    std::function<QString()> bonusOfLine;
    if (withBonus) {
        const QString field = bonusField(bonus.trimmed());
        bonusOfLine = [field] { return field; };
    }
    made.entries = wheelEntries(wheel, played, bonusOfLine);
    return made;
}

} // namespace tallyvane
