#pragma once

#include "chess/rooms/CZQChessBocBoardMng.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QList>

template <TZQChessKind Kind> class TZQChessTrsBean;

// The commentator's board of a chess broadcast: it keeps its own copy of the
// relayed game and follows it live (14), reviews it (15) or studies a line
// with letter marks from the shown position (16). Every step, mode change,
// study move and mark goes to the server for the viewers' boards.
template <TZQChessKind Kind> class TZQChessVRGmBocMng : public TZQChessBocBoardMng<Kind> {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = TZQChessBocBoardMng<Kind>;
    using QiPu = typename Game::QiPu;
    using Move = typename Game::Move;
    using Stone = typename Game::Stone;
    using Mark = typename Game::Mark;
    using Bean = TZQChessTrsBean<Kind>;
    enum Mode { ModeNone = -1, ModeLive = 14, ModeReview = 15, ModeStudy = 16 };
    static constexpr int MaxLetterMarks = 26;

    TZQChessVRGmBocMng(QWidget* Owner, TZQGoResourceMIX* resmix);
    ~TZQChessVRGmBocMng();

    void set_MngIniInfo(int gmmode, const QList<Move>& strec);
    void net_RmGoStart();
    // A live move; false when the rules or the side to move refuse it, and
    // then neither the record nor the board takes it.
    bool net_RmGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg);
    void net_RmRegret();

    // Steps: the new record index, or -1 when refused or in a study.
    int doqp_goNext(bool sdnet);
    int doqp_goNextOne() { return doqp_goNext(true); }
    int doqp_goNext5();
    int doqp_goEnd();
    int doqp_goPres();
    int doqp_goPres5();
    int doqp_goStart();

    bool set_ToStudy(bool isstdy) { return isstdy ? do_BeginStudy() : do_EndStudy(); }
    bool set_MoadToAdd(bool isadd);
    void rmw_clrAllMark();
    bool clear_AddMark(bool netsdmsg);
    ZQMornaSmcDgm_Info get_NowScmDgm() const;
    QString get_NowStdyDlgQPString() const;

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    void ShowCtrl_MouseLeave();

    // Where requests go; none in a board without a room.
    Bean* Trs_Bean = nullptr;
    QList<Stone> St_BoardStones;
    // The shared board's members, named here for use without this->.
    using Base::Add_Marks;
    using Base::Index_QPStep;
    using Base::Manul_Chs;
    using Base::St_AddMoves;
    using Base::to_ResizeBdSize;
    using Base::VRGM_REGCT;
    int gm_now_mode = 1;
    int Index_StdStep = -1;
    bool Is_AddMark = false;

private:
    using Base::add_LiveMove;
    using Base::back_RecordTo;
    using Base::draw_Mark;
    using Base::play_RecordTo;
    using Base::record_Count;
    using Base::show_RecordOpening;
    bool do_BeginStudy();
    bool do_EndStudy();
    bool can_Browse() const;
    int after_Forward(bool sendStep, void (Bean::*send)(int, int));
    int after_Back(bool done, void (Bean::*send)(int, int), bool toStart);
    // A step back in the study, else in the record while it may be browsed.
    using Step = bool (TZQChessVRGmBocMng::*)();
    int step_Back(Step study, Step record, void (Bean::*send)(int, int), bool toStart);
    bool goBack_QPStep();
    bool goBack_QPStep5();
    bool goStart_QPStep();
    bool goBack_StdStep();
    bool goBack_StdStep5();
    bool goStart_StdStep();
    bool back_OneOnScreen();
    void ini_BoardByStList(const QList<Move>& strec);
    void set_ModeSent(int mode);
    bool add_OneAddMark(const TPoint& at);
    void play_StudyMove(const TPoint& target);
};

using TZQICVRGmBocMng = TZQChessVRGmBocMng<TZQChessKind::International>;
using TZQCCVRGmBocMng = TZQChessVRGmBocMng<TZQChessKind::Chinese>;

extern template class TZQChessVRGmBocMng<TZQChessKind::Chinese>;
extern template class TZQChessVRGmBocMng<TZQChessKind::International>;
