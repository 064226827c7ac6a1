/*
 * Draws the larger game pictures, among them boards, stones, pieces, grounds, portraits and button
 * faces, and returns each as a new image. The two font family names are the state the functions
 * share: loadFonts() sets them and must succeed before anything with text or chess figures is
 * drawn. Text becomes an outline in rawText() and is then scaled and centred by fitInto(), so
 * sizes follow the picture and not the font. Variation comes from the seed or number passed in,
 * with noise() supplying the grain, so the same arguments repeat the same choices.
 */
#include "tools/resgen/GamePictures.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>

namespace placeholder {
namespace {

// The first family serves chess figures, letters, digits and captions; the second serves the
// characters on Chinese pieces and inscriptions.
QString s_figureFamily;
QString s_chineseFamily;

// A repeatable value in 0..255 for a pixel, so grain and noise need no random source.
int noise(int x, int y, int seed) {
    // The products are meant to overflow: unsigned arithmetic wraps in a defined way, which keeps
    // the value the same everywhere. The shifts bring high bits down, since only the lowest eight
    // are returned.
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xff);
}

// For each pixel of a square picture, how many steps it lies from the
// nearest transparent pixel (steps in eight directions).
QList<int> depthInside(const QImage& picture) {
    // Works in two sweeps over a grid of step counts. In a fully opaque picture of 5 by 5 the
    // outer pixels get 1, the next ring 2 and the middle 3.
    const int w = picture.width(), h = picture.height();
    QList<int> depth(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            depth[y * w + x] = qAlpha(picture.pixel(x, y)) >= 128 ? w + h : 0;
    const auto relax = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx, ny = y + dy;
        // Everything beyond the picture counts as transparent, so an opaque pixel on the border
        // has depth 1.
        const int from = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0 : depth[ny * w + nx];
        depth[y * w + x] = std::min(depth[y * w + x], from + 1);
    };
    // One pass from the top left and one from the bottom right.
    static const QPoint before[] = {{-1, 0}, {0, -1}, {-1, -1}, {1, -1}};
    // The sweep's direction matters: the left, upper, upper-left and upper-right neighbours were
    // all visited before the pixel itself, so distances travel across the whole picture in one go.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const QPoint& d : before)
                relax(x, y, d.x(), d.y());
    // The same offsets, negated, now name the neighbours to the right and below, which this
    // reversed sweep has already visited.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x)
            for (const QPoint& d : before)
                relax(x, y, -d.x(), -d.y());
    return depth;
}

// The fill is needed because a new QImage holds whatever was in its memory. Painting with smooth
// edges onto that would mix in random pixels.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath rawText(const QString& text, const QString& family, QFont::Weight weight) {
    QFont font(family);
    // The size only sets the outline's own units, since callers scale it afterwards. chessFigure()
    // counts on this 100 when it works out a matching font size, so the two must change together.
    font.setPixelSize(100);
    font.setWeight(weight);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// The transform that scales `bounds` into `box`, centred, keeping its shape.
QTransform fitInto(const QRectF& bounds, const QRectF& box) {
    QTransform t;
    // Text without any ink, such as a space, has empty bounds. The unchanged transform is returned
    // to avoid dividing by zero.
    if (bounds.isEmpty())
        return t;
    // The smaller ratio wins, so the shape fits both ways. Bounds of 50 by 100 in a box of 10 by
    // 12 give min(0.2, 0.12) = 0.12 and a result of 6 by 12.
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // The steps act on a point in reverse order: it is first moved so that the centre of `bounds`
    // is at zero, then scaled, then moved to the centre of the box.
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t;
}

// The outline of `text` in `family`, scaled and centred into `box`.
QPainterPath textPath(const QString& text, const QString& family, QFont::Weight weight,
                      const QRectF& box) {
    // The bounds are those of the ink, not of the line of text, so a glyph is centred by what is
    // seen of it.
    const QPainterPath path = rawText(text, family, weight);
    return fitInto(path.boundingRect(), box).map(path);
}

// Panel grounds by number: 0 to 5 are mid-dark, where white and yellow
// captions read; 6 to 11 carry black, blue and maroon captions and are pale.
QColor groundOf(int seed) {
    // Seeds past the end start over, so 12 gives the tone of 0. They must not be negative. The
    // order counts, because callers choose between dark and pale by number.
    static const QColor tones[] = {
        QColor(66, 100, 138), QColor(60, 112, 116),  QColor(92, 98, 132),   QColor(70, 106, 92),
        QColor(96, 80, 66),   QColor(64, 104, 128),  QColor(222, 230, 238), QColor(232, 228, 214),
        QColor(220, 226, 232), QColor(204, 222, 240), QColor(226, 234, 222), QColor(214, 222, 234),
    };
    return tones[seed % int(std::size(tones))];
}

// The mid-dark grounds only, for the large pictures behind light captions.
QColor darkGroundOf(int seed) {
    // Takes five tones from groundOf() and adds three of its own, so the same seed can give a
    // different colour here: 4 is a lighter brown, and 6 and 7 are dark instead of pale.
    static const QColor dark[] = {groundOf(0),         groundOf(1),          groundOf(2),
                                  groundOf(3),         QColor(112, 96, 80),  groundOf(5),
                                  QColor(88, 104, 120), QColor(74, 98, 132)};
    return dark[seed % int(std::size(dark))];
}

} // namespace

// Both files are tried before the result is checked. addApplicationFont() reports failure as a
// negative id, and the family names are then left as they were. A file that loads but names no
// family leaves its name empty, which the last line also reports as failure. Qt needs a
// QGuiApplication to exist before fonts are added.
bool loadFonts(const QString& figureFont, const QString& chineseFont) {
    const int figure = QFontDatabase::addApplicationFont(figureFont);
    const int chinese = QFontDatabase::addApplicationFont(chineseFont);
    if (figure < 0 || chinese < 0)
        return false;
    s_figureFamily = QFontDatabase::applicationFontFamilies(figure).value(0);
    s_chineseFamily = QFontDatabase::applicationFontFamilies(chinese).value(0);
    return !s_figureFamily.isEmpty() && !s_chineseFamily.isEmpty();
}

QImage wood(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // Makes the wood darker by 0 to 17 levels depending on the seed: seed 3 gives 21 % 18 = 3.
    const int warm = (seed * 7) % 18;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Long grain along x: a slow wave across the rows and a little noise.
            const double wave = std::sin((y + 9.0 * std::sin(x / 53.0 + seed)) / 5.5);
            // Dividing x by 6 gives six neighbouring pixels the same noise, so it shows as short
            // streaks along the grain. Its part is only -3 to 3, against up to 6 for the wave.
            const int grain = int(6 * wave) + (noise(x / 6, y, seed) - 128) / 40;
            line[x] =
                qRgb(std::clamp(226 - warm + grain, 0, 255), std::clamp(190 - warm + grain, 0, 255),
                     std::clamp(130 - warm / 2 + grain, 0, 255));
        }
    }
    return image;
}

QImage chessSquare(int side, bool light, int seed) {
    static const QColor lights[] = {QColor(238, 228, 200), QColor(232, 235, 218),
                                    QColor(240, 222, 190)};
    static const QColor darks[] = {QColor(176, 136, 98), QColor(118, 150, 96),
                                   QColor(128, 146, 170)};
    const QColor base = (light ? lights : darks)[seed % 3];
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Noise shared by three rows makes short upright streaks, and dividing by 48 keeps
            // them within -2 to 2. Dark squares shift the seed by 50 so that they do not carry the
            // same pattern as light ones.
            const int n = (noise(x, y / 3, seed + (light ? 0 : 50)) - 128) / 48;
            image.setPixel(x, y,
                           qRgb(std::clamp(base.red() + n, 0, 255),
                                std::clamp(base.green() + n, 0, 255),
                                std::clamp(base.blue() + n, 0, 255)));
        }
    return image;
}

QImage backdrop(int width, int height, int seed) {
    const QColor base = groundOf(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A faint weave repeating with the tile, so tiled grounds show no seams.
            const int weave = ((x + y) % 8 < 4 ? 2 : -2) + (noise(x, y, seed) - 128) / 64;
            image.setPixel(x, y,
                           qRgb(std::clamp(base.red() + weave, 0, 255),
                                std::clamp(base.green() + weave, 0, 255),
                                std::clamp(base.blue() + weave, 0, 255)));
        }
    return image;
}

QImage scene(int width, int height, int seed) {
    const QColor base = darkGroundOf(seed);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, width, height);
    wash.setColorAt(0, base.lighter(118));
    wash.setColorAt(1, base.darker(118));
    // The wash covers every pixel, so the picture needs no fill beforehand.
    painter.fillRect(image.rect(), wash);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QColor glow = base.lighter(130);
        glow.setAlpha(28);
        painter.setBrush(glow);
        // Radii lie between one and two thirds of the height: at height 300 and seed 0 the first
        // is 100 and the second 100 + 37 = 137. The + 1 and the qMax() calls below keep the
        // remainders from dividing by zero in tiny pictures.
        const int r = (height / 3) + (i * 37 + seed * 11) % (height / 3 + 1);
        painter.drawEllipse(
            QPoint((i * 173 + seed * 59) % qMax(1, width), (i * 97 + seed * 31) % qMax(1, height)),
            r, r);
    }
    return image;
}

QImage stone(int side, bool black, int set) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free all round so that the smoothed edge is not cut off.
    const QRectF disc(1, 1, side - 2, side - 2);
    // This is the gradient's focal point, where its first colour lies, up and to the left of the
    // middle. Each higher `set` moves the highlight by 4 percent of the side to the right and
    // down.
    const QPointF light(side * (0.34 + 0.04 * set), side * (0.3 + 0.04 * set));
    QRadialGradient shade(disc.center(), side * 0.5, light);
    if (black) {
        shade.setColorAt(0, QColor(112, 112, 116));
        shade.setColorAt(0.35, QColor(44, 44, 48));
        shade.setColorAt(1, QColor(8, 8, 10));
    } else {
        shade.setColorAt(0, QColor(255, 255, 255));
        shade.setColorAt(0.6, QColor(236, 234, 228));
        shade.setColorAt(1, QColor(182, 180, 174));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(disc);
    return image;
}

// `red` only chooses the ink; the character is the caller's to match. `set` 0 has the lighter face
// and any other value the darker one.
QImage chinesePiece(int side, const QString& character, bool red, int set) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, side - 3, side - 3);
    QRadialGradient body(disc.center(), side * 0.55, QPointF(side * 0.38, side * 0.34));
    const QColor face = set == 0 ? QColor(246, 226, 178) : QColor(236, 214, 160);
    body.setColorAt(0, face.lighter(106));
    body.setColorAt(1, face.darker(118));
    painter.setPen(QPen(QColor(120, 84, 40), 1.2));
    painter.setBrush(body);
    painter.drawEllipse(disc);
    const QColor ink = red ? QColor(196, 24, 20) : QColor(24, 24, 24);
    // The inner ring grows with the piece, 2 pixels at side 56, while the outer rim above stays at
    // 1.2 pixels at any size.
    painter.setPen(QPen(ink, side / 28.0));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = side * 0.11;
    painter.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The character gets the middle half of the piece: at side 56 a box from 14 to 42 both ways,
    // which lies inside the ring.
    const qreal box = side * 0.5;
    painter.drawPath(textPath(character, s_chineseFamily, QFont::Bold,
                              QRectF((side - box) / 2, (side - box) / 2, box, box)));
    return image;
}

QImage chessFigure(int side, int piece, bool white, bool solid, int set) {
    // The font's figures in the order king, queen, rook, bishop, knight, pawn.
    static const int kOrder[] = {0, 1, 3, 4, 2, 5};
    // `piece` counts king, queen, bishop, knight, rook, pawn, which differs from the font, so the
    // table translates. Piece 2 becomes glyph 3, the bishop, at U+265D filled and U+2657 hollow.
    // `piece` must be 0 to 5, as it is used unchecked. `set` has an effect only on solid black
    // figures.
    const int glyph = kOrder[piece];
    const QString filled(QChar(0x265A + glyph));
    const QString hollow(QChar(0x2654 + glyph));
    const QRectF box(side * 0.06, side * 0.06, side * 0.88, side * 0.88);
    // Both figures share one transform so that the lines fall on the body.
    const QPainterPath rawBody = rawText(filled, s_figureFamily, QFont::Normal);
    // The fit is measured on the filled figure alone. Measuring the hollow one separately could
    // give another scale and shift its lines.
    const QTransform fit = fitInto(rawBody.boundingRect(), box);
    const QPainterPath body = fit.map(rawBody);
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = body.boundingRect();
    QLinearGradient light(bounds.topLeft(), bounds.bottomRight());
    if (white) {
        light.setColorAt(0, QColor(255, 255, 252));
        light.setColorAt(1, solid ? QColor(206, 200, 186) : QColor(246, 244, 236));
        // A light body inside a dark rim reads white at any size; the hollow
        // figure's inner lines are kept only well inside the body, so that
        // small parts such as the bishop's head do not fill up with ink.
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawPath(body);
        // The lines go on a layer of their own so that they can be trimmed before they reach the
        // body. The inner block ends its painter before the layer's pixels are changed below.
        QImage lines = blank(side, side);
        {
            QPainter ink(&lines);
            ink.setRenderHint(QPainter::Antialiasing);
            QFont font(s_figureFamily);
            // fit.m11() is the scale applied to an outline made at 100 pixels, so 100 times it is
            // the font size that matches: a scale of 0.4 gives 40. The size is kept at 1 or more
            // because Qt does not accept zero.
            font.setPixelSize(qMax(1, qRound(100 * fit.m11())));
            ink.setFont(font);
            ink.setPen(QColor(96, 96, 96));
            // Text is placed by its baseline origin, which was 0, 0 in the raw outline, so the
            // mapped point is where the hollow figure has to start.
            ink.drawText(fit.map(QPointF(0, 0)), hollow);
        }
        QImage bodyMask = blank(side, side);
        {
            QPainter mask(&bodyMask);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.fillPath(body, Qt::black);
        }
        const QList<int> depth = depthInside(bodyMask);
        // Lines closer to the edge than this are erased. At side 48 it is 4, so depths 0 to 3 go,
        // which also removes the hollow figure's own outer contour; the dark rim drawn last
        // replaces it.
        const int keep = qMax(2, side / 12);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (depth[y * side + x] < keep)
                    lines.setPixel(x, y, 0);
        painter.drawImage(0, 0, lines);
        painter.setPen(QPen(QColor(30, 30, 30), qMax(1.0, side / 36.0)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(body);
    } else {
        // The brown or grey top applies to solid figures only; the others start from the same
        // near-black in every set.
        const QColor top = set == 1 ? QColor(92, 60, 40) : QColor(74, 74, 78);
        light.setColorAt(0, solid ? top : QColor(40, 40, 42));
        light.setColorAt(1, QColor(12, 12, 14));
        // A light rim keeps the black figure apart from a dark square.
        painter.setPen(QPen(QColor(226, 222, 210), side / 28.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(body);
        // The body is filled on a layer of its own and laid over the rim: a
        // gradient blended straight over drawn pixels rounds by where the
        // painter's buffers happen to lie, and the set must come out the same
        // every time.
        QImage fill = blank(side, side);
        {
            QPainter layer(&fill);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.setPen(Qt::NoPen);
            layer.setBrush(light);
            layer.drawPath(body);
        }
        painter.drawImage(0, 0, fill);
    }
    return image;
}

// Gives other drawing code an outline in the figure font, ready to be filled, without letting it
// see the family name. The caller sets pen and brush.
QPainterPath letters(const QString& text, const QRectF& box) {
    return textPath(text, s_figureFamily, QFont::Bold, box);
}

QImage inscription(int width, int height, const QString& text, QColor ink) {
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(textPath(text, s_chineseFamily, QFont::Bold,
                              QRectF(width * 0.1, height * 0.15, width * 0.8, height * 0.7)));
    return image;
}

QImage cornerMarks(int side, QColor colour, int pen) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap));
    // Half the pen plus one pixel keeps the whole stroke inside the picture: with pen 2 the line
    // runs at 2 and covers 1 to 3.
    const qreal a = pen / 2.0 + 1;
    const qreal b = side - a;
    const qreal arm = side / 4.0;
    // Each row is one bracket, listed as arm end, corner, arm end, so a single polyline draws it
    // with a closed corner.
    const QPointF corners[4][3] = {
        {{a, a + arm}, {a, a}, {a + arm, a}},
        {{b - arm, a}, {b, a}, {b, a + arm}},
        {{b, b - arm}, {b, b}, {b - arm, b}},
        {{a + arm, b}, {a, b}, {a, b - arm}},
    };
    for (const auto& c : corners)
        painter.drawPolyline(c, 3);
    return image;
}

QImage outline(int side, QColor colour, int pen) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, pen));
    // With pen 2 the line is centred at 1.5 and covers 0.5 to 2.5, so none of it is lost at the
    // edge. No brush is set, and the inside stays transparent.
    const qreal a = pen / 2.0 + 0.5;
    painter.drawRect(QRectF(a, a, side - 2 * a, side - 2 * a));
    return image;
}

QImage targetRing(int side, QColor colour) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, side / 14.0));
    painter.setBrush(Qt::NoBrush);
    // The inset has to exceed half the pen, side / 28, for the ring to stay whole; 0.08 of the
    // side leaves about 0.04 to spare.
    const qreal inset = side * 0.08;
    painter.drawEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.12, side * 0.12);
    return image;
}

QImage footShadow(int side) {
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF foot(side * 0.12, side * 0.78, side * 0.76, side * 0.2);
    QRadialGradient soft(foot.center(), foot.width() / 2);
    soft.setColorAt(0, QColor(0, 0, 0, 110));
    soft.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.save();
    painter.translate(foot.center());
    painter.scale(1.0, foot.height() / foot.width());
    painter.drawEllipse(QPointF(0, 0), foot.width() / 2, foot.width() / 2);
    painter.restore();
    return image;
}

QImage portrait(int side, int number) {
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ground = QColor::fromHsv((number * 67 + 20) % 360, 90, 215);
    painter.fillRect(image.rect(), ground);
    static const QColor skins[] = {QColor(240, 206, 176), QColor(212, 160, 120),
                                   QColor(170, 118, 84), QColor(248, 220, 196)};
    static const QColor hairs[] = {QColor(40, 30, 24), QColor(120, 70, 30), QColor(200, 170, 90),
                                   QColor(90, 90, 96), QColor(150, 40, 30)};
    // Uses the same step as the ground but starts 180 degrees away, so shirt and ground have
    // opposite hues: 200 and 20 for number 0, 267 and 87 for number 1.
    const QColor shirt = QColor::fromHsv((number * 67 + 200) % 360, 150, 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shirt);
    // The ellipse reaches down to 1.3 times the side; the picture's edge cuts it off, and what
    // remains looks like shoulders.
    painter.drawEllipse(QRectF(side * 0.12, side * 0.7, side * 0.76, side * 0.6));
    // Skin repeats after 4 numbers and hair after 5, so the pair repeats only after 20.
    painter.setBrush(skins[number % 4]);
    painter.drawEllipse(QRectF(side * 0.3, side * 0.22, side * 0.4, side * 0.46));
    painter.setBrush(hairs[number % 5]);
    QPainterPath hair;
    hair.moveTo(side * 0.28, side * 0.42);
    // The first curve goes over the crown to the right temple, and the second comes back along the
    // forehead to close the shape. Its first control point takes one of three heights by number,
    // which varies the fringe.
    hair.cubicTo(side * 0.26, side * 0.1, side * 0.74, side * 0.1, side * 0.72, side * 0.42);
    hair.cubicTo(side * 0.66, side * (0.26 + 0.02 * (number % 3)), side * 0.4, side * 0.3,
                 side * 0.28, side * 0.42);
    painter.drawPath(hair);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QPointF(side * 0.42, side * 0.46), side * 0.03, side * 0.03);
    painter.drawEllipse(QPointF(side * 0.58, side * 0.46), side * 0.03, side * 0.03);
    painter.setPen(QPen(QColor(140, 60, 50), side / 32.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(side * 0.43, side * 0.5, side * 0.14, side * 0.1), 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    const QRectF badge(side * 0.68, side * 0.02, side * 0.3, side * 0.24);
    painter.drawRoundedRect(badge, 3, 3);
    painter.setBrush(QColor(20, 20, 20));
    // The digits are fitted into what is left after 3 pixels on each side. The plate is 0.24 of
    // the side high, so the side must be above 25 for any height to remain.
    painter.drawPath(textPath(QString::number(number), s_figureFamily, QFont::Bold,
                              badge.adjusted(3, 3, -3, -3)));
    return image;
}

QImage chatFace(int side, int number) {
    // Drawn without smoothing, in the exact colours of the GIF palette.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor face(250, 200, 40), shade(230, 150, 20), ink(20, 20, 20);
    painter.setPen(shade);
    painter.setBrush(face);
    // Without smoothing, Qt's one-pixel pen adds a pixel to the rectangle's size: at side 24 the
    // face covers 1 to 22 and leaves one white pixel all round.
    painter.drawEllipse(QRect(1, 1, side - 3, side - 3));
    painter.setPen(ink);
    painter.setBrush(ink);
    const int eyeY = side * 9 / 24;
    // Positions are whole 24ths of the side, rounded down, so at side 24 the eyes are at 8 and 15
    // and everything falls on whole pixels.
    const int lx = side * 8 / 24, rx = side * 15 / 24;
    const bool wink = number % 4 == 2;
    painter.drawRect(lx, eyeY, 1, 2);
    if (wink)
        painter.drawLine(rx - 1, eyeY + 1, rx + 2, eyeY + 1);
    else
        painter.drawRect(rx, eyeY, 1, 2);
    const QRect mouth(side * 7 / 24, side * 12 / 24, side * 10 / 24, side * 7 / 24);
    painter.setBrush(Qt::NoBrush);
    // The expression repeats every four numbers, so 4 to 7 are the faces of 0 to 3 with cheeks
    // added below.
    switch (number % 4) {
    case 0:
        painter.drawArc(mouth, 200 * 16, 140 * 16);
        break; // smile
    case 1:
        // From 20 to 160 degrees the arc is the top of the ellipse, hence a frown. It is moved
        // down by a sixth of the side, 4 pixels at 24, to sit where the smile would be.
        painter.drawArc(mouth.translated(0, side / 6), 20 * 16, 140 * 16);
        break; // frown
    case 2:
        painter.drawArc(mouth, 200 * 16, 140 * 16);
        break; // wink
    default:
        painter.setBrush(ink);
        painter.drawEllipse(mouth.adjusted(2, 1, -2, 0));
        break;
    }
    if (number >= 4) { // cheeks for the second group
        painter.setPen(shade);
        painter.setBrush(shade);
        painter.drawEllipse(QRect(side * 4 / 24, side * 13 / 24, 2, 2));
        painter.drawEllipse(QRect(side * 18 / 24, side * 13 / 24, 2, 2));
    }
    return image;
}

// State 1 is the same face 12 percent lighter, state 2 has its shading turned upside down, and any
// other state is plain. `tone` must be 0 to 3, as it indexes both tables unchecked.
QImage buttonGround(int width, int height, int tone, int state) {
    static const QColor tops[] = {QColor(70, 92, 126), QColor(246, 246, 240), QColor(250, 238, 206),
                                  QColor(228, 228, 228)};
    static const QColor bottoms[] = {QColor(40, 56, 84), QColor(206, 212, 220),
                                     QColor(226, 200, 150), QColor(206, 206, 206)};
    QColor top = tops[tone], bottom = bottoms[tone];
    if (state == 1) {
        top = top.lighter(112);
        bottom = bottom.lighter(112);
    } else if (state == 2) {
        std::swap(top, bottom);
    }
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // The border is taken from `bottom` after the state was applied, so it changes with the state
    // too. The half-pixel offset below puts the one-pixel line exactly on the outermost pixels.
    painter.setPen(QPen(bottom.darker(150), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    return image;
}

QImage resultPlate(int width, int height, const QString& word, QColor colour) {
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), 2));
    painter.setBrush(colour);
    // Inset by half of the 2 pixel pen, the border reaches the picture's edge without being cut.
    painter.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QPainterPath raw = rawText(word, s_figureFamily, QFont::Bold);
    painter.drawPath(fitInto(raw.boundingRect(),
                             QRectF(width * 0.12, height * 0.22, width * 0.76, height * 0.56))
                         .map(raw));
    return image;
}

QImage labelledStrip(const QStringList& labels, int faceWidth, int height) {
    QImage image(faceWidth * int(labels.size()), height, QImage::Format_RGB32);
    // The faces have rounded, transparent corners, and this colour shows through them. It is the
    // same as tone 10 of groundOf().
    image.fill(QColor(226, 234, 222));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Short labels keep a readable height instead of filling the face, and
    // every label of a strip is drawn at the size the longest one fits at.
    QList<QPainterPath> texts;
    qreal scale = 0;
    // The first pass only measures. All outlines are made at the same font size, so the smallest
    // scale found here suits every label and gives them letters of equal size.
    for (const QString& label : labels) {
        texts << rawText(label, s_figureFamily, QFont::Bold);
        // Leaves 8 pixels at the sides and 28 percent above and below: a face of 100 by 40 gives
        // the text 84 by 17.6.
        const QRectF box = QRectF(0, 0, faceWidth, height).adjusted(8, height * 0.28, -8, -height * 0.28);
        const QRectF bounds = texts.last().boundingRect();
        if (bounds.isEmpty())
            continue;
        const qreal fits = std::min(box.width() / bounds.width(), box.height() / bounds.height());
        // Zero means that no label has been measured yet; labels without ink are passed over and
        // do not affect the scale.
        scale = scale == 0 ? fits : std::min(scale, fits);
    }
    for (int i = 0; i < labels.size(); ++i) {
        const QRect face(i * faceWidth, 0, faceWidth, height);
        painter.drawImage(face.topLeft(), buttonGround(faceWidth, height, 2, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 40, 10));
        const QRectF bounds = texts[i].boundingRect();
        QTransform t;
        // Centres the label as fitInto() does, but with the common scale. The centre is taken from
        // a QRectF because QRect rounds it to a whole pixel: for a width of 100 it would give 49
        // instead of 50.
        t.translate(QRectF(face).center().x(), QRectF(face).center().y());
        t.scale(scale, scale);
        t.translate(-bounds.center().x(), -bounds.center().y());
        painter.drawPath(t.map(texts[i]));
    }
    return image;
}

} // namespace placeholder
