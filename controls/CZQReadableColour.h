#pragma once

#include <QtGui/QColor>

// How well a text colour reads on its ground, by the relative luminance of
// the two, and the nearest shade of a colour that reads.
class TZQReadableColour {
public:
    // Text at this ratio or more reads; large bold text needs less.
    static constexpr double Readable = 4.5;
    static constexpr double ReadableLarge = 3.0;

    // 1 for equal colours up to 21 for black on white.
    static double contrast(QColor a, QColor b);
    // The colour itself when it reads on the ground, else the same hue
    // darkened on a light ground or lightened on a dark one until it does.
    static QColor on(QColor ink, QColor ground, double ratio = Readable);

private:
    static double luminance(QColor colour);
};
