/*
 * Checks the picture button through the image it composes: single pixels tell which background,
 * icon or caption colour was drawn. SkinnedButton supplies a button whose four states have
 * distinct plain colours and sends it mouse events directly, so state, callbacks and picture can
 * be compared step by step. The later tests measure where icon and caption are placed, using the
 * size the button itself reports for the caption, so they do not depend on exact font metrics.
 */
#include "controls/CZQImgGdiBitBtn.h"
#include "tests/support/LayoutSettled.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

using Btn = TZQImgGdiBitBtn;

QPixmap solid(QColor colour, QSize size = {20, 20}) {
    QPixmap pic(size);
    pic.fill(colour);
    return pic;
}

// One unmistakable colour for each state, shared by the fixture and the checks.
const QColor Normal(200, 0, 0), Hot(0, 200, 0), Pressed(0, 0, 200), Disabled(90, 90, 90);

// A button with four plain backgrounds and no caption, so that its middle pixel
// shows which background is drawn.
struct SkinnedButton {
    Btn btn;
    SkinnedButton() {
        btn.resize(60, 24);
        btn.set_S_BKHotPic(solid(Hot));
        btn.set_S_BKPressPic(solid(Pressed));
        btn.set_S_BKDisablePic(solid(Disabled));
        btn.set_S_BKNormPic(solid(Normal));
        // Composes the image from the pictures just set, so that the first call of shown() reads
        // the finished normal look.
        btn.to_rePaint();
    }
    // The middle of the 60 by 24 button. It shows the bare background only as long as a test adds
    // no caption or icon.
    QColor shown() const { return btn.get_BaseImage().pixelColor(30, 12); }
    void enter() {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&btn, &e);
    }
    void leave() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&btn, &e);
    }
    // A point outside the button can be passed, which is how a release after dragging off is
    // played.
    void mouse(QEvent::Type type, QPoint at = {5, 5}) {
        QMouseEvent e(type, at, btn.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&btn, &e);
    }
    // Sends no enter event first, so a test that needs the hover state has to call enter() itself.
    void click() {
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
    }
};

TEST(PictureButton, StateFollowsTheMouse) {
    SkinnedButton s;
    int entered = 0, left = 0, clicks = 0;
    // Adds 1 only if the callback hands over this very button, so the final count checks the
    // sender as well.
    s.btn.OnMouseEnter = [&](Btn* sender) { entered += sender == &s.btn; };
    s.btn.OnMouseLeave = [&](Btn*) { ++left; };
    s.btn.OnClick = [&](Btn*) { ++clicks; };
    EXPECT_EQ(s.shown(), Normal);
    s.enter();
    EXPECT_EQ(s.shown(), Hot);
    s.enter(); // already in: no second event
    s.mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(s.shown(), Pressed);
    s.mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(s.shown(), Hot);
    s.mouse(QEvent::MouseButtonPress);
    s.mouse(QEvent::MouseButtonRelease, {-10, 5}); // released outside: no click
    EXPECT_EQ(s.shown(), Normal);
    // The outside release has already returned the picture to normal, yet the leave event must
    // still be reported, once.
    s.leave();
    EXPECT_EQ(s.shown(), Normal);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(PictureButton, DisabledIgnoresTheMouseAndShowsItsOwnLook) {
    SkinnedButton s;
    // Larger than the fixture's size, to give the icon and the caption room side by side. The
    // corner pixel is used for the background, since the middle may now be covered.
    s.btn.resize(100, 30);
    s.btn.set_S_IsShowIcon(true);
    s.btn.set_S_ShowPic(solid(Qt::yellow, {8, 8}));
    s.btn.set_S_DisableShowPic(solid(Qt::cyan, {8, 8}));
    s.btn.set_Caption("Go");
    // Red and blue are equal here, so the colour reads the same in either byte order and the
    // search below can look for pure magenta.
    s.btn.set_S_DisableFontColor(0x00FF00FF); // magenta as a desktop colour
    int clicks = 0;
    s.btn.OnClick = [&](Btn*) { ++clicks; };
    s.btn.set_Enabled(false);
    EXPECT_EQ(s.btn.get_DrawState(), Btn::StateDisabled);
    // Both the hover and the click must leave the disabled state untouched and reach no callback.
    s.enter();
    s.click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(s.btn.get_DrawState(), Btn::StateDisabled);
    const QImage img = s.btn.get_BaseImage();
    EXPECT_EQ(img.pixelColor(1, 1), Disabled);
    const QPoint icon = s.btn.get_IconPos();
    // The offset of 4 is the middle of the 8 by 8 icon, away from its edges.
    EXPECT_EQ(img.pixelColor(icon + QPoint(4, 4)), QColor(Qt::cyan));
    // Smoothing blends the edges of letters with the ground, so the scan asks for one pixel of the
    // pure colour rather than for a given place.
    bool magenta = false;
    for (int x = 0; x < img.width() && !magenta; ++x)
        for (int y = 0; y < img.height() && !magenta; ++y)
            magenta = img.pixelColor(x, y) == QColor(255, 0, 255);
    EXPECT_TRUE(magenta) << "caption not drawn in the disabled colour";
    s.btn.set_Enabled(true);
    // The disabled icon must give way to the ordinary one, in the same place.
    EXPECT_EQ(s.btn.get_BaseImage().pixelColor(icon + QPoint(4, 4)), QColor(Qt::yellow));
}

// A dark disabled caption is engraved with a white edge, so that a bar of
// disabled buttons does not read as a bar of dark captions; a light one is not.
TEST(PictureButton, ADarkDisabledCaptionIsEngraved) {
    const QColor pale(214, 222, 234);
    // Pixels lighter than the ground: only the edge makes them.
    const auto whites = [&pale](const QImage& img) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                n += img.pixelColor(x, y).lightness() > pale.lightness() + 8;
        return n;
    };
    const struct {
        quint32 disabledColour;
        bool engraved;
    } cases[] = {{0x505050, true}, {0xD8D8D8, false}};
    for (const auto& c : cases) {
        Btn btn;
        btn.resize(80, 24);
        // The same ground in all four states, so that a change in the count comes from the caption
        // and not from the background.
        for (auto set : {&Btn::set_S_BKNormPic, &Btn::set_S_BKHotPic, &Btn::set_S_BKPressPic,
                         &Btn::set_S_BKDisablePic})
            (btn.*set)(solid(pale));
        btn.set_Caption("Pass");
        btn.set_S_FontColor(0x000000);
        btn.set_S_DisableFontColor(c.disabledColour);
        btn.to_rePaint();
        // An enabled black caption must have no edge, which also proves that the ground itself
        // adds nothing to the count.
        EXPECT_EQ(whites(btn.get_BaseImage()), 0);
        btn.set_Enabled(false);
        EXPECT_EQ(whites(btn.get_BaseImage()) > 0, c.engraved) << std::hex << c.disabledColour;
    }
}

TEST(PictureButton, ToggleModeKeepsThePressedLook) {
    SkinnedButton s;
    // Outside toggle mode the request is dropped, not stored: the button is still up after the
    // mode is switched on, and the click below puts it down.
    s.btn.set_Down(true);
    EXPECT_FALSE(s.btn.get_Down()) << "Down needs toggle mode";
    s.btn.set_s_AlowDown(true);
    s.enter();
    s.click();
    EXPECT_TRUE(s.btn.get_Down());
    s.leave();
    EXPECT_EQ(s.shown(), Pressed);
    // A forced repaint must not lose the held state.
    s.btn.to_rePaint();
    EXPECT_EQ(s.shown(), Pressed);
    s.click();
    EXPECT_FALSE(s.btn.get_Down());
    s.btn.set_Down(true);
    // Down is set again first, so that there is something for the disabling to clear.
    s.btn.set_Enabled(false);
    EXPECT_FALSE(s.btn.get_Down()) << "disabling clears Down";
}

TEST(PictureButton, TransparentBackgroundShowsOnlyWhileHot) {
    SkinnedButton s;
    s.btn.set_S_bkTransparent(true);
    // Fully clear, although an opaque normal background has been set; that picture is left out
    // until the mouse enters.
    EXPECT_EQ(s.shown().alpha(), 0);
    s.enter();
    EXPECT_EQ(s.shown(), Hot);
}

TEST(PictureButton, DoubleClickFallsBackToClick) {
    SkinnedButton s;
    int clicks = 0, doubles = 0;
    s.btn.OnClick = [&](Btn*) { ++clicks; };
    s.click();
    // Qt sends a double click in place of the second press. Without OnDBClick it has to count as a
    // click, or fast clicking would lose every other one.
    s.mouse(QEvent::MouseButtonDblClick);
    s.mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    s.btn.OnDBClick = [&](Btn*) { ++doubles; };
    // With a handler set, the same events go to OnDBClick alone and the click count stays at 2.
    s.mouse(QEvent::MouseButtonDblClick);
    s.mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);
}

TEST(PictureButton, FirstBackgroundOfAStateStays) {
    SkinnedButton s;
    // The property takes the new picture and returns it, but the drawn background remains the
    // first one given for that state.
    s.btn.set_S_BKNormPic(solid(Qt::white));
    EXPECT_EQ(s.shown(), Normal);
    EXPECT_EQ(s.btn.get_S_BKNormPic().toImage().pixelColor(0, 0), QColor(Qt::white));
}

// Positions of caption and icon, with tw and th the caption's measured size.
struct Layout {
    QSize button;
    QSize icon; // empty: no icon
    QString caption;
    Btn::ShowPicLayout layout;
};

TEST(PictureButton, IconAndCaptionPositions) {
    // One button serves all the cases below, so what an earlier case set remains unless place() or
    // the test overrides it.
    Btn btn;
    QFont f("DejaVu Sans");
    f.setPointSize(9);
    btn.set_S_Font(f, 0);
    // Sets a case up and lays it out at once with set_LabelPos, since a resize alone would wait
    // for the next paint. Without an icon the old picture stays in the button and is merely
    // switched off.
    const auto place = [&](const Layout& l) {
        btn.resize(l.button);
        btn.set_S_IsShowIcon(!l.icon.isEmpty());
        if (!l.icon.isEmpty())
            btn.set_S_ShowPic(solid(Qt::black, l.icon));
        btn.set_S_ShowPicLayout(l.layout);
        btn.set_Caption(l.caption);
        btn.set_LabelPos();
    };

    // Only an icon: centred, never above or left of the button.
    place({{40, 30}, {16, 16}, "", Btn::LayoutLeft});
    // (40 - 16) / 2 = 12 across and (30 - 16) / 2 = 7 down.
    EXPECT_EQ(btn.get_IconPos(), QPoint(12, 7));
    EXPECT_EQ(btn.get_CaptionPos(), QPoint(0, 0));
    place({{10, 10}, {16, 16}, "", Btn::LayoutLeft});
    // Centring would give (10 - 16) / 2 = -3, which is held at 0 so that the icon's top left stays
    // in view.
    EXPECT_EQ(btn.get_IconPos(), QPoint(0, 0));

    // Only a caption: centred.
    place({{120, 40}, {}, "Play", Btn::LayoutLeft});
    // Kept for the cases that follow, which use the same word and font.
    QSize t = btn.get_CaptionSize();
    ASSERT_GT(t.width(), 0);
    ASSERT_GT(t.height(), 0);
    EXPECT_EQ(btn.get_CaptionPos(), QPoint((120 - t.width()) / 2, (40 - t.height()) / 2));

    // Icon left and right: icon, spacing and caption centred as one block.
    place({{120, 40}, {16, 16}, "Play", Btn::LayoutLeft});
    // d is the margin left on both sides once the icon, the caption and a gap of 4 are taken off.
    // The caption is placed from the right edge, so an odd pixel lost in the division widens the
    // gap to 5; hence the check for at least 4.
    int d = (120 - 16 - t.width() - 4) / 2;
    EXPECT_EQ(btn.get_IconPos(), QPoint(d, 12));
    EXPECT_EQ(btn.get_CaptionPos(), QPoint(120 - t.width() - d, (40 - t.height()) / 2));
    EXPECT_GE(btn.get_CaptionPos().x() - (d + 16), 4);
    place({{120, 40}, {16, 16}, "Play", Btn::LayoutRight});
    // The mirror image: the same margin, with caption and icon exchanged.
    EXPECT_EQ(btn.get_CaptionPos().x(), d);
    EXPECT_EQ(btn.get_IconPos(), QPoint(120 - 16 - d, 12));

    // Icon above and below.
    place({{60, 80}, {16, 16}, "Play", Btn::LayoutTop});
    // The same sum taken downwards, with e as the margin above and below. Across, the icon is
    // centred by itself at (60 - 16) / 2 = 22.
    int e = (80 - 16 - t.height() - 4) / 2;
    EXPECT_EQ(btn.get_IconPos(), QPoint(22, e));
    EXPECT_EQ(btn.get_CaptionPos(), QPoint((60 - t.width()) / 2, 80 - t.height() - e));
    place({{60, 80}, {16, 16}, "Play", Btn::LayoutBottom});
    EXPECT_EQ(btn.get_CaptionPos().y(), e);
    EXPECT_EQ(btn.get_IconPos(), QPoint(22, 80 - 16 - e));

    // A caption wider than the button grows it, in a fixed size too, until
    // caption and icon fit side by side.
    for (const auto layout : {Btn::LayoutLeft, Btn::LayoutRight}) {
        // The fixed size of 30 is too narrow on purpose and is set again for each layout, as the
        // first pass has already grown the button.
        btn.setFixedSize(30, 40);
        place({{30, 40}, {16, 16}, "A rather long caption", layout});
        ASSERT_LAYOUT_SETTLED(&btn);
        // Placed once more after the growth has settled, so that the positions belong to the new
        // width.
        btn.set_LabelPos();
        t = btn.get_CaptionSize();
        EXPECT_GE(btn.width(), t.width() + 16 + 4) << layout;
        EXPECT_EQ(btn.width(), btn.get_FitSize().width()) << layout;
        EXPECT_GE(btn.get_CaptionPos().x(), 0) << layout;
        EXPECT_GE(btn.get_IconPos().x(), 0) << layout;
    }

    // A picture alone never grows the button: a board corner keeps its place.
    btn.set_Caption("");
    btn.setFixedSize(18, 18);
    place({{18, 18}, {24, 24}, "", Btn::LayoutLeft});
    ASSERT_LAYOUT_SETTLED(&btn);
    EXPECT_EQ(btn.size(), QSize(18, 18));
}

TEST(PictureButton, ResizeIsLaidOutAtTheNextPaint) {
    Btn btn;
    btn.resize(100, 30);
    btn.set_Caption("OK");
    const QPoint before = btn.get_CaptionPos();
    btn.resize(200, 30);
    // The old position stands until a paint, so code that reads positions straight after a resize
    // must call set_LabelPos itself.
    EXPECT_EQ(btn.get_CaptionPos(), before);
    QPixmap target(btn.size());
    // render() paints into the pixmap without showing the button, and this paint does the pending
    // layout.
    btn.render(&target);
    EXPECT_EQ(btn.get_CaptionPos().x(), (200 - btn.get_CaptionSize().width()) / 2);
    EXPECT_EQ(btn.get_BaseImage().size(), QSize(200, 30));
}

} // namespace
