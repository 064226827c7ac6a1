#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>

class QFont;
class QPainter;
class QString;
class QWidget;
class TZQBoardImageLayer;
class TZQBoardPaintBox;

// The picture layers both chess painters stack on a room's panel, bottom to
// top: the board with its pieces, the text marks, the marks (which also take
// the mouse) and, for the painters that slide pieces, the moving piece. The
// kept background picture is the board without pieces; erasing copies a
// rectangle of it back, so nothing else of the board is redrawn.
class TZQChessPaintLayers {
public:
    TZQChessPaintLayers(QWidget* owner, bool withMovingPiece);
    ~TZQChessPaintLayers();
    TZQChessPaintLayers(const TZQChessPaintLayers&) = delete;
    TZQChessPaintLayers& operator=(const TZQChessPaintLayers&) = delete;

    // The board layer and the background picture take these bounds (in the
    // panel); the two mark layers take theirs.
    void set_BoardBounds(const QRect& bounds);
    void set_MarkBounds(const QRect& bounds);
    QRect board_Bounds() const;
    // Where the board leaves the panel showing: fully transparent.
    QColor panel_Colour() const;

    // Board layer.
    QImage& board() const;
    void restore_Rect(const QRect& rect);
    void restore_All();
    void update_Board(const QRect& rect = {});

    // Mark layer: a transparent picture shown by the mouse layer.
    QImage& marks() { return img_marks; }
    void clear_Marks();
    void clear_MarkRect(const QRect& rect);
    void update_Marks(const QRect& rect = {});

    // The main window's screen cursor of that number over the mark layer;
    // the default cursor where there is none.
    void set_MouseCursor(int cursorid);

    // Text-mark layer.
    QImage& chr_Marks() const;
    void clear_ChrMarks();
    // Clears the rectangle, then writes the text with its top-left corner at the point.
    void write_ChrMark(const QRect& clearRect, const QPoint& at, const QString& text,
                       const QFont& font, const QColor& colour);

    // A picture drawn anti-aliased into a rectangle, within an optional clip.
    static void draw_Picture(QImage& on, const QImage& picture, const QRect& rect,
                             const QRect& clip = {});
    // A board texture over an area: tiled from its top-left corner when it is
    // at most 400 pixels wide, else stretched.
    static void draw_Texture(QImage& on, const QImage& texture, const QRect& area);
    // The bevel along the edges of a drawn area: light on the top and left,
    // dark on the bottom and right, fading inwards.
    static void draw_Bevel(QPainter& painter, const QRect& area);
    // The layer-sized ARGB picture a layer shows.
    static QImage new_Picture(const QSize& size, const QColor& fill);

    QWidget* ctl_parent = nullptr;
    QImage img_bgbmp;
    QPointer<TZQBoardImageLayer> ctl_board;
    QPointer<TZQBoardImageLayer> ctl_chrmarks;
    QPointer<TZQBoardPaintBox> ctl_marks;
    QPointer<TZQBoardImageLayer> ctl_moving; // null without sliding pieces

private:
    QImage img_marks;
};
