#pragma once

#include "platform/key_value_store.h"

#include <QString>
#include <QStringList>

namespace tallyvane {

// The catalogue the Open Drawing File dialog offers: the games of each state
// and country, each entry naming the drawing table it opens in parentheses.
// Entry texts are shown exactly as they stand, typos included.

// The 51 states and districts, in list order.
const QStringList &catalogueStates();
// The 11 countries, "Other" last.
const QStringList &catalogueCountries();

inline const QString CatalogueOther = QStringLiteral("Other");

// The lottery list of a state or country; empty for places without games
// and for "Other", whose lines come from the remembered games.
QStringList catalogueEntries(const QString &stateOrCountry);

// The ".DBF" name an entry opens: the table name it gives in its
// parentheses, found even where a bracket is missing ("Cash 4 Life
// (C4L499.DBF"). "" when the entry names none (a blank line).
QString catalogueTableName(const QString &entry);

// The nine lines of "Other", one per remembered-game slot: description +
// " (" + file code + ".DBF)", or a single blank for an empty slot.
QStringList userGameLines(const KeyValueStore &settings);
// The table a line of "Other" opens: the slot's file code + ".DBF", which is
// just ".DBF" for an empty slot.
QString userGameTableName(const KeyValueStore &settings, int slot);

// "Could not find the file <name>. Choose NEW DRAWING FILE ..." as the Open
// Drawing File dialog reports a missing table, index or lottery info.
QString openDialogMissingFileMessage(const QString &missingName);

} // namespace tallyvane
