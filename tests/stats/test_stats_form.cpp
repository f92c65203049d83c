#include "lottery/drawing_file.h"
#include "platform/graph_window.h"
#include "stats/graph_table.h"
#include "stats/number_stats.h"
#include "stats/stats_form.h"
#include "support/main_window_fixture.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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

class StatsFormTest : public test::MainWindowTest {
protected:
    void openFile()
    {
        TLottoInfo info = test::lottoGame(6, 10, 1, 4);
        info.Description = QStringLiteral("Test Lotto");
        test::makeDrawingFile(dataDir(), QStringLiteral("TL"), info, sixDrawings());
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
    }

    // Statistics > Number Statistics from the menu; `act` runs in the window,
    // which is closed afterwards.
    bool openStatistics(const std::function<void(TStatsForm &)> &act)
    {
        bool opened = false;
        test::whenModal(QStringLiteral("Number Statistics Chart"), [&](QWidget *window) {
            opened = true;
            auto &form = *qobject_cast<TStatsForm *>(window);
            act(form);
            form.close();
        });
        form_->findChild<QAction *>(QStringLiteral("NumberStatistics1"))->trigger();
        return opened;
    }

    static QStringList listed(TStatsForm &form, const char *name)
    {
        QStringList lines;
        auto *list = test::child<QListWidget>(form, name);
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
};

TEST_F(StatsFormTest, TheChartShowsTheListsAndFollowsTheBonusOption)
{
    openFile();
    const QString graphTable = graphTablePath(fixture_.home.path());
    ASSERT_TRUE(openStatistics([&](TStatsForm &form) {
        // Cutoff 6 (all drawings), hot cutoff 10: the hot window holds 5.
        EXPECT_EQ(listed(form, "FrequencyList").first(), QStringLiteral("*03 (06) 01/06/2024"));
        EXPECT_EQ(listed(form, "HotList").first(), QStringLiteral(" *03 (5)"));
        EXPECT_TRUE(listed(form, "ColdList").isEmpty());
        EXPECT_EQ(listed(form, "HitIndexList").size(), 10);
        EXPECT_EQ(test::labelText(form, "AverageLabel"), QStringLiteral("Average # Draws: 3.0"));
        EXPECT_TRUE(test::child<QPushButton>(form, "BonusBtn")->isVisible());
        EXPECT_TRUE(test::child<QLabel>(form, "BonusLabel")->isVisible());
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: No"));
        EXPECT_TRUE(test::labelText(form, "FairnessLabel").startsWith(QStringLiteral("Fairness test: ")));
        EXPECT_TRUE(QFile::exists(graphTable));

        // Bonus # > Use Bonus Numbers Only > Close: the chart counts the bonus numbers.
        test::whenModal(QStringLiteral("Bonus Number Options"), [](QWidget *bonus) {
            test::child<QRadioButton>(*bonus, "RadioGroup1Item2")->click();
            test::click(*bonus, "CloseBtn");
        });
        test::click(form, "BonusBtn");
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: Yes (No regular numbers)"));
        EXPECT_EQ(listed(form, "FrequencyList"), (QStringList{" 01 (02) 01/05/2024", "*02 (02) 01/06/2024",
                                                              " 03 (01) 01/03/2024", " 04 (01) 01/04/2024"}));

        // The graph shows the table the chart wrote, four bonus numbers at once.
        bool graphed = false;
        test::whenModal(QStringLiteral("Frequency Graph"), [&graphed](QWidget *window) {
            graphed = true;
            auto *graph = qobject_cast<TGraphWindow *>(window);
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->data().categories, (QStringList{"1", "2", "3", "4"}));
            EXPECT_EQ(graph->shownCount(), 4);
            EXPECT_EQ(graph->view(), GraphView::Bar);
            graph->close();
        });
        test::click(form, "GraphBtn");
        EXPECT_TRUE(graphed);

        test::click(form, "PrintBtn");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Number Statistics"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 137);

    // Every opening starts again with the regular numbers only.
    ASSERT_TRUE(openStatistics([](TStatsForm &form) {
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: No"));
    }));
}

TEST_F(StatsFormTest, AGraphTableThatCannotBeWrittenIsSaidOnceAndTheListsStay)
{
    openFile();
    // A folder where the table should go: it cannot be replaced.
    ASSERT_TRUE(QDir(fixture_.home.path()).mkpath(GraphTableName + QStringLiteral("/x")));
    ASSERT_TRUE(openStatistics([this](TStatsForm &form) {
        EXPECT_EQ(listed(form, "FrequencyList").size(), 10);
        // No graph of these statistics: Graph is off rather than drawing
        // whatever table stood there before.
        auto *graph = test::child<QPushButton>(form, "GraphBtn");
        EXPECT_FALSE(graph->isEnabled());
        form.FormActivate();
        EXPECT_FALSE(graph->isEnabled());
        // Once it can be written again, the graph is back.
        ASSERT_TRUE(QDir(fixture_.home.filePath(GraphTableName)).removeRecursively());
        form.FormActivate();
        EXPECT_TRUE(graph->isEnabled());
    }));
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{GraphTableMessage});
}

TEST_F(StatsFormTest, ANumberThatIsNotValidIsNamedAndNothingIsListed)
{
    QList<Drawing> drawings = sixDrawings();
    drawings[4].values[2] = QStringLiteral("5X");
    test::makeDrawingFile(dataDir(), QStringLiteral("TL"), test::lottoGame(6, 10, 1, 4), drawings);
    start({QStringLiteral("TL.DBF")});
    ASSERT_TRUE(openStatistics([](TStatsForm &form) {
        EXPECT_TRUE(listed(form, "FrequencyList").isEmpty());
        EXPECT_TRUE(listed(form, "HotList").isEmpty());
        EXPECT_EQ(test::labelText(form, "FairnessLabel"),
                  QStringLiteral("The drawing of 01/05/2024 has a number that is not valid: \"5X\"."));
    }));
    EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());
}

} // namespace
} // namespace tallyvane
