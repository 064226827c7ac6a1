#pragma once

#include "protocol/CZQGoRoomListManager.h"
#include "protocol/CZQGoUserListManager.h"

#include <QtCore/QString>

// What the hall-list messages need of the hall frame.
class TZQGoFrameHallInterface {
public:
    virtual ~TZQGoFrameHallInterface() = default;
    // List kinds 1 all online users, 2 blocked users, 3 friends: the hall
    // replaces its list of that kind by these users and keeps them.
    virtual void user_Add(int usertype, const TZQGoUserListManager& userlist) = 0;
    virtual void user_Delete(int usertype, const QString& userid) = 0;
    // Adds or updates every room; -1 for an empty list, else 1.
    virtual int roomAll_Add(const TZQGoRoomListManager& roomlist) = 0;
};
