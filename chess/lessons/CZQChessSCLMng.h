#pragma once

#include "chess/lessons/CZQChessLessonMngBase.h"

template <TZQChessKind Kind> class TZQChessTrsBean;

// The board of the teacher's lesson room: the teacher sets up positions,
// plays from them or from the opening, steps through a loaded record,
// studies side lines and puts letter marks. Every change is made on this
// board and, in the same step, announced to the students through the game's
// transaction bean; nothing waits for an answer. The room writes Room_ID and
// add_mode and reads the mode, the record and its step.
template <TZQChessKind Kind> class TZQChessSCLMng : public TZQChessLessonMngBase<Kind> {
public:
    using Core = TZQChessLessonMngBase<Kind>;
    using Game = typename Core::Game;
    using Bean = TZQChessTrsBean<Kind>;

    TZQChessSCLMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    bool set_ClrBoardAll();
    bool set_NewBoardAll();
    bool set_MoadToAdd(bool isadd);
    bool set_ToStudy(bool isstdy);
    bool doqp_LoadFromFile(const QString& fname);
    bool doqp_LoadFromString(const QString& qpstr, bool needNtSend);
    bool doqp_goNext();
    bool doqp_goNext5();
    bool doqp_goEnd();
    bool doqp_goPres();
    bool doqp_goPres5();
    bool doqp_goStart();

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    void ShowCtrl_MouseLeave();

private:
    Bean* bean() const;
    // Sends the room's request when the step changed something.
    bool announce(bool changed, void (Bean::*sender)(int));
    bool announce_Step(bool changed, void (Bean::*sender)(int, int));
    bool to_AddMark(const TPoint& at);
    bool to_AddStone(const TPoint& at);
    bool leave_Setup();
    void do_OwnMove(const TPoint& target);
    void show_Result(int result) const;
    bool takes_Hover() const;
};

using TZQICSCLMng = TZQChessSCLMng<TZQChessKind::International>;
using TZQCCSCLMng = TZQChessSCLMng<TZQChessKind::Chinese>;

extern template class TZQChessSCLMng<TZQChessKind::Chinese>;
extern template class TZQChessSCLMng<TZQChessKind::International>;
