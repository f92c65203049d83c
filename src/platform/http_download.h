#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace tallyvane {

// Bounds of one download: a results file is a few megabytes, so anything far
// larger is not one, and a server that stops sending is given up on.
struct DownloadLimits {
    qint64 maxBytes = 50 * 1024 * 1024;
    int stallTimeoutMs = 30000; // without a byte received
};

struct DownloadResult {
    QByteArray body;  // the whole body; empty after a failure
    QString error;    // the failure in the player's words; empty when the download succeeded
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

// Called as data comes in and a few times a second while it does not:
// `received` bytes of `total` (-1 when the server did not say). Returning
// false cancels the download.
using DownloadProgress = std::function<bool(qint64 received, qint64 total)>;

// Whether a redirect from `from` to `to` is followed: within the same scheme
// or on to https, never from https down to http (nor to another scheme).
bool redirectAllowed(const QUrl &from, const QUrl &to);

// Downloads one address over http or https on the calling thread's event
// loop (a local loop runs until the download ends, so a window's progress
// dialog stays live). Certificates are always checked; redirects are
// followed within the same scheme or to https, never from https to http;
// the system's proxy settings apply. The body is handed back only when it
// was received whole with status 200.
class HttpDownloader {
public:
    explicit HttpDownloader(DownloadLimits limits = {}) : limits_(limits) {}

    DownloadResult get(const QUrl &url, const DownloadProgress &progress = {}) const;

private:
    DownloadLimits limits_;
};

} // namespace tallyvane
