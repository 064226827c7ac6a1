// The main window's user information, position, money-transfer and bet
// operations.
#include "client/CMainForm.h"

#include "client/CFrameHall.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQChessUserRecordsInterface.h"
#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQUserSGFDialogInterface.h"
#include "client/ZQCallShielded.h"
#include "dlgfrms/CDialogFaceImgs.h"
#include "dlgfrms/CDialogTrsVirMoney.h"
#include "dlgfrms/CDialogUserInfo.h"
#include "dlgfrms/CDialogUserPosition.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <utility>

namespace {

// First field of request 1602; it tells the server whether the text that follows is a user id or a
// nick.
const QString KeyById = QStringLiteral("1001");
const QString KeyByNick = QStringLiteral("1004");

// The server's flags in their order, with the setting each one sets.
constexpr std::pair<bool USER_SETTING::*, bool TZQGOSettingInfoDic::*> ServerUserFlags[] = {
    {&USER_SETTING::IS_RCGMINVAT, &TZQGOSettingInfoDic::INFO_USER_IsGmInvate},
    {&USER_SETTING::IS_RCCCHSGMINVAT, &TZQGOSettingInfoDic::INFO_USER_CCHSInvate},
    {&USER_SETTING::IS_RCICHSGMINVAT, &TZQGOSettingInfoDic::INFO_USER_ICHSInvate},
    {&USER_SETTING::IS_RCRMINVAT, &TZQGOSettingInfoDic::INFO_USER_IsRMInvate},
    {&USER_SETTING::IS_RCRMINVAT_CCHS, &TZQGOSettingInfoDic::INFO_USER_IsRMInvate_CChs},
    {&USER_SETTING::IS_RCRMINVAT_ICHS, &TZQGOSettingInfoDic::INFO_USER_IsRMInvate_IChs},
    {&USER_SETTING::IS_DRTRDMSG, &TZQGOSettingInfoDic::INFO_USER_IsDrtMsg},
    {&USER_SETTING::IS_RCBETMSG, &TZQGOSettingInfoDic::INFO_USER_IsRcBetMsg},
};

} // namespace

// True only for a non-empty id that is not the own user's and is in neither of the hall's two
// lists. The dialogs call it through CanAddToLists, so each call sees the lists as they are at
// that moment.
bool TMainForm::can_AddToOwnLists(const QString& usid) const {
    return !usid.isEmpty() && usid != USER_INFO->user_id && !frame_hall->get_UserInfo_InPS(usid) &&
           !frame_hall->get_UserInfo_InFD(usid);
}

// Null both when there is no list dialog and when the widget does not implement the interface, so
// callers must test the result.
TZQUserSGFDialogInterface* TMainForm::get_UserSGFDialog() const {
    return dynamic_cast<TZQUserSGFDialogInterface*>(USSGF_DLG.data());
}

// Answers false, with nothing sent, while user_sgfsddlg is visible. True means only that the
// request went out, which also happens when no list dialog exists to be prepared.
bool TMainForm::dotrs_ReqUserSGFListSingle(const QString& usid, const QString& usnick,
                                           int pageindex) {
    if (user_sgfsddlg && user_sgfsddlg->isVisible())
        return false;
    if (TZQUserSGFDialogInterface* dialog = get_UserSGFDialog()) {
        dialog->set_UserID(usid);
        dialog->set_UserNick(usnick);
        // Only a request for the first page moves the dialog's page index; with pageindex 2 the 2
        // is sent, but the dialog keeps the index it has.
        if (pageindex == 0)
            dialog->set_PageIndex(0);
    }
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1701, {usid, QString::number(pageindex)});
    return true;
}

// An empty answer leaves the list dialog untouched and only posts a message. Otherwise the records
// go into the dialog, which is opened if it was not visible.
void TMainForm::dotrs_GetRspUserSGFListSingle(const QList<ZQGoSGF_Info>& sgflist) {
    if (sgflist.isEmpty()) {
        const QString text = LANG_DIC->MSG_NOQPLISTINFO;
        return post_ModalRun([this, text] { show_Text(text); });
    }
    TZQUserSGFDialogInterface* dialog = get_UserSGFDialog();
    if (!dialog)
        return;
    // Read once, before the records are added, so that clearing and showing go together: a hidden
    // dialog drops its old rows and is shown, while a visible one just receives the further
    // records.
    const bool hidden = !USSGF_DLG->isVisible();
    if (hidden)
        dialog->clr_allList();
    dialog->add_SgfListInfo(sgflist);
    if (hidden)
        showDlg_InCenter(USSGF_DLG);
}

void TMainForm::dotrs_ReqUserSGFInfoSingle(const QString& sgfnum) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1703, {sgfnum});
}

void TMainForm::dotrs_GetRspUserSGFInfoSingle(const QString& sgfinfo) {
    do_ShowUserSGFDialog(sgfinfo);
}

// Opens at most one visible study dialog for each chess game. The new dialog is built and filled
// before the kept one is touched, so every false return leaves the previous hidden dialog in its
// place. An unknown chesskind finds no slot and returns false.
bool TMainForm::open_ChessStudyDialog(int chesskind, const TZQChessStudyOpening& opening) {
    QPointer<QWidget>* kept = chesskind == ChessKindIChs   ? &user_ichsqpdlg
                              : chesskind == ChessKindCChs ? &user_cchsqpdlg
                                                           : nullptr;
    if (!kept || (*kept && (*kept)->isVisible()))
        return false;
    const auto maker = m_makers.ChessStudyDialogs.find(chesskind);
    if (maker == m_makers.ChessStudyDialogs.end() || !maker->second)
        return false;
    // Owns the new widget until release() below, so each early return frees it.
    std::unique_ptr<QWidget> made(maker->second());
    auto* dialog = dynamic_cast<TZQChessStudyDialogInterface*>(made.get());
    if (!dialog)
        return false;
    // Qt::Window keeps the dialog a top-level window; with a parent and without that flag Qt would
    // embed it in the owner. The parent then deletes it along with itself.
    if (opening.owner)
        made->setParent(opening.owner, made->windowFlags() | Qt::Window);
    // Stays false when opening.fill is empty or answers false. The room number and refresh right
    // are set first, so the fill callback already works on a dialog bound to its room.
    bool filled = false;
    call_Shielded([&] {
        dialog->set_RoomNum(opening.room_num);
        dialog->set_CanRefresh(opening.can_refresh);
        filled = opening.fill && opening.fill(*dialog);
        dialog->set_CanSdDgm(opening.can_send);
    });
    if (!filled)
        return false;
    // Reached only with a filled replacement. If the former owner has already destroyed the old
    // dialog, the QPointer is null and the delete does nothing.
    delete kept->data();
    *kept = made.release();
    showDlg_InCenter(*kept);
    return true;
}

// Runs enableList first, whichever way the refusal is then told. A study dialog that is still
// visible is brought to the front instead of an error, since its being open is itself a reason for
// open_ChessStudyDialog to refuse.
void TMainForm::tell_StudyRefused(QWidget* shownStudy, const std::function<void()>& enableList) {
    if (enableList)
        call_Shielded(enableList);
    if (shownStudy && shownStudy->isVisible()) {
        shownStudy->raise();
        shownStudy->activateWindow();
        return;
    }
    const QString text = LANG_DIC->ERR_SGFERROR;
    post_ModalRun([text] { platform::MessageBox::show(text); });
}

void TMainForm::dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo& usinfo,
                                        const QList<UserPos_Info>& posinfo) {
    // One user information dialog at a time: a new answer destroys the previous one, open or not.
    delete UsInfo_DLG.data();
    auto* dlg = new TDialogUserInfo(*LANG_DIC, *RES_MIX, *SERVLIST_DIC, IMGLIST_ICONS, *SFT_BIG,
                                    *SFT_NORM);
    UsInfo_DLG = dlg;
    // The callbacks are set before set_UsAllInfo, so whatever the dialog asks while it is being
    // filled already gets an answer.
    dlg->CanAddToLists = [this](const QString& usid) { return can_AddToOwnLists(usid); };
    dlg->OnReqSGF = [this](TDialogUserInfo::Game game, const QString& usid,
                           const QString& usnick) {
        // The cast to void drops the bool result, as this callback has no use for a refused
        // request.
        if (game == TDialogUserInfo::Go)
            return void(dotrs_ReqUserSGFListSingle(usid, usnick, 0));
        // The chess records go through the game's list, which asks its bean.
        QWidget* list = game == TDialogUserInfo::IChs ? USICHS_QPDLG.data() : USCCHS_QPDLG.data();
        if (auto* records = dynamic_cast<TZQChessUserRecordsInterface*>(list))
            call_Shielded([&] { records->ask_UserRecords(usid, usnick); });
    };
    dlg->OnEnterRoom = [this](int roomid) { dotrs_AppComInRoom(roomid); };
    dlg->OnAddToList = [this](int listkind, const QString& usid) {
        dotrs_ReqAddUserToSAct(listkind, usid);
    };
    dlg->set_UsAllInfo(usinfo, posinfo);
    showDlg_InCenter(dlg);
}

void TMainForm::dotrs_RspAppTrsVirMoney(const QString& usid, const QString& usnick,
                                        const QString& selfmoney, const QString& othermoney) {
    // Balances that are no 64-bit numbers cannot fill the dialog: nothing opens.
    if (!TDialogTrsVirMoney::parse_Money(selfmoney) || !TDialogTrsVirMoney::parse_Money(othermoney))
        return;
    // Everything is captured by value because the closure may run after this method has returned
    // and its reference parameters are gone.
    post_ModalRun([this, usid, usnick, selfmoney, othermoney] {
        TDialogTrsVirMoney dlg(*LANG_DIC, *RES_MIX, *SFT_BIG, this);
        dlg.set_trsInfo(selfmoney, usid, usnick, othermoney);
        // Sends only after OK with a positive amount: OK with 500 sends "500", OK with 0 sends
        // nothing. The receiver's id is read back from the dialog, not taken from the captured
        // usid.
        if (showModelDlg_InCenter(&dlg) == TDialogTrsVirMoney::ResultOk && dlg.get_TrsMoney() > 0)
            dotrs_ReqTrsVirMoney(dlg.get_TrsUserId(), QString::number(dlg.get_TrsMoney()));
    });
}

void TMainForm::dotrs_ReqTrsVirMoney(const QString& usid, const QString& trsmoney) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1806, {usid, trsmoney});
}

void TMainForm::dotrs_RspTrsVirMoney(const QString& selfmoney) {
    const QString text = LANG_DIC->MSG_TRSSELFREMAIN + QStringLiteral(" : ") +
                         TZQGoUtils::to_splitMoneyStr(selfmoney);
    post_ModalRun([this, text] { show_Text(text); });
}

// With isusid true the fields are "1001" and the id, otherwise "1004" and the nick; usid therefore
// holds a nick in the second case.
void TMainForm::dotrs_ReqUserPostion(const QString& usid, bool isusid) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1602, {isusid ? KeyById : KeyByNick, usid});
}

void TMainForm::dotrs_GetRspUserPostion(const QString& usid, const QString& usnick,
                                        const QString& usposid, int uslevel,
                                        const QList<UserPos_Info>& posinfo) {
    // The dialog lives on the closure's stack, so its callbacks are needed only while
    // showModelDlg_InCenter runs. The arguments are copied for the later run.
    post_ModalRun([this, usid, usnick, usposid, uslevel, posinfo] {
        TDialogUserPosition dlg(*LANG_DIC, *RES_MIX, *SERVLIST_DIC, *SFT_BIG, frame_hall);
        dlg.CanInvite = [this](const QString& id) { return frame_hall->is_CanInvated(id); };
        dlg.CanAddToLists = [this](const QString& id) { return can_AddToOwnLists(id); };
        dlg.OnEnterRoom = [this](int roomid) { dotrs_AppComInRoom(roomid); };
        dlg.OnInvite = [this](const QString& id) { dotrs_GMApply(id); };
        dlg.OnReqUserInfo = [this](const QString& key, bool isusid) {
            dotrs_ReqUserInfo(key, isusid);
        };
        dlg.OnAddToList = [this](int listkind, const QString& id) {
            dotrs_ReqAddUserToSAct(listkind, id);
        };
        dlg.set_PosInfo(usid, usnick, usposid, uslevel, posinfo);
        showModelDlg_InCenter(&dlg);
    });
}

// Builds the picker on first use and hands out the same one afterwards.
TDialogFaceImgs* TMainForm::get_FaceDialog() {
    if (!DLG_IMGFACES)
        DLG_IMGFACES = new TDialogFaceImgs(*RES_MIX, *SFT_NORM, m_folder);
    return DLG_IMGFACES;
}

void TMainForm::add_FaceToChat(QLineEdit* input, QWidget* at) {
    TDialogFaceImgs* picker = get_FaceDialog();
    // The picker's loop serves the network: the input's room may close under it.
    const QPointer<QLineEdit> kept(input);
    // The order matters: a null input returns before the picker opens, and kept is tested last
    // because the input can vanish only while to_Show is running.
    if (!input || picker->to_Show(at ? at : input) != TKPopupWndBase::mrOk || !kept)
        return;
    // The picture is appended at the end of the text, wherever the cursor was: "hi" with selection
    // "12" becomes "hi///12". end(false) then puts the cursor behind it without selecting
    // anything.
    input->setText(input->text() + QStringLiteral("///") + picker->get_SelImg());
    input->setFocus();
    input->end(false);
}

// Finds the room for a bet message, or null when the room is not open, is of another kind or type,
// or does not implement the bet interface. The bet receivers here rely on that null to drop
// messages for such rooms.
TZQGoBetRoomInterface* TMainForm::get_BetRoom(int rmid) const {
    TZQGoFrameInterface* room = get_RoomFrame(rmid);
    // Go rooms and the chess play rooms take stakes.
    const int kind = room ? room->get_ChessType() : -1;
    // A missing room has kind -1, which must stay different from the ChessKind codes: this return
    // is what keeps the null room from being used below.
    if (kind != ChessKindGo && kind != ChessKindCChs && kind != ChessKindIChs)
        return nullptr;
    const int type = room->get_RoomType();
    const bool playRoom = type == RoomTypePlayer || type == RoomTypeWatcher;
    // Player and watcher rooms count for all three games, broadcast rooms only for Go; a Chinese
    // or international chess broadcast room gives null.
    const bool takesStakes =
        playRoom || (kind == ChessKindGo && (type == RoomTypeBroadcast || type == RoomTypeBroadcastViewer));
    return takesStakes ? dynamic_cast<TZQGoBetRoomInterface*>(room) : nullptr;
}

void TMainForm::dotrs_AppBet(int rmid) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1960, {QString::number(rmid)});
}

// Sends room number, colour and stake as decimal text, in that order. Nothing is checked here, so
// the caller must pass a valid stake.
void TMainForm::dotrs_ReqToBet(int rmid, int stcol, qint64 betmoney) {
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 1961, {QString::number(rmid), QString::number(stcol), QString::number(betmoney)});
}

void TMainForm::dotrs_RspAppBet(int rmid, const QString& usmoney) {
    if (!get_BetRoom(rmid))
        return;
    // The room may be gone once the dialog can open.
    post_ModalRun([this, rmid, usmoney] {
        // Looked up again by number instead of capturing the pointer from the first check.
        if (TZQGoBetRoomInterface* room = get_BetRoom(rmid))
            room->begin_ToBet(usmoney);
    });
}

// The room number is not used, so the message appears even if that room has been closed meanwhile.
// The amount is shown as received, without the digit grouping dotrs_RspTrsVirMoney applies.
void TMainForm::dotrs_ResToBet(int /*rmid*/, const QString& usmoney) {
    const QString text = LANG_DIC->MSG_BETOK_RMMONEY + LANG_DIC->CAP_VRMONEY +
                         QStringLiteral(" : ") + usmoney;
    post_ModalRun([this, text] { show_Text(text); });
}

void TMainForm::dotrs_GetRmBetInfo(int rmid, const TZQGOBetInfo& btinfo) {
    if (TZQGoBetRoomInterface* room = get_BetRoom(rmid))
        room->set_RM_BetInfo(btinfo);
}

void TMainForm::dotrs_GetRmBetInfoUpdt(int rmid, int stcol, const QString& usid,
                                       const QString& usnick, const QString& betmoney) {
    if (TZQGoBetRoomInterface* room = get_BetRoom(rmid))
        room->update_RM_BetInfo(stcol, usid, usnick, betmoney);
}

void TMainForm::dotrs_RspUserSetInfo(const USER_SETTING& ust_info) {
    // Each row pairs a member of the message with a member of the settings, so a further flag
    // needs just one more row in ServerUserFlags.
    for (const auto& [received, setting] : ServerUserFlags)
        SETTING_DIC->*setting = ust_info.*received;
    // The three game invitation flags are also kept in the own user's record, which must be
    // current before the hall is given it below.
    USER_INFO->is_invated = ust_info.IS_RCGMINVAT;
    USER_INFO->us_cchs_isinvated = ust_info.IS_RCCCHSGMINVAT;
    USER_INFO->us_ichs_isinvated = ust_info.IS_RCICHSGMINVAT;
    // A std::exception from the hall's update ends here; the settings and the own record have
    // already been changed by then.
    try {
        frame_hall->update_MainUser(*USER_INFO);
    } catch (const std::exception&) {
    }
}
