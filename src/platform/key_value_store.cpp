#include "platform/key_value_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tallyvane {

QSettingsKeyValueStore::QSettingsKeyValueStore(const QString &group, const QString &iniFile)
    : settings_(iniFile.isEmpty()
                    ? std::make_unique<QSettings>(QStringLiteral("Orvendale"), QStringLiteral("Tallyvane"))
                    : std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
    if (!group.isEmpty())
        settings_->beginGroup(group);
}

QSettingsKeyValueStore::~QSettingsKeyValueStore() = default;

QString portableSettingsFile(const QString &home)
{
    const QString path = QDir(home).filePath(QStringLiteral("Tallyvane.ini"));
    return QFileInfo(path).isFile() ? path : QString();
}

QString QSettingsKeyValueStore::value(const QString &name) const
{
    return settings_->value(name).toString();
}

void QSettingsKeyValueStore::setValue(const QString &name, const QString &value)
{
    settings_->setValue(name, value);
}

} // namespace tallyvane
