/*
 * Tests for the drawing-file functions: how the number-field widths follow the game, what creating
 * a drawing or kicker table leaves on disk, which file each open path reports as missing, what
 * deleting removes, and how game info is clamped into range. The width and clamping tests are
 * plain value checks. Each on-disk test runs in the fixture's fresh temporary folder, which stands
 * in for the data folder and is removed with the fixture.
 */
#include "lottery/drawing_file.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace tallyvane {
namespace {

using test::lottoGame;
using test::writeFileBytes;

// One game to build a table for, with the width expected for each number field; widths holds
// exactly numbersDrawn entries, where widths[0] is for P1.
struct WidthCase {
    const char *label;
    const char *code;
    int gameType;
    int numbersDrawn;
    std::vector<int> widths; // P1..Pn
};

// Gives n copies of width, e.g. repeated(22, 2) is twenty-two 2s for the 22-number case.
std::vector<int> repeated(int n, int width) { return std::vector<int>(size_t(n), width); }

// Expected widths depend on the game type and count, not only the count: type 11 with seven
// numbers expects P7 three wide, while type 10 with seven keeps every field two wide; types 5 and
// 6 expect one-digit fields, types 2 and 9 three.
const WidthCase WidthCases[] = {
    {"22 numbers", "NYKENO", 3, 22, repeated(22, 2)},
    {"Pick 3", "CT3", 5, 3, {1, 1, 1}},
    {"Pick 4", "NY4", 5, 4, {1, 1, 1, 1}},
    {"Midday pick 4", "NYMD4", 6, 4, {1, 1, 1, 1}},
    {"Cash 4 Life", "C4L499", 15, 4, {2, 2, 2, 2}},
    {"Kentucky four numbers", "KY465", 15, 4, {2, 2, 2, 2}},
    {"Roll Down", "RI450", 14, 4, {2, 2, 2, 2}},
    {"Lotzee", "NJZ", 17, 4, {2, 2, 2, 2}},
    {"Lucky Day", "NYL", 12, 4, {2, 2, 2, 2}},
    {"California Decco", "CAD", 2, 4, {3, 3, 3, 3}},
    {"Quinto WAD", "WAD", 9, 5, {3, 3, 3, 3, 3}},
    {"Quinto DEQ", "DEQ", 9, 5, {3, 3, 3, 3, 3}},
    {"Mega Money", "FL432", 13, 5, {2, 2, 2, 2, 2}},
    {"Wild Card", "WC638", 11, 7, {2, 2, 2, 2, 2, 2, 3}},
    {"Seven numbers, not Wild Card", "TS642", 10, 7, repeated(7, 2)},
    {"Big Game", "BG550", 0, 6, repeated(6, 2)},
};

TEST(DrawingTableFields, WidthsFollowTheGame)
{
    for (const WidthCase &c : WidthCases) {
        SCOPED_TRACE(c.label);
        // The highest number is 49 in every case, so cases differ only by code, game type and
        // count.
        TLottoInfo info = lottoGame(c.numbersDrawn, 49);
        info.GameType = int16_t(c.gameType);
        const QList<DbfField> fields = drawingTableFields(QString::fromLatin1(c.code), info);
        // One date field plus one per drawn number, e.g. Pick 3 expects 4 fields; stopping here
        // keeps the loop below from indexing past the list.
        ASSERT_EQ(fields.size(), c.numbersDrawn + 1);
        EXPECT_EQ(fields[0].name, QStringLiteral("DRAWDATE"));
        EXPECT_EQ(fields[0].type, 'D');
        EXPECT_EQ(fields[0].width, 8);
        for (int i = 1; i <= c.numbersDrawn; ++i) {
            // Tracing the field number shows which P field failed within the game named above.
            SCOPED_TRACE(i);
            EXPECT_EQ(fields[i].name, QStringLiteral("P%1").arg(i));
            EXPECT_EQ(fields[i].type, 'C');
            EXPECT_EQ(fields[i].decimals, 0);
            EXPECT_EQ(fields[i].width, c.widths[size_t(i - 1)]);
        }
    }
}

// Each test gets its own temporary folder as the data folder; SetUp stops the test if the folder
// could not be made.
class DrawingFileOnDisk : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString dataDir() const { return dir_.path(); }
    QString path(const QString &name) const { return dir_.filePath(name); }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }

    QTemporaryDir dir_;
};

// A Wild Card game of type 11 must produce both the table and its NSX index, empty, tagged
// DATETAG, with the same layout drawingTableFields reports.
TEST_F(DrawingFileOnDisk, CreatedTableHasTheFieldsAndItsDateIndex)
{
    TLottoInfo info = lottoGame(7, 38, 1, 52);
    info.GameType = 11;
    CreateDrawingTable(dataDir(), QStringLiteral("WC638"), info);
    ASSERT_TRUE(exists(QStringLiteral("WC638.DBF")));
    ASSERT_TRUE(exists(QStringLiteral("WC638.NSX")));

    DbfTable table;
    table.open(path(QStringLiteral("WC638.DBF")));
    EXPECT_EQ(table.count(), 0);
    EXPECT_TRUE(table.hasIndex());
    EXPECT_EQ(table.indexTag(), QStringLiteral("DATETAG"));
    const QList<DbfField> expected = drawingTableFields(QStringLiteral("WC638"), info);
    ASSERT_EQ(table.fields().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.fields()[i].name, expected[i].name);
        EXPECT_EQ(table.fields()[i].width, expected[i].width);
    }
}

// Leftover lower-case files must not survive next to the new ones: afterwards the folder lists
// only the upper-case names.
TEST_F(DrawingFileOnDisk, CreatingReplacesFilesOfAnotherSpelling)
{
    writeFileBytes(path(QStringLiteral("ct3.dbf")), "junk");
    writeFileBytes(path(QStringLiteral("ct3.nsx")), "junk");
    TLottoInfo info = lottoGame(3, 9);
    info.GameType = 5;
    CreateDrawingTable(dataDir(), QStringLiteral("CT3"), info);
    const QStringList names = QDir(dataDir()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("CT3.DBF"), QStringLiteral("CT3.NSX")}));
}

TEST_F(DrawingFileOnDisk, KickerTablesOfThreeLottoGames)
{
    struct Case {
        const char *code;
        const char *table;
        int fields;
    };
    // Each listed lotto code maps to its own kicker table: NJ646 to five one-digit fields, OH647
    // and VA644 to six.
    const Case cases[] = {{"NJ646", "NJK.DBF", 5}, {"OH647", "OHK.DBF", 6}, {"VA644", "VAK.DBF", 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto kicker = kickerTableFor(QString::fromLatin1(c.code));
        ASSERT_TRUE(kicker.has_value());
        EXPECT_EQ(kicker->tableName, QString::fromLatin1(c.table));
        EXPECT_EQ(kicker->fields, c.fields);

        CreateKickerTable(dataDir(), *kicker);
        DbfTable table;
        table.open(path(kicker->tableName));
        EXPECT_EQ(table.indexTag(), QStringLiteral("DATETAG"));
        ASSERT_EQ(table.fields().size(), c.fields + 1);
        EXPECT_EQ(table.fields()[0].name, QStringLiteral("DRAWDATE"));
        for (int i = 1; i <= c.fields; ++i) {
            EXPECT_EQ(table.fields()[i].name, QStringLiteral("P%1").arg(i));
            EXPECT_EQ(table.fields()[i].width, 1);
        }
        // The kicker index is named after the table, with NSX in place of DBF.
        EXPECT_TRUE(exists(QString::fromLatin1(c.table).replace(QStringLiteral(".DBF"), QStringLiteral(".NSX"))));
    }
    // Other codes get no kicker table, including the kicker table's own name NJK and other games
    // of the same states.
    for (const char *code : {"NJ649", "OH646", "PB545", "NJK"})
        EXPECT_FALSE(kickerTableFor(QString::fromLatin1(code)).has_value()) << code;
}

// missingDrawingFile gives the name of the first file the given open path needs that is absent, or
// an empty string when nothing it checks is missing.
TEST_F(DrawingFileOnDisk, EachOpenPathChecksItsOwnFiles)
{
    struct Case {
        const char *label;
        QStringList present;
        OpenPath path;
        QString missing;
    };
    const QString dbf = QStringLiteral("PB545.DBF"), nsx = QStringLiteral("PB545.NSX"), inf = QStringLiteral("PB545.INF");
    // Start-up checks table, index, then info: with only the DBF present it names the NSX. Browse
    // does not report a missing table but still checks index and info. Names in another letter
    // case count as present.
    const Case cases[] = {
        {"start-up, all there", {dbf, nsx, inf}, OpenPath::StartUp, {}},
        {"start-up, no table", {nsx, inf}, OpenPath::StartUp, dbf},
        {"start-up, no index", {dbf, inf}, OpenPath::StartUp, nsx},
        {"start-up, no info", {dbf, nsx}, OpenPath::StartUp, inf},
        {"start-up, index reported before info", {dbf}, OpenPath::StartUp, nsx},
        {"recent list, no table", {nsx, inf}, OpenPath::RecentList, dbf},
        {"recent list, no info", {dbf, nsx}, OpenPath::RecentList, inf},
        {"open dialog, no table", {nsx, inf}, OpenPath::OpenDialog, dbf},
        {"browse, no table", {nsx, inf}, OpenPath::Browse, {}},
        {"browse, no index", {dbf, inf}, OpenPath::Browse, nsx},
        {"browse, no info", {dbf, nsx}, OpenPath::Browse, inf},
        {"names of another case", {QStringLiteral("pb545.dbf"), QStringLiteral("pb545.nsx"), QStringLiteral("Pb545.Inf")}, OpenPath::StartUp, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        for (const QString &name : c.present)
            writeFileBytes(dir.filePath(name), "x");
        EXPECT_EQ(missingDrawingFile(dir.path(), dbf, c.path), c.missing);
    }
    // Start-up's message names the missing file as given.
    EXPECT_EQ(startUpMissingFileMessage(inf), QStringLiteral("Could not find the file PB545.INF."));
}

TEST_F(DrawingFileOnDisk, DeleteRemovesTableInfoAndIndex)
{
    // The player may choose the table in another folder; the info and index
    // are always taken from the data folder, in any spelling.
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("PB545.DBF"));
    writeFileBytes(chosen, "x");
    writeFileBytes(path(QStringLiteral("PB545.INF")), "x");
    writeFileBytes(path(QStringLiteral("pb545.nsx")), "x");

    // The table is removed at its chosen path, the info and index from the data folder; the
    // message uses the chosen file's name.
    const DeleteOutcome outcome = DeleteDrawingFile(chosen, dataDir());
    EXPECT_TRUE(outcome.deleted);
    EXPECT_EQ(outcome.message, QStringLiteral("PB545.DBF has been deleted."));
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_TRUE(QDir(dataDir()).isEmpty());
}

// Without the info file the delete reports failure yet the table is already gone and the index
// kept, so removal stops at the first file it cannot delete.
TEST_F(DrawingFileOnDisk, DeleteStopsAtTheMissingInfoAndLeavesTheIndex)
{
    writeFileBytes(path(QStringLiteral("PB545.DBF")), "x");
    writeFileBytes(path(QStringLiteral("PB545.NSX")), "x");

    const DeleteOutcome outcome = DeleteDrawingFile(path(QStringLiteral("PB545.DBF")), dataDir());
    EXPECT_FALSE(outcome.deleted);
    EXPECT_EQ(outcome.message, QStringLiteral("The file could not be deleted."));
    EXPECT_FALSE(exists(QStringLiteral("PB545.DBF")));
    EXPECT_TRUE(exists(QStringLiteral("PB545.NSX")));
}

TEST(WithinRanges, ClampsCountsAndCutsTexts)
{
    // Every count is out of range: 30 drawn is cut to 22, 5 bonus numbers to 2, highest values 120
    // and 150 to 99, and lowest 4 to 1; the 40-letter description is cut to 30 and the state to
    // two letters.
    TLottoInfo info = lottoGame(30, 120, 5, 150);
    info.LowestNumber = 4;
    info.Description = QString(40, QLatin1Char('d'));
    info.CommissionState = QStringLiteral("NYC");
    const TLottoInfo clamped = withinRanges(info);
    EXPECT_EQ(clamped.NumbersDrawn, 22);
    EXPECT_EQ(clamped.BonusNumbers, 2);
    EXPECT_EQ(clamped.HighestNumber, 99);
    EXPECT_EQ(clamped.HighestBonus, 99);
    EXPECT_EQ(clamped.LowestNumber, 1);
    EXPECT_EQ(clamped.Description, QString(30, QLatin1Char('d')));
    EXPECT_EQ(clamped.CommissionState, QStringLiteral("NY"));

    // A valid game passes unchanged.
    const TLottoInfo valid = lottoGame(6, 69, 1, 26);
    // Relies on TLottoInfo equality comparing every field, so any change by withinRanges fails
    // here.
    EXPECT_EQ(withinRanges(valid), valid);
}

} // namespace
} // namespace tallyvane
