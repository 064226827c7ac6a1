/*
 * Paints the four tool pictures as vector shapes, so that one set of coordinates serves any size.
 * make() passes each shape function to drawn(), which prepares a transparent pixmap and a painter
 * scaled to the 24-unit grid. Qt needs its GUI application object to exist before pixmaps are
 * made.
 */
#include "client/CZQHallToolPictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>

namespace {

// Shapes are drawn on a grid of 24 units; light fills in dark rims read on
// the column's dark buttons.
constexpr qreal Grid = 24.0;
const QColor Rim(14, 32, 70);

QPixmap drawn(int side, const std::function<void(QPainter&)>& draw) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // At side 48 the factor is 2, so pen widths grow too: 1.2 units become 2.4 pixels.
    painter.scale(side / Grid, side / Grid);
    draw(painter);
    return picture;
}

void help(QPainter& p) {
    p.setPen(QPen(Rim, 1.2));
    p.setBrush(QColor(70, 150, 240));
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    QFont font;
    // In grid units as well: 17 becomes 34 pixels at side 48.
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 21, 21), Qt::AlignCenter, QStringLiteral("?"));
}

void settings(QPainter& p) {
    // Eight teeth: each a flat top at the outer radius between two flanks.
    QPainterPath gear;
    constexpr int Teeth = 8;
    for (int k = 0; k < Teeth; ++k) {
        // Teeth stand 0.785 radians apart and are 0.72 wide at radius 8, which leaves a short
        // valley of about 0.065 between neighbours.
        const qreal centre = k * 2 * M_PI / Teeth;
        const std::pair<qreal, qreal> corners[] = {
            {centre - 0.36, 8.0}, {centre - 0.2, 11.0}, {centre + 0.2, 11.0}, {centre + 0.36, 8.0}};
        for (const auto& [angle, radius] : corners) {
            const QPointF at(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
            // The first corner must open the path, or it would start with a line from the origin.
            gear.elementCount() == 0 ? gear.moveTo(at) : gear.lineTo(at);
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(12, 12), 3.5, 3.5);
    p.setPen(QPen(Rim, 1.1));
    p.setBrush(QColor(200, 206, 216));
    p.drawPath(gear.subtracted(hole));
}

void tools(QPainter& p) {
    // A spanner lying across the picture.
    QPainterPath spanner;
    spanner.addEllipse(QPointF(7, 7), 6, 6);
    QPainterPath handle;
    handle.moveTo(8, 11);
    handle.lineTo(11, 8);
    handle.lineTo(22, 19);
    handle.lineTo(19, 22);
    handle.closeSubpath();
    QPainterPath jaw;
    // A wedge from the head's centre to the top left corner; cutting it out opens the spanner's
    // mouth.
    jaw.moveTo(7, 7);
    jaw.lineTo(3, 0);
    jaw.lineTo(0, 3);
    jaw.closeSubpath();
    jaw.addRect(QRectF(0, 0, 4.5, 4.5));
    p.setPen(QPen(Rim, 1.1));
    p.setBrush(QColor(250, 196, 60));
    // Uniting first gives one outline with no seam where handle meets head.
    p.drawPath(spanner.united(handle).subtracted(jaw));
}

void forum(QPainter& p) {
    const auto bubble = [&](const QRectF& box, const QPointF& tail, QColor fill) {
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        QPainterPath point;
        // The tail starts one unit inside the box so that the two shapes overlap and unite. The
        // first bubble's tail runs from (6.5, 11) and (11, 11) to its tip at (4, 16).
        point.moveTo(box.center().x() - 2, box.bottom() - 1);
        point.lineTo(tail);
        point.lineTo(box.center().x() + 2.5, box.bottom() - 1);
        point.closeSubpath();
        p.setPen(QPen(Rim, 1.1));
        p.setBrush(fill);
        p.drawPath(path.united(point));
    };
    bubble(QRectF(1.5, 2, 14, 10), QPointF(4, 16), QColor(250, 250, 245));
    // Drawn second, so it covers the first bubble's lower right corner.
    bubble(QRectF(8.5, 9, 14, 10), QPointF(19, 23), QColor(130, 210, 120));
}

} // namespace

std::array<QPixmap, 4> TZQHallToolPictures::make(int side) {
    return {drawn(side, help), drawn(side, settings), drawn(side, tools), drawn(side, forum)};
}
