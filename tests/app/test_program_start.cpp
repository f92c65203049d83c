// The program as a whole process: splash time, start-up with the automatic
// file, the picture the run script asks for, and the settings written at exit.

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

// Only the data file and the settings file are prepared, so whatever the splash, the opened
// lottery and the screenshot show comes from the program's own start-up path, run as a separate
// process.
TEST(ProgramStart, SplashStaysThreeSecondsThenTheAutomaticFileOpens)
{
    QTemporaryDir home, runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    const QString data = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    TLottoInfo info = test::lottoGame(5, 39);
    info.Description = QStringLiteral("Demo Lotto");
    // The file is named DEMO in the data folder under home, and the settings written next name
    // DEMO.DBF as the lottery, so start-up is expected to open it with no user action.
    test::makeDrawingFile(data, QStringLiteral("DEMO"), info, test::dailyDrawings(info, 20));
    const QString ini = home.filePath(QStringLiteral("Tallyvane.ini"));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MainForm]\nLottery=DEMO.DBF\n");
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The single-instance lock lives in the runtime folder, so a private one keeps any other
    // running copy from making this one hand over and exit early.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With leak detection off, a sanitizer build's leak report cannot turn a clean exit into a
    // nonzero exit code.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(environment);
    const QString shot = home.filePath(QStringLiteral("shot.png"));
    // The clock starts before the process so the elapsed time covers the whole splash.
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(TALLYVANE_GUI), {QStringLiteral("--home"), home.path(), QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.readAllStandardError().toStdString();
    EXPECT_GE(clock.elapsed(), 3000) << "the splash is shown at least three seconds";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 514);

    // The file began with only the lottery key, so Recent1, Runbefore and Hotcutoff here must have
    // been written by the program at exit.
    QSettings settings(ini, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("MainForm/Recent1")).toString(), QStringLiteral("DEMO.DBF"));
    EXPECT_EQ(settings.value(QStringLiteral("MainForm/Runbefore")).toString(), QStringLiteral("true"));
    EXPECT_EQ(settings.value(QStringLiteral("MainForm/Hotcutoff")).toString(), QStringLiteral("10"));
}

} // namespace
} // namespace tallyvane
