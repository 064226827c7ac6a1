#pragma once

#include "chess/CZQChessDef.h"
#include "chess/play/CZQChessRoomReceivers.h"
#include "client/CFmQVGmRoomFrame.h"

struct TZQRoomMakers;

// The chess competition-area game room (kind 20) of either game: the shared
// game room with the resign and draw buttons and no board, since no game runs
// here. Opened locally from the area frame; the server never hears of it.
template <TZQChessKind Kind>
class TFmChessQVGmRm : public TFmQVGmRoomFrame, public TZQChessQVRoomReceiver {
public:
    static constexpr int AreaRoomNum = Kind == TZQChessKind::International ? 102 : 101;

    explicit TFmChessQVGmRm(TMainForm& main);

    // This room's maker for the area frame, under its fixed number.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void dts_RecChatMsg(const QString& userid, const QString& msg) override;
    void dts_RecChatMsg(const QString& userid, int msgid) override;
};

using TFmICQVGmRm = TFmChessQVGmRm<TZQChessKind::International>;
using TFmCCQVGmRm = TFmChessQVGmRm<TZQChessKind::Chinese>;

extern template class TFmChessQVGmRm<TZQChessKind::Chinese>;
extern template class TFmChessQVGmRm<TZQChessKind::International>;
