#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class TZQGoSGFInfo;

// The board of the relayed-game operator room: the operator clicks the moves
// of a game played elsewhere onto it, takes moves back and enters passes; on
// re-entry it replays the moves the server kept. It sends nothing: each move
// the board takes goes to OnStoneEntered, and the room sends it.
class TZQGOVRGmMng : public TZQGoShowManager {
public:
    TZQGOVRGmMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGOVRGmMng() override;

    void set_GmStart();
    void set_GmOver();
    bool is_InGaming() const;
    bool is_BlackStTurn() const { return Is_BlackTurn; }

    // Replays moves on a board of that size with that handicap; moves off
    // the board are passes, colours other than black and white are skipped.
    void ini_StonesInfo(const QList<TZQGoStone>& stids);
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    void go_LogicNext();
    void go_End();

    // 1 when a move was taken back, -1 when there was none or no game runs.
    int game_Regret();
    void go_PassOne();
    // The board as a new record: size, no handicap, the moves played.
    std::unique_ptr<TZQGoSGFInfo> get_NowQPObj() const;

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    // A move the board took: point and colour.
    std::function<void(int x, int y, int stcol)> OnStoneEntered;

    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    int Yd_index = 0;
    int St_Index = 0;

private:
    int get_RecordMoves() const;
    void flip_Turn() { Is_BlackTurn = !Is_BlackTurn; }
};
