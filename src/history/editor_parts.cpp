#include "history/editor_parts.h"

#include "platform/dbf_table.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace tallyvane {

bool goToListedRecord(DbfTable &table, int row, const std::function<bool()> &store)
{
    // Record numbers survive a store; row numbers do not.
    const int record = table.recordNumberAt(row + 1);
    if (record == 0 || !store())
        return false;
    table.goToRecord(record);
    return true;
}

bool enterPressesFocusedButton(QWidget *window, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (auto *button = qobject_cast<QPushButton *>(window->focusWidget()))
        button->click();
    event->accept();
    return true;
}

namespace {

QIcon calendarGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(176, 32, 32));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawRect(3 + column * 3, 7 + row * 2, 1, 1);
    return QIcon(pixmap);
}

} // namespace

QToolButton *makeCalendarButton(QWidget *parent, const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("SpeedButton1"));
    button->setGeometry(geometry);
    button->setIcon(calendarGlyph());
    button->setToolTip(QStringLiteral("Calendar"));
    // A speed button, as on the toolbar: clicked, never tabbed to.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace tallyvane
