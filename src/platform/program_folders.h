#pragma once

#include <QString>

namespace tallyvane {

// The folders the program keeps its files in. All paths are absolute and end
// without a slash.
struct ProgramFolders {
    QString home;    // help files, the graph table, winnings tables
    QString data;    // home + "/data": the drawing files
    QString wheels;  // home + "/wheels": the wheel files
};

// Resolves the program folder and creates it with its data/ and wheels/
// folders when they are missing. The first that applies wins: `homeOption`
// (the --home value; may be empty), the TALLYVANE_HOME environment variable,
// `executableDir` when files can be written there and the program is not
// installed (a portable copy), the per-user application data folder.
// `executableDir` is normally QCoreApplication::applicationDirPath(). Throws
// std::runtime_error naming the folder when one cannot be created.
ProgramFolders resolveProgramFolders(const QString &homeOption, const QString &executableDir);

// The folder of the starter files of an installed program: share/tallyvane
// beside the bin/ folder that holds the executable. Returns "" when there is
// none (a build tree or a portable copy).
QString starterFolder(const QString &executableDir);

// The starter folder of the source tree an uninstalled build was made from,
// named in the file "starter-folder.txt" that the build writes beside the
// executable. Returns "" when there is no such file or it names no folder.
QString buildStarterFolder(const QString &executableDir);
// The starter files a program started from `executableDir` gives a new
// program folder: an installed program's, else its build's source tree's.
QString programStarterFolder(const QString &executableDir);

// Gives a new program folder its starter files: every folder of `starter`
// (itself, wheels/, ...) is copied file by file into the same folder under
// `home` when that folder holds no file yet, so a folder the player has
// already used is left as it is. Returns the starter files
// that could not be copied; nothing when `starter` is "".
QStringList copyStarterFiles(const QString &starter, const QString &home);

// The bare file name of `name`: any folder part is dropped (with '/' or '\\'
// separators), so no name can reach outside the folder it is joined to.
// Returns "" when nothing usable is left ("", "." or "..").
QString bareFileName(const QString &name);

// The path of the bare name of `name` in `folder`. When a file whose name
// equals it without regard to case exists there, that file's path is returned
// (PB545.DBF finds pb545.dbf; an exact spelling wins over other matches);
// otherwise folder + "/" + the bare name as given. Returns "" when the bare
// name is empty or `folder` is empty.
QString pathInFolder(const QString &folder, const QString &name);

// True when a file with the bare name of `name` exists in `folder`, compared
// without regard to case.
bool existsInFolder(const QString &folder, const QString &name);

// The file that goes with another of base name `base` (a table's index or
// lottery info): `base` + `extension` in `folder`, compared without regard to
// case, where a file whose base name is spelled exactly as `base` wins over
// one that matches only by case ("ny599.nsx" goes with "ny599.dbf" even when
// "NY599.NSX" is there too), and among those the extension as given wins.
// folder + "/" + base + extension when there is none.
QString companionPath(const QString &folder, const QString &base, const QString &extension);

} // namespace tallyvane
