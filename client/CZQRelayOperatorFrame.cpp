/*
 * Drives the operator's side of a relayed game room: it builds the clock group and the menus,
 * sends requests through virtual calls that a derived room supplies, and applies the answers to
 * the operator core before the controls are refreshed. A start, end, save or game-info change
 * takes effect in Ope_Core when its answer method is called with isok true, not when the request
 * is sent. Timer_Gm, OPTM_AutoGo and GM_Mode together decide whether the clocks run. The widgets
 * are plain member pointers, so whatever builds them must run before the methods that use them.
 */
#include "client/CZQRelayOperatorFrame.h"

#include "client/CMainForm.h"
#include "client/CZQRelayOperatorWidgets.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QFont>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

// In milliseconds, so Timer_Gm ticks once a second while it runs.
constexpr int RelayOperatorClockInterval = 1000;

} // namespace

using RelayWidgets = TZQRelayOperatorWidgets;

// LANG_DIC is dereferenced for the core here, so the main window must have its dictionary before a
// room is built.
TZQRelayOperatorFrame::TZQRelayOperatorFrame(TMainForm& main, int chessType,
                                             Ope::KindRules rules)
    : m_main(main), Ope_Core(chessType, *main.LANG_DIC, rules) {
    Timer_Gm.setInterval(RelayOperatorClockInterval);
    // The tick goes to the derived room's Timer_GmTimer. The timer is wired here but not started,
    // so that pure virtual is not reached before the derived object exists.
    connect(&Timer_Gm, &QTimer::timeout, this, [this] { Timer_GmTimer(); });
}

void TZQRelayOperatorFrame::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

// Call this once Panel_LeftBase and Btn_ShowCod exist and the left panel has its other children:
// raise() lifts the button above the siblings present now, and a sibling created later would lie
// over it. The right panel is kept so that eventFilter can recognise it.
void TZQRelayOperatorFrame::watch_Panels(QWidget* rightPanel) {
    m_rightPanel = rightPanel;
    Btn_ShowCod->raise();
    Panel_LeftBase->installEventFilter(this);
    m_rightPanel->installEventFilter(this);
}

// Undoes watch_Panels and also stops the clock. m_rightPanel is dereferenced, so watch_Panels must
// have run before.
void TZQRelayOperatorFrame::unwatch_Panels() {
    Timer_Gm.stop();
    Panel_LeftBase->removeEventFilter(this);
    m_rightPanel->removeEventFilter(this);
}

bool TZQRelayOperatorFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rightPanel && event->type() == QEvent::Resize)
        RelayWidgets::draw_RightBackground(m_main, Image_RightBag, m_rightPanel);
    if (watched == Panel_LeftBase && event->type() == QEvent::Resize)
        RelayWidgets::place_ShowCod(Panel_LeftBase, Btn_ShowCod);
    // A resize is not swallowed: it goes on to the base class, so the panels still handle it
    // themselves.
    return TZQSoloRoomFrame::eventFilter(watched, event);
}

QGridLayout* TZQRelayOperatorFrame::build_ClockGroup(QWidget* host, bool whiteOnLeft) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SShp_GmOpeHint = RelayWidgets::relay_Group(host, "SShp_GmOpeHint", d.VRGM_GMOPEHINT);
    auto* grid = new QGridLayout(SShp_GmOpeHint);
    QWidget* group = SShp_GmOpeHint;
    // The members are references to the frame's own pointers, so assigning through a Side fills
    // Label_BKUserName and the others directly. Colour stays tied to its widgets, and only the
    // place in the grid changes.
    struct Side {
        QLabel*& name;
        TSShapeLabel*& mainTime;
        TSShapeLabel*& periods;
        const char* names[3];
    };
    const Side black{Label_BKUserName, SShp_BKMTTime, SShp_BKSecCT,
                     {"Label_BKUserName", "SShp_BKMTTime", "SShp_BKSecCT"}};
    const Side white{Label_WTUserName, SShp_WTMTTime, SShp_WTSecCT,
                     {"Label_WTUserName", "SShp_WTMTTime", "SShp_WTSecCT"}};
    // With whiteOnLeft true, left.name fills Label_WTUserName in column 0 and right.name fills
    // Label_BKUserName in column 2. Code that later uses the BK and WT members need not know which
    // side is where.
    const Side& left = whiteOnLeft ? white : black;
    const Side& right = whiteOnLeft ? black : white;
    left.name = RelayWidgets::relay_Label(group, {}, left.names[0]);
    right.name = RelayWidgets::relay_Label(group, {}, right.names[0]);
    right.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {left.name, right.name})
        RelayWidgets::set_LabelColour(label, Qt::blue);
    for (const Side* side : {&left, &right}) {
        side->mainTime = RelayWidgets::relay_Clock(group, side->names[1]);
        side->periods = RelayWidgets::relay_Clock(group, side->names[2]);
    }
    grid->addWidget(left.name, 0, 0);
    grid->addWidget(right.name, 0, 2);
    grid->addWidget(left.mainTime, 1, 0);
    grid->addWidget(RelayWidgets::relay_Label(group, d.VRGM_GMTIME), 1, 1, Qt::AlignCenter);
    grid->addWidget(right.mainTime, 1, 2);
    grid->addWidget(left.periods, 2, 0);
    grid->addWidget(RelayWidgets::relay_Label(group, d.VRGM_LMTSECCT), 2, 1, Qt::AlignCenter);
    grid->addWidget(right.periods, 2, 2);
    Btn_Regret = RelayWidgets::relay_Button(group, "Btn_Regret", d.CAP_REGRET);
    Btn_EditTime = RelayWidgets::relay_Button(group, "Btn_EditTime", d.VRGM_NWTIMEOPE);
    grid->addWidget(Btn_Regret, 3, 0);
    grid->addWidget(Btn_EditTime, 3, 2);
    grid->addWidget(RelayWidgets::relay_Label(group, d.VRGM_CPAZUSID), 4, 0);
    Edit_BCUserID = RelayWidgets::relay_Edit(group, "Edit_BCUserID");
    grid->addWidget(Edit_BCUserID, 4, 1);
    Btn_AuZtn = RelayWidgets::relay_Button(group, "Btn_AuZtn", d.VRGM_CPAUZAN);
    grid->addWidget(Btn_AuZtn, 4, 2);
    // The grid is handed back so that the derived room can add cells of its own; the middle cell
    // of row 3 is still free.
    return grid;
}

// Covers buttons from every part of the room, including those not made by build_ClockGroup, so it
// belongs after all the controls have been built.
void TZQRelayOperatorFrame::set_CommonSkins(const TZQGoResourceMIX& res, const QFont& normal,
                                            const QFont& big) {
    for (TZQImgGdiBitBtn* button :
         {Btn_SureGmInfo, Btn_GmStart, Btn_Regret, Btn_GmOver, Btn_UpGmInfo, Btn_EditTime})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_AuZtn, normal, true, res);
    for (TZQImgGdiBitBtn* button : {Btn_UpQP, Btn_Study})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, big, true, res);
    // White over its own dark picture: the column under it is pale.
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_ExitRoom, big, false, res);
    RelayWidgets::set_ShowCodIcon(Btn_ShowCod, res);
    SShp_GmOpeHint->setFont(big);
    QFont bold = big;
    bold.setBold(true);
    for (TSShapeLabel* clock : {SShp_BKMTTime, SShp_BKSecCT, SShp_WTMTTime, SShp_WTSecCT})
        clock->set_Font(bold);
    for (QLabel* player : {Label_BKUserName, Label_WTUserName})
        player->setFont(bold);
}

QFont TZQRelayOperatorFrame::get_NormalFont() const {
    return m_main.SFT_NORM ? *m_main.SFT_NORM : font();
}

QFont TZQRelayOperatorFrame::get_BigFont() const {
    return m_main.SFT_BIG ? *m_main.SFT_BIG : font();
}

// The two build calls fill the action pointers by reference, so the connections have to come after
// them.
void TZQRelayOperatorFrame::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PMU_EditTime =
        RelayWidgets::build_TimeMenu(this, d, Mnu_PauseTime, Mnu_EditTime, Mnu_AuToCntn);
    PMU_ExtRm = RelayWidgets::build_ExitMenu(this, d, Mnu_ExtMtnRm, Mnu_ExtDelRm);
    connect(Mnu_PauseTime, &QAction::triggered, this, [this] { Mnu_PauseTimeClick(); });
    connect(Mnu_EditTime, &QAction::triggered, this, [this] { Mnu_EditTimeClick(); });
    connect(Mnu_AuToCntn, &QAction::triggered, this, [this] { Mnu_AuToCntnClick(); });
    connect(Mnu_ExtMtnRm, &QAction::triggered, this, [this] { dts_NsdExtRmMTSVRM(); });
    connect(Mnu_ExtDelRm, &QAction::triggered, this, [this] { dts_NsdExtRmDelSVRM(); });
}

// The handlers read the menu pointers at the click, so build_Menus may run before or after this,
// but must have run by the first click.
void TZQRelayOperatorFrame::connect_MenuButtons() {
    Btn_EditTime->OnClick = [this](TZQImgGdiBitBtn*) {
        RelayWidgets::popup_TimeMenu(PMU_EditTime, Btn_EditTime);
    };
    Btn_ExitRoom->OnClick = [this](TZQImgGdiBitBtn*) {
        // Refreshed at each opening, since what the core allows can change between two clicks.
        RelayWidgets::set_ExitMenu(Ope_Core, Mnu_ExtMtnRm, Mnu_ExtDelRm);
        RelayWidgets::popup_ExitMenu(PMU_ExtRm, Btn_ExitRoom);
    };
}

// The permission is tested again here, because the core can change while the menu is open. The
// request is sent before exit_Room closes the room.
void TZQRelayOperatorFrame::dts_NsdExtRmMTSVRM() {
    if (!Ope_Core.can_KeepRoom())
        return;
    send_KeepRoom();
    exit_Room();
}

void TZQRelayOperatorFrame::dts_NsdExtRmDelSVRM() {
    // The core is asked first, so no question appears when deletion is not allowed. A false from
    // ask_DeleteRoom can also mean that this frame is gone, hence the return without touching a
    // member.
    if (!Ope_Core.can_DeleteRoom() || !RelayWidgets::ask_DeleteRoom(m_main, this, Ope_Core))
        return;
    send_DeleteRoom();
    exit_Room();
}

void TZQRelayOperatorFrame::dts_NsdGmStart() {
    send_GmStart();
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TZQRelayOperatorFrame::dts_UpGmMidInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The sent notice here is a different dictionary entry from the one post_Answer withdraws.
    RelayWidgets::send_MemoRequest(get_MemoText(), d.MSG_CANTUPVRGMINFOBYEMPTY, d.MSG_UPVRGMNTWTSRV,
                                   [this](const QString& memo) { send_MidInfo(memo); });
}

void TZQRelayOperatorFrame::dts_NsdGmOver() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    RelayWidgets::send_MemoRequest(get_MemoText(), d.MSG_GMOVINFOEMPTY, d.MSG_UPVRGMWTSRV,
                                   [this](const QString& memo) { send_GmOver(memo); });
}

void TZQRelayOperatorFrame::dts_NsdSvSaveQP() {
    send_SaveQP();
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TZQRelayOperatorFrame::dts_NsdAuthBocUser() {
    RelayWidgets::send_AuthUser(*m_main.LANG_DIC, Edit_BCUserID,
                                [this](const QString& usid) { send_AuthBocUser(usid); });
}

// Both conditions are needed: the operator has not paused, and the game is running.
void TZQRelayOperatorFrame::resume_Clock() {
    if (Ope_Core.OPTM_AutoGo && Ope_Core.GM_Mode == Ope::ModeRunning)
        start_Clock();
}

// Clearing the flag makes the pause last: after a pause, editing the times ends in resume_Clock,
// which then leaves the timer stopped.
void TZQRelayOperatorFrame::Mnu_PauseTimeClick() {
    Timer_Gm.stop();
    Ope_Core.OPTM_AutoGo = false;
}

// The flag is set even when no game is running; the timer then stays stopped.
void TZQRelayOperatorFrame::Mnu_AuToCntnClick() {
    Ope_Core.OPTM_AutoGo = true;
    resume_Clock();
}

// The timer stops first so that no tick changes the clocks while the dialog is open. A cancelled
// dialog still returns true and the clock goes on; false means that the room is gone, so nothing
// of it may be used.
void TZQRelayOperatorFrame::Mnu_EditTimeClick() {
    Timer_Gm.stop();
    if (!RelayWidgets::edit_Clocks(m_main, this, Ope_Core))
        return;
    show_Clocks();
    resume_Clock();
}

void TZQRelayOperatorFrame::show_Answer(bool isok) {
    RelayWidgets::post_Answer(m_main, this, isok);
}

QString TZQRelayOperatorFrame::get_MemoText() const {
    return RelayWidgets::get_MemoText(Memo_OtherInfo);
}

void TZQRelayOperatorFrame::answer_GmInfo(bool isok) {
    if (isok) {
        Ope_Core.accept_GmInfo();
        // Once the server has taken the details, the same button is captioned for editing them.
        Btn_SureGmInfo->set_Caption(m_main.LANG_DIC->VRGM_EDITGMINFO);
        set_ButtonOpe();
        m_main.update_FormCaption();
    }
    show_Answer(isok);
}

// The core must accept the start before the board is touched. A refused one returns without a
// message, while a failed request changes nothing and is only reported.
void TZQRelayOperatorFrame::answer_GmStart(bool isok) {
    if (isok) {
        // A start for a game under way or over would clear its board.
        if (!Ope_Core.accept_GmStart())
            return;
        show_PlayerNames();
        set_ButtonOpe();
        start_Board();
        show_Clocks();
        start_Clock();
    }
    show_Answer(isok);
}

void TZQRelayOperatorFrame::answer_GmOver(bool isok) {
    if (isok) {
        // A second end for the same game stops here, so end_Board is not run again and no message
        // is shown.
        if (!Ope_Core.accept_GmOver())
            return;
        Timer_Gm.stop();
        end_Board();
        set_ButtonOpe();
    }
    show_Answer(isok);
}

void TZQRelayOperatorFrame::show_PlayerNames() {
    Label_BKUserName->setText(UserNm_BK);
    Label_WTUserName->setText(UserNm_WT);
}

// UserNm_BK and UserNm_WT must be filled in before this call, as the labels are set from them.
void TZQRelayOperatorFrame::resume_ReplayedGame() {
    show_PlayerNames();
    if (Ope_Core.GM_Mode != Ope::ModeRunning) {
        end_Board();
        return;
    }
    Ope_Core.show_GmTime();
    show_Clocks();
    // Set so that a later time edit resumes the clock through resume_Clock; the start below does
    // not consult the flag.
    Ope_Core.OPTM_AutoGo = true;
    start_Clock();
}

void TZQRelayOperatorFrame::answer_SaveQP(bool isok) {
    if (isok) {
        Ope_Core.accept_SaveQP();
        // A saved record disables its button against a second upload; a failure leaves the button
        // as it was.
        Btn_UpQP->setEnabled(false);
    }
    show_Answer(isok);
}
