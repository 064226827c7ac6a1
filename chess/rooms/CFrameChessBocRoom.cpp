/*
 * Keeps two boards in step with a relayed chess game: a small board with the live game and a
 * commentary board whose class the side chooses by template parameter. The start, the moves and
 * the take-backs go to both boards, while the end of the game goes to the small one. Boc_GmInfo is
 * the shared game information behind the info text and the caption, so a change to it is stored
 * first and the caption refreshed after. The boards are null until the side calls create_Boards,
 * which has to happen before game events or a room number arrive.
 */
#include "chess/rooms/CFrameChessBocRoom.h"

#include "chess/rooms/CZQChessBocRoomKind.h"
#include "chess/rooms/CZQChessVRGmBocLkOnMng.h"
#include "chess/rooms/CZQChessVRGmBocMng.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"

template <TZQChessKind Kind, class Receiver, class BoardMng>
TFrameChessBocRoom<Kind, Receiver, BoardMng>::TFrameChessBocRoom(TMainForm& main, int roomtype)
    : TFrameBocRoomKit(main, TZQChessBocRoomKind<Kind>::GameKind, roomtype) {
    // Letter marks alone make no record to open: the note is all there is.
    Link_NeedsRecord = true;
    // The Go tools of the kit have no use here.
    Btn_ROrbit->hide();
    Btn_RShowNum->hide();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
TFrameChessBocRoom<Kind, Receiver, BoardMng>::~TFrameChessBocRoom() {
    // The boards' layers live on the kit's panels: free them while they stand.
    Mng_VRBoc.reset();
    Mng_Small.reset();
}

// Both boards are made together from the same resources, each on its own panel of the kit. The
// getters for the board's index and mode use the commentary board unchecked, so the side calls
// this in its constructor.
template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::create_Boards() {
    Mng_Small = std::make_unique<Small>(Panel_BocBd, m_main.RES_MIX);
    Mng_VRBoc = std::make_unique<Board>(Panel_LftTopBase, m_main.RES_MIX);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
typename TFrameChessBocRoom<Kind, Receiver, BoardMng>::Bean*
TFrameChessBocRoom<Kind, Receiver, BoardMng>::bean() const {
    return TZQChessBocRoomKind<Kind>::bean(m_main);
}

// The room-frame base

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_Small->to_ResizeBdSize();
    Mng_VRBoc->to_ResizeBdSize();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::resize_Boards(bool commentary) {
    // The boards are null until create_Boards has run, so a resize that comes earlier does
    // nothing.
    if (!Mng_VRBoc || !Mng_Small)
        return;
    if (commentary)
        Mng_VRBoc->to_ResizeBdSize();
    else
        Mng_Small->to_ResizeBdSize();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::set_StoneSoundAffect(bool issd) {
    Mng_VRBoc->set_Sound(issd);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    // The commentary board holds the room number too, so the boards must stand before the room is
    // given its number.
    Mng_VRBoc->Room_ID = roomnum;
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
QString TFrameChessBocRoom<Kind, Receiver, BoardMng>::get_FrameTitleInfo() {
    return chessBocKind_Title<Kind>(*m_main.LANG_DIC, get_RoomNum(), Boc_GmInfo);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::show_DgmDialog(
    const ZQMornaSmcDgm_Info& dgminfo) {
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = is_CanDgmMsg;
    // The diagram is captured by copy, so the callback does not depend on how long the caller's
    // reference lives.
    opening.fill = [dgminfo](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(dgminfo);
    };
    m_main.open_ChessStudyDialog(TZQChessBocRoomKind<Kind>::GameKind, opening);
}

// The relayed game

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::show_GmInfo(const GameInfo& gminfo) {
    // Stored before it is shown, because get_FrameTitleInfo reads the same copy. The caption
    // itself is not refreshed here; callers do that when they need it.
    Boc_GmInfo = gminfo;
    show_GameInfoText(Boc_GmInfo.bk_name, TZQChessBocRoomKind<Kind>::first_Name(Boc_GmInfo),
                      chessBocKind_InfoLines<Kind>(*m_main.LANG_DIC, Boc_GmInfo));
}

// Diagrams are filed under their move index: 0 and above are kept, a negative index such as -1 is
// skipped.
template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::keep_EntryDgms(
    const QList<ZQMornaSmcDgm_Info>& vylist) {
    for (const ZQMornaSmcDgm_Info& dgm : vylist)
        if (dgm.sdgm_stdidx >= 0)
            ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::ntRc_GmInfoChg(const GameInfo& gminfo) {
    show_GmInfo(gminfo);
    m_main.update_FormCaption();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::ntRc_GmStart() {
    // The mode is 2 from the start of the game and 3 once ntRc_GmOver has run. The buttons come
    // last because the sides' set_ButtonOpe reads the commentary board's mode and must see it
    // after the start.
    gm_now_mode = 2;
    Mng_Small->game_Start();
    Mng_VRBoc->net_RmGoStart();
    set_ButtonOpe();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::ntRc_GmGoSt(int scx, int scy, int dsx, int dsy,
                                                               int bgchg, int, int, int, int) {
    // A move that either board refuses is dropped by both.
    if (!Mng_VRBoc->net_RmGoStone(scx, scy, dsx, dsy, bgchg))
        return;
    // The commentary board is asked first: when it returns false, the call ends before the small
    // board and follow_LiveStep are reached.
    Mng_Small->rec_GoStone(TPoint(scx, scy), TPoint(dsx, dsy), bgchg);
    follow_LiveStep(false);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::ntRc_GmRegretOne() {
    // Both boards step back whatever the mode. The room follows the step when the commentary board
    // is live; in another mode the user gets a system line instead, and the diagrams shown stay as
    // they are.
    Mng_Small->goBack_OneStepBase();
    Mng_VRBoc->net_RmRegret();
    if (get_BoardMode() == Board::ModeLive)
        follow_LiveStep(true);
    else
        add_SystemTips(m_main.LANG_DIC->BOC_VYIPTERROR);
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::ntRc_GmOver(const QString& ovinfo,
                                                               const QString& otherinfo) {
    gm_now_mode = 3;
    close_Stakes();
    // The result goes into a copy that show_GmInfo stores back, so the info text and the caption
    // refreshed at the end both carry it. The tip joins the two texts: "Red wins" and "Time out"
    // give "Red wins. Time out".
    GameInfo info = Boc_GmInfo;
    info.gm_result = ovinfo;
    show_GmInfo(info);
    Mng_Small->game_Over();
    add_SystemTips(ovinfo + QStringLiteral(". ") + otherinfo);
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind, class Receiver, class BoardMng>
void TFrameChessBocRoom<Kind, Receiver, BoardMng>::rec_ScmDgmByUser(
    const ZQMornaSmcDgm_Info& dgminfo) {
    rec_UserDgm(dgminfo);
}

// The member definitions live in this source file, so each pairing of game and side in use needs
// its line here; a new pairing without one fails at link time.
template class TFrameChessBocRoom<TZQChessKind::Chinese,
                                  TZQChessBocRoomReceiver<TZQChessKind::Chinese>,
                                  TZQChessVRGmBocMng<TZQChessKind::Chinese>>;
template class TFrameChessBocRoom<TZQChessKind::International,
                                  TZQChessBocRoomReceiver<TZQChessKind::International>,
                                  TZQChessVRGmBocMng<TZQChessKind::International>>;
template class TFrameChessBocRoom<TZQChessKind::Chinese,
                                  TZQChessBocLkOnRoomReceiver<TZQChessKind::Chinese>,
                                  TZQChessVRGmBocLkOnMng<TZQChessKind::Chinese>>;
template class TFrameChessBocRoom<TZQChessKind::International,
                                  TZQChessBocLkOnRoomReceiver<TZQChessKind::International>,
                                  TZQChessVRGmBocLkOnMng<TZQChessKind::International>>;
