#pragma once

#include "go/CZQGoShowManager.h"

#include <QtCore/QString>
#include <QtCore/Qt>

#include <memory>

class TZQGOGameRuleInfo;
class TZQGoSGFInfo;

// The board of the Go competition-area game room. No game is ever played on
// it: a right button press shows the point's coordinates beside the mouse
// until it is released, and nothing else reacts.
class TZQGoQVGmMng : public TZQGoShowManager {
public:
    TZQGoQVGmMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoQVGmMng() override;

    // Stones with the last-move mark, and the counting marks while counting.
    void to_Repaint() override;

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    int temp_mod = 0;
    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    std::unique_ptr<TZQGOGameRuleInfo> Game_Rule;
    bool Game_Turn = true;
    bool IS_INDISCONT = false;
    bool is_InGaming = false;
    QString bk_userid;
};
