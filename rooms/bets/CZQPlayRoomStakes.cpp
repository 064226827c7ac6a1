/*
 * Connects a play room's bet bar to the main window, the hall and the stake dialog. Stakes and
 * status pass through to the bar, with the hall's bet state looked up afresh for each stakes
 * update. A stake runs from the bar's request or its direct button to ask_Stake, which shows the
 * dialog, checks the room, status and side again, and then sends the stake. The static functions
 * keep no state, so rooms that own their bar can call them too.
 */
#include "rooms/bets/CZQPlayRoomStakes.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQRoomMakers.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoRoomInfo.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <utility>

// The names are held as references, so the room's strings must outlive this object; in return, a
// later change of a name shows in the next dialog.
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
        const TZQRoomMakers& makers = m_main.get_RoomMakers();
        if (makers.GoBetInfoDialog && m_bar->get_BetInfo())
            makers.GoBetInfoDialog(m_blackName, m_otherName, *m_bar->get_BetInfo());
    };
}

int TZQPlayRoomStakes::hall_BetState() const {
    return hall_BetState(m_main, m_room.get_RoomNum());
}

// Returns 0 both without a hall and for a room the hall does not list, which the bar takes as
// closed.
int TZQPlayRoomStakes::hall_BetState(const TMainForm& main, int roomnum) {
    const TZQGoRoomInfo* room =
        main.frame_hall ? main.frame_hall->get_RoomInfo_InAll(roomnum) : nullptr;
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
    ask_Stake(m_main, m_room, *m_bar, usmoney, m_blackName, m_otherName, m_mayStake);
}

// Runs the whole stake: release the ask button, fill and show the dialog, check everything again,
// send. Returning early at any step sends nothing.
void TZQPlayRoomStakes::ask_Stake(TMainForm& main, TZQGoFrameInterface& room, TFrameBetBar& bar,
                                  const QString& usmoney, const QString& blackName,
                                  const QString& otherName,
                                  const std::function<bool(int side)>& mayStake) {
    // Comes before the status check so that the request counts as answered on each path; the bar
    // itself keeps the button off unless stakes are open.
    bar.end_BetRequest();
    // Stakes that closed since the ask (the game ended) take no more.
    if (bar.get_BetStatus() != TFrameBetBar::StatusOpen)
        return;
    const QFont big = main.SFT_BIG ? *main.SFT_BIG : QFont();
    // Owned by the main window: the room may close while the dialog runs.
    TDialogToBet dlg(*main.LANG_DIC, *main.RES_MIX, big, &main);
    dlg.show_GameSides(room.get_ChessType());
    if (!dlg.ini_BetInfo(usmoney, blackName, otherName))
        return;
    // The modal dialog handles events while it is up, so the room can be destroyed meanwhile; the
    // QPointer then turns null.
    QPointer<TZQGoFrameInterface> standing(&room);
    const int result = main.showModelDlg_InCenter(&dlg);
    const int side = dlg.get_BetSel();
    // standing must be tested first: the short circuit keeps bar from being touched after its room
    // is gone. The status is read again because stakes may have closed while the user was
    // choosing.
    if (!standing || result != TDialogToBet::ResultOk || (side != 1 && side != 2) ||
        bar.get_BetStatus() != TFrameBetBar::StatusOpen)
        return;
    if (!mayStake(side)) {
        // The message runs later, so it holds its own text and tests the room once more instead of
        // using the references of this call.
        main.post_ModalRun([standing, text = main.LANG_DIC->MSG_CANNOT_BETOTHERWIN] {
            if (standing)
                platform::MessageBox::show(text);
        });
        return;
    }
    main.dotrs_ReqToBet(room.get_RoomNum(), side, dlg.get_BetMoney());
}
