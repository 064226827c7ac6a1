#pragma once

#include "chess/lessons/CZQChessLessonMngBase.h"

// The board of a student's lesson room and of the recorded-lesson player: it
// repeats each board operation of the teacher, told as plain values, with
// the steps the teacher's board took, so the two boards stay equal. It sends
// nothing and takes no input from the board, beyond the coordinate hint of
// Chinese chess. Values from outside are checked before they reach the
// board: points off it, piece types and colours out of range and unknown
// promotion codes are refused, a mark keeps its first character only.
template <TZQChessKind Kind> class TZQChessSclLkOnMng : public TZQChessLessonMngBase<Kind> {
public:
    using Core = TZQChessLessonMngBase<Kind>;
    using Game = typename Core::Game;
    using Stone = typename Core::Stone;
    using Move = typename Core::Move;
    using Mark = typename Core::Mark;

    TZQChessSclLkOnMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    // Rebuilds the teacher's whole state with the steps that made it.
    void NtIniMng_ALL(int rmmode, const QString& qpinfo, int nowstpidx,
                      const QList<Stone>& addstlist, const QList<Mark>& admklist,
                      const QList<Move>& stplaymvlist, const QList<Move>& ststdymvlist,
                      const QList<Mark>& stdymklist);
    bool set_ClrBoardAll() { return this->do_ClrBoardAll(); }
    bool set_MngModeToAddStart() { return this->do_EnterSetup(); }
    bool NtRec_CBADST(int posx, int posy, int stcol, int sttype);
    bool NtRec_AdMark(int posx, int posy, const QString& admk);
    bool set_MngModeToCBPlay();
    bool set_NewBoardAll();
    bool doqp_LoadFromString(const QString& qpstr) { return this->do_LoadFromString(qpstr); }
    bool doqp_goNext() { return this->go_Next(); }
    bool doqp_goNext5() { return this->go_Next5(); }
    bool doqp_goEnd() { return this->go_End(); }
    bool doqp_goPres() { return this->go_Pres(); }
    bool doqp_goPres5() { return this->go_Pres5(); }
    bool doqp_goStart() { return this->go_Start(); }
    bool doqp_goJump(int stdx) { return this->go_Jump(stdx); }
    bool NtRec_GOSTEP(int srcx, int srcy, int dstx, int dsty, int bgchg);
    bool set_ToStudy(bool isstdy);
    bool doqp_LoadFromFile(const QString& fname);
    bool set_MoadToAdd(bool isadd);

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);

private:
    void play_Moves(const QList<Move>& moves);
    void add_Marks(const QList<Mark>& marks);
    void study_From(const QList<Move>& moves, const QList<Mark>& marks);
};

using TZQICSclLkOnMng = TZQChessSclLkOnMng<TZQChessKind::International>;
using TZQCCSclLkOnMng = TZQChessSclLkOnMng<TZQChessKind::Chinese>;

extern template class TZQChessSclLkOnMng<TZQChessKind::Chinese>;
extern template class TZQChessSclLkOnMng<TZQChessKind::International>;
