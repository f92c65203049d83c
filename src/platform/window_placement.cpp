#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tallyvane {

namespace {
const Setting<int> Left{"Left", 0};
const Setting<int> Top{"Top", 0};
const Setting<int> Width{"Width", 0};
const Setting<int> Height{"Height", 0};
const Setting<int> State{"State", 0};

bool onSomeScreen(const QPoint &point)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(point))
            return true;
    return false;
}
} // namespace

WindowPlacement::WindowPlacement(QWidget *window, KeyValueStore *root, const QString &group, Kind kind)
    : QObject(window), window_(window), root_(root), group_(group), kind_(kind)
{
    window->installEventFilter(this);
    restore();
}

void WindowPlacement::restore()
{
    if (!root_)
        return;
    GroupKeyValueStore store(*root_, group_);
    if (store.value(QStringLiteral("Left")).isEmpty())
        return; // never saved: the system places the window
    const QPoint topLeft(Left.read(store), Top.read(store));
    if (kind_ == Kind::PositionSizeAndState) {
        int width = Width.read(store);
        int height = Height.read(store);
        // A size from a damaged or hand-edited file must not make a window
        // larger than the screen it opens on (and be saved back that way).
        const QScreen *screen = QGuiApplication::screenAt(topLeft + QPoint(8, 8));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QSize room = screen->availableGeometry().size();
            width = std::min(width, room.width());
            height = std::min(height, room.height());
        }
        if (width > 0 && height > 0)
            window_->resize(width, height);
    }
    // Keep the title bar reachable: the top-left corner must lie on a screen.
    if (onSomeScreen(topLeft + QPoint(8, 8)))
        window_->move(topLeft);
    if (kind_ == Kind::PositionSizeAndState) {
        switch (State.read(store)) {
        case 1: window_->setWindowState(Qt::WindowMinimized); break;
        case 2: window_->setWindowState(Qt::WindowMaximized); break;
        default: break;
        }
    }
}

void WindowPlacement::save()
{
    if (!root_)
        return;
    GroupKeyValueStore store(*root_, group_);
    const bool normal = !(window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    const QRect frame = normal ? QRect(window_->pos(), window_->size())
                               : QRect(window_->normalGeometry().topLeft(), window_->normalGeometry().size());
    Left.write(store, frame.left());
    Top.write(store, frame.top());
    if (kind_ == Kind::PositionSizeAndState) {
        Width.write(store, frame.width());
        Height.write(store, frame.height());
        const Qt::WindowStates state = window_->windowState();
        State.write(store, state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0);
    }
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Closing a window hides it, so this covers both.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
        save();
    return QObject::eventFilter(watched, event);
}

} // namespace tallyvane
