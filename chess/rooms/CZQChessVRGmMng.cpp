/*
 * Runs a board on which one person enters both sides' moves of a game played elsewhere.
 * set_GmStart or set_MngIniInfo has to open play first, since clicks and hover are ignored outside
 * ModePlaying. A first click selects a piece of the side to move, the next one plays it, and
 * OnMoveEntered then reports the move. STCol_Turn is kept here beside the base's move history, so
 * whatever plays or takes back a move must update it too.
 */
#include "chess/rooms/CZQChessVRGmMng.h"

#include "rooms/board/CZQBoardPaintBox.h"

template <TZQChessKind Kind>
TZQChessVRGmMng<Kind>::TZQChessVRGmMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    this->Mng_Mode = ModeNoInput;
    this->set_LayoutCoalesced();
    this->route_MarkMouse(this, &TZQChessVRGmMng::ShowCtrl_MouseDown,
                          &TZQChessVRGmMng::ShowCtrl_MouseMove,
                          &TZQChessVRGmMng::ShowCtrl_MouseLeave);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::set_FirstDown() {
    if constexpr (IsIChs)
        this->set_IsWhiteDown(true);
    else
        this->set_IsRedDown(true);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::flip_Turn() {
    STCol_Turn = is_FirstStTurn() ? Traits::BlackColour : Traits::FirstColour;
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::set_StoneSoundAffect(bool issd) {
    if constexpr (IsIChs)
        Base::set_StoneSoundAffect(issd);
    else
        this->set_IsPlaySound(issd);
}

// The game

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::set_GmStart() {
    this->the_board->clear_Board();
    set_FirstDown();
    if constexpr (IsIChs)
        this->ini_Board();
    else
        this->to_iniStones();
    this->Mng_Mode = ModePlaying;
    STCol_Turn = Traits::FirstColour;
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::clear_Board() {
    this->the_board->clear_Board();
    set_FirstDown();
    this->ini_StonesAndData();
    this->Mng_Mode = ModeNoInput;
}

template <TZQChessKind Kind> int TZQChessVRGmMng<Kind>::replay_Move(const Move& move) {
    if constexpr (IsIChs)
        return this->go_LogicStone(move);
    else
        return this->go_LogicStone(move.src_pos, move.dst_pos);
}

// Rebuilds a kept game on a fresh start position, or clears the board and closes input when no
// game is running.
template <TZQChessKind Kind>
void TZQChessVRGmMng<Kind>::set_MngIniInfo(bool gmisstart, const QList<Move>& strec) {
    if (!gmisstart)
        return clear_Board();
    set_GmStart();
    if (strec.isEmpty())
        return;
    // The record gets the whole list, even when the replay below stops early.
    Manul_Chs.set_StepList(&strec);
    // The server's list is outside input: the replay stops at a move the
    // rules refuse, and the turn follows the moves really played.
    for (const Move& move : strec)
        if (replay_Move(move) < 0)
            break;
    // Parity gives the side: an index of 3 leaves remainder 1, so black is to move, while 0 or 4
    // gives the first colour.
    STCol_Turn = this->get_NowStoneIndex() % 2 ? Traits::BlackColour : Traits::FirstColour;
    this->to_ResizeBdSize();
}

template <TZQChessKind Kind> bool TZQChessVRGmMng<Kind>::goBack_OneStep() {
    // The turn changes only after a move was really taken back; otherwise it would drift from the
    // board.
    if (!this->goBack_OneStepBase())
        return false;
    flip_Turn();
    return true;
}

// Clicks and hover

template <TZQChessKind Kind>
void TZQChessVRGmMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    const TPoint model = this->click_ModelPoint(button, x, y);
    if (!Base::Board::is_CorctPos(model) || this->Mng_Mode != ModePlaying)
        return;
    if (!Base::Board::is_CorctPos(this->sel_pos))
        return select_Piece(model);
    enter_Move(model);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::select_Piece(const TPoint& model) {
    const auto& piece = this->the_board->cell(model);
    if (piece.is_Occupied() && piece.c_col == STCol_Turn)
        this->select_ModelPiece(model);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::enter_Move(const TPoint& target) {
    // Copied before the move is played, so the callback gets the start square whatever playing
    // does to sel_pos.
    const TPoint source = this->sel_pos;
    int promotion = -1;
    // A negative result means no move was made: the turn stays and nothing is reported.
    if (this->play_SelectedTo(target, promotion) < 0)
        return;
    // Mate, stalemate and a taken king are entered like any move: the
    // operator ends the game.
    flip_Turn();
    if (OnMoveEntered)
        OnMoveEntered(source.x(), source.y(), target.x(), target.y(), promotion);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::ShowCtrl_MouseMove(int x, int y) {
    if (this->Mng_Mode == ModePlaying)
        this->to_Paint_MouseMove(x, y);
}

template <TZQChessKind Kind> void TZQChessVRGmMng<Kind>::ShowCtrl_MouseLeave() {
    if constexpr (IsIChs) {
        if (this->Mng_Mode == ModePlaying)
            this->to_Paint_MouseBaseMove(-1, -1);
    }
}

// The template bodies live in this source, so each kind of game needs its instantiation here to
// link.
template class TZQChessVRGmMng<TZQChessKind::Chinese>;
template class TZQChessVRGmMng<TZQChessKind::International>;
