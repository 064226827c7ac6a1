#pragma once

#include "chess/CZQChessDef.h"
#include "chess/rooms/CFmChessQVRoom.h"
#include "client/CFmQVGmRoomFrame.h"

// The chess competition-area game room (kind 20) of either game: the shared
// game room with the resign and draw buttons and no board, since no game runs
// here. Opened locally from the area frame; the server never hears of it.
template <TZQChessKind Kind>
class TFmChessQVGmRm : public TFmChessQVRoom<TFmQVGmRoomFrame, TFmChessQVGmRm<Kind>> {
public:
    using Room = TFmChessQVRoom<TFmQVGmRoomFrame, TFmChessQVGmRm<Kind>>;
    static constexpr int AreaRoomNum = Kind == TZQChessKind::International ? 102 : 101;

    explicit TFmChessQVGmRm(TMainForm& main);

    // No game and no chat of its own here: the room has no chat right to tell.
    void set_CanChat(bool) override {}
};

using TFmICQVGmRm = TFmChessQVGmRm<TZQChessKind::International>;
using TFmCCQVGmRm = TFmChessQVGmRm<TZQChessKind::Chinese>;

extern template class TFmChessQVGmRm<TZQChessKind::Chinese>;
extern template class TFmChessQVGmRm<TZQChessKind::International>;
