// The Go room bean: room lookups, room tabs, and the answers of the
// relayed-game room, the broadcast rooms and the record lists.

#include "go/rooms/CZQGoTrsBean.h"

#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "go/CZQGoSGFInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QTabWidget>

#include <exception>

namespace {

constexpr int TabPictureGo = 0;
// Captions carry this mark where the room number belongs; get_KindCaption fills it in.
const QString RoomNumberMark = QStringLiteral("%1%");

// A failing room must not stop the receive drain.
template <typename F> void shielded(F&& f) {
    // Only exceptions derived from std::exception stop here; anything else thrown still reaches
    // the caller. Whatever f changed before it threw stays changed, and the code after the
    // shielded call runs on as usual.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The relayed game as the broadcast rooms get it: always a 19-line board
// without handicap, whatever the operator entered.
ZQGO_GAMEINFO broadcast_GameInfo(ZQGO_GAMEINFO gminfo, const QString& result) {
    // gminfo was taken by value, so these changes touch a copy and the caller's record keeps its
    // own road, handicap and result.
    gminfo.gm_road = 19;
    gminfo.gm_hdcap = 0;
    gminfo.gm_result = result;
    return gminfo;
}

} // namespace

// Only a reference is kept, so the main form must outlive the bean.
TZQGoTrsBean::TZQGoTrsBean(TMainForm& main) : m_main(main) {}

TZQGoTrsBean* TZQGoTrsBean::of(const TMainForm& main) {
    // Gives null both when the form has no Go bean and when the bean it holds is of another class,
    // so callers must test the result.
    return dynamic_cast<TZQGoTrsBean*>(main.get_GoTrsBean());
}

const TZQGONETActionContext& TZQGoTrsBean::get_NetContext() const {
    return m_main.get_NetContext();
}

// Room lookups

TZQGoFrameInterface* TZQGoTrsBean::get_GoRoom(int roomid, int roomType) const {
    // A room counts as found only if number, kind and game all agree. An answer meant for one kind
    // of room thus cannot reach another kind that happens to have the same number.
    TZQGoFrameInterface* room = m_main.get_RoomFrame(roomid);
    bool matches = false;
    // The two questions go to the room itself and may throw; matches is then still false and the
    // room is treated as not found. The null test comes first, so an unknown number asks nothing.
    shielded([&] {
        matches = room && room->get_RoomType() == roomType && room->get_ChessType() == ChessKindGo;
    });
    return matches ? room : nullptr;
}

template <class Receiver> Receiver* TZQGoTrsBean::get_GoRoomAs(int roomid, int roomType) const {
    // The receiver classes are not related to TZQGoFrameInterface; a room frame derives from both,
    // so this cast goes sideways and has to be dynamic. It gives null for a null room, and also
    // for a room of the right kind that does not derive from Receiver.
    return dynamic_cast<Receiver*>(get_GoRoom(roomid, roomType));
}

TZQGoVRGmRoomReceiver* TZQGoTrsBean::get_GoVRGmRoom(int roomid) const {
    return get_GoRoomAs<TZQGoVRGmRoomReceiver>(roomid, RoomTypeRelayOperator);
}

TZQGoBocRoomReceiver* TZQGoTrsBean::get_GoVRBocRm(int roomid) const {
    return get_GoRoomAs<TZQGoBocRoomReceiver>(roomid, RoomTypeBroadcast);
}

TZQGoBocLkOnRoomReceiver* TZQGoTrsBean::get_GoVRBocLkOnRm(int roomid) const {
    return get_GoRoomAs<TZQGoBocLkOnRoomReceiver>(roomid, RoomTypeBroadcastViewer);
}

TZQGoQVGmRoomReceiver* TZQGoTrsBean::get_GoQVGmRm(int roomid) const {
    return get_GoRoomAs<TZQGoQVGmRoomReceiver>(roomid, RoomTypeAreaGame);
}

TZQGoQVGmLKOnRoomReceiver* TZQGoTrsBean::get_GoQVGmLKOnRm(int roomid) const {
    return get_GoRoomAs<TZQGoQVGmLKOnRoomReceiver>(roomid, RoomTypeAreaWatch);
}

TZQGoQPPcReceiver* TZQGoTrsBean::get_GoQPPcRm() const {
    // The viewer has one fixed local number, which is why no room number is asked for.
    return get_GoRoomAs<TZQGoQPPcReceiver>(LocalRoomRecordViewerGo, RoomTypeRecordViewer);
}

TZQGoPlayRoomReceiver* TZQGoTrsBean::get_GoGamePlayRoom(int roomid) const {
    // The choice of room is left to get_GamePlayRoom; only the cast is done here, without the kind
    // and game test of get_GoRoom.
    return dynamic_cast<TZQGoPlayRoomReceiver*>(m_main.get_GamePlayRoom(roomid));
}

TZQGoBocLiveReceiver* TZQGoTrsBean::get_GoBocLiveRoom(int roomid) const {
    // Both broadcast kinds share the live-game interface, so one answer can serve either. The
    // lookup by kind lets at most one of the two match a number; null comes back when neither
    // does.
    if (TZQGoBocLiveReceiver* commentator = get_GoVRBocRm(roomid))
        return commentator;
    return get_GoVRBocLkOnRm(roomid);
}

// Room tabs

QString TZQGoTrsBean::get_KindCaption(const QString& text, int rmid) const {
    // replace edits in place, so it works on a copy and the dictionary's text keeps its mark for
    // the next room. With room 12, "Room %1%" becomes "Room 12"; a text without the mark comes
    // back as it is.
    return QString(text).replace(RoomNumberMark, QString::number(rmid), Qt::CaseInsensitive);
}

template <class Receiver>
Receiver* TZQGoTrsBean::crt_GoRoomTab(const std::function<TZQGoFrameInterface*()>& maker, int rmid,
                                      const QString& caption,
                                      const std::function<void(Receiver&)>& initialise) {
    // A second tab of an open number would never hear a thing: the lookups
    // find the first one.
    int page = -1;
    // This overload also fills page with the tab's position. The open room is only brought to the
    // front: initialise is not run, so the data that came with the answer is dropped and the room
    // keeps its state.
    if (m_main.get_RoomFrame(rmid, page)) {
        m_main.PageControl_Main->setCurrentIndex(page);
        return nullptr;
    }
    // Calling an empty std::function would throw, so a room kind with no maker registered simply
    // opens nothing.
    if (!maker)
        return nullptr;
    TZQGoFrameInterface* frame = maker();
    // Until crt_RoomTab takes the new frame, it belongs to this function. A frame that is no
    // Receiver must therefore be deleted here; if the maker gave null, the cast gives null too and
    // the delete does nothing.
    auto* room = dynamic_cast<Receiver*>(frame);
    if (!room) {
        delete frame;
        return nullptr;
    }
    // The number is set before initialise, so a room can already use it while it fills itself.
    frame->set_RoomNum(rmid);
    // A throw while filling does not cancel the opening: the tab is still made, with whatever the
    // room had taken in by then.
    shielded([&] { initialise(*room); });
    // The tab comes last, so the room is filled before it is handed to the main form.
    m_main.crt_RoomTab(frame, caption, TabPictureGo);
    return room;
}

// Relayed-game room

void TZQGoTrsBean::dts_GORspCrtVRGmRm(int rmid) {
    // A newly created room has no game data yet, so the initialiser is empty and only the number
    // and the tab are set up.
    crt_GoRoomTab<TZQGoVRGmRoomReceiver>(m_main.get_RoomMakers().GoVRGmRoom, rmid,
                                         get_KindCaption(m_main.LANG_DIC->ROOM_GOVGMRM, rmid),
                                         [](TZQGoVRGmRoomReceiver&) {});
}

void TZQGoTrsBean::dts_GORspVRGmCmAgn(int rmid, const QString& bkname, const QString& bkfcid,
                                      const QString& bklevel, const QString& wtname,
                                      const QString& wtfcid, const QString& wtlevel,
                                      const QString& gmname, int lmtm, int lmsec, int secct,
                                      const QString& bkyet, const QString& gmotherinfo, int gmstmod,
                                      bool qpsvd, const QString& gmresult, const QString& aubocusid,
                                      int bktm, int bksct, int wttm, int wtsct,
                                      const QList<TZQGoStone>& strec) {
    // Here the answer brings a game already entered, and the room is filled from it before the tab
    // appears. The lambda may capture by reference because crt_GoRoomTab runs it before returning
    // and does not keep it.
    crt_GoRoomTab<TZQGoVRGmRoomReceiver>(
        m_main.get_RoomMakers().GoVRGmRoom, rmid,
        get_KindCaption(m_main.LANG_DIC->ROOM_GOVGMRM, rmid), [&](TZQGoVRGmRoomReceiver& room) {
            room.ini_VRGmInfo(rmid, bkname, bkfcid, bklevel, wtname, wtfcid, wtlevel, gmname, lmtm,
                              lmsec, secct, bkyet, gmotherinfo, gmstmod, qpsvd, gmresult, aubocusid,
                              bktm, bksct, wttm, wtsct, strec);
        });
}

// Makes one method per yes/no answer: find the operator room by number and pass the flag on
// unchanged. When the room has been closed in the meantime, the lookup gives null and the answer
// is dropped.
#define ZQ_TO_RELAY_ROOM(answer, call)                                                             \
    void TZQGoTrsBean::answer(int rmid, bool isok) {                                               \
        if (TZQGoVRGmRoomReceiver* room = get_GoVRGmRoom(rmid))                                    \
            shielded([&] { room->call(isok); });                                                   \
    }
ZQ_TO_RELAY_ROOM(dts_GORspUPVRGmInfo, dts_NRvGmInfo)
ZQ_TO_RELAY_ROOM(dts_GORspVRGmStart, dts_NRvGmStart)
ZQ_TO_RELAY_ROOM(dts_GORspVRGmOver, dts_NRvGmOver)
ZQ_TO_RELAY_ROOM(dts_GORspVRGmSvQP, dts_NRvSvSaveQP)
#undef ZQ_TO_RELAY_ROOM

void TZQGoTrsBean::dts_GORspVRGmAuzhBocUsid(int rmid, const QString& usid) {
    // The answer carries no flag: it always grants.
    if (TZQGoVRGmRoomReceiver* room = get_GoVRGmRoom(rmid))
        shielded([&] { room->dts_NRvAuthBocUser(true, usid); });
}

// Broadcast rooms: opening

void TZQGoTrsBean::dts_GOCrtVRBocRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                      int gmnowstatus, const QList<TZQGoStone>& strec, int bklftm,
                                      int bksct, int wtlftm, int wtsct,
                                      const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // The lambda runs only when the tab is new. If the number is already open, that tab comes to
    // the front and none of these values are used.
    crt_GoRoomTab<TZQGoBocRoomReceiver>(
        m_main.get_RoomMakers().GoBocRoom, rmid,
        get_KindCaption(m_main.LANG_DIC->ROOM_GOBDRM, rmid), [&](TZQGoBocRoomReceiver& room) {
            // The result is blanked, whatever gminfo carried; the other two broadcast openings
            // below pass gm_result on.
            room.ini_FstSetInfo(rlyrmid, rmid, broadcast_GameInfo(gminfo, QString()), gmnowstatus,
                                strec, bklftm, bksct, wtlftm, wtsct, bcsdgmlist);
        });
}

void TZQGoTrsBean::dts_GORspBocMngCnBoc(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                        int gmnowstatus, const QStringList& uslist,
                                        const QList<TZQGoStone>& strec, int bklftm, int bksct,
                                        int wtlftm, int wtsct,
                                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    crt_GoRoomTab<TZQGoBocRoomReceiver>(
        m_main.get_RoomMakers().GoBocRoom, rmid,
        get_KindCaption(m_main.LANG_DIC->ROOM_GOBDRM, rmid), [&](TZQGoBocRoomReceiver& room) {
            // The result is kept here, so a game that already has one shows it at once.
            room.ini_FstSetInfo(rlyrmid, rmid, broadcast_GameInfo(gminfo, gminfo.gm_result),
                                gmnowstatus, strec, bklftm, bksct, wtlftm, wtsct, bcsdgmlist);
            // Sent after ini_FstSetInfo, inside the same shield: if the first call throws, the
            // user list is not added either.
            room.add_userList(uslist);
        });
}

void TZQGoTrsBean::dts_GOCrtVRBocLkOnRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                          int gmnowstatus, const QString& bcmngid,
                                          const QString& bcmngnick, int bcmnglevel, int bcmngmod,
                                          int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                          const QList<Stone_Mark>& mkrecd,
                                          const QStringList& uslist, const QList<TZQGoStone>& strec,
                                          int bklftm, int bksct, int wtlftm, int wtsct,
                                          const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // The viewer room is filled with two positions, the live game and the commentator's board.
    crt_GoRoomTab<TZQGoBocLkOnRoomReceiver>(
        m_main.get_RoomMakers().GoBocLkOnRoom, rmid,
        get_KindCaption(m_main.LANG_DIC->ROOM_GOBDRM, rmid), [&](TZQGoBocLkOnRoomReceiver& room) {
            // The order differs from this method's own parameters: the live game goes first here,
            // then the commentator's state. strec holds the live moves and bcstlist the
            // commentator's stones; both are QList<TZQGoStone>, so swapping them would still
            // compile.
            room.ini_FstSetInfo(rlyrmid, rmid, broadcast_GameInfo(gminfo, gminfo.gm_result),
                                gmnowstatus, strec, bklftm, bksct, wtlftm, wtsct, bcsdgmlist,
                                uslist, bcmngid, bcmngnick, bcmnglevel, bcmngmod, bcmngstidx,
                                bcstlist, mkrecd);
        });
}

// Broadcast rooms: the relayed game, to the commentator or else the viewer

#define ZQ_TO_LIVE_ROOM(answer, params, call)                                                      \
    void TZQGoTrsBean::answer params {                                                             \
        if (TZQGoBocLiveReceiver* room = get_GoBocLiveRoom(rmid))                                  \
            shielded([&] { room->call; });                                                         \
    }
// The macro body looks the room up by the name rmid, so each parameter list must contain it, while
// call can use any of the listed names. Brackets around the parameter list keep its commas from
// splitting the macro arguments. For a changed game info the result is blanked; the live room gets
// a result through ntRc_GmOver.
ZQ_TO_LIVE_ROOM(dts_GORspBOCGmInfoChange, (int rmid, const ZQGO_GAMEINFO& gminfo),
                ntRc_GmInfoChg(broadcast_GameInfo(gminfo, QString())))
ZQ_TO_LIVE_ROOM(dts_GORspBOCGmStart, (int rmid), ntRc_GmStart())
ZQ_TO_LIVE_ROOM(dts_GORspBOCGoStep,
                (int rmid, int posx, int posy, int stcol, int bklftm, int bksct, int wtlftm,
                 int wtsct),
                ntRc_GmGoSt(posx, posy, stcol, bklftm, bksct, wtlftm, wtsct))
ZQ_TO_LIVE_ROOM(dts_GORspBOCRegtOne, (int rmid), ntRc_GmRegretOne())
ZQ_TO_LIVE_ROOM(dts_GORspBOCPassOne, (int rmid), ntRc_GmPassOne())
ZQ_TO_LIVE_ROOM(dts_GORspBocGmOver, (int rmid, const QString& gmrst, const QString& gmotherinfo),
                ntRc_GmOver(gmrst, gmotherinfo))
ZQ_TO_LIVE_ROOM(dts_GORspBOCMngScmDgm, (int rmid, const ZQMornaSmcDgm_Info& sminfo),
                rec_ScmDgmByBoc(ZQMornaSmcDgm_Info(sminfo)))
#undef ZQ_TO_LIVE_ROOM

// Broadcast rooms: the commentator's board, to the viewer

#define ZQ_TO_VIEWER(answer, params, call)                                                         \
    void TZQGoTrsBean::answer params {                                                             \
        if (TZQGoBocLkOnRoomReceiver* room = get_GoVRBocLkOnRm(rmid))                              \
            shielded([&] { room->call; });                                                         \
    }
ZQ_TO_VIEWER(dts_GORspBOCMngChgSts, (int rmid, int nowsts, int stidx),
             ntRc_BC_ChgMngMode(nowsts, stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngGoStep, (int rmid, int posx, int posy, int stcol),
             ntRc_BC_GoStone(posx, posy, stcol))
ZQ_TO_VIEWER(dts_GORspBOCMngClrMark, (int rmid), ntRc_BC_ClrMark())
ZQ_TO_VIEWER(dts_GORspBOCMngBkOne, (int rmid, int stidx), ntRc_BC_Pres(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngBk5, (int rmid, int stidx), ntRc_BC_Pres5(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngBkSt, (int rmid), ntRc_BC_Start())
ZQ_TO_VIEWER(dts_GORspBOCMngGNOne, (int rmid, int stidx), ntRc_BC_Next(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngGN5, (int rmid, int stidx), ntRc_BC_Next5(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngGNLst, (int rmid, int stidx), ntRc_BC_End(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngJump, (int rmid, int stidx), ntRc_BC_ToNum(stidx))
ZQ_TO_VIEWER(dts_GORspBOCMngMtExtRm, (int rmid), ntRc_BC_extRmBocPause())
ZQ_TO_VIEWER(dts_GORspBOCMngDelExtRm, (int rmid), ntRc_BC_extRmBocOver())
ZQ_TO_VIEWER(dts_GORspBOCMngCnBocLkOn, (int rmid, const QString& usid), ntRc_BC_UsCminCtnMng(usid))
#undef ZQ_TO_VIEWER

void TZQGoTrsBean::dts_GORspBOCMngAddMark(int rmid, int posx, int posy, const QString& admk) {
    // front() needs at least one character, so an empty mark is dropped before the room is even
    // looked up. Only the first character is passed on: "AB" marks the point with A. This extra
    // test is why the method is not made by the macro above.
    if (admk.isEmpty())
        return;
    if (TZQGoBocLkOnRoomReceiver* room = get_GoVRBocLkOnRm(rmid))
        shielded([&] { room->ntRc_BC_AddMark(posx, posy, admk.front()); });
}

// Record lists: a negative room is the record viewer, any other the server
// record list dialog of an open room.

TZQGoServSGFDialogReceiver* TZQGoTrsBean::get_EnabledServSGFDialog() const {
    // data() may be null when no dialog exists; the cast then gives null as well, and callers must
    // test for it.
    auto* dialog = dynamic_cast<TZQGoServSGFDialogReceiver*>(m_main.SVSGF_DLG.data());
    // An answer has arrived, so the controls are enabled again. This happens before any caller
    // decides whether it can use the answer, so a dropped answer does not leave them disabled.
    if (dialog)
        shielded([&] { dialog->set_OpeCtrlEnable(true); });
    return dialog;
}

void TZQGoTrsBean::show_ServSGFPage(int rmid,
                                    const std::function<void(TZQGoServSGFDialogReceiver&)>& add) {
    TZQGoServSGFDialogReceiver* dialog = get_EnabledServSGFDialog();
    // The dialog belongs to an open room. If that room has been closed since the request, the list
    // is dropped, though the controls were already enabled.
    if (!dialog || !m_main.get_RoomFrame(rmid))
        return;
    // The room number is set before the rows are added, so the dialog knows whose list it is while
    // taking them.
    shielded([&] {
        dialog->set_RoomID(rmid);
        add(*dialog);
    });
    // This stands outside the shield, so the dialog is shown even if adding threw. One that is
    // already visible is not shown again, and a further list goes into it without moving it.
    if (!m_main.SVSGF_DLG->isVisible())
        m_main.showDlg_InCenter(m_main.SVSGF_DLG);
}

void TZQGoTrsBean::dts_GORspVRGmQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) {
    // Room 0 and up take this branch and leave the method here. The lambda only chooses which add
    // method gets the list; the lookups, the shield and the showing are common to all three lists.
    if (rmid >= 0)
        return show_ServSGFPage(rmid, [&](auto& dialog) { dialog.add_VRGmQPListInfo(sgflist); });
    // The number is used only for its sign: any negative one leads to the one record viewer. If
    // that is closed, the list is dropped.
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_VRGmQPListInfo(sgflist); });
}

void TZQGoTrsBean::dts_GORspBocQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) {
    if (rmid >= 0)
        return show_ServSGFPage(rmid, [&](auto& dialog) { dialog.add_BocQPListInfo(sgflist); });
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_BocQPListInfo(sgflist); });
}

void TZQGoTrsBean::dts_GOSclRspQPLIST(const QString& usid, int rmid,
                                      const QList<ZQGoSGF_Info>& sgflist) {
    // usid goes along with the list in both branches, since these records are those of one user.
    if (rmid >= 0)
        return show_ServSGFPage(rmid, [&](auto& dialog) { dialog.add_SgfListInfo(usid, sgflist); });
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_QVGmQPListInfo(usid, sgflist); });
}

void TZQGoTrsBean::load_ServerRecord(int rmid, const QString& qpinfo) {
    // The dialog is hidden before the record is checked, so it closes even when the record turns
    // out not to load.
    if (get_EnabledServSGFDialog())
        m_main.SVSGF_DLG->hide();
    // A temporary record parses the text only as a test and is thrown away; the room gets the
    // original string and loads it itself. Any answer other than 1 counts as unreadable and stops
    // here.
    if (TZQGoSGFInfo().loadFromString(qpinfo, false) != 1)
        return;
    // Only the teacher's lecture room takes a server record. For a room of another kind, or one
    // closed by now, the lookup gives null and nothing is loaded.
    if (auto* room = get_GoRoomAs<TZQGoSchoolRoomReceiver>(rmid, RoomTypeSchool))
        shielded([&] { room->dotrs_LoadServerSGFString(qpinfo); });
}

void TZQGoTrsBean::dts_GORspVRGmQPInfo(int rmid, const QString& qpinfo,
                                       const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // The diagrams in bcsdgmlist go only to the record viewer; a lecture room gets the record text
    // alone.
    if (rmid >= 0)
        return load_ServerRecord(rmid, qpinfo);
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_VRGmQPInfo(qpinfo, bcsdgmlist); });
}

void TZQGoTrsBean::dts_GORspBocQPInfo(int rmid, const QString& qpinfo,
                                      const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // Handled as in dts_GORspVRGmQPInfo, except that the viewer is told through its broadcast
    // method.
    if (rmid >= 0)
        return load_ServerRecord(rmid, qpinfo);
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_BocQPInfo(qpinfo, bcsdgmlist); });
}

void TZQGoTrsBean::dts_GOSclRspQPINFO(int rmid, const QString& qpinfo) {
    // This answer brings no diagrams, so both branches pass on just the record text.
    if (rmid >= 0)
        return load_ServerRecord(rmid, qpinfo);
    if (TZQGoQPPcReceiver* viewer = get_GoQPPcRm())
        shielded([&] { viewer->rec_QVGmQPInfo(qpinfo); });
}

// Competition-area game operations

void TZQGoTrsBean::dts_GoQVGm_AppGoStone(int, int, int, int, int, int) {}
void TZQGoTrsBean::dts_GoQVGm_AppCalcDdStn(int, int, int, int) {}
void TZQGoTrsBean::dts_GoQVGm_AppCalcDBAlive(int, int, int, int) {}
void TZQGoTrsBean::dts_GoQVGm_AppTmFlow(int) {}

// The play-room services open and find play rooms the same way.
template TZQGoPlayRoomReceiver* TZQGoTrsBean::get_GoRoomAs<TZQGoPlayRoomReceiver>(int, int) const;
// The template bodies stand in this source file, so other source files can rely only on the types
// instantiated here. Using these two templates elsewhere with another receiver needs a line like
// these for that type.
template TZQGoPlayRoomReceiver* TZQGoTrsBean::crt_GoRoomTab<TZQGoPlayRoomReceiver>(
    const std::function<TZQGoFrameInterface*()>&, int, const QString&,
    const std::function<void(TZQGoPlayRoomReceiver&)>&);
