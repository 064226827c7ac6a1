#pragma once

#include "client/CZQGoFrameInterface.h"

#include <functional>
#include <utility>

// A new room from the maker for a server room number. A room open under that
// number goes first, without a word to the server: a second room there could
// never be reached, and leaving it would send a second leave. Both null, and
// nothing kept, when there is no maker or what it makes is not a Room.
template <class Room, class MainForm>
std::pair<TZQGoFrameInterface*, Room*>
make_NumberedRoom(MainForm& main, const std::function<TZQGoFrameInterface*()>& maker, int roomid) {
    if (!maker)
        return {nullptr, nullptr};
    if (main.get_RoomFrame(roomid))
        main.dotrs_CloseCurRoom(roomid, false);
    TZQGoFrameInterface* frame = maker();
    auto* room = dynamic_cast<Room*>(frame);
    if (!room) {
        delete frame;
        return {nullptr, nullptr};
    }
    return {frame, room};
}
