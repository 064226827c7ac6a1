/*
 * Checks the skinned window, the shape label, the shape group and the bevel button by sending them
 * synthetic Qt events and reading back geometry, pictures and colours. The small senders deliver
 * an event synchronously to one widget, so results can be checked on the next line with no event
 * loop running. dragEdge builds on the same idea but first finds the widget under a point, so a
 * drag meets whatever really lies on top there. Windows are shown before they are driven, and the
 * expected positions are written out as numbers or derived from the size in use.
 */
#include "controls/CSBevelButton.h"
#include "controls/CSShapeGroup.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQForm.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Exposes the title-bar parts for inspection.
struct ProbedForm : TZQForm {
    using TZQForm::Img_Close;
    using TZQForm::Img_Icon;
    using TZQForm::Img_Min;
    using TZQForm::Img_Norm;
    using TZQForm::Img_Title;
    using TZQForm::Lab_Caption;
};

// A release reports no buttons still held, while presses and double clicks report the left one, as
// Qt does for real input. The point is in the widget's own coordinates and may lie outside it.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at = {3, 3}) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Qt keeps hover state from the real pointer, which a test does not move, so the enter event is
// sent by hand. The position itself is of no interest.
void sendEnter(QWidget* w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

void sendLeave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

TEST(SkinnedForm, TitleBarLayoutFollowsTheWidth) {
    ProbedForm form;
    form.show();
    // Two widths show that the parts are laid out again on resize. At 400 the close button is at x
    // 376, the next at 353 and the third at 330.
    for (int w : {400, 640}) {
        form.resize(w, 300);
        EXPECT_EQ(form.Img_Title->geometry(), QRect(0, 0, w, 28));
        EXPECT_EQ(form.Img_Close->pos(), QPoint(w - 20 - 4, 4));
        EXPECT_EQ(form.Img_Norm->pos(), QPoint(w - 24 - 23, 4));
        EXPECT_EQ(form.Img_Min->pos(), QPoint(w - 24 - 46, 4));
        EXPECT_EQ(form.Img_Icon->pos(), QPoint(5, 4));
        EXPECT_EQ(form.Lab_Caption->x(), 30);
        EXPECT_EQ(form.Lab_Caption->y(), 4);
        // The caption starts at 30 and ends 10 pixels short of the leftmost button: at a width of
        // 400 that button is at 330 and the caption is 290 wide.
        EXPECT_EQ(form.Lab_Caption->width(), form.Img_Min->x() - 40);
    }
    // One call has to reach both the system's window title and the label drawn in the bar.
    form.Set_ZQTitle("Hall");
    EXPECT_EQ(form.windowTitle(), "Hall");
    EXPECT_EQ(form.Lab_Caption->text(), "Hall");
    EXPECT_EQ(form.get_ZQTitle(), "Hall");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
}

TEST(SkinnedForm, DoubleClickTogglesMaximisedAndRestoresTheBounds) {
    ProbedForm form;
    form.setGeometry(40, 50, 420, 310);
    form.show();
    // Read back after showing instead of repeating the numbers, so the later comparisons use what
    // the window really got.
    const QRect normal = form.geometry();
    sendMouse(form.Img_Title, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(form.is_Maximized());
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry());
    const QImage maxPicture = form.Img_Norm->pixmap().toImage();
    // The caption lies over the title picture and receives the double click itself, so it must
    // toggle the window as the picture does.
    sendMouse(form.Lab_Caption, QEvent::MouseButtonDblClick);
    EXPECT_FALSE(form.is_Maximized());
    EXPECT_EQ(form.geometry(), normal);
    // The middle button shows a different picture in each state, telling the user whether it will
    // maximise or restore.
    EXPECT_NE(form.Img_Norm->pixmap().toImage(), maxPicture);
    sendMouse(form.Img_Norm, QEvent::MouseButtonPress); // the middle button does the same
    EXPECT_TRUE(form.is_Maximized());
    sendMouse(form.Img_Norm, QEvent::MouseButtonPress);
    EXPECT_EQ(form.geometry(), normal);
}

// Drags from `at` (form coordinates) by `by`, as a person's mouse would.
void dragEdge(QWidget* form, QPoint at, QPoint by) {
    // childAt returns the topmost child at the point, which is the widget a real click would
    // reach. A point with no child fails the assertion and ends the drag.
    QWidget* target = form->childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint start = target->mapFrom(form, at);
    // Taken before the press, while the window is still in its old place. The later positions are
    // offsets from this one, since a mapping done after the window has moved would count the
    // movement twice.
    const QPoint globalStart = target->mapToGlobal(start);
    QMouseEvent press(QEvent::MouseButtonPress, start, globalStart, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // A move is caused by no button but happens with the left one held, hence the two different
    // button arguments.
    QMouseEvent move(QEvent::MouseMove, start + by, globalStart + by, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // Released where the move ended, so the release adds no further change of size or place.
    QMouseEvent release(QEvent::MouseButtonRelease, start + by, globalStart + by, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The normal window keeps a sizeable frame along its edges, above whatever the
// derived window puts there; the maximised one has none.
TEST(SkinnedForm, NormalWindowResizesByItsEdgesAndMaximisedDoesNot) {
    ProbedForm form;
    // Being the youngest child, it is stacked above the form's own parts unless the form raises
    // them, and so tests that the edges stay reachable.
    auto* content = new QLabel(&form); // a derived window's client area, added last
    content->setGeometry(0, 28, 420, 282);
    form.setGeometry(40, 50, 420, 310);
    form.show();
    // The cases build on each other. From 420 by 310 the first drag gives 450 by 330; the bottom
    // edge goes up by 40 to 290; the left edge moves right by 25, giving x 65 and width 425; the
    // top-right corner then gives y 60 and 420 by 280. Reordering them breaks both the grab points
    // and the expected results.
    const struct {
        QPoint at;
        QPoint by;
        QRect expected;
        Qt::CursorShape cursor;
    } cases[] = {
        {{419, 309}, {30, 20}, {40, 50, 450, 330}, Qt::SizeFDiagCursor},
        {{200, 329}, {0, -40}, {40, 50, 450, 290}, Qt::SizeVerCursor},
        {{1, 150}, {25, 0}, {65, 50, 425, 290}, Qt::SizeHorCursor},
        {{424, 1}, {-5, 10}, {65, 60, 420, 280}, Qt::SizeBDiagCursor},
    };
    for (const auto& c : cases) {
        const QWidget* grip = form.childAt(c.at);
        ASSERT_NE(grip, nullptr);
        EXPECT_EQ(grip->cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
        dragEdge(&form, c.at, c.by);
        EXPECT_EQ(form.geometry(), c.expected) << c.at.x() << "," << c.at.y();
    }
    // The frame covers the edges alone; the middle still belongs to the content.
    EXPECT_EQ(form.childAt(200, 150), content);

    sendMouse(form.Img_Norm, QEvent::MouseButtonPress);
    ASSERT_TRUE(form.is_Maximized());
    const QRect maximised = form.geometry();
    // Stretched to fill the maximised window below the title, so that the corner point hits the
    // content unless a grip is still in the way.
    content->resize(maximised.width(), maximised.height() - 28);
    const QPoint corner(maximised.width() - 1, maximised.height() - 1);
    EXPECT_EQ(form.childAt(corner), content);
    dragEdge(&form, corner, {-30, -20});
    EXPECT_EQ(form.geometry(), maximised);
    sendMouse(form.Img_Norm, QEvent::MouseButtonPress);
    // Restoring returns to the bounds left by the last drag, not to those the form was first
    // given.
    EXPECT_EQ(form.geometry(), QRect(65, 60, 420, 280));
    EXPECT_NE(form.childAt(419, 279), content) << "the frame is back";
}

TEST(SkinnedForm, DraggingTheTitleMovesOnlyANormalWindow) {
    ProbedForm form;
    form.setGeometry(40, 50, 420, 310);
    form.show();
    // The point lies inside the 28 pixel title bar. The window moves by the full distance and
    // keeps its size.
    dragEdge(&form, {200, 10}, {30, 20});
    EXPECT_EQ(form.geometry(), QRect(70, 70, 420, 310));
    dragEdge(&form, form.Lab_Caption->geometry().center(), {-10, -5});
    EXPECT_EQ(form.pos(), QPoint(60, 65)) << "the title text moves it as well";
    sendMouse(form.Img_Norm, QEvent::MouseButtonPress);
    ASSERT_TRUE(form.is_Maximized());
    const QRect maximised = form.geometry();
    // The same gesture on a maximised window must leave it filling the work area.
    dragEdge(&form, {200, 10}, {30, 20});
    EXPECT_EQ(form.geometry(), maximised);
}

// The frame's top-right corner lies beside the close button and takes none
// of it: a click anywhere on the button closes the window.
TEST(SkinnedForm, TheCloseButtonIsWholeBesideTheResizingCorner) {
    ProbedForm form;
    form.setGeometry(40, 50, 420, 310);
    form.show();
    const QRect button = form.Img_Close->geometry();
    // Tests pixel by pixel, because an overlap of even one column would turn a click there into a
    // resize.
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            ASSERT_EQ(form.childAt(x, y), form.Img_Close) << x << "," << y;
    QWidget* corner = form.childAt(form.width() - 1, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->cursor().shape(), Qt::SizeBDiagCursor);
    // A drag by nothing is a plain click, aimed at the button's pixel nearest to the resizing
    // corner.
    dragEdge(&form, button.topRight(), {0, 0});
    EXPECT_FALSE(form.isVisible());
}

TEST(SkinnedForm, ButtonsChangePictureUnderTheMouseAndCloseCloses) {
    ProbedForm form;
    form.show();
    // Pixmaps have no comparison by content, so the pictures are compared as images.
    const QImage normal = form.Img_Close->pixmap().toImage();
    sendEnter(form.Img_Close);
    EXPECT_NE(form.Img_Close->pixmap().toImage(), normal);
    sendLeave(form.Img_Close);
    EXPECT_EQ(form.Img_Close->pixmap().toImage(), normal);
    // The press alone closes the window; no release is sent.
    sendMouse(form.Img_Close, QEvent::MouseButtonPress);
    EXPECT_FALSE(form.isVisible());
}

TEST(ShapeLabel, CaptionIsCentredAndNeverLeftOfZero) {
    TSShapeLabel label;
    label.resize(120, 40);
    label.show();
    label.set_Caption("12:00");
    const QLabel* text = label.get_Label();
    EXPECT_EQ(label.get_Shape()->geometry(), QRect(0, 0, 120, 40));
    EXPECT_EQ(text->pos(), QPoint((120 - text->width()) / 2, (40 - text->height()) / 2));
    label.set_Caption("a caption far wider than the panel it sits in");
    // Makes sure the caption really is wider than the panel. Centring would then give a negative
    // x, which has to be held at 0 to keep the beginning readable.
    ASSERT_GT(text->width(), 120);
    EXPECT_EQ(text->x(), 0);
}

TEST(ShapeGroup, EtchedFrameSitsBelowHalfTheCaption) {
    TSShapeGroup group;
    group.resize(100, 60);
    group.show();
    group.get_Label()->resize(40, 14);
    // The label was resized by hand, so the group is told to lay itself out again before the
    // frames are read.
    group.to_SetResize();
    // Half the caption height of 14 puts the top at 7. The width is 100 - 1 = 99 and the height 60
    // - 7 - 1 = 52; the inner frame has the same size, shifted by one pixel both ways.
    EXPECT_EQ(group.get_OuterShape()->geometry(), QRect(0, 7, 99, 52));
    EXPECT_EQ(group.get_InnerShape()->geometry(), QRect(1, 8, 99, 52));
    EXPECT_EQ(group.get_Label()->pos(), QPoint(8, 0));
    // Stacking: outer frame at the back, inner frame before it, caption in front.
    const QObjectList order = group.children();
    EXPECT_LT(order.indexOf(group.get_OuterShape()), order.indexOf(group.get_InnerShape()));
    EXPECT_LT(order.indexOf(group.get_InnerShape()), order.indexOf(group.get_Label()));
}

TEST(BevelButton, ColoursFollowHoverPressAndEnabled) {
    TSBevelButton btn;
    btn.resize(80, 24);
    btn.show();
    // Three distinct greys, so that the panel colour identifies the state without doubt.
    btn.set_ZQ_BBtnColor(0x101010);
    btn.set_ZQ_EnterColor(0x202020);
    btn.set_ZQ_DownColor(0x303030);
    btn.set_ZQ_Font(QFont(), 0x0000FF);
    int clicks = 0;
    btn.OnClick = [&](TSBevelButton*) { ++clicks; };
    // The inner panel fills the button and is what lies under the mouse, so the events go to it
    // and not to the button.
    QWidget* panel = btn.findChild<QFrame*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), btn.rect());

    sendEnter(panel);
    EXPECT_EQ(btn.get_PanelColor(), 0x202020u);
    sendMouse(panel, QEvent::MouseButtonPress);
    EXPECT_EQ(btn.get_PanelColor(), 0x303030u);
    EXPECT_TRUE(btn.is_Lowered());
    sendMouse(panel, QEvent::MouseButtonRelease);
    EXPECT_EQ(btn.get_PanelColor(), 0x202020u) << "released inside: hover colour";
    EXPECT_FALSE(btn.is_Lowered());
    EXPECT_EQ(clicks, 1);
    sendMouse(panel, QEvent::MouseButtonPress);
    // x 200 is far beyond the width of 80. The button must come up again without counting a click,
    // and it drops the hover colour too.
    sendMouse(panel, QEvent::MouseButtonRelease, {200, 3});
    EXPECT_EQ(btn.get_PanelColor(), 0x101010u) << "released outside: normal colour";
    EXPECT_EQ(clicks, 1);

    btn.set_Enabled(false);
    EXPECT_EQ(btn.get_CaptionColor(), TSBevelButton::Silver);
    EXPECT_EQ(btn.get_PanelColor(), TSBevelButton::ButtonFace);
    // Entering while disabled must not bring the hover colour back.
    sendEnter(panel);
    EXPECT_EQ(btn.get_PanelColor(), TSBevelButton::ButtonFace);
    btn.set_Enabled(true);
    EXPECT_EQ(btn.get_CaptionColor(), 0x0000FFu);
    // Enabling starts from the normal colour, although an enter event arrived in the meantime.
    EXPECT_EQ(btn.get_PanelColor(), 0x101010u);
}

} // namespace
