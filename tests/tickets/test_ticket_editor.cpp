#include "lottery/drawing_state.h"
#include "platform/recording_canvas.h"
#include "tickets/ticket_editor.h"
#include "tickets/ticket_report.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tallyvane {
namespace {

Ticket ticketOf(const QStringList &fields, const QString &bonus = {})
{
    return Ticket{fields, bonus};
}

TicketFile fileOf(int gameType, int perTicket, const QList<Ticket> &tickets, const QString &count = {})
{
    TicketFile file;
    file.countText = count.isEmpty() ? QString::number(tickets.size()) : count;
    file.numbersPerTicket = perTicket;
    file.gameType = gameType;
    file.gameName = QStringLiteral("Test Game");
    file.tickets = tickets;
    return file;
}

// Five tickets of five numbers: sums 95, 110, 110, 130, 93 with 3, 2, 4, 2
// and 1 odd numbers.
TicketFile fiveTickets()
{
    return fileOf(7, 5,
                  {ticketOf({"11", "21", "30", "31", "02"}), ticketOf({"11", "21", "30", "40", "08"}),
                   ticketOf({"11", "21", "31", "41", "06"}), ticketOf({"11", "21", "40", "50", "08"}),
                   ticketOf({"11", "20", "30", "22", "10"})});
}

QStringList numbers(const QStringList &entries)
{
    QStringList result;
    for (const QString &entry : entries)
        result << entry.left(5);
    return result;
}

TEST(TicketEditorTest, FiltersNarrowWidenAndReturnToTheFullList)
{
    TicketEditor editor(fiveTickets());
    const TicketEditor::Ranges full{"93", "130", "1", "4"};
    EXPECT_EQ(editor.ranges().fromSum, full.fromSum);
    EXPECT_EQ(editor.ranges().toSum, full.toSum);
    EXPECT_EQ(editor.ranges().fromOdd, full.fromOdd);
    EXPECT_EQ(editor.ranges().toOdd, full.toOdd);

    // Range for sums alone shows every ticket until a bound is set.
    editor.setSumRange(true);
    EXPECT_TRUE(editor.filteredShown());
    EXPECT_EQ(editor.shown().size(), 5);
    ASSERT_TRUE(editor.setSumBounds(QStringLiteral("100"), QStringLiteral("120")));
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00002", "00003"}));
    EXPECT_EQ(editor.ticketsText(), QStringLiteral("2 Tickets"));

    // The odd range narrows the sum-filtered list further.
    editor.setOddRange(true);
    EXPECT_EQ(editor.shown().size(), 2);
    ASSERT_TRUE(editor.setOddBounds(QStringLiteral("2"), QStringLiteral("3")));
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00002"}));

    // Widening the sums brings back 95 with 3 odd numbers, not 93 with 1;
    // halves round to even.
    ASSERT_TRUE(editor.setSumBounds(QStringLiteral("89.5"), QStringLiteral("120.5")));
    EXPECT_EQ(editor.ranges().fromSum, QStringLiteral("90"));
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("120"));
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00001", "00002"}));

    // A bound that is no number changes nothing.
    EXPECT_FALSE(editor.setSumBounds(QStringLiteral("ninety"), QStringLiteral("120")));
    EXPECT_EQ(editor.ranges().fromSum, QStringLiteral("90"));
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00001", "00002"}));

    // All for sums: every ticket with 2 or 3 odd numbers, sum bounds reset.
    editor.setSumRange(false);
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00001", "00002", "00004"}));
    EXPECT_EQ(editor.ranges().fromSum, QStringLiteral("93"));
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("130"));

    // All for both: the full list with its full ranges.
    editor.setOddRange(false);
    EXPECT_FALSE(editor.filteredShown());
    EXPECT_EQ(editor.shown().size(), 5);
    EXPECT_EQ(editor.ranges().fromOdd, QStringLiteral("1"));
    EXPECT_EQ(editor.ranges().toOdd, QStringLiteral("4"));
    EXPECT_EQ(editor.ticketsText(), QStringLiteral("5 Tickets"));
}

TEST(TicketEditorTest, EditsOfTheFilteredListAreDiscardedByARebuildAndSavedWhileShown)
{
    TicketEditor editor(fiveTickets());
    editor.setSumRange(true);
    ASSERT_TRUE(editor.setSumBounds(QStringLiteral("100"), QStringLiteral("120")));
    editor.setCurrent(0);
    ASSERT_TRUE(editor.updateEntry({"01", "02", "03", "04", "05"}, {}));
    EXPECT_EQ(editor.shown()[0], QStringLiteral("00002. 01 02 03 04 05 "));

    // Saving writes what is shown, its count on line 1.
    const TicketFile saved = editor.shownFile();
    EXPECT_EQ(saved.countText, QStringLiteral("2"));
    ASSERT_EQ(saved.tickets.size(), 2);
    EXPECT_EQ(saved.tickets[0].fields, (QStringList{"01", "02", "03", "04", "05"}));
    EXPECT_EQ(saved.gameName, QStringLiteral("Test Game"));

    // The full list never saw the edit; a rebuild shows its ticket again.
    ASSERT_TRUE(editor.setSumBounds(QStringLiteral("100"), QStringLiteral("120")));
    EXPECT_EQ(editor.shown()[0], QStringLiteral("00002. 11 21 30 40 08 "));
}

TEST(TicketEditorTest, TypedNumbersAreStoredAsTheFileWritesThem)
{
    struct Case {
        const char *typed;
        bool cards;
        const char *stored;
    } cases[] = {{"7", false, "07"}, {"12", false, "12"}, {"ks", true, "0KS"}, {"10h", true, "10h"},
                 {"", false, ""},    {"  ", false, ""},   {"0ks", true, "0ks"}};
    for (const Case &c : cases)
        EXPECT_EQ(typedTicketField(QLatin1String(c.typed), c.cards), QLatin1String(c.stored)) << c.typed;

    // Powerball: the typed 7s come back as 07 in the boxes and the entry.
    TicketEditor powerball(fileOf(8, 5, {ticketOf({"05", "12", "23", "34", "45"}, "07")}));
    const auto update = powerball.updateEntry({"7", "12", "23", "34", "45"}, QStringLiteral("9"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->boxes.first(), QStringLiteral("07"));
    EXPECT_EQ(update->bonus, QStringLiteral("09"));
    EXPECT_EQ(update->counts, (TicketCounts{121, 3, 2}));
    EXPECT_EQ(powerball.shown()[0], QStringLiteral("00001. 07 12 23 34 45  09"));

    // A box that is no number leaves the entry as it was.
    EXPECT_FALSE(powerball.updateEntry({"x7", "12", "23", "34", "45"}, QStringLiteral("09")));
    EXPECT_EQ(powerball.shown()[0], QStringLiteral("00001. 07 12 23 34 45  09"));

    // Decco cards: upper case with a leading zero, no sums.
    TicketEditor decco(fileOf(2, 4, {ticketOf({"0AH", "10C", "0KD", "02S"})}));
    const auto cards = decco.updateEntry({"ks", "10C", "0KD", "02S"}, {});
    ASSERT_TRUE(cards);
    EXPECT_EQ(decco.shown()[0], QStringLiteral("00001. 0KS 10C 0KD 02S "));
}

TEST(TicketEditorTest, OnlyCompleteTicketsWidenTheRangeBoxesAndAllRestoresTheLoadedRange)
{
    TicketEditor editor(fiveTickets());
    editor.setCurrent(0);
    ASSERT_TRUE(editor.updateEntry({"90", "91", "", "", ""}, {}));
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("130"));
    ASSERT_TRUE(editor.updateEntry({"91", "93", "95", "97", "99"}, {}));
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("475"));
    EXPECT_EQ(editor.ranges().toOdd, QStringLiteral("5"));
    editor.setSumRange(true);
    editor.setSumRange(false);
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("130"));
    EXPECT_EQ(editor.ranges().toOdd, QStringLiteral("4"));
}

TEST(TicketEditorTest, DeleteAndAddKeepNumbersUntilTheFileIsSavedAndOpenedAgain)
{
    TicketEditor editor(fileOf(7, 5, fiveTickets().tickets.mid(0, 3), QStringLiteral("7")));
    // Line 1 says 7: shown until the count changes.
    EXPECT_EQ(editor.ticketsText(), QStringLiteral("7 Tickets"));
    editor.setCurrent(1);
    editor.removeCurrent();
    EXPECT_EQ(numbers(editor.shown()), (QStringList{"00001", "00003"}));
    EXPECT_EQ(editor.current(), 1);
    EXPECT_EQ(editor.ticketsText(), QStringLiteral("2 Tickets"));
    editor.add();
    EXPECT_EQ(editor.shown().last(), QStringLiteral("00003. "));
    EXPECT_EQ(editor.current(), 2);
    EXPECT_EQ(editor.currentNumber(), QStringLiteral("3"));
    ASSERT_TRUE(editor.updateEntry({"01", "02", "03", "04", "05"}, {}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MINE.TIC"));
    writeTicketFile(path, editor.shownFile());
    const TicketEditor reopened(readTicketFile(path));
    EXPECT_EQ(numbers(reopened.shown()), (QStringList{"00001", "00002", "00003"}));
    EXPECT_EQ(reopened.shown()[2], QStringLiteral("00003. 01 02 03 04 05 "));

    // Deleting the last entry makes the one before it current; then none.
    TicketEditor one(fileOf(7, 5, fiveTickets().tickets.mid(0, 1)));
    one.removeCurrent();
    EXPECT_EQ(one.current(), -1);
    EXPECT_EQ(one.ticketsText(), QStringLiteral("0 Tickets"));
}

TEST(TicketEditorTest, AFileWithoutTicketsStartsWithTheEmptyRanges)
{
    const TicketEditor editor(fileOf(7, 5, {}));
    EXPECT_EQ(editor.current(), -1);
    EXPECT_EQ(editor.ranges().fromSum, QStringLiteral("10000"));
    EXPECT_EQ(editor.ranges().toSum, QStringLiteral("0"));
    EXPECT_EQ(editor.ranges().fromOdd, QStringLiteral("100"));
    EXPECT_EQ(editor.ranges().toOdd, QStringLiteral("0"));
}

TEST(TicketEditorTest, TypeAndBonusTextsFollowTheGame)
{
    EXPECT_EQ(ticketTypeText(5, 3), QStringLiteral("Game Type: Pick 3"));
    EXPECT_EQ(ticketTypeText(6, 4), QStringLiteral("Game Type: Pick 4"));
    EXPECT_EQ(ticketTypeText(1, 6), QStringLiteral("Game Type; Daily Millions"));
    EXPECT_EQ(ticketTypeText(42, 6), QStringLiteral("Game Type: "));
    // Tri-State has a bonus column with five numbers only.
    EXPECT_TRUE(ticketLayout(10, 5).bonusColumn);
    EXPECT_FALSE(ticketLayout(10, 6).bonusColumn);
    EXPECT_FALSE(ticketBonusText(10, 5).isEmpty());
    EXPECT_TRUE(ticketBonusText(10, 6).isEmpty());
    EXPECT_TRUE(ticketBonusText(3, 10).isEmpty());
}

TEST(TicketEditorTest, DrawingAveragesCoverTheWindowBeforeTheHotCutoff)
{
    QTemporaryDir dir;
    const TLottoInfo info = test::lottoGame(5, 10);
    // Oldest first: sums 15, 16, 21, 19, 23, 26.
    const QList<QStringList> rows = {{"01", "02", "03", "04", "05"}, {"01", "02", "03", "04", "06"},
                                     {"01", "02", "03", "07", "08"}, {"01", "02", "03", "04", "09"},
                                     {"02", "03", "05", "06", "07"}, {"03", "04", "05", "06", "08"}};
    QList<test::Drawing> drawings;
    for (qsizetype i = 0; i < rows.size(); ++i)
        drawings.append({QDate(2024, 1, 1).addDays(i), rows[i]});
    test::makeDrawingFile(dir.path(), QStringLiteral("T510"), info, drawings);
    DrawingFileState state(dir.path());
    ASSERT_TRUE(state.openDrawingFile(QStringLiteral("T510.DBF"), OpenPath::StartUp).opened);

    // Cutoff 6, hot cutoff 3: the newest three drawings (sums 19, 23, 26;
    // odd counts 3, 3, 2).
    const DrawingAverages averages = drawingAverages(*state.table(), state.lottoInfo(), 6, 3);
    EXPECT_EQ(averages.sumText, QStringLiteral("Drawing Average Sum: 22.7"));
    EXPECT_EQ(averages.oddText, QStringLiteral("Drawing Average Odd:  2.7"));
    // No drawing in the window.
    EXPECT_EQ(drawingAverages(*state.table(), state.lottoInfo(), 6, 6).sumText,
              QStringLiteral("Drawing Average Sum: n/a"));
    // Beside tickets of another size the averages say what they are over;
    // beside tickets of the drawing's size they need not.
    const DrawingAverages beside3 = drawingAverages(*state.table(), state.lottoInfo(), 6, 3, 3);
    EXPECT_EQ(beside3.sumText, QStringLiteral("Drawing Average Sum: 22.7 (over 5 drawn numbers)"));
    EXPECT_EQ(beside3.oddText, QStringLiteral("Drawing Average Odd:  2.7 (over 5 drawn numbers)"));
    EXPECT_EQ(drawingAverages(*state.table(), state.lottoInfo(), 6, 3, 5).sumText, averages.sumText);
}

TEST(TicketReportTest, HeaderNamesTheFiltersAndFilesAndTheBodyFillsColumns)
{
    TicketReportInput input;
    for (int i = 1; i <= 200; ++i)
        input.entries << QStringLiteral("%1. 05 12 23 34 45  07").arg(i, 5, 10, QLatin1Char('0'));
    input.numbersPerTicket = 5;
    input.fromSum = QStringLiteral("90");
    input.toSum = QStringLiteral("120");
    input.fromOdd = QStringLiteral("2");
    input.toOdd = QStringLiteral("3");
    input.typeText = ticketTypeText(8, 5);
    input.bonusText = ticketBonusText(8, 5);
    input.savedName = QStringLiteral("KEEP.TIC");
    input.openedName = QStringLiteral("PICKS.TIC");

    const FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    ASSERT_TRUE(canvas.run(ticketReport(input, QDate(2026, 12, 14))));
    QStringList header;
    for (const RecordedText &text : canvas.page(1)) {
        if (text.font.name == QLatin1String("Times New Roman"))
            header << text.text;
    }
    EXPECT_TRUE(header.contains(QStringLiteral(
        "Sum Filter: 90 to 120     Odd Filter: 2 to 3     Game Type: Powerball")));
    EXPECT_TRUE(header.contains(input.bonusText));
    EXPECT_TRUE(header.contains(QStringLiteral("Filename: KEEP.TIC")));
    EXPECT_TRUE(header.contains(QStringLiteral("Edit Tickets (PICKS.TIC)")));

    // Three columns: the number in bold, the rest regular, no text past the
    // right margin, every entry once.
    QList<double> columnStarts;
    int numbersPrinted = 0;
    for (const RecordedText &text : canvas.texts()) {
        if (text.font.name != QLatin1String("Courier New"))
            continue;
        if (text.font.bold) {
            ++numbersPrinted;
            if (!columnStarts.contains(text.x))
                columnStarts << text.x;
            EXPECT_GE(text.y, 1.5);
        } else {
            EXPECT_LE(text.x + measurer.width(text.text, text.font), 8.0 + 1e-9) << text.text.toStdString();
        }
    }
    EXPECT_EQ(numbersPrinted, 200);
    EXPECT_EQ(columnStarts.size(), 3);
    EXPECT_GE(canvas.pageCount(), 2);
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

// The filter's quick count agrees with taking the entry apart, blanks,
// one-digit fields and signs included.
TEST(TicketEditorTest, QuickCountsAgreeWithTheFields)
{
    const TicketLayout layout = ticketLayout(8, 5);
    for (const char *entry : {"00001. 05 12 23 34 45  07", "00002.  7 7  -1    99  01", "00003. ", "00004. 01 0",
                              "00005. x1 02 03 04 05  06"}) {
        const QString text = QLatin1String(entry);
        EXPECT_EQ(entryCounts(text, layout), ticketCounts(ticketOfEntry(text, layout))) << entry;
    }
}

} // namespace
} // namespace tallyvane
