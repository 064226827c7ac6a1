/*
 * Runs the commentator's room of a chess broadcast: his tools step, study and mark on the
 * commentary board, and his diagrams and his leaving go out through the bean. The board's mode
 * decides which tools are enabled, so set_ButtonOpe is called after the study buttons change it.
 * Publishing a diagram locks the note until that diagram comes back through rec_ScmDgmByBoc. The
 * tools are built before the boards, and the board gets its bean before the buttons are connected.
 */
#include "chess/rooms/CFrameChessVRBocRm.h"

#include "chess/CZQChessRoomMaker.h"
#include "chess/rooms/CZQChessBocRoomKind.h"
#include "client/CMainForm.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "rooms/bets/CFrameBetBar.h"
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

template <TZQChessKind Kind>
TFrameChessVRBocRm<Kind>::TFrameChessVRBocRm(TMainForm& main) : Room(main, RoomTypeBroadcast) {
    this->setObjectName(QStringLiteral("TFrameChessVRBocRm"));
    build_Toolbar();
    build_ExitMenu();
    this->create_Boards();
    // The board needs the bean before connect_Toolbar makes its steps reachable, and it has to
    // exist to receive it, so this line stays between the two calls.
    this->Mng_VRBoc->Trs_Bean = this->bean();
    connect_Toolbar();
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessVRBocRm>(makers, main, Kind, RoomTypeBroadcast);
}

// Tools under the commentary board

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::build_Toolbar() {
    Panel_OpeTools = new QWidget(this->Panel_LftBtmBase);
    Panel_OpeTools->setObjectName(QStringLiteral("Panel_OpeTools"));
    this->build_CommentatorTools(*this, Panel_OpeTools, new TZQFlowLayout, Btn_ClearMark,
                                 "Btn_ClearMark");
    // Before the game starts nothing on the board can be done.
    for (TZQImgGdiBitBtn* step : this->all_Steps())
        step->setEnabled(false);
    for (QWidget* tool : std::initializer_list<QWidget*>{
             Btn_Study, Btn_Restore, Btn_ClearMark, Btn_UpChange, ChkBox_Add, this->Btn_RStudy})
        tool->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    set_Toolbar(true);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_Toolbar(bool shown) {
    this->show_ToolPanel(Panel_OpeTools, shown);
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::build_ExitMenu() {
    this->build_CommentatorExit(*this, true, [this] { extRm_BocPause(); },
                                [this] { extRm_BocOver(); });
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::connect_Toolbar() {
    this->template connect_Steps<Board>(*this->Mng_VRBoc,
                                        {&Board::doqp_goStart, &Board::doqp_goPres5,
                                         &Board::doqp_goPres, &Board::doqp_goNextOne,
                                         &Board::doqp_goNext5, &Board::doqp_goEnd},
                                        nullptr);
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) {
        // The board switches first and the buttons are worked out from its mode afterwards; the
        // other order would leave them showing the old state. Restore below does the same in
        // reverse.
        this->Mng_VRBoc->set_ToStudy(true);
        set_ButtonOpe();
    };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) {
        this->Mng_VRBoc->set_ToStudy(false);
        set_ButtonOpe();
    };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { this->Mng_VRBoc->rmw_clrAllMark(); };
    Btn_UpChange->OnClick = [this](TZQImgGdiBitBtn*) { Btn_UpChangeClick(); };
    QObject::connect(ChkBox_Add, &QCheckBox::toggled, this,
                     [this](bool checked) { this->Mng_VRBoc->set_MoadToAdd(checked); });
    // The chess bet panel has no behaviour here: the menu button only shows or hides it.
    this->Panel_Bet->OnAppBet = nullptr;
    this->Panel_Bet->OnShowBetInfo = nullptr;
    this->Panel_Bet->OnBeginBet = nullptr;
    this->Panel_Bet->hide();
    this->Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) {
        this->Panel_Bet->setVisible(!this->Panel_Bet->isVisible());
    };
    this->Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { this->Mng_VRBoc->to_PaintBoardCod(); };
    this->Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) {
        set_Toolbar(!Panel_OpeTools->isVisible());
    };
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::set_ButtonOpe() {
    // Live and review allow all steps and the start of a study. In a study the back steps and the
    // study dialog stay enabled, the forward steps and Btn_Study go off, and the study tools come
    // on. ModeNone turns them all off, and a mode outside these leaves the buttons as they were.
    const int mode = this->Mng_VRBoc->Mng_Mode;
    const bool browse = mode == Board::ModeLive || mode == Board::ModeReview;
    const bool study = mode == Board::ModeStudy;
    if (!browse && !study && mode != Board::ModeNone)
        return;
    for (TZQImgGdiBitBtn* button : this->back_Steps() + QList<TZQImgGdiBitBtn*>{this->Btn_RStudy})
        button->setEnabled(browse || study);
    for (TZQImgGdiBitBtn* button : this->forward_Steps() + QList<TZQImgGdiBitBtn*>{Btn_Study})
        button->setEnabled(browse);
    this->enable_StudyTools(*this, Btn_ClearMark, study);
}

// The room-frame base

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::exit_Room() {
    // Sends nothing itself: a leave that the server should hear of goes through extRm_BocPause or
    // extRm_BocOver, which end here.
    this->leave_FullScreen();
    this->m_main.WMCloseRoomNoSend(this->get_RoomNum());
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::add_UserMenuFacts(TZQUserMenuFacts& facts, const QString&) const {
    // The commentator keeps order in his room.
    facts.selfOwnsRoom = true;
    facts.selfComments = true;
}

// Entry and the live game

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::ini_FstSetInfo(int rlrmid, int rmid, const GameInfo& gminfo,
                                              int gmode, const QList<Move>& stlist, int, int, int,
                                              int, const QList<ZQMornaSmcDgm_Info>& vylist) {
    this->gm_now_mode = gmode;
    this->Relat_RMId = rlrmid;
    // The number also reaches the commentary board, so it is set before that board is loaded.
    this->set_RoomNum(rmid);
    this->show_GmInfo(gminfo);
    // With a gmode of 1 the boards stay empty and the tools disabled as build_Toolbar left them,
    // until ntRc_GmStart sets the buttons. With 2 or 3 both boards are loaded first, because
    // set_ButtonOpe reads the mode this gives the commentary board.
    if (gmode != 1) {
        this->Mng_Small->set_MngIniInfo(gmode, stlist);
        this->Mng_VRBoc->set_MngIniInfo(gmode, stlist);
        this->keep_EntryDgms(vylist);
        set_ButtonOpe();
        this->m_main.update_FormCaption();
    }
    this->show_EntryDgms();
}

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::add_userList(const QStringList& uslist) {
    TFrameBocRoomKit::add_userList(uslist);
}

// Diagrams

template <TZQChessKind Kind>
void TFrameChessVRBocRm<Kind>::rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) {
    this->keep_BocDgm(dgminfo);
    // The own diagram came back: the next one may be written.
    if (this->Mng_VRBoc->Mng_Mode == Board::ModeStudy) {
        // Undoes the lock set in Btn_UpChangeClick and empties the memo for the next note. Outside
        // a study this is skipped, so a diagram that returns late does not open the memo.
        Btn_UpChange->setEnabled(true);
        Memo_GmVaryText->clear();
        Memo_GmVaryText->setReadOnly(false);
    }
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::Btn_UpChangeClick() {
    bool hasText = false;
    // The diagram is taken from the board as it stands at the click, and the note is added to that
    // copy.
    ZQMornaSmcDgm_Info dgm = this->Mng_VRBoc->get_NowScmDgm();
    // Lines joined by a carriage return; a memo of blanks gives no note.
    dgm.sdgm_note = TZQGoUtils::get_MemoLinesString(Memo_GmVaryText, hasText);
    // Locked before sending, so a second click cannot publish again while the first diagram is on
    // its way.
    Btn_UpChange->setEnabled(false);
    Memo_GmVaryText->setReadOnly(true);
    if (Bean* b = this->bean())
        b->dts_CCAppBOCMngScmDgm(this->get_RoomNum(), dgm);
}

// Leaving

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::extRm_BocPause() {
    // The message needs both the related room's number and this room's own, so it goes out before
    // exit_Room closes the room. Without a bean the room just closes.
    if (Bean* b = this->bean())
        b->dts_CCAppBOCMngMtExtRm(this->Relat_RMId, this->get_RoomNum());
    exit_Room();
}

template <TZQChessKind Kind> void TFrameChessVRBocRm<Kind>::extRm_BocOver() {
    // Differs from the pause in the message alone: this one ends the broadcast, while after a
    // pause the commentator may come back.
    if (Bean* b = this->bean())
        b->dts_CCAppBOCMngDelExtRm(this->Relat_RMId, this->get_RoomNum());
    exit_Room();
}

template class TFrameChessVRBocRm<TZQChessKind::Chinese>;
template class TFrameChessVRBocRm<TZQChessKind::International>;
