#pragma once

#include <QtGui/QColor>

class QFont;

// The shade of a text colour that still reads once a font draws it: a thin
// family's anti-aliased strokes never reach the colour itself, so the shade
// is chosen by the pixels the font draws, not by the colour alone.
class TZQDrawnContrast {
public:
    // The colour itself when its strokes read on the ground in the font,
    // else the nearest darker shade on a light ground (lighter on a dark one)
    // whose do.
    static QColor readable(QColor ink, QColor ground, const QFont& font);
    // The contrast of the weakest character's strokes, as the font draws them.
    static double drawn(QColor ink, QColor ground, const QFont& font);
};
