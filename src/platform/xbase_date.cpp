#include "platform/xbase_date.h"

#include <QRegularExpression>

namespace tallyvane {

namespace {

bool digitsOnly(QByteArrayView text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

int dateKeyFromStored(QByteArrayView stored)
{
    if (stored.size() != 8 || !digitsOnly(stored))
        return 0;
    int key = 0;
    for (char c : stored)
        key = key * 10 + (c - '0');
    return key;
}

QDate dateFromStored(QByteArrayView stored)
{
    const int key = dateKeyFromStored(stored);
    if (key == 0)
        return {};
    return QDate(key / 10000, key / 100 % 100, key % 100);
}

QByteArray storedFromDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QByteArray(8, ' ');
    return QByteArray::number(date.year()).rightJustified(4, '0')
        + QByteArray::number(date.month()).rightJustified(2, '0')
        + QByteArray::number(date.day()).rightJustified(2, '0');
}

QString americanDateText(QByteArrayView stored)
{
    return americanDateText(dateFromStored(stored));
}

QString americanDateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return QStringLiteral("%1/%2/%3")
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(year, 4, 10, QLatin1Char('0'));
    // Digit by digit: charts of a million drawings write a date for each.
    const QChar text[10] = {QChar(u'0' + month / 10), QChar(u'0' + month % 10), QChar(u'/'),
                            QChar(u'0' + day / 10),   QChar(u'0' + day % 10),   QChar(u'/'),
                            QChar(u'0' + year / 1000), QChar(u'0' + year / 100 % 10),
                            QChar(u'0' + year / 10 % 10), QChar(u'0' + year % 10)};
    return QString(text, 10);
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression american(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    if (const auto m = american.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year >= DateEpoch % 100 ? DateEpoch / 100 * 100 : DateEpoch / 100 * 100 + 100;
        const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
        return date.isValid() ? date : QDate();
    }
    if (const auto m = iso.match(text); m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return date.isValid() ? date : QDate();
    }
    return {};
}

} // namespace tallyvane
