#include "go/CZQPlayRoomStakes.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "go/CDialogToBet.h"
#include "go/CFrameBetBar.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoRoomInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QBoxLayout>

#include <utility>

TZQPlayRoomStakes::TZQPlayRoomStakes(TMainForm& main, QWidget* strip, Room room)
    : m_main(main), m_room(std::move(room)) {
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    m_bar = new TFrameBetBar(*m_main.LANG_DIC, *m_main.RES_MIX, normal, strip);
    // The bar covers the strip but its right edge and a pixel above and below.
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 1, 9, 1);
    row->addWidget(m_bar);
    m_bar->OnHeightChange = [strip](int height) { strip->setFixedHeight(height); };
    m_bar->OnAppBet = [this] { m_main.dotrs_AppBet(m_room.number()); };
    m_bar->OnBeginBet = [this](const QString& usmoney) { begin_ToBet(usmoney); };
    m_bar->OnShowBetInfo = [this] {
        const TZQRoomMakers& makers = m_main.get_RoomMakers();
        if (makers.GoBetInfoDialog && m_bar->get_BetInfo())
            makers.GoBetInfoDialog(m_room.blackName(), m_room.otherName(), *m_bar->get_BetInfo());
    };
}

int TZQPlayRoomStakes::hall_BetState() const {
    const TZQGoRoomInfo* room = m_main.frame_hall->get_RoomInfo_InAll(m_room.number());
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
    m_bar->end_BetRequest();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    // Owned by the main window: the room may close while the dialog runs.
    TDialogToBet dlg(*m_main.LANG_DIC, *m_main.RES_MIX, big, &m_main);
    if (!dlg.ini_BetInfo(usmoney, m_room.blackName(), m_room.otherName()))
        return;
    QPointer<QWidget> frame(m_room.frame);
    const int result = m_main.showModelDlg_InCenter(&dlg);
    const int side = dlg.get_BetSel();
    if (!frame || result != TDialogToBet::ResultOk || (side != 1 && side != 2))
        return;
    if (!m_room.mayStake(side))
        return tell(m_main.LANG_DIC->MSG_CANNOT_BETOTHERWIN);
    m_main.dotrs_ReqToBet(m_room.number(), side, dlg.get_BetMoney());
}

void TZQPlayRoomStakes::tell(const QString& text) const {
    QPointer<QWidget> frame(m_room.frame);
    m_main.post_ModalRun([frame, text] {
        if (frame)
            platform::MessageBox::show(text);
    });
}
