#include "app/splash_form.h"

#include "app/pictures.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace tallyvane {

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    const QPixmap pixmap = picture(QStringLiteral("splash"));
    const QSize size = pixmap.deviceIndependentSize().toSize();

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(pixmap);
    image->setGeometry(QRect(QPoint(0, 0), size));

    // The thin border lies over the picture's edge, so the window keeps the
    // picture's size.
    auto *border = new QFrame(this);
    border->setObjectName(QStringLiteral("Border"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(1);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->setGeometry(image->geometry());
    border->raise();

    setFixedSize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size);
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

} // namespace tallyvane
