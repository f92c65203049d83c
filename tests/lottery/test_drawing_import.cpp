/*
 * Exercises the drawing import and simulation code against real drawing files in temporary
 * folders. It checks the single-value helpers for stored number text, card codes and range checks,
 * then whole CSV imports in the plain one-value-per-column layout and in the layout lotteries
 * publish, with progress, cancelling and range widening, and finally simulated drawings. Most
 * tests go through the Import fixture, which creates a drawing file through DrawingFileState,
 * imports CSV text into its table and compares the stored rows via drawingRows. Comparing the raw
 * file bytes taken before and after a refused import is how the tests show that a failing file
 * stores nothing at all.
 */
#include "lottery/drawing_import.h"

#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "lottery/game_catalog.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace tallyvane {
namespace {

using test::drawingRows;
using test::fileBytes;
using test::lottoGame;

// Width-2 fields get a leading 0 when the trimmed text is a single character, and letters are
// upper-cased, so "a" becomes "0A". Width 1 and width 3 values are trimmed and upper-cased but not
// padded, and empty text stays empty.
TEST(StoredNumberText, PadsSingleCharactersOfTwoCharacterFields)
{
    struct Case {
        const char *typed;
        int width;
        const char *stored;
    };
    const Case cases[] = {
        {"7", 2, "07"}, {" 7 ", 2, "07"}, {"42", 2, "42"}, {"a", 2, "0A"},
        {"5", 1, "5"},  {"as", 3, "AS"},  {"10h", 3, "10H"}, {"", 2, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(storedNumberText(QString::fromLatin1(c.typed), c.width), QString::fromLatin1(c.stored)) << c.typed;
}

// One leading 0 before a rank is dropped, so "0as" gives "AS" and "02c" gives "2C". Two zeros, a
// zero before 10 or a bare 0 rank are refused. Ranks 1 and 11, suit X and a missing suit also give
// the empty string, which marks a refusal.
TEST(NormalisedCardCode, RankAndSuitInTheStoredForm)
{
    const std::pair<const char *, const char *> cases[] = {
        {"AS", "AS"}, {"0as", "AS"}, {"10h", "10H"}, {"2C", "2C"}, {"02c", "2C"}, {"kd", "KD"},
        {" Qh ", "QH"}, {"1S", ""},   {"11H", ""},    {"AX", ""},    {"A", ""},      {"", ""},
        {"010H", ""},  {"0S", ""},     {"00AS", ""},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(normalisedCardCode(QString::fromLatin1(text)), QString::fromLatin1(code)) << text;
}

// Field 6 is this game's bonus, so it is checked against 1..26 while fields 1 to 5 use 1..69. At
// width 3 the value is read as a card, so "js" passes and "27" does not.
TEST(CheckedDrawingValue, RegularAndBonusPools)
{
    const TLottoInfo info = lottoGame(6, 69, 1, 26); // 5 of 1..69, bonus 1..26
    struct Case {
        int width;
        int field;
        const char *value;
        const char *stored; // "" when refused
    };
    const Case cases[] = {
        {2, 1, "1", "01"}, {2, 5, "69", "69"}, {2, 5, "70", ""}, {2, 1, "0", ""},  {2, 6, "26", "26"},
        {2, 6, "27", ""},  {2, 2, "x", ""},    {2, 2, "-3", ""}, {2, 3, "", ""},   {3, 6, "js", "JS"},
        {3, 6, "27", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        QString why;
        // The check after this pins down that why is filled exactly when the value is refused: an
        // empty stored text must come with a reason, and an accepted one with none.
        const QString stored = checkedDrawingValue(info, c.width, c.field, QString::fromLatin1(c.value), &why);
        EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        EXPECT_EQ(why.isEmpty(), !stored.isEmpty());
    }
}

// A drawing file in a temporary data folder, open through the program state.
class Import : public testing::Test {
protected:
    // A temporary folder that could not be made would leave every later path invalid, so the
    // fixture stops here.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Remembers the code so tablePath can find the file. A refusal from the state ends the test
    // with the state's own message.
    void create(const QString &code, const TLottoInfo &info)
    {
        code_ = code;
        const auto result = state_.createDrawingFile(code, info);
        ASSERT_TRUE(result.created) << result.message.toStdString();
    }
    // Dereferences the state's table, so this is only usable after create has opened a file.
    DbfTable &table() { return *state_.table(); }
    const TLottoInfo &info() const { return state_.lottoInfo(); }
    QString tablePath() const { return dir_.filePath(tableFileName(code_)); }
    // Imports from memory with no progress callback and no growth callback, so any value outside
    // the game's range throws.
    ImportSummary import(QByteArrayView csv) { return importDrawingsCsvText(table(), info(), csv); }

    // dir_ is declared before state_, so it is built first and the state gets an existing folder.
    // Members are destroyed in reverse order, so the state lets go of its files before the folder
    // is removed.
    QTemporaryDir dir_;
    DrawingFileState state_{dir_.path()};
    QString code_;
};

// The three rows arrive out of date order, with a blank line and both ISO and mm/dd/yyyy dates.
// They are stored sorted by date, with every number padded to two characters.
TEST_F(Import, AppendsInDateOrderAndSkipsWhatIsPresent)
{
    TLottoInfo pb;
    applyGameTypePreset(8, pb); // 5 of 1..49, bonus 1..42
    create(QStringLiteral("PB545"), pb);
    const QByteArray csv = "date,n1,n2,n3,n4,n5,b1\r\n"
                           "2024-01-10,1,2,3,4,5,42\r\n"
                           "\r\n"
                           "01/03/2024, 49 ,48,47,46,45,1\r\n"
                           "2024-01-06,7,17,27,37,47,7\r\n";
    const ImportSummary first = import(csv);
    EXPECT_EQ(first.imported, 3);
    EXPECT_EQ(first.skipped, 0);
    const QStringList rows = {
        QStringLiteral("01/03/2024 49 48 47 46 45 01"),
        QStringLiteral("01/06/2024 07 17 27 37 47 07"),
        QStringLiteral("01/10/2024 01 02 03 04 05 42"),
    };
    EXPECT_EQ(drawingRows(table()), rows);

    // A second import of the same text counts every row as already present and stores nothing new.
    const ImportSummary again = import(csv);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.skipped, 3);
    // The same file with old Macintosh line ends (CR alone) is read row by
    // row too, not as one header line.
    QByteArray crOnly = csv;
    crOnly.replace("\r\n", "\r");
    const ImportSummary crLines = import(crOnly);
    EXPECT_EQ(crLines.skipped, 3);
    // A file without a header that starts with a byte order mark: its first
    // row is a drawing like the others.
    const ImportSummary marked = import("\xEF\xBB\xBF" "2024-01-20,1,2,3,4,5,6\r\n2024-01-24,1,2,3,4,5,7\r\n");
    EXPECT_EQ(marked.imported, 2);
    EXPECT_EQ(marked.skipped, 0);

    // Only the new row is taken; a row twice in one file counts once; the
    // same date with other numbers is another drawing.
    const ImportSummary mixed = import("date,n1,n2,n3,n4,n5,b1\n"
                                       "2024-01-06,7,17,27,37,47,7\n"
                                       "2024-01-13,1,2,3,4,5,6\n"
                                       "2024-01-13,1,2,3,4,5,6\n"
                                       "2024-01-10,1,2,3,4,6,42");
    // The 2024-01-06 row and the second 2024-01-13 row are skipped. The first 2024-01-13 row and
    // the 2024-01-10 row ending 6,42 are new, giving 2 imported and 2 skipped.
    EXPECT_EQ(mixed.imported, 2);
    EXPECT_EQ(mixed.skipped, 2);
    // 3 drawings from the first import, 2 from the marked file and 2 from the mixed one make 7.
    EXPECT_EQ(table().count(), 7);

    // Everything stored reached the file.
    state_.closeFile();
    // Reading the closed file with a fresh table shows the rows were written to disk, not only
    // held in memory. With order 1 they come back in date order, so the second 01/10/2024 drawing
    // follows the first at index 3.
    DbfTable reopened;
    reopened.open(tablePath());
    reopened.setOrder(1);
    EXPECT_EQ(drawingRows(reopened).mid(0, 3), (QStringList{rows[0], rows[1], rows[2]}));
    EXPECT_EQ(drawingRows(reopened).at(3), QStringLiteral("01/10/2024 01 02 03 04 06 42"));
}

TEST_F(Import, OneBadRowRejectsTheWholeFile)
{
    create(QStringLiteral("569"), lottoGame(6, 69, 1, 26));
    import("date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,6\n");
    const QByteArray before = fileBytes(tablePath());

    const std::pair<const char *, const char *> cases[] = {
        {"too few values", "2024-01-03,1,2,3,4,5"},
        {"too many values", "2024-01-03,1,2,3,4,5,6,7"},
        {"number above the highest", "2024-01-03,1,2,3,4,70,6"},
        {"number below the lowest", "2024-01-03,0,2,3,4,5,6"},
        {"bonus above its pool", "2024-01-03,1,2,3,4,5,27"},
        {"not a number", "2024-01-03,1,2,x,4,5,6"},
        {"missing number", "2024-01-03,1,2,,4,5,6"},
        {"no such day", "2024-02-30,1,2,3,4,5,6"},
        {"not a date", "someday,1,2,3,4,5,6"},
    };
    for (const auto &[label, row] : cases) {
        SCOPED_TRACE(label);
        const QByteArray csv = QByteArray("date,n1,n2,n3,n4,n5,b1\n2024-01-01,1,2,3,4,5,6\n") + row
            + "\n2024-01-05,1,2,3,4,5,6\n";
        try {
            import(csv);
            ADD_FAILURE() << "accepted";
        } catch (const ImportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Line 3:"))) << e.what();
        }
        EXPECT_EQ(table().count(), 1);
        EXPECT_EQ(fileBytes(tablePath()), before);
    }
    // A path with no file behind it throws ImportError as well, rather than returning an empty
    // summary.
    EXPECT_THROW(importDrawingsCsv(table(), info(), dir_.filePath(QStringLiteral("none.csv"))), ImportError);
}

// Each case builds a preset, sets the state and the count of numbers, and checks fileCode before
// creating the file. After one good import, the bad row must throw and leave the count at 1.
TEST_F(Import, CardAndDigitGames)
{
    struct Case {
        const char *label;
        int gameType;
        const char *state;
        int numbers;
        QString code;
        QByteArray row;
        QString stored;     // as drawingRows shows it
        QByteArray badRow;
    };
    const Case cases[] = {
        {"Wild Card", 11, "", 7, QStringLiteral("WC638"), "2024-01-03,1,2,3,38,5,6,10h",
         QStringLiteral("01/03/2024 01 02 03 38 05 06 10H"), "2024-01-03,1,2,3,38,5,6,1H"},
        {"Quinto", 9, "WA", 5, QStringLiteral("WAD"), "2024-01-03,AS,0kd,2c,10S,qh",
         QStringLiteral("01/03/2024 AS KD 2C 10S QH"), "2024-01-03,AS,KD,2C,10S,7"},
        {"Pick 3", 5, "CT", 3, QStringLiteral("CT3"), "2024-01-03,0,9,5",
         QStringLiteral("01/03/2024 0 9 5"), "2024-01-03,0,10,5"},
        {"Pick 4", 5, "CT", 4, QStringLiteral("CT4"), "2024-01-03,00,9,5,1",
         QStringLiteral("01/03/2024 0 9 5 1"), "2024-01-03,0,9,5,-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TLottoInfo info;
        applyGameTypePreset(c.gameType, info);
        // The state and count of numbers feed fileCode, which the assert below checks against the
        // case's code; for example, WA with Quinto gives WAD, and CT with 3 numbers gives CT3.
        info.State = int16_t(stateIndex(QString::fromLatin1(c.state)));
        info.NumbersDrawn = int16_t(c.numbers);
        ASSERT_EQ(fileCode(info), c.code);
        create(c.code, info);
        const QByteArray header = "date,values\n";
        // The card rows show the leading 0 dropped from 0kd and the values upper-cased. The Pick 4
        // row shows "00" stored as a single 0 in a one-character field.
        EXPECT_EQ(import(header + c.row).imported, 1);
        EXPECT_EQ(drawingRows(table()), QStringList{c.stored});
        // The bad rows carry a rank 1 card, a plain number where a card is expected, a 10 in a
        // digit field and a negative digit.
        EXPECT_THROW(import(header + c.badRow), ImportError);
        EXPECT_EQ(table().count(), 1);
    }
}

// --- The layout lotteries publish ----------------------------------------------

TEST_F(Import, PublishedLayout)
{
    struct Case {
        const char *label;
        TLottoInfo game;
        QByteArray csv;
        QString stored; // the one drawing, as drawingRows shows it
    };
    // As the game on the first range test shows, lottoGame's first argument counts the bonus
    // numbers in. So fivePlusOne is 6 values, of which 1 is a bonus from 1 to 26, and fivePlusTwo
    // is 5 regular numbers plus 2 bonuses from 1 to 12.
    const TLottoInfo fivePlusOne = lottoGame(6, 69, 1, 26);
    const TLottoInfo sixPlusBonus = lottoGame(7, 59, 1, 59);
    const TLottoInfo fivePlusTwo = lottoGame(7, 50, 2, 12);
    const QString pb = QStringLiteral("09/26/2020 11 21 27 36 62 24");
    // The Winning Numbers column may hold the bonus itself or leave it to the next one or two
    // columns, as many as the game's bonus count needs. Other columns such as Multiplier, Notes or
    // Jackpot are ignored, and quoting, letter case, blanks, tabs, CR LF ends and blank rows do
    // not change the one drawing stored.
    const Case cases[] = {
        {"bonus in the column, extra column ignored", fivePlusOne,
         "Draw Date,Winning Numbers,Multiplier\n09/26/2020,11 21 27 36 62 24,3\n", pb},
        {"bonus from the next column", fivePlusOne,
         "Draw Date,Winning Numbers,Mega Ball,Multiplier\n09/26/2020,11 21 27 36 62,24,3\n", pb},
        {"bonus from the next column, the one after ignored", sixPlusBonus,
         "Draw Date,Winning Numbers,Bonus #,Extra #\n10/11/2025,1 2 3 4 5 59,7,\n",
         QStringLiteral("10/11/2025 01 02 03 04 05 59 07")},
        {"two bonus numbers from two columns", fivePlusTwo,
         "Draw Date,Winning Numbers,Star 1,Star 2,Jackpot\n10/11/2025,1 2 3 4 50,12,1,\"$1,000\"\n",
         QStringLiteral("10/11/2025 01 02 03 04 50 12 01")},
        {"quoted, any case, blanks, byte order mark, CR LF", fivePlusOne,
         "\xEF\xBB\xBF\"draw date\", \" WINNING numbers \",\"Mega Ball\"\r\n"
         "\"09/26/2020\",\"11  21 27\t36 62 \", \"24\" \r\n",
         pb},
        {"columns in another order, doubled quotes, a quoted line end", fivePlusOne,
         "Notes,Multiplier,Winning Numbers,Draw Date\n\"said \"\"hi\"\",\nthen left\",3,11 21 27 36 62 24,09/26/2020\n",
         pb},
        {"ISO dates with a time, blank lines, an empty row", fivePlusOne,
         "Draw Date,Winning Numbers\n\n,\n2020-09-26T00:00:00.000,11 21 27 36 62 24\n\n", pb},
    };
    // Every case expects exactly one stored row, so each create must leave an empty table even
    // where two cases share a game and so a file code. A second import of the same text must then
    // skip that row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        create(fileCode(c.game), c.game);
        const ImportSummary summary = import(c.csv);
        EXPECT_EQ(summary.imported, 1);
        EXPECT_EQ(drawingRows(table()), QStringList{c.stored});
        EXPECT_EQ(import(c.csv).skipped, 1);
    }
}

TEST_F(Import, PublishedLayoutBadRowsRejectTheFile)
{
    create(QStringLiteral("569"), lottoGame(6, 69, 1, 26));
    import("date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,6\n");
    const QByteArray before = fileBytes(tablePath());

    const std::pair<QByteArray, const char *> cases[] = {
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n01/08/2020,1 2 3 4 5\n",
         "Line 3: expected 6 numbers, found 5."},
        {"Draw Date,Winning Numbers,Mega Ball\n01/04/2020,1 2 3 4 5,6\n01/08/2020,1 2 3 4 5,\n",
         "Line 3: expected 6 numbers, found 5."},
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n01/08/2020,1 2 3 4 5 6 7\n",
         "Line 3: expected 6 numbers, found 7."},
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n13/08/2020,1 2 3 4 5 6\n",
         "Line 3: 13/08/2020 is not a valid date."},
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n,1 2 3 4 5 6\n", "Line 3: the Draw Date is missing."},
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n01/08/2020,1 2 3 4 70 6\n",
         "Line 3: value 5: 70 is not a number from 1 to 69."},
        {"Draw Date,Winning Numbers,Mega Ball\n01/04/2020,1 2 3 4 5,6\n01/08/2020,1 2 3 4 5,27\n",
         "Line 3: value 6: 27 is not a number from 1 to 26."},
        // A value spanning lines: the row after it is on line 4.
        {"Draw Date,Winning Numbers,Note\n01/04/2020,1 2 3 4 5 6,\"two\nlines\"\n01/08/2020,1 2 x 4 5 6\n",
         "Line 4: value 3: x is not a number from 1 to 69."},
        {"Draw Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n01/08/2020,\"1 2 3 4 5 6\n",
         "Line 3: a quoted value has no closing quote."},
        {"Date,Winning Numbers\n01/04/2020,1 2 3 4 5 6\n",
         "Line 1: the header has a Winning Numbers column but no Draw Date column."},
    };
    for (const auto &[csv, message] : cases) {
        SCOPED_TRACE(message);
        try {
            import(csv);
            ADD_FAILURE() << "accepted";
        } catch (const ImportError &e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(table().count(), 1);
        EXPECT_EQ(fileBytes(tablePath()), before);
    }
}

// Progress is reported in bytes of the CSV text. A false return from the callback cancels the
// import without storing anything, whether it comes at the first report or at the last one, which
// arrives when done equals total.
TEST_F(Import, ProgressIsReportedAndCancelStoresNothing)
{
    create(QStringLiteral("569"), lottoGame(6, 69, 1, 26));
    QByteArray plain = "date,n1,n2,n3,n4,n5,b1\n";
    QByteArray published = "Draw Date,Winning Numbers\n";
    const int rows = 10000;
    // Dates advance one day per row from 2000-01-01, and the last value cycles through 1..26, so
    // every row fits the bonus range in both layouts.
    for (int i = 0; i < rows; ++i) {
        const QDate date = QDate(2000, 1, 1).addDays(i);
        plain += date.toString(Qt::ISODate).toLatin1() + ",1,2,3,4,5," + QByteArray::number(i % 26 + 1) + '\n';
        published += date.toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ",1 2 3 4 5 "
            + QByteArray::number(i % 26 + 1) + '\n';
    }
    // The second layout brings the same drawings again.
    for (const QByteArray &csv : {plain, published}) {
        SCOPED_TRACE(csv.left(10).toStdString());
        const QByteArray before = fileBytes(tablePath());
        const int count = table().count();
        // Cancelled at the first report, and at the last one just before storing.
        for (const int cancelAt : {1, 0}) {
            QList<std::pair<qint64, qint64>> calls;
            const ImportSummary cancelled = importDrawingsCsvText(table(), info(), csv, [&](qint64 done, qint64 total) {
                calls.append({done, total});
                // For cancelAt 1, the first call already sees one entry and returns false. For
                // cancelAt 0, it keeps going while done is below total, so only the last report
                // cancels.
                return cancelAt == 0 ? done < total : int(calls.size()) < cancelAt;
            });
            EXPECT_TRUE(cancelled.cancelled);
            EXPECT_EQ(cancelled.imported, 0);
            EXPECT_EQ(table().count(), count);
            EXPECT_EQ(fileBytes(tablePath()), before);
            ASSERT_FALSE(calls.isEmpty());
            // The expected count is one report per 4096 rows plus the last one: 10000 / 4096 is 2
            // in integer division, so 3 reports in all.
            EXPECT_EQ(calls.size(), cancelAt == 1 ? 1 : rows / 4096 + 1);
        }
        QList<qint64> done;
        const ImportSummary summary = importDrawingsCsvText(table(), info(), csv, [&](qint64 at, qint64 total) {
            // total is the size of the whole CSV text, so done is a byte position that must rise
            // to that size without going back.
            EXPECT_EQ(total, csv.size());
            done.append(at);
            return true;
        });
        EXPECT_FALSE(summary.cancelled);
        // The plain pass imports all 10000 drawings. The published pass brings the same dates and
        // numbers, so its rows are counted as skipped and the table still holds 10000 at the end.
        EXPECT_EQ(summary.imported + summary.skipped, rows);
        EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
        EXPECT_EQ(done.last(), csv.size());
    }
    EXPECT_EQ(table().count(), rows);
}

// Published drawing histories, when the shared data folder is present.
class RealDrawings : public Import {
protected:
    // TALLYVANE_SHARED_DATA_DIR must be a string literal, since it is joined to "/" by literal
    // concatenation, so the folder is fixed when the test is built.
    QString csv(const char *name) const
    {
        return QStringLiteral(TALLYVANE_SHARED_DATA_DIR "/") + QString::fromLatin1(name);
    }
    void SetUp() override
    {
        Import::SetUp();
        // GTEST_SKIP in SetUp skips the test body, so these tests pass without the data folder
        // rather than failing.
        if (!QDir(QStringLiteral(TALLYVANE_SHARED_DATA_DIR)).exists())
            GTEST_SKIP() << "no shared drawing data";
    }
};

// Each history goes into a game whose ranges are set by hand. It is imported, read back through
// openDrawingFile to check the totals, first and last rows and last drawing date, and then
// imported again.
TEST_F(RealDrawings, ImportWholeHistories)
{
    struct Case {
        const char *file;
        int gameType;
        const char *state;
        int numbers, bonus, highest, highestBonus;
        const char *code;
        int count;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
        // The Powerball preset fixes the 5/49 + 1/42 matrix; the history runs up
        // to 5/69, so it goes into a free lotto with the widest ranges.
        {"us_powerball.csv", 7, "", 6, 1, 69, 42, "569", 3245,
         "11/01/1997 37 28 33 22 25 20", "07/11/2026 08 10 14 45 59 05"},
        {"ny_numbers_evening.csv", 5, "NY", 3, 0, 9, 0, "NY3", 16357,
         "09/02/1980 2 5 5", "09/29/2025 2 9 1"},
        {"ny_pick10.csv", 3, "NY", 20, 0, 80, 0, "NYKENO", 13896,
         "01/12/1987 05 12 15 18 20 25 26 33 34 35 48 49 52 54 57 62 65 69 71 76",
         "03/13/2025 01 04 07 08 10 14 15 17 19 27 31 34 40 50 51 56 59 61 75 76"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TLottoInfo info;
        applyGameTypePreset(c.gameType, info);
        info.State = int16_t(stateIndex(QString::fromLatin1(c.state)));
        info.NumbersDrawn = int16_t(c.numbers);
        info.BonusNumbers = int16_t(c.bonus);
        info.HighestNumber = int16_t(c.highest);
        info.HighestBonus = int16_t(c.highestBonus);
        // Duplicates are allowed exactly when the game has a bonus, so a bonus value may equal one
        // of the regular numbers.
        info.AllowDuplicates = c.bonus > 0;
        ASSERT_EQ(fileCode(info), QString::fromLatin1(c.code));
        create(fileCode(info), info);

        const ImportSummary summary = importDrawingsCsv(table(), this->info(), csv(c.file));
        EXPECT_EQ(summary.imported, c.count);
        EXPECT_EQ(summary.skipped, 0);

        // Opening the file again the way start-up does fills the state's totals. The cutoff of 50
        // is what the test expects after an open of this kind.
        ASSERT_TRUE(state_.openDrawingFile(tableFileName(QString::fromLatin1(c.code)), OpenPath::StartUp).opened);
        EXPECT_EQ(state_.totalDrawings(), c.count);
        EXPECT_EQ(state_.drawingCutoff(), 50);
        const QStringList rows = drawingRows(table());
        EXPECT_EQ(rows.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(rows.last(), QString::fromLatin1(c.last));
        // The last drawing date is the first 10 characters of the last row, its mm/dd/yyyy date.
        EXPECT_EQ(state_.lastDrawingDate(), rows.last().left(10));
        // Importing the same history a second time skips every drawing and imports none.
        EXPECT_EQ(importDrawingsCsv(table(), this->info(), csv(c.file)).skipped, c.count);
    }
}

// The histories written as lotteries publish them give the same drawings.
TEST_F(RealDrawings, PublishedLayoutGivesTheSameDrawings)
{
    struct Case {
        const char *file;
        int numbers, bonus, highest, highestBonus;
        const char *header;
        bool bonusInColumn; // else in the column after Winning Numbers
        bool quoted;
    };
    const Case cases[] = {
        {"us_powerball.csv", 6, 1, 69, 42, "Draw Date,Winning Numbers,Multiplier", true, false},
        {"us_mega_millions.csv", 6, 1, 75, 52, "Draw Date,Winning Numbers,Mega Ball,Multiplier", false, true},
        {"ny_lotto.csv", 7, 1, 59, 59, "Draw Date,Winning Numbers,Bonus #,Extra #", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const TLottoInfo game = lottoGame(c.numbers, c.highest, c.bonus, c.highestBonus);
        // The plain file is imported first into a file coded PLAIN, and its rows become the
        // reference for the published form.
        create(QStringLiteral("PLAIN"), game);
        const int count = importDrawingsCsv(table(), info(), csv(c.file)).imported;
        const QStringList plainRows = drawingRows(table());
        // More than 1000 drawings shows the history was really read before it is rewritten.
        ASSERT_GT(count, 1000);

        // Newest first, mm/dd/yyyy, the numbers in one column, as the lottery's site has them.
        QFile file(csv(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // trimmed drops the final line end, so no empty last line is split off. The header is then
        // removed and the rest reversed to put the newest drawing first.
        QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        lines.removeFirst();
        std::reverse(lines.begin(), lines.end());
        const auto quote = [&c](const QByteArray &v) { return c.quoted ? QByteArray('"' + v + '"') : v; };
        QByteArray published = QByteArray(c.header) + "\r\n";
        for (const QByteArray &line : lines) {
            // Each plain line is taken as the ISO date, then the numbers, with the bonus as the
            // last value.
            QList<QByteArray> v = line.trimmed().split(',');
            const QDate date = QDate::fromString(QString::fromLatin1(v.takeFirst()), Qt::ISODate);
            QByteArray row = quote(date.toString(QStringLiteral("MM/dd/yyyy")).toLatin1()) + ',';
            const QByteArray bonus = v.takeLast();
            // With the bonus in the column, it joins the other numbers and a Multiplier of 2
            // follows. Otherwise it gets its own column, followed by an empty trailing one.
            if (c.bonusInColumn)
                row += quote(v.join(' ') + ' ' + bonus) + ",2";
            else
                row += quote(v.join(' ')) + ',' + quote(bonus) + ",";
            published += row + "\r\n";
        }
        create(QStringLiteral("PUB"), game);
        const ImportSummary summary = import(published);
        // The published text must import as many drawings as the plain file and store them in the
        // same order, though its lines ran newest first.
        EXPECT_EQ(summary.imported, count);
        EXPECT_EQ(drawingRows(table()), plainRows);
    }
}

// --- Simulated drawings ------------------------------------------------------

struct SimCase {
    const char *label;
    int gameType;
    const char *state;
    int numbers; // 0: the preset's
};

// Presets and states for the simulation tests. A non-zero numbers value replaces the preset's
// NumbersDrawn.
const SimCase SimCases[] = {
    {"Powerball", 8, "", 0},     {"Big Game", 0, "", 0},   {"Wild Card", 11, "", 0}, {"Quinto", 9, "DE", 0},
    {"Pick 3", 5, "NY", 3},      {"Pick 4", 5, "NY", 4},   {"Keno", 3, "NY", 20},    {"Lotto, no days", 7, "NY", 6},
    {"Tri-State", 10, "", 7},
};

// Builds the game for a case from its preset and state, overriding the count of numbers when one
// is given. Preset 3 also gets a highest number of 80.
TLottoInfo simGame(const SimCase &c)
{
    TLottoInfo info;
    applyGameTypePreset(c.gameType, info);
    info.State = int16_t(stateIndex(QString::fromLatin1(c.state)));
    if (c.numbers)
        info.NumbersDrawn = int16_t(c.numbers);
    if (c.gameType == 3)
        info.HighestNumber = 80;
    return info;
}

class Simulate : public Import {};

// For each case, 120 drawings from seed 7 are simulated starting 2024-02-01. Every stored drawing
// is then checked against the game's date, field and range rules.
TEST_F(Simulate, DrawingsFollowTheGameRules)
{
    // Built once for all cases: the 52 codes from 13 ranks and 4 suits.
    static const QSet<QString> cards = [] {
        QSet<QString> set;
        // Stored blank-padded to the field width of 3.
        for (const char *rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            for (char suit : {'C', 'D', 'H', 'S'})
                set.insert((QString::fromLatin1(rank) + QLatin1Char(suit)).leftJustified(3));
        return set;
    }();
    for (const SimCase &c : SimCases) {
        SCOPED_TRACE(c.label);
        const TLottoInfo game = simGame(c);
        create(fileCode(game), game);
        const QDate start(2024, 2, 1);
        const int count = 120;
        simulateDrawings(table(), info(), count, 7, start);
        ASSERT_EQ(table().count(), count);

        // A game with no drawing day flagged is expected to draw on every day.
        const bool anyDay = std::none_of(game.Days.begin(), game.Days.end(), [](bool d) { return d; });
        const int regular = game.regularCount();
        // Without a bonus range of its own, a bonus value is checked against the regular highest
        // number.
        const int bonusHigh = game.HighestBonus > 0 ? game.HighestBonus : game.HighestNumber;
        QSet<int> regularSeen;
        QDate expected = start;
        for (int pos = 1; pos <= count; ++pos) {
            table().goToPosition(pos);
            // Days is indexed by dayOfWeek() % 7, so Sunday, which Qt numbers 7, is index 0, and
            // Monday to Saturday are 1 to 6. The expected date moves forward to the next flagged
            // day.
            while (!anyDay && !game.Days[size_t(expected.dayOfWeek() % 7)])
                expected = expected.addDays(1);
            ASSERT_EQ(table().dateValue(DrawDateField), expected) << pos;
            // The next drawing is expected no earlier than the following day, so two simulated
            // drawings never share a date.
            expected = expected.addDays(1);

            QList<int> regulars, bonuses;
            QStringList cardsDrawn;
            for (int i = 1; i <= game.NumbersDrawn; ++i) {
                const QString field = drawingFieldName(i);
                const QString text = table().fieldText(field);
                const int width = table().fieldWidth(field);
                SCOPED_TRACE(QStringLiteral("drawing %1 %2 = '%3'").arg(pos).arg(field, text).toStdString());
                // Width 3 marks a card field: the value must be a known card and must not repeat
                // within the drawing.
                if (width == 3) {
                    ASSERT_TRUE(cards.contains(text));
                    ASSERT_FALSE(cardsDrawn.contains(text));
                    cardsDrawn.append(text);
                    continue;
                }
                bool ok = false;
                const int n = text.toInt(&ok);
                ASSERT_TRUE(ok);
                // Requiring the text to be as long as the field checks the zero padding, so 7 must
                // be stored as 07 in a two-character field.
                ASSERT_EQ(text.size(), width);
                // Digit fields may repeat within a drawing and are only range-checked.
                if (width == 1) {
                    ASSERT_TRUE(n >= 0 && n <= 9);
                    regularSeen.insert(n);
                } else if (i <= regular) {
                    ASSERT_TRUE(n >= game.LowestNumber && n <= game.HighestNumber);
                    ASSERT_FALSE(regulars.contains(n));
                    regulars.append(n);
                    regularSeen.insert(n);
                } else {
                    ASSERT_TRUE(n >= game.LowestNumber && n <= bonusHigh);
                    ASSERT_FALSE(bonuses.contains(n));
                    // Without AllowDuplicates, a bonus must also differ from every regular number
                    // of the same drawing.
                    if (!game.AllowDuplicates) {
                        ASSERT_FALSE(regulars.contains(n));
                    }
                    bonuses.append(n);
                }
            }
        }
        // Every regular value can come up, the highest included.
        if (table().fieldWidth(u"P1") != 3) {
            EXPECT_EQ(regularSeen.size(), game.HighestNumber - game.LowestNumber + 1);
        }
    }
}

// What no drawing can satisfy is refused before anything is stored.
TEST_F(Simulate, ImpossibleDrawingsAreRefused)
{
    TLottoInfo game = test::lottoGame(6, 49);
    create(QStringLiteral("OT649"), game);
    // The game is changed in memory only and passed straight to simulateDrawings, so each case
    // tests a refusal made before any drawing is stored. The snapshot shows the file untouched.
    const QByteArray before = test::fileBytes(tablePath());
    const struct {
        const char *label;
        int16_t highest;
        QDate start;
        const char *message;
    } cases[] = {
        {"numbers from 1 to 0", 0, QDate(2024, 1, 1), "This game's numbers run from 1 to 0; no drawings can be simulated."},
        {"dates past 9999", 49, QDate(9999, 12, 1),
         "40 simulated drawings from 12/01/9999 would run past 12/31/9999, the last date a drawing file keeps; "
         "no drawings were added."},
        {"a date before the first", 49, QDate(0, 12, 31), "A drawing date must be from 01/01/0001 to 12/31/9999."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case sets its own highest number, so the second and third cases have a valid range
        // again and fail only on their dates. Forty drawings from 12/01/9999 need more than the 31
        // days left in that year when each drawing takes its own day.
        game.HighestNumber = c.highest;
        try {
            simulateDrawings(table(), game, 40, 7, c.start);
            ADD_FAILURE() << "simulated";
        } catch (const ImportError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(table().count(), 0);
        EXPECT_EQ(test::fileBytes(tablePath()), before);
    }
}

// Two files built from the same seed in separate temporary folders must match byte for byte, and
// another seed must change them. The size check shows 200 drawings were written, averaging more
// than 20 bytes each.
TEST(SimulateSeed, SameSeedSameFile)
{
    TLottoInfo pb;
    applyGameTypePreset(8, pb);
    auto simulated = [&](quint64 seed) {
        QTemporaryDir dir;
        DrawingFileState state(dir.path());
        EXPECT_TRUE(state.createDrawingFile(QStringLiteral("PB545"), pb).created);
        simulateDrawings(*state.table(), state.lottoInfo(), 200, seed, QDate(2010, 1, 1));
        state.closeFile();
        return fileBytes(dir.filePath(QStringLiteral("PB545.DBF")));
    };
    const QByteArray a = simulated(42);
    EXPECT_GT(a.size(), 200 * 20);
    EXPECT_EQ(simulated(42), a);
    EXPECT_NE(simulated(43), a);
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

// Games whose range grew: numbers above the game's highest numbers that fit
// their fields are offered for widening; the rest is refused as before.
TEST_F(Import, NumbersAboveTheGamesRangeAskBeforeAnythingIsImported)
{
    TLottoInfo pb;
    applyGameTypePreset(8, pb); // 5 of 1..49, Powerball 1..42
    create(QStringLiteral("PB545"), pb);
    const QByteArray csv = "date,n1,n2,n3,n4,n5,b1\n"
                           "2015-10-03,1,2,3,4,5,6\n"
                           "2015-10-07,1,2,3,52,5,6\n"
                           "2016-01-13,4,8,19,27,69,26\n";
    const QByteArray before = fileBytes(tablePath());

    // Without a way to ask, the first such value is refused with its line.
    try {
        import(csv);
        ADD_FAILURE() << "accepted";
    } catch (const ImportError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Line 3: value 4: 52 is not a number from 1 to 49."));
    }

    // Asked once with what the file holds; No imports nothing.
    QList<RangeGrowth> asked;
    // The empty braces leave out the progress callback. The growth callback is asked once for the
    // whole file, with the highest values the file holds.
    const ImportSummary declined = importDrawingsCsvText(table(), info(), csv, {}, [&](const RangeGrowth &g) {
        asked << g;
        return false;
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].highestNumber, 69);
    // 0 means the bonus range did not grow, since 26 is within 1..42.
    EXPECT_EQ(asked[0].highestBonus, 0);
    EXPECT_EQ(widenRangeQuestion(info(), asked[0]),
              QStringLiteral("These drawings hold numbers up to 69 (this game: 1 to 49). "
                             "Raise the game's highest numbers to fit them and import?"));
    EXPECT_TRUE(declined.declined);
    EXPECT_EQ(declined.imported, 0);
    EXPECT_EQ(fileBytes(tablePath()), before);

    // Yes: the caller stores the wider range, every drawing comes in.
    const ImportSummary taken = importDrawingsCsvText(table(), info(), csv, {}, [&](const RangeGrowth &g) {
        // The callback itself stores the widened game, and info() reads it back from the state. So
        // HighestNumber rises to 69 while the HighestBonus of 42 is kept.
        state_.storeLottoInfo(widenedInfo(info(), g));
        return true;
    });
    EXPECT_EQ(taken.imported, 3);
    EXPECT_EQ(info().HighestNumber, 69);
    EXPECT_EQ(info().HighestBonus, 42);
    TLottoInfo stored;
    // The INF file read from disk must equal the game in memory, showing storeLottoInfo wrote it
    // through.
    ASSERT_TRUE(ReadLottoInfo(dir_.filePath(QStringLiteral("PB545.INF")), stored));
    EXPECT_EQ(stored, info());
    EXPECT_EQ(drawingRows(table()).last(), QStringLiteral("01/13/2016 04 08 19 27 69 26"));

    // What no field can hold, or what lies below the lowest number, is still
    // refused with its line, and widening is not offered.
    const std::pair<const char *, const char *> refused[] = {
        {"2024-01-03,1,2,3,4,100,6", "Line 2: value 5: 100 is not a number from 1 to 69."},
        {"2024-01-03,0,2,3,4,70,6", "Line 2: value 1: 0 is not a number from 1 to 69."},
    };
    for (const auto &[row, message] : refused) {
        SCOPED_TRACE(row);
        bool offered = false;
        try {
            importDrawingsCsvText(table(), info(), QByteArray("date,n1,n2,n3,n4,n5,b1\n") + row, {},
                                  [&](const RangeGrowth &) { return offered = true; });
            ADD_FAILURE() << "accepted";
        } catch (const ImportError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromLatin1(message));
        }
        EXPECT_FALSE(offered);
    }
}

// Setting only highestBonus shows that the question names just the part that grew, and that
// widenedInfo raises only that part, keeping HighestNumber at 56.
TEST(WidenRangeQuestion, NamesWhatGrew)
{
    TLottoInfo mm = lottoGame(6, 56, 1, 46);
    RangeGrowth both;
    both.highestNumber = 75;
    both.highestBonus = 52;
    EXPECT_EQ(widenRangeQuestion(mm, both),
              QStringLiteral("These drawings hold numbers up to 75 (this game: 1 to 56) and bonus numbers up to 52 "
                             "(this game: 1 to 46). Raise the game's highest numbers to fit them and import?"));
    RangeGrowth bonusOnly;
    bonusOnly.highestBonus = 52;
    EXPECT_EQ(widenRangeQuestion(mm, bonusOnly),
              QStringLiteral("These drawings hold bonus numbers up to 52 (this game: 1 to 46). "
                             "Raise the game's highest numbers to fit them and import?"));
    const TLottoInfo wider = widenedInfo(mm, bonusOnly);
    EXPECT_EQ(wider.HighestNumber, 56);
    EXPECT_EQ(wider.HighestBonus, 52);
}

// The summary text covers singular and plural forms and the count of skipped repeats. After a
// semicolon, it gives how many imported drawings fell on dates already in the file, with those
// dates listed.
TEST_F(Import, ClosingMessageCountsAndNamesDrawingsOnDatesAlreadyPresent)
{
    create(QStringLiteral("FL653"), lottoGame(6, 53));
    EXPECT_EQ(importSummaryText(import("date,n1,n2,n3,n4,n5,n6\n1997-11-01,1,2,3,4,5,6\n")),
              QStringLiteral("Imported 1 drawing, skipped 0 already present."));
    // A second drawing of a known date is imported and named; a repeat is skipped.
    const ImportSummary twice = import("date,n1,n2,n3,n4,n5,n6\n"
                                       "1997-11-01,1,2,3,4,5,6\n"
                                       "1997-11-01,7,8,9,10,11,12\n"
                                       "1997-11-02,7,8,9,10,11,12\n");
    // The 1..6 repeat on 11/01 is skipped. 7..12 on 11/01 is new on a date already present, and
    // 7..12 on 11/02 is new on a new date, so 2 are imported and one date is named.
    EXPECT_EQ(twice.imported, 2);
    EXPECT_EQ(importSummaryText(twice),
              QStringLiteral("Imported 2 drawings, skipped 1 already present; 1 on a date already in the file "
                             "(11/01/1997)."));
    const ImportSummary many = import("date,n1,n2,n3,n4,n5,n6\n"
                                      "1997-11-01,13,14,15,16,17,18\n"
                                      "1997-11-02,13,14,15,16,17,18\n");
    // Both dates are present by now, so both imported rows are counted and both dates listed.
    EXPECT_EQ(importSummaryText(many),
              QStringLiteral("Imported 2 drawings, skipped 0 already present; 2 on dates already in the file "
                             "(11/01/1997, 11/02/1997)."));

    // The count in the plain layout leaves the date out, as the help page says.
    try {
        import("date,n1,n2,n3,n4,n5,n6\n1998-01-01,1,2,3,4,5,6\n1998-01-02,1,2,3,4,5\n");
        ADD_FAILURE() << "accepted";
    } catch (const ImportError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Line 3: expected 6 numbers, found 5."));
    }
}

// Preset 8 cannot hold the whole history, so the callback widens it. Then 3245 drawings come in,
// the same count the hand-set game takes in ImportWholeHistories.
TEST_F(RealDrawings, APowerballFileFromItsPresetTakesTheWholeHistoryWhenWidened)
{
    TLottoInfo pb;
    applyGameTypePreset(8, pb);
    create(QStringLiteral("PB545"), pb);
    const ImportSummary summary =
        importDrawingsCsv(table(), info(), csv("us_powerball.csv"), {}, [&](const RangeGrowth &g) {
            EXPECT_EQ(g.highestNumber, 69);
            EXPECT_EQ(g.highestBonus, 0) << "the Powerball never went above 42";
            state_.storeLottoInfo(widenedInfo(info(), g));
            return true;
        });
    EXPECT_EQ(summary.imported, 3245);
    EXPECT_EQ(info().HighestNumber, 69);
    EXPECT_EQ(drawingRows(table()).last(), QStringLiteral("07/11/2026 08 10 14 45 59 05"));
}

} // namespace
} // namespace tallyvane
