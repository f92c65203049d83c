#pragma once

#include "lottery/drawing_state.h"
#include "platform/key_value_store.h"

#include <QString>

#include <functional>

namespace tallyvane {

// What the lottery info and Open Drawing File dialogs need of the window that
// owns the open drawing file: the file itself, the settings it keeps the
// player's games in, and its ways of opening and showing a file.
class DrawingFileHost {
public:
    using MissingFileMessage = std::function<QString(const QString &missingName)>;

    virtual ~DrawingFileHost() = default;

    virtual DrawingFileState &drawingFile() = 0;
    // The main window's settings: "Lottery" and the remembered games of "Other".
    virtual KeyValueStore &mainSettings() = 0;

    // Opens `name` (a bare ".DBF" name in the data folder) as the Open
    // Drawing File dialog's OK does: a missing file is reported with
    // `missingMessage`, a table that cannot be opened with the table layer's
    // message, and either way the file open before stays open. On success the
    // name heads the recently used list and both game rules apply.
    virtual bool openChosenDrawingFile(const QString &name, const MissingFileMessage &missingMessage) = 0;
    // The same for a file chosen with Browse: the recently used entry is
    // upper-cased and only the card game rule applies.
    virtual bool openBrowsedDrawingFile(const QString &name, const MissingFileMessage &missingMessage) = 0;
    // After the lottery info dialog created a drawing file, or failed to and
    // the previous file (or none) is open again: the caption, the panels, the
    // menus and the toolbar show what is open now.
    virtual void showCreatedDrawingFile() = 0;
    // After drawings were stored, deleted or imported: TotalDrawings, the
    // drawing cutoff (min(total, 50)) and "Last Draw: " + the newest date
    // in the panels.
    virtual void drawingsChanged() = 0;
};

} // namespace tallyvane
