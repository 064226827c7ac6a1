#pragma once

#include "client/CFmQVGmLKOnRoomFrame.h"
#include "go/rooms/CFmGoQVRoom.h"
#include "go/rooms/CZQGoQVGmLkOnMng.h"
#include "go/rooms/CZQGoRoomReceivers.h"

// The Go competition-area watching room (kind 21, room 200): the shared
// watching room with an empty Go board. Opened locally, like the game room,
// and with the same limit of its fixed number.
class TFmGOQVGmLKOnRm
    : public TFmGoQVRoom<TFmQVGmLKOnRoomFrame, TZQGoQVGmLKOnRoomReceiver, TZQGoQVGmLkOnMng> {
public:
    explicit TFmGOQVGmLKOnRm(TMainForm& main);
};
