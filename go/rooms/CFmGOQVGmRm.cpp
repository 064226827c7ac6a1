/*
 * Sets up the Go game room with its five endgame and pass buttons, and carries sound and room
 * number over to the board manager. The window title is put together from the frame's text and the
 * manager's state.
 */
#include "go/rooms/CFmGOQVGmRm.h"

#include "client/CMainForm.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/rooms/CZQGoQVGmMng.h"
#include "shell/CZQGOLangDic.h"

TFmGOQVGmRm::TFmGOQVGmRm(TMainForm& main)
    : TFmGoQVRoom(main, GameGo,
                  std::initializer_list<ToolButton>{
                      {"Btn_ToLoss", &TZQGOLangDic::CAP_TOLOSS},
                      {"Btn_CancelDead", &TZQGOLangDic::CAP_CANCELDEAD},
                      {"Btn_SureDead", &TZQGOLangDic::CAP_SUREDEAD},
                      {"Btn_AppCalc", &TZQGOLangDic::CAP_APPCALC},
                      {"Btn_PassOne", &TZQGOLangDic::CAP_PASSONE}}) {
    setObjectName(QStringLiteral("TFmGOQVGmRm"));
}

// The room keeps its own copy of the flag, and the two must change together.
void TFmGOQVGmRm::set_StoneSoundAffect(bool issd) {
    IS_SDPLAY = issd;
    Mng_Gm->Is_SoundPlay = issd;
}

void TFmGOQVGmRm::set_RoomNum(int roomnum) {
    Mng_Gm->Room_ID = roomnum;
    TFmQVGmRoomFrame::set_RoomNum(roomnum);
}

QString TFmGOQVGmRm::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString gap = QStringLiteral("  ");
    QString title = TFmQVGmRoomFrame::get_FrameTitleInfo();
    // During a game the second player is marked white and the first black; otherwise the nicks
    // stand without colours and a ready message closes the title.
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
