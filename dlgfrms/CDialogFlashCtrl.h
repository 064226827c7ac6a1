#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

class QTimer;

namespace platform {
class FlashPlayer;
}

// Plays a short result animation in a borderless, always-on-top window whose
// background is see-through, so that only the animation shows over the main
// window. The window is reused for every animation.
class TDialogFlashCtrl : public QWidget {
public:
    static constexpr int FormWidth = 500;
    static constexpr int FormHeight = 360;
    static constexpr int TimerInterval = 100;

    // Fails (nullptr) when no animation player is installed; the main window
    // then goes without result animations.
    static std::unique_ptr<TDialogFlashCtrl> crt_Dialog(QWidget* parent = nullptr);
    TDialogFlashCtrl(std::unique_ptr<platform::FlashPlayer> player, QWidget* parent = nullptr);
    ~TDialogFlashCtrl() override;

    void to_Show(const QString& filename);
    void to_Close();
    void Timer_CtrlTimer();

    // The place the main window gives the popup before each show: its right
    // edge on the main window's right edge, centred vertically.
    static QPoint get_ShowPos(const QRect& mainWindow, QSize popup);

    const QTimer* get_Timer() const { return Timer_Ctrl; }
    const QImage& get_ShowImage() const { return show_img; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();

    std::unique_ptr<platform::FlashPlayer> Ctrl_Flash;
    QTimer* Timer_Ctrl;
    QImage show_img;
};
