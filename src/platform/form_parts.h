#pragma once

#include <QFont>
#include <QRect>
#include <QSpinBox>
#include <QString>

#include <QList>

#include <initializer_list>

class QDialog;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace tallyvane {

// The bold 8-point sans-serif font of the program's dialogs.
QFont dialogFont();

// The hourglass cursor while a window computes, restored however the
// computation ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A label with its object name, for tests and style sheets to find.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text = {});

// A push button with its object name at a design position.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

// A button of a window's button column or row: its object name, at least
// 75 x 25, and Enter only for the default button (in a dialog every other
// button would take Enter once it had the focus).
QPushButton *makeDialogButton(QWidget *parent, const char *name, const QString &text, bool isDefault = false);
// Those buttons top to bottom with the free space below them.
QVBoxLayout *buttonColumn(std::initializer_list<QPushButton *> buttons);

// The usual OK (default, accepts), Cancel (rejects) and Help row: 75 x 25
// buttons on one row from `topLeft`, `step` pixels apart. Help is the
// caller's to connect.
struct DialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *help;
};
DialogButtons makeOkCancelHelp(QDialog *dialog, QPoint topLeft, int step);

// A spin edit that lets the player type a number outside its range and
// brings it into the range when the text is taken (Enter, leaving the field,
// or a dialog reading it), instead of refusing the keystroke that made it
// too big. Text other than digits cannot be typed.
class SpinEdit : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // Blank text reads as the lower bound instead of the last value.
    void setBlankReadsAsMinimum(bool on) { blankReadsAsMinimum_ = on; }

    // The typed number brought into the range; for text that is no number
    // the lower bound or the last value, as set above.
    int clampedValue() const;
    // Takes the typed text now, so value() returns clampedValue().
    void takeTypedValue();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    qlonglong parse(const QString &text, bool *ok) const;
    int clamp(qlonglong number) const;

    bool blankReadsAsMinimum_ = false;
};

struct DbfField;
// Sizes the columns of a grid over a drawing table to the widest value each
// field can hold: the date, digits for numbers, letters for the three-character
// card codes.
void sizeFieldColumns(QTableView *grid, const QList<DbfField> &fields);

} // namespace tallyvane
