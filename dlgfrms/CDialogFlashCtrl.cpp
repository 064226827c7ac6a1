/*
 * Renders a movie into an off-screen image on each timer tick, makes its background transparent
 * and shows that image as the window's whole content. to_Show starts the player and the timer,
 * Timer_CtrlTimer produces the frames and notices the end, and to_Close stops both. The timer and
 * paintEvent meet only in show_img: the tick writes it and asks for a repaint, the paint copies
 * it.
 */
#include "dlgfrms/CDialogFlashCtrl.h"

#include "platform/flashplayer/FlashPlayer.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

#include <utility>

std::unique_ptr<TDialogFlashCtrl> TDialogFlashCtrl::crt_Dialog(QWidget* parent) {
    std::unique_ptr<platform::FlashPlayer> player = platform::FlashPlayer::create();
    if (!player)
        return nullptr;
    return std::make_unique<TDialogFlashCtrl>(std::move(player), parent);
}

TDialogFlashCtrl::TDialogFlashCtrl(std::unique_ptr<platform::FlashPlayer> player, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Ctrl_Flash(std::move(player)), Timer_Ctrl(new QTimer(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(FormWidth, FormHeight);
    Timer_Ctrl->setInterval(TimerInterval);
    connect(Timer_Ctrl, &QTimer::timeout, this, [this] { Timer_CtrlTimer(); });
    FormCreate();
}

TDialogFlashCtrl::~TDialogFlashCtrl() = default;

void TDialogFlashCtrl::FormCreate() {
    show_img = QImage(FormWidth, FormHeight, QImage::Format_ARGB32);
    show_img.fill(Qt::transparent);
}

// A 500x360 popup for a 1000x700 main window at (100, 50) goes to x = 100 + 1000 - 500 = 600 and y
// = 50 + 340 / 2 = 220.
QPoint TDialogFlashCtrl::get_ShowPos(const QRect& mainWindow, QSize popup) {
    return {mainWindow.x() + mainWindow.width() - popup.width(),
            mainWindow.y() + (mainWindow.height() - popup.height()) / 2};
}

void TDialogFlashCtrl::to_Show(const QString& filename) {
    // While an animation is showing, further results are ignored.
    if (filename.isEmpty() || isVisible() || !Ctrl_Flash)
        return;
    show();
    Timer_Ctrl->stop();
    Ctrl_Flash->stop();
    Ctrl_Flash->setMovie(filename);
    Ctrl_Flash->setLoop(false);
    Ctrl_Flash->setTransparentMode();
    Ctrl_Flash->play();
    Timer_Ctrl->start();
}

void TDialogFlashCtrl::Timer_CtrlTimer() {
    // Looping is off, so the end of the movie shows here as a player that no longer plays, and the
    // window closes itself.
    if (!Ctrl_Flash || !Ctrl_Flash->isPlaying()) {
        to_Close();
        return;
    }
    Ctrl_Flash->setLoop(false);
    show_img.fill(Qt::black);
    {
        QPainter p(&show_img);
        Ctrl_Flash->paintFrame(p, show_img.rect());
    }
    // The colour of the bottom-left pixel is the see-through one.
    const QRgb key = show_img.pixel(0, show_img.height() - 1);
    // The match is exact: a pixel that differs from the key by one step in a channel stays opaque.
    // The cast to QRgb relies on the 32-bit format chosen in FormCreate.
    for (int y = 0; y < show_img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(show_img.scanLine(y));
        for (int x = 0; x < show_img.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    update();
}

void TDialogFlashCtrl::to_Close() {
    Timer_Ctrl->stop();
    if (Ctrl_Flash) {
        Ctrl_Flash->stop();
        // A movie that does not exist makes the player let go of the animation.
        Ctrl_Flash->setMovie(QStringLiteral("noexist.swf"));
    }
    close();
}

void TDialogFlashCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Source mode writes the image's alpha as it is, instead of blending the frame with what the
    // surface already holds.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, show_img);
}
