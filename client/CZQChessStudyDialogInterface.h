#pragma once

#include "client/CZQDiagramDialogInterface.h"

#include <QtCore/QString>

#include <functional>

class QWidget;
class TZQGoResourceMIX;
struct ZQMornaSmcDgm_Info;

// The record study dialog of either chess game as its openers and the main
// window drive it: bound to a room (-1 for none), allowed to reload a play
// room's record, filled from a record text or a shared diagram. The dialog is
// a top-level widget that also derives from this.
class TZQChessStudyDialogInterface : public TZQDiagramDialogInterface {
public:
    virtual void set_RoomNum(int rmid) = 0;
    virtual void set_CanRefresh(bool cnfh) = 0;
    // False, with nothing shown, when the text is no record of the game.
    virtual bool ini_QUInfo(const QString& qpstr) = 0;
    virtual bool ini_QUInfo(const ZQMornaSmcDgm_Info& smcinfo) = 0;
    virtual void reset_GoImg(TZQGoResourceMIX* resmix) = 0;
};

// How a room or list opens the study dialog of its game on the main window.
struct TZQChessStudyOpening {
    int room_num = -1;
    bool can_refresh = false;
    bool can_send = false;
    // The user record list it is opened from, which then owns it; none otherwise.
    QWidget* owner = nullptr;
    // Gives the new dialog its record or diagram; false opens nothing.
    std::function<bool(TZQChessStudyDialogInterface&)> fill;
};
