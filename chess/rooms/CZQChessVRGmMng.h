#pragma once

#include "chess/play/CZQChessGMPlayMng.h"

#include <QtCore/QList>

#include <functional>

// The board of the relayed-game operator room of either game: the operator
// clicks the moves of a game played elsewhere onto it, for both sides in
// turn, and takes moves back; on re-entry it replays the moves the server
// kept. It sends nothing: each move it takes goes to OnMoveEntered.
template <TZQChessKind Kind> class TZQChessVRGmMng : public TZQChessPlayMngKind<Kind>::Base {
public:
    using Traits = TZQChessPlayMngKind<Kind>;
    using Base = typename Traits::Base;
    using QiPu = typename Traits::QiPu;
    using Move = typename Base::Move;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;
    enum Mode { ModeNoInput = -1, ModePlaying = 1 };

    TZQChessVRGmMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    // A move the board took: from, to, and the promotion code (-1 none).
    std::function<void(int srcx, int srcy, int dstx, int dsty, int bgchg)> OnMoveEntered;

    void set_GmStart();
    void set_GmOver() { this->Mng_Mode = ModeNoInput; }
    // The kept game: its moves replayed without sound or animation; with
    // gmisstart false the board is cleared and takes no input.
    void set_MngIniInfo(bool gmisstart, const QList<Move>& strec);
    bool goBack_OneStep();
    bool is_FirstStTurn() const { return STCol_Turn == Traits::FirstColour; }
    bool is_InGaming() const { return this->Mng_Mode == ModePlaying; }
    void clear_Board();
    // The moves on the board, in order.
    QList<Move> get_MoveList() const { return this->the_board->play_history.stone_movs; }
    void set_StoneSoundAffect(bool issd);

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    // International chess only: the hover mark goes.
    void ShowCtrl_MouseLeave();

    QiPu Manul_Chs;
    int STCol_Turn = Traits::FirstColour;

private:
    void select_Piece(const TPoint& model);
    void enter_Move(const TPoint& target);
    int replay_Move(const Move& move);
    void set_FirstDown();
    void flip_Turn();
};

using TZQICVRGmMng = TZQChessVRGmMng<TZQChessKind::International>;
using TZQCCVRGmMng = TZQChessVRGmMng<TZQChessKind::Chinese>;

extern template class TZQChessVRGmMng<TZQChessKind::Chinese>;
extern template class TZQChessVRGmMng<TZQChessKind::International>;
