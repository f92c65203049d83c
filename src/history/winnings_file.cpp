#include "history/winnings_file.h"

#include "platform/cp1252.h"
#include "platform/program_folders.h"
#include "platform/xbase_date.h"
#include "reports/standard_header.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace tallyvane {

namespace {

constexpr int AmountWidth = 15;
constexpr int AmountDecimals = 2;
constexpr double BodyTop = 1.7;
// Date, comment, won, lost: the date and amount columns are an inch wide;
// the comment takes the rest of the line (4.5 inches on Letter paper, less
// on A4), so the amounts end at the right margin on any paper.
constexpr double DateLeft = 0.5;
constexpr double DateColumn = 1.0;
constexpr double AmountColumn = 1.0;

using Align = ReportCanvas::Align;

double commentColumn(const ReportCanvas &canvas)
{
    return canvas.rightMargin() - DateLeft - DateColumn - 2 * AmountColumn;
}

// The report's four tab columns; the headings centre the comment, the body
// lines start it at the left of its column.
void setColumns(ReportCanvas &canvas)
{
    canvas.clearTabs();
    canvas.setTab(DateLeft, DateColumn, Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, commentColumn(canvas), Align::Left);
    canvas.setTab(ReportCanvas::AfterPrevious, AmountColumn, Align::Right);
    canvas.setTab(ReportCanvas::AfterPrevious, AmountColumn, Align::Right);
}

QList<ReportHeading> headings(const ReportCanvas &canvas)
{
    return {
        {QStringLiteral("Date"), DateLeft, DateColumn, Align::Left},
        {QStringLiteral("Comment"), ReportCanvas::AfterPrevious, commentColumn(canvas), Align::Center},
        {QStringLiteral("Won"), ReportCanvas::AfterPrevious, AmountColumn, Align::Right},
        {QStringLiteral("Lost"), ReportCanvas::AfterPrevious, AmountColumn, Align::Right},
    };
}

QString trimmedRight(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// A comment of wide letters can be wider than its column on narrow paper;
// it is cut short with "..." rather than run into the amounts, and leaves a
// little space before them.
QString fittedComment(const ReportCanvas &canvas, QString comment)
{
    constexpr double Space = 0.1;
    const double room = commentColumn(canvas) - Space;
    if (canvas.textWidth(comment) <= room)
        return comment;
    const QString ellipsis = QStringLiteral("...");
    while (!comment.isEmpty() && canvas.textWidth(comment + ellipsis) > room)
        comment.chop(1);
    return trimmedRight(comment) + ellipsis;
}

struct WinningsColumns {
    int date;
    int comment;
    int won;
    int lost;
};

WinningsColumns columnsOf(const DbfTable &table)
{
    return {table.fieldIndex(WinningsDateField), table.fieldIndex(WinningsCommentField),
            table.fieldIndex(WinningsWonField), table.fieldIndex(WinningsLostField)};
}

void printEntries(ReportCanvas &canvas, const DbfTable &table, const QLocale &locale)
{
    if (!table.isOpen())
        return;
    const WinningsColumns f = columnsOf(table);
    const int count = table.count();
    setColumns(canvas);
    for (int row = 1; row <= count; ++row) {
        canvas.printTab(americanDateText(table.rawFieldAt(row, f.date)));
        canvas.printTab(fittedComment(canvas, trimmedRight(fromCp1252(table.rawFieldAt(row, f.comment)))));
        canvas.printTab(currencyText(storedAmountCents(table.rawFieldAt(row, f.won)) / 100.0, locale));
        canvas.printTab(currencyText(storedAmountCents(table.rawFieldAt(row, f.lost)) / 100.0, locale));
        canvas.newLine();
        if (row < count && canvas.linesLeft() == 0) {
            canvas.newPage();
            // The header set the headings' columns on the new page.
            setColumns(canvas);
        }
    }
}

} // namespace

QList<DbfField> winningsFields()
{
    return {
        {WinningsDateField, 'D', 8, 0, 0},
        {WinningsCommentField, 'C', WinningsCommentWidth, 0, 0},
        {WinningsWonField, 'N', AmountWidth, AmountDecimals, 0},
        {WinningsLostField, 'N', AmountWidth, AmountDecimals, 0},
    };
}

void createWinningsTable(const QString &path)
{
    DbfTable::create(path, winningsFields());
}

void createWinningsIndex(const QString &path)
{
    DbfTable::createIndex(path, WinningsTag, WinningsDateField);
}

QString winningsCreatedMessage(const QString &fileName)
{
    return fileName + QStringLiteral(" has been created. Select Winnings in the Edit menu to add")
        + QStringLiteral(" your winnings to this file.");
}

void openWinningsTable(DbfTable &table, const QString &path)
{
    table.open(path, DbfTable::OpenMode::Shared);
    const struct {
        const QString &name;
        char type;
    } wanted[] = {
        {WinningsDateField, 'D'},
        {WinningsCommentField, 'C'},
        {WinningsWonField, 'N'},
        {WinningsLostField, 'N'},
    };
    // The four fields in their order and nothing else: a table of another
    // kind that happens to hold them is not taken for a ledger.
    const bool exactly = table.fields().size() == qsizetype(std::size(wanted));
    for (int i = 0; i < int(std::size(wanted)); ++i) {
        const auto &field = wanted[i];
        const int index = table.fieldIndex(field.name);
        if (!exactly || index != i || table.fields().at(index).type != field.type) {
            table.discard();
            throw TableError(QStringLiteral("%1 is not a winnings file: it needs the date field ENTRYDATE, the "
                                            "text field COMMENT and the number fields WON and LOST, in this order and no others.")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
        }
    }
    // Without its index file the order is built on ENTRYDATE, the only date field.
    if (table.hasIndex())
        table.setOrder(1);
    table.last();
}

WinningsDeleteOutcome deleteWinningsFiles(const QString &path)
{
    const QString index = DbfTable::indexPathFor(path);
    if (!QFile::remove(path))
        return {};
    // A table whose index was never written (or was lost) is deleted all
    // the same; saying nothing would leave the player unsure it went.
    if (QFileInfo::exists(index) && !QFile::remove(index))
        return {};
    return {true, QFileInfo(path).fileName() + QStringLiteral(" has been deleted.")};
}

qint64 storedAmountCents(QByteArrayView raw)
{
    bool ok = false;
    const double value = QByteArray(raw.data(), raw.size()).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::llround(value * 100) : 0;
}

WinningsTotals winningsTotals(const DbfTable &table)
{
    if (!table.isOpen())
        return {};
    const WinningsColumns f = columnsOf(table);
    // Whole cents, so the sums carry no rounding error however many entries.
    qint64 won = 0;
    qint64 lost = 0;
    for (int row = 1, count = table.count(); row <= count; ++row) {
        won += storedAmountCents(table.rawFieldAt(row, f.won));
        lost += storedAmountCents(table.rawFieldAt(row, f.lost));
    }
    return {won / 100.0, lost / 100.0};
}

QLocale currencyLocale()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString currencyText(double amount, const QLocale &locale)
{
    return locale.toCurrencyString(amount, locale.currencySymbol(), AmountDecimals);
}

QString currencySymbolText(const QLocale &locale)
{
    return locale.currencySymbol();
}

QDate winningsDateFromText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('_'), QLatin1Char(' '));
    const QStringList parts = plain.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        const qsizetype most = i == 2 ? 4 : 2;
        if (part.isEmpty() || part.size() > most)
            return {};
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        numbers[i] = part.toInt();
    }
    int year = numbers[2];
    const qsizetype yearDigits = parts[2].trimmed().size();
    if (yearDigits == 3 || yearDigits == 1)
        return {};
    if (yearDigits == 2)
        year += year >= DateEpoch % 100 ? 1900 : 2000;
    if (year < 1)
        return {};
    const QDate date(year, numbers[0], numbers[1]);
    return date.isValid() ? date : QDate();
}

std::optional<double> winningsAmountFromText(const QString &text, const QLocale &locale)
{
    QString plain = text.trimmed();
    if (!locale.currencySymbol().isEmpty())
        plain.remove(locale.currencySymbol());
    plain.remove(QLatin1Char('$'));
    plain = plain.trimmed();
    if (plain.isEmpty())
        return 0.0;
    // A loss in parentheses, as the currency format may show one: "($3.00)".
    const bool bracketed = plain.size() > 2 && plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'));
    if (bracketed)
        plain = plain.mid(1, plain.size() - 2).trimmed();
    bool ok = false;
    double value = locale.toDouble(plain, &ok);
    if (!ok)
        value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || (bracketed && value < 0))
        return std::nullopt;
    if (bracketed)
        value = -value;
    // The field holds 15 places with 2 decimals, sign and point included.
    if (QByteArray::number(value, 'f', AmountDecimals).size() > AmountWidth)
        return std::nullopt;
    return value;
}

QString winningsReportTitle(const QString &path)
{
    return QStringLiteral("Winnings (") + bareFileName(path) + QLatin1Char(')');
}

Report winningsReport(const DbfTable &table, const QString &path, QDate date, const QLocale &locale)
{
    Report report;
    report.name = WinningsReportName;
    StandardHeader header;
    header.title = winningsReportTitle(path);
    header.date = date;
    // The title is followed by two line breaks before the headings.
    header.afterTitle = [](ReportCanvas &canvas) { canvas.newLine(); };
    header.bodyTop = BodyTop;
    report.header = [header](ReportCanvas &canvas) {
        StandardHeader page = header;
        page.headings = headings(canvas);
        printStandardHeader(canvas, page);
    };
    report.body = [&table, locale](ReportCanvas &canvas) { printEntries(canvas, table, locale); };
    return report;
}

} // namespace tallyvane
