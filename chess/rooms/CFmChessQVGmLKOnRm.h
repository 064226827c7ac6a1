#pragma once

#include "chess/CZQChessDef.h"
#include "chess/play/CZQChessRoomReceivers.h"
#include "client/CFmQVGmLKOnRoomFrame.h"

struct TZQRoomMakers;

// The chess competition-area watching room (kind 21) of either game: the
// shared watching room with the board-turning button and no board. Opened
// locally from the area frame and closed without a word to the server.
template <TZQChessKind Kind>
class TFmChessQVGmLKOnRm : public TFmQVGmLKOnRoomFrame, public TZQChessQVRoomReceiver {
public:
    static constexpr int AreaRoomNum = Kind == TZQChessKind::International ? 202 : 201;

    explicit TFmChessQVGmLKOnRm(TMainForm& main);

    // This room's maker for the area frame, under its fixed number.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void dts_RecChatMsg(const QString& userid, const QString& msg) override;
    void dts_RecChatMsg(const QString& userid, int msgid) override;

    TZQImgGdiBitBtn* Btn_TrsBoard = nullptr;

protected:
    void place_BoardButtons() override;
};

using TFmICQVGmLKOnRm = TFmChessQVGmLKOnRm<TZQChessKind::International>;
using TFmCCQVGmLKOnRm = TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;

extern template class TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;
extern template class TFmChessQVGmLKOnRm<TZQChessKind::International>;
