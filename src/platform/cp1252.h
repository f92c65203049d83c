#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tallyvane {

// The single-byte Windows character set of the program's files (code page
// 1252). Bytes 0x80..0x9F use the Windows table; the five bytes Windows leaves
// undefined there (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control character
// of the same value, so every byte decodes and encodes back to itself.
QString fromCp1252(QByteArrayView bytes);

// Characters that have no cp1252 byte become '?'.
QByteArray toCp1252(QStringView text);

} // namespace tallyvane
