#include "lottery/drawing_import_p.h"

#include "platform/cp1252.h"
#include "platform/xbase_date.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace tallyvane {

using namespace drawing_import;

// "YYYY-MM-DD" or "m/d/yyyy" (or any form parseDate reads) as the 8 stored
// bytes YYYYMMDD; empty when it is not a valid date. The two usual forms are
// read without allocating: an import reads a million of them.
QByteArray storedDateText(QByteArrayView text)
{
    auto digits = [&](qsizetype from, qsizetype n, int &out) {
        if (from + n > text.size())
            return false;
        out = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    bool ok = false;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-')
        ok = digits(0, 4, y) && digits(5, 2, m) && digits(8, 2, d);
    else if (text.size() == 10 && text[2] == '/' && text[5] == '/')
        ok = digits(0, 2, m) && digits(3, 2, d) && digits(6, 4, y);
    if (ok)
        return QDate::isValid(y, m, d) ? storedFromDate(QDate(y, m, d)) : QByteArray();
    const QDate date = parseDate(QString::fromLatin1(text));
    return date.isValid() ? storedFromDate(date) : QByteArray();
}

namespace {

[[noreturn]] void failAt(int line, const QString &why)
{
    throw ImportError(QStringLiteral("Line %1: %2.").arg(line).arg(why).toStdString());
}

// A value of the file as a message shows it: UTF-8 when it is that, else
// the Windows character set of older files; control characters, which would
// cut a message short or garble it, by name.
QString shownValue(QByteArrayView value)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(value);
    if (utf8.hasError())
        text = fromCp1252(value);
    QString shown;
    shown.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        if (c == u'\0')
            shown += QStringLiteral("<NUL>");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

// Checks rows and lays their records end to end, ready for one append.
class RecordBuilder {
public:
    RecordBuilder(const DbfTable &table, const TLottoInfo &info, const DrawingLayout &layout, qsizetype csvSize)
        : table_(table), info_(info), layout_(layout), blank_(table.blankRecord())
    {
        records.reserve(csvSize / 2);
    }

    // `values`: the date, then the game's NumbersDrawn values in field order.
    void add(int lineNumber, const QByteArrayView *values)
    {
        const int fieldCount = info_.NumbersDrawn;
        const qsizetype recordLength = blank_.size();
        // The new record is the last recordLength bytes of `records`.
        records.append(blank_);
        char *record = records.data() + records.size() - recordLength;
        const QByteArray stored = storedDateText(values[0]);
        if (stored.isEmpty())
            failAt(lineNumber, QStringLiteral("%1 is not a valid date").arg(shownValue(values[0])));
        std::memcpy(record + 1 + layout_.offset[0], stored.constData(), 8);

        for (int i = 1; i <= fieldCount; ++i) {
            const QByteArrayView v = values[i];
            const int width = layout_.width[size_t(i)];
            // Plain digits are by far the common case: check them without allocating.
            int n = -1;
            if (!v.isEmpty() && v.size() <= 3 && kindOfWidth(width) != ValueKind::Card) {
                n = 0;
                for (char c : v) {
                    if (c < '0' || c > '9') {
                        n = -1;
                        break;
                    }
                    n = n * 10 + (c - '0');
                }
            }
            const auto [lo, hi] = valueRange(info_, i);
            const int capacity = width == 1 ? 9 : 99;
            if (n > hi && n <= capacity)
                noteGrowth(lineNumber, i, n, lo, hi);
            if (n >= lo && n <= capacity) {
                char text[2];
                if (width == 1) {
                    text[0] = char('0' + n);
                } else {
                    text[0] = char('0' + n / 10);
                    text[1] = char('0' + n % 10);
                }
                std::memcpy(record + 1 + layout_.offset[size_t(i)], text, size_t(width));
                continue;
            }
            QString why;
            const QString checked = checkedDrawingValue(info_, width, i, shownValue(v), &why);
            if (checked.isEmpty())
                failAt(lineNumber, QStringLiteral("value %1: %2").arg(i).arg(why));
            QByteArray one = blank_;
            const int index = layout_.index[size_t(i)];
            table_.putField(one, index, checked.toLatin1());
            const DbfField &f = table_.fields()[index];
            std::memcpy(record + 1 + f.offset, one.constData() + 1 + f.offset, size_t(f.width));
        }
    }

    QByteArray records;
    RangeGrowth growth;

private:
    // A number above the game's range that fits its field: kept until the
    // caller says whether the game's range may grow.
    void noteGrowth(int lineNumber, int field, int n, int lo, int hi)
    {
        const bool bonusPool = field > info_.regularCount() && info_.HighestBonus > 0;
        int &highest = bonusPool ? growth.highestBonus : growth.highestNumber;
        highest = std::max(highest, n);
        if (growth.refusal.isEmpty())
            growth.refusal = QStringLiteral("Line %1: value %2: %3 is not a number from %4 to %5.")
                                 .arg(lineNumber)
                                 .arg(field)
                                 .arg(n)
                                 .arg(lo)
                                 .arg(hi);
    }

    const DbfTable &table_;
    const TLottoInfo &info_;
    const DrawingLayout &layout_;
    const QByteArray blank_;
};

// Asks the caller's progress callback every few thousand rows, so a million
// rows cost a few hundred calls.
class ProgressCheck {
public:
    ProgressCheck(const ImportProgress &progress, qint64 total) : progress_(progress), total_(total) {}

    // False when the caller cancelled.
    bool keepGoing(qint64 done)
    {
        if (!progress_ || (++rows_ & 4095) != 0)
            return true;
        return progress_(done, total_);
    }
    bool finished() { return !progress_ || progress_(total_, total_); }

private:
    const ImportProgress &progress_;
    qint64 total_;
    int rows_ = 0;
};

// Rows "date,n1,...,nk" after a header line. False when cancelled.
bool readPlainRows(QByteArrayView csv, int fieldCount, RecordBuilder &builder, ProgressCheck &progress)
{
    std::vector<QByteArrayView> values;
    int lineNumber = 0;
    qsizetype at = 0;
    while (at < csv.size()) {
        qsizetype end = csv.indexOf('\n', at);
        if (end < 0)
            end = csv.size();
        QByteArrayView line = csv.sliced(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue; // blank lines
        if (!progress.keepGoing(at))
            return false;

        values.clear();
        qsizetype from = 0;
        for (;;) {
            const qsizetype comma = line.indexOf(',', from);
            values.push_back(line.sliced(from, (comma < 0 ? line.size() : comma) - from).trimmed());
            if (comma < 0)
                break;
            if (values.size() >= size_t(MaxCsvColumns))
                failAt(lineNumber, QStringLiteral("the line has more than %1 values").arg(MaxCsvColumns));
            from = comma + 1;
        }
        // The first line is a header unless it is a drawing itself: a file
        // without a header must not lose its first drawing.
        if (lineNumber == 1 && storedDateText(values[0]).isEmpty())
            continue;
        if (int(values.size()) != fieldCount + 1)
            failAt(lineNumber, QStringLiteral("expected %1 numbers, found %2")
                                   .arg(fieldCount)
                                   .arg(values.size() - 1));
        builder.add(lineNumber, values.data());
    }
    return true;
}

// Reads CSV records: fields separated by commas, a field in double quotes may
// hold commas, line ends and doubled quotes ("" for one).
class CsvReader {
public:
    explicit CsvReader(QByteArrayView text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    qsizetype position() const { return at_; }
    // The line the record read last starts on (1-based).
    int line() const { return line_; }
    // The record read last ran into the end of the text inside quotes.
    bool unclosedQuote() const { return unclosed_; }

    // The fields of the next record, unquoted; unquoted fields trimmed.
    // Valid until the next call.
    void next(std::vector<QByteArrayView> &fields)
    {
        fields.clear();
        unescaped_.clear();
        unclosed_ = false;
        line_ = nextLine_;
        const qsizetype n = text_.size();
        for (;;) {
            qsizetype k = at_;
            while (k < n && (text_[k] == ' ' || text_[k] == '\t'))
                ++k;
            if (k < n && text_[k] == '"') {
                const qsizetype start = ++k;
                QByteArray copy; // only for a value with doubled quotes
                bool doubled = false;
                while (k < n) {
                    const char c = text_[k];
                    if (c == '"') {
                        if (k + 1 < n && text_[k + 1] == '"') {
                            if (!doubled)
                                copy = text_.sliced(start, k - start).toByteArray();
                            doubled = true;
                            copy.append('"');
                            k += 2;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++nextLine_;
                    if (doubled)
                        copy.append(c);
                    ++k;
                }
                unclosed_ = k >= n;
                if (doubled) {
                    unescaped_.push_back(std::move(copy));
                    fields.push_back(unescaped_.back());
                } else {
                    fields.push_back(text_.sliced(start, k - start));
                }
                // Anything between the closing quote and the separator (blanks, a '\r') is dropped.
                while (k < n && text_[k] != ',' && text_[k] != '\n')
                    ++k;
            } else {
                const qsizetype start = at_;
                while (k < n && text_[k] != ',' && text_[k] != '\n')
                    ++k;
                fields.push_back(text_.sliced(start, k - start).trimmed());
            }
            at_ = k;
            if (fields.size() > size_t(MaxCsvColumns))
                failAt(line_, QStringLiteral("the line has more than %1 values").arg(MaxCsvColumns));
            if (at_ >= n)
                return;
            ++at_;
            if (text_[at_ - 1] == '\n') {
                ++nextLine_;
                return;
            }
        }
    }

private:
    QByteArrayView text_;
    qsizetype at_ = 0;
    int line_ = 0;
    int nextLine_ = 1;
    bool unclosed_ = false;
    // Values with doubled quotes, copied without them. The views stay valid
    // when the vector grows: a moved QByteArray keeps its data.
    std::vector<QByteArray> unescaped_;
};

bool isHeading(QByteArrayView field, QLatin1String name)
{
    return QString::fromUtf8(field).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The draw whose numbers a column holds, from its title: "" for "Winning
// Numbers", "Evening" for "Evening Winning Numbers", "Midday Daily" for
// "Midday Daily #". Bonus and extra columns ("Bonus #", "Extra #") hold no
// draw of their own. Null when the column holds no draw's numbers.
QString drawOfColumn(QByteArrayView field)
{
    const QString title = QString::fromUtf8(field).simplified();
    const QLatin1String winning("Winning Numbers");
    if (title.endsWith(winning, Qt::CaseInsensitive))
        return title.chopped(winning.size()).trimmed();
    if (title.size() > 1 && title.endsWith(u'#')) {
        const QString name = title.chopped(1).trimmed();
        if (!name.contains(QLatin1String("Bonus"), Qt::CaseInsensitive)
            && !name.contains(QLatin1String("Extra"), Qt::CaseInsensitive))
            return name;
    }
    return {};
}

// One draw of the published layout: the column of its numbers and, up to
// `end`, the columns of its bonus numbers.
struct PublishedDraw {
    QString name;
    qsizetype numbers = -1;
    qsizetype end = -1;
};

// Where the published layout keeps its values, from the header.
struct PublishedColumns {
    qsizetype date = -1;
    std::vector<PublishedDraw> draws; // empty: not the published layout
};

QByteArrayView withoutByteOrderMark(QByteArrayView csv)
{
    return csv.startsWith("\xEF\xBB\xBF") ? csv.sliced(3) : csv;
}

QByteArrayView firstLine(QByteArrayView csv)
{
    const qsizetype end = csv.indexOf('\n');
    QByteArrayView line = csv.first(end < 0 ? csv.size() : end);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

PublishedColumns publishedColumns(QByteArrayView csv)
{
    CsvReader header(firstLine(csv));
    std::vector<QByteArrayView> names;
    header.next(names);
    PublishedColumns columns;
    for (qsizetype c = 0; c < qsizetype(names.size()); ++c) {
        if (columns.date < 0 && isHeading(names[size_t(c)], QLatin1String("Draw Date")))
            columns.date = c;
        const QString draw = drawOfColumn(names[size_t(c)]);
        if (!draw.isNull()) {
            if (!columns.draws.empty())
                columns.draws.back().end = c;
            columns.draws.push_back({draw, c, qsizetype(names.size())});
        }
    }
    return columns;
}

// The one draw of the file, or the one `draw` names among several.
const PublishedDraw &chosenDraw(const PublishedColumns &columns, const QString &draw)
{
    if (columns.draws.size() == 1)
        return columns.draws.front();
    QStringList names;
    for (const PublishedDraw &d : columns.draws) {
        if (d.name.compare(draw, Qt::CaseInsensitive) == 0)
            return d;
        names << d.name;
    }
    const QString found = names.join(QStringLiteral(", "));
    if (draw.isEmpty())
        throw ImportError(QStringLiteral("This file holds several draws a date (%1); choose the draw this drawing "
                                         "file follows.")
                              .arg(found)
                              .toStdString());
    throw ImportError(QStringLiteral("This file has no draw \"%1\"; its draws are %2.").arg(draw, found).toStdString());
}

// Rows of the published layout after its header line. False when cancelled.
bool readPublishedRows(QByteArrayView csv, const PublishedColumns &columns, const QString &drawName, bool digitGame,
                       int fieldCount, RecordBuilder &builder, ProgressCheck &progress)
{
    if (columns.date < 0)
        failAt(1, QStringLiteral("the header has a Winning Numbers column but no Draw Date column"));
    const PublishedDraw &draw = chosenDraw(columns, drawName);
    const bool severalDraws = columns.draws.size() > 1;
    // A digit game's draw published as one value ("407"); the publisher
    // sometimes lost its leading zeros ("7" for 007).
    static constexpr char Zeros[] = "0000000000000000000000";
    CsvReader reader(csv);
    std::vector<QByteArrayView> fields;
    std::vector<QByteArrayView> values(size_t(fieldCount + 1));
    reader.next(fields); // the header
    const auto field = [&fields](qsizetype c) {
        return c < qsizetype(fields.size()) ? fields[size_t(c)] : QByteArrayView();
    };
    while (!reader.atEnd()) {
        reader.next(fields);
        const int line = reader.line();
        if (reader.unclosedQuote())
            failAt(line, QStringLiteral("a quoted value has no closing quote"));
        if (std::all_of(fields.begin(), fields.end(), [](QByteArrayView f) { return f.trimmed().isEmpty(); }))
            continue; // blank lines, rows of empty fields
        if (!progress.keepGoing(reader.position()))
            return false;
        const QByteArrayView numbers = field(draw.numbers).trimmed();
        // Dates on which this draw was not held (no midday draw before 2021).
        if (severalDraws && numbers.isEmpty())
            continue;

        // A time after the date ("09/26/2020 00:00", ISO "2020-09-26T00:00:00") is dropped.
        QByteArrayView date = field(columns.date).trimmed();
        if (date.isEmpty())
            failAt(line, QStringLiteral("the Draw Date is missing"));
        for (qsizetype i = 0; i < date.size(); ++i) {
            if (isBlank(date[i]) || date[i] == 'T') {
                date.truncate(i);
                break;
            }
        }
        values[0] = date;

        int found = 0;
        for (qsizetype p = 0;;) {
            while (p < numbers.size() && isBlank(numbers[p]))
                ++p;
            if (p == numbers.size())
                break;
            const qsizetype from = p;
            while (p < numbers.size() && !isBlank(numbers[p]))
                ++p;
            if (found < fieldCount)
                values[size_t(found + 1)] = numbers.sliced(from, p - from);
            ++found;
        }
        if (digitGame && found == 1 && fieldCount > 1
            && std::all_of(numbers.begin(), numbers.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            if (numbers.size() > fieldCount) // a Win 4 draw read for Pick 3
                failAt(line, QStringLiteral("expected %1 numbers, found %2").arg(fieldCount).arg(numbers.size()));
            const qsizetype pad = fieldCount - numbers.size();
            for (qsizetype i = 0; i < fieldCount; ++i)
                values[size_t(i + 1)] = i < pad ? QByteArrayView(Zeros, 1) : numbers.sliced(i - pad, 1);
            found = fieldCount;
        }
        // The bonus numbers a game draws from its own drum often stand in
        // columns of their own after the winning numbers.
        const qsizetype lastBonus = std::min(draw.end, qsizetype(fields.size()));
        for (qsizetype c = draw.numbers + 1; found < fieldCount && c < lastBonus; ++c) {
            if (c == columns.date)
                continue;
            const QByteArrayView value = fields[size_t(c)].trimmed();
            if (value.isEmpty())
                break;
            values[size_t(++found)] = value;
        }
        if (found != fieldCount)
            failAt(line, QStringLiteral("expected %1 numbers, found %2").arg(fieldCount).arg(found));
        builder.add(line, values.data());
    }
    return true;
}

// A web page where a file of drawings was expected: an error or sign-in
// page a server sent in place of the download. Refused by what it is, with
// its title when it has one, instead of failing at some line of its markup.
void refuseWebPage(QByteArrayView text)
{
    const QByteArrayView start = text.trimmed();
    if (!start.startsWith('<'))
        return;
    const QByteArray head = start.first(std::min<qsizetype>(start.size(), 65536)).toByteArray();
    const QByteArray lower = head.toLower();
    QString title;
    const qsizetype open = lower.indexOf("<title");
    const qsizetype from = open < 0 ? -1 : lower.indexOf('>', open);
    const qsizetype to = from < 0 ? -1 : lower.indexOf("</title", from);
    if (to > from)
        title = shownValue(head.mid(from + 1, to - from - 1)).simplified().left(80);
    if (!title.isEmpty())
        throw ImportError(
            QStringLiteral("This is a web page (\"%1\"), not a file of drawings.").arg(title).toStdString());
    throw ImportError(QStringLiteral("This is a web page or markup beginning \"%1\", not a file of drawings.")
                          .arg(shownValue(firstLine(start).first(std::min<qsizetype>(60, firstLine(start).size()))))
                          .toStdString());
}

[[noreturn]] void lineTooLong(int line)
{
    failAt(line, QStringLiteral("the line is longer than %1 characters; this is not a file of drawings")
                     .arg(MaxCsvLineLength));
}

// Follows line ends ("\n", "\r\n" or a lone "\r") across the pieces of a
// text, so an over-long line is found while it is read.
class LineLengthCheck {
public:
    void feed(QByteArrayView piece)
    {
        // Line ends are found with memchr: a million-row file is checked in
        // a few milliseconds.
        const char *p = piece.data();
        const char *const end = p + piece.size();
        while (p < end) {
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            const char *stop = newline ? newline : end;
            scanUpTo(p, stop);
            if (!newline)
                break;
            if (!lastWasCr_) // "\r\n" ends one line, not two
                ++line_;
            length_ = 0;
            lastWasCr_ = false;
            p = newline + 1;
        }
    }

private:
    // Characters up to `stop`, where a lone "\r" also ends a line.
    void scanUpTo(const char *p, const char *stop)
    {
        for (;;) {
            const auto *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(stop - p)));
            const qsizetype n = (cr ? cr : stop) - p;
            if (n > 0) {
                lastWasCr_ = false;
                length_ += n;
                if (length_ > MaxCsvLineLength)
                    lineTooLong(line_);
            }
            if (!cr)
                return;
            ++line_;
            length_ = 0;
            lastWasCr_ = true;
            p = cr + 1;
        }
    }

    int line_ = 1;
    qsizetype length_ = 0;
    bool lastWasCr_ = false;
};

} // namespace

DrawingRows drawing_import::readDrawingRows(const DbfTable &table, const TLottoInfo &info, const DrawingLayout &layout,
                                            QByteArrayView csv, const ImportProgress &progress, const QString &draw)
{
    RecordBuilder builder(table, info, layout, csv.size());
    ProgressCheck check(progress, csv.size());
    // Files saved with old Macintosh line ends (CR alone) would otherwise
    // read as one header line and import nothing without a word.
    QByteArray crLines;
    if (csv.contains('\r') && !csv.contains('\n')) {
        crLines = csv.toByteArray();
        crLines.replace('\r', '\n');
        csv = crLines;
    }
    // Published files often start with a byte order mark.
    const QByteArrayView text = withoutByteOrderMark(csv);
    refuseWebPage(text);
    const PublishedColumns published = publishedColumns(text);
    const bool digitGame = info.NumbersDrawn > 0 && layout.width[1] == 1;
    const bool read = !published.draws.empty()
        ? readPublishedRows(text, published, draw, digitGame, info.NumbersDrawn, builder, check)
        : readPlainRows(text, info.NumbersDrawn, builder, check);
    // A header of other columns and nothing under it that reads as a
    // drawing: not a file of drawings, whatever else it holds.
    const QByteArrayView header = firstLine(text).trimmed();
    if (read && published.draws.empty() && builder.records.isEmpty() && !header.isEmpty()
        && !header.toByteArray().toLower().contains("date"))
        throw ImportError(QStringLiteral("This file has no date column: its first line is \"%1\"; no drawings were found.")
                              .arg(shownValue(header.first(std::min<qsizetype>(80, header.size()))))
                              .toStdString());
    DrawingRows rows;
    rows.cancelled = !read || !check.finished();
    rows.records = std::move(builder.records);
    rows.growth = builder.growth;
    return rows;
}

void drawing_import::checkLineLengths(QByteArrayView text)
{
    LineLengthCheck().feed(text);
}

QStringList publishedDraws(QByteArrayView csv)
{
    const PublishedColumns columns = publishedColumns(withoutByteOrderMark(csv));
    QStringList names;
    if (columns.draws.size() > 1) {
        for (const PublishedDraw &d : columns.draws)
            names << d.name;
    }
    return names;
}

QByteArray readCsvFile(const QString &csvPath)
{
    const QFileInfo info(csvPath);
    const QString name = info.fileName();
    if (info.exists() && !info.isFile())
        throw ImportError(QStringLiteral("%1 is not a file of drawings: it is a folder, a pipe or a device.")
                              .arg(name)
                              .toStdString());
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Could not read the file %1: %2.").arg(name, file.errorString()).toStdString());
    // Read in pieces, each checked as it comes: a file of one endless line
    // is refused after its first piece, not after all of it is in memory.
    constexpr qint64 Piece = 1 << 20;
    QByteArray bytes;
    // Room for the whole file and one piece more, so the buffer is never
    // moved (and its pages faulted in again) while it is read.
    bytes.reserve(qsizetype(std::min<qint64>(file.size(), qint64(1) << 30) + Piece));
    LineLengthCheck lines;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + Piece);
        const qint64 n = file.read(bytes.data() + at, Piece);
        if (n < 0)
            throw ImportError(
                QStringLiteral("Could not read the file %1: %2.").arg(name, file.errorString()).toStdString());
        bytes.resize(at + n);
        if (n == 0)
            break;
        try {
            lines.feed(QByteArrayView(bytes).sliced(at, n));
        } catch (const ImportError &e) {
            throw ImportError(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(e.what())).toStdString());
        }
    }
    return bytes;
}

} // namespace tallyvane
