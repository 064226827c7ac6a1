#pragma once

#include <QtCore/QString>

// Where the shared user menu was opened: the room (0 or less for none) and
// the user it acts on. The room or hall that opens the menu fills it.
struct USER_POPMENUOPE {
    qint32 ROOM_ID = 0;
    QString OPE_USERID;
};
