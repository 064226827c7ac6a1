/*
 * Gives buttons, panels and image labels their common look. Button skins follow one path: a
 * function per skin names its pictures in the resource pack, skin_FromPack converts them and adds
 * the shared disabled picture, a get function adds the caption colours, and set_GdiBtnSkin puts
 * the result on the button. Tiling is split in the same way, with get_TileOrigins working out
 * positions and draw_BakImg painting them. The pixmaps and the palette need a running GUI
 * application.
 */
#include "shell/CZQGoDrawUtil.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQTiledBackground.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {

// Besides being a caption colour, white is what set_GdiBtnSkin takes as the sign of a dark skin.
constexpr quint32 DfWhite = 0xFFFFFF;
constexpr quint32 DfBlack = 0x000000;

// Rounds up: a width of 250 over tiles of 100 gives 2 + 1 = 3, a width of 200 gives 2. The tile
// must not be 0, which get_TileOrigins rules out before calling.
int tilesAcross(int whole, int tile) {
    return whole / tile + (whole % tile > 0 ? 1 : 0);
}

} // namespace

QList<QPoint> TZQGoDrawUtil::get_TileOrigins(QSize image, QSize tile) {
    QList<QPoint> origins;
    if (tile.width() <= 0 || tile.height() <= 0 || image.width() <= 0 || image.height() <= 0)
        return origins;
    const int cols = tilesAcross(image.width(), tile.width());
    const int rows = tilesAcross(image.height(), tile.height());
    // Widened before multiplying, so that the product is not computed in int.
    origins.reserve(qsizetype(cols) * rows);
    // Runs down each column in turn: a 150 x 150 image with 100 x 100 tiles gives (0,0), (0,100),
    // (100,0), (100,100).
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            origins << QPoint(c * tile.width(), r * tile.height());
    return origins;
}

void TZQGoDrawUtil::draw_BakImg(QImage& bk_img, const QPixmap& bk_bmp) {
    if (bk_img.isNull() || bk_bmp.isNull())
        return;
    QPainter p(&bk_img);
    // Tiles that reach past the right or bottom edge are clipped by the painter.
    for (const QPoint& at : get_TileOrigins(bk_img.size(), bk_bmp.size()))
        p.drawPixmap(at, bk_bmp);
}

// Uses the label's size at the time of the call, so the label must have its final size first, and
// a later resize needs another call.
void TZQGoDrawUtil::draw_BakImg(QLabel* bk_img, const QPixmap& bk_bmp) {
    if (!bk_img || bk_img->width() <= 0 || bk_img->height() <= 0)
        return;
    QImage canvas(bk_img->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. With a null bitmap nothing is painted over them, and the
    // label then gets a fully transparent picture.
    canvas.fill(Qt::transparent);
    draw_BakImg(canvas, bk_bmp);
    bk_img->setPixmap(QPixmap::fromImage(canvas));
}

TZQTiledBackground* TZQGoDrawUtil::set_PanelBakImg(QWidget* panel, const QList<QImage>& pictures,
                                                   int index) {
    // An index outside the list gives a null pixmap, but the background object is still created,
    // so the caller never receives a null pointer.
    const bool known = index >= 0 && index < pictures.size();
    return new TZQTiledBackground(panel,
                                  known ? QPixmap::fromImage(pictures.at(index)) : QPixmap());
}

// On a 600 x 500 board the buttons go to (580,3), (580,480) and (580,455). move counts from the
// parent's corner, so the buttons are expected to be children of the board. Raising them keeps
// sibling widgets from covering them.
void TZQGoDrawUtil::place_BoardCornerButtons(const QWidget* board, QWidget* fullScreen,
                                             QWidget* showTools, QWidget* showCoordinates) {
    const int width = board->width();
    const int height = board->height();
    fullScreen->move(width - 20, 3);
    showTools->move(width - 20, height - 20);
    showCoordinates->move(width - 20, height - 45);
    for (QWidget* corner : {fullScreen, showTools, showCoordinates})
        corner->raise();
}

// Starts from the current palette and changes only the disabled group, so enabled texts keep their
// colours.
void TZQGoDrawUtil::set_ReadableDisabledText() {
    QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, get_DfColor(DisabledOnPale));
    QApplication::setPalette(palette);
}

void TZQGoDrawUtil::set_BoardCornerIcons(const TZQGoResourceMIX& res, TZQImgGdiBitBtn* fullScreen,
                                         TZQImgGdiBitBtn* showCoordinates) {
    // Positions in the pack's tool lists. If a list is too short for one, set_BtnIcon leaves that
    // button as it was.
    constexpr int CoordinatesPicture = 2, FullScreenPicture = 3;
    set_BtnIcon(showCoordinates, res.NormToolsBtnList, res.NormToolsBtnAList, CoordinatesPicture);
    set_BtnIcon(fullScreen, res.NormToolsBtnList, res.NormToolsBtnAList, FullScreenPicture);
}

void TZQGoDrawUtil::set_TurnBoardLook(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                      const TZQGoResourceMIX& res) {
    set_GdiBtnSkin_LightB(btn, btnfont, false, res);
    btn->set_S_IsShowIcon(true);
    // Both states use the same drawing and differ only in grey: 40 when enabled, the paler 150
    // when disabled.
    btn->set_S_ShowPic(get_TurnBoardPicture(QColor(40, 40, 40)));
    btn->set_S_DisableShowPic(get_TurnBoardPicture(QColor(150, 150, 150)));
}

QPixmap TZQGoDrawUtil::get_TurnBoardPicture(const QColor& colour) {
    // Two arrows, up on the left and down on the right: the sides change places.
    constexpr int Side = 12;
    QPixmap picture(Side, Side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    // Draws a shaft and a filled head whose tip lies at `to`. As y grows downwards, `to` < `from`
    // means an upward arrow, and the base of its head lies 3 below the tip; otherwise it lies 3
    // above. The shaft stops at that base.
    const auto arrow = [&p](qreal x, qreal from, qreal to) {
        const qreal head = to < from ? 3.0 : -3.0;
        p.drawLine(QPointF(x, from), QPointF(x, to + head));
        const QPointF tip[] = {{x, to}, {x - 2.5, to + head}, {x + 2.5, to + head}};
        p.drawPolygon(tip, 3);
    };
    // The left arrow runs from y 10.5 up to its tip at 1, with the head's base at 4; the right one
    // runs from 1.5 down to 11, with its base at 8.
    arrow(3.5, Side - 1.5, 1.0);
    arrow(Side - 3.5, 1.5, Side - 1.0);
    return picture;
}

void TZQGoDrawUtil::set_BtnIcon(TZQImgGdiBitBtn* btn, const QList<QImage>& normal,
                                const QList<QImage>& disabled, int index) {
    if (index < 0 || index >= normal.size())
        return;
    btn->set_S_IsShowIcon(true);
    btn->set_S_ShowPic(QPixmap::fromImage(normal[index]));
    // The index was checked against the normal list only, so this test keeps grey[index] in range:
    // with five normal and three disabled pictures, index 3 uses the normal one for both states.
    const QList<QImage>& grey = index < disabled.size() ? disabled : normal;
    btn->set_S_DisableShowPic(QPixmap::fromImage(grey[index]));
}

void TZQGoDrawUtil::show_ToolsSwitch(TZQImgGdiBitBtn* btn, const TZQGOLangDic& dic,
                                     const TZQGoResourceMIX* res, bool shown) {
    // The tool list's pictures: 1 while the strip shows, 0 while it is hidden.
    constexpr int ShownPicture = 1, HiddenPicture = 0;
    btn->set_Hint(shown ? dic.HINT_HIDETOOLBAR : dic.HINT_SHOWTOOLBAR);
    // Without a pack only the hint changes and the button keeps its picture.
    if (res)
        set_BtnIcon(btn, res->NormToolsBtnList, res->NormToolsBtnAList,
                    shown ? ShownPicture : HiddenPicture);
}

TZQGoDrawUtil::BtnSkin TZQGoDrawUtil::get_DarkSkin(const QPixmap& nm, const QPixmap& hot,
                                                   const QPixmap& prs, const QPixmap& dsb) {
    // With red in the low byte, 65535 is 0x00FFFF: red and green full, so the caption turns yellow
    // under the mouse.
    return {nm, hot, prs, dsb, DfWhite, 65535};
}

TZQGoDrawUtil::BtnSkin TZQGoDrawUtil::get_LightASkin(const QPixmap& nm, const QPixmap& hot,
                                                     const QPixmap& prs, const QPixmap& dsb) {
    // 125 is 0x7D in the red byte alone, a dark red.
    return {nm, hot, prs, dsb, DfBlack, 125};
}

TZQGoDrawUtil::BtnSkin TZQGoDrawUtil::get_LightBSkin(const QPixmap& nm, const QPixmap& hot,
                                                     const QPixmap& prs, const QPixmap& dsb) {
    // 413958 is 0x065106: red 6, green 81, blue 6, a dark green.
    return {nm, hot, prs, dsb, DfBlack, 413958};
}

void TZQGoDrawUtil::set_GdiBtnSkin(TZQImgGdiBitBtn* btn, const QFont& btnfont, bool isTransparent,
                                   const BtnSkin& skin) {
    if (!btn)
        return;
    btn->set_S_BKHotPic(skin.hot);
    btn->set_S_BKPressPic(skin.pressed);
    btn->set_S_BKDisablePic(skin.disabled);
    btn->set_S_BKNormPic(skin.normal);
    btn->set_S_bkTransparent(isTransparent);
    // The kind of skin is not passed in, so a white caption stands for the dark one. A skin with
    // any other caption colour gets the dark grey disabled text even on a transparent button.
    const bool onDark = isTransparent && skin.fontColor == DfWhite;
    btn->set_S_DisableFontColor(onDark ? DisabledOnDark : DisabledOnPale);
    btn->set_S_Font(btnfont, skin.fontColor);
    btn->set_S_FontColor(skin.fontColor);
    btn->set_S_HotFontColor(skin.hotFontColor);
}

namespace {

using SkinOf = TZQGoDrawUtil::BtnSkin (*)(const QPixmap&, const QPixmap&, const QPixmap&,
                                          const QPixmap&);
using PackPicture = const QImage TZQGoResourceMIX::*;

// One of the pack's button sets, with the disabled face they all share.
TZQGoDrawUtil::BtnSkin skin_FromPack(const TZQGoResourceMIX& res, SkinOf skin, PackPicture normal,
                                     PackPicture hot, PackPicture pressed) {
    // The order normal, hot, pressed, disabled must match the get functions; all four have the
    // same type, so a swap would compile unnoticed.
    return skin(QPixmap::fromImage(res.*normal), QPixmap::fromImage(res.*hot),
                QPixmap::fromImage(res.*pressed), QPixmap::fromImage(res.BTNBKIMG_DSB));
}

} // namespace

void TZQGoDrawUtil::set_GdiBtnSkin_Dark(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                        bool isTransparent, const TZQGoResourceMIX& res) {
    set_GdiBtnSkin(btn, btnfont, isTransparent,
                   skin_FromPack(res, get_DarkSkin, &TZQGoResourceMIX::BTNBKDARK_NM,
                                 &TZQGoResourceMIX::BTNBKDARK_HOT,
                                 &TZQGoResourceMIX::BTNBKDARK_PRS));
}

// Light A and light B both have black captions; they differ in their background pictures and in
// the caption colour under the mouse.
void TZQGoDrawUtil::set_GdiBtnSkin_LightA(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                          bool isTransparent, const TZQGoResourceMIX& res) {
    set_GdiBtnSkin(btn, btnfont, isTransparent,
                   skin_FromPack(res, get_LightASkin, &TZQGoResourceMIX::BTNBKLGTA_NM,
                                 &TZQGoResourceMIX::BTNBKLGTA_HOT,
                                 &TZQGoResourceMIX::BTNBKLGTA_PRS));
}

void TZQGoDrawUtil::set_GdiBtnSkin_LightB(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                          bool isTransparent, const TZQGoResourceMIX& res) {
    set_GdiBtnSkin(btn, btnfont, isTransparent,
                   skin_FromPack(res, get_LightBSkin, &TZQGoResourceMIX::BTNBKLGTB_NM,
                                 &TZQGoResourceMIX::BTNBKLGTB_HOT,
                                 &TZQGoResourceMIX::BTNBKLGTB_PRS));
}

// Only forwards, so the time format is decided in TZQGoUtils.
QString TZQGoDrawUtil::get_TimeStringShow(qint64 sectime) {
    return TZQGoUtils::get_TimeStringShow(sectime);
}
