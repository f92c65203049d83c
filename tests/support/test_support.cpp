#include "test_support.h"

#include "lottery/drawing_file.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <stdexcept>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyvane::test {

TLottoInfo lottoGame(int numbersDrawn, int highestNumber, int bonusNumbers, int highestBonus)
{
    TLottoInfo info;
    info.GameType = 7;
    info.Country = 8;
    info.Description = QStringLiteral("Test Lotto");
    info.NumbersDrawn = int16_t(numbersDrawn);
    info.LowestNumber = 1;
    info.HighestNumber = int16_t(highestNumber);
    info.BonusNumbers = int16_t(bonusNumbers);
    info.HighestBonus = int16_t(highestBonus);
    info.AllowDuplicates = bonusNumbers > 0 && highestBonus > 0;
    return info;
}

QList<Drawing> dailyDrawings(const TLottoInfo &info, int count, const QDate &first)
{
    QList<Drawing> drawings;
    const int regular = info.regularCount();
    for (int d = 0; d < count; ++d) {
        Drawing drawing{first.addDays(d), {}};
        for (int i = 0; i < info.NumbersDrawn; ++i) {
            const bool bonus = i >= regular;
            const int pool = bonus && info.HighestBonus > 0 ? info.HighestBonus : info.HighestNumber;
            const int n = 1 + (d + (bonus ? i - regular : i)) % pool;
            drawing.values.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        }
        drawings.append(drawing);
    }
    return drawings;
}

void appendDrawings(const QString &tablePath, const QList<Drawing> &drawings)
{
    DbfTable table;
    table.open(tablePath, DbfTable::OpenMode::Exclusive);
    for (const Drawing &drawing : drawings) {
        table.appendBlank();
        table.setDate(DrawDateField, drawing.date);
        for (int i = 0; i < drawing.values.size(); ++i)
            table.setFieldText(drawingFieldName(i + 1), drawing.values[i]);
        table.post();
    }
    table.close();
}

void makeDrawingFile(const QString &dataDir, const QString &code, const TLottoInfo &info,
                     const QList<Drawing> &drawings)
{
    CreateDrawingTable(dataDir, code, info);
    WriteLottoInfo(dataDir + QLatin1Char('/') + infoFileName(code), info);
    if (!drawings.isEmpty())
        appendDrawings(dataDir + QLatin1Char('/') + tableFileName(code), drawings);
}

QStringList drawingRows(DbfTable &table)
{
    QStringList rows;
    if (table.count() == 0)
        return rows;
    int fields = 0;
    while (table.fieldIndex(drawingFieldName(fields + 1)) >= 0)
        ++fields;
    for (int pos = 1; pos <= table.count(); ++pos) {
        table.goToPosition(pos);
        QString row = table.dateText(DrawDateField);
        for (int i = 1; i <= fields; ++i)
            row += QLatin1Char(' ') + table.fieldText(drawingFieldName(i)).trimmed();
        rows.append(row);
    }
    return rows;
}

QString drawingRow(const Drawing &drawing)
{
    return drawing.date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ')
        + drawing.values.join(QLatin1Char(' '));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList fileLines(const QString &path)
{
    QStringList lines = QString::fromLatin1(fileBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("could not write " + path.toStdString());
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

LimitedRun runWithFileSizeLimit(qint64 limit, const std::function<void()> &operation)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        std::string report = "ok";
        try {
            operation();
        } catch (const std::exception &e) {
            report = std::string("threw:") + e.what();
        } catch (...) {
            report = "threw:";
        }
        const char *p = report.data();
        size_t left = report.size();
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= size_t(n);
        }
        ::_exit(0); // no atexit handlers or leak checks of the parent's state
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        report.append(buffer, size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    LimitedRun run;
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !report.empty();
    if (report.rfind("threw:", 0) == 0) {
        run.threw = true;
        run.message = report.substr(6);
    }
    return run;
}

QStringList pdfPageTexts(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfWord> pdfWords(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << pdf.toStdString();
        return {};
    }
    QList<PdfWord> words;
    int page = 0;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord word;
            word.page = page;
            word.xMin = a.value(QStringLiteral("xMin")).toDouble();
            word.yMin = a.value(QStringLiteral("yMin")).toDouble();
            word.xMax = a.value(QStringLiteral("xMax")).toDouble();
            word.yMax = a.value(QStringLiteral("yMax")).toDouble();
            word.text = xml.readElementText();
            words << word;
        }
    }
    return words;
}

} // namespace tallyvane::test
