#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace tallyvane {

// Keeps the program to one running copy per user. The first copy holds a lock
// file (taken over when the copy that left it has died) and listens on a local
// socket; a later copy asks it to come to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // "IgyjnljhnDmsk-<user>".
    static QString defaultKey();
    // The user's runtime folder (private to the user), else the temporary folder.
    static QString defaultFolder();

    SingleInstance(QString key, QString folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy, which then keeps the lock for its lifetime.
    // Otherwise asks the running copy to activate its main window and
    // returns false.
    bool claim();

signals:
    // Another copy was started.
    void activationRequested();

private:
    QString key_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};

} // namespace tallyvane
