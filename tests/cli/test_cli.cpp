#include "lottery/drawing_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>


namespace tallyvane {
namespace {

using test::dailyDrawings;
using test::fileBytes;
using test::lottoGame;
using test::makeDrawingFile;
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
        // One line of reason, one pointing at the help; not the whole usage.
        const QStringList said = r.err.trimmed().split(u'\n');
        ASSERT_EQ(said.size(), 2) << r.err.toStdString();
        EXPECT_FALSE(said[0].isEmpty());
        EXPECT_EQ(said[1], QStringLiteral("Try 'tallyvane-cli --help'."));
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
    EXPECT_EQ(refused.err, QStringLiteral("today.csv: Line 2: value 5: 69 is not a number from 1 to 49. Use --widen-range to "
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
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("bad.csv: Line 3:"))) << r.err.toStdString();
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

// On every page of a printed PDF, the body's first row (a word matching
// `row`) starts below the header's last heading `heading`: they never share
// a line.
void expectBodyBelowHeadings(const QString &pdf, const QString &heading, const QRegularExpression &row)
{
    const QList<test::PdfWord> words = test::pdfWords(pdf);
    QHash<int, double> headingBottom, firstRowTop;
    for (const test::PdfWord &word : words) {
        if (word.text == heading && !headingBottom.contains(word.page))
            headingBottom[word.page] = word.yMax;
        else if (row.match(word.text).hasMatch() && word.yMin > 72)
            firstRowTop[word.page] = std::min(firstRowTop.value(word.page, 1e9), word.yMin);
    }
    ASSERT_FALSE(headingBottom.isEmpty()) << heading.toStdString();
    for (auto it = headingBottom.cbegin(); it != headingBottom.cend(); ++it) {
        ASSERT_TRUE(firstRowTop.contains(it.key())) << "page " << it.key();
        EXPECT_LE(it.value(), firstRowTop[it.key()] + 0.5) << "page " << it.key();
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

TEST_F(CliStatsTest, SmartPrintsTheSharesListsRecommendationAndTickets)
{
    const QStringList cutoffs{QStringLiteral("--cutoff"), QStringLiteral("3"), QStringLiteral("--hot"),
                              QStringLiteral("2")};
    // The newest three drawings tested against the two before each: 3 hot,
    // 8 prior, 4 cold of their 15 numbers. 10 never drawn in the cutoff
    // window, 1 and 9 two drawings back without being due.
    EXPECT_EQ(ok(QStringList{QStringLiteral("smart"), code_} + cutoffs),
              QStringLiteral("[Shares]\nHot 0.200000\nPrior 0.533333\nCold 0.266667\nDue 0.000000\n"
                             "[Hot]\n02\n07\n[Prior]\n03\n05\n06\n04\n08\n[Cold]\n10\n01\n09\n[Due]\n"
                             "[Bonus]\n"));
    // 1, 2.67 and 1.33 rounded.
    EXPECT_EQ(ok(QStringList{QStringLiteral("smart"), code_, QStringLiteral("--recommend"), QStringLiteral("5")} +
                 cutoffs),
              QStringLiteral("1 3 1 0\n"));

    // Own tickets: one hot, three different prior, one cold number each, and
    // the same again for the same seed.
    const QStringList tickets = QStringList{QStringLiteral("smart"), code_, QStringLiteral("--tickets"),
                                            QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("9")} +
                                cutoffs;
    const QString made = ok(tickets);
    const QStringList entries = made.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 20);
    const QRegularExpression shape(QStringLiteral("^\\d{5}\\. (02|07) (0[34568]) (0[34568]) (0[34568]) (10|01|09) $"));
    for (const QString &entry : entries) {
        const QRegularExpressionMatch m = shape.match(entry);
        ASSERT_TRUE(m.hasMatch()) << entry.toStdString();
        EXPECT_TRUE(m.captured(2) != m.captured(3) && m.captured(3) != m.captured(4) && m.captured(2) != m.captured(4));
    }
    EXPECT_EQ(ok(tickets), made);

    // A wheel of the five played numbers 02 03 05 06 10, in wheel order.
    writeFileBytes(home_.filePath(QStringLiteral("W5.A03")), "3\r\n5\r\n3\r\n2\r\n3\r\n010203\r\n030405\r\n050102\r\n");
    EXPECT_EQ(ok(QStringList{QStringLiteral("smart"), code_, QStringLiteral("--wheel"),
                             home_.filePath(QStringLiteral("W5.A03"))} +
                 cutoffs),
              QStringLiteral("00001. 02 03 05 \n00002. 05 06 10 \n00003. 10 02 03 \n"));

    // Without cold numbers (cutoff not above the hot cutoff) a ticket of
    // five cannot be made up.
    const Outcome short_ = run({QStringLiteral("smart"), code_, QStringLiteral("--tickets"), QStringLiteral("1"),
                                QStringLiteral("--cutoff"), QStringLiteral("2"), QStringLiteral("--hot"),
                                QStringLiteral("2")});
    EXPECT_EQ(short_.exitCode, 1);
    EXPECT_EQ(short_.err, QStringLiteral("You must select a minimum of 5 numbers.\n"));

    const QStringList wrong[] = {
        {QStringLiteral("--cutoff"), QStringLiteral("7")},
        {QStringLiteral("--tickets"), QStringLiteral("0")},
        {QStringLiteral("--tickets"), QStringLiteral("32001")},
        {QStringLiteral("--recommend"), QStringLiteral("5"), QStringLiteral("--tickets"), QStringLiteral("2")},
        {QStringLiteral("--seed"), QStringLiteral("1")},
        {QStringLiteral("--tickets"), QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("x")},
    };
    for (const QStringList &options : wrong) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        EXPECT_EQ(run(QStringList{QStringLiteral("smart"), code_} + options).exitCode, 2);
    }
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

    // Never over a file they are made from.
    const QByteArray table = fileBytes(data(code_ + QStringLiteral(".DBF")));
    const Outcome overTable = run({QStringLiteral("report"), QStringLiteral("stats"), code_, QStringLiteral("--pdf"),
                                   data(code_.toLower() + QStringLiteral(".dbf"))});
    EXPECT_EQ(overTable.exitCode, 1);
    EXPECT_EQ(overTable.err, QStringLiteral("The report cannot be written over %1.DBF: the report is made from it.\n")
                                 .arg(code_));
    EXPECT_EQ(fileBytes(data(code_ + QStringLiteral(".DBF"))), table);
    const Outcome overGraphTable = run({QStringLiteral("graph"), QStringLiteral("stats"), code_, QStringLiteral("--png"),
                                        home_.filePath(QStringLiteral("TEMP.DBT"))});
    EXPECT_EQ(overGraphTable.exitCode, 1);
    EXPECT_TRUE(overGraphTable.err.startsWith(QStringLiteral("The graph cannot be written over TEMP.DBT")))
        << overGraphTable.err.toStdString();
}

// Hot cutoff 2: the newest four drawings, each looking back at two; worked
// through by hand.
TEST_F(CliStatsTest, SummaryPrintsTheRowsColumnsAveragesAndPercents)
{
    EXPECT_EQ(ok({QStringLiteral("summary"), code_, QStringLiteral("--hot"), QStringLiteral("2")}),
              QStringLiteral("[Rows]\n"
                             "01/03/2024 5 0 3 2 0 3 2 21\n"
                             "01/04/2024 5 1 3 1 0 3 2 19\n"
                             "01/05/2024 5 1 2 2 0 3 2 23\n"
                             "01/06/2024 5 1 3 1 0 2 3 26\n"
                             "[Columns]\nDRAWDATE R0TO10 HOT PRIOR COLD DUE ODD EVEN SUM\n"
                             "[Average]\n  5.0| 0.8| 2.8| 1.5| 0.0| 2.8| 2.2|22.2\n"
                             "[Percent]\n100.0|15.0|55.0|30.0| 0.0|55.0|45.0|100.0\n"));
    EXPECT_TRUE(QFile::exists(home_.filePath(QStringLiteral("TEMP.DBT"))));

    // Six drawings and a hot cutoff of 6: none has six before it.
    const Outcome none = run({QStringLiteral("summary"), code_, QStringLiteral("--hot"), QStringLiteral("6")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err,
              QStringLiteral("There are not enough drawings in your drawing file for the Drawing Summary Chart.\n"));
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(run({QStringLiteral("summary"), code_, QStringLiteral("--bonus"), QStringLiteral("3")}).exitCode, 2);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("summary.pdf"));
    ok({QStringLiteral("report"), QStringLiteral("summary"), code_, QStringLiteral("--hot"), QStringLiteral("2"),
        QStringLiteral("--pdf"), pdf});
    const QString page = test::pdfPageTexts(pdf).value(0).simplified();
    for (const QString &text :
         {QStringLiteral("Drawing Cutoff: 6"), QStringLiteral("Five of Ten Drawing Summary Chart"),
          QStringLiteral("01/06/2024 5 1 3 1 0 2 3 26"),
          QStringLiteral("Average: 5.0 0.8 2.8 1.5 0.0 2.8 2.2 22.2")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    expectBodyBelowHeadings(pdf, QStringLiteral("Date"), QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")));
    const QString png = home_.filePath(QStringLiteral("summary.png"));
    ok({QStringLiteral("graph"), QStringLiteral("summary"), code_, QStringLiteral("--hot"), QStringLiteral("2"),
        QStringLiteral("--png"), png});
    EXPECT_EQ(QImage(png).size(), QSize(960, 600));
}

TEST_F(CliStatsTest, PairsAndTriplesPrintTheEntriesAndEachCountsList)
{
    const auto entry = [](const char *count, const char *sets) {
        return QStringLiteral("   %1              (%2)\n").arg(QLatin1String(count), QLatin1String(sets));
    };
    const auto pairs = [](std::initializer_list<const char *> list) {
        QString text;
        for (const char *p : list)
            text += QString(10, u' ') + QLatin1String(p) + u'\n';
        return text;
    };
    EXPECT_EQ(ok({QStringLiteral("pairs"), code_}),
              QStringLiteral("[Occurrences]\n") + entry("05", "001") + entry("04", "003") + entry("03", "004") +
                  entry("02", "008") + QStringLiteral("[Count 5]\n") + pairs({"02 - 03"}) +
                  QStringLiteral("[Count 4]\n") + pairs({"01 - 02", "01 - 03", "03 - 04"}) +
                  QStringLiteral("[Count 3]\n") + pairs({"01 - 04", "02 - 04", "03 - 05", "03 - 06"}) +
                  QStringLiteral("[Count 2]\n") +
                  pairs({"02 - 05", "02 - 06", "02 - 07", "03 - 07", "03 - 08", "04 - 05", "04 - 06", "05 - 06"}));
    const QStringList triples = ok({QStringLiteral("triples"), code_}).split(u'\n');
    EXPECT_EQ(triples.mid(0, 6), (QStringList{QStringLiteral("[Occurrences]"), entry("04", "001").chopped(1),
                                              entry("03", "003").chopped(1), entry("02", "006").chopped(1),
                                              QStringLiteral("[Count 4]"),
                                              QString(8, u' ') + QStringLiteral("01 - 02 - 03")}));
    // The newest drawing alone repeats nothing.
    EXPECT_EQ(ok({QStringLiteral("pairs"), code_, QStringLiteral("--cutoff"), QStringLiteral("1")}),
              QStringLiteral("[Occurrences]\n"));
    EXPECT_EQ(run({QStringLiteral("pairs"), code_, QStringLiteral("--cutoff"), QStringLiteral("7")}).exitCode, 2);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("pairs.pdf"));
    ok({QStringLiteral("report"), QStringLiteral("pairs"), code_, QStringLiteral("--count"), QStringLiteral("4"),
        QStringLiteral("--pdf"), pdf});
    const QString page = test::pdfPageTexts(pdf).value(0).simplified();
    for (const QString &text : {QStringLiteral("Drawing Cutoff: 6"),
                                QStringLiteral("Five of Ten Repeating Pairs (04 Occurrences)"),
                                QStringLiteral("01 - 02 01 - 03 03 - 04")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    ok({QStringLiteral("report"), QStringLiteral("triples"), code_, QStringLiteral("--pdf"), pdf});
    EXPECT_TRUE(test::pdfPageTexts(pdf).value(0).contains(QStringLiteral("Five of Ten Repeating Triples (04 Occurrences)")));
}

// A grid line of the trend charts: the item, then the cells.
QString gridLine(const QString &item, const QStringList &cells)
{
    return item + u' ' + cells.join(u' ');
}

TEST_F(CliStatsTest, TrendChartsPrintTheirGridsRowByRow)
{
    const QStringList skips = lines({QStringLiteral("skiphit"), code_});
    ASSERT_EQ(skips.size(), 11);
    EXPECT_EQ(skips[0], QStringLiteral("[Grid]"));
    const auto counts = [](const QStringList &first) { return first + QStringList(25 - first.size(), QStringLiteral("00")); };
    // 04 in drawings 1, 2, 4 and 6; 05 in 1, 5 and 6; 09 once.
    EXPECT_EQ(skips[4], gridLine(QStringLiteral("04"), counts({"01", "02"})));
    EXPECT_EQ(skips[5], gridLine(QStringLiteral("05"), counts({"01", "00", "00", "01"})));
    EXPECT_EQ(skips[9], gridLine(QStringLiteral("09"), counts({})));
    EXPECT_TRUE(QFile::exists(home_.filePath(QStringLiteral("TEMP.DBT"))));

    // The newest three drawings fill the three rightmost columns.
    const QStringList hits = lines({QStringLiteral("sequence"), code_, QStringLiteral("--cutoff"), QStringLiteral("3")});
    ASSERT_EQ(hits.size(), 11);
    EXPECT_EQ(hits[1], gridLine(QStringLiteral("01"), QStringList(22, QStringLiteral("--")) + QStringList{"##", "01", "02"}));
    EXPECT_EQ(hits[3], gridLine(QStringLiteral("03"), QStringList(22, QStringLiteral("--")) + QStringList{"##", "##", "##"}));

    const QStringList wrong[] = {
        {QStringLiteral("skiphit"), code_, QStringLiteral("--cutoff"), QStringLiteral("7")},
        {QStringLiteral("sequence"), code_, QStringLiteral("--bonus"), QStringLiteral("3")},
        {QStringLiteral("sequence"), code_, QStringLiteral("--hot"), QStringLiteral("2")},
        {QStringLiteral("skiphit")},
        {QStringLiteral("report"), QStringLiteral("skiphit"), code_},
        {QStringLiteral("graph"), QStringLiteral("sequence"), code_},
    };
    for (const QStringList &args : wrong) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(run(args).exitCode, 2);
    }
}

TEST_F(CliStatsTest, TrendReportsAndGraphsAreWritten)
{
    const QString png = home_.filePath(QStringLiteral("sequence.png"));
    EXPECT_EQ(ok({QStringLiteral("graph"), QStringLiteral("sequence"), code_, QStringLiteral("--png"), png,
                  QStringLiteral("--width"), QStringLiteral("400"), QStringLiteral("--height"), QStringLiteral("300")}),
              QStringLiteral("Wrote the graph to %1.\n").arg(QDir::toNativeSeparators(png)));
    EXPECT_EQ(QImage(png).size(), QSize(400, 300));
    const Outcome overGraphTable = run({QStringLiteral("graph"), QStringLiteral("skiphit"), code_, QStringLiteral("--png"),
                                        home_.filePath(QStringLiteral("TEMP.DBT"))});
    EXPECT_EQ(overGraphTable.exitCode, 1);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("skips.pdf"));
    EXPECT_EQ(ok({QStringLiteral("report"), QStringLiteral("skiphit"), code_, QStringLiteral("--pdf"), pdf}),
              QStringLiteral("Wrote 1 page to %1.\n").arg(QDir::toNativeSeparators(pdf)));
    const QString page = test::pdfPageTexts(pdf).value(0).simplified();
    for (const QString &text : {QStringLiteral("Drawing Cutoff: 6"), QStringLiteral("Five of Ten Skip and Hit Chart"),
                                QStringLiteral("Number of Skips"), QStringLiteral("00 01 02"), QStringLiteral("23 24+"),
                                QStringLiteral("04) 01 02 00")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    expectBodyBelowHeadings(pdf, QStringLiteral("24+"), QRegularExpression(QStringLiteral("^\\d\\d\\)$")));
    ok({QStringLiteral("report"), QStringLiteral("sequence"), code_, QStringLiteral("--pdf"), pdf});
    const QString sequence = test::pdfPageTexts(pdf).value(0).simplified();
    EXPECT_TRUE(sequence.contains(QStringLiteral("Five of Ten Hit Sequence Chart"))) << sequence.toStdString();
    expectBodyBelowHeadings(pdf, QStringLiteral("01"), QRegularExpression(QStringLiteral("^\\d\\d\\)$")));
    EXPECT_TRUE(sequence.contains(QStringLiteral("Hit Performance (## = Regular Hit, BB = Bonus Hit)")));
    EXPECT_TRUE(sequence.contains(QStringLiteral("03) ## ## ## ## ## ##"))) << sequence.toStdString();
}

TEST_F(CliStatsTest, AGraphTableThatIsALinkIsReplacedNotFollowed)
{
    // Another user of a shared program folder points TEMP.DBT at the
    // player's drawings, or at a file to be made anywhere.
    const QString graphTable = home_.filePath(QStringLiteral("TEMP.DBT"));
    const QString drawings = data(code_ + QStringLiteral(".DBF"));
    const QString elsewhere = home_.filePath(QStringLiteral("elsewhere.dbf"));
    const QByteArray before = fileBytes(drawings);
    for (const QString &target : {drawings, elsewhere}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(graphTable);
        ASSERT_TRUE(QFile::link(target, graphTable));
        for (const char *command : {"stats", "summary", "skiphit"}) {
            QStringList args{QLatin1String(command), code_};
            if (QLatin1String(command) != u"skiphit")
                args << QStringLiteral("--hot") << QStringLiteral("2");
            ok(args);
        }
        EXPECT_FALSE(QFileInfo(graphTable).isSymLink());
        EXPECT_EQ(fileBytes(drawings), before);
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
    }
}

TEST_F(CliStatsTest, NoGraphIsDrawnWhenItsTableCannotBeWritten)
{
    // A folder where the graph table goes: it cannot be replaced.
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("TEMP.DBT/x")));
    const QString png = home_.filePath(QStringLiteral("graph.png"));
    for (const char *graph : {"stats", "summary", "skiphit", "sequence"}) {
        SCOPED_TRACE(graph);
        QStringList args{QStringLiteral("graph"), QLatin1String(graph), code_, QStringLiteral("--png"), png};
        if (QLatin1String(graph) == u"summary")
            args << QStringLiteral("--hot") << QStringLiteral("2"); // enough drawings to summarise
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("Could not create the temporary graph file.")))
            << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}

// Every file of a folder with its bytes, to show that a command changed none.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A pipe is listed but never read.
        files.insert(f.fileName(), f.isFile() ? fileBytes(f.filePath()) : QByteArray("<not a file>"));
    }
    return files;
}

// A 6/49 game "NY599" whose table has the given fields, with two drawings
// stored through the table layer whatever the fields are.
void craftTable(const QString &dataDir, const QList<DbfField> &fields)
{
    const QString table = dataDir + QStringLiteral("/NY599.DBF");
    DbfTable::create(table, fields);
    DbfTable::createIndex(table, DateTag, fields[0].name);
    DbfTable t;
    t.open(table);
    for (int day = 1; day <= 2; ++day) {
        t.appendBlank();
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].type == 'D' || fields[i].name == DrawDateField)
                t.setFieldText(i, QStringLiteral("2024-01-0%1").arg(day));
            else
                t.setFieldText(i, QStringLiteral("%1").arg(i));
        }
        t.post();
    }
    t.close();
    WriteLottoInfo(dataDir + QStringLiteral("/NY599.INF"), lottoGame(6, 49));
}

QList<DbfField> drawingFields(int numbers, int width = 2)
{
    QList<DbfField> fields{{DrawDateField, 'D', 8}};
    for (int i = 1; i <= numbers; ++i)
        fields.append({drawingFieldName(i), 'C', width});
    return fields;
}

// Crafted drawing files, each run through every command that opens one:
// each must end with its message and leave every file as it was.
TEST_F(CliTest, CraftedFilesAreRefusedByEveryCommandAndLeftAlone)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    const QString csv = home_.filePath(QStringLiteral("rows.csv"));
    writeFileBytes(csv, "2030-01-01,01,02,03,04,05,06\n2030-01-02,07,08,09,10,11,12\n");
    const QString pdf = home_.filePath(QStringLiteral("out.pdf"));
    auto sound = [dir] { makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3)); };
    auto patch = [dir](const QString &name, int at, const QByteArray &bytes) {
        QByteArray b = fileBytes(dir + u'/' + name);
        b.replace(at, bytes.size(), bytes);
        writeFileBytes(dir + u'/' + name, b);
    };
    const QString notDrawings = QStringLiteral("NY599.DBF is not a drawing file of this game: ");
    const struct {
        const char *name;
        std::function<void()> make;
        QString message;
    } cases[] = {
        {"a number field 20 wide", [&] { auto f = drawingFields(6); f[1].width = 20; craftTable(dir, f); },
         notDrawings + "P1 is a field of type C and width 20; drawing numbers take text fields of width 1 to 3."},
        {"a date field 1 wide", [&] { auto f = drawingFields(6); f[0] = {DrawDateField, 'C', 1}; craftTable(dir, f); },
         notDrawings + "DRAWDATE is a field of type C and width 1, not a date field."},
        {"a numeric number field", [&] { auto f = drawingFields(6); f[3].type = 'N'; craftTable(dir, f); },
         notDrawings + "P3 is a field of type N and width 2; drawing numbers take text fields of width 1 to 3."},
        {"more number fields than the game draws", [&] { craftTable(dir, drawingFields(7)); },
         notDrawings + "it has 7 number fields where its lottery info draws 6 numbers."},
        {"fewer number fields than the game draws", [&] { craftTable(dir, drawingFields(5)); },
         notDrawings + "it has 5 number fields where its lottery info draws 6 numbers."},
        {"a field after the numbers", [&] { auto f = drawingFields(6); f.append({QStringLiteral("NOTE"), 'C', 10}); craftTable(dir, f); },
         notDrawings + "its field 8 is NOTE where P7 should be."},
        {"the numbers out of order", [&] { auto f = drawingFields(6); std::swap(f[1].name, f[2].name); craftTable(dir, f); },
         notDrawings + "its field 2 is P2 where P1 should be."},
        {"another first field", [&] { auto f = drawingFields(6); f.prepend({QStringLiteral("ID"), 'N', 5}); craftTable(dir, f); },
         notDrawings + "its first field is ID, not the drawing date DRAWDATE."},
        {"a record length of 65535", [&] { sound(); patch(QStringLiteral("NY599.DBF"), 10, QByteArray("\xFF\xFF", 2)); },
         QStringLiteral("NY599.DBF is damaged (its header gives records of 65535 bytes, its fields take 21); it was not changed.")},
        {"a header length past the field list", [&] { sound(); patch(QStringLiteral("NY599.DBF"), 8, QByteArray("\x16\x01", 2)); },
         QStringLiteral("NY599.DBF is damaged (its header length is 278 where its field list ends at 257); it was not changed.")},
        {"an empty lottery info", [&] { sound(); writeFileBytes(dir + QStringLiteral("/NY599.INF"), {}); },
         QStringLiteral("NY599.INF is damaged (it holds 0 bytes where lottery info takes 289).")},
        {"lottery info cut short", [&] { sound(); writeFileBytes(dir + QStringLiteral("/NY599.INF"), lottoGame(6, 49).toBytes().left(200)); },
         QStringLiteral("NY599.INF is damaged (it holds 200 bytes where lottery info takes 289).")},
        {"NumbersDrawn of -1", [&] { sound(); patch(QStringLiteral("NY599.INF"), 37, QByteArray("\xFF\xFF", 2)); },
         QStringLiteral("NY599.INF is damaged (NumbersDrawn is -1, where it must be from 3 to 22).")},
        {"HighestNumber of 32767", [&] { sound(); patch(QStringLiteral("NY599.INF"), 41, QByteArray("\xFF\x7F", 2)); },
         QStringLiteral("NY599.INF is damaged (HighestNumber is 32767, where it must be from 0 to 99).")},
        {"a pipe for lottery info", [&] {
             sound();
             QFile::remove(dir + QStringLiteral("/NY599.INF"));
             ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/NY599.INF")).constData(), 0600), 0);
         },
         QStringLiteral("NY599.INF is not a lottery info file: it is a folder, a pipe or a device.")},
        {"a pipe for the table", [&] {
             sound();
             QFile::remove(dir + QStringLiteral("/NY599.DBF"));
             ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/NY599.DBF")).constData(), 0600), 0);
         },
         QStringLiteral("NY599.DBF is not a table file: it is a pipe or a device.")},
    };
    const QStringList commands[] = {
        {QStringLiteral("info"), QStringLiteral("NY599")},
        {QStringLiteral("list"), QStringLiteral("NY599")},
        {QStringLiteral("add"), QStringLiteral("NY599"), QStringLiteral("01/01/2030"), QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        {QStringLiteral("delete"), QStringLiteral("NY599"), QStringLiteral("1")},
        {QStringLiteral("search"), QStringLiteral("NY599"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        {QStringLiteral("import"), QStringLiteral("NY599"), csv},
        {QStringLiteral("simulate"), QStringLiteral("NY599"), QStringLiteral("--drawings"), QStringLiteral("5")},
        {QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("NY599"), QStringLiteral("--pdf"), pdf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::System))
            QFile::remove(dir + u'/' + name);
        c.make();
        const QMap<QString, QByteArray> before = folderBytes(dir);
        for (const QStringList &command : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString());
            const Outcome r = run(command);
            EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
            EXPECT_EQ(r.err.trimmed(), c.message);
            EXPECT_EQ(folderBytes(dir), before);
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
}

// A table whose header count disagrees with its size: what is certain is
// read, and nothing is written over the records a repair could bring back.
TEST_F(CliTest, ATableWhoseCountDisagreesWithItsSizeIsReadButNotWritten)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    const QString table = dir + QStringLiteral("/NY599.DBF");
    const auto withCount = [](QByteArray bytes, quint32 count) {
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((count >> (8 * i)) & 0xFF);
        return bytes;
    };
    const struct {
        const char *name;
        std::function<QByteArray(const QByteArray &)> damage;
        int listed;
        const char *what;
    } cases[] = {
        {"cut short", [](const QByteArray &b) { return b.left(32 * 8 + 1 + 21 * 3 + 10); }, 3,
         "the file holds 3 of the 5 records its header counts"},
        {"a count below the records", [&](const QByteArray &b) { return withCount(b, 3); }, 3,
         "the file holds 5 records where its header counts 3"},
        {"a count of 0", [&](const QByteArray &b) { return withCount(b, 0); }, 0,
         "the file holds 5 records where its header counts 0"},
        // Counted far past the file: nothing is set aside for the records
        // the header claims.
        {"a count of 200,000,000", [&](const QByteArray &b) { return withCount(b, 200000000); }, 5,
         "the file holds 5 of the 200000000 records its header counts"},
        // The same with the file grown to that size by a hole of zeros:
        // refused before the records are read (-1: list fails too).
        {"a hole as long as the count", [&](const QByteArray &b) {
             QByteArray grown = withCount(b.left(32 * 8 + 1 + 21 * 5), 2000000);
             grown.resize(32 * 8 + 1 + 21 * 2000000, '\0');
             return grown;
         }, -1, "record 2000000, the last its header counts, is not a record"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(dir).entryList(QDir::Files))
            QFile::remove(dir + u'/' + name);
        makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 5));
        writeFileBytes(table, c.damage(fileBytes(table)));
        const QMap<QString, QByteArray> before = folderBytes(dir);
        const QString damaged = QStringLiteral("NY599.DBF is damaged (%1); it was not changed.").arg(QLatin1String(c.what));
        if (c.listed >= 0)
            EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("NY599")}).size(), c.listed);
        else
            EXPECT_EQ(run({QStringLiteral("list"), QStringLiteral("NY599")}).err.trimmed(), damaged);
        for (const QStringList &command : {
                 QStringList{QStringLiteral("delete"), QStringLiteral("NY599"), QStringLiteral("1")},
                 QStringList{QStringLiteral("add"), QStringLiteral("NY599"), QStringLiteral("01/01/2030"), QStringLiteral("1"),
                             QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
                 QStringList{QStringLiteral("simulate"), QStringLiteral("NY599"), QStringLiteral("--drawings"), QStringLiteral("2")},
             }) {
            SCOPED_TRACE(command.join(u' ').toStdString());
            const Outcome r = run(command);
            EXPECT_EQ(r.exitCode, 1);
            // With nothing counted there is no drawing 1 to delete, and it says so.
            if (!(c.listed == 0 && command[0] == u"delete"))
                EXPECT_EQ(r.err.trimmed(), damaged);
            EXPECT_EQ(folderBytes(dir), before);
        }
    }
}

TEST_F(CliTest, AReportIsNeverWrittenOverItsOwnFilesOrADevice)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3));
    const QString link = home_.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/NY599.DBF"), link));
    const QMap<QString, QByteArray> before = folderBytes(dir);
    const struct {
        QString pdf;
        QString message;
    } cases[] = {
        {dir + QStringLiteral("/NY599.DBF"), QStringLiteral("The report cannot be written over NY599.DBF: the report is made from it.")},
        {dir + QStringLiteral("/ny599.dbf"), QStringLiteral("The report cannot be written over NY599.DBF: the report is made from it.")},
        {dir + QStringLiteral("/../data/NY599.NSX"), QStringLiteral("The report cannot be written over NY599.NSX: the report is made from it.")},
        {dir + QStringLiteral("/NY599.INF"), QStringLiteral("The report cannot be written over NY599.INF: the report is made from it.")},
        {link, QStringLiteral("The report cannot be written over NY599.DBF: the report is made from it.")},
        {QStringLiteral("/dev/full"), QStringLiteral("Could not write the file /dev/full: it is a device or a pipe, not a file.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        const Outcome r = run({QStringLiteral("report"), QStringLiteral("drawings"), QStringLiteral("NY599"),
                               QStringLiteral("--pdf"), c.pdf});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err.trimmed(), c.message);
        EXPECT_EQ(folderBytes(dir), before);
    }
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
}

// Two programs importing into one table at once: every drawing either
// program reports as imported is in the table, and no drawing twice.
TEST_F(CliTest, TwoImportsAtOnceLoseNoDrawing)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    const TLottoInfo game = lottoGame(6, 49);
    makeDrawingFile(dir, QStringLiteral("NY599"), game);
    constexpr int Rows = 20000;
    QStringList csvs;
    for (int part = 0; part < 2; ++part) {
        QByteArray rows;
        for (int i = 0; i < Rows; ++i)
            rows += QDate(2000, 1, 1).addDays(part * Rows + i).toString(Qt::ISODate).toLatin1() + ",01,02,03,04,05,06\n";
        csvs << home_.filePath(QStringLiteral("part%1.csv").arg(part));
        writeFileBytes(csvs.back(), rows);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), config_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.filePath(QStringLiteral("config")));
    QProcess first, second;
    for (QProcess *p : {&first, &second}) {
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TALLYVANE_CLI), {QStringLiteral("--home"), home_.path(), QStringLiteral("import"),
                                                 QStringLiteral("NY599"), csvs[p == &first ? 0 : 1]});
    }
    int imported = 0;
    for (QProcess *p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        const QString err = QString::fromUtf8(p->readAllStandardError()).trimmed();
        if (p->exitCode() == 0) {
            EXPECT_EQ(out, QStringLiteral("Imported %1 drawings, skipped 0 already present.\n").arg(Rows));
            imported += Rows;
        } else {
            EXPECT_EQ(err, QStringLiteral("NY599.DBF is in use by another program; try again when it is closed."));
        }
    }
    EXPECT_GE(imported, Rows);
    const QStringList listed = lines({QStringLiteral("list"), QStringLiteral("NY599")});
    EXPECT_EQ(listed.size(), imported);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), imported);
}

TEST_F(CliTest, AStoreWaitsForAnotherProgramsWriteThenGivesUp)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3));
    const QMap<QString, QByteArray> before = folderBytes(dir);
    DbfTable held;
    held.open(dir + QStringLiteral("/NY599.DBF"));
    {
        const DbfWriteLock writing(held);
        const Outcome r = run({QStringLiteral("add"), QStringLiteral("NY599"), QStringLiteral("01/01/2030"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.trimmed(), QStringLiteral("NY599.DBF is in use by another program; try again when it is closed."));
        EXPECT_EQ(folderBytes(dir), before);
        // Readers share the table with each other, not with a writer half-way.
        EXPECT_EQ(run({QStringLiteral("info"), QStringLiteral("NY599")}).exitCode, 1);
    }
    EXPECT_EQ(lines({QStringLiteral("list"), QStringLiteral("NY599")}).size(), 3);
}

// Files that differ only in case: each command works on the spelling it was
// given, with the index and lottery info of that spelling.
TEST_F(CliTest, TheExactSpellingWinsForAllThreeFiles)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    const TLottoInfo keno = lottoGame(20, 80);
    makeDrawingFile(dir, QStringLiteral("NY599"), keno, dailyDrawings(keno, 2));
    const QString lower = home_.filePath(QStringLiteral("lower"));
    QDir().mkpath(lower);
    makeDrawingFile(lower, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3));
    for (const char *ext : {"DBF", "NSX", "INF"})
        ASSERT_TRUE(QFile::rename(lower + QStringLiteral("/NY599.") + QLatin1String(ext),
                                  dir + QStringLiteral("/ny599.") + QLatin1String(ext).toString().toLower()));
    const QMap<QString, QByteArray> before = folderBytes(dir);

    EXPECT_EQ(ok({QStringLiteral("add"), QStringLiteral("ny599.dbf"), QStringLiteral("01/01/2030"), QStringLiteral("1"),
                  QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}),
              QStringLiteral("Added drawing 4 of 4.\n"));
    for (const char *name : {"NY599.DBF", "NY599.NSX", "NY599.INF", "ny599.inf"})
        EXPECT_EQ(fileBytes(dir + u'/' + QLatin1String(name)), before[QLatin1String(name)]) << name;
    const QMap<QString, QByteArray> afterAdd = folderBytes(dir);
    EXPECT_TRUE(ok({QStringLiteral("info"), QStringLiteral("NY599")}).contains(QStringLiteral("NumbersDrawn: 20\n")));
    EXPECT_EQ(folderBytes(dir), afterAdd);

    // Without the extension, the one added is spelt as the name given.
    EXPECT_TRUE(ok({QStringLiteral("info"), QStringLiteral("ny599")}).contains(QStringLiteral("NumbersDrawn: 6\n")));
    EXPECT_EQ(ok({QStringLiteral("delete"), QStringLiteral("ny599"), QStringLiteral("1")}),
              QStringLiteral("Deleted drawing 1; 3 drawings remain.\n"));
    for (const char *name : {"NY599.DBF", "NY599.NSX", "NY599.INF"})
        EXPECT_EQ(fileBytes(dir + u'/' + QLatin1String(name)), afterAdd[QLatin1String(name)]) << name;
}

TEST_F(CliTest, ImportsAreBounded)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3));
    const QMap<QString, QByteArray> before = folderBytes(dir);
    const QString fifo = home_.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto csv = [this](const char *name, const QByteArray &bytes) {
        const QString path = home_.filePath(QLatin1String(name));
        writeFileBytes(path, bytes);
        return path;
    };
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {fifo, QStringLiteral("pipe.csv is not a file of drawings: it is a folder, a pipe or a device.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("zero is not a file of drawings: it is a folder, a pipe or a device.")},
        {home_.path(), QStringLiteral("%1 is not a file of drawings: it is a folder, a pipe or a device.").arg(QFileInfo(home_.path()).fileName())},
        {csv("long.csv", "date,n1,n2,n3,n4,n5,n6\n2024-02-01,1,2,3,4,5,6\n" + QByteArray(70000, '7') + "\n"),
         QStringLiteral("long.csv: Line 3: the line is longer than 65536 characters; this is not a file of drawings.")},
        {csv("wide.csv", "date,n1,n2,n3,n4,n5,n6\n2024-02-01" + QByteArray(",1").repeated(120) + "\n"),
         QStringLiteral("wide.csv: Line 2: the line has more than 100 values.")},
        {csv("wide-quoted.csv", "\"Draw Date\",\"Winning Numbers\"\n\"02/01/2024\"" + QByteArray(",\"1\"").repeated(120) + "\n"),
         QStringLiteral("wide-quoted.csv: Line 2: the line has more than 100 values.")},
        {csv("nul.csv", QByteArray("date,n1,n2,n3,n4,n5,n6\n2031-01-01\0x,1,2,3,4,5,6\n", 46)),
         QStringLiteral("nul.csv: Line 2: 2031-01-01<NUL>x is not a valid date.")},
        {csv("accents.csv", "date,n1,n2,n3,n4,n5,n6\n2024-02-01,1,2,3,4,5,d\xC3\xA9j\xC3\xA0\n"),
         QStringLiteral("accents.csv: Line 2: value 6: d\u00E9j\u00E0 is not a number from 1 to 49.")},
        {csv("cp1252.csv", "date,n1,n2,n3,n4,n5,n6\n2024-02-01,1,2,3,4,5,\x80\n"),
         QStringLiteral("cp1252.csv: Line 2: value 6: \u20AC is not a number from 1 to 49.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome r = run({QStringLiteral("import"), QStringLiteral("NY599"), c.file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.trimmed(), c.message);
        EXPECT_EQ(folderBytes(dir), before);
    }
    // A file without a header line keeps its first drawing.
    EXPECT_EQ(ok({QStringLiteral("import"), QStringLiteral("NY599"),
                  csv("bare.csv", "2024-02-01,1,2,3,4,5,6\n2024-02-02,7,8,9,10,11,12\n")}),
              QStringLiteral("Imported 2 drawings, skipped 0 already present.\n"));
}

TEST_F(CliTest, SimulatedDrawingsStayWithinTheDatesATableKeeps)
{
    const QString dir = home_.filePath(QStringLiteral("data"));
    QDir().mkpath(dir);
    makeDrawingFile(dir, QStringLiteral("NY599"), lottoGame(6, 49), dailyDrawings(lottoGame(6, 49), 3));
    const QMap<QString, QByteArray> before = folderBytes(dir);
    const Outcome r = run({QStringLiteral("simulate"), QStringLiteral("NY599"), QStringLiteral("--drawings"),
                           QStringLiteral("5"), QStringLiteral("--start"), QStringLiteral("9999-12-30")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("5 simulated drawings from 12/30/9999 would run past 12/31/9999, the last date "
                                              "a drawing file keeps; no drawings were added."));
    EXPECT_EQ(folderBytes(dir), before);
    EXPECT_EQ(ok({QStringLiteral("simulate"), QStringLiteral("NY599"), QStringLiteral("--drawings"), QStringLiteral("2"),
                  QStringLiteral("--start"), QStringLiteral("9999-12-30")}),
              QStringLiteral("Added 2 simulated drawings; the file holds 5.\n"));
    EXPECT_TRUE(ok({QStringLiteral("list"), QStringLiteral("NY599")}).contains(QStringLiteral("00005)  12/31/9999")));
}

TEST_F(CliTest, WheelsAreGeneratedCheckedAndWritten)
{
    const QString out = home_.filePath(QStringLiteral("FANO.A03"));
    const QStringList fano = {QStringLiteral("wheel"), QStringLiteral("generate"), QStringLiteral("--size"),
                              QStringLiteral("3"), QStringLiteral("--numbers"), QStringLiteral("7"),
                              QStringLiteral("--match"), QStringLiteral("2"), QStringLiteral("--correct"),
                              QStringLiteral("2"), QStringLiteral("--seconds"), QStringLiteral("5"),
                              QStringLiteral("--out"), out};
    EXPECT_EQ(ok(fano), QStringLiteral("7 tickets (no wheel has fewer than 7)\n"
                                       "If 2 numbers played are correct, at least 1 ticket will match 2 numbers "
                                       "(checked against every draw)\n"));
    EXPECT_TRUE(ok({QStringLiteral("wheel"), QStringLiteral("verify"), out})
                    .contains(QStringLiteral("If 2 numbers played are correct, at least 1 ticket will match 2 numbers")));
    // The search ends at the bound, so the same seed writes the same file.
    const QByteArray first = fileBytes(out);
    EXPECT_TRUE(first.startsWith("3\r\n7\r\n7\r\n2\r\n2\r\n"));
    ok(fano);
    EXPECT_EQ(fileBytes(out), first);

    // A full wheel is every combination.
    const QString full = home_.filePath(QStringLiteral("F.F03"));
    EXPECT_EQ(ok({QStringLiteral("wheel"), QStringLiteral("generate"), QStringLiteral("--size"), QStringLiteral("3"),
                  QStringLiteral("--numbers"), QStringLiteral("5"), QStringLiteral("--match"), QStringLiteral("3"),
                  QStringLiteral("--correct"), QStringLiteral("3"), QStringLiteral("--out"), full})
                  .section(u'\n', 0, 0),
              QStringLiteral("10 tickets"));

    // Each refused at once, before any search: with a day to search, one
    // refused only after it would not finish.
    const QString nowhere = home_.filePath(QStringLiteral("no/such/folder/W.A06"));
    const QString folder = home_.filePath(QStringLiteral("wheels"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto request = [&](const char *size, const char *numbers, const char *match, const char *correct) {
        return QStringList{QStringLiteral("--size"),  QString::fromLatin1(size),    QStringLiteral("--numbers"),
                           QString::fromLatin1(numbers), QStringLiteral("--match"), QString::fromLatin1(match),
                           QStringLiteral("--correct"), QString::fromLatin1(correct), QStringLiteral("--seconds"),
                           QStringLiteral("86400")};
    };
    const QStringList twenty = request("6", "20", "4", "4"); // never ends early: no wheel reaches the bound
    const QStringList outFile = {QStringLiteral("--out"), out};
    struct Case {
        QStringList args;
        int exitCode;
        QString message; // the first line of the error
    };
    const Case refused[] = {
        {request("6", "10", "5", "4") + outFile, 2, QStringLiteral("--match must be a whole number from 1 to 4.")},
        {request("6", "70", "3", "3") + outFile, 2, QStringLiteral("--numbers must be a whole number from 1 to 64.")},
        {request("six", "10", "3", "3") + outFile, 2, QStringLiteral("--size must be a whole number from 1 to 10.")},
        {request("6", "10", "3", "3").mid(0, 6), 2, QStringLiteral("wheel generate needs --correct.")},
        {request("3", "7", "2", "2") + outFile + QStringList{QStringLiteral("--seconds"), QStringLiteral("0")}, 2,
         QStringLiteral("--seconds must be a whole number from 1 to 86400.")},
        {twenty + outFile + QStringList{QStringLiteral("--seed"), QStringLiteral("-1")}, 2,
         QStringLiteral("--seed must be a whole number from 0 to 18446744073709551615.")},
        {twenty + outFile + QStringList{QStringLiteral("--seed"), QStringLiteral("18446744073709551616")}, 2,
         QStringLiteral("--seed must be a whole number from 0 to 18446744073709551615.")},
        // Its wheels could not be checked against every draw in seconds.
        {request("36", "64", "4", "4") + outFile, 1,
         QStringLiteral("That wheel is too large to check every draw, so its guarantee could not be verified; "
                        "try fewer numbers, or fewer to match.")},
        {twenty + QStringList{QStringLiteral("--out"), nowhere}, 1,
         QStringLiteral("Could not write the file %1: No such file or directory.").arg(nowhere)},
        {twenty + QStringList{QStringLiteral("--out"), folder}, 1,
         QStringLiteral("Could not write the file %1: it is a folder.").arg(folder)},
    };
    const QByteArray before = fileBytes(out);
    for (const Case &c : refused) {
        const Outcome outcome = run(QStringList{QStringLiteral("wheel"), QStringLiteral("generate")} + c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args.join(u' ').toStdString() << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.section(u'\n', 0, 0), c.message);
        EXPECT_TRUE(outcome.out.isEmpty());
    }
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(run({QStringLiteral("wheel"), QStringLiteral("verify"), out, QStringLiteral("--seed"),
                   QStringLiteral("3")})
                  .exitCode,
              2);
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

TEST_F(CliTest, TicketsAreListedAsTheEditorListsThem)
{
    writeFileBytes(home_.filePath(QStringLiteral("PB.TIC")), "1\r\n5\r\n8\r\nPowerball\r\n051223344507\r\n");
    EXPECT_EQ(ok({QStringLiteral("tickets"), QStringLiteral("pb.tic")}),
              QStringLiteral("00001. 05 12 23 34 45  07  Sum: 119 Odd: 3 Even: 2\n"));
    // Without a bonus column the entry keeps the blank after its last field;
    // cards have no sum.
    writeFileBytes(home_.filePath(QStringLiteral("L.TIC")), "2\r\n3\r\n7\r\nLotto\r\n010203\r\n0405\r\n");
    EXPECT_EQ(ok({QStringLiteral("tickets"), home_.filePath(QStringLiteral("L.TIC"))}),
              QStringLiteral("00001. 01 02 03   Sum: 6 Odd: 2 Even: 1\n00002. 04 05      Sum: 9 Odd: 1 Even: 1\n"));
    writeFileBytes(home_.filePath(QStringLiteral("D.TIC")), "1\r\n4\r\n2\r\nDecco\r\n0KS10H02D0AC\r\n");
    EXPECT_EQ(ok({QStringLiteral("tickets"), QStringLiteral("D.TIC")}), QStringLiteral("00001. 0KS 10H 02D 0AC \n"));

    writeFileBytes(home_.filePath(QStringLiteral("BAD.TIC")), "1\r\n3\r\n7\r\nLotto\r\n01xx03\r\n");
    const Outcome bad = run({QStringLiteral("tickets"), QStringLiteral("BAD.TIC")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, QStringLiteral("Line 5 of BAD.TIC is not a valid ticket.\n"));

    // Lines ended by CR alone, as old Macintosh programs wrote them.
    writeFileBytes(home_.filePath(QStringLiteral("CR.TIC")), "1\r3\r7\rLotto\r010203\r");
    EXPECT_EQ(ok({QStringLiteral("tickets"), QStringLiteral("CR.TIC")}),
              QStringLiteral("00001. 01 02 03   Sum: 6 Odd: 2 Even: 1\n"));
}

// Ticket and wheel files that would hang a reader or fill the memory: each
// command ends at once with a message naming the file.
TEST_F(CliTest, TicketAndWheelFilesThatCannotBeListsAreRefusedAtOnce)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-01"), "1", "2", "3", "4", "5", "6"});
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("wheels")));
    const auto pipe = [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); };
    const auto zeros = [](const QString &path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); };
    const auto text = [](const QByteArray &bytes) {
        return [bytes](const QString &path) { writeFileBytes(path, bytes); };
    };
    const QString device = QStringLiteral("%1 is not a file: it is a folder, a pipe or a device.");
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        QString message;
    } tickets[] = {
        {"HUGE.TIC", text("1\r\n2000000000\r\n8\r\nPowerball\r\n0102\r\n"),
         QStringLiteral("Line 2 of HUGE.TIC is not a count of numbers per ticket from 1 to 22.")},
        {"COUNT.TIC", text("100000\r\n5\r\n8\r\nPowerball\r\n"),
         QStringLiteral("Line 1 of COUNT.TIC is not a ticket count from 0 to 99999.")},
        {"MANY.TIC", text("99999\r\n5\r\n8\r\nPowerball\r\n" + QByteArray("0102030405\n").repeated(200000)),
         QStringLiteral("MANY.TIC holds more than 99999 tickets.")},
        {"LONG.TIC", text("1\r\n5\r\n8\r\n" + QByteArray(5000, 'x')), QStringLiteral("Line 4 of LONG.TIC is longer than 1024 characters.")},
        {"PIPE.TIC", pipe, device.arg(QStringLiteral("PIPE.TIC"))},
        {"ZERO.TIC", zeros, device.arg(QStringLiteral("ZERO.TIC"))},
    };
    for (const auto &t : tickets) {
        SCOPED_TRACE(t.name);
        const QString path = home_.filePath(QLatin1String(t.name));
        t.make(path);
        for (const QStringList &command : {QStringList{QStringLiteral("tickets"), path},
                                           QStringList{QStringLiteral("check"), QStringLiteral("PB545"), path}}) {
            const Outcome r = run(command);
            EXPECT_EQ(r.exitCode, 1) << command.join(u' ').toStdString();
            EXPECT_EQ(r.err.trimmed(), t.message) << command.join(u' ').toStdString();
        }
    }
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        QString message;
    } wheels[] = {
        {"PIPE.A05", pipe, device.arg(QStringLiteral("PIPE.A05"))},
        {"ZERO.A05", zeros, device.arg(QStringLiteral("ZERO.A05"))},
        {"LONG.A05", text("5\r\n6\r\n1\r\n5\r\n5\r\n" + QByteArray(5000, '1')),
         QStringLiteral("Line 6 of LONG.A05 is longer than 1024 characters.")},
        {"MANY.A05", text("5\r\n6\r\n1\r\n5\r\n5\r\n" + QByteArray("0102030405\n").repeated(20000)),
         QStringLiteral("MANY.A05 holds more than 9999 tickets.")},
        {"CR.A05", text("5\r6\r1\r5\r5\r0102030405\r"), QString()},
    };
    for (const auto &w : wheels) {
        SCOPED_TRACE(w.name);
        w.make(home_.filePath(QStringLiteral("wheels/") + QLatin1String(w.name)));
        for (const QStringList &command :
             {QStringList{QStringLiteral("wheel"), QStringLiteral("describe"), QLatin1String(w.name)},
              QStringList{QStringLiteral("random"), QStringLiteral("PB545"), QStringLiteral("--wheel"), QLatin1String(w.name)}}) {
            const Outcome r = run(command);
            EXPECT_EQ(r.exitCode, w.message.isEmpty() ? 0 : 1) << command.join(u' ').toStdString();
            EXPECT_EQ(r.err.trimmed(), w.message) << command.join(u' ').toStdString();
        }
    }
}

TEST_F(CliTest, WheelsAreDescribedAppliedAndVerified)
{
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("wheels")));
    const QString wheel = home_.filePath(QStringLiteral("wheels/MY5.A04"));
    writeFileBytes(wheel, "4\r\n5\r\n3\r\n3\r\n4\r\n01020304\r\n01020305\r\n02030405\r\n");
    // By its name in the wheels folder, or by its path.
    EXPECT_EQ(ok({QStringLiteral("wheel"), QStringLiteral("describe"), QStringLiteral("my5.a04")}),
              QStringLiteral("05 numbers, 003 tickets 3/4  (MY5.A04)\n"));
    EXPECT_EQ(ok({QStringLiteral("wheel"), QStringLiteral("apply"), wheel, QStringLiteral("7"), QStringLiteral("14"),
                  QStringLiteral("21"), QStringLiteral("28"), QStringLiteral("35")}),
              QStringLiteral("00001. 07 14 21 28 \n00002. 07 14 21 35 \n00003. 14 21 28 35 \n"));
    EXPECT_EQ(ok({QStringLiteral("wheel"), QStringLiteral("verify"), wheel}),
              QStringLiteral("If 4 numbers played are correct, at least 1 ticket will match 3 numbers\n"
                             "If 3 numbers played are correct, at least 1 ticket will match 2 numbers\n"
                             "If 2 numbers played are correct, at least 1 ticket will match 2 numbers\n"
                             "If 1 numbers played are correct, at least 1 ticket will match 1 numbers\n"));
    EXPECT_EQ(run({QStringLiteral("wheel"), QStringLiteral("apply"), wheel, QStringLiteral("7")}).exitCode, 2);

    // Two tickets of 32 over 64 numbers: 151 bytes whose 1.8e18 draws of
    // 32 cannot be walked; each guarantee is found all the same.
    QByteArray halves = "32\r\n64\r\n2\r\n16\r\n32\r\n";
    for (int first : {1, 33}) {
        for (int p = first; p < first + 32; ++p)
            halves += QByteArray::number(p).rightJustified(2, '0');
        halves += "\r\n";
    }
    ASSERT_EQ(halves.size(), 151);
    const QString halvesPath = home_.filePath(QStringLiteral("wheels/HALVES.A32"));
    writeFileBytes(halvesPath, halves);
    const auto said = [](int correct, int match) {
        return QStringLiteral("If %1 numbers played are correct, at least 1 ticket will match %2 numbers")
            .arg(correct)
            .arg(match);
    };
    const QStringList found = lines({QStringLiteral("wheel"), QStringLiteral("verify"), halvesPath});
    ASSERT_EQ(found.size(), 32);
    for (int correct = 32; correct >= 1; --correct)
        EXPECT_EQ(found[32 - correct], said(correct, (correct + 1) / 2));

    // The guarantees found, then whether the header's holds: one ticket of
    // five leaves five numbers that can all be drawn.
    const QString one = home_.filePath(QStringLiteral("wheels/ONE.A05"));
    writeFileBytes(one, "5\r\n10\r\n1\r\n5\r\n5\r\n0102030405\r\n");
    const Outcome fails = run({QStringLiteral("wheel"), QStringLiteral("verify"), one});
    EXPECT_EQ(fails.exitCode, 1);
    EXPECT_EQ(fails.out, QStringLiteral("No ticket is sure to match when up to 5 numbers played are correct: "
                                        "5 of the 10 numbers played are on no ticket.\n"));
    EXPECT_EQ(fails.err, QStringLiteral("The wheel does not give its stated guarantee: if 5 numbers played are "
                                        "correct, at least 1 ticket will match 5 numbers.\n"));

    // 16 tickets of 12 over 40: the draws of 9 to 11 are billions, so some
    // guarantees are given as ranges; the stated 2 if 2 holds.
    const char *const twelve[] = {
        "010212131418212426272837", "010314151620222329363739", "010407081026313435373840",
        "010506071012192829343738", "010911131725293032333739", "020308111316192027303540",
        "020405060913232729313236", "020710151722252733343839", "030405061416171820243133",
        "030409121619202528313239", "030709101316202126323438", "040506111215212226283031",
        "050608182124252629353940", "071011141823242530343638", "080913141518192224323540",
        "081217192123262833353640"};
    QByteArray tickets;
    for (const char *ticket : twelve)
        tickets += QByteArray(ticket) + "\r\n";
    const QString large = home_.filePath(QStringLiteral("wheels/LARGE.A12"));
    writeFileBytes(large, "12\r\n40\r\n16\r\n2\r\n2\r\n" + tickets);
    const QStringList bounded = lines({QStringLiteral("wheel"), QStringLiteral("verify"), large});
    ASSERT_EQ(bounded.size(), 12);
    EXPECT_EQ(bounded.first(), said(12, 4));
    EXPECT_EQ(bounded.last(), said(1, 1));
    const QRegularExpression range(QStringLiteral(
        R"(^If \d+ numbers played are correct, at least 1 ticket will match \d+ numbers, perhaps up to \d+: too large to check every draw$)"));
    int ranges = 0;
    for (const QString &line : bounded) {
        if (line.contains(QStringLiteral("perhaps"))) {
            EXPECT_TRUE(range.match(line).hasMatch()) << line.toStdString();
            ++ranges;
        }
    }
    EXPECT_GT(ranges, 0);
    // A stated guarantee that is itself too large to check is not passed.
    writeFileBytes(large, "12\r\n40\r\n16\r\n4\r\n10\r\n" + tickets);
    const Outcome unchecked = run({QStringLiteral("wheel"), QStringLiteral("verify"), large});
    EXPECT_EQ(unchecked.exitCode, 1);
    EXPECT_EQ(unchecked.out.split(u'\n', Qt::SkipEmptyParts), bounded);
    EXPECT_EQ(unchecked.err, QStringLiteral("The wheel's stated guarantee is too large to check every draw: if 10 "
                                            "numbers played are correct, at least 1 ticket will match 4 numbers.\n"));

    // A malformed wheel is refused by every command, naming its line.
    const struct {
        QByteArray text;
        const char *message;
    } malformed[] = {
        {"4\r\n5\r\n1\r\n3\r\n4\r\n01020309\r\n", "Line 6 of MY5.A04 is not a ticket of positions 01 to 05."},
        {"4\r\n5\r\n2\r\n3\r\n4\r\n01020304\r\n01010203\r\n", "Line 7 of MY5.A04 repeats position 01."},
        {"5\r\n5\r\n1\r\n3\r\n4\r\n0102030405\r\n", "Line 1 of MY5.A04 is not 4, the numbers per ticket of a .A04 wheel."},
    };
    for (const auto &m : malformed) {
        writeFileBytes(wheel, m.text);
        for (const QStringList &args : {QStringList{QStringLiteral("describe"), wheel},
                                        QStringList{QStringLiteral("verify"), wheel},
                                        QStringList{QStringLiteral("apply"), wheel, "1", "2", "3", "4", "5"}}) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            const Outcome bad = run(QStringList{QStringLiteral("wheel")} + args);
            EXPECT_EQ(bad.exitCode, 1);
            EXPECT_EQ(bad.err, QString::fromLatin1(m.message) + u'\n');
            EXPECT_TRUE(bad.out.isEmpty());
        }
    }
}

TEST_F(CliTest, RandomTicketsAndWheelsRepeatWithTheirSeed)
{
    EXPECT_EQ(run({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")}).exitCode, 0);
    const QStringList own = {QStringLiteral("random"), QStringLiteral("PB545"), QStringLiteral("--tickets"),
                             QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("42")};
    const QString tickets = ok(own);
    EXPECT_EQ(ok(own), tickets);
    const QStringList entries = tickets.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 3);
    const QRegularExpression powerball(QStringLiteral(R"(^0000[123]\. (\d\d ){5} \d\d$)"));
    for (const QString &entry : entries)
        EXPECT_TRUE(powerball.match(entry).hasMatch()) << entry.toStdString();

    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("wheels")));
    writeFileBytes(home_.filePath(QStringLiteral("wheels/SIX.A05")), "5\r\n6\r\n2\r\n4\r\n5\r\n0102030405\r\n0203040506\r\n");
    const QStringList wheel = {QStringLiteral("random"), QStringLiteral("PB545"), QStringLiteral("--wheel"),
                               QStringLiteral("SIX.A05"), QStringLiteral("--seed"), QStringLiteral("7")};
    const QStringList out = lines(wheel);
    EXPECT_EQ(lines(wheel), out);
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(out[0], QStringLiteral("[Played]"));
    EXPECT_EQ(out[2], QStringLiteral("[Tickets]"));
    const QStringList played = out[1].split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(played.size(), 6);
    QStringList firstFive;
    for (const QString &n : played.mid(0, 5))
        firstFive << QStringLiteral("%1").arg(n.toInt(), 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(out[3].startsWith(QStringLiteral("00001. ") + firstFive.join(u' ') + QStringLiteral("  ")));

    EXPECT_EQ(run({QStringLiteral("random"), QStringLiteral("PB545")}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("random"), QStringLiteral("PB545"), QStringLiteral("--tickets"), QStringLiteral("0")}).exitCode, 2);
    const Outcome negative = run({QStringLiteral("random"), QStringLiteral("PB545"), QStringLiteral("--tickets"),
                                  QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("-1")});
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_EQ(negative.err.section(u'\n', 0, 0),
              QStringLiteral("--seed must be a whole number from 0 to 18446744073709551615."));
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

TEST_F(CliTest, CheckPrintsTheTicketsSummaryAndLabelsOfTheWindow)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-01"), "1", "2", "3", "4", "5", "6"});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-03"), "5", "12", "30", "40", "45",
        "7"});
    writeFileBytes(home_.filePath(QStringLiteral("PB.TIC")),
                   "3\r\n5\r\n8\r\nPowerball\r\n051223344507\r\n010203040506\r\n1015\r\n");
    const QString newest = QStringLiteral("[Tickets]\n"
                                          "00001. 05 12 23 34 45  07 (4)\n"
                                          "00002. 01 02 03 04 05  06 (1)\n"
                                          "00003. 10 15     (0)\n"
                                          "[Summary]\n"
                                          "Match 6: 0\nMatch 5: 0\nMatch 4: 1\nMatch 3: 0\nMatch 2: 0\nMatch 1: 1\n"
                                          "Match 0: 1\n"
                                          "[Labels]\n"
                                          "Numbers Drawn: 05 12 30 40 45 \n"
                                          "Powerball: 07 \n"
                                          "The last column is the Powerball\n");
    EXPECT_EQ(ok({QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("pb.tic")}), newest);
    EXPECT_EQ(ok({QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"), QStringLiteral("--drawing"),
                  QStringLiteral("2")}),
              newest);
    const QStringList oldest = lines({QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                                      QStringLiteral("--drawing"), QStringLiteral("1")});
    EXPECT_EQ(oldest.mid(1, 3), (QStringList{"00001. 05 12 23 34 45  07 (1)", "00002. 01 02 03 04 05  06 (6)",
                                             "00003. 10 15     (0)"}));

    // A file of another game, a header that is no number and more tickets
    // than five-digit numbers count: the message, exit 1.
    writeFileBytes(home_.filePath(QStringLiteral("K.TIC")), "1\r\n10\r\n3\r\nKeno\r\n0102\r\n");
    writeFileBytes(home_.filePath(QStringLiteral("X.TIC")), "1\r\nx\r\n8\r\nPowerball\r\n");
    writeFileBytes(home_.filePath(QStringLiteral("MANY.TIC")),
                   "100000\r\n5\r\n8\r\nPowerball\r\n" + QByteArray("051223344507\r\n").repeated(100000));
    const struct {
        const char *tickets;
        const char *message;
    } refused[] = {
        {"K.TIC", "This ticket file is not for the Powerball game.\n"},
        {"X.TIC", "Line 2 of X.TIC is not a whole number.\n"},
        {"MANY.TIC", "MANY.TIC holds more than 99999 tickets.\n"},
    };
    for (const auto &r : refused) {
        const Outcome outcome = run({QStringLiteral("check"), QStringLiteral("PB545"), QString::fromLatin1(r.tickets)});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.out.isEmpty());
        EXPECT_EQ(outcome.err, QString::fromLatin1(r.message));
    }
    for (const QStringList &args :
         {QStringList{QStringLiteral("check"), QStringLiteral("PB545")},
          QStringList{QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                      QStringLiteral("--drawing"), QStringLiteral("3")}}) {
        EXPECT_EQ(run(args).exitCode, 2) << args.join(u' ').toStdString();
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("check.pdf"));
    EXPECT_EQ(ok({QStringLiteral("report"), QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                  QStringLiteral("--min"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf}),
              QStringLiteral("Wrote 1 page to %1.\n").arg(QDir::toNativeSeparators(pdf)));
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0].simplified();
    for (const char *shown : {"Check Tickets with Drawing on 01/03/2024 (Powerball)", "Numbers Drawn: 05 12 30 40 45",
                              "Powerball: 07", "The last column is the Powerball", "00001. 05 12 23 34 45 07 (4)",
                              "00002. 01 02 03 04 05 06 (1)", "Summary:", "Match 4: 1"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("00003."))) << "below the minimum";
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                   QStringLiteral("--min"), QStringLiteral("10"), QStringLiteral("--pdf"), pdf})
                  .exitCode,
              2);
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("--pdf"),
                   pdf})
                  .exitCode,
              2);
}

TEST_F(CliTest, CheckOverARangePrintsEachTicketsBestAndThePairsOfEachCount)
{
    ok({QStringLiteral("new"), QStringLiteral("--game-type"), QStringLiteral("8")});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-05"), "5", "12", "23", "1", "2", "9"});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-01"), "1", "2", "3", "4", "5", "6"});
    ok({QStringLiteral("add"), QStringLiteral("PB545"), QStringLiteral("2024-01-03"), "5", "12", "30", "40", "45",
        "7"});
    writeFileBytes(home_.filePath(QStringLiteral("PB.TIC")),
                   "3\r\n5\r\n8\r\nPowerball\r\n051223344507\r\n010203040506\r\n1015\r\n");
    // Counted by hand, oldest first: ticket 1 has 1, 4 (its Powerball) and 3,
    // ticket 2 has 6, 1 and 3, ticket 3 none.
    const auto check = [this](const QStringList &range) {
        return ok(QStringList{QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC")} + range);
    };
    const QString all = QStringLiteral("[History]\n"
                                       "00001. best 4 on 01/03/2024\n"
                                       "00002. best 6 on 01/01/2024\n"
                                       "00003. best 0 on 01/05/2024\n"
                                       "[Summary]\n"
                                       "Match 6: 1\nMatch 5: 0\nMatch 4: 1\nMatch 3: 2\nMatch 2: 0\nMatch 1: 2\n"
                                       "Match 0: 3\n");
    EXPECT_EQ(check({QStringLiteral("--from"), QStringLiteral("1"), QStringLiteral("--to"), QStringLiteral("3")}), all);
    EXPECT_EQ(check({QStringLiteral("--from"), QStringLiteral("1")}), all);
    EXPECT_EQ(check({QStringLiteral("--from"), QStringLiteral("2")}),
              QStringLiteral("[History]\n"
                             "00001. best 4 on 01/03/2024\n"
                             "00002. best 3 on 01/05/2024\n"
                             "00003. best 0 on 01/05/2024\n"
                             "[Summary]\n"
                             "Match 6: 0\nMatch 5: 0\nMatch 4: 1\nMatch 3: 2\nMatch 2: 0\nMatch 1: 1\nMatch 0: 2\n"));
    EXPECT_EQ(check({QStringLiteral("--to"), QStringLiteral("1")}).section(u'\n', 1, 3),
              QStringLiteral("00001. best 1 on 01/01/2024\n00002. best 6 on 01/01/2024\n00003. best 0 on 01/01/2024"));

    const struct {
        QStringList args;
        const char *message;
    } refused[] = {
        {{QStringLiteral("--drawing"), QStringLiteral("2"), QStringLiteral("--from"), QStringLiteral("1")},
         "--drawing cannot be given with --from or --to."},
        {{QStringLiteral("--to"), QStringLiteral("2"), QStringLiteral("--drawing"), QStringLiteral("2")},
         "--drawing cannot be given with --from or --to."},
        {{QStringLiteral("--from"), QStringLiteral("0")}, "--from must be from 1 to 3."},
        {{QStringLiteral("--from"), QStringLiteral("4")}, "--from must be from 1 to 3."},
        {{QStringLiteral("--to"), QStringLiteral("4")}, "--to must be from 1 to 3."},
        {{QStringLiteral("--from"), QStringLiteral("3"), QStringLiteral("--to"), QStringLiteral("2")},
         "--to must be from 3 to 3."},
    };
    for (const auto &r : refused) {
        const Outcome outcome =
            run(QStringList{QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC")} + r.args);
        EXPECT_EQ(outcome.exitCode, 2) << r.message;
        EXPECT_TRUE(outcome.out.isEmpty()) << r.message;
        EXPECT_EQ(outcome.err.section(u'\n', 0, 0), QString::fromLatin1(r.message));
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home_.filePath(QStringLiteral("history.pdf"));
    EXPECT_EQ(ok({QStringLiteral("report"), QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                  QStringLiteral("--from"), QStringLiteral("1"), QStringLiteral("--to"), QStringLiteral("3"),
                  QStringLiteral("--min"), QStringLiteral("4"), QStringLiteral("--pdf"), pdf}),
              QStringLiteral("Wrote 1 page to %1.\n").arg(QDir::toNativeSeparators(pdf)));
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0].simplified();
    for (const char *shown : {"Check Tickets with Drawings from 01/01/2024 to 01/05/2024 (Powerball)",
                              "00001. best 4 on 01/03/2024", "00002. best 6 on 01/01/2024", "Summary:", "Match 6: 1",
                              "Match 0: 3"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("00003."))) << "below the minimum";
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("check"), QStringLiteral("PB545"), QStringLiteral("PB.TIC"),
                   QStringLiteral("--from"), QStringLiteral("1"), QStringLiteral("--drawing"), QStringLiteral("1"),
                   QStringLiteral("--pdf"), pdf})
                  .exitCode,
              2);
}

} // namespace
} // namespace tallyvane

namespace tallyvane {
namespace {

TEST_F(CliTest, WheelOddsArePrintedForTheGameGiven)
{
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("wheels")));
    // The wheel worked out by hand in the wheel tests: 3 of 8 drawn.
    writeFileBytes(home_.filePath(QStringLiteral("wheels/HAND.A03")),
                   "3\r\n5\r\n3\r\n3\r\n3\r\n010203\r\n010405\r\n020304\r\n");
    const QStringList hand = {QStringLiteral("wheel"), QStringLiteral("odds"), QStringLiteral("HAND.A03")};
    const QStringList game = {QStringLiteral("--drawn"), QStringLiteral("3"), QStringLiteral("--of"), QStringLiteral("8")};
    EXPECT_EQ(ok(hand + game), QStringLiteral("Tickets: 3\n"
                                              "Match 3 or more: P = 0.0535714285714, 1 in 18.67\n"
                                              "Match 2 or more: P = 0.607142857143, 1 in 1.65\n"
                                              "Match 1 or more: P = 0.982142857143, 1 in 1.02\n"
                                              "[Random tickets]\n"
                                              "Match 3 or more: P = 0.0526204901603, 1 in 19.00\n"
                                              "Match 2 or more: P = 0.635568513120, 1 in 1.57\n"
                                              "Match 1 or more: P = 0.994305758017, 1 in 1.01\n"));

    const auto with = [](const QStringList &args, const char *drawn, const char *of) {
        return args + QStringList{QStringLiteral("--drawn"), QLatin1String(drawn), QStringLiteral("--of"), QLatin1String(of)};
    };
    const QStringList describe = {QStringLiteral("wheel"), QStringLiteral("describe"), QStringLiteral("HAND.A03")};
    struct Case {
        QStringList args;
        QString message; // the first line of the error
    };
    const Case refused[] = {
        {hand + game.mid(0, 2), QStringLiteral("wheel odds needs --of.")},
        {hand + game.mid(2), QStringLiteral("wheel odds needs --drawn.")},
        {with(hand, "9", "8"), QStringLiteral("--drawn must be a whole number from 1 to 8.")},
        {with(hand, "0", "8"), QStringLiteral("--drawn must be a whole number from 1 to 8.")},
        {with(hand, "3", "101"), QStringLiteral("--of must be a whole number from 1 to 100.")},
        {with(hand, "3", "eight"), QStringLiteral("--of must be a whole number from 1 to 100.")},
        {with(hand, "3", "4"), QStringLiteral("This wheel plays 5 numbers; --of must be at least 5.")},
        {with(describe, "3", "8"), QStringLiteral("Only wheel odds takes --drawn.")},
        {QStringList{QStringLiteral("wheel"), QStringLiteral("generate"), QStringLiteral("--of"), QStringLiteral("8")},
         QStringLiteral("Only wheel odds takes --of.")},
        {hand + game + QStringList{QStringLiteral("--seed"), QStringLiteral("1")},
         QStringLiteral("Only wheel generate takes --seed.")},
        {with({QStringLiteral("wheel"), QStringLiteral("odds")}, "3", "8"),
         QStringLiteral("wheel needs describe, apply, verify or odds and a WHEEL file, or generate.")},
    };
    for (const Case &c : refused) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_EQ(outcome.err.section(u'\n', 0, 0), c.message) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("Try 'tallyvane-cli --help'.")));
        EXPECT_TRUE(outcome.out.isEmpty());
    }

    // Keno, 60 numbers played of which any 20 may be drawn: said at once,
    // with the random tickets' odds all the same.
    QByteArray keno = "10\r\n60\r\n50\r\n5\r\n10\r\n";
    for (int t = 0; t < 50; ++t) {
        for (int p = t + 1; p <= t + 10; ++p)
            keno += QByteArray::number(p).rightJustified(2, '0');
        keno += "\r\n";
    }
    writeFileBytes(home_.filePath(QStringLiteral("wheels/KENO.A10")), keno);
    const Outcome large = run(with({QStringLiteral("wheel"), QStringLiteral("odds"), QStringLiteral("KENO.A10")}, "20", "80"));
    EXPECT_EQ(large.exitCode, 1);
    EXPECT_TRUE(large.err.startsWith(QStringLiteral("The wheel's own odds are too large to count exactly"))) << large.err.toStdString();
    const QStringList printed = large.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 13);
    EXPECT_EQ(printed[0], QStringLiteral("Tickets: 50"));
    EXPECT_EQ(printed[1], large.err.trimmed());
    EXPECT_EQ(printed[2], QStringLiteral("[Random tickets]"));
    EXPECT_TRUE(printed[3].startsWith(QStringLiteral("Match 10 or more: P = "))) << printed[3].toStdString();
}

} // namespace
} // namespace tallyvane
