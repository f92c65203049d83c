// tallyvane-cli update against a local HTTP server: the kept source, the
// draw of a several-draw file, and the file unchanged on every failure.

#include "lottery/drawing_file.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace tallyvane {
namespace {

using test::fileBytes;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliUpdateTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(config_.isValid());
        ASSERT_TRUE(server_.listening());
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("data")));
        test::makeDrawingFile(home_.filePath(QStringLiteral("data")), QStringLiteral("539"), test::lottoGame(5, 39));
    }

    // Runs the tool while this thread's event loop serves its downloads.
    Outcome run(const QStringList &args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), config_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("TALLYVANE_HOME"));
        process.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        process.start(QStringLiteral(TALLYVANE_CLI), QStringList{QStringLiteral("--home"), home_.path()} + args);
        loop.exec();
        Outcome result;
        if (process.state() != QProcess::NotRunning) {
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
    QByteArray fileState()
    {
        return fileBytes(home_.filePath(QStringLiteral("data/539.DBF")))
            + fileBytes(home_.filePath(QStringLiteral("data/539.INF")));
    }

    QTemporaryDir home_, config_;
    test::TestHttpServer server_;
};

TEST_F(CliUpdateTest, KeepsTheSourceAndAddsWhatIsNew)
{
    const QString u = QStringLiteral("update");
    const QString file = QStringLiteral("539");
    Outcome r = run({u, file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("539 has no source yet; name one with --source URL or --source PATH.\n"));

    server_.file(QStringLiteral("/take5.csv"), "Draw Date,Evening Winning Numbers,Evening Bonus #,"
                                               "Midday Winning Numbers,Midday Bonus #\n"
                                               "9/25/2024,06 26 28 34 38,,01 02 03 04 05,\n"
                                               "9/24/2024,02 05 10 15 18,,,\n");
    const QString address = server_.url(QStringLiteral("/take5.csv"));
    r = run({u, file, QStringLiteral("--source"), address});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("The source holds several draws a date: Evening, Midday. Name the one this "
                                    "drawing file follows with --draw NAME.\n"));
    r = run({u, file, QStringLiteral("--draw"), QStringLiteral("evening")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Added 2 drawings, skipped 0 already present.\n"));

    // The next export has one more date; the kept source and draw are used.
    server_.file(QStringLiteral("/take5.csv"), "Draw Date,Evening Winning Numbers,Evening Bonus #,"
                                               "Midday Winning Numbers,Midday Bonus #\n"
                                               "9/26/2024,11 12 13 14 15,,,\n"
                                               "9/25/2024,06 26 28 34 38,,01 02 03 04 05,\n"
                                               "9/24/2024,02 05 10 15 18,,,\n");
    r = run({u, file});
    EXPECT_EQ(r.out, QStringLiteral("Added 1 drawing, skipped 2 already present.\n")) << r.err.toStdString();
    r = run({QStringLiteral("list"), file});
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("00003)  09/26/2024  11 12 13 14 15 \n"))) << r.out.toStdString();
    EXPECT_EQ(server_.requested.size(), 3);
}

TEST_F(CliUpdateTest, EveryFailureLeavesTheFileUnchanged)
{
    server_.status(QStringLiteral("/gone"), "404 Not Found");
    server_.status(QStringLiteral("/broken"), "500 Internal Server Error");
    server_.file(QStringLiteral("/page"), "<!DOCTYPE html><html><head><title>Service Unavailable</title></head></html>");
    server_.redirect(QStringLiteral("/moved"), server_.url(QStringLiteral("/gone")));
    const QByteArray csv = "Draw Date,Winning Numbers\n01/02/2024,01 02 03 04 05\n";
    server_.routes[QStringLiteral("/short")] = {"200 OK", csv, {}, csv.size() + 100, false};
    server_.file(QStringLiteral("/wide"), "Draw Date,Winning Numbers\n01/02/2024,01 02 03 04 45\n");
    const QByteArray before = fileState();
    struct Case {
        const char *path;
        QString error;
    };
    const Case cases[] = {
        {"/gone", QStringLiteral("The server answered 404 Not Found for %1. The drawing file is unchanged.\n")},
        {"/broken", QStringLiteral("The server answered 500 Internal Server Error for %1. The drawing file is unchanged.\n")},
        {"/moved", QStringLiteral("The server answered 404 Not Found for %1. The drawing file is unchanged.\n")},
        {"/page", QStringLiteral("%1: This is a web page (\"Service Unavailable\"), not a file of drawings.\n")},
        {"/short", QStringLiteral("The download from %1 was cut short")},
        {"/wide", QStringLiteral("%1: Line 2: value 5: 45 is not a number from 1 to 39. Use --widen-range")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString address = server_.url(QLatin1String(c.path));
        const Outcome r = run({QStringLiteral("update"), QStringLiteral("539"), QStringLiteral("--source"), address});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(c.error.arg(address))) << r.err.toStdString();
        EXPECT_EQ(fileState(), before);
    }
    const Outcome bad = run({QStringLiteral("update"), QStringLiteral("539"), QStringLiteral("--source"),
                             QStringLiteral("ftp://example.org/a.csv")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(fileState(), before);
}

} // namespace
} // namespace tallyvane
