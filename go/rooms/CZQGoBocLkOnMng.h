#pragma once

#include "go/rooms/CZQGoBocRecordMng.h"

#include <QtCore/Qt>

#include <memory>

class TZQGOGameRuleInfo;

// A broadcast viewer's commentary board: the live game's record as it
// arrives, and a mirror of the commentator's board built from his steps,
// mode changes, study stones and letter marks. The viewer may browse the
// record alone (mode 18); the commentator's actions are then only
// remembered, and the return rebuilds his position at once. It sends nothing.
class TZQGoBocLkOnMng : public TZQGoBocRecordMng {
public:
    TZQGoBocLkOnMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoBocLkOnMng() override;

    // Entering while the commentator follows the live game, shows move
    // stidx, or studies at move stidx.
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids, int stidx);
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids, int stidx,
                        const QList<TZQGoStone>& addsts, const QList<Stone_Mark>& addmks);
    void clear_RMBoard(bool isretroad);

    // The live game.
    void net_RmGoStart(const TZQGOGameRuleInfo& ruleinfo) override;
    void net_RmGoStone(int posx, int posy, int stcol) override;
    void net_RmRegret() override;

    // The commentator's steps, each with his index after it: the index now
    // shown, or -1 when the board did not move.
    int rmw_go_Next(int mngstidx);
    int rmw_go_Next5(int mngstidx);
    int rmw_go_End(int mngstidx);
    int rmw_go_Pres(int mngstidx);
    int rmw_go_Pres5(int mngstidx);
    int rmw_go_Start();
    int rmw_go_ToNum(int num);
    int rmw_sty_AddStone(int px, int py, int col);
    int rmw_sty_AddMark(int px, int py, QChar addchr);
    int rmw_sty_ClearMark();
    int rmw_change_mode(int resmode, int mngstidx);

    // Browsing alone and the return to the commentator.
    bool to_LkOnGmQPMode();
    bool to_RefreshWithTeacher();
    int cli_go_Next();
    int cli_go_Next5();
    int cli_go_End();
    int cli_go_Pres();
    int cli_go_Pres5();
    int cli_go_Start();
    int cli_go_ToNum(int num);

    // The record for the viewer's record dialog: the live record, or while
    // the commentator studies, his shown position with his study.
    std::unique_ptr<TZQGoSGFInfo> get_NowStudyDlgSgfObj() const;
    void clear_Marks(bool needrepaint);

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MNGMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // The commentator's move index as last reported; -1 before a record.
    int StdIdx_Mng = -1;
    // The commentator's mode as last reported, or 17 once the broadcast ended.
    int RMW_MODE = -1;

private:
    void load_Record(int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    bool is_Alone() const;
    bool is_Following() const;
    // The commentator's step forward, or -1 and the index kept only.
    int follow_Forward(int mngstidx, int (TZQGoBocRecordMng::*step)());
    // The study stones that stand on the board taken off, from the last.
    void take_StudyStonesOff();
    void drop_StudyStones(qsizetype count);
    // The commentator's step back to mngstidx reaching this board: false when
    // it does not move (no game yet, or the viewer browses alone, the
    // commentator's study losing count stones meanwhile).
    bool follow_Back(int mngstidx, qsizetype count);
    void show_Study();
    void to_RecordEnd();
    int shown_Or(int result) const { return result < 0 ? -1 : St_Index; }
};
