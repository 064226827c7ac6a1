// The play room's bets: the bet bar on Splitter1, the room's stakes and the
// stake dialog.
#include "go/CFramePlayGoRoom.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoGamePlayManager.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/bets/CZQPlayRoomStakes.h"

// The lambda and the Stakes object hold this frame, and Panel_Bet only points at the bar Stakes
// hands out. The forwarding methods below use Stakes unchecked, so this has to run before a bet
// message is passed on.
void TFramePlayGoRoom::crt_BetBar() {
    Stakes = std::make_unique<TZQPlayRoomStakes>(
        m_main, *this, Splitter1, bk_nickname_show, wt_nickname_show,
        [this](int side) { return is_StakeAllowed(side); });
    Panel_Bet = Stakes->bar();
}

void TFramePlayGoRoom::set_RM_Bet(int betstatus) {
    Stakes->set_RM_Bet(betstatus);
}

void TFramePlayGoRoom::set_RM_BetInfo(const TZQGOBetInfo& betinfo) {
    Stakes->set_RM_BetInfo(betinfo);
}

void TFramePlayGoRoom::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                         const QString& betmoney) {
    Stakes->update_RM_BetInfo(stcol, usid, usnick, betmoney);
}

// The limit applies only with both player fields filled and is_SelfGmUser() true: stakes then go
// on the local colour alone.
bool TFramePlayGoRoom::is_StakeAllowed(int stcol) const {
    if (USER_ROOM.isEmpty() || USER_CHALLENGER.isEmpty() || !is_SelfGmUser())
        return true;
    return stcol == Mng_GamePlay->Game_Rule->stone_col;
}

void TFramePlayGoRoom::begin_ToBet(const QString& usmoney) {
    Stakes->begin_ToBet(usmoney);
}
