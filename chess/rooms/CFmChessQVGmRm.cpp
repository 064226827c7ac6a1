/*
 * Builds the competition-area game room of either game: the constructor passes the shared room its
 * game entry and two captioned buttons, names the form by game and hides one unused button.
 */
#include "chess/rooms/CFmChessQVGmRm.h"

#include "chess/rooms/CZQChessQVRoomGame.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"

template <TZQChessKind Kind>
TFmChessQVGmRm<Kind>::TFmChessQVGmRm(TMainForm& main)
    : Room(main, chessQV_RoomGame<Kind>(),
           {{"Btn_ToLoss", &TZQGOLangDic::CAP_TOLOSS},
            {"Btn_ToStdOff", &TZQGOLangDic::CAP_STANDOFF}}) {
    this->setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICQVGmRm")
                                                            : QStringLiteral("TFmCCQVGmRm"));
    // Move numbers are a Go board's; a chess room has none to show.
    this->Btn_RShowNum->hide();
}

// The constructor is defined here alone, so both games are instantiated for the header's extern
// declarations.
template class TFmChessQVGmRm<TZQChessKind::Chinese>;
template class TFmChessQVGmRm<TZQChessKind::International>;
