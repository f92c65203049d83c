#include "app/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tallyvane {

QPixmap picture(const QString &name, QSize size)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    if (size.isEmpty())
        size = renderer.defaultSize();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon glyph(const QString &name)
{
    QIcon icon;
    for (const int side : {16, 20, 24, 32, 48})
        icon.addPixmap(picture(name, QSize(side, side)));
    return icon;
}

} // namespace tallyvane
