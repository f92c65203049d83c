#pragma once

#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/key_value_store.h"
#include "platform/recording_canvas.h"
#include "platform/report_runner.h"
#include "platform/ui_services.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QAbstractItemView>
#include <QWidget>

#include <gtest/gtest.h>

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
        bool noByDefault = false;   // a confirmation whose Yes destroys data
    };

    QQueue<bool> confirmAnswers;
    QQueue<QString> fileAnswers;
    // What the player does in Print Setup (for example choose another paper).
    std::function<void()> printerSetupStep;
    QList<Shown> shown;

    void information(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    bool confirmDestructive(QWidget *parent, const QString &text) override;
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

// Runs every report straight into a recording canvas (on `page`, with fixed
// text widths) instead of the setup dialog, and keeps what it drew.
class RecordingReports final : public ReportRunner {
public:
    struct Run {
        QString name;
        ReportOrientation orientation = ReportOrientation::Portrait; // as laid out
        QList<QList<RecordedText>> pages;
        QList<QList<RecordedPicture>> pictures; // per page
    };
    PageSetup page;
    QList<Run> runs;

    void run(QWidget *parent, const Report &report) override;
};

// A program folder in a temporary directory, scripted seams and in-memory
// settings, ready to hand to a window.
struct UiFixture {
    QTemporaryDir home;
    ScriptedDialogs dialogs;
    RecordingHelp help;
    MemoryKeyValueStore settings;
    RecordingReports reports;
    UiServices services();
};

// The child of `window` named `name`; a test failure when there is none.
template <typename T>
T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The texts of the rows of the list view named `name`.
QStringList listRows(QWidget &window, const char *name);
QStringList listRows(const QAbstractItemView *list);

// Clicks the button named `name` with the mouse.
void click(QWidget &window, const char *name);
// The text of the label named `name`.
QString labelText(QWidget &window, const char *name);

// Runs `step` on the next modal window once it is showing; with a `title`,
// on the first modal window of that title.
void whenModal(std::function<void(QWidget *)> step);
void whenModal(const QString &title, std::function<void(QWidget *)> step);

// Alt+letter keys that more than one visible control of `window` claims
// (buttons, labels with a buddy, group boxes, tabs; the menu bar's titles,
// and each menu's items among themselves), one entry per key:
// "Alt+P: Numbers &Per Ticket: | &Print". Empty when every key is one control's.
QStringList mnemonicClashes(QWidget &window);

} // namespace tallyvane::test
