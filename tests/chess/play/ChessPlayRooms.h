// A window of the end-to-end tests whose chess play rooms are real play-room
// frames over real chess beans.
#pragma once

#include "chess/CZQChessTrsBean.h"
#include "chess/play/CFrameChessPlayRoom.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGoResourceMIX.h"

#include <memory>

// Keeps the window's other makers. Pieces land at once: a sliding piece
// takes no clicks, and the tests click as soon as a move has arrived.
inline void use_RealChessPlayRooms(TMainForm& form) {
    TMainForm* main = &form;
    form.set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(form),
                           std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(form));
    TZQRoomMakers makers = form.get_RoomMakers();
    makers.ChessRooms[{int(TZQChessKind::Chinese), RoomTypePlayer}] = [main]() -> TZQGoFrameInterface* {
        return new TFrameCCHSPlayRoom(*main);
    };
    makers.ChessRooms[{int(TZQChessKind::International), RoomTypePlayer}] =
        [main]() -> TZQGoFrameInterface* { return new TFrameICHSPlayRoom(*main); };
    form.set_RoomMakers(makers);
    form.RES_MIX->IC_StoneMove = false;
}
