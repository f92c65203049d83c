#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace tallyvane {

// Dates as the table layer keeps them: "YYYYMMDD" on disk (8 blanks when
// empty), "mm/dd/yyyy" as text. Two-digit years follow epoch 1960:
// 60..99 mean 1960..1999, 00..59 mean 2000..2059.
constexpr int DateEpoch = 1960;

// The packed key yyyymmdd of a stored date, 0 when blank or malformed.
// Used for ordering, so it never throws.
int dateKeyFromStored(QByteArrayView stored);

QDate dateFromStored(QByteArrayView stored);
QByteArray storedFromDate(const QDate &date); // 8 blanks for a null date

// "mm/dd/yyyy" for a stored date, "" for a blank one.
QString americanDateText(QByteArrayView stored);
QString americanDateText(const QDate &date);

// Reads "m/d/yyyy", "mm/dd/yy" (epoch rule) or ISO "yyyy-mm-dd".
// Returns a null date when the text is not a valid calendar date.
QDate parseDate(const QString &text);

} // namespace tallyvane
