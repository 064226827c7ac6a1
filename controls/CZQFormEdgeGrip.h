#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

// A thin see-through strip along an edge or in a corner of a caption-less
// window: dragging it resizes the window, as a sizeable frame would. The window
// system does the drag where it can; elsewhere the strip follows the mouse.
class TZQFormEdgeGrip : public QWidget {
public:
    TZQFormEdgeGrip(Qt::Edges edges, QWidget* window);

    Qt::Edges edges() const { return m_edges; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect resized(QPoint moved) const;

    Qt::Edges m_edges;
    bool m_dragging = false;
    QPoint m_pressAt;
    QRect m_startBounds;
};
