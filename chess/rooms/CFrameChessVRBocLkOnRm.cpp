#include "chess/rooms/CFrameChessVRBocLkOnRm.h"

#include "chess/rooms/CZQChessBocRoomKind.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQRoomMakers.h"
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

namespace {

constexpr int ChessLkOnRoomStepWidth = 24;
constexpr int ChessLkOnRoomButtonHeight = 22;
constexpr int ChessLkOnRoomToolWidth = 70;
constexpr int ChessLkOnRoomMenuLift = 68;

} // namespace

template <TZQChessKind Kind>
TFrameChessVRBocLkOnRm<Kind>::TFrameChessVRBocLkOnRm(TMainForm& main)
    : TFrameBocRoomKit(main, TZQChessBocRoomKind<Kind>::GameKind, RoomTypeBroadcastViewer) {
    setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TFmICVRBocLKOnRm")
                                                      : QStringLiteral("TFmCCVRBocLKOnRm"));
    // The Go tools of the kit and the commentator's tool strip have no use here.
    Btn_ROrbit->hide();
    Btn_RShowNum->hide();
    Panel_LftBtmBase->hide();
    Btn_ShowTools->hide();
    build_Toolbar();
    build_Menus();
    Mng_Small = std::make_unique<Small>(Panel_BocBd, m_main.RES_MIX);
    Mng_VRBoc = std::make_unique<Board>(Panel_LftTopBase, m_main.RES_MIX);
    connect_Buttons();
    set_CanChat(m_main.IS_CanChatAll);
    set_ButtonOpe();
}

template <TZQChessKind Kind> TFrameChessVRBocLkOnRm<Kind>::~TFrameChessVRBocLkOnRm() {
    // The boards' layers live on the kit's panels: free them while they stand.
    Mng_VRBoc.reset();
    Mng_Small.reset();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.ChessRooms[{TZQChessBocRoomKind<Kind>::GameKind, RoomTypeBroadcastViewer}] =
        [form]() -> TZQGoFrameInterface* { return new TFrameChessVRBocLkOnRm<Kind>(*form); };
}

template <TZQChessKind Kind>
typename TFrameChessVRBocLkOnRm<Kind>::Bean* TFrameChessVRBocLkOnRm<Kind>::bean() const {
    return TZQChessBocRoomKind<Kind>::bean(m_main);
}

// Layout and buttons

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::build_Toolbar() {
    Panel_LBTlsBase = new QWidget(TbSht_GM);
    Panel_LBTlsBase->setObjectName(QStringLiteral("Panel_LBTlsBase"));
    auto* row = new QHBoxLayout(Panel_LBTlsBase);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    crt_StepButtons(Panel_LBTlsBase, row, ChessLkOnRoomStepWidth, ChessLkOnRoomButtonHeight);
    // The record has no jump here.
    Btn_goJump->hide();
    Edit_GoJump->hide();
    Btn_RefreshWithRmOwner = crt_Button(Panel_LBTlsBase, "Btn_RefreshWithRmOwner",
                                        ChessLkOnRoomToolWidth, ChessLkOnRoomButtonHeight);
    Btn_RefreshWithRmOwner->set_Caption(m_main.LANG_DIC->BOC_LKONCAP);
    row->addStretch(1);
    row->addWidget(Btn_RefreshWithRmOwner);
    Label_BocMngUserInfo = new QLabel(TbSht_GM);
    Label_BocMngUserInfo->setObjectName(QStringLiteral("Label_BocMngUserInfo"));
    // The commentator's nickname comes from the server: text only.
    Label_BocMngUserInfo->setTextFormat(Qt::PlainText);
    QPalette maroon = Label_BocMngUserInfo->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label_BocMngUserInfo->setPalette(maroon);
    Layout_GM->insertWidget(1, Panel_LBTlsBase);
    Layout_GM->addWidget(Label_BocMngUserInfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PMnu_BocStatus = new QMenu(this);
    Mnu_SynVRGm = PMnu_BocStatus->addAction(d.BOC_SYNBOCSTDY);
    Mnu_QPStudy = PMnu_BocStatus->addAction(d.BOC_LKONBOCHIS);
    for (QAction* item : {Mnu_SynVRGm, Mnu_QPStudy})
        item->setCheckable(true);
    Mnu_SynVRGm->setChecked(true);
    QObject::connect(Mnu_SynVRGm, &QAction::triggered, this, [this] { to_SynWithRmOwner(); });
    QObject::connect(Mnu_QPStudy, &QAction::triggered, this, [this] { to_OwnQPStudy(); });
    PMnu_QPStudy = new QMenu(this);
    Mnu_GmQP = PMnu_QPStudy->addAction(d.BOC_VRGMQP);
    Mnu_BocQP = PMnu_QPStudy->addAction(d.BOC_BOCQP);
    QObject::connect(Mnu_GmQP, &QAction::triggered, this, [this] { show_QPStudyDlg(false); });
    QObject::connect(Mnu_BocQP, &QAction::triggered, this, [this] { show_QPStudyDlg(true); });
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::connect_Buttons() {
    // The step buttons move the board only while the viewer looks alone.
    connect_Steps<Board>(*Mng_VRBoc,
                         {&Board::cli_go_Start, &Board::cli_go_Pres5, &Board::cli_go_Pres,
                          &Board::cli_go_Next, &Board::cli_go_Next5, &Board::cli_go_End},
                         nullptr);
    Btn_RefreshWithRmOwner->OnClick = [this](TZQImgGdiBitBtn*) {
        PMnu_BocStatus->popup(
            Btn_RefreshWithRmOwner->mapToGlobal(QPoint(0, -ChessLkOnRoomMenuLift)));
    };
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) {
        PMnu_QPStudy->popup(Btn_RStudy->mapToGlobal(QPoint(0, -ChessLkOnRoomMenuLift)));
    };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Mng_VRBoc->to_PaintBoardCod(); };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_ButtonOpe() {
    const int mode = Mng_VRBoc->Mng_Mode;
    const bool alone = mode == Board::ModeOwn;
    for (TZQImgGdiBitBtn* button :
         {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_goNext, Btn_goNext5, Btn_goEnd})
        button->setEnabled(alone);
    const bool started = mode != Board::ModeNone;
    Btn_RefreshWithRmOwner->setEnabled(started);
    Btn_RStudy->setEnabled(started);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::add_UserMenuFacts(TZQUserMenuFacts& facts,
                                                     const QString& usid) const {
    facts.targetIsOwner = !Usid_ListTop.isEmpty() && usid == Usid_ListTop;
}

// The room-frame base

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_Small->to_ResizeBdSize();
    Mng_VRBoc->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::resize_Boards(bool commentary) {
    if (!Mng_VRBoc || !Mng_Small)
        return;
    if (commentary)
        Mng_VRBoc->to_ResizeBdSize();
    else
        Mng_Small->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_CanChat(bool canchat) {
    TFrameBocRoomKit::set_CanChat(canchat);
    is_CanDgmMsg = is_CanChatMsg;
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_StoneSoundAffect(bool issd) {
    Mng_VRBoc->set_Sound(issd);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    Mng_VRBoc->Room_ID = roomnum;
    set_CanChat(!m_main.is_InForbitChatRm(roomnum));
}

template <TZQChessKind Kind> QString TFrameChessVRBocLkOnRm<Kind>::get_FrameTitleInfo() {
    return chessBocKind_Title<Kind>(*m_main.LANG_DIC, get_RoomNum(), Boc_GmInfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    if (Bean* b = bean())
        b->dts_CCBocNmUserAppExtRm(Relat_RMId, get_RoomNum());
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) {
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = is_CanDgmMsg;
    opening.fill = [dgminfo](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(dgminfo);
    };
    m_main.open_ChessStudyDialog(TZQChessBocRoomKind<Kind>::GameKind, opening);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::show_QPStudyDlg(bool ofCommentary) {
    std::unique_ptr<typename Board::QiPu> record = ofCommentary
                                                       ? Mng_VRBoc->get_NowStdyDlgQPString()
                                                       : Mng_Small->get_NowStdyDlgQPString();
    if (!record)
        return;
    using K = TZQChessBocRoomKind<Kind>;
    const GameInfo& g = Boc_GmInfo;
    K::set_RecordFirst(*record, g);
    record->game_black = g.bk_name;
    record->game_blacklevel = g.bk_level;
    record->game_name = g.gm_name;
    record->game_result = g.gm_result;
    record->game_alltime = chessBocKind_Filled(m_main.LANG_DIC->BOC_GMLMTM,
                                               TZQGoUtils::get_TimeStringShow(g.gm_lmttm));
    const QString xml = record->get_SaveQiPuString();
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = is_CanDgmMsg;
    opening.fill = [xml](TZQChessStudyDialogInterface& dialog) { return dialog.ini_QUInfo(xml); };
    m_main.open_ChessStudyDialog(K::GameKind, opening);
}

// Users: the commentator stays above the own row.

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::add_user(const TZQGoUserInfo* usinfo, bool isroom_user) {
    if (!usinfo)
        return;
    const bool listed = has_UserRow(usinfo->user_id);
    TFrameBocRoomKit::add_user(usinfo, isroom_user);
    if (!listed && isroom_user)
        set_RmOwnerUser(usinfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::del_user(const QString& userid) {
    TFrameBocRoomKit::del_user(userid);
    if (!userid.isEmpty() && userid == Usid_ListTop)
        set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::set_RmOwnerUser(const TZQGoUserInfo* usinfo) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Usid_ListTop = usinfo ? usinfo->user_id : QString();
    if (usinfo)
        Label_BocMngUserInfo->setText(
            d.BOC_MNGUSCAP + QStringLiteral(" :  ") + usinfo->user_nickname +
            QStringLiteral(" ( ") +
            TZQChessBeanTraits<Kind>::level_Text(usinfo->*TZQChessBeanTraits<Kind>::Level) +
            QStringLiteral(" )"));
    else
        Label_BocMngUserInfo->setText(Mng_VRBoc->RMW_MODE == Board::ModeOver ? d.BOC_MODEOVER
                                                                             : d.BOC_MODEPAUSE);
    set_UserListGMOrder();
}

// Entry and the live game

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::show_GmInfo(const GameInfo& gminfo) {
    Boc_GmInfo = gminfo;
    show_GameInfoText(Boc_GmInfo.bk_name, TZQChessBocRoomKind<Kind>::first_Name(Boc_GmInfo),
                      chessBocKind_InfoLines<Kind>(*m_main.LANG_DIC, Boc_GmInfo));
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ini_FstSetInfo(
    int rlrmid, int rmid, const GameInfo& gminfo, int gmode, const QList<Move>& stlist, int, int,
    int, int, const QList<ZQMornaSmcDgm_Info>& vylist, const QStringList& uslist,
    const QString& bcmngusid, const QString&, int, int bcmngmode, int bcmngstdidx,
    const QList<Move>& bcmngstlist, const QList<Mark>& bcmngmklist) {
    Relat_RMId = rlrmid;
    set_RoomNum(rmid);
    show_GmInfo(gminfo);
    gm_now_mode = gmode;
    for (const ZQMornaSmcDgm_Info& dgm : vylist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    Mng_Small->set_MngIniInfo(gmode, stlist);
    Mng_VRBoc->set_MngIniInfo(gmode != 1, bcmngmode, bcmngstdidx, stlist, bcmngstlist,
                              bcmngmklist);
    TFrameBocRoomKit::add_userList(uslist);
    const TZQGoUserInfo* owner =
        m_main.frame_hall ? m_main.frame_hall->get_UserInfo_InAll(bcmngusid) : nullptr;
    if (owner && has_UserRow(bcmngusid))
        set_RmOwnerUser(owner);
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_GmInfoChg(const GameInfo& gminfo) {
    show_GmInfo(gminfo);
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_GmStart() {
    gm_now_mode = 2;
    Mng_Small->game_Start();
    Mng_VRBoc->net_RmGoStart();
    set_ButtonOpe();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_GmGoSt(int scx, int scy, int dsx, int dsy, int bgchg, int,
                                               int, int, int) {
    // A move the rules or the side to move refuse is dropped by both boards.
    if (!Mng_VRBoc->net_RmGoStone(scx, scy, dsx, dsy, bgchg))
        return;
    Mng_Small->rec_GoStone(TPoint(scx, scy), TPoint(dsx, dsy), bgchg);
    follow_LiveStep(false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_GmRegretOne() {
    Mng_Small->goBack_OneStepBase();
    Mng_VRBoc->net_RmRegret();
    if (get_BoardMode() == Board::ModeLive)
        follow_LiveStep(true);
    else
        add_SystemTips(m_main.LANG_DIC->BOC_VYIPTERROR);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_GmOver(const QString& ovinfo, const QString& otherinfo) {
    gm_now_mode = 3;
    GameInfo info = Boc_GmInfo;
    info.gm_result = ovinfo;
    show_GmInfo(info);
    Mng_Small->game_Over();
    add_SystemTips(ovinfo + QStringLiteral(". ") + otherinfo);
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    keep_BocDgm(dgminfo);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) {
    rec_UserDgm(dgminfo);
}

// The commentator

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ChgMngMode(int chgmode, int stdidx) {
    Mng_VRBoc->rmw_change_mode(chgmode, stdidx);
    show_StepDgms(Mng_VRBoc->Index_QPStep, false);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_GoStone(int srcx, int srcy, int dstx, int dsty,
                                                   int bgchg) {
    Mng_VRBoc->rmw_sty_AddStone(srcx, srcy, dstx, dsty, bgchg);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_AddMark(int px, int py, QChar addchr) {
    Mng_VRBoc->rmw_sty_AddMark(px, py, addchr);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ClrMark() {
    Mng_VRBoc->rmw_sty_ClearMark();
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Next(int mngstidx) {
    show_StepDgms(Mng_VRBoc->rmw_go_Next(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Next5(int mngstidx) {
    show_StepDgms(Mng_VRBoc->rmw_go_Next5(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_End(int mngstidx) {
    show_StepDgms(Mng_VRBoc->rmw_go_End(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Pres(int mngstidx) {
    show_StepDgms(Mng_VRBoc->rmw_go_Pres(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Pres5(int mngstidx) {
    show_StepDgms(Mng_VRBoc->rmw_go_Pres5(mngstidx), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_Start() {
    show_StepDgms(Mng_VRBoc->rmw_go_Start(), false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_ToNum(int) {}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_extRmBocPause() {
    Mng_VRBoc->RMW_MODE = Board::ModeLive;
    del_user(Usid_ListTop);
    // Also when the commentator had no row: the line says he is away.
    set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_extRmBocOver() {
    Mng_VRBoc->RMW_MODE = Board::ModeOver;
    del_user(Usid_ListTop);
    set_RmOwnerUser(nullptr);
}

template <TZQChessKind Kind>
void TFrameChessVRBocLkOnRm<Kind>::ntRc_BC_UsCminCtnMng(const QString& usid) {
    if (const TZQGoUserInfo* user =
            m_main.frame_hall ? m_main.frame_hall->get_UserInfo_InAll(usid) : nullptr)
        add_user(user, true);
}

// Looking alone

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::check_Following(bool alone) {
    Mnu_QPStudy->setChecked(alone);
    Mnu_SynVRGm->setChecked(!alone);
    set_ButtonOpe();
    show_StepDgms(Mng_VRBoc->Index_QPStep, false);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::to_OwnQPStudy() {
    if (Mng_VRBoc->to_LkOnGmQPMode())
        check_Following(true);
    else
        Mnu_QPStudy->setChecked(Mng_VRBoc->Mng_Mode == Board::ModeOwn);
}

template <TZQChessKind Kind> void TFrameChessVRBocLkOnRm<Kind>::to_SynWithRmOwner() {
    if (Mng_VRBoc->to_RefreshWithTeacher())
        check_Following(false);
    else
        Mnu_SynVRGm->setChecked(Mng_VRBoc->Mng_Mode != Board::ModeOwn);
}

template class TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;
template class TFrameChessVRBocLkOnRm<TZQChessKind::International>;
