#pragma once

#include "platform/http_download.h"

#include <QByteArray>
#include <QString>

namespace tallyvane {

// The text of a drawing file's source, read whole before anything is done
// with it: a web address is downloaded, a file (a path or a file: address)
// is read as an import reads it.
struct SourceText {
    QByteArray bytes;
    QString error; // in the player's words; empty when the text was read
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

SourceText fetchSourceText(const QString &address, const DownloadLimits &limits = {},
                           const DownloadProgress &progress = {});

} // namespace tallyvane
