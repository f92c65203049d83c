#include "history/winnings_commands.h"

#include "history/winnings_file.h"
#include "history/winnings_form.h"
#include "platform/dbf_table.h"

#include <QFileInfo>

namespace tallyvane {

namespace {

// The dialogs start in the program's folder; the player may go anywhere,
// and the file is kept where it was chosen.
FileDialogOptions winningsDialog(const UiServices &services, const QString &title, int helpTopic)
{
    FileDialogOptions options;
    options.title = title;
    options.directory = services.folders.home;
    options.fileName = QStringLiteral("*.dbf");
    options.filter = QStringLiteral("Winnings Files (*.DBF)|*.dbf");
    options.defaultExtension = QStringLiteral("DBF");
    options.helpTopic = helpTopic;
    return options;
}

void tableError(QWidget *parent, const UiServices &services, const TableError &error)
{
    services.dialogs->error(parent, QString::fromUtf8(error.what()));
}

} // namespace

void newWinningsFile(QWidget *parent, const UiServices &services)
{
    FileDialogOptions options = winningsDialog(services, QStringLiteral("New Winnings File"), 120);
    options.overwritePrompt = true;
    const QString path = services.dialogs->saveFile(parent, options);
    if (path.isEmpty())
        return;
    try {
        createWinningsTable(path);
    } catch (const TableError &) {
        services.dialogs->information(parent, WinningsCreateFailedMessage);
        return;
    }
    try {
        createWinningsIndex(path);
    } catch (const TableError &error) {
        tableError(parent, services, error);
        return;
    }
    services.dialogs->information(parent, winningsCreatedMessage(QFileInfo(path).fileName()));
}

void editWinnings(QWidget *parent, const UiServices &services)
{
    const QString path = services.dialogs->openFile(
        parent, winningsDialog(services, QStringLiteral("Open Winnings File"), 148));
    if (path.isEmpty())
        return;
    DbfTable table;
    try {
        openWinningsTable(table, path);
    } catch (const TableError &error) {
        tableError(parent, services, error);
        return;
    }
    {
        TWinningsForm form(services, table, path, parent);
        form.exec();
    }
    try {
        table.close();
    } catch (const TableError &error) {
        tableError(parent, services, error);
    }
}

void deleteWinningsFile(QWidget *parent, const UiServices &services)
{
    const QString path = services.dialogs->openFile(
        parent, winningsDialog(services, QStringLiteral("Delete Winnings File"), 0));
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    if (!services.dialogs->confirmDestructive(parent,
                                   QStringLiteral("Are you sure you want to delete the file %1?").arg(fileName)))
        return;
    const WinningsDeleteOutcome outcome = deleteWinningsFiles(path);
    if (outcome.deleted)
        services.dialogs->information(parent, outcome.message);
}

} // namespace tallyvane
