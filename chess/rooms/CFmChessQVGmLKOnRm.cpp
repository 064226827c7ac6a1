#include "chess/rooms/CFmChessQVGmLKOnRm.h"

#include "chess/rooms/CZQChessQVRoomGame.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"

namespace {

constexpr int QVLkOnTrsBoardSide = 18;
// The turning button sits left of the coordinates button and this far above it.
constexpr int QVLkOnTrsBoardRise = 26;

} // namespace

template <TZQChessKind Kind>
TFmChessQVGmLKOnRm<Kind>::TFmChessQVGmLKOnRm(TMainForm& main)
    : Room(main, chessQV_RoomGame<Kind>()) {
    this->setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICQVGmLKOnRm")
                                                            : QStringLiteral("TFmCCQVGmLKOnRm"));
    // Move numbers and territory judging are a Go board's.
    this->Btn_RShowNum->hide();
    this->Btn_ROrbit->hide();
    Btn_TrsBoard = new TZQImgGdiBitBtn(this->Panel_BoardBase);
    Btn_TrsBoard->setObjectName(QStringLiteral("Btn_TrsBoard"));
    Btn_TrsBoard->setFixedSize(QVLkOnTrsBoardSide, QVLkOnTrsBoardSide);
    Btn_TrsBoard->setToolTip(this->m_main.LANG_DIC->HINT_TRSBOARD);
    if (this->m_main.RES_MIX && this->m_main.SFT_NORM)
        TZQGoDrawUtil::set_TurnBoardLook(Btn_TrsBoard, *this->m_main.SFT_NORM, *this->m_main.RES_MIX);
    place_BoardButtons();
}

template <TZQChessKind Kind> void TFmChessQVGmLKOnRm<Kind>::place_BoardButtons() {
    this->TFmQVGmLKOnRoomFrame::place_BoardButtons();
    // Called by the base while it is built, before the button exists.
    if (!Btn_TrsBoard)
        return;
    Btn_TrsBoard->move(this->Btn_ShowCodP->x() - QVLkOnTrsBoardSide - 2,
                       this->Btn_ShowCodP->y() - QVLkOnTrsBoardRise);
    Btn_TrsBoard->raise();
}

template class TFmChessQVGmLKOnRm<TZQChessKind::Chinese>;
template class TFmChessQVGmLKOnRm<TZQChessKind::International>;
