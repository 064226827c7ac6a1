#pragma once

#include "go/CZQGoShowManager.h"

#include <memory>

class TZQGOGameRuleInfo;
class TZQGoSGFInfo;

// The board of the Go competition-area watching room: an empty board with no
// mouse actions, since no game is ever followed in that room.
class TZQGoQVGmLkOnMng : public TZQGoShowManager {
public:
    TZQGoQVGmLkOnMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoQVGmLkOnMng() override;

    // Stones with the last-move mark, and the counting marks while counting.
    void to_Repaint() override;

    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    std::unique_ptr<TZQGOGameRuleInfo> Game_Rule;
    bool IS_INDISCONT = false;
    bool is_InGaming = false;
};
