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
    // "IgyjnljhnDmsk-<user id>": a name another user cannot take first.
    static QString defaultKey();
    // The user's runtime folder, else a folder "tallyvane-<user id>" in the
    // temporary folder that only the user can enter (made 0700; an existing
    // one must be the user's own, not a link, and closed to others). "" when
    // there is no such folder: the program then starts without the check.
    static QString defaultFolder();

    SingleInstance(QString key, QString folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy, which then keeps the lock for its lifetime.
    // Otherwise asks the running copy to activate its main window and
    // returns false; true again when the copy listening is not this user's
    // (or `folder` is empty): this copy then runs on its own.
    bool claim();

    // A connection that sends nothing is closed after this long.
    void setIdleTimeout(int milliseconds) { idleTimeoutMs_ = milliseconds; }

signals:
    // Another copy was started.
    void activationRequested();

private:
    QString key_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    int idleTimeoutMs_ = 3000;
};

} // namespace tallyvane
