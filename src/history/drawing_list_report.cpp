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
constexpr double ColumnGap = 0.5;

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

void printDrawings(ReportCanvas &canvas, DbfTable &table, int numbersDrawn, DrawingRange range)
{
    const int from = std::max(range.from, 1);
    const int to = std::min(range.to, table.count());
    if (from > to)
        return;

    const int dateField = table.fieldIndex(DrawDateField);
    const QList<int> numberFields = drawingFieldIndexes(table);

    const PositionGuard guard(table);
    canvas.setColumns(drawingListColumns(numbersDrawn), ColumnGap);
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
