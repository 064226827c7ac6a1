#include "chess/rooms/CFmChessQVGmRm.h"

#include "chess/rooms/CZQChessQVRoomGame.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"

template <TZQChessKind Kind>
TFmChessQVGmRm<Kind>::TFmChessQVGmRm(TMainForm& main)
    : TFmQVGmRoomFrame(main, chessQV_RoomGame<Kind>(),
                       {{"Btn_ToLoss", &TZQGOLangDic::CAP_TOLOSS},
                        {"Btn_ToStdOff", &TZQGOLangDic::CAP_STANDOFF}}) {
    setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICQVGmRm")
                                                      : QStringLiteral("TFmCCQVGmRm"));
    // Move numbers are a Go board's; a chess room has none to show.
    Btn_RShowNum->hide();
}

template <TZQChessKind Kind>
void TFmChessQVGmRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.AreaRooms[AreaRoomNum] = [form]() -> TZQGoFrameInterface* {
        return new TFmChessQVGmRm<Kind>(*form);
    };
}

template <TZQChessKind Kind>
void TFmChessQVGmRm<Kind>::dts_RecChatMsg(const QString& userid, const QString& msg) {
    show_RecChatMsg(userid, msg);
}

template <TZQChessKind Kind>
void TFmChessQVGmRm<Kind>::dts_RecChatMsg(const QString& userid, int msgid) {
    show_RecChatMsg(userid, msgid);
}

template class TFmChessQVGmRm<TZQChessKind::Chinese>;
template class TFmChessQVGmRm<TZQChessKind::International>;
