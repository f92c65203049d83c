#include "platform/graph_window.h"
#include "stats/graph_table.h"
#include "support/main_window_fixture.h"
#include "trends/trend_form.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace tallyvane {
namespace {

using test::Drawing;

// Five of 1..10 and a bonus of 1..4, six drawings.
QList<Drawing> sixDrawings()
{
    const QList<QStringList> rows = {
        {"01", "02", "03", "04", "05", "01"}, {"01", "02", "03", "04", "06", "02"}, {"01", "02", "03", "07", "08", "03"},
        {"01", "02", "03", "04", "09", "04"}, {"02", "03", "05", "06", "07", "01"}, {"03", "04", "05", "06", "08", "02"},
    };
    QList<Drawing> drawings;
    for (qsizetype i = 0; i < rows.size(); ++i)
        drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
    return drawings;
}

class TrendFormTest : public test::MainWindowTest {
protected:
    void openFile(const QList<Drawing> &drawings = sixDrawings())
    {
        TLottoInfo info = test::lottoGame(6, 10, 1, 4);
        info.Description = QStringLiteral("Test Lotto");
        test::makeDrawingFile(dataDir(), QStringLiteral("TL"), info, drawings);
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
    }

    // The command `action`; `act` runs in the window of `title`, which is
    // closed afterwards. False when no such window opened.
    bool openChart(const char *action, const QString &title, const std::function<void(TTrendForm &)> &act)
    {
        bool opened = false;
        test::whenModal(title, [&](QWidget *window) {
            opened = true;
            auto &form = *qobject_cast<TTrendForm *>(window);
            act(form);
            form.close();
        });
        form_->findChild<QAction *>(QLatin1String(action))->trigger();
        return opened;
    }

    // The command `action` for a chart that is not to open: true when a
    // window opened all the same (it is closed again).
    bool anyWindowOpens(const char *action)
    {
        const auto opened = std::make_shared<bool>(false);
        QTimer::singleShot(200, [opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                *opened = true;
                modal->close();
            }
        });
        form_->findChild<QAction *>(QLatin1String(action))->trigger();
        QTest::qWait(250);
        return *opened;
    }

    static QStringList headers(QTableWidget *grid, Qt::Orientation orientation)
    {
        QStringList texts;
        const int count = orientation == Qt::Horizontal ? grid->columnCount() : grid->rowCount();
        for (int i = 0; i < count; ++i) {
            QTableWidgetItem *item =
                orientation == Qt::Horizontal ? grid->horizontalHeaderItem(i) : grid->verticalHeaderItem(i);
            texts << (item ? item->text() : QString());
        }
        return texts;
    }

    static QStringList rowCells(QTableWidget *grid, int row)
    {
        QStringList cells;
        for (int k = 0; k < grid->columnCount(); ++k)
            cells << (grid->item(row, k) ? grid->item(row, k)->text() : QString());
        return cells;
    }

    // Bonus # > the choice `item` > Close.
    static void chooseBonus(TTrendForm &form, const char *item)
    {
        test::whenModal(QStringLiteral("Bonus Number Options"), [item](QWidget *bonus) {
            test::child<QRadioButton>(*bonus, item)->click();
            test::click(*bonus, "CloseBtn");
        });
        test::click(form, "BonusBtn");
    }

    static QString hint(TGraphWindow &graph, const char *action)
    {
        auto *found = graph.findChild<QAction *>(QLatin1String(action));
        return found && found->isVisible() ? found->toolTip() : QString();
    }
};

TEST_F(TrendFormTest, TheSkipChartShowsTheCountsAndFollowsTheBonusOption)
{
    openFile();
    ASSERT_TRUE(openChart("SkipandHit1", QStringLiteral("Skip and Hit Chart (Test Lotto)"), [&](TTrendForm &form) {
        auto *grid = test::child<QTableWidget>(form, "SkipHit");
        const QStringList columns = headers(grid, Qt::Horizontal);
        ASSERT_EQ(columns.size(), 25);
        EXPECT_EQ(columns.first(), QStringLiteral("00"));
        EXPECT_EQ(columns.last(), QStringLiteral("24+"));
        EXPECT_EQ(headers(grid, Qt::Vertical).mid(0, 2), (QStringList{"01", "02"}));
        EXPECT_EQ(grid->rowCount(), 10);
        // 03 is in every drawing: five skips of 0.
        EXPECT_EQ(rowCells(grid, 2).mid(0, 2), (QStringList{"05", "00"}));
        EXPECT_GE(grid->columnWidth(24), 25);
        EXPECT_EQ(test::labelText(form, "Label1"), QStringLiteral("Number of Skips"));
        EXPECT_TRUE(test::child<QPushButton>(form, "BonusBtn")->isVisible());
        EXPECT_TRUE(test::child<QPushButton>(form, "CloseBtn")->isDefault());
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: No"));

        // The table the graph reads was written as the chart was computed.
        DbfTable table;
        table.open(graphTablePath(fixture_.home.path()));
        EXPECT_EQ(table.count(), 10);
        table.close();

        chooseBonus(form, "RadioGroup1Item2");
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: Yes (No regular numbers)"));
        EXPECT_EQ(headers(grid, Qt::Vertical), (QStringList{"01", "02", "03", "04"}));
        // The bonus 01 of drawing 1 again in drawing 5: three drawings between.
        EXPECT_EQ(rowCells(grid, 0).mid(0, 4), (QStringList{"00", "00", "00", "01"}));

        bool graphed = false;
        test::whenModal(QStringLiteral("Skip and Hit Graph"), [&graphed](QWidget *window) {
            graphed = true;
            auto *graph = qobject_cast<TGraphWindow *>(window);
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->data().categories, (QStringList{"1", "2", "3", "4"}));
            EXPECT_EQ(graph->data().values.size(), 25);
            EXPECT_EQ(graph->shownCount(), 4);
            EXPECT_EQ(hint(*graph, "FirstSeriesBtn"), QStringLiteral("Move To First Skip Category"));
            EXPECT_EQ(hint(*graph, "MoreSeriesBtn"), QStringLiteral("Display More Skip Categories"));
            EXPECT_EQ(hint(*graph, "ShowAllBtn"), QString());
            // Fewer skip categories, then along them.
            graph->showFewerSeries();
            EXPECT_EQ(graph->seriesShownCount(), 24);
            graph->moveNextSeries();
            EXPECT_EQ(graph->firstSeriesShown(), 1);
            graph->close();
        });
        test::click(form, "GraphBtn");
        EXPECT_TRUE(graphed);

        test::click(form, "PrintBtn");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Skip and Hit Chart"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 139);

    // Every opening starts again with the regular numbers only; Enter closes.
    bool closed = false;
    ASSERT_TRUE(openChart("SkipandHit1", QStringLiteral("Skip and Hit Chart (Test Lotto)"), [&](TTrendForm &form) {
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: No"));
        QTest::keyClick(&form, Qt::Key_Return);
        closed = !form.isVisible();
    }));
    EXPECT_TRUE(closed);
}

TEST_F(TrendFormTest, TheSequenceChartMarksTheHitsOfTheNewestDrawings)
{
    openFile();
    ASSERT_TRUE(openChart("HitSequence1", QStringLiteral("Hit Sequence Chart (Test Lotto)"), [&](TTrendForm &form) {
        auto *grid = test::child<QTableWidget>(form, "SkipHit");
        const QStringList columns = headers(grid, Qt::Horizontal);
        EXPECT_EQ(columns.first(), QStringLiteral("25"));
        EXPECT_EQ(columns.last(), QStringLiteral("01"));
        EXPECT_EQ(test::labelText(form, "Label1"), HitSequenceLegend);
        // Six drawings: the six rightmost columns; 01 is in the oldest four.
        EXPECT_EQ(rowCells(grid, 0).mid(18), (QStringList{"", "##", "##", "##", "##", "01", "02"}));

        chooseBonus(form, "RadioGroup1Item1");
        EXPECT_EQ(rowCells(grid, 0).mid(19), (QStringList{"BB", "##", "##", "##", "BB", "01"}));

        bool graphed = false;
        test::whenModal(QStringLiteral("Hit Sequence Graph"), [&graphed](QWidget *window) {
            graphed = true;
            auto *graph = qobject_cast<TGraphWindow *>(window);
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->data().categories.size(), 10);
            EXPECT_EQ(graph->shownCount(), 10);
            EXPECT_EQ(hint(*graph, "PrevSeriesBtn"), QStringLiteral("Move To Prev Hit Category"));
            EXPECT_EQ(hint(*graph, "FewerSeriesBtn"), QStringLiteral("Display Fewer Hit Categories"));
            // Six columns: HIT_20 is the newest drawing (a miss of number 1),
            // HIT_21 the one before (a bonus hit); HIT_1 .. HIT_19 are blank.
            EXPECT_EQ(graph->data().values.at(19).at(0), 0.0);
            EXPECT_EQ(graph->data().values.at(20).at(0), 1.0);
            EXPECT_EQ(graph->data().values.at(0).at(0), std::nullopt);
            graph->close();
        });
        test::click(form, "GraphBtn");
        EXPECT_TRUE(graphed);
        test::click(form, "PrintBtn");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Hit Sequence Chart"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 136);
}

TEST_F(TrendFormTest, AChartThatCannotBeComputedSaysWhyAndDoesNotOpen)
{
    openFile();
    // A folder where the graph table should go: it cannot be replaced.
    ASSERT_TRUE(QDir(fixture_.home.path()).mkpath(GraphTableName + QStringLiteral("/x")));
    EXPECT_FALSE(anyWindowOpens("SkipandHit1"));
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{GraphTableMessage});

    // Open, then another bonus option whose table cannot be written: the
    // table there is the first option's, so Graph is off.
    ASSERT_TRUE(QDir(fixture_.home.filePath(GraphTableName)).removeRecursively());
    ASSERT_TRUE(openChart("SkipandHit1", QStringLiteral("Skip and Hit Chart (Test Lotto)"), [&](TTrendForm &form) {
        auto *graph = test::child<QPushButton>(form, "GraphBtn");
        EXPECT_TRUE(graph->isEnabled());
        ASSERT_TRUE(QFile::remove(graphTablePath(fixture_.home.path())));
        ASSERT_TRUE(QDir(fixture_.home.path()).mkpath(GraphTableName + QStringLiteral("/x")));
        chooseBonus(form, "RadioGroup1Item2");
        EXPECT_FALSE(graph->isEnabled());
    }));
}

TEST_F(TrendFormTest, ANumberThatIsNotValidIsNamedAndTheChartDoesNotOpen)
{
    QList<Drawing> drawings = sixDrawings();
    drawings[4].values[2] = QStringLiteral("5X");
    openFile(drawings);
    EXPECT_FALSE(anyWindowOpens("HitSequence1"));
    EXPECT_EQ(fixture_.dialogs.messages(),
              QStringList{QStringLiteral("The drawing of 01/05/2024 has a number that is not valid: \"5X\".")});
}

} // namespace
} // namespace tallyvane
