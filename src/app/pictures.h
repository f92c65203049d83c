#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tallyvane {

// The program's own pictures, drawn as SVG and shipped as resources.
// `name` is the file name without ".svg" ("splash", "open").
// At its natural size (the SVG's own width and height) unless `size` is given.
QPixmap picture(const QString &name, QSize size = {});
// A toolbar glyph or the window icon.
QIcon glyph(const QString &name);

} // namespace tallyvane
