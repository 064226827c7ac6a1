#pragma once

#include "client/CFmQVGmRoomFrame.h"
#include "go/rooms/CFmGoQVRoom.h"
#include "go/rooms/CZQGoQVGmMng.h"
#include "go/rooms/CZQGoRoomReceivers.h"

// The Go competition-area game room (kind 20, room 100): the shared game room
// with an empty Go board. The area frame opens it locally; the server never
// hears of it. Room 100 can also be a server room's number: the bean's lookup
// then finds whichever tab came first, a known limit of the fixed numbers.
class TFmGOQVGmRm
    : public TFmGoQVRoom<TFmQVGmRoomFrame, TZQGoQVGmRoomReceiver, TZQGoQVGmMng> {
public:
    explicit TFmGOQVGmRm(TMainForm& main);

    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    bool IS_SDPLAY = true;
};
