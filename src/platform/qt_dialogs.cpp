#include "platform/qt_dialogs.h"

#include "platform/program_folders.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>

namespace tallyvane {

namespace {

// "*.dbf" -> "*.[dD][bB][fF]": a pattern that matches its letters in either
// case under every file dialog, native or not. Existing [...] sets stay.
QString eitherCasePattern(const QString &pattern)
{
    QString result;
    bool inSet = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('['))
            inSet = true;
        else if (c == QLatin1Char(']'))
            inSet = false;
        if (!inSet && c.isLetter() && c.toLower() != c.toUpper())
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

} // namespace

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << eitherCasePattern(pattern.trimmed());
        // The dialog hides the trailing pattern list, so the description shows as written.
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialog::FileDialog(QWidget *parent, const FileDialogOptions &options, AcceptMode mode)
    : QFileDialog(parent, options.title, options.directory)
{
    setObjectName(QStringLiteral("FileDialog"));
    // Qt's own dialog on every desktop, so a typed name finds its file in any
    // case ("pb545.dbf" opens PB545.DBF) wherever the program runs.
    setOption(DontUseNativeDialog);
    // Wide enough for the size and date columns of the detail view.
    resize(760, 460);
    setAcceptMode(mode);
    setOption(HideNameFilterDetails);
    setOption(DontConfirmOverwrite, !options.overwritePrompt);
    // Any name may be typed; accept() finds the file it means or says it is missing.
    setFileMode(AnyFile);
    if (!options.filter.isEmpty())
        setNameFilter(qtNameFilters(options.filter));
    if (!options.defaultExtension.isEmpty())
        setDefaultSuffix(options.defaultExtension);
    // A pattern as the initial name only selects the filter; it is not a file.
    if (!options.fileName.isEmpty() && !options.fileName.contains(QLatin1Char('*')))
        selectFile(options.fileName);
}

void FileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    const QFileInfo typed(files.constFirst());
    if (!typed.exists()) {
        const QFileInfo found(pathInFolder(typed.absolutePath(), typed.fileName()));
        if (found.exists()) {
            selectFile(found.absoluteFilePath());
            // selectFile() leaves the name box alone while it has the focus,
            // as it has when the player typed the name and pressed Enter.
            if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(found.fileName());
        } else if (acceptMode() == AcceptOpen) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                     .arg(typed.fileName()));
            return;
        }
    }
    QFileDialog::accept();
}

namespace {

QString runFileDialog(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    FileDialog dialog(parent, options, mode);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::information(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

bool askYesNo(QWidget *parent, const QString &text, QMessageBox::StandardButton defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultAnswer);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool QtDialogs::confirm(QWidget *parent, const QString &text)
{
    return askYesNo(parent, text, QMessageBox::Yes);
}

bool QtDialogs::confirmDestructive(QWidget *parent, const QString &text)
{
    return askYesNo(parent, text, QMessageBox::No);
}

void QtDialogs::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDialogs::openFile(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

QPrinter *QtDialogs::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a printer Qt would start on A4 wherever the player is;
        // the reports start on Letter paper, as the command-line tool's do.
        if (printer_->outputFormat() != QPrinter::NativeFormat)
            printer_->setPageSize(QPageSize(QPageSize::Letter));
    }
    return printer_.get();
}

void QtDialogs::printerSetup(QWidget *parent)
{
    QPrinter *printer = this->printer();
    const QString title = QStringLiteral("Print Setup");
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer to choose: the paper and orientation are all there is
        // to set (the print dialog would offer only a PDF file, asking for
        // its name here).
        QPageSetupDialog dialog(printer, parent);
        dialog.setWindowTitle(title);
        // Reports keep their own half-inch margins and one page a sheet:
        // controls for those would change nothing.
        for (const char *control : {"topMargin", "pagesPerSheetCombo"}) {
            if (auto *found = dialog.findChild<QWidget *>(QLatin1String(control)))
                found->parentWidget()->hide();
        }
        dialog.adjustSize();
        dialog.exec();
        return;
    }
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    // Copies and pages are chosen for each report in its own setup.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // It sets the printer up rather than printing.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

} // namespace tallyvane
