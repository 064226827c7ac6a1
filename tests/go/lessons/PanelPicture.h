#pragma once

#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <initializer_list>

// Whether `panel`, grabbed as shown, has `tile` tiled under it from its top-left
// corner at the given points (points its children leave bare).
inline bool shows_Tile(QWidget* panel, const QImage& tile, std::initializer_list<QPoint> at) {
    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage ground = tile.convertToFormat(QImage::Format_RGB32);
    if (shot.isNull() || ground.isNull())
        return false;
    for (const QPoint p : at)
        if (shot.pixel(p) != ground.pixel(p.x() % ground.width(), p.y() % ground.height()))
            return false;
    return true;
}
