// Drawing search: the search over small drawing files, its report recorded
// with fixed text widths, and the window as Edit > Search Drawings opens it.

#include "history/drawing_search.h"
#include "history/search_form.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "lottery/game_catalog.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/recording_canvas.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

// Tolerance for comparing computed inch positions.
constexpr double Eps = 1e-9;

QList<Drawing> drawings(const QList<QStringList> &values)
{
    QList<Drawing> list;
    // Drawing d (0-based) falls on 1 January plus d days, so the 1-based drawing n is on January
    // n, which is what line(n, ...) expects.
    for (qsizetype d = 0; d < values.size(); ++d)
        list.append({QDate(2024, 1, 1).addDays(d), values[d]});
    return list;
}

// Ten 6/49 drawings on 01/01/2024 .. 01/10/2024: 05 and 12 are both in
// drawings 1, 3, 6 and 9 (in 3 the 12 comes first); 05 alone in 2, 12 alone in 5.
QList<Drawing> lottoDrawings()
{
    return drawings({
        {"05", "12", "20", "30", "40", "45"},
        {"01", "05", "07", "09", "11", "13"},
        {"12", "14", "16", "18", "22", "05"},
        {"02", "03", "04", "06", "08", "10"},
        {"12", "15", "17", "19", "21", "23"},
        {"05", "06", "07", "08", "09", "12"},
        {"01", "02", "03", "04", "06", "07"},
        {"11", "13", "15", "17", "19", "21"},
        {"05", "12", "13", "14", "15", "16"},
        {"20", "21", "22", "23", "24", "25"},
    });
}

// Powerball: five numbers and the Powerball; 07 drawn as the Powerball in
// drawings 1 and 3, as a regular number in 2 and 3.
TLottoInfo powerball()
{
    TLottoInfo info = test::lottoGame(6, 69, 1, 26);
    info.GameType = 8;
    info.Description = QStringLiteral("Powerball");
    return info;
}
QList<Drawing> powerballDrawings()
{
    return drawings({
        {"01", "02", "03", "04", "05", "07"},
        {"07", "10", "20", "30", "40", "11"},
        {"07", "11", "12", "13", "14", "07"},
    });
}

// A five-card game; drawing 3 has an empty fourth card.
TLottoInfo quinto()
{
    TLottoInfo info = test::lottoGame(5, 52);
    info.GameType = int16_t(kGameTypeQuinto);
    info.Description = QStringLiteral("Quinto");
    return info;
}
QList<Drawing> quintoDrawings()
{
    return drawings({
        {"AS", "10H", "KD", "2C", "QH"},
        {"KS", "AH", "3D", "4C", "5H"},
        {"10H", "JS", "AS", "", "QD"},
    });
}

QString line(int day, const char *hits)
{
    // Builds an expected result line: the date as MM/dd/yyyy, two spaces, then the hits text. For
    // example, line(3, "12 05 ") is "01/03/2024  12 05 ".
    return QDate(2024, 1, day).toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  ")
        + QString::fromLatin1(hits);
}

class DrawingSearchTest : public testing::Test {
protected:
    DrawingFileState &open(const QString &code, const TLottoInfo &info, const QList<Drawing> &list)
    {
        test::makeDrawingFile(dir_.path(), code, info, list);
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(tableFileName(code), OpenPath::StartUp);
        EXPECT_TRUE(result.opened) << result.error.toStdString();
        return *state_;
    }
    QStringList search(const QStringList &numbers, int minimum, DrawingRange range, bool bonus = false)
    {
        // Fields in DrawingSearch order: numbers, minimum, bonus, range. Bonus defaults to false.
        return searchDrawings(*state_->table(), state_->lottoInfo(), DrawingSearch{numbers, minimum, bonus, range});
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
};

TEST_F(DrawingSearchTest, ListsTheDrawingsThatReachTheMinimumWithTheirHitsInFieldOrder)
{
    open(QStringLiteral("L649"), test::lottoGame(6, 49), lottoDrawings());
    // Moved off the first row so it can be shown afterwards that searching leaves the table where
    // it was.
    state_->table()->goToPosition(4);
    const QStringList fiveTwelve{"05", "12"};
    // In drawing 3 the 12 is listed before the 05 because hits follow the drawing's field order,
    // not the search order.
    const QList<QString> bothOf = {line(1, "05 12 "), line(3, "12 05 "), line(6, "05 12 "), line(9, "05 12 ")};
    const struct {
        const char *what;
        QStringList numbers;
        int minimum;
        DrawingRange range;
        QStringList lines;
    } cases[] = {
        {"both numbers", fiveTwelve, 2, {1, 10}, bothOf},
        {"search order does not matter", {"12", "05"}, 2, {1, 10}, bothOf},
        {"either number",
         fiveTwelve,
         1,
         {1, 10},
         {line(1, "05 12 "), line(2, "05 "), line(3, "12 05 "), line(5, "12 "), line(6, "05 12 "),
          line(9, "05 12 ")}},
        {"a number entered twice counts twice",
         {"05", "05"},
         2,
         {1, 10},
         {line(1, "05 05 "), line(2, "05 05 "), line(3, "05 05 "), line(6, "05 05 "), line(9, "05 05 ")}},
        {"minimum above the count of numbers", fiveTwelve, 3, {1, 10}, {}},
        {"one-digit text is no two-digit number", {"5", "12"}, 2, {1, 10}, {}},
        {"no numbers", {}, 1, {1, 10}, {}},
        {"part of the file", fiveTwelve, 2, {3, 6}, {line(3, "12 05 "), line(6, "05 12 ")}},
        {"a single drawing", fiveTwelve, 2, {6, 6}, {line(6, "05 12 ")}},
        {"From below 1", fiveTwelve, 2, {-3, 2}, {line(1, "05 12 ")}},
        {"To beyond the last drawing", fiveTwelve, 2, {7, 400}, {line(9, "05 12 ")}},
        {"From after To", fiveTwelve, 2, {7, 3}, {}},
        {"From after the last drawing", fiveTwelve, 1, {11, 20}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(c.numbers, c.minimum, c.range), c.lines);
    }
    // Rows are read in place.
    EXPECT_EQ(state_->table()->position(), 4);
}

TEST_F(DrawingSearchTest, BonusFieldsCountOnlyWhenIncluded)
{
    open(QStringLiteral("PB545"), powerball(), powerballDrawings());
    const QStringList seven{"07"};
    // Without bonus, the Powerball field is skipped, so drawing 1's 07 is not found; drawings 2
    // and 3 match through a regular field.
    EXPECT_EQ(search(seven, 1, {1, 3}), (QStringList{line(2, "07 "), line(3, "07 ")}));
    // With bonus, drawing 1 matches through its Powerball and drawing 3 lists 07 for both fields.
    EXPECT_EQ(search(seven, 1, {1, 3}, true), (QStringList{line(1, "07 "), line(2, "07 "), line(3, "07 07 ")}));
    // One number drawn in two fields makes two hits.
    EXPECT_EQ(search(seven, 2, {1, 3}, true), QStringList{line(3, "07 07 ")});
}

TEST_F(DrawingSearchTest, CardsMatchWithoutTheirPaddingAndDigitsCountInEveryField)
{
    open(QStringLiteral("WAD"), quinto(), quintoDrawings());
    const DbfTable &cards = *state_->table();
    // Card fields are three wide, so the stored "AS" is padded with a space, as the raw read
    // shows.
    ASSERT_EQ(cards.fieldWidth(QStringLiteral("P1")), 3);
    EXPECT_EQ(cards.rawFieldAt(1, cards.fieldIndex(QStringLiteral("P1"))), QByteArrayView("AS "));
    // "AS" still matches the padded "AS ", so comparison ignores the padding.
    EXPECT_EQ(search({"AS"}, 1, {1, 3}), (QStringList{line(1, "AS "), line(3, "AS ")}));
    EXPECT_EQ(search({"AS", "10H"}, 2, {1, 3}), (QStringList{line(1, "AS 10H "), line(3, "10H AS ")}));
    // The empty fourth card of drawing 3 matches nothing, not even a blank number.
    EXPECT_TRUE(search({" ", ""}, 1, {1, 3}).isEmpty());

    // A digit drawn three times is three hits of one search number.
    open(QStringLiteral("P3"), test::lottoGame(3, 9), drawings({{"5", "5", "5"}, {"1", "5", "9"}, {"2", "3", ""}}));
    // The new open replaces the Quinto state, and P1 here is one character wide.
    ASSERT_EQ(state_->table()->fieldWidth(QStringLiteral("P1")), 1);
    // Drawing 1 gives three hits from one search number and meets a minimum of 2; drawing 2 has
    // only one.
    EXPECT_EQ(search({"5"}, 2, {1, 3}), QStringList{line(1, "5 5 5 ")});
    EXPECT_EQ(search({"5"}, 1, {1, 3}), (QStringList{line(1, "5 5 5 "), line(2, "5 ")}));
}

TEST(SearchTexts, NumbersLabelsAndTitle)
{
    const std::pair<const char *, const char *> boxes[] = {
        {"05", "05"}, {"as", "AS"}, {" 10h ", "10H"}, {"abcd", "ABC"}, {"   ", ""}, {"", ""},
    };
    for (const auto &[typed, number] : boxes)
        EXPECT_EQ(searchNumberOf(QString::fromLatin1(typed)), QString::fromLatin1(number)) << typed;
    // Each number is followed by a space, so the text ends in a space and with no numbers is the
    // label alone.
    EXPECT_EQ(searchNumbersText({"05", "12"}), QStringLiteral("Search Numbers: 05 12 "));
    EXPECT_EQ(searchNumbersText({}), QStringLiteral("Search Numbers: "));
    EXPECT_EQ(searchDrawingsText({1, 10}), QStringLiteral("Drawings: 1 to 10"));
    EXPECT_EQ(searchListTitle(QStringLiteral("Florida Lotto"), QStringLiteral("Drawings: 4 to 9")),
              QStringLiteral("Florida Lotto Search List (Drawings: 4 to 9)"));
}

// ------------------------------------------------------------------ report

class SearchListReportTest : public testing::Test {
protected:
    RecordingCanvas &record(const TLottoInfo &info, const QStringList &lines)
    {
        // Fixed header texts and a fixed date, so each test varies only the game and the lines.
        const Report report = searchListReport(info, QStringLiteral("Search Numbers: 05 12 "),
                                               QStringLiteral("Drawings: 1 to 10"), lines, QDate(2024, 3, 1));
        EXPECT_EQ(report.name, QStringLiteral("Search List"));
        // With FixedTextMeasurer, positions do not depend on installed fonts.
        EXPECT_TRUE(canvas_.run(report));
        return canvas_;
    }
    // The placed text `text` of `page`; fails when there is none.
    RecordedText find(int page, const QString &text) const
    {
        for (const RecordedText &t : canvas_.page(page))
            if (t.text == text)
                return t;
        // Records a failure but returns an empty text so the test can go on checking.
        ADD_FAILURE() << "no " << text.toStdString() << " on page " << page;
        return {};
    }
    QList<RecordedText> body(int page) const
    {
        // Only the body lines made by numbered() start with "line ", so the header is left out.
        QList<RecordedText> lines;
        for (const RecordedText &t : canvas_.page(page))
            if (t.text.startsWith(QLatin1String("line ")))
                lines << t;
        return lines;
    }
    static QStringList numbered(int count)
    {
        QStringList lines;
        for (int n = 1; n <= count; ++n)
            lines << QStringLiteral("line %1").arg(n);
        return lines;
    }

    FixedTextMeasurer measurer_;
    RecordingCanvas canvas_{measurer_};
};

TEST_F(SearchListReportTest, HeaderCarriesTheNumbersLineAndTitleOnEveryPage)
{
    // Six numbers: two columns.
    record(test::lottoGame(6, 49), numbered(100));
    ASSERT_EQ(canvas_.pageCount(), 2);
    double bodyTop = 0;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(find(page, QStringLiteral("Page %1").arg(page)).font.size, 12);
        const RecordedText numbers = find(page, QStringLiteral("Search Numbers: 05 12 "));
        EXPECT_EQ(numbers.font, (ReportFont{QStringLiteral("Times New Roman"), 10, true, false}));
        EXPECT_EQ(numbers.align, ReportCanvas::Align::Left);
        EXPECT_NEAR(numbers.x, 0.5, Eps);
        // Under the two standard lines and the empty line.
        EXPECT_NEAR(numbers.y, 0.5 + 3 * 0.2, Eps);
        const RecordedText title = find(page, QStringLiteral("Test Lotto Search List (Drawings: 1 to 10)"));
        EXPECT_EQ(title.font, (ReportFont{QStringLiteral("Times New Roman"), 12, true, true}));
        EXPECT_EQ(title.align, ReportCanvas::Align::Center);
        EXPECT_NEAR(title.x, 4.25, Eps);
        // An empty 12-point line between them.
        EXPECT_NEAR(title.y, numbers.y + 10 * 1.2 / 72 + 0.2, Eps);
        // The body begins at the same height on every page, under the title
        // and not above 1.5 inches.
        const QList<RecordedText> lines = body(page);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_GE(lines[0].y, 1.5);
        EXPECT_GE(lines[0].y, title.y + 0.2 - Eps);
        if (page == 1)
            bodyTop = lines[0].y;
        EXPECT_NEAR(lines[0].y, bodyTop, Eps);
        EXPECT_EQ(lines[0].font, (ReportFont{QStringLiteral("Times New Roman"), 12, false, false}));
    }
    // Every line once, in order, filling page 1 before page 2.
    QStringList printed;
    for (int page = 1; page <= 2; ++page)
        for (const RecordedText &t : body(page))
            printed << t.text;
    EXPECT_EQ(printed, numbered(100));
    // Lines fit from the body top down to the 0.5-inch bottom margin at 0.2 each: a top of 1.5
    // gives 9.0 / 0.2 = 45. Eps keeps a quotient just under a whole number, like 44.9999999, from
    // rounding down.
    const int perColumn = int((11.0 - 0.5 - bodyTop) / 0.2 + Eps);
    // Page 1 is full in both columns before anything goes to page 2.
    EXPECT_EQ(body(1).size(), 2 * perColumn);
}

TEST_F(SearchListReportTest, ColumnsFollowTheNumbersDrawn)
{
    // The same column bounds as the drawing list: 3 to 4 numbers give three columns, 5 to 8 give
    // two, and 9 or more give one.
    const std::pair<int, int> games[] = {{3, 3}, {4, 3}, {6, 2}, {8, 2}, {9, 1}, {20, 1}};
    for (const auto &[numbers, columns] : games) {
        SCOPED_TRACE(numbers);
        record(test::lottoGame(numbers, 80), numbered(150));
        const QList<RecordedText> lines = body(1);
        QList<double> lefts;
        for (const RecordedText &t : lines)
            if (!lefts.contains(t.x))
                lefts << t.x;
        ASSERT_EQ(lefts.size(), columns);
        // Equal columns half an inch apart between the margins; each starts at the body top.
        const double width = (7.5 - 0.5 * (columns - 1)) / columns;
        // Dividing evenly relies on page 1 being full, so column c begins at index c * perColumn.
        const int perColumn = int(lines.size() / columns);
        for (int c = 0; c < columns; ++c) {
            EXPECT_NEAR(lefts[c], 0.5 + c * (width + 0.5), Eps);
            EXPECT_NEAR(lines[c * perColumn].x, lefts[c], Eps);
            EXPECT_NEAR(lines[c * perColumn].y, lines[0].y, Eps);
        }
    }
    // No lines: the header alone on one page.
    record(test::lottoGame(6, 49), {});
    EXPECT_EQ(canvas_.pageCount(), 1);
    EXPECT_TRUE(body(1).isEmpty());
}

// ------------------------------------------------------------------ window

// Closes a window titled "Search Drawings" that opens while it lives.
class SearchWindowWatch {
public:
    SearchWindowWatch()
    {
        // Polls every 10 ms for the active modal widget. The timer fires only while an event loop
        // runs, such as a modal dialog's own loop.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->windowTitle() == QStringLiteral("Search Drawings")) {
                opened_ = true;
                // Closing lets the blocking call that opened the window return, so the test does
                // not hang.
                modal->close();
            }
        });
        timer_.start(10);
    }
    bool opened() const { return opened_; }

private:
    // Owned by the watch, so the polling stops when the watch is destroyed.
    QTimer timer_;
    bool opened_ = false;
};

class SearchWindowTest : public test::MainWindowTest {
protected:
    void openFile(const QString &code, const TLottoInfo &info, const QList<Drawing> &list)
    {
        test::makeDrawingFile(dataDir(), code, info, list);
        start({tableFileName(code)});
        // A fatal assertion in a helper returns only from the helper; the test that called it
        // continues.
        ASSERT_TRUE(form_->state().isOpen());
    }

    // Edit > Search Drawings: `choose` acts in the range chooser before its
    // OK; `act` in the search window, which is closed afterwards.
    void searchDrawings(const std::function<void(QWidget *)> &choose, const std::function<void(QDialog &)> &act)
    {
        // Both handlers are registered before the click, because the click blocks inside the
        // dialogs' modal loops. The options dialog comes first and is always confirmed with OK.
        test::whenModal(QStringLiteral("Search Drawings Options"), [choose](QWidget *options) {
            if (choose)
                choose(options);
            child<QPushButton>(options, "OKBtn")->click();
        });
        test::whenModal(QStringLiteral("Search Drawings"), [act](QWidget *window) {
            auto &dialog = *qobject_cast<QDialog *>(window);
            // Focus is checked through the window's focus widget, which does not
            // depend on the window manager making the window active in time.
            // Leaving a box reformats it only in the active window: under load
            // the options dialog just closed may still hold the activation.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Closing afterwards ends the search window's modal loop and lets the menu click
            // return.
            act(dialog);
            dialog.close();
        });
        form_->SearchDrawings1Click();
    }
    static std::function<void(QWidget *)> range(const char *from, const char *to)
    {
        // Range is clicked before the boxes are filled, since the boxes are enabled only in that
        // mode.
        return [from, to](QWidget *options) {
            child<QRadioButton>(options, "RangeButton")->click();
            child<QLineEdit>(options, "FromText")->setText(QString::fromLatin1(from));
            child<QLineEdit>(options, "ToText")->setText(QString::fromLatin1(to));
        };
    }

    static QLineEdit *box(QDialog &dialog, int n)
    {
        // Box 7 alone is named with a capital "S7"; the others are "s1", "s2" and so on. The test
        // below checks that no "s7" exists.
        return child<QLineEdit>(&dialog, n == 7 ? "S7" : qPrintable(QStringLiteral("s%1").arg(n)));
    }
    static void click(QDialog &dialog, const char *name) { child<QPushButton>(&dialog, name)->click(); }
    static bool showing(QDialog &dialog, const char *page) { return child<QWidget>(&dialog, page)->isVisible(); }
    static QStringList listed(QDialog &dialog)
    {
        QStringList lines;
        auto *list = child<QListWidget>(&dialog, "ListBox1");
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    static QString label(QDialog &dialog, const char *name) { return child<QLabel>(&dialog, name)->text(); }
};

TEST_F(SearchWindowTest, TypedNumbersFindTheirDrawingsAndThePlayerCanGoBackAndPrint)
{
    openFile(QStringLiteral("L649"), test::lottoGame(6, 49), lottoDrawings());
    bool searched = false;
    // No choose action, so the options are confirmed with their default All range of 1..10.
    searchDrawings(nullptr, [&](QDialog &dialog) {
        searched = true;
        EXPECT_EQ(dialog.size(), QSize(355, 262));
        EXPECT_TRUE(showing(dialog, "SearchPage"));
        EXPECT_FALSE(showing(dialog, "ResultsPage"));
        EXPECT_FALSE(child<QCheckBox>(&dialog, "IncludeBonus")->isVisible());
        auto *minimum = child<SpinEdit>(&dialog, "SpinEdit1");
        EXPECT_EQ(minimum->value(), 3);
        EXPECT_EQ(minimum->minimum(), 1);
        // The minimum starts at 3 and runs from 1 to 22.
        EXPECT_EQ(minimum->maximum(), 22);
        EXPECT_FALSE(child<QPushButton>(&dialog, "PreviousBtn")->isEnabled());
        EXPECT_EQ(child<QPushButton>(&dialog, "BitBtn1")->text(), QStringLiteral("&Close"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("s7")), nullptr);
        for (int n = 1; n <= 35; ++n)
            ASSERT_NE(box(dialog, n), nullptr) << n;

        // "5" typed and left becomes "05"; a full box moves on to the next.
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 1));
        QTest::keyClicks(box(dialog, 1), QStringLiteral("5"));
        // One digit does not fill the two-character box, so focus stays.
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 1));
        QTest::keyClick(box(dialog, 1), Qt::Key_Tab);
        EXPECT_EQ(box(dialog, 1)->text(), QStringLiteral("05"));
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 2));
        // Two characters fill the box and move focus on at once.
        QTest::keyClicks(box(dialog, 2), QStringLiteral("12"));
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 3));
        // The last box moves on to the minimum.
        box(dialog, 35)->setFocus();
        QTest::keyClicks(box(dialog, 35), QStringLiteral("49"));
        EXPECT_EQ(dialog.focusWidget(), minimum);
        // Cleared so 49 is not searched, and the minimum is lowered to the two numbers kept.
        box(dialog, 35)->clear();
        minimum->setValue(2);

        click(dialog, "NextBtn");
        EXPECT_TRUE(showing(dialog, "ResultsPage"));
        EXPECT_EQ(listed(dialog),
                  (QStringList{line(1, "05 12 "), line(3, "12 05 "), line(6, "05 12 "), line(9, "05 12 ")}));
        EXPECT_EQ(label(dialog, "NumbersLabel"), QStringLiteral("Search Numbers: 05 12 "));
        EXPECT_EQ(label(dialog, "DrawingsLabel"), QStringLiteral("Drawings: 1 to 10"));
        EXPECT_TRUE(child<QPushButton>(&dialog, "PreviousBtn")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(&dialog, "NextBtn")->isEnabled());
        auto *list = child<QListWidget>(&dialog, "ListBox1");
        // The column must fit the longest line plus one more character.
        const int widest = list->fontMetrics().horizontalAdvance(line(1, "05 12 ") + QLatin1Char('X'));
        EXPECT_GE(list->sizeHintForColumn(0), widest);

        click(dialog, "PrintButton");
        // Printing goes through the fixture's report runner, which records the pages instead of
        // printing them.
        ASSERT_EQ(fixture_.reports.runs.size(), 1);
        QStringList printed;
        for (const RecordedText &t : fixture_.reports.runs[0].pages.value(0))
            printed << t.text;
        EXPECT_TRUE(printed.contains(QStringLiteral("Search Numbers: 05 12 ")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Test Lotto Search List (Drawings: 1 to 10)")));
        EXPECT_TRUE(printed.contains(line(3, "12 05 ")));

        click(dialog, "PreviousBtn");
        EXPECT_TRUE(showing(dialog, "SearchPage"));
        EXPECT_FALSE(child<QPushButton>(&dialog, "PreviousBtn")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(&dialog, "NextBtn")->isEnabled());
        // Going back keeps the numbers already typed.
        EXPECT_EQ(box(dialog, 1)->text(), QStringLiteral("05"));
        EXPECT_EQ(box(dialog, 2)->text(), QStringLiteral("12"));

        // A second search from the kept numbers with another minimum.
        minimum->setValue(1);
        click(dialog, "NextBtn");
        // The six lines of the "either number" search case.
        EXPECT_EQ(listed(dialog).size(), 6);

        // BitBtn2 sends help topic 132, the same topic the boxes carry.
        click(dialog, "BitBtn2");
        EXPECT_EQ(fixture_.help.requests.value(0).topic, 132);
        EXPECT_EQ(helpTopicFor(box(dialog, 9)), 132);
    });
    // Shows that the search window really opened and the action ran.
    EXPECT_TRUE(searched);
    EXPECT_EQ(fixture_.reports.runs.value(0).name, QStringLiteral("Search List"));
    EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
    // Closing the window stores its position in the settings.
    EXPECT_FALSE(fixture_.settings.value(QStringLiteral("TSearchForm/Left")).isEmpty());
}

TEST_F(SearchWindowTest, TheChosenRangeIsSearchedAndALoneDrawingShowsItsResults)
{
    openFile(QStringLiteral("L649"), test::lottoGame(6, 49), lottoDrawings());
    const struct {
        const char *from;
        const char *to;
        const char *drawings;
        QStringList lines;
    } cases[] = {
        {"3", " 6", "Drawings: 3 to 6", {line(3, "12 05 "), line(6, "05 12 ")}},
        {"6", "6", "Drawings: 6 to 6", {line(6, "05 12 ")}},
        {"4", "4", "Drawings: 4 to 4", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drawings);
        bool searched = false;
        searchDrawings(range(c.from, c.to), [&](QDialog &dialog) {
            searched = true;
            box(dialog, 1)->setText(QStringLiteral("05"));
            box(dialog, 2)->setText(QStringLiteral("12"));
            child<SpinEdit>(&dialog, "SpinEdit1")->setValue(2);
            click(dialog, "NextBtn");
            EXPECT_TRUE(showing(dialog, "ResultsPage"));
            EXPECT_EQ(label(dialog, "DrawingsLabel"), QString::fromLatin1(c.drawings));
            EXPECT_EQ(listed(dialog), c.lines);
        });
        EXPECT_TRUE(searched);
    }
}

TEST_F(SearchWindowTest, FromOrToThatIsNoWholeNumberIsExplainedAndNoSearchOpens)
{
    openFile(QStringLiteral("L649"), test::lottoGame(6, 49), lottoDrawings());
    const std::pair<const char *, const char *> cases[] = {{"a", "5"}, {"1", ""}, {"2.5", "9"}};
    for (const auto &[from, to] : cases) {
        // A fresh watch on each pass, so opened() reports only that pass.
        const SearchWindowWatch watch;
        test::whenModal(QStringLiteral("Search Drawings Options"), [from, to](QWidget *options) {
            range(from, to)(options);
            child<QPushButton>(options, "OKBtn")->click();
        });
        form_->SearchDrawings1Click();
        // A bad range shows its message and never opens the search window.
        EXPECT_FALSE(watch.opened()) << from << ".." << to;
    }
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList(3, QStringLiteral("From and To must be whole numbers.")));
}

TEST_F(SearchWindowTest, PowerballIsSearchedOnlyWithIncludeBonus)
{
    openFile(QStringLiteral("PB545"), powerball(), powerballDrawings());
    searchDrawings(nullptr, [](QDialog &dialog) {
        auto *includeBonus = child<QCheckBox>(&dialog, "IncludeBonus");
        EXPECT_TRUE(includeBonus->isVisible());
        EXPECT_FALSE(includeBonus->isChecked());
        EXPECT_EQ(includeBonus->text(), QStringLiteral("Include Bonus Numbers in Search"));
        auto *minimum = child<SpinEdit>(&dialog, "SpinEdit1");
        minimum->setValue(1);
        // Enter searches at once; the box being typed in gets its zero first.
        QTest::keyClicks(box(dialog, 1), QStringLiteral("7"));
        QTest::keyClick(box(dialog, 1), Qt::Key_Return);
        EXPECT_EQ(box(dialog, 1)->text(), QStringLiteral("07"));
        EXPECT_EQ(listed(dialog), (QStringList{line(2, "07 "), line(3, "07 ")}));

        // Going back and ticking the box, then searching again, now counts the Powerball field.
        click(dialog, "PreviousBtn");
        includeBonus->setChecked(true);
        click(dialog, "NextBtn");
        EXPECT_EQ(listed(dialog), (QStringList{line(1, "07 "), line(2, "07 "), line(3, "07 07 ")}));
    });
}

TEST_F(SearchWindowTest, CardsAreTypedInEitherCaseAndKeepTheirText)
{
    openFile(QStringLiteral("WAD"), quinto(), quintoDrawings());
    searchDrawings(nullptr, [](QDialog &dialog) {
        // Three-character boxes: "as" neither moves on nor gets a zero.
        QTest::keyClicks(box(dialog, 1), QStringLiteral("as"));
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 1));
        // Leaving the box keeps the lower-case text as typed; it is upper-cased only for the
        // search.
        QTest::keyClick(box(dialog, 1), Qt::Key_Tab);
        EXPECT_EQ(box(dialog, 1)->text(), QStringLiteral("as"));
        // Three characters fill a card box and move focus on.
        QTest::keyClicks(box(dialog, 2), QStringLiteral("10h"));
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 3));
        child<SpinEdit>(&dialog, "SpinEdit1")->setValue(1);
        click(dialog, "NextBtn");
        // The label and the hits show the upper-cased search numbers.
        EXPECT_EQ(label(dialog, "NumbersLabel"), QStringLiteral("Search Numbers: AS 10H "));
        EXPECT_EQ(listed(dialog), (QStringList{line(1, "AS 10H "), line(3, "10H AS ")}));
        // Esc closes the window as Close does.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        // The helper's close() afterwards acts on a window that is already hidden.
        EXPECT_FALSE(dialog.isVisible());
    });
}

} // namespace
} // namespace tallyvane
