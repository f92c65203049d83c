#pragma once

// A small HTTP server on 127.0.0.1 for the tests of downloads: each path
// answers as it was set up (a file, a status, a redirect, a body cut short,
// a connection that never answers). It runs on the event loop of the test's
// thread, so a download in the same thread or a child process reaches it
// while the test waits in an event loop.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace tallyvane::test {

class TestHttpServer : public QObject {
public:
    struct Response {
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray extraHeaders;   // "Name: value\r\n" lines
        qint64 declaredLength = -1; // a Content-Length other than the body's: a body cut short
        bool stall = false;         // accepts the request and never answers
    };

    TestHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                serve(socket);
        });
    }

    bool listening() const { return server_.isListening(); }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    void file(const QString &path, const QByteArray &body) { routes[path] = Response{"200 OK", body, {}, -1, false}; }
    void status(const QString &path, const QByteArray &status, const QByteArray &body = "<html>error</html>")
    {
        routes[path] = Response{status, body, "Content-Type: text/html\r\n", -1, false};
    }
    void redirect(const QString &path, const QString &to)
    {
        routes[path] = Response{"302 Found", {}, "Location: " + to.toUtf8() + "\r\n", -1, false};
    }

    QHash<QString, Response> routes;
    QStringList requested; // paths, in the order asked

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &request = pending_[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
            const QString path = words.size() > 1 ? QString::fromUtf8(words[1]) : QString();
            pending_.remove(socket);
            requested << path;
            const auto found = routes.constFind(path);
            const Response response =
                found != routes.constEnd() ? *found : Response{"404 Not Found", "<html>none</html>", {}, -1, false};
            if (response.stall)
                return;
            const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
            socket->write("HTTP/1.1 " + response.status + "\r\nContent-Length: " + QByteArray::number(length)
                          + "\r\nConnection: close\r\n" + response.extraHeaders + "\r\n" + response.body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> pending_;
};

} // namespace tallyvane::test
