/*
 * Runs a popup widget as if it were modal: ShowModal shows it and waits in a local event loop
 * until a result is set or the popup is hidden. ShowModalAt first places it near the cursor within
 * the screen's work area. set_ModalResult quits the loop directly, while Esc and loss of
 * activation close the widget and reach the loop through hideEvent.
 */
#include "dlgfrms/PopupWndBase.h"

#include <QtCore/QEventLoop>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>

TKPopupWndBase::TKPopupWndBase(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    resize(251, 152);
    setFocusPolicy(Qt::StrongFocus);
}

TKPopupWndBase::~TKPopupWndBase() = default;

QRect TKPopupWndBase::get_PopupBounds(QPoint cursor, QRect control, QRect workArea, QSize current,
                                      int defWidth, int defHeight) {
    // A control 100 wide gives 100 by 62; one narrower than 60 gives 60 by 37.
    if (defWidth == 0)
        defWidth = std::max(control.width(), 60);
    if (defHeight == 0)
        defHeight = defWidth * 10 / 16;
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    // The side is chosen by the current size, not the wanted one: with the work area ending at
    // 1920, the cursor at 1800 and a width of 251, left becomes 1547.
    int left = workRight - cursor.x() < current.width() ? cursor.x() - current.width() - 2
                                                         : cursor.x() + 2;
    int top = workBottom - cursor.y() < current.height() ? cursor.y() - current.height() - 2
                                                          : cursor.y() + 2;
    const int w = std::min(defWidth, workArea.width());
    const int h = std::min(defHeight, workArea.height());
    if (top + h > workBottom)
        top = control.y() - h >= workArea.y() ? control.y() - h : workBottom - h;
    if (left < workArea.x())
        left = workArea.x();
    else if (left + w > workRight)
        left = workRight - w;
    return {left, top, w, h};
}

int TKPopupWndBase::ShowModalAt(QWidget* wnd, int defWidth, int defHeight,
                                bool /*KeepFocusWhenCanceled*/) {
    Q_ASSERT_X(wnd, "TKPopupWndBase::ShowModalAt", "invalid control");
    if (!wnd)
        return mrCancel;
    const QPoint cursor = QCursor::pos();
    const QRect control(wnd->mapToGlobal(QPoint(0, 0)), wnd->size());
    QScreen* screen = wnd->screen() ? wnd->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    FWinCtrlAttached = wnd;
    setGeometry(get_PopupBounds(cursor, control, work, size(), defWidth, defHeight));
    return ShowModal();
}

int TKPopupWndBase::ShowModal() {
    // Must be read before show(), after which the popup itself may be the active window.
    FParentWindow = QApplication::activeWindow();
    ApplyAutoClose(true);
    m_modalResult = mrNone;
    m_wasActive = false;
    show();
    activateWindow();
    setFocus();
    QEventLoop loop;
    m_loop = &loop;
    // The popup may already be hidden or have a result by now; entering the loop then would miss
    // the quit that ends it.
    if (isVisible() && m_modalResult == mrNone)
        loop.exec();
    // The loop is a local object, and close() below leads through hideEvent to end_Loop, which
    // must find null.
    m_loop = nullptr;
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    close();
    return m_modalResult;
}

void TKPopupWndBase::ApplyAutoClose(bool value) {
    // As a popup, the window below keeps its active look by itself.
    FEnableAutoClose = value;
}

void TKPopupWndBase::set_ModalResult(int value) {
    m_modalResult = value;
    if (value != mrNone)
        end_Loop();
}

void TKPopupWndBase::end_Loop() {
    if (m_loop)
        m_loop->quit();
}

void TKPopupWndBase::OnActivate(bool active) {
    if (active) {
        m_wasActive = true;
        return;
    }
    // Losing activation counts only after the popup has been active, so a change reported while it
    // opens cannot close it.
    if (FEnableAutoClose && isVisible() && m_wasActive)
        close();
}

void TKPopupWndBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        OnActivate(isActiveWindow());
}

void TKPopupWndBase::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    end_Loop();
}

void TKPopupWndBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
