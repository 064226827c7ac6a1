#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QPainter;

// The top layer of a board view: it draws what its paint hook draws and hands
// every mouse event of the board to the hooks its owner sets. Positions are in
// the layer's own pixels. Free of game types.
class TZQBoardPaintBox : public QWidget {
public:
    using MouseButtonHook =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveHook = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TZQBoardPaintBox(QWidget* parent);

    std::function<void(QPainter& painter)> OnPaint;
    MouseButtonHook OnMouseDown;
    MouseMoveHook OnMouseMove;
    MouseButtonHook OnMouseUp;
    std::function<void()> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
