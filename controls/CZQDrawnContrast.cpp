/*
 * Measures how strongly text stands out by drawing characters into small images and comparing
 * their pixels with the ground. readable() asks for shades of rising contrast and stops at the
 * first whose drawn strokes reach the wanted ratio. drawn() supplies that figure from the weakest
 * sample character, and results are cached by font and colours.
 */
#include "controls/CZQDrawnContrast.h"

#include "controls/CZQReadableColour.h"

#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString& sample() {
    static const QString text =
        QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return text;
}

// A stroke's core: of the pixels that differ from the ground, the tenth most
// different; the rest are its anti-aliased edges.
constexpr int CoreShare = 10;
// Pixels at or below this ratio count as ground and stay out of the ranking.
constexpr double Unlike = 1.05;
// Each step asks the shade for this much more contrast than the last.
constexpr double RatioStep = 0.25;
constexpr double InchesPerMetre = 39.37;

QImage drawn_Character(QChar character, QColor ink, QColor ground, const QFont& font) {
    const QFontMetrics metrics(font);
    // The extra pixels leave two at each side and one above and below, matching the drawing
    // position: an advance of 8 and a height of 16 give 12 by 18.
    QImage image(metrics.horizontalAdvance(character) + 4, metrics.height() + 2,
                 QImage::Format_RGB32);
    // The screen's resolution, so that the font is drawn at the size it shows at.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // 96 dots per inch become 3780 per metre.
        const int perMetre = int(std::lround(screen->logicalDotsPerInch() * InchesPerMetre));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(2, 1 + metrics.ascent(), QString(character));
    return image;
}

double core_Contrast(const QImage& image, QColor ground) {
    std::vector<double> unlike;
    // Pixels repeat the same few colours, so each ratio is worked out once per image.
    QHash<QRgb, double> ratios;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            auto at = ratios.find(line[x]);
            if (at == ratios.end())
                at = ratios.insert(line[x], TZQReadableColour::contrast(QColor(line[x]), ground));
            if (*at > Unlike)
                unlike.push_back(*at);
        }
    }
    // Nothing differs from the ground, so the character cannot be seen: 1.0 is the contrast of
    // equal colours.
    if (unlike.empty())
        return 1.0;
    // Of 45 differing pixels this picks index 4, the fifth strongest; with fewer than ten it is
    // the strongest. nth_element puts that value in place without sorting the rest.
    const auto core = unlike.begin() + qsizetype(unlike.size() / CoreShare);
    std::nth_element(unlike.begin(), core, unlike.end(), std::greater<>());
    return *core;
}

} // namespace

double TZQDrawnContrast::drawn(QColor ink, QColor ground, const QFont& font) {
    // The colour's own contrast is the upper limit of the answer.
    double weakest = TZQReadableColour::contrast(ink, ground);
    for (QChar character : sample())
        weakest = std::min(weakest, core_Contrast(drawn_Character(character, ink, ground, font), ground));
    return weakest;
}

QColor TZQDrawnContrast::readable(QColor ink, QColor ground, const QFont& font) {
    // Lists ask for the same few colours cell after cell.
    static QHash<QString, QColor> found;
    const QString key = QStringLiteral("%1 %2 %3").arg(font.key()).arg(ink.rgba()).arg(ground.rgba());
    if (const auto at = found.constFind(key); at != found.constEnd())
        return *at;
    QColor shade;
    for (double ratio = TZQReadableColour::Readable; ratio < 21.0; ratio += RatioStep) {
        const QColor next = TZQReadableColour::on(ink, ground, ratio);
        // Drawing the whole sample again for an unchanged shade would only repeat the last
        // failure.
        if (next == shade)
            continue;
        shade = next;
        if (drawn(shade, ground, font) >= TZQReadableColour::Readable)
            break;
    }
    // When no shade passes, the last one tried is kept and cached too, so the search is not
    // repeated.
    found.insert(key, shade);
    return shade;
}
