// The play room's bets: the bet bar on Splitter1, the room's stakes and the
// stake dialog.
#include "go/CFramePlayGoRoom.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "go/CDialogToBet.h"
#include "go/CFrameBetBar.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoGamePlayManager.h"
#include "protocol/CZQGoRoomInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

void TFramePlayGoRoom::crt_BetBar() {
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    Panel_Bet = new TFrameBetBar(*m_main.LANG_DIC, *m_main.RES_MIX, normal, Splitter1);
    // The bar covers the strip but its right edge and a pixel above and below.
    auto* strip = new QHBoxLayout(Splitter1);
    strip->setContentsMargins(0, 1, 9, 1);
    strip->addWidget(Panel_Bet);
    Panel_Bet->OnHeightChange = [this](int height) { Splitter1->setFixedHeight(height); };
    Panel_Bet->OnAppBet = [this] { m_main.dotrs_AppBet(get_RoomNum()); };
    Panel_Bet->OnBeginBet = [this](const QString& usmoney) { begin_ToBet(usmoney); };
    Panel_Bet->OnShowBetInfo = [this] {
        const TZQRoomMakers& makers = m_main.get_RoomMakers();
        if (makers.GoBetInfoDialog && Panel_Bet->get_BetInfo())
            makers.GoBetInfoDialog(bk_nickname_show, wt_nickname_show, *Panel_Bet->get_BetInfo());
    };
}

int TFramePlayGoRoom::get_HallBetState() const {
    const TZQGoRoomInfo* room = m_main.frame_hall->get_RoomInfo_InAll(get_RoomNum());
    return room ? room->is_bet : 0;
}

void TFramePlayGoRoom::set_RM_Bet(int betstatus) {
    Panel_Bet->set_RM_Bet(betstatus);
}

void TFramePlayGoRoom::set_RM_BetInfo(const TZQGOBetInfo& betinfo) {
    Panel_Bet->set_RM_BetInfo(betinfo, get_HallBetState());
}

void TFramePlayGoRoom::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                         const QString& betmoney) {
    Panel_Bet->update_RM_BetInfo(stcol, usid, usnick, betmoney, get_HallBetState());
}

bool TFramePlayGoRoom::is_StakeAllowed(int stcol) const {
    if (USER_ROOM.isEmpty() || USER_CHALLENGER.isEmpty() || !is_SelfGmUser())
        return true;
    return stcol == Mng_GamePlay->Game_Rule->stone_col;
}

void TFramePlayGoRoom::begin_ToBet(const QString& usmoney) {
    Panel_Bet->end_BetRequest();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    // Owned by the main window: the room may close while the dialog runs.
    TDialogToBet dlg(*m_main.LANG_DIC, *m_main.RES_MIX, big, &m_main);
    if (!dlg.ini_BetInfo(usmoney, bk_nickname_show, wt_nickname_show))
        return;
    QPointer<TFramePlayGoRoom> self(this);
    const int result = m_main.showModelDlg_InCenter(&dlg);
    const int side = dlg.get_BetSel();
    if (!self || result != TDialogToBet::ResultOk || (side != 1 && side != 2))
        return;
    if (!is_StakeAllowed(side))
        return show_Message(m_main.LANG_DIC->MSG_CANNOT_BETOTHERWIN);
    m_main.dotrs_ReqToBet(get_RoomNum(), side, dlg.get_BetMoney());
}
