#pragma once

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tallyvane {

// A drawing file is three files with one base name (the file code) in the
// data folder: the drawing table "<code>.DBF", its index "<code>.NSX" (one
// tag DATETAG on DRAWDATE) and the lottery info "<code>.INF".

inline const QString DrawDateField = QStringLiteral("DRAWDATE");
inline const QString DateTag = QStringLiteral("DATETAG");
inline constexpr int MaxDrawingFields = 22;

// The lottery info brought within the limits of its fields: counts and
// ranges clamped (at most 22 numbers drawn, bonus numbers no more than the
// numbers drawn), texts cut to their capacities.
TLottoInfo withinRanges(TLottoInfo info);

// What is out of range in lottery info read from a file ("NumbersDrawn is
// -1, where it must be from 3 to 22"): every value withinRanges() would
// change, and game type, country and state outside their lists. Empty when
// every value is in range.
QString lottoInfoRangeProblem(const TLottoInfo &info);

// What keeps `table` from being a drawing table of the game `info`, or ""
// when its structure is one: DRAWDATE (D, width 8), then P1..Pn (C fields of
// width 1 to 3) with n = NumbersDrawn, and nothing else. A kicker table
// (`tableName` one of theirs) is checked against its own layout instead.
QString drawingTableProblem(const DbfTable &table, const QString &tableName, const TLottoInfo &info);
// "NY599.DBF is not a drawing file of this game: <problem>."
QString notADrawingFileMessage(const QString &tableName, const QString &problem);

// The date Add proposes after a drawing on `last`: the first of the seven
// following days that is a drawing day of the game; a null date when the
// game has no drawing day marked.
QDate nextDrawingDate(const TLottoInfo &info, const QDate &last);

// "P1".."P22".
QString drawingFieldName(int field);

// The field indexes of P1, P2, ... in `table`, up to the first one missing.
QList<int> drawingFieldIndexes(const DbfTable &table);

// Width of field P<field> (1-based) of a new drawing table: 1 for the digit
// games, 2 for number games, 3 for card codes.
int drawingFieldWidth(const QString &code, int gameType, int numbersDrawn, int field);

// DRAWDATE then P1..P<NumbersDrawn>.
QList<DbfField> drawingTableFields(const QString &code, const TLottoInfo &info);

// The single-digit companion table some lotto games keep beside their drawings.
struct KickerTable {
    QString tableName;  // "NJK.DBF"
    int fields = 0;     // P1..P<fields>, width 1
};
std::optional<KickerTable> kickerTableFor(const QString &code);

// Creates "<code>.DBF" in `dataDir` with the fields for `info`, and its
// DATETAG index. Replaces existing files of that name. Throws TableError.
void CreateDrawingTable(const QString &dataDir, const QString &code, const TLottoInfo &info);
void CreateKickerTable(const QString &dataDir, const KickerTable &kicker);

// The three file names of a drawing file (written as the program spells them).
inline QString tableFileName(const QString &code) { return code + QStringLiteral(".DBF"); }
inline QString indexFileName(const QString &code) { return code + QStringLiteral(".NSX"); }
inline QString infoFileName(const QString &code) { return code + QStringLiteral(".INF"); }
// "PB545.DBF" -> "PB545": the name without its last four characters.
QString fileCodeOf(const QString &tableName);

// How a drawing file is being opened; each path checks its own set of files.
enum class OpenPath {
    StartUp,      // checks .DBF, .NSX, .INF
    OpenDialog,   // checks .DBF, .NSX, .INF (the dialog words its own messages)
    Browse,       // checks .NSX and .INF
    RecentList,   // checks all three, so a stale entry leaves the open file alone
};

// The first missing file of the drawing file `tableName` in `dataDir` for
// that path, as a bare name ("PB545.NSX"), or "" when all are there.
// Names are matched without regard to case.
QString missingDrawingFile(const QString &dataDir, const QString &tableName, OpenPath path);

// "Could not find the file PB545.INF." as start-up reports it.
QString startUpMissingFileMessage(const QString &missingName);

// Deletes a drawing file the player chose: the chosen table (with its own
// folder), then "<base>.inf" and "<base>.nsx" in `dataDir`, stopping at the
// first that cannot be deleted. Returns the message to show.
struct DeleteOutcome {
    bool deleted = false;
    QString message; // "The file could not be deleted." or "<name> has been deleted."
};
DeleteOutcome DeleteDrawingFile(const QString &chosenTablePath, const QString &dataDir);

} // namespace tallyvane
