// Room tabs: the one tab maker, lookups by number, kind and game, closing,
// the window messages of the rooms, the receivers that open play rooms, the
// forwarders of room events, the user menu and the study dialogs.

#include "client/CMainForm.h"

#include "client/CFmQVArea.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CZQDiagramDialogInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoPlayRoomInterface.h"
#include "client/CZQGoStudyDialogInterface.h"
#include "client/CZQUserMenuRules.h"
#include "client/CZQUserSGFDialogInterface.h"
#include "client/ZQCallShielded.h"
#include "client/ZQNumberedRoom.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQIChsTrsBean.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <exception>

namespace {

// Manages the room tabs of the main window and passes each room message to the room or bean it
// belongs to. Most paths start with get_RoomFrame, which searches the tabs by number, and narrower
// lookups add a test of type and interface; a failed lookup drops the message. New rooms come from
// the makers stored by set_RoomMakers and go through crt_RoomTab, closed ones through
// dotrs_CloseCurRoom. Makers and beans therefore have to be set before rooms are opened or events
// arrive. The rest serves the study dialogs and the user menu, whose rules rest on the facts kept
// by set_UserMenuOpe.
constexpr int TabPictureGo = 0;

// A local Go room is opened once: asked again, its page is shown.
void open_LocalGoRoom(TMainForm& main, int roomid,
                      const std::function<TZQGoFrameInterface*()>& maker, const QString& caption) {
    // Only a successful search writes the index, so it is used inside the condition alone.
    int page = -1;
    if (main.get_RoomFrame(roomid, page))
        return main.PageControl_Main->setCurrentIndex(page);
    if (!maker)
        return;
    main.crt_RoomTab(maker(), caption, TabPictureGo);
}

// Hands the call to the bean of the room's game kind: go for the Go bean,
// chess for either chess bean. Without a Go bean no Go room hears anything.
template <typename GoCall, typename ChessCall>
void by_GameKind(TZQGoFrameInterface* room, TZQGoTrsBeanInterface* goBean,
                 TZQCChsTrsBean& cchsBean, TZQIChsTrsBean& ichsBean, GoCall&& go,
                 ChessCall&& chess) {
    // The chess kind is asked inside the shielded call too, so trouble in the room and trouble in
    // the bean are handled alike. The room must not be null; callers test it first.
    call_Shielded([&] {
        switch (room->get_ChessType()) {
        case ChessKindGo:
            if (goBean)
                go(*goBean);
            break;
        case ChessKindCChs:
            // The two chess beans are different types, so the chess callable has to be generic,
            // and both must offer the method it uses.
            chess(cchsBean);
            break;
        case ChessKindIChs:
            chess(ichsBean);
            break;
        default:
            break;
        }
    });
}

} // namespace

void TMainForm::set_RoomMakers(TZQRoomMakers makers) {
    // The makers are stored before the dialogs are made, since the lines below read them from the
    // member.
    m_makers = std::move(makers);
    // The record lists live as long as the main window.
    const auto hold = [](QPointer<QWidget>& held, const std::function<QWidget*()>& maker) {
        // Runs only for an empty slot: setting the makers a second time keeps the lists that exist
        // and fills the ones still missing.
        if (!held && maker)
            held = maker();
    };
    hold(SVSGF_DLG, m_makers.GoServSGFDialog);
    hold(USSGF_DLG, m_makers.GoUserSGFDialog);
    hold_ChessRecordDialogs();
    for (const auto& area : m_makers.AreaRooms)
        frame_area->set_RoomMaker(area.first, area.second);
}

// Replaces the Go bean; a null one is allowed and leaves the Go rooms without a listener.
void TMainForm::set_GoTrsBean(std::unique_ptr<TZQGoTrsBeanInterface> bean) {
    m_goBean = std::move(bean);
    // The context holds a plain pointer, and the move above has destroyed the former bean, so it
    // must be renewed at once.
    m_ctx.goBean = m_goBean.get();
}

void TMainForm::set_ChessTrsBeans(std::unique_ptr<TZQCChsTrsBean> cchs,
                                  std::unique_ptr<TZQIChsTrsBean> ichs) {
    // Null keeps the present bean, unlike for Go. The forwarders below dereference both chess
    // beans without a test, so a bean once set must not be lost.
    if (cchs)
        m_cchsBean = std::move(cchs);
    if (ichs)
        m_ichsBean = std::move(ichs);
    m_ctx.cchs = m_cchsBean.get();
    m_ctx.ichs = m_ichsBean.get();
}

// Finding rooms

TZQGoFrameInterface* TMainForm::get_RoomFrame(int roomid, int& tbindex) const {
    // The pages before FirstRoomPage are not rooms and are skipped. The first match wins, and
    // tbindex keeps the caller's value when nothing is found, which is why callers start it at -1.
    for (int page = FirstRoomPage; page < PageControl_Main->count(); ++page) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(PageControl_Main->widget(page));
        if (room && room->get_RoomNum() == roomid) {
            tbindex = page;
            return room;
        }
    }
    return nullptr;
}

TZQGoFrameInterface* TMainForm::get_RoomFrame(int roomid) const {
    int page = -1;
    return get_RoomFrame(roomid, page);
}

// Pages that do not offer the room interface are left out, so the list holds no nulls.
QList<TZQGoFrameInterface*> TMainForm::get_AllRoomFrame() const {
    QList<TZQGoFrameInterface*> rooms;
    for (QWidget* page : get_RoomPages())
        if (auto* room = dynamic_cast<TZQGoFrameInterface*>(page))
            rooms.append(room);
    return rooms;
}

TZQGoFrameInterface* TMainForm::get_NowOpenRoomFrame() const {
    const int page = PageControl_Main->currentIndex();
    // The current page may be one of the fixed ones, or -1 when there is none; both mean that no
    // room is in front.
    if (page < FirstRoomPage || PageControl_Main->count() <= FirstRoomPage)
        return nullptr;
    return dynamic_cast<TZQGoFrameInterface*>(PageControl_Main->widget(page));
}

// Finds the room that may receive the events of a Go game. The number alone is not enough, since a
// lesson or a chess room may carry it, so type and chess kind decide before the cast.
TZQGoPlayRoomInterface* TMainForm::get_GamePlayRoom(int roomid) const {
    TZQGoFrameInterface* room = get_RoomFrame(roomid);
    if (!room)
        return nullptr;
    // A room that throws when asked for its type is treated as not being a play room, so callers
    // have just null to deal with.
    try {
        if (!is_GoPlayRoom(room->get_RoomType(), room->get_ChessType()))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return dynamic_cast<TZQGoPlayRoomInterface*>(room);
}

// Gives the first teaching room from the left, whatever its number, and its page.
TZQGoFrameInterface* TMainForm::get_RoomSchool(int& tbindex) const {
    for (int page = FirstRoomPage; page < PageControl_Main->count(); ++page) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(PageControl_Main->widget(page));
        // Set anew for each page, so a page that gives no answer is passed over and does not
        // inherit the result of the one before.
        bool school = false;
        call_Shielded([&] { school = room && room->get_RoomType() == RoomTypeSchool; });
        if (school) {
            tbindex = page;
            return room;
        }
    }
    return nullptr;
}

// Both the reserved number and the type must fit, so another room under that number is not taken
// for the player.
TZQGoFrameInterface* TMainForm::get_RoomVdLkOn() const {
    TZQGoFrameInterface* room = get_RoomFrame(LocalRoomLessonPlayerGo);
    bool player = false;
    call_Shielded([&] { player = room && room->get_RoomType() == RoomTypeLessonPlayerGo; });
    return player ? room : nullptr;
}

bool TMainForm::rm_IsInGming(int rmid) const {
    TZQGoFrameInterface* room = get_RoomFrame(rmid);
    if (!room)
        return false;
    // Stays false when no bean is asked, as with a Go room while no Go bean is set or a room of
    // unknown kind.
    bool playing = false;
    // The three beans name this method alike, so one generic lambda serves as the Go call and the
    // chess call.
    const auto ask = [&](const auto& bean) { playing = bean.is_RoomInGming(rmid); };
    by_GameKind(room, m_goBean.get(), *m_cchsBean, *m_ichsBean, ask, ask);
    return playing;
}

// Making tabs

int TMainForm::crt_RoomTab(TZQGoFrameInterface* frame, const QString& caption, int picture) {
    // An index outside the list gives an empty icon: with 3 pictures, -1 and 3 both do, while 2 is
    // the last usable one.
    const QIcon icon = picture >= 0 && picture < ImageList_HallRm.size()
                           ? QIcon(ImageList_HallRm[picture])
                           : QIcon();
    const int page = PageControl_Main->addTab(frame, icon, caption);
    // A narrowed tab still names its room.
    PageControl_Main->setTabToolTip(page, caption);
    // addTab appends, so the last page is the new one.
    PageControl_Main->setCurrentIndex(PageControl_Main->count() - 1);
    // Both refreshes follow the switch, since the new room is then the one in front.
    update_RoomSoundAffect();
    update_FormCaption();
    return page;
}

// Puts the number first: room 12 reads 12, then USPOS_ROOMHD, then the word for its kind.
QString TMainForm::get_ServerRoomCaption(int roomid, const QString& kindword) const {
    return QString::number(roomid) + LANG_DIC->USPOS_ROOMHD + kindword;
}

void TMainForm::dotrs_CrtQPPcRm_GO() {
    open_LocalGoRoom(*this, LocalRoomRecordViewerGo, m_makers.GoQPPcRoom, LANG_DIC->QP_QPAPPC);
}

void TMainForm::dotrs_CrtSGFMakerRoom() {
    open_LocalGoRoom(*this, LocalRoomRecordEditor, m_makers.GoSGFMakerRoom,
                     LANG_DIC->USPOS_RMSGFMK);
}

// Opens a play room in its ready state and returns it, or null when none could be made. The number
// is set before the tab appears, because get_RoomFrame finds the room by it from then on.
TZQGoPlayRoomInterface* TMainForm::crt_GoPlayRoomTab(int roomid) {
    auto [frame, room] =
        make_NumberedRoom<TZQGoPlayRoomInterface>(*this, m_makers.GoPlayRoom, roomid);
    if (!room)
        return nullptr;
    frame->set_RoomNum(roomid);
    room->set_GameReady();
    crt_RoomTab(frame, get_ServerRoomCaption(roomid, LANG_DIC->USPOS_RMGM), TabPictureGo);
    return room;
}

void TMainForm::dotrs_CrtGameRoom(int roomid) {
    call_Shielded([&] {
        TZQGoPlayRoomInterface* room = crt_GoPlayRoomTab(roomid);
        if (!room)
            return;
        // crt_GoPlayRoomTab returns the play interface, while users are added through the frame,
        // so the same object is cast back. The own user is entered first and then made the owner.
        auto* frame = dynamic_cast<TZQGoFrameInterface*>(room);
        frame->add_user(USER_INFO, false);
        room->set_RMUserOwner(USER_INFO);
    });
}

void TMainForm::dotrs_CrtGameRoom(int roomid, const QString& user_room,
                                  const QString& user_challenger) {
    call_Shielded([&] {
        // Marks that a game is being arranged, before anything else is done. WMCloseRoomNoSend
        // takes the mark back when a play room is closed from outside.
        USIs_GmRsting = true;
        const QString self = get_SelfUserId();
        const TZQGoUserInfo* owner = frame_hall->get_UserInfo_InAll(user_room);
        const TZQGoUserInfo* challenger = frame_hall->get_UserInfo_InAll(user_challenger);
        // For the own account the main window's own record takes precedence, so the room gets
        // USER_INFO even if the hall's lists lack this user or hold another record.
        if (user_room == self)
            owner = USER_INFO;
        if (user_challenger == self)
            challenger = USER_INFO;
        auto [frame, room] =
            make_NumberedRoom<TZQGoPlayRoomInterface>(*this, m_makers.GoPlayRoom, roomid);
        if (!room)
            return;
        // Both players are in place before the number is set and the tab shown.
        room->add_Mainuser(owner, challenger);
        frame->set_RoomNum(roomid);
        room->set_GameReady();
        crt_RoomTab(frame, get_ServerRoomCaption(roomid, LANG_DIC->USPOS_RMGM), TabPictureGo);
        // Moves the new room from ready to arranging. It comes after the tab, so the room is
        // already open under its number when the dialog below refers to it.
        room->set_GameArrange();
        // Only the owner of the room is shown the request dialog; the challenger, who runs the
        // same code, is not.
        if (user_room == self)
            dotrs_FirstShowGmReqDlg(roomid, user_challenger);
    });
}

void TMainForm::game_Ready(int roomid) {
    if (TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid))
        call_Shielded([&] { room->set_GameReady(); });
}

void TMainForm::game_Arrange(int roomid) {
    if (TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid))
        call_Shielded([&] { room->set_GameArrange(); });
}

// Closing

void TMainForm::dotrs_CloseCurRoom(int roomid, bool ntsd) {
    // Takes a room out of the tabs; ntsd says whether the server is told. A number without a tab
    // ends here, so closing twice sends one notice at most.
    call_Shielded([&] {
        int page = -1;
        TZQGoFrameInterface* room = get_RoomFrame(roomid, page);
        if (!room)
            return;
        // removeTab takes the page out but does not delete the widget, so it needs the deletion
        // below. From here on get_RoomFrame no longer finds the room, although the object still
        // lives.
        PageControl_Main->removeTab(page);
        // The frame is often still inside its own handler.
        room->deleteLater();
        // Rooms numbered 0 or below are local: the server knows nothing of them, so there is no
        // notice, and the view does not jump to the first page.
        if (roomid <= 0)
            return;
        PageControl_Main->setCurrentIndex(0);
        if (ntsd)
            TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1400,
                                                {QString::number(roomid), get_SelfUserId()});
    });
}

// Window messages of the rooms

void TMainForm::WMCloseRoom(int roomid) {
    // The refreshes come after the closing, so sound and caption follow the page now in front and
    // not the closed room.
    call_Shielded([&] {
        dotrs_CloseCurRoom(roomid, true);
        update_RoomSoundAffect();
        update_FormCaption();
    });
}

void TMainForm::WMCloseRoomNoSend(int roomid) {
    call_Shielded([&] {
        // A play room closed from outside takes its arrangement with it.
        if (TZQGoFrameInterface* room = get_RoomFrame(roomid);
            room && room->get_RoomType() == RoomTypePlayer)
            USIs_GmRsting = false;
        // Passing false keeps notice 1400 from going out, since the closing did not start with
        // this person.
        dotrs_CloseCurRoom(roomid, false);
        update_RoomSoundAffect();
        update_FormCaption();
    });
}

// The message packs position and colour into one number; TZQGoUtils splits it, and the rest goes
// the same way as a direct call of game_goStone.
void TMainForm::WMGoStone(int roomid, quint32 packed) {
    const auto [x, y, colour] = TZQGoUtils::get_GoStoneMsgInfo(packed);
    game_goStone(x, y, colour, roomid);
}

void TMainForm::WMGoMark(int roomid, quint32 packed) {
    const auto [x, y, mark] = TZQGoUtils::get_GoMarkMsgInfo(packed);
    game_goMark(x, y, roomid, QChar(mark));
}

void TMainForm::WMLookOnMarkDead(quint32 packed) {
    auto* dialog = dynamic_cast<TZQGoStudyDialogInterface*>(user_sgfsddlg.data());
    // Marks go only to a dialog on the screen; a hidden one may still be held. A successful cast
    // also proves that user_sgfsddlg is not null.
    if (!dialog || !user_sgfsddlg->isVisible())
        return;
    // Named copies: clang 14 lets no lambda capture a structured binding.
    const auto stone = TZQGoUtils::get_GoStoneMsgInfo(packed);
    const int x = stone[0], y = stone[1];
    call_Shielded([&] { dialog->go_MarkDead(x, y); });
}

void TMainForm::WMDelMsgDlg(int dlgid) {
    call_Shielded([&] { MsgDlg_List.del_Dlg(dlgid); });
}

// Looks the room up with get_RoomFrame, so rooms of every type are reached, not just play rooms;
// each decides what a stone means to it.
void TMainForm::game_goStone(int px, int py, int stcol, int roomid) {
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        call_Shielded([&] { room->game_goStone(px, py, stcol); });
}

void TMainForm::game_goMark(int px, int py, int roomid, QChar addmark) {
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        call_Shielded([&] { room->game_goMark(px, py, addmark); });
}

// Record folders

QString TMainForm::get_QiPuRtPath(const QString& game) const {
    // No separator is put after m_folder, so it must bring its own. The result ends in a slash,
    // and a file name can be added directly.
    const QString path = m_folder + LANG_DIC->CAP_SGFCAP + QLatin1Char('/') + game + QLatin1Char('/');
    // Creates the missing levels as well and does nothing when the folder exists, so each call can
    // repeat it.
    QDir().mkpath(path);
    return path;
}

QString TMainForm::get_QiPuRtPath_Go() const {
    return get_QiPuRtPath(LANG_DIC->CAP_CPGO);
}

QString TMainForm::get_QiPuRtPath_CChs() const {
    return get_QiPuRtPath(LANG_DIC->CAP_CPCCHS);
}

QString TMainForm::get_QiPuRtPath_IChs() const {
    return get_QiPuRtPath(LANG_DIC->CAP_CPICHS);
}

// Users in rooms

void TMainForm::dotrs_UserEnterRoom(int roomid, const QString& usid) {
    TZQGoFrameInterface* room = get_RoomFrame(roomid);
    const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(usid);
    // Entering needs the full record, so a user the hall does not know is not added.
    if (room && user)
        call_Shielded([&] { room->add_user(user, false); });
}

void TMainForm::dotrs_UserExitRoom(int roomid, const QString& usid) {
    // Leaving needs only the id, so it also works for a user who has already gone from the hall's
    // lists.
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        call_Shielded([&] { room->del_user(usid); });
}

// Forwarders of review events to the Go play room

#define ZQ_FORWARD_REVIEW(name, params, args)                                                       \
    void TMainForm::name params {                                                                  \
        if (TZQGoPlayRoomInterface* room = get_GamePlayRoom(rmnum))                                \
            call_Shielded([&] { room->name args; });                                                    \
    }
// Each entry defines one forwarder whose name is also that of the room's method. The first
// parameter must be called rmnum, as the macro's body uses it, and the number itself is not passed
// on: fupan_RecDSGoJump(5, 20) calls fupan_RecDSGoJump(20) on play room 5.
ZQ_FORWARD_REVIEW(fupan_RecCanDiscuss, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecToDiscuss, (int rmnum, bool isdis), (isdis))
ZQ_FORWARD_REVIEW(fupan_RecToOwnDiscuss, (int rmnum, const QString& usid), (usid))
ZQ_FORWARD_REVIEW(fupan_RecUsOwnerRecPower, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSAddStone, (int rmnum, int px, int py, int stcol), (px, py, stcol))
ZQ_FORWARD_REVIEW(fupan_RecDSAddMark, (int rmnum, int px, int py, QChar mark), (px, py, mark))
ZQ_FORWARD_REVIEW(fupan_RecDSClrMarks, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSGoJump, (int rmnum, int stdx), (stdx))
ZQ_FORWARD_REVIEW(fupan_RecDSGoNext, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSGoNext5, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSGoPres, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSGoPres5, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSGoStart, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSToStudyOnly, (int rmnum), ())
ZQ_FORWARD_REVIEW(fupan_RecDSToStudyPlay, (int rmnum), ())
#undef ZQ_FORWARD_REVIEW

// Forwarders of a watched game: only a play room entered as a watcher hears them.

TZQGoPlayRoomInterface* TMainForm::get_WatchedGoRoom(int rmid) const {
    // The type tells only that the room is watched, not which game it shows; the cast at the end
    // leaves out those that are no Go play room.
    TZQGoFrameInterface* room = get_RoomFrame(rmid);
    bool watching = false;
    call_Shielded([&] { watching = room && room->get_RoomType() == RoomTypeWatcher; });
    return watching ? dynamic_cast<TZQGoPlayRoomInterface*>(room) : nullptr;
}

// Unlike the macro for reviews, this one takes the target's name separately, because it is spelled
// differently in the room: net_LKONGoPass leads to net_LkOnGoPass. The parameter rmid must keep
// that name.
#define ZQ_FORWARD_WATCH(name, target, params, args)                                               \
    void TMainForm::name params {                                                                  \
        if (TZQGoPlayRoomInterface* room = get_WatchedGoRoom(rmid))                                \
            call_Shielded([&] { room->target args; });                                                  \
    }
ZQ_FORWARD_WATCH(net_LKONAPPCalc, net_LkOnAPPCalc, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONAppRegRet, net_LkOnAppRegRet, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONAppStdOff, net_LkOnAppStdOff, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONCalcOver, net_LkOnCalcOver, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONCalcResult, net_LkOnCalcResult,
                 (int rmid, const QString& winner, const QString& winscore), (winner, winscore))
ZQ_FORWARD_WATCH(net_LKONCancelCalc, net_LkOnCancelCalc, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONGMSurrend, net_LkOnGMSurrend, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONGMTimeFlow, net_LkOnGMTimeFlow, (int rmid, const QString& usid), (usid))
ZQ_FORWARD_WATCH(net_LKONGoPass, net_LkOnGoPass, (int rmid, const QString& usid, int bstime, int secct),
                 (usid, bstime, secct))
ZQ_FORWARD_WATCH(net_LKONRespCalc, net_LkOnRespCalc, (int rmid, const QString& usid, bool isagree),
                 (usid, isagree))
ZQ_FORWARD_WATCH(net_LKONRespRegRet, net_LkOnRespRegRet,
                 (int rmid, const QString& usid, bool isagree), (usid, isagree))
ZQ_FORWARD_WATCH(net_LKONRespStdOff, net_LkOnRespStdOff,
                 (int rmid, const QString& usid, bool isagree), (usid, isagree))
ZQ_FORWARD_WATCH(net_LKONStoneMarkDBAlive, net_LkOnStoneMarkDBAlive,
                 (int rmid, int posx, int posy, int stcol), (posx, posy, stcol))
ZQ_FORWARD_WATCH(net_LKONStoneMarkDead, net_LkOnStoneMarkDead,
                 (int rmid, int posx, int posy, int stcol), (posx, posy, stcol))
#undef ZQ_FORWARD_WATCH

void TMainForm::net_LKONGoStone(int rmid, int lefttime, int secct, int posx, int posy, int stcol) {
    if (TZQGoPlayRoomInterface* room = get_WatchedGoRoom(rmid))
        call_Shielded([&] {
            // Written out because it needs two calls. The stone goes before the clock, and the
            // values change places: the message brings the times first, while game_LkOnsetTime
            // wants the colour first.
            room->net_LkOnGoStone(posx, posy, stcol);
            room->game_LkOnsetTime(stcol, lefttime, secct);
        });
}

// Forwarders by game kind

void TMainForm::net_GMRMNtMngResult(int rmid, int resid) {
    // The Go bean and the chess beans name this method differently, so two lambdas are needed. The
    // kind comes from the open room, so a result for a closed room is dropped.
    if (TZQGoFrameInterface* room = get_RoomFrame(rmid))
        by_GameKind(
            room, m_goBean.get(), *m_cchsBean, *m_ichsBean,
            [&](auto& bean) { bean.dotrs_GoGMRMNtMngResult(rmid, resid); },
            [&](auto& bean) { bean.dts_ChsGMRMNtMngResult(rmid, resid); });
}

// The disconnection notices, to the bean of the room's game.

void TMainForm::dotrs_DisConnectSomeOne(int roomid, const QString& usid, const QString& usnick) {
    // The chess call is written once and used for both chess beans, so its method must exist under
    // the same name in each.
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        by_GameKind(
            room, m_goBean.get(), *m_cchsBean, *m_ichsBean,
            [&](auto& bean) { bean.dotrs_GoSNDisConnect(roomid, usid, usnick); },
            [&](auto& bean) { bean.dotrs_CChsSNDisConnect(roomid, usid, usnick); });
}

void TMainForm::dotrs_DisConnectUserGmLose(int roomid, const QString& loseusid,
                                           const QString& loseusnick) {
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        by_GameKind(
            room, m_goBean.get(), *m_cchsBean, *m_ichsBean,
            [&](auto& bean) { bean.dotrs_GoRecUsDisconTmFlow(roomid, loseusid, loseusnick); },
            [&](auto& bean) { bean.dotrs_CChsRecUsDisconTmFlow(roomid, loseusid, loseusnick); });
}

void TMainForm::dotrs_GmFailByDisconnect(int roomid) {
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        by_GameKind(
            room, m_goBean.get(), *m_cchsBean, *m_ichsBean,
            [&](auto& bean) { bean.dotrs_GoRecGmInvalidByDiscont(roomid); },
            [&](auto& bean) { bean.dotrs_CChsRecGmInvalidByDiscont(roomid); });
}

// Room chat; the hall's own lines stay with the hall.

void TMainForm::dotrs_RoomChatMsg(int roomid, const QString& userid, const QString& msg) {
    // Negative numbers stand for no room and are dropped before the search.
    if (roomid < 0)
        return;
    // All beans share this method's name, so the same lambda is given for Go and chess. It holds
    // references, which is enough because by_GameKind calls it before returning.
    const auto hand = [&](auto& bean) { bean.dotrs_ShowChatMsg(roomid, userid, msg); };
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        by_GameKind(room, m_goBean.get(), *m_cchsBean, *m_ichsBean, hand, hand);
}

void TMainForm::dotrs_RoomChatMsg(int roomid, const QString& userid, int msgid) {
    if (roomid < 0)
        return;
    // The id travels on as it is; the bean's overload for numbers turns it into text, not this
    // forwarder.
    const auto hand = [&](auto& bean) { bean.dotrs_ShowChatMsg(roomid, userid, msgid); };
    if (TZQGoFrameInterface* room = get_RoomFrame(roomid))
        by_GameKind(room, m_goBean.get(), *m_cchsBean, *m_ichsBean, hand, hand);
}

void TMainForm::dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) {
    // A diagram from a blocked user is dropped without a trace.
    if (frame_hall->user_IsInPS(sminfo.sdgm_usid))
        return;
    const auto hand = [&](auto& bean) { bean.dts_RecSmcDgm(rmid, sminfo); };
    if (TZQGoFrameInterface* room = get_RoomFrame(rmid))
        by_GameKind(room, m_goBean.get(), *m_cchsBean, *m_ichsBean, hand, hand);
}

// Diagrams and study dialogs

void TMainForm::dts_SdSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) {
    // The diagram is sent as five strings in fixed order: room number, user, position, added
    // marks, note.
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1403,
                                        {QString::number(rmid), sminfo.sdgm_usid,
                                         sminfo.sdgm_qpinfo, sminfo.sdgm_admkinfo,
                                         sminfo.sdgm_note});
    // The person reads a different notice while the game is still being played; the question goes
    // to the bean of the room's game.
    show_Text(rm_IsInGming(rmid) ? LANG_DIC->MSG_SCMDGMBESDED : LANG_DIC->MSG_SCMDGMAFGMOV);
}

// Entries may be null when a dialog has not been made or is gone. The callers cast them first, and
// a cast of null gives null again.
QList<QWidget*> TMainForm::get_StudyDialogs() const {
    return {user_sgfsddlg.data(), user_cchsqpdlg.data(), user_ichsqpdlg.data()};
}

void TMainForm::set_RmDlgCanSdDgm(int room_num, bool cansd) {
    for (QWidget* shown : get_StudyDialogs()) {
        auto* dialog = dynamic_cast<TZQDiagramDialogInterface*>(shown);
        // The dialog must be visible and belong to this room; the search stops at the first one
        // that fits, so one dialog at most is changed.
        if (dialog && shown->isVisible() && dialog->get_DlgRoomNum() == room_num) {
            dialog->set_CanSdDgm(cansd);
            return;
        }
    }
}

void TMainForm::forbid_AllDlgSdDgm() {
    for (QWidget* shown : get_StudyDialogs())
        if (auto* dialog = dynamic_cast<TZQDiagramDialogInterface*>(shown);
            dialog && shown->isVisible())
            dialog->set_CanSdDgm(false);
}

// Opens a saved record in a study dialog. The new dialog is built and filled completely before the
// former one is touched, so a record that cannot be read leaves the present state as it was and
// only brings the refusal.
void TMainForm::do_ShowUserSGFDialog(const QString& sgfinfo) {
    TZQUserSGFDialogInterface* list = get_UserSGFDialog();
    // A record that opens nothing gives the list back, which its double
    // click disabled.
    const auto refuse = [&] {
        tell_StudyRefused(user_sgfsddlg, [list] {
            if (list)
                list->set_ListEnable(true);
        });
    };
    // A study dialog on the screen is not replaced: the person has to close it first. A hidden one
    // may be exchanged.
    if (!m_makers.GoStudyDialog || (user_sgfsddlg && user_sgfsddlg->isVisible()))
        return refuse();
    // Holds the dialog until everything has succeeded, so each early return below deletes it.
    std::unique_ptr<QWidget> made(m_makers.GoStudyDialog());
    auto* dialog = dynamic_cast<TZQGoStudyDialogInterface*>(made.get());
    if (!dialog)
        return refuse();
    // Owned by the list, which its closing brings back.
    if (USSGF_DLG)
        made->setParent(USSGF_DLG, made->windowFlags() | Qt::Window);
    // With -1 the dialog belongs to no room, so set_RmDlgCanSdDgm does not match it for a real
    // room number.
    dialog->set_DlgRoomNum(-1);
    // Has to come before the title, which is put together from the names and the result read here.
    if (!dialog->ini_StonesInfo(sgfinfo))
        return refuse();
    const TZQGOLangDic& d = *LANG_DIC;
    made->setWindowTitle(dialog->get_BlackName() + QStringLiteral(" (") + d.CAP_BLACK +
                         QStringLiteral(")--") + dialog->get_WhiteName() + QStringLiteral(" (") +
                         d.CAP_WHITE + QStringLiteral(")   ") + d.CAP_SGFRESULT +
                         QStringLiteral(" : ") + dialog->get_ResultString());
    // The former dialog can only be a hidden one here, as a visible one has led to the refusal
    // above. Deleting null is harmless.
    delete user_sgfsddlg.data();
    // Ownership passes to the parent, if one was set; user_sgfsddlg only watches the widget and
    // does not delete it.
    user_sgfsddlg = made.release();
    if (USSGF_DLG) {
        USSGF_DLG->hide();
        // Enabled again while hidden, so that the list can be used as soon as it comes back.
        if (list)
            list->set_ListEnable(true);
    }
    showDlg_InCenter(user_sgfsddlg);
}

// Brings the study dialog up to date with the game in the room study_PlayGmRoomNum. It needs the
// dialog, the room and a visible window; if one is missing, nothing is done.
void TMainForm::refresh_PlayGoRoomSGF() {
    auto* dialog = dynamic_cast<TZQGoStudyDialogInterface*>(user_sgfsddlg.data());
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(study_PlayGmRoomNum);
    if (!dialog || !room || !user_sgfsddlg->isVisible())
        return;
    call_Shielded([&] {
        // Another overload than for a saved record: it takes the moves, the board size and the
        // stones directly from the running room.
        dialog->ini_StonesInfo(room->get_GameRoad(), room->get_YieldSize(),
                               room->get_GameStoneList());
    });
}

// Notices about full rooms

void TMainForm::dts_RecRmOvFwByGmApp(const QString& useid, int chesstype) {
    const TZQGOLangDic& d = *LANG_DIC;
    // 1 and 2 select the two chess captions; every other value, 0 included, gives the Go caption.
    const QString game = chesstype == 1 ? d.CAP_CPCCHS : chesstype == 2 ? d.CAP_CPICHS : d.CAP_CPGO;
    QString text = QStringLiteral("[ ") + game + QStringLiteral(" ] : ");
    // For an unknown user the notice is shown without a name and not held back.
    if (const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(useid))
        text += QLatin1Char(' ') + user->user_nickname + QLatin1Char(' ');
    show_Text(text + d.MSG_RMOVFW_SELF);
}

void TMainForm::dts_RecUsCNotRspGmAppByRmOvFw(const QString& useid) {
    const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(useid);
    const QString nick = user ? user->user_nickname : QString();
    frame_hall->add_HallInfo(TZQGoUtils::get_HtmlSystemInfoString(
                                 nick + QLatin1Char(' ') + LANG_DIC->MSG_RMOVFW_OTHER,
                                 QStringLiteral("#b10006")),
                             true);
}

// The shared user menu

void TMainForm::set_UserMenuOpe(const TZQUserMenuFacts& facts) {
    // A copy is kept because PopMenu_UserPopup needs the facts later, when the menu opens.
    UsOpeMenu_facts = facts;
    TZQUserMenuRules::set_MenuOpe(menu_Items(), facts);
}

// The rules have shown what the room allows; opening only hides what the own
// account may never use, so nothing the rules hid comes back here.
void TMainForm::PopMenu_UserPopup() {
    call_Shielded([&] {
        const bool manager = USER_INFO->user_type == TFrameHallLists::ManagerType;
        // The manager's separator is on the list from the start, so it is hidden for every
        // account.
        QList<QAction*> hidden{MenuUs_ManagerSeparator};
        // The accounts lose different items: an ordinary one the manager's submenu, a manager the
        // items for asking a game and for money with their separator.
        if (!manager)
            hidden << MenuUsMNG_FT->menuAction();
        else
            hidden << MenuUs_PlayApply << MenuUs_TrsMoney << MenuUs_MoneySeparator;
        // A commentator keeps order in his room with its own items.
        if (manager && !UsOpeMenu_facts.selfComments)
            hidden << MenuUs_TickOff << MenuUs_ForbidMsg << MenuUs_PermitMsg;
        for (QAction* item : hidden)
            if (item)
                item->setVisible(false);
        const QString& target = UsOpeMenu_rec.OPE_USERID;
        // For a blocked user, messages and money are greyed out and not hidden, so the person sees
        // that they exist. The own entry is left out of this check.
        if (target != get_SelfUserId() && frame_hall->user_IsInPS(target)) {
            MenuUs_SdMsg->setEnabled(false);
            MenuUs_TrsMoney->setEnabled(false);
        }
    });
}

// Connects each menu item to its action, once for the life of the window. Who and where are not
// fixed here but read from UsOpeMenu_rec on each click.
void TMainForm::connect_UserMenu() {
    const auto onItem = [this](QAction* item, auto action, bool needsRoom) {
        // The action is captured by value, since the connection outlives this method and its local
        // lambdas.
        connect(item, &QAction::triggered, this, [this, action, needsRoom] {
            // Copied before the action runs, which may open a dialog while the record changes for
            // another user.
            const QString usid = UsOpeMenu_rec.OPE_USERID;
            const int room = UsOpeMenu_rec.ROOM_ID;
            // With room 0, as for a user picked outside a room, MenuUs_TickOff does nothing, while
            // MenuUs_Usinfo still works because it needs no room.
            if (usid.isEmpty() || (needsRoom && room <= 0))
                return;
            action(usid, room);
        });
    };
    onItem(MenuUs_PlayApply, [this](const QString& usid, int room) {
        // A chess play room asks its own bean, for a user the hall knows.
        TZQGoFrameInterface* frame = get_RoomFrame(room);
        const int kind = frame ? frame->get_ChessType() : 0;
        if ((kind == ChessKindCChs || kind == ChessKindIChs) && !frame_hall->get_UserInfo_InAll(usid))
            return;
        if (kind == ChessKindCChs)
            return get_CChsTrsBean().dotrs_CChsAppSetGmRmRival(room, usid);
        if (kind == ChessKindIChs)
            return get_IChsTrsBean().dotrs_CChsAppSetGmRmRival(room, usid);
        // The room decides first: request 1412 goes out only if it accepts this user as the
        // challenger, and a room that is not a Go play room sends nothing.
        TZQGoPlayRoomInterface* playRoom = get_GamePlayRoom(room);
        if (playRoom && playRoom->set_UserChallangeInRoom(usid))
            TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1412, {QString::number(room), usid});
    }, true);
    onItem(MenuUs_Usinfo, [this](const QString& usid, int) { dotrs_ReqUserInfo(usid, true); }, false);
    onItem(MenuUs_UsAddFd, [this](const QString& usid, int) {
        dotrs_ReqAddUserToSAct(TFrameHall::UsersFriends, usid);
    }, false);
    onItem(MenuUs_UsSetPris, [this](const QString& usid, int) {
        dotrs_ReqAddUserToSAct(TFrameHall::UsersBlocked, usid);
    }, false);
    onItem(MenuUs_SdMsg, [this](const QString& usid, int) { dotrs_ShowReqSdMsgDlg(usid); }, false);
    onItem(MenuUs_TrsMoney, [this](const QString& usid, int) { dotrs_ReqAppTrsVirMoney(usid); },
           false);
    onItem(MenuUs_TickOff, [this](const QString& usid, int room) {
        dotrs_UserReqTickOffRm(room, usid);
    }, true);
    onItem(MenuUs_ForbidMsg, [this](const QString& usid, int room) {
        dotrs_UserReqForbidMsg(room, usid);
    }, true);
    onItem(MenuUs_PermitMsg, [this](const QString& usid, int room) {
        dotrs_UserReqPermitMsg(room, usid);
    }, true);
    // The change of owner is left to the room itself, which must still be open at the time of the
    // click.
    onItem(MenuUs_UsDisOwner, [this](const QString& usid, int room) {
        if (TZQGoFrameInterface* frame = get_RoomFrame(room))
            call_Shielded([&] { frame->fp_SelChgUser(usid); });
    }, true);
    onItem(MenuUsMNG_FBTAllChat, [this](const QString& usid, int) {
        dotrs_UserReqForbidMsgPtFormByMng(usid);
    }, false);
    // The one item of the manager's three that acts on a single room and so needs its number; the
    // other two concern the user everywhere.
    onItem(MenuUsMNG_FBTRmEnter, [this](const QString& usid, int room) {
        dotrs_UserReqTickOffRmByMng(room, usid);
    }, true);
    onItem(MenuUsMNG_FBTPTCom, [this](const QString& usid, int) {
        dotrs_UserReqTickOffPtFormByMng(usid);
    }, false);
    // aboutToShow fires before each opening, so the hiding is worked out anew for the user just
    // chosen. UsOpeMenu_rec and the facts must be set before the menu is opened.
    connect(PopMenu_User, &QMenu::aboutToShow, this, [this] { PopMenu_UserPopup(); });
}
