// The main window's side of the hall: the receivers that keep the hall's
// lists and information pane current, and the requests that the hall's lists,
// menus, search and chat send.

#include "client/CMainForm.h"

#include "client/CDialogIptPwd.h"
#include "client/CFrameHall.h"
#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/ZQCallShielded.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace {

// Keeps the hall's lists and information pane in step with incoming messages, and turns what the
// person does in the hall into numbered requests. Incoming records go to frame_hall; a changed
// user also goes to the open rooms, and a changed betting state to the room concerned. Requests
// first pass local checks, such as the ban lists, the blocked users or the manager account, and
// then leave through do_SendTrs with their fields as strings. FbdRm_EnterList and FbdRm_ChatList
// link both sides: requests consult them, and a room's deletion removes its number.
constexpr int RoomLesson = 1;
constexpr int RoomRelayed = 9;
constexpr int ManagerType = -1;
constexpr int HallChatGame = 1;
constexpr int HallAnswerAccepted = 0;
constexpr int RoomRecordUpdated = 2;

// The texts of the answers to a play request, by answer code.
constexpr std::pair<int, QString TZQGOLangDic::*> PlayAnswerTexts[] = {
    {0, &TZQGOLangDic::MSG_GAMEAPPLYOK},       {1, &TZQGOLangDic::MSG_GAMEAPPLYREFUSE},
    {2, &TZQGOLangDic::MSG_GAMEAPPLYOVERTIME}, {3, &TZQGOLangDic::MSG_OTHERROOMOVERFLOW},
    {5, &TZQGOLangDic::MSG_USERBEENAPPING},
};

} // namespace

// Receivers

void TMainForm::dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) {
    // Without a record or a login there is nothing to update, so neither the pages nor the hall
    // list is touched.
    if (!newuser || !is_LoggedIn())
        return;
    for (QWidget* page : get_RoomPages()) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page);
        if (!room)
            continue;
        // One failing room does not keep the others or the hall from the change.
        try {
            room->update_user(newuser.get());
        } catch (const std::exception&) {
        }
    }
    frame_hall->user_Add(TFrameHall::UsersOnline, newuser, true);
}

int TMainForm::dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) {
    // The -1 tells the caller that nothing was tried; otherwise the result is roomAll_Add's own
    // answer.
    if (!is_LoggedIn())
        return -1;
    // A null record still goes to the hall, whose answer is returned, but it must leave here
    // before its fields are read below.
    if (!newrm)
        return frame_hall->roomAll_Add(newrm);
    // Number and betting state are copied before the record is handed over, so the step after
    // roomAll_Add does not depend on what the hall did with it.
    const int rmid = newrm->room_num;
    const int betstatus = newrm->is_bet;
    const int answer = frame_hall->roomAll_Add(newrm);
    // Only the open room of that number takes the changed betting state.
    if (answer == RoomRecordUpdated)
        if (TZQGoBetRoomInterface* room = get_BetRoom(rmid))
            call_Shielded([&] { room->set_RM_Bet(betstatus); });
    return answer;
}

// The bans go with the room, so a later room that gets the same number is not barred by them. A
// number in neither list is simply ignored.
void TMainForm::dotrs_RecServDelRoom(int rmid) {
    frame_hall->roomAll_Delete(rmid);
    FbdRm_EnterList.removeOne(rmid);
    FbdRm_ChatList.removeOne(rmid);
}

// The check for blocked users comes before the split, so it covers hall lines and room lines
// alike.
void TMainForm::dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) {
    if (frame_hall->user_IsInPS(userid))
        return;
    // Lines for a room go to the bean of the room's game.
    if (roomid != TFrameHall::HallChatRoom)
        return dotrs_RoomChatMsg(roomid, userid, msg);
    frame_hall->add_HallInfo(get_ShowChatMsg(userid, msg, HallChatGame), false);
}

void TMainForm::dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) {
    if (frame_hall->user_IsInPS(userid))
        return;
    if (roomid != TFrameHall::HallChatRoom)
        return dotrs_RoomChatMsg(roomid, userid, msgid);
    // The text is looked up from the message id and may come out empty; the hall then gets no
    // blank line.
    const QString line = get_ShowChatMsg(userid, msgid, HallChatGame);
    if (!line.isEmpty())
        frame_hall->add_HallInfo(line, false);
}

void TMainForm::dotrs_RspAddUserToSAct(int usertype, TZQGoUserInfoPtr usinfo) {
    frame_hall->user_Add(usertype, usinfo, true);
}

void TMainForm::dotrs_RspDelUserToSAct(int usertype, const QString& usid) {
    frame_hall->user_Delete(usertype, usid);
}

void TMainForm::dotrs_RecGMResponse(int resint, const QString& useid) {
    const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(useid);
    // An unknown sender leaves the nickname empty, and the answer's text is still shown.
    QString line = (user ? user->user_nickname : QString()) + QStringLiteral(" ");
    // A code outside the table adds no text: 3 finds MSG_OTHERROOMOVERFLOW, while 4 has no entry
    // and leaves just the nickname. Such a code still counts as not accepted below.
    for (const auto& [code, text] : PlayAnswerTexts)
        if (code == resint)
            line += LANG_DIC->*text;
    const bool accepted = resint == HallAnswerAccepted;
    // Code 0 ends the automatic search; every other code counts as a refusal, gets the other
    // colour and may move the search on.
    if (accepted)
        frame_hall->auto_AppGmStop();
    frame_hall->add_HallInfo(
        TZQGoUtils::get_HtmlSystemInfoString(line, accepted ? QStringLiteral("#165208")
                                                            : QStringLiteral("#b10006")),
        true);
    // A refusal lets a running auto match ask its next candidate.
    if (!accepted && frame_hall->is_AutoApping())
        frame_hall->auto_AppGmContinue();
}

// Requests

void TMainForm::dotrs_AppComInRoom(int roomid) {
    const TZQGOLangDic& dic = *LANG_DIC;
    // The checks run from the cheapest answer to the one that needs the person: ban, room already
    // open, unknown number, limits of the room's kind, then the password. Each that fails ends the
    // attempt before anything is sent.
    if (FbdRm_EnterList.contains(roomid)) {
        show_Text(dic.USER_HALLRMCD + QStringLiteral(":") + QString::number(roomid) +
                  QStringLiteral(">") + dic.MSG_TICKOFFRM_SHOW);
        return;
    }
    // A room that is already open is only brought to the front; no second request goes out.
    for (QWidget* page : get_RoomPages()) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page);
        if (room && room->get_RoomNum() == roomid) {
            PageControl_Main->setCurrentWidget(page);
            return;
        }
    }
    // A number the hall does not list (typed, or from an old position) is
    // no room to ask for, and the person is told so.
    const TZQGoRoomInfo* known = frame_hall->get_RoomInfo_InAll(roomid);
    if (!known) {
        show_Text(dic.ERR_RMNOTEXIST);
        return;
    }
    // The record may go while the password is asked: keep what is needed.
    const int kind = known->room_type;
    const bool locked = known->is_lock;
    // A relayed room is open to entry only while empty: with room_users at 0 the attempt goes on,
    // at 1 it ends with the notice.
    if (kind == RoomRelayed && known->room_users > 0) {
        show_Text(dic.MSG_VRRMHASUSMNG);
        return;
    }
    // A lesson carries voice, and a second voice room is refused while one is open.
    if (kind == RoomLesson && Is_HaveVoiceRm()) {
        show_Text(dic.MSG_VOICERM);
        return;
    }
    QString password;
    // A manager account skips the password of a locked room, except for a relayed one, where it is
    // asked like everyone else.
    const bool managerPasses = USER_INFO->user_type == ManagerType && kind != RoomRelayed;
    if (locked && !managerPasses) {
        TDialogIptPwdToRm dialog(dic, *RES_MIX, *SFT_BIG);
        // Leaving the dialog by any way but OK drops the whole attempt. When no password is asked,
        // the request carries an empty one.
        if (showModelDlg_InCenter(&dialog) != TDialogIptPwdToRm::ResultOk)
            return;
        password = dialog.Edit_Pwd->text();
    }
    // Done after all checks and the password, so an abandoned attempt sends no UDP message either.
    // Other kinds of room skip it.
    if (kind == RoomLesson)
        to_SendUdpMsg(Sv_UdpIp, Sv_UdpPort, USER_INFO->user_id.toUtf8());
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1410, {QString::number(roomid), password});
}

void TMainForm::dotrs_SendChatTxtMsg(int rmid, const QString& sdmsg) {
    // The general chat ban is explained to the person; a ban for this one room below drops the
    // line silently.
    if (!IS_CanChatAll) {
        dotrs_UserBeForbitMsgAll();
        return;
    }
    if (FbdRm_ChatList.contains(rmid))
        return;
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1402,
                                        {QString::number(rmid), get_SelfUserId(), sdmsg});
}

void TMainForm::dotrs_ReqUserInfo(const QString& usid, bool isusid) {
    // The first field says how usid is to be read: 1001 when it is a user id, 1004 when isusid is
    // false.
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 1601, {isusid ? QStringLiteral("1001") : QStringLiteral("1004"), usid});
}

void TMainForm::dotrs_ReqAddUserToSAct(int usertype, const QString& usid) {
    // Only the blocked list has its own request number; another type, such as UsersFriends, goes
    // out as 1801. The hall's list does not change here but when dotrs_RspAddUserToSAct is called.
    const int blocked = TFrameHall::UsersBlocked;
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, usertype == blocked ? 1802 : 1801, {usid});
}

void TMainForm::dotrs_ReqDelUserToSAct(int usertype, const QString& usid) {
    // The same split as for adding: 1804 takes a user off the blocked list, 1803 off another one.
    const int blocked = TFrameHall::UsersBlocked;
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, usertype == blocked ? 1804 : 1803, {usid});
}

void TMainForm::dotrs_ReqAppTrsVirMoney(const QString& usid) {
    if (frame_hall->user_IsInPS(usid))
        return;
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1805, {usid});
}

void TMainForm::dotrs_UserReqTickOffPtFormByMng(const QString& usid) {
    // Any other account's call ends here without a message, whatever menu or list it came from.
    if (USER_INFO->user_type == ManagerType)
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2201, {usid});
}

void TMainForm::dotrs_UserReqForbidMsgPtFormByMng(const QString& usid) {
    if (USER_INFO->user_type == ManagerType)
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2202, {usid});
}
