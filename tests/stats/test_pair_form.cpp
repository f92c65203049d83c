#include "platform/help_context.h"
#include "stats/pair_form.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

namespace tallyvane {
namespace {

class PairFormTest : public test::MainWindowTest {
protected:
    // Five of 1..10 and a bonus of 1..4, six drawings.
    void openFile()
    {
        const QList<QStringList> rows = {
            {"01", "02", "03", "04", "05", "01"}, {"01", "02", "03", "04", "06", "02"},
            {"01", "02", "03", "07", "08", "03"}, {"01", "02", "03", "04", "09", "04"},
            {"02", "03", "05", "06", "07", "01"}, {"03", "04", "05", "06", "08", "02"},
        };
        QList<test::Drawing> drawings;
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
        TLottoInfo info = test::lottoGame(6, 10, 1, 4);
        info.Description = QStringLiteral("Test Lotto");
        test::makeDrawingFile(dataDir(), QStringLiteral("TL"), info, drawings);
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
    }

    bool openChart(const char *command, const QString &title, const std::function<void(TPairForm &)> &act)
    {
        bool opened = false;
        test::whenModal(title, [&](QWidget *window) {
            opened = true;
            auto &form = *qobject_cast<TPairForm *>(window);
            act(form);
            form.close();
        });
        form_->findChild<QAction *>(QLatin1String(command))->trigger();
        return opened;
    }

    static QStringList items(QWidget &form)
    {
        QStringList texts;
        auto *list = test::child<QListWidget>(form, "PairList");
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
};

TEST_F(PairFormTest, PairsListTheSetsOfTheChosenCountAndFollowTheBonusBox)
{
    openFile();
    ASSERT_TRUE(openChart("RepeatingPairs1", QStringLiteral("Repeating Pairs Chart"), [&](TPairForm &form) {
        auto *occurrences = test::child<QComboBox>(form, "OccurencesList");
        ASSERT_EQ(occurrences->count(), 4);
        EXPECT_EQ(occurrences->itemText(0), QStringLiteral("   05              (001)"));
        EXPECT_EQ(occurrences->currentIndex(), 0);
        EXPECT_EQ(items(form), QStringList{QStringLiteral("          02 - 03")});
        EXPECT_EQ(test::labelText(form, "Label3"), QStringLiteral("Pairs"));

        occurrences->setCurrentIndex(3);
        EXPECT_EQ(occurrences->currentText(), QStringLiteral("   02              (008)"));
        EXPECT_EQ(items(form).size(), 8);
        EXPECT_EQ(items(form).first(), QStringLiteral("          02 - 05"));

        // Ticking the box counts the bonus numbers at once.
        auto *includeBonus = test::child<QCheckBox>(form, "IncludeBonus");
        ASSERT_TRUE(includeBonus->isVisible());
        EXPECT_EQ(helpTopic(includeBonus), 280);
        includeBonus->click();
        EXPECT_EQ(form.sets().pickCount, 6);
        EXPECT_EQ(occurrences->itemText(0), form.sets().occurrences.first());
        EXPECT_EQ(items(form), form.sets().lines(occurrenceCount(occurrences->itemText(0))));

        test::click(form, "PrintButton");
        test::click(form, "HelpBtn");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Repeating Pairs"));
    EXPECT_EQ(fixture_.help.requests.last().topic, 16);
}

TEST_F(PairFormTest, TriplesHaveTheirOwnCaptionLabelAndHelp)
{
    openFile();
    ASSERT_TRUE(openChart("RepeatingTriples1", QStringLiteral("Repeating Triples Chart"), [&](TPairForm &form) {
        auto *occurrences = test::child<QComboBox>(form, "OccurencesList");
        EXPECT_EQ(occurrences->itemText(0), QStringLiteral("   04              (001)"));
        EXPECT_EQ(items(form), QStringList{QStringLiteral("        01 - 02 - 03")});
        EXPECT_EQ(test::labelText(form, "Label3"), QStringLiteral("Triples"));
        EXPECT_EQ(helpTopic(test::child<QListWidget>(form, "PairList")), 284);
        test::click(form, "HelpBtn");
        // Enter closes the chart.
        QTest::keyClick(occurrences, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(fixture_.help.requests.last().topic, 138);
}

} // namespace
} // namespace tallyvane
