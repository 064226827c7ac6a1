// The main window's social operations outside the chat lines: short messages
// and their dialogs, room moderation by owners and managers, what moderation
// does to the own user, and the call for a manager.

#include "client/CMainForm.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoLessonRoomInterface.h"
#include "client/ZQCallShielded.h"
#include "dlgfrms/CDialogRecShortMsg.h"
#include "dlgfrms/CDialogSendShortMsg.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"

namespace {

// The three manager paths here compare USER_INFO->user_type with this value. The two requests send
// nothing for any other user, and an incoming call for a manager is ignored.
constexpr int SocialManagerType = -1;
// The reasons that dotrs_NtMngBeCalled puts into words. Any other value still brings up the
// question, only without a reason at its end.
constexpr int SocialCallRogue = 1;
constexpr int SocialCallImpolite = 2;

// Registers the dialog, wires it to the main window and shows it raised once.
void show_ShortMsgDialog(TMainForm& main, TDialogShortMsgBase* dialog, const QString& usid) {
    // The id, the user and both callbacks are set before the dialog is shown, so it never appears
    // half wired.
    dialog->dlg_id = main.MsgDlg_List.add_Dlg(dialog);
    dialog->sdus_id = usid;
    // Both callbacks hold the main window by reference, so it has to outlive the dialog.
    dialog->OnSend = [&main](const QString& target, const QString& text) {
        main.dotrs_UserReqSendShortMsg(target, text);
    };
    dialog->OnClosed = [&main](int dlgid) { main.WMDelMsgDlg(dlgid); };
    main.showDlg_InCenter(dialog);
    dialog->raise();
    dialog->activateWindow();
}

// Prefix for a notice about one room: room 12 gives USER_HALLRMCD followed by ":12>".
QString room_Code(const TZQGOLangDic& d, int rmid) {
    return d.USER_HALLRMCD + QStringLiteral(":") + QString::number(rmid) + QStringLiteral(">");
}

// The owner's request, then a tip about its target in the room.
void send_OwnerModeration(TMainForm& main, int trsid, int rmid, const QString& usid,
                          QString TZQGOLangDic::*tip) {
    // The request goes out before the target is looked up, so a user the hall does not know is
    // still moderated and only the tip is left out. The tip does not depend on the outcome of the
    // request.
    TZQGONETTransActionRoot::do_SendTrs(main.get_NetContext(), trsid,
                                        {QString::number(rmid), usid});
    const TZQGoUserInfo* target = main.frame_hall->get_UserInfo_InAll(usid);
    if (!target)
        return;
    // The nickname is the user's own text; the rest comes from the dictionary.
    const TZQGOLangDic& d = *main.LANG_DIC;
    // Without the escaping, a nickname such as "<b>" would be read as markup in the tip. The
    // member pointer selects the dictionary text that follows the nickname, so the three owner
    // requests differ only in transaction number and text.
    main.dotrs_ShowSysInfoInRoom(
        rmid, TZQGoUtils::get_HtmlSystemTipsString(
                  d.CAP_SYSTIPSHEAD, TZQGoUtils::to_HtmlEscaped(target->user_nickname) + d.*tip));
}

} // namespace

// Short messages

void TMainForm::dotrs_ShowReqSdMsgDlg(const QString& usid) {
    const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(usid);
    if (!user)
        return;
    // For such a user a state text takes the place of the dialog, so no message can be started
    // from here.
    if (frame_hall->user_IsInPS(usid)) {
        show_Text(build_UserStateText(usid, user->user_nickname, QStringLiteral("ps_01")));
        return;
    }
    auto* dialog = new TDialogSendShortMsg(*LANG_DIC, *RES_MIX, *SFT_BIG);
    dialog->set_UsInfo(usid, user->user_nickname);
    show_ShortMsgDialog(*this, dialog, usid);
}

void TMainForm::dotrs_UserRecSendShortMsg(const QString& usid, const QString& shdmsg) {
    dotrs_ShowRecSdMsgDlg(usid, shdmsg);
}

void TMainForm::dotrs_ShowRecSdMsgDlg(const QString& usid, const QString& shdmsg) {
    // This test comes before the setting below, so the sender gets the "ps_02" command even when
    // the own user has direct messages switched off.
    if (frame_hall->user_IsInPS(usid)) {
        do_SendUsCmd(usid, QStringLiteral("ps_02"));
        return;
    }
    // With the setting off the message is dropped and nothing goes back to the sender.
    if (!SETTING_DIC->INFO_USER_IsDrtMsg)
        return;
    const TZQGoUserInfo* sender = frame_hall->get_UserInfo_InAll(usid);
    auto* dialog = new TDialogRecShortMsg(*LANG_DIC, *RES_MIX, *SFT_BIG);
    // No reply to someone the hall does not know.
    dialog->set_UsInfo(usid, sender ? sender->user_nickname : QString(), shdmsg,
                       sender != nullptr);
    show_ShortMsgDialog(*this, dialog, usid);
}

// Both short message dialogs end up here through OnSend, a reply just like a first message.
void TMainForm::dotrs_UserReqSendShortMsg(const QString& usid, const QString& shdmsg) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1650, {usid, shdmsg});
}

// Room moderation by the room's owner and by managers

void TMainForm::dotrs_UserReqTickOffRm(int rmid, const QString& usid) {
    send_OwnerModeration(*this, 1651, rmid, usid, &TZQGOLangDic::MSG_RMOWNERTICKOFFRM_SHOW);
}

void TMainForm::dotrs_UserReqForbidMsg(int rmid, const QString& usid) {
    send_OwnerModeration(*this, 1652, rmid, usid, &TZQGOLangDic::MSG_RMOWNEFORBIDMSG_SHOW);
}

void TMainForm::dotrs_UserReqPermitMsg(int rmid, const QString& usid) {
    send_OwnerModeration(*this, 1653, rmid, usid, &TZQGOLangDic::MSG_RMOWNEPERMITMSG_SHOW);
}

void TMainForm::dotrs_UserReqTickOffRmByMng(int rmid, const QString& usid) {
    // Unlike the owner's request, this one shows no tip in the room.
    if (USER_INFO->user_type == SocialManagerType)
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2200, {QString::number(rmid), usid});
}

void TMainForm::dotrs_NTMngJdgGMLoss(int rmid, int resid) {
    if (USER_INFO->user_type == SocialManagerType)
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2203,
                                            {QString::number(rmid), QString::number(resid)});
}

void TMainForm::dotrs_ShowSysInfoInRoom(int roomid, const QString& msg) {
    TZQGoFrameInterface* room = get_RoomFrame(roomid);
    if (!room)
        return;
    call_Shielded([&] {
        if (room->get_ChessType() != ChessKindGo)
            return;
        // Player and watcher rooms take the text as a chat line, school and student rooms through
        // the lesson interface. For any other kind, or a frame that fails the cast, nothing is
        // shown.
        const int kind = room->get_RoomType();
        if (kind == RoomTypePlayer || kind == RoomTypeWatcher)
            room->add_ChatMsg(msg);
        else if (kind == RoomTypeSchool || kind == RoomTypeStudent)
            if (auto* lesson = dynamic_cast<TZQGoLessonRoomInterface*>(room))
                lesson->add_SysInfo(msg);
    });
}

// Moderation of the own user

void TMainForm::dotrs_UserRecTickOffRm(int rmid, bool isrmowner) {
    // The room is entered once and stays listed whether or not its frame is open.
    if (!FbdRm_EnterList.contains(rmid))
        FbdRm_EnterList.append(rmid);
    // The server has let the user go already: no leave question, no leave notice.
    if (get_RoomFrame(rmid))
        WMCloseRoomNoSend(rmid);
    // The room code keeps notices about different rooms distinct; post_Notice would otherwise drop
    // the second as a repeat of a waiting one.
    post_Notice(room_Code(*LANG_DIC, rmid) +
                (isrmowner ? LANG_DIC->MSG_TICKOFFRM_SHOW : LANG_DIC->MSG_MNGTICKOFFRM_SHOW));
}

void TMainForm::dotrs_UserRecForbidMsg(int rmid, bool) {
    if (FbdRm_ChatList.contains(rmid))
        return;
    // Recorded even when the room is not open; the frame and its dialogs are switched only if
    // there is one.
    FbdRm_ChatList.append(rmid);
    if (TZQGoFrameInterface* room = get_RoomFrame(rmid))
        call_Shielded([&] {
            room->set_CanChat(false);
            set_RmDlgCanSdDgm(rmid, false);
        });
}

void TMainForm::dotrs_UserRecPermitMsg(int rmid) {
    // Without an earlier ban in the list nothing changes. Removing one entry is enough, because
    // dotrs_UserRecForbidMsg never adds a room twice.
    if (!FbdRm_ChatList.removeOne(rmid))
        return;
    if (TZQGoFrameInterface* room = get_RoomFrame(rmid))
        call_Shielded([&] {
            room->set_CanChat(true);
            set_RmDlgCanSdDgm(rmid, true);
        });
}

void TMainForm::dotrs_UserBeForbitMsgAll() {
    IS_CanChatAll = false;
    forbid_AllDlgSdDgm();
    post_Notice(LANG_DIC->MSG_MNGFORBIDMSG_SHOW);
}

void TMainForm::dotrs_UserBeTickOffPtForm() {
    // Once is enough: the client is on its way out.
    if (!post_Notice(LANG_DIC->MSG_MNGTICKOFFPTFM_SHOW, [this] { terminate_Form(); }))
        return;
    // The rooms go without their questions, so the close asks nothing, sends
    // the one logout and ends the client.
    QList<int> rooms;
    // The numbers are collected first, so that closing rooms does not disturb the loop over the
    // frames.
    for (TZQGoFrameInterface* room : get_AllRoomFrame())
        rooms.append(room->get_RoomNum());
    for (int rmid : rooms)
        WMCloseRoomNoSend(rmid);
}

// Queues a notice and returns false if the same text is already waiting; the new callback is then
// discarded too.
bool TMainForm::post_Notice(const QString& text, std::function<void()> after) {
    for (const PendingNotice& pending : std::as_const(m_notices))
        if (pending.text == text)
            return false;
    m_notices.append({text, std::move(after)});
    // Only the notice that finds the queue empty starts a run. With A waiting, B makes the size 2
    // and just joins; show_FrontNotice starts the run for B after A.
    if (m_notices.size() == 1)
        post_ModalRun([this] { show_FrontNotice(); });
    return true;
}

void TMainForm::show_FrontNotice() {
    if (m_notices.isEmpty())
        return;
    // The entry stays at the front while it is shown. A repeat arriving meanwhile is still
    // recognised, and a new text finds the queue occupied and starts no second run.
    show_Text(m_notices.first().text);
    const std::function<void()> after = m_notices.takeFirst().after;
    if (!m_notices.isEmpty())
        post_ModalRun([this] { show_FrontNotice(); });
    // Comes last, after the entry is gone and the next run is posted, because the callback may end
    // the client, as the one from dotrs_UserBeTickOffPtForm does.
    if (after)
        after();
}

// The call for a manager

void TMainForm::dotrs_USCallNTMNG(int rmid, int callrsint) {
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 2204,
        {QString::number(rmid), get_SelfUserId(), QString::number(callrsint), QString()});
}

void TMainForm::dotrs_NtMngBeCalled(int rmid, const QString& usid, int callrst) {
    if (USER_INFO->user_type != SocialManagerType)
        return;
    const TZQGOLangDic& d = *LANG_DIC;
    // For room 12 the text starts with USER_HALLRMCD and "=12". A caller the hall does not know is
    // left out, but the question is still asked.
    QString question = d.USER_HALLRMCD + QStringLiteral("=") + QString::number(rmid) +
                       QStringLiteral("  ；");
    if (const TZQGoUserInfo* caller = frame_hall->get_UserInfo_InAll(usid))
        question += caller->user_nickname + QStringLiteral("（") + d.CAP_USERID +
                    QStringLiteral("：") + usid + QStringLiteral("），");
    question += d.MENU_CALLPTMNG + QStringLiteral("。");
    if (callrst == SocialCallRogue)
        question += d.MENU_CMNG_GMROGUE;
    else if (callrst == SocialCallImpolite)
        question += d.MENU_CMNG_RMIMPOLITE;
    // The room number and the text are captured by value, as the posted run must not rely on this
    // call's locals.
    post_ModalRun([this, rmid, question] {
        call_Shielded([&] {
            TDialogSysInfoQuery query(*LANG_DIC, *SFT_BIG);
            query.setWindowTitle(LANG_DIC->APP_TITLE);
            query.set_ShowInfo(question);
            query.set_ShowTime(ManagerCallSeconds);
            query.set_OkBtnCaption(LANG_DIC->MENU_CMINROOM);
            // Only the OK result leads into the room; any other way the query ends leaves the
            // manager where he is.
            if (showModelDlg_InCenter(&query) == TDialogSysInfoQuery::ResultOk)
                dotrs_AppComInRoom(rmid);
        });
    });
}
