/*
 * Runs the operator's side of a relayed Go game: it builds the input fields and buttons, sends
 * clicks and board moves to the bean as requests, and puts a stored game back on re-entry. Three
 * parts share the state: Ope_Core holds the stage, the rules sent and the clocks, VirGm_Mng holds
 * the stones and the side to move, and the base frame supplies the steps common to relay rooms and
 * reaches the Go side through overrides such as send_GmStart and start_Board. Requests leave
 * through get_GoTrsBean(), and their answers come back later in the dts_NRv methods with an isok
 * flag.
 */
#include "go/rooms/CFrameVitrualGMRoom.h"

#include "client/CMainForm.h"
#include "client/CZQRelayOperatorWidgets.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoSGFInfo.h"
#include "go/rooms/CZQGOVRGmMng.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

using Ope = TZQRelayGameOperator;

constexpr int RelayBoardLines = 19;

using RW = TZQRelayOperatorWidgets;

} // namespace

// The order of these calls matters. build_Layout creates Panel_LeftBase, which the board takes as
// its owner, and the buttons that connect_Buttons, set_Skins and set_ButtonOpe dereference. The
// board must also exist before OnStoneEntered can be set on it.
TFrameVitrualGMRoom::TFrameVitrualGMRoom(TMainForm& main)
    : TZQRelayOperatorFrame(main, ChessKindGo, Ope::KindRules{}) {
    build_Layout();
    build_Menus();
    VirGm_Mng = std::make_unique<TZQGOVRGmMng>(Panel_LeftBase, main.RES_MIX, RelayBoardLines);
    // By the time this runs the board has already placed the stone and flipped the turn, so the
    // room only has to send the move and refresh the clocks.
    VirGm_Mng->OnStoneEntered = [this](int x, int y, int stcol) { dts_NSdGoStone(x, y, stcol); };
    watch_Panels(Panel_Right);
    connect_Buttons();
    set_Skins();
    RW::fit_RightColumn(Panel_Right, Memo_OtherInfo);
    set_ButtonOpe();
}

TFrameVitrualGMRoom::~TFrameVitrualGMRoom() {
    // Done first, while the panels and the board are still alive.
    unwatch_Panels();
    // The board's layers live on the left panel: free them while it stands.
    VirGm_Mng.reset();
}

// Layout

void TFrameVitrualGMRoom::build_Layout() {
    const RW::Panels panels = RW::build_Panels(this, *m_main.LANG_DIC, "Panel_Right");
    Panel_LeftBase = panels.left;
    Panel_Right = panels.right;
    Image_RightBag = panels.background;
    Btn_ShowCod = panels.showCod;
    // The three groups are built as arguments of one call, and C++ leaves the order of their
    // evaluation open. No build method may therefore rely on a widget that another of them
    // creates.
    RW::stack_RightColumn(Panel_Right, build_InfoGroup(Panel_Right),
                          build_OperationGroup(Panel_Right), build_BottomRow(Panel_Right));
}

QWidget* TFrameVitrualGMRoom::build_InfoGroup(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SShp_GmInfoHint = new QGroupBox(d.VRGM_INFOHINT, host);
    SShp_GmInfoHint->setObjectName(QStringLiteral("SShp_GmInfoHint"));
    auto* grid = new QGridLayout(SShp_GmInfoHint);
    Edit_GMName = RW::relay_Edit(SShp_GmInfoHint, "Edit_GMName");
    // Main time is typed in minutes, while the bean and ini_VRGmInfo work in seconds: the preset
    // 480 means 480 * 60 = 28800 seconds. The field below it is already in seconds and is not
    // converted.
    Edit_LmtTime = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtTime", QStringLiteral("480"));
    Edit_LmtSec = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtSec", QStringLiteral("60"));
    Edit_SecCt = RW::relay_Edit(SShp_GmInfoHint, "Edit_SecCt", QStringLiteral("3"));
    Edit_BKYet = RW::relay_Edit(SShp_GmInfoHint, "Edit_BKYet", d.VRGM_GOBKYETDFT);
    RW::add_GameFields(grid, SShp_GmInfoHint, d, Edit_GMName,
                       {{d.VRGM_LMTTIME, Edit_LmtTime},
                        {d.VRGM_LMTSEC, Edit_LmtSec},
                        {d.VRGM_LMTSECCT, Edit_SecCt},
                        {d.VRGM_BKYETCT, Edit_BKYet}});
    // relay_PlayerGroup creates the three edits and hands them back through the member pointers
    // listed here, which are null until this call. The group takes row 3 across all four columns,
    // and white's group follows in row 4.
    grid->addWidget(RW::relay_PlayerGroup(SShp_GmInfoHint, d, "SShp_BKInfo", d.VRGM_BKBSINFO,
                                          {{"Edit_BKName", "Edit_BKFace", "Edit_BKLevel"},
                                           Edit_BKName, Edit_BKFace, Edit_BKLevel}),
                    3, 0, 1, 4);
    grid->addWidget(RW::relay_PlayerGroup(SShp_GmInfoHint, d, "SShp_WTInfo", d.VRGM_WTBSINFO,
                                          {{"Edit_WTName", "Edit_WTFace", "Edit_WTLevel"},
                                           Edit_WTName, Edit_WTFace, Edit_WTLevel}),
                    4, 0, 1, 4);
    // The footer likewise fills in the memo and the four request buttons, which connect_Buttons
    // and set_ButtonOpe use later.
    RW::add_GameFooter(grid, SShp_GmInfoHint, d,
                       {Memo_OtherInfo, Btn_SureGmInfo, Btn_GmStart, Btn_UpGmInfo, Btn_GmOver});
    return SShp_GmInfoHint;
}

QWidget* TFrameVitrualGMRoom::build_OperationGroup(QWidget* host) {
    // Has to come first, because it creates SShp_GmOpeHint, the parent of the pass button and the
    // widget returned.
    QGridLayout* grid = build_ClockGroup(host, false);
    Btn_PassOne = RW::relay_Button(SShp_GmOpeHint, "Btn_PassOne", m_main.LANG_DIC->CAP_PASSONE);
    grid->addWidget(Btn_PassOne, 3, 1);
    return SShp_GmOpeHint;
}

QWidget* TFrameVitrualGMRoom::build_BottomRow(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QWidget(host);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Btn_ExitRoom = RW::relay_Button(row, "Btn_ExitRoom", d.CAP_EXITROOM);
    Btn_ShowNum = RW::relay_Button(row, "Btn_ShowNum", d.CAP_SHOWNUM);
    Btn_Study = RW::relay_Button(row, "Btn_Study", d.VRGM_QPSTUDY);
    Btn_UpQP = RW::relay_Button(row, "Btn_UpQP", d.VRGM_UPLDQP);
    layout->addWidget(Btn_UpQP, 0, 0);
    layout->addWidget(Btn_ShowNum, 0, 1);
    layout->addWidget(Btn_Study, 1, 0);
    layout->addWidget(Btn_ExitRoom, 1, 1);
    return row;
}

void TFrameVitrualGMRoom::connect_Buttons() {
    // Each row ties a button to the method its click runs. Methods that this class does not
    // define, such as dts_NsdGmStart, are inherited; a pointer to a base member converts to a
    // pointer to a member of this class, so both kinds fit in one table.
    const std::pair<TZQImgGdiBitBtn*, void (TFrameVitrualGMRoom::*)()> clicks[] = {
        {Btn_SureGmInfo, &TFrameVitrualGMRoom::dts_NSdGmInfo},
        {Btn_GmStart, &TFrameVitrualGMRoom::dts_NsdGmStart},
        {Btn_UpGmInfo, &TFrameVitrualGMRoom::dts_UpGmMidInfo},
        {Btn_GmOver, &TFrameVitrualGMRoom::dts_NsdGmOver},
        {Btn_UpQP, &TFrameVitrualGMRoom::dts_NsdSvSaveQP},
        {Btn_AuZtn, &TFrameVitrualGMRoom::dts_NsdAuthBocUser},
        {Btn_Regret, &TFrameVitrualGMRoom::dts_GoRegretOne},
        {Btn_PassOne, &TFrameVitrualGMRoom::dts_GoPassOne},
        {Btn_Study, &TFrameVitrualGMRoom::Btn_StudyClick},
    };
    // Each closure takes its own copy of the member pointer, because the table is a local array
    // that is gone once this method returns, long before a click.
    for (const auto& [button, handler] : clicks)
        button->OnClick = [this, run = handler](TZQImgGdiBitBtn*) { (this->*run)(); };
    Btn_ShowCod->OnClick = [this](TZQImgGdiBitBtn*) { VirGm_Mng->draw_boardcod(); };
    // Move numbers can be switched only while a game runs; before the start and after set_GmOver
    // the click does nothing.
    Btn_ShowNum->OnClick = [this](TZQImgGdiBitBtn*) {
        if (VirGm_Mng->is_InGaming())
            VirGm_Mng->to_paintNum();
    };
    connect_MenuButtons();
}

void TFrameVitrualGMRoom::set_Skins() {
    // Without a resource set the buttons stay unskinned; everything below dereferences RES_MIX.
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    const QFont normal = get_NormalFont();
    const QFont big = get_BigFont();
    set_CommonSkins(res, normal, big);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_PassOne, normal, true, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_ShowNum, big, true, res);
    SShp_GmInfoHint->setFont(normal);
}

// The room-frame base

void TFrameVitrualGMRoom::reset_GoImg(TZQGoResourceMIX* resmix) {
    VirGm_Mng->reset_GoImg(resmix);
}

void TFrameVitrualGMRoom::set_StoneSoundAffect(bool issd) {
    VirGm_Mng->Is_SoundPlay = issd;
}

QString TFrameVitrualGMRoom::get_FrameTitleInfo() {
    // Reads the edit fields as they stand, not UserNm_BK and UserNm_WT, so text typed but not yet
    // sent already shows in the title. White comes first: with A as white and B as black it ends
    // in "A VS B".
    return m_main.LANG_DIC->ROOM_GOFMTVRGM + QStringLiteral("    ") + Edit_GMName->text() +
           QStringLiteral("   ") + Edit_WTName->text() + QStringLiteral(" VS ") +
           Edit_BKName->text();
}

void TFrameVitrualGMRoom::set_RoomNum(int roomnum) {
    // The board keeps a number of its own in Room_ID, so the frame and the board have to be
    // updated together.
    TZQGoFrameInterface::set_RoomNum(roomnum);
    VirGm_Mng->Room_ID = roomnum;
}

// Stage and buttons

void TFrameVitrualGMRoom::set_ButtonOpe() {
    // The position in this array is the button's index in the states that Ope_Core returns, so the
    // order must match the core's: two swapped entries would enable each other's button. The size
    // is fixed by Ope::ButtonCount, so an entry left out at the end would become a null pointer
    // and not a compile error.
    TZQImgGdiBitBtn* const buttons[Ope::ButtonCount] = {
        Btn_SureGmInfo, Btn_GmStart, Btn_UpGmInfo, Btn_GmOver, Btn_EditTime, Btn_Regret,
        Btn_PassOne,    Btn_UpQP,    Btn_ShowNum,  Btn_Study,  Btn_AuZtn};
    RW::apply_ButtonStates(buttons, Ope_Core.set_ButtonOpe());
    RW::set_ExitMenu(Ope_Core, Mnu_ExtMtnRm, Mnu_ExtDelRm);
}

// Requests

TZQRelayGameOperator::InfoInput TFrameVitrualGMRoom::get_InfoInput() const {
    // Hands over the raw, untrimmed text by position: game name, black's name, face and level, the
    // same for white, then main time, seconds and count. Reordering the fields of either side
    // would mix values up without a type error, since they are all strings.
    return {Edit_GMName->text(),
            {Edit_BKName->text(), Edit_BKFace->text(), Edit_BKLevel->text()},
            {Edit_WTName->text(), Edit_WTFace->text(), Edit_WTLevel->text()},
            Edit_LmtTime->text(),
            Edit_LmtSec->text(),
            Edit_SecCt->text()};
}

// Checks the fields, sends them and remembers what was sent. A failed check shows its message and
// returns before anything is sent or stored. The numbers come from the checked values, the texts
// are trimmed here, and the message at the end only says that the request is on its way; the
// result arrives in dts_NRvGmInfo.
void TFrameVitrualGMRoom::dts_NSdGmInfo() {
    const Ope::InfoCheck check = Ope_Core.check_GmInfo(get_InfoInput());
    if (!check.ok()) {
        platform::MessageBox::show(check.error);
        return;
    }
    const QString other = get_MemoText();
    const QString blackName = Edit_BKName->text().trimmed();
    const QString whiteName = Edit_WTName->text().trimmed();
    const Ope::InfoValues& v = check.values;
    m_main.get_GoTrsBean()->dts_GOAppUPVRGmInfo(
        get_RoomNum(), blackName, Edit_BKFace->text().trimmed(), Edit_BKLevel->text().trimmed(),
        whiteName, Edit_WTFace->text().trimmed(), Edit_WTLevel->text().trimmed(),
        Edit_GMName->text().trimmed(), v.mainSeconds, v.byoSeconds, v.periods,
        Edit_BKYet->text().trimmed(), other);
    // Rules and names are recorded at sending, before the server has answered. Btn_StudyClick
    // later takes the players' names from UserNm_BK and UserNm_WT.
    Ope_Core.set_SentRules(v);
    UserNm_BK = blackName;
    UserNm_WT = whiteName;
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::send_GmStart() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmStart(get_RoomNum());
}

// Reached through OnStoneEntered after the board took the stone, so stcol is the side that just
// moved while is_BlackStTurn() already names its opponent. The message carries main time and
// periods of both sides, black's first. The timer is halted for the sending and resumed for the
// side now to move.
void TFrameVitrualGMRoom::dts_NSdGoStone(int srcx, int srcy, int stcol) {
    Timer_Gm.stop();
    const Ope::Clock& black = Ope_Core.get_Clock(Ope::FirstSide);
    const Ope::Clock& white = Ope_Core.get_Clock(Ope::SecondSide);
    m_main.get_GoTrsBean()->dts_GOAppVRGmGoSt(get_RoomNum(), stcol, srcx, srcy, black.mainTime,
                                              black.periods, white.mainTime, white.periods);
    show_Clocks();
    resume_Clock();
}

void TFrameVitrualGMRoom::dts_GoRegretOne() {
    // A negative result means that no game runs or there is no move to take back; nothing is sent
    // then, so the server does not drop a move that the board still has. After a success the turn
    // has gone back, and the clocks are redrawn for it.
    if (VirGm_Mng->game_Regret() < 0)
        return;
    m_main.get_GoTrsBean()->dts_GOAppVRGmRegOne(get_RoomNum());
    show_Clocks();
}

// A pass does not go through OnStoneEntered, so the request is sent from here, without clock
// values. The board goes first because it flips the turn that show_Clocks reads.
void TFrameVitrualGMRoom::dts_GoPassOne() {
    VirGm_Mng->go_PassOne();
    m_main.get_GoTrsBean()->dts_GOAppVRGmPst(get_RoomNum());
    show_Clocks();
}

void TFrameVitrualGMRoom::send_MidInfo(const QString& memo) {
    // The memo goes out with the board's present stone index, which ties the text to the position
    // it was written for.
    m_main.get_GoTrsBean()->dts_GOAppVRGmMidInfo(get_RoomNum(), VirGm_Mng->get_NowStoneIndex(),
                                                 memo);
}

void TFrameVitrualGMRoom::send_GmOver(const QString& memo) {
    m_main.get_GoTrsBean()->dts_GOAppVRGmOver(get_RoomNum(), memo, QString());
}

void TFrameVitrualGMRoom::send_SaveQP() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmSvQP(get_RoomNum());
}

void TFrameVitrualGMRoom::send_AuthBocUser(const QString& usid) {
    m_main.get_GoTrsBean()->dts_GOAppVRGmAuzhBocUsid(get_RoomNum(), usid);
}

void TFrameVitrualGMRoom::send_KeepRoom() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmExtRmMtRm(get_RoomNum());
}

void TFrameVitrualGMRoom::send_DeleteRoom() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmExtRmDelRm(get_RoomNum());
}

// Answers

void TFrameVitrualGMRoom::dts_NRvGmInfo(bool isok) {
    answer_GmInfo(isok);
}

void TFrameVitrualGMRoom::dts_NRvGmStart(bool isok) {
    answer_GmStart(isok);
}

void TFrameVitrualGMRoom::dts_NRvGmOver(bool isok) {
    answer_GmOver(isok);
}

// The shared frame comes back to the Go board through this hook; set_GmStart empties the board and
// gives black the first turn.
void TFrameVitrualGMRoom::start_Board() {
    VirGm_Mng->set_GmStart();
}

// Only the mode changes. The stones stay, so the final position remains on the board and
// get_NowQPObj can still copy it.
void TFrameVitrualGMRoom::end_Board() {
    VirGm_Mng->set_GmOver();
}

void TFrameVitrualGMRoom::dts_NRvSvSaveQP(bool isok) {
    answer_SaveQP(isok);
}

void TFrameVitrualGMRoom::dts_NRvAuthBocUser(bool isok, const QString& usid) {
    // The field is unlocked on a refusal as well, so that another user can be entered. The core
    // takes over usid only when the answer is yes.
    Edit_BCUserID->setEnabled(true);
    if (isok)
        Ope_Core.AuthBoc_UserID = usid;
    show_Answer(isok);
}

// Re-entry

void TFrameVitrualGMRoom::ini_VRGmInfo(int, const QString& bkname, const QString& bkfcid,
                                       const QString& bklevel, const QString& wtname,
                                       const QString& wtfcid, const QString& wtlevel,
                                       const QString& gmname, int lmtm, int lmsec, int secct,
                                       const QString& bkyet, const QString& gmotherinfo,
                                       int gmstmod, bool qpsvd, const QString& gmresult,
                                       const QString& aubocusid, int bktm, int bksct, int wttm,
                                       int wtsct, const QList<TZQGoStone>& strec) {
    // Restores the room from what the server kept, in a fixed order: the fields, the core, the
    // buttons and last the board. The room id in the first parameter is not used.
    Edit_GMName->setText(gmname);
    Edit_BKName->setText(bkname);
    Edit_BKFace->setText(bkfcid);
    Edit_BKLevel->setText(bklevel);
    Edit_WTName->setText(wtname);
    Edit_WTFace->setText(wtfcid);
    Edit_WTLevel->setText(wtlevel);
    // Set directly, since no request has been sent in this session that would have stored the
    // names.
    UserNm_BK = bkname;
    UserNm_WT = wtname;
    // Stored information that is complete counts as already sent, so the button then offers an
    // edit instead of a first entry.
    Ope_Core.Is_SDGMInfo =
        Ope::is_InfoComplete(gmname, {bkname, bkfcid, bklevel}, {wtname, wtfcid, wtlevel});
    if (Ope_Core.Is_SDGMInfo)
        Btn_SureGmInfo->set_Caption(m_main.LANG_DIC->VRGM_EDITGMINFO);
    // The integer division drops odd seconds: 28800 shows as 480, and 5430 as 90. The core
    // receives the undivided lmtm below, so the rounding stays in the field.
    Edit_LmtTime->setText(QString::number(lmtm / 60));
    Edit_LmtSec->setText(QString::number(lmsec));
    Edit_SecCt->setText(QString::number(secct));
    Edit_BKYet->setText(bkyet);
    // The memo is put together from two stored texts, with the result on a new line after the game
    // information.
    TZQGoUtils::put_StringsToMemo(gmotherinfo + TZQGoUtils::get_FileNewLineStr() + gmresult,
                                  Memo_OtherInfo);
    // Must run before set_ButtonOpe and the check of GM_Mode, because both read the stage that it
    // restores.
    Ope_Core.ini_ReEntry(gmstmod, qpsvd, aubocusid, {lmtm, lmsec, secct}, bktm, bksct, wttm,
                         wtsct);
    Edit_BCUserID->setText(aubocusid);
    set_ButtonOpe();
    // Every stage but "not started" gets its moves back, a finished game included. Replaying an
    // unstarted game would switch the board to playing mode too early.
    if (Ope_Core.GM_Mode != Ope::ModeNotStarted)
        start_ReplayedGame(strec);
}

// The replay comes first: it derives the side to move from the last stone, and the clocks need
// that before they go on.
void TFrameVitrualGMRoom::start_ReplayedGame(const QList<TZQGoStone>& strec) {
    VirGm_Mng->ini_StonesInfo(strec);
    resume_ReplayedGame();
}

// Clock

void TFrameVitrualGMRoom::show_Clocks() {
    // Both calls get the same flag; the side index tells the core whose clock is asked for, and
    // the flag whether that side is the one to move.
    const bool blackToMove = VirGm_Mng->is_BlackStTurn();
    RW::show_RelayClock(SShp_BKMTTime, SShp_BKSecCT, Ope_Core.get_ClockShow(Ope::FirstSide, blackToMove));
    RW::show_RelayClock(SShp_WTMTTime, SShp_WTSecCT, Ope_Core.get_ClockShow(Ope::SecondSide, blackToMove));
}

void TFrameVitrualGMRoom::Timer_GmTimer() {
    // The tick is charged to the side whose turn the board shows, so a turn not flipped after a
    // move would run down the wrong clock.
    Ope_Core.opt_GmTimeChange(VirGm_Mng->is_BlackStTurn());
    show_Clocks();
}

void TFrameVitrualGMRoom::Btn_StudyClick() {
    // This is a fresh record built from the moves on the board, so the dialog does not work on the
    // board's own SGF_Info. The names are those last sent or restored, not what the fields hold
    // now.
    std::unique_ptr<TZQGoSGFInfo> record = VirGm_Mng->get_NowQPObj();
    record->game_black = UserNm_BK;
    record->game_white = UserNm_WT;
    TDialogGameLookOn::open_Held(m_main, get_RoomNum(), false, false,
                                 [&record](TDialogGameLookOn& dialog) {
                                     // The callback refers to the local record, so it is valid
                                     // only while open_Held is still running and must not be kept
                                     // for later.
                                     dialog.ini_StonesInfo(*record);
                                 });
}
