#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "stats/repeating_sets.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace tallyvane {
namespace {

QString entry(const char *count, const char *sets)
{
    return QStringLiteral("   ") + QLatin1String(count) + QString(14, u' ') + u'(' + QLatin1String(sets) + u')';
}

QString pair(const char *a, const char *b)
{
    return QString(10, u' ') + QLatin1String(a) + QStringLiteral(" - ") + QLatin1String(b);
}

class RepeatingSetsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Each call makes a drawing file of its own and opens it. The codes are
    // ones the table layer gives two-character fields even for games of
    // three or four numbers (others of that size are digit games).
    void open(const TLottoInfo &info, const QList<QStringList> &rows, QString code = {})
    {
        static const char *const codes[] = {"NYL", "FL432", "KY465", "RI450"};
        if (code.isEmpty())
            code = QLatin1String(codes[files_++]);
        QList<test::Drawing> drawings;
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
        test::makeDrawingFile(dir_.path(), code, info, drawings);
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        const auto result = state_->openDrawingFile(code + QStringLiteral(".DBF"), OpenPath::StartUp);
        ASSERT_TRUE(result.opened) << result.error.toStdString();
    }

    RepeatingSets count(bool triples, int cutoff = 0, bool includeBonus = false, const RepeatProgress &progress = {})
    {
        const RepeatSettings settings{cutoff > 0 ? cutoff : state_->table()->count(), includeBonus, triples};
        return computeRepeatingSets(*state_->table(), state_->lottoInfo(), settings, progress);
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
    int files_ = 0;
};

TEST_F(RepeatingSetsTest, PairsListOnlyTheCountsThatHaveSets)
{
    open(test::lottoGame(3, 10), {{"01", "02", "03"}, {"01", "02", "04"}, {"02", "01", "05"},
                                  {"06", "07", "08"}, {"07", "06", "09"}});
    const RepeatingSets pairs = count(false);
    EXPECT_EQ(pairs.maxCount, 3);
    EXPECT_EQ(pairs.occurrences, (QStringList{entry("03", "001"), entry("02", "001")}));
    EXPECT_EQ(pairs.lines(3), QStringList{pair("01", "02")});
    EXPECT_EQ(pairs.lines(2), QStringList{pair("06", "07")});
    EXPECT_TRUE(pairs.lines(1).isEmpty());

    // The newest drawing alone: no pair twice.
    const RepeatingSets newest = count(false, 1);
    EXPECT_EQ(newest.maxCount, 1);
    EXPECT_TRUE(newest.occurrences.isEmpty());
    EXPECT_TRUE(count(true).occurrences.isEmpty());
}

TEST_F(RepeatingSetsTest, TriplesKeepCountsWithoutSetsAndListInAscendingOrder)
{
    QList<QStringList> rows(4, QStringList{"03", "01", "02"});
    rows += {{"04", "05", "06"}, {"06", "05", "04"}, {"01", "02", "04"}, {"01", "02", "04"}};
    open(test::lottoGame(3, 10), rows);
    const RepeatingSets triples = count(true);
    EXPECT_EQ(triples.occurrences, (QStringList{entry("04", "001"), entry("03", "000"), entry("02", "002")}));
    EXPECT_TRUE(triples.lines(3).isEmpty());
    EXPECT_EQ(triples.lines(2), (QStringList{QString(8, u' ') + QStringLiteral("01 - 02 - 04"),
                                             QString(8, u' ') + QStringLiteral("04 - 05 - 06")}));

    // Pairs of the same drawings: 01-02 six times, then the others.
    const RepeatingSets pairs = count(false);
    EXPECT_EQ(pairs.occurrences, (QStringList{entry("06", "001"), entry("04", "002"), entry("02", "005")}));
    EXPECT_EQ(pairs.lines(2), (QStringList{pair("01", "04"), pair("02", "04"), pair("04", "05"), pair("04", "06"),
                                           pair("05", "06")}));
}

// Pick 3: a digit drawn twice makes a pair of the digit with itself, which
// is counted (and sets the largest count) but never listed.
TEST_F(RepeatingSetsTest, RepeatedDigitsAreCountedButNotListed)
{
    TLottoInfo pick3 = test::lottoGame(3, 9);
    pick3.GameType = 5;
    pick3.LowestNumber = 0;
    open(pick3, {{"7", "7", "7"}, {"7", "0", "7"}, {"7", "7", "7"}}, QStringLiteral("P3"));
    const RepeatingSets pairs = count(false);
    EXPECT_EQ(pairs.maxCount, 7);
    EXPECT_EQ(pairs.occurrences, QStringList{entry("02", "001")});
    EXPECT_EQ(pairs.lines(2), QStringList{pair("00", "07")});

    const RepeatingSets triples = count(true);
    EXPECT_EQ(triples.maxCount, 2);
    EXPECT_EQ(triples.occurrences, QStringList{entry("02", "000")});
    EXPECT_TRUE(triples.lines(2).isEmpty());
}

TEST_F(RepeatingSetsTest, BonusNumbersAreCountedOnlyWhenAskedAndListedOnlyInRange)
{
    // Three of 1..10 and a bonus of 1..20.
    const QList<QStringList> rows = {{"01", "02", "03", "15"}, {"01", "02", "04", "15"}, {"05", "06", "07", "15"}};
    open(test::lottoGame(4, 10, 1, 20), rows);
    const RepeatingSets regular = count(false);
    EXPECT_TRUE(regular.includeBonusShown);
    EXPECT_EQ(regular.pickCount, 3);
    EXPECT_EQ(regular.maxCount, 2);
    EXPECT_EQ(regular.occurrences, QStringList{entry("02", "001")});

    // 15 is above the highest number: 01-15 and 02-15 are counted twice
    // too, but never listed.
    const RepeatingSets withBonus = count(false, 0, true);
    EXPECT_EQ(withBonus.pickCount, 4);
    EXPECT_EQ(withBonus.occurrences, QStringList{entry("02", "001")});
    EXPECT_EQ(withBonus.lines(2), QStringList{pair("01", "02")});

    // Wild Card offers no bonus choice and never counts the bonus numbers.
    TLottoInfo wildCard = test::lottoGame(4, 10, 1, 20);
    wildCard.GameType = 11;
    open(wildCard, {{"01", "02", "03", "15"}, {"04", "05", "06", "15"}, {"01", "07", "08", "15"}});
    const RepeatingSets wild = count(false, 0, true);
    EXPECT_FALSE(wild.includeBonusShown);
    EXPECT_EQ(wild.pickCount, 3);
    EXPECT_EQ(wild.maxCount, 1);
}

// Counts of 100 and more keep every digit and name their own list.
TEST_F(RepeatingSetsTest, CountsAbove99AreWholeAndSelectable)
{
    QList<QStringList> rows(101, QStringList{"01", "02", "03"});
    rows += QList<QStringList>(256, QStringList{"04", "05", "06"});
    open(test::lottoGame(3, 10), rows);
    const RepeatingSets pairs = count(false);
    EXPECT_EQ(pairs.maxCount, 256);
    EXPECT_EQ(pairs.occurrences, (QStringList{entry("256", "003"), entry("101", "003")}));
    EXPECT_EQ(occurrenceCount(pairs.occurrences[1]), 101);
    EXPECT_EQ(pairs.lines(occurrenceCount(pairs.occurrences[1])),
              (QStringList{pair("01", "02"), pair("01", "03"), pair("02", "03")}));
    const RepeatingSets triples = count(true);
    EXPECT_EQ(triples.occurrences.size(), 255); // 256 down to 2
    EXPECT_EQ(triples.occurrences.first(), entry("256", "001"));
    EXPECT_EQ(occurrenceCount(QStringLiteral("   07              (012)")), 7);
    EXPECT_EQ(occurrenceCount(QString()), 0);
}

TEST_F(RepeatingSetsTest, ACancelledCountAndAFieldThatIsNotANumberListNothing)
{
    open(test::lottoGame(3, 10), {{"01", "X2", "03"}, {"01", "02", "03"}, {"01", "02", "03"}});
    const RepeatingSets invalid = count(false);
    EXPECT_EQ(invalid.error, QStringLiteral("The drawing of 01/01/2024 has a number that is not valid: \"X2\"."));
    EXPECT_TRUE(invalid.occurrences.isEmpty());
    // Outside the cutoff it is never read.
    EXPECT_EQ(count(false, 2).occurrences, QStringList{entry("02", "003")});

    open(test::lottoGame(3, 10), {{"01", "02", "03"}, {"01", "02", "03"}});
    qint64 seen = 0;
    const RepeatingSets cancelled = count(true, 0, false, [&seen](qint64 done, qint64 total) {
        seen = total;
        return done < total;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(cancelled.occurrences.isEmpty());
}

class RepeatingSetsReportTest : public testing::Test {
protected:
    RecordingCanvas &record(bool triples, int count, const QStringList &lines)
    {
        TLottoInfo info = test::lottoGame(5, 39);
        info.Description = QStringLiteral("Test Lotto");
        canvas_.run(repeatingSetsReport(info, RepeatSettings{50, false, triples}, count, lines, QDate(2024, 3, 1)));
        return canvas_;
    }

    FixedTextMeasurer measurer_;
    RecordingCanvas canvas_{measurer_};
};

TEST_F(RepeatingSetsReportTest, TheListFlowsDownSevenColumnsAndOntoNewPages)
{
    QStringList lines;
    for (int i = 1; i <= 7 * 45 + 5; ++i)
        lines << QStringLiteral("line %1").arg(i);
    record(false, 3, lines);
    ASSERT_EQ(canvas_.pageCount(), 2);
    QHash<QString, RecordedText> byText;
    int titles = 0;
    for (const RecordedText &t : canvas_.texts()) {
        byText.insert(t.text, t);
        if (t.text == u"Test Lotto Repeating Pairs (03 Occurrences)") {
            ++titles;
            EXPECT_TRUE(t.font.underline);
        }
    }
    EXPECT_EQ(titles, 2); // on every page
    EXPECT_TRUE(byText.contains(QStringLiteral("Drawing Cutoff: 50")));
    // 45 lines a column from 1.5 inch; columns 6 / 7 inch wide with a quarter inch between.
    const double step = (7.5 - 6 * 0.25) / 7 + 0.25;
    const struct {
        int line;
        int page;
        double x;
        double y;
    } cases[] = {{1, 1, 0.5, 1.5}, {45, 1, 0.5, 1.5 + 44 * 0.2}, {46, 1, 0.5 + step, 1.5},
                 {315, 1, 0.5 + 6 * step, 1.5 + 44 * 0.2}, {316, 2, 0.5, 1.5}};
    for (const auto &c : cases) {
        const RecordedText t = byText.value(QStringLiteral("line %1").arg(c.line));
        EXPECT_EQ(t.page, c.page) << c.line;
        EXPECT_NEAR(t.x, c.x, 1e-9) << c.line;
        EXPECT_NEAR(t.y, c.y, 1e-9) << c.line;
    }
}

TEST_F(RepeatingSetsReportTest, TriplesTitleTheirCountAndAnEmptyListPrintsTheHeaderOnly)
{
    record(true, 104, {});
    ASSERT_EQ(canvas_.pageCount(), 1);
    bool titled = false;
    for (const RecordedText &t : canvas_.texts())
        titled = titled || t.text == u"Test Lotto Repeating Triples (104 Occurrences)";
    EXPECT_TRUE(titled);
    EXPECT_EQ(repeatingSetsReport(TLottoInfo{}, RepeatSettings{50, false, true}, 2, {}).name,
              QStringLiteral("Repeating Triples"));
}

} // namespace
} // namespace tallyvane
