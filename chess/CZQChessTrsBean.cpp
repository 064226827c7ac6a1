// The chess transaction bean: the senders of every chess room, room lookups,
// room tabs, the predicates the main window asks, room chat and diagrams, the
// negotiation of a game, and the routing of every answer.

#include "chess/CZQChessTrsBean.h"

#include "chess/CZQChessBeanTraits.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <memory>

// Turns the transactions of both chess games into calls on rooms and dialogs, and the user's
// actions into transactions. A sender builds a list of texts and ends in send_List; a receiver
// looks its room up by number, calls it inside shield_ChessCall, and drops the answer when no such
// room is open. Dialogs run later through post_ModalRun, so the code behind them looks the room up
// again instead of keeping a pointer. The negotiation follows one order: open the room, exchange
// terms, name the first mover, start. Invitations and negotiations share the busy flags
// USIs_GmApping and USIs_GmRsting in the main window.
template <TZQChessKind Kind>
TZQChessTrsBean<Kind>::TZQChessTrsBean(TMainForm& main) : m_main(main) {}

// Sending

namespace {

// One overload for each type a transaction may carry; send_Trs picks them by argument type.
// Numbers go out as decimal text, so -1 becomes the two characters -1.
void append_WireText(QStringList& list, int value) {
    list << QString::number(value);
}
// A flag is 1 or 0 on the wire. Pass texts as QString: a bare string literal would pick this
// overload, because pointer to bool is a built-in conversion and wins over the one to QString, and
// the field would read 1.
void append_WireText(QStringList& list, bool value) {
    list << (value ? QStringLiteral("1") : QStringLiteral("0"));
}
void append_WireText(QStringList& list, const QString& value) {
    list << value;
}
// The texts are appended one by one, not as a nested list. A QStringList in the middle of a
// send_Trs call therefore widens the transaction by its own length, and an empty one adds no
// field.
void append_WireText(QStringList& list, const QStringList& values) {
    list << values;
}

} // namespace

// Builds the field list from the arguments and sends it. The senders write one number for both
// games and NumberOffset of the game is added here, so a number that is the same for both must go
// through send_List instead.
template <TZQChessKind Kind>
template <typename... Values>
void TZQChessTrsBean<Kind>::send_Trs(int cchsTrsId, const Values&... values) const {
    // The comma fold runs from left to right, so the order of the arguments is the order of the
    // fields: send_Trs(20011, 1, 12) gives the texts 1 and 12. Reordering the arguments of a
    // sender changes the transaction.
    QStringList list;
    (append_WireText(list, values), ...);
    send_List(cchsTrsId + TZQChessWireTypes<Kind>::NumberOffset, list);
}

// Sends under exactly the number given, with no offset. Callers that use a game's own number have
// to add the offset first, as send_Trs does.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::send_List(int trsId, const QStringList& list) const {
    TZQGONETTransActionRoot::do_SendTrs(m_main.get_NetContext(), trsId, list);
}

// The one place that lays out terms: the room, three time values, the game type, the take-back
// count and the colour. The first proposal (20010) and a changed one (20012) both pass here, so
// their fields cannot drift apart. The colour goes out as the sender sees it; the receiving side
// swaps it when it accepts.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::send_Terms(int cchsTrsId, int roomid, const Rule& rule) const {
    send_Trs(cchsTrsId, roomid, rule.time_base, rule.time_step, rule.time_sec, rule.game_type,
             rule.regt_count, rule.stone_col);
}

// A move's points, and in international chess its promotion code.
template <TZQChessKind Kind>
QStringList TZQChessTrsBean<Kind>::move_Texts(int srcx, int srcy, int dstx, int dsty,
                                              int bgchg) const {
    // Gives the part of a move that every move transaction shares, as texts ready to be placed
    // between other fields. A move from (1,2) to (3,4) with code 5 yields 1, 2, 3, 4, and a fifth
    // text 5 only where the game has promotion.
    QStringList texts;
    for (int value : {srcx, srcy, dstx, dsty})
        append_WireText(texts, value);
    // Without promotion the code is left out altogether, not sent as a zero. Fields placed after
    // the move then sit one place earlier, which matters to whatever counts them.
    if constexpr (TZQChessWireTypes<Kind>::HasPromotion)
        append_WireText(texts, bgchg);
    return texts;
}

// Writes one sender from an entry of ZQ_CHESS_PLAIN_SENDERS. Both params and values arrive in
// their own parentheses, because the commas inside would otherwise split them into separate macro
// arguments.
#define ZQ_CHESS_DEFINE_SENDER(name, trsid, params, values)                                        \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::name params {                         \
        send_Trs(trsid, ZQ_CHESS_UNPACK values);                                                   \
    }
// Takes the parentheses off the values: an entry (rmid, usid) becomes the two arguments rmid, usid
// of send_Trs. An entry needs at least one value, since an empty pair would leave a dangling comma
// in the call.
#define ZQ_CHESS_UNPACK(...) __VA_ARGS__
// The list expands into the member definitions here, so both helper macros have to be defined
// before this line and can be dropped right after it.
ZQ_CHESS_PLAIN_SENDERS(ZQ_CHESS_DEFINE_SENDER)
#undef ZQ_CHESS_DEFINE_SENDER
#undef ZQ_CHESS_UNPACK

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsGMApply(const QString& userid) {
    // An empty id names nobody, so neither a transaction nor a line in the hall results.
    if (userid.isEmpty())
        return;
    // A blocked user is not asked; the own client tells why.
    if (is_Blocked(userid)) {
        // The command is handed to the own client as if it had been received, so the user sees the
        // reason while the blocked user hears nothing.
        m_main.do_ReceiveUsCmd(userid, QStringLiteral("ps_03"));
        return;
    }
    // The hall line is added only after the request is out. The answer comes back separately
    // through dotrs_CChsRecGMResponse, so nothing here waits for it.
    send_Trs(20001, userid);
    m_main.frame_hall->add_PlayRequestLine(userid);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsAppCrtGmRm(const QString& dsc, bool islock,
                                                 const QString& rmpwd) {
    send_Trs(20040, dsc, islock, rmpwd);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsAppCrtSCLRM(const QString& dsc, bool issd, bool islock,
                                                  const QString& rmpwd) {
    // The two flags are neighbouring fields that look alike on the wire: with issd true and islock
    // false the list reads description, 1, 0, password. Swapping them would go unnoticed by the
    // compiler.
    send_Trs(20041, dsc, issd, islock, rmpwd);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppCrtVRGmRm(const QString& rmdsc, const QString& pwd) {
    send_Trs(20111, rmdsc, pwd);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppCrtVRBocRoom(int rmid, const QString& rmdesc, bool islock,
                                                  const QString& pwd) {
    send_Trs(20130, rmid, rmdesc, islock, pwd);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsAppSetGmRmRival(int roomid, const QString& usid) {
    // Checked before the room is touched, so a blocked user neither becomes the stored challenger
    // nor causes a transaction.
    if (is_Blocked(usid)) {
        m_main.do_ReceiveUsCmd(usid, QStringLiteral("ps_03"));
        return;
    }
    // The answer opens the terms with the challenger the owner picked.
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    // Stored before the request goes out, because dotrs_CChsSetGmRmRival gives up when the room
    // has no challenger. Only the owner's client stores one, and the owner cannot become his own
    // challenger; in the other cases the request is sent without changing the room.
    if (room && room->get_RoomOwnerId() == get_SelfId() && usid != get_SelfId())
        shield_ChessCall([&] { room->set_ChallengerId(usid); });
    send_Trs(20042, roomid, usid);
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsAppUsDisconTmFlow(int roomid) {
    // The time-out claim of a disconnected player is the same for every game.
    send_List(2150, {QString::number(roomid)});
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsGMGoStoneBySelf(int roomid, const TPoint& srcpt,
                                                      const TPoint& dstpt, int pwchg, int rst) {
    // The move is handed to the local play room only; this method sends no transaction itself. If
    // the room's tab has been closed the move is dropped.
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->doself_GoStone(srcpt, dstpt, pwchg, rst); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsAppMoveStone_FP(int rmid, const TPoint& srcpt,
                                                    const TPoint& dstpt, int pwchg) {
    // The four coordinates and, in international chess, the promotion code follow the room number
    // as separate fields, so pwchg has no effect on the Chinese-chess transaction.
    send_Trs(20056, rmid, move_Texts(srcpt.x(), srcpt.y(), dstpt.x(), dstpt.y(), pwchg));
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsAppAddMark_FP(int rmid, const TPoint& srcpt,
                                                  const QString& admk) {
    // The mark goes before its point here, although the parameters come the other way round. The
    // teacher's mark in dts_CChsSclAppCBADMK keeps the same wire order.
    send_Trs(20057, rmid, admk, srcpt.x(), srcpt.y());
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppBOCMngGoStep(int rmid, int srcx, int srcy, int dstx, int dsty,
                                                  int bgchg) {
    send_Trs(20132, rmid, move_Texts(srcx, srcy, dstx, dsty, bgchg));
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppVRGmGoSt(int rmid, int srx, int sry, int dsx, int dsy,
                                              int bgchg, int rdtm, int rdsct, int bktm, int bksct) {
    // The clock values follow the move, so their place depends on the game: after the room and
    // four coordinates rdtm is the sixth field, and with a promotion code it is the seventh.
    send_Trs(20114, rmid, move_Texts(srx, sry, dsx, dsy, bgchg), rdtm, rdsct, bktm, bksct);
}

// The teacher's operations that a running lesson recording keeps go to the
// own teacher room after they are sent.

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dts_CChsSclAppCBADMD(int rmid) {
    // The transaction goes out whether or not a teacher room is open. The local room is told
    // second, and only a tab of type RoomTypeSchool with this number and game is found.
    send_Trs(20071, rmid);
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->rmAct_SetMdCBDAdd(); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclAppCBADST(int rmid, int posx, int posy, int stcol,
                                                 int sttype) {
    send_Trs(20072, rmid, posx, posy, stcol, sttype);
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->rmAct_AddOneStone(posx, posy, stcol, sttype); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclAppCBADMK(int rmid, int posx, int posy,
                                                 const QString& admk) {
    // On the wire the mark text precedes the coordinates, while the room's rmAct_AddMark takes the
    // coordinates first.
    send_Trs(20073, rmid, admk, posx, posy);
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->rmAct_AddMark(posx, posy, admk); });
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dts_CChsSclAppCBPYMD(int rmid) {
    send_Trs(20074, rmid);
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->rmAct_SetMdCBDPlay(); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclAppGOSTEP(int rmid, int srcx, int srcy, int dstx, int dsty,
                                                 int bgchg) {
    // The transaction leaves bgchg out in Chinese chess, but the room below gets it in both games.
    send_Trs(20083, rmid, move_Texts(srcx, srcy, dstx, dsty, bgchg));
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->rmAct_PlayStep(srcx, srcy, dstx, dsty, bgchg); });
}

// Record lists: a negative room is the record review room.

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsAppUserQPList(const QString& usid, const QString& usnick,
                                                  int pgidx) {
    using Texts = TZQChessBeanTraits<Kind>;
    // While the study dialog is visible the request is dropped completely: the list dialog keeps
    // its user and page, and no transaction goes out.
    QWidget* study = (m_main.*Texts::StudyDialog).data();
    if (study && study->isVisible())
        return;
    // The list dialog learns whose records are coming before they are asked for. Only a request
    // for page 0 resets its page index; a request for a later page, such as 3, leaves the index to
    // the dialog.
    if (auto* list =
            get_Dialog<TZQChessUsQPDialogReceiver<Kind>>((m_main.*Texts::UserRecordsDialog).data()))
        shield_ChessCall([&] {
            list->set_UserID(usid);
            list->set_UserNick(usnick);
            if (pgidx == 0)
                list->set_PageIndex(0);
        });
    // Sent even without a list dialog, but dts_CChsRspUserQPList can then show only the message
    // for an empty answer and drops any rows.
    send_Trs(20060, usid, pgidx);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclAppQPINFO(int rmid, const QString& qpnum) {
    // The sign of the room number picks the transaction, and the number itself is still sent: for
    // room -1 this is 20153 with the fields -1 and qpnum, for room 12 it is 20088 with 12 and
    // qpnum. The sign test matches the one in dts_CChsSclRspQPINFO.
    send_Trs(rmid < 0 ? 20153 : 20088, rmid, qpnum);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppVRGmQPInfo(int rmid, const QString& qpnum) {
    // The same split by sign as for server records, with its own pair of numbers. The answer is
    // sorted by route_VRInfo, which also counts room 0 as the review room.
    send_Trs(rmid < 0 ? 20154 : 20152, rmid, qpnum);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCAppBocQPInfo(int rmid, const QString& qpnum) {
    // Only the review room has a transaction for a broadcast record.
    if (rmid < 0)
        send_Trs(20155, rmid, qpnum);
}

// Asking for lesson units does nothing in chess, and the receivers for their answers at the end
// are empty too. A caller must not wait for a reply after this.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCReqSGFUNLIST(int, const QString&, int) {}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCReqSGFUNINFO(const QString&, const QString&) {}

// Room lookups

template <TZQChessKind Kind>
TZQGoFrameInterface* TZQChessTrsBean<Kind>::find_ByTabs(int roomid,
                                                        std::initializer_list<int> types) const {
    // Walks the tabs in the main window's order and returns the first one that fits number, game
    // and type together. Several types may be accepted, which lets a play room be found both as
    // player and as watcher.
    for (TZQGoFrameInterface* frame : m_main.get_AllRoomFrame()) {
        bool found = false;
        const bool walked = shield_ChessCall([&] {
            found = frame->get_RoomNum() == roomid && frame->get_ChessType() == GameKind &&
                    std::find(types.begin(), types.end(), frame->get_RoomType()) != types.end();
        });
        // A tab that could not be questioned ends the whole search with no result; later tabs are
        // not tried. Callers see the same null as for a room that is not open.
        if (!walked)
            return nullptr;
        if (found)
            return frame;
    }
    return nullptr;
}

// Asks the main window for the frame of that number and then checks it, instead of walking the
// tabs. With ofGame false only the type is compared, which is how the lesson player is looked up.
template <TZQChessKind Kind>
TZQGoFrameInterface* TZQChessTrsBean<Kind>::find_ByNumber(int roomid, int type, bool ofGame) const {
    TZQGoFrameInterface* frame = m_main.get_RoomFrame(roomid);
    bool matches = false;
    // The frame is tested first inside the condition, so an unknown number leaves matches false
    // without a call on a null pointer. A call that does not complete leaves it false as well.
    shield_ChessCall([&] {
        matches = frame && frame->get_RoomType() == type &&
                  (!ofGame || frame->get_ChessType() == GameKind);
    });
    return matches ? frame : nullptr;
}

// Any type of room of this game, for chat and diagrams, which pick their branch by the type
// afterwards. A room of another game with that number gives null.
template <TZQChessKind Kind>
TZQGoFrameInterface* TZQChessTrsBean<Kind>::get_KindFrame(int roomid) const {
    TZQGoFrameInterface* frame = m_main.get_RoomFrame(roomid);
    bool ofGame = false;
    shield_ChessCall([&] { ofGame = frame && frame->get_ChessType() == GameKind; });
    return ofGame ? frame : nullptr;
}

// Reaches a receiver interface from the frame by a run-time cast. A null frame and a frame that
// lacks the interface both give null, so the lookups need no check of their own between finding
// and casting.
template <TZQChessKind Kind>
template <class Receiver>
Receiver* TZQChessTrsBean<Kind>::room_As(TZQGoFrameInterface* frame) const {
    return dynamic_cast<Receiver*>(frame);
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::PlayRoom*
TZQChessTrsBean<Kind>::get_CChsGamePlayRoom(int roomid) const {
    // Players and watchers are served by the same receiver, so every play-room answer reaches
    // either of them through this one lookup.
    return room_As<PlayRoom>(find_ByTabs(roomid, {RoomTypePlayer, RoomTypeWatcher}));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::SclRoom* TZQChessTrsBean<Kind>::get_CChsSclRoom(int roomid) const {
    return room_As<SclRoom>(find_ByTabs(roomid, {RoomTypeSchool}));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::SclLkOnRoom*
TZQChessTrsBean<Kind>::get_CChsSclLkOnRoom(int roomid) const {
    return room_As<SclLkOnRoom>(find_ByTabs(roomid, {RoomTypeStudent}));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::BocRoom* TZQChessTrsBean<Kind>::get_CCVRBocRm(int roomid) const {
    return room_As<BocRoom>(find_ByNumber(roomid, RoomTypeBroadcast, true));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::BocLkOnRoom*
TZQChessTrsBean<Kind>::get_CCVRBocLkOnRm(int roomid) const {
    return room_As<BocLkOnRoom>(find_ByNumber(roomid, RoomTypeBroadcastViewer, true));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::VRGmRoom* TZQChessTrsBean<Kind>::get_CCVRGmRoom(int roomid) const {
    return room_As<VRGmRoom>(find_ByNumber(roomid, RoomTypeRelayOperator, true));
}

template <TZQChessKind Kind>
TZQChessQVRoomReceiver* TZQChessTrsBean<Kind>::get_CCQVGmRm(int roomid) const {
    return room_As<TZQChessQVRoomReceiver>(find_ByNumber(roomid, RoomTypeAreaGame, true));
}

template <TZQChessKind Kind>
TZQChessQVRoomReceiver* TZQChessTrsBean<Kind>::get_CCQVGmLKOnRm(int roomid) const {
    return room_As<TZQChessQVRoomReceiver>(find_ByNumber(roomid, RoomTypeAreaWatch, true));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::QPPcRoom* TZQChessTrsBean<Kind>::get_CCQPPcRm() const {
    // The review room has a fixed number, which is why the record answers can use a negative room
    // number merely as a sign and still find it.
    return room_As<QPPcRoom>(
        find_ByNumber(TZQChessBeanTraits<Kind>::RecordViewerRoom, RoomTypeRecordViewer, true));
}

template <TZQChessKind Kind>
TZQChessRecdLkOnReceiver* TZQChessTrsBean<Kind>::get_CCRoomVdLkOn() const {
    using Texts = TZQChessBeanTraits<Kind>;
    // Number and type both come from the game's traits and the frame's own game is not asked.
    // Those two constants are therefore all that tells the lesson players apart.
    return room_As<TZQChessRecdLkOnReceiver>(
        find_ByNumber(Texts::LessonPlayerRoom, Texts::LessonPlayerType, false));
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::BocLive* TZQChessTrsBean<Kind>::get_BocLiveRoom(int roomid) const {
    // Commentator and viewer share the BocLive base, so one answer can serve both. The
    // commentator's room is tried first; both lookups ask for the same number and differ in the
    // room type, and null means that neither is open.
    if (BocLive* commentator = get_CCVRBocRm(roomid))
        return commentator;
    return get_CCVRBocLkOnRm(roomid);
}

// Predicates

template <TZQChessKind Kind>
bool TZQChessTrsBean<Kind>::is_PlayingFrame(TZQGoFrameInterface* frame, bool flagCounts) const {
    // Answers two different questions. Without flagCounts only a game the own user plays in a
    // player room counts; with it a watched or otherwise running game counts too. A watcher room
    // where is_InGaming is true thus gives false for is_HaveGmRoomPlaying and true for
    // is_RoomInGming.
    auto* room = room_As<PlayRoom>(frame);
    if (!room)
        return false;
    // Starts as false, so a room whose state could not be read counts as not playing.
    bool playing = false;
    shield_ChessCall([&] {
        const int type = frame->get_RoomType();
        const bool ofGame = frame->get_ChessType() == GameKind;
        if (flagCounts)
            playing = ofGame && (type == RoomTypePlayer || type == RoomTypeWatcher) &&
                      (room->is_InGaming() || room->is_InPlyGming());
        else
            playing = ofGame && type == RoomTypePlayer && room->is_InPlyGming();
    });
    return playing;
}

template <TZQChessKind Kind> bool TZQChessTrsBean<Kind>::is_HaveGmRoomPlaying() const {
    for (TZQGoFrameInterface* frame : m_main.get_AllRoomFrame())
        if (is_PlayingFrame(frame, false))
            return true;
    return false;
}

template <TZQChessKind Kind>
bool TZQChessTrsBean<Kind>::is_RoomInGming(TZQGoFrameInterface* rm) const {
    return rm && is_PlayingFrame(rm, true);
}

template <TZQChessKind Kind> bool TZQChessTrsBean<Kind>::is_RoomInGming(int roomid) const {
    // A number that belongs to no play room gives a null frame, which the other overload turns
    // into false.
    return is_RoomInGming(find_ByTabs(roomid, {RoomTypePlayer, RoomTypeWatcher}));
}

template <TZQChessKind Kind>
QString TZQChessTrsBean<Kind>::get_CChsGmRmLastQPInfo(int roomid) const {
    // Stays empty when the room is not open or could not answer, so a caller cannot tell these
    // cases from a room that has no record.
    QString record;
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { record = room->get_LastGmQPInfo(); });
    return record;
}

// Room tabs

template <TZQChessKind Kind>
QString TZQChessTrsBean<Kind>::get_ServerRoomCaption(int rmid, const QString& kindword) const {
    return QString::number(rmid) + m_main.LANG_DIC->USPOS_ROOMHD + kindword;
}

template <TZQChessKind Kind>
QString TZQChessTrsBean<Kind>::get_KindCaption(const QString& text, int rmid) const {
    // The placeholder has a percent sign on both sides, so QString::arg does not fit: it would
    // replace %1 and leave the second sign standing. The replacement works on a copy, since the
    // text belongs to the caller.
    return QString(text).replace(QStringLiteral("%1%"), QString::number(rmid), Qt::CaseInsensitive);
}

// Makes the room for the game and type, gives it a tab and then lets fill set it up. The result is
// null when the number is already open, no maker is registered, the made frame lacks the Receiver
// interface, or the room is gone after filling. Only dotrs_CrtCChsGameRoom looks at the result;
// the other callers do all their work inside fill.
template <TZQChessKind Kind>
template <class Receiver>
Receiver* TZQChessTrsBean<Kind>::crt_RoomTab(int roomType, int rmid, const QString& caption,
                                             bool setNumber,
                                             const std::function<void(Receiver&)>& fill) {
    // A second tab of an open number would never hear a thing: the lookups
    // find the first one.
    int page = -1;
    if (m_main.get_RoomFrame(rmid, page)) {
        // The open tab comes to the front and fill is never called, so the data of the new answer
        // is not applied to the room that is already there.
        m_main.PageControl_Main->setCurrentIndex(page);
        return nullptr;
    }
    const auto& makers = m_main.get_RoomMakers().ChessRooms;
    const auto maker = makers.find({GameKind, roomType});
    // An entry that holds an empty function counts as missing too, because calling it would throw.
    if (maker == makers.end() || !maker->second)
        return nullptr;
    TZQGoFrameInterface* frame = maker->second();
    auto* room = dynamic_cast<Receiver*>(frame);
    if (!room) {
        // The main window has not been given the frame yet, so it still belongs to this method and
        // has to be deleted here.
        delete frame;
        return nullptr;
    }
    // Set before the tab and the filling, since both may ask for the number. Where setNumber is
    // false, fill has to bring the number in, or the lookup after it will not find the frame.
    if (setNumber)
        frame->set_RoomNum(rmid);
    // The tab stands before the room is filled, so that a room that leaves
    // while it is filled takes its tab with it.
    m_main.crt_RoomTab(frame, caption, TZQChessBeanTraits<Kind>::TabPicture);
    shield_ChessCall([&] { fill(*room); });
    // The room may have closed itself during the filling, and then frame and room may point to
    // freed memory. Only the pointer value is compared here; neither may be used before this test
    // has passed.
    if (m_main.get_RoomFrame(rmid, page) != frame)
        return nullptr;
    m_main.update_FormCaption();
    return room;
}

template <TZQChessKind Kind>
template <class Receiver>
void TZQChessTrsBean<Kind>::crt_BocRoomTab(int roomType, int rmid,
                                           const std::function<void(Receiver&)>& fill) {
    // BocCaption is a pointer to a member of the language dictionary, so each game names its own
    // text there and the room number replaces its placeholder.
    crt_RoomTab<Receiver>(
        roomType, rmid,
        get_KindCaption(m_main.LANG_DIC->*TZQChessBeanTraits<Kind>::BocCaption, rmid), true, fill);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::ini_OwnUser(TZQGoFrameInterface& frame) const {
    frame.add_user(m_main.USER_INFO, false);
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::GameInfo TZQChessTrsBean<Kind>::fill_GameInfo(
    const QString& rdnick, const QString& rdfaceid, const QString& rdlevel, const QString& bknick,
    const QString& bkfaceid, const QString& bklevel, const QString& gmname, int gmlmtm, int gmstptm,
    int gmlmsec, int gmsecct, const QString& gmotherinfo, const QString& result) const {
    // Gathers the loose fields of a broadcast answer into the one structure the broadcast rooms
    // take. Many neighbouring parameters share a type, so a swapped pair at a call compiles
    // without a warning.
    GameInfo info;
    // The first side goes through the traits, while the black side's members are written directly
    // below. Code added for the first side belongs in set_FirstSide.
    TZQChessBeanTraits<Kind>::set_FirstSide(info, rdnick, rdfaceid, rdlevel);
    info.bk_name = bknick;
    info.bk_faceid = bkfaceid;
    info.bk_level = bklevel;
    info.gm_name = gmname;
    info.gm_lmttm = gmlmtm;
    info.gm_stplmtm = gmstptm;
    info.gm_lmtsec = gmlmsec;
    info.gm_lmtsecct = gmsecct;
    info.gm_otherinfo = gmotherinfo;
    info.gm_result = result;
    return info;
}

// Room chat and shared diagrams, by the kind of the room of that number

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_ShowChatMsg(int roomid, const QString& userid,
                                              const QString& msg) {
    // The text for play rooms is passed as a function and not as a value, so get_ShowChatMsg runs
    // only when the number turns out to be a play room. Negative room numbers are dropped.
    if (roomid >= 0)
        route_Chat(roomid, userid, msg,
                   [&] { return m_main.get_ShowChatMsg(userid, msg, GameKind); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) {
    if (roomid >= 0)
        route_Chat(roomid, userid, msgid,
                   [&] { return m_main.get_ShowChatMsg(userid, msgid, GameKind); });
}

// Play rooms show the line the main window builds, the others the sender's own text.
template <TZQChessKind Kind>
template <class Message>
void TZQChessTrsBean<Kind>::route_Chat(int roomid, const QString& userid, const Message& msg,
                                       const std::function<QString()>& line) {
    // Message is either a text or the number of a ready-made phrase, and the room's matching
    // overload is chosen by its type. Types without a branch below, such as the broadcast rooms,
    // ignore the message.
    TZQGoFrameInterface* frame = get_KindFrame(roomid);
    if (!frame)
        return;
    shield_ChessCall([&] {
        const int type = frame->get_RoomType();
        if (type == RoomTypePlayer || type == RoomTypeWatcher) {
            // The main window may return an empty line, and then nothing is added to the chat.
            if (const QString shown = line(); !shown.isEmpty())
                frame->add_ChatMsg(shown);
        } else if (type == RoomTypeSchool || type == RoomTypeStudent) {
            if (auto* lecture = room_As<TZQChessLectureRoomReceiver>(frame))
                lecture->add_ChatMsgByUsid(userid, msg);
        } else if (type == RoomTypeAreaGame || type == RoomTypeAreaWatch) {
            if (auto* area = room_As<TZQChessQVRoomReceiver>(frame))
                area->dts_RecChatMsg(userid, msg);
        }
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) {
    if (rmid < 0)
        return;
    // Diagrams reach the broadcast rooms and the diagram-only type but not the area rooms, whereas
    // chat does the reverse. A new room type has to be added to both methods if it is to take part
    // in both.
    TZQGoFrameInterface* frame = get_KindFrame(rmid);
    if (!frame)
        return;
    shield_ChessCall([&] {
        const int type = frame->get_RoomType();
        if (type == RoomTypePlayer || type == RoomTypeWatcher) {
            if (auto* room = room_As<PlayRoom>(frame))
                room->rec_UsScmDgm(sminfo);
        } else if (type == RoomTypeSchool || type == RoomTypeStudent) {
            if (auto* lecture = room_As<TZQChessLectureRoomReceiver>(frame))
                lecture->rec_UsScmDgm(sminfo);
        } else if (type == RoomTypeBroadcast || type == RoomTypeBroadcastViewer ||
                   type == RoomTypeDiagramOnly) {
            if (auto* live = room_As<BocLive>(frame))
                live->rec_ScmDgmByUser(sminfo);
        }
    });
}

// The room manager's verdict and the disconnection notices

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_ChsGMRMNtMngResult(int rmid, int resid) {
    using Texts = TZQChessBeanTraits<Kind>;
    // Only 3 and 1 are told apart; any other number, such as 2 or 0, is read as a win for the
    // first side.
    const QString code = resid == 3   ? QStringLiteral("SJT")
                         : resid == 1 ? Texts::VerdictBlackWins
                                      : Texts::VerdictFirstWins;
    if (PlayRoom* room = get_CChsGamePlayRoom(rmid))
        shield_ChessCall([&] { room->do_RecGmOverRst(QString(), code); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsSNDisConnect(int roomid, const QString& usid,
                                                   const QString& usnick) {
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->dotrs_SOneDisConnect(usid, usnick); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecUsDisconTmFlow(int roomid, const QString& usid,
                                                        const QString& usnick) {
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->dotm_gmtmoverflow(usid, usnick); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGmInvalidByDiscont(int roomid) {
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->dotm_gmfail(); });
}

// Invitations

template <TZQChessKind Kind> bool TZQChessTrsBean<Kind>::is_Blocked(const QString& userid) const {
    // Every check for a blocked user in this class asks the hall here, so invitations, rival
    // requests and terms follow the same list.
    return m_main.frame_hall->user_IsInPS(userid);
}

template <TZQChessKind Kind> QString TZQChessTrsBean<Kind>::get_SelfId() const {
    return m_main.get_SelfUserId();
}

template <TZQChessKind Kind>
QString TZQChessTrsBean<Kind>::get_LevelText(const TZQGoUserInfo& user) const {
    // Level is a pointer to the member that holds this game's level, so the same user record gives
    // a different text for each game.
    return TZQChessBeanTraits<Kind>::level_Text(user.*TZQChessBeanTraits<Kind>::Level);
}

template <TZQChessKind Kind>
QString TZQChessTrsBean<Kind>::get_PlayerLabel(const QString& userid) const {
    // The own record comes from the main window and the others from the hall. Someone the hall
    // does not know is shown by the bare id; otherwise the label is the nickname with the level in
    // brackets.
    const TZQGoUserInfo* user =
        userid == get_SelfId() ? m_main.USER_INFO : m_main.frame_hall->get_UserInfo_InAll(userid);
    if (!user)
        return userid;
    return user->user_nickname + QStringLiteral("(") + get_LevelText(*user) + QStringLiteral(")");
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGMApply(const QString& userid) {
    using Texts = TZQChessBeanTraits<Kind>;
    // The answers to an invitation, here and in show_GMApplyDialog: 0 accepted, 1 refused, 2
    // blocked or left unanswered, 3 no room can be opened, 5 busy. A blocked inviter thus gets the
    // same number as one whose invitation ran out.
    constexpr int refused = 1, blocked = 2, busy = 5;
    if (!(m_main.SETTING_DIC->*Texts::AcceptsInvitations))
        return dotrs_CChsSdRspGMApply(refused, userid);
    // The code alone does not tell the inviter that he is blocked, so a command follows it.
    // Blocking is tested before being busy, which means a blocked user hears 2 even during a game.
    if (is_Blocked(userid)) {
        dotrs_CChsSdRspGMApply(blocked, userid);
        m_main.do_SendUsCmd(userid, QStringLiteral("ps_04"));
        return;
    }
    // One of three states is enough to be busy: an invitation on screen, a negotiation under way
    // or a game being played. A flag left set after its end would turn away every later invitation
    // with 5.
    if (m_main.USIs_GmApping || m_main.USIs_GmRsting || m_main.UsIs_GmPlying)
        return dotrs_CChsSdRspGMApply(busy, userid);
    // The question needs the inviter's nickname and results, so an inviter missing from the hall
    // gets no dialog and no answer. The busy flag is not set yet at this point and needs no
    // clearing.
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(userid);
    if (!user)
        return;
    // Busy from here on, so that a second invitation is answered while this one shows.
    m_main.USIs_GmApping = true;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // A copy of the dictionary text, because the nickname is written into it and the dictionary
    // must keep its placeholder for the next invitation.
    QString line = d.*Texts::ApplyLine;
    line.replace(QStringLiteral("%1%"), user->user_nickname);
    m_main.frame_hall->add_HallInfo(
        TZQGoUtils::get_HtmlSystemInfoString(line, QStringLiteral("#b10006")), true);
    // Puts the inviter's standing into the question: nickname, then in brackets the level, the
    // wins and the losses of this game, whose members the traits name.
    const QString text = user->user_nickname + QStringLiteral("（") + get_LevelText(*user) + " " +
                         QString::number(user->*Texts::Wins) + d.USER_WINCT + " " +
                         QString::number(user->*Texts::Fails) + d.USER_FAILCT +
                         QStringLiteral("）") + d.MSG_GAMEAPPLY;
    // The dialog opens after this receiver has returned. Id and text are captured as copies,
    // because the references passed in may have ended by then.
    m_main.post_ModalRun([this, userid, text] { show_GMApplyDialog(userid, text); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::show_GMApplyDialog(const QString& userid, const QString& text) {
    constexpr int accepted = 0, refused = 1, noAnswer = 2, noRoom = 3;
    // Starts as no answer, so a dialog that fails before giving a result still leads to a reply to
    // the inviter.
    int code = noAnswer;
    shield_ChessCall([&] {
        TDialogInvate dialog(*m_main.LANG_DIC, *m_main.RES_MIX, *m_main.SFT_XBIG, *m_main.SFT_BIG);
        dialog.set_UserInfo(userid, text);
        dialog.set_InvateType(GameKind);
        if (m_main.InvateTickMs > 0)
            dialog.set_TickInterval(m_main.InvateTickMs);
        // The small windows lose their place on top while the question is open, so they cannot
        // cover it, and get it back once it has closed.
        m_main.set_SmDlgsOnTop(false);
        const int result = dialog.exec();
        m_main.set_SmDlgsOnTop(true);
        code = result == TDialogInvate::ResultAccepted  ? accepted
               : result == TDialogInvate::ResultRefused ? refused
                                                        : noAnswer;
    });
    // Whether a room can be opened is asked only now, because that may have changed while the
    // question was showing. The automatic search for a game stops after any acceptance, even one
    // that turns into 3.
    if (code == accepted) {
        if (!m_main.can_CrtPlayRoom())
            code = noRoom;
        m_main.frame_hall->auto_AppGmStop();
    }
    // The reply is sent in every case and the flag is cleared only after it, which ends the busy
    // state that dotrs_CChsRecGMApply began.
    dotrs_CChsSdRspGMApply(code, userid);
    m_main.USIs_GmApping = false;
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGMResponse(int resint, const QString& useid) {
    // The hall line is the same for every game.
    m_main.dotrs_RecGMResponse(resint, useid);
}

// Setting a rival in an own room

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsSetGmRmRival(int roomid, int isok) {
    // The answer concerns the owner alone: in other clients, or when no challenger was stored by
    // dotrs_CChsAppSetGmRmRival, it has no effect.
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room || room->get_RoomOwnerId() != get_SelfId())
        return;
    const QString challenger = room->get_ChallengerId();
    if (challenger.isEmpty())
        return;
    // Two codes mean that the challenger is set, and both lead to the same step: the owner opens
    // the terms.
    if (isok == ChallengerAnswerFirstA || isok == ChallengerAnswerFirstB) {
        dotrs_CChsFirstShowGmConsultDlg(roomid, challenger);
    } else if (isok == ChallengerAnswerRemoved) {
        // The stored challenger goes first, so the room can take another one. The id was copied
        // above, which keeps it available for the message; the nickname replaces it when the hall
        // still knows the user.
        room->set_ChallengerId(QString());
        const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(challenger);
        const QString text = (user ? user->user_nickname : challenger) + QStringLiteral("  ") +
                             m_main.LANG_DIC->MSG_CHGERREFUSE;
        m_main.post_ModalRun([text] { platform::MessageBox::show(text); });
    }
}

// Terms: the owner proposes first, the other side accepts, refuses or answers
// with changed terms. The dialogs run after the receiver has returned; the
// room may have gone meanwhile, and then only the negotiation flag is cleared.

namespace {

// The receiving side stores the colour the proposer gave the other side.
template <class Rule> Rule swapped_ChessColour(Rule rule) {
    // 0 leaves the colour to a later draw and stays 0, while 1 and 2 change places. The rule is
    // taken by value, so the caller's terms keep the proposer's view.
    rule.stone_col = rule.stone_col == 0 ? 0 : rule.stone_col == 1 ? 2 : 1;
    return rule;
}

} // namespace

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsFirstShowGmConsultDlg(int roomid, const QString& userother) {
    // Both the other user and the room are needed for a proposal. Without either no dialog
    // follows, so the flag has to be cleared here or invitations would go on being refused as
    // busy.
    const TZQGoUserInfo* other = m_main.frame_hall->get_UserInfo_InAll(userother);
    if (!other || !get_CChsGamePlayRoom(roomid)) {
        m_main.USIs_GmRsting = false;
        return;
    }
    // A copy: the hall's record goes when its user leaves the hall.
    const TZQGoUserInfo otherCopy = *other;
    // Both labels are built now, while the hall can still supply nickname and level; when the
    // dialog opens the other user may have left.
    const QString own = get_PlayerLabel(get_SelfId());
    const QString theirs = get_PlayerLabel(userother);
    m_main.post_ModalRun([this, roomid, otherCopy, own, theirs] {
        run_FirstConsult(roomid, otherCopy, own, theirs);
    });
}

// Shows the owner the first terms and sends either a proposal (20010) or a cancellation (20011).
// It runs from the posted call, with the other user's record and both labels held by that call.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::run_FirstConsult(int roomid, const TZQGoUserInfo& other,
                                             const QString& ownLabel, const QString& otherLabel) {
    using Dialog = TDlgChessGmConsult<Kind>;
    Dialog dialog(*m_main.LANG_DIC, *m_main.RES_MIX, *m_main.USER_INFO, *m_main.SFT_XBIG,
                  *m_main.SFT_BIG);
    dialog.set_FirstShow(true);
    // The dialog keeps only a pointer. The record lives in the posted function, which does not end
    // before this modal dialog has returned.
    dialog.user_other = &other;
    dialog.set_UserNick(ownLabel, otherLabel);
    const int result = m_main.showModelDlg_InCenter(&dialog);
    // Looked up only after the dialog has closed, because the user can close the room while it is
    // open and a pointer fetched earlier would then be stale.
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room) {
        m_main.USIs_GmRsting = false;
        return;
    }
    // Only the propose button proposes; closing the dialog cancels.
    if (result != Dialog::ResultAgree) {
        // The owner's room returns to waiting and loses its challenger, so a new rival can be set
        // afterwards.
        shield_ChessCall([&] {
            room->set_ChallengerId(QString());
            room->set_ModeWait();
        });
        // In 20011 the verdict comes before the room number, unlike most senders here: 1 ends the
        // negotiation and 0 accepts the terms.
        send_Trs(20011, 1, roomid);
        // The argument tells who ended the talks: true where the own user did, as here and in
        // refuse_Terms, false where the other side's answer did, in dotrs_CChsRecGmConsultResult.
        shield_ChessCall([&] { room->set_GmConsultFalse(true); });
        m_main.USIs_GmRsting = false;
        return;
    }
    // The proposed terms are stored before they are sent, because an acceptance carries no terms
    // and dotrs_GMPlayStart takes them from the room.
    shield_ChessCall([&] {
        room->set_ModeConsult();
        room->set_GmRule(dialog.Rule_Info);
    });
    send_Terms(20010, roomid, dialog.Rule_Info);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGmConsult(int roomid, const Rule& ruleinfo) {
    rec_Terms(roomid, ruleinfo, false);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecEditGmConsult(int roomid, const Rule& ruleinfo) {
    rec_Terms(roomid, ruleinfo, true);
}

// Handles a first proposal and a changed one alike, except that only a first one is turned down
// for a blocked sender. It prepares all the dialog needs and leaves the decision to run_Terms.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::rec_Terms(int roomid, const Rule& ruleinfo, bool edited) {
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    // Without an owner the two sides cannot be told apart, so the negotiation ends here and the
    // busy flag is released.
    if (!room || room->get_RoomOwnerId().isEmpty()) {
        m_main.USIs_GmRsting = false;
        return;
    }
    const QString self = get_SelfId();
    // A room that knows only its owner has got terms meant for the own user, who therefore becomes
    // the challenger. Later steps rely on it: dotrs_CChsGMBegin accepts only the owner or the
    // challenger as first mover.
    if (room->get_ChallengerId().isEmpty())
        room->set_ChallengerId(self);
    const QString owner = room->get_RoomOwnerId();
    const QString challenger = room->get_ChallengerId();
    // The other side is whoever of the two is not the own user. On the challenger's client that is
    // the owner; on the owner's client, which gets changed terms, it is the challenger.
    const QString other = owner != self ? owner : challenger;
    if (!edited && is_Blocked(other)) {
        // The negotiation is over: later invitations must not be refused as busy.
        m_main.USIs_GmRsting = false;
        send_Trs(20011, 1, roomid);
        m_main.do_SendUsCmd(other, QStringLiteral("ps_04"));
        return;
    }
    const TZQGoUserInfo* otherUser = m_main.frame_hall->get_UserInfo_InAll(other);
    // Stays a blank record when the hall does not know the user. run_Terms sees the empty user_id
    // and gives the dialog no record instead of a blank one.
    TZQGoUserInfo otherCopy;
    if (otherUser)
        otherCopy = *otherUser;
    const QString ownerLabel = get_PlayerLabel(owner);
    const QString challengerLabel = get_PlayerLabel(challenger);
    // Terms, record and labels are copied into the posted call, since the receiver's arguments and
    // the hall's record may both be gone when it runs.
    m_main.post_ModalRun([this, roomid, ruleinfo, otherCopy, ownerLabel, challengerLabel] {
        run_Terms(roomid, ruleinfo, otherCopy, ownerLabel, challengerLabel);
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::run_Terms(int roomid, const Rule& ruleinfo,
                                      const TZQGoUserInfo& other, const QString& ownerLabel,
                                      const QString& challengerLabel) {
    using Dialog = TDlgChessGmConsult<Kind>;
    // Shows received terms and handles three outcomes: agree answers 0 and tries to start, edit
    // sends changed terms back, and anything else, closing the dialog included, refuses.
    Dialog dialog(*m_main.LANG_DIC, *m_main.RES_MIX, *m_main.USER_INFO, *m_main.SFT_XBIG,
                  *m_main.SFT_BIG);
    dialog.set_FirstShow(false);
    // The dialog shows the terms as received, in the proposer's view of the colour; only an
    // acceptance below turns them round.
    dialog.set_RuleInfo(&ruleinfo);
    dialog.user_other = other.user_id.isEmpty() ? nullptr : &other;
    dialog.set_UserNick(ownerLabel, challengerLabel);
    const int result = m_main.showModelDlg_InCenter(&dialog);
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room) {
        m_main.USIs_GmRsting = false;
        return;
    }
    if (result == Dialog::ResultAgree) {
        // Every acceptance is answered, an edited proposal's too: the server
        // starts the game on it. Only the owner's client names the first mover.
        send_Trs(20011, 0, roomid);
        // The colour is stored from the own point of view, where 1 means moving first. When the
        // owner accepts a challenger's terms with colour 1, the room keeps 2, and
        // dotrs_GMPlayStart then names the challenger. It has to be stored before that call.
        shield_ChessCall([&] { room->set_GmRule(swapped_ChessColour(ruleinfo)); });
        dotrs_GMPlayStart(roomid);
    } else if (result == Dialog::ResultEdit) {
        // The edited terms are already the own user's view, so they are stored without a swap, and
        // the other side turns them round if it accepts.
        shield_ChessCall([&] { room->set_GmRule(dialog.Rule_Info); });
        send_Terms(20012, roomid, dialog.Rule_Info);
    } else {
        refuse_Terms(roomid);
    }
}

// Also works when the room has gone: the room step is skipped, but the flag is cleared and the
// refusal still goes out, so the other side does not wait.
template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::refuse_Terms(int roomid) {
    m_main.USIs_GmRsting = false;
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->set_GmConsultFalse(true); });
    send_Trs(20011, 1, roomid);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGmConsultResult(int roomid, bool rst) {
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room)
        return;
    // An agreement leads on to the start, which does nothing on a client that is not the owner's.
    // The busy flag is cleared here only when the answer is a refusal.
    if (rst)
        return dotrs_GMPlayStart(roomid);
    m_main.USIs_GmRsting = false;
    shield_ChessCall([&] { room->set_GmConsultFalse(false); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecGmConsultLKON(int roomid, const QString& rduserid,
                                                       const QString& bkuserid,
                                                       const Rule& ruleinfo) {
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->ini_RmInfo_BegLkOn(rduserid, bkuserid, ruleinfo); });
}

// The start: only the owner's client draws a colour and names the first mover.

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_GMPlayStart(int roomid) {
    // Reached from both sides of an agreement, so it tests for itself whether the room can start
    // and whether the own user is the owner. The challenger's client stops here and waits for the
    // start it is sent.
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room || !room->can_GmStart() || room->get_RoomOwnerId() != get_SelfId())
        return;
    Rule rule = room->get_GmRule();
    // Colour 0 means that a draw was agreed. A random value of 0 gives 1 and any other gives 2;
    // the result is stored at once, so the room and the name sent below cannot disagree.
    if (rule.stone_col == 0) {
        rule.stone_col = TZQGoUtils::get_RandomInt() == 0 ? 1 : 2;
        room->set_GmRule(rule);
    }
    // Turns the owner's colour into a user: with 2 the challenger moves first, with 1 the owner
    // does.
    const QString first = rule.stone_col == 2 ? room->get_ChallengerId() : get_SelfId();
    send_Trs(20013, roomid, first);
    // The owner's room begins directly after the send, through the same method that serves a start
    // received from the server.
    dotrs_CChsGMBegin(roomid, first);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsGMBegin(int roomid, const QString& firstuser) {
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room)
        return;
    shield_ChessCall([&] {
        // Only a start naming one of the two players begins their game.
        if (!room->can_GmStart() ||
            (firstuser != room->get_RoomOwnerId() && firstuser != room->get_ChallengerId()))
            return;
        Rule rule = room->get_GmRule();
        // Rewrites the colour for this client, whatever was stored: 1 when the own user is named
        // first, otherwise 2. If user A is named, A's client stores 1 and the other player's
        // stores 2.
        rule.stone_col = firstuser == get_SelfId() ? 1 : 2;
        room->set_GmRule(rule);
        // The rule and the room type are settled before set_GmStart, so the game starts with the
        // right colour and as a played one.
        room->set_RMType_GMPlay();
        room->set_GmStart();
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecStCol(int roomid, const QString& firstuser) {
    dotrs_CChsGMBegin(roomid, firstuser);
}

// Re-games: the server asks each player; the owner starts the new game.

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::PlayRoom* TZQChessTrsBean<Kind>::get_ReGmRoom(int rmid) const {
    // A re-game needs the owner, the challenger and terms from the game before. A refusal empties
    // the challenger id, so later re-game answers for that room find null here and are dropped
    // until a challenger is set again.
    PlayRoom* room = get_CChsGamePlayRoom(rmid);
    bool ready = false;
    shield_ChessCall([&] {
        ready = room && !room->get_RoomOwnerId().isEmpty() && !room->get_ChallengerId().isEmpty() &&
                room->has_GmRule();
    });
    return ready ? room : nullptr;
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsRecQyReGm(int rmid, int gmtp) {
    PlayRoom* room = get_ReGmRoom(rmid);
    if (!room)
        return;
    const Rule rule = room->get_GmRule();
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Chooses only the wording: a new game type, or merely a change of colours. The call below
    // passes true in either case, so an accepted question always stores gmtp.
    const bool changeType = gmtp != rule.game_type;
    // The players change colours for the next game: 2 becomes 1, and anything else becomes 2. The
    // new colour is only carried along here and reaches the room if the user accepts.
    ask_ReGm(rmid, changeType ? d.MSG_REGM_COLGMTPCG : d.MSG_REGM_BWTRS,
             rule.stone_col == 2 ? 1 : 2, gmtp, true, false);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecQyReGm_CT(int rmid, const QString& redusid) {
    PlayRoom* room = get_ReGmRoom(rmid);
    if (!room)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Here the server names who plays first, so the colour comes from that id and not from the
    // last game. The game type 0 passed below is never used, because changeType is false.
    const bool ownFirst = redusid == get_SelfId();
    ask_ReGm(rmid, ownFirst ? d.MSG_REGM_OTHERYD : d.MSG_REGM_SELFYD, ownFirst ? 1 : 2, 0, false,
             true);
}

// Asks the user about a re-game and sends one of four answers, by role (owner or challenger) and
// by the kind of question. The new colour and type travel as copies until the user has decided, so
// a refusal leaves the room's rule as it was.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::ask_ReGm(int rmid, const QString& text, int colour, int gmtp,
                                     bool changeType, bool colourChoice) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString caption = d.MSG_REGM + QStringLiteral("( ") + QString::number(rmid) + " " +
                            d.*TZQChessBeanTraits<Kind>::RoomGameName + QStringLiteral(" )");
    m_main.post_ModalRun([this, rmid, text, caption, colour, gmtp, changeType, colourChoice] {
        TDialogSysInfoQuery question(*m_main.LANG_DIC, *m_main.SFT_BIG);
        question.setWindowTitle(caption);
        question.set_ShowInfo(text);
        const int result = m_main.showModelDlg_InCenter(&question);
        // The room is fetched and tested again after the dialog. If it has closed or lost a player
        // meanwhile, the answer no longer matters and none is sent.
        PlayRoom* room = get_ReGmRoom(rmid);
        if (!room)
            return;
        const bool owner = room->get_RoomOwnerId() == get_SelfId();
        // Every result other than cancel counts as consent.
        const bool accepted = result != TDialogSysInfoQuery::ResultCancel;
        shield_ChessCall([&] {
            if (!accepted) {
                // Refused here, or the question ran out unanswered: say that no game follows.
                room->set_ChallengerId(QString());
                room->add_GameInfo(m_main.LANG_DIC->MSG_GAMEPLAYCANCEL);
                // Leaves only the shielded block, not the posted call: the refusal is still sent
                // to the other side below.
                return;
            }
            Rule rule = room->get_GmRule();
            rule.stone_col = colour;
            if (changeType)
                rule.game_type = gmtp;
            // Stored before the acceptance goes out, so that the start which may follow finds the
            // new colour and type in the room.
            room->set_GmRule(rule);
        });
        // Owner and rival answer through different senders, and each of them has a second form for
        // the question that named the first player. The role was read before the room was changed.
        if (colourChoice)
            owner ? dotrs_CChsRmOwnerRspReGm_CT(rmid, accepted)
                  : dotrs_CChsRmRivalRspReGm_CT(rmid, accepted);
        else
            owner ? dotrs_CChsRmOwnerRspReGm(rmid, accepted)
                  : dotrs_CChsRmRivalRspReGm(rmid, accepted);
    });
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsRecRspReGm(int rmid, bool isok) {
    rsp_ReGm(rmid, isok, false);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecRspReGm_CT(int rmid, bool isok) {
    rsp_ReGm(rmid, isok, true);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::rsp_ReGm(int rmid, bool isok, bool colourChoice) {
    PlayRoom* room = get_ReGmRoom(rmid);
    if (!room)
        return;
    // Both clients learn of the consent, but only the owner's goes on: it announces the start and
    // begins its own room. The challenger's room begins in dotrs_CChsRecReGmStart.
    if (isok) {
        if (room->get_RoomOwnerId() != get_SelfId())
            return;
        colourChoice ? dotrs_CChsReqReGmStart_CT(rmid) : dotrs_CChsReqReGmStart(rmid);
        shield_ChessCall([&] { room->set_GmStart(); });
        return;
    }
    // Who said no is the other player: the challenger for the owner, the owner for him.
    const bool owner = room->get_RoomOwnerId() == get_SelfId();
    // Taken as a copy before the challenger id is cleared below, because on the owner's client it
    // is that very id.
    const QString other = owner ? room->get_ChallengerId() : room->get_RoomOwnerId();
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(other);
    shield_ChessCall([&] {
        room->add_GameInfo((user ? user->user_nickname : other) + " " +
                           m_main.LANG_DIC->MSG_REGM_DENY);
        // Emptying the id marks the re-game as dead, since get_ReGmRoom turns the room down from
        // then on.
        room->set_ChallengerId(QString());
    });
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsRecReGmStart(int rmid) {
    if (PlayRoom* room = get_ReGmRoom(rmid))
        shield_ChessCall([&] { room->set_GmStart(); });
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsRecReGmStart_CT(int rmid) {
    dotrs_CChsRecReGmStart(rmid);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecReGmStartLKOn(int rmid, int gmtp, const QString& rdusid,
                                                       const QString& bkusid) {
    PlayRoom* room = get_CChsGamePlayRoom(rmid);
    if (!room)
        return;
    // A watcher's room needs only an owner and a rule; the players of the new game come with the
    // answer. The new type is written into the room's rule first, so that rule and display begin
    // alike.
    shield_ChessCall([&] {
        if (room->get_RoomOwnerId().isEmpty() || !room->has_GmRule())
            return;
        Rule rule = room->get_GmRule();
        rule.game_type = gmtp;
        room->set_GmRule(rule);
        room->ini_RmInfo_BegLkOn(rdusid, bkusid, rule);
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsRecReGmStartLKOn_CT(int rmid, const QString& rdusid,
                                                          const QString& bkusid) {
    PlayRoom* room = get_CChsGamePlayRoom(rmid);
    if (!room)
        return;
    // This form brings no game type, so the stored rule is used unchanged and only the two ids, in
    // their new order, decide who plays which side.
    shield_ChessCall([&] {
        if (!room->get_RoomOwnerId().isEmpty() && room->has_GmRule())
            room->ini_RmInfo_BegLkOn(rdusid, bkusid, room->get_GmRule());
    });
}

// Play rooms opened by the server

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dotrs_CChsCrtGmRm(int roomid) {
    crt_RoomTab<PlayRoom>(RoomTypePlayer, roomid,
                          get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMGM), true,
                          [&](PlayRoom& room) {
                              // The room reference came from casting a frame in crt_RoomTab, so
                              // the cast back reaches that same frame. As a cast to a reference it
                              // would throw on a mismatch, inside the shielded filling.
                              ini_OwnUser(dynamic_cast<TZQGoFrameInterface&>(room));
                              room.set_RMUserOwner(get_SelfId());
                              room.set_ModeWait();
                          });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CrtCChsGameRoom(int roomid, const QString& user_room,
                                                  const QString& user_challenger) {
    // Set before the tab is made, so an invitation that arrives while the room opens is already
    // refused as busy. Whatever ends the negotiation has to clear it again.
    m_main.USIs_GmRsting = true;
    const QString self = get_SelfId();
    PlayRoom* opened = crt_RoomTab<PlayRoom>(
        RoomTypePlayer, roomid, get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMGM), true,
        [&](PlayRoom& room) {
            room.add_Mainuser(user_room, user_challenger);
            room.set_ModeConsult();
        });
    // Without a room no negotiation follows, and no invitation may be refused as busy.
    if (!opened) {
        m_main.USIs_GmRsting = false;
        return;
    }
    // Only the owner's client opens the first terms; the challenger's room waits in consult mode
    // until rec_Terms brings them.
    if (user_room == self)
        dotrs_CChsFirstShowGmConsultDlg(roomid, user_challenger);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsCrtLkOnGmRmRDY(int roomid, const QStringList& uslist,
                                                     const QString& usownerid) {
    crt_RoomTab<PlayRoom>(RoomTypePlayer, roomid,
                          get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMGM), true,
                          [&](PlayRoom& room) {
                              room.add_userList(uslist);
                              ini_OwnUser(dynamic_cast<TZQGoFrameInterface&>(room));
                              // The owner is set only when the hall knows the id. Otherwise the
                              // room stays without one, and methods that ask for an owner, such as
                              // rec_Terms, stop early.
                              if (m_main.frame_hall->get_UserInfo_InAll(usownerid))
                                  room.set_RMUserOwner(usownerid);
                              room.set_ModeWait();
                          });
}

// Entering a room of a running, finished or reviewed game: the users, the own
// user, then the room's own set-up.
#define ZQ_CHESS_WATCHER_ROOM(receiver, params, setup)                                             \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        crt_RoomTab<PlayRoom>(RoomTypePlayer, roomid,                                              \
                              get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMGM), true,    \
                              [&](PlayRoom& room) {                                                \
                                  room.add_userList(uslist);                                       \
                                  ini_OwnUser(dynamic_cast<TZQGoFrameInterface&>(room));           \
                                  room.setup;                                                      \
                              });                                                                  \
    }
// Each entry gives a receiver, its parameters and the set-up call on the room. The body uses
// roomid and uslist by name, so a parameter list has to keep these two names, whatever else it
// holds.
ZQ_CHESS_WATCHER_ROOM(dotrs_CChsCrtLkOnGmRmSAT,
                      (int roomid, const Rule& gmrule, const QList<Move>& strec,
                       const QStringList& uslist, const QString& rmowner, const QString& rmrival,
                       const QString& rdnick, const QString& bknick, int rdlev, int bklev,
                       bool owisRed, int owlftm, int rvlftm),
                      ini_RmInfo_SAT(gmrule, strec, rmowner, rmrival, rdnick, bknick, rdlev, bklev,
                                     owisRed, owlftm, rvlftm))
ZQ_CHESS_WATCHER_ROOM(dotrs_CChsCrtLkOnGmRmOVR,
                      (int roomid, const Rule& gmrule, const QList<Move>& strec,
                       const QStringList& uslist, const QString& rdnick, const QString& bknick,
                       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid),
                      ini_RmInfo_OVR(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst,
                                     usownerid))
ZQ_CHESS_WATCHER_ROOM(dotrs_CChsCrtLkOnGmRmFP_Sgl,
                      (int roomid, const Rule& gmrule, const QList<Move>& strec,
                       const QStringList& uslist, const QString& rdnick, const QString& bknick,
                       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid,
                       const QString& dschgusid, int stdx),
                      ini_RmInfo_FPSingle(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst,
                                          usownerid, dschgusid, stdx))
ZQ_CHESS_WATCHER_ROOM(dotrs_CChsCrtLkOnGmRmFP_Sty,
                      (int roomid, const Rule& gmrule, const QList<Move>& strec,
                       const QStringList& uslist, const QString& rdnick, const QString& bknick,
                       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid,
                       const QString& dschgusid, int stdx, const QList<Move>& stdyrec,
                       const QList<Mark>& mkrec),
                      ini_RmInfo_FUStudy(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst,
                                         usownerid, dschgusid, stdx, stdyrec, mkrec))
#undef ZQ_CHESS_WATCHER_ROOM

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsUsCmBackToGmSelf(int roomid, int rdlftm, int bklftm,
                                                       const QString& ownerid,
                                                       const QString& rivalid, bool ownisbk,
                                                       int regrmct, const Rule& gmrule,
                                                       const QList<Move>& strec,
                                                       const QStringList& uslist) {
    // The user list goes into the room's own call together with the clocks and moves, so neither
    // add_userList nor ini_OwnUser is called here as it is for watchers.
    crt_RoomTab<PlayRoom>(RoomTypePlayer, roomid,
                          get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMGM), true,
                          [&](PlayRoom& room) {
                              room.dotm_ReCCmBackToGmSelf(rdlftm, bklftm, ownerid, rivalid, ownisbk,
                                                          regrmct, gmrule, strec, uslist);
                          });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsUsCmBackToGmOther(int roomid, const QString& usid,
                                                        bool usisown, bool ownisred, int rdlftm,
                                                        int bklftm) {
    PlayRoom* room = get_CChsGamePlayRoom(roomid);
    if (!room)
        return;
    // This answer changes a room that is already open and never makes one. It tells whether the
    // returning player is the owner and passes both remaining times on.
    shield_ChessCall(
        [&] { room->dotm_ReCCmBackToGmOther(usid, usisown, ownisred, rdlftm, bklftm); });
    if constexpr (Kind == TZQChessKind::Chinese)
        m_main.update_FormCaption();
}

// The running game, to the play room of that number

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsGMGoStoneByOther(int roomid, int lefttime,
                                                       const TPoint& srcpt, const TPoint& dstpt,
                                                       int pwchg) {
    // The room takes the remaining time before the promotion code, while the transaction's
    // parameters put it before the points.
    if (PlayRoom* room = get_CChsGamePlayRoom(roomid))
        shield_ChessCall([&] { room->doother_GoStone(srcpt, dstpt, lefttime, pwchg); });
}

// Writes a receiver that hands one call to the play room of that number and drops it if there is
// none. The body uses the name rmid, so each parameter list must call the room number so.
#define ZQ_CHESS_TO_PLAY_ROOM(receiver, params, call)                                              \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        if (PlayRoom* room = get_CChsGamePlayRoom(rmid))                                           \
            shield_ChessCall([&] { room->call; });                                                 \
    }
// Some answers exist with and without a user id, as overloads of the same name. Where an id comes
// with a verdict, the room's method takes them the other way round: verdict first, then id.
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecRegApp, (int rmid), do_RecRegApp())
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecRegApp, (int rmid, const QString& userid), do_RecRegApp(userid))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecRegRst, (int rmid, bool isgree), do_RecRegRsp(isgree))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecRegRst, (int rmid, const QString& userid, bool isgree),
                      do_RecRegRsp(isgree, userid))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecStdOffApp, (int rmid), do_RecStdOffApp())
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecStdOffApp, (int rmid, const QString& userid),
                      do_RecStdOffApp(userid))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecStdOffRst, (int rmid, bool isgree), do_RecStdOffRsp(isgree))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecStdOffRst, (int rmid, const QString& userid, bool isgree),
                      do_RecStdOffRsp(isgree, userid))
ZQ_CHESS_TO_PLAY_ROOM(dotrs_CChsRecGmOver,
                      (int rmid, const QString& userid, const QString& overrst),
                      do_RecGmOverRst(userid, overrst))
// The review: a step's index is not passed on, the room steps its own board.
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecSvCFP_FP, (int rmid), fp_RecCanDs())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecStartFP_FP, (int rmid), fp_Begin())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecBKOne_FP, (int rmid, int), fp_goPres())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecBK5_FP, (int rmid, int), fp_goPres5())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecBKST_FP, (int rmid), fp_goStart())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecFDOne_FP, (int rmid, int), fp_goNext())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecFD5_FP, (int rmid, int), fp_goNext5())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecFDED_FP, (int rmid, int), fp_goEnd())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecStdyBgn_FP, (int rmid), fp_BgStudy())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecStdyOvr_FP, (int rmid), fp_EdStudy())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecSelDsChgUs_FP, (int rmid, const QString& usid),
                      fp_SelChgUser(usid))
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecWDChgPower_FP, (int rmid), fp_OwnRecDsPower())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecMoveStone_FP,
                      (int rmid, const TPoint& srcpt, const TPoint& dstpt, int pwchg),
                      fp_RecMoveStone(srcpt, dstpt, pwchg))
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecAddMark_FP, (int rmid, const TPoint& srcpt, const QString& admk),
                      fp_RecAddMark(srcpt, admk))
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecClrMark_FP, (int rmid), fp_RecClrMark())
ZQ_CHESS_TO_PLAY_ROOM(dts_CChsRecEndFP_FP, (int rmid), fp_End(true))
#undef ZQ_CHESS_TO_PLAY_ROOM

// Lesson rooms

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dotrs_CChsCrtSCLRm(int roomid, bool issound) {
    crt_RoomTab<SclRoom>(RoomTypeSchool, roomid,
                         get_ServerRoomCaption(roomid, m_main.LANG_DIC->USPOS_RMCLASS), true,
                         [&](SclRoom& room) {
                             room.set_IsSound(issound);
                             ini_OwnUser(dynamic_cast<TZQGoFrameInterface&>(room));
                         });
}

// Opens the student's view of a lesson that may already be under way. Since crt_RoomTab is told
// not to set the number, its lookup after the filling succeeds only if the room took rmid over in
// NtRec_IniRmInfo; otherwise the form caption is not refreshed.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclRspCMIN(
    int rmid, bool issound, const QString& owner_id, const QString& owner_nick, int owner_level,
    int rmmode, const QString& qpinfo, int nowstpidx, const QStringList& uslist,
    const QList<Stone>& addstlist, const QList<Mark>& admklist, const QList<Move>& stplaymvlist,
    const QList<Move>& ststdymvlist, const QList<Mark>& stdymklist, bool isworking) {
    // The student room sets its number itself.
    crt_RoomTab<SclLkOnRoom>(RoomTypeStudent, rmid,
                             get_ServerRoomCaption(rmid, m_main.LANG_DIC->USPOS_RMCLASS), false,
                             [&](SclLkOnRoom& room) {
                                 // The lesson as it stands, handed on unchanged.
                                 room.NtRec_IniRmInfo ZQ_CHESS_LESSON_ENTRY_ARGS;
                             });
}

// Looks only for a room of type RoomTypeStudent. The teacher's own room is not reached this way;
// it learns of its operations from the senders above.
#define ZQ_CHESS_TO_STUDENT(receiver, params, call)                                                \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        if (SclLkOnRoom* room = get_CChsSclLkOnRoom(rmid))                                         \
            shield_ChessCall([&] { room->call; });                                                 \
    }
// The entries pass the step index on to the student room, unlike the review entries for play
// rooms, which leave it out.
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCLBD, (int rmid), NtRec_CLBD())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCBADMD, (int rmid), NtRec_CBADMD())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCBADST, (int rmid, int posx, int posy, int stcol, int sttype),
                    NtRec_CBADST(posx, posy, stcol, sttype))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCBADMK, (int rmid, int posx, int posy, const QString& admk),
                    NtRec_AdMark(posx, posy, admk))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCBPYMD, (int rmid), NtRec_CBPYMD())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspNBPYMD, (int rmid), NtRec_NBPYMD())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspLDQP, (int rmid, const QString& qpstr), NtRec_LDQP(qpstr))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGONEXT, (int rmid, int stpidx), NtRec_GONEXT(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGONEXT5, (int rmid, int stpidx), NtRec_GONEXT5(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGOEND, (int rmid, int stpidx), NtRec_GOEND(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGOPRES, (int rmid, int stpidx), NtRec_GOPRES(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGOPRES5, (int rmid, int stpidx), NtRec_GOPRES5(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGOSTART, (int rmid, int stpidx), NtRec_GOSTART(stpidx))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspGOSTEP,
                    (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg),
                    NtRec_GOSTEP(srcx, srcy, dstx, dsty, bgchg))
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspCLMK, (int rmid), NtRec_CLMK())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspSTDBG, (int rmid), NtRec_STDBG())
ZQ_CHESS_TO_STUDENT(dts_CChsSclRspSTDED, (int rmid), NtRec_STDED())
#undef ZQ_CHESS_TO_STUDENT

// Relayed-game room

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dts_CCRspCrtVRGmRm(int rmid) {
    // A new relayed game has no data yet, so the room gets only its number, tab and caption; the
    // empty function fills nothing.
    crt_RoomTab<VRGmRoom>(
        RoomTypeRelayOperator, rmid,
        get_KindCaption(m_main.LANG_DIC->*TZQChessBeanTraits<Kind>::VRGmCaption, rmid), true,
        [](VRGmRoom&) {});
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspVRGmCmAgn(
    int rmid, const QString& rdname, const QString& rdfcid, const QString& rdlevel,
    const QString& bkname, const QString& bkfcid, const QString& bklevel, const QString& gmname,
    int lmtm, int lmstptm, int lmsec, int secct, const QString& gmotherinfo, int gmstmod,
    bool qpsvd, const QString& gmresult, const QString& aubocusid, int rdtm, int rdsct, int bktm,
    int bksct, const QList<Move>& strec) {
    // Coming back to a relayed game: the same tab as for a new one, but filled with the players,
    // the limits, the status, the clocks and the moves made so far. If the tab is still open it is
    // only brought forward and keeps its contents.
    crt_RoomTab<VRGmRoom>(
        RoomTypeRelayOperator, rmid,
        get_KindCaption(m_main.LANG_DIC->*TZQChessBeanTraits<Kind>::VRGmCaption, rmid), true,
        [&](VRGmRoom& room) {
            room.ini_VRGmInfo(rdname, rdfcid, rdlevel, bkname, bkfcid, bklevel, gmname, lmtm,
                              lmstptm, lmsec, secct, gmotherinfo, gmstmod, qpsvd, gmresult,
                              aubocusid, rdtm, rdsct, bktm, bksct, strec);
        });
}

#define ZQ_CHESS_TO_RELAY_ROOM(receiver, params, call)                                             \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        if (VRGmRoom* room = get_CCVRGmRoom(rmid))                                                 \
            shield_ChessCall([&] { room->call; });                                                 \
    }
// The relay operator's requests are confirmed here one by one, and isok goes to the room
// unchanged, so a refusal has to be handled there.
ZQ_CHESS_TO_RELAY_ROOM(dts_CCRspUPVRGmInfo, (int rmid, bool isok), dotrs_NRvGmInfo(isok))
ZQ_CHESS_TO_RELAY_ROOM(dts_CCRspVRGmStart, (int rmid, bool isok), dts_NRvGmStart(isok))
ZQ_CHESS_TO_RELAY_ROOM(dts_CCRspVRGmOver, (int rmid, bool isok), dts_NRvGmOver(isok))
ZQ_CHESS_TO_RELAY_ROOM(dts_CCRspVRGmSvQP, (int rmid, bool isok), dts_NRvSvSaveQP(isok))
// The answer carries no flag: it always grants.
ZQ_CHESS_TO_RELAY_ROOM(dts_CCRspVRGmAuzhBocUsid, (int rmid, const QString& usid),
                       dts_NRvAuthBocUser(true, usid))
#undef ZQ_CHESS_TO_RELAY_ROOM

// Broadcast rooms: opening

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCCrtVRBocRoom(
    int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,
    const QString& bknick, const QString& bkfaceid, const QString& bklevel, const QString& gmname,
    int gmlmtm, int gmstptm, int gmlmsec, int gmsecct, const QString& gmotherinfo, int gmnowstatus,
    const QList<Move>& strec, int rdlftm, int rdsct, int bklftm, int bksct,
    const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // The structure is built before the tab, so the filling can use it by reference; crt_RoomTab
    // calls fill before it returns. This answer brings no result text, so that member is left
    // empty.
    const GameInfo info =
        fill_GameInfo(rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm, gmstptm,
                      gmlmsec, gmsecct, gmotherinfo, QString());
    crt_BocRoomTab<BocRoom>(RoomTypeBroadcast, rmid, [&](BocRoom& room) {
        room.ini_FstSetInfo(rlyrmid, rmid, info, gmnowstatus, strec, rdlftm, rdsct, bklftm, bksct,
                            bcsdgmlist);
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspBocMngCnBoc(
    int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,
    const QString& bknick, const QString& bkfaceid, const QString& bklevel, const QString& gmname,
    int gmlmtm, int gmstptm, int gmlmsec, int gmsecct, const QString& gmotherinfo,
    const QString& gmrstinfo, int gmnowstatus, const QStringList& uslist, const QList<Move>& strec,
    int rdlftm, int rdsct, int bklftm, int bksct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    // The commentator's return brings the result text as well as the list of users, which the
    // first opening lacks.
    const GameInfo info =
        fill_GameInfo(rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm, gmstptm,
                      gmlmsec, gmsecct, gmotherinfo, gmrstinfo);
    crt_BocRoomTab<BocRoom>(RoomTypeBroadcast, rmid, [&](BocRoom& room) {
        room.ini_FstSetInfo(rlyrmid, rmid, info, gmnowstatus, strec, rdlftm, rdsct, bklftm, bksct,
                            bcsdgmlist);
        // The users are added after ini_FstSetInfo, so they come into a room that already has its
        // number and game.
        room.add_userList(uslist);
    });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCCrtVRBocLkOnRoom(
    int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,
    const QString& bknick, const QString& bkfaceid, const QString& bklevel, const QString& gmname,
    int gmlmtm, int gmstptm, int gmlmsec, int gmsecct, const QString& gmotherinfo,
    const QString& gmrstinfo, int gmnowstatus, const QString& bcmngid, const QString& bcmngnick,
    int bcmnglevel, int bcmngmod, int bcmngstidx, const QList<Move>& bcstlist,
    const QList<Mark>& mkrecd, const QStringList& uslist, const QList<Move>& strec, int rdlftm,
    int rdsct, int bklftm, int bksct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    const GameInfo info =
        fill_GameInfo(rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm, gmstptm,
                      gmlmsec, gmsecct, gmotherinfo, gmrstinfo);
    crt_BocRoomTab<BocLkOnRoom>(
        RoomTypeBroadcastViewer, rmid, [&](BocLkOnRoom& room) {
            // The viewer's room takes the users and the commentator's state, that is the mode,
            // step, trial moves and marks, in the same call as the game. A viewer who joins late
            // therefore starts from the board as it stands.
            room.ini_FstSetInfo(rlyrmid, rmid, info, gmnowstatus, strec, rdlftm, rdsct, bklftm,
                                bksct, bcsdgmlist, uslist, bcmngid, bcmngnick, bcmnglevel, bcmngmod,
                                bcmngstidx, bcstlist, mkrecd);
        });
}

// Broadcast rooms: the relayed game, to the commentator or else the viewer

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspBOCGmInfoChange(
    int rmid, const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,
    const QString& bknick, const QString& bkfaceid, const QString& bklevel, const QString& gmname,
    int gmlmtm, int gmstptm, int gmlmsec, int gmsecct, const QString& gmotherinfo) {
    // Players and limits are replaced as a whole: every member is filled again from this answer,
    // and the result is passed on empty.
    const GameInfo info =
        fill_GameInfo(rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm, gmstptm,
                      gmlmsec, gmsecct, gmotherinfo, QString());
    if (BocLive* room = get_BocLiveRoom(rmid))
        shield_ChessCall([&] { room->ntRc_GmInfoChg(info); });
}

// For events of the relayed game itself, which matter to commentator and viewer alike. Events of
// the commentator's own board use ZQ_CHESS_TO_VIEWER instead, so they do not come back to the
// commentator's room.
#define ZQ_CHESS_TO_LIVE_ROOM(receiver, params, call)                                              \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        if (BocLive* room = get_BocLiveRoom(rmid))                                                 \
            shield_ChessCall([&] { room->call; });                                                 \
    }
// Each entry reaches a single room, the one get_BocLiveRoom finds for rmid; without one the event
// is dropped.
ZQ_CHESS_TO_LIVE_ROOM(dts_CCRspBOCGmStart, (int rmid), ntRc_GmStart())
ZQ_CHESS_TO_LIVE_ROOM(dts_CCRspBOCGoStep,
                      (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg, int rdlftm,
                       int rdsct, int bklftm, int bksct),
                      ntRc_GmGoSt(srcx, srcy, dstx, dsty, bgchg, rdlftm, rdsct, bklftm, bksct))
ZQ_CHESS_TO_LIVE_ROOM(dts_CCRspBOCRegtOne, (int rmid), ntRc_GmRegretOne())
ZQ_CHESS_TO_LIVE_ROOM(dts_CCRspBocGmOver,
                      (int rmid, const QString& gmrst, const QString& gmotherinfo),
                      ntRc_GmOver(gmrst, gmotherinfo))
ZQ_CHESS_TO_LIVE_ROOM(dts_CCRspBOCMngScmDgm, (int rmid, const ZQMornaSmcDgm_Info& sminfo),
                      rec_ScmDgmByBoc(sminfo))
#undef ZQ_CHESS_TO_LIVE_ROOM

// Broadcast rooms: the commentator's board, to the viewer

#define ZQ_CHESS_TO_VIEWER(receiver, params, call)                                                 \
    template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::receiver params {                     \
        if (BocLkOnRoom* room = get_CCVRBocLkOnRm(rmid))                                           \
            shield_ChessCall([&] { room->call; });                                                 \
    }
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngChgSts, (int rmid, int nowsts, int stidx),
                   ntRc_BC_ChgMngMode(nowsts, stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngGoStep,
                   (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg),
                   ntRc_BC_GoStone(srcx, srcy, dstx, dsty, bgchg))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngClrMark, (int rmid), ntRc_BC_ClrMark())
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngBkOne, (int rmid, int stidx), ntRc_BC_Pres(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngBk5, (int rmid, int stidx), ntRc_BC_Pres5(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngBkSt, (int rmid), ntRc_BC_Start())
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngGNOne, (int rmid, int stidx), ntRc_BC_Next(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngGN5, (int rmid, int stidx), ntRc_BC_Next5(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngGNLst, (int rmid, int stidx), ntRc_BC_End(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngJump, (int rmid, int stidx), ntRc_BC_ToNum(stidx))
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngMtExtRm, (int rmid), ntRc_BC_extRmBocPause())
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngDelExtRm, (int rmid), ntRc_BC_extRmBocOver())
ZQ_CHESS_TO_VIEWER(dts_CCRspBOCMngCnBocLkOn, (int rmid, const QString& usid),
                   ntRc_BC_UsCminCtnMng(usid))
#undef ZQ_CHESS_TO_VIEWER

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspBOCMngAddMark(int rmid, int posx, int posy,
                                                   const QString& admk) {
    // Only the first character is a mark; an empty text is none.
    if (admk.isEmpty())
        return;
    // The text has been tested above, which front() needs: reading the first character of an empty
    // QString is undefined.
    if (BocLkOnRoom* room = get_CCVRBocLkOnRm(rmid))
        shield_ChessCall([&] { room->ntRc_BC_AddMark(posx, posy, admk.front()); });
}

// Record lists: a negative room is the record review room, any other the
// server record dialog of an open room.

template <TZQChessKind Kind>
template <class Dialog>
Dialog* TZQChessTrsBean<Kind>::get_Dialog(QWidget* widget) const {
    // A null widget and a dialog of another type both give null, so callers may pass a dialog that
    // has not been made yet.
    return dynamic_cast<Dialog*>(widget);
}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::show_IfHidden(QWidget* dialog) const {
    // A dialog that is already visible is left where it is, so a further page of rows does not
    // move it from where the user put it.
    if (dialog && !dialog->isVisible())
        m_main.showDlg_InCenter(dialog);
}

template <TZQChessKind Kind>
typename TZQChessTrsBean<Kind>::SvQPDialog* TZQChessTrsBean<Kind>::get_EnabledSvQPDialog() const {
    // Besides finding the dialog this switches its controls on again. Some callers want only that
    // effect and ignore the result, so that a dropped answer does not leave the dialog locked.
    auto* dialog =
        get_Dialog<SvQPDialog>((m_main.*TZQChessBeanTraits<Kind>::ServerRecordsDialog).data());
    if (dialog)
        shield_ChessCall([&] { dialog->set_OpeCtrlEnable(true); });
    return dialog;
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::show_SvQPPage(const std::function<void(SvQPDialog&)>& add,
                                          int rmid) const {
    SvQPDialog* dialog = get_EnabledSvQPDialog();
    if (!dialog)
        return;
    // The room number is stored before the rows come in and before the dialog is shown, so what
    // the user picks there belongs to this room.
    shield_ChessCall([&] {
        dialog->set_RoomID(rmid);
        add(*dialog);
    });
    show_IfHidden((m_main.*TZQChessBeanTraits<Kind>::ServerRecordsDialog).data());
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::load_SvRecord(int rmid, const QString& qpinfo) const {
    // The controls are switched on before the dialog is hidden, so it can be used the next time it
    // is shown. The record then goes to the teacher room; without one only the dialog is affected.
    if (get_EnabledSvQPDialog())
        (m_main.*TZQChessBeanTraits<Kind>::ServerRecordsDialog)->hide();
    if (SclRoom* room = get_CChsSclRoom(rmid))
        shield_ChessCall([&] { room->NtRc_SvSingQP(qpinfo); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsRspUserQPList(const QList<QPRow>& sgflist) {
    // An empty answer gives a message and leaves the dialog and its rows as they are. The text is
    // copied into the posted call, so it does not depend on the dictionary later.
    if (sgflist.isEmpty()) {
        const QString text = m_main.LANG_DIC->MSG_NOQPLISTINFO;
        m_main.post_ModalRun([text] { platform::MessageBox::show(text); });
        return;
    }
    QWidget* widget = (m_main.*TZQChessBeanTraits<Kind>::UserRecordsDialog).data();
    auto* dialog = get_Dialog<TZQChessUsQPDialogReceiver<Kind>>(widget);
    if (!dialog)
        return;
    shield_ChessCall([&] {
        // A hidden dialog starts a new list and is emptied first, while a visible one keeps its
        // rows. The second page therefore follows the first, and reopening does not show the rows
        // of an earlier user.
        if (!widget->isVisible())
            dialog->clr_allList();
        dialog->add_SgfListInToLv(sgflist);
    });
    show_IfHidden(widget);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsRspUserQPInfo(const QString& sgfinfo) {
    QWidget* list = (m_main.*TZQChessBeanTraits<Kind>::UserRecordsDialog).data();
    TZQChessStudyOpening opening;
    // Owned by the list dialog, so that it goes with it.
    opening.owner = list;
    // The record is captured by reference, so open_ChessStudyDialog has to call this before it
    // returns; the function must not be kept for later.
    opening.fill = [&sgfinfo](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(sgfinfo);
    };
    auto* records = get_Dialog<TZQChessUsQPDialogReceiver<Kind>>(list);
    // When the study dialog cannot be opened the list stays visible. The dialog that is in the way
    // is passed along for the message, and the function given with it makes the list usable again.
    if (!m_main.open_ChessStudyDialog(GameKind, opening)) {
        QWidget* shown = (m_main.*TZQChessBeanTraits<Kind>::StudyDialog).data();
        m_main.tell_StudyRefused(shown, [records] {
            if (records)
                records->set_ListEnable(true);
        });
        return;
    }
    // The list is hidden and disabled only once the study dialog has really opened. The test on
    // records covers list too, since records was cast from it and is null when list is.
    if (records) {
        list->hide();
        shield_ChessCall([&] { records->set_ListEnable(false); });
    }
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclRspQPLIST(const QString& usid, int rmid,
                                                 const QList<QPRow>& sgflist) {
    if (rmid < 0) {
        if (QPPcRoom* viewer = get_CCQPPcRm())
            shield_ChessCall([&] { viewer->rec_QVGmQPListInfo(usid, sgflist); });
        return;
    }
    // Rows for a room that is not an open teacher room are dropped, but the controls are still
    // switched on.
    if (!get_CChsSclRoom(rmid)) {
        get_EnabledSvQPDialog();
        return;
    }
    show_SvQPPage([&](auto& dialog) { dialog.add_SgfListInfo(usid, sgflist); }, rmid);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CChsSclRspQPINFO(int rmid, const QString& qpinfo) {
    // Room 0 counts as an ordinary room here, unlike in route_VRInfo, where it goes to the review
    // room.
    if (rmid >= 0)
        return load_SvRecord(rmid, qpinfo);
    if (QPPcRoom* viewer = get_CCQPPcRm())
        shield_ChessCall([&] { viewer->rec_QVGmQPInfo(qpinfo); });
}

// Relayed-game and broadcast records: pages for any open room's dialog,
// records for a teacher room only, and 0 counts as the review room.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::route_VRList(int rmid, const QList<VRRow>& sgflist,
                                         void (QPPcRoom::*review)(const QList<VRRow>&),
                                         void (SvQPDialog::*add)(const QList<VRRow>&)) {
    // The two member pointers choose the kind of record: one method for the review room and one
    // for the server dialog. Relayed games and broadcasts can so share the routing and differ only
    // at the call.
    if (rmid < 0) {
        if (QPPcRoom* viewer = get_CCQPPcRm())
            shield_ChessCall([&] { (viewer->*review)(sgflist); });
        return;
    }
    // Any open room will do, of whatever type or game, because the rows go to the dialog and not
    // to the room. Only a number with no frame at all drops them, after the controls are switched
    // on.
    if (!m_main.get_RoomFrame(rmid)) {
        get_EnabledSvQPDialog();
        return;
    }
    show_SvQPPage([&](SvQPDialog& dialog) { (dialog.*add)(sgflist); }, rmid);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::route_VRInfo(
    int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
    void (QPPcRoom::*review)(const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
    // For room 0 the list of records and a single record part ways: route_VRList looks for an open
    // room 0, while the record goes straight to the review room.
    if (rmid <= 0) {
        if (QPPcRoom* viewer = get_CCQPPcRm())
            shield_ChessCall([&] { (viewer->*review)(qpinfo, bcsdgmlist); });
        return;
    }
    // The teacher room gets the record alone; the diagrams in bcsdgmlist are passed on only to the
    // review room.
    if (get_CChsSclRoom(rmid))
        load_SvRecord(rmid, qpinfo);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspVRGmQPList(int rmid, const QList<VRRow>& sgflist) {
    route_VRList(rmid, sgflist, &QPPcRoom::rec_VRGmQPListInfo, &SvQPDialog::add_VRGmQPListInfo);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspBocQPList(int rmid, const QList<VRRow>& sgflist) {
    route_VRList(rmid, sgflist, &QPPcRoom::rec_BocQPListInfo, &SvQPDialog::add_BocQPListInfo);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspVRGmQPInfo(int rmid, const QString& qpinfo,
                                                const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    route_VRInfo(rmid, qpinfo, bcsdgmlist, &QPPcRoom::rec_VRGmQPInfo);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspBocQPInfo(int rmid, const QString& qpinfo,
                                               const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    route_VRInfo(rmid, qpinfo, bcsdgmlist, &QPPcRoom::rec_BocQPInfo);
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspVIDLIST(int srchkey, const QList<Vid>& vidlist) {
    auto* dialog = get_Dialog<TZQChessRcdListDialogReceiver<Kind>>(
        (m_main.*TZQChessBeanTraits<Kind>::LessonListDialog).data());
    // The search key goes to the dialog with the rows, so the dialog itself can tell which search
    // they answer.
    if (dialog)
        shield_ChessCall([&] { dialog->add_UnListInfoToList(srchkey, vidlist); });
}

template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspVIDINFO(const QByteArray& vidinfo) {
    // The list closes as soon as a recording arrives, even if no lesson player is open to take it.
    // The player is looked up afterwards by its fixed number and type, and the data is dropped
    // when it is missing.
    if (QWidget* list = (m_main.*TZQChessBeanTraits<Kind>::LessonListDialog).data())
        list->close();
    if (TZQChessRecdLkOnReceiver* player = get_CCRoomVdLkOn())
        shield_ChessCall([&] { player->Load_RecData(vidinfo); });
}

// Lesson units of chess have no transaction: their answers are dropped.
template <TZQChessKind Kind>
void TZQChessTrsBean<Kind>::dts_CCRspSGFUNLIST(int, const QList<SgfUn>&) {}

template <TZQChessKind Kind> void TZQChessTrsBean<Kind>::dts_CCRspSGFUNINFO(const QString&) {}

// The member definitions stand in this source file and not in the header, so other sources can
// link only to the games instantiated here. A further game needs its own line, together with its
// wire types and traits.
template class TZQChessTrsBean<TZQChessKind::Chinese>;
template class TZQChessTrsBean<TZQChessKind::International>;
