#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// One picture layer of a board view: a child widget that shows its own image
// at its top-left corner and repaints only the rectangles it is told about.
// Transparent layers keep an ARGB image and let the layers below show through.
// Free of game types, so every game's board view stacks these.
class TZQBoardImageLayer : public QWidget {
public:
    TZQBoardImageLayer(QWidget* parent, bool transparent);

    QImage& picture() { return m_picture; }
    const QImage& picture() const { return m_picture; }
    bool is_Transparent() const { return m_transparent; }

    // A new picture of that side, cleared (fully transparent or black).
    void set_PictureSize(int side);
    // Clears a rectangle of a transparent layer to full transparency.
    void clear_Rect(const QRect& rect);
    void clear_All();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_transparent;
};
