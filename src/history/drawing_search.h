#pragma once

#include "history/drawing_list_report.h"
#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tallyvane {

class DbfTable;

// The report's name in the setup, status and preview window titles.
inline const QString SearchListReportName = QStringLiteral("Search List");

// Boxes for search numbers in the search window, and the widest card code.
inline constexpr int SearchNumberBoxes = 35;
inline constexpr int SearchNumberLength = 3;

// What the player asks for: the numbers (in box order; a number given twice
// counts twice), the least number of hits a drawing needs, whether the bonus
// fields take part, and the drawings to look at.
struct DrawingSearch {
    QStringList numbers;
    int minimumHits = 3;
    bool includeBonus = false;
    DrawingRange range;
};

// The search number a box holds: its text upper-cased, blanks around it
// dropped, at most three characters; "" when the box holds nothing.
QString searchNumberOf(const QString &boxText);

// The drawings of `range` in `table` (a drawing table in date order) that
// hold at least `minimumHits` of the search numbers, oldest first, each as
// "mm/dd/yyyy" + two spaces + every matching field followed by a space, in
// field order (twice for a number searched twice). The fields are P1..Pn,
// n = NumbersDrawn, without the bonus fields unless `includeBonus`. A field
// counts with the blanks around it dropped, so the blank-padded card "AS "
// matches "AS"; an empty field matches nothing. A range reaching outside
// 1..count is cut to it. Rows are read in place; the cursor does not move.
QStringList searchDrawings(const DbfTable &table, const TLottoInfo &info, const DrawingSearch &search);

// "Search Numbers: 05 12 " and "Drawings: 1 to 10" as the window shows them.
QString searchNumbersText(const QStringList &numbers);
QString searchDrawingsText(DrawingRange range);

// Description + " Search List (" + the drawings text + ")".
QString searchListTitle(const QString &description, const QString &drawingsText);

// The search list report: the standard page header with the search numbers
// line (bold, 10 point), an empty line and the title; then `lines`, one a
// line, in newspaper columns by NumbersDrawn (as the drawing list). `date`
// is the header date (today when null).
Report searchListReport(const TLottoInfo &info, const QString &numbersText, const QString &drawingsText,
                        const QStringList &lines, QDate date = {});

} // namespace tallyvane
