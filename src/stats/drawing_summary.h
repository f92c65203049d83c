#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"
#include "stats/graph_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tallyvane {

class DbfTable;

inline const QString DrawingSummaryReportName = QStringLiteral("Drawing Summary Chart");
// The main window's refusal when no drawing has enough older drawings before it.
inline const QString NotEnoughSummaryDrawingsMessage =
    QStringLiteral("There are not enough drawings in your drawing file for the Drawing Summary Chart.");

// Bands of ten: 0..10, 11..20, ..., 81..90, above 90.
inline constexpr int SummaryBands = 10;

// How many of the newest drawings the summary describes: each needs
// `hotNumberCutoff` older drawings before it. Not positive: none.
int summaryDrawingsFor(int drawingCutoff, int totalDrawings, int hotNumberCutoff);

struct SummarySettings {
    int summaryDrawings = 0;
    int drawingCutoff = 50;   // for the report's header only
    int hotNumberCutoff = 10;
    int bonusOption = 0;      // 0, 1, 2 as the bonus number option dialog
};

// One summarised drawing: what its counted numbers were.
struct SummaryRow {
    QString date;                       // mm/dd/yyyy
    std::array<int, SummaryBands> bands{};
    int hot = 0;    // drawn in the hot window before it, not in the drawing just before
    int prior = 0;  // drawn in the drawing just before
    int cold = 0;
    int due = 0;
    int odd = 0;
    int even = 0;
    int sum = 0;
};

// Everything the drawing summary window shows after one run.
struct DrawingSummary {
    bool bonusControls = false;  // BonusBtn, BonusLabel and UseBonusLabel shown
    QString useBonusText;
    int summaryMaxNumber = 0;    // the highest number counted
    int shownBands = 1;          // band columns shown: the first `shownBands`
    QList<SummaryRow> rows;      // oldest first
    // The averages grid: one title column, a column per shown band, then
    // HOT, PRIOR, COLD, DUE, ODD, EVEN, SUM; row 0 "Average:", row 1 "Percent:".
    QStringList averageCells;    // cells 1 to the last
    QStringList percentCells;
    QList<DbfField> graphFields; // the fields of TEMP.DBT; its records are the rows
    QString error;               // a counted field that is not a number: nothing else is computed
};

// The drawing summary of the newest `summaryDrawings` drawings of `table` (a
// drawing table in date order): per drawing its numbers by band of ten, how
// many were hot, prior, cold or due at the time, odd, even and their sum.
DrawingSummary computeDrawingSummary(const DbfTable &table, const TLottoInfo &info, const SummarySettings &settings);

// A summarised drawing as its graph table record: DRAWDATE (yyyymmdd), the
// ten bands, HOT, PRIOR, COLD, DUE, ODD, EVEN and SUM.
QStringList summaryGraphRow(const SummaryRow &row);
// Writes the graph table at `path` from the rows, without a text per cell
// kept (a summary may have a million rows).
void writeSummaryGraphTable(const QString &path, const DrawingSummary &summary);

// The band columns a game's highest counted number calls for.
int shownSummaryBands(int summaryMaxNumber);
// "R0TO10", "R11TO20", ..., "R91TO99".
QString summaryBandField(int band);
// Titles of the bands as the grid shows them ("0 - 10") and the report ("0-10").
QString summaryBandTitle(int band);
QString summaryBandHeading(int band);
// The grid's column names after the date, for the shown bands: the band
// fields, then HOT PRIOR COLD DUE ODD EVEN SUM.
QStringList summaryColumnNames(int shownBands);
// A row's values in the same order.
QList<int> summaryRowValues(const SummaryRow &row, int shownBands);

// The fields of the graph table: DRAWDATE, the ten bands (2 characters, so a
// keno drawing's count of 10 or more in one band stays whole), HOT, PRIOR,
// COLD, DUE, ODD, EVEN and SUM.
QList<DbfField> summaryGraphFields();

// The report: the standard header with the drawing cutoff and the column
// titles, one line per summarised drawing, then the averages and percents;
// landscape when the highest counted number is above 60. `date` is the
// header date (today when null).
Report drawingSummaryReport(const TLottoInfo &info, const SummarySettings &settings, const DrawingSummary &summary,
                            QDate date = {});

} // namespace tallyvane
