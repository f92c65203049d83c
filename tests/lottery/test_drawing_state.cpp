/*
 * Tests DrawingFileState, which opens, creates and deletes lottery drawing files in one data
 * folder: a table (.DBF), its index (.NSX) and a lottery info record (.INF). Each test gets a
 * fresh temporary folder and a fresh state, and counts how often each of its three signals fires.
 * Most tests build files "A" and "B", open A and then try something on B that must fail. They then
 * check with expectAStillOpen that A is still open, reports its own info and totals, and takes a
 * new drawing. Loops that reopen A call closeFile at the end of each case, so the next case starts
 * with no file open.
 */
#include "lottery/drawing_state.h"

#include "lottery/game_catalog.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace tallyvane {
namespace {

using test::Drawing;
using test::dailyDrawings;
using test::drawingRow;
using test::drawingRows;
using test::lottoGame;
using test::makeDrawingFile;
using test::writeFileBytes;

// Fills a default TLottoInfo from game type preset 8. Tests use it both as the info they request
// and as the info they expect back, so the preset must give equal values on every call.
TLottoInfo powerballPreset()
{
    TLottoInfo info;
    applyGameTypePreset(8, info);
    return info;
}

// The fixture owns the temporary folder, the state rooted in it, the two game infos and three
// signal counters.
class DrawingState : public testing::Test {
protected:
    void SetUp() override
    {
        // Every path below depends on the temporary folder. A fatal failure in SetUp makes gtest
        // skip the test body.
        ASSERT_TRUE(dir_.isValid());
        // Bare names such as "A.DBF" passed to the state later are looked up in this folder.
        state_ = std::make_unique<DrawingFileState>(dir_.path());
        // The state itself is the connection context, so each connection ends when the state is
        // destroyed. The lambdas only count emissions.
        QObject::connect(state_.get(), &DrawingFileState::fileChanged, state_.get(), [this] { ++fileChanges_; });
        QObject::connect(state_.get(), &DrawingFileState::totalsChanged, state_.get(), [this] { ++totalsChanges_; });
        QObject::connect(state_.get(), &DrawingFileState::lottoInfoChanged, state_.get(), [this] { ++infoChanges_; });
    }

    QString dataDir() const { return dir_.path(); }
    // Joins a bare name onto the data folder, keeping its case as written; the case test depends
    // on this.
    QString path(const QString &name) const { return dir_.filePath(name); }

    // "A" is a 6/49 file with 3 drawings, "B" a 5/39 file with 2: the tests
    // open A and then try B, so that what stayed open is plain to see.
    void makeAandB()
    {
        // dailyDrawings starts on 2024-01-01 when no date is given, so A's three drawings end on
        // 01/03/2024.
        makeDrawingFile(dataDir(), QStringLiteral("A"), infoA_, dailyDrawings(infoA_, 3));
        // B starts in 2023, so its last date, 05/02/2023, cannot be confused with A's.
        makeDrawingFile(dataDir(), QStringLiteral("B"), infoB_, dailyDrawings(infoB_, 2, QDate(2023, 5, 1)));
    }
    void openA()
    {
        const auto result = state_->openDrawingFile(QStringLiteral("A.DBF"), OpenPath::StartUp);
        // Printing both the error and the missing file name shows which of the two failure kinds
        // happened.
        ASSERT_TRUE(result.opened) << result.error.toStdString() << result.missingFile.toStdString();
    }
    void expectAStillOpen()
    {
        // ASSERT comes first: table() is dereferenced below and would be null if nothing were
        // open.
        ASSERT_TRUE(state_->isOpen());
        EXPECT_EQ(state_->table()->count(), 3);
        EXPECT_EQ(state_->lottoInfo(), infoA_);
        EXPECT_EQ(state_->totalDrawings(), 3);
        EXPECT_EQ(state_->lastDrawingDate(), QStringLiteral("01/03/2024"));
        // Still usable: the next store lands in A.
        DbfTable &table = *state_->table();
        table.appendBlank();
        table.setDate(DrawDateField, QDate(2024, 2, 1));
        table.post();
        state_->updateStatusPanels();
        EXPECT_EQ(state_->totalDrawings(), 4);
        // The table's own path still names A.DBF, so the drawing went into A and not into the file
        // the test failed to open.
        EXPECT_EQ(QFileInfo(table.path()).fileName(), QStringLiteral("A.DBF"));
    }
    void expectNoFile()
    {
        EXPECT_FALSE(state_->isOpen());
        EXPECT_EQ(state_->table(), nullptr);
        EXPECT_EQ(state_->lottoInfo(), TLottoInfo{});
        EXPECT_TRUE(state_->lotteryFileName().isEmpty());
        EXPECT_EQ(state_->totalDrawings(), 0);
        EXPECT_EQ(state_->drawingCutoff(), 0);
    }

    QTemporaryDir dir_;
    std::unique_ptr<DrawingFileState> state_;
    // The two games differ in NumbersDrawn, so a snapshot taken mid-change shows which file's info
    // it saw.
    TLottoInfo infoA_ = lottoGame(6, 49);
    TLottoInfo infoB_ = lottoGame(5, 39);
    // Counters only increase. Tests compare either exact values since SetUp or the difference
    // across one call.
    int fileChanges_ = 0;
    int totalsChanges_ = 0;
    int infoChanges_ = 0;
};

TEST_F(DrawingState, StartsWithNoFile)
{
    expectNoFile();
    // With no file open the hot number cutoff already has its value of 10.
    EXPECT_EQ(state_->hotNumberCutoff(), 10);
}

TEST_F(DrawingState, OpeningSetsInfoTotalsAndSignals)
{
    makeAandB();
    openA();
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("A.DBF"));
    EXPECT_EQ(state_->lottoInfo(), infoA_);
    EXPECT_EQ(state_->totalDrawings(), 3);
    EXPECT_EQ(state_->drawingCutoff(), 3);
    EXPECT_EQ(state_->lastDrawingDate(), QStringLiteral("01/03/2024"));
    // One open gives one fileChanged and one lottoInfoChanged. totalsChanged may come more than
    // once, so the check is only at least one.
    EXPECT_EQ(fileChanges_, 1);
    EXPECT_EQ(infoChanges_, 1);
    EXPECT_GE(totalsChanges_, 1);

    // Opening another file replaces it.
    ASSERT_TRUE(state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::RecentList).opened);
    EXPECT_EQ(state_->lottoInfo(), infoB_);
    EXPECT_EQ(state_->totalDrawings(), 2);
    EXPECT_EQ(state_->lastDrawingDate(), QStringLiteral("05/02/2023"));
    EXPECT_EQ(fileChanges_, 2);
}

TEST_F(DrawingState, SignalsComeWhenTheWholeStateDescribesTheNewFile)
{
    // What a listener sees when any of the signals arrives.
    struct Snapshot {
        bool open;
        QString fileName;
        int numbersDrawn;
        int total;
        int cutoff;
        QString last;
        bool operator==(const Snapshot &) const = default;
    };
    auto now = [this] {
        return Snapshot{state_->isOpen(), state_->lotteryFileName(), state_->lottoInfo().NumbersDrawn,
                        state_->totalDrawings(), state_->drawingCutoff(), state_->lastDrawingDate()};
    };
    QList<Snapshot> seen;
    // The same recording lambda hangs on all three signals, so each emission records the state as
    // it is at that moment.
    for (auto signal : {&DrawingFileState::fileChanged, &DrawingFileState::lottoInfoChanged,
                        &DrawingFileState::totalsChanged})
        QObject::connect(state_.get(), signal, state_.get(), [&] { seen.append(now()); });

    makeAandB();
    // A folder named C.DBF stands where the table for code "C" would go, so creating "C" fails.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("C.DBF")));
    // The steps run in order, each starting from the last: open A, a create that replaces it, open
    // B, a failed create with B open, then close.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"open A", [&] { state_->openDrawingFile(QStringLiteral("A.DBF"), OpenPath::StartUp); }},
        {"create", [&] { state_->createDrawingFile(QStringLiteral("PB545"), powerballPreset()); }},
        {"open B", [&] { state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp); }},
        {"failed create", [&] { state_->createDrawingFile(QStringLiteral("C"), infoA_); }},
        {"close", [&] { state_->closeFile(); }},
    };
    for (const auto &[label, step] : steps) {
        SCOPED_TRACE(label);
        seen.clear();
        step();
        // Every step, including the failed create and the close, must emit at least one signal.
        ASSERT_FALSE(seen.isEmpty());
        // Every snapshot taken during a signal must equal the state after the step returns. A
        // listener must never see, say, the new file name paired with the old total.
        for (const Snapshot &s : seen)
            EXPECT_TRUE(s == now()) << s.fileName.toStdString() << " " << s.total << " vs "
                                    << now().fileName.toStdString() << " " << now().total;
    }
}

TEST_F(DrawingState, DrawingCutoffIsTheTotalUpToFifty)
{
    // Pairs of drawings in the file and the expected cutoff: the smaller of the total and 50. So
    // 49 gives 49, 51 gives 50 and 0 gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {49, 49}, {50, 50}, {51, 50}, {120, 50}};
    const TLottoInfo info = lottoGame(5, 39);
    for (const auto &[total, cutoff] : cases) {
        SCOPED_TRACE(total);
        // Each case gets its own code (C0, C1, …), so no case overwrites another's files.
        const QString code = QStringLiteral("C%1").arg(total);
        makeDrawingFile(dataDir(), code, info, dailyDrawings(info, total));
        ASSERT_TRUE(state_->openDrawingFile(tableFileName(code), OpenPath::StartUp).opened);
        EXPECT_EQ(state_->totalDrawings(), total);
        EXPECT_EQ(state_->drawingCutoff(), cutoff);
        // The last date is the start date plus total minus one day. For 49 drawings that is
        // 2024-01-01 plus 48 days, 02/18/2024. With no drawings it is empty.
        EXPECT_EQ(state_->lastDrawingDate(),
                  total ? QDate(2024, 1, 1).addDays(total - 1).toString(QStringLiteral("MM/dd/yyyy")) : QString());
        // A cutoff the player chose lasts only until the next open.
        state_->setDrawingCutoff(0);
    }
}

TEST_F(DrawingState, MissingFileLeavesThePreviousFileOpen)
{
    struct Case {
        const char *label;
        QString removed;
        OpenPath path;
        QString missing; // "" when the open gets past the checks and fails on the table
    };
    // The index can be missing on every path. With Browse, a missing table is not reported as a
    // missing file; the open fails on the table with an error instead.
    const Case cases[] = {
        {"start-up, table", QStringLiteral("B.DBF"), OpenPath::StartUp, QStringLiteral("B.DBF")},
        {"start-up, index", QStringLiteral("B.NSX"), OpenPath::StartUp, QStringLiteral("B.NSX")},
        {"start-up, info", QStringLiteral("B.INF"), OpenPath::StartUp, QStringLiteral("B.INF")},
        {"recent list, table", QStringLiteral("B.DBF"), OpenPath::RecentList, QStringLiteral("B.DBF")},
        {"recent list, info", QStringLiteral("B.INF"), OpenPath::RecentList, QStringLiteral("B.INF")},
        {"browse, index", QStringLiteral("B.NSX"), OpenPath::Browse, QStringLiteral("B.NSX")},
        {"browse, table", QStringLiteral("B.DBF"), OpenPath::Browse, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The folder is wiped and rebuilt, so the file removed by the previous case exists again.
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        makeAandB();
        openA();
        ASSERT_TRUE(QFile::remove(path(c.removed)));
        // Taken before the open, to show a failed open emits no fileChanged.
        const int changes = fileChanges_;

        const auto result = state_->openDrawingFile(QStringLiteral("B.DBF"), c.path);
        EXPECT_FALSE(result.opened);
        EXPECT_EQ(result.missingFile, c.missing);
        // A failure carries either a missing file name or an error text, never both.
        EXPECT_EQ(result.error.isEmpty(), !c.missing.isEmpty());
        // After the failed open the state reports no file name, yet A's table stays open and
        // usable, as checked next.
        EXPECT_TRUE(state_->lotteryFileName().isEmpty());
        EXPECT_EQ(fileChanges_, changes);
        expectAStillOpen();
        // Closes A so the wipe at the top of the next case starts with no file open.
        state_->closeFile();
    }
}

TEST_F(DrawingState, DamagedTableLeavesThePreviousFileOpen)
{
    makeAandB();
    openA();
    // Twenty copies of a text line replace B's table. The file exists, so missingFile stays empty,
    // and the error must name B.DBF.
    writeFileBytes(path(QStringLiteral("B.DBF")), QByteArray("this is not a table at all, just some text\n").repeated(20));
    const auto result = state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(result.missingFile.isEmpty());
    EXPECT_TRUE(result.error.contains(QStringLiteral("B.DBF"))) << result.error.toStdString();
    EXPECT_TRUE(state_->lotteryFileName().isEmpty());
    expectAStillOpen();
}

TEST_F(DrawingState, ShortInfoIsRefusedAndThePreviousFileStaysOpen)
{
    // Empty, partly filled and one byte short of a full record. The expected message gives the
    // record size as 289 bytes.
    for (int size : {0, 100, TLottoInfo::RecordSize - 1}) {
        SCOPED_TRACE(size);
        makeAandB();
        openA();
        // A prefix of a valid record, so only its length is wrong.
        writeFileBytes(path(QStringLiteral("B.INF")), infoB_.toBytes().left(size));
        const auto result = state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp);
        EXPECT_FALSE(result.opened);
        EXPECT_EQ(result.error,
                  QStringLiteral("B.INF is damaged (it holds %1 bytes where lottery info takes 289).").arg(size));
        expectAStillOpen();
        state_->closeFile();
    }
}

// A table whose structure does not fit its game is refused before anything
// reads or writes it, and left as it was, its index included.
TEST_F(DrawingState, ATableThatDoesNotFitItsGameIsRefused)
{
    // Three structures that do not fit a game: a number field wider than 3, a date field that is
    // not of type D, and fewer number fields than the minimum of 3.
    const struct {
        const char *label;
        QList<DbfField> fields;
        const char *problem;
    } cases[] = {
        {"a number field 20 wide",
         {{DrawDateField, 'D', 8}, {QStringLiteral("P1"), 'C', 20}, {QStringLiteral("P2"), 'C', 2}, {QStringLiteral("P3"), 'C', 2},
          {QStringLiteral("P4"), 'C', 2}, {QStringLiteral("P5"), 'C', 2}},
         "P1 is a field of type C and width 20; drawing numbers take text fields of width 1 to 3"},
        {"a date field 1 wide",
         {{DrawDateField, 'C', 1}, {QStringLiteral("P1"), 'C', 2}, {QStringLiteral("P2"), 'C', 2}, {QStringLiteral("P3"), 'C', 2},
          {QStringLiteral("P4"), 'C', 2}, {QStringLiteral("P5"), 'C', 2}},
         "DRAWDATE is a field of type C and width 1, not a date field"},
        {"two number fields", {{DrawDateField, 'D', 8}, {QStringLiteral("P1"), 'C', 2}, {QStringLiteral("P2"), 'C', 2}},
         "it has 2 number fields where a game draws 3 to 22"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        makeAandB();
        openA();
        // Replaces B's table with the case's structure while A is open.
        DbfTable::create(path(QStringLiteral("B.DBF")), c.fields);
        // An index in another field's order, which a kept open would rewrite.
        DbfTable::createIndex(path(QStringLiteral("B.DBF")), DateTag, QStringLiteral("P1"));
        // The bytes are kept so the comparisons below prove the refused open neither wrote the
        // table nor rebuilt its index.
        const QByteArray table = test::fileBytes(path(QStringLiteral("B.DBF")));
        const QByteArray index = test::fileBytes(path(QStringLiteral("B.NSX")));
        const auto result = state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp);
        EXPECT_FALSE(result.opened);
        EXPECT_EQ(result.error, QStringLiteral("B.DBF is not a drawing file of this game: %1.").arg(QLatin1String(c.problem)));
        EXPECT_EQ(test::fileBytes(path(QStringLiteral("B.DBF"))), table);
        EXPECT_EQ(test::fileBytes(path(QStringLiteral("B.NSX"))), index);
        expectAStillOpen();
        state_->closeFile();
    }
}

TEST_F(DrawingState, LongInfoIsReadFromItsFirstRecord)
{
    makeAandB();
    // A valid record followed by 300 extra bytes. Only the first record is read, and the tail is
    // ignored.
    writeFileBytes(path(QStringLiteral("B.INF")), infoB_.toBytes() + QByteArray(300, '\x7f'));
    ASSERT_TRUE(state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp).opened);
    EXPECT_EQ(state_->lottoInfo(), infoB_);
}

TEST_F(DrawingState, FileNamesAreMatchedWithoutRegardToCase)
{
    // The table and index are renamed to lower case and the info to mixed case. The open asks for
    // upper case, and must find all three and report the name as asked.
    makeDrawingFile(dataDir(), QStringLiteral("pb545"), powerballPreset(), dailyDrawings(powerballPreset(), 4));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("pb545.DBF")), path(QStringLiteral("pb545.dbf"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("pb545.NSX")), path(QStringLiteral("pb545.nsx"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("pb545.INF")), path(QStringLiteral("PB545.inf"))));

    const auto result = state_->openDrawingFile(QStringLiteral("PB545.DBF"), OpenPath::StartUp);
    ASSERT_TRUE(result.opened) << result.error.toStdString() << result.missingFile.toStdString();
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("PB545.DBF"));
    EXPECT_EQ(state_->lottoInfo(), powerballPreset());
    EXPECT_EQ(state_->totalDrawings(), 4);
}

TEST_F(DrawingState, DrawingsOfOneDateStayInEntryOrder)
{
    const TLottoInfo info = lottoGame(5, 39);
    const QDate d1(2024, 3, 1), d2(2024, 3, 2);
    // Entered in the order d2, d1, d2, d1. The expected rows are the two d1 drawings in entry
    // order, then the two d2 drawings in entry order: sorted by date, with ties kept as entered.
    const QList<Drawing> entered = {
        {d2, {"01", "02", "03", "04", "05"}},
        {d1, {"06", "07", "08", "09", "10"}},
        {d2, {"11", "12", "13", "14", "15"}},
        {d1, {"05", "04", "03", "02", "01"}},
    };
    makeDrawingFile(dataDir(), QStringLiteral("SAME"), info, entered);
    // Checked on two opens, so the order holds every time the file is opened, not just the first.
    for (int reopen = 0; reopen < 2; ++reopen) {
        SCOPED_TRACE(reopen);
        ASSERT_TRUE(state_->openDrawingFile(QStringLiteral("SAME.DBF"), OpenPath::StartUp).opened);
        EXPECT_EQ(drawingRows(*state_->table()),
                  (QStringList{drawingRow(entered[1]), drawingRow(entered[3]), drawingRow(entered[0]),
                               drawingRow(entered[2])}));
        state_->closeFile();
    }
}

TEST_F(DrawingState, CreateWritesTheThreeFilesAndOpensThemEmpty)
{
    makeAandB();
    openA();
    const auto result = state_->createDrawingFile(QStringLiteral("PB545"), powerballPreset());
    ASSERT_TRUE(result.created) << result.message.toStdString();
    // The info file is exactly one 289-byte record.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("PB545.INF"))).size(), 289);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("PB545.DBF"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("PB545.NSX"))));

    EXPECT_TRUE(state_->isOpen());
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("PB545.DBF"));
    EXPECT_EQ(state_->lottoInfo(), powerballPreset());
    EXPECT_EQ(state_->totalDrawings(), 0);
    EXPECT_EQ(state_->drawingCutoff(), 0);
    EXPECT_TRUE(state_->lastDrawingDate().isEmpty());
    // One date field plus one field per number drawn, the rule the next test checks.
    EXPECT_EQ(state_->table()->fields().size(), 7);
    EXPECT_FALSE(state_->table()->isReadOnly());

    // Opened for shared use: a second reader gets in.
    DbfTable reader;
    // A second reader can open the new table in shared mode, so create left its table open for
    // shared use.
    EXPECT_NO_THROW(reader.open(path(QStringLiteral("PB545.DBF")), DbfTable::OpenMode::Shared));
}

TEST_F(DrawingState, CreateStoresTheInfoWithinItsRanges)
{
    struct Case {
        const char *label;
        QString code;
        TLottoInfo requested;
        int storedGameType;
        int storedNumbersDrawn;
        QString storedDescription;
    };
    // Preset 18 with the state set to DC. The expected stored values show create replaces the game
    // type and description for this pairing.
    TLottoInfo dc;
    applyGameTypePreset(18, dc);
    dc.State = int16_t(stateIndex(QStringLiteral("DC")));
    // 30 numbers drawn is above the highest allowed, 22, and is stored as 22. Game type 3 is kept.
    TLottoInfo tooMany = lottoGame(30, 80);
    tooMany.GameType = 3;
    TLottoInfo longName = lottoGame(6, 49);
    // Longer than 30 characters, so only the first 30 are stored.
    longName.Description = QStringLiteral("A lotto with a much longer name than fits");
    const Case cases[] = {
        {"DC Bonus One", QStringLiteral("DC3B"), dc, 5, 3, QStringLiteral("Bonus One")},
        {"30 numbers", QStringLiteral("NYKENO"), tooMany, 3, 22, QStringLiteral("Test Lotto")},
        {"long description", QStringLiteral("649"), longName, 7, 6, longName.Description.left(30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(state_->createDrawingFile(c.code, c.requested).created);
        TLottoInfo onDisk;
        ASSERT_TRUE(ReadLottoInfo(path(infoFileName(c.code)), onDisk));
        EXPECT_EQ(onDisk.GameType, c.storedGameType);
        EXPECT_EQ(onDisk.NumbersDrawn, c.storedNumbersDrawn);
        EXPECT_EQ(onDisk.Description, c.storedDescription);
        // The open state carries the adjusted info as stored on disk, not the info the caller
        // asked for.
        EXPECT_EQ(state_->lottoInfo(), onDisk);
        // 22 numbers gives 23 fields; 6 gives 7.
        EXPECT_EQ(state_->table()->fields().size(), c.storedNumbersDrawn + 1);
    }
}

TEST_F(DrawingState, CreateMakesTheKickerTableBesideItsGame)
{
    TLottoInfo nj = lottoGame(6, 46);
    nj.State = int16_t(stateIndex(QStringLiteral("NJ")));
    // Creating this NJ game also makes NJK.DBF and NJK.NSX but no NJK.INF. The state stays on the
    // game that was asked for.
    ASSERT_TRUE(state_->createDrawingFile(QStringLiteral("NJ646"), nj).created);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("NJK.DBF"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("NJK.NSX"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("NJK.INF"))));
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("NJ646.DBF"));
}

TEST_F(DrawingState, FailedCreateReopensThePreviousFile)
{
    makeAandB();
    openA();
    // A folder where the table would go makes the create fail after the info has been written.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("PB545.DBF")));

    const auto result = state_->createDrawingFile(QStringLiteral("PB545"), powerballPreset());
    EXPECT_FALSE(result.created);
    EXPECT_EQ(result.message, QStringLiteral("Could not create the Lotto file."));
    // A is open again with its name and its cutoff of 3, not just its table.
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("A.DBF"));
    EXPECT_EQ(state_->drawingCutoff(), 3);
    expectAStillOpen();
}

TEST_F(DrawingState, FailedCreateWithoutPreviousFileLeavesNoFile)
{
    // The same blocker with nothing open before: the state ends empty.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("PB545.DBF")));
    const auto result = state_->createDrawingFile(QStringLiteral("PB545"), powerballPreset());
    EXPECT_FALSE(result.created);
    EXPECT_EQ(result.message, QStringLiteral("Could not create the Lotto file."));
    expectNoFile();
}

TEST_F(DrawingState, CreateInReadOnlyFolderKeepsThePreviousFile)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    makeAandB();
    openA();
    const QFile::Permissions before = QFile::permissions(dataDir());
    // Owner may only read and list, so any file write in the folder fails.
    QFile::setPermissions(dataDir(), QFile::ReadOwner | QFile::ExeOwner);

    // The lottery info is written first; its I/O error ends the command with
    // the platform's message before the open file is touched.
    QString error;
    // Here the create throws std::runtime_error instead of returning a result. It is caught so the
    // permissions are put back before any check.
    try {
        state_->createDrawingFile(QStringLiteral("PB545"), powerballPreset());
    } catch (const std::runtime_error &e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(error.contains(QStringLiteral("PB545.INF"))) << error.toStdString();
    // Restored before the assertions, so an early return from a failed ASSERT cannot leave a
    // folder the temporary directory cannot remove.
    QFile::setPermissions(dataDir(), before);
    EXPECT_EQ(state_->lotteryFileName(), QStringLiteral("A.DBF"));
    expectAStillOpen();
}

TEST_F(DrawingState, DeletingTheOpenFileClosesItFirst)
{
    makeAandB();
    openA();
    // Deleting a file that is not open leaves A open.
    const DeleteOutcome other = state_->deleteDrawingFile(path(QStringLiteral("B.DBF")));
    EXPECT_TRUE(other.deleted);
    EXPECT_EQ(other.message, QStringLiteral("B.DBF has been deleted."));
    EXPECT_TRUE(state_->isOpen());

    const int changes = fileChanges_;
    // Deleting the open file closes it first: fileChanged fires and the state ends empty.
    const DeleteOutcome open = state_->deleteDrawingFile(path(QStringLiteral("A.DBF")));
    EXPECT_TRUE(open.deleted);
    EXPECT_EQ(open.message, QStringLiteral("A.DBF has been deleted."));
    EXPECT_GT(fileChanges_, changes);
    expectNoFile();
    // All of A's and B's companion files are gone, not just the two tables.
    EXPECT_TRUE(QDir(dataDir()).isEmpty());
}

TEST_F(DrawingState, DeletingATableOfTheSameNameElsewhereClosesTheOpenFile)
{
    // The info and index deleted with a chosen table come from the data
    // folder, so they are the open file's even when the table is another one.
    makeAandB();
    openA();
    QTemporaryDir elsewhere;
    // A lowercase a.dbf in another folder; its info and index are looked up in the data folder.
    const QString chosen = elsewhere.filePath(QStringLiteral("a.dbf"));
    writeFileBytes(chosen, "x");

    const DeleteOutcome outcome = state_->deleteDrawingFile(chosen);
    EXPECT_TRUE(outcome.deleted);
    // A's info is deleted from the data folder but A.DBF stays, because the chosen table was the
    // other one. The state is closed anyway.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.INF"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("A.DBF"))));
    expectNoFile();
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

// Every value of the lottery info some command relies on, out of range: the
// open is refused with the value named, and the file open before stays.
TEST_F(DrawingState, InfoValuesOutOfRangeAreRefused)
{
    // Each case names one int16_t member of the info, a value outside its range and the text
    // expected in the error, which states the allowed range.
    const struct {
        int16_t TLottoInfo::*field;
        int16_t value;
        const char *problem;
    } cases[] = {
        {&TLottoInfo::NumbersDrawn, -1, "NumbersDrawn is -1, where it must be from 3 to 22"},
        {&TLottoInfo::NumbersDrawn, 40, "NumbersDrawn is 40, where it must be from 3 to 22"},
        {&TLottoInfo::BonusNumbers, -5, "BonusNumbers is -5, where it must be from 0 to 2"},
        {&TLottoInfo::BonusNumbers, 3, "BonusNumbers is 3, where it must be from 0 to 2"},
        {&TLottoInfo::LowestNumber, 2, "LowestNumber is 2, where it must be from 0 to 1"},
        {&TLottoInfo::HighestNumber, -1, "HighestNumber is -1, where it must be from 0 to 99"},
        {&TLottoInfo::HighestNumber, 32767, "HighestNumber is 32767, where it must be from 0 to 99"},
        {&TLottoInfo::HighestBonus, -1, "HighestBonus is -1, where it must be from 0 to 99"},
        {&TLottoInfo::GameType, 19, "GameType is 19, where it must be from 0 to 18"},
        {&TLottoInfo::Country, -3, "Country is -3, where it must be from 0 to 10"},
        {&TLottoInfo::State, 53, "State is 53, where it must be from 0 to 52"},
        {&TLottoInfo::TicketsPerSlip, 11, "TicketsPerSlip is 11, where it must be from 0 to 10"},
        {&TLottoInfo::RowsPerTicket, -1, "RowsPerTicket is -1, where it must be from 0 to 20"},
        {&TLottoInfo::ColumnsPerTicket, 26, "ColumnsPerTicket is 26, where it must be from 0 to 25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.problem);
        makeAandB();
        openA();
        TLottoInfo damaged = infoB_;
        // The pointer-to-member writes the bad value into a copy of B's otherwise valid info.
        damaged.*c.field = c.value;
        writeFileBytes(path(QStringLiteral("B.INF")), damaged.toBytes());
        const auto result = state_->openDrawingFile(QStringLiteral("B.DBF"), OpenPath::StartUp);
        EXPECT_FALSE(result.opened);
        EXPECT_EQ(result.error, QStringLiteral("B.INF is damaged (%1).").arg(QLatin1String(c.problem)));
        expectAStillOpen();
        state_->closeFile();
    }
}

TEST_F(DrawingState, AGameWithoutAFileCodeMakesNoFiles)
{
    // Both an empty code and a single space count as no code.
    for (const QString &code : {QString(), QStringLiteral(" ")}) {
        const auto result = state_->createDrawingFile(code, lottoGame(5, 39));
        EXPECT_FALSE(result.created);
        EXPECT_EQ(result.message, NoFileCodeMessage);
    }
    // Hidden files are listed too, so not even a dot file may be left behind.
    EXPECT_TRUE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    expectNoFile();
}

TEST_F(DrawingState, ACreateThatRunsOutOfSpaceLeavesNoHalfMadeFile)
{
    // 289 bytes of lottery info fit, a 22-field table header does not; with
    // 100 bytes not even the lottery info does.
    const TLottoInfo keno = lottoGame(22, 80);
    // At 300 bytes the 289-byte info fits but the 22-field table header does not. At 100 bytes the
    // info write itself fails.
    for (qint64 limit : {300, 100}) {
        SCOPED_TRACE(limit);
        // The lambda throws std::logic_error if the create succeeds or fails with another message
        // or reason. The run result records whether it finished, whether it threw, and the
        // message.
        const test::LimitedRun run = test::runWithFileSizeLimit(limit, [&] {
            const auto result = state_->createDrawingFile(QStringLiteral("OR2280"), keno);
            if (result.created || result.message != QStringLiteral("Could not create the Lotto file.")
                || !result.reason.contains(QStringLiteral("too large")))
                throw std::logic_error("created: " + result.reason.toStdString());
        });
        EXPECT_TRUE(run.finished);
        // At 100 bytes the failure comes as a thrown message naming OR2280.INF. At 300 bytes
        // nothing throws and the create returns its failure.
        if (limit == 100)
            EXPECT_NE(run.message.find("OR2280.INF"), std::string::npos) << run.message;
        else
            EXPECT_FALSE(run.threw) << run.message;
        // Either way the folder holds no file, so a failed create removes what it had already
        // written.
        EXPECT_TRUE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(DrawingState, StoringTheLottoInfoWritesTheOpenFilesInfo)
{
    makeAandB();
    openA();
    TLottoInfo wider = infoA_;
    wider.HighestNumber = 53;
    // Writes the changed info both to A.INF and to the state.
    state_->storeLottoInfo(wider);
    EXPECT_EQ(state_->lottoInfo(), wider);
    TLottoInfo stored;
    ASSERT_TRUE(ReadLottoInfo(path(QStringLiteral("A.INF")), stored));
    EXPECT_EQ(stored, wider);

    // The table's fields keep their count: the file still opens afterwards.
    TLottoInfo fewer = wider;
    fewer.NumbersDrawn = 5;
    state_->storeLottoInfo(fewer);
    // A change to NumbersDrawn is not taken: the state keeps the earlier info.
    EXPECT_EQ(state_->lottoInfo(), wider);
    state_->closeFile();
    // Reopening A after both stores still succeeds.
    openA();
}

} // namespace
} // namespace tallyvane
