/*
 * Runs the commentator's room in a Go broadcast. The buttons drive the large board, which switches
 * between the live game, earlier moves and a study, and each study switch is followed by a refresh
 * of the buttons. A study is uploaded as a diagram with a note, and the upload controls stay
 * locked until a diagram comes back from the server. Leaving offers two ways, a pause or the end
 * of the broadcast, which differ in the message sent before the room closes.
 */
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
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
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

} // namespace

TFrameBocRoom::TFrameBocRoom(TMainForm& main)
    : TFrameGoBocRoom<TZQGoBocRoomReceiver>(main, RoomTypeBroadcast) {
    setObjectName(QStringLiteral("TFrameBocRoom"));
    // Makes the base show the game with 19 lines and no handicap, matching the fixed values used
    // when the boards are loaded below.
    Is_Force19 = true;
    build_Toolbar();
    build_ExitMenu();
    // The board comes after the panels and before the wiring, which dereferences it, and before
    // the first refresh, which reads its mode.
    Boc_BdMng = std::make_unique<TZQGoBocPSDMng>(Panel_LftTopBase, m_main.RES_MIX, BocRoomRoad);
    connect_Toolbar();
    refresh_OpeButtons();
}

// The estimate dialog is released before the board it reports on.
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
    build_CommentatorTools(*this, Panel_LBTlsBase, new TZQFlowLayout, Btn_ClrMark, "Btn_ClrMark");
    set_Toolbar(true);
}

void TFrameBocRoom::set_Toolbar(bool shown) {
    show_ToolPanel(Panel_LBTlsBase, shown);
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
    // The panel's current visibility decides, so each click turns it over.
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) {
        set_Toolbar(!Panel_LBTlsBase->isVisible());
    };
}

void TFrameBocRoom::build_ExitMenu() {
    build_CommentatorExit(*this, false, [this] { extRm_BocPause(); },
                          [this] { extRm_BocOver(); });
}

// A live or earlier position enables all steps, the jump and the study button. In a study the back
// steps, estimate and number buttons stay on, but forward steps, jump and a new study are off,
// while the study tools come on. With no game information all are off, and an unlisted mode leaves
// the buttons as they were.
void TFrameBocRoom::refresh_OpeButtons() {
    const int mode = Boc_BdMng->Now_Mod;
    const bool live = mode == GoModeBroadcastLive || mode == GoModeBroadcastEarlier;
    const bool study = mode == GoModeBroadcastStudy;
    if (!live && !study && mode != GoModeBroadcastNoInfo)
        return;
    const bool started = live || study;
    for (TZQImgGdiBitBtn* button :
         back_Steps() + QList<TZQImgGdiBitBtn*>{Btn_ROrbit, Btn_RShowNum, Btn_RStudy})
        button->setEnabled(started);
    for (TZQImgGdiBitBtn* button : forward_Steps() + QList<TZQImgGdiBitBtn*>{Btn_goJump, Btn_Study})
        button->setEnabled(live);
    enable_StudyTools(*this, Btn_ClrMark, study);
}

void TFrameBocRoom::add_UserMenuFacts(TZQUserMenuFacts& facts, const QString&) const {
    // The commentator keeps order in his room.
    facts.selfOwnsRoom = true;
    facts.selfComments = true;
    facts.befriendsBlocked = true;
}

void TFrameBocRoom::ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                   int gmnowstatus, const QList<TZQGoStone>& strec, int, int, int,
                                   int, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    gm_now_mode = gmnowstatus;
    Relat_RMId = rlyrmid;
    set_RoomNum(rmid);
    show_BocGmInfo(gminfo);
    // Status 1 means there is no position to load: the boards stay empty and the buttons keep the
    // state set by the constructor.
    if (gmnowstatus == 1)
        return;
    // Both boards get the same record with the fixed road and no handicap; the large one also
    // takes the game status.
    Boc_SmallBdMng->ini_StonesInfo(BocRoomRoad, 0, strec);
    Boc_BdMng->ini_StonesInfo(gmnowstatus, BocRoomRoad, 0, strec);
    for (const ZQMornaSmcDgm_Info& dgm : bcsdgmlist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    refresh_OpeButtons();
    m_main.update_FormCaption();
    // The pane's first page: the diagrams of the move the room was entered at.
    show_StepDgms(Boc_BdMng->St_Index, false);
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
    // Locked so that the same study is not sent twice and the note cannot change on the way. The
    // unlocking is done in rec_ScmDgmByBoc.
    Btn_UpChange->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    if (TZQGoTrsBeanInterface* bean = m_main.get_GoTrsBean())
        bean->dts_GOAppBOCMngScmDgm(get_RoomNum(), dgm);
}

// The message goes out before the room closes, while its number is still at hand. Without a bean
// the room closes all the same.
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

// Sends nothing itself, so a way out that the server must hear of has to send its message first.
void TFrameBocRoom::exit_Room() {
    leave_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}
