#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace tallyvane {

// The bold 8-point sans-serif font of the program's dialogs.
QFont dialogFont();

// A push button with its object name at a design position.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

// The usual OK (default, accepts), Cancel (rejects) and Help row: 75 x 25
// buttons on one row from `topLeft`, `step` pixels apart. Help is the
// caller's to connect.
struct DialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *help;
};
DialogButtons makeOkCancelHelp(QDialog *dialog, QPoint topLeft, int step);

} // namespace tallyvane
