#include "go/rooms/CFmGOQVGmLKOnRm.h"

#include "client/CMainForm.h"
#include "go/rooms/CZQGoQVGmLkOnMng.h"

namespace {

constexpr int QVGoLkOnBoardLines = 19;

} // namespace

TFmGOQVGmLKOnRm::TFmGOQVGmLKOnRm(TMainForm& main)
    : TFmQVGmLKOnRoomFrame(main, GameGo),
      Mng_Gm(std::make_unique<TZQGoQVGmLkOnMng>(Panel_BoardBase, main.RES_MIX,
                                                QVGoLkOnBoardLines)) {
    setObjectName(QStringLiteral("TFmGOQVGmLKOnRm"));
    // The board's layers came after the corner buttons: bring those up again.
    place_BoardButtons();
}

TFmGOQVGmLKOnRm::~TFmGOQVGmLKOnRm() {
    // The board's layers live on the board panel: the manager goes first.
    Mng_Gm.reset();
}

void TFmGOQVGmLKOnRm::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_Gm->reset_GoImg(resmix);
}

void TFmGOQVGmLKOnRm::show_BoardCoordinates() {
    Mng_Gm->draw_boardcod();
}

void TFmGOQVGmLKOnRm::dts_RecChatMsg(const QString& usid, const QString& msg) {
    show_RecChatMsg(usid, msg);
}

void TFmGOQVGmLKOnRm::dts_RecChatMsg(const QString& usid, int msgid) {
    show_RecChatMsg(usid, msgid);
}
