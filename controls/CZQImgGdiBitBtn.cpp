/*
 * Draws a picture button into an off-screen image, zq_baseimg, which paintEvent copies to the
 * screen. Setters and events that change the look update the state in now_img, zq_enable and
 * zq_Down and then reach to_drawBaseImg, which puts background, icon and caption together. Changes
 * that can move the icon or caption go through to_rePaint, because the drawing relies on positions
 * stored by set_LabelPos. Each background is held twice: pic_ is the picture last set, img_ the
 * one drawn. Mouse events switch between the normal, hot and pressed looks and call the handlers.
 */
#include "controls/CZQImgGdiBitBtn.h"

#include "controls/CZQDfColor.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// The caption is laid out in a box of this size, as it is measured.
constexpr qreal LayoutBox = 300;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The room a caption keeps from the button's edges when the button grows to it.
constexpr int CaptionMargin = 3;

int measured(qreal v) {
    if (v < 0)
        return 0;
    if (v > LayoutBox)
        return 9;
    return static_cast<int>(std::floor(v));
}

int atLeastZero(int v) {
    return std::max(v, 0);
}

// Where the first and the second of two items along a side of that length
// start: a centred pair when they fit, else pushed to the two ends.
std::pair<int, int> pair_Along(bool fits, int length, int margin, int secondSize) {
    // With length 100, a 16 wide icon, a 40 wide caption and spacing 4, the margin is 20: the icon
    // starts at 20 and the caption at 100 - 40 - 20 = 40, which leaves the 4 between them.
    if (fits)
        return {margin, length - secondSize - margin};
    return {0, length - secondSize};
}

} // namespace

TZQImgGdiBitBtn::TZQImgGdiBitBtn(QWidget* owner) : QWidget(owner), btfont(font()) {
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAutoFillBackground(false);
    to_rePaint();
}

void TZQImgGdiBitBtn::set_Caption(const QString& value) {
    if (value == zq_capstr)
        return;
    zq_capstr = value;
    // Goes before the repaint, since it may widen the button and to_rePaint centres the caption in
    // the current width.
    fit_Caption();
    to_rePaint();
}

void TZQImgGdiBitBtn::set_S_Font(const QFont& font, quint32 fontColor) {
    btfont = font;
    zq_colOk = fontColor;
    fit_Caption();
    to_rePaint();
}

// Hands out a reference, so that to_setDrawImg can fill an empty image in place. A state outside
// the listed ones gets the normal image.
QPixmap& TZQImgGdiBitBtn::get_StateImage(int state) {
    switch (state) {
    case StateHot:
        return img_bkhot;
    case StatePressed:
        return img_bkpress;
    case StateDisabled:
        return img_bkfalse;
    default:
        return img_bknom;
    }
}

// A null value is ignored, so a background can't be cleared this way. A later picture replaces
// pic, which the getter reports, while img goes on being drawn.
void TZQImgGdiBitBtn::set_BackgroundPic(QPixmap& pic, QPixmap& img, const QPixmap& value) {
    if (value.isNull())
        return;
    pic = value;
    // A state keeps the look of the first background it was given.
    if (img.isNull())
        img = pic;
}

void TZQImgGdiBitBtn::set_S_BKHotPic(const QPixmap& pic) {
    set_BackgroundPic(pic_bkhot, img_bkhot, pic);
}

void TZQImgGdiBitBtn::set_S_BKNormPic(const QPixmap& pic) {
    if (pic.isNull())
        return;
    set_BackgroundPic(pic_bknom, img_bknom, pic);
    now_img = StateNormal;
    to_drawBaseImg();
}

void TZQImgGdiBitBtn::set_S_BKPressPic(const QPixmap& pic) {
    set_BackgroundPic(pic_bkpress, img_bkpress, pic);
}

void TZQImgGdiBitBtn::set_S_BKDisablePic(const QPixmap& pic) {
    set_BackgroundPic(pic_bkfalse, img_bkfalse, pic);
}

// A null picture also switches the icon off. Setting a new picture later doesn't switch it back
// on: that takes set_S_IsShowIcon(true).
void TZQImgGdiBitBtn::set_S_ShowPic(const QPixmap& pic) {
    pic_sok = QPixmap();
    img_sicok = QPixmap();
    if (pic.isNull()) {
        zq_ShowIcon = false;
        return;
    }
    pic_sok = pic;
    img_sicok = pic_sok;
    fit_Caption();
    if (zq_ShowIcon)
        to_rePaint();
}

void TZQImgGdiBitBtn::set_S_DisableShowPic(const QPixmap& pic) {
    img_sicno = QPixmap();
    pic_sno = pic.isNull() ? QPixmap() : pic;
    img_sicno = pic_sno;
}

void TZQImgGdiBitBtn::set_S_ShowPicLayout(ShowPicLayout value) {
    if (value == shimg_layout)
        return;
    shimg_layout = value;
    fit_Caption();
    to_rePaint();
}

void TZQImgGdiBitBtn::set_S_Spacing(int value) {
    if (value == zq_spacing)
        return;
    zq_spacing = value;
    fit_Caption();
    to_rePaint();
}

void TZQImgGdiBitBtn::set_S_IsShowIcon(bool value) {
    if (value == zq_ShowIcon)
        return;
    zq_ShowIcon = value;
    fit_Caption();
    to_rePaint();
}

void TZQImgGdiBitBtn::set_S_bkTransparent(bool value) {
    if (value == zq_bktrspt)
        return;
    zq_bktrspt = value;
    // Only the background changes here, so the positions and the current draw state are kept,
    // unlike with to_rePaint.
    to_drawBaseImg();
}

void TZQImgGdiBitBtn::set_Hint(const QString& value) {
    if (value == zq_Hint)
        return;
    zq_Hint = value;
    setToolTip(value);
}

// A button that isn't a toggle is forced up, whatever the value. A disabled toggle ignores the
// call.
void TZQImgGdiBitBtn::set_Down(bool value) {
    if (!zq_AlowDown) {
        zq_Down = false;
        return;
    }
    if (!zq_enable || value == zq_Down)
        return;
    zq_Down = value;
    to_rePaint();
}

QFont TZQImgGdiBitBtn::get_DrawFont(bool withBold) const {
    // pointSize() is -1 for a font set in pixels, so the pixel size is used then. Either number
    // plus 3 becomes the pixel size: 9 points give 12 pixels. Family, size and bold carry over;
    // other traits such as italic don't.
    const int size = btfont.pointSize() > 0 ? btfont.pointSize() : btfont.pixelSize();
    QFont f(btfont.family());
    f.setPixelSize(std::max(size + 3, 1));
    f.setBold(withBold && btfont.bold());
    return f;
}

QSize TZQImgGdiBitBtn::get_CaptionSize() const {
    // Measured in the bold face it is drawn in, so that it centres as drawn.
    const QRectF box =
        QFontMetricsF(get_DrawFont(true)).boundingRect(QRectF(0, 0, LayoutBox, LayoutBox),
                                                        TextFlags, zq_capstr);
    return {measured(box.width()), measured(box.height())};
}

// Widths are rounded up so that no part of a glyph is lost. A 40 wide caption takes 46 with its
// margins; a 16 wide icon beside it and spacing 4 make 66. Without a caption there is no gap to
// add.
QSize TZQImgGdiBitBtn::get_FitSize() const {
    QSize need(0, 0);
    if (!zq_capstr.isEmpty()) {
        const QRectF box = QFontMetricsF(get_DrawFont(true))
                               .boundingRect(QRectF(0, 0, LayoutBox, LayoutBox), TextFlags, zq_capstr);
        need = QSize(int(std::ceil(box.width())) + 2 * CaptionMargin, int(std::ceil(box.height())));
    }
    if (zq_ShowIcon && !pic_sok.isNull()) {
        const bool across = shimg_layout == LayoutLeft || shimg_layout == LayoutRight;
        const int gap = need.isEmpty() ? 0 : zq_spacing;
        if (across)
            need = QSize(need.width() + pic_sok.width() + gap, std::max(need.height(), pic_sok.height()));
        else
            need = QSize(std::max(need.width(), pic_sok.width()), need.height() + pic_sok.height() + gap);
    }
    return need;
}

// A caption is never cut: where the button was made narrower than its
// caption needs at the fonts here, it grows (a layout gives it the room). A
// button without a caption keeps its size: its picture is drawn centred in it.
void TZQImgGdiBitBtn::fit_Caption() {
    if (zq_capstr.isEmpty())
        return;
    const int need = get_FitSize().width();
    // The minimum is raised but not lowered again: a shorter caption set later leaves the button
    // as wide as before.
    if (need <= minimumWidth() || need <= 0)
        return;
    // A fixed width sets both limits, so the maximum has to rise along with the minimum.
    if (maximumWidth() < need)
        setMaximumWidth(need);
    setMinimumWidth(need);
}

// Places are worked out from pic_sok even when the button is disabled, so the disabled icon is
// drawn at the spot computed for the enabled one.
void TZQImgGdiBitBtn::set_LabelPos() {
    const int W = width(), H = height();
    cap_left = cap_top = icon_left = icon_top = 0;
    const bool hasIcon = zq_ShowIcon && !pic_sok.isNull();
    const int iw = pic_sok.width(), ih = pic_sok.height();
    if (zq_capstr.isEmpty()) {
        if (hasIcon) {
            icon_left = atLeastZero((W - iw) / 2);
            icon_top = atLeastZero((H - ih) / 2);
        }
        return;
    }
    const QSize text = get_CaptionSize();
    const int tw = text.width(), th = text.height();
    const int centredCapLeft = atLeastZero((W - tw) / 2);
    const int centredCapTop = atLeastZero((H - th) / 2);
    if (!hasIcon) {
        cap_left = centredCapLeft;
        cap_top = centredCapTop;
        return;
    }
    const int s = zq_spacing;
    // An exact fill counts as not fitting, but gives the same places: with W 60, icon 16, caption
    // 40 and spacing 4, both ways yield 0 and 20.
    const bool fitsAcross = iw + tw + s < W;
    const bool fitsDown = ih + th + s < H;
    const int d = (W - iw - tw - s) / 2;
    const int e = (H - ih - th - s) / 2;
    // Along the side they share, then centred across it.
    switch (shimg_layout) {
    case LayoutLeft:
        std::tie(icon_left, cap_left) = pair_Along(fitsAcross, W, d, tw);
        break;
    case LayoutRight:
        // Here the icon is the second item, so its width is passed and the results are tied in
        // reverse.
        std::tie(cap_left, icon_left) = pair_Along(fitsAcross, W, d, iw);
        break;
    case LayoutTop:
        std::tie(icon_top, cap_top) = pair_Along(fitsDown, H, e, th);
        break;
    case LayoutBottom:
        std::tie(cap_top, icon_top) = pair_Along(fitsDown, H, e, ih);
        break;
    }
    switch (shimg_layout) {
    case LayoutLeft:
    case LayoutRight:
        cap_top = centredCapTop;
        icon_top = atLeastZero((H - ih) / 2);
        break;
    case LayoutTop:
    case LayoutBottom:
        cap_left = centredCapLeft;
        icon_left = atLeastZero((W - iw) / 2);
        break;
    }
    icon_left = atLeastZero(icon_left);
    icon_top = atLeastZero(icon_top);
}

// Starts again from the normal or disabled look, so a hot look is dropped here. A toggle that is
// down gets its pressed look back in to_drawBaseImg.
void TZQImgGdiBitBtn::to_rePaint() {
    set_LabelPos();
    now_img = zq_enable ? StateNormal : StateDisabled;
    to_drawBaseImg();
}

void TZQImgGdiBitBtn::to_setDrawImg() {
    if (zq_ShowIcon) {
        if (img_sicok.isNull())
            img_sicok = pic_sok;
        if (img_sicno.isNull())
            img_sicno = pic_sno;
    }
    // Indexed by DrawState, so the order must match that enum; the empty first entry stands for
    // StateNone, which the range check below keeps out.
    const QPixmap* pics[] = {nullptr, &pic_bknom, &pic_bkhot, &pic_bkpress, &pic_bkfalse};
    if (now_img >= StateNormal && now_img <= StateDisabled) {
        QPixmap& img = get_StateImage(now_img);
        if (img.isNull())
            img = *pics[now_img];
    }
}

void TZQImgGdiBitBtn::to_drawBaseImg() {
    if (now_img <= StateNone)
        return;
    to_setDrawImg();
    // A toggle that is down looks pressed at rest and under the mouse alike. now_img itself is
    // overwritten, so the caption colour follows too.
    if (now_img != StateDisabled && zq_AlowDown && zq_Down)
        now_img = StatePressed;
    // Without a pressed picture this state is drawn fully transparent, icon and caption included.
    if (now_img == StatePressed && img_bkpress.isNull()) {
        zq_baseimg = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        zq_baseimg.fill(Qt::transparent);
        update();
        return;
    }
    to_drawBaseImg(get_StateImage(now_img));
}

void TZQImgGdiBitBtn::to_drawBaseImg(const QPixmap& background) {
    zq_baseimg = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    zq_baseimg.fill(Qt::transparent);
    // A button with no width or height gives a null image, which a QPainter can't draw on.
    if (zq_baseimg.isNull()) {
        update();
        return;
    }
    QPainter p(&zq_baseimg);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    // Transparency hides the background at rest and when disabled; the hot and pressed ones still
    // show.
    const bool hideBackground =
        zq_bktrspt && (now_img == StateNormal || now_img == StateDisabled);
    if (!background.isNull() && !hideBackground)
        p.drawPixmap(rect(), background);
    if (zq_ShowIcon) {
        const QPixmap& icon = zq_enable ? img_sicok : img_sicno;
        if (!icon.isNull())
            p.drawPixmap(icon_left, icon_top, icon);
    }
    if (!zq_capstr.isEmpty()) {
        // Hot and pressed share zq_colHot, so a toggle that is down keeps that colour after the
        // mouse has left.
        const quint32 colour = !zq_enable ? zq_colNo : now_img == StateNormal ? zq_colOk : zq_colHot;
        const QColor ink = TZQDfColor::toColor(colour);
        const QRectF box(cap_left, cap_top, LayoutBox, LayoutBox);
        p.setFont(get_DrawFont(true));
        // A dark disabled caption is engraved, a light edge below and right of
        // it, so that it reads as off and not as one more dark caption.
        if (!zq_enable && ink.lightnessF() < 0.5) {
            // Drawn first, so that the caption itself lies on top of its light edge.
            p.setPen(Qt::white);
            p.drawText(box.translated(1, 1), TextFlags, zq_capstr);
        }
        p.setPen(ink);
        p.drawText(box, TextFlags, zq_capstr);
    }
    p.end();
    update();
}

bool TZQImgGdiBitBtn::is_MouseInPanel() const {
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    return cursor.x() > 0 && cursor.y() > 0 && cursor.x() < width() && cursor.y() < height();
}

void TZQImgGdiBitBtn::paintEvent(QPaintEvent*) {
    if (is_resized) {
        // A size change is laid out and drawn at the next paint.
        is_resized = false;
        to_rePaint();
    }
    QPainter p(this);
    p.drawImage(0, 0, zq_baseimg);
}

void TZQImgGdiBitBtn::resizeEvent(QResizeEvent*) {
    is_resized = true;
    // A fixed size set after the caption may be too narrow for it.
    if (width() < get_FitSize().width())
        QMetaObject::invokeMethod(this, [this] { fit_Caption(); }, Qt::QueuedConnection);
}

void TZQImgGdiBitBtn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || isEnabled() == zq_enable)
        return;
    // isEnabled() is also false while a parent is disabled, so the look follows the parent too. A
    // change either way releases a toggle that was down.
    zq_enable = isEnabled();
    zq_Down = false;
    to_rePaint();
}

void TZQImgGdiBitBtn::do_MouseEnter() {
    // is_mouseIn keeps OnMouseEnter from being called again before the mouse has left.
    if (!zq_enable || is_mouseIn || now_img == StateHot)
        return;
    now_img = StateHot;
    to_drawBaseImg();
    is_mouseIn = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TZQImgGdiBitBtn::do_MouseLeave() {
    if (!zq_enable)
        return;
    now_img = StateNormal;
    to_drawBaseImg();
    is_mouseIn = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TZQImgGdiBitBtn::enterEvent(QEnterEvent*) {
    do_MouseEnter();
}

void TZQImgGdiBitBtn::leaveEvent(QEvent*) {
    do_MouseLeave();
}

void TZQImgGdiBitBtn::mousePressEvent(QMouseEvent*) {
    if (!zq_enable)
        return;
    s_ismouseprs = true;
    now_img = StatePressed;
    // The toggle flips on the press, so an OnClick handler, run at the release, already sees the
    // new get_Down() value.
    if (zq_AlowDown)
        zq_Down = !zq_Down;
    to_drawBaseImg();
}

void TZQImgGdiBitBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (!zq_enable)
        return;
    const bool wasPressed = s_ismouseprs;
    s_ismouseprs = false;
    const bool inside = rect().contains(event->position().toPoint());
    now_img = inside ? StateHot : StateNormal;
    to_drawBaseImg();
    // The release that ends a double-click makes no second click.
    const bool click =
        wasPressed && inside && event->button() == Qt::LeftButton && !m_doubleClicked && OnClick;
    // Cleared before the handler runs, as the button may not be there afterwards.
    m_doubleClicked = false;
    // Last: a click may run a modal question in which the button's window goes.
    if (click) {
        // A copy keeps the callable alive while it runs, even if the button goes or the handler
        // assigns a new OnClick.
        const auto handler = OnClick;
        handler(this);
    }
}

void TZQImgGdiBitBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double-click in place of the second press, so the press is done here; a toggle
    // thus flips twice over a double-click.
    mousePressEvent(event);
    if (!zq_enable || event->button() != Qt::LeftButton)
        return;
    // Set before the handlers, so that the release still to come isn't counted as a click. Without
    // OnDBClick, the second click is reported here through OnClick, so two quick clicks still make
    // two calls.
    m_doubleClicked = true;
    if (OnDBClick)
        OnDBClick(this);
    else if (OnClick)
        OnClick(this);
}
