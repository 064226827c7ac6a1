#pragma once

#include "client/CDialogServItemList.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// What the main window calls in a recorded-lesson player, of any game,
// beside the room-frame base: the server's recording list pages, the list
// dialog renewed, and a recording's file image.
class TZQLessonPlayerInterface {
public:
    virtual ~TZQLessonPlayerInterface() = default;
    virtual void toRec_VidListInfo(int srchkey, const QList<TZQServListItem>& vidlist) = 0;
    virtual void toFree_VdListDlg() = 0;
    virtual void Load_RecData(const QByteArray& vddata) = 0;
};
