/*
 * Plays, shows and takes back chess moves on one board. A move first changes the_board through
 * model_Move, then the painter draws what the board now holds, and get_Verdict settles the final
 * result code. The dotrs_ calls draw and sound the move, while go_LogicStone and
 * go_LogicBackOneStep do the same work without drawing. MovMarkList serves both a selection's
 * target marks and the check highlight, so one has to be cleared before the other starts. The
 * highlight runs on a timer that waits for a sliding piece. Mouse input arrives as screen squares,
 * moves as board points.
 */
#include "chess/CZQICShowManagerInterface.h"

#include "chess/CDialogPawnChange.h"
#include "client/CMainForm.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtCore/QTimer>

namespace {

constexpr int GentInterval = 100;
constexpr int GentTicks = 9; // the highlight ends after the tenth tick

// Sound codes of the painter: move, capture, check.
int sound_Of(int result) {
    switch (result) {
    case ZQIC_MV_MOVE:
        return 1;
    case ZQIC_MV_EAT:
    case ZQIC_MV_KINGTAKEN:
        return 2;
    case ZQIC_MV_CHECK:
        return 3;
    // Promotion and castling do not come through here; their show_ methods choose the sound.
    default:
        return 0;
    }
}

} // namespace

TZQICShowManagerInterface::TZQICShowManagerInterface(QWidget* Owner, TZQGoResourceMIX* resmix,
                                                     bool issmallboard)
    : TZQChessShowManagerBase(Owner, resmix, issmallboard) {
    set_IsWhiteDown(true);
    paint_ctrl->set_IsDrawBoardCod(is_DrawBoardCod);
    ctltm_gent = new QTimer(Owner);
    ctltm_gent->setInterval(GentInterval);
    // The lambda holds this and has no context object, so the timer must not outlive the manager;
    // the destructor deletes it.
    QObject::connect(ctltm_gent, &QTimer::timeout, [this] { ctltm_gentTimer(); });
}

TZQICShowManagerInterface::~TZQICShowManagerInterface() {
    // The timer is a child of Owner. If Owner went first, the QPointer is already null and the
    // delete does nothing.
    delete ctltm_gent.data();
}

void TZQICShowManagerInterface::set_IsWhiteDown(bool isrddw) {
    is_FirstDown = isrddw;
    paint_ctrl->set_IsWhiteDown(isrddw);
}

void TZQICShowManagerInterface::set_StoneSoundAffect(bool issd) {
    is_SoundOn = issd;
    paint_ctrl->set_StoneSoundAffect(issd);
}

int TZQICShowManagerInterface::get_StoneCol(const TPoint& srcpst) const {
    if (!TZQICBoard::is_CorctPos(srcpst))
        return -1;
    const int col = the_board->cell(srcpst).c_col;
    return col == ZQIC_COL_WHITE || col == ZQIC_COL_BLACK ? col : -1;
}

void TZQICShowManagerInterface::PlaySoundOfSel() const {
    play_Wave(Resource_Mix->WAVEHANDLE_IC_SEL);
}

bool TZQICShowManagerInterface::is_GentFlashing() const {
    return ctltm_gent && ctltm_gent->isActive();
}

// Gives a screen square, not a board point: with 40-pixel squares a click at (95, 130) gives (2,
// 3). Negative input is refused first because integer division would turn -5 / 40 into 0, the edge
// column. Nothing limits the upper end, so the result still needs is_CorctPos.
TPoint TZQICShowManagerInterface::transClickPosToLogicPos(int clkx, int clky) const {
    const int unit = paint_ctrl->ST_UnitSz;
    if (clkx < 0 || clky < 0 || unit <= 0)
        return TPoint(-1, -1);
    return TPoint(clkx / unit, clky / unit);
}

// Takes a screen square, which to_Screen turns into a board point. Nothing happens while another
// piece is still selected. A piece without targets is deselected again. The return value is 0 on
// every path, so success shows only in sel_pos and MovMarkList.
int TZQICShowManagerInterface::do_selStone(int x, int y) {
    if (TZQICBoard::is_CorctPos(sel_pos) || !TZQICBoard::is_CorctPos(x, y))
        return 0;
    const TPoint square = to_Screen(x, y);
    if (!the_board->is_Occupied(square))
        return 0;
    paint_ctrl->to_StopMoveStone();
    sel_pos = square;
    const QList<TPoint> targets = the_board->CanMove_Stone(square);
    if (targets.isEmpty()) {
        drop_Selection();
        return 0;
    }
    PlaySoundOfSel();
    // A running check highlight owns the marks; it gives way to the selection.
    if (is_GentFlashing())
        stop_GentFlash();
    to_clrMoveMark(false);
    MovMarkList = QList<TPoint>{square} + targets;
    to_PaintMoveMark();
    return 0;
}

int TZQICShowManagerInterface::mover_Colour(const ZQIC_MOVPOS& icmov) const {
    return TZQICBoard::is_CorctPos(icmov.src_pos) ? the_board->cell(icmov.src_pos).c_col : 0;
}

void TZQICShowManagerInterface::add_Dead(const ZQIC_Stone& eaten, bool draw) {
    if (!eaten.is_Occupied())
        return;
    QList<ZQIC_Stone>& list = dead_List(eaten.c_col);
    list.append(eaten);
    if (draw && is_DrawDeadStone)
        paint_ctrl->Draw_NMDeadInBoard(eaten, int(list.size()) - 1, is_FirstDown);
}

// Drops the newest entry of that colour, which is the right one as long as moves are taken back in
// reverse order. With three captured, two remain and slot 2 is erased.
void TZQICShowManagerInterface::remove_Dead(const ZQIC_Stone& dead, bool draw) {
    if (!dead.is_Occupied())
        return;
    QList<ZQIC_Stone>& list = dead_List(dead.c_col);
    if (list.isEmpty())
        return;
    list.removeLast();
    if (draw && is_DrawDeadStone)
        paint_ctrl->Draw_ClrNMDeadInBoard(dead.c_col, int(list.size()), is_FirstDown);
}

// Gent_Col must already name the side giving check. A pending sound is played by the first tick
// that finds no piece sliding.
void TZQICShowManagerInterface::start_GentFlash(bool soundPending) {
    show_gtct = 0;
    gent_ndsd = soundPending;
    ctltm_gent->start();
}

void TZQICShowManagerInterface::stop_GentFlash() {
    to_clrMoveMark(true);
    ctltm_gent->stop();
}

// Tests only the piece on the given square, by asking the board whether it could take the other
// side's king.
bool TZQICShowManagerInterface::gives_Check(const TPoint& from) const {
    const int col = the_board->cell(from).c_col;
    const TPoint king = col == ZQIC_COL_WHITE ? the_board->BKJIANG_POS : the_board->WHITEJIANG_POS;
    return TZQICBoard::is_CorctPos(king) &&
           the_board->go_VirtualStone(from, king) == ZQIC_MV_KINGTAKEN;
}

// Changes the board first, then picks one of three ways to show the result: a pawn waiting for its
// promotion, castling, or a plain slide. An illegal move only clears the marks. The result may
// still be ZQIC_MV_PROMOTING, which go_StoneJudged has to resolve.
int TZQICShowManagerInterface::go_StoneBase(const ZQIC_MOVPOS& icmov, ZQIC_Stone& eaten) {
    Gent_Col = mover_Colour(icmov);
    const ZQIC_MOVPOS move = make_Move(icmov.src_pos, icmov.dst_pos);
    int result = model_Move(icmov.src_pos, icmov.dst_pos, eaten);
    if (result == ZQIC_MV_ILLEGAL) {
        to_clrMoveMark(true);
        return result;
    }
    add_Dead(eaten, true);
    if (is_GentFlashing())
        stop_GentFlash();
    const ZQIC_Stone mover = the_board->cell(icmov.dst_pos);
    bool checkFromCastling = false;
    if (result == ZQIC_MV_PROMOTING) {
        show_PendingPromotion(move, eaten);
    } else if (result == ZQIC_MV_CASTLING) {
        show_Castling(move, result);
        checkFromCastling = result == ZQIC_MV_CHECK;
    } else {
        paint_ctrl->Draw_StoneMove(move, mover, is_SoundOn ? sound_Of(result) : -1, *the_board,
                                   is_FirstDown, MovMarkList, eaten);
    }
    // The slide was given the marks above, so the list is only emptied here. The empty list also
    // lets the highlight's first active tick add the king's square.
    to_clrMoveMark(false);
    drop_Selection();
    // Castling has already started its highlight with the sound pending; starting it again with
    // false would lose that sound.
    if (result == ZQIC_MV_CHECK && !checkFromCastling)
        start_GentFlash(false);
    return result;
}

// Puts the pawn on its last square at once, without a slide, so that it stands there while the new
// piece is chosen. The board has already moved, so both squares are drawn from the new position.
void TZQICShowManagerInterface::show_PendingPromotion(const ZQIC_MOVPOS& icmov,
                                                      const ZQIC_Stone& eaten) {
    paint_ctrl->to_StopMoveStone();
    paint_ctrl->clrDraw_Stone(icmov.src_pos.x(), icmov.src_pos.y(), *the_board, is_FirstDown);
    paint_ctrl->Draw_Stone(icmov.dst_pos.x(), icmov.dst_pos.y(), *the_board, is_FirstDown);
    to_clrMoveMark(true);
    drop_Selection();
    repaint_Mark();
    play_Wave(eaten.is_Occupied() ? Resource_Mix->WAVEHANDLE_IC_EAT : Resource_Mix->WAVEHANDLE_IC_GO);
}

// The rook jumps to its new square at once and only the king slides. The board reports castling as
// such even when the rook attacks the other king, so that case is tested here and the result
// raised to check.
void TZQICShowManagerInterface::show_Castling(const ZQIC_MOVPOS& kingmove, int& result) {
    const ZQIC_MOVPOS rook = the_board->KCMOV_Che;
    paint_ctrl->clrDraw_Stone(rook.src_pos.x(), rook.src_pos.y(), *the_board, is_FirstDown);
    paint_ctrl->Draw_Stone(rook.dst_pos.x(), rook.dst_pos.y(), *the_board, is_FirstDown);
    paint_ctrl->Draw_StoneMove(kingmove, the_board->cell(kingmove.dst_pos), is_SoundOn ? 1 : -1,
                               *the_board, is_FirstDown, MovMarkList, ZQIC_Stone{});
    if (TZQICBoard::is_CorctPos(rook.dst_pos) && gives_Check(rook.dst_pos)) {
        // The highlight plays the check sound once the king has arrived.
        start_GentFlash(true);
        result = ZQIC_MV_CHECK;
    }
}

int TZQICShowManagerInterface::go_StoneJudged(const ZQIC_MOVPOS& icmov,
                                              const std::function<int(const TPoint&)>& promote) {
    // Read before the move, because the source square is empty afterwards.
    const int mover = mover_Colour(icmov);
    if (mover <= 0)
        return ZQIC_MV_ILLEGAL;
    ZQIC_Stone eaten;
    int result = go_StoneBase(icmov, eaten);
    // A taken king ends the game, so no verdict on the other side is sought.
    if (result == ZQIC_MV_ILLEGAL || result == ZQIC_MV_KINGTAKEN)
        return result;
    if (result == ZQIC_MV_PROMOTING) {
        result = promote(icmov.dst_pos);
        if (result == ZQIC_MV_ILLEGAL)
            return result;
    }
    return the_board->get_Verdict(result, mover);
}

int TZQICShowManagerInterface::dotrs_GoStoneSelf(const ZQIC_MOVPOS& icmov, int& pawnchg) {
    return go_StoneJudged(icmov, [this, &pawnchg](const TPoint& at) {
        // The dialog's loop keeps serving the network, which may close the room.
        const QPointer<QWidget> host(ctl_parent);
        const ZQIC_Stone chosen = do_PawnChangeSelf(at.x(), at.y());
        // With the panel gone, this result makes go_StoneJudged return before it touches the board
        // again.
        if (!host)
            return ZQIC_MV_ILLEGAL;
        pawnchg = ZQIC_PromotionResult(chosen.c_type);
        return pawnchg;
    });
}

int TZQICShowManagerInterface::dotrs_GoStoneOther(const ZQIC_MOVPOS& icmov, int netpawnchg) {
    return go_StoneJudged(icmov, [this, netpawnchg](const TPoint& at) {
        if (ZQIC_PromotionType(netpawnchg) == 0) {
            // No piece named: the pawn must not stay on the last rank.
            goBack_OneStepBase();
            return ZQIC_MV_ILLEGAL;
        }
        do_PawnChangeOther(at.x(), at.y(), netpawnchg);
        return netpawnchg;
    });
}

// Plays a move on the board and in the captured lists without drawing. The promotion piece must
// come with the move in pwn_chg; if it names none, the move is taken back and reported as illegal.
int TZQICShowManagerInterface::go_LogicStone(const ZQIC_MOVPOS& icmov) {
    const int mover = mover_Colour(icmov);
    if (mover <= 0)
        return ZQIC_MV_ILLEGAL;
    ZQIC_Stone eaten;
    int result = model_Move(icmov.src_pos, icmov.dst_pos, eaten);
    if (result == ZQIC_MV_ILLEGAL)
        return result;
    add_Dead(eaten, false);
    if (result == ZQIC_MV_PROMOTING) {
        if (ZQIC_PromotionType(icmov.pwn_chg) == 0) {
            go_LogicBackOneStep();
            return ZQIC_MV_ILLEGAL;
        }
        do_LogicPawnChange(icmov.dst_pos.x(), icmov.dst_pos.y(), icmov.pwn_chg);
        result = icmov.pwn_chg;
    }
    // A taken king stays a taken king.
    return the_board->get_Verdict(result, mover);
}

int TZQICShowManagerInterface::run_PromotionDialog(int colour) {
    TMainForm* main = TMainForm::instance();
    // On the heap: the host may go during the modal loop and take the dialog with it.
    const QPointer<TDialogPawnChange> dialog = new TDialogPawnChange(
        main ? main->LANG_DIC : nullptr, *Resource_Mix, main ? main->SFT_BIG : nullptr, ctl_parent);
    dialog->set_StoneCol(colour);
    if (main)
        main->showModelDlg_InCenter(dialog);
    else
        dialog->exec();
    // The dialog went with its host; do_PawnChangeSelf checks the host before it uses this
    // fallback.
    if (!dialog)
        return ZQIC_ST_QUEEN;
    const int type = dialog->change_type;
    delete dialog.data();
    return type;
}

ZQIC_Stone TZQICShowManagerInterface::do_PawnChangeSelf(int dx, int dy) {
    const TPoint at(dx, dy);
    if (!TZQICBoard::is_CorctPos(at) || the_board->cell(at).c_type != ZQIC_ST_PAWN ||
        the_board->cell(at).c_col <= 0)
        return ZQIC_Stone{0, TPoint(-1, -1), 0};
    const QPointer<QWidget> host(ctl_parent);
    const int colour = the_board->cell(at).c_col;
    const int type = run_PromotionDialog(colour);
    if (!host)
        return ZQIC_Stone{0, TPoint(-1, -1), 0};
    // The board may have changed during the dialog, so apply_Promotion checks again that a pawn
    // stands here.
    apply_Promotion(at, type, true);
    return the_board->cell(at);
}

void TZQICShowManagerInterface::do_PawnChangeOther(int dx, int dy, int pawnchg) {
    const TPoint at(dx, dy);
    if (TZQICBoard::is_CorctPos(at) && ZQIC_PromotionType(pawnchg) > 0)
        apply_Promotion(at, ZQIC_PromotionType(pawnchg), true);
}

void TZQICShowManagerInterface::do_LogicPawnChange(int dx, int dy, int pawnchg) {
    const TPoint at(dx, dy);
    if (TZQICBoard::is_CorctPos(at) && ZQIC_PromotionType(pawnchg) > 0)
        apply_Promotion(at, ZQIC_PromotionType(pawnchg), false);
}

void TZQICShowManagerInterface::apply_Promotion(const TPoint& at, int type, bool onScreen) {
    const int colour = the_board->cell(at).c_col;
    // A second call for the same square does nothing, since the first has replaced the pawn.
    if (the_board->cell(at).c_type != ZQIC_ST_PAWN || colour <= 0)
        return;
    the_board->do_PawnChange(at, ZQIC_Stone{type, at, colour});
    if (!onScreen)
        return;
    paint_ctrl->Draw_Stone(at.x(), at.y(), *the_board, is_FirstDown);
    if (gives_Check(at)) {
        Gent_Col = colour;
        start_GentFlash(false);
        play_Wave(Resource_Mix->WAVEHANDLE_IC_CHK);
    }
}

// Ticks during a slide return early and do not count, so the king is marked and the check sounded
// only after the piece has arrived. Gent_Col is the attacker: white there marks the black king.
void TZQICShowManagerInterface::ctltm_gentTimer() {
    if (paint_ctrl->is_Moving())
        return;
    if (MovMarkList.isEmpty() && Gent_Col > 0) {
        const TPoint king = Gent_Col == ZQIC_COL_WHITE ? the_board->BKJIANG_POS
                                                       : the_board->WHITEJIANG_POS;
        MovMarkList.append(king);
        paint_ctrl->Draw_MoveMarks(MovMarkList, *the_board, is_FirstDown);
    }
    if (gent_ndsd) {
        gent_ndsd = false;
        play_Wave(Resource_Mix->WAVEHANDLE_IC_CHK);
    }
    // The count starts at 0, so ticks 1 to 9 keep the mark and the tenth clears it, about one
    // second in all.
    if (++show_gtct > GentTicks) {
        to_clrMoveMark(true);
        ctltm_gent->stop();
    }
}

// Stops any slide before the board changes under it, then redraws the affected squares from the
// restored position. False means there was no move to take back.
bool TZQICShowManagerInterface::goBack_OneStepBase() {
    paint_ctrl->to_StopMoveStone();
    Undone undone;
    if (!model_Back(undone))
        return false;
    const TZQICBoard& board = *the_board;
    // The target is erased before the captured piece is drawn, because in an ordinary capture both
    // share that square. A pawn taken in passing returns to its own c_pos instead.
    paint_ctrl->clrDraw_Stone(undone.dst.x(), undone.dst.y(), board, is_FirstDown);
    if (undone.dead.is_Occupied())
        paint_ctrl->Draw_Stone(undone.dead.c_pos.x(), undone.dead.c_pos.y(), board, is_FirstDown);
    paint_ctrl->Draw_Stone(undone.src.x(), undone.src.y(), board, is_FirstDown);
    // Both are rooks only when the move taken back was castling.
    if (undone.rookCastled.c_type == ZQIC_ST_ROOK && undone.rookHome.c_type == ZQIC_ST_ROOK) {
        paint_ctrl->clrDraw_Stone(undone.rookCastled.c_pos.x(), undone.rookCastled.c_pos.y(), board,
                                  is_FirstDown);
        paint_ctrl->Draw_Stone(undone.rookHome.c_pos.x(), undone.rookHome.c_pos.y(), board,
                               is_FirstDown);
    }
    // The check the highlight showed belongs to the move taken back.
    ctltm_gent->stop();
    to_clrMoveMark(true);
    repaint_Mark();
    remove_Dead(undone.dead, true);
    return true;
}

bool TZQICShowManagerInterface::go_LogicBackOneStep() {
    Undone undone;
    if (!model_Back(undone))
        return false;
    remove_Dead(undone.dead, false);
    return true;
}

void TZQICShowManagerInterface::draw_LastMoveMarks() {
    if (!has_LastMove())
        return;
    const TPoint src = to_Screen(last_MovPos.src_pos), dst = to_Screen(last_MovPos.dst_pos);
    paint_ctrl->Draw_MouseMark(src.x(), src.y(), ZQIC_MK_LASTSRC);
    paint_ctrl->Draw_MouseMark(dst.x(), dst.y(), ZQIC_MK_LASTDST);
}

// Hover and last-move marks are cleared together, so the last move is drawn again each time. The
// hover is forgotten until the next mouse move.
void TZQICShowManagerInterface::repaint_Mark() {
    reset_Hover();
    paint_ctrl->clrDraw_StsMarkLayer();
    draw_LastMoveMarks();
    if (!MovMarkList.isEmpty())
        to_PaintMoveMark();
}

void TZQICShowManagerInterface::to_Paint_MouseMove(int mousex, int mousey) {
    if (paint_ctrl->is_Moving() || is_GentFlashing())
        return;
    const TPoint cell = transClickPosToLogicPos(mousex, mousey);
    mouse_X = cell.x();
    mouse_Y = cell.y();
    paint_ctrl->clrDraw_StsMarkLayer();
    draw_LastMoveMarks();
    if (TZQICBoard::is_CorctPos(cell)) {
        paint_ctrl->Draw_MouseMark(cell.x(), cell.y(), ZQIC_MK_MOUSE);
        paint_ctrl->layers.set_MouseCursor(CursorOnBoard);
    } else {
        paint_ctrl->layers.set_MouseCursor(CursorOffBoard);
    }
}

void TZQICShowManagerInterface::to_Paint_MouseBaseMove(int, int) {
    // A negative mouse_X means no hover square is left to erase, which spares a repaint on every
    // further mouse event.
    if (paint_ctrl->is_Moving() || is_GentFlashing() || mouse_X < 0)
        return;
    reset_Hover();
    paint_ctrl->clrDraw_StsMarkLayer();
    draw_LastMoveMarks();
}

// The repaint needs the list to know which squares to restore, so it comes before the clear. Pass
// false when the squares get redrawn some other way.
void TZQICShowManagerInterface::to_clrMoveMark(bool ndrepaint) {
    if (ndrepaint)
        paint_ctrl->clrDraw_MoveMarks(MovMarkList, *the_board, is_FirstDown);
    MovMarkList.clear();
}

void TZQICShowManagerInterface::to_PaintMoveMark() {
    paint_ctrl->Draw_MoveMarks(MovMarkList, *the_board, is_FirstDown);
}

void TZQICShowManagerInterface::reset_View() {
    drop_Selection();
    last_MovPos = make_Move(TPoint(-1, -1), TPoint(-1, -1));
    reset_Hover();
    MovMarkList.clear();
    deadlst_bk.clear();
    deadlst_wt.clear();
}

void TZQICShowManagerInterface::draw_Position() {
    paint_ctrl->to_StopMoveStone();
    paint_ctrl->ini_DrawBoard(is_FirstDown);
    paint_ctrl->Draw_RepaintAll(*the_board, is_FirstDown);
    if (is_DrawBoardCod)
        paint_ctrl->Draw_BoardCod();
}

void TZQICShowManagerInterface::ini_Board() {
    the_board->ini_StoneToBoard();
    ini_StonesAndData();
}

// Resets selection, marks and captured lists but keeps the position on the_board, so a caller can
// set up its own position first.
void TZQICShowManagerInterface::ini_StonesAndData() {
    reset_View();
    draw_Position();
    repaint_Mark();
    // A highlight left running would mark a king on the fresh board.
    ctltm_gent->stop();
    paint_ctrl->clrDraw_MoveStoneImg();
}

// Unlike ini_StonesAndData, this keeps the selection, last move and captured pieces and draws them
// again at the new size.
void TZQICShowManagerInterface::set_Resize() {
    draw_Position();
    draw_DeadList();
    repaint_Mark();
}

void TZQICShowManagerInterface::to_PaintBoardCod() {
    is_DrawBoardCod = !is_DrawBoardCod;
    paint_ctrl->set_IsDrawBoardCod(is_DrawBoardCod);
    if (is_DrawBoardCod) {
        paint_ctrl->Draw_BoardCod();
        return;
    }
    // One captured row is drawn again after the coordinates are erased: White's pieces when White
    // is at the bottom, otherwise Black's.
    paint_ctrl->clnDraw_BoardCod();
    draw_DeadListInCod();
}

void TZQICShowManagerInterface::draw_DeadList() {
    if (is_DrawDeadStone)
        paint_ctrl->Draw_NMDeadInBoard(deadlst_wt, deadlst_bk, is_FirstDown);
}

void TZQICShowManagerInterface::draw_DeadListInCod() {
    if (is_DrawDeadStone)
        paint_ctrl->Draw_NMDeadInBoard(is_FirstDown ? deadlst_wt : deadlst_bk, is_FirstDown);
}
