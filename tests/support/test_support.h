#pragma once

#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <string>

// Readable failure messages for Qt strings (found by argument-dependent lookup).
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tallyvane::test {

// One drawing as the tests write it: the date and the field texts P1..Pn.
struct Drawing {
    QDate date;
    QStringList values;
};

// An ordinary lotto game (GameType 7, lowest number 1, no drawing days).
TLottoInfo lottoGame(int numbersDrawn, int highestNumber, int bonusNumbers = 0, int highestBonus = 0);

// `count` drawings on consecutive days from `first`, with distinct two-digit
// numbers in range (the bonus fields from their own pool).
QList<Drawing> dailyDrawings(const TLottoInfo &info, int count, const QDate &first = QDate(2024, 1, 1));

// Writes the drawing file `code` (table, index and ".INF") into `dataDir` and
// stores `drawings` in the given order through the table layer.
void makeDrawingFile(const QString &dataDir, const QString &code, const TLottoInfo &info,
                     const QList<Drawing> &drawings = {});

// Appends `drawings` in the given order to the table at `tablePath`.
void appendDrawings(const QString &tablePath, const QList<Drawing> &drawings);

// "mm/dd/yyyy v1 v2 ..." for every drawing of the table in its current order,
// field texts trimmed.
QStringList drawingRows(DbfTable &table);
QString drawingRow(const Drawing &drawing);

QByteArray fileBytes(const QString &path);
void writeFileBytes(const QString &path, const QByteArray &bytes);
// The lines of a text file whose lines end with CR LF.
QStringList fileLines(const QString &path);

// Permission checks do not hold for root.
bool runningAsRoot();

// What an operation run under a file-size limit reported.
struct LimitedRun {
    bool finished = false; // the child ran to the end without a crash or a signal
    bool threw = false;    // the operation reported a failure by throwing
    std::string message;   // what() of that exception
};

// Runs `operation` in a child process whose files can grow to `limit` bytes
// at most, with SIGXFSZ ignored, so a write past the limit fails with EFBIG
// as a write to a full disk would. The child's memory is its own: the test
// reads back from the files what the operation left.
LimitedRun runWithFileSizeLimit(qint64 limit, const std::function<void()> &operation);

// The text of a PDF file page by page, as `pdftotext -layout` lays it out;
// a test failure when it cannot be read.
QStringList pdfPageTexts(const QString &pdf);

// The words of a PDF file with their boxes in points from the page's top
// left, as `pdftotext -bbox` finds them; a test failure when it cannot be read.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<PdfWord> pdfWords(const QString &pdf);

} // namespace tallyvane::test
