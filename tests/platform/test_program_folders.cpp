#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace tallyvane;

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(BareFileName, DropsEveryFolderPart)
{
    const struct {
        const char *name;
        const char *bare;
    } cases[] = {
        {"PB545.DBF", "PB545.DBF"},
        {"../x.DBF", "x.DBF"},
        {"/etc/x", "x"},
        {"a\\b\\C.DBF", "C.DBF"},
        {"..\\..\\x.TIC", "x.TIC"},
        {"c:/dir\\..", ""},
        {"data/", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"..x", "..x"},
        {"pick 3.tic", "pick 3.tic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bareFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.bare));
    }
}

class FolderLookupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString folder() const { return dir_.path(); }
    QString in(const QString &name) const { return dir_.path() + u'/' + name; }

    QTemporaryDir dir_;
};

TEST_F(FolderLookupTest, FindsFilesWithoutRegardToCase)
{
    touch(in(QStringLiteral("pb545.nsx")));
    touch(in(QStringLiteral("WC[6]38.DBF")));

    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("PB545.NSX")), in(QStringLiteral("pb545.nsx")));
    EXPECT_TRUE(existsInFolder(folder(), QStringLiteral("PB545.NSX")));
    // Wildcard characters in a name are matched literally.
    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("wc[6]38.dbf")), in(QStringLiteral("WC[6]38.DBF")));
    EXPECT_FALSE(existsInFolder(folder(), QStringLiteral("WC638.DBF")));
    EXPECT_FALSE(existsInFolder(folder(), QStringLiteral("pb545.*")));
}

TEST_F(FolderLookupTest, PrefersTheExactSpelling)
{
    touch(in(QStringLiteral("pb545.dbf")));
    touch(in(QStringLiteral("PB545.DBF")));
    if (!QFileInfo::exists(in(QStringLiteral("pb545.dbf"))) || QDir(folder()).entryList(QDir::Files).size() != 2)
        GTEST_SKIP() << "the file system ignores case";
    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("PB545.DBF")), in(QStringLiteral("PB545.DBF")));
    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("pb545.dbf")), in(QStringLiteral("pb545.dbf")));
}

TEST_F(FolderLookupTest, NamesWithoutAFileStayAsGiven)
{
    QDir(folder()).mkdir(QStringLiteral("Wheels"));
    touch(in(QStringLiteral("other.dbf")));

    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("New.TIC")), in(QStringLiteral("New.TIC")));
    EXPECT_EQ(pathInFolder(folder(), QStringLiteral("../../etc/New.TIC")), in(QStringLiteral("New.TIC")));
    EXPECT_FALSE(existsInFolder(folder(), QStringLiteral("New.TIC")));
    EXPECT_FALSE(existsInFolder(folder(), QStringLiteral("WHEELS"))); // a folder is not a file

    for (const char *unusable : {"", ".", "..", "a/.."}) {
        SCOPED_TRACE(unusable);
        EXPECT_EQ(pathInFolder(folder(), QString::fromUtf8(unusable)), QString());
        EXPECT_FALSE(existsInFolder(folder(), QString::fromUtf8(unusable)));
    }
    EXPECT_EQ(pathInFolder(QString(), QStringLiteral("x.DBF")), QString());
}

class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        if (qEnvironmentVariableIsSet("TALLYVANE_HOME"))
            savedHome_ = qgetenv("TALLYVANE_HOME");
        qunsetenv("TALLYVANE_HOME");
        // The application data folder of a test-only name under Qt's test
        // location, removed again afterwards.
        QStandardPaths::setTestModeEnabled(true);
        savedAppName_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("tallyvane-folders-test"));
        appData_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    void TearDown() override
    {
        if (appData_.endsWith(QStringLiteral("tallyvane-folders-test")))
            QDir(appData_).removeRecursively();
        QCoreApplication::setApplicationName(savedAppName_);
        QStandardPaths::setTestModeEnabled(false);
        if (savedHome_)
            qputenv("TALLYVANE_HOME", *savedHome_);
        else
            qunsetenv("TALLYVANE_HOME");
    }
    QString folder(const char *name) const
    {
        const QString path = root_.path() + u'/' + QString::fromUtf8(name);
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir root_;
    QString appData_;
    QString savedAppName_;
    std::optional<QByteArray> savedHome_;
};

TEST_F(ProgramFoldersTest, ChoosesTheFirstFolderThatApplies)
{
    const QString option = folder("option");
    const QString env = folder("env");
    const QString exe = folder("exe");
    const QString missingExe = root_.path() + QStringLiteral("/file/exe"); // below a file
    touch(root_.path() + QStringLiteral("/file"));
    const QString installedExe = folder("usr/bin"); // writable, but share/tallyvane is beside it
    folder("usr/share/tallyvane");

    const struct {
        const char *name;
        QString option;
        QString env;
        QString exe;
        QString expected;
    } cases[] = {
        {"--home first", option, env, exe, option},
        {"then the environment", QString(), env, exe, env},
        {"then a writable program folder", QString(), QString(), exe, exe},
        {"then the application data folder", QString(), QString(), missingExe, appData_},
        {"an installed program's folder never", QString(), QString(), installedExe, appData_},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.env.isEmpty())
            qunsetenv("TALLYVANE_HOME");
        else
            qputenv("TALLYVANE_HOME", c.env.toLocal8Bit());
        const ProgramFolders folders = resolveProgramFolders(c.option, c.exe);
        EXPECT_EQ(folders.home, QDir::cleanPath(c.expected));
    }
}

TEST_F(ProgramFoldersTest, ReadOnlyProgramFolderFallsBackToApplicationData)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write into a read-only folder";
    const QString exe = folder("readonly");
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ProgramFolders folders = resolveProgramFolders(QString(), exe);
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(folders.home, appData_);
    EXPECT_TRUE(QDir(exe).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(ProgramFoldersTest, CreatesDataAndWheelsFolders)
{
    // A missing home is created; the trailing slash and the ".." go.
    const QString option = root_.path() + QStringLiteral("/x/../new home/");
    const ProgramFolders folders = resolveProgramFolders(option, QString());
    const QString home = root_.path() + QStringLiteral("/new home");
    EXPECT_EQ(folders.home, home);
    EXPECT_EQ(folders.data, home + QStringLiteral("/data"));
    EXPECT_EQ(folders.wheels, home + QStringLiteral("/wheels"));
    EXPECT_TRUE(QFileInfo(folders.data).isDir());
    EXPECT_TRUE(QFileInfo(folders.wheels).isDir());

    // Existing folders and their files are kept.
    touch(folders.data + QStringLiteral("/PB545.DBF"));
    EXPECT_EQ(resolveProgramFolders(folders.home, QString()).data, folders.data);
    EXPECT_TRUE(QFile::exists(folders.data + QStringLiteral("/PB545.DBF")));
}

TEST_F(ProgramFoldersTest, FolderThatCannotBeCreatedThrows)
{
    touch(root_.path() + QStringLiteral("/plain-file"));
    touch(folder("home") + QStringLiteral("/data")); // a file where data/ belongs
    const struct {
        QString home;
        const char *named;
    } cases[] = {
        {root_.path() + QStringLiteral("/plain-file/home"), "plain-file"},
        {root_.path() + QStringLiteral("/home"), "data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        try {
            resolveProgramFolders(c.home, QString());
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(ProgramFoldersTest, StarterFolderIsShareBesideBin)
{
    const QString bin = folder("prefix/bin");
    EXPECT_EQ(starterFolder(bin), QString());
    folder("prefix/share/tallyvane");
    EXPECT_EQ(starterFolder(bin), root_.path() + QStringLiteral("/prefix/share/tallyvane"));
    EXPECT_EQ(starterFolder(bin + u'/'), root_.path() + QStringLiteral("/prefix/share/tallyvane"));
    EXPECT_EQ(starterFolder(QString()), QString());
}

TEST_F(ProgramFoldersTest, AnUninstalledBuildFindsTheStarterFilesOfItsSourceTree)
{
    const QString bin = folder("build/src/app");
    const QString source = folder("source/starter");
    EXPECT_EQ(programStarterFolder(bin), QString());
    test::writeFileBytes(bin + QStringLiteral("/starter-folder.txt"), (source + u'\n').toUtf8());
    EXPECT_EQ(buildStarterFolder(bin), source);
    EXPECT_EQ(programStarterFolder(bin), source);
    // It does not make the build an installed program: the folder beside it is still its home.
    EXPECT_EQ(starterFolder(bin), QString());

    // An installed program's own starter files come first.
    const QString installedBin = folder("prefix/bin");
    const QString share = folder("prefix/share/tallyvane");
    test::writeFileBytes(installedBin + QStringLiteral("/starter-folder.txt"), source.toUtf8());
    EXPECT_EQ(programStarterFolder(installedBin), share);

    // A source tree moved away since the build: no starter files, no failure.
    test::writeFileBytes(bin + QStringLiteral("/starter-folder.txt"), (root_.path() + QStringLiteral("/gone")).toUtf8());
    EXPECT_EQ(programStarterFolder(bin), QString());
}

TEST_F(ProgramFoldersTest, StarterFilesFillOnlyFoldersThatHoldNone)
{
    const QString starter = folder("share/tallyvane");
    folder("share/tallyvane/wheels");
    folder("share/tallyvane/help");
    folder("share/tallyvane/empty");
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    };
    write(starter + QStringLiteral("/wheels/FULL07.F06"), "6\r\n7\r\n7\r\n6\r\n6\r\n");
    write(starter + QStringLiteral("/wheels/WHEEL10.A06"), "6\r\n10\r\n");
    write(starter + QStringLiteral("/help/tips.txt"), "tips");
    write(starter + QStringLiteral("/notes.txt"), "notes");
    // Installed files are read-only; the copies must stay the player's to change.
    QFile::setPermissions(starter + QStringLiteral("/wheels/FULL07.F06"), QFileDevice::ReadOwner);

    const ProgramFolders folders = resolveProgramFolders(folder("home"), QString());
    write(folder("home/help") + QStringLiteral("/own.txt"), "mine");
    touch(folders.home + QStringLiteral("/Tallyvane.ini"));

    EXPECT_EQ(copyStarterFiles(starter, folders.home), QStringList());
    QFile copied(folders.wheels + QStringLiteral("/FULL07.F06"));
    ASSERT_TRUE(copied.open(QIODevice::ReadWrite)) << "the copy is writable";
    EXPECT_EQ(copied.readAll(), QByteArray("6\r\n7\r\n7\r\n6\r\n6\r\n"));
    copied.close();
    EXPECT_TRUE(QFile::exists(folders.wheels + QStringLiteral("/WHEEL10.A06")));
    EXPECT_FALSE(QFile::exists(folders.home + QStringLiteral("/help/tips.txt"))) << "help/ held a file";
    EXPECT_FALSE(QFile::exists(folders.home + QStringLiteral("/notes.txt"))) << "the home held a file";
    EXPECT_FALSE(QFileInfo::exists(folders.home + QStringLiteral("/empty"))) << "no files, no folder";

    // A folder the player has used is not filled again.
    ASSERT_TRUE(QFile::remove(folders.wheels + QStringLiteral("/WHEEL10.A06")));
    EXPECT_EQ(copyStarterFiles(starter, folders.home), QStringList());
    EXPECT_FALSE(QFile::exists(folders.wheels + QStringLiteral("/WHEEL10.A06")));

    // A file where a folder belongs: each starter file of that folder is reported.
    const QString other = folder("other");
    touch(other + QStringLiteral("/wheels"));
    const QStringList failed = copyStarterFiles(starter, other);
    EXPECT_EQ(failed, QStringList({starter + QStringLiteral("/wheels/FULL07.F06"),
                                   starter + QStringLiteral("/wheels/WHEEL10.A06")}));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/help/tips.txt")));

    EXPECT_EQ(copyStarterFiles(QString(), folders.home), QStringList());
}
