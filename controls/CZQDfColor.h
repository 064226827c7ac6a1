#pragma once

#include <QtGui/QColor>

// Desktop colours as the settings and skins store them: red in bits 0-7,
// green in 8-15, blue in 16-23; the high byte is ignored.
class TZQDfColor {
public:
    // ARGB with alpha 255.
    static constexpr QRgb toArgb(quint32 dfColor) {
        return 0xFF000000u | ((dfColor & 0xFFu) << 16) | (dfColor & 0xFF00u) |
               ((dfColor >> 16) & 0xFFu);
    }
    static QColor toColor(quint32 dfColor) { return QColor::fromRgba(toArgb(dfColor)); }
};
