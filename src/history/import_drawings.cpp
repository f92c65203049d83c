#include "history/import_drawings.h"

#include "lottery/drawing_file_host.h"
#include "lottery/drawing_import.h"
#include "platform/dbf_table.h"
#include "platform/work_progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <new>
#include <optional>

namespace tallyvane {

namespace {

// The folder of the last imported file, so the next import starts where the
// player keeps the downloaded results.
const QString SettingsGroup = QStringLiteral("ImportDrawings");
const Setting<QString> LastFolder{"Folder", {}};

// The folder of the last import, else the player's documents, else the home
// folder: a folder that does not exist would end up as a name in the file box.
QString startFolder(const UiServices &services)
{
    QStringList candidates;
    if (services.settings)
        candidates << LastFolder.read(GroupKeyValueStore(*services.settings, SettingsGroup));
    candidates << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString &folder : std::as_const(candidates))
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void rememberFolder(const UiServices &services, const QString &path)
{
    if (!services.settings)
        return;
    GroupKeyValueStore store(*services.settings, SettingsGroup);
    LastFolder.write(store, QFileInfo(path).absolutePath());
}

} // namespace

void importDrawings(QWidget *parent, const UiServices &services, DrawingFileHost &host)
{
    DrawingFileState &state = host.drawingFile();
    if (!state.isOpen())
        return;

    FileDialogOptions options;
    options.title = QStringLiteral("Import Drawings");
    options.directory = startFolder(services);
    options.fileName = QStringLiteral("*.csv");
    options.filter = QStringLiteral("CSV Files (*.CSV)|*.csv");
    const QString path = services.dialogs->openFile(parent, options);
    if (path.isEmpty())
        return;
    rememberFolder(services, path);

    QByteArray csv;
    try {
        csv = readCsvFile(path);
    } catch (const ImportError &e) {
        services.dialogs->error(parent, QStringLiteral("%1 No drawings were imported.").arg(QString::fromUtf8(e.what())));
        return;
    }

    // A small file is imported before any window could show; a large one
    // shows how far it got and can be cancelled (nothing is stored then).
    WorkProgress progress(parent, QStringLiteral("Import Drawings"),
                          QStringLiteral("Importing drawings from %1...").arg(QFileInfo(path).fileName()),
                          QStringLiteral("ImportProgress"));
    WindowImport how;
    how.unchanged = QStringLiteral("No drawings were imported.");
    how.memoryText = QStringLiteral("There is not enough memory to import %1.").arg(QFileInfo(path).fileName());
    how.progress = progress.callback();
    how.beforeQuestion = [&progress] { progress.hide(); };
    const std::optional<ImportSummary> summary = importFromWindow(parent, services, host, csv, how);
    progress.hide();
    if (summary && !summary->cancelled && !summary->declined)
        services.dialogs->information(parent, importSummaryText(*summary));
}

std::optional<ImportSummary> importFromWindow(QWidget *parent, const UiServices &services, DrawingFileHost &host,
                                              QByteArrayView csv, const WindowImport &how)
{
    DrawingFileState &state = host.drawingFile();
    ImportSummary summary;
    std::optional<TLottoInfo> beforeWidening;
    try {
        // Games change their ranges over the years; the player decides
        // whether these drawings may raise the game's highest numbers.
        const WidenRange widen = [&](const RangeGrowth &growth) {
            if (how.beforeQuestion)
                how.beforeQuestion();
            if (!services.dialogs->confirm(parent, widenRangeQuestion(state.lottoInfo(), growth)))
                return false;
            beforeWidening = state.lottoInfo();
            state.storeLottoInfo(widenedInfo(state.lottoInfo(), growth));
            return true;
        };
        summary = importDrawingsCsvText(*state.table(), state.lottoInfo(), csv, how.progress, widen, how.options);
    } catch (const ImportError &e) {
        services.dialogs->error(parent, QString::fromUtf8(e.what()) + u' ' + how.unchanged);
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        // The library's own words ("std::bad_alloc") tell the player nothing.
        services.dialogs->error(parent, how.memoryText + u' ' + how.unchanged);
        return std::nullopt;
    } catch (const std::exception &e) {
        // The table layer and the file writer leave the files as they were;
        // the game's range goes back too, as no drawing needs it now.
        if (beforeWidening) {
            try {
                state.storeLottoInfo(*beforeWidening);
            } catch (const std::exception &) {
            }
        }
        host.drawingsChanged();
        services.dialogs->error(parent, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (!summary.cancelled && !summary.declined)
        host.drawingsChanged();
    return summary;
}

} // namespace tallyvane
