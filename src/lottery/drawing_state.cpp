#include "lottery/drawing_state.h"

#include "lottery/game_catalog.h"
#include "platform/program_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallyvane {

const QString NoFileCodeMessage = QStringLiteral(
    "This game and place have no file code, so no drawing file can be made for them. "
    "Choose a game from the lists, or choose \"Other\" to describe a game of your own.");

namespace {

constexpr int DefaultDrawingCutoff = 50;

} // namespace

DrawingFileState::DrawingFileState(QString dataDir, QObject *parent)
    : QObject(parent), dataDir_(std::move(dataDir))
{
}

DrawingFileState::~DrawingFileState() = default;

bool DrawingFileState::isOpen() const
{
    return table_ && table_->isOpen();
}

void DrawingFileState::setDrawingCutoff(int cutoff)
{
    // The cutoff dialog keeps the value within the drawing count; an empty
    // file sets it no limit, and the next open computes it afresh.
    cutoff = std::max(cutoff, 0);
    if (cutoff == drawingCutoff_)
        return;
    drawingCutoff_ = cutoff;
    emit totalsChanged();
}

void DrawingFileState::setHotNumberCutoff(int cutoff)
{
    cutoff = std::max(cutoff, 0);
    if (cutoff == hotNumberCutoff_)
        return;
    hotNumberCutoff_ = cutoff;
    emit hotNumberCutoffChanged();
}

DrawingFileState::OpenResult DrawingFileState::openDrawingFile(const QString &tableName, OpenPath path)
{
    const QString name = bareFileName(tableName);
    lotteryFileName_ = name;
    OpenResult result;
    result.missingFile = name.isEmpty() ? tableName : missingDrawingFile(dataDir_, name, path);
    if (!result.missingFile.isEmpty()) {
        lotteryFileName_.clear();
        return result;
    }

    // Open into a new table object first: the file open before stays open
    // and usable when this one turns out damaged or locked.
    auto table = std::make_unique<DbfTable>();
    TLottoInfo info = lottoInfo_;
    try {
        const QString tablePath = pathInFolder(dataDir_, name);
        table->open(tablePath, DbfTable::OpenMode::Shared);
        // The lottery info that goes with this very table: of "ny599.dbf"
        // beside "NY599.DBF", ny599's.
        const QFileInfo tableInfo(tablePath);
        const QString infoPath = companionPath(tableInfo.absolutePath(), tableInfo.completeBaseName(), QStringLiteral(".INF"));
        ReadLottoInfo(infoPath, info);
        // Nothing reads or writes the drawings before the definition and the
        // table's structure are known to fit each other: a field too narrow
        // or too wide for what is stored in it would be read or written past.
        const QString range = lottoInfoRangeProblem(info);
        if (!range.isEmpty())
            throw std::runtime_error(
                QStringLiteral("%1 is damaged (%2).").arg(QFileInfo(infoPath).fileName(), range).toStdString());
        const QString problem = drawingTableProblem(*table, tableInfo.fileName(), info);
        if (!problem.isEmpty())
            throw std::runtime_error(notADrawingFileMessage(tableInfo.fileName(), problem).toStdString());
        table->setOrder(1);
    } catch (const std::exception &e) {
        // Refused files are left exactly as they were found.
        table->discard();
        lotteryFileName_.clear();
        result.error = QString::fromStdString(e.what());
        return result;
    }

    releaseTable();
    table_ = std::move(table);
    // A damaged ".INF" must not carry impossible counts into the windows.
    lottoInfo_ = withinRanges(info);
    result.opened = true;
    // Totals first: a listener of any signal finds the whole state on the new file.
    updateStatusPanels();
    emit lottoInfoChanged();
    emit fileChanged();
    return result;
}

void DrawingFileState::storeLottoInfo(const TLottoInfo &info)
{
    if (!isOpen())
        return;
    // The open table's own ".INF", whatever spelling the folder gives it.
    const QFileInfo table(table_->path());
    const QString path = companionPath(table.absolutePath(), table.completeBaseName(), QStringLiteral(".INF"));
    TLottoInfo fitted = info;
    // The table's fields fix how many numbers a drawing has: lottery info
    // that said otherwise would keep the file from opening again.
    fitted.NumbersDrawn = int16_t(drawingFieldIndexes(*table_).size());
    const TLottoInfo stored = withinRanges(fitted);
    WriteLottoInfo(path, stored);
    lottoInfo_ = stored;
    emit lottoInfoChanged();
}

void DrawingFileState::updateStatusPanels()
{
    if (!isOpen()) {
        totalDrawings_ = 0;
        drawingCutoff_ = 0;
        lastDrawingDate_.clear();
        emit totalsChanged();
        return;
    }
    totalDrawings_ = table_->count();
    drawingCutoff_ = std::min(totalDrawings_, DefaultDrawingCutoff);
    if (totalDrawings_ > 0) {
        table_->last();
        lastDrawingDate_ = table_->dateText(DrawDateField);
    } else {
        lastDrawingDate_.clear();
    }
    emit totalsChanged();
}

void DrawingFileState::closeFile()
{
    releaseTable();
    lottoInfo_ = TLottoInfo{};
    lotteryFileName_.clear();
    updateStatusPanels();
    emit lottoInfoChanged();
    emit fileChanged();
}

void DrawingFileState::releaseTable()
{
    if (!table_)
        return;
    try {
        table_->close();
    } catch (const std::exception &) {
        // The table file is valid after every store; only saving the index
        // can fail here, and a stale index is rebuilt on the next open.
    }
    table_.reset();
}

void DrawingFileState::openTable(const QString &path)
{
    auto table = std::make_unique<DbfTable>();
    table->open(path, DbfTable::OpenMode::Shared);
    table->setOrder(1);
    table_ = std::move(table);
}

bool DrawingFileState::drawingFileExists(const QString &code) const
{
    return existsInFolder(dataDir_, infoFileName(code));
}

void DrawingFileState::removeDrawingFile(const QString &code)
{
    const QString openPath = table_ ? table_->path() : QString();
    for (const QString &name : {tableFileName(code), indexFileName(code), infoFileName(code)}) {
        const QString path = pathInFolder(dataDir_, name);
        if (!path.isEmpty() && QFileInfo(path) == QFileInfo(openPath))
            closeFile();
        QFile::remove(path);
    }
}

DrawingFileState::CreateResult DrawingFileState::createDrawingFile(const QString &code, const TLottoInfo &requested)
{
    // An empty code would make ".DBF", ".NSX" and ".INF": hidden files that
    // no list of drawing files shows.
    if (code.trimmed().isEmpty())
        return {false, NoFileCodeMessage};

    TLottoInfo info = withinRanges(requested);
    info.GameType = storedGameType(info.GameType);

    const QString previousPath = isOpen() ? table_->path() : QString();
    const TLottoInfo previousInfo = lottoInfo_;
    const QString previousName = lotteryFileName_;

    // The files this creation writes, removed again when it fails part way,
    // so no half-made drawing file is left behind.
    QStringList written;
    auto note = [&](const QString &name) {
        const QString path = dataDir_ + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            written << path;
    };
    note(infoFileName(code));
    note(tableFileName(code));
    note(indexFileName(code));
    const auto kicker = kickerTableFor(code);
    if (kicker) {
        note(kicker->tableName);
        note(indexFileName(fileCodeOf(kicker->tableName)));
    }
    auto removeWritten = [&] {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
    };

    try {
        WriteLottoInfo(dataDir_ + QLatin1Char('/') + infoFileName(code), info);
    } catch (...) {
        removeWritten();
        throw;
    }

    auto restorePrevious = [&] {
        table_.reset();
        lottoInfo_ = previousInfo;
        lotteryFileName_ = previousName;
        if (!previousPath.isEmpty() && QFileInfo::exists(previousPath)) {
            try {
                openTable(previousPath);
            } catch (const std::exception &) {
                table_.reset();
            }
        }
        if (!table_) {
            lottoInfo_ = TLottoInfo{};
            lotteryFileName_.clear();
        }
        updateStatusPanels();
        emit lottoInfoChanged();
        emit fileChanged();
    };

    // Creating the table closes the file that was open.
    releaseTable();
    try {
        CreateDrawingTable(dataDir_, code, info);
        if (kicker)
            CreateKickerTable(dataDir_, *kicker);
        openTable(pathInFolder(dataDir_, tableFileName(code)));
    } catch (const std::exception &e) {
        table_.reset();
        removeWritten();
        restorePrevious();
        return {false, QStringLiteral("Could not create the Lotto file."), QString::fromStdString(e.what())};
    }

    lottoInfo_ = info;
    lotteryFileName_ = tableFileName(code);
    updateStatusPanels();
    emit lottoInfoChanged();
    emit fileChanged();
    return {true, {}};
}

DeleteOutcome DrawingFileState::deleteDrawingFile(const QString &chosenTablePath)
{
    if (isOpen()) {
        // The info and index deleted with the chosen table are always those of
        // the data folder, so a table of the open file's name chosen in another
        // folder takes the open file's info and index with it.
        const QFileInfo open(table_->path());
        const QFileInfo chosen(chosenTablePath);
        const bool sameCode = QDir(open.absolutePath()) == QDir(dataDir_)
            && fileCodeOf(chosen.fileName()).compare(fileCodeOf(open.fileName()), Qt::CaseInsensitive) == 0;
        if (chosen == open || sameCode)
            closeFile();
    }
    return DeleteDrawingFile(chosenTablePath, dataDir_);
}

} // namespace tallyvane
