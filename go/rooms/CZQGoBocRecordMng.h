#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QChar>
#include <QtCore/QList>

#include <memory>

class TZQGOGameRuleInfo;
class TZQGoSGFInfo;

// What the commentator's board and the viewer's mirror of it share: the live
// game's complete record, kept as the moves arrive, a position of that record
// on the board, and a study (stones and letter marks) over that position.
// The live game and the commentator's actions come from the server, so a move
// or a study stone that no board could hold is refused before it is kept.
class TZQGoBocRecordMng : public TZQGoShowManager {
public:
    TZQGoBocRecordMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoBocRecordMng() override;

    // Stepping through the record; each answers the move index reached (see
    // the .cpp), or -1 when the board did not move.
    void go_LogicNext();
    void go_LogicPres();
    int go_Next();
    int go_Next5();
    int go_End();
    int go_Pres();
    int go_Pres5();
    int go_Start();
    int go_ToNum(int num);
    void go_PassOne(int stcol);
    // The last board move undone with drawing.
    void go_Regret();

    // A live move; a pass is (-1, -1).
    virtual void net_RmGoStone(int posx, int posy, int stcol) = 0;
    // The live game starts (an empty record) or takes its last move back.
    virtual void net_RmGoStart(const TZQGOGameRuleInfo& ruleinfo) = 0;
    virtual void net_RmRegret() = 0;
    // A live pass, its colour from the record or given.
    void net_RmGoPass();
    void net_RmGoPass(int stcol);
    void game_setRule(const TZQGOGameRuleInfo& ruleinfo);

    // Moves of the record; a pass is (-1, -1).
    int get_RecordMoves() const;
    // The colour of a pass given without one, from the record's count and handicap.
    int get_PassColor() const;

    void to_Repaint() override;
    void to_paintNum() override;
    void to_RepaintNum();

    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    std::unique_ptr<TZQGOGameRuleInfo> Game_Rule;
    QList<Stone_Mark> St_Marks;
    QList<TZQGoStone> St_AddStones;
    int VRGM_REGCT = 0;
    int Yd_index = 0;
    int St_Index = 0;
    int Mark_Mode = 20;
    QChar Char_Add;

    // A live move the boards can hold: a pass (-1, -1) or a point on the
    // board, of black or white.
    static bool is_LiveMove(int posx, int posy, int stcol, int road);

protected:
    // True when the move was kept in the record.
    bool append_LiveMove(int posx, int posy, int stcol);
    // The record's last live move taken back: the moves left, or -1 when
    // there was none.
    int drop_LiveMove();
    // The record emptied for a board of gmroad lines with ydsize handicap
    // stones; the board reset and the handicap placed.
    void reset_Record(int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    // A study stone or mark the board can hold.
    bool is_StudyStone(int posx, int posy, int stcol) const;
    bool is_StudyMark(int posx, int posy, QChar addchr) const;
    void draw_StudyLetters();
    // The numbers drawn again keeping the display the user chose.
    void keep_NumberDisplay();
    // The hint label naming the point under a right press.
    void show_CodHint(Qt::MouseButton Button, int X, int Y);
    void hide_CodHint();

private:
    bool has_SetupToPlace() const;
    void put_SetupStones();
    void play_RecordMove(const TZQGoStone& st, bool drawn);
};
