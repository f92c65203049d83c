#include "platform/form_parts.h"

#include <QDialog>
#include <QPushButton>

namespace tallyvane {

QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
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

} // namespace tallyvane
