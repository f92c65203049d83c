#pragma once

#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/key_value_store.h"
#include "platform/ui_services.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

class QWidget;

namespace tallyvane::test {

// Records every message and dialog a window shows and answers from queues.
// With an empty queue a confirmation answers No and a file dialog is
// cancelled. `onShow` runs whenever a message is shown (to drive nested steps).
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Information, Confirm, Error, OpenFile, SaveFile, PrinterSetup };
    struct Shown {
        Kind kind;
        QString text;               // message text, or the dialog's title
        FileDialogOptions options;  // for file dialogs
    };

    QQueue<bool> confirmAnswers;
    QQueue<QString> fileAnswers;
    QList<Shown> shown;

    void information(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    QString openFile(QWidget *parent, const FileDialogOptions &options) override;
    QString saveFile(QWidget *parent, const FileDialogOptions &options) override;
    void printerSetup(QWidget *parent) override;

    // Texts of the messages (information, confirmation, error), in order.
    QStringList messages() const;
};

class RecordingHelp final : public HelpService {
public:
    struct Request {
        QString helpFile;
        int topic = -1; // -1 for the contents
        bool operator==(const Request &) const = default;
    };
    QList<Request> requests;
    QList<QUrl> webPages;
    bool browserAvailable = true;

    void showTopic(const QString &helpFile, int topic) override { requests.append({helpFile, topic}); }
    void showContents(const QString &helpFile) override { requests.append({helpFile, -1}); }
    bool openWebPage(const QUrl &url) override
    {
        webPages.append(url);
        return browserAvailable;
    }
};

// A program folder in a temporary directory, scripted seams and in-memory
// settings, ready to hand to a window.
struct UiFixture {
    QTemporaryDir home;
    ScriptedDialogs dialogs;
    RecordingHelp help;
    MemoryKeyValueStore settings;
    UiServices services();
};

} // namespace tallyvane::test
