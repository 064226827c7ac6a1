#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "client/CZQRoomMakers.h"
#include "rooms/area/CFmQVAreaRoom.h"

class TMainForm;
class TZQGoFrameInterface;

// The chess part of a competition-area room of either game over the shared
// room frame Frame: the main window opens the room (Room, with its
// AreaRoomNum) by its maker.
template <class Frame, class Room>
class TFmChessQVRoom : public TFmQVAreaRoom<Frame, TZQChessQVRoomReceiver> {
public:
    using TFmQVAreaRoom<Frame, TZQChessQVRoomReceiver>::TFmQVAreaRoom;

    // This room's maker for the area frame, under its fixed number.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main) {
        TMainForm* form = &main;
        makers.AreaRooms[Room::AreaRoomNum] = [form]() -> TZQGoFrameInterface* {
            return new Room(*form);
        };
    }
};
