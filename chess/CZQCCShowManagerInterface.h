#pragma once

#include "chess/CZQChessShowManagerBase.h"

#include <QtCore/QPointer>

class QLabel;

// The base of every Chinese-chess board manager: one board, its painter on
// the room's panel, the orientation, the selection and last-move marks, the
// hover, the coordinate hint and the sounds. Derived managers select pieces
// and take the mouse events of the painter's mark layer; whose turn it is
// stays theirs.
class TZQCCShowManagerInterface
    : public TZQChessShowManagerBase<TZQCCShowManagerInterface, TZQChessKind::Chinese> {
public:
    TZQCCShowManagerInterface(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallboard = false);
    ~TZQCCShowManagerInterface();

    void set_IsRedDown(bool isrddw);
    bool get_IsRedDown() const { return is_FirstDown; }
    void set_IsPlaySound(bool issd) { is_SoundOn = issd; }
    bool get_IsPlaySound() const { return is_SoundOn; }
    void PlaySoundOfSel() const;
    void PlaySoundOfGo() const;
    void PlaySoundOfEat() const;
    void PlaySoundOfGent() const;

    TPoint transClickPosToLogicPos(int clkx, int clky) const;
    int go_Stone(const TPoint& srcpst, const TPoint& dstpst);
    int go_LogicStone(const TPoint& srcpst, const TPoint& dstpst);
    bool goBack_OneStepBase();
    bool go_LogicBackOneStep();

    void repaint_Mark();
    void to_Paint_MouseMove(int mousex, int mousey);
    void to_PaintBoardCod();
    void show_CodHint(int mousex, int mousey, const TPoint& logicpot);
    void ShowCtrl_MNGMouseUp();

    void to_iniStones();
    void ini_StonesAndData();
    void to_ResizeBdSize();

    QPointer<QLabel> Label_Hint;

private:
    void ini_HintLabel();
    void draw_Pieces();
    void draw_Cell(const TPoint& logic);
};
