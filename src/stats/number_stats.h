#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"
#include "stats/counted_drawings.h"
#include "stats/graph_table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tallyvane {

class DbfTable;

inline const QString NumberStatisticsReportName = QStringLiteral("Number Statistics");
// The main window refuses the statistics windows while the drawing cutoff is 0.
inline const QString DrawingCutoffZeroMessage = QStringLiteral(
    "The Drawing Cutoff value must be greater than zero. To Change the value, select Drawing Cutoff in the Options "
    "menu. If you have more than 50 drawings in your database, we recommend that you set the Drawing Cutoff to 50.");

// What a number statistics run is asked for.
struct StatsSettings {
    int drawingCutoff = 50;
    int hotNumberCutoff = 10;
    int bonusOption = 0; // 0, 1, 2 as the bonus number option dialog
};

// Everything the number statistics window shows after one run.
struct NumberStatistics {
    QStringList frequencyLines;
    QStringList hitIndexLines;
    QStringList hotLines;
    QStringList coldLines;
    QString averageText;     // AverageLabel
    // BonusBtn, BonusLabel and UseBonusLabel are shown (games with bonus
    // numbers, except Wild Card).
    bool bonusControls = false;
    QString useBonusText;    // UseBonusLabel; set by the number games only
    QString fairnessLine;    // "" for games without the test
    GraphTable graph;        // the rows of TEMP.DBT
    // A counted field that is not a number: this message, and nothing else
    // is computed.
    QString error;
};

// The number statistics of the newest drawingCutoff drawings of `table` (a
// drawing table in date order): frequencies with the date of the last hit,
// hit index, hot numbers of the hot window, cold numbers with the drawings
// since their last hit, and the due ones among them. Number games, Daily
// Millions and card games each list their own items.
NumberStatistics computeNumberStatistics(const DbfTable &table, const TLottoInfo &info, const StatsSettings &settings);

// The chart's categories as numbers rather than lines, for the windows that
// pick numbers from them: the numbers of the hot list in its order (hot
// count descending, then number ascending from 0; the ones in the newest
// drawing, the prior numbers, included), and when the drawing cutoff is above
// the hot cutoff those of the cold list in its order (from lowestNumber, the
// ones not drawn in the cutoff window first, then by the drawings since
// their last hit), with `due` set per number for the due ones among them.
// `drawings` holds at least the newest drawingCutoff drawings' counted fields.
struct NumberCategories {
    std::vector<int> hot;
    std::vector<int> cold;
    std::vector<bool> due; // indexed 0..MaxCountedNumber
};
NumberCategories classifyNumbers(const CountedDrawings &drawings, int maxNumber, int lowestNumber,
                                 const StatsSettings &settings);

// Daily Millions: how many of its 63 coloured numbers are hot, prior, cold
// and due, each colour group classified as the chart does. `drawings` holds
// fields P1..P6.
std::array<int, 4> dailyMillionsCategoryCounts(const CountedDrawings &drawings, const StatsSettings &settings);

// The fields of the frequency graph's table: NUMBER, then HOT, PRIOR, COLD,
// DUE numeric, 3 characters or as wide as `largest` needs.
QList<DbfField> frequencyGraphFields(long long largest);

// How many numbers the frequency graph shows at once.
int frequencyGraphCategories(const TLottoInfo &info, int bonusOption);

// The report of the four lists: the standard header with the column
// headings, one row per frequency line, then the summary (average, the
// legend, the cutoffs), on a new page when fewer than three lines are left.
// `date` is the header date (today when null).
Report numberStatisticsReport(const TLottoInfo &info, const StatsSettings &settings,
                              const NumberStatistics &stats, QDate date = {});

} // namespace tallyvane
