#pragma once

#include "chess/rooms/CZQChessBocBoardMng.h"

#include <QtCore/QList>

#include <memory>

// The commentary board of a chess broadcast's viewer: it reproduces the
// commentator's board (following the live game, reviewing it or studying a
// line with letter marks) from the relayed steps, or lets the viewer step
// through the live record alone (own navigation) and come back. It sends
// nothing; the room hands it every message.
template <TZQChessKind Kind> class TZQChessVRGmBocLkOnMng : public TZQChessBocBoardMng<Kind> {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = TZQChessBocBoardMng<Kind>;
    using Board = typename Base::Board;
    using QiPu = typename Game::QiPu;
    using Move = typename Game::Move;
    using Mark = typename Game::Mark;
    enum Mode {
        ModeNone = -1,
        ModeLive = 14,
        ModeReview = 15,
        ModeStudy = 16,
        ModeOver = 17,
        ModeOwn = 18
    };

    TZQChessVRGmBocLkOnMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    void set_MngIniInfo(bool gmisstart, int mngmode, int mngstidx, const QList<Move>& strec,
                        const QList<Move>& ststdymvlist, const QList<Mark>& stdymklist);
    void net_RmGoStart();
    // A live move; false when the rules or the side to move refuse it.
    bool net_RmGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg);
    void net_RmRegret();

    // The commentator's operations: the new record step when the board moved, else -1.
    int rmw_change_mode(int resmode, int mngstidx);
    int rmw_go_Next(int mngstidx);
    int rmw_go_Next5(int mngstidx);
    int rmw_go_End(int mngstidx);
    int rmw_go_Pres(int mngstidx);
    int rmw_go_Pres5(int mngstidx);
    int rmw_go_Start();
    // 1 when played or drawn, 0 when only stored, -1 when refused.
    int rmw_sty_AddStone(int srcx, int srcy, int dstx, int dsty, int bgchg);
    int rmw_sty_AddMark(int px, int py, QChar addchr);
    int rmw_sty_ClearMark();

    // The viewer's own navigation.
    bool to_LkOnGmQPMode();
    int cli_go_Next();
    int cli_go_Next5();
    int cli_go_End();
    int cli_go_Pres();
    int cli_go_Pres5();
    int cli_go_Start();
    bool to_RefreshWithTeacher();

    bool clear_AddMark(bool needrepaint);
    // The record the study dialog shows, or none.
    std::unique_ptr<QiPu> get_NowStdyDlgQPString() const;

    // The shared board's members, named here for use without this->.
    using Base::Add_Marks;
    using Base::Index_QPStep;
    using Base::Manul_Chs;
    using Base::St_AddMoves;
    using Base::to_ResizeBdSize;
    using Base::VRGM_REGCT;
    int StdIdx_Mng = -1;
    int RMW_MODE = ModeNone;

private:
    using Base::add_LiveMove;
    using Base::back_RecordTo;
    using Base::draw_Mark;
    using Base::play_RecordTo;
    using Base::record_Count;
    using Base::show_RecordOpening;
    bool is_Following() const { return this->Mng_Mode != ModeOwn; }
    bool goEnd_QPStep();
    bool goTo_QPStep(int step);
    bool goNext_QPStep();
    bool goNext_QPStep5();
    bool goBack_QPStep();
    bool goBack_QPStep5();
    bool goBegin_QPStep();
    bool goBack_StdStep();
    bool goBack_StdStep5();
    bool goBegin_StdStep();
    bool back_OnScreen();
    int moved_Or(bool moved) const { return moved ? Index_QPStep : -1; }
    void reset_ToOpening();
    void show_StoredStudy();
};

using TZQICVRGmBocLkOnMng = TZQChessVRGmBocLkOnMng<TZQChessKind::International>;
using TZQCCVRGmBocLkOnMng = TZQChessVRGmBocLkOnMng<TZQChessKind::Chinese>;

extern template class TZQChessVRGmBocLkOnMng<TZQChessKind::Chinese>;
extern template class TZQChessVRGmBocLkOnMng<TZQChessKind::International>;
