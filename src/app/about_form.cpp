#include "app/about_form.h"

#include "app/pictures.h"
#include "platform/window_placement.h"

#include <QLabel>

namespace tallyvane {

TAboutForm::TAboutForm(const UiServices &services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("About Tallyvane"));

    const QPixmap pixmap = picture(QStringLiteral("about"));
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(pixmap);
    image->setGeometry(QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize()));

    setFixedSize(image->size());
    new WindowPlacement(this, services.settings, QStringLiteral("TAboutForm"));
}

} // namespace tallyvane
