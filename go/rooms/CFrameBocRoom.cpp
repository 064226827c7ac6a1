#include "go/rooms/CFrameBocRoom.h"

#include "client/CMainForm.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CZQGoBocPSDMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int BocRoomRoad = 19;
constexpr int BocRoomStepWidth = 26;
constexpr int BocRoomButtonHeight = 24;
constexpr int BocRoomMenuLift = 68;

} // namespace

TFrameBocRoom::TFrameBocRoom(TMainForm& main)
    : TFrameGoBocRoom<TZQGoBocRoomReceiver>(main, RoomTypeBroadcast) {
    setObjectName(QStringLiteral("TFrameBocRoom"));
    Is_Force19 = true;
    build_Toolbar();
    build_ExitMenu();
    Boc_BdMng = std::make_unique<TZQGoBocPSDMng>(Panel_LftTopBase, m_main.RES_MIX, BocRoomRoad);
    connect_Toolbar();
    refresh_OpeButtons();
}

TFrameBocRoom::~TFrameBocRoom() {
    dlg_orbit.reset();
    Boc_BdMng.reset();
}

TZQGoBocRecordMng* TFrameBocRoom::get_Board() const {
    return Boc_BdMng.get();
}

void TFrameBocRoom::build_Toolbar() {
    Panel_LBTlsBase = new QWidget(Panel_LftBtmBase);
    Panel_LBTlsBase->setObjectName(QStringLiteral("Panel_LBTlsBase"));
    auto* column = new QVBoxLayout(Panel_LBTlsBase);
    column->setContentsMargins(2, 2, 2, 2);
    auto* steps = new TZQFlowLayout;
    crt_StepButtons(Panel_LBTlsBase, steps, BocRoomStepWidth, BocRoomButtonHeight);
    const std::pair<TZQImgGdiBitBtn**, const char*> studyButtons[] = {
        {&Btn_Study, "Btn_Study"}, {&Btn_Restore, "Btn_Restore"},
        {&Btn_ClrMark, "Btn_ClrMark"}, {&Btn_UpChange, "Btn_UpChange"}};
    for (const auto& [button, name] : studyButtons) {
        *button = crt_Button(Panel_LBTlsBase, name, 70, BocRoomButtonHeight);
        steps->addWidget(*button);
    }
    ChkBox_Add = new QCheckBox(Panel_LBTlsBase);
    ChkBox_Add->setObjectName(QStringLiteral("ChkBox_Add"));
    steps->addWidget(ChkBox_Add);
    steps->addStretch(1);
    auto* note = new QHBoxLayout;
    Label_VryDgmNoteCap = new QLabel(Panel_LBTlsBase);
    Label_VryDgmNoteCap->setObjectName(QStringLiteral("Label_VryDgmNoteCap"));
    QPalette maroon = Label_VryDgmNoteCap->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label_VryDgmNoteCap->setPalette(maroon);
    Memo_GmVaryText = new QPlainTextEdit(Panel_LBTlsBase);
    Memo_GmVaryText->setObjectName(QStringLiteral("Memo_GmVaryText"));
    Memo_GmVaryText->setFixedHeight(48);
    note->addWidget(Label_VryDgmNoteCap);
    note->addWidget(Memo_GmVaryText, 1);
    column->addLayout(steps);
    column->addLayout(note);
    Layout_LftBtm->addWidget(Panel_LBTlsBase);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_Study, &d.CAP_STUDYPAUSE}, {Btn_Restore, &d.CAP_STUDYRESTORE},
        {Btn_ClrMark, &d.CAP_CLEARMARK}, {Btn_UpChange, &d.BOC_UPBOCSTDY}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    ChkBox_Add->setText(d.BOC_ADDCHART);
    Label_VryDgmNoteCap->setText(d.BOC_VRYDGMNTCAP);
    set_Toolbar(true);
}

void TFrameBocRoom::set_Toolbar(bool shown) {
    Panel_LBTlsBase->setVisible(shown);
    Btn_ShowTools->set_Hint(shown ? m_main.LANG_DIC->HINT_HIDETOOLBAR
                                  : m_main.LANG_DIC->HINT_SHOWTOOLBAR);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                   m_main.RES_MIX->NormToolsBtnAList, shown ? 1 : 0);
}

void TFrameBocRoom::connect_Toolbar() {
    connect_Steps<TZQGoBocPSDMng>(
        *Boc_BdMng,
        {&TZQGoBocPSDMng::rmw_go_Start, &TZQGoBocPSDMng::rmw_go_Pres5, &TZQGoBocPSDMng::rmw_go_Pres,
         &TZQGoBocPSDMng::rmw_go_Next, &TZQGoBocPSDMng::rmw_go_Next5, &TZQGoBocPSDMng::rmw_go_End},
        &TZQGoBocPSDMng::rmw_go_ToNum);
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) {
        Boc_BdMng->set_Mode_ToStudy();
        refresh_OpeButtons();
    };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) {
        Boc_BdMng->set_Mode_ToStudyOver();
        refresh_OpeButtons();
    };
    Btn_ClrMark->OnClick = [this](TZQImgGdiBitBtn*) { Boc_BdMng->rmw_clrAllMark(); };
    Btn_UpChange->OnClick = [this](TZQImgGdiBitBtn*) { to_uploadGMStudy(); };
    connect(ChkBox_Add, &QCheckBox::toggled, this,
            [this](bool checked) { Boc_BdMng->set_MarkMode(checked); });
    Btn_RShowNum->OnClick = [this](TZQImgGdiBitBtn*) { Boc_BdMng->to_paintNum(); };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Boc_BdMng->draw_boardcod(); };
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) {
        set_Toolbar(!Panel_LBTlsBase->isVisible());
    };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) {
        Mnu_ExtDelRm->setEnabled(gm_now_mode == 3);
        PMU_ExtRm->popup(Btn_RExtRoom->mapToGlobal(QPoint(0, -BocRoomMenuLift)));
    };
}

void TFrameBocRoom::build_ExitMenu() {
    PMU_ExtRm = new QMenu(this);
    Mnu_ExtMtnRm = PMU_ExtRm->addAction(m_main.LANG_DIC->BOC_EXTMTRM);
    Mnu_ExtDelRm = PMU_ExtRm->addAction(m_main.LANG_DIC->BOC_EXTDSRM);
    Mnu_ExtDelRm->setEnabled(false);
    connect(Mnu_ExtMtnRm, &QAction::triggered, this, [this] { extRm_BocPause(); });
    connect(Mnu_ExtDelRm, &QAction::triggered, this, [this] {
        if (gm_now_mode == 3)
            extRm_BocOver();
    });
}

void TFrameBocRoom::refresh_OpeButtons() {
    const int mode = Boc_BdMng->Now_Mod;
    const bool live = mode == GoModeBroadcastLive || mode == GoModeBroadcastEarlier;
    const bool study = mode == GoModeBroadcastStudy;
    if (!live && !study && mode != GoModeBroadcastNoInfo)
        return;
    const bool started = live || study;
    for (TZQImgGdiBitBtn* button : {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_ROrbit,
                                    Btn_RShowNum, Btn_RStudy})
        button->setEnabled(started);
    for (TZQImgGdiBitBtn* button : {Btn_goNext, Btn_goNext5, Btn_goEnd, Btn_goJump, Btn_Study})
        button->setEnabled(live);
    for (TZQImgGdiBitBtn* button : {Btn_Restore, Btn_UpChange, Btn_ClrMark})
        button->setEnabled(study);
    {
        const QSignalBlocker quiet(ChkBox_Add);
        ChkBox_Add->setChecked(false);
    }
    ChkBox_Add->setEnabled(study);
    Memo_GmVaryText->setReadOnly(!study);
}

void TFrameBocRoom::add_UserMenuFacts(TZQUserMenuFacts& facts, const QString&) const {
    // The commentator keeps order in his room.
    facts.selfOwnsRoom = true;
}

void TFrameBocRoom::ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                   int gmnowstatus, const QList<TZQGoStone>& strec, int, int, int,
                                   int, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    gm_now_mode = gmnowstatus;
    Relat_RMId = rlyrmid;
    set_RoomNum(rmid);
    show_BocGmInfo(gminfo);
    if (gmnowstatus == 1)
        return;
    Boc_SmallBdMng->ini_StonesInfo(BocRoomRoad, 0, strec);
    Boc_BdMng->ini_StonesInfo(gmnowstatus, BocRoomRoad, 0, strec);
    for (const ZQMornaSmcDgm_Info& dgm : bcsdgmlist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    refresh_OpeButtons();
    m_main.update_FormCaption();
}

void TFrameBocRoom::add_userList(const QStringList& uslist) {
    TFrameBocRoomKit::add_userList(uslist);
}

void TFrameBocRoom::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    keep_BocDgm(dgminfo);
    // The own upload came back: the next one may be written.
    if (Boc_BdMng->Now_Mod == GoModeBroadcastStudy) {
        Btn_UpChange->setEnabled(true);
        Memo_GmVaryText->clear();
        Memo_GmVaryText->setReadOnly(false);
    }
}

void TFrameBocRoom::to_uploadGMStudy() {
    bool hasText = false;
    ZQMornaSmcDgm_Info dgm = Boc_BdMng->get_NowScmDgm();
    // Lines joined by a carriage return; a memo of blanks gives no note.
    dgm.sdgm_note = TZQGoUtils::get_MemoLinesString(Memo_GmVaryText, hasText);
    Btn_UpChange->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    if (TZQGoTrsBeanInterface* bean = m_main.get_GoTrsBean())
        bean->dts_GOAppBOCMngScmDgm(get_RoomNum(), dgm);
}

void TFrameBocRoom::extRm_BocPause() {
    if (TZQGoTrsBeanInterface* bean = m_main.get_GoTrsBean())
        bean->dts_GOAppBOCMngMtExtRm(Relat_RMId, get_RoomNum());
    exit_Room();
}

void TFrameBocRoom::extRm_BocOver() {
    if (TZQGoTrsBeanInterface* bean = m_main.get_GoTrsBean())
        bean->dts_GOAppBOCMngDelExtRm(Relat_RMId, get_RoomNum());
    exit_Room();
}

void TFrameBocRoom::exit_Room() {
    leave_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}
