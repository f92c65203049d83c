#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tallyvane {

// The gap between printed number columns, in inches.
inline constexpr double ReportColumnGap = 0.5;

class DbfTable;
class DrawingFileState;

// The report's name in the setup, status and preview window titles.
inline const QString DrawingListReportName = QStringLiteral("Drawing List");
inline const QString WholeNumbersMessage = QStringLiteral("From and To must be whole numbers.");

// Drawings From..To by drawing number (1 = the oldest), both included.
struct DrawingRange {
    int from = 1;
    int to = 0;
    bool operator==(const DrawingRange &) const = default;
};

// The From and To texts of the print options as whole numbers (blanks
// around them allowed); nullopt when either is not one.
std::optional<DrawingRange> parseDrawingRange(const QString &fromText, const QString &toText);

// Description + " Drawing List", at most 43 characters.
QString drawingListTitle(const QString &description);

// Newspaper columns of the list: 3 for games of 3 or 4 numbers, 2 below 9,
// else 1; the report takes fewer when the game's widest line would not fit
// such a column on the paper.
int drawingListColumns(int numbersDrawn);

// The drawing list report of `table` (a drawing table in date order): the
// standard page header with the title, then one line per drawing of
// `range`: the drawing number zero-padded to 5 digits and ")  " in bold,
// then the date, two spaces and every field P1..Pn as stored, each followed
// by a space. Rows are read by position while the body runs; a range that
// reaches outside 1..count is cut to it, and an empty one (From > To) prints
// the header alone. The table's current drawing is restored afterwards.
// `date` is the header date (today when null). The table must outlive the
// report; with no file open the report is the header alone.
Report drawingListReport(DbfTable &table, const TLottoInfo &info, DrawingRange range, QDate date = {});
Report drawingListReport(const DrawingFileState &state, DrawingRange range, QDate date = {});

} // namespace tallyvane
