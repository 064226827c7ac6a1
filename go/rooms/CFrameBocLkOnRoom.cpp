/*
 * Runs a viewer's room in a Go broadcast. On entry the relayed game goes to the small board and
 * the commentator's position to the large one; after that, his messages move the large board and
 * pick the page of the diagram pane. The viewer can switch to browsing alone, which frees the step
 * buttons, and then return to following. The board's mode is the shared state behind the buttons
 * and menu ticks, so a switch is followed by a refresh. The commentator's line is kept apart from
 * the user list and falls back on the nick and level given at entry.
 */
#include "go/rooms/CFrameBocLkOnRoom.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CZQGoBocLkOnMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

constexpr int LkOnRoomRoad = 19;

} // namespace

TFrameBocLkOnRoom::TFrameBocLkOnRoom(TMainForm& main)
    : TFrameGoBocRoom<TZQGoBocLkOnRoomReceiver>(main, RoomTypeBroadcastViewer) {
    setObjectName(QStringLiteral("TFrameBocLkOnRoom"));
    Panel_LftBtmBase->hide();
    Btn_ShowTools->hide();
    // The tool callbacks capture the room and look up the board when they run, so they can be
    // built before it. The button wiring dereferences the board and has to come after its
    // creation.
    build_Toolbar();
    Boc_BdMng = std::make_unique<TZQGoBocLkOnMng>(Panel_LftTopBase, m_main.RES_MIX, LkOnRoomRoad);
    connect_Buttons();
}

// The estimate dialog goes while the board still exists. The base destructor resets the dialog
// again, which does nothing on an empty pointer.
TFrameBocLkOnRoom::~TFrameBocLkOnRoom() {
    dlg_orbit.reset();
    Boc_BdMng.reset();
}

TZQGoBocRecordMng* TFrameBocLkOnRoom::get_Board() const {
    return Boc_BdMng.get();
}

void TFrameBocLkOnRoom::build_Toolbar() {
    build_ViewerTools(*this, {[this] { to_FollowBoc(); }, [this] { to_BrowseAlone(); },
                              [this](bool ofCommentary) { show_RecordDialog(ofCommentary); }});
}

void TFrameBocLkOnRoom::connect_Buttons() {
    // The step buttons move the board only while the viewer browses alone.
    connect_Steps<TZQGoBocLkOnMng>(
        *Boc_BdMng,
        {&TZQGoBocLkOnMng::cli_go_Start, &TZQGoBocLkOnMng::cli_go_Pres5,
         &TZQGoBocLkOnMng::cli_go_Pres, &TZQGoBocLkOnMng::cli_go_Next,
         &TZQGoBocLkOnMng::cli_go_Next5, &TZQGoBocLkOnMng::cli_go_End},
        &TZQGoBocLkOnMng::cli_go_ToNum);
    Btn_RShowNum->OnClick = [this](TZQImgGdiBitBtn*) { Boc_BdMng->to_paintNum(); };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Boc_BdMng->draw_boardcod(); };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

// Buttons depend on the board's mode. With no game information everything here is off; while
// following, the refresh, study, estimate and number buttons work but stepping does not; browsing
// alone enables both groups. Call this after any change of mode.
void TFrameBocLkOnRoom::refresh_OpeButtons() {
    const int mode = Boc_BdMng->Now_Mod;
    const bool alone = mode == GoModeBroadcastViewerOwn;
    for (TZQImgGdiBitBtn* button : all_Steps())
        button->setEnabled(alone);
    Btn_goJump->setEnabled(alone);
    Edit_GoJump->setEnabled(alone);
    const bool started = mode != GoModeBroadcastNoInfo;
    for (TZQImgGdiBitBtn* button : {Btn_RefreshWithRmOwner, Btn_RStudy, Btn_ROrbit, Btn_RShowNum})
        button->setEnabled(started);
}

void TFrameBocLkOnRoom::add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const {
    // The empty test keeps an empty user id from matching a room that has no commentator listed.
    facts.targetIsOwner = !Usid_ListTop.isEmpty() && usid == Usid_ListTop;
    facts.befriendsBlocked = true;
}

// Entering.

void TFrameBocLkOnRoom::set_RoomNum(int roomnum) {
    // The base stores the number on the frame and on the board, so the board must exist by now.
    TFrameGoBocRoom<TZQGoBocLkOnRoomReceiver>::set_RoomNum(roomnum);
    set_CanChat(!m_main.is_InForbitChatRm(roomnum));
}

void TFrameBocLkOnRoom::ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                       int gmnowstatus, const QList<TZQGoStone>& strec, int, int,
                                       int, int, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
                                       const QStringList& uslist, const QString& bcmngid,
                                       const QString& bcmngnick, int bcmnglevel, int bcmngmod,
                                       int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                       const QList<Stone_Mark>& mkrecd) {
    // The nick and level are stored before the owner is looked up, because the label falls back on
    // them when the hall does not know him. The game information must also be shown before the
    // boards load, since both take road and handicap from it.
    Relat_RMId = rlyrmid;
    mnguser_nick = bcmngnick;
    mnguser_level = bcmnglevel;
    set_RoomNum(rmid);
    show_BocGmInfo(gminfo);
    gm_now_mode = gmnowstatus;
    for (const ZQMornaSmcDgm_Info& dgm : bcsdgmlist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    // Before the game starts both boards stay empty, as the commentator's do.
    if (gmnowstatus == 1) {
        Boc_BdMng->clear_RMBoard(false);
    } else {
        Boc_SmallBdMng->ini_StonesInfo(Boc_GmInfo.gm_road, Boc_GmInfo.gm_hdcap, strec);
        load_CommentaryBoard(strec, bcmngmod, bcmngstidx, bcstlist, mkrecd);
    }
    Now_StIdx = 0;
    // Needs the board, because the label may ask it whether the broadcast has ended.
    set_UserRoomOwner(bcmngid);
    add_userList(uslist);
    refresh_OpeButtons();
    // The pane's first page: the diagrams of the move the room was entered at.
    show_StepDgms(Boc_BdMng->St_Index, false);
}

// A commentator in no mode of his own follows the running game.
void TFrameBocLkOnRoom::load_CommentaryBoard(const QList<TZQGoStone>& strec, int bcmngmod,
                                             int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                             const QList<Stone_Mark>& mkrecd) {
    const int road = Boc_GmInfo.gm_road;
    const int handicap = Boc_GmInfo.gm_hdcap;
    // An earlier position needs the record and the commentator's move index; a study also needs
    // his added stones and marks. In the remaining modes the record is loaded without an index.
    if (bcmngmod == GoModeBroadcastEarlier)
        Boc_BdMng->ini_StonesInfo(road, handicap, strec, bcmngstidx);
    else if (bcmngmod == GoModeBroadcastStudy)
        Boc_BdMng->ini_StonesInfo(road, handicap, strec, bcmngstidx, bcstlist, mkrecd);
    else
        Boc_BdMng->ini_StonesInfo(road, handicap, strec);
}

// Users: the commentator stays above the own row.

void TFrameBocLkOnRoom::add_user(const TZQGoUserInfo* usinfo, bool isroom_user) {
    if (!usinfo)
        return;
    // Asked before the base adds the row, because afterwards the user would count as listed. A
    // user who already had a row leaves the commentator's line unchanged.
    const bool listed = has_UserRow(usinfo->user_id);
    TFrameBocRoomKit::add_user(usinfo, isroom_user);
    if (!listed && isroom_user)
        set_UserRoomOwner(usinfo->user_id);
}

// The pause and over handlers pass the owner id itself by reference, so clearing the owner also
// empties userid. Nothing may read userid after that point.
void TFrameBocLkOnRoom::del_user(const QString& userid) {
    TFrameBocRoomKit::del_user(userid);
    if (!userid.isEmpty() && userid == Usid_ListTop)
        set_RmOwnerUser(nullptr);
}

// The owner is cleared first and set again only if the hall knows the user, so an unknown id
// leaves no owner while the label still shows the kept nick. Do not pass the owner field itself,
// as the clear would empty the argument.
void TFrameBocLkOnRoom::set_UserRoomOwner(const QString& usid) {
    Usid_ListTop.clear();
    const TZQGoUserInfo* user = m_main.frame_hall ? m_main.frame_hall->get_UserInfo_InAll(usid)
                                                  : nullptr;
    set_ShowUsRmOwnerInfo(user);
    if (user)
        Usid_ListTop = usid;
}

void TFrameBocLkOnRoom::set_RmOwnerUser(const TZQGoUserInfo* usinfo) {
    Usid_ListTop = usinfo ? usinfo->user_id : QString();
    set_ShowUsRmOwnerInfo(usinfo);
}

// A known user comes first, then the notice that the broadcast is over, and last the nick and
// level kept from entry. The over notice depends on the board's RMW_MODE, so that must be set
// before this is called with null.
void TFrameBocLkOnRoom::set_ShowUsRmOwnerInfo(const TZQGoUserInfo* usinfo) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const auto line = [&d](const QString& nick, int level) {
        return d.CAP_SCLUSER + QStringLiteral(" :  ") + nick + QStringLiteral(" ( ") +
               TZQGoUserInfo::getUserLevelString(level) + QStringLiteral(" )");
    };
    if (usinfo)
        Label_BocMngUserInfo->setText(line(usinfo->user_nickname, usinfo->user_level));
    else if (Boc_BdMng->RMW_MODE == GoModeBroadcastEnded)
        Label_BocMngUserInfo->setText(d.BOC_MODEOVER);
    else
        Label_BocMngUserInfo->setText(line(mnguser_nick, mnguser_level));
}

// The commentator's board.

void TFrameBocLkOnRoom::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    keep_BocDgm(dgminfo);
}

void TFrameBocLkOnRoom::ntRc_BC_ChgMngMode(int nowsts, int stidx) {
    // The board changes mode before the pane turns to the diagrams of the given move.
    Boc_BdMng->rmw_change_mode(nowsts, stidx);
    show_StepDgms(stidx, false);
}

void TFrameBocLkOnRoom::ntRc_BC_GoStone(int posx, int posy, int stcol) {
    Boc_BdMng->rmw_sty_AddStone(posx, posy, stcol);
}

void TFrameBocLkOnRoom::ntRc_BC_AddMark(int posx, int posy, QChar admk) {
    Boc_BdMng->rmw_sty_AddMark(posx, posy, admk);
}

void TFrameBocLkOnRoom::ntRc_BC_ClrMark() {
    Boc_BdMng->rmw_sty_ClearMark();
}

void TFrameBocLkOnRoom::ntRc_BC_Pres(int stidx) {
    // The pane gets the index returned by the board, not the one received, so it shows the step
    // the board reports. The other step messages work the same way.
    show_StepDgms(Boc_BdMng->rmw_go_Pres(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_Pres5(int stidx) {
    show_StepDgms(Boc_BdMng->rmw_go_Pres5(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_Start() {
    show_StepDgms(Boc_BdMng->rmw_go_Start(), false);
}

void TFrameBocLkOnRoom::ntRc_BC_Next(int stidx) {
    show_StepDgms(Boc_BdMng->rmw_go_Next(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_Next5(int stidx) {
    show_StepDgms(Boc_BdMng->rmw_go_Next5(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_End(int stidx) {
    show_StepDgms(Boc_BdMng->rmw_go_End(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_ToNum(int stidx) {
    show_StepDgms(Boc_BdMng->rmw_go_ToNum(stidx), false);
}

void TFrameBocLkOnRoom::ntRc_BC_extRmBocPause() {
    Boc_BdMng->RMW_MODE = GoModeBroadcastLive;
    // His study went with him: following the live game shows none of it.
    Boc_BdMng->St_AddStones.clear();
    Boc_BdMng->clear_Marks(false);
    // A viewer browsing alone keeps his own position; only one who is following is moved.
    if (Boc_BdMng->Now_Mod != GoModeBroadcastViewerOwn) {
        // Away and straight back: the board follows the live game at its last move.
        Boc_BdMng->to_LkOnGmQPMode();
        Boc_BdMng->to_RefreshWithTeacher();
        show_StepDgms(Boc_BdMng->St_Index, false);
    }
    // Clearing the owner comes last. As the mode is live and not ended, the line then shows the
    // nick kept from entry.
    del_user(Usid_ListTop);
}

void TFrameBocLkOnRoom::ntRc_BC_extRmBocOver() {
    // Set before the user is removed, so that the label already finds the ended mode.
    Boc_BdMng->RMW_MODE = GoModeBroadcastEnded;
    del_user(Usid_ListTop);
    // Removing the user refreshes the label only if an owner was listed, so it is refreshed here
    // for a room without one.
    set_ShowUsRmOwnerInfo(nullptr);
}

// The returning commentator is added as a room user, which also makes him the owner if he had no
// row. If the hall does not know him, nothing changes.
void TFrameBocLkOnRoom::ntRc_BC_UsCminCtnMng(const QString& usid) {
    if (const TZQGoUserInfo* user =
            m_main.frame_hall ? m_main.frame_hall->get_UserInfo_InAll(usid) : nullptr)
        add_user(user, true);
}

// Browsing alone.

void TFrameBocLkOnRoom::check_Following(bool alone) {
    Mnu_QPStudy->setChecked(alone);
    Mnu_SynVRGm->setChecked(!alone);
    refresh_OpeButtons();
    show_StepDgms(Boc_BdMng->St_Index, false);
}

void TFrameBocLkOnRoom::to_BrowseAlone() {
    if (Boc_BdMng->to_LkOnGmQPMode())
        check_Following(true);
    else
        Mnu_QPStudy->setChecked(Boc_BdMng->Now_Mod == GoModeBroadcastViewerOwn);
}

void TFrameBocLkOnRoom::to_FollowBoc() {
    if (Boc_BdMng->to_RefreshWithTeacher())
        check_Following(false);
    else
        Mnu_SynVRGm->setChecked(Boc_BdMng->Now_Mod != GoModeBroadcastViewerOwn);
}

void TFrameBocLkOnRoom::show_RecordDialog(bool ofCommentary) {
    // The commentary record comes from the large board, the live one from the small board. Either
    // may give no record, and then no dialog opens.
    std::unique_ptr<TZQGoSGFInfo> record = ofCommentary
                                               ? Boc_BdMng->get_NowStudyDlgSgfObj()
                                               : Boc_SmallBdMng->get_NowStudyDlgSgfObj();
    if (!record)
        return;
    const ZQGO_GAMEINFO& g = Boc_GmInfo;
    record->game_black = g.bk_name;
    record->game_blacklevel = g.bk_level;
    record->game_white = g.wt_name;
    record->game_whitelevel = g.wt_level;
    record->game_name = g.gm_name;
    record->game_result = g.gm_result;
    // Works on a copy, because replace changes the string in place and the dictionary text must
    // keep its mark.
    record->game_timelimit = QString(m_main.LANG_DIC->BOC_GMLMTM)
                                 .replace(QStringLiteral("%1%"),
                                          TZQGoUtils::get_TimeStringShow(g.gm_lmttm));
    // Only the live game's record is opened with saving allowed. The callback holds a reference to
    // the local record, so it must run before this method returns.
    open_LookOn(!ofCommentary, [&record](TDialogGameLookOn& dialog) {
        dialog.ini_StonesInfo(*record);
    });
}

void TFrameBocLkOnRoom::exit_Room() {
    leave_FullScreen();
    // The notice carries both the relayed room's number and this room's. Without a bean the room
    // still closes, just without the notice.
    if (TZQGoTrsBeanInterface* bean = m_main.get_GoTrsBean())
        bean->dts_GOBocNmUserAppExtRm(Relat_RMId, get_RoomNum());
    m_main.WMCloseRoomNoSend(get_RoomNum());
}
