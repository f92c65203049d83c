#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyvane {

namespace {
const QByteArray ActivateRequest = "activate\n";

QString userId()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    return user;
#endif
}

#ifdef Q_OS_UNIX
// The user's own folder, closed to everybody else, and no link to another.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && (st.st_mode & 077) == 0;
}

// The user id at the other end of a local socket; -1 when unknown.
long peerUser(qintptr descriptor)
{
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0)
        return long(credentials.uid);
#else
    uid_t uid;
    gid_t gid;
    if (::getpeereid(int(descriptor), &uid, &gid) == 0)
        return long(uid);
#endif
    return -1;
}
#endif
} // namespace

QString SingleInstance::defaultKey()
{
    return QStringLiteral("IgyjnljhnDmsk-") + userId();
}

#ifdef Q_OS_UNIX
namespace {

// `folder`, made when missing, if it is this user's alone; "" otherwise.
QString privateFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(name) ? folder : QString();
}

} // namespace
#endif

QString SingleInstance::defaultFolder()
{
#ifdef Q_OS_UNIX
    // Only this user can make the lock in the runtime folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(QFile::encodeName(runtime)))
        return runtime;
    // The shared temporary folder is open to every user: the lock and the
    // socket go into a folder of this user's own there. Another user may
    // have taken that name first; then a folder in the user's own cache.
    const QString shared = privateFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("tallyvane-") + userId()));
    if (!shared.isEmpty())
        return shared;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    return privateFolder(QDir(cache).filePath(QStringLiteral("tallyvane-") + userId()));
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
#endif
}

SingleInstance::SingleInstance(QString key, QString folder, QObject *parent)
    : QObject(parent), key_(std::move(key)), folder_(std::move(folder))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (folder_.isEmpty())
        return true;
    const QDir folder(folder_);
    const QString socketPath = folder.filePath(key_ + QStringLiteral(".socket"));
    lock_ = std::make_unique<QLockFile>(folder.filePath(key_ + QStringLiteral(".lock")));
    // A live first copy keeps its lock however long it runs; only a lock
    // whose process has gone is taken over.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        QLocalServer::removeServer(socketPath);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server_->nextPendingConnection()) {
                // A connection that says nothing would hold a descriptor for ever.
                QTimer::singleShot(idleTimeoutMs_, socket, [socket] {
                    socket->abort();
                    socket->deleteLater();
                });
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().startsWith(ActivateRequest.trimmed()))
                        emit activationRequested();
                    socket->disconnectFromServer();
                });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        server_->listen(socketPath);
        return true;
    }
    lock_.reset();

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(2000)) {
#ifdef Q_OS_UNIX
        // Somebody else's program listening there is not a copy of ours.
        if (peerUser(socket.socketDescriptor()) != long(::getuid()))
            return true;
#endif
        socket.write(ActivateRequest);
        socket.waitForBytesWritten(2000);
        socket.waitForDisconnected(500);
    }
    return false;
}

} // namespace tallyvane
