#include "checking/ticket_history.h"
#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "tickets/ticket_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyvane {
namespace {

QString two(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

class TicketHistoryTest : public testing::Test {
protected:
    QString ticketFile(const QByteArray &text)
    {
        const QString path = dir_.filePath(QStringLiteral("PICKS.TIC"));
        test::writeFileBytes(path, text);
        return path;
    }

    QTemporaryDir dir_;
};

// Three tickets of a 6/49 game over four drawings stored out of date order;
// every count below was worked out by hand.
//   date order      drawn                ticket 1  ticket 2  ticket 3
//   1  01/01/2024   01 02 03 04 05 06    4         2         0
//   2  01/02/2024   01 02 10 11 12 13    2         2         1
//   3  01/03/2024   20 21 22 23 24 25    0         1         0
//   4  01/04/2024   01 02 03 30 31 32    3         2         0
TEST_F(TicketHistoryTest, BestCountItsNewestDrawingAndTheSummaryOverARange)
{
    const TLottoInfo info = test::lottoGame(6, 49);
    const QString data = dir_.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    test::makeDrawingFile(data, QStringLiteral("L649"), info,
                          {{QDate(2024, 1, 3), {"20", "21", "22", "23", "24", "25"}},
                           {QDate(2024, 1, 1), {"01", "02", "03", "04", "05", "06"}},
                           {QDate(2024, 1, 4), {"01", "02", "03", "30", "31", "32"}},
                           {QDate(2024, 1, 2), {"01", "02", "10", "11", "12", "13"}}});
    DrawingFileState state(data);
    ASSERT_TRUE(state.openDrawingFile(QStringLiteral("L649.DBF"), OpenPath::StartUp).opened);
    const QString path = ticketFile("3\r\n6\r\n7\r\nLotto\r\n"
                                    "010203044041\r\n"
                                    "010220424344\r\n"
                                    "454647484911\r\n");

    const HistoryCheck all = checkTicketHistory(path, state.lottoInfo(), *state.table(), 1, 4);
    EXPECT_FALSE(all.cancelled);
    EXPECT_EQ(all.lines, (QStringList{"00001. best 4 on 01/01/2024", "00002. best 2 on 01/04/2024",
                                      "00003. best 1 on 01/02/2024"}));
    EXPECT_EQ(all.best, (QList<int>{4, 2, 1}));
    EXPECT_EQ(all.bestPositions, (QList<int>{1, 4, 2}));
    EXPECT_EQ(all.summary, (QStringList{"Match 6: 0", "Match 5: 0", "Match 4: 1", "Match 3: 1", "Match 2: 4",
                                        "Match 1: 2", "Match 0: 4"}));
    EXPECT_EQ(all.caption, QStringLiteral("Check Tickets (PICKS.TIC) with 01/01/2024 to 01/04/2024"));
    EXPECT_EQ(historyLinesWithAtLeast(all, 2), all.lines.mid(0, 2));

    const HistoryCheck middle = checkTicketHistory(path, state.lottoInfo(), *state.table(), 2, 3);
    EXPECT_EQ(middle.lines, (QStringList{"00001. best 2 on 01/02/2024", "00002. best 2 on 01/02/2024",
                                         "00003. best 1 on 01/02/2024"}));
    EXPECT_EQ(middle.bestPositions, (QList<int>{2, 2, 2}));
    EXPECT_EQ(middle.summary, (QStringList{"Match 6: 0", "Match 5: 0", "Match 4: 0", "Match 3: 0", "Match 2: 2",
                                           "Match 1: 2", "Match 0: 2"}));
    EXPECT_EQ(middle.caption, QStringLiteral("Check Tickets (PICKS.TIC) with 01/02/2024 to 01/03/2024"));

    // The progress reaches every pair; a callback that says stop cancels.
    qint64 lastDone = 0, lastTotal = 0;
    checkTicketHistory(path, state.lottoInfo(), *state.table(), 1, 4, [&](qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    EXPECT_EQ(lastDone, 12);
    EXPECT_EQ(lastTotal, 12);
    const HistoryCheck stopped =
        checkTicketHistory(path, state.lottoInfo(), *state.table(), 1, 4, [](qint64, qint64) { return false; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.lines.isEmpty());
}

// Small random fixtures, pools narrow enough for frequent hits, bonus hits
// and repeated numbers; every (ticket, drawing) pair must count as the single
// check counts it, whichever path counts the ticket.
TEST_F(TicketHistoryTest, EveryPairCountsAsTheSingleDrawingCheck)
{
    enum class Masks { All, Some, None };
    struct Case {
        const char *what;
        int gameType;
        int numbersDrawn;
        int bonusNumbers;
        int perTicket;
        std::function<QString(QRandomGenerator &)> number; // a ticket field
        std::function<QString(QRandomGenerator &)> drawn;  // a drawn field as stored
        bool distinctTickets;
        bool distinctDrawings;
        std::function<QString(QRandomGenerator &)> bonus;  // bonus column, or drawn bonus
        Masks masks;
    };
    const auto pick = [](int low, int high) {
        return [low, high](QRandomGenerator &r) { return two(r.bounded(low, high + 1)); };
    };
    const auto card = [](bool asDrawn) {
        return [asDrawn](QRandomGenerator &r) {
            static const char *const values[] = {"K", "10", "2", "A"};
            static const char *const suits[] = {"S", "H"};
            const QString code = QLatin1String(values[r.bounded(4)]) + QLatin1String(suits[r.bounded(2)]);
            return asDrawn ? code.leftJustified(3, u' ') : code.rightJustified(3, u'0');
        };
    };
    const Case cases[] = {
        {"powerball with its bonus column", 8, 6, 1, 5, pick(1, 12), pick(1, 12), true, true, pick(1, 4), Masks::All},
        {"6/49 without bonus", 7, 6, 0, 6, pick(1, 14), pick(1, 14), true, true, {}, Masks::All},
        // Masks still count exactly while no drawing repeats a number.
        {"6/49 tickets repeating a number", 7, 6, 0, 6, pick(1, 9), pick(1, 9), false, true, {}, Masks::All},
        {"bonus number among the ticket's", 7, 7, 1, 6, pick(1, 12), pick(1, 12), true, true, pick(1, 12), Masks::All},
        {"keno", 3, 20, 0, 10, pick(1, 30), pick(1, 30), true, true, {}, Masks::All},
        {"pick 3 with repeated digits", 5, 3, 0, 3, pick(0, 3),
         [](QRandomGenerator &r) { return QString::number(r.bounded(4)); }, false, false, {}, Masks::Some},
        {"card game", 2, 4, 0, 4, card(false), card(true), false, false, {}, Masks::None},
        {"daily millions", 1, 6, 0, 6, pick(1, 6), pick(1, 6), false, false, {}, Masks::None},
    };
    QRandomGenerator random(11);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLottoInfo info = test::lottoGame(c.numbersDrawn, 49, c.bonusNumbers, c.bonusNumbers ? 12 : 0);
        info.GameType = int16_t(c.gameType);
        for (size_t m = 0; m < info.Matches.size(); ++m)
            info.Matches[m] = m % 3 != 1;
        const bool column = ticketLayout(c.gameType, c.perTicket).bonusColumn;

        QList<CheckDrawing> drawings;
        for (int d = 0; d < 12; ++d) {
            CheckDrawing drawing{QStringLiteral("01/%1/2024").arg(d + 1, 2, 10, QLatin1Char('0')), {}};
            while (drawing.fields.size() < c.numbersDrawn - c.bonusNumbers) {
                const QString value = c.drawn(random);
                if (!c.distinctDrawings || !drawing.fields.contains(value))
                    drawing.fields << value;
            }
            for (int b = 0; b < c.bonusNumbers; ++b)
                drawing.fields << c.bonus(random);
            drawings << drawing;
        }
        QByteArray file = QByteArray::number(40) + "\r\n" + QByteArray::number(c.perTicket) + "\r\n" +
                          QByteArray::number(c.gameType) + "\r\nGame\r\n";
        for (int t = 0; t < 38; ++t) {
            QStringList fields;
            while (fields.size() < c.perTicket) {
                const QString value = c.number(random);
                if (!c.distinctTickets || !fields.contains(value))
                    fields << value;
            }
            if (column)
                fields << c.bonus(random);
            file += fields.join(QString()).toLatin1() + "\r\n";
        }
        // A blank line, and one that ends inside its second field.
        file += "\r\n";
        file += c.number(random).toLatin1() + "1\r\n";
        const QString path = ticketFile(file);

        const QStringList fileLines = readTicketLines(path);
        const TicketMatcher matcher(ticketHeaderOf(path, fileLines), fileLines, info, drawings);
        ASSERT_EQ(matcher.ticketCount(), 40);
        ASSERT_EQ(matcher.drawingCount(), 12);
        std::vector<int> best(40, -1);
        std::array<qint64, MostCountedMatches + 1> counts{};
        QStringList summary;
        for (int d = 0; d < 12; ++d) {
            const TicketCheck single = checkTickets(path, info, drawings[d]);
            ASSERT_EQ(single.matches.size(), 40);
            for (int t = 0; t < 40; ++t) {
                EXPECT_EQ(matcher.matches(t, d), single.matches[t]) << "ticket " << t + 1 << ", drawing " << d + 1;
                best[size_t(t)] = std::max(best[size_t(t)], single.matches[t]);
            }
            for (size_t m = 0; m < counts.size(); ++m)
                counts[m] += single.counts[m];
            summary = single.summary;
        }
        const TicketMatcher::Tally tally = matcher.tally();
        EXPECT_EQ(tally.best, best);
        EXPECT_EQ(tally.counts, counts);
        EXPECT_EQ(matcher.summaryTop() + 1, summary.size());

        int byMasks = 0;
        for (int t = 0; t < 40; ++t)
            for (int d = 0; d < 12; ++d)
                byMasks += matcher.countsByMasks(t, d);
        switch (c.masks) {
        case Masks::All: EXPECT_EQ(byMasks, 40 * 12); break;
        case Masks::Some: EXPECT_GT(byMasks, 0); EXPECT_LT(byMasks, 40 * 12); break;
        case Masks::None: EXPECT_EQ(byMasks, 0); break;
        }
    }
}

// Over a million pairs the count is shared with a second thread: the tally
// must still be the pair-by-pair one, the newest best drawing included, and
// a stop still stops.
TEST_F(TicketHistoryTest, ALargeCountSharedBetweenThreadsIsThePairByPairCount)
{
    const TLottoInfo info = test::lottoGame(6, 20);
    QRandomGenerator random(5);
    const auto sixOf20 = [&random] {
        QStringList fields;
        while (fields.size() < 6) {
            const QString value = two(random.bounded(1, 21));
            if (!fields.contains(value))
                fields << value;
        }
        return fields;
    };
    QList<CheckDrawing> drawings;
    for (int d = 0; d < 520; ++d)
        drawings << CheckDrawing{QStringLiteral("01/01/2024"), sixOf20()};
    constexpr int Tickets = 2100;
    QByteArray file = QByteArray::number(Tickets) + "\r\n6\r\n7\r\nLotto\r\n";
    for (int t = 0; t < Tickets; ++t)
        file += sixOf20().join(QString()).toLatin1() + "\r\n";
    const QString path = ticketFile(file);
    const QStringList fileLines = readTicketLines(path);
    const TicketMatcher matcher(ticketHeaderOf(path, fileLines), fileLines, info, drawings);

    std::vector<int> best(Tickets, -1), bestDrawing(Tickets, -1);
    std::array<qint64, MostCountedMatches + 1> counts{};
    for (int t = 0; t < Tickets; ++t)
        for (int d = 0; d < int(drawings.size()); ++d) {
            const int m = matcher.matches(t, d);
            if (m >= best[size_t(t)]) {
                best[size_t(t)] = m;
                bestDrawing[size_t(t)] = d;
            }
            ++counts[size_t(m)];
        }
    qint64 lastDone = 0;
    const TicketMatcher::Tally tally = matcher.tally([&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
        return true;
    });
    EXPECT_FALSE(tally.cancelled);
    EXPECT_EQ(lastDone, qint64(Tickets) * drawings.size());
    EXPECT_EQ(tally.best, best);
    EXPECT_EQ(tally.bestDrawing, bestDrawing);
    EXPECT_EQ(tally.counts, counts);

    EXPECT_TRUE(matcher.tally([](qint64, qint64) { return false; }).cancelled);
}

// Read straight from the table, each stored value made a text once, the
// drawings must count exactly as checkDrawingAt reads them.
TEST_F(TicketHistoryTest, DrawingsReadFromTheTableCountAsTheSingleCheckReadsThem)
{
    struct Case {
        const char *what;
        int gameType;
        int numbersDrawn;
        int bonusNumbers;
        int highest;
        int perTicket;
        const char *code;
    };
    const Case cases[] = {
        {"powerball, its bonus column", 8, 6, 1, 12, 5, "PB"},
        {"lotto, a bonus among the numbers", 7, 7, 1, 12, 6, "L7"},
        {"keno", 3, 20, 0, 30, 10, "KENO"},
        {"pick 3 digits", 5, 3, 0, 9, 3, "NY3"},
    };
    QRandomGenerator random(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLottoInfo info = test::lottoGame(c.numbersDrawn, c.highest, c.bonusNumbers, c.bonusNumbers ? 5 : 0);
        info.GameType = int16_t(c.gameType);
        if (c.gameType == 5)
            info.LowestNumber = 0;
        QList<test::Drawing> drawings;
        for (int d = 0; d < 30; ++d) {
            QStringList values;
            while (values.size() < c.numbersDrawn - c.bonusNumbers) {
                const int n = random.bounded(info.LowestNumber, c.highest + 1);
                const QString value = c.gameType == 5 ? QString::number(n) : two(n);
                if (c.gameType == 5 || !values.contains(value))
                    values << value;
            }
            for (int b = 0; b < c.bonusNumbers; ++b)
                values << two(random.bounded(1, 6));
            // Out of date order: positions follow dates, not the order stored.
            drawings.append({QDate(2024, 1, 1).addDays((d * 7) % 30), values});
        }
        const QString data = dir_.filePath(QLatin1String(c.code));
        ASSERT_TRUE(QDir().mkpath(data));
        test::makeDrawingFile(data, QLatin1String(c.code), info, drawings);
        DrawingFileState state(data);
        ASSERT_TRUE(state.openDrawingFile(QLatin1String(c.code) + QStringLiteral(".DBF"), OpenPath::StartUp).opened);

        QByteArray file = "25\r\n" + QByteArray::number(c.perTicket) + "\r\n" + QByteArray::number(c.gameType) +
                          "\r\nGame\r\n";
        const bool column = ticketLayout(c.gameType, c.perTicket).bonusColumn;
        for (int t = 0; t < 25; ++t) {
            QStringList fields;
            while (fields.size() < c.perTicket)
                fields << two(random.bounded(info.LowestNumber, c.highest + 1));
            if (column)
                fields << two(random.bounded(1, 6));
            file += fields.join(QString()).toLatin1() + "\r\n";
        }
        const QString path = ticketFile(file);
        const QStringList lines = readTicketLines(path);
        const TicketHeader header = ticketHeaderOf(path, lines);
        for (const auto &[from, to] : {std::pair{1, 30}, {4, 17}}) {
            QList<CheckDrawing> read;
            for (int position = from; position <= to; ++position)
                read << checkDrawingAt(*state.table(), state.lottoInfo(), position);
            const TicketMatcher fromList(header, lines, state.lottoInfo(), read);
            const TicketMatcher fromTable(header, lines, state.lottoInfo(), *state.table(), from, to);
            ASSERT_EQ(fromTable.drawingCount(), to - from + 1);
            const TicketMatcher::Tally expected = fromList.tally();
            const TicketMatcher::Tally tally = fromTable.tally();
            EXPECT_EQ(tally.best, expected.best) << from << ".." << to;
            EXPECT_EQ(tally.bestDrawing, expected.bestDrawing) << from << ".." << to;
            EXPECT_EQ(tally.counts, expected.counts) << from << ".." << to;
        }
    }
}

TEST(HistoryReportTest, TitleNamesTheRangeAndTheSummaryFollows)
{
    HistoryReportInput input;
    input.firstDate = QStringLiteral("01/01/2024");
    input.lastDate = QStringLiteral("01/04/2024");
    input.description = QStringLiteral("Lotto");
    input.drawings = 4;
    input.lines = {"00001. best 4 on 01/01/2024", "00002. best 2 on 01/04/2024"};
    input.summary = {"Match 2: 1", "Match 1: 0", "Match 0: 3"};
    const FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    ASSERT_TRUE(canvas.run(historyReport(input, QDate(2026, 12, 14))));
    ASSERT_EQ(canvas.pageCount(), 1);
    QStringList texts;
    for (const RecordedText &text : canvas.page(1))
        texts << text.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Check Tickets with Drawings from 01/01/2024 to 01/04/2024 (Lotto)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("best 2 on 01/04/2024")));
    const qsizetype summary = texts.indexOf(QStringLiteral("Summary: "));
    ASSERT_GE(summary, 0);
    EXPECT_EQ(texts.mid(summary), QStringList{"Summary: "} + input.summary);
}

} // namespace
} // namespace tallyvane
