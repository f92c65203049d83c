#pragma once

#include <QString>

class QWidget;

namespace tallyvane {

// What a file-open or file-save dialog shows. The filter is written as
// "Description|pattern" pairs joined by '|' ("Ticket Files (*.TIC)|*.tic");
// patterns match without regard to case.
struct FileDialogOptions {
    QString title;
    QString directory;         // initial folder
    QString fileName;          // initial file name, may be a pattern ("*.tic")
    QString filter;
    QString defaultExtension;  // without the dot; added when the player types none
    bool overwritePrompt = false;
    int helpTopic = 0;

    bool operator==(const FileDialogOptions &) const = default;
};

// Every message box and common dialog a window shows goes through this, so
// tests can script the answers and read every text that was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Information box with a single OK button.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // Confirmation with Yes and No; true only for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // The same for a question whose Yes destroys data (deleting, erasing a
    // file): No is the default button, so Enter pressed twice loses nothing.
    virtual bool confirmDestructive(QWidget *parent, const QString &text) = 0;
    // The error box for a failure the command cannot go on after (a table
    // or file error); the window that ran the command stays usable.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // The chosen path, or "" when the player cancelled.
    virtual QString openFile(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual QString saveFile(QWidget *parent, const FileDialogOptions &options) = 0;
    // Print Setup: the system's print dialog for the program's printer
    // (which printer, its properties, the paper and orientation). The
    // choice holds for the rest of the run; every report is laid out on it.
    virtual void printerSetup(QWidget *parent) = 0;
};

// The Qt name filter for a "Description|pattern|..." filter: the description
// as shown, each letter of a pattern in either case ("*.dbf" becomes
// "*.[dD][bB][fF]"), so matching ignores case on every system.
QString qtNameFilters(const QString &filter);

} // namespace tallyvane
