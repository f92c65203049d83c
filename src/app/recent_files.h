#pragma once

#include "platform/key_value_store.h"

#include <QString>
#include <QStringList>

namespace tallyvane {

// The recently opened drawing files, newest first, as stored in the main
// window's settings group ("Recent1".."Recent9").
inline constexpr int MaxRecentFiles = 9;

QStringList readRecentFiles(const KeyValueStore &store);
void writeRecentFiles(KeyValueStore &store, const QStringList &files);

// `files` with `name` at the top: an entry naming the same file (without
// regard to case) is moved rather than repeated; the oldest beyond nine drop off.
QStringList withRecentFile(QStringList files, const QString &name);

} // namespace tallyvane
