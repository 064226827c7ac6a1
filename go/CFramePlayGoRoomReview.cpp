// The review of a finished game on the room's own board: the room owner starts
// and ends it and hands its control to one user at a time; the steps of the
// user in control are repeated on every other board of the room.
//
// The server sends each step to everybody in the room, the sender included,
// while the sender has already taken it: the client in control ignores the
// steps it receives, and the owner ignores the echo of his own hand-over and
// take-back.
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <utility>

namespace {

const QString ReviewNickColour = QStringLiteral("#800000");
const QString ReviewNoticeColour = QStringLiteral("#0000ff");

} // namespace

// Senders.

void TFramePlayGoRoom::fupan_NtSdToDiscuss(bool isdis) {
    // 2301 starts the review and 2302 ends it. Neither carries data.
    send_RoomTrs(isdis ? 2301 : 2302, {});
}

void TFramePlayGoRoom::fupan_NtSdToSendPower(const QString& usid) {
    send_RoomTrs(2314, {usid});
}

void TFramePlayGoRoom::fupan_NtSdToRecPower() {
    send_RoomTrs(2315, {});
}

// Starting and ending.

void TFramePlayGoRoom::set_IsCanDiscuss(bool candis) {
    // The flag is stored before set_ButtonOpe runs, so the buttons are set from the new value.
    is_candiscuss = candis;
    set_ButtonOpe();
}

void TFramePlayGoRoom::fupan_RecCanDiscuss() {
    set_IsCanDiscuss(true);
}

// Takes the same path as the owner's click. That works because set_ToDiscuss sends only on the
// owner's client, so a client that merely receives the change does not pass it on.
void TFramePlayGoRoom::fupan_RecToDiscuss(bool isdis) {
    set_ToDiscuss(isdis);
}

void TFramePlayGoRoom::set_ToDiscuss(bool isdis) {
    // This also stops the owner's echo: his own 2301 comes back when Is_Discuss is already true,
    // and without the test it would be sent again.
    if (isdis == Is_Discuss)
        return;
    stop_GameClock();
    Is_Discuss = isdis;
    set_PanelBtmSkin();
    // Control is dropped on every client first, at the start and at the end alike. Only the owner
    // gets it back below, once the manager has entered the review, so each review begins in his
    // hands.
    Mng_GamePlay->set_IsDiscussOwner(false);
    if (isdis)
        Mng_GamePlay->set_ToDiscuss();
    else
        Mng_GamePlay->set_DiscussOver();
    if (is_SelfOwner()) {
        // Reached on the owner's client only, after his own board has switched.
        fupan_NtSdToDiscuss(isdis);
        if (isdis) {
            Mng_GamePlay->set_IsDiscussOwner(true);
            Label_ChgUsNick->setText(m_main.USER_INFO->user_nickname);
        }
    } else if (isdis && !USER_ROOM.isEmpty()) {
        Label_ChgUsNick->setText(get_UserNick(USER_ROOM));
    }
    set_ButtonOpe();
    m_main.update_FormCaption();
}

// Control.

void TFramePlayGoRoom::fupan_RecToOwnDiscuss(const QString& usid) {
    // The owner handed it over himself and ran the change then.
    if (is_SelfOwner())
        return;
    set_ReviewController(usid);
}

// Runs on the owner's client at a hand-over and on the others when the message arrives. Each
// client compares the id with its own, so the one named gains control and the rest lose it, the
// owner included.
void TFramePlayGoRoom::set_ReviewController(const QString& usid) {
    const bool self = is_SelfId(usid);
    Mng_GamePlay->set_IsDiscussOwner(self);
    const QString nick = get_UserNick(usid);
    // A user without a known nick leaves the label unchanged; the chat line is still added.
    if (!nick.isEmpty())
        Label_ChgUsNick->setText(nick);
    set_ButtonOpe();
    add_ChatMsg(QStringLiteral("<div width=\"100%\" align=\"left\">") +
                TZQGoUtils::get_HtmlSystemInfoClipStr(nick, ReviewNickColour, true) +
                QStringLiteral("&nbsp;&nbsp;") +
                TZQGoUtils::get_HtmlSystemInfoClipStr(m_main.LANG_DIC->MSG_BESELEDFUPAN,
                                                      ReviewNoticeColour, false) +
                QStringLiteral("</div>"));
}

// Only the owner can hand over, only during a review, and not to himself: for that there is
// Btn_RecPowerClick, which sends 2315 instead of an id.
void TFramePlayGoRoom::do_HandOverReview(const QString& usid) {
    if (!is_SelfOwner() || !Is_Discuss || is_SelfId(usid))
        return;
    fupan_NtSdToSendPower(usid);
    set_ReviewController(usid);
}

// The owner's own board changes at once and the message follows. Its echo is dropped in
// fupan_RecUsOwnerRecPower, so all of his local change has to happen here.
void TFramePlayGoRoom::Btn_RecPowerClick() {
    if (!is_SelfOwner() || !Is_Discuss)
        return;
    Mng_GamePlay->set_IsDiscussOwner(true);
    Label_ChgUsNick->setText(m_main.USER_INFO->user_nickname);
    set_ButtonOpe();
    fupan_NtSdToRecPower();
}

// Each other client gives up control without asking who had it, since the message names nobody;
// the label then goes back to the owner.
void TFramePlayGoRoom::fupan_RecUsOwnerRecPower() {
    // The owner's own take-back coming back.
    if (is_SelfOwner() || !Is_Discuss)
        return;
    Mng_GamePlay->set_IsDiscussOwner(false);
    if (!USER_ROOM.isEmpty())
        Label_ChgUsNick->setText(get_UserNick(USER_ROOM));
    set_ButtonOpe();
    add_ChatMsg(TZQGoUtils::get_HtmlSystemInfoString(m_main.LANG_DIC->MSG_RMOWNERRCFPPW,
                                                     ReviewNoticeColour));
}

// The steps of the user in control, repeated here.

bool TFramePlayGoRoom::is_ReviewFollower() const {
    // Outside a review nobody follows, so a late step that arrives after the end is dropped as
    // well.
    return Is_Discuss && !Mng_GamePlay->Is_DiscussOwner;
}

// Takes the step as a pointer to a manager method without arguments, so the follower test and the
// button update are written once. Steps with arguments make the test themselves and do not update
// the buttons.
void TFramePlayGoRoom::follow_ReviewStep(void (TZQGoGamePlayManager::*step)()) {
    if (!is_ReviewFollower())
        return;
    (Mng_GamePlay.get()->*step)();
    set_ButtonOpe();
}

// Received steps use the manager's go_Rec methods, while the user's own clicks in
// connect_ReviewButtons use others such as go_Start(true). The two sets must not be swapped.
void TFramePlayGoRoom::fupan_RecDSGoStart() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecStart);
}

void TFramePlayGoRoom::fupan_RecDSGoPres() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecPres);
}

void TFramePlayGoRoom::fupan_RecDSGoPres5() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecPres5);
}

void TFramePlayGoRoom::fupan_RecDSGoNext() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecNext);
}

void TFramePlayGoRoom::fupan_RecDSGoNext5() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecNext5);
}

void TFramePlayGoRoom::fupan_RecDSToStudyPlay() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecSetStudyPlay);
}

void TFramePlayGoRoom::fupan_RecDSToStudyOnly() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecSetStudyOnly);
}

void TFramePlayGoRoom::fupan_RecDSClrMarks() {
    follow_ReviewStep(&TZQGoGamePlayManager::go_RecClrMarks);
}

void TFramePlayGoRoom::fupan_RecDSGoJump(int stdx) {
    if (is_ReviewFollower())
        Mng_GamePlay->go_RecJump(stdx);
}

void TFramePlayGoRoom::fupan_RecDSAddStone(int px, int py, int stcol) {
    if (is_ReviewFollower())
        Mng_GamePlay->go_RecAddStone(px, py, stcol);
}

void TFramePlayGoRoom::fupan_RecDSAddMark(int px, int py, QChar addmark) {
    if (is_ReviewFollower())
        Mng_GamePlay->go_RecAddMark(px, py, addmark);
}

// Each stone goes through the single-stone method in list order, so a client in control skips them
// all and an empty list does nothing.
void TFramePlayGoRoom::fupan_StoneList(const QList<TZQGoStone>& strecd) {
    for (const TZQGoStone& st : strecd)
        fupan_RecDSAddStone(st.pos_x, st.pos_y, st.st_color);
}

void TFramePlayGoRoom::fupan_MarkList(const QList<Stone_Mark>& mkrecd) {
    for (const Stone_Mark& mark : mkrecd)
        fupan_RecDSAddMark(mark.x, mark.y, mark.adchr);
}

// The review tools of the user in control.

void TFramePlayGoRoom::connect_ReviewButtons() {
    // Starting and ending share one method, told apart by the flag; it does nothing if the review
    // is already in that state.
    Btn_BgDiscuss->OnClick = [this](TZQImgGdiBitBtn*) { set_ToDiscuss(true); };
    Btn_DiscussOver->OnClick = [this](TZQImgGdiBitBtn*) { set_ToDiscuss(false); };
    Btn_RecPower->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RecPowerClick(); };
    const std::pair<TZQImgGdiBitBtn*, std::function<void()>> steps[] = {
        {Btn_goStart, [this] { Mng_GamePlay->go_Start(true); }},
        {Btn_goPres5, [this] { Mng_GamePlay->go_Pres5(); }},
        {Btn_goPres, [this] { Mng_GamePlay->go_Pres(true); }},
        {Btn_goNext, [this] { Mng_GamePlay->go_Next(true); }},
        {Btn_goNext5, [this] { Mng_GamePlay->go_Next5(); }},
        {Btn_goEnd, [this] { Mng_GamePlay->go_End(); }},
        {Btn_goJump, [this] { Btn_goJumpClick(); }},
        {Btn_Study, [this] { Btn_StudyClick(); }},
        {Btn_Restore, [this] { Btn_RestoreClick(); }},
        {Btn_ClearMark, [this] { Mng_GamePlay->clear_Marks(true); }},
    };
    // Each handler keeps its own copy of the step, because the steps array is a local that is gone
    // when this method returns.
    for (const auto& [button, step] : steps)
        button->OnClick = [step = step](TZQImgGdiBitBtn*) { step(); };
    for (TZQImgGdiBitBtn* button : get_ReviewEditButtons()) {
        button->set_s_AlowDown(true);
        // One handler serves all five edit buttons and learns from its argument which was pressed.
        button->OnClick = [this](TZQImgGdiBitBtn* pressed) { select_ReviewEditButton(pressed); };
    }
}

// Text that is not a whole number, such as an empty field or "12a", is ignored. The range is not
// checked here; the number goes to go_ToNum as typed.
void TFramePlayGoRoom::Btn_goJumpClick() {
    bool whole = false;
    const int num = Edit_GoJump->text().toInt(&whole);
    if (whole)
        Mng_GamePlay->go_ToNum(num);
}

// A result of zero or less means that no try moves were started, and the buttons stay as they are.
// Otherwise the first-move choice is set from the side to move in the current position.
void TFramePlayGoRoom::Btn_StudyClick() {
    if (Mng_GamePlay->set_ToStudyPlay() <= 0)
        return;
    (Mng_GamePlay->Is_BlackTurn ? Rbt_BKFirst : Rbt_WTFirst)->setChecked(true);
    set_ButtonOpe();
    // Try moves start with alternating stones.
    select_ReviewEditButton(Btn_BKWTTrs);
}

void TFramePlayGoRoom::Btn_RestoreClick() {
    Mng_GamePlay->set_ToStudyOnly();
    set_ButtonOpe();
}

// These must be the same five buttons as in the modes table of select_ReviewEditButton: one
// missing there would be wired but would choose no mode.
QList<TZQImgGdiBitBtn*> TFramePlayGoRoom::get_ReviewEditButtons() const {
    return {Btn_BKWTTrs, Btn_AddBlack, Btn_AddWhite, Btn_AddNum, Btn_AddCht};
}

// Keeps one edit button down by releasing the other four, and passes the mode of the pressed one
// to the manager. Called from code as well as from clicks, so it sets the pressed state itself.
void TFramePlayGoRoom::select_ReviewEditButton(TZQImgGdiBitBtn* pressed) {
    const std::pair<TZQImgGdiBitBtn*, int> modes[] = {{Btn_BKWTTrs, GoEditAlternate},
                                                      {Btn_AddBlack, GoEditBlack},
                                                      {Btn_AddWhite, GoEditWhite},
                                                      {Btn_AddNum, GoEditNumberMark},
                                                      {Btn_AddCht, GoEditLetterMark}};
    for (const auto& [button, mode] : modes) {
        button->set_Down(button == pressed);
        if (button == pressed)
            Mng_GamePlay->set_MarkMode(mode);
    }
    // After setup stones of one colour the other colour moves first.
    if (pressed == Btn_AddBlack || pressed == Btn_AddWhite)
        set_TryFirstColour(pressed == Btn_AddWhite);
}

// Both choices must be enabled, otherwise nothing changes. The turn itself is changed only while
// moves are being tried; in another mode only the choice is marked. Adding white stones calls this
// with true, so black is next.
void TFramePlayGoRoom::set_TryFirstColour(bool black) {
    if (!Rbt_BKFirst->isEnabled() || !Rbt_WTFirst->isEnabled())
        return;
    (black ? Rbt_BKFirst : Rbt_WTFirst)->setChecked(true);
    if (Mng_GamePlay->Now_Mod == GoModeTryMoves)
        Mng_GamePlay->Is_BlackTurn = black;
}
