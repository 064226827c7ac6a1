// The Go room bean's services to the play rooms and the lecture rooms:
// watcher tabs, coming back to a game, disconnection notices, a manager's
// verdict, room chat and shared diagrams, and whether a game runs.

#include "go/rooms/CZQGoTrsBean.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "go/CZQGoSGFInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

#include <exception>

namespace {

// A failing room must not stop the receive drain.
template <typename F> void shieldedPlay(F&& f) {
    // Catches std::exception and its descendants; a throw of another type passes through. Steps f
    // finished before the throw stay done and the rest are skipped, so the callers put what must
    // happen regardless after the shielded block.
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

// Whether a game runs

bool TZQGoTrsBean::is_HaveGmRoomPlaying() const {
    // Set through the lambda's reference capture. If a frame throws before a running game is
    // found, the loop ends and the answer stays false.
    bool playing = false;
    shieldedPlay([&] {
        for (TZQGoFrameInterface* frame : m_main.get_AllRoomFrame()) {
            // Rooms of type RoomTypePlayer count here; a game being watched does not make this
            // true, while is_RoomInGming also accepts a watched one.
            if (frame->get_ChessType() != ChessKindGo || frame->get_RoomType() != RoomTypePlayer)
                continue;
            auto* room = dynamic_cast<TZQGoPlayRoomInterface*>(frame);
            if (room && room->is_InGaming()) {
                // One running game settles the question. The return leaves the lambda, not the
                // method, so the answer has to travel out in playing.
                playing = true;
                return;
            }
        }
    });
    return playing;
}

bool TZQGoTrsBean::is_RoomInGming(TZQGoFrameInterface* rm) const {
    bool playing = false;
    shieldedPlay([&] {
        // A null room, or a room that is no Go play room, leaves the answer at false. The null
        // test must come first because the kind is read from rm.
        if (!rm || !is_GoPlayRoom(rm->get_RoomType(), rm->get_ChessType()))
            return;
        auto* room = dynamic_cast<TZQGoPlayRoomInterface*>(rm);
        // A failed cast yields null and so false. Otherwise either state is enough: a game being
        // watched in this room, or one being played in it.
        playing = room && (room->is_LkOnInGming() || room->is_InGaming());
    });
    return playing;
}

bool TZQGoTrsBean::is_RoomInGming(int roomid) const {
    // dynamic_cast turns a null pointer, or an object of another type, into null, and the pointer
    // overload answers false for that.
    return is_RoomInGming(dynamic_cast<TZQGoFrameInterface*>(m_main.get_GamePlayRoom(roomid)));
}

// Watcher tabs

TZQGoPlayRoomReceiver*
TZQGoTrsBean::crt_WatcherRoom(int roomid, bool needsHallRoom,
                              const std::function<void(TZQGoPlayRoomReceiver&)>& fill) {
    // Tested before a tab is made, so a room the hall does not list leaves no empty tab behind. A
    // game in progress passes false for needsHallRoom and skips the lookup.
    if (needsHallRoom && !m_main.frame_hall->get_RoomInfo_InAll(roomid))
        return nullptr;
    // The number comes first, then the two dictionary texts: room 12 gives "12" followed by
    // USPOS_ROOMHD and USPOS_RMGM.
    const QString caption =
        QString::number(roomid) + m_main.LANG_DIC->USPOS_ROOMHD + m_main.LANG_DIC->USPOS_RMGM;
    return crt_GoRoomTab<TZQGoPlayRoomReceiver>(m_main.get_RoomMakers().GoPlayRoom, roomid, caption,
                                                [&](TZQGoPlayRoomReceiver& room) {
                                                    // The room is turned into a watching one before fill
                                                    // runs, so each fill can rely on that kind being
                                                    // set.
                                                    room.set_RMType_GMLkOn();
                                                    fill(room);
                                                });
}

// A user the hall does not list is skipped without notice. The cast below is to a reference, so a
// room that is no TZQGoFrameInterface throws std::bad_cast instead of yielding null.
void TZQGoTrsBean::add_HallUser(TZQGoPlayRoomReceiver& room, const QString& usid) {
    // The room copies the record; the hall's stays the hall's.
    if (const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid))
        dynamic_cast<TZQGoFrameInterface&>(room).add_user(user, false);
}

// Turns the owner's id into a nickname through the hall and compares it with the black player's,
// since a finished game names its players by nickname. An owner the hall does not list also gives
// false, so false alone does not prove that the owner held white.
bool TZQGoTrsBean::is_OwnerBlack(const QString& ownid, const QString& bknick) const {
    const TZQGoUserInfo* owner = m_main.frame_hall->get_UserInfo_InAll(ownid);
    return owner && owner->user_nickname == bknick;
}

void TZQGoTrsBean::dotrs_GoCrtLkOnGmRmRDY(int roomid, const QStringList& uslist,
                                          const QString& ownid) {
    // Watching a room where no game has started: just the users, the owner and a cleared in-game
    // flag, with no rule, stones or clocks. The returned room is not needed, as nothing follows
    // the fill.
    crt_WatcherRoom(roomid, true, [&](TZQGoPlayRoomReceiver& room) {
        room.add_userList(uslist);
        add_HallUser(room, m_main.get_SelfUserId());
        // The hall's answer is handed on untested, so an owner it does not list reaches
        // set_RMUserOwner as null.
        room.set_RMUserOwner(m_main.frame_hall->get_UserInfo_InAll(ownid));
        room.set_LkOnInGming(false);
    });
}

void TZQGoTrsBean::dotrs_GoCrtLkOnGmRmSAT(int roomid, const TZQGOGameRuleInfo& gmrule,
                                          const QList<TZQGoStone>& strec, const QStringList& uslist,
                                          const QString& rmowner, const QString& rmrival,
                                          const QString& bknick, const QString& wtnick, int bklevel,
                                          int wtlevel, bool owisBlack, int bkbstm, int wtbstm,
                                          int bksecct, int wtsecct) {
    // The one watcher tab opened without the hall listing the room. The pointer is kept because
    // the disconnection notices come after the tab is filled.
    TZQGoPlayRoomReceiver* room = crt_WatcherRoom(roomid, false, [&](TZQGoPlayRoomReceiver& r) {
        r.set_LKIniInfo(gmrule, strec, uslist);
        // Both players and the local user are added from the hall's records; one who is missing
        // there is left out here and, if a player, reported as disconnected further down.
        add_HallUser(r, rmowner);
        add_HallUser(r, rmrival);
        add_HallUser(r, m_main.get_SelfUserId());
        r.set_GmUsRmShowInfo(rmowner, rmrival, bknick, wtnick, bklevel, wtlevel, owisBlack);
        r.set_LkOnInGming(true);
        // The parameters arrive as both times and then both counts, but this call wants them
        // paired by colour: 600, 500, 3, 2 received is passed as 600, 3, 500, 2.
        r.set_LKIniTimeInfo(bkbstm, bksecct, wtbstm, wtsecct);
        r.set_UserListGMOrder();
    });
    // Null means no new tab was made, for instance because the number already had one, so there is
    // no room to send the notices to.
    if (!room)
        return;
    // Each player the hall does not list is shown as disconnected.
    shieldedPlay([&] {
        // Has its own shield so that a failing notice leaves the opened room standing. The
        // nickname is empty because the hall has no record to take it from.
        for (const QString& player : {rmowner, rmrival})
            if (!m_main.frame_hall->get_UserInfo_InAll(player))
                room->dotrs_SomeOneDisConnect(player, QString());
    });
}

void TZQGoTrsBean::fill_FinishedGame(TZQGoPlayRoomReceiver& room, const TZQGOGameRuleInfo& gmrule,
                                     const QString& bknick, const QString& wtnick, int bklevel,
                                     int wtlevel, const QString& winner, const QString& winscor,
                                     const QList<TZQGoStone>& strec, const QStringList& uslist,
                                     const QString& ownid) {
    // The rule first: the result line is worded by the game's counting.
    room.set_LKIniInfo(gmrule, strec, uslist);
    add_HallUser(room, m_main.get_SelfUserId());
    // The owner is set from the hall's record, which may be null; the panels below get the plain
    // id instead and do not depend on that lookup.
    room.set_RMUserOwner(m_main.frame_hall->get_UserInfo_InAll(ownid));
    // The panels before the record, which takes the players' names from them.
    room.set_GmUsRmShowInfo(ownid, QString(), bknick, wtnick, bklevel, wtlevel,
                            is_OwnerBlack(ownid, bknick));
    room.show_CminLkOnGmOver(bknick, wtnick, bklevel, wtlevel, winner, winscor);
    // The save text is built from the same winner and score that were just shown, so the stored
    // result and the displayed one agree.
    room.set_SaveSGFFile(TZQGoSGFInfo::get_GMResultSaveString(winner, winscor), false);
}

// Needs the game record to be in the room already, because the last step moves to a position
// within it. Review mode is entered first, then bdchuser is passed on, and the position comes
// last.
void TZQGoTrsBean::fill_Review(TZQGoPlayRoomReceiver& room, const QString& bdchuser, int stidx) {
    room.set_ToDiscuss(true);
    room.fupan_RecToOwnDiscuss(bdchuser);
    // A negative index stands for the start of the game: -1 goes to the start, while 0 or 25 is
    // passed on as a jump to that index.
    if (stidx < 0)
        room.fupan_RecDSGoStart();
    else
        room.fupan_RecDSGoJump(stidx);
}

void TZQGoTrsBean::dotrs_GoCrtLkOnGmRmOVR(int roomid, const TZQGOGameRuleInfo& gmrule,
                                          const QString& bknick, const QString& wtnick, int bklevel,
                                          int wtlevel, const QString& winner,
                                          const QString& winscor, const QList<TZQGoStone>& strec,
                                          const QStringList& uslist, const QString& ownid) {
    // The finished game without a review: the shared filling and a cleared in-game flag. The two
    // review variants below build on the same filling.
    crt_WatcherRoom(roomid, true, [&](TZQGoPlayRoomReceiver& room) {
        fill_FinishedGame(room, gmrule, bknick, wtnick, bklevel, wtlevel, winner, winscor, strec,
                          uslist, ownid);
        room.set_LkOnInGming(false);
    });
}

void TZQGoTrsBean::dotrs_GoCrtLkOnGmRmRStdSng(int roomid, const TZQGOGameRuleInfo& gmrule,
                                              const QString& bknick, const QString& wtnick,
                                              int bklevel, int wtlevel, const QString& winner,
                                              const QString& winscor,
                                              const QList<TZQGoStone>& strec,
                                              const QStringList& uslist, const QString& rmowner,
                                              const QString& bdchuser, int stidx) {
    crt_WatcherRoom(roomid, true, [&](TZQGoPlayRoomReceiver& room) {
        fill_FinishedGame(room, gmrule, bknick, wtnick, bklevel, wtlevel, winner, winscor, strec,
                          uslist, rmowner);
        // Must follow fill_FinishedGame, which loads the stones that stidx points into.
        fill_Review(room, bdchuser, stidx);
        room.set_LkOnInGming(false);
        room.stop_GameClock();
    });
}

void TZQGoTrsBean::dotrs_GoCrtLkOnGmRmRStdPly(
    int roomid, const TZQGOGameRuleInfo& gmrule, const QString& bknick, const QString& wtnick,
    int bklevel, int wtlevel, const QString& winner, const QString& winscor,
    const QList<TZQGoStone>& strec, const QStringList& uslist, const QString& rmowner,
    const QString& bdchuser, int stidx, const QList<TZQGoStone>& strecd,
    const QList<Stone_Mark>& mkrecd) {
    crt_WatcherRoom(roomid, true, [&](TZQGoPlayRoomReceiver& room) {
        fill_FinishedGame(room, gmrule, bknick, wtnick, bklevel, wtlevel, winner, winscor, strec,
                          uslist, rmowner);
        // The order matters: the review first moves to stidx, then study play begins from that
        // position, and the stones and marks of the study are laid on top of it.
        fill_Review(room, bdchuser, stidx);
        room.fupan_RecDSToStudyPlay();
        room.fupan_StoneList(strecd);
        room.fupan_MarkList(mkrecd);
        room.set_LkOnInGming(false);
        room.stop_GameClock();
    });
}

void TZQGoTrsBean::dotrs_GoRecGmConsultLKON(int roomid, const QString& bkuserid,
                                            const QString& wtuserid,
                                            const TZQGOGameRuleInfo& gmrule) {
    // Unlike the methods above, this one opens no tab: it turns an already open room into a
    // watched running game, and does nothing when that room is not open.
    TZQGoPlayRoomReceiver* room = get_GoGamePlayRoom(roomid);
    if (!room)
        return;
    shieldedPlay([&] {
        const QString ownerId = room->get_RoomOwnerId();
        const TZQGoUserInfo* owner = m_main.frame_hall->get_UserInfo_InAll(ownerId);
        // Both players' records are needed for the names and levels below. These returns leave the
        // lambda alone, so the caption update after it still runs.
        if (ownerId.isEmpty() || !owner)
            return;
        // The rival is whichever player is not the owner: with black "a" and white "b", owner "a"
        // gives "b" and owner "b" gives "a".
        const QString rivalId = ownerId != bkuserid ? bkuserid : wtuserid;
        const TZQGoUserInfo* rival = m_main.frame_hall->get_UserInfo_InAll(rivalId);
        if (!rival)
            return;
        room->set_ChallengerId(rivalId);
        const bool ownerBlack = ownerId == bkuserid;
        // Both pointers were tested above, so they can be dereferenced. The references sort the
        // two records by colour, as set_GmUsRmShowInfo takes black before white, with ownerBlack
        // telling which side the owner has.
        const TZQGoUserInfo& black = ownerBlack ? *owner : *rival;
        const TZQGoUserInfo& white = ownerBlack ? *rival : *owner;
        room->set_RMType_GMLkOn();
        room->set_LkGMRule(gmrule, true);
        room->set_UserListGMOrder();
        room->set_GmUsRmShowInfo(ownerId, rivalId, black.user_nickname, white.user_nickname,
                                 black.user_level, white.user_level, ownerBlack);
        // Set last, so a failure in an earlier step does not leave the room marked as in game by
        // this call.
        room->set_LkOnInGming(true);
    });
    m_main.update_FormCaption();
}

// Coming back to an interrupted game

void TZQGoTrsBean::dotrs_GoUsCmBackToGmSelf(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                            const QString& turnuser, bool isowner,
                                            const QString& tgtuser, const TZQGOGameRuleInfo& gmrule,
                                            const QList<TZQGoStone>& strec,
                                            const QStringList& uslist) {
    const QString caption =
        QString::number(rmid) + m_main.LANG_DIC->USPOS_ROOMHD + m_main.LANG_DIC->USPOS_RMGM;
    // The local user returns as a player, so the tab is opened without asking the hall and without
    // the watcher setup.
    crt_GoRoomTab<TZQGoPlayRoomReceiver>(
        m_main.get_RoomMakers().GoPlayRoom, rmid, caption, [&](TZQGoPlayRoomReceiver& room) {
            // The room must be a playing one before the game is resumed in it.
            room.set_RMType_GMPlay();
            room.dotm_ReContinueGameSelf(bkltm, bklsct, wtltm, wtlsct, turnuser, isowner, tgtuser,
                                         gmrule, strec, uslist);
        });
}

void TZQGoTrsBean::dotrs_GoUsCmBackToGmOther(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                             const QString& rmowner, const QString& uslogin,
                                             const QString& turnuser) {
    // Someone else's return concerns a room that is already open here, so it is looked up and not
    // created.
    TZQGoPlayRoomReceiver* room = get_GoGamePlayRoom(rmid);
    if (!room)
        return;
    shieldedPlay([&] {
        room->dotm_ReContinueGameOther(bkltm, bklsct, wtltm, wtlsct, rmowner, uslogin, turnuser);
    });
    // Outside the shield, so the caption is refreshed even when resuming failed part way.
    m_main.update_FormCaption();
}

// Disconnection notices and a manager's verdict

void TZQGoTrsBean::dotrs_GoSNDisConnect(int roomid, const QString& usid, const QString& usnick) {
    // The three notices below share one pattern: find the open play room, call it under the
    // shield, and drop the notice if there is no such room.
    if (TZQGoPlayRoomReceiver* room = get_GoGamePlayRoom(roomid))
        shieldedPlay([&] { room->dotrs_SomeOneDisConnect(usid, usnick); });
}

void TZQGoTrsBean::dotrs_GoRecUsDisconTmFlow(int roomid, const QString& usid,
                                             const QString& usnick) {
    if (TZQGoPlayRoomReceiver* room = get_GoGamePlayRoom(roomid))
        shieldedPlay([&] { room->dotm_gmtmoverflow(usid, usnick); });
}

void TZQGoTrsBean::dotrs_GoRecGmInvalidByDiscont(int roomid) {
    if (TZQGoPlayRoomReceiver* room = get_GoGamePlayRoom(roomid))
        shieldedPlay([&] { room->dotm_gmfail(); });
}

void TZQGoTrsBean::dotrs_GoGMRMNtMngResult(int rmid, int resid) {
    // The room's type picks the wording: a watched game is told of the verdict, a played one is
    // judged by it. A room of another type matches neither lookup and the verdict is dropped.
    if (auto* room = get_GoRoomAs<TZQGoPlayRoomReceiver>(rmid, RoomTypeWatcher))
        shieldedPlay([&] { room->net_LkOnGMNTMngLoss(resid); });
    else if (auto* played = get_GoRoomAs<TZQGoPlayRoomReceiver>(rmid, RoomTypePlayer))
        shieldedPlay([&] { played->game_to_NtMngJudge(resid); });
}

// Room chat and shared diagrams

void TZQGoTrsBean::by_GoRoomKind(int roomid,
                                 const std::function<void(TZQGoFrameInterface*, int)>& hand) const {
    // Negative numbers are the client's own rooms, which hear no one.
    if (roomid < 0)
        return;
    TZQGoFrameInterface* frame = m_main.get_RoomFrame(roomid);
    if (!frame)
        return;
    // The shield also covers hand, so the chat and diagram callers need none of their own. Rooms
    // of other games are passed over here.
    shieldedPlay([&] {
        if (frame->get_ChessType() == ChessKindGo)
            hand(frame, frame->get_RoomType());
    });
}

void TZQGoTrsBean::route_Chat(int roomid, const QString& display,
                              const std::function<void(TZQGoLectureRoomReceiver&)>& lecture,
                              const std::function<void(TZQGoQVRoomReceiver&)>& area) {
    // Lecture and area rooms get the raw user and message through their callbacks; the four plain
    // kinds get the finished display text. A room whose type does not match its kind fails the
    // cast and hears nothing.
    by_GoRoomKind(roomid, [&](TZQGoFrameInterface* frame, int kind) {
        switch (kind) {
        case RoomTypeSchool:
        case RoomTypeStudent:
            if (auto* room = dynamic_cast<TZQGoLectureRoomReceiver*>(frame))
                lecture(*room);
            break;
        case RoomTypePlayer:
        case RoomTypeWatcher:
        case RoomTypeBroadcast:
        case RoomTypeBroadcastViewer:
            // No cast is needed here, since add_ChatMsg belongs to the frame interface itself.
            frame->add_ChatMsg(display);
            break;
        case RoomTypeAreaGame:
        case RoomTypeAreaWatch:
            if (auto* room = dynamic_cast<TZQGoQVRoomReceiver*>(frame))
                area(*room);
            break;
        default:
            break;
        }
    });
}

void TZQGoTrsBean::dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) {
    // The display text is an argument, so it is built before the room is looked up, even if the
    // room turns out to take the raw message.
    route_Chat(
        roomid, m_main.get_ShowChatMsg(userid, msg, ChessKindGo),
        [&](TZQGoLectureRoomReceiver& room) { room.add_ChatMsgByUsid(userid, msg); },
        [&](TZQGoQVRoomReceiver& room) { room.dts_RecChatMsg(userid, msg); });
}

void TZQGoTrsBean::dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) {
    route_Chat(
        roomid, m_main.get_ShowChatMsg(userid, msgid, ChessKindGo),
        [&](TZQGoLectureRoomReceiver& room) { room.add_ChatMsgByUsid(userid, msgid); },
        [&](TZQGoQVRoomReceiver& room) { room.dts_RecChatMsg(userid, msgid); });
}

void TZQGoTrsBean::dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) {
    // The receivers get a reference to this local copy, which ends with the method; a room that
    // wants to keep the diagram has to copy it.
    const ZQMornaSmcDgm_Info copy = sminfo;
    by_GoRoomKind(rmid, [&](TZQGoFrameInterface* frame, int kind) {
        switch (kind) {
        case RoomTypeSchool:
        case RoomTypeStudent:
            if (auto* room = dynamic_cast<TZQGoLectureRoomReceiver*>(frame))
                room->rec_UsScmDgm(copy);
            break;
        case RoomTypePlayer:
        case RoomTypeWatcher:
            if (auto* room = dynamic_cast<TZQGoPlayRoomReceiver*>(frame))
                room->rec_UsScmDgm(copy);
            break;
        // Broadcast rooms share no receiver type with the play rooms and take the diagram through
        // a method of their own.
        case RoomTypeBroadcast:
        case RoomTypeBroadcastViewer:
            if (auto* room = dynamic_cast<TZQGoBocLiveReceiver*>(frame))
                room->rec_ScmDgmByUser(copy);
            break;
        // Area rooms end up here: they receive chat, but no shared diagrams.
        default:
            break;
        }
    });
}
