/*
 * Draws the set's small button and list pictures as vector shapes and returns them as images. A
 * drawing works in a square of 24 units; drawn() hands it a transparent picture and a painter
 * scaled to the wanted side, and finished() turns the result grey when the button is disabled.
 * Strips and sheets go through iconSheet() instead, which runs a drawing for each cell and copies
 * the pixels onto an opaque key colour. Letters and game pieces come from GamePictures, so
 * loadFonts() has to succeed before a picture containing them is asked for.
 */
#include "tools/resgen/ButtonPictures.h"

#include "tools/resgen/GamePictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>

namespace placeholder {
namespace {

// Shapes are drawn on a grid of 24 units, scaled to the picture's side.
constexpr qreal kGrid = 24.0;

// Ink that reads on the light and on the dark button skins: a strong fill
// inside a dark rim.
const QColor kArrow(36, 120, 220);
const QColor kRim(14, 32, 70);
const QColor kGold(240, 180, 30);
const QColor kGoldRim(130, 80, 10);

using Drawing = std::function<void(QPainter&)>;

// Runs `draw` before it returns, so a lambda passed in may hold references to the caller's locals.
// The scale applies to pen widths as well as positions: at side 48 one unit is two pixels and a
// 1.2 pen comes out 2.4 pixels wide.
QImage drawn(int side, const Drawing& draw) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(side / kGrid, side / kGrid);
    draw(painter);
    return image;
}

// The disabled form: the same shape, flat grey and faded, so that a button
// that cannot be pressed looks it on every skin.
QImage greyed(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        // Format_ARGB32 keeps colours independent of alpha, so grey and alpha can be rewritten
        // separately below. A premultiplied format would need the grey scaled by the alpha as
        // well.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Brightness is squeezed into 120 to 205: black gives 120 and white 120 + 255 / 3 =
            // 205, so rim and fill can still be told apart. Alpha is halved, 255 becoming 127, and
            // clear pixels stay clear.
            const int grey = 120 + qGray(p) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 5 / 10);
        }
    }
    return image;
}

QImage finished(QImage image, bool enabled) {
    return enabled ? image : greyed(std::move(image));
}

// The rim's pen is centred on the path, so half of `pen` lies outside the shape. Shapes near the
// edge of the 24 units need that much room or their rim is cut off.
void fillRimmed(QPainter& p, const QPainterPath& path, QColor fill, QColor rim, qreal pen = 1.2) {
    p.setPen(QPen(rim, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// A triangle whose tip is at `tipX`, pointing left (`dir` -1) or right (+1).
QPainterPath triangle(qreal tipX, qreal dir, qreal length = 9, qreal half = 6.5) {
    // The base lies `length` behind the tip, against `dir`, and the triangle is centred on row 12.
    // A tip at 8.5 with dir -1 and length 10 puts the base at 18.5, between rows 5.5 and 18.5.
    QPainterPath path;
    path.moveTo(tipX, 12);
    path.lineTo(tipX - dir * length, 12 - half);
    path.lineTo(tipX - dir * length, 12 + half);
    path.closeSubpath();
    return path;
}

// `left` is the bar's left edge, not its middle. The default `half` equals that of triangle(), so
// a bar and a triangle side by side have the same height.
QPainterPath bar(qreal left, qreal width = 2.6, qreal half = 6.5) {
    QPainterPath path;
    path.addRect(QRectF(left, 12 - half, width, 2 * half));
    return path;
}

// The head takes the last 6 units before `toX`, so `toX` has to be more than 6 beyond `fromX`.
// From 3 to 17 the shaft covers 3 to 11 and the head 11 to 17.
QPainterPath arrowShaft(qreal fromX, qreal toX) {
    QPainterPath path;
    path.moveTo(fromX, 10);
    path.lineTo(toX - 6, 10);
    path.lineTo(toX - 6, 6);
    path.lineTo(toX, 12);
    path.lineTo(toX - 6, 18);
    path.lineTo(toX - 6, 14);
    path.lineTo(fromX, 14);
    path.closeSubpath();
    return path;
}

// A circle of arrows, opening at the top right, for playing again.
QPainterPath replayArrow() {
    QPainterPath ring;
    // Angles run anticlockwise in degrees from three o'clock, so the arc goes from 60 to 340 and
    // leaves 80 degrees open. Without arcMoveTo() the arc would be joined by a line to the path's
    // starting point at 0, 0.
    ring.arcMoveTo(QRectF(4, 4, 16, 16), 60);
    ring.arcTo(QRectF(4, 4, 16, 16), 60, 280);
    QPainterPathStroker stroker;
    stroker.setWidth(3.2);
    stroker.setCapStyle(Qt::FlatCap);
    // The arc is only a line; the stroker turns it into a closed band 3.2 wide that can be filled,
    // rimmed and united with the head. Flat caps keep the band's ends from reaching into the gap.
    QPainterPath path = stroker.createStroke(ring);
    QPainterPath head;
    // The head sits over the arc's 60 degree end, which lies at about 16, 5.1.
    head.moveTo(13.2, 1.4);
    head.lineTo(20.6, 5.2);
    head.lineTo(14.2, 10.4);
    head.closeSubpath();
    return path.united(head);
}

// The position in this table is the list index used by directionIcon(), so entries must keep their
// order. Parts are united before drawing so that overlapping ones share a single rim: the two
// triangles of "back five" cover 3 to 12 and 11.5 to 20.5 and would otherwise show a line where
// they meet.
const Drawing kDirections[] = {
    [](QPainter& p) { fillRimmed(p, bar(4.5).united(triangle(8.5, -1, 10)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, triangle(3, -1).united(triangle(11.5, -1)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, triangle(7, -1, 10), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, triangle(17, 1, 10), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, triangle(21, 1).united(triangle(12.5, 1)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, bar(16.9).united(triangle(15.5, 1, 10)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, arrowShaft(3, 17).united(bar(18.5, 2.4, 7.5)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, bar(6.5, 4).united(bar(13.5, 4)), kArrow, kRim); },
    [](QPainter& p) { fillRimmed(p, replayArrow(), kArrow, kRim, 1.0); },
};

// A Go stone as the tools show it: flat, with a rim that parts it from any ground.
void toolStone(QPainter& p, const QRectF& box, bool black) {
    p.setPen(QPen(black ? QColor(200, 200, 200) : QColor(40, 40, 40), 1.1));
    p.setBrush(black ? QColor(24, 24, 26) : QColor(250, 250, 246));
    p.drawEllipse(box);
}

// A small green plus in the lower right corner: "add".
void plusBadge(QPainter& p) {
    p.setPen(QPen(QColor(10, 70, 20), 1.0));
    p.setBrush(QColor(60, 190, 80));
    // simplified() merges the two bars into one cross. Left as they are, the path's odd-even fill
    // would leave a hole where they overlap, and the pen would draw their edges through the
    // middle.
    QPainterPath plus;
    plus.addRect(QRectF(17, 13, 2.6, 10));
    plus.addRect(QRectF(13.3, 16.7, 10, 2.6));
    p.drawPath(plus.simplified());
}

void letterTag(QPainter& p, const QString& text) {
    p.setPen(QPen(kRim, 1.0));
    p.setBrush(QColor(255, 250, 225));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 30, 30));
    // letters() fits the text into the box while keeping its shape, so a longer text such as "VS"
    // comes out smaller instead of spilling over the tag.
    p.drawPath(letters(text, QRectF(7, 6, 10, 12)));
}

// The tool bar as a strip under a board, with a chevron up (show) or down (hide).
void toolBar(QPainter& p, bool show) {
    fillRimmed(p, [] {
        QPainterPath strip;
        strip.addRoundedRect(QRectF(2.5, 15, 19, 6.5), 1.5, 1.5);
        return strip;
    }(), QColor(200, 210, 225), kRim, 1.0);
    QPainterPath chevron;
    // Rows count downwards, so the chevron points up when its tip has the smaller value: 3.5
    // against 10.5 to show, 11.5 against 4.5 to hide. Both stay above the strip, which starts at
    // 15.
    const qreal tip = show ? 3.5 : 11.5;
    const qreal foot = show ? 10.5 : 4.5;
    chevron.moveTo(6, foot);
    chevron.lineTo(12, tip);
    chevron.lineTo(18, foot);
    p.setPen(QPen(kArrow, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush left by fillRimmed() has to go, or the open chevron would be filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

void coordinates(QPainter& p) {
    p.setPen(QPen(QColor(120, 80, 30), 1.0));
    p.setBrush(QColor(230, 190, 120));
    p.drawRect(QRectF(8.5, 8.5, 13, 13));
    p.setPen(QPen(QColor(40, 30, 20), 0.9));
    // Gives lines at 11.5, 15.5 and 19.5 in both directions. The board leaves the top and left
    // margins free for the letter and the digit drawn below.
    for (qreal at = 11.5; at < 21; at += 4) {
        p.drawLine(QPointF(at, 8.5), QPointF(at, 21.5));
        p.drawLine(QPointF(8.5, at), QPointF(21.5, at));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kRim);
    p.drawPath(letters(QStringLiteral("A"), QRectF(8.5, 0.5, 7, 7)));
    p.drawPath(letters(QStringLiteral("1"), QRectF(0.5, 8.5, 7, 7)));
}

void fullScreen(QPainter& p) {
    p.setPen(QPen(kRim, 1.0));
    p.setBrush(QColor(200, 215, 235));
    p.drawRect(QRectF(6.5, 6.5, 11, 11));
    QPainterPath corners;
    static const QPointF tips[] = {{1, 1}, {23, 1}, {1, 23}, {23, 23}};
    for (const QPointF& tip : tips) {
        const qreal x = tip.x(), y = tip.y();
        // `dx` and `dy` point from the corner towards the middle, so one set of offsets serves for
        // all four arrows. At 1, 1 the first edge runs to 8, 1; at 23, 1 it is mirrored and runs
        // to 16, 1.
        const qreal dx = x < 12 ? 1 : -1;
        const qreal dy = y < 12 ? 1 : -1;
        corners.moveTo(x, y);
        corners.lineTo(x + dx * 7, y);
        corners.lineTo(x + dx * 4.6, y + dy * 2.4);
        corners.lineTo(x + dx * 7.4, y + dy * 5.2);
        corners.lineTo(x + dx * 5.2, y + dy * 7.4);
        corners.lineTo(x + dx * 2.4, y + dy * 4.6);
        corners.lineTo(x, y + dy * 7);
        corners.closeSubpath();
    }
    fillRimmed(p, corners, kArrow, kRim, 0.9);
}

// Expects `piece` larger than it will appear: toolDrawing() renders it at four times the side, and
// the painter's smooth transform shrinks it. At side 24 a piece of 96 pixels ends up 19 pixels
// wide, with the badge over its corner.
void pieceIcon(QPainter& p, const QImage& piece) {
    p.drawImage(QRectF(0.5, 0.5, 19, 19), piece);
    plusBadge(p);
}

// Cases that share a drawing tell themselves apart by comparing `index` again inside it, so
// renumbering a case means changing that comparison too.
QImage toolDrawing(int side, int index) {
    switch (index) {
    case 0:
    case 1:
        return drawn(side, [=](QPainter& p) { toolBar(p, index == 0); });
    case 2:
        return drawn(side, coordinates);
    case 3:
        return drawn(side, fullScreen);
    case 4:
    case 5:
        return drawn(side, [=](QPainter& p) {
            toolStone(p, QRectF(2, 2, 16, 16), index == 4);
            plusBadge(p);
        });
    case 6:
        return drawn(side, [](QPainter& p) { letterTag(p, QStringLiteral("A")); });
    case 7:
        return drawn(side, [](QPainter& p) { letterTag(p, QStringLiteral("1")); });
    case 8:
        return drawn(side, [](QPainter& p) {
            toolStone(p, QRectF(1.5, 3, 13, 13), true);
            toolStone(p, QRectF(9.5, 8, 13, 13), false);
        });
    case 9:
    case 10: {
        const QImage piece =
            chinesePiece(4 * side, index == 9 ? QStringLiteral("帥") : QStringLiteral("將"),
                         index == 9, 0);
        return drawn(side, [&](QPainter& p) { pieceIcon(p, piece); });
    }
    // Takes 11, the white king, and every other index not named above, which gets the black king.
    default: {
        const QImage piece = chessFigure(4 * side, 0, index == 11, false, 0);
        return drawn(side, [&](QPainter& p) { pieceIcon(p, piece); });
    }
    }
}

void smiley(QPainter& p) {
    p.setPen(QPen(QColor(150, 90, 0), 1.1));
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QRectF(7.5, 7.5, 2.6, 3.4));
    p.drawEllipse(QRectF(13.9, 7.5, 2.6, 3.4));
    p.setPen(QPen(QColor(40, 30, 10), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock. From 200 to 340
    // the arc passes through 270, the bottom, which makes it a smile.
    p.drawArc(QRectF(6.5, 7, 11, 10), 200 * 16, 140 * 16);
}

void star(QPainter& p) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer radius 10.5 and the inner
        // 4.6, beginning with an outer one straight up at 12, 2.3.
        const qreal radius = i % 2 ? 4.6 : 10.5;
        const qreal angle = M_PI / 2 + i * M_PI / 5;
        // The sine is subtracted because rows count downwards. The centre is at 12.8 rather than
        // 12 because the lower points reach less far down than the top one reaches up; the star
        // then spans about 2.3 to 21.3.
        const QPointF at(12 + radius * std::cos(angle), 12.8 - radius * std::sin(angle));
        i ? path.lineTo(at) : path.moveTo(at);
    }
    path.closeSubpath();
    fillRimmed(p, path, QColor(255, 150, 30), QColor(140, 50, 0), 1.1);
}

void information(QPainter& p) {
    p.setPen(QPen(kRim, 1.1));
    p.setBrush(kArrow);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(10.4, 5.2, 3.2, 3.2));
    p.drawRoundedRect(QRectF(10.5, 10, 3, 8.5), 1, 1);
}

void coins(QPainter& p) {
    // The pile is drawn from the bottom up, each coin 4 units above the last and covering part of
    // it. The order matters, since only the last coin, lighter than the rest, shows its whole
    // face.
    for (int i = 0; i < 4; ++i) {
        const QRectF coin(4, 15.5 - 4 * i, 16, 6.5);
        p.setPen(QPen(kGoldRim, 1.0));
        p.setBrush(i == 3 ? kGold.lighter(115) : kGold);
        p.drawEllipse(coin);
    }
}

} // namespace

// An index past the end starts over: 9 gives the picture for 0. It must not be negative, as the
// remainder would then be negative too.
QImage directionIcon(int side, int index, bool enabled) {
    return finished(drawn(side, kDirections[index % int(std::size(kDirections))]), enabled);
}

QImage toolIcon(int side, int index, bool enabled) {
    return finished(toolDrawing(side, index), enabled);
}

QImage buttonIcon(int side, int index, bool enabled) {
    // Lists only the indexes that have a picture, each with its drawing. To give another index a
    // picture, add a pair here.
    static const std::pair<int, Drawing> shown[] = {
        {2, smiley}, {10, star}, {11, information}, {12, coins}};
    for (const auto& [at, drawing] : shown)
        if (at == index)
            return finished(drawn(side, drawing), enabled);
    // An index without a drawing gets a fully transparent picture of the same size, whatever
    // `enabled` says, so a caller still receives an image it can place.
    QImage plain(side, side, QImage::Format_ARGB32);
    plain.fill(Qt::transparent);
    return plain;
}

QImage betDecoration(int side, int index) {
    switch (index) {
    case 0:
        return drawn(side, coins);
    case 1:
        return drawn(side, [](QPainter& p) {
            coins(p);
            plusBadge(p);
        });
    default:
        return drawn(side, [](QPainter& p) { letterTag(p, QStringLiteral("VS")); });
    }
}

// The ring and the stone leave a clear gap between them: the ring's inner edge is at radius 10.5 -
// 1.2 = 9.3 and the stone's rim ends at 8.55. The stone has the same size and place whether chosen
// or not.
QImage betSide(int side, bool black, bool chosen) {
    return drawn(side, [=](QPainter& p) {
        if (chosen) {
            p.setPen(QPen(QColor(40, 170, 60), 2.4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
        }
        toolStone(p, QRectF(4, 4, 16, 16), black);
    });
}

namespace {

void padlock(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 100), 2.6));
    p.setBrush(Qt::NoBrush);
    // The upper half of an ellipse centred on 12, 9, ending at 7, 9 and 17, 9. The two lines carry
    // the bow down to row 11, where the body, drawn last, covers their ends.
    p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(7, 9), QPointF(7, 11));
    p.drawLine(QPointF(17, 9), QPointF(17, 11));
    fillRimmed(p, [] {
        QPainterPath body;
        body.addRoundedRect(QRectF(4.5, 11, 15, 10.5), 1.5, 1.5);
        return body;
    }(), kGold, kGoldRim, 1.2);
}

void blackboard(QPainter& p) {
    p.setPen(QPen(QColor(120, 70, 20), 1.6));
    p.setBrush(QColor(30, 110, 60));
    p.drawRect(QRectF(2, 3, 20, 14));
    p.drawLine(QPointF(7, 17), QPointF(5, 22));
    p.drawLine(QPointF(17, 17), QPointF(19, 22));
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(QPointF(5, 8), QPointF(13, 8));
    p.drawLine(QPointF(5, 12), QPointF(17, 12));
}

void screen(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 50), 1.4));
    p.drawLine(QPointF(12, 7), QPointF(7, 1.5));
    p.drawLine(QPointF(12, 7), QPointF(17, 1.5));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(2, 7, 20, 14), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 190, 250));
    p.drawRect(QRectF(4.5, 9.5, 15, 9));
}

void coin(QPainter& p, bool open) {
    p.setPen(QPen(kGoldRim, 1.2));
    p.setBrush(open ? kGold : QColor(180, 170, 150));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(open ? kGoldRim : QColor(90, 90, 90));
    p.drawPath(letters(QStringLiteral("$"), QRectF(8, 6, 8, 12)));
    // The stroke goes on after the sign so that it crosses out the whole coin.
    if (!open) {
        p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
    }
}

void shield(QPainter& p) {
    QPainterPath path;
    path.moveTo(12, 2);
    path.lineTo(21, 5);
    path.cubicTo(21, 14, 17, 19, 12, 22);
    path.cubicTo(7, 19, 3, 14, 3, 5);
    path.closeSubpath();
    fillRimmed(p, path, QColor(200, 40, 40), QColor(90, 10, 10), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(letters(QStringLiteral("M"), QRectF(7.5, 7, 9, 8)));
}

void speaker(QPainter& p, bool on) {
    QPainterPath body;
    body.moveTo(2.5, 9);
    body.lineTo(7, 9);
    body.lineTo(13, 3.5);
    body.lineTo(13, 20.5);
    body.lineTo(7, 15);
    body.lineTo(2.5, 15);
    body.closeSubpath();
    fillRimmed(p, body, QColor(70, 80, 100), QColor(20, 24, 36), 1.0);
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(QPen(QColor(30, 150, 60), 1.8, Qt::SolidLine, Qt::RoundCap));
        // Both arcs run from 50 degrees below to 50 degrees above three o'clock, so the waves open
        // away from the speaker's mouth at 13.
        p.drawArc(QRectF(9, 7, 10, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 3.5, 16, 17), -50 * 16, 100 * 16);
    } else {
        p.setPen(QPen(QColor(210, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 8.5), QPointF(21.5, 15.5));
        p.drawLine(QPointF(21.5, 8.5), QPointF(15.5, 15.5));
    }
}

void goStones(QPainter& p) {
    toolStone(p, QRectF(1.5, 5, 12, 12), true);
    toolStone(p, QRectF(10.5, 7, 12, 12), false);
}

void chineseChessPiece(QPainter& p) {
    p.setPen(QPen(QColor(170, 20, 20), 1.6));
    p.setBrush(QColor(245, 220, 170));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(QColor(170, 20, 20), 1.2));
    p.drawEllipse(QRectF(6, 6, 12, 12));
}

void pawn(QPainter& p) {
    QPainterPath figure;
    figure.addEllipse(QRectF(8, 2, 8, 8));
    figure.moveTo(9.5, 9);
    figure.lineTo(14.5, 9);
    figure.lineTo(17, 18);
    figure.lineTo(7, 18);
    figure.closeSubpath();
    figure.addRoundedRect(QRectF(4.5, 17.5, 15, 4.5), 1.5, 1.5);
    // Head, body and foot overlap on purpose: the head ends at 10 and the body begins at 9.
    // simplified() joins them into one outline, so the rim runs round the figure and not across
    // it.
    fillRimmed(p, figure.simplified(), QColor(40, 40, 44), QColor(10, 10, 10), 1.0);
}

// The position is the icon's number in the strip, so entries must keep their order. Entry 8 draws
// nothing and only holds its place, leaving a cell of plain key colour.
const Drawing kRoomIcons[] = {
    padlock, blackboard, screen, [](QPainter& p) { coin(p, true); },
    [](QPainter& p) { coin(p, false); }, shield, [](QPainter& p) { speaker(p, true); },
    [](QPainter& p) { speaker(p, false); }, [](QPainter&) {}, goStones, chineseChessPiece, pawn,
};

} // namespace

namespace {

// An organisation's badge: a shield in a colour of its own with one of four
// marks, so that neighbouring numbers look different.
void badge(QPainter& p, int number) {
    QPainterPath shield;
    shield.moveTo(12, 2);
    shield.lineTo(21, 4.5);
    shield.cubicTo(21, 14, 17, 19.5, 12, 22);
    shield.cubicTo(7, 19.5, 3, 14, 3, 4.5);
    shield.closeSubpath();
    // The hue moves 47 degrees per number: 200 for 0, 247 for 1, 294 for 2. It comes round to the
    // same value only after 360 numbers, and the colour darkens by 20 after every 60. The
    // brightness stays in fromHsv()'s range for numbers 0 to 659.
    const QColor colour = QColor::fromHsv((number * 47 + 200) % 360, 170, 200 - (number / 60) * 20);
    fillRimmed(p, shield, colour, colour.darker(220), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // The mark changes after every seven numbers: 0 to 6 have a disc, 7 to 13 an upright bar, 14
    // to 20 a level bar and 21 to 27 a diamond. Within a group the hue alone sets badges apart.
    switch ((number / 7) % 4) {
    case 0:
        p.drawEllipse(QRectF(8.5, 7.5, 7, 7));
        break;
    case 1:
        p.drawRect(QRectF(10.5, 5, 3, 13));
        break;
    case 2:
        p.drawRect(QRectF(6, 9.5, 12, 3));
        break;
    default:
        p.drawPolygon(QPolygonF({QPointF(12, 5.5), QPointF(17, 11), QPointF(12, 16.5),
                                 QPointF(7, 11)}));
        break;
    }
}

// Icons of `side` pixels in rows of `columns` on the colour of each icon's
// bottom-left pixel, which the client draws transparent. Edges are laid over
// white, where the lists show them, and the faintest are left to the key so
// that no pink seam is drawn.
QImage iconSheet(int side, int columns, int count, const std::function<void(QPainter&, int)>& draw) {
    const QRgb key = qRgb(255, 0, 255);
    // Rows are rounded up: 5 icons in 4 columns make (5 + 3) / 4 = 2 rows, and unused cells keep
    // the key colour. `columns` must be at least 1.
    QImage sheet(side * columns, side * ((count + columns - 1) / columns), QImage::Format_RGB32);
    sheet.fill(key);
    for (int i = 0; i < count; ++i) {
        const QImage icon = drawn(side, [&](QPainter& p) {
            // Shrinks the drawing within its cell. At side 24 it covers 1 to 23 across and 0 to 23
            // down, so the left column and bottom row, and with them the corner that holds the
            // key, stay free.
            p.translate(1, 0);
            p.scale((side - 2.0) / side, (side - 1.0) / side);
            draw(p, i);
        });
        const QPoint at(i % columns * side, i / columns * side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QColor c = icon.pixelColor(x, y);
                const int a = c.alpha();
                // Skipped pixels keep the key colour. The bottom-left one is skipped whatever was
                // drawn there, because it tells the client which colour is transparent.
                if (a < 96 || (x == 0 && y == side - 1))
                    continue;
                // Blends a channel with white by the pixel's alpha, as the sheet has no alpha of
                // its own. Black at alpha 128 becomes 255 * 127 / 255 = 127, and an opaque pixel
                // keeps its value.
                const auto over = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
                sheet.setPixel(at.x() + x, at.y() + y,
                               qRgb(over(c.red()), over(c.green()), over(c.blue())));
            }
    }
    return sheet;
}

// A stroke in its colour inside a darker rim, so that it reads on any skin.
void rimmedStroke(QPainter& p, const QPainterPath& path, QColor ink, qreal width) {
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice. The first pen is 2 units wider, so 1 unit of dark shows on
    // either side of the coloured stroke.
    p.setPen(QPen(ink.darker(220), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void tick(QPainter& p, QColor ink) {
    QPainterPath path;
    path.moveTo(4, 13);
    path.lineTo(9.5, 18.5);
    path.lineTo(20, 6);
    rimmedStroke(p, path, ink, 3.5);
}

void cross(QPainter& p, QColor ink) {
    QPainterPath path;
    // Both arms belong to one path, so both dark strokes are down before any colour. Drawn one
    // after the other, the second arm's rim would cut across the first.
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    rimmedStroke(p, path, ink, 3.5);
}

} // namespace

QImage confirmStrip(int side) {
    const QColor disabled(150, 150, 150);
    // Even cells are enabled and odd ones disabled; the first two are ticks and the last two
    // crosses. The disabled look is a plain grey ink here, without the fading of greyed().
    return iconSheet(side, 4, 4, [&](QPainter& p, int i) {
        const bool enabled = i % 2 == 0;
        if (i < 2)
            tick(p, enabled ? QColor(40, 160, 60) : disabled);
        else
            cross(p, enabled ? QColor(210, 50, 40) : disabled);
    });
}

// All icons stand in one row, as `count` is also the number of columns, and it must therefore be
// at least 1. Numbers beyond the table draw nothing and give cells of key colour.
QImage roomIconStrip(int side, int count) {
    return iconSheet(side, count, count, [](QPainter& p, int i) {
        if (i < int(std::size(kRoomIcons)))
            kRoomIcons[i](p);
    });
}

// Badges are numbered row by row from 0. The last number, columns * rows - 1, should stay below
// 660, where badge() runs out of brightness.
QImage userTypeSheet(int side, int columns, int rows) {
    return iconSheet(side, columns, columns * rows, badge);
}

} // namespace placeholder
