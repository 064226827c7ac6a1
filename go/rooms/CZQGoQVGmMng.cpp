/*
 * Turns mouse events on the coordinate layer into a point hint: a right press shows it, moves
 * carry it along, and a release hides it. The handlers share Label_Hint, whose visibility is the
 * only sign that a hint is being shown. The board starts in the no-game mode without a room
 * number.
 */
#include "go/rooms/CZQGoQVGmMng.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtWidgets/QLabel>

#include <functional>

namespace {

const QString QVGmHintBefore = QStringLiteral(" ");
const QString QVGmHintAfter = QStringLiteral("  ");

} // namespace

TZQGoQVGmMng::TZQGoQVGmMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()),
      Game_Rule(std::make_unique<TZQGOGameRuleInfo>()) {
    Now_Mod = GoModeNoGame;
    Room_ID = -1;
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    // The bound handlers hold a plain this, so the layer must not call them once this manager is
    // gone.
    layer->OnMouseDown = std::bind_front(&TZQGoQVGmMng::ShowCtrl_MouseDown, this);
    layer->OnMouseMove = std::bind_front(&TZQGoQVGmMng::ShowCtrl_MouseMove, this);
    layer->OnMouseUp = std::bind_front(&TZQGoQVGmMng::ShowCtrl_MouseUp, this);
}

TZQGoQVGmMng::~TZQGoQVGmMng() = default;

void TZQGoQVGmMng::to_Repaint() {
    TZQGoShowManager::to_Repaint();
    if (Now_Mod == GoModeCounting)
        show_DeadCalc();
}

void TZQGoQVGmMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                      int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (Button == Qt::RightButton && p.x() >= 0)
        show_PointHint(p, X, Y, QVGmHintBefore, QVGmHintAfter);
}

void TZQGoQVGmMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    // A negative x means the mouse is over no board point; a visible hint then stays where it was.
    if (p.x() < 0) {
        set_BoardCursor(CursorNoMove);
        return;
    }
    // Label_Hint can still be null before the first hint, so it is tested before its visibility.
    if (Label_Hint && Label_Hint->isVisible())
        show_PointHint(p, X, Y, QVGmHintBefore, QVGmHintAfter);
}

void TZQGoQVGmMng::ShowCtrl_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // The button is not looked at: releasing any of them ends the hint.
    if (Label_Hint)
        Label_Hint->hide();
}
