#pragma once

#include <QByteArrayView>
#include <QString>

#include <stdexcept>

namespace tallyvane {

// A whole-file write that did not reach the disk. what() names the file and
// gives the system's reason ("Could not write the file /x/PB545.INF: File too
// large.").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString &path, const QString &reason);
    const QString &path() const { return path_; }
    const QString &reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// What a symbolic link at the path written means. A file the player named
// may be a link to where the player keeps it: its target is replaced. A file
// the program names itself in a folder others may share (the graph table)
// is written as that name: a link there is replaced by the file, never
// followed.
enum class LinkAtPath { FollowToTarget, Replace };

// The one way the program writes a whole file: the bytes go to a temporary
// file beside `path`, every write and the final flush are checked, the file
// is synced, renamed over `path`, and the folder is synced. On any failure
// the temporary file is removed, `path` is left exactly as it was, and
// FileWriteError is thrown. A file that is replaced keeps its permissions.
void writeFileAtomically(const QString &path, QByteArrayView bytes,
                         LinkAtPath links = LinkAtPath::FollowToTarget);

// Throws the FileWriteError writeFileAtomically would throw now because of
// where `path` is: a folder that does not exist or refuses a new file, or a
// path that is a folder, a device or a pipe. For work that runs long before
// its file is written; the file itself is not touched.
void checkFileCanBeWritten(const QString &path);

} // namespace tallyvane
