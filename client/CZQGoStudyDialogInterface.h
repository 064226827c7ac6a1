#pragma once

#include "client/CZQDiagramDialogInterface.h"
#include "go/CZQGoStone.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TZQGoResourceMIX;

// The Go record study dialog as the main window drives it: bound to a room
// (-1 for none), filled from a record text or from a play room's position,
// and told whether it may share diagrams. The dialog is a top-level widget
// that also derives from this.
class TZQGoStudyDialogInterface : public TZQDiagramDialogInterface {
public:
    virtual void set_DlgRoomNum(int rmnum) = 0;
    // False when the text is no record.
    virtual bool ini_StonesInfo(const QString& sgftext) = 0;
    virtual void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) = 0;
    // The loaded record's players and its result in words.
    virtual QString get_BlackName() const = 0;
    virtual QString get_WhiteName() const = 0;
    virtual QString get_ResultString() const = 0;
    virtual void go_MarkDead(int px, int py) = 0;
    // Takes the board and stone pictures again after a skin change.
    virtual void reset_GoImg(TZQGoResourceMIX* resmix) = 0;
};
