/*
 * Paints a tiled picture on a panel by filtering the panel's events and drawing ahead of its own
 * paint handler.
 */
#include "controls/CZQTiledBackground.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

TZQTiledBackground::TZQTiledBackground(QWidget* panel, const QPixmap& tile)
    : QObject(panel), m_panel(panel), m_tile(tile) {
    setObjectName(panel->objectName() + QStringLiteral("_Background"));
    panel->installEventFilter(this);
    panel->update();
}

void TZQTiledBackground::set_Tile(const QPixmap& tile) {
    m_tile = tile;
    m_panel->update();
}

bool TZQTiledBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel && event->type() == QEvent::Paint && !m_tile.isNull()) {
        QPainter painter(m_panel);
        painter.drawTiledPixmap(m_panel->rect(), m_tile);
    }
    // The event is passed on even after drawing, so that the panel still paints itself over the
    // tiles.
    return false;
}
