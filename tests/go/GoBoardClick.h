// A left click on a point of a Go board, as the mouse gives it.
#pragma once

#include "go/CZQBoardPaintBox.h"
#include "go/CZQGoShowLayerCtrl.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

inline void click_GoPoint(TZQGoShowLayerCtrl& show, int x, int y) {
    QWidget* layer = show.ctl_codlayer;
    const QPointF at = show.get_CellRect(x, y).center();
    const QPointF global = layer->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(layer, &press);
    QApplication::sendEvent(layer, &release);
}
