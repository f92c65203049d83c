#include "lottery/source_fetch.h"

#include "lottery/drawing_import.h"
#include "lottery/drawing_source.h"

#include <QUrl>

namespace tallyvane {

SourceText fetchSourceText(const QString &address, const DownloadLimits &limits, const DownloadProgress &progress)
{
    SourceText text;
    const QString trimmed = address.trimmed();
    const QString problem = sourceAddressProblem(trimmed);
    if (!problem.isEmpty()) {
        text.error = problem;
        return text;
    }
    if (isWebAddress(trimmed)) {
        DownloadResult download = HttpDownloader(limits).get(QUrl(trimmed), progress);
        text.bytes = std::move(download.body);
        text.error = download.error;
        text.cancelled = download.cancelled;
        return text;
    }
    const QUrl url(trimmed);
    const QString path = url.isLocalFile() ? url.toLocalFile() : trimmed;
    try {
        text.bytes = readCsvFile(path);
    } catch (const ImportError &e) {
        text.error = QString::fromUtf8(e.what());
    }
    return text;
}

} // namespace tallyvane
