#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>

namespace tallyvane {

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            for (const QString &cased : {trimmed.toLower(), trimmed.toUpper()})
                if (!patterns.contains(cased))
                    patterns << cased;
        }
        // The dialog hides the trailing pattern list, so the description shows as written.
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

QString runFileDialog(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, options.title, options.directory);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filter.isEmpty())
        dialog.setNameFilter(qtNameFilters(options.filter));
    if (!options.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(options.defaultExtension);
    // A pattern as the initial name only selects the filter; it is not a file.
    if (!options.fileName.isEmpty() && !options.fileName.contains(QLatin1Char('*')))
        dialog.selectFile(options.fileName);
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

bool QtDialogs::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::confirmDestructive(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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
