#pragma once

#include "chess/CZQChessDef.h"
#include "client/CZQRoomMakers.h"

class TMainForm;

// How a chess room hands the main window its maker: under the game and the
// room type, a new frame of the room over the main window.
struct TZQChessRoomMaker {
    template <class Room>
    static void add(TZQRoomMakers& makers, TMainForm& main, TZQChessKind kind, int roomType) {
        TMainForm* form = &main;
        makers.ChessRooms[{int(kind), roomType}] = [form]() -> TZQGoFrameInterface* {
            return new Room(*form);
        };
    }
};
