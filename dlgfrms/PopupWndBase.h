#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class QEventLoop;

// Base of the popup pickers that open next to the mouse cursor beside a
// control, close like a drop-down when they lose the focus or on Esc, and
// return a modal result.
class TKPopupWndBase : public QWidget {
public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit TKPopupWndBase(QWidget* parent = nullptr);
    ~TKPopupWndBase() override;

    // Shows the popup for the control wnd (which must exist) and returns the
    // modal result; defWidth and defHeight 0 take a size from the control.
    int ShowModalAt(QWidget* wnd, int defWidth, int defHeight, bool KeepFocusWhenCanceled);
    virtual int ShowModal();
    void ApplyAutoClose(bool value);
    bool get_AutoClose() const { return FEnableAutoClose; }

    // A choice ends the popup loop with its result.
    void set_ModalResult(int value);
    int get_ModalResult() const { return m_modalResult; }
    QWidget* get_AttachedControl() const { return FWinCtrlAttached; }
    QWidget* get_ParentWindow() const { return FParentWindow; }

    // Where the popup goes: cursor and control in screen coordinates, the work
    // area, the popup's size before the call, and the wanted size.
    static QRect get_PopupBounds(QPoint cursor, QRect control, QRect workArea, QSize current,
                                 int defWidth, int defHeight);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnActivate(bool active);
    void end_Loop();

    QPointer<QWidget> FParentWindow;
    bool FEnableAutoClose = false;
    QPointer<QWidget> FWinCtrlAttached;
    int m_modalResult = mrNone;
    bool m_wasActive = false;
    QEventLoop* m_loop = nullptr;
};
