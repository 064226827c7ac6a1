/*
 * Puts a bet bar on a play room's strip and ties its callbacks to the main window. News of bets
 * comes in through the set and update methods, which add the hall's bet state where the bar needs
 * it. A stake travels the other way: the bar's request opens a modal dialog, and the answer goes
 * to the server only when the room still stands, the dialog ended with OK, the side is 1 or 2 and
 * the mayStake rule allows it.
 */
#include "go/CZQPlayRoomStakes.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQRoomMakers.h"
#include "go/CDialogToBet.h"
#include "go/CFrameBetBar.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoRoomInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <utility>

TZQPlayRoomStakes::TZQPlayRoomStakes(TMainForm& main, TZQGoFrameInterface& room, QWidget* strip,
                                     const QString& blackName, const QString& otherName,
                                     std::function<bool(int side)> mayStake)
    : m_main(main), m_room(room), m_blackName(blackName), m_otherName(otherName),
      m_mayStake(std::move(mayStake)) {
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    m_bar = new TFrameBetBar(*m_main.LANG_DIC, *m_main.RES_MIX, normal, strip);
    // The bar covers the strip but its right edge and a pixel above and below.
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 1, 9, 1);
    row->addWidget(m_bar);
    m_bar->OnHeightChange = [strip](int height) { strip->setFixedHeight(height); };
    m_bar->OnAppBet = [this] { m_main.dotrs_AppBet(m_room.get_RoomNum()); };
    m_bar->OnBeginBet = [this](const QString& usmoney) { begin_ToBet(usmoney); };
    m_bar->OnShowBetInfo = [this] {
        // Opens nothing unless a maker for the dialog is installed and the bar already holds bet
        // information.
        const TZQRoomMakers& makers = m_main.get_RoomMakers();
        if (makers.GoBetInfoDialog && m_bar->get_BetInfo())
            makers.GoBetInfoDialog(m_blackName, m_otherName, *m_bar->get_BetInfo());
    };
}

int TZQPlayRoomStakes::hall_BetState() const {
    const TZQGoRoomInfo* room = m_main.frame_hall->get_RoomInfo_InAll(m_room.get_RoomNum());
    return room ? room->is_bet : 0;
}

void TZQPlayRoomStakes::set_RM_Bet(int betstatus) {
    m_bar->set_RM_Bet(betstatus);
}

void TZQPlayRoomStakes::set_RM_BetInfo(const TZQGOBetInfo& betinfo) {
    m_bar->set_RM_BetInfo(betinfo, hall_BetState());
}

void TZQPlayRoomStakes::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                          const QString& betmoney) {
    m_bar->update_RM_BetInfo(stcol, usid, usnick, betmoney, hall_BetState());
}

void TZQPlayRoomStakes::begin_ToBet(const QString& usmoney) {
    // Ended before the dialog opens, so the request is over on the bar even if the user cancels.
    m_bar->end_BetRequest();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    // Owned by the main window: the room may close while the dialog runs.
    TDialogToBet dlg(*m_main.LANG_DIC, *m_main.RES_MIX, big, &m_main);
    if (!dlg.ini_BetInfo(usmoney, m_blackName, m_otherName))
        return;
    // The pointer turns null if the room's frame is destroyed while the dialog runs, so it is
    // tested before m_room or m_mayStake is used again.
    QPointer<TZQGoFrameInterface> room(&m_room);
    const int result = m_main.showModelDlg_InCenter(&dlg);
    const int side = dlg.get_BetSel();
    if (!room || result != TDialogToBet::ResultOk || (side != 1 && side != 2))
        return;
    if (!m_mayStake(side))
        return tell(m_main.LANG_DIC->MSG_CANNOT_BETOTHERWIN);
    m_main.dotrs_ReqToBet(m_room.get_RoomNum(), side, dlg.get_BetMoney());
}

void TZQPlayRoomStakes::tell(const QString& text) const {
    // The message runs later, so the closure keeps its own text and a guarded room pointer instead
    // of this.
    m_main.post_ModalRun([room = QPointer<TZQGoFrameInterface>(&m_room), text] {
        if (room)
            platform::MessageBox::show(text);
    });
}

