#pragma once

#include "go/lessons/CZQGoLessonBoardMng.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The teacher's lesson board: every operation changes this board first and
// then goes to the students as a lesson transaction (beginning a study goes
// out first); stones and marks are also handed back to the room through the
// main window, for a running lesson recording. Results: 1 done, 0 nothing to
// do, -1 failure.
class TZQGoStudyRMMng : public TZQGoLessonBoardMng {
public:
    TZQGoStudyRMMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);

    // Where the lesson transactions go: by default the transaction root over
    // the main window's connection. Tests record them instead.
    std::function<void(int trsid, const QStringList& params)> OnSendTrs;

    void set_MarkMode(int mkmd);
    int clear_Marks(bool ntsd);
    int clear_RMBoard(bool ntsd);
    int load_SGFFile(const QString& filname);
    int load_SGFObject(const TZQGoSGFInfo* sgfobj);
    int load_SGFString(const QString& sgfstr);

    int go_Next(bool ntsd);
    int go_Next5();
    int go_Pres(bool ntsd);
    int go_Pres5();
    int go_Start(bool ntsd);
    int go_End();
    int go_ToNum(int num);
    int set_ToStudyPlay();
    int set_ToStudyOnly();

    // A click's stone and mark, as the mouse places them.
    void edit_Stone(int x, int y, int col, bool alternate) override;
    void edit_Mark(int x, int y) override;

    // Senders, one per lesson transaction.
    void netSD_GoStone(int x, int y, int col);
    void netSD_GoMark(int x, int y, QChar mk);
    void netSD_ClearMark();
    void netSD_GoBack();
    void netSD_GoBack5();
    void netSD_GoStart();
    void netSD_GoNext();
    void netSD_GoNext5();
    void netSD_GoJump(int sdnum);
    void netSD_LoadSGF(int stnum, bool isaddsts, const QString& sgfstr);
    void netSD_BGStudy();
    void netSD_EndStudy();
    void netSD_ClrSGF(int bdsz);
    void netSD_BDResize(int bdsz);

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

private:
    void send_Trs(int trsid, QStringList params = {});
    // The record just read, shown at its setup and sent to the students.
    int show_LoadedForStudents();
    int fail_Load();
    bool is_MarkCharValid() const;
};
