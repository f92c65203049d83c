#pragma once

#include "platform/dialogs.h"

#include <QFileDialog>

#include <memory>

class QPrinter;

namespace tallyvane {

// The file-open and file-save dialog the program shows. A typed name that
// names no file exactly finds one spelt in another case in that folder; an
// open dialog refuses a name that finds none.
class FileDialog final : public QFileDialog {
    Q_OBJECT

public:
    FileDialog(QWidget *parent, const FileDialogOptions &options, AcceptMode mode);

    void accept() override;
};

// The program's message boxes and common dialogs, on Qt's own.
class QtDialogs final : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;

    void information(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    bool confirmDestructive(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    QString openFile(QWidget *parent, const FileDialogOptions &options) override;
    QString saveFile(QWidget *parent, const FileDialogOptions &options) override;
    void printerSetup(QWidget *parent) override;

    // The printer Print Setup configures, made on first use: the system's
    // default printer with its default paper, or, without a printer,
    // Letter paper for the preview and PDF files. Reports print on it and
    // are laid out on its paper and orientation.
    QPrinter *printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace tallyvane
