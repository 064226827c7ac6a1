#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"

#include <QtCore/QList>

#include <memory>

class TZQGoSGFInfo;

// The small board beside a broadcast's commentary board: always the real
// position of the relayed game, whatever the commentator or a viewer shows.
// The board history is its only move store; it takes no mouse input and
// sends nothing.
class TZQGoBocSmallBdMng : public TZQGoShowManager {
public:
    TZQGoBocSmallBdMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoBocSmallBdMng() override;

    // Entering a room: the live game's moves replayed without drawing.
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids);
    void ini_StonesInfo(int gmroad, int ydsize);
    void game_Start(int gmroad, int ydsize);
    void game_NetGoStone(int x, int y, int col);
    void game_PassOne();
    void game_PassOne(int stcol);
    void game_Regret();
    void game_NetGmRegret();
    void game_Over();

    // The live position as a new record for study; none before the first move.
    std::unique_ptr<TZQGoSGFInfo> get_NowStudyDlgSgfObj() const;
    // The stone of history move stid; an empty stone when out of range.
    TZQGoStone get_BocRoomRealStone(int stid) const;
    const QList<TZQGoStone>& get_BocRoomRealStoneList() const;

    // Always the last-move mark: the small board shows no numbers.
    void to_Repaint() override;

    // 1 not started, 2 playing, 3 over.
    int Game_State = 1;

private:
    void start_Board(int gmroad, int ydsize);
};
