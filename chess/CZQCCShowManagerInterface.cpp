/*
 * Joins the board model to its painter. A move or undo changes the model first, and the touched
 * cells are then redrawn from what the model holds; the logic-only variants skip the drawing.
 * Board points pass through to_Screen before they reach the painter, while mouse positions yield
 * screen cells. Marks are never patched singly: repaint_Mark rebuilds them from the last move and
 * the selection.
 */
#include "chess/CZQCCShowManagerInterface.h"

#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoDrawUtil.h"

#include <QtWidgets/QLabel>

namespace {

constexpr quint32 HintColour = 0x007C4207;
constexpr QSize HintSize(100, 24);
constexpr int HintOffset = 12;

} // namespace

TZQCCShowManagerInterface::TZQCCShowManagerInterface(QWidget* Owner, TZQGoResourceMIX* resmix,
                                                     bool smallboard)
    : TZQChessShowManagerBase(Owner, resmix, smallboard) {
    set_IsRedDown(true);
    ini_HintLabel();
    paint_ctrl->layers.ctl_marks->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int,
                                                     int) { ShowCtrl_MNGMouseUp(); };
}

// The label is a child of the panel, which would otherwise keep it after the manager is gone.
TZQCCShowManagerInterface::~TZQCCShowManagerInterface() {
    delete Label_Hint.data();
}

void TZQCCShowManagerInterface::ini_HintLabel() {
    Label_Hint = new QLabel(ctl_parent);
    Label_Hint->setObjectName(QStringLiteral("Label_Hint"));
    Label_Hint->setTextFormat(Qt::PlainText);
    Label_Hint->resize(HintSize);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    Label_Hint->setFont(font);
    Label_Hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = Label_Hint->palette();
    palette.setColor(QPalette::Window, TZQGoDrawUtil::get_DfColor(HintColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    Label_Hint->setPalette(palette);
    Label_Hint->setAutoFillBackground(true);
    Label_Hint->hide();
}

// The two flags must agree: the manager's one places the pieces, the painter's one orders the
// coordinate labels. Nothing is redrawn until the next rebuild.
void TZQCCShowManagerInterface::set_IsRedDown(bool isrddw) {
    is_FirstDown = isrddw;
    paint_ctrl->set_IsRedDown(isrddw);
}

void TZQCCShowManagerInterface::PlaySoundOfSel() const {
    play_Wave(Resource_Mix->WAVEHANDLE_CC_SEL);
}

void TZQCCShowManagerInterface::PlaySoundOfGo() const {
    play_Wave(Resource_Mix->WAVEHANDLE_CC_GO);
}

void TZQCCShowManagerInterface::PlaySoundOfEat() const {
    play_Wave(Resource_Mix->WAVEHANDLE_CC_EAT);
}

void TZQCCShowManagerInterface::PlaySoundOfGent() const {
    play_Wave(Resource_Mix->WAVEHANDLE_CC_CHK);
}

// Expects a position on the mark layer and returns a screen cell, not yet turned for black at the
// bottom, or (-1, -1) for a miss. With margin 8 and cell 58, (330, 100) gives cell (5, 1) with
// remainders 32 and 34. In precise mode both must lie within 14 to 43, so that click counts, while
// (300, 100) with remainder 2 does not.
TPoint TZQCCShowManagerInterface::transClickPosToLogicPos(int clkx, int clky) const {
    const int m = paint_ctrl->board_preSize, u = paint_ctrl->ST_UnitSz;
    const QSize layer = paint_ctrl->layers.ctl_marks->size();
    if (u <= 0 || clkx <= m || clkx >= layer.width() - m || clky <= m ||
        clky >= layer.height() - m)
        return TPoint(-1, -1);
    const TPoint cell((clkx - m) / u, (clky - m) / u);
    if (Resource_Mix->is_mouseCrt) {
        // A precise click lands in the middle half of the cell on both axes.
        const int inX = (clkx - m) % u, inY = (clky - m) % u;
        const auto inside = [u](int at) { return at >= u / 4 && at <= 3 * u / 4; };
        if (!inside(inX) || !inside(inY))
            return TPoint(-1, -1);
    }
    return TZQCCBoard::is_CorctPos(cell) ? cell : TPoint(-1, -1);
}

// Call this after the model has changed: it restores the background and paints whatever the point
// now holds, which is nothing for an empty one.
void TZQCCShowManagerInterface::draw_Cell(const TPoint& logic) {
    const TPoint cell = to_Screen(logic);
    paint_ctrl->Dw_ClnStone(cell.x(), cell.y());
    paint_ctrl->Draw_Stone(cell.x(), cell.y(), the_board->cell(logic));
}

// An illegal move returns before anything on screen, the selection or the marks is touched. The
// source cell only needs erasing, since the piece has left it.
int TZQCCShowManagerInterface::go_Stone(const TPoint& srcpst, const TPoint& dstpst) {
    ZQCC_Stone unused;
    const int result = model_Move(srcpst, dstpst, unused);
    if (result == ZQCC_MV_ILLEGAL)
        return result;
    const TPoint src = to_Screen(srcpst);
    paint_ctrl->Dw_ClnStone(src.x(), src.y());
    // The whole target goes, so no edge of a taken piece shows under the mover.
    draw_Cell(dstpst);
    // The selection must go before the marks are rebuilt, or repaint_Mark would mark it again.
    drop_Selection();
    repaint_Mark();
    if (result == ZQCC_MV_EAT)
        PlaySoundOfEat();
    else if (result == ZQCC_MV_CHECK)
        PlaySoundOfGent();
    else
        PlaySoundOfGo();
    return result;
}

// Leaves the screen as it was, so after a run of these the caller has to redraw the board.
int TZQCCShowManagerInterface::go_LogicStone(const TPoint& srcpst, const TPoint& dstpst) {
    ZQCC_Stone unused;
    return model_Move(srcpst, dstpst, unused);
}

// Both cells are redrawn from the restored model, so a captured piece reappears on the target.
bool TZQCCShowManagerInterface::goBack_OneStepBase() {
    Undone undone;
    if (!model_Back(undone))
        return false;
    draw_Cell(undone.dst);
    draw_Cell(undone.src);
    repaint_Mark();
    return true;
}

bool TZQCCShowManagerInterface::go_LogicBackOneStep() {
    Undone undone;
    return model_Back(undone);
}

// Also wipes the hover mark. The selection is drawn last and therefore wins on a cell it shares
// with the last move.
void TZQCCShowManagerInterface::repaint_Mark() {
    paint_ctrl->clrDraw_MarkLayer();
    if (has_LastMove()) {
        for (const TPoint& p : {last_MovPos.src_pos, last_MovPos.dst_pos}) {
            const TPoint cell = to_Screen(p);
            paint_ctrl->Draw_Mark(cell.x(), cell.y(), true);
        }
    }
    if (TZQCCBoard::is_CorctPos(sel_pos)) {
        const TPoint cell = to_Screen(sel_pos);
        paint_ctrl->Draw_Mark(cell.x(), cell.y(), false);
    }
}

// Repaints only when the pointer enters another cell, not on every movement. A mouse_X of 0 or
// more means a hover mark is showing, which has to be removed once the pointer leaves.
void TZQCCShowManagerInterface::to_Paint_MouseMove(int mousex, int mousey) {
    const TPoint cell = transClickPosToLogicPos(mousex, mousey);
    if (!TZQCCBoard::is_CorctPos(cell)) {
        paint_ctrl->layers.set_MouseCursor(CursorOffBoard);
        if (mouse_X >= 0) {
            reset_Hover();
            repaint_Mark();
        }
        return;
    }
    paint_ctrl->layers.set_MouseCursor(CursorOnBoard);
    if (cell == TPoint(mouse_X, mouse_Y))
        return;
    mouse_X = cell.x();
    mouse_Y = cell.y();
    repaint_Mark();
    paint_ctrl->Draw_Mark(cell.x(), cell.y(), false);
}

// Switching the coordinates rebuilds the background at another cell size, so pieces and marks have
// to be put back.
void TZQCCShowManagerInterface::to_PaintBoardCod() {
    paint_ctrl->todraw_boardcod();
    draw_Pieces();
    repaint_Mark();
}

// Takes a board point, so the text does not depend on which side is at the bottom: (0, 9) reads A
// , 1 and (4, 0) reads E , 10.
void TZQCCShowManagerInterface::show_CodHint(int mousex, int mousey, const TPoint& logicpot) {
    Label_Hint->setText(QStringLiteral(" ") + QChar('A' + logicpot.x()) + QStringLiteral(" , ") +
                        QString::number(10 - logicpot.y()) + QStringLiteral("  "));
    // The mouse position is relative to the board but the label belongs to the panel, so the
    // board's corner is added.
    const QPoint board = paint_ctrl->layers.board_Bounds().topLeft();
    Label_Hint->move(board + QPoint(mousex + HintOffset, mousey));
    Label_Hint->raise();
    Label_Hint->show();
}

void TZQCCShowManagerInterface::ShowCtrl_MNGMouseUp() {
    Label_Hint->hide();
}

void TZQCCShowManagerInterface::draw_Pieces() {
    paint_ctrl->to_RepaintAllShaDow(*the_board, is_FirstDown);
    paint_ctrl->to_RepaintAllStone(*the_board, is_FirstDown);
}

void TZQCCShowManagerInterface::to_iniStones() {
    the_board->ini_StoneToBoard();
    ini_StonesAndData();
}

// Keeps the pieces the model already holds and resets only the state around them. The resize
// clears the mark layer as well, so no repaint_Mark is needed.
void TZQCCShowManagerInterface::ini_StonesAndData() {
    drop_Selection();
    last_MovPos = make_Move(TPoint(-1, -1), TPoint(-1, -1));
    reset_Hover();
    paint_ctrl->to_ResizeBdSize();
    draw_Pieces();
}

// The resize wipes text marks too, and these are not restored here.
void TZQCCShowManagerInterface::to_ResizeBdSize() {
    paint_ctrl->to_ResizeBdSize();
    draw_Pieces();
    repaint_Mark();
}
