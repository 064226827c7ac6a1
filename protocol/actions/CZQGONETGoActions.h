#pragma once

#include "protocol/CZQGONETActionTable.h"

// The Go messages: game requests, arrangement, play, counting, connection,
// re-game, bets, watchers' copies, room snapshots, review, lessons, relayed
// games, broadcasts and record lists.
class TZQGONETGoActions {
public:
    static const TZQGONETActionFamily& get_Family();
};
