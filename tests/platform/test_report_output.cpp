// Reports on paper: font stand-ins, PDF files and the Qt runner's setup,
// file and preview flow (offscreen).

#include "platform/qt_report_runner.h"
#include "platform/recording_canvas.h"
#include "platform/report_painting.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tallyvane {
namespace {

// The page number at the top right, the body from `bodyTop` inches down.
void pageNumberHeader(ReportCanvas &c, double bodyTop)
{
    c.setSectionTop(0.5);
    c.home();
    c.setFont(QStringLiteral("Times New Roman"), 12);
    c.printRight(c.rightMargin(), QStringLiteral("Page %1").arg(c.currentPage()));
    if (bodyTop > 0) {
        c.setSectionTop(bodyTop);
        c.home();
    } else {
        c.newLine();
    }
}

// A report of `pages` pages, one line "Line <page>" on each.
Report pagesReport(int pages)
{
    Report report;
    report.name = QStringLiteral("Test List");
    report.header = [](ReportCanvas &c) { pageNumberHeader(c, 0); };
    report.body = [pages](ReportCanvas &c) {
        for (int page = 1; page <= pages; ++page) {
            c.setFont(QStringLiteral("Courier New"), 10);
            c.println(QStringLiteral("Line %1").arg(page));
            if (page < pages)
                c.newPage();
        }
    };
    return report;
}

// `lines` body lines "Line 001".. in `columns` newspaper columns from 1.5
// inch down, breaking the page as the reports do.
Report linesReport(int lines, int columns = 1)
{
    Report report;
    report.name = QStringLiteral("Test List");
    report.header = [](ReportCanvas &c) { pageNumberHeader(c, 1.5); };
    report.body = [lines, columns](ReportCanvas &c) {
        c.setFont(QStringLiteral("Times New Roman"), 12);
        c.setColumns(columns, 0.5);
        for (int line = 1; line <= lines; ++line) {
            c.println(QStringLiteral("Line %1").arg(line, 3, 10, QLatin1Char('0')));
            if (line < lines && c.linesLeftInColumns() == 0)
                c.newPage();
        }
    };
    return report;
}

// The body lines of each page.
QList<QStringList> bodyLines(const QStringList &pageTexts)
{
    static const QRegularExpression line(QStringLiteral("Line \\d{3}"));
    QList<QStringList> pages;
    for (const QString &text : pageTexts) {
        QStringList found;
        for (auto it = line.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        pages << found;
    }
    return pages;
}

QList<QStringList> bodyLines(const RecordingCanvas &recording)
{
    QList<QStringList> pages;
    for (int page = 1; page <= recording.pageCount(); ++page) {
        QStringList found;
        for (const RecordedText &t : recording.page(page))
            if (t.text.startsWith(QStringLiteral("Line ")))
                found << t.text;
        found.sort();
        pages << found;
    }
    return pages;
}

// The size of every page of a PDF file in points, as "612x792".
QStringList pdfPageSizes(const QString &path)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    QStringList sizes;
    for (auto it = box.globalMatch(QString::fromLatin1(test::fileBytes(path))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

int pdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type /Page\\s"));
    return int(QString::fromLatin1(test::fileBytes(path)).count(page));
}

TEST(ReportFonts, MissingFacesAreReplacedByMetricCompatibleOnes)
{
    for (const char *name : {"Times New Roman", "Courier New"}) {
        SCOPED_TRACE(name);
        const QString family = installedFontFamily(QString::fromLatin1(name));
        EXPECT_TRUE(family == QLatin1String(name) || family.startsWith(QStringLiteral("Liberation ")))
            << family.toStdString();
        const QFontInfo info(reportQFont(ReportFont{QString::fromLatin1(name), 12, true, false}));
        EXPECT_EQ(info.family(), family);
        EXPECT_TRUE(info.bold());
    }
    // The same text is twice as wide at twice the size.
    const QtTextMeasurer measurer;
    const ReportFont small{QStringLiteral("Times New Roman"), 12, false, false};
    const ReportFont large{QStringLiteral("Times New Roman"), 24, false, false};
    const double width = measurer.width(QStringLiteral("Tallyvane 00012)"), small);
    EXPECT_GT(width, 0.5);
    EXPECT_NEAR(measurer.width(QStringLiteral("Tallyvane 00012)"), large), 2 * width, width * 0.01);
}

TEST(ReportPdf, WritesTheWantedPagesAndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const ReportPaintResult all = writeReportPdf(pagesReport(3), path);
    EXPECT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_EQ(all.pages, 3);
    EXPECT_EQ(pdfPages(path), 3);
    EXPECT_TRUE(test::fileBytes(path).startsWith("%PDF"));

    ReportPaintOptions range;
    range.firstPage = 2;
    range.lastPage = 3;
    EXPECT_TRUE(writeReportPdf(pagesReport(5), path, {}, range).error.isEmpty());
    EXPECT_EQ(pdfPages(path), 2);

    QList<int> seen;
    ReportPaintOptions cancelling;
    cancelling.progress = [&](int page) {
        seen << page;
        return page < 2;
    };
    const QByteArray before = test::fileBytes(path);
    const ReportPaintResult cancelled = writeReportPdf(pagesReport(3), path, {}, cancelling);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_EQ(test::fileBytes(path), before) << "a cancelled run keeps the file that was there";

    // On a full disk the file that was there stays whole.
    const test::LimitedRun full = test::runWithFileSizeLimit(1000, [&] {
        const ReportPaintResult r = writeReportPdf(pagesReport(5), path);
        if (!r.error.startsWith(QStringLiteral("Could not write the file ")))
            throw std::logic_error("no error: " + r.error.toStdString());
    });
    EXPECT_TRUE(full.finished);
    EXPECT_FALSE(full.threw) << full.message;
    EXPECT_EQ(test::fileBytes(path), before);

    const QString cases[] = {dir.filePath(QStringLiteral("no such folder/report.pdf")), dir.path()};
    for (const QString &bad : cases) {
        SCOPED_TRACE(bad.toStdString());
        const ReportPaintResult failed = writeReportPdf(pagesReport(1), bad);
        EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Could not write the file ") + QDir::toNativeSeparators(bad)))
            << failed.error.toStdString();
    }
    range.firstPage = 4;
    range.lastPage = 9;
    EXPECT_EQ(writeReportPdf(pagesReport(3), path, {}, range).error,
              QStringLiteral("The report has no pages in that range; it has 3 pages."));
    EXPECT_EQ(test::fileBytes(path), before);
    const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    EXPECT_FALSE(writeReportPdf(pagesReport(3), fresh, {}, range).error.isEmpty());
    EXPECT_FALSE(QFile::exists(fresh)) << "a failed run makes no file";
}

// A picture of a report is drawn into its rectangle, keeping its proportions,
// on the preview's painter and into PDF files; bytes that are no picture
// draw nothing.
TEST(ReportPictures, AreDrawnIntoTheirRectangleKeepingTheirShape)
{
    QImage wide(4, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));

    // At 10 dots an inch, a 2 x 2 inch square from (1, 1): the picture is
    // 20 x 10 dots in its middle.
    QImage page(40, 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        drawReportPicture(painter, 10, 1, 1, 2, 2, png);
        drawReportPicture(painter, 10, 0, 0, 4, 4, QByteArray("not a picture"));
    }
    const struct {
        int x;
        int y;
        QColor color;
    } pixels[] = {{11, 16, Qt::red}, {28, 24, Qt::red}, {20, 12, Qt::white}, {20, 27, Qt::white},
                  {5, 20, Qt::white}, {35, 20, Qt::white}};
    for (const auto &p : pixels)
        EXPECT_EQ(page.pixelColor(p.x, p.y), p.color) << p.x << "," << p.y;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.pdf"));
    Report report;
    report.name = QStringLiteral("Picture");
    report.body = [&](ReportCanvas &c) { c.printPicture(1, 1, 4, 2, png); };
    ASSERT_TRUE(writeReportPdf(report, path).error.isEmpty());
    EXPECT_TRUE(test::fileBytes(path).contains("/Subtype /Image"));
}

// The preview lays a report out as the PDF file does on the same page setup:
// the same lines on every page, on paper of that size.
TEST(ReportPdf, PreviewAndFileBreakPagesAtTheSameLines)
{
    using enum ReportOrientation;
    const struct {
        PageSetup page;
        const char *paper; // in points
        int perPage;       // two columns
    } cases[] = {
        {{LetterPaper, Portrait}, "612x792", 90},
        {{A4Paper, Portrait}, "595x842", 96},
        {{LetterPaper, Landscape}, "792x612", 64},
    };
    QTemporaryDir dir;
    const QtTextMeasurer measurer;
    const Report report = linesReport(150, 2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper);
        RecordingCanvas preview(measurer, c.page);
        ASSERT_TRUE(preview.run(report));
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        const ReportPaintResult written = writeReportPdf(report, path, c.page);
        ASSERT_TRUE(written.error.isEmpty()) << written.error.toStdString();

        const QList<QStringList> shown = bodyLines(preview);
        const qsizetype pages = (150 + c.perPage - 1) / c.perPage;
        ASSERT_EQ(shown.size(), pages);
        EXPECT_EQ(shown[0].size(), c.perPage);
        EXPECT_EQ(shown[0].constLast(), QStringLiteral("Line %1").arg(c.perPage, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(bodyLines(test::pdfPageTexts(path)), shown);
        EXPECT_EQ(pdfPageSizes(path), QStringList(pages, QString::fromLatin1(c.paper)));
    }
}

template <typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

class QtReportRunnerTest : public testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    QPrinter printer;
    QtReportRunner runner{dialogs, [this] { return &printer; }};
    QTemporaryDir dir;
};

TEST_F(QtReportRunnerTest, FileDestinationAsksForTheNameAndWritesThePdf)
{
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    dialogs.fileAnswers.enqueue(path);
    bool setupSeen = false;
    test::whenModal(QStringLiteral("Test List Setup"), [&](QWidget *setup) {
        setupSeen = true;
        child<QRadioButton>(setup, "FileButton")->click();
        child<QPushButton>(setup, "OKBtn")->click();
    });
    runner.run(nullptr, pagesReport(2));

    EXPECT_TRUE(setupSeen);
    ASSERT_EQ(dialogs.shown.size(), 1);
    const FileDialogOptions &asked = dialogs.shown.first().options;
    EXPECT_EQ(dialogs.shown.first().kind, test::ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(asked.filter, QStringLiteral("PDF Files (*.pdf)|*.pdf"));
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("pdf"));
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_EQ(pdfPages(path), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST_F(QtReportRunnerTest, PreviewOpensAtFullSizeOnPageOneAndTurnsPages)
{
    QStringList seen;
    test::whenModal(QStringLiteral("Test List Setup"), [&](QWidget *setup) {
        child<QRadioButton>(setup, "PreviewButton")->click();
        test::whenModal(QStringLiteral("Test List Preview"), [&](QWidget *preview) {
            auto *page = child<QSpinBox>(preview, "PageNumber");
            seen << child<QLabel>(preview, "PageCount")->text() << child<QLabel>(preview, "ZoomLabel")->text()
                 << QString::number(page->value());
            child<QPushButton>(preview, "LastButton")->click();
            seen << QString::number(page->value());
            child<QPushButton>(preview, "PreviousButton")->click();
            seen << QString::number(page->value());
            child<QPushButton>(preview, "ZoomInButton")->click();
            seen << child<QLabel>(preview, "ZoomLabel")->text();
            child<QPushButton>(preview, "CloseButton")->click();
        });
        child<QPushButton>(setup, "OKBtn")->click();
    });
    runner.run(nullptr, pagesReport(3));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("of 3"), QStringLiteral("100 %"), QStringLiteral("1"),
                                 QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("125 %")}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Preview and file follow the printer's paper, also when the setup's
// Setup... button changes it (95 lines: 48 a page on A4, 32 on Letter
// landscape).
TEST_F(QtReportRunnerTest, PreviewAndFileAreLaidOutOnThePrintersPaper)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QStringList seen;
    const auto preview = [&](QWidget *setup) {
        seen << child<QLabel>(setup, "PaperLabel")->text();
        child<QRadioButton>(setup, "PreviewButton")->click();
        test::whenModal(QStringLiteral("Test List Preview"), [&](QWidget *window) {
            seen << child<QLabel>(window, "PageCount")->text();
            child<QPushButton>(window, "CloseButton")->click();
        });
        child<QPushButton>(setup, "OKBtn")->click();
    };
    test::whenModal(QStringLiteral("Test List Setup"), preview);
    runner.run(nullptr, linesReport(95));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Paper: A4, portrait"), QStringLiteral("of 2")}));

    // The player picks Letter, landscape in Print Setup from the report's setup.
    dialogs.printerSetupStep = [this] {
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    seen.clear();
    test::whenModal(QStringLiteral("Test List Setup"), [&](QWidget *setup) {
        child<QPushButton>(setup, "PrinterSetupButton")->click();
        preview(setup);
    });
    runner.run(nullptr, linesReport(95));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Paper: Letter, landscape"), QStringLiteral("of 3")}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, test::ScriptedDialogs::Kind::PrinterSetup);

    // The choice holds for the next report, sent to a file this time.
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    dialogs.fileAnswers.enqueue(path);
    test::whenModal(QStringLiteral("Test List Setup"), [&](QWidget *setup) {
        child<QRadioButton>(setup, "FileButton")->click();
        child<QPushButton>(setup, "OKBtn")->click();
    });
    runner.run(nullptr, linesReport(95));
    EXPECT_EQ(pdfPageSizes(path), QStringList(3, QStringLiteral("792x612")));
    EXPECT_EQ(bodyLines(test::pdfPageTexts(path))[1].constFirst(), QStringLiteral("Line 033"));
}

// Enter in the setup goes ahead (never into Print Setup), and the paper line
// names the orientation the report is printed in.
TEST_F(QtReportRunnerTest, EnterGoesAheadAndThePaperLineFollowsTheReport)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    Report wide = linesReport(3);
    wide.orientation = ReportOrientation::Landscape;
    QStringList seen;
    test::whenModal(QStringLiteral("Test List Setup"), [&](QWidget *setup) {
        seen << child<QLabel>(setup, "PaperLabel")->text();
        QWidget *focus = setup->focusWidget();
        ASSERT_NE(focus, nullptr);
        seen << focus->objectName();
        test::whenModal(QStringLiteral("Test List Preview"), [&](QWidget *window) {
            seen << child<QLabel>(window, "PageCount")->text();
            child<QPushButton>(window, "CloseButton")->click();
        });
        QTest::keyClick(focus, Qt::Key_Return);
    });
    runner.run(nullptr, wide);
    const QString chosen = QPrinterInfo::availablePrinterNames().isEmpty() ? QStringLiteral("PreviewButton")
                                                                            : QStringLiteral("PrinterButton");
    EXPECT_EQ(seen.value(0), QStringLiteral("Paper: A4, landscape"));
    EXPECT_EQ(seen.value(1), chosen);
    if (chosen == u"PreviewButton")
        EXPECT_EQ(seen.value(2), QStringLiteral("of 1"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(QtReportRunnerTest, CancelledSetupOrFileNameDoesNothing)
{
    test::whenModal(QStringLiteral("Test List Setup"), [](QWidget *setup) { child<QPushButton>(setup, "CancelBtn")->click(); });
    runner.run(nullptr, pagesReport(1));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    test::whenModal(QStringLiteral("Test List Setup"), [](QWidget *setup) {
        child<QRadioButton>(setup, "FileButton")->click();
        child<QPushButton>(setup, "OKBtn")->click();
    });
    runner.run(nullptr, pagesReport(1)); // the file dialog answers "" (cancelled)
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace tallyvane
