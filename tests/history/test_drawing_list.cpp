// The drawing list report: pages, columns, lines and ranges, recorded with
// the real fonts' widths; and its Print path through the shared print options.

#include "dialogs/print_options.h"
#include "history/drawing_list_report.h"
#include "history/print_drawing_list.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "platform/report_painting.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

// Tolerance for comparing computed inch positions, which are doubles.
constexpr double Eps = 1e-9;

// One printed drawing line: its bold number part and the regular rest.
struct ListLine {
    // Page and position are copied from the number part, which starts the line.
    int page = 0;
    double x = 0;
    double y = 0;
    RecordedText number;
    RecordedText rest;
};

// Walks the recorded texts in drawing order. A text of exactly five digits, ")" and two spaces,
// such as "00012)  ", starts a line, and the next recorded text is taken as its rest. The bound i
// + 1 < size means a number that is the last text is skipped, so every line has a rest.
QList<ListLine> listLines(const QList<RecordedText> &texts)
{
    // Static so the pattern is compiled once across calls.
    static const QRegularExpression numberPart(QStringLiteral("^\\d{5}\\)  $"));
    QList<ListLine> lines;
    for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
        if (numberPart.match(texts[i].text).hasMatch())
            lines.append({texts[i].page, texts[i].x, texts[i].y, texts[i], texts[i + 1]});
    }
    return lines;
}

QList<int> numbersOf(const QList<ListLine> &lines)
{
    QList<int> numbers;
    // The first five characters are the zero-padded drawing number: "00012)  " gives 12.
    for (const ListLine &line : lines)
        numbers << line.number.text.left(5).toInt();
    return numbers;
}

// Inclusive on both ends: span(1, 4) is 1, 2, 3, 4, and from > to gives an empty list.
QList<int> span(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers << n;
    return numbers;
}

// Drawings whose values fit fields one character wide when `digits`.
QList<Drawing> drawingsFor(const TLottoInfo &info, int count, bool digits)
{
    QList<Drawing> drawings = test::dailyDrawings(info, count);
    // Field i of drawing d becomes the single digit (d + i) % 10; for example, drawing 0 field 2
    // is "2". This keeps every value one character wide.
    if (digits) {
        for (int d = 0; d < drawings.size(); ++d)
            for (int i = 0; i < drawings[d].values.size(); ++i)
                drawings[d].values[i] = QString::number((d + i) % 10);
    }
    return drawings;
}

class DrawingListTest : public testing::Test {
protected:
    // Creates and opens the drawing file `code` with `count` drawings.
    DrawingFileState &open(const QString &code, const TLottoInfo &info, int count, bool digits = false)
    {
        // The file is written into the temporary directory before it is opened from there.
        test::makeDrawingFile(dir_.path(), code, info, drawingsFor(info, count, digits));
        // Replacing state_ destroys the previous state, so a reference returned by an earlier open
        // must not be used after another open.
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(tableFileName(code), OpenPath::StartUp);
        // A non-fatal check, so the error text is printed and the test goes on.
        EXPECT_TRUE(result.opened) << result.error.toStdString();
        return *state_;
    }

    RecordingCanvas &record(const Report &report)
    {
        EXPECT_EQ(report.name, QStringLiteral("Drawing List"));
        // canvas_ is reused across runs; the range test expects one page after each run, so each
        // run replaces the pages of the one before.
        EXPECT_TRUE(canvas_.run(report));
        return canvas_;
    }

    QStringList pageTexts(int page) const
    {
        QStringList texts;
        // Pages are numbered from 1.
        for (const RecordedText &t : canvas_.page(page))
            texts << t.text;
        return texts;
    }

    // Declared before state_, so it is destroyed after it: the files outlive the open state.
    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
    // The real fonts' widths: the column count depends on whether the lines fit.
    QtTextMeasurer measurer_;
    // Constructed from measurer_, which is declared earlier and so is already initialized.
    RecordingCanvas canvas_{measurer_};
};

TEST_F(DrawingListTest, ThreePagesNumberTheirHeadersAndRepeatTheTitle)
{
    // Six numbers: two columns of 45 lines, 90 drawings a page.
    DrawingFileState &state = open(QStringLiteral("L6"), test::lottoGame(6, 49), 200);
    record(drawingListReport(state, DrawingRange{1, 200}));
    ASSERT_EQ(canvas_.pageCount(), 3);
    // At 90 a page, 200 drawings split into 90, 90 and the last 20.
    const QList<int> expected[] = {span(1, 90), span(91, 180), span(181, 200)};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = pageTexts(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1").arg(page)));
        EXPECT_TRUE(texts.contains(QStringLiteral("Test Lotto Drawing List")));
        EXPECT_EQ(numbersOf(listLines(canvas_.page(page))), expected[page - 1]);
    }
}

TEST_F(DrawingListTest, ColumnsFollowTheNumbersDrawn)
{
    const struct {
        const char *code;
        int numbers;
        int highest;
        bool digits;
        int columns;
    } games[] = {
        {"P3", 3, 9, true, 3},
        {"L6", 6, 49, false, 2},
        {"KENO", 20, 80, false, 1},
    };
    for (const auto &game : games) {
        SCOPED_TRACE(game.code);
        const TLottoInfo info = test::lottoGame(game.numbers, game.highest);
        // 140 drawings fill more than the first page in every layout.
        DrawingFileState &state = open(QString::fromLatin1(game.code), info, 140, game.digits);
        record(drawingListReport(state, DrawingRange{1, 140}));
        const QList<ListLine> lines = listLines(canvas_.page(1));
        // 45 lines a column. 140 drawings exceed the 135 of three full columns, so page 1 is full
        // in every layout.
        EXPECT_EQ(lines.size(), 45 * game.columns);
        QList<double> lefts;
        for (const ListLine &line : lines)
            if (!lefts.contains(line.x))
                lefts << line.x;
        ASSERT_EQ(lefts.size(), game.columns);
        // Equal columns half an inch apart across the 7.5 inches between the margins.
        const double width = (7.5 - 0.5 * (game.columns - 1)) / game.columns;
        for (int c = 0; c < game.columns; ++c) {
            // Each column runs down from the top of the body: drawings 1, 46, 91.
            EXPECT_NEAR(lefts[c], 0.5 + c * (width + 0.5), Eps);
            EXPECT_NEAR(lines.at(45 * c).x, lefts[c], Eps);
            EXPECT_NEAR(lines.at(45 * c).y, 1.5, Eps);
            // The 45th line of a column sits at 1.5 + 44 * 0.2 = 10.3 inches.
            EXPECT_NEAR(lines.at(45 * c + 44).y, 1.5 + 44 * 0.2, Eps);
        }
    }
    // drawingListColumns by count of numbers drawn: 3 to 4 give three columns, 5 to 8 give two,
    // and 9 or more give one.
    const std::pair<int, int> boundaries[] = {{3, 3}, {4, 3}, {5, 2}, {8, 2}, {9, 1}, {22, 1}};
    for (const auto &[numbers, columns] : boundaries)
        EXPECT_EQ(drawingListColumns(numbers), columns) << numbers;
}

TEST_F(DrawingListTest, EachLineIsTheBoldNumberThenDateAndFieldsAsStored)
{
    DrawingFileState &state = open(QStringLiteral("L6"), test::lottoGame(6, 49), 20);
    record(drawingListReport(state, DrawingRange{1, 20}));
    const QList<ListLine> lines = listLines(canvas_.page(1));
    ASSERT_EQ(lines.size(), 20);
    // Zero-based, so index 11 is drawing 12.
    const ListLine &twelve = lines[11];
    EXPECT_EQ(twelve.number.text, QStringLiteral("00012)  "));
    EXPECT_EQ(twelve.number.font, (ReportFont{QStringLiteral("Times New Roman"), 12, true, false}));
    EXPECT_NEAR(twelve.y, 1.5 + 11 * 0.2, Eps);
    EXPECT_EQ(twelve.rest.text, QStringLiteral("01/12/2024  12 13 14 15 16 17 "));
    EXPECT_EQ(twelve.rest.font, (ReportFont{QStringLiteral("Times New Roman"), 12, false, false}));
    // Right after the number.
    EXPECT_NEAR(twelve.rest.x, 0.5 + measurer_.width(twelve.number.text, twelve.number.font), Eps);
    EXPECT_NEAR(twelve.rest.y, twelve.y, Eps);

    // One-character fields keep their width; so do blank ones.
    DrawingFileState &pick = open(QStringLiteral("P3"), test::lottoGame(3, 9), 0);
    DbfTable &table = *pick.table();
    table.appendBlank();
    table.setDate(DrawDateField, QDate(2024, 5, 6));
    table.setFieldText(drawingFieldName(1), QStringLiteral("7"));
    table.setFieldText(drawingFieldName(3), QStringLiteral("0"));
    table.post();
    // The overload taking the table and game info directly, without the state.
    record(drawingListReport(table, pick.lottoInfo(), DrawingRange{1, 1}));
    ASSERT_EQ(listLines(canvas_.page(1)).size(), 1);
    // "7" and "0" each take one character plus the separating space, and the blank field 2 still
    // takes its one character and space, giving "7   0 ".
    EXPECT_EQ(listLines(canvas_.page(1))[0].rest.text, QStringLiteral("05/06/2024  7   0 "));
}

TEST_F(DrawingListTest, RangesOutsideTheFileAreCutAndEmptyOnesPrintTheHeaderAlone)
{
    DrawingFileState &state = open(QStringLiteral("L6"), test::lottoGame(6, 49), 30);
    // Set to 7 so every report can be checked for returning the table to it.
    state.table()->goToPosition(7);
    const struct {
        DrawingRange range;
        QList<int> printed;
    } cases[] = {
        {{5, 3}, {}},
        {{0, 4}, span(1, 4)},
        {{-5, 2}, span(1, 2)},
        {{27, 400}, span(27, 30)},
        {{31, 40}, {}},
        {{-9, -1}, {}},
        {{7, 7}, {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.from << ".." << c.range.to);
        record(drawingListReport(state, c.range));
        EXPECT_EQ(canvas_.pageCount(), 1);
        EXPECT_EQ(numbersOf(listLines(canvas_.page(1))), c.printed);
        if (c.printed.isEmpty()) {
            // The page header and nothing below it.
            EXPECT_TRUE(pageTexts(1).contains(QStringLiteral("Test Lotto Drawing List")));
            for (const RecordedText &t : canvas_.page(1))
                EXPECT_LT(t.y, 1.5) << t.text.toStdString();
        }
        // The table is back on the drawing it was on.
        EXPECT_EQ(state.table()->position(), 7);
    }
}

TEST_F(DrawingListTest, ADescriptionOfThirtyCharactersKeepsItsWholeTitle)
{
    const QString thirty = QStringLiteral("Thirty Characters Game Name 30");
    ASSERT_EQ(thirty.size(), 30);
    // A 33-character description is cut to 30, so the title is 30 plus the 13 characters of "
    // Drawing List", giving 43.
    EXPECT_EQ(drawingListTitle(thirty + QStringLiteral("xyz")).size(), 43);

    TLottoInfo info = test::lottoGame(6, 49);
    info.Description = thirty;
    DrawingFileState &state = open(QStringLiteral("L6"), info, 3);
    record(drawingListReport(state, DrawingRange{1, 3}));
    EXPECT_TRUE(pageTexts(1).contains(thirty + QStringLiteral(" Drawing List")));
}

TEST(DrawingRangeText, FromAndToMustBeWholeNumbers)
{
    const struct {
        const char *from;
        const char *to;
        std::optional<DrawingRange> range;
    } cases[] = {
        {"1", "250", DrawingRange{1, 250}},
        {" 3 ", "7", DrawingRange{3, 7}},
        {"9", "2", DrawingRange{9, 2}},
        {"-4", "+8", DrawingRange{-4, 8}},
        {"", "5", std::nullopt},
        {"1", "x", std::nullopt},
        {"1.5", "9", std::nullopt},
        {"1", "99999999999", std::nullopt},
    };
    // Surrounding spaces and a leading sign are accepted, and an inverted range parses as given.
    // An empty box, letters, a decimal or the eleven-digit value give no range.
    for (const auto &c : cases)
        EXPECT_EQ(parseDrawingRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.range)
            << c.from << ".." << c.to;
}

class PrintDrawingListTest : public DrawingListTest {
protected:
    void SetUp() override
    {
        // Twelve drawings, so the All range is 1..12.
        state = &open(QStringLiteral("L6"), test::lottoGame(6, 49), 12);
        services = ui.services();
        // The count lambda asks the open table each time, as the main window would.
        options = std::make_unique<TPrintOptions>(services, [this] { return state->table()->count(); });
        // Called directly, without showing the dialog, to put it in its All state with 1..12,
        // which the first print depends on.
        options->FormActivate();
    }
    void chooseRange(const QString &from, const QString &to)
    {
        // Range is clicked first so the boxes are enabled before their text is set.
        options->findChild<QRadioButton *>(QStringLiteral("RangeButton"))->click();
        options->findChild<QLineEdit *>(QStringLiteral("FromText"))->setText(from);
        options->findChild<QLineEdit *>(QStringLiteral("ToText"))->setText(to);
    }
    QList<int> printedNumbers() const
    {
        QList<RecordedText> texts;
        // Only the latest run is read. Its pages are joined so lines split across pages are still
        // counted.
        for (const auto &page : ui.reports.runs.constLast().pages)
            texts += page;
        return numbersOf(listLines(texts));
    }

    // Declared before services and options, which are filled from it in SetUp.
    test::UiFixture ui;
    UiServices services;
    DrawingFileState *state = nullptr;
    std::unique_ptr<TPrintOptions> options;
};

TEST_F(PrintDrawingListTest, RunsTheChosenRangeThroughTheReportRunner)
{
    printDrawingList(nullptr, services, *state, *options);
    ASSERT_EQ(ui.reports.runs.size(), 1);
    EXPECT_EQ(ui.reports.runs[0].name, QStringLiteral("Drawing List"));
    EXPECT_EQ(printedNumbers(), span(1, 12));

    // A leading space in To is accepted, as the parser test shows.
    chooseRange(QStringLiteral("4"), QStringLiteral(" 6"));
    printDrawingList(nullptr, services, *state, *options);
    ASSERT_EQ(ui.reports.runs.size(), 2);
    EXPECT_EQ(printedNumbers(), span(4, 6));

    chooseRange(QStringLiteral("9"), QStringLiteral("3"));
    // An inverted range still runs the report, with one page and no lines, and shows no message.
    printDrawingList(nullptr, services, *state, *options);
    ASSERT_EQ(ui.reports.runs.size(), 3);
    EXPECT_TRUE(printedNumbers().isEmpty());
    EXPECT_EQ(ui.reports.runs[2].pages.size(), 1);
    EXPECT_TRUE(ui.dialogs.shown.isEmpty());
}

TEST_F(PrintDrawingListTest, AFromOrToThatIsNoWholeNumberIsExplainedAndNothingRuns)
{
    const std::pair<const char *, const char *> cases[] = {{"a", "5"}, {"1", ""}, {"2,5", "9"}};
    for (const auto &[from, to] : cases) {
        chooseRange(QString::fromLatin1(from), QString::fromLatin1(to));
        // "2,5" is rejected like a letter; each bad case shows its own message.
        printDrawingList(nullptr, services, *state, *options);
    }
    EXPECT_EQ(ui.dialogs.messages(), QStringList(3, QStringLiteral("From and To must be whole numbers.")));
    // Nothing reaches the report runner when the range text fails.
    EXPECT_TRUE(ui.reports.runs.isEmpty());
}

} // namespace
} // namespace tallyvane
