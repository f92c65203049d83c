// One running copy per user: a second copy hands over and ends, and a copy
// that crashed never blocks the next start.

#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyvane {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime_.isValid()); }

    // The program itself, started with the test's runtime folder and no display.
    QProcess *startProgram(const QString &home)
    {
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(TALLYVANE_GUI), {QStringLiteral("--home"), home});
        return process;
    }

    QTemporaryDir runtime_;
    QTemporaryDir home_;
};

TEST_F(SingleInstanceTest, SecondCopyAsksTheFirstToComeForwardAndEnds)
{
    SingleInstance first(SingleInstance::defaultKey(), runtime_.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    std::unique_ptr<QProcess> second(startProgram(home_.path()));
    // The handover needs this process's event loop, so wait while serving it.
    EXPECT_TRUE(activations.wait(15000));
    EXPECT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QDir(home_.path()).entryList(QDir::Files).isEmpty()) << "the second copy wrote nothing";

    SingleInstance third(SingleInstance::defaultKey(), runtime_.path());
    EXPECT_FALSE(third.claim());
}

TEST_F(SingleInstanceTest, LockOfACrashedCopyIsTakenOver)
{
    std::unique_ptr<QProcess> crashed(startProgram(home_.path()));
    ASSERT_TRUE(crashed->waitForStarted(15000));
    // Wait until it holds the lock and listens, then kill it without cleanup.
    const QString socket = runtime_.filePath(SingleInstance::defaultKey() + QStringLiteral(".socket"));
    for (int i = 0; i < 300 && !QFile::exists(socket); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(socket));
    crashed->kill();
    crashed->waitForFinished(15000);

    SingleInstance next(SingleInstance::defaultKey(), runtime_.path());
    EXPECT_TRUE(next.claim());
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAFolderOfTheUsersOwnIsUsed)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    QTemporaryDir shared;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    const QString own = shared.filePath(QStringLiteral("tallyvane-%1").arg(::getuid()));
    EXPECT_EQ(SingleInstance::defaultKey(), QStringLiteral("IgyjnljhnDmsk-%1").arg(::getuid()));
    EXPECT_EQ(SingleInstance::defaultFolder(), own);
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A folder of that name others can enter, or a link, is not used: the
    // lock goes into the user's own cache folder instead, so a second copy
    // is still found.
    const QString cached = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                               .filePath(QStringLiteral("tallyvane-%1").arg(::getuid()));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
    EXPECT_EQ(SingleInstance::defaultFolder(), cached);
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(runtime_.path(), own));
    EXPECT_EQ(SingleInstance::defaultFolder(), cached);
    ASSERT_EQ(::lstat(QFile::encodeName(cached).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Another user's folder of that name (made here as root) is not used either.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QFile::remove(own));
        ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::defaultFolder(), cached);
    }
    // A runtime folder others can enter is not used.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    EXPECT_EQ(SingleInstance::defaultFolder(), cached);
    qunsetenv("XDG_RUNTIME_DIR");
    // Without a folder the program starts, unchecked.
    SingleInstance unchecked(SingleInstance::defaultKey(), QString());
    EXPECT_TRUE(unchecked.claim());
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", tmp);
}

TEST_F(SingleInstanceTest, AConnectionThatSaysNothingIsClosed)
{
    SingleInstance first(SingleInstance::defaultKey(), runtime_.path());
    first.setIdleTimeout(200);
    ASSERT_TRUE(first.claim());
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(runtime_.filePath(SingleInstance::defaultKey() + QStringLiteral(".socket")));
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
    }
    // The server lives in this thread: wait while serving its events.
    for (auto &socket : idle)
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QLocalSocket::UnconnectedState; }, 5000));
}

} // namespace
} // namespace tallyvane
