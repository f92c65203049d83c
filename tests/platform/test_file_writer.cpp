// Every whole-file write and every store, tried against a real write failure:
// a child process whose file-size limit makes writes fail with EFBIG, as a
// full disk or a quota would. Each case checks that the failure is reported
// and that the files read back exactly as they were.

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/lotto_info.h"
#include "platform/dbf_table.h"
#include "platform/file_writer.h"
#include "platform/text_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace tallyvane {
namespace {

using test::fileBytes;

class FileWriterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString &name) const { return dir_.filePath(name); }

    // Snapshot of every file in the folder, to compare after a failed write.
    QMap<QString, QByteArray> folderBytes() const
    {
        QMap<QString, QByteArray> files;
        const QDir dir(dir_.path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, fileBytes(dir.filePath(name)));
        return files;
    }

    // A 6/49 drawing file of `count` drawings: table, index and ".INF".
    void makeGame(int count)
    {
        const TLottoInfo info = test::lottoGame(6, 49);
        test::makeDrawingFile(dir_.path(), QStringLiteral("FL649"), info, test::dailyDrawings(info, count));
    }
    QString table() const { return path(QStringLiteral("FL649.DBF")); }

    QTemporaryDir dir_;
};

TEST_F(FileWriterTest, WritesAndReplacesWholeFilesKeepingPermissions)
{
    const QString file = path(QStringLiteral("notes.txt"));
    writeFileAtomically(file, "first");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFileAtomically(file, "second version");
    EXPECT_EQ(fileBytes(file), QByteArray("second version"));
    const QFile::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(file) & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
}

TEST_F(FileWriterTest, ALinkIsFollowedOnlyWhereThePlayerNamedTheFile)
{
    const QString kept = path(QStringLiteral("kept.dbf"));
    writeFileAtomically(kept, "the player's table");
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString link = path(QStringLiteral("TEMP.DBT"));
    const QString nowhere = path(QStringLiteral("made/by/nobody.txt"));
    for (const QString &target : {kept, nowhere}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        writeFileAtomically(link, "graph", LinkAtPath::Replace);
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(fileBytes(link), QByteArray("graph"));
        EXPECT_EQ(fileBytes(kept), QByteArray("the player's table"));
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        // The new file is the program's own, not the link's rwx for everyone.
        EXPECT_EQ(QFile::permissions(link) & (QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    }
    // A name the player chose writes where the link leads.
    const QString shortcut = path(QStringLiteral("shortcut.txt"));
    ASSERT_TRUE(QFile::link(kept, shortcut));
    writeFileAtomically(shortcut, "through the link");
    EXPECT_TRUE(QFileInfo(shortcut).isSymLink());
    EXPECT_EQ(fileBytes(kept), QByteArray("through the link"));
}

TEST_F(FileWriterTest, ANameAsLongAsTheFileSystemTakesCanBeWritten)
{
    const QString longest = path(QString(251, u'n') + QStringLiteral(".pdf"));
    writeFileAtomically(longest, "report");
    EXPECT_EQ(fileBytes(longest), QByteArray("report"));
    writeFileAtomically(longest, "again");
    EXPECT_EQ(fileBytes(longest), QByteArray("again"));
}

TEST_F(FileWriterTest, AFolderThatCannotBeWrittenNamesTheFile)
{
    const QString file = path(QStringLiteral("missing/notes.txt"));
    try {
        writeFileAtomically(file, "x");
        FAIL() << "no error";
    } catch (const FileWriteError &e) {
        EXPECT_EQ(e.path(), file);
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Could not write the file %1: ").arg(QDir::toNativeSeparators(file))))
            << e.what();
    }
}

// One write of each kind, each made to fail part way by the file-size limit.
struct FailingWrite {
    const char *name;
    int drawings;          // of the drawing file made first
    qint64 limit;          // bytes a file may grow to
    std::function<void(const QString &dir)> operation;
};

TEST_F(FileWriterTest, AWriteThatFailsPartWayIsReportedAndLeavesTheOldFiles)
{
    const auto inDir = [](const QString &dir, const char *name) { return dir + u'/' + QString::fromUtf8(name); };
    const FailingWrite cases[] = {
        {"delete and pack", 200, 2048,
         [&](const QString &dir) {
             DbfTable t;
             t.open(inDir(dir, "FL649.DBF"));
             t.goToPosition(1);
             t.removeCurrent();
         }},
        {"pack", 200, 2048,
         [&](const QString &dir) {
             DbfTable t;
             t.open(inDir(dir, "FL649.DBF"));
             t.pack();
         }},
        {"append one drawing", 20, 0,  // limit: the table's own size, set below
         [&](const QString &dir) {
             DbfTable t;
             t.open(inDir(dir, "FL649.DBF"));
             t.appendBlank();
             t.setFieldText(DrawDateField, QStringLiteral("12/31/2030"));
             t.setFieldText(QStringLiteral("P1"), QStringLiteral("01"));
             t.post();
         }},
        {"append a block of drawings", 20, 0,
         [&](const QString &dir) {
             DbfTable t;
             t.open(inDir(dir, "FL649.DBF"));
             QList<QByteArray> records;
             for (int i = 0; i < 50; ++i) {
                 QByteArray r = t.blankRecord();
                 t.putField(r, 0, "20301231");
                 records << r;
             }
             t.appendRecords(records);
         }},
        {"import drawings", 20, 0,
         [&](const QString &dir) {
             DbfTable t;
             t.open(inDir(dir, "FL649.DBF"));
             t.setOrder(1);
             importDrawingsCsvText(t, test::lottoGame(6, 49),
                                   "date,n1,n2,n3,n4,n5,n6\n2030-01-01,1,2,3,4,5,6\n2030-01-02,7,8,9,10,11,12\n");
         }},
        {"create a table over an old one", 20, 100,
         [&](const QString &dir) {
             DbfTable::create(inDir(dir, "FL649.DBF"), drawingTableFields(QStringLiteral("FL649"),
                                                                          test::lottoGame(22, 80)));
         }},
        {"write the index", 200, 500,
         [&](const QString &dir) { DbfTable::createIndex(inDir(dir, "FL649.DBF"), DateTag, DrawDateField); }},
        {"write the lottery info", 1, 100,
         [&](const QString &dir) { WriteLottoInfo(inDir(dir, "FL649.INF"), test::lottoGame(5, 69, 1, 26)); }},
        {"write a text file", 1, 1000,
         [&](const QString &dir) {
             writeTextLines(inDir(dir, "FL649.INF"), QStringList(500, QStringLiteral("01 02 03 04 05 06")));
         }},
    };
    for (const FailingWrite &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        makeGame(c.drawings);
        const QMap<QString, QByteArray> before = folderBytes();
        const qint64 limit = c.limit > 0 ? c.limit : QFileInfo(table()).size();
        const test::LimitedRun run = test::runWithFileSizeLimit(limit, [&] { c.operation(dir_.path()); });
        EXPECT_TRUE(run.finished);
        EXPECT_TRUE(run.threw) << "the failure was not reported";
        EXPECT_NE(run.message.find("too large"), std::string::npos) << run.message;
        EXPECT_EQ(folderBytes(), before) << "the old files changed, or a temporary file was left";

        DbfTable t;
        t.open(table());
        EXPECT_EQ(t.count(), c.drawings);
    }
}

TEST_F(FileWriterTest, ATableStaysUsableAfterAFailedStore)
{
    // In one process: a store that cannot be written leaves the table as it
    // was in memory too, so the next move does not store it again or show it.
    makeGame(3);
    const test::LimitedRun run = test::runWithFileSizeLimit(QFileInfo(table()).size(), [&] {
        DbfTable t;
        t.open(table());
        const QStringList before = test::drawingRows(t);
        t.appendBlank();
        t.setFieldText(DrawDateField, QStringLiteral("12/31/2030"));
        bool failed = false;
        try {
            t.post();
        } catch (const TableError &) {
            failed = true;
        }
        t.cancel();
        if (!failed || t.count() != 3 || test::drawingRows(t) != before)
            throw std::logic_error("the table changed in memory");
        // Deleting, which writes inside the file, still works.
        t.goToPosition(1);
        t.deleteCurrent();
        if (t.count() != 2)
            throw std::logic_error("the delete was lost");
    });
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(run.threw) << run.message;
    DbfTable t;
    t.open(table());
    EXPECT_EQ(t.count(), 2);
}

TEST_F(FileWriterTest, RemovingADrawingPacksAndKeepsTheOrder)
{
    makeGame(5);
    DbfTable t;
    t.open(table());
    t.setOrder(1);
    const QStringList rows = test::drawingRows(t);
    t.goToPosition(2);
    t.removeCurrent();
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(t.position(), 2) << "the following drawing takes the removed one's place";
    QStringList expected = rows;
    expected.removeAt(1);
    EXPECT_EQ(test::drawingRows(t), expected);
    t.last();
    t.removeCurrent();
    EXPECT_EQ(t.position(), 3) << "after the newest, the new newest";
    t.close();
    t.open(table());
    EXPECT_EQ(QFileInfo(table()).size(), 32 + 32 * 7 + 1 + 3 * (1 + 8 + 12) + 1) << "no deleted records left";
    expected.removeLast();
    t.setOrder(1);
    EXPECT_EQ(test::drawingRows(t), expected);
}

} // namespace
} // namespace tallyvane
