#pragma once

#include "go/lessons/CZQGoLessonBoardMng.h"

#include <QtCore/QString>

// The students' mirror of the teacher's board, and the board of the recorded
// lesson player: one call per operation the teacher made, nothing sent. The
// board takes no input; a right click shows the point's coordinate.
class TZQGoStudyRMLookOnMng : public TZQGoLessonBoardMng {
public:
    TZQGoStudyRMLookOnMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoStudyRMLookOnMng() override;

    // A stone by the rules; isadd leaves the side to move as it was.
    void add_Stone(int x, int y, int col, bool isadd);
    void add_CNMark(int x, int y, QChar addchr);
    void clear_Marks(bool ntsd);
    void clear_RMBoard(bool ntsd);
    // 1 when read, -1 (after the error box) when not.
    int load_SGFString(const QString& sgfstr);

    int go_Next(bool ntsd);
    void go_Next5();
    int go_Pres(bool ntsd);
    void go_Pres5();
    void go_Start(bool ntsd);
    void go_End();
    // To the position after num record moves; move 0 is the setup position.
    void go_ToNum(int num);
    void set_ToStudyPlay();
    void set_ToStudyOnly();

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
};
