#pragma once

#include "go/rooms/CZQGoBocRecordMng.h"

#include <QtCore/Qt>

#include <functional>
#include <memory>

class TZQGOGameRuleInfo;
class TZQGoTrsBeanInterface;
struct ZQMornaSmcDgm_Info;

// The commentator's board of a broadcast: the live game's record as it
// arrives, any position of it, and studies on the shown position. Every
// change the commentator makes goes to the viewers through the Go room bean,
// after the board has changed, with the index after the change.
class TZQGoBocPSDMng : public TZQGoBocRecordMng {
public:
    TZQGoBocPSDMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoBocPSDMng() override;

    // gmmode 1: the live game has not started.
    void ini_StonesInfo(int gmmode, int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    void clear_RMBoard(bool isretroad);

    // The live game.
    void net_RmGoStart(const TZQGOGameRuleInfo& ruleinfo) override;
    void net_RmGoStone(int posx, int posy, int stcol) override;
    void net_RmRegret() override;

    // The commentator's steps: the index reached, or -1 when nothing was done.
    int rmw_go_Start();
    int rmw_go_Pres();
    int rmw_go_Pres5();
    int rmw_go_Next();
    int rmw_go_Next5();
    int rmw_go_End();
    int rmw_go_ToNum(int num);
    void rmw_clrAllMark();

    void set_Mode_ToStudy();
    void set_Mode_ToStudyOver();
    void set_MarkMode(bool isadd);
    void clear_Marks(bool ntsd);
    ZQMornaSmcDgm_Info get_NowScmDgm() const;

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MNGMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Every stone on the board when the study began.
    QList<TZQGoStone> St_BoardStones;
    // Where the requests go; the main window's bean when none is given.
    TZQGoTrsBeanInterface* Trs_Bean = nullptr;

private:
    TZQGoTrsBeanInterface* get_Bean() const;
    // The mode and the viewers told of it.
    void change_Mode(int mode);
    void add_StudyStone(int x, int y);
    void add_LetterMark(int x, int y);
    // The study stones from the last, count of them, taken off the board.
    void take_StudyStones(qsizetype count);
    int go_BackInStudy(qsizetype count);
    // Sends through the bean, when there is one.
    void tell(const std::function<void(TZQGoTrsBeanInterface&)>& send) const;
    // A step back on the record: mode 14 becomes 15, then the step is told.
    int tell_BackStep(int result, const std::function<void(TZQGoTrsBeanInterface&)>& send);
    // A step forward in mode 15: told, or mode 14 when it reached the end.
    int tell_ForwardStep(int result, const std::function<void(TZQGoTrsBeanInterface&)>& send);
};
