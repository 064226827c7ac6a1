#pragma once

#include "chess/CZQCCQiPu.h"
#include "chess/CZQCCShowManagerInterface.h"
#include "chess/CZQICQiPu.h"
#include "chess/CZQICShowManagerInterface.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// What the play manager stands on in each game.
template <TZQChessKind Kind> struct TZQChessPlayMngKind;
template <> struct TZQChessPlayMngKind<TZQChessKind::International> {
    using Base = TZQICShowManagerInterface;
    using QiPu = TZQICQiPu;
    static constexpr int Width = 8, Height = 8;
    static constexpr int FirstColour = ZQIC_COL_WHITE, BlackColour = ZQIC_COL_BLACK;
};
template <> struct TZQChessPlayMngKind<TZQChessKind::Chinese> {
    using Base = TZQCCShowManagerInterface;
    using QiPu = TZQCCQiPu;
    static constexpr int Width = 9, Height = 10;
    static constexpr int FirstColour = ZQCC_COL_RED, BlackColour = ZQCC_COL_BLACK;
};

// The board manager of a chess play room: clicks become selections, own
// moves, study moves and letter marks; it plays the opponent's moves, keeps
// the game record and steps through it in the review, with a study line on
// top. The room owns it, decides its mode and hands what it sends to the
// server through the three hooks. Stored and sent points are board points;
// only drawing and clicks use screen cells.
template <TZQChessKind Kind> class TZQChessGMPlayMng : public TZQChessPlayMngKind<Kind>::Base {
public:
    using Traits = TZQChessPlayMngKind<Kind>;
    using Base = typename Traits::Base;
    using QiPu = typename Traits::QiPu;
    using Move = typename Base::Move;
    using Mark = ZQChess_MARK<Kind>;
    using Rule = TZQChessGameRuleInfo<Kind>;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;
    // Manager modes; only playing and study take clicks.
    enum Mode {
        ModeNone = -1,
        ModeWait,
        ModeConsult,
        ModePlaying,
        ModePaused,
        ModeOver,
        ModeReview,
        ModeStudy
    };
    static constexpr int AddModeMarks = 2;
    static constexpr int MaxLetterMarks = 26;

    TZQChessGMPlayMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    // An own game move played (promotion code -1 in Chinese chess) and its result.
    std::function<void(int roomid, const TPoint& src, const TPoint& dst, int pwchg, int rst)>
        OnGoStoneBySelf;
    // A study move and a letter mark of the review controller, for the server.
    std::function<void(int rmid, const TPoint& src, const TPoint& dst, int pwchg)> OnStudyMove;
    std::function<void(int rmid, const TPoint& at, const QString& admk)> OnAddMark;

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    // International chess only: the hover mark goes.
    void ShowCtrl_MouseLeave();

    void game_Start(int stcol);
    // A game starts before a watcher: the opening, first side down, no own turn.
    void game_Watch();
    void game_Over();
    void set_GmPause();
    void set_GmContinue();
    int rec_GoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg);
    bool goBack_OneStep() { return this->goBack_OneStepBase(); }
    void ini_QPAllInfo(const Rule& rf, const QString& gmdt, const QString& gmlc,
                       const QString& gmfirstnk, const QString& gmfirstlv, const QString& gmbknk,
                       const QString& gmbklv, const QString& gmovrst, const QList<Move>* strec);
    void ini_QPAllInfoByCtnGm(const Rule& rf, const QString& gmdt, const QString& gmlc,
                              const QString& gmfirstnk, const QString& gmfirstlv,
                              const QString& gmbknk, const QString& gmbklv, const QString& gmovrst,
                              const QList<Move>* strec, int sfcol);

    void fupan_Begin();
    void fupan_End() { this->Mng_Mode = ModeWait; }
    void fupan_Mid_Single(int stdx);
    void fupan_Mid_Study(int stdx, const QList<Move>& strec, const QList<Mark>& mkrec);
    bool doqp_goNext();
    bool doqp_goNext5();
    bool doqp_goEnd();
    bool doqp_goJump(int stdx);
    bool doqp_goPres();
    bool doqp_goPres5();
    bool doqp_goStart();
    bool do_BeginStudy();
    bool do_EndStudy();
    void dofp_recGoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg);

    void AddMark_ToBoard(int x, int y);
    void AddMark_ToBoard(int x, int y, const QString& adchr);
    void clear_AddMark();
    void dofp_setAddCharMode(bool isadd);
    void to_ResizeBdSize();
    void to_TrsBoard();
    // The first side (white or red) at the bottom, or black.
    void set_FirstDown(bool firstdown);
    bool get_FirstDown() const { return this->is_FirstDown; }
    bool self_IsFirst() const { return self_color == Traits::FirstColour; }

    int temp_mod = ModeNone;
    int self_color = Traits::FirstColour;
    Rule GM_RuleInfo;
    bool Game_Turn = false;
    bool Is_InDiscont = false;
    QiPu Manul_Chs;
    bool Is_ChgDiscuss = false;
    int Index_QPStep = 0;
    int Index_StdStep = 0;
    QList<Mark> Add_Marks;
    int add_mode = 0;

private:
    bool takes_Clicks() const;
    void show_Opening();
    void do_SelfGoStone(const TPoint& target);
    void select_Piece(const TPoint& model);
    int play_Animated(const Move& move);
    int play_Silent(const Move& move);
    void reset_ToStart();
    void repaint_All();
    void draw_AddMark(const Mark& mark);
    void add_Mark(const TPoint& at, const QString& text);
    int record_Count() const { return int(Manul_Chs.stone_id.size()); }
    bool std_backOne();
    bool std_backFive();
    bool std_toStart();
    bool qp_backOne();
    bool qp_backFive();
    bool qp_toStart();
};

using TZQICGMPlayMng = TZQChessGMPlayMng<TZQChessKind::International>;
using TZQCCGMPlayMng = TZQChessGMPlayMng<TZQChessKind::Chinese>;

extern template class TZQChessGMPlayMng<TZQChessKind::Chinese>;
extern template class TZQChessGMPlayMng<TZQChessKind::International>;
