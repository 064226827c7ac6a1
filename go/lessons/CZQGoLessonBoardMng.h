#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtCore/QChar>
#include <QtCore/QList>

#include <memory>

class TMainForm;
class TZQGoSGFInfo;

// What the lesson boards share: a record stepped through with its setup, the
// free board, and studies over either with numbered try stones. The teacher's
// board, the students' mirror of it and the record maker derive from it and
// keep their own differences (who sends, what a jump to move 0 does, how the
// next mark character is chosen).
class TZQGoLessonBoardMng : public TZQGoShowManager {
public:
    TZQGoLessonBoardMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoLessonBoardMng() override;

    bool is_StudyMode() const;
    // Stones and marks may be placed: a study or the free board.
    bool is_EditMode() const;
    int get_RecordMoves() const;
    bool has_RecordSetup() const;
    // The marks of the current mode: the free board's in mode 12, else the record's and study's.
    QList<Stone_Mark>& get_ModeMarks();
    const QList<Stone_Mark>& get_ModeMarks() const;

    // Record steps without drawing or sound: the setup first when it is not
    // on the board, then one move (a refused move still counts).
    void go_LogicNext();
    void go_LogicPres();
    // A pass of stcol with its sound.
    void go_PassOne(int stcol);
    // Takes the last board move back with its redraw.
    void game_Regret();

    // A record of what the board shows, for the private study dialog; null
    // outside the lesson modes.
    std::unique_ptr<TZQGoSGFInfo> get_NowStudyDlgSgfObj() const;

    void to_Repaint() override;
    void to_paintNum() override;
    // The try stones numbered as the marking style says.
    void to_RepaintNum();
    // In a study: the last-move mark, or the number index.
    void to_DrawLastMark(int px, int py, int stcol, int index, bool isnormcolor);
    // Any button released: the coordinate hint goes.
    void ShowCtrl_MNGMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // An edit click at p by the chosen edit mode: a stone, alternating or of
    // one colour, or the next mark of the series; the boards place them.
    void edit_AtPoint(QPoint p);
    virtual void edit_Stone(int x, int y, int col, bool alternate);
    virtual void edit_Mark(int x, int y);

    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    int Yd_index = 0;
    int St_Index = 0;
    int Play_Index = 0;
    QList<Stone_Mark> SgPlay_Marks;
    QList<Stone_Mark> St_Marks;
    QList<TZQGoStone> St_AddStones;
    int Mark_Mode = 20;
    QChar Char_Add;
    QList<TZQGoStone> NowBdStones;
    QList<TZQGoStone> SingleStoneList;

protected:
    // Hands the board's presses and moves to the side's handlers; a release
    // takes the coordinate hint away.
    void bind_Mouse(TZQBoardPaintBox::MouseButtonHook down,
                    TZQBoardPaintBox::MouseMoveHook move = {});
    // A press at (X, Y): the right button shows the point's hint, the others
    // edit there when editing is allowed; true when it edited.
    bool edit_ByPress(Qt::MouseButton Button, int X, int Y, bool editing);
    // The cursor over (X, Y): the stone to play in the alternating edit mode,
    // else the plain or the no-move cursor; the hint follows when shown.
    void track_EditCursor(int X, int Y, bool editing);
    // Empties the marks of the current mode with a redraw; false when there were none.
    bool clear_ModeMarks();
    // An empty free board of the current size, black to move; the record emptied.
    // False when no free-board marks had to go.
    bool reset_FreeBoard();
    // Shows a freshly read record in mode 10 at its setup; its marks only when asked.
    void show_RecordSetup(bool withMarks);
    // The setup stones on the board (drawn); true when there were any.
    bool put_SetupStones();
    // The record's marks as the marks of the mode, drawn; true when there were any.
    bool put_SetupMarks();
    void empty_BoardAtRecordSize();

    // One forward step of the record with drawing: 1 when something changed.
    int step_Next();
    // One step back; 1 when something changed.
    int step_Pres();
    // Back to the start of the mode; 1 when something changed.
    int step_Start();
    // Every remaining record move, or the jump to move num; 1 when the board changed.
    int jump_ToEnd();
    int jump_ToNum(int num);

    // A stone by the rules: the turn flips unless isadd; false when refused.
    bool place_Stone(int x, int y, int col, bool isadd);
    void place_Mark(int x, int y, QChar mark);

    // The study's snapshot taken, mode 10 to 11 or 12 to 13; false in a study.
    bool begin_Study();
    // Every try stone back, mode 11 to 10 or 13 to 12; false outside a study.
    bool end_Study();

    void play_StoneSound();
    // The box for a record that cannot be read, once the running handler has returned.
    static void show_SGFError(TMainForm& main);

private:
    void draw_ModeMarks();
    void put_RecordMove(const TZQGoStone& st);
};
