#pragma once

#include "platform/key_value_store.h"

#include <QObject>
#include <QString>

class QWidget;

namespace tallyvane {

// Keeps a window's position between runs under its own settings group:
// "Left" and "Top" for dialogs; the main window adds "Width", "Height" and
// "State" (0 normal, 1 minimized, 2 maximized). Restored at once, saved
// whenever the window is hidden or closed. A stored position that is on no
// screen any more is ignored; a stored size is cut to the screen's.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    enum class Kind { Position, PositionSizeAndState };

    WindowPlacement(QWidget *window, KeyValueStore *root, const QString &group,
                    Kind kind = Kind::Position);

    void restore();
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    KeyValueStore *root_;
    QString group_;
    Kind kind_;
};

} // namespace tallyvane
