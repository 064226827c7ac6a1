/*
 * Checks where a popup opens, what ends its modal loop, and how the result animation plays a movie
 * and hides again. Placement is a pure calculation on rectangles, so those tests show no window.
 * ShowModalAt blocks until the popup ends, so the input that ends it is queued on a timer
 * beforehand. The animation runs on a fake player whose log belongs to the test, and its ticks are
 * mostly called by hand instead of waiting for the timer.
 */
#include "dlgfrms/CDialogFlashCtrl.h"
#include "dlgfrms/PopupWndBase.h"
#include "platform/flashplayer/FlashPlayer.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

const QRect Work(0, 0, 1024, 768);

TEST(PopupPlacement, OpensBesideTheCursorInsideTheWorkArea) {
    const QRect control(300, 300, 40, 20);
    // The popup opens 2 px from the cursor and changes sides when it would not fit. From x 974,
    // 976 + 200 passes 1024, so left is 974 - 2 - 200 = 772; from y 700 the top becomes 700 - 2 -
    // 125 = 573.
    const struct {
        const char* what;
        QPoint cursor;
        QRect control;
        // The size before the call picks the side of the cursor, while the requested size gives
        // the final bounds. At x 1000 a width of 10 fits on the right, but the resulting 200 would
        // end at 1202, so left is pulled back to 1024 - 200 = 824.
        QSize current;
        // 0 asks for a derived size: a control 40 px wide gives a width of 60, and the height is
        // 0.625 of the width, rounded down to 37.
        int defWidth, defHeight;
        QRect expected;
    } cases[] = {
        {"room right and below", {100, 100}, control, {200, 125}, 200, 125, {102, 102, 200, 125}},
        {"50 px from the right edge", {974, 100}, control, {200, 125}, 200, 125, {772, 102, 200, 125}},
        {"near the bottom", {100, 700}, control, {200, 125}, 200, 125, {102, 573, 200, 125}},
        {"default size from a 40 px control", {100, 100}, control, {200, 125}, 0, 0, {102, 102, 60, 37}},
        {"default height", {100, 100}, {0, 0, 160, 20}, {200, 125}, 160, 0, {102, 102, 160, 100}},
        {"larger than the work area", {5, 5}, control, {251, 152}, 2000, 1000, {0, 0, 1024, 768}},
        // Left of the cursor it would leave the work area: moved right.
        {"left of the work area", {100, 100}, control, {1000, 10}, 200, 100, {0, 102, 200, 100}},
        {"narrow current, wide result", {1000, 100}, control, {10, 10}, 200, 100, {824, 102, 200, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKPopupWndBase::get_PopupBounds(c.cursor, c.control, Work, c.current, c.defWidth,
                                                  c.defHeight),
                  c.expected)
            << c.what;
}

// With a current height of 10 the top is first set at 602, but 602 + 300 passes 768. Above the
// control that gives 580 - 300 = 280; with the control at y 100 it would be -200, so the top
// becomes 768 - 300 = 468.
TEST(PopupPlacement, BelowTheWorkAreaItMovesAboveTheControl) {
    // The popup's height changes after the first choice of top: its bottom
    // would leave the work area, so it goes above the control...
    EXPECT_EQ(TKPopupWndBase::get_PopupBounds({100, 600}, {80, 580, 40, 20}, Work, {10, 10}, 200,
                                              300),
              QRect(102, 280, 200, 300));
    // ...or, with no room above the control, onto the work area's bottom.
    EXPECT_EQ(TKPopupWndBase::get_PopupBounds({100, 600}, {80, 100, 40, 20}, Work, {10, 10}, 200,
                                              300),
              QRect(102, 468, 200, 300));
}

struct Picker : TKPopupWndBase {};

TEST(Popup, ChoiceEscAndOutsideClickEndTheLoop) {
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QWidget* control = new QWidget(&owner);
    control->setGeometry(10, 10, 40, 20);

    Picker picker;
    QTimer::singleShot(50, &picker, [&] { picker.set_ModalResult(TKPopupWndBase::mrOk); });
    EXPECT_EQ(picker.ShowModalAt(control, 0, 0, false), TKPopupWndBase::mrOk);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.get_AttachedControl(), control);
    EXPECT_EQ(picker.size(), QSize(60, 37));

    // The same popup is opened again: ending one loop only hides it.
    QTimer::singleShot(50, &picker, [&] { QTest::keyClick(&picker, Qt::Key_Escape); });
    EXPECT_EQ(picker.ShowModalAt(control, 120, 80, false), TKPopupWndBase::mrCancel);
    EXPECT_FALSE(picker.isVisible());

    QWidget other;
    other.setGeometry(600, 400, 100, 100);
    other.show();
    QTimer::singleShot(50, &picker, [&] {
        // Sent to the window and not to a widget, so the click passes through Qt's window-level
        // delivery, where an open popup gets to see it.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    });
    EXPECT_EQ(picker.ShowModalAt(control, 120, 80, false), TKPopupWndBase::mrCancel);
    EXPECT_FALSE(picker.isVisible());
}

// A player that plays a movie file for a fixed number of frames, painting a
// red square on a green background.
class FakePlayer : public platform::FlashPlayer {
public:
    // The dialog takes ownership of the player, so what the test reads and sets is kept out here.
    // It must outlive the dialog, hence its declaration before it in the tests.
    struct Log {
        QStringList movies;
        int plays = 0;
        int framesLeft = 0;
    };
    explicit FakePlayer(Log& log) : m_log(log) {}
    void setMovie(const QString& file) override {
        m_log.movies << file;
        m_exists = QFile::exists(file);
    }
    void setLoop(bool) override {}
    void setTransparentMode() override {}
    void play() override { ++m_log.plays; }
    void stop() override {}
    // A missing file counts as ended from the start, however many frames are left.
    bool isPlaying() const override { return m_exists && m_log.framesLeft > 0; }
    void paintFrame(QPainter& p, const QRect& target) override {
        --m_log.framesLeft;
        p.fillRect(target, Qt::green);
        p.fillRect(QRect(100, 100, 50, 50), Qt::red);
    }

private:
    Log& m_log;
    bool m_exists = false;
};

TEST(ResultAnimation, NoPlayerMeansNoPopup) {
    EXPECT_EQ(platform::FlashPlayer::create(), nullptr);
    EXPECT_EQ(TDialogFlashCtrl::crt_Dialog(), nullptr);
}

TEST(ResultAnimation, PlaysOnceIgnoresFurtherResultsAndClosesAtTheEnd) {
    QTemporaryDir dir;
    const QString movie = dir.filePath("win.swf");
    // An empty file will do, since the fake player only asks whether it exists.
    QFile(movie).open(QIODevice::WriteOnly);
    FakePlayer::Log log;
    log.framesLeft = 2;
    TDialogFlashCtrl dlg(std::make_unique<FakePlayer>(log));
    EXPECT_EQ(dlg.size(), QSize(500, 360));

    dlg.to_Show("");
    EXPECT_FALSE(dlg.isVisible());

    dlg.to_Show(movie);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.get_Timer()->isActive());
    EXPECT_EQ(dlg.get_Timer()->interval(), 100);
    // A result that arrives while a movie runs is dropped: neither the file nor the play count
    // changes.
    dlg.to_Show(dir.filePath("lose.swf"));
    EXPECT_EQ(log.movies, QStringList{movie});
    EXPECT_EQ(log.plays, 1);

    dlg.Timer_CtrlTimer();
    const QImage frame = dlg.get_ShowImage();
    // The green background becomes transparent, down to the last row of the 360 px high image,
    // while the red square from 100 to 149 stays opaque.
    EXPECT_EQ(qAlpha(frame.pixel(0, 359)), 0) << "background not see-through";
    EXPECT_EQ(qAlpha(frame.pixel(10, 10)), 0);
    EXPECT_EQ(frame.pixel(120, 120), qRgb(255, 0, 0));

    // The first tick took the frames from 2 to 1 and this one takes them to 0; only the next finds
    // the player stopped and closes the popup.
    dlg.Timer_CtrlTimer();
    dlg.Timer_CtrlTimer(); // the movie has ended
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.get_Timer()->isActive());
    EXPECT_EQ(log.movies.last(), "noexist.swf");
}

TEST(ResultAnimation, MissingMovieClosesAtTheFirstTick) {
    FakePlayer::Log log;
    log.framesLeft = 10;
    TDialogFlashCtrl dlg(std::make_unique<FakePlayer>(log));
    dlg.to_Show("/nonexistent/win.swf");
    ASSERT_TRUE(dlg.isVisible());
    // Here the real timer runs. The ten frames left stay untouched, so the popup closed without
    // painting any.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 2000);
    EXPECT_EQ(log.framesLeft, 10);
}

TEST(ResultAnimation, PlacedAtTheMainWindowsRightEdgeCentredVertically) {
    // Left is 100 + 1000 - 500 = 600 and top 50 + (700 - 360) / 2 = 220. A window smaller than the
    // popup gives negative offsets, which are not clamped.
    EXPECT_EQ(TDialogFlashCtrl::get_ShowPos({100, 50, 1000, 700}, {500, 360}), QPoint(600, 220));
    EXPECT_EQ(TDialogFlashCtrl::get_ShowPos({0, 0, 400, 300}, {500, 360}), QPoint(-100, -30));
}

} // namespace
