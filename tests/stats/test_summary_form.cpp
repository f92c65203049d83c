#include "platform/graph_window.h"
#include "stats/drawing_summary.h"
#include "stats/summary_form.h"
#include "support/main_window_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace tallyvane {
namespace {

class SummaryFormTest : public test::MainWindowTest {
protected:
    // Fifteen drawings of five of 1..49 and a bonus of 1..20; hot cutoff 2,
    // so the newest 13 are summarised.
    void openFile()
    {
        TLottoInfo info = test::lottoGame(6, 49, 1, 20);
        info.Description = QStringLiteral("Test Lotto");
        test::makeDrawingFile(dataDir(), QStringLiteral("TL"), info, test::dailyDrawings(info, 15));
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
        form_->state().setHotNumberCutoff(2);
    }

    bool openSummary(const std::function<void(TSummaryForm &)> &act)
    {
        bool opened = false;
        test::whenModal(QStringLiteral("Drawing Summary Chart (Test Lotto)"), [&](QWidget *window) {
            opened = true;
            auto &form = *qobject_cast<TSummaryForm *>(window);
            act(form);
            form.close();
        });
        form_->findChild<QAction *>(QStringLiteral("DrawingSummary1"))->trigger();
        return opened;
    }

    // The texts of the averages grid's shown columns.
    static QStringList cells(TSummaryForm &form, int row)
    {
        auto *grid = test::child<QTableWidget>(form, "StringGrid1");
        QStringList texts;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return texts;
    }
    static QStringList trimmed(const QStringList &texts)
    {
        QStringList out;
        for (const QString &text : texts)
            out << text.trimmed();
        return out;
    }
};

TEST_F(SummaryFormTest, TheChartShowsTheGraphTableTheAveragesAndTheGraph)
{
    openFile();
    ASSERT_TRUE(openSummary([&](TSummaryForm &form) {
        auto *grid = test::child<QTableView>(form, "DBGrid1");
        QAbstractItemModel *model = grid->model();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->rowCount(), 13);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("     Date"));
        EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("41 - 50"));
        EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Prior"));
        // Numbers up to 49: the bands from 51 on are hidden.
        for (int field = 1; field <= 10; ++field)
            EXPECT_EQ(grid->isColumnHidden(field), field > 5) << field;
        // The rows read back from TEMP.DBT: dates oldest first, the newest selected.
        EXPECT_EQ(model->index(0, 0).data().toString(), form.summary().rows.first().date);
        EXPECT_EQ(model->index(12, 17).data().toString(), QString::number(form.summary().rows.last().sum));
        EXPECT_EQ(grid->currentIndex().row(), 12);

        // Title column, five bands, seven closing columns.
        EXPECT_EQ(cells(form, 0), QStringList{QStringLiteral("Average:")} + trimmed(form.summary().averageCells));
        EXPECT_EQ(cells(form, 1).size(), 13);
        EXPECT_EQ(cells(form, 1).first(), QStringLiteral("Percent:"));
        EXPECT_EQ(cells(form, 1).last(), QStringLiteral("100.0"));
        EXPECT_TRUE(test::child<QPushButton>(form, "BonusBtn")->isVisible());
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: No"));

        // Each average stands under its column, with its heading, whatever
        // the font; the window opens wide enough for every column.
        auto *averages = test::child<QTableWidget>(form, "StringGrid1");
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        const auto alignedAt = [&](const QString &where) {
            for (int c = 0; c < model->columnCount(); ++c) {
                EXPECT_EQ(averages->isColumnHidden(c), grid->isColumnHidden(c)) << where.toStdString() << c;
                if (grid->isColumnHidden(c))
                    continue;
                EXPECT_EQ(averages->columnViewportPosition(c), grid->columnViewportPosition(c))
                    << where.toStdString() << " column " << c;
                EXPECT_EQ(averages->columnWidth(c), grid->columnWidth(c)) << where.toStdString() << c;
                EXPECT_EQ(averages->horizontalHeaderItem(c)->text(),
                          model->headerData(c, Qt::Horizontal).toString().trimmed());
            }
        };
        alignedAt(QStringLiteral("opened"));
        QFont larger = form.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.6);
        grid->setFont(larger);
        grid->horizontalHeader()->resizeSection(5, 120);
        form.resize(300, form.height());
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        alignedAt(QStringLiteral("narrow and scrolled"));

        // The graph opens at the tenth-newest drawing, ten dates at once.
        bool graphed = false;
        test::whenModal(QStringLiteral("Drawing Summary Graph"), [&](QWidget *window) {
            graphed = true;
            auto *graph = qobject_cast<TGraphWindow *>(window);
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->data().categories.size(), 13);
            EXPECT_EQ(graph->data().categories.last(), form.summary().rows.last().date);
            EXPECT_EQ(graph->firstShown(), 3);
            EXPECT_EQ(graph->shownCount(), 10);
            EXPECT_EQ(graph->findChild<QAction *>(QStringLiteral("FirstBtn"))->toolTip(),
                      QStringLiteral("Move To First Date"));
            EXPECT_EQ(graph->findChild<QAction *>(QStringLiteral("FewerBtn"))->toolTip(),
                      QStringLiteral("Display Fewer Dates"));
            graph->close();
        });
        grid->selectRow(4);
        test::click(form, "GraphBtn");
        EXPECT_TRUE(graphed);
        EXPECT_EQ(grid->currentIndex().row(), 4);

        // Bonus numbers only (1..20): two bands.
        test::whenModal(QStringLiteral("Bonus Number Options"), [](QWidget *bonus) {
            test::child<QRadioButton>(*bonus, "RadioGroup1Item2")->click();
            test::click(*bonus, "CloseBtn");
        });
        test::click(form, "BonusBtn");
        EXPECT_EQ(test::labelText(form, "UseBonusLabel"), QStringLiteral("Use Bonus: Yes (No regular numbers)"));
        EXPECT_EQ(cells(form, 0).size(), 1 + 2 + 7);
        EXPECT_TRUE(grid->isColumnHidden(3));
        EXPECT_FALSE(grid->isColumnHidden(2));

        test::click(form, "PrintBtn");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Drawing Summary Chart"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 134);
    EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());
}

TEST_F(SummaryFormTest, FewerThanTenRowsGraphFromTheFirstAndAnUnwritableTableIsSaid)
{
    openFile();
    form_->state().setHotNumberCutoff(10); // 5 drawings summarised
    ASSERT_TRUE(QDir(fixture_.home.path()).mkpath(GraphTableName + QStringLiteral("/x")));
    ASSERT_TRUE(openSummary([](TSummaryForm &form) {
        EXPECT_EQ(form.summary().rows.size(), 5);
        // No table to show, but the averages are there.
        EXPECT_EQ(test::child<QTableView>(form, "DBGrid1")->model()->rowCount(), 0);
        EXPECT_EQ(cells(form, 1).last(), QStringLiteral("100.0"));
        EXPECT_FALSE(test::child<QPushButton>(form, "GraphBtn")->isEnabled());
    }));
    EXPECT_EQ(fixture_.dialogs.messages(), QStringList{GraphTableMessage});

    ASSERT_TRUE(QDir(fixture_.home.filePath(GraphTableName)).removeRecursively());
    ASSERT_TRUE(openSummary([](TSummaryForm &form) {
        test::whenModal(QStringLiteral("Drawing Summary Graph"), [](QWidget *window) {
            auto *graph = qobject_cast<TGraphWindow *>(window);
            EXPECT_EQ(graph->firstShown(), 0);
            EXPECT_EQ(graph->shownCount(), 5);
            graph->close();
        });
        test::click(form, "GraphBtn");
    }));
}

} // namespace
} // namespace tallyvane
