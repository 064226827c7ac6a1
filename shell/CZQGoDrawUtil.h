#pragma once

#include "controls/CZQDfColor.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

class QFont;
class QImage;
class QWidget;
class QLabel;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;
class TZQTiledBackground;

// Skin drawing class operations shared by the main window, the hall, the rooms
// and the record dialogs, so that their panels look alike.
class TZQGoDrawUtil {
public:
    // The four backgrounds and two caption colours of one button skin; colours
    // are desktop colours (red in the low byte).
    struct BtnSkin {
        QPixmap normal, hot, pressed, disabled;
        quint32 fontColor = 0;
        quint32 hotFontColor = 0;
    };
    // Disabled captions, both read at 4.5 : 1: dark grey over the pale disabled
    // picture and the pale panels of light-skin buttons, light grey for a
    // transparent dark-skin button, which stands on a dark panel.
    static constexpr quint32 DisabledOnPale = 0x505050;
    static constexpr quint32 DisabledOnDark = 0xD8D8D8;

    // Where the tiles of a w x h bitmap go over a W x H image: every column and
    // row that the image touches, partial tiles at the right and bottom included.
    static QList<QPoint> get_TileOrigins(QSize image, QSize tile);
    // Tiles the bitmap, unscaled, over the image's own bitmap.
    static void draw_BakImg(QImage& bk_img, const QPixmap& bk_bmp);
    // The same on an image control: its picture becomes a bitmap of its size.
    static void draw_BakImg(QLabel* bk_img, const QPixmap& bk_bmp);
    // Background picture `index` of the list tiled behind a panel, following
    // its size; a number the list lacks paints nothing.
    static TZQTiledBackground* set_PanelBakImg(QWidget* panel, const QList<QImage>& pictures,
                                               int index);

    // The dark, light A and light B skins from the resource pack's button pictures.
    static void set_GdiBtnSkin_Dark(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                    bool isTransparent, const TZQGoResourceMIX& res);
    static void set_GdiBtnSkin_LightA(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                      bool isTransparent, const TZQGoResourceMIX& res);
    static void set_GdiBtnSkin_LightB(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                      bool isTransparent, const TZQGoResourceMIX& res);
    // The board panel's corner buttons after a resize: full screen at the top
    // right, the tool-strip switch at the bottom right, coordinates above it.
    static void place_BoardCornerButtons(const QWidget* board, QWidget* fullScreen,
                                         QWidget* showTools, QWidget* showCoordinates);
    // The application's disabled texts in the dark grey of the disabled
    // captions: the style's own light grey is lost on the pale grounds.
    static void set_ReadableDisabledText();
    // The board-corner pictures of the pack's tool list on the full-screen and
    // coordinates buttons, as every room with a board shows them.
    static void set_BoardCornerIcons(const TZQGoResourceMIX& res, TZQImgGdiBitBtn* fullScreen,
                                     TZQImgGdiBitBtn* showCoordinates);
    // The board-turning button of the chess rooms: the pack holds no picture
    // for it, so it shows one drawn here on the light skin B.
    static QPixmap get_TurnBoardPicture(const QColor& colour);
    static void set_TurnBoardLook(TZQImgGdiBitBtn* btn, const QFont& btnfont,
                                  const TZQGoResourceMIX& res);
    // The tool-strip switch after the strip is shown or hidden: its hint names
    // what the next click does, its picture how the strip stands now.
    static void show_ToolsSwitch(TZQImgGdiBitBtn* btn, const TZQGOLangDic& dic,
                                 const TZQGoResourceMIX* res, bool shown);
    // Shows item index of the icon lists on the button; the disabled list falls
    // back to the normal one. Nothing when the pack has no such item.
    static void set_BtnIcon(TZQImgGdiBitBtn* btn, const QList<QImage>& normal,
                            const QList<QImage>& disabled, int index);
    // The same skins with their pictures given directly.
    static BtnSkin get_DarkSkin(const QPixmap& nm, const QPixmap& hot, const QPixmap& prs,
                                const QPixmap& dsb);
    static BtnSkin get_LightASkin(const QPixmap& nm, const QPixmap& hot, const QPixmap& prs,
                                  const QPixmap& dsb);
    static BtnSkin get_LightBSkin(const QPixmap& nm, const QPixmap& hot, const QPixmap& prs,
                                  const QPixmap& dsb);
    static void set_GdiBtnSkin(TZQImgGdiBitBtn* btn, const QFont& btnfont, bool isTransparent,
                               const BtnSkin& skin);

    // Desktop colour (red bits 0-7, green 8-15, blue 16-23) to ARGB with alpha
    // 255; the high byte is ignored.
    static constexpr QRgb trs_DfColorToGDIColor(quint32 dfColor) {
        return TZQDfColor::toArgb(dfColor);
    }
    static QColor get_DfColor(quint32 dfColor) { return TZQDfColor::toColor(dfColor); }

    static QString get_TimeStringShow(qint64 sectime);
};
