/*
 * Takes one picture of the root and measures each shown caption in it: first the ground, from the
 * commonest colour in and around the caption's box, then the ink, from the pixels that contrast
 * with that ground most. find_PoorContrast drives this and reports a caption whose ratio is below
 * what its font needs. The ground has to come first, as the ink is told apart only by its contrast
 * with it.
 */
#include "tests/support/PoorContrast.h"

#include "tests/support/CutCaptions.h"

#include "controls/CZQReadableColour.h"

#include <QtGui/QColor>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The ground is the commonest colour around the text, counted in buckets so
// that a gradient or a picture still has one.
constexpr int BucketShift = 3;
constexpr int GroundRing = 2;
// Of the pixels that differ from the ground, the text's own colour is taken
// from the most different twenty-fifth: the rest are its anti-aliased edges.
constexpr int InkShare = 25;
constexpr double Unlike = 1.05;
constexpr double LargeBoldPoints = 14.0;

// The bucket only picks the winner; the result is the mean of the exact colours in it, so equal
// numbers of reds 248 and 250 share bucket 31 and give 249. The box must overlap the shot, or
// there is no bucket and best stays null.
QRgb ground_Of(const QImage& shot, const QRect& box) {
    const QRect around = box.adjusted(-GroundRing, -GroundRing, GroundRing, GroundRing) & shot.rect();
    struct Bucket {
        int count = 0;
        long red = 0, green = 0, blue = 0;
    };
    std::unordered_map<int, Bucket> buckets;
    const Bucket* best = nullptr;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = around.left(); x <= around.right(); ++x) {
            const QRgb rgb = line[x];
            const int key = (qRed(rgb) >> BucketShift) << 16 | (qGreen(rgb) >> BucketShift) << 8 |
                            qBlue(rgb) >> BucketShift;
            Bucket& b = buckets[key];
            ++b.count;
            b.red += qRed(rgb);
            b.green += qGreen(rgb);
            b.blue += qBlue(rgb);
            // Map elements keep their address when the map grows, so best stays valid while
            // buckets are added. On a tie the earlier leader is kept.
            if (!best || b.count > best->count)
                best = &b;
        }
    }
    return qRgb(int(best->red / best->count), int(best->green / best->count),
                int(best->blue / best->count));
}

struct Measured {
    double ratio = 1.0;
    QRgb ink = 0, ground = 0;
};

Measured measure(const QImage& shot, const QRect& box) {
    Measured m;
    m.ground = ground_Of(shot, box);
    m.ink = m.ground;
    std::vector<std::pair<double, QRgb>> unlike;
    // Text is drawn in few colours: each is measured once.
    std::unordered_map<QRgb, double> ratios;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            auto [at, added] = ratios.try_emplace(line[x], 0.0);
            if (added)
                at->second = TZQReadableColour::contrast(QColor(line[x]), QColor(m.ground));
            if (at->second > Unlike)
                unlike.emplace_back(at->second, line[x]);
        }
    }
    if (unlike.empty())
        return m;
    // With 100 unlike pixels this is index 4, the fifth strongest contrast; with fewer than 25 it
    // is index 0, the strongest.
    const auto at = unlike.begin() + qsizetype(unlike.size() / InkShare);
    std::nth_element(unlike.begin(), at, unlike.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    m.ratio = at->first;
    m.ink = at->second;
    return m;
}

// Size alone does not make text large here: a regular 20 point font is still held to Readable.
double needed_Contrast(const QFont& font) {
    const bool large = font.bold() && QFontInfo(font).pointSizeF() >= LargeBoldPoints;
    return large ? TZQReadableColour::ReadableLarge : TZQReadableColour::Readable;
}

} // namespace

QStringList find_PoorContrast(QWidget* root) {
    QStringList poor;
    if (!root)
        return poor;
    const QList<ShownCaption> captions = find_ShownCaptions(root);
    if (captions.isEmpty())
        return poor;
    const QPixmap grabbed = root->grab();
    // RGB32 stores four bytes a pixel, which the casts of scan lines to QRgb rely on.
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = grabbed.devicePixelRatio();
    for (const ShownCaption& caption : captions) {
        const QPoint at = caption.widget->mapTo(root, caption.box.topLeft());
        // Captions are placed in logical pixels, the shot in device pixels: at a ratio of 2, a
        // 40x12 box at (10, 5) is read as 80x24 at (20, 10).
        const QRect box = QRectF(QPointF(at) * scale, QSizeF(caption.box.size()) * scale).toRect() &
                          shot.rect();
        if (box.isEmpty())
            continue;
        const Measured m = measure(shot, box);
        if (m.ratio < needed_Contrast(caption.font))
            poor << QStringLiteral("%1: \"%2\" contrast %3:1, %4 on %5")
                        .arg(caption.where, caption.text)
                        .arg(m.ratio, 0, 'f', 2)
                        .arg(QColor(m.ink).name(), QColor(m.ground).name());
    }
    return poor;
}
