#include "chess/rooms/CFmChessQVGmLKOnRm.h"

#include "chess/rooms/CZQChessQVRoomGame.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"

namespace {

constexpr int QVLkOnTrsBoardSide = 18;
// The turning button sits left of the coordinates button and this far above it.
constexpr int QVLkOnTrsBoardRise = 26;

} // namespace

template <TZQChessKind Kind>
TFmChessQVGmLKOnRm<Kind>::TFmChessQVGmLKOnRm(TMainForm& main)
    : TFmQVGmLKOnRoomFrame(main, chessQV_RoomGame<Kind>()) {
    setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICQVGmLKOnRm")
                                                      : QStringLiteral("TFmCCQVGmLKOnRm"));
    // Move numbers and territory judging are a Go board's.
    Btn_RShowNum->hide();
    Btn_ROrbit->hide();
    Btn_TrsBoard = new TZQImgGdiBitBtn(Panel_BoardBase);
    Btn_TrsBoard->setObjectName(QStringLiteral("Btn_TrsBoard"));
    Btn_TrsBoard->setFixedSize(QVLkOnTrsBoardSide, QVLkOnTrsBoardSide);
    Btn_TrsBoard->setToolTip(m_main.LANG_DIC->HINT_TRSBOARD);
    place_BoardButtons();
}

template <TZQChessKind Kind>
void TFmChessQVGmLKOnRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.AreaRooms[AreaRoomNum] = [form]() -> TZQGoFrameInterface* {
        return new TFmChessQVGmLKOnRm<Kind>(*form);
    };
}

template <TZQChessKind Kind> void TFmChessQVGmLKOnRm<Kind>::place_BoardButtons() {
    TFmQVGmLKOnRoomFrame::place_BoardButtons();
    // Called by the base while it is built, before the button exists.
    if (!Btn_TrsBoard)
        return;
    Btn_TrsBoard->move(Btn_ShowCodP->x() - QVLkOnTrsBoardSide - 2,
                       Btn_ShowCodP->y() - QVLkOnTrsBoardRise);
    Btn_TrsBoard->raise();
}

template <TZQChessKind Kind>
void TFmChessQVGmLKOnRm<Kind>::dts_RecChatMsg(const QString& userid, const QString& msg) {
    show_RecChatMsg(userid, msg);
}

template <TZQChessKind Kind>
void TFmChessQVGmLKOnRm<Kind>::dts_RecChatMsg(const QString& userid, int msgid) {
    show_RecChatMsg(userid, msgid);
}

template class TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;
template class TFmChessQVGmLKOnRm<TZQChessKind::International>;
