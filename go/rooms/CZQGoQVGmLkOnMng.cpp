/*
 * Sets up a board in the no-game mode with no room number yet, and adds the counting marks to a
 * repaint when the mode is counting.
 */
#include "go/rooms/CZQGoQVGmLkOnMng.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"

TZQGoQVGmLkOnMng::TZQGoQVGmLkOnMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()),
      Game_Rule(std::make_unique<TZQGOGameRuleInfo>()) {
    Now_Mod = GoModeNoGame;
    Room_ID = -1;
}

TZQGoQVGmLkOnMng::~TZQGoQVGmLkOnMng() = default;

void TZQGoQVGmLkOnMng::to_Repaint() {
    // The base paints first, so the counting marks are added to a finished board.
    TZQGoShowManager::to_Repaint();
    if (Now_Mod == GoModeCounting)
        show_DeadCalc();
}
