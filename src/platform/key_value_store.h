#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

namespace tallyvane {

// A flat store of named text values. The program keeps its settings in one
// (QSettings underneath); tests use the in-memory one.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The stored text, or an empty string when the name has no value.
    virtual QString value(const QString &name) const = 0;
    virtual void setValue(const QString &name, const QString &value) = 0;
};

class MemoryKeyValueStore final : public KeyValueStore {
public:
    QString value(const QString &name) const override { return values_.value(name); }
    void setValue(const QString &name, const QString &value) override { values_.insert(name, value); }

private:
    QHash<QString, QString> values_;
};

// The values of one group of another store: "Name" here is "Group/Name" there.
class GroupKeyValueStore final : public KeyValueStore {
public:
    GroupKeyValueStore(KeyValueStore &root, const QString &group)
        : root_(root), prefix_(group + QLatin1Char('/')) {}
    QString value(const QString &name) const override { return root_.value(prefix_ + name); }
    void setValue(const QString &name, const QString &value) override { root_.setValue(prefix_ + name, value); }

private:
    KeyValueStore &root_;
    QString prefix_;
};

// One named value with its type and default, declared once and read and
// written only through here. A stored text of the wrong kind reads as the
// default.
template <typename T>
struct Setting {
    const char *name;
    T defaultValue;

    T read(const KeyValueStore &store) const;
    void write(KeyValueStore &store, const T &value) const;
};

template <>
inline QString Setting<QString>::read(const KeyValueStore &store) const
{
    const QString text = store.value(QLatin1String(name));
    return text.isEmpty() ? defaultValue : text;
}
template <>
inline void Setting<QString>::write(KeyValueStore &store, const QString &value) const
{
    store.setValue(QLatin1String(name), value);
}
template <>
inline bool Setting<bool>::read(const KeyValueStore &store) const
{
    const QString text = store.value(QLatin1String(name)).trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue;
}
template <>
inline void Setting<bool>::write(KeyValueStore &store, const bool &value) const
{
    store.setValue(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
}
template <>
inline int Setting<int>::read(const KeyValueStore &store) const
{
    bool ok = false;
    const int number = store.value(QLatin1String(name)).trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}
template <>
inline void Setting<int>::write(KeyValueStore &store, const int &value) const
{
    store.setValue(QLatin1String(name), QString::number(value));
}

// Values under one group of the program's settings ("Orvendale"/"Tallyvane");
// an empty group is the root, where names may carry their own "Group/".
// With `iniFile`, the values live in that file instead (a portable program
// folder keeps its own settings). Writes are gathered and reach the file
// from the event loop or when the store goes away, not one file write each.
class QSettingsKeyValueStore final : public KeyValueStore {
public:
    explicit QSettingsKeyValueStore(const QString &group, const QString &iniFile = {});
    ~QSettingsKeyValueStore() override;
    QString value(const QString &name) const override;
    void setValue(const QString &name, const QString &value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

// The program's settings for the program folder `home`: the file
// "Tallyvane.ini" there when the folder has one, else the user's own settings.
QString portableSettingsFile(const QString &home);

} // namespace tallyvane
