#pragma once

#include "chess/CZQChessDef.h"
#include "client/CFmQVRoomFrame.h"

// The competition-area rooms' game table entry of a chess game.
template <TZQChessKind Kind> const TZQQVRoomGame& chessQV_RoomGame() {
    return Kind == TZQChessKind::International ? TFmQVRoomFrame::GameIChs
                                               : TFmQVRoomFrame::GameCChs;
}
