#pragma once

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

// The picture button of the client's forms: one of four background pictures
// (normal, hot, pressed, disabled) stretched to its size, an optional icon
// beside the caption and an anti-aliased caption whose colour follows the state.
// It can work as a toggle button. Colours are desktop colours (red low byte).
class TZQImgGdiBitBtn : public QWidget {
public:
    using Event = std::function<void(TZQImgGdiBitBtn*)>;
    enum ShowPicLayout { LayoutLeft = 0, LayoutRight = 1, LayoutTop = 2, LayoutBottom = 3 };
    enum DrawState { StateNone = 0, StateNormal = 1, StateHot = 2, StatePressed = 3, StateDisabled = 4 };

    explicit TZQImgGdiBitBtn(QWidget* owner = nullptr);

    const QString& get_Caption() const { return zq_capstr; }
    void set_Caption(const QString& value);
    const QFont& get_S_Font() const { return btfont; }
    // The font and its colour, which becomes the normal caption colour.
    void set_S_Font(const QFont& font, quint32 fontColor);
    bool get_Enabled() const { return zq_enable; }
    void set_Enabled(bool value) { setEnabled(value); }
    quint32 get_S_FontColor() const { return zq_colOk; }
    void set_S_FontColor(quint32 value) { zq_colOk = value; }
    quint32 get_S_HotFontColor() const { return zq_colHot; }
    void set_S_HotFontColor(quint32 value) { zq_colHot = value; }
    quint32 get_S_DisableFontColor() const { return zq_colNo; }
    void set_S_DisableFontColor(quint32 value) { zq_colNo = value; }
    const QPixmap& get_S_BKHotPic() const { return pic_bkhot; }
    void set_S_BKHotPic(const QPixmap& pic);
    const QPixmap& get_S_BKNormPic() const { return pic_bknom; }
    void set_S_BKNormPic(const QPixmap& pic);
    const QPixmap& get_S_BKPressPic() const { return pic_bkpress; }
    void set_S_BKPressPic(const QPixmap& pic);
    const QPixmap& get_S_BKDisablePic() const { return pic_bkfalse; }
    void set_S_BKDisablePic(const QPixmap& pic);
    const QPixmap& get_S_ShowPic() const { return pic_sok; }
    void set_S_ShowPic(const QPixmap& pic);
    const QPixmap& get_S_DisableShowPic() const { return pic_sno; }
    void set_S_DisableShowPic(const QPixmap& pic);
    ShowPicLayout get_S_ShowPicLayout() const { return shimg_layout; }
    void set_S_ShowPicLayout(ShowPicLayout value);
    int get_S_Spacing() const { return zq_spacing; }
    void set_S_Spacing(int value);
    // The inner image always stretches and is transparent.
    bool get_S_ShowStretch() const { return true; }
    bool get_S_showTransparent() const { return true; }
    bool get_S_bkTransparent() const { return zq_bktrspt; }
    void set_S_bkTransparent(bool value);
    bool get_S_IsShowIcon() const { return zq_ShowIcon; }
    void set_S_IsShowIcon(bool value);
    const QString& get_Hint() const { return zq_Hint; }
    void set_Hint(const QString& value);
    bool get_s_AlowDown() const { return zq_AlowDown; }
    void set_s_AlowDown(bool value) { zq_AlowDown = value; }
    bool get_Down() const { return zq_Down; }
    void set_Down(bool value);

    Event OnClick, OnDBClick, OnMouseEnter, OnMouseLeave;

    void set_LabelPos();
    void to_rePaint();
    // Makes the missing images of the icons and of the current state.
    void to_setDrawImg();
    void to_drawBaseImg();
    void to_drawBaseImg(const QPixmap& background);
    bool is_MouseInPanel() const;

    // What was drawn last, for the form's paint and for inspection.
    const QImage& get_BaseImage() const { return zq_baseimg; }
    int get_DrawState() const { return now_img; }
    QPoint get_CaptionPos() const { return {cap_left, cap_top}; }
    QPoint get_IconPos() const { return {icon_left, icon_top}; }
    // The caption's measured size (tw, th) in the drawing font.
    QSize get_CaptionSize() const;
    QFont get_DrawFont(bool withBold) const;
    // The width and height the caption and icon need to show whole.
    QSize get_FitSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fit_Caption();
    void set_BackgroundPic(QPixmap& pic, QPixmap& img, const QPixmap& value);
    QPixmap& get_StateImage(int state);
    void do_MouseEnter();
    void do_MouseLeave();

    QImage zq_baseimg;
    QPixmap pic_bkhot, pic_bknom, pic_bkpress, pic_bkfalse;
    QPixmap img_bkhot, img_bknom, img_bkpress, img_bkfalse;
    QPixmap pic_sok, pic_sno;
    QPixmap img_sicok, img_sicno;
    quint32 zq_colOk = 0;
    quint32 zq_colNo = 8421504;
    quint32 zq_colHot = 0;
    ShowPicLayout shimg_layout = LayoutLeft;
    int zq_spacing = 4;
    bool zq_ShowIcon = false;
    bool is_mouseIn = false;
    QString zq_Hint;
    bool zq_AlowDown = false;
    bool zq_Down = false;
    bool is_resized = true;
    bool s_ismouseprs = false;
    bool zq_enable = true;
    int now_img = StateNone;
    QString zq_capstr;
    bool zq_bktrspt = false;
    int cap_left = 0, cap_top = 0, icon_left = 0, icon_top = 0;
    QFont btfont;
    bool m_doubleClicked = false;
};
