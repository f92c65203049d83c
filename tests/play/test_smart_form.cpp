#include "play/smart_form.h"
#include "play/smart_numbers.h"
#include "wheels/wheel_file.h"
#include "support/main_window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace tallyvane {
namespace {

const char *const Boxes[] = {"HotText", "PriorText", "ColdText", "DueText"};
const char *const NumberLabels[] = {"HotLabel", "PriorLabel", "ColdLabel", "DueLabel"};
const char *const Percents[] = {"HotPercent", "PriorPercent", "ColdPercent", "DuePercent"};

// The regular numbers of an entry (after "00001. "), as numbers.
QList<int> numbersOf(const QString &entry, int count)
{
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << entry.mid(7 + 3 * i, 2).toInt();
    return numbers;
}

// `count` drawings a day apart from 01/01/2024 of different regular numbers,
// drawn by a seeded generator so every run sees the same history.
QList<test::Drawing> seededDrawings(const TLottoInfo &info, int count)
{
    QRandomGenerator random(20240101);
    QList<test::Drawing> drawings;
    for (int d = 0; d < count; ++d) {
        QList<int> pool;
        for (int n = 1; n <= info.HighestNumber; ++n)
            pool << n;
        test::Drawing drawing{QDate(2024, 1, 1).addDays(d), {}};
        for (int i = 0; i < info.regularCount(); ++i)
            drawing.values << QStringLiteral("%1").arg(pool.takeAt(random.bounded(int(pool.size()))), 2, 10,
                                                       QLatin1Char('0'));
        for (int i = info.regularCount(); i < info.NumbersDrawn; ++i)
            drawing.values << QStringLiteral("%1").arg(random.bounded(1, info.HighestBonus + 1), 2, 10,
                                                       QLatin1Char('0'));
        drawings << drawing;
    }
    return drawings;
}

class SmartFormTest : public test::MainWindowTest {
protected:
    // The game with `drawings` drawings, opened as at start-up (drawing
    // cutoff 50, hot cutoff 10), and its smart numbers as the engine finds them.
    void openGame(const TLottoInfo &info, int drawings = 80)
    {
        info_ = info;
        test::makeDrawingFile(dataDir(), QStringLiteral("TL"), info, seededDrawings(info, drawings));
        start({QStringLiteral("TL.DBF")});
        ASSERT_TRUE(form_->state().isOpen());
        for (const QString &name : QDir(wheels()).entryList(QDir::Files))
            QFile::remove(QDir(wheels()).filePath(name));
        analysis_ = analyseSmartNumbers(*form_->state().table(), info,
                                        SmartSettings{form_->state().drawingCutoff(), form_->state().hotNumberCutoff()});
        ASSERT_TRUE(analysis_.error.isEmpty());
    }
    QString wheels() { return fixture_.services().folders.wheels; }
    QString home() { return fixture_.services().folders.home; }
    void writeWheel(const char *name, const QByteArray &text)
    {
        test::writeFileBytes(QDir(wheels()).filePath(QLatin1String(name)), text);
    }

    bool smartNumbers(const std::function<void(QWidget &)> &act)
    {
        bool opened = false;
        test::whenModal(QStringLiteral("Play Smart Numbers"), [&](QWidget *window) {
            opened = true;
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act(*window);
            if (window->isVisible())
                window->close();
        });
        form_->findChild<QAction *>(QStringLiteral("SmartPick1"))->trigger();
        return opened;
    }

    static QString caption(QWidget &form) { return test::labelText(form, "PageCaption"); }
    static bool visible(QWidget &form, const char *name) { return test::child<QWidget>(form, name)->isVisibleTo(&form); }
    static bool enabled(QWidget &form, const char *name) { return test::child<QWidget>(form, name)->isEnabled(); }
    static QLineEdit *box(QWidget &form, int category) { return test::child<QLineEdit>(form, Boxes[category]); }
    static void setBoxes(QWidget &form, const CategoryCounts &counts)
    {
        for (int c = 0; c < SmartCategories; ++c)
            box(form, c)->setText(QString::number(counts[size_t(c)]));
    }
    QStringList printed(int run)
    {
        QStringList all;
        for (const RecordedText &text : fixture_.reports.runs.value(run).pages.value(0))
            all << text.text;
        return all;
    }

    TLottoInfo info_;
    SmartAnalysis analysis_;
};

TEST_F(SmartFormTest, OwnTicketsFollowTheRecommendationToASavedFile)
{
    openGame(test::powerballGame());
    const CategoryCounts recommended = ownTicketRecommendation(analysis_, 5);
    ASSERT_EQ(recommended[0] + recommended[1] + recommended[2] + recommended[3], 5);
    ASSERT_GT(analysis_.available[HotCategory], 5);
    const QString saved = QDir(home()).filePath(QStringLiteral("MINE.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    QStringList shownTickets;
    ASSERT_TRUE(smartNumbers([&](QWidget &form) {
        EXPECT_EQ(caption(form), QStringLiteral("Select Ticket Method"));
        EXPECT_EQ(test::child<QRadioButton>(form, "TicketsOwn")->text(),
                  QStringLiteral("Create your own smart number tickets"));
        EXPECT_EQ(test::labelText(form, "Label3"), QStringLiteral("How many smart number tickets?"));
        EXPECT_EQ(form.focusWidget(), test::child<QSpinBox>(form, "NumberOfTickets"));
        QTest::keyClick(form.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.focusWidget(), QStringLiteral("4"));
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);

        EXPECT_EQ(caption(form), QStringLiteral("Display Smart Numbers"));
        EXPECT_EQ(test::labelText(form, "Label15"),
                  QStringLiteral("Based on an analysis of previous drawings, it is recommended that each ticket have "
                                 "the following breakdown:"));
        const QStringList captions{"Hot Numbers:", "Prior Numbers:", "Cold Numbers:", "Due Numbers:"};
        for (int c = 0; c < SmartCategories; ++c) {
            EXPECT_EQ(test::labelText(form, Percents[c]), captions[c]);
            EXPECT_EQ(test::labelText(form, NumberLabels[c]),
                      QStringLiteral("(") + percentText(analysis_.shares[size_t(c)]) + QStringLiteral("%):"));
            EXPECT_EQ(box(form, c)->text(), QString::number(recommended[size_t(c)]));
        }
        EXPECT_TRUE(visible(form, "Label16"));
        EXPECT_EQ(test::labelText(form, "Label16"), QStringLiteral("Powerball:"));
        EXPECT_EQ(test::child<QLineEdit>(form, "BonusText")->text(), analysis_.bonusSuggestion);
        EXPECT_EQ(form.focusWidget(), box(form, HotCategory));
        EXPECT_TRUE(enabled(form, "PreviousBtn"));

        // A letter does not go in; a count above what there is comes down to it, saying so.
        QTest::keyClicks(box(form, HotCategory), QStringLiteral("x"));
        EXPECT_EQ(box(form, HotCategory)->text(), QString::number(recommended[HotCategory]));
        box(form, HotCategory)->selectAll();
        QTest::keyClicks(box(form, HotCategory), QStringLiteral("99"));
        EXPECT_EQ(box(form, HotCategory)->text(), QString::number(analysis_.available[HotCategory]));
        // Too many in all: the page stays.
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Display Smart Numbers"));

        setBoxes(form, recommended);
        test::child<QLineEdit>(form, "BonusText")->setText(QStringLiteral("7"));
        QTest::keyClick(box(form, HotCategory), Qt::Key_Return);
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        EXPECT_FALSE(enabled(form, "NextBtn"));
        EXPECT_FALSE(visible(form, "Label5"));
        EXPECT_TRUE(visible(form, "Sorted"));
        EXPECT_TRUE(visible(form, "TicketList2"));
        EXPECT_FALSE(visible(form, "TicketList"));
        const QStringList picked = test::listRows(test::child<QListView>(form, "TicketList"));
        const QStringList sorted = test::listRows(test::child<QListView>(form, "TicketList2"));
        ASSERT_EQ(picked.size(), 4);
        ASSERT_EQ(sorted.size(), 4);
        const QRegularExpression entry(QStringLiteral(R"(^0000\d\. (\d\d ){5} 07$)"));
        for (int t = 0; t < 4; ++t) {
            EXPECT_TRUE(entry.match(picked[t]).hasMatch()) << picked[t].toStdString();
            QList<int> numbers = numbersOf(picked[t], 5);
            // In category order: the hot numbers first.
            if (recommended[HotCategory] > 0) {
                EXPECT_TRUE(analysis_.lists[HotCategory].contains(picked[t].mid(7, 2)));
            }
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(numbersOf(sorted[t], 5), numbers);
            EXPECT_EQ(sorted[t].left(7), picked[t].left(7));
        }
        EXPECT_EQ(test::labelText(form, "BonusLabel"), QStringLiteral("The last column is the Powerball"));

        // Unsorted: the list in the order picked is shown and saved.
        test::click(form, "Sorted");
        EXPECT_TRUE(visible(form, "TicketList"));
        EXPECT_FALSE(visible(form, "TicketList2"));
        shownTickets = picked;
        test::click(form, "SaveButton");
        test::click(form, "PrintButton");

        // Back to the counts: the tickets are made again from them.
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Display Smart Numbers"));
        EXPECT_TRUE(enabled(form, "NextBtn"));
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Ticket Method"));
        EXPECT_FALSE(enabled(form, "PreviousBtn"));
        test::click(form, "HelpBtn");
    }));

    EXPECT_EQ(fixture_.dialogs.messages(),
              (QStringList{tooManyInCategoryMessage(HotCategory),
                           QStringLiteral("You have selected too many numbers. You must select only 5 numbers."),
                           test::EliminateQuestion}));
    QStringList expected = {"4", "5", "8", "Powerball"};
    for (const QString &ticket : shownTickets)
        expected << QString(ticket.mid(7)).remove(u' ');
    EXPECT_EQ(test::fileLines(saved), expected);

    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Smart Number Tickets (Powerball)")));
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Filename: MINE.TIC")));
    EXPECT_TRUE(printed(0).contains(QStringLiteral("The last column is the Powerball")));
    EXPECT_EQ(fixture_.help.requests.last().topic, 135);
}

TEST_F(SmartFormTest, WheelTicketsPlayTheTopsOfTheListsToASavedFile)
{
    openGame(test::powerballGame());
    writeWheel("TEN.A05", "5\r\n10\r\n2\r\n3\r\n5\r\n0102030405\r\n0607080910\r\n");
    writeWheel("SIX.F05", "5\r\n6\r\n6\r\n5\r\n5\r\n0102030405\r\n0102030406\r\n0102030506\r\n"
                          "0102040506\r\n0103040506\r\n0203040506\r\n");
    const CategoryCounts recommended = wheelRecommendation(analysis_, info_, 10);
    for (int c = 0; c < SmartCategories; ++c)
        ASSERT_LE(recommended[size_t(c)], analysis_.available[size_t(c)]);
    Wheel ten;
    ten.numbersPerTicket = 5;
    ten.totalNumbers = 10;
    ten.ticketCount = 2;
    ten.match = 3;
    ten.correct = 5;
    ten.tickets = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    const SmartTickets expected = makeWheelTickets(analysis_, info_, recommended, ten, analysis_.bonusSuggestion);
    const QString played = playedNumbersLabel(smartPlayedNumbers(analysis_, info_, recommended));

    const QString saved = QDir(home()).filePath(QStringLiteral("WHEEL.TIC"));
    fixture_.dialogs.fileAnswers.enqueue(saved);
    fixture_.dialogs.confirmAnswers.enqueue(true);
    QStringList editorList;
    ASSERT_TRUE(smartNumbers([&](QWidget &form) {
        test::click(form, "TicketsWheel");
        EXPECT_FALSE(enabled(form, "NumberOfTickets"));
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));
        ASSERT_EQ(test::child<QListWidget>(form, "WheelList")->count(), 1);
        test::click(form, "NextBtn");

        EXPECT_EQ(caption(form), QStringLiteral("Display Smart Numbers"));
        EXPECT_EQ(test::labelText(form, "Label15"),
                  QStringLiteral("Based on an analysis of previous drawings, it is recommended that you play the "
                                 "following 10 numbers:"));
        const QStringList captions{"Hot (", "Prior (", "Cold (", "Due ("};
        for (int c = 0; c < SmartCategories; ++c) {
            EXPECT_EQ(test::labelText(form, Percents[c]),
                      captions[c] + percentText(analysis_.shares[size_t(c)]) + QStringLiteral("%):"));
            EXPECT_EQ(box(form, c)->text(), QString::number(recommended[size_t(c)]));
            EXPECT_EQ(test::labelText(form, NumberLabels[c]),
                      wheelCategoryLabel(analysis_, info_, c, recommended[size_t(c)]));
        }
        // The label follows the box as it is typed; an empty box lists nothing.
        box(form, ColdCategory)->clear();
        EXPECT_EQ(test::labelText(form, "ColdLabel"), QString());
        QTest::keyClicks(box(form, ColdCategory), QStringLiteral("1"));
        EXPECT_EQ(test::labelText(form, "ColdLabel"), analysis_.lists[ColdCategory][0] + u' ');
        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Display Smart Numbers"));
        setBoxes(form, recommended);
        EXPECT_TRUE(visible(form, "Label16"));

        test::click(form, "NextBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        EXPECT_TRUE(visible(form, "Label5"));
        EXPECT_EQ(test::labelText(form, "Label5"),
                  QStringLiteral("If 5 numbers played are correct, at least 1 ticket will match 3 numbers"));
        EXPECT_EQ(test::labelText(form, "Label7"), played);
        EXPECT_EQ(test::listRows(test::child<QListView>(form, "TicketList")), expected.entries);
        EXPECT_EQ(test::listRows(test::child<QListView>(form, "TicketList2")), expected.sortedEntries);

        test::whenModal(QStringLiteral("Edit Tickets (WHEEL.TIC)"), [&](QWidget *editor) {
            editorList = test::listRows(test::child<QListView>(*editor, "TicketList"));
            editor->close();
        });
        test::click(form, "SaveButton");
        test::click(form, "PrintButton");

        // The editor closed: the window keeps the wheel and the tickets.
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        test::click(form, "PreviousBtn");
        EXPECT_EQ(box(form, HotCategory)->text(), QString::number(recommended[HotCategory]));
        test::click(form, "PreviousBtn");
        EXPECT_EQ(caption(form), QStringLiteral("Select Wheeling System"));

        // A full wheel of six numbers.
        test::click(form, "WheelTypeFull");
        ASSERT_EQ(test::child<QListWidget>(form, "WheelList")->count(), 1);
        test::click(form, "NextBtn");
        CategoryCounts six = wheelRecommendation(analysis_, info_, 6);
        lowerToAvailable(six, analysis_);
        setBoxes(form, six);
        test::click(form, "NextBtn");
        EXPECT_EQ(test::listRows(test::child<QListView>(form, "TicketList")).size(), 6);
        test::click(form, "PrintButton");
    }));

    EXPECT_EQ(editorList, expected.sortedEntries);
    const QStringList lines = test::fileLines(saved);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"2", "5", "8", "Powerball"}));
    EXPECT_EQ(lines[4], QString(expected.sortedEntries[0].mid(7)).remove(u' '));

    ASSERT_EQ(fixture_.reports.runs.size(), 2);
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Smart Number Abbreviated Wheel - 10 numbers, 2 tickets (Powerball)")));
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Numbers Played: ") + played));
    EXPECT_TRUE(printed(0).contains(
        QStringLiteral("Prize Guarantee: If 5 numbers played are correct, at least 1 ticket will match 3 numbers")));
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Filename: WHEEL.TIC")));
    EXPECT_TRUE(printed(1).contains(QStringLiteral("Smart Number Full Wheel - 6 numbers, 6 tickets (Powerball)")));
}

TEST_F(SmartFormTest, LuckyDayListsItsTicketsAsPickedOnly)
{
    TLottoInfo luckyDay = test::lottoGame(6, 47, 1, 47);
    luckyDay.GameType = 12;
    luckyDay.Description = QStringLiteral("Lucky Day");
    openGame(luckyDay);
    ASSERT_GE(analysis_.available[HotCategory], 4);
    ASSERT_GE(analysis_.available[PriorCategory], 1);
    const auto upTo = [this](int most) {
        return std::count_if(analysis_.lists[HotCategory].begin(), analysis_.lists[HotCategory].end(),
                             [most](const QString &n) { return n.toInt() <= most; });
    };
    ASSERT_GE(upTo(12), 1);
    ASSERT_GE(upTo(31), 2);
    ASSERT_TRUE(smartNumbers([&](QWidget &form) {
        test::child<QSpinBox>(form, "NumberOfTickets")->setValue(50);
        test::click(form, "NextBtn");
        EXPECT_EQ(test::labelText(form, "Label16"), QStringLiteral("Lucky Number:"));
        // The first two numbers from the hot list: it has numbers up to 12 and 31.
        setBoxes(form, {4, 1, 0, 0});
        test::click(form, "NextBtn");
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList());
        EXPECT_EQ(caption(form), QStringLiteral("Tickets"));
        EXPECT_FALSE(visible(form, "Sorted"));
        EXPECT_FALSE(visible(form, "TicketList2"));
        EXPECT_TRUE(visible(form, "TicketList"));
        const QStringList made = test::listRows(test::child<QListView>(form, "TicketList"));
        ASSERT_EQ(made.size(), 50);
        for (const QString &ticket : made) {
            const QList<int> numbers = numbersOf(ticket, 2);
            EXPECT_LE(numbers[0], 12) << ticket.toStdString();
            EXPECT_LE(numbers[1], 31) << ticket.toStdString();
        }
    }));
}

} // namespace
} // namespace tallyvane
