#include "platform/key_value_store.h"

#include <QSettings>

namespace tallyvane {

QSettingsKeyValueStore::QSettingsKeyValueStore(QString group) : group_(std::move(group)) {}

QString QSettingsKeyValueStore::value(const QString &name) const
{
    QSettings settings(QStringLiteral("Orvendale"), QStringLiteral("Tallyvane"));
    settings.beginGroup(group_);
    return settings.value(name).toString();
}

void QSettingsKeyValueStore::setValue(const QString &name, const QString &value)
{
    QSettings settings(QStringLiteral("Orvendale"), QStringLiteral("Tallyvane"));
    settings.beginGroup(group_);
    settings.setValue(name, value);
}

} // namespace tallyvane
