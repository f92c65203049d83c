#pragma once

#include "lottery/drawing_import.h"
#include "lottery/lotto_info.h"
#include "platform/key_value_store.h"

#include <QList>
#include <QString>

namespace tallyvane {

// Where a drawing file's results come from: a web address (http or https)
// or a file on disk, and for a published file of several draws a date the
// draw this drawing file follows. Kept in the settings store, keyed by the
// data folder and the file code, so the lottery info file stays as it is.
struct DrawingSource {
    QString address;
    QString draw;

    bool isEmpty() const { return address.trimmed().isEmpty(); }
    bool operator==(const DrawingSource &) const = default;
};

DrawingSource readDrawingSource(const KeyValueStore &store, const QString &dataFolder, const QString &code);
void writeDrawingSource(KeyValueStore &store, const QString &dataFolder, const QString &code,
                        const DrawingSource &source);

// Gives the drawing files of `dataFolder` that have no source yet the one
// `listFile` names for them: lines "CODE,ADDRESS[,DRAW]" ("#" starts a
// comment). The starter histories come with such a list, so a new player
// can update them at once. A missing list sets nothing.
void adoptListedSources(KeyValueStore &store, const QString &dataFolder, const QString &listFile);

// True for an address with the http or https scheme.
bool isWebAddress(const QString &address);
// Why `address` cannot be a source ("" when it can): a web address other
// than http or https, or an empty one.
QString sourceAddressProblem(const QString &address);

// A results export the program knows, offered for the games it fits.
struct KnownSource {
    QString name;    // "New York Powerball (data.ny.gov)"
    QString address;
};

// The known sources that fit the game (by game type, numbers drawn and
// bonus numbers), the closest fit first.
QList<KnownSource> knownSources(const TLottoInfo &info);

// The closing message of an update in the window: "Added 3 drawings (newest
// 07/11/2026)." or "The drawing file is up to date."
QString updateSummaryText(const ImportSummary &summary);
// The same for the command line: "Added 3 drawings, skipped 1962 already present."
QString updateCommandSummaryText(const ImportSummary &summary);

} // namespace tallyvane
