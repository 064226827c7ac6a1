#pragma once

#include "protocol/CZQGONETActionTable.h"

// The game-independent messages: login, hall lists, rooms, heartbeat, chat,
// user information, friends and blocked users, money, own settings, short
// messages, room owner and manager actions, and shared variation diagrams.
class TZQGONETGeneralActions {
public:
    static const TZQGONETActionFamily& get_Family();
};
