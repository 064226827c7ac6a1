/*
 * Runs a viewer's room of a chess broadcast, where the commentary board either follows the
 * commentator or is stepped through by the viewer alone. The commentator's calls go to the board
 * first, and the step index it then gives picks the diagrams to show. The board's Mng_Mode decides
 * which buttons are enabled, and its RMW_MODE decides what the commentator line says while he is
 * away. Usid_ListTop, the commentator's id, is shared by the user list, the user menu and that
 * line. On entry both boards are loaded before the users, the buttons and the caption are handled.
 */
#include "chess/rooms/CFrameChessVRBocLkOnRm.h"

#include "chess/CZQChessRoomMaker.h"
#include "chess/rooms/CZQChessBocRoomKind.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

template <TZQChessKind Kind>
TFrameChessVRBocLkOnRm<Kind>::TFrameChessVRBocLkOnRm(TMainForm& main)
    : Room(main, RoomTypeBroadcastViewer) {
    this->setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICVRBocLKOnRm")
                                                            : QStringLiteral("TFmCCVRBocLKOnRm"));
    // The commentator's tool strip has no use here.
    this->Panel_LftBtmBase->hide();
    this->Btn_ShowTools->hide();
    // The order matters: the board layers have to come after the tools, and connect_Buttons and
    // set_ButtonOpe both use the commentary board, which is null before create_Boards.
    build_Toolbar();
    this->create_Boards();
    connect_Buttons();
    // This general chat right holds until set_RoomNum replaces it with the right for the actual
    // room.
    set_CanChat(this->m_main.IS_CanChatAll);
    set_ButtonOpe();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessVRBocLkOnRm>(makers, main, Kind, RoomTypeBroadcastViewer);
}

// Layout and buttons

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::build_Toolbar() {
    this->build_ViewerTools(*this,
                            {[this] { to_SynWithRmOwner(); }, [this] { to_OwnQPStudy(); },
                             [this](bool ofCommentary) { show_QPStudyDlg(ofCommentary); }});
    // The record has no jump here.
    this->Btn_goJump->hide();
    this->Edit_GoJump->hide();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::connect_Buttons() {
    // The step buttons move the board only while the viewer looks alone.
    this->template connect_Steps<Board>(*this->Mng_VRBoc,
                                        {&Board::cli_go_Start, &Board::cli_go_Pres5,
                                         &Board::cli_go_Pres, &Board::cli_go_Next,
                                         &Board::cli_go_Next5, &Board::cli_go_End},
                                        nullptr);
    this->Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { this->Mng_VRBoc->to_PaintBoardCod(); };
    this->Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_ButtonOpe() {
    // With ModeNone everything here is disabled. With ModeOwn the steps, the refresh button and
    // the study button are enabled. In other modes the steps are off, since the commentator moves
    // the board, while refresh and study stay on.
    const int mode = this->Mng_VRBoc->Mng_Mode;
    const bool alone = mode == Board::ModeOwn;
    for (TZQImgGdiBitBtn* button : this->all_Steps())
        button->setEnabled(alone);
    const bool started = mode != Board::ModeNone;
    Btn_RefreshWithRmOwner->setEnabled(started);
    this->Btn_RStudy->setEnabled(started);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::add_UserMenuFacts(TZQUserMenuFacts& facts,
                                                     const QString& usid) const {
    // Usid_ListTop is empty when no commentator is named; without the first test an empty user id
    // would then count as the owner.
    facts.targetIsOwner = !this->Usid_ListTop.isEmpty() && usid == this->Usid_ListTop;
    facts.befriendsBlocked = true;
}

// The room-frame base

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_CanChat(bool canchat) {
    TFrameBocRoomKit::set_CanChat(canchat);
    // Diagrams follow the chat right. The base call comes first, because its outcome is read from
    // is_CanChatMsg.
    this->is_CanDgmMsg = this->is_CanChatMsg;
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_RoomNum(int roomnum) {
    Room::set_RoomNum(roomnum);
    // The chat right depends on the room, so it is worked out again for each new number.
    set_CanChat(!this->m_main.is_InForbitChatRm(roomnum));
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::exit_Room() {
    // Full screen is left first, then the server is told, and the close comes last so that nothing
    // here touches the room after it. Without a bean the message is skipped and the room still
    // closes.
    this->leave_FullScreen();
    if (Bean* b = this->bean())
        b->dts_CCBocNmUserAppExtRm(this->Relat_RMId, this->get_RoomNum());
    this->m_main.WMCloseRoomNoSend(this->get_RoomNum());
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::show_QPStudyDlg(bool ofCommentary) {
    // Both boards hand over a record of the same type, owned by this method. A null record means
    // there is nothing to study, and no dialog opens.
    std::unique_ptr<typename Board::QiPu> record = ofCommentary
                                                       ? this->Mng_VRBoc->get_NowStdyDlgQPString()
                                                       : this->Mng_Small->get_NowStdyDlgQPString();
    if (!record)
        return;
    using K = TZQChessBocRoomKind<Kind>;
    const GameInfo& g = this->Boc_GmInfo;
    // The first player's fields go through the kind class, which knows the game; black's fields
    // have the same names in both games and are copied directly below.
    K::set_RecordFirst(*record, g);
    record->game_black = g.bk_name;
    record->game_blacklevel = g.bk_level;
    record->game_name = g.gm_name;
    record->game_result = g.gm_result;
    record->game_alltime = chessBocKind_Filled(this->m_main.LANG_DIC->BOC_GMLMTM,
                                               TZQGoUtils::get_TimeStringShow(g.gm_lmttm));
    // The record is turned into text once its header fields are filled, and the callback captures
    // that text by value, because the record itself ends with this method.
    const QString xml = record->get_SaveQiPuString();
    TZQChessStudyOpening opening;
    opening.room_num = this->get_RoomNum();
    opening.can_send = this->is_CanDgmMsg;
    opening.fill = [xml](TZQChessStudyDialogInterface& dialog) { return dialog.ini_QUInfo(xml); };
    this->m_main.open_ChessStudyDialog(K::GameKind, opening);
}

// Users: the commentator stays above the own row.

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::add_user(const TZQGoUserInfo* usinfo, bool isroom_user) {
    if (!usinfo)
        return;
    // Asked before the base call, which may add the row: afterwards a newcomer could no longer be
    // told from a listed user. A user who had no row and comes with isroom_user set becomes the
    // commentator; add_userList avoids this by calling the base method directly.
    const bool listed = this->has_UserRow(usinfo->user_id);
    TFrameBocRoomKit::add_user(usinfo, isroom_user);
    if (!listed && isroom_user)
        set_RmOwnerUser(usinfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::del_user(const QString& userid) {
    TFrameBocRoomKit::del_user(userid);
    // The pause and over calls pass Usid_ListTop itself, so userid can be a reference to the very
    // string that set_RmOwnerUser empties. Do not read userid after that call.
    if (!userid.isEmpty() && userid == this->Usid_ListTop)
        set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::set_RmOwnerUser(const TZQGoUserInfo* usinfo) {
    const TZQGOLangDic& d = *this->m_main.LANG_DIC;
    // The id changes before the list is reordered at the end, so the new order is built with the
    // new commentator. A null user clears the id and shows an away text chosen by RMW_MODE, which
    // callers must therefore set beforehand.
    this->Usid_ListTop = usinfo ? usinfo->user_id : QString();
    if (usinfo)
        Label_BocMngUserInfo->setText(
            d.BOC_MNGUSCAP + QStringLiteral(" :  ") + usinfo->user_nickname +
            QStringLiteral(" ( ") +
            TZQChessBeanTraits<Kind>::level_Text(usinfo->*TZQChessBeanTraits<Kind>::Level) +
            QStringLiteral(" )"));
    else
        Label_BocMngUserInfo->setText(
            this->Mng_VRBoc->RMW_MODE == Board::ModeOver ? d.BOC_MODEOVER : d.BOC_MODEPAUSE);
    this->set_UserListGMOrder();
}

// Entry and the live game

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ini_FstSetInfo(
    int rlrmid, int rmid, const GameInfo& gminfo, int gmode, const QList<Move>& stlist, int, int,
    int, int, const QList<ZQMornaSmcDgm_Info>& vylist, const QStringList& uslist,
    const QString& bcmngusid, const QString&, int, int bcmngmode, int bcmngstdidx,
    const QList<Move>& bcmngstlist, const QList<Mark>& bcmngmklist) {
    // The room number comes early because it also sets the board's number and the chat right.
    this->Relat_RMId = rlrmid;
    set_RoomNum(rmid);
    this->show_GmInfo(gminfo);
    this->gm_now_mode = gmode;
    this->keep_EntryDgms(vylist);
    this->Mng_Small->set_MngIniInfo(gmode, stlist);
    // The first argument tells the board whether the game has begun: a gmode of 1 gives false, 2
    // or 3 gives true. Both boards get the game's moves; the commentator's mode, index, moves and
    // marks go to this one alone.
    this->Mng_VRBoc->set_MngIniInfo(gmode != 1, bcmngmode, bcmngstdidx, stlist, bcmngstlist,
                                    bcmngmklist);
    // Users come after the boards, since the commentator line may read the board's RMW_MODE.
    add_userList(uslist, bcmngusid);
    set_ButtonOpe();
    this->m_main.update_FormCaption();
    this->show_EntryDgms();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::add_userList(const QStringList& uslist, const QString& ownerid) {
    // The commentator stays named while he is not listed (he may come back).
    this->Usid_ListTop = ownerid;
    for (const QString& usid : uslist) {
        // A user the hall does not know, or any user while there is no hall, gets no row.
        const TZQGoUserInfo* user =
            this->m_main.frame_hall ? this->m_main.frame_hall->get_UserInfo_InAll(usid) : nullptr;
        if (user)
            TFrameBocRoomKit::add_user(user, false);
        if (!ownerid.isEmpty() && usid == ownerid)
            set_RmOwnerUser(user);
    }
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    this->keep_BocDgm(dgminfo);
}

// The commentator

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ChgMngMode(int chgmode, int stdidx) {
    // The board changes first, because the diagrams are chosen by the step index it holds
    // afterwards.
    this->Mng_VRBoc->rmw_change_mode(chgmode, stdidx);
    this->show_StepDgms(this->Mng_VRBoc->Index_QPStep, false);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_GoStone(int srcx, int srcy, int dstx, int dsty,
                                                   int bgchg) {
    this->Mng_VRBoc->rmw_sty_AddStone(srcx, srcy, dstx, dsty, bgchg);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_AddMark(int px, int py, QChar addchr) {
    this->Mng_VRBoc->rmw_sty_AddMark(px, py, addchr);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ClrMark() {
    this->Mng_VRBoc->rmw_sty_ClearMark();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Next(int mngstidx) {
    // The commentator's index goes to the board, and the index the board returns selects the
    // diagrams. The other step calls below work the same way, except that the start needs no
    // index.
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_Next(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Next5(int mngstidx) {
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_Next5(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_End(int mngstidx) {
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_End(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Pres(int mngstidx) {
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_Pres(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Pres5(int mngstidx) {
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_Pres5(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Start() {
    this->show_StepDgms(this->Mng_VRBoc->rmw_go_Start(), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ToNum(int) {}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_extRmBocPause() {
    // Set before del_user, because the away text depends on it: ModeLive gives the pause text,
    // while ModeOver in the next method gives the text for a finished broadcast.
    this->Mng_VRBoc->RMW_MODE = Board::ModeLive;
    del_user(this->Usid_ListTop);
    // Also when the commentator had no row: the line says he is away.
    set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_extRmBocOver() {
    this->Mng_VRBoc->RMW_MODE = Board::ModeOver;
    del_user(this->Usid_ListTop);
    set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_UsCminCtnMng(const QString& usid) {
    // Going through this class's add_user with true names the commentator again, as his row was
    // removed when he paused. An id the hall cannot resolve changes nothing.
    if (const TZQGoUserInfo* user =
            this->m_main.frame_hall ? this->m_main.frame_hall->get_UserInfo_InAll(usid) : nullptr)
        add_user(user, true);
}

// Looking alone

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::check_Following(bool alone) {
    // Called once the board has switched. The two menu entries are kept opposite by hand, then the
    // buttons and diagrams are brought in line with the board's new mode and step.
    Mnu_QPStudy->setChecked(alone);
    Mnu_SynVRGm->setChecked(!alone);
    set_ButtonOpe();
    this->show_StepDgms(this->Mng_VRBoc->Index_QPStep, false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::to_OwnQPStudy() {
    if (this->Mng_VRBoc->to_LkOnGmQPMode())
        check_Following(true);
    else
        Mnu_QPStudy->setChecked(this->Mng_VRBoc->Mng_Mode == Board::ModeOwn);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::to_SynWithRmOwner() {
    // The counterpart of to_OwnQPStudy: on success the viewer follows the commentator again, on
    // refusal the mark is restored, checked in every mode but ModeOwn.
    if (this->Mng_VRBoc->to_RefreshWithTeacher())
        check_Following(false);
    else
        Mnu_SynVRGm->setChecked(this->Mng_VRBoc->Mng_Mode != Board::ModeOwn);
}

template class TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;
template class TFrameChessVRBocLkOnRm<TZQChessKind::International>;
