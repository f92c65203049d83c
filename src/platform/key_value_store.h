#pragma once

#include <QHash>
#include <QString>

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

// Values under one group of the program's settings ("Orvendale"/"Tallyvane").
class QSettingsKeyValueStore final : public KeyValueStore {
public:
    explicit QSettingsKeyValueStore(QString group);
    QString value(const QString &name) const override;
    void setValue(const QString &name, const QString &value) override;

private:
    QString group_;
};

} // namespace tallyvane
