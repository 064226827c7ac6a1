#pragma once

#include "chess/CZQChessDef.h"
#include "chess/rooms/CFmChessQVRoom.h"
#include "client/CFmQVGmLKOnRoomFrame.h"

// The chess competition-area watching room (kind 21) of either game: the
// shared watching room with the board-turning button and no board. Opened
// locally from the area frame and closed without a word to the server.
template <TZQChessKind Kind>
class TFmChessQVGmLKOnRm
    : public TFmChessQVRoom<TFmQVGmLKOnRoomFrame, TFmChessQVGmLKOnRm<Kind>> {
public:
    using Room = TFmChessQVRoom<TFmQVGmLKOnRoomFrame, TFmChessQVGmLKOnRm<Kind>>;
    static constexpr int AreaRoomNum = Kind == TZQChessKind::International ? 202 : 201;

    explicit TFmChessQVGmLKOnRm(TMainForm& main);

    TZQImgGdiBitBtn* Btn_TrsBoard = nullptr;

protected:
    void place_BoardButtons() override;
};

using TFmICQVGmLKOnRm = TFmChessQVGmLKOnRm<TZQChessKind::International>;
using TFmCCQVGmLKOnRm = TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;

extern template class TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;
extern template class TFmChessQVGmLKOnRm<TZQChessKind::International>;
