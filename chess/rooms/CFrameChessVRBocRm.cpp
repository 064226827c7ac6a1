#include "chess/rooms/CFrameChessVRBocRm.h"

#include "chess/rooms/CZQChessBocRoomKind.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQRoomMakers.h"
#include "client/CZQUserMenuRules.h"
#include "go/CFrameBetBar.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int ChessBocStepWidth = 26;
constexpr int ChessBocButtonHeight = 24;
constexpr int ChessBocToolWidth = 70;
constexpr int ChessBocMenuLift = 68;
constexpr int ChessBocNoteHeight = 48;

} // namespace

template <TZQChessKind Kind>
TFrameChessVRBocRm<Kind>::TFrameChessVRBocRm(TMainForm& main)
    : TFrameBocRoomKit(main, TZQChessBocRoomKind<Kind>::GameKind, RoomTypeBroadcast) {
    setObjectName(QStringLiteral("TFrameChessVRBocRm"));
    // The Go tools of the kit have no use here.
    Btn_ROrbit->hide();
    Btn_RShowNum->hide();
    build_Toolbar();
    build_ExitMenu();
    Mng_Small = std::make_unique<Small>(Panel_BocBd, m_main.RES_MIX);
    Mng_VRBoc = std::make_unique<Board>(Panel_LftTopBase, m_main.RES_MIX);
    Mng_VRBoc->Trs_Bean = bean();
    connect_Toolbar();
}

template <TZQChessKind Kind> TFrameChessVRBocRm<Kind>::~TFrameChessVRBocRm() {
    // The boards' layers live on the kit's panels: free them while they stand.
    Mng_VRBoc.reset();
    Mng_Small.reset();
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.ChessRooms[{TZQChessBocRoomKind<Kind>::GameKind, RoomTypeBroadcast}] =
        [form]() -> TZQGoFrameInterface* { return new TFrameChessVRBocRm<Kind>(*form); };
}

template <TZQChessKind Kind>
typename TFrameChessVRBocRm<Kind>::Bean* TFrameChessVRBocRm<Kind>::bean() const {
    return TZQChessBocRoomKind<Kind>::bean(m_main);
}

// Tools under the commentary board

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::build_Toolbar() {
    Panel_OpeTools = new QWidget(Panel_LftBtmBase);
    Panel_OpeTools->setObjectName(QStringLiteral("Panel_OpeTools"));
    auto* column = new QVBoxLayout(Panel_OpeTools);
    column->setContentsMargins(2, 2, 2, 2);
    auto* steps = new QHBoxLayout;
    crt_StepButtons(Panel_OpeTools, steps, ChessBocStepWidth, ChessBocButtonHeight);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::tuple<TZQImgGdiBitBtn**, const char*, const QString*> tools[] = {
        {&Btn_Study, "Btn_Study", &d.CAP_STUDYPAUSE},
        {&Btn_Restore, "Btn_Restore", &d.CAP_STUDYRESTORE},
        {&Btn_ClearMark, "Btn_ClearMark", &d.CAP_CLEARMARK},
        {&Btn_UpChange, "Btn_UpChange", &d.BOC_UPBOCSTDY}};
    for (const auto& [button, name, caption] : tools) {
        *button = crt_Button(Panel_OpeTools, name, ChessBocToolWidth, ChessBocButtonHeight);
        (*button)->set_Caption(*caption);
        steps->addWidget(*button);
    }
    ChkBox_Add = new QCheckBox(d.BOC_ADDCHART, Panel_OpeTools);
    ChkBox_Add->setObjectName(QStringLiteral("ChkBox_Add"));
    steps->addWidget(ChkBox_Add);
    steps->addStretch(1);
    auto* note = new QHBoxLayout;
    Label_VryDgmNoteCap = new QLabel(d.BOC_VRYDGMNTCAP, Panel_OpeTools);
    Label_VryDgmNoteCap->setObjectName(QStringLiteral("Label_VryDgmNoteCap"));
    QPalette maroon = Label_VryDgmNoteCap->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label_VryDgmNoteCap->setPalette(maroon);
    Memo_GmVaryText = new QPlainTextEdit(Panel_OpeTools);
    Memo_GmVaryText->setObjectName(QStringLiteral("Memo_GmVaryText"));
    Memo_GmVaryText->setFixedHeight(ChessBocNoteHeight);
    note->addWidget(Label_VryDgmNoteCap);
    note->addWidget(Memo_GmVaryText, 1);
    column->addLayout(steps);
    column->addLayout(note);
    Layout_LftBtm->addWidget(Panel_OpeTools);
    // Before the game starts nothing on the board can be done.
    for (QWidget* tool : std::initializer_list<QWidget*>{
             Btn_goStart, Btn_goPres5, Btn_goPres, Btn_goNext, Btn_goNext5, Btn_goEnd, Btn_Study,
             Btn_Restore, Btn_ClearMark, Btn_UpChange, ChkBox_Add, Btn_RStudy})
        tool->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    set_Toolbar(true);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_Toolbar(bool shown) {
    Panel_OpeTools->setVisible(shown);
    Btn_ShowTools->set_Hint(shown ? m_main.LANG_DIC->HINT_HIDETOOLBAR
                                  : m_main.LANG_DIC->HINT_SHOWTOOLBAR);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                   m_main.RES_MIX->NormToolsBtnAList, shown ? 1 : 0);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::build_ExitMenu() {
    PMU_ExtRm = new QMenu(this);
    Mnu_ExtMtnRm = PMU_ExtRm->addAction(m_main.LANG_DIC->BOC_EXTMTRM);
    PMU_ExtRm->addSeparator();
    Mnu_ExtDelRm = PMU_ExtRm->addAction(m_main.LANG_DIC->BOC_EXTDSRM);
    Mnu_ExtDelRm->setEnabled(false);
    QObject::connect(Mnu_ExtMtnRm, &QAction::triggered, this, [this] { extRm_BocPause(); });
    QObject::connect(Mnu_ExtDelRm, &QAction::triggered, this, [this] {
        // Ending the broadcast is offered only once its game is over.
        if (gm_now_mode == 3)
            extRm_BocOver();
    });
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::connect_Toolbar() {
    connect_Steps<Board>(*Mng_VRBoc,
                         {&Board::doqp_goStart, &Board::doqp_goPres5, &Board::doqp_goPres,
                          &Board::doqp_goNextOne, &Board::doqp_goNext5,
                          &Board::doqp_goEnd},
                         nullptr);
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) {
        Mng_VRBoc->set_ToStudy(true);
        set_ButtonOpe();
    };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) {
        Mng_VRBoc->set_ToStudy(false);
        set_ButtonOpe();
    };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { Mng_VRBoc->rmw_clrAllMark(); };
    Btn_UpChange->OnClick = [this](TZQImgGdiBitBtn*) { Btn_UpChangeClick(); };
    QObject::connect(ChkBox_Add, &QCheckBox::toggled, this,
                     [this](bool checked) { Mng_VRBoc->set_MoadToAdd(checked); });
    // The chess bet panel has no behaviour here: the menu button only shows or hides it.
    Panel_Bet->OnAppBet = nullptr;
    Panel_Bet->OnShowBetInfo = nullptr;
    Panel_Bet->OnBeginBet = nullptr;
    Panel_Bet->hide();
    Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) {
        Panel_Bet->setVisible(!Panel_Bet->isVisible());
    };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Mng_VRBoc->to_PaintBoardCod(); };
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) {
        set_Toolbar(!Panel_OpeTools->isVisible());
    };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) {
        Mnu_ExtDelRm->setEnabled(gm_now_mode == 3);
        PMU_ExtRm->popup(Btn_RExtRoom->mapToGlobal(QPoint(0, -ChessBocMenuLift)));
    };
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_ButtonOpe() {
    const int mode = Mng_VRBoc->Mng_Mode;
    const bool browse = mode == Board::ModeLive || mode == Board::ModeReview;
    const bool study = mode == Board::ModeStudy;
    if (!browse && !study && mode != Board::ModeNone)
        return;
    for (TZQImgGdiBitBtn* button : {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_RStudy})
        button->setEnabled(browse || study);
    for (TZQImgGdiBitBtn* button : {Btn_goNext, Btn_goNext5, Btn_goEnd, Btn_Study})
        button->setEnabled(browse);
    for (TZQImgGdiBitBtn* button : {Btn_Restore, Btn_UpChange, Btn_ClearMark})
        button->setEnabled(study);
    {
        const QSignalBlocker quiet(ChkBox_Add);
        ChkBox_Add->setChecked(false);
    }
    ChkBox_Add->setEnabled(study);
    Memo_GmVaryText->setReadOnly(!study);
}

// The room-frame base

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_Small->to_ResizeBdSize();
    Mng_VRBoc->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::resize_Boards(bool commentary) {
    if (!Mng_VRBoc || !Mng_Small)
        return;
    if (commentary)
        Mng_VRBoc->to_ResizeBdSize();
    else
        Mng_Small->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_StoneSoundAffect(bool issd) {
    Mng_VRBoc->set_Sound(issd);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    Mng_VRBoc->Room_ID = roomnum;
}

template <TZQChessKind Kind> QString TFrameChessVRBocRm<Kind>::get_FrameTitleInfo() {
    return chessBocKind_Title<Kind>(*m_main.LANG_DIC, get_RoomNum(), Boc_GmInfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::add_UserMenuFacts(TZQUserMenuFacts& facts, const QString&) const {
    // The commentator keeps order in his room.
    facts.selfOwnsRoom = true;
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) {
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = is_CanDgmMsg;
    opening.fill = [dgminfo](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(dgminfo);
    };
    m_main.open_ChessStudyDialog(TZQChessBocRoomKind<Kind>::GameKind, opening);
}

// Entry and the live game

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::show_GmInfo(const GameInfo& gminfo) {
    Boc_GmInfo = gminfo;
    show_GameInfoText(Boc_GmInfo.bk_name, TZQChessBocRoomKind<Kind>::first_Name(Boc_GmInfo),
                      chessBocKind_InfoLines<Kind>(*m_main.LANG_DIC, Boc_GmInfo));
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::ini_FstSetInfo(int rlrmid, int rmid, const GameInfo& gminfo,
                                              int gmode, const QList<Move>& stlist, int, int, int,
                                              int, const QList<ZQMornaSmcDgm_Info>& vylist) {
    gm_now_mode = gmode;
    Relat_RMId = rlrmid;
    set_RoomNum(rmid);
    show_GmInfo(gminfo);
    if (gmode == 1)
        return;
    Mng_Small->set_MngIniInfo(gmode, stlist);
    Mng_VRBoc->set_MngIniInfo(gmode, stlist);
    for (const ZQMornaSmcDgm_Info& dgm : vylist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::add_userList(const QStringList& uslist) {
    TFrameBocRoomKit::add_userList(uslist);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::ntRc_GmInfoChg(const GameInfo& gminfo) {
    show_GmInfo(gminfo);
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::ntRc_GmStart() {
    gm_now_mode = 2;
    Mng_Small->game_Start();
    Mng_VRBoc->net_RmGoStart();
    set_ButtonOpe();
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::ntRc_GmGoSt(int scx, int scy, int dsx, int dsy, int bgchg, int, int,
                                           int, int) {
    // A move that either board refuses is dropped by both.
    if (!Mng_VRBoc->net_RmGoStone(scx, scy, dsx, dsy, bgchg))
        return;
    Mng_Small->rec_GoStone(TPoint(scx, scy), TPoint(dsx, dsy), bgchg);
    follow_LiveStep(false);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::ntRc_GmRegretOne() {
    Mng_Small->goBack_OneStepBase();
    Mng_VRBoc->net_RmRegret();
    if (get_BoardMode() == Board::ModeLive)
        follow_LiveStep(true);
    else
        add_SystemTips(m_main.LANG_DIC->BOC_VYIPTERROR);
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::ntRc_GmOver(const QString& ovinfo, const QString& otherinfo) {
    gm_now_mode = 3;
    GameInfo info = Boc_GmInfo;
    info.gm_result = ovinfo;
    show_GmInfo(info);
    Mng_Small->game_Over();
    add_SystemTips(ovinfo + QStringLiteral(". ") + otherinfo);
    set_ButtonOpe();
    m_main.update_FormCaption();
}

// Diagrams

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    keep_BocDgm(dgminfo);
    // The own diagram came back: the next one may be written.
    if (Mng_VRBoc->Mng_Mode == Board::ModeStudy) {
        Btn_UpChange->setEnabled(true);
        Memo_GmVaryText->clear();
        Memo_GmVaryText->setReadOnly(false);
    }
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) {
    rec_UserDgm(dgminfo);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::Btn_UpChangeClick() {
    bool hasText = false;
    ZQMornaSmcDgm_Info dgm = Mng_VRBoc->get_NowScmDgm();
    // Lines joined by a carriage return; a memo of blanks gives no note.
    dgm.sdgm_note = TZQGoUtils::get_MemoLinesString(Memo_GmVaryText, hasText);
    Btn_UpChange->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    if (Bean* b = bean())
        b->dts_CCAppBOCMngScmDgm(get_RoomNum(), dgm);
}

// Leaving

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::extRm_BocPause() {
    if (Bean* b = bean())
        b->dts_CCAppBOCMngMtExtRm(Relat_RMId, get_RoomNum());
    exit_Room();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::extRm_BocOver() {
    if (Bean* b = bean())
        b->dts_CCAppBOCMngDelExtRm(Relat_RMId, get_RoomNum());
    exit_Room();
}

template class TFrameChessVRBocRm<TZQChessKind::Chinese>;
template class TFrameChessVRBocRm<TZQChessKind::International>;
