#include "platform/form_parts.h"

#include "platform/dbf_table.h"

#include <QApplication>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyvane {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QPushButton *makeDialogButton(QWidget *parent, const char *name, const QString &text, bool isDefault)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(75, 25);
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    return button;
}

QVBoxLayout *buttonColumn(std::initializer_list<QPushButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
    // The dialogs are laid out for a narrow sans-serif; where the first is
    // missing, Arial's metrics come closest, so captions fit their controls.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

DialogButtons makeOkCancelHelp(QDialog *dialog, QPoint topLeft, int step)
{
    const QSize size(75, 25);
    DialogButtons buttons{};
    buttons.ok = makeButton(dialog, "OKBtn", QStringLiteral("OK"), QRect(topLeft, size));
    buttons.ok->setDefault(true);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons.cancel = makeButton(dialog, "CancelBtn", QStringLiteral("Cancel"), QRect(topLeft + QPoint(step, 0), size));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.help = makeButton(dialog, "HelpBtn", QStringLiteral("&Help"), QRect(topLeft + QPoint(2 * step, 0), size));
    buttons.help->setAutoDefault(false);
    return buttons;
}

int SpinEdit::clampedValue() const
{
    bool ok = false;
    const qlonglong typed = parse(cleanText(), &ok);
    if (ok)
        return clamp(typed);
    return blankReadsAsMinimum_ ? minimum() : value();
}

void SpinEdit::takeTypedValue()
{
    setValue(clampedValue());
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    if (text.isEmpty() || (text == QLatin1String("-") && minimum() < 0))
        return QValidator::Intermediate;
    bool ok = false;
    const qlonglong typed = parse(text, &ok);
    if (!ok || (typed < 0 && minimum() >= 0))
        return QValidator::Invalid;
    return typed >= minimum() && typed <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::fixup(QString &input) const
{
    bool ok = false;
    const qlonglong typed = parse(input.trimmed(), &ok);
    if (ok)
        input = textFromValue(clamp(typed));
    else if (blankReadsAsMinimum_)
        input = textFromValue(minimum());
}

qlonglong SpinEdit::parse(const QString &text, bool *ok) const
{
    const qlonglong number = locale().toLongLong(text, ok);
    return *ok ? number : text.toLongLong(ok);
}

int SpinEdit::clamp(qlonglong number) const
{
    return static_cast<int>(std::clamp<qlonglong>(number, minimum(), maximum()));
}

void sizeFieldColumns(QTableView *grid, const QList<DbfField> &fields)
{
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < fields.size(); ++column) {
        const DbfField &field = fields[column];
        const QString widest = field.type == 'D' ? QStringLiteral("00/00/0000")
                               : field.width >= 3 ? QString(field.width, QLatin1Char('W'))
                                                  : QString(field.width, QLatin1Char('0'));
        grid->setColumnWidth(column, metrics.horizontalAdvance(widest) + 10);
    }
}

} // namespace tallyvane
