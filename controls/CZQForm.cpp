/*
 * Provides a top-level window without the system's frame and supplies its own title bar, buttons
 * and resize grips. The constructor builds the child widgets, draws their pictures and places
 * them; later size changes place them again through FormResize(). Mouse events on the title and
 * buttons come through eventFilter(), which hands them to the title or button handler. The flag
 * is_max is shared by dragging, the button pictures and the grips, and tpos_x to tpos_h keep the
 * geometry to return to.
 */
#include "controls/CZQForm.h"

#include "controls/CZQFormEdgeGrip.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

enum class Glyph { Close, Restore, Maximise, Minimise };

// The title-bar pictures are drawn here rather than shipped as files.
QPixmap drawButton(Glyph glyph, bool hover) {
    const int s = TZQForm::TitleButtonSize;
    QPixmap pic(s, s);
    // A new pixmap's content is undefined until filled, and the title must show through around the
    // glyph.
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(glyph == Glyph::Close ? QColor(200, 40, 40) : QColor(255, 255, 255, 70));
        p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 3, 3);
    }
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Close:
        p.drawLine(QPointF(6, 6), QPointF(14, 14));
        p.drawLine(QPointF(14, 6), QPointF(6, 14));
        break;
    case Glyph::Maximise:
        p.drawRect(QRectF(5.5, 5.5, 9, 9));
        break;
    case Glyph::Restore:
        p.drawRect(QRectF(5.5, 7.5, 7, 7));
        // The rear window shows just the edges that the front square leaves uncovered.
        p.drawPolyline(QList<QPointF>{{7.5, 7.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 12.5}, {12.5, 12.5}});
        break;
    case Glyph::Minimise:
        p.drawLine(QPointF(5, 14), QPointF(15, 14));
        break;
    }
    return pic;
}

QPixmap drawTitle(bool active) {
    // The gradient runs from top to bottom only, so this narrow strip can be stretched to the
    // window's width without a visible change.
    QPixmap pic(80, TZQForm::TitleHeight);
    QPainter p(&pic);
    QLinearGradient g(0, 0, 0, pic.height());
    g.setColorAt(0, active ? QColor(52, 86, 140) : QColor(120, 124, 132));
    g.setColorAt(1, active ? QColor(28, 52, 96) : QColor(96, 100, 108));
    p.fillRect(pic.rect(), g);
    return pic;
}

QPixmap drawIcon() {
    QPixmap pic(22, 22);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 9, 11, 11));
    return pic;
}

QLabel* pictureLabel(QWidget* parent, QSize size, bool stretched) {
    auto* label = new QLabel(parent);
    label->resize(size);
    label->setScaledContents(stretched);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

TZQForm::TZQForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    QFont formFont(QStringLiteral("微软雅黑"));
    // A pixel size keeps the text at the same height whatever the screen's resolution setting, to
    // suit the fixed title geometry.
    formFont.setPixelSize(13);
    setFont(formFont);

    Panel_Title = new QWidget(this);
    Panel_Title->setGeometry(0, 0, width(), TitleHeight);
    Img_Title = pictureLabel(Panel_Title, {80, TitleHeight}, true);
    Lab_Caption = new QLabel(Panel_Title);
    Lab_Caption->setTextFormat(Qt::PlainText);
    Lab_Caption->setAttribute(Qt::WA_TranslucentBackground);
    Lab_Caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Lab_Caption->setFont(formFont);
    // The height set here lasts: FormResize() works out the caption's width and keeps its height.
    Lab_Caption->resize(Lab_Caption->width(), 20);
    Img_Icon = pictureLabel(Panel_Title, {22, 22}, false);
    Img_Close = pictureLabel(Panel_Title, {TitleButtonSize, TitleButtonSize}, false);
    Img_Min = pictureLabel(Panel_Title, {TitleButtonSize, TitleButtonSize}, false);
    Img_Norm = pictureLabel(Panel_Title, {TitleButtonSize, TitleButtonSize}, false);
    // The icon is left out, so eventFilter() handles no presses on it.
    for (QLabel* l : {Img_Title, Lab_Caption, Img_Close, Img_Min, Img_Norm})
        l->installEventFilter(this);
    Img_Icon->setPixmap(drawIcon());
    // Four edges and four corners: event() waits for exactly eight grips before it raises them,
    // which also skips the children added while this constructor is still building. Changing the
    // number here means changing it there.
    for (Qt::Edges edges :
         {Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge), Qt::Edges(Qt::LeftEdge),
          Qt::Edges(Qt::RightEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
          Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
        m_grips.append(new TZQFormEdgeGrip(edges, this));
    // FormCreate() comes first because it clears is_max, which place_Grips() reads during
    // FormResize().
    FormCreate();
    FormResize();
}

TZQForm::~TZQForm() {
    Free_ZQForm();
}

void TZQForm::FormCreate() {
    bmp_close_n = drawButton(Glyph::Close, false);
    bmp_close_a = drawButton(Glyph::Close, true);
    bmp_norm_n = drawButton(Glyph::Restore, false);
    bmp_norm_a = drawButton(Glyph::Restore, true);
    bmp_max_n = drawButton(Glyph::Maximise, false);
    bmp_max_a = drawButton(Glyph::Maximise, true);
    bmp_min_n = drawButton(Glyph::Minimise, false);
    bmp_min_a = drawButton(Glyph::Minimise, true);
    bmp_title = drawTitle(true);
    bmp_title_n = drawTitle(false);
    show_Picture(Img_Close, bmp_close_n);
    show_Picture(Img_Min, bmp_min_n);
    show_Picture(Img_Norm, bmp_norm_n);
    show_Picture(Img_Title, bmp_title);
    is_max = is_mov = false;
    tpos_x = tpos_y = tpos_w = tpos_h = 0;
    // The derived window sets its real title afterwards.
    Set_ZQTitle(QStringLiteral("要设置Caption 请设置ZQForm.Title属性"));
}

void TZQForm::Free_ZQForm() {
    for (QPixmap* p : {&bmp_close_n, &bmp_close_a, &bmp_norm_n, &bmp_norm_a, &bmp_max_n, &bmp_max_a,
                       &bmp_min_n, &bmp_min_a, &bmp_title, &bmp_title_n})
        *p = QPixmap();
}

// Keeps the system's window title, the drawn caption and the stored value in step; setting just
// one of them would let them drift apart.
void TZQForm::Set_ZQTitle(const QString& value) {
    setWindowTitle(value);
    Lab_Caption->setText(value);
    F_ZQTitle = value;
}

void TZQForm::show_Picture(QLabel* image, const QPixmap& picture) {
    image->setPixmap(picture);
    image->update();
}

void TZQForm::FormResize() {
    Panel_Title->setGeometry(0, 0, width(), TitleHeight);
    Img_Title->setGeometry(0, 0, width(), Panel_Title->height());
    // The background spans the whole panel and has to lie beneath the caption, icon and buttons.
    Img_Title->lower();
    const int top = std::max((Panel_Title->height() - Img_Close->height()) / 2, 0);
    // The buttons are placed from right to left, each measured from the one before, so this order
    // matters.
    Img_Close->move(Img_Title->width() - Img_Close->width() - 4, top);
    Img_Norm->move(Img_Close->x() - Img_Close->width() - 3, top);
    Img_Min->move(Img_Norm->x() - Img_Close->width() - 3, top);
    Img_Icon->move(5, top);
    // With the minimise button at x = 330 the caption gets a width of 290 and ends at 320, ten
    // pixels before it. A very narrow window gives 0 rather than a negative width.
    Lab_Caption->setGeometry(30, 4, std::max(Img_Min->x() - 40, 0), Lab_Caption->height());
    place_Grips();
}

// Spreads the grips around the window's border, with the edges filling the space between the
// corners. In a window of 400 by 300 the top grip is (8, 0, 384, 4), the left one (0, 8, 4, 284)
// and the bottom right corner (392, 292, 8, 8).
void TZQForm::place_Grips() {
    constexpr int edge = 4;
    constexpr int corner = 8;
    const int w = width(), h = height();
    for (TZQFormEdgeGrip* grip : std::as_const(m_grips)) {
        const Qt::Edges e = grip->edges();
        // A corner has both flags set, a plain edge just one.
        const bool across = e & (Qt::LeftEdge | Qt::RightEdge);
        const bool down = e & (Qt::TopEdge | Qt::BottomEdge);
        const int gw = across ? (down ? corner : edge) : std::max(w - 2 * corner, 0);
        const int gh = down ? (across ? corner : edge) : std::max(h - 2 * corner, 0);
        const int x = e & Qt::LeftEdge ? 0 : e & Qt::RightEdge ? w - gw : corner;
        const int y = e & Qt::TopEdge ? 0 : e & Qt::BottomEdge ? h - gh : corner;
        grip->setGeometry(x, y, gw, gh);
        // A corner takes only the outer band of its two edges, so that the
        // close button next to it stays whole.
        if (across && down)
            grip->setMask(QRegion(0, e & Qt::TopEdge ? 0 : gh - edge, gw, edge) +
                          QRegion(e & Qt::LeftEdge ? 0 : gw - edge, 0, edge, gh));
        // A maximised window is not resized by its border, so its grips are hidden.
        grip->setVisible(!is_max);
        grip->raise();
    }
}

bool TZQForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Whatever the derived window adds stays below the frame.
    if (event->type() == QEvent::ChildAdded && m_grips.size() == 8)
        for (TZQFormEdgeGrip* grip : std::as_const(m_grips))
            grip->raise();
    return handled;
}

void TZQForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TZQForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Setting the font in the constructor can send a change event before the labels exist, so
    // nothing outside this test may touch them.
    if (event->type() == QEvent::ActivationChange)
        show_Picture(Img_Title, isActiveWindow() ? bmp_title : bmp_title_n);
}

// Fills the screen's available area by geometry alone, without Qt's maximised state, so is_max is
// what tells the two apart. Call it only from the normal state, as toggle_Maximized() does: a
// second call would store the full-screen geometry as the one to return to.
void TZQForm::to_maxWindow() {
    // Set before the geometry changes, because the resize runs place_Grips(), which reads it.
    is_max = true;
    tpos_x = x();
    tpos_y = y();
    tpos_w = width();
    tpos_h = height();
    show_Picture(Img_Norm, bmp_max_n);
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    place_Grips();
}

// Needs an earlier to_maxWindow(): until then the stored geometry is all zero.
void TZQForm::to_normWindow() {
    is_max = false;
    setGeometry(tpos_x, tpos_y, tpos_w, tpos_h);
    show_Picture(Img_Norm, bmp_norm_n);
    place_Grips();
}

void TZQForm::toggle_Maximized() {
    if (is_max)
        to_normWindow();
    else
        to_maxWindow();
}

// Title and caption share one handler, so a drag can start on the text as well as beside it.
bool TZQForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Img_Title || watched == Lab_Caption)
        return Img_TitleEvent(event);
    for (QLabel* button : {Img_Close, Img_Min, Img_Norm})
        if (watched == button)
            return Img_ButtonEvent(button, event);
    return QWidget::eventFilter(watched, event);
}

bool TZQForm::Img_TitleEvent(QEvent* event) {
    switch (event->type()) {
    // Qt sends the second press of a double click as this event, so is_mov stays false after the
    // first release and the window is not dragged while it toggles.
    case QEvent::MouseButtonDblClick:
        toggle_Maximized();
        return true;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        is_mov = mouse->button() == Qt::LeftButton;
        // Remembers where in the window it was taken: a pointer at (500, 310) over a window at
        // (400, 300) gives (100, 10), and moving the pointer to (520, 330) puts the window at
        // (420, 320).
        m_takenAt = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseButtonRelease:
        is_mov = false;
        return true;
    case QEvent::MouseMove: {
        // The window system drags the window; a maximised one stays put.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The held button is checked besides is_mov, since the release may not arrive here once
        // the window system has taken over a drag.
        if (!is_mov || !(mouse->buttons() & Qt::LeftButton) || is_max)
            return true;
        // Moving by hand is the fallback when there is no native window yet or the platform
        // declines the system move.
        if (!windowHandle() || !windowHandle()->startSystemMove())
            move(mouse->globalPosition().toPoint() - m_takenAt);
        return true;
    }
    default:
        return false;
    }
}

// Acts on the press itself and swaps pictures on enter and leave. A press is consumed with true,
// while hover events return false and still reach the label.
bool TZQForm::Img_ButtonEvent(QLabel* button, QEvent* event) {
    const bool enter = event->type() == QEvent::Enter;
    const bool leave = event->type() == QEvent::Leave;
    if (event->type() == QEvent::MouseButtonPress) {
        if (button == Img_Close)
            close();
        else if (button == Img_Min)
            showMinimized();
        else
            toggle_Maximized();
        return true;
    }
    if (!enter && !leave)
        return false;
    if (button == Img_Close)
        show_Picture(button, enter ? bmp_close_a : bmp_close_n);
    else if (button == Img_Min)
        show_Picture(button, enter ? bmp_min_a : bmp_min_n);
    else if (is_max)
        show_Picture(button, enter ? bmp_max_a : bmp_max_n);
    else
        show_Picture(button, enter ? bmp_norm_a : bmp_norm_n);
    return false;
}
