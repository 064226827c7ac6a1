#include "controls/CZQReadableColour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The linear light of each 8-bit channel value, worked out once.
const std::array<double, 256>& linear() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// Steps of the shade search: each moves the colour a tenth of the way to black or white.
constexpr int ShadeSteps = 10;

} // namespace

double TZQReadableColour::luminance(QColor colour) {
    const auto& l = linear();
    return 0.2126 * l[colour.red()] + 0.7152 * l[colour.green()] + 0.0722 * l[colour.blue()];
}

double TZQReadableColour::contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TZQReadableColour::on(QColor ink, QColor ground, double ratio) {
    if (contrast(ink, ground) >= ratio)
        return ink;
    // Towards black on a ground lighter than the middle grey, else towards white.
    const QColor end = luminance(ground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= ShadeSteps; ++step) {
        const double t = double(step) / ShadeSteps;
        const QColor shade = QColor::fromRgbF(float(ink.redF() + (end.redF() - ink.redF()) * t),
                                              float(ink.greenF() + (end.greenF() - ink.greenF()) * t),
                                              float(ink.blueF() + (end.blueF() - ink.blueF()) * t));
        if (contrast(shade, ground) >= ratio)
            return shade;
    }
    return end;
}
