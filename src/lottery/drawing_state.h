#pragma once

#include "lottery/drawing_file.h"
#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tallyvane {

// Shown instead of creating a drawing file for a game whose file code comes
// out empty (a country and state without that game).
extern const QString NoFileCodeMessage;

// The one open drawing file and the program-wide values that describe it.
// The main window owns one; windows read drawings through table() and follow
// the signals instead of polling.
class DrawingFileState : public QObject {
    Q_OBJECT

public:
    explicit DrawingFileState(QString dataDir, QObject *parent = nullptr);
    ~DrawingFileState() override;

    const QString &dataDir() const { return dataDir_; }
    const TLottoInfo &lottoInfo() const { return lottoInfo_; }
    // The table file name being opened or open ("PB545.DBF"); cleared when an open fails.
    const QString &lotteryFileName() const { return lotteryFileName_; }
    int totalDrawings() const { return totalDrawings_; }
    int drawingCutoff() const { return drawingCutoff_; }
    int hotNumberCutoff() const { return hotNumberCutoff_; }
    bool creatingNewFile() const { return creatingNewFile_; }
    // "mm/dd/yyyy" of the newest drawing, "" when none.
    const QString &lastDrawingDate() const { return lastDrawingDate_; }

    bool isOpen() const;
    // The open table in DATETAG order; nullptr in the no-file state.
    DbfTable *table() const { return table_.get(); }

    // Any value from 0 up; the drawing count is the cutoff dialog's limit.
    void setDrawingCutoff(int cutoff);
    void setHotNumberCutoff(int cutoff);
    void setCreatingNewFile(bool creating) { creatingNewFile_ = creating; }
    struct OpenResult {
        bool opened = false;
        QString missingFile;   // bare name of the first missing file, when that stopped it
        QString error;         // the table layer's message when the table could not be opened
    };
    // Makes `tableName` (a bare ".DBF" name in the data folder) the open
    // drawing file. The files the path checks must exist; when one is
    // missing or the table cannot be opened, the file open before stays
    // open and unchanged and lotteryFileName() is cleared.
    OpenResult openDrawingFile(const QString &tableName, OpenPath path);

    // Recomputes TotalDrawings, DrawingCutoff = min(total, 50) and the last
    // drawing date from the open table. Called after every open and after
    // every stored or deleted drawing.
    void updateStatusPanels();

    // Edit > Lottery Info and an import that widens the range: writes `info`
    // (brought into range, the table's structure unchanged) into the open
    // file's ".INF" and makes it the lottery info. Throws naming the file
    // when it cannot be written; the ".INF" and the lottery info are then as
    // they were.
    void storeLottoInfo(const TLottoInfo &info);

    // Back to the no-file state: table closed, lottery info all zero.
    void closeFile();

    struct CreateResult {
        bool created = false;
        QString message; // "Could not create the Lotto file." when it failed
        QString reason;  // the file and the system's reason, when a write failed
    };
    // Creates the drawing file `code` for `info` and opens it for shared use:
    // writes the ".INF", the table and its index, and the kicker table where
    // the game has one. The caller has confirmed replacing existing files.
    // An empty code is refused with NoFileCodeMessage and nothing is
    // written. When creating fails the files it wrote are removed and the
    // file open before is reopened (or, when that is
    // not possible, the state returns to no file) so the state always
    // describes what is actually open.
    CreateResult createDrawingFile(const QString &code, const TLottoInfo &info);

    // True when a drawing file with this code exists (its ".INF").
    bool drawingFileExists(const QString &code) const;
    // Removes the three files of `code`, ignoring failures (overwrite path).
    void removeDrawingFile(const QString &code);

    // File > Delete Drawing File for the chosen table path. The open file is
    // closed first when it is the one chosen, so it is never left on deleted files.
    DeleteOutcome deleteDrawingFile(const QString &chosenTablePath);

signals:
    // Another file was opened, created or closed.
    void fileChanged();
    // TotalDrawings, DrawingCutoff or the last drawing date changed.
    void totalsChanged();
    void lottoInfoChanged();
    void hotNumberCutoffChanged();

private:
    void openTable(const QString &path);
    // Closes and drops the table object, whatever closing reports.
    void releaseTable();

    QString dataDir_;
    TLottoInfo lottoInfo_;
    QString lotteryFileName_;
    int totalDrawings_ = 0;
    int drawingCutoff_ = 0;
    int hotNumberCutoff_ = 10;
    bool creatingNewFile_ = false;
    QString lastDrawingDate_;
    std::unique_ptr<DbfTable> table_;
};

} // namespace tallyvane
