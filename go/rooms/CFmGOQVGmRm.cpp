#include "go/rooms/CFmGOQVGmRm.h"

#include "client/CMainForm.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/rooms/CZQGoQVGmMng.h"
#include "shell/CZQGOLangDic.h"

namespace {

constexpr int QVGoBoardLines = 19;

} // namespace

TFmGOQVGmRm::TFmGOQVGmRm(TMainForm& main)
    : TFmQVGmRoomFrame(main, GameGo,
                       {{"Btn_ToLoss", &TZQGOLangDic::CAP_TOLOSS},
                        {"Btn_CancelDead", &TZQGOLangDic::CAP_CANCELDEAD},
                        {"Btn_SureDead", &TZQGOLangDic::CAP_SUREDEAD},
                        {"Btn_AppCalc", &TZQGOLangDic::CAP_APPCALC},
                        {"Btn_PassOne", &TZQGOLangDic::CAP_PASSONE}}),
      Mng_Gm(std::make_unique<TZQGoQVGmMng>(Panel_BoardBase, main.RES_MIX, QVGoBoardLines)) {
    setObjectName(QStringLiteral("TFmGOQVGmRm"));
    // The board's layers came after the corner buttons: bring those up again.
    place_BoardButtons();
}

TFmGOQVGmRm::~TFmGOQVGmRm() {
    // The board's layers live on the board panel: the manager goes first.
    Mng_Gm.reset();
}

void TFmGOQVGmRm::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_Gm->reset_GoImg(resmix);
}

void TFmGOQVGmRm::set_StoneSoundAffect(bool issd) {
    IS_SDPLAY = issd;
    Mng_Gm->Is_SoundPlay = issd;
}

void TFmGOQVGmRm::set_RoomNum(int roomnum) {
    Mng_Gm->Room_ID = roomnum;
    TFmQVGmRoomFrame::set_RoomNum(roomnum);
}

void TFmGOQVGmRm::show_BoardCoordinates() {
    Mng_Gm->draw_boardcod();
}

QString TFmGOQVGmRm::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString gap = QStringLiteral("  ");
    QString title = TFmQVGmRoomFrame::get_FrameTitleInfo();
    if (Mng_Gm->is_InGaming)
        title += gap + Sct_UsNick + QStringLiteral("【") + d.CAP_WHITE + QStringLiteral("】") +
                 QStringLiteral(" VS  ") + Fst_UsNick + QStringLiteral("【") + d.CAP_BLACK +
                 QStringLiteral("】   ");
    else
        title += QStringLiteral("   ") + Sct_UsNick + QStringLiteral("VS  ") + Fst_UsNick + gap;
    title += d.FMT_YD0 + gap + TZQGOGameRuleInfo::get_GmRuleYieldShowStr(Mng_Gm->Game_Rule.get());
    if (!Mng_Gm->is_InGaming)
        title += gap + d.QVGM_GMREADYMSG;
    return title;
}

void TFmGOQVGmRm::dts_RecChatMsg(const QString& usid, const QString& msg) {
    show_RecChatMsg(usid, msg);
}

void TFmGOQVGmRm::dts_RecChatMsg(const QString& usid, int msgid) {
    show_RecChatMsg(usid, msgid);
}
