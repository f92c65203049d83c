// The drawing list and winnings reports laid out with the real fonts' widths
// on Letter and A4 paper: every text stays inside the printable width, and
// inside its own column.

#include "history/drawing_list_report.h"
#include "history/winnings_file.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "platform/report_painting.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tallyvane {
namespace {

using Align = ReportCanvas::Align;

constexpr double FitTolerance = 1e-6;

const PageSetup Papers[] = {{LetterPaper}, {A4Paper}};

std::string paperTrace(const PageSetup &page)
{
    return paperName(page.paper).toStdString();
}

// Where the ink of a placed text ends (its trailing blanks leave none).
double rightEdge(const TextMeasurer &measurer, const RecordedText &text)
{
    QString ink = text.text;
    while (ink.endsWith(QLatin1Char(' ')))
        ink.chop(1);
    const double width = measurer.width(ink, text.font);
    switch (text.align) {
    case Align::Left:
        return text.x + width;
    case Align::Center:
        return text.x + width / 2;
    case Align::Right:
        break;
    }
    return text.x;
}

double leftEdge(const TextMeasurer &measurer, const RecordedText &text)
{
    const double width = measurer.width(text.text, text.font);
    switch (text.align) {
    case Align::Left:
        return text.x;
    case Align::Center:
        return text.x - width / 2;
    case Align::Right:
        break;
    }
    return text.x - width;
}

void expectWithinThePage(const TextMeasurer &measurer, const RecordingCanvas &canvas)
{
    for (const RecordedText &t : canvas.texts()) {
        EXPECT_LE(rightEdge(measurer, t), canvas.pageWidth() - ReportMargin + FitTolerance) << t.text.toStdString();
        EXPECT_GE(leftEdge(measurer, t), ReportMargin - FitTolerance) << t.text.toStdString();
    }
}

TEST(ReportFit, WinningsColumnsEndAtTheRightMarginOnEveryPaper)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LEDGER.DBF"));
    createWinningsTable(path);
    createWinningsIndex(path);
    DbfTable table;
    openWinningsTable(table, path);
    // The widest entries the fields hold: 40 capital Ws, amounts in the millions.
    const QString wide(WinningsCommentWidth, QLatin1Char('W'));
    const QString ordinary = QStringLiteral("Powerball, 2 tickets at the corner store");
    for (const QString &comment : {wide, ordinary}) {
        table.appendBlank();
        table.setDate(WinningsDateField, QDate(2024, 12, 28));
        table.setFieldText(WinningsCommentField, comment);
        table.setNumber(WinningsWonField, 1234567.89);
        table.setNumber(WinningsLostField, 98765.43);
        table.post();
    }

    const QtTextMeasurer measurer;
    for (const PageSetup &page : Papers) {
        SCOPED_TRACE(paperTrace(page));
        RecordingCanvas canvas(measurer, page);
        ASSERT_TRUE(canvas.run(winningsReport(table, path, QDate(2024, 12, 31),
                                              QLocale(QLocale::English, QLocale::UnitedStates))));
        expectWithinThePage(measurer, canvas);

        const double right = canvas.pageWidth() - ReportMargin;
        QList<RecordedText> lost;
        QList<RecordedText> won;
        QList<RecordedText> comments;
        for (const RecordedText &t : canvas.page(1)) {
            if (t.text == QStringLiteral("Lost") || t.text == QStringLiteral("$98,765.43"))
                lost << t;
            else if (t.text == QStringLiteral("Won") || t.text == QStringLiteral("$1,234,567.89"))
                won << t;
            else if (t.text.startsWith(QStringLiteral("WWW")) || t.text.startsWith(QStringLiteral("Powerball,")))
                comments << t;
        }
        // The heading and both lines: right-aligned at the margin, Won an inch before.
        ASSERT_EQ(lost.size(), 3);
        ASSERT_EQ(won.size(), 3);
        for (const RecordedText &t : lost)
            EXPECT_NEAR(t.x, right, FitTolerance);
        for (const RecordedText &t : won)
            EXPECT_NEAR(t.x, right - 1.0, FitTolerance);
        // Comments end a little before the Won column; only one too wide for
        // it is cut.
        ASSERT_EQ(comments.size(), 2);
        for (const RecordedText &t : comments) {
            EXPECT_NEAR(t.x, 1.5, FitTolerance);
            EXPECT_LE(rightEdge(measurer, t), right - 2.0 - 0.1 + FitTolerance) << t.text.toStdString();
        }
        EXPECT_TRUE(comments[0].text.endsWith(QStringLiteral("...")));
        EXPECT_EQ(comments[1].text, ordinary);
    }
}

// A line may reach an eighth of an inch into the gap after its column (or
// the margin after the last); a game whose lines would reach further gets
// fewer columns.
TEST(ReportFit, DrawingListLinesStayInTheirColumnsOnEveryPaper)
{
    constexpr double Overhang = 0.125;
    const struct {
        const char *code;
        int numbers;
        int highest;
        int bonus;
        int highestBonus;
        const char *value; // every field, when set
        int columns;
    } games[] = {
        {"P3", 3, 9, 0, 0, "8", 3},          // one digit a field
        {"C4L499", 4, 99, 0, 0, nullptr, 3}, // two digits, still three columns
        {"CAD", 4, 9, 0, 0, "0QD", 2},       // four card codes do not fit three
        {"L6", 6, 49, 0, 0, nullptr, 2},
        {"TS8", 8, 42, 1, 42, nullptr, 2},   // the widest two-column line
        {"K22", 22, 80, 0, 0, nullptr, 1},
    };
    QTemporaryDir dir;
    const QtTextMeasurer measurer;
    for (const auto &game : games) {
        SCOPED_TRACE(game.code);
        TLottoInfo info = test::lottoGame(game.numbers, game.highest, game.bonus, game.highestBonus);
        QList<test::Drawing> drawings = test::dailyDrawings(info, 120, QDate(2024, 10, 1));
        if (game.value) {
            for (test::Drawing &d : drawings)
                for (QString &v : d.values)
                    v = QString::fromLatin1(game.value);
        }
        const QString code = QString::fromLatin1(game.code);
        test::makeDrawingFile(dir.path(), code, info, drawings);
        DrawingFileState state(dir.path());
        ASSERT_TRUE(state.openDrawingFile(tableFileName(code), OpenPath::StartUp).opened);
        const int columns = game.columns;
        for (const PageSetup &page : Papers) {
            SCOPED_TRACE(paperTrace(page));
            RecordingCanvas canvas(measurer, page);
            ASSERT_TRUE(canvas.run(drawingListReport(state, DrawingRange{1, 120}, QDate(2024, 12, 31))));
            const double width = (canvas.pageWidth() - 2 * ReportMargin - (columns - 1) * 0.5) / columns;
            QList<double> starts;
            for (const RecordedText &t : canvas.texts()) {
                if (t.y < 1.5)
                    continue; // the header
                const int column = int((t.x - ReportMargin) / (width + 0.5));
                if (t.font.bold && !starts.contains(t.x))
                    starts << t.x;
                EXPECT_LE(rightEdge(measurer, t), ReportMargin + column * (width + 0.5) + width + Overhang + FitTolerance)
                    << t.text.toStdString();
            }
            EXPECT_EQ(starts.size(), columns);
        }
    }
}

} // namespace
} // namespace tallyvane
