/*
 * Keeps a logic board in step with a relayed game. A whole move list is replayed through
 * ini_StonesInfo and painted once at the end, while later moves, passes and take-backs arrive one
 * at a time. Both routes let a move through only if TZQGoBocRecordMng::is_LiveMove accepts it. The
 * getters and the study record read the logic board's play_history, so what they return follows
 * each change to it. start_Board has to run first for a new game, since it sets the road, the
 * handicap and the side to move.
 */
#include "go/rooms/CZQGoBocSmallBdMng.h"

#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CZQGoBocRecordMng.h"

namespace {

constexpr int SmallBdNotStarted = 1;
constexpr int SmallBdPlaying = 2;
constexpr int SmallBdOver = 3;

} // namespace

TZQGoBocSmallBdMng::TZQGoBocSmallBdMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad, true) {
    Game_State = SmallBdNotStarted;
}

TZQGoBocSmallBdMng::~TZQGoBocSmallBdMng() = default;

void TZQGoBocSmallBdMng::start_Board(int gmroad, int ydsize) {
    Game_State = SmallBdPlaying;
    game_resetRoad(gmroad);
    Is_BlackTurn = true;
    // A handicap of 0 or 1 places nothing and leaves black to move; from 2 up the stones are set
    // and white moves first.
    if (ydsize > 1) {
        game_setYieldStone(ydsize);
        Is_BlackTurn = false;
    }
}

void TZQGoBocSmallBdMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    start_Board(gmroad, ydsize);
    const TZQGoStone* last = nullptr;
    for (const TZQGoStone& st : stids) {
        // A refused move is skipped without touching last, so the turn set below follows the last
        // move that was kept.
        if (!TZQGoBocRecordMng::is_LiveMove(st.pos_x, st.pos_y, st.st_color, Go_Road))
            continue;
        // is_LiveMove lets through only board points and (-1, -1), so whatever is off the board
        // here is a pass.
        if (st.is_OnBoard(Go_Road))
            Logic_Board->set_Stone(st.pos_x, st.pos_y, st.st_color);
        else
            Logic_Board->pass_One(st.st_color);
        last = &st;
    }
    // With no kept move the turn chosen by start_Board stands, which matters for a handicap game
    // where white begins.
    if (last)
        Is_BlackTurn = last->st_color != GoColorBlack;
    to_Repaint();
}

void TZQGoBocSmallBdMng::ini_StonesInfo(int gmroad, int ydsize) {
    start_Board(gmroad, ydsize);
    to_Repaint();
}

void TZQGoBocSmallBdMng::game_Start(int gmroad, int ydsize) {
    ini_StonesInfo(gmroad, ydsize);
}

void TZQGoBocSmallBdMng::game_NetGoStone(int x, int y, int col) {
    if (!TZQGoBocRecordMng::is_LiveMove(x, y, col, Go_Road))
        return;
    if (!TZQGoStone(x, y, col).is_OnBoard(Go_Road)) {
        game_PassOne(col);
        return;
    }
    game_StepOne(x, y, col);
    // The turn comes from the colour just played, not from flipping the flag, so two moves of one
    // colour in a row still leave the other side to move.
    Is_BlackTurn = col != GoColorBlack;
}

void TZQGoBocSmallBdMng::game_PassOne() {
    // The parity of the history length picks the colour: black after 0 or 2 moves, white after 3.
    game_PassOne(Logic_Board->play_history.stone_id.size() % 2 == 0 ? GoColorBlack
                                                                     : GoColorWhite);
}

void TZQGoBocSmallBdMng::game_PassOne(int stcol) {
    follow_PlayerPass(stcol);
}

// The side to move stays: the live game tells whose turn follows.
void TZQGoBocSmallBdMng::game_Regret() {
    show_TakeBack(false);
}

void TZQGoBocSmallBdMng::game_NetGmRegret() {
    // Two single take-backs, so one call undoes a pair of moves.
    game_Regret();
    game_Regret();
}

void TZQGoBocSmallBdMng::game_Over() {
    Game_State = SmallBdOver;
}

std::unique_ptr<TZQGoSGFInfo> TZQGoBocSmallBdMng::get_NowStudyDlgSgfObj() const {
    const TZQGOHistory& history = Logic_Board->play_history;
    // Only moves count here; handicap stones sit in yield_stones, and a board holding nothing else
    // still gives null, which the caller must check for.
    if (history.stone_id.isEmpty())
        return nullptr;
    auto record = std::make_unique<TZQGoSGFInfo>();
    record->initial_sgf();
    record->game_road = Go_Road;
    record->game_hate = int(history.yield_stones.size());
    record->setYieldStones(history.yield_stones);
    record->setStones(history.stone_id);
    return record;
}

TZQGoStone TZQGoBocSmallBdMng::get_BocRoomRealStone(int stid) const {
    const QList<TZQGoStone>& moves = get_BocRoomRealStoneList();
    if (stid < 0 || stid >= moves.size())
        return TZQGoStone();
    return moves[stid];
}

const QList<TZQGoStone>& TZQGoBocSmallBdMng::get_BocRoomRealStoneList() const {
    return Logic_Board->play_history.stone_id;
}

void TZQGoBocSmallBdMng::to_Repaint() {
    Ctrl_Show->draw_AllStones(*Logic_Board, GoMarkLastMove);
    if (IsOrbit_Judge)
        draw_orbit();
}
