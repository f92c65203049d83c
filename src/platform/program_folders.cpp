#include "platform/program_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tallyvane {

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

[[noreturn]] void throwFolderError(const QString &folder)
{
    throw std::runtime_error(
        QStringLiteral("Could not create the folder %1.").arg(QDir::toNativeSeparators(folder)).toStdString());
}

QString createFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QDir().mkpath(absolute) || !QFileInfo(absolute).isDir())
        throwFolderError(absolute);
    return absolute;
}

// Asks the file system rather than the permission bits: a read-only mount, an
// ACL or a Windows "Program Files" folder all say no only when one tries.
bool canWriteIn(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(joinPath(folder, QStringLiteral("write-probe-XXXXXX")));
    return probe.open();
}

// A file in `folder` whose name equals `bare` without regard to case, or ""
// when there is none. The exact spelling wins when several match.
QString findFile(const QString &folder, const QString &bare)
{
    const QString exact = joinPath(folder, bare);
    if (QFileInfo(exact).isFile())
        return exact;

    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    // Name filters are wildcards; a name holding wildcard characters could
    // miss itself, so such names are compared against the whole listing.
    static const QString wildcards = QStringLiteral("*?[]");
    bool plain = true;
    for (QChar c : bare) {
        if (wildcards.contains(c)) {
            plain = false;
            break;
        }
    }
    if (plain)
        dir.setNameFilters({bare}); // case-insensitive: no QDir::CaseSensitive
    const QStringList entries = dir.entryList();
    for (const QString &entry : entries) {
        if (entry.compare(bare, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return {};
}

} // namespace

ProgramFolders resolveProgramFolders(const QString &homeOption, const QString &executableDir)
{
    QString home = homeOption;
    if (home.isEmpty())
        home = qEnvironmentVariable("TALLYVANE_HOME");
    // An installed program never writes beside itself, even where it could
    // (installed under the player's own folder, or run by root).
    if (home.isEmpty() && starterFolder(executableDir).isEmpty() && canWriteIn(executableDir))
        home = executableDir;
    if (home.isEmpty()) {
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (home.isEmpty())
            throw std::runtime_error("Could not find a folder for the program's files.");
    }

    ProgramFolders folders;
    folders.home = createFolder(home);
    folders.data = createFolder(joinPath(folders.home, QStringLiteral("data")));
    folders.wheels = createFolder(joinPath(folders.home, QStringLiteral("wheels")));
    return folders;
}

QString starterFolder(const QString &executableDir)
{
    if (executableDir.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(joinPath(executableDir, QStringLiteral("../share/tallyvane")));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString buildStarterFolder(const QString &executableDir)
{
    if (executableDir.isEmpty())
        return {};
    QFile named(joinPath(executableDir, QStringLiteral("starter-folder.txt")));
    if (!named.open(QIODevice::ReadOnly))
        return {};
    const QString folder = QDir::cleanPath(QString::fromUtf8(named.read(4096)).trimmed());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString programStarterFolder(const QString &executableDir)
{
    const QString installed = starterFolder(executableDir);
    return installed.isEmpty() ? buildStarterFolder(executableDir) : installed;
}

QStringList copyStarterFiles(const QString &starter, const QString &home)
{
    QStringList failed;
    if (starter.isEmpty())
        return failed;
    const QDir starterDir(starter);
    QStringList folders{starter};
    QDirIterator subfolders(starter, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (subfolders.hasNext())
        folders << subfolders.next();

    for (const QString &folder : std::as_const(folders)) {
        const QString target = QDir::cleanPath(joinPath(home, starterDir.relativeFilePath(folder)));
        const QDir targetDir(target);
        if (targetDir.exists() && !targetDir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
            continue;
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (files.isEmpty())
            continue;
        if (!QDir().mkpath(target)) {
            for (const QString &file : files)
                failed << joinPath(folder, file);
            continue;
        }
        for (const QString &file : files) {
            const QString from = joinPath(folder, file);
            const QString to = joinPath(target, file);
            // Installed files are read-only for the player; the copies are the player's.
            if (QFile::copy(from, to))
                QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
            else
                failed << from;
        }
    }
    return failed;
}

QString bareFileName(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString bare = name.mid(cut + 1);
    if (bare == u"." || bare == u"..")
        return {};
    return bare;
}

QString pathInFolder(const QString &folder, const QString &name)
{
    const QString bare = bareFileName(name);
    if (bare.isEmpty() || folder.isEmpty())
        return {};
    const QString found = findFile(folder, bare);
    return found.isEmpty() ? joinPath(folder, bare) : found;
}

bool existsInFolder(const QString &folder, const QString &name)
{
    const QString bare = bareFileName(name);
    if (bare.isEmpty() || folder.isEmpty())
        return false;
    return !findFile(folder, bare).isEmpty();
}

QString companionPath(const QString &folder, const QString &base, const QString &extension)
{
    const QString wanted = base + extension;
    const QString exact = joinPath(folder, wanted);
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    QString best;
    int bestRank = 3;
    for (const QString &entry : dir.entryList()) {
        if (entry.size() != wanted.size() || entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const bool sameBase = QStringView(entry).left(base.size()) == base;
        const bool sameExtension = QStringView(entry).mid(base.size()) == extension;
        const int rank = sameBase ? (sameExtension ? 0 : 1) : 2;
        if (rank < bestRank) {
            best = entry;
            bestRank = rank;
        }
    }
    return best.isEmpty() ? exact : joinPath(folder, best);
}

} // namespace tallyvane
