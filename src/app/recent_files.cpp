#include "app/recent_files.h"

namespace tallyvane {

namespace {
QString key(int slot)
{
    return QStringLiteral("Recent%1").arg(slot);
}
} // namespace

QStringList readRecentFiles(const KeyValueStore &store)
{
    QStringList files;
    for (int slot = 1; slot <= MaxRecentFiles; ++slot) {
        const QString name = store.value(key(slot)).trimmed();
        if (!name.isEmpty() && !files.contains(name, Qt::CaseInsensitive))
            files << name;
    }
    return files;
}

void writeRecentFiles(KeyValueStore &store, const QStringList &files)
{
    for (int slot = 1; slot <= MaxRecentFiles; ++slot)
        store.setValue(key(slot), slot <= files.size() ? files.at(slot - 1) : QString());
}

QStringList withRecentFile(QStringList files, const QString &name)
{
    files.removeIf([&](const QString &entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    files.prepend(name);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    return files;
}

} // namespace tallyvane
