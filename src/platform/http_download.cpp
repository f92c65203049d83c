#include "platform/http_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

namespace tallyvane {

namespace {

QString secondsText(int ms)
{
    return ms % 1000 == 0 ? QString::number(ms / 1000) : QString::number(ms / 1000.0, 'f', 1);
}

// The failure of a connection that never brought an answer, in the player's words.
QString connectionFailure(QNetworkReply::NetworkError error, const QUrl &url, const QString &detail,
                          const QString &sslProblem)
{
    const QString host = url.host();
    const QString address = url.toDisplayString();
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The host %1 was not found. Check the address, and that this computer is connected to "
                              "the Internet.")
            .arg(host);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("%1 refused the connection; the server may be down. Try again later.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("The download from %1 was cut short: the server closed the connection.").arg(address);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("%1 did not answer in time; the download was stopped.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("The certificate of %1 could not be verified (%2); nothing was downloaded.")
            .arg(host, sslProblem.isEmpty() ? detail : sslProblem);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("Could not connect to %1 (%2). Check that this computer is connected to the Internet.")
            .arg(host, detail);
    default:
        return QStringLiteral("Could not download %1: %2.").arg(address, detail);
    }
}

} // namespace

bool redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QString toScheme = to.scheme().toLower();
    return toScheme == QLatin1String("https")
        || (toScheme == QLatin1String("http") && from.scheme().toLower() == QLatin1String("http"));
}

DownloadResult HttpDownloader::get(const QUrl &url, const DownloadProgress &progress) const
{
    DownloadResult result;
    const QString address = url.toDisplayString();
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        result.error = QStringLiteral("%1 is not a web address (http or https).").arg(address);
        return result;
    }
    // The player's proxy, as the system sets it (environment, desktop).
    static const bool systemProxies = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return true;
    }();
    Q_UNUSED(systemProxies);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Every redirect is looked at before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tallyvane"));
    QNetworkReply *reply = manager.get(request);

    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(limits_.stallTimeoutMs);
    QTimer tick; // Cancel is seen while no data comes
    tick.setInterval(100);
    QString failure, sslProblem;
    bool cancelled = false;
    QUrl current = url;
    QByteArray body;
    qint64 expected = -1;

    const auto stop = [&](const QString &why) {
        if (failure.isEmpty() && !cancelled)
            failure = why;
        reply->abort();
    };
    const auto askProgress = [&] {
        if (progress && failure.isEmpty() && !cancelled && !progress(body.size(), expected)) {
            cancelled = true;
            reply->abort();
        }
    };
    const auto tooLarge = [&] {
        const qint64 mb = limits_.maxBytes / (1024 * 1024);
        return QStringLiteral("The download from %1 is larger than %2; it is not a file of drawings.")
            .arg(address, mb > 0 ? QStringLiteral("%1 MB").arg(mb) : QStringLiteral("%1 bytes").arg(limits_.maxBytes));
    };

    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &to) {
        if (!redirectAllowed(current, to)) {
            stop(QStringLiteral("%1 sends the download on to %2, which is not a secure address; it was not followed.")
                     .arg(address, to.toDisplayString()));
            return;
        }
        current = to;
        stall.start();
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        // Never ignored: a download from a server that cannot prove who it is fails.
        if (!errors.isEmpty() && sslProblem.isEmpty())
            sslProblem = errors.first().errorString();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        stall.start();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        expected = length.isValid() ? length.toLongLong() : -1;
        if (expected > limits_.maxBytes)
            stop(tooLarge());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        stall.start();
        body.append(reply->readAll());
        if (body.size() > limits_.maxBytes)
            stop(tooLarge());
        else
            askProgress();
    });
    QObject::connect(&stall, &QTimer::timeout, reply, [&] {
        stop(QStringLiteral("%1 sent nothing for %2 seconds; the download was stopped.")
                 .arg(current.host(), secondsText(limits_.stallTimeoutMs)));
    });
    QObject::connect(&tick, &QTimer::timeout, reply, askProgress);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    stall.start();
    tick.start();
    askProgress();
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    tick.stop();
    if (!cancelled && failure.isEmpty())
        body.append(reply->readAll());

    if (cancelled) {
        result.cancelled = true;
        return result;
    }
    if (!failure.isEmpty()) {
        result.error = failure;
        return result;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (status == 0) {
        result.error = connectionFailure(error == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : error,
                                         current, reply->errorString(), sslProblem);
        return result;
    }
    if (status != 200) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        result.error = QStringLiteral("The server answered %1 for %2.")
                           .arg(reason.isEmpty() ? QString::number(status) : QString::number(status) + u' ' + reason,
                                address);
        return result;
    }
    if (error != QNetworkReply::NoError || (expected >= 0 && body.size() < expected)) {
        result.error = QStringLiteral("The download from %1 was cut short: %2 of %3 bytes arrived.")
                           .arg(address)
                           .arg(body.size())
                           .arg(expected >= 0 ? QString::number(expected) : QStringLiteral("more"));
        return result;
    }
    result.body = std::move(body);
    return result;
}

} // namespace tallyvane
