/*
 * Turns mouse presses into the moves of a relayed game and replays a stored move list. SGF_Info
 * holds only the moves to replay, with St_Index counting those already laid out; clicked moves go
 * into the history of Logic_Board. Now_Mod decides whether moves are accepted, and Is_BlackTurn
 * gives the colour of the next one, so every accepted move, pass or take-back has to flip it.
 */
#include "go/rooms/CZQGOVRGmMng.h"

#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtWidgets/QLabel>

namespace {

constexpr int RelayBoardSize = 19;

bool is_PlayerColour(int stcol) {
    return stcol == GoColorBlack || stcol == GoColorWhite;
}

} // namespace

TZQGOVRGmMng::TZQGOVRGmMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()) {
    Now_Mod = GoModeNoGame;
    SGF_Info->initial_sgf();
    SGF_Info->game_road = RelayBoardSize;
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    // The handlers hold a bare this, so the layer must not deliver mouse events once this object
    // is gone.
    layer->OnMouseDown = std::bind_front(&TZQGOVRGmMng::ShowCtrl_MouseDown, this);
    layer->OnMouseMove = std::bind_front(&TZQGOVRGmMng::ShowCtrl_MouseMove, this);
    layer->OnMouseUp = std::bind_front(&TZQGOVRGmMng::ShowCtrl_MNGMouseUp, this);
}

TZQGOVRGmMng::~TZQGOVRGmMng() = default;

void TZQGOVRGmMng::set_GmStart() {
    game_resetRoad(Go_Road);
    SGF_Info->initial_sgf();
    SGF_Info->game_road = Go_Road;
    St_Index = 0;
    Yd_index = 0;
    Now_Mod = GoModePlaying;
    Is_BlackTurn = true;
}

void TZQGOVRGmMng::set_GmOver() {
    Now_Mod = GoModeNoGame;
}

bool TZQGOVRGmMng::is_InGaming() const {
    return Now_Mod == GoModePlaying;
}

// Replaying

void TZQGOVRGmMng::ini_StonesInfo(const QList<TZQGoStone>& stids) {
    ini_StonesInfo(RelayBoardSize, 0, stids);
}

void TZQGOVRGmMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    Yd_index = 0;
    St_Index = 0;
    if (reset_RecordBoard(*SGF_Info, gmroad, ydsize))
        Yd_index = 1;
    // Entries without a player's colour are dropped before they are counted, so St_Index and
    // get_RecordMoves() refer to real moves only.
    for (const TZQGoStone& st : stids)
        if (is_PlayerColour(st.st_color))
            SGF_Info->setStone(st);
    Now_Mod = GoModePlaying;
    // This is the answer for an empty list, because go_End returns early when there are no moves.
    Is_BlackTurn = true;
    go_End();
}

int TZQGOVRGmMng::get_RecordMoves() const {
    return int(SGF_Info->stone_id.size());
}

void TZQGOVRGmMng::go_LogicNext() {
    if (St_Index >= get_RecordMoves())
        return;
    place_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
}

void TZQGOVRGmMng::go_End() {
    if (!is_InGaming() || get_RecordMoves() == 0)
        return;
    while (St_Index < get_RecordMoves())
        go_LogicNext();
    to_Repaint();
    play_StoneSound();
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    // The turn follows from the last move on the board and not from the number of moves: after
    // black, white, black, black it is white's turn, where an even count would say black.
    Is_BlackTurn = history.isEmpty() || history.last().st_color != GoColorBlack;
}

// Entering

int TZQGOVRGmMng::game_Regret() {
    // The take-back is tried only in a running game, and the turn flips only if it worked.
    if (!is_InGaming() || !show_TakeBack(true))
        return -1;
    flip_Turn();
    return 1;
}

void TZQGOVRGmMng::go_PassOne() {
    if (!is_InGaming())
        return;
    pass_AndUnmark(Is_BlackTurn ? GoColorBlack : GoColorWhite);
    flip_Turn();
}

std::unique_ptr<TZQGoSGFInfo> TZQGOVRGmMng::get_NowQPObj() const {
    auto record = std::make_unique<TZQGoSGFInfo>();
    record->initial_sgf();
    record->game_road = Go_Road;
    record->game_hate = 0;
    // Taken from the board's history, since SGF_Info lacks the moves clicked after a start or
    // replay.
    record->setStones(Logic_Board->play_history.stone_id);
    return record;
}

void TZQGOVRGmMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                      int Y) {
    const QPoint p = get_PressPoint(Button, X, Y);
    if (p.x() < 0)
        return;
    if (!is_InGaming())
        return;
    // Kept in a local, because the turn flips before OnStoneEntered is called and the room must
    // still get the colour that moved.
    const int colour = Is_BlackTurn ? GoColorBlack : GoColorWhite;
    // A refused move neither flips the turn nor reaches the room.
    if (game_StepOne(p.x(), p.y(), colour) <= 0)
        return;
    // The stone to play would cover the stone just played.
    forget_MousePoint();
    flip_Turn();
    if (OnStoneEntered)
        OnStoneEntered(p.x(), p.y(), colour);
}

void TZQGOVRGmMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (!track_PointHint(p, X, Y, QStringLiteral(" - "), QStringLiteral(" - ")))
        return;
    if (!is_InGaming()) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return;
    }
    show_MoveCursor(p);
}
