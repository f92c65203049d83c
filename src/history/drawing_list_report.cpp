#include "history/drawing_list_report.h"

#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "platform/dbf_table.h"
#include "platform/xbase_date.h"
#include "reports/standard_header.h"

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int TitleLength = 43;

// Puts the table back on the drawing it was on, however the body ends.
class PositionGuard {
public:
    explicit PositionGuard(DbfTable &table) : table_(table), position_(table.position()) {}
    ~PositionGuard()
    {
        if (position_ >= 1 && position_ <= table_.count())
            table_.goToPosition(position_);
    }

private:
    DbfTable &table_;
    int position_;
};

// How far a line may reach past its column: into the half-inch gap before
// the next one, or the right margin after the last, and still read apart.
constexpr double Overhang = 0.125;

// The widest text a number field holds: digits, or in the card games'
// three-character fields a code of a digit and two letters ("0QD").
QString widestValue(int width)
{
    return width >= 3 ? QStringLiteral("0QD") + QString(width - 3, QLatin1Char('0')) : QString(width, QLatin1Char('0'));
}

// The column count the game asks for, or fewer when its widest line does
// not fit such a column on this paper (the four card codes of California
// Decco in three columns run into each other on Letter and A4 paper).
int fittingColumns(ReportCanvas &canvas, int wanted, const DbfTable &table, const QList<int> &numberFields)
{
    const bool bold = canvas.font().bold;
    canvas.setBold(true);
    double line = canvas.textWidth(QStringLiteral("00000)  "));
    canvas.setBold(false);
    QString rest = QStringLiteral("00/00/0000 ");
    for (int f : numberFields)
        rest += QLatin1Char(' ') + widestValue(table.fields().at(f).width);
    line += canvas.textWidth(rest);
    canvas.setBold(bold);

    const double usable = canvas.rightMargin() - canvas.leftMargin();
    int columns = std::max(1, wanted);
    while (columns > 1 && line > (usable - (columns - 1) * ReportColumnGap) / columns + Overhang)
        --columns;
    return columns;
}

void printDrawings(ReportCanvas &canvas, DbfTable &table, int numbersDrawn, DrawingRange range)
{
    const int from = std::max(range.from, 1);
    const int to = std::min(range.to, table.count());
    if (from > to)
        return;

    const int dateField = table.fieldIndex(DrawDateField);
    const QList<int> numberFields = drawingFieldIndexes(table);

    const PositionGuard guard(table);
    canvas.setColumns(fittingColumns(canvas, drawingListColumns(numbersDrawn), table, numberFields), ReportColumnGap);
    QString rest;
    for (int number = from; number <= to; ++number) {
        table.goToPosition(number);
        canvas.setBold(true);
        canvas.print(QStringLiteral("%1)  ").arg(number, 5, 10, QLatin1Char('0')));
        canvas.setBold(false);
        rest = americanDateText(table.rawField(dateField));
        rest += QStringLiteral("  ");
        for (int f : numberFields) {
            rest += table.fieldText(f);
            rest += QLatin1Char(' ');
        }
        canvas.print(rest);
        canvas.newLine();
        if (number < to && canvas.linesLeftInColumns() == 0)
            canvas.newPage();
    }
}

} // namespace

std::optional<DrawingRange> parseDrawingRange(const QString &fromText, const QString &toText)
{
    bool fromOk = false;
    bool toOk = false;
    const int from = fromText.trimmed().toInt(&fromOk);
    const int to = toText.trimmed().toInt(&toOk);
    if (!fromOk || !toOk)
        return std::nullopt;
    return DrawingRange{from, to};
}

QString drawingListTitle(const QString &description)
{
    return (description + QStringLiteral(" Drawing List")).left(TitleLength);
}

int drawingListColumns(int numbersDrawn)
{
    if (numbersDrawn == 3 || numbersDrawn == 4)
        return 3;
    return numbersDrawn < 9 ? 2 : 1;
}

namespace {

// Without a table (no file open) the report is the header alone.
Report makeReport(DbfTable *table, const TLottoInfo &info, DrawingRange range, QDate date)
{
    Report report;
    report.name = DrawingListReportName;
    StandardHeader header;
    header.title = drawingListTitle(info.Description);
    header.date = date;
    report.header = [header](ReportCanvas &canvas) { printStandardHeader(canvas, header); };
    if (table) {
        const int numbersDrawn = info.NumbersDrawn;
        report.body = [table, numbersDrawn, range](ReportCanvas &canvas) {
            printDrawings(canvas, *table, numbersDrawn, range);
        };
    }
    return report;
}

} // namespace

Report drawingListReport(DbfTable &table, const TLottoInfo &info, DrawingRange range, QDate date)
{
    return makeReport(&table, info, range, date);
}

Report drawingListReport(const DrawingFileState &state, DrawingRange range, QDate date)
{
    return makeReport(state.table(), state.lottoInfo(), range, date);
}

} // namespace tallyvane
