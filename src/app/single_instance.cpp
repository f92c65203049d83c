#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tallyvane {

namespace {
const QByteArray ActivateRequest = "activate\n";
}

QString SingleInstance::defaultKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QStringLiteral("IgyjnljhnDmsk-") + user;
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

SingleInstance::SingleInstance(QString key, QString folder, QObject *parent)
    : QObject(parent), key_(std::move(key)), folder_(std::move(folder))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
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
        socket.write(ActivateRequest);
        socket.waitForBytesWritten(2000);
        socket.waitForDisconnected(500);
    }
    return false;
}

} // namespace tallyvane
