#include "platform/key_value_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace tallyvane {

namespace {
std::unique_ptr<QSettings> openSettings(const QString &iniFile)
{
    if (!iniFile.isEmpty())
        return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Orvendale"), QStringLiteral("Tallyvane"));
}
} // namespace

QSettingsKeyValueStore::QSettingsKeyValueStore(QString group, QString iniFile)
    : group_(std::move(group)), iniFile_(std::move(iniFile))
{
}

QString portableSettingsFile(const QString &home)
{
    const QString path = QDir(home).filePath(QStringLiteral("Tallyvane.ini"));
    return QFileInfo(path).isFile() ? path : QString();
}

QString QSettingsKeyValueStore::value(const QString &name) const
{
    const auto settings = openSettings(iniFile_);
    if (!group_.isEmpty())
        settings->beginGroup(group_);
    return settings->value(name).toString();
}

void QSettingsKeyValueStore::setValue(const QString &name, const QString &value)
{
    const auto settings = openSettings(iniFile_);
    if (!group_.isEmpty())
        settings->beginGroup(group_);
    settings->setValue(name, value);
}

} // namespace tallyvane
