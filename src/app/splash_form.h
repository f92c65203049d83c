#pragma once

#include <QWidget>

namespace tallyvane {

// The picture shown while the program starts: a frameless window centred on
// the screen, sized to its picture.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *parent = nullptr);
};

} // namespace tallyvane
