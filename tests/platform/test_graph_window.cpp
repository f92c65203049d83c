// The graph window: reading the graph table, what the chart shows, moving
// along the categories, the views, copying and printing (offscreen).

#include "platform/dbf_table.h"
#include "platform/graph_window.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QAbstractBarSeries>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <functional>
#include <optional>

namespace tallyvane {
namespace {

using Values = QList<std::optional<double>>;

// A graph table: a number, a date (stored out of date order, so the
// physical order shows) and two value fields with blanks; one deleted record.
QString makeGraphTable(const QString &folder)
{
    const QString path = folder + QStringLiteral("/TEMP.DBT");
    DbfTable::create(path, {{QStringLiteral("NUMBER"), 'C', 4},
                            {QStringLiteral("DRAWDATE"), 'D', 8},
                            {QStringLiteral("HOT"), 'N', 3},
                            {QStringLiteral("COLD"), 'N', 5, 1}});
    DbfTable table;
    table.open(path, DbfTable::OpenMode::Exclusive);
    const struct {
        const char *number;
        QDate date;
        const char *hot;
        const char *cold;
    } rows[] = {
        {" 7", QDate(2024, 3, 1), "12", ""},
        {"gone", QDate(2024, 2, 1), "99", "99"},
        {"", QDate(), "", "3"},
        {"12 ", QDate(2024, 1, 5), "0", "5.5"},
    };
    for (const auto &row : rows) {
        table.appendBlank();
        table.setFieldText(QStringLiteral("NUMBER"), QString::fromLatin1(row.number));
        if (row.date.isValid())
            table.setDate(QStringLiteral("DRAWDATE"), row.date);
        table.setFieldText(QStringLiteral("HOT"), QString::fromLatin1(row.hot));
        table.setFieldText(QStringLiteral("COLD"), QString::fromLatin1(row.cold));
        table.post();
    }
    table.goToRecord(2);
    table.deleteCurrent();
    table.close();
    return path;
}

GraphDesign tableDesign(const QString &categoryField)
{
    GraphDesign design;
    design.categoryField = categoryField;
    design.series = {{QStringLiteral("HOT"), QStringLiteral("Hot"), Qt::red},
                     {QStringLiteral("COLD"), QStringLiteral("Cold"), Qt::blue}};
    return design;
}

TEST(GraphTable, OneCategoryPerRecordInFileOrderWithBlankValues)
{
    QTemporaryDir folder;
    const QString path = makeGraphTable(folder.path());
    const struct {
        const char *field;
        QStringList categories;
    } cases[] = {
        {"", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"NUMBER", {QStringLiteral("7"), QString(), QStringLiteral("12")}},
        {"DRAWDATE", {QStringLiteral("03/01/2024"), QString(), QStringLiteral("01/05/2024")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const GraphData data = readGraphTable(path, tableDesign(QString::fromLatin1(c.field)));
        EXPECT_EQ(data.categories, c.categories);
        ASSERT_EQ(data.values.size(), 2);
        EXPECT_EQ(data.values[0], (Values{12.0, std::nullopt, 0.0}));
        EXPECT_EQ(data.values[1], (Values{std::nullopt, 3.0, 5.5}));
    }
}

TEST(GraphTable, MissingFieldsAndFilesAreErrorsNamingTheFile)
{
    QTemporaryDir folder;
    const QString path = makeGraphTable(folder.path());
    GraphDesign missingSeries = tableDesign(QString());
    missingSeries.series.append({QStringLiteral("WARM"), QStringLiteral("Warm"), QColor()});
    // Fields of the wrong kind, as a foreign file left in the folder has them.
    GraphDesign textSeries = tableDesign(QString());
    textSeries.series.append({QStringLiteral("NUMBER"), QStringLiteral("Number"), QColor()});
    const struct {
        QString path;
        GraphDesign design;
    } cases[] = {
        {path, missingSeries},
        {path, tableDesign(QStringLiteral("NAME"))},
        {path, textSeries},
        {path, tableDesign(QStringLiteral("HOT"))},
        {folder.filePath(QStringLiteral("NONE.DBT")), tableDesign(QString())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            readGraphTable(c.path, c.design);
            ADD_FAILURE() << "no error";
        } catch (const TableError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(c.path))) << error.what();
        }
    }
}

// Numbers 1..n with a "Frequency" series of value = number, and a second
// series blank at every third number.
GraphData numberData(int n)
{
    GraphData data;
    data.values.resize(2);
    for (int i = 1; i <= n; ++i) {
        data.categories.append(QString::number(i));
        data.values[0].append(double(i));
        data.values[1].append(i % 3 == 0 ? std::nullopt : std::optional<double>(2));
    }
    return data;
}

GraphDesign numberDesign(int shown = 0, int first = 0)
{
    GraphDesign design;
    design.objectName = QStringLiteral("GraphForm");
    design.caption = QStringLiteral("Frequency Graph");
    design.title = QStringLiteral("Frequency Graph (Test Lotto)");
    design.xTitle = QStringLiteral("Lottery Numbers");
    design.yTitle = QStringLiteral("Number Frequency");
    design.series = {{QStringLiteral("HOT"), QStringLiteral("HOT"), QColor(Qt::red)},
                     {QStringLiteral("COLD"), QStringLiteral("COLD"), QColor()}};
    design.categoriesShown = shown;
    design.firstCategory = first;
    return design;
}

QChart *chartOf(TGraphWindow &window)
{
    return window.findChild<QChartView *>(QStringLiteral("GraphWindow1"))->chart();
}

QCategoryAxis *categoryAxis(QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes())
        if (auto *categories = qobject_cast<QCategoryAxis *>(axis))
            return categories;
    return nullptr;
}

// The labels on the category axis as the player reads them.
QStringList shownLabels(TGraphWindow &window)
{
    QStringList labels = categoryAxis(chartOf(window))->categoriesLabels();
    for (QString &label : labels)
        label.remove(QChar(0x200B));
    return labels;
}

QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list.append(QString::number(i));
    return list;
}

class GraphWindowTest : public ::testing::Test {
protected:
    test::UiFixture ui;
};

TEST_F(GraphWindowTest, ShowsTheDesignsTitlesSeriesAndCategories)
{
    TGraphWindow window(ui.services(), numberDesign(), numberData(5));
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("GraphForm"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frequency Graph"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QChart *chart = chartOf(window);
    EXPECT_EQ(chart->title(), QStringLiteral("Frequency Graph (Test Lotto)"));
    QCategoryAxis *categories = categoryAxis(chart);
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->titleText(), QStringLiteral("Lottery Numbers"));
    const QList<QAbstractAxis *> values = chart->axes(Qt::Vertical);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0]->titleText(), QStringLiteral("Number Frequency"));
    EXPECT_EQ(shownLabels(window), numbers(1, 5));

    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(chart->series()[0]);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    QBarSet *hot = bars->barSets()[0];
    QBarSet *cold = bars->barSets()[1];
    EXPECT_EQ(hot->label(), QStringLiteral("HOT"));
    EXPECT_EQ(hot->color(), QColor(Qt::red));
    EXPECT_EQ(cold->label(), QStringLiteral("COLD"));
    EXPECT_TRUE(cold->color().isValid());
    EXPECT_NE(cold->color(), hot->color());
    // A blank value is a bar of 0.
    EXPECT_EQ(cold->at(2), 0.0);
    EXPECT_EQ(hot->at(4), 5.0);
    QStringList legend;
    for (QLegendMarker *marker : chart->legend()->markers())
        legend << marker->label();
    EXPECT_EQ(legend, (QStringList{QStringLiteral("HOT"), QStringLiteral("COLD")}));
}

TEST_F(GraphWindowTest, ATableThatCannotBeReadIsReportedAndLeavesAnEmptyGraph)
{
    const QString path = ui.home.filePath(QStringLiteral("TEMP.DBT"));
    TGraphWindow window(ui.services(), numberDesign(), path);
    ASSERT_EQ(ui.dialogs.shown.size(), 1);
    EXPECT_EQ(ui.dialogs.shown[0].kind, test::ScriptedDialogs::Kind::Error);
    EXPECT_TRUE(ui.dialogs.shown[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(window.data().categories.isEmpty());
    EXPECT_EQ(window.shownCount(), 0);
    window.show();
    window.moveNext();
    window.showMore();
    window.setView(GraphView::Line);
    window.setView(GraphView::Pie);
    EXPECT_FALSE(window.picture().isNull());
}

TEST_F(GraphWindowTest, TheDesignChoosesTheCategoriesShownFirst)
{
    const struct {
        int shown;
        int first;
        int expectedFirst;
        int expectedCount;
    } cases[] = {
        {0, 0, 0, 10},   {0, 4, 0, 10},  {4, 0, 0, 4},  {4, 3, 3, 4},   {4, 8, 6, 4},
        {4, -4, 6, 4},   {4, -5, 5, 4},  {4, -1, 6, 4}, {4, -30, 0, 4}, {20, 3, 0, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " from " << c.first);
        TGraphWindow window(ui.services(), numberDesign(c.shown, c.first), numberData(10));
        window.show();
        EXPECT_EQ(window.firstShown(), c.expectedFirst);
        EXPECT_EQ(window.shownCount(), c.expectedCount);
        EXPECT_EQ(shownLabels(window), numbers(c.expectedFirst + 1, c.expectedFirst + c.expectedCount));
    }
}

// Labels that do not fit side by side are thinned to every few categories,
// evenly and each under its own place, and none is cut short; long ones
// (dates) stand on end.
TEST_F(GraphWindowTest, CrowdedCategoryLabelsAreThinnedEvenly)
{
    const GraphData numbers49 = numberData(49);
    GraphData dates = numbers49;
    for (int i = 0; i < 49; ++i)
        dates.categories[i] = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("MM/dd/yyyy"));
    const struct {
        const char *what;
        const GraphData &data;
        int width;
        bool thinned;
        int angle;
    } cases[] = {
        {"numbers", numbers49, 400, true, 0}, {"numbers", numbers49, 640, true, 0},
        {"numbers", numbers49, 960, true, 0}, {"numbers", numbers49, 1600, false, 0},
        {"dates", dates, 640, true, -90},     {"dates", dates, 1600, false, -90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << c.width);
        TGraphWindow window(ui.services(), numberDesign(), c.data);
        window.resize(c.width, 440);
        window.show();
        QCoreApplication::processEvents();
        QCategoryAxis *axis = categoryAxis(chartOf(window));
        const QStringList labels = axis->categoriesLabels();
        ASSERT_FALSE(labels.isEmpty());
        const int step = int(axis->endValue(labels[0])) + 1;
        EXPECT_EQ(step > 1, c.thinned);
        EXPECT_EQ(axis->labelsAngle(), c.angle);
        EXPECT_EQ(labels.size(), 49 / step);
        for (int k = 0; k < labels.size(); ++k) {
            const int category = step * (k + 1) - 1;
            EXPECT_EQ(labels[k], c.data.categories[category]);
            EXPECT_EQ(axis->endValue(labels[k]), category);
        }
        for (QGraphicsItem *item : window.findChild<QChartView *>()->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            if (text && text->isVisible()) {
                EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("...")))
                    << "cut short: " << text->toPlainText().toStdString();
            }
        }
    }
}

// The toolbar and the keys move along the categories and change how many
// are shown; buttons that would do nothing are disabled.
TEST_F(GraphWindowTest, ButtonsAndKeysMoveAndZoomOneCategoryAtATime)
{
    GraphDesign design = numberDesign(3, 2);
    design.hints.showAll = QStringLiteral("Show All Categories");
    TGraphWindow window(ui.services(), design, numberData(6));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto action = [&](const char *name) { return window.findChild<QAction *>(QLatin1String(name)); };
    const auto press = [&](Qt::Key key) {
        return [&window, key] { QTest::keyClick(window.findChild<QChartView *>(), key); };
    };
    const auto trigger = [&](const char *name) { return [action, name] { action(name)->trigger(); }; };
    const struct {
        const char *step;
        std::function<void()> doIt;
        int first;
        int count;
    } steps[] = {
        {"Right", press(Qt::Key_Right), 3, 3},
        {"Right at the end", press(Qt::Key_Right), 3, 3},
        {"Left", press(Qt::Key_Left), 2, 3},
        {"Home", press(Qt::Key_Home), 0, 3},
        {"Left at the start", press(Qt::Key_Left), 0, 3},
        {"End", press(Qt::Key_End), 3, 3},
        {"More at the end grows forwards", press(Qt::Key_Plus), 2, 4},
        {"Fewer", press(Qt::Key_Minus), 2, 3},
        {"FirstBtn", trigger("FirstBtn"), 0, 3},
        {"NextBtn", trigger("NextBtn"), 1, 3},
        {"MoreBtn", trigger("MoreBtn"), 1, 4},
        {"FewerBtn", trigger("FewerBtn"), 1, 3},
        {"FewerBtn", trigger("FewerBtn"), 1, 2},
        {"FewerBtn", trigger("FewerBtn"), 1, 1},
        {"Fewer than one", press(Qt::Key_Minus), 1, 1},
        {"LastBtn", trigger("LastBtn"), 5, 1},
        {"PrevBtn", trigger("PrevBtn"), 4, 1},
        {"ShowAllBtn", trigger("ShowAllBtn"), 0, 6},
        {"More than all", press(Qt::Key_Plus), 0, 6},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.doIt();
        EXPECT_EQ(window.firstShown(), s.first);
        EXPECT_EQ(window.shownCount(), s.count);
        EXPECT_EQ(shownLabels(window), numbers(s.first + 1, s.first + s.count));
    }
    // Everything shown: there is nowhere to move and nothing more to show.
    for (const char *name : {"FirstBtn", "PrevBtn", "NextBtn", "LastBtn", "MoreBtn", "ShowAllBtn"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("FewerBtn")->isEnabled());
    EXPECT_TRUE(action("ShowAllBtn")->isVisible());

    // The design's hints are the buttons' tips; without a showAll hint that
    // button is hidden.
    EXPECT_EQ(action("ShowAllBtn")->toolTip(), QStringLiteral("Show All Categories"));
    EXPECT_EQ(action("FirstBtn")->toolTip(), QStringLiteral("Move To First Number"));
    TGraphWindow plain(ui.services(), numberDesign(), numberData(6));
    EXPECT_FALSE(plain.findChild<QAction *>(QStringLiteral("ShowAllBtn"))->isVisible());

    QTest::keyClick(window.findChild<QChartView *>(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GraphWindowTest, ADesignWithSeriesButtonsShowsSomeSeriesAtATime)
{
    GraphDesign design = numberDesign();
    design.seriesShown = 1;
    design.hints.firstSeries = QStringLiteral("Move To First Skip Category");
    design.hints.nextSeries = QStringLiteral("Move To Next Skip Category");
    design.hints.moreSeries = QStringLiteral("Display More Skip Categories");
    TGraphWindow window(ui.services(), design, numberData(6));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto action = [&](const char *name) { return window.findChild<QAction *>(QLatin1String(name)); };
    const auto shownSets = [&] {
        QStringList labels;
        for (QAbstractSeries *series : chartOf(window)->series())
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
                for (QBarSet *set : bars->barSets())
                    labels << set->label();
        return labels;
    };
    EXPECT_EQ(shownSets(), QStringList{"HOT"});
    EXPECT_EQ(action("NextSeriesBtn")->toolTip(), QStringLiteral("Move To Next Skip Category"));
    EXPECT_FALSE(action("PrevSeriesBtn")->isVisible()); // the design names no hint for it

    QTest::keyClick(window.findChild<QChartView *>(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window.firstSeriesShown(), 1);
    EXPECT_EQ(shownSets(), QStringList{"COLD"});
    EXPECT_FALSE(action("NextSeriesBtn")->isEnabled());
    action("MoreSeriesBtn")->trigger(); // at the last series it grows towards the front
    EXPECT_EQ(window.firstSeriesShown(), 0);
    EXPECT_EQ(shownSets(), (QStringList{"HOT", "COLD"}));
    EXPECT_FALSE(action("MoreSeriesBtn")->isEnabled());
    // The categories stay as they were.
    EXPECT_EQ(window.shownCount(), 6);

    // A design without such hints has no series buttons and shows every series.
    TGraphWindow plain(ui.services(), numberDesign(), numberData(6));
    for (const char *name : {"FirstSeriesBtn", "NextSeriesBtn", "MoreSeriesBtn"})
        EXPECT_FALSE(plain.findChild<QAction *>(QLatin1String(name))->isVisible()) << name;
    EXPECT_EQ(plain.seriesShownCount(), 2);
}

TEST_F(GraphWindowTest, EachViewDrawsItsKindOfSeries)
{
    TGraphWindow window(ui.services(), numberDesign(6, 0), numberData(9));
    window.show();
    const auto seriesType = [&] {
        const QList<QAbstractSeries *> series = chartOf(window)->series();
        return series.isEmpty() ? -1 : int(series[0]->type());
    };

    const struct {
        const char *button;
        GraphView view;
        QAbstractSeries::SeriesType type;
    } views[] = {
        {"LineBtn", GraphView::Line, QAbstractSeries::SeriesTypeLine},
        {"StackedBtn", GraphView::StackedBar, QAbstractSeries::SeriesTypeStackedBar},
        {"HorizBarBtn", GraphView::HorizontalBar, QAbstractSeries::SeriesTypeHorizontalBar},
        {"PieBtn", GraphView::Pie, QAbstractSeries::SeriesTypePie},
        {"BarBtn", GraphView::Bar, QAbstractSeries::SeriesTypeBar},
    };
    for (const auto &v : views) {
        SCOPED_TRACE(v.button);
        window.findChild<QAction *>(QLatin1String(v.button))->trigger();
        EXPECT_EQ(window.view(), v.view);
        EXPECT_EQ(seriesType(), int(v.type));
        EXPECT_TRUE(window.findChild<QAction *>(QLatin1String(v.button))->isChecked());
    }

    // Where a category has a value in one series only, the bar views stack:
    // one whole bar per category, not slivers beside empty slots.
    GraphDesign exclusive = numberDesign(6, 0);
    exclusive.oneSeriesPerCategory = true;
    TGraphWindow lists(ui.services(), exclusive, numberData(9));
    lists.show();
    EXPECT_EQ(chartOf(lists)->series().value(0)->type(), QAbstractSeries::SeriesTypeStackedBar);
    lists.setView(GraphView::HorizontalBar);
    EXPECT_EQ(chartOf(lists)->series().value(0)->type(), QAbstractSeries::SeriesTypeHorizontalStackedBar);

    // The line of a series breaks at its blanks (3 and 6): HOT is one line,
    // COLD three pieces with one entry in the legend.
    window.setView(GraphView::Line);
    QChart *chart = chartOf(window);
    QStringList pieces;
    for (QAbstractSeries *series : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        ASSERT_NE(line, nullptr);
        QStringList points;
        for (const QPointF &p : line->points())
            points << QStringLiteral("%1=%2").arg(p.x()).arg(p.y());
        pieces << line->name() + QLatin1Char(' ') + points.join(QLatin1Char(' '));
    }
    EXPECT_EQ(pieces, (QStringList{QStringLiteral("HOT 0=1 1=2 2=3 3=4 4=5 5=6"), QStringLiteral("COLD 0=2 1=2"),
                                   QStringLiteral("COLD 3=2 4=2")}));
    QCoreApplication::processEvents(); // the legend lays its markers out
    int legendEntries = 0;
    for (QLegendMarker *marker : chart->legend()->markers())
        legendEntries += marker->isVisible() ? 1 : 0;
    EXPECT_EQ(legendEntries, 2);

    // The pie: one slice per category shown, the sum of its values.
    window.moveNext();
    window.setView(GraphView::Pie);
    auto *pie = qobject_cast<QPieSeries *>(chartOf(window)->series().value(0));
    ASSERT_NE(pie, nullptr);
    QStringList slices;
    for (const QPieSlice *slice : pie->slices())
        slices << QStringLiteral("%1:%2").arg(slice->label()).arg(slice->value());
    EXPECT_EQ(slices, (QStringList{QStringLiteral("2:4"), QStringLiteral("3:3"), QStringLiteral("4:6"),
                                   QStringLiteral("5:7"), QStringLiteral("6:6"), QStringLiteral("7:9")}));
}

// A series of another size (a sum of about 200 beside counts of 0 to 6) has
// its own axis on the right in every view but the pie, so the counts keep
// the whole height of theirs.
TEST_F(GraphWindowTest, ASeriesOnItsOwnAxisLeavesTheOthersTheirScale)
{
    GraphDesign design = numberDesign();
    design.series.append(GraphSeriesDesign{QStringLiteral("SUM"), QStringLiteral("Sum"), QColor(Qt::darkGray), true});
    GraphData data = numberData(6);
    data.values.append(QList<std::optional<double>>());
    for (int i = 1; i <= 6; ++i)
        data.values.last().append(150.0 + 20 * i);
    TGraphWindow window(ui.services(), design, data);
    window.show();

    const struct {
        GraphView view;
        Qt::Alignment sumSide;
    } views[] = {{GraphView::Bar, Qt::AlignRight}, {GraphView::StackedBar, Qt::AlignRight},
                 {GraphView::Line, Qt::AlignRight}, {GraphView::HorizontalBar, Qt::AlignTop}};
    for (const auto &v : views) {
        SCOPED_TRACE(int(v.view));
        window.setView(v.view);
        QChart *chart = chartOf(window);
        QValueAxis *counts = nullptr;
        QValueAxis *sums = nullptr;
        for (QAbstractAxis *axis : chart->axes())
            if (auto *values = qobject_cast<QValueAxis *>(axis); values && !qobject_cast<QCategoryAxis *>(axis))
                (values->alignment() == v.sumSide ? sums : counts) = values;
        ASSERT_NE(counts, nullptr);
        ASSERT_NE(sums, nullptr);
        EXPECT_LT(counts->max(), 20) << "the counts keep their scale";
        EXPECT_GE(sums->max(), 270);
        EXPECT_EQ(sums->titleText(), QStringLiteral("Sum"));
        QStringList names;
        for (QAbstractSeries *series : chart->series()) {
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
                for (QBarSet *set : bars->barSets())
                    names << set->label();
            else if (series->attachedAxes().contains(sums))
                names << QStringLiteral("line ") + series->name();
        }
        EXPECT_TRUE(names.contains(QStringLiteral("line Sum"))) << names.join(u',').toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("Sum")));
    }
    // The pie sums the categories without it.
    window.setView(GraphView::Pie);
    auto *pie = qobject_cast<QPieSeries *>(chartOf(window)->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->slices().value(0)->value(), 1 + 2);
}

// 25 series (the skip counts) do not fit the chart's legend at the window's
// size: the window lists every one of them beside the chart instead.
TEST_F(GraphWindowTest, EverySeriesOfAManySeriesGraphIsInTheLegend)
{
    GraphDesign design = numberDesign();
    design.series.clear();
    GraphData data;
    data.categories = {QStringLiteral("1"), QStringLiteral("2")};
    for (int k = 0; k < 25; ++k) {
        design.series.append(GraphSeriesDesign{QStringLiteral("SKIP_%1").arg(k), QStringLiteral("Skip %1").arg(k), QColor()});
        data.values.append(QList<std::optional<double>>{double(k), 1.0});
    }
    TGraphWindow window(ui.services(), design, data);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *legend = window.findChild<QListWidget *>(QStringLiteral("GraphLegend"));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(chartOf(window)->legend()->isVisible());
    QStringList entries;
    for (int i = 0; i < legend->count(); ++i)
        entries << legend->item(i)->text();
    EXPECT_EQ(entries.size(), 25);
    EXPECT_EQ(entries.value(24), QStringLiteral("Skip 24"));
    // Each entry can be scrolled into view.
    legend->scrollToItem(legend->item(24));
    EXPECT_TRUE(legend->viewport()->rect().intersects(legend->visualItemRect(legend->item(24))));

    // The copied picture has the room to name them all too.
    window.copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_GE(copied.height(), 25 * 22);

    // A pie has no series legend; a graph of two series keeps the chart's own.
    window.setView(GraphView::Pie);
    EXPECT_FALSE(legend->isVisible());
    TGraphWindow few(ui.services(), numberDesign(), numberData(6));
    few.show();
    EXPECT_FALSE(few.findChild<QListWidget *>(QStringLiteral("GraphLegend"))->isVisible());
    EXPECT_TRUE(chartOf(few)->legend()->isVisible());
}

TEST_F(GraphWindowTest, F1OpensTheGraphsHelp)
{
    GraphDesign design = numberDesign();
    design.helpTopic = 275;
    TGraphWindow window(ui.services(), design, numberData(9));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.findChild<QChartView *>(), Qt::Key_F1);
    EXPECT_EQ(ui.help.requests, (QList<test::RecordingHelp::Request>{{ProgramHelpFile, 275}}));
}

// Shown: numbers 3 to 6; COLD is blank at 3 and 6.
TEST_F(GraphWindowTest, TheValueUnderThePointerShowsAsATip)
{
    TGraphWindow window(ui.services(), numberDesign(4, 2), numberData(9));
    window.show();
    auto *bars = qobject_cast<QBarSeries *>(chartOf(window)->series().value(0));
    ASSERT_NE(bars, nullptr);
    const struct {
        int set;
        int index;
        const char *tip;
    } cases[] = {{0, 1, "HOT 4: 4"}, {1, 0, "COLD 3: blank"}, {1, 2, "COLD 5: 2"}};
    // A tip waits a second under the pointer, then stays three seconds
    // after the pointer has left, long enough to be read.
    const auto tipAfterWait = [](const QString &tip) {
        EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == tip) << "shown at once: " << tip.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == tip; }, 5000))
            << tip.toStdString();
    };
    for (const auto &c : cases) {
        QToolTip::hideText();
        emit bars->barSets()[c.set]->hovered(true, c.index);
        tipAfterWait(QString::fromLatin1(c.tip));
        emit bars->barSets()[c.set]->hovered(false, c.index);
        EXPECT_TRUE(QToolTip::isVisible()) << "the tip outlives the pointer";
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 8000)) << "the tip goes in the end";

    // Leaving before the second is up: no tip.
    emit bars->barSets()[0]->hovered(true, 0);
    emit bars->barSets()[0]->hovered(false, 0);
    QTest::qWait(1300);
    EXPECT_FALSE(QToolTip::isVisible());

    // A line is hovered anywhere along it: the nearest category counts.
    window.setView(GraphView::Line);
    auto *cold = qobject_cast<QLineSeries *>(chartOf(window)->series().value(1));
    ASSERT_NE(cold, nullptr);
    emit cold->hovered(QPointF(1.3, 2.4), true);
    tipAfterWait(QStringLiteral("COLD 4: 2"));

    // A slice tells its category and sum.
    window.setView(GraphView::Pie);
    auto *pie = qobject_cast<QPieSeries *>(chartOf(window)->series().value(0));
    ASSERT_NE(pie, nullptr);
    QToolTip::hideText();
    emit pie->slices()[2]->hovered(true);
    tipAfterWait(QStringLiteral("5: 7"));
}

// The number of pixels of `image` close to `color`.
int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) < 30)
                ++count;
        }
    }
    return count;
}

TEST_F(GraphWindowTest, CopyAndPrintTakeTheChartsPicture)
{
    TGraphWindow window(ui.services(), numberDesign(), numberData(9));
    window.show();
    window.copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), window.findChild<QChartView *>()->size());
    EXPECT_GT(pixelsOf(copied, Qt::red), 100) << "the HOT bars";

    window.findChild<QAction *>(QStringLiteral("PrintBtn"))->trigger();
    ASSERT_EQ(ui.reports.runs.size(), 1);
    const test::RecordingReports::Run &run = ui.reports.runs[0];
    EXPECT_EQ(run.name, QStringLiteral("Frequency Graph"));
    EXPECT_EQ(run.orientation, ReportOrientation::Landscape);
    ASSERT_EQ(run.pages.size(), 1);
    ASSERT_EQ(run.pages[0].size(), 1);
    EXPECT_EQ(run.pages[0][0].text, QStringLiteral("Frequency Graph (Test Lotto)"));
    ASSERT_EQ(run.pictures[0].size(), 1);
    const RecordedPicture &picture = run.pictures[0][0];
    // Below the title, within the margins of a landscape Letter page.
    EXPECT_NEAR(picture.x, 0.5, 1e-9);
    EXPECT_GT(picture.y, run.pages[0][0].y);
    EXPECT_NEAR(picture.x + picture.width, 10.5, 1e-9);
    EXPECT_NEAR(picture.y + picture.height, 8.0, 1e-9);
    const QImage printed = QImage::fromData(picture.png, "PNG");
    ASSERT_FALSE(printed.isNull());
    // Finer than the screen: 150 dots an inch.
    EXPECT_NEAR(printed.width(), picture.width * 150, 2);
    EXPECT_NEAR(printed.height(), picture.height * 150, 2);
    EXPECT_GT(pixelsOf(printed, Qt::red), 1000);
}

TEST(GraphRender, DrawsTheGraphOffscreenAtTheSizeAsked)
{
    GraphDesign design = numberDesign();
    for (const GraphView view : {GraphView::Bar, GraphView::Line, GraphView::Pie}) {
        const QImage image = renderGraph(design, numberData(12), QSize(500, 300), view);
        ASSERT_EQ(image.size(), QSize(500, 300));
        const QColor background = image.pixelColor(0, 0);
        EXPECT_LT(pixelsOf(image, background), 500 * 300 * 95 / 100) << "something is drawn";
        if (view != GraphView::Pie) {
            EXPECT_GT(pixelsOf(image, Qt::red), 50) << "the HOT series";
        }
    }
}

} // namespace
} // namespace tallyvane
