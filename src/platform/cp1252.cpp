#include "platform/cp1252.h"

#include <array>
#include <cstdint>

namespace tallyvane {

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> HighControlTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character outside Latin-1 (or in 0x80..0x9F), '?' when
// cp1252 has none. The table holds 32 entries, so a scan is cheap enough.
char encodeHighByte(char16_t c)
{
    for (std::size_t i = 0; i < HighControlTable.size(); ++i) {
        if (HighControlTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(HighControlTable[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

QByteArray toCp1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[n++] = static_cast<char>(c);
        } else {
            // A character beyond the BMP is one character, so one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out[n++] = encodeHighByte(c);
        }
    }
    bytes.truncate(n);
    return bytes;
}

} // namespace tallyvane
