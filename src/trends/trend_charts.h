#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"
#include "stats/graph_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallyvane {

class DbfTable;

inline const QString SkipAndHitReportName = QStringLiteral("Skip and Hit Chart");
inline const QString HitSequenceReportName = QStringLiteral("Hit Sequence Chart");
inline const QString HitSequenceLegend = QStringLiteral("Hit Performance (## = Regular Hit, BB = Bonus Hit)");

// Both charts have 25 columns of data beside the row items.
inline constexpr int TrendColumns = 25;

// What a trend chart is asked for.
struct TrendSettings {
    int drawingCutoff = 50;
    int bonusOption = 0; // 0, 1, 2 as the bonus number option dialog
};

// Everything a trend chart window shows after one run: a grid of one row per
// item (number, coloured number or card) and 25 cells, and its graph table.
struct TrendChart {
    QStringList headers;          // the 25 column headings
    QStringList rowItems;         // the first column: "07", "01R", "0AC"
    QList<QStringList> cells;     // per row the 25 cells, "" where empty
    // Colours and cards need a wider first column.
    bool wideItems = false;
    // BonusBtn, BonusLabel and UseBonusLabel are shown (number games with
    // bonus numbers, except Wild Card).
    bool bonusControls = false;
    QString useBonusText;         // UseBonusLabel; set by the number games only
    GraphTable graph;             // the rows of TEMP.DBT
    // A counted field that is not a number: this message, and no rows.
    QString error;
};

// Skip and hit: over the newest drawingCutoff drawings, oldest first, how
// often each item was hit after 0, 1, .. 23 and 24 or more drawings without
// it. Cells are the counts with at least two digits; the graph table has
// NUMBER and SKIP_0 .. SKIP_24, wide enough for the largest count.
TrendChart computeSkipAndHit(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings);

// Hit sequence: each item's hits ("##" regular, "BB" bonus) and running
// miss counts over the newest min(drawingCutoff, 100) drawings, the newest
// min(drawingCutoff, 25) of them shown, the newest in the last column. The
// graph table has NUMBER and HIT_1 .. HIT_25 (2 regular hit, 1 bonus hit,
// 0 miss; HIT_1 the last column).
TrendChart computeHitSequence(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings);

// The graph tables' fields: NUMBER, then the 25 numeric fields, 3 characters
// or as wide as `largest` needs.
QList<DbfField> skipGraphFields(long long largest);
QList<DbfField> hitGraphFields();

// The reports: the standard header with the drawing cutoff, the title, the
// centred line and the 25 underlined column headings; then each row's item
// with ")" in bold and its cells through the columns. `date` is the header
// date (today when null).
Report skipAndHitReport(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart,
                        QDate date = {});
Report hitSequenceReport(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart,
                         QDate date = {});

} // namespace tallyvane
