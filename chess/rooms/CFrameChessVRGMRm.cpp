/*
 * Runs the room in which an operator enters a relayed game of either chess kind. A move made on
 * the board comes through OnMoveEntered to dts_NSdGoStone, which hands it to the bean with both
 * clocks; the room's buttons reach their requests through the table in connect_Buttons. Replies
 * arrive as overrides and mostly pass straight to inherited answer methods. Ope_Core holds the
 * stage, the rules and the clocks, Mng_VirGm the position, and the edits the operator's text. The
 * widgets must be built before the board, and the board must stand before a clock is shown.
 */
#include "chess/rooms/CFrameChessVRGMRm.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessRoomMaker.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQRelayOperatorWidgets.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QColor>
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

// What differs between the two games' operator rooms beyond the bean's traits.
template <TZQChessKind Kind> struct ChessVRGmRoomKind;
// The caption and the group title are pointers to dictionary members, not texts, so they can be
// constexpr and are read from m_main.LANG_DIC at the moment of use. A further game would need a
// specialization with the same four names.
template <> struct ChessVRGmRoomKind<TZQChessKind::International> {
    static constexpr QString TZQGOLangDic::*Title = &TZQGOLangDic::ROOM_ICFMTVRGM;
    static constexpr QString TZQGOLangDic::*FirstGroup = &TZQGOLangDic::VRGM_WTBSINFO;
    static TZQChessTrsBean<TZQChessKind::International>* bean(TMainForm& m) {
        // The cast gives null when the main window's bean is not of this concrete type, which is
        // why the senders test bean() first.
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(&m.get_IChsTrsBean());
    }
    static void set_FirstPlayer(TZQICQiPu& record, const QString& name, const QString& level) {
        record.game_white = name;
        record.game_whitelevel = level;
    }
};
template <> struct ChessVRGmRoomKind<TZQChessKind::Chinese> {
    static constexpr QString TZQGOLangDic::*Title = &TZQGOLangDic::ROOM_CCFMTVRGM;
    static constexpr QString TZQGOLangDic::*FirstGroup = &TZQGOLangDic::VRGM_RDBSINFO;
    static TZQChessTrsBean<TZQChessKind::Chinese>* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>*>(&m.get_CChsTrsBean());
    }
    static void set_FirstPlayer(TZQCCQiPu& record, const QString& name, const QString& level) {
        // The first side's record fields are named red here and white in the other game. Black's
        // fields have one name in both, so Btn_StudyClick sets those directly.
        record.game_red = name;
        record.game_redlevel = level;
    }
};

// The main time limit arrives in seconds and is edited in minutes; the other limits are shown
// unconverted.
constexpr int ChessVRGmSecondsPerMinute = 60;
const QColor ChessVRGmGroupText(128, 0, 0);
const QColor ChessVRGmGroupLabel(221, 221, 221);

using RW = TZQRelayOperatorWidgets;

} // namespace

// The order of the steps matters: NowMs must be callable before a clock starts, the board needs
// Panel_LeftBase from build_Layout, and connect_Buttons and set_Skins use the widgets already
// made. set_ButtonOpe comes last and shows the states Ope_Core begins with; called from here, it
// resolves to this class's override.
template <TZQChessKind Kind>
TFrameChessVRGMRm<Kind>::TFrameChessVRGMRm(TMainForm& main)
    : TZQRelayOperatorFrame(main, int(Kind), Ope::KindRules{Ope::SecondSide, true}) {
    // QElapsedTimer::elapsed() has no defined result before start(), so the timer starts before
    // NowMs can read it.
    m_monotonic.start();
    NowMs = [this] { return m_monotonic.elapsed(); };
    build_Layout();
    build_Menus();
    Mng_VirGm = std::make_unique<Mng>(Panel_LeftBase, main.RES_MIX);
    // The lambda captures a bare this: the room owns the board and frees it in its destructor, so
    // the callback does not outlive the room.
    Mng_VirGm->OnMoveEntered = [this](int sx, int sy, int dx, int dy, int bgchg) {
        dts_NSdGoStone(sx, sy, dx, dy, bgchg);
    };
    // Watching begins once the board exists, because overrides such as reset_GoImg go straight to
    // Mng_VirGm.
    watch_Panels(Panel_RightBase);
    connect_Buttons();
    set_Skins();
    // Fitted after set_Skins, since the fonts set there change the size the widgets ask for.
    RW::fit_RightColumn(Panel_RightBase, Memo_OtherInfo);
    set_ButtonOpe();
}

template <TZQChessKind Kind> TFrameChessVRGMRm<Kind>::~TFrameChessVRGMRm() {
    // The reverse of the constructor: the watch ends while the board still exists, so no panel
    // event is handled after the board is gone.
    unwatch_Panels();
    // The board's layers live on the left panel: free them while it stands.
    Mng_VirGm.reset();
}

template <TZQChessKind Kind>
void TFrameChessVRGMRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessVRGMRm>(makers, main, Kind, RoomTypeRelayOperator);
}

template <TZQChessKind Kind>
typename TFrameChessVRGMRm<Kind>::Bean* TFrameChessVRGMRm<Kind>::bean() const {
    return ChessVRGmRoomKind<Kind>::bean(m_main);
}

// Layout

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::build_Layout() {
    const RW::Panels panels = RW::build_Panels(this, *m_main.LANG_DIC, "Panel_RightBase");
    Panel_LeftBase = panels.left;
    Panel_RightBase = panels.right;
    Image_RightBag = panels.background;
    Btn_ShowCod = panels.showCod;
    QPalette dark = Panel_RightBase->palette();
    // The dark shade is the palette's own Shadow colour, not a fixed value, so it fits the palette
    // in force when the room is built.
    dark.setColor(QPalette::Window, dark.color(QPalette::Shadow));
    Panel_RightBase->setPalette(dark);
    // C++ does not fix the order in which these three builders run, as they are arguments of one
    // call. None of them may rely on a widget that another one makes.
    RW::stack_RightColumn(Panel_RightBase, build_InfoGroup(Panel_RightBase),
                          build_OperationGroup(Panel_RightBase), build_BottomRow(Panel_RightBase));
}

template <TZQChessKind Kind> QWidget* TFrameChessVRGMRm<Kind>::build_InfoGroup(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SShp_GmInfoHint = RW::relay_Group(host, "SShp_GmInfoHint", d.VRGM_INFOHINT);
    auto* grid = new QGridLayout(SShp_GmInfoHint);
    Edit_GMName = RW::relay_Edit(SShp_GmInfoHint, "Edit_GMName");
    const QString zero = QStringLiteral("0");
    // The four limits start as the text "0", so an untouched form still holds a number in each;
    // the name edits start without a text.
    Edit_LmtTime = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtTime", zero);
    Edit_LmtStpTM = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtStpTM", zero);
    Edit_LmtSec = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtSec", zero);
    Edit_SecCt = RW::relay_Edit(SShp_GmInfoHint, "Edit_SecCt", zero);
    RW::add_GameFields(grid, SShp_GmInfoHint, d, Edit_GMName,
                       {{d.VRGM_LMTTIME, Edit_LmtTime},
                        {d.VRGM_STPLMT, Edit_LmtStpTM},
                        {d.VRGM_LMTSEC, Edit_LmtSec},
                        {d.VRGM_LMTSECCT, Edit_SecCt}});
    // Black's group goes in row 3 and the first side's in row 4, each across the grid's four
    // columns.
    grid->addWidget(build_PlayerGroup(SShp_GmInfoHint, false), 3, 0, 1, 4);
    grid->addWidget(build_PlayerGroup(SShp_GmInfoHint, true), 4, 0, 1, 4);
    QLabel* other = RW::add_GameFooter(
        grid, SShp_GmInfoHint, d,
        {Memo_OtherInfo, Btn_SureGmInfo, Btn_GmStart, Btn_UpGmInfo, Btn_GmOver});
    RW::set_LabelColour(other, ChessVRGmGroupText);
    return SShp_GmInfoHint;
}

template <TZQChessKind Kind>
QWidget* TFrameChessVRGMRm<Kind>::build_PlayerGroup(QWidget* host, bool first) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // A reference to the member pointer, so the assignment below fills SShp_WTInfo or SShp_BKInfo
    // itself. set_Skins later reads both members.
    QGroupBox*& box = first ? SShp_WTInfo : SShp_BKInfo;
    box = first ? RW::relay_PlayerGroup(host, d, "SShp_WTInfo",
                                        d.*ChessVRGmRoomKind<Kind>::FirstGroup,
                                        {{"Edit_WTName", "Edit_WTFace", "Edit_WTLevel"},
                                         Edit_WTName, Edit_WTFace, Edit_WTLevel})
                : RW::relay_PlayerGroup(host, d, "SShp_BKInfo", d.VRGM_BKBSINFO,
                                        {{"Edit_BkName", "Edit_BKFace", "Edit_BKLevel"},
                                         Edit_BkName, Edit_BKFace, Edit_BKLevel});
    return box;
}

template <TZQChessKind Kind>
QWidget* TFrameChessVRGMRm<Kind>::build_OperationGroup(QWidget* host) {
    // Must come first: the clock labels captioned below and the group returned are members that
    // this builder does not create itself.
    build_ClockGroup(host, true);
    // The clocks show only for a running game; until then their design captions.
    for (TSShapeLabel* mainTime : {SShp_WTMTTime, SShp_BKMTTime})
        mainTime->set_Caption(QStringLiteral("00:00:00"));
    for (TSShapeLabel* periods : {SShp_WTSecCT, SShp_BKSecCT})
        periods->set_Caption(QStringLiteral("0"));
    return SShp_GmOpeHint;
}

template <TZQChessKind Kind> QWidget* TFrameChessVRGMRm<Kind>::build_BottomRow(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_RightBotm = new QWidget(host);
    Panel_RightBotm->setObjectName(QStringLiteral("Panel_RightBotm"));
    auto* layout = new QHBoxLayout(Panel_RightBotm);
    layout->setContentsMargins(0, 0, 0, 0);
    Btn_ExitRoom = RW::relay_Button(Panel_RightBotm, "Btn_ExitRoom", d.CAP_EXITROOM);
    Btn_Study = RW::relay_Button(Panel_RightBotm, "Btn_Study", d.VRGM_QPSTUDY);
    Btn_UpQP = RW::relay_Button(Panel_RightBotm, "Btn_UpQP", d.VRGM_UPLDQP);
    // These calls set the places from left to right: upload, study, exit. The order of creation
    // above does not.
    layout->addWidget(Btn_UpQP);
    layout->addWidget(Btn_Study);
    layout->addWidget(Btn_ExitRoom);
    return Panel_RightBotm;
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::connect_Buttons() {
    using Room = TFrameChessVRGMRm<Kind>;
    // Some of these methods, such as dts_NsdGmStart, are inherited; a pointer to a base's method
    // converts to a pointer to Room's method, so they fit the same table. Btn_ExitRoom and
    // Btn_EditTime have no entry here.
    const std::pair<TZQImgGdiBitBtn*, void (Room::*)()> clicks[] = {
        {Btn_SureGmInfo, &Room::dotrs_NSdGmInfo}, {Btn_GmStart, &Room::dts_NsdGmStart},
        {Btn_UpGmInfo, &Room::dts_UpGmMidInfo},   {Btn_GmOver, &Room::dts_NsdGmOver},
        {Btn_UpQP, &Room::dts_NsdSvSaveQP},       {Btn_AuZtn, &Room::dts_NsdAuthBocUser},
        {Btn_Regret, &Room::dts_GoRegretOne},     {Btn_Study, &Room::Btn_StudyClick},
    };
    // The method pointer is copied into the lambda because the table is local and is gone when
    // this method returns, while OnClick stays. A reference to click would dangle.
    for (const auto& click : clicks)
        click.first->OnClick = [this, run = click.second](TZQImgGdiBitBtn*) { (this->*run)(); };
    // Kept out of the table because its target is a method of the board, not of the room.
    Btn_ShowCod->OnClick = [this](TZQImgGdiBitBtn*) { Mng_VirGm->to_PaintBoardCod(); };
    connect_MenuButtons();
}

template <TZQChessKind Kind> bool TFrameChessVRGMRm<Kind>::is_PanelResize() const {
    return Mng_VirGm->is_LayoutPending();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::set_Skins() {
    for (QGroupBox* group : {SShp_GmInfoHint, SShp_GmOpeHint, SShp_BKInfo, SShp_WTInfo})
        RW::set_GroupColours(group, ChessVRGmGroupLabel, ChessVRGmGroupText);
    for (TSShapeLabel* clock : {SShp_WTMTTime, SShp_WTSecCT, SShp_BKMTTime, SShp_BKSecCT})
        clock->set_OutBrush(QBrush(QColor(128, 128, 128)));
    // The colours above are set even without the resource set; the fonts and common skins below
    // are then skipped.
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    const QFont normal = get_NormalFont();
    const QFont big = get_BigFont();
    Panel_RightBase->setFont(normal);
    set_CommonSkins(res, normal, big);
    SShp_GmInfoHint->setFont(big);
    // Both player groups are children of SShp_GmInfoHint and would inherit its big font in Qt, so
    // the normal font is given to them explicitly.
    for (QGroupBox* player : {SShp_BKInfo, SShp_WTInfo})
        player->setFont(normal);
}

// The room-frame base

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    // The resource set passed in is not used: the board was given main.RES_MIX when it was built,
    // and here it is just asked to lay itself out again.
    Mng_VirGm->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::set_StoneSoundAffect(bool issd) {
    Mng_VirGm->set_StoneSoundAffect(issd);
}

template <TZQChessKind Kind> QString TFrameChessVRGMRm<Kind>::get_FrameTitleInfo() {
    // Black stands before "VS" and the first side after it. With game "Cup", black "A" and first
    // side "B" the text after the caption is "Cup   A VS B". It reads the edits, so it shows text
    // typed but not yet sent.
    return m_main.LANG_DIC->*ChessVRGmRoomKind<Kind>::Title + QStringLiteral("    ") +
           Edit_GMName->text() + QStringLiteral("   ") + Edit_BkName->text() +
           QStringLiteral(" VS ") + Edit_WTName->text();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    // The board keeps its own copy of the number, so both must change together; the requests below
    // take theirs from get_RoomNum().
    Mng_VirGm->Room_ID = roomnum;
}

// Stage and buttons

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::set_ButtonOpe() {
    // Chess has no pass and no move numbers.
    TZQImgGdiBitBtn* const buttons[Ope::ButtonCount] = {
        Btn_SureGmInfo, Btn_GmStart, Btn_UpGmInfo, Btn_GmOver, Btn_EditTime, Btn_Regret,
        nullptr,        Btn_UpQP,    nullptr,      Btn_Study,  Btn_AuZtn};
    // A button's place in the array selects its state, so the array must keep the core's order.
    // The two null places stand for the pass and move number buttons and must stay, or the later
    // buttons would take the wrong states.
    RW::apply_ButtonStates(buttons, Ope_Core.set_ButtonOpe());
    RW::set_ExitMenu(Ope_Core, Mnu_ExtMtnRm, Mnu_ExtDelRm);
}

// Requests

template <TZQChessKind Kind>
TZQRelayGameOperator::InfoInput TFrameChessVRGMRm<Kind>::get_InfoInput() const {
    // The limits go in as strings, so the compiler cannot catch a swap. The order here is main
    // time, seconds, periods, step limit, while the request in dotrs_NSdGmInfo and the fields on
    // the form put the step limit second.
    return {Edit_GMName->text(),
            {Edit_WTName->text(), Edit_WTFace->text(), Edit_WTLevel->text()},
            {Edit_BkName->text(), Edit_BKFace->text(), Edit_BKLevel->text()},
            Edit_LmtTime->text(),
            Edit_LmtSec->text(),
            Edit_SecCt->text(),
            Edit_LmtStpTM->text()};
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dotrs_NSdGmInfo() {
    // The core checks the text as typed and returns the parsed numbers. On an error the message is
    // shown and nothing is sent or stored.
    const Ope::InfoCheck check = Ope_Core.check_GmInfo(get_InfoInput());
    if (!check.ok()) {
        platform::MessageBox::show(check.error);
        return;
    }
    Bean* b = bean();
    // Without a bean the method ends before set_SentRules, so the core's rules and the stored
    // names do not claim a request that was not made.
    if (!b)
        return;
    const QString whiteName = Edit_WTName->text().trimmed();
    const QString blackName = Edit_BkName->text().trimmed();
    const Ope::InfoValues& v = check.values;
    b->dts_CCAppUPVRGmInfo(get_RoomNum(), whiteName, Edit_WTFace->text().trimmed(),
                           Edit_WTLevel->text().trimmed(), blackName,
                           Edit_BKFace->text().trimmed(), Edit_BKLevel->text().trimmed(),
                           Edit_GMName->text().trimmed(), v.mainSeconds, v.stepLimit,
                           v.byoSeconds, v.periods, get_MemoText());
    // The rules and names are stored at sending, without waiting for the answer, which comes later
    // through dotrs_NRvGmInfo. Btn_StudyClick uses these stored names.
    Ope_Core.set_SentRules(v);
    UserNm_WT = whiteName;
    UserNm_BK = blackName;
    // Shown last, so that the state is complete if the box keeps the user waiting.
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_GmStart() {
    if (Bean* b = bean())
        b->dts_CCAppVRGmStart(get_RoomNum());
}

template <TZQChessKind Kind>
void TFrameChessVRGMRm<Kind>::dts_NSdGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    // The timer stops before the clocks are read, so no tick changes them while the move is being
    // sent. resume_Clock at the end is the counterpart and must stay on every path out of this
    // method.
    Timer_Gm.stop();
    const Ope::Clock& first = Ope_Core.get_Clock(Ope::FirstSide);
    const Ope::Clock& black = Ope_Core.get_Clock(Ope::SecondSide);
    if (Bean* b = bean())
        b->dts_CCAppVRGmGoSt(get_RoomNum(), srcx, srcy, dstx, dsty, bgchg, first.mainTime,
                             first.periods, black.mainTime, black.periods);
    // The board already holds the move, so the display now treats the other side as the one to
    // move. This and the resume happen even when there was no bean to send to.
    show_Clocks();
    resume_Clock();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dts_GoRegretOne() {
    // The board goes back first, and a refusal, as with no move to take back, ends the method. The
    // request is then not sent, so the server is not told of a step that the board did not take.
    if (!Mng_VirGm->goBack_OneStep())
        return;
    if (Bean* b = bean())
        b->dts_CCAppVRGmPst(get_RoomNum());
    // Taking a move back changes the side to move, which get_ClockShow depends on.
    show_Clocks();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_MidInfo(const QString& memo) {
    // The board's current index goes along with the memo, tying the text to the move at which it
    // was written.
    if (Bean* b = bean())
        b->dts_CCAppVRGmMidInfo(get_RoomNum(), Mng_VirGm->get_NowStoneIndex(), memo);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_GmOver(const QString& memo) {
    if (Bean* b = bean())
        b->dts_CCAppVRGmOver(get_RoomNum(), memo, QString());
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_SaveQP() {
    if (Bean* b = bean())
        b->dts_CCAppVRGmSvQP(get_RoomNum());
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_AuthBocUser(const QString& usid) {
    if (Bean* b = bean())
        b->dts_CCAppVRGmAuzhBocUsid(get_RoomNum(), usid);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_KeepRoom() {
    if (Bean* b = bean())
        b->dts_CCAppVRGmExtRmMtRm(get_RoomNum());
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::send_DeleteRoom() {
    if (Bean* b = bean())
        b->dts_CCAppVRGmExtRmDelRm(get_RoomNum());
}

// Answers

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dotrs_NRvGmInfo(bool isok) {
    answer_GmInfo(isok);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dts_NRvGmStart(bool isok) {
    answer_GmStart(isok);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dts_NRvGmOver(bool isok) {
    answer_GmOver(isok);
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::start_Board() {
    Mng_VirGm->set_GmStart();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::end_Board() {
    Mng_VirGm->set_GmOver();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::dts_NRvSvSaveQP(bool isok) {
    answer_SaveQP(isok);
}

template <TZQChessKind Kind>
void TFrameChessVRGMRm<Kind>::dts_NRvAuthBocUser(bool isok, const QString& bcusid) {
    // Enabled again whatever the answer, so that after a refusal another id can be entered. The
    // stored AuthBoc_UserID changes on success alone.
    Edit_BCUserID->setEnabled(true);
    // The answer carries no flag: the server's id holds, an empty one included.
    if (isok)
        Ope_Core.AuthBoc_UserID = bcusid;
    show_Answer(isok);
}

// Re-entry

template <TZQChessKind Kind>
void TFrameChessVRGMRm<Kind>::ini_VRGmInfo(
    const QString& rdname, const QString& rdfcid, const QString& rdlevel, const QString& bkname,
    const QString& bkfcid, const QString& bklevel, const QString& gmname, int lmtm, int lmstptm,
    int lmsec, int secct, const QString& gmotherinfo, int gmstmod, bool qpsvd,
    const QString& gmresult, const QString& aubocusid, int rdtm, int rdsct, int bktm, int bksct,
    const QList<Move>& strec) {
    Edit_GMName->setText(gmname);
    Edit_WTName->setText(rdname);
    Edit_WTFace->setText(rdfcid);
    Edit_WTLevel->setText(rdlevel);
    Edit_BkName->setText(bkname);
    Edit_BKFace->setText(bkfcid);
    Edit_BKLevel->setText(bklevel);
    UserNm_WT = rdname;
    UserNm_BK = bkname;
    // Judged from the server's values. When something is missing, the button keeps its first
    // caption, since there is no complete information to edit yet.
    Ope_Core.Is_SDGMInfo =
        Ope::is_InfoComplete(gmname, {rdname, rdfcid, rdlevel}, {bkname, bkfcid, bklevel});
    if (Ope_Core.Is_SDGMInfo)
        Btn_SureGmInfo->set_Caption(m_main.LANG_DIC->VRGM_EDITGMINFO);
    // Integer division gives whole minutes: 5400 seconds show as 90, and 5430 show as 90 too. The
    // exact seconds go into rules below, so the clock does not depend on the rounded text.
    Edit_LmtTime->setText(QString::number(lmtm / ChessVRGmSecondsPerMinute));
    Edit_LmtStpTM->setText(QString::number(lmstptm));
    Edit_LmtSec->setText(QString::number(lmsec));
    Edit_SecCt->setText(QString::number(secct));
    TZQGoUtils::put_StringsToMemo(gmotherinfo + TZQGoUtils::get_FileNewLineStr() + gmresult,
                                  Memo_OtherInfo);
    Ope::InfoValues rules;
    rules.mainSeconds = lmtm;
    rules.byoSeconds = lmsec;
    rules.periods = secct;
    rules.stepLimit = lmstptm;
    // The first side's time and periods come before black's; all four are int, so a swap would
    // still compile.
    Ope_Core.ini_ReEntry(gmstmod, qpsvd, aubocusid, rules, rdtm, rdsct, bktm, bksct);
    Edit_BCUserID->setText(aubocusid);
    // Follows ini_ReEntry, because the button states are worked out from the stage that call
    // restores.
    set_ButtonOpe();
    // For a game not yet started strec is ignored and the board stays as the constructor left it.
    if (Ope_Core.GM_Mode != Ope::ModeNotStarted)
        start_ReplayedGame(strec);
}

template <TZQChessKind Kind>
void TFrameChessVRGMRm<Kind>::start_ReplayedGame(const QList<Move>& strec) {
    // The moves must be on the board before the game resumes: show_Clocks and Timer_GmTimer ask
    // the board whose turn it is.
    Mng_VirGm->set_MngIniInfo(true, strec);
    resume_ReplayedGame();
}

// Clock

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::show_Clocks() {
    // Asked once and passed for both sides, so the two displays agree on who is to move.
    const bool firstToMove = Mng_VirGm->is_FirstStTurn();
    RW::show_RelayClock(SShp_WTMTTime, SShp_WTSecCT,
                    Ope_Core.get_ClockShow(Ope::FirstSide, firstToMove));
    RW::show_RelayClock(SShp_BKMTTime, SShp_BKSecCT,
                    Ope_Core.get_ClockShow(Ope::SecondSide, firstToMove));
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::start_Clock() {
    // The starting moment is noted before the timer runs, so the first tick measures from here.
    // Both this and Timer_GmTimer read NowMs, which keeps the moments on one time base.
    Ope_Core.start_Counting(NowMs());
    Timer_Gm.start();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::Timer_GmTimer() {
    // The elapsed time is taken from the monotonic clock, not counted in ticks, so a late tick
    // loses nothing. It is charged to the side to move before the display is refreshed.
    Ope_Core.opt_GmTimeElapsed(NowMs(), Mng_VirGm->is_FirstStTurn());
    show_Clocks();
}

template <TZQChessKind Kind> void TFrameChessVRGMRm<Kind>::Btn_StudyClick() {
    typename Mng::QiPu record;
    record.initial_sgf();
    // The names are those last sent or received on re-entry, while the levels and the game name
    // come from the edits as they stand now.
    ChessVRGmRoomKind<Kind>::set_FirstPlayer(record, UserNm_WT, Edit_WTLevel->text());
    record.game_black = UserNm_BK;
    record.game_blacklevel = Edit_BKLevel->text();
    record.game_name = Edit_GMName->text();
    const QList<Move> moves = Mng_VirGm->get_MoveList();
    // The record receives the address of the local list, so moves must stay alive until
    // get_SaveQiPuString has run.
    record.set_StepList(&moves);
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    const QString text = record.get_SaveQiPuString();
    // The text is captured by value, as the callback may run after the local record is gone. Its
    // result is whatever the dialog reports on reading the text.
    opening.fill = [text](TZQChessStudyDialogInterface& dialog) { return dialog.ini_QUInfo(text); };
    // A study dialog already open and shown is left as it is.
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

// The member definitions are in this source file and the header declares these two instantiations
// extern, so another game needs a line here as well as its ChessVRGmRoomKind.
template class TFrameChessVRGMRm<TZQChessKind::Chinese>;
template class TFrameChessVRGMRm<TZQChessKind::International>;
