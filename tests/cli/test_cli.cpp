#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>


namespace tallyvane {
namespace {

using test::fileBytes;
using test::writeFileBytes;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built tool on a temporary program folder, with the settings
// folders pointed at a temporary one so no real settings are touched.
class CliTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(config_.isValid());
    }

    // `fileSizeLimit` > 0: the tool's files can grow to that many bytes at
    // most, and writes past it fail as on a full disk.
    Outcome run(const QStringList &args, const QString &home = {}, qint64 fileSizeLimit = 0)
    {
        QProcess process;
        if (fileSizeLimit > 0) {
            process.setChildProcessModifier([fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), config_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("TALLYVANE_HOME"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TALLYVANE_CLI),
                      QStringList{QStringLiteral("--home"), home.isEmpty() ? home_.path() : home} + args);
        Outcome result;
        if (!process.waitForFinished(120000)) {
            ADD_FAILURE() << "the tool did not finish: " << args.join(u' ').toStdString();
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    // Runs a command that must succeed and returns its output.
    QString ok(const QStringList &args)
    {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        return r.out;
    }
    QStringList lines(const QStringList &args) { return ok(args).split(u'\n', Qt::SkipEmptyParts); }

    QString data(const QString &name) const { return home_.filePath(QStringLiteral("data/") + name); }

    QTemporaryDir home_;
    QTemporaryDir config_;
};

// The number of records a dBase header claims (bytes 4..7, little-endian).
quint32 recordCountInHeader(const QByteArray &table)
{
    quint32 n = 0;
    for (int i = 7; i >= 4; --i)
        n = (n << 8) | quint8(table.at(i));
    return n;
}

TEST_F(CliTest, NewCreatesTheDrawingFileOnce)
{
    EXPECT_EQ(ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")}), QStringLiteral("PB545\n"));
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("PB545.DBF"))));
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("PB545.NSX"))));
    EXPECT_EQ(QFileInfo(data(QStringLiteral("PB545.INF"))).size(), 289);
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("01/02/2024"), QStringLiteral("1"),
        QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});

    const Outcome again = run({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--overwrite"))) << again.err.toStdString();
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}).size(), 1);

    EXPECT_EQ(ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8"), QStringLiteral("--overwrite")}),
              QStringLiteral("PB545\n"));
    EXPECT_TRUE(lines({QStringLiteral("list"), QStringLiteral("PB545")}).isEmpty());
}

TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("new")},
        {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("19")},
        {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8"), QStringLiteral("--numbers"), QStringLiteral("5")},
        {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"), QStringLiteral("--numbers"), QStringLiteral("23")},
        {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"), QStringLiteral("--bogus")},
        {QStringLiteral("list")},
        {QStringLiteral("list"), QStringLiteral("PB545"), QStringLiteral("--from")},
        {QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("01/02/2024"), QStringLiteral("1")},
        {QStringLiteral("delete"), QStringLiteral("PB545"), QStringLiteral("x")},
        {QStringLiteral("simulate"), QStringLiteral("PB545")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: tallyvane-cli")));
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_TRUE(lines({QStringLiteral("list"), QStringLiteral("PB545")}).isEmpty());
}

TEST_F(CliTest, MissingFilesAreNamed)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ASSERT_TRUE(QFile::remove(data(QStringLiteral("PB545.INF"))));
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("info"), QStringLiteral("XX")}, QStringLiteral("XX.DBF")},
        {{QStringLiteral("list"), QStringLiteral("XX.DBF")}, QStringLiteral("XX.DBF")},
        {{QStringLiteral("info"), QStringLiteral("PB545")}, QStringLiteral("PB545.INF")},
        {{QStringLiteral("import"), QStringLiteral("PB545"), QStringLiteral("some.csv")}, QStringLiteral("PB545.INF")},
    };
    for (const auto &[args, missing] : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, QStringLiteral("Could not find the file %1.\n").arg(missing));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliTest, AddListAndInfo)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    EXPECT_EQ(ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("01/02/2024"), QStringLiteral("7"),
                  QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}),
              QStringLiteral("Added drawing 1 of 1.\n"));
    // An older drawing goes before it; two on one date stay in entry order.
    ok({QStringLiteral("add"), QStringLiteral("PB545.DBF"), QStringLiteral("2023-12-30"), QStringLiteral("1"),
        QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    EXPECT_EQ(ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("12/30/2023"), QStringLiteral("41"),
                  QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("1")}),
              QStringLiteral("Added drawing 2 of 3.\n"));

    const QStringList all = {
        QStringLiteral("00001)  12/30/2023  01 02 03 04 05 06 "),
        QStringLiteral("00002)  12/30/2023  41 42 43 44 45 01 "),
        QStringLiteral("00003)  01/02/2024  07 08 09 10 11 12 "),
    };
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}), all);
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545"), QStringLiteral("--from"), QStringLiteral("2")}),
              all.mid(1));
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545"), QStringLiteral("--from"), QStringLiteral("2"),
                     QStringLiteral("--to"), QStringLiteral("2")}),
              all.mid(1, 1));
    // A path names the data folder too.
    EXPECT_EQ(lines({QStringLiteral("list"), data(QStringLiteral("PB545.DBF")), QStringLiteral("--to"), QStringLiteral("9")}),
              all);

    const QStringList info = lines({QStringLiteral("info"), QStringLiteral("PB545")});
    for (const char *line : {"GameType: 8", "NumbersDrawn: 6", "HighestBonus: 42", "Wednesday: True", "Total Drawings: 3",
                             "Drawing Cutoff: 3", "Last Drawing: 01/02/2024"})
        EXPECT_TRUE(info.contains(QString::fromLatin1(line))) << line;
}

TEST_F(CliTest, AddStoresValuesAsTheEditorDoes)
{
    EXPECT_EQ(ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("11")}), QStringLiteral("WC638\n"));
    ok({QStringLiteral("add"), QStringLiteral("WC638"), QStringLiteral("1/3/2024"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("38"), QStringLiteral("as")});
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("WC638")}),
              QStringList{QStringLiteral("00001)  01/03/2024  01 02 03 04 05 38 AS  ")});

    // A value wider than its field is refused, not cut.
    const Outcome tooLong = run({QStringLiteral("add"), QStringLiteral("WC638"), QStringLiteral("1/4/2024"), QStringLiteral("1"),
                             QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                             QStringLiteral("123"), QStringLiteral("as")});
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral("P6"))) << tooLong.err.toStdString();
    const Outcome badDate = run({QStringLiteral("add"), QStringLiteral("WC638"), QStringLiteral("2/30/2024"), QStringLiteral("1"),
                             QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                             QStringLiteral("6"), QStringLiteral("as")});
    EXPECT_EQ(badDate.exitCode, 1);
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("WC638")}).size(), 1);
}

TEST_F(CliTest, DeletePacksAndRenumbers)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    for (const char *date : {"01/01/2024", "01/02/2024", "01/03/2024"})
        ok({QStringLiteral("add"), QStringLiteral("PB545"), QString::fromLatin1(date), QStringLiteral("1"),
            QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});

    EXPECT_EQ(ok({QStringLiteral("delete"), QStringLiteral("PB545"), QStringLiteral("2")}),
              QStringLiteral("Deleted drawing 2; 2 drawings remain.\n"));
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}),
              (QStringList{QStringLiteral("00001)  01/01/2024  01 02 03 04 05 06 "),
                           QStringLiteral("00002)  01/03/2024  01 02 03 04 05 06 ")}));
    EXPECT_EQ(recordCountInHeader(fileBytes(data(QStringLiteral("PB545.DBF")))), 2u);

    for (const char *number : {"0", "3"}) {
        const Outcome r = run({QStringLiteral("delete"), QStringLiteral("PB545"), QString::fromLatin1(number)});
        EXPECT_EQ(r.exitCode, 1) << number;
    }
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}).size(), 2);
}

TEST_F(CliTest, AWriteThatFailsLeavesTheFileAndExitsWithOne)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ok({QStringLiteral("simulate"), QStringLiteral("PB545"), QStringLiteral("--drawings"), QStringLiteral("200")});
    const QString table = data(QStringLiteral("PB545.DBF"));
    const QByteArray before = fileBytes(table);
    const QByteArray index = fileBytes(data(QStringLiteral("PB545.NSX")));

    const Outcome full = run({QStringLiteral("delete"), QStringLiteral("PB545"), QStringLiteral("1")}, {}, 2048);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.out.isEmpty()) << full.out.toStdString();
    EXPECT_TRUE(full.err.contains(QStringLiteral("PB545.DBF")) && full.err.contains(QStringLiteral("too large")))
        << full.err.toStdString();
    EXPECT_EQ(fileBytes(table), before);
    EXPECT_EQ(fileBytes(data(QStringLiteral("PB545.NSX"))), index);
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}).size(), 200);

    // Creating a file on a full disk leaves none of it behind.
    const Outcome create = run({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"),
                                QStringLiteral("--state"), QStringLiteral("FL"), QStringLiteral("--numbers"),
                                QStringLiteral("6"), QStringLiteral("--highest"), QStringLiteral("53")},
                               {}, 100);
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_EQ(QDir(home_.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("PB545.DBF"), QStringLiteral("PB545.INF"), QStringLiteral("PB545.NSX")}));
}

TEST_F(CliTest, ImportRaisesTheGamesRangeOnlyWhenAskedTo)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const QString csv = home_.filePath(QStringLiteral("today.csv"));
    writeFileBytes(csv, "Draw Date,Winning Numbers,Multiplier\n"
                        "01/06/2024,12 24 37 48 69 26,2\n");
    const Outcome refused = run({QStringLiteral("import"), QStringLiteral("PB545"), csv});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, QStringLiteral("Line 2: value 5: 69 is not a number from 1 to 49. Use --widen-range to "
                                          "raise the game's highest numbers to fit the file.\n"));
    EXPECT_TRUE(lines({QStringLiteral("list"), QStringLiteral("PB545")}).isEmpty());

    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("PB545"), csv, QStringLiteral("--widen-range")}),
              QStringLiteral("Imported 1 drawing, skipped 0 already present.\n"));
    const QStringList info = lines({QStringLiteral("info"), QStringLiteral("PB545")});
    EXPECT_TRUE(info.contains(QStringLiteral("HighestNumber: 69")));
    EXPECT_TRUE(info.contains(QStringLiteral("HighestBonus: 42")));

    const QString history = QStringLiteral(TALLYVANE_SHARED_DATA_DIR "/us_powerball.csv");
    if (!QFile::exists(history))
        return;
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8"), QStringLiteral("--overwrite")});
    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("PB545"), history, QStringLiteral("--widen-range")}),
              QStringLiteral("Imported 3245 drawings, skipped 0 already present.\n"));
}

TEST_F(CliTest, GameOfCountryOtherIsRemembered)
{
    const QStringList args = {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"),
                              QStringLiteral("--country"), QStringLiteral("Other"), QStringLiteral("--numbers"),
                              QStringLiteral("6"), QStringLiteral("--highest"), QStringLiteral("44")};
    EXPECT_EQ(ok(args), QStringLiteral("OT644\n"));
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("OT644.DBF"))));
    // Refused for the existing file, yet remembered once more, as the dialog does.
    EXPECT_EQ(run(args).exitCode, 1);

    const QString path = config_.filePath(QStringLiteral("config/Orvendale/Tallyvane.conf"));
    ASSERT_TRUE(QFile::exists(path));
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("MainForm"));
    EXPECT_EQ(settings.value(QStringLiteral("Description1")).toString(), QStringLiteral("Lotto"));
    EXPECT_EQ(settings.value(QStringLiteral("Filename1")).toString(), QStringLiteral("OT644"));
    EXPECT_EQ(settings.value(QStringLiteral("Filename2")).toString(), QStringLiteral("OT644"));
    EXPECT_FALSE(settings.contains(QStringLiteral("Filename3")));

    // Games of other countries are not remembered.
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    QSettings after(path, QSettings::IniFormat);
    EXPECT_FALSE(after.contains(QStringLiteral("MainForm/Filename3")));
}

TEST_F(CliTest, PortableFolderKeepsTheGameInItsOwnSettings)
{
    const QString ini = home_.filePath(QStringLiteral("Tallyvane.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"), QStringLiteral("--country"),
        QStringLiteral("Other"), QStringLiteral("--numbers"), QStringLiteral("5"), QStringLiteral("--highest"),
        QStringLiteral("35")});
    QSettings settings(ini, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("MainForm/Filename1")).toString(), QStringLiteral("OT535"));
    EXPECT_FALSE(QFile::exists(config_.filePath(QStringLiteral("config/Orvendale/Tallyvane.conf"))));
}

TEST_F(CliTest, ImportIsAllOrNothing)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const QString good = home_.filePath(QStringLiteral("good.csv"));
    writeFileBytes(good, "date,n1,n2,n3,n4,n5,b1\n2024-01-06,5,4,3,2,1,42\n2024-01-03,1,2,3,4,5,6\n");
    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("PB545"), good}),
              QStringLiteral("Imported 2 drawings, skipped 0 already present.\n"));
    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("PB545"), good}),
              QStringLiteral("Imported 0 drawings, skipped 2 already present.\n"));
    const QByteArray before = fileBytes(data(QStringLiteral("PB545.DBF")));

    const QString bad = home_.filePath(QStringLiteral("bad.csv"));
    writeFileBytes(bad, "date,n1,n2,n3,n4,n5,b1\n2024-01-10,1,2,3,4,5,6\n2024-01-13,1,2,3,4,50,6\n");
    const Outcome r = run({QStringLiteral("import"), QStringLiteral("PB545"), bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Line 3:"))) << r.err.toStdString();
    EXPECT_EQ(fileBytes(data(QStringLiteral("PB545.DBF"))), before);

    const Outcome missing = run({QStringLiteral("import"), QStringLiteral("PB545"), home_.filePath(QStringLiteral("none.csv"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}),
              (QStringList{QStringLiteral("00001)  01/03/2024  01 02 03 04 05 06 "),
                           QStringLiteral("00002)  01/06/2024  05 04 03 02 01 42 ")}));
}

TEST_F(CliTest, ImportReadsThePublishedLayout)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const QString published = home_.filePath(QStringLiteral("published.csv"));
    writeFileBytes(published, "\"Draw Date\",\"Winning Numbers\",\"Powerball\",\"Power Play\"\r\n"
                              "\"01/06/2024\",\"05 04 03 02 01\",\"42\",\"2\"\r\n"
                              "\"01/03/2024\",\"01 02 03 04 05\",\"06\",\"3\"\r\n");
    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("PB545"), published}),
              QStringLiteral("Imported 2 drawings, skipped 0 already present.\n"));
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("PB545")}),
              (QStringList{QStringLiteral("00001)  01/03/2024  01 02 03 04 05 06 "),
                           QStringLiteral("00002)  01/06/2024  05 04 03 02 01 42 ")}));
}

TEST_F(CliTest, SearchListsTheDrawingsWithEnoughHits)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const QString csv = home_.filePath(QStringLiteral("pb.csv"));
    writeFileBytes(csv, "date,n1,n2,n3,n4,n5,b1\n"
                        "2024-01-03,1,2,3,4,5,6\n"
                        "2024-01-06,5,10,20,30,40,6\n"
                        "2024-01-10,6,11,21,31,41,5\n");
    ok({QStringLiteral("import"), QStringLiteral("PB545"), csv});
    const auto search = [&](QStringList extra) {
        return lines(QStringList{QStringLiteral("search"), QStringLiteral("PB545")} + extra);
    };
    // "5" is read as the window reads it: 05. The Powerball counts only when asked.
    EXPECT_EQ(search({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("--minimum"), QStringLiteral("1")}),
              (QStringList{QStringLiteral("01/03/2024  05 "), QStringLiteral("01/06/2024  05 "),
                           QStringLiteral("01/10/2024  06 ")}));
    EXPECT_EQ(search({QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("--minimum"), QStringLiteral("2"),
                      QStringLiteral("--include-bonus")}),
              (QStringList{QStringLiteral("01/03/2024  05 06 "), QStringLiteral("01/06/2024  05 06 "),
                           QStringLiteral("01/10/2024  06 05 ")}));
    EXPECT_EQ(search({QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("--minimum"), QStringLiteral("2"),
                      QStringLiteral("--include-bonus"), QStringLiteral("--from"), QStringLiteral("2"),
                      QStringLiteral("--to"), QStringLiteral("2")}),
              QStringList{QStringLiteral("01/06/2024  05 06 ")});
    EXPECT_EQ(run({QStringLiteral("search"), QStringLiteral("PB545")}).exitCode, 2);
}

TEST_F(CliTest, SimulateIsRepeatableAndFollowsTheDrawingDays)
{
    QTemporaryDir otherHome;
    const QStringList create = {QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")};
    const QStringList simulate = {QStringLiteral("simulate"), QStringLiteral("PB545"), QStringLiteral("--drawings"),
                                  QStringLiteral("30"), QStringLiteral("--seed"), QStringLiteral("99"),
                                  QStringLiteral("--start"), QStringLiteral("2024-01-01")};
    for (const QString &home : {home_.path(), otherHome.path()}) {
        EXPECT_EQ(run(create, home).exitCode, 0);
        const Outcome r = run(simulate, home);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Added 30 simulated drawings; the file holds 30.\n"));
    }
    const QByteArray table = fileBytes(data(QStringLiteral("PB545.DBF")));
    EXPECT_EQ(fileBytes(otherHome.filePath(QStringLiteral("data/PB545.DBF"))), table);

    // Powerball is drawn on Wednesdays and Saturdays: 01/03/2024 is the first.
    const QStringList listed = lines({QStringLiteral("list"), QStringLiteral("PB545")});
    ASSERT_EQ(listed.size(), 30);
    EXPECT_TRUE(listed.first().startsWith(QStringLiteral("00001)  01/03/2024  ")));
    EXPECT_TRUE(listed.at(1).startsWith(QStringLiteral("00002)  01/06/2024  ")));

    // Without --start the next drawings follow the newest one.
    ok({QStringLiteral("simulate"), QStringLiteral("PB545"), QStringLiteral("--drawings"), QStringLiteral("1")});
    const QStringList more = lines({QStringLiteral("list"), QStringLiteral("PB545"), QStringLiteral("--from"), QStringLiteral("30")});
    ASSERT_EQ(more.size(), 2);
    const QDate newest = QDate::fromString(more[0].mid(8, 10), QStringLiteral("MM/dd/yyyy"));
    const QDate next = QDate::fromString(more[1].mid(8, 10), QStringLiteral("MM/dd/yyyy"));
    EXPECT_GT(next, newest);
    EXPECT_LE(newest.daysTo(next), 4);
    EXPECT_TRUE(next.dayOfWeek() == Qt::Wednesday || next.dayOfWeek() == Qt::Saturday);
}

TEST_F(CliTest, ReportWritesTheDrawingListAsPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ok({QStringLiteral("simulate"), QStringLiteral("PB545"), QStringLiteral("--drawings"), QStringLiteral("200"),
        QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--start"), QStringLiteral("2024-01-01")});
    QStringList listed = lines({QStringLiteral("list"), QStringLiteral("PB545")});
    ASSERT_EQ(listed.size(), 200);
    for (QString &line : listed)
        line = line.simplified();

    const QString pdf = home_.filePath(QStringLiteral("list.pdf"));
    const QStringList report = {QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("PB545"),
                                QStringLiteral("--pdf"), pdf};
    EXPECT_EQ(ok(report), QStringLiteral("Wrote 3 pages to %1.\n").arg(QDir::toNativeSeparators(pdf)));
    // Two columns of 45 drawings a page: 1-90, 91-180, 181-200.
    QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (QString &page : pages)
        page = page.simplified();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        for (const QString &header : {QStringLiteral("Tallyvane"), QStringLiteral("Page %1").arg(p + 1),
                                      QStringLiteral("Lottery drawings are random; no method can predict them."),
                                      QStringLiteral("Powerball Drawing List")})
            EXPECT_TRUE(pages[p].contains(header)) << header.toStdString();
    }
    for (int i = 0; i < listed.size(); ++i) {
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(pages[p].contains(listed[i]), p == i / 90) << listed[i].toStdString() << " page " << p + 1;
    }

    // On A4 paper a column holds 48 drawings: 1-96, 97-192, 193-200.
    ok(report + QStringList{QStringLiteral("--paper"), QStringLiteral("A4")});
    pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (QString &page : pages)
        page = page.simplified();
    for (const int i : {0, 95, 96, 191, 192, 199})
        EXPECT_TRUE(pages[i < 96 ? 0 : i < 192 ? 1 : 2].contains(listed[i])) << listed[i].toStdString();

    // A range: only its drawings; From above To: the header alone.
    ok(report + QStringList{QStringLiteral("--from"), QStringLiteral("191"), QStringLiteral("--to"), QStringLiteral("400")});
    pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    static const QRegularExpression drawing(QStringLiteral("\\d{5}\\) "));
    EXPECT_EQ(pages[0].count(drawing), 10);
    EXPECT_TRUE(pages[0].simplified().contains(listed[190]));
    ok(report + QStringList{QStringLiteral("--from"), QStringLiteral("5"), QStringLiteral("--to"), QStringLiteral("3")});
    pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Powerball Drawing List")));
    EXPECT_EQ(pages[0].count(drawing), 0);

    const Outcome unwritable = run({QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("PB545"),
                                    QStringLiteral("--pdf"), home_.filePath(QStringLiteral("no folder/list.pdf"))});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith(QStringLiteral("Could not write the file "))) << unwritable.err.toStdString();

    const QStringList usage[] = {
        {QStringLiteral("report")},
        {QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("PB545")},
        {QStringLiteral("report"), QStringLiteral("tickets"), QStringLiteral("PB545"), QStringLiteral("--pdf"), pdf},
        {QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("PB545"), QStringLiteral("--pdf"), pdf,
         QStringLiteral("--from"), QStringLiteral("x")},
        {QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("PB545"), QStringLiteral("--pdf"), pdf,
         QStringLiteral("--paper"), QStringLiteral("A5")},
    };
    for (const QStringList &args : usage) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(run(args).exitCode, 2);
    }
}

// A 5-of-10 game with six drawings, worked through by hand in the engine's tests.
class CliStatsTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        code_ = ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("7"), QStringLiteral("--numbers"),
                    QStringLiteral("5"), QStringLiteral("--highest"), QStringLiteral("10"),
                    QStringLiteral("--description"), QStringLiteral("Five of Ten")})
                    .trimmed();
        const QString csv = home_.filePath(QStringLiteral("six.csv"));
        writeFileBytes(csv, "date,n1,n2,n3,n4,n5\n"
                            "2024-01-01,1,2,3,4,5\n2024-01-02,1,2,3,4,6\n2024-01-03,1,2,3,7,8\n"
                            "2024-01-04,1,2,3,4,9\n2024-01-05,2,3,5,6,7\n2024-01-06,3,4,5,6,8\n");
        ok({QStringLiteral("import"), code_, csv});
    }
    QString code_;
};

TEST_F(CliStatsTest, StatsPrintsTheChartsListsAsTheyStand)
{
    EXPECT_EQ(ok({QStringLiteral("stats"), code_, QStringLiteral("--hot"), QStringLiteral("2")}),
              QStringLiteral("[Frequency]\n"
                             "*03 (06) 01/06/2024\n 02 (05) 01/05/2024\n 01 (04) 01/04/2024\n*04 (04) 01/06/2024\n"
                             "*05 (03) 01/06/2024\n*06 (03) 01/06/2024\n 07 (02) 01/05/2024\n*08 (02) 01/06/2024\n"
                             " 09 (01) 01/04/2024\n 10 (00)\n"
                             "[Hit Index]\n"
                             " 03 (2.0)\n 02 (1.6)\n 01 (1.3)\n 04 (1.3)\n 05 (1.0)\n 06 (1.0)\n 07 (0.6)\n"
                             " 08 (0.6)\n 09 (0.3)\n 10 (0.0)\n"
                             "[Hot]\n *03 (2)\n *05 (2)\n *06 (2)\n  02 (1)\n *04 (1)\n  07 (1)\n *08 (1)\n"
                             "[Cold]\n  10 (06)\n #01 (02)\n  09 (02)\n"
                             "[Labels]\nAverage # Draws: 3.0\n"
                             "[Fairness]\nFairness test: too few drawings\n"));
    EXPECT_TRUE(QFile::exists(home_.filePath(QStringLiteral("TEMP.DBT"))));

    // The cutoff of the newest three drawings and the hot window inside it.
    const QStringList three = lines({QStringLiteral("stats"), code_, QStringLiteral("--cutoff"), QStringLiteral("3"),
                                     QStringLiteral("--hot"), QStringLiteral("1")});
    EXPECT_EQ(three.mid(0, 2), (QStringList{QStringLiteral("[Frequency]"), QStringLiteral("*03 (03) 01/06/2024")}));

    const QStringList wrong[] = {
        {QStringLiteral("--cutoff"), QStringLiteral("7")}, {QStringLiteral("--cutoff"), QStringLiteral("0")},
        {QStringLiteral("--hot"), QStringLiteral("1000")}, {QStringLiteral("--bonus"), QStringLiteral("3")},
        {QStringLiteral("--hot"), QStringLiteral("x")},
    };
    for (const QStringList &options : wrong) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        EXPECT_EQ(run(QStringList{QStringLiteral("stats"), code_} + options).exitCode, 2);
    }

    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    const Outcome empty = run({QStringLiteral("stats"), QStringLiteral("PB545")});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.startsWith(QStringLiteral("The Drawing Cutoff value must be greater than zero."))) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.isEmpty());
}

TEST_F(CliStatsTest, ReportAndGraphDrawTheSameStatistics)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("stats.pdf"));
    EXPECT_EQ(ok({QStringLiteral("report"), QStringLiteral("stats"), code_, QStringLiteral("--hot"), QStringLiteral("2"),
                  QStringLiteral("--pdf"), pdf}),
              QStringLiteral("Wrote 1 page to %1.\n").arg(QDir::toNativeSeparators(pdf)));
    const QString page = test::pdfPageTexts(pdf).value(0).simplified();
    for (const QString &text :
         {QStringLiteral("Five of Ten Number Statistics"), QStringLiteral("Frequency Hit Index Hot Cold"),
          QStringLiteral("*03 (06) 01/06/2024 03 (2.0) *03 (2) 10 (06)"), QStringLiteral("* = Last Drawing"),
          QStringLiteral("Drawing Cutoff: 6 Hot # Cutoff: 2"), QStringLiteral("Fairness test: too few drawings")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();

    const QString png = home_.filePath(QStringLiteral("graph.png"));
    EXPECT_EQ(ok({QStringLiteral("graph"), QStringLiteral("stats"), code_, QStringLiteral("--png"), png,
                  QStringLiteral("--width"), QStringLiteral("400"), QStringLiteral("--height"), QStringLiteral("300")}),
              QStringLiteral("Wrote the graph to %1.\n").arg(QDir::toNativeSeparators(png)));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(run({QStringLiteral("graph"), QStringLiteral("stats"), code_}).exitCode, 2);
}

} // namespace
} // namespace tallyvane
