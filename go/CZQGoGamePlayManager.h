#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TZQGOGameRuleInfo;
class TZQGoSGFInfo;

// The board of a Go play room. For the players it turns clicks into moves and
// sends them, keeps the turn, plays the opponent's moves, takes moves back and
// counts; for the watchers it plays what the server relays; after the game it
// serves the discussion: record steps and try moves sent by the user who
// controls it and repeated on every other board of the room.
//
// Everything the opponent or the server sends is checked against the board's
// mode, turn and colours first; what does not fit is dropped.
class TZQGoGamePlayManager : public TZQGoShowManager {
public:
    TZQGoGamePlayManager(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoGamePlayManager() override;

    // The six numbers of a count [A, T, B, W, TB, TW] from the model's
    // counting totals: black's margins by area (stones) and by territory
    // (points), the area counts and the territory scores; komi, handicap and
    // white's reverse komi (white_yield) already taken into account.
    static QList<float> get_CountResult(const TZQGoBoard& board, int yield_count,
                                        int white_yield);

    // Room type and flags.
    int get_MNGType() const { return MNG_Type; }
    void set_MNGType(int mtype) { MNG_Type = mtype; }
    void set_IsDiscussOwner(bool isow) { Is_DiscussOwner = isow; }
    bool is_InGaming() const;

    // Game flow (players).
    void game_setRule(const TZQGOGameRuleInfo& ruleinfo);
    void clear_Board();
    void game_Start();
    // The opponent's move.
    void game_GoStone(int posx, int posy, int stcol);
    void game_PassOne(bool isnet);
    bool can_DoRegret() const;
    void game_DoRegret();
    void game_RegretOne();
    void game_PlayRegret();
    void game_Pause();
    void game_Continue();
    void game_Over();

    // Counting (players). Marks answer 1 when taken, -1 when refused.
    void set_ModeSingleCalc();
    void set_ModeSingleCalcCanCel();
    int game_markDead(int x, int y);
    int game_markDBLive(int x, int y);
    int game_NetmarkDead(int x, int y, int col);
    int game_NetmarkDBLive(int x, int y, int col);
    QList<float> game_calcResult() const;

    // Watchers.
    void game_LkOnNetGoStone(int x, int y, int col);
    void game_LkOnPassOne(int stcol);
    void game_LkOnRegret();
    void set_LkOnModeSingleCalc();
    void set_LkOnModeSingleCalcCanCel();
    int game_LkOnNetmarkDead(int x, int y, int col);
    int game_LkOnNetmarkDBLive(int x, int y, int col);
    void ini_StonesInfo(int gmroad, int ydsize);
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids);

    // Discussion. Steps answer 1 when they changed the board, else 0.
    bool set_ToDiscuss();
    bool set_DiscussOver();
    int go_Next(bool ntsd);
    int go_Next5();
    int go_Pres(bool ntsd);
    int go_Pres5();
    int go_Start(bool ntsd);
    int go_End();
    int go_ToNum(int num);
    void go_PassOne(int stcol);
    void go_LogicNext();
    void go_LogicPres();
    int set_ToStudyPlay();
    int set_ToStudyOnly();
    void set_MarkMode(int mkmd);
    void add_Stone(int x, int y, int col, bool isadd);
    void add_CNMark(int x, int y, bool addnum);
    int clear_Marks(bool ntsd);
    void clear_AddMark();
    void clear_AllAddStone();

    // The controller's steps arriving on the other boards.
    void go_RecNext();
    void go_RecNext5();
    void go_RecPres();
    void go_RecPres5();
    void go_RecStart();
    void go_RecJump(int stnum);
    void go_RecSetStudyPlay();
    void go_RecSetStudyOnly();
    void go_RecAddStone(int x, int y, int col);
    void go_RecAddMark(int x, int y, QChar chr);
    void go_RecClrMarks();

    // The controller's steps sent to the room.
    void netSD_GoNext();
    void netSD_GoNext5();
    void netSD_GoBack();
    void netSD_GoBack5();
    void netSD_GoStart();
    void netSD_GoJump(int sdnum);
    void netSD_BGStudy();
    void netSD_EndStudy();
    void netSD_GoStone(int x, int y, int col);
    void netSD_GoMark(int x, int y, const QString& mk);
    void netSD_ClearMark();

    // Display.
    void to_paintNum() override;
    void to_RepaintNum();
    void to_Repaint() override;
    void game_AddStone(int x, int y, int col);

    // Mouse events of the coordinate layer.
    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    // The owning room tells the local player's remaining main time (seconds)
    // and byo-yomi periods for each move sent; without it both are 0.
    std::function<void(int& bstime, int& secct)> OnGetBsTimeAndSctCt;

    int temp_mod = -1;
    int MNG_Type = 2;
    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    std::unique_ptr<TZQGOGameRuleInfo> Game_Rule;
    bool Game_Turn = true;
    bool IS_INDISCONT = false;
    int Yd_index = 0;
    int St_Index = 0;
    int Play_Index = 0;
    QList<Stone_Mark> St_Marks;
    QList<TZQGoStone> St_AddStones;
    int Mark_Mode = 20;
    QChar Char_Add;
    bool Is_DiscussOwner = false;

private:
    void send_Trs(int trsid, QStringList params) const;
    void send_RoomStep(int trsid) const;
    void notify_Stone(int x, int y, int col) const;
    void play_LocalMove(QPoint p);
    bool is_OnBoard(int x, int y) const;
    // Counting has started on the model: its marks and area codes exist.
    bool has_CountMarks() const;
    int get_LocalColour() const;
    int get_TurnColour() const;
    bool is_SetupOnBoard() const { return Yd_index > 0; }
    bool has_Setup() const;
    int get_RecordMoves() const;
    void put_Setup();
    void put_SetupMarks();
    void draw_Marks();
    void reset_ToRecordRoad();
    void do_ToStudyPlay();
    void do_ToStudyOnly();
    void do_AddStone(int x, int y, int col, bool isadd);
    void do_Jump(int num);
    int do_Next5();
};
