// Go lessons: the teacher's room opened on the server's confirmation, a
// student's room built from the join message in its fixed order, and the
// teacher's operations handed to the students' room of their number.
#include "client/CMainForm.h"

#include "client/CDialogServItemList.h"
#include "client/CFrameHall.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoLessonRoomInterface.h"
#include "client/CZQLessonPlayerInterface.h"
#include "client/ZQCallShielded.h"
#include "client/ZQNumberedRoom.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QTabWidget>

#include <array>
#include <iterator>
#include <utility>

namespace {

// Opens the teacher's and the student's lesson rooms, brings a student's room to the lesson's
// present state and then passes each teaching step on by room number. Courseware answers go to the
// open teaching room and recordings to the lesson player, while the two list dialogs are made on
// demand and held in dlg_unlist and dlg_vdlist. Filling a student's room follows a strict order:
// tab, users, record or board, study position, and do_UdpToNat last. Calls into rooms run mostly
// inside call_Shielded.
constexpr int LessonTabPictureGo = 0;

} // namespace

void TMainForm::dotrs_CrtSchoolRoom(int roomid, bool issound) {
    call_Shielded([&] {
        auto [frame, room] =
            make_NumberedRoom<TZQGoSchoolRoomInterface>(*this, m_makers.GoSchoolRoom, roomid);
        // Without a room the work stops before a tab is made.
        if (!room)
            return;
        // Number, sound and the teacher's own entry are set before crt_RoomTab, which refreshes
        // the sound state and window caption and so meets a room already filled in.
        frame->set_RoomNum(roomid);
        room->set_IsSound(issound);
        frame->add_user(USER_INFO, false);
        crt_RoomTab(frame, get_ServerRoomCaption(roomid, LANG_DIC->USPOS_RMCLASS),
                    LessonTabPictureGo);
    });
}

// Lists a student who came into the teacher's room together with his port. The type and chess kind
// are checked first, so a message for another kind of room under that number has no effect.
void TMainForm::dotrs_CmUserToSCLRM(int roomid, const QString& usid, int usport) {
    TZQGoFrameInterface* frame = get_RoomFrame(roomid);
    call_Shielded([&] {
        if (!frame || frame->get_RoomType() != RoomTypeSchool ||
            frame->get_ChessType() != ChessKindGo)
            return;
        // Only a user the hall knows is listed.
        const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(usid);
        if (auto* room = dynamic_cast<TZQGoSchoolRoomInterface*>(frame); room && user)
            room->add_userByIP(user, usport);
    });
}

// Joining a lesson.

namespace {

// The students' room in a new tab, any room under that number gone first.
TZQGoStudyLookOnInterface* open_StudentTab(TMainForm& main, int roomid) {
    auto [frame, room] = make_NumberedRoom<TZQGoStudyLookOnInterface>(
        main, main.get_RoomMakers().GoStudyLookOnRoom, roomid);
    if (!room)
        return nullptr;
    frame->set_RoomNum(roomid);
    // The ban list is asked again on each opening, so a student barred from chatting in this room
    // does not get the right back by leaving and joining again.
    frame->set_CanChat(!main.is_InForbitChatRm(roomid));
    main.crt_RoomTab(frame,
                     QString::number(roomid) + main.LANG_DIC->USPOS_ROOMHD +
                         main.LANG_DIC->USPOS_RMCLASS,
                     LessonTabPictureGo);
    return room;
}

// The teacher, his voice and the users, after the free board's size when there is one.
void join_Users(TMainForm& main, TZQGoStudyLookOnInterface& room, const QString& rmowner,
                int usport, bool issound, const QStringList& uslist) {
    room.set_UserRoomOwner(rmowner);
    room.set_UserPortRoomOwner(usport);
    room.set_IsSound(issound);
    // A reference cast throws where a pointer cast would give null. It rests on the room coming
    // from open_StudentTab, which has already put the same object into a tab as a frame.
    dynamic_cast<TZQGoFrameInterface&>(room).add_user(main.USER_INFO, false);
    room.add_userList(uslist);
}

void join_Study(TZQGoStudyLookOnInterface& room, const QList<TZQGoStone>& ststones,
                const QList<Stone_Mark>& stmarks) {
    // Study play is switched on before anything is placed, so these stones and marks belong to the
    // study position and not to the board or record under it.
    room.net_SetStudyPlay();
    room.add_StoneList(ststones);
    room.add_MarkList(stmarks);
}

// Builds a student's room from a game record. The two study lists come as pointers so that null
// can say the lesson is not in study play, which an empty list could not: empty lists still switch
// study play on. Both must be given for the study part to run.
void join_Record(TMainForm& main, int roomid, bool issound, const QString& sgfstr,
                 const QString& rmowner, int usport, const QStringList& uslist, int stepindex,
                 const QList<TZQGoStone>* ststones, const QList<Stone_Mark>* stmarks) {
    TZQGoStudyLookOnInterface* room = open_StudentTab(main, roomid);
    if (!room)
        return;
    join_Users(main, *room, rmowner, usport, issound, uslist);
    // The record has to be loaded before any step in it can be shown.
    room->net_LoadSGFString(sgfstr);
    // A negative index asks for the start: -1 leads to net_GoStart, while 0 and above go to
    // net_GoJump, so 12 jumps to step 12.
    if (stepindex < 0)
        room->net_GoStart();
    else
        room->net_GoJump(stepindex);
    // The study stones build on the position just reached, so they must come after the jump.
    if (ststones && stmarks)
        join_Study(*room, *ststones, *stmarks);
    // Comes last, when the owner's name and port have been set by join_Users and the room holds
    // its content.
    room->do_UdpToNat();
}

// The counterpart of join_Record for a lesson without a record: the position comes as plain stones
// and marks on a board of a given size, so there is no step to jump to.
void join_FreeBoard(TMainForm& main, int roomid, bool issound, int bdsize,
                    const QString& rmowner, int usport, const QStringList& uslist,
                    const QList<TZQGoStone>& stones, const QList<Stone_Mark>& marks,
                    const QList<TZQGoStone>* ststones, const QList<Stone_Mark>* stmarks) {
    TZQGoStudyLookOnInterface* room = open_StudentTab(main, roomid);
    if (!room)
        return;
    // The size comes before any stone, since the positions that follow are meant for a board of
    // bdsize.
    room->net_ResetBDSize(bdsize);
    join_Users(main, *room, rmowner, usport, issound, uslist);
    // The free position goes down first and the study position, if there is one, on top of it.
    room->add_StoneList(stones);
    room->add_MarkList(marks);
    if (ststones && stmarks)
        join_Study(*room, *ststones, *stmarks);
    room->do_UdpToNat();
}

} // namespace

// Gives the room only when it is both a student's room and one for Go; a teacher's room under the
// same number gives null. The flag starts as false and is set inside the shielded call, so an
// answer that never arrives counts as no.
TZQGoStudyLookOnInterface* TMainForm::get_StudyLookOnRoom(int roomid) const {
    TZQGoFrameInterface* frame = get_RoomFrame(roomid);
    bool student = false;
    call_Shielded([&] {
        student = frame && frame->get_RoomType() == RoomTypeStudent &&
                  frame->get_ChessType() == ChessKindGo;
    });
    // The type does not prove the interface, so even here the cast may give null, and callers test
    // for it.
    return student ? dynamic_cast<TZQGoStudyLookOnInterface*>(frame) : nullptr;
}

void TMainForm::dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstr,
                                       const QString& rmowner, int usport,
                                       const QStringList& uslist, int stepindex) {
    call_Shielded([&] {
        // The two nulls tell join_Record that there is no study position.
        join_Record(*this, roomid, issound, sgfstr, rmowner, usport, uslist, stepindex, nullptr,
                    nullptr);
    });
    // crt_RoomTab has already refreshed both, but at a moment when the student's room had neither
    // its sound flag nor its users. This second pass sees the finished room.
    update_RoomSoundAffect();
    update_FormCaption();
}

// The overload for a lesson in study play over a record. The addresses of the two lists are used
// only while join_Record runs, so the caller's lists need not live longer.
void TMainForm::dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstr,
                                       const QString& rmowner, int usport,
                                       const QStringList& uslist, int stepindex,
                                       const QList<TZQGoStone>& ststones,
                                       const QList<Stone_Mark>& stmarks) {
    call_Shielded([&] {
        join_Record(*this, roomid, issound, sgfstr, rmowner, usport, uslist, stepindex,
                    &ststones, &stmarks);
    });
    update_RoomSoundAffect();
    update_FormCaption();
}

// The overload with a board size in place of a record text: the lesson is on a free board and no
// study play is under way.
void TMainForm::dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize,
                                       const QString& rmowner, int usport,
                                       const QStringList& uslist, const QList<TZQGoStone>& stones,
                                       const QList<Stone_Mark>& marks) {
    call_Shielded([&] {
        join_FreeBoard(*this, roomid, issound, bdsize, rmowner, usport, uslist, stones, marks,
                       nullptr, nullptr);
    });
    update_RoomSoundAffect();
    update_FormCaption();
}

void TMainForm::dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize,
                                       const QString& rmowner, int usport,
                                       const QStringList& uslist, const QList<TZQGoStone>& stones,
                                       const QList<TZQGoStone>& ststones,
                                       const QList<Stone_Mark>& marks,
                                       const QList<Stone_Mark>& stmarks) {
    call_Shielded([&] {
        // The order changes here: this method receives both stone lists and then both mark lists,
        // while join_FreeBoard takes stones and marks of the board first and those of the study
        // second. The lists share their types in pairs, so a swap would compile and put the study
        // stones on the board.
        join_FreeBoard(*this, roomid, issound, bdsize, rmowner, usport, uslist, stones, marks,
                       &ststones, &stmarks);
    });
    update_RoomSoundAffect();
    update_FormCaption();
}

// The teacher's operations, for the students' room of that number only.

#define ZQ_LESSON_TO_STUDENTS(name, call, params, args)                                            \
    void TMainForm::name params {                                                                  \
        if (TZQGoStudyLookOnInterface* room = get_StudyLookOnRoom(roomid))                         \
            call_Shielded([&] { room->call args; });                                             \
    }
// Each entry defines one method: its name, the room's method, the parameters and the arguments.
// The first parameter must be called roomid, because the macro's body uses that name, and the
// arguments bring their own brackets, so () makes a call without any. For example,
// dotrs_SclLkOnRmGoJump(7, 30) looks for student room 7 and calls net_GoJump(30) on it; with no
// such room nothing happens.
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoStone, net_AddStone, (int roomid, int posx, int posy, int stcol),
                      (posx, posy, stcol))
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoMark, net_AddMark, (int roomid, int posx, int posy, QChar mark),
                      (posx, posy, mark))
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmClrMark, net_ClrMarks, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoPres, net_GoPres, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoPres5, net_GoPres5, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoStart, net_GoStart, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoNext, net_GoNext, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoNext5, net_GoNext5, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmGoJump, net_GoJump, (int roomid, int stepindex), (stepindex))
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmRBdSz, net_ResetBDSize, (int roomid, int bdsize), (bdsize))
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmLoadSGF, net_LoadSGFString, (int roomid, const QString& sgfstr),
                      (sgfstr))
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmBgPlay, net_SetStudyPlay, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmEndPlay, net_SetStudyOnly, (int roomid), ())
ZQ_LESSON_TO_STUDENTS(dotrs_SclLkOnRmClrSGF, net_ClrSGF, (int roomid), ())
#undef ZQ_LESSON_TO_STUDENTS

// The recorded-lesson player and the server's courseware and recording lists.

namespace {

// Collects what makes the shared list dialog a Go one. The request callbacks are not set here, as
// they depend on the kind of list; get_ServListDlg adds them.
TZQServListGameTraits goServList_Traits(TMainForm& main) {
    const TZQGOLangDic& d = *main.LANG_DIC;
    TZQServListGameTraits traits;
    traits.gameCaption = d.CAP_CPGO;
    traits.recordPrefix = d.HDSTR_ZQGOREC;
    traits.coursewarePrefix = d.HDSTR_ZQGOQPUN;
    traits.categoryTexts = d.GORCUN_TPTEXTLIST;
    // The dictionary holds the keys as ranges of its own, so each is copied into a QList, in the
    // order of the table.
    for (const auto& keys : d.GORCUN_TPKEYLIST)
        traits.categoryKeys.append(QList<int>(std::begin(keys), std::end(keys)));
    // The lambda outlives this function but refers to the dictionary itself, not to a local copy,
    // so the dictionary must live as long as the dialog that keeps these traits.
    traits.categoryCaption = [&d](const QString& tpkey) { return d.get_RecUNTypeCaption(tpkey); };
    return traits;
}

} // namespace

// Finds the held dialog or, with create set, makes it without showing it. Any kind but Recording
// is treated as courseware here, so callers that may get other values have to sort them out
// beforehand.
TDialogServItemList* TMainForm::get_ServListDlg(int kind, bool create) {
    const bool recording = kind == TDialogServItemList::Recording;
    // A reference to the member, so that the assignment at the end stores the new dialog in the
    // main window and not in a local pointer.
    QPointer<QWidget>& held = recording ? dlg_vdlist : dlg_unlist;
    // A QPointer turns null when its widget is destroyed, so a dialog deleted elsewhere is seen as
    // absent and made anew.
    if (auto* dialog = dynamic_cast<TDialogServItemList*>(held.data()); dialog || !create)
        return dialog;
    TZQServListGameTraits traits = goServList_Traits(*this);
    if (recording) {
        // The two kinds of dialog differ in where their requests go: recordings use 2110 and 2111,
        // courseware 2100 and 2101. The lambdas keep this, so the main window must outlive the
        // dialog.
        traits.ReqList = [this](int key, const QString& text, int pg) {
            dotrs_ReqSRVVIDLIST(key, text, pg);
        };
        traits.ReqItem = [this](const QString& id, const QString& pwd) {
            dotrs_ReqSRVVIDINFO(id, pwd);
        };
    } else {
        traits.ReqList = [this](int key, const QString& text, int pg) {
            dotrs_ReqSRVSGFUNLIST(key, text, pg);
        };
        traits.ReqItem = [this](const QString& id, const QString& pwd) {
            dotrs_ReqSRVSGFUNINFO(id, pwd);
        };
    }
    auto* dialog = new TDialogServItemList(
        *this, recording ? TDialogServItemList::Recording : TDialogServItemList::Courseware,
        std::move(traits));
    held = dialog;
    return dialog;
}

TDialogServItemList* TMainForm::show_ServListDlg(int kind) {
    TDialogServItemList* dialog = get_ServListDlg(kind, true);
    // A dialog already on the screen is left where the person has put it and not centred again.
    if (dialog && !dialog->isVisible())
        showDlg_InCenter(dialog);
    return dialog;
}

void TMainForm::WMRenewListDlg(int kind) {
    const bool recording = kind == TDialogServItemList::Recording;
    // Needed because get_ServListDlg would take an unknown kind for courseware and the wrong
    // dialog would be replaced.
    if (!recording && kind != TDialogServItemList::Courseware)
        return;
    QPointer<QWidget>& held = recording ? dlg_vdlist : dlg_unlist;
    // The dialog is closing inside its own handler.
    if (held)
        held->deleteLater();
    // deleteLater leaves the old dialog alive until control returns to the event loop, so the
    // pointer would not be null yet. Without this line get_ServListDlg would find the closing
    // dialog and make no new one.
    held.clear();
    get_ServListDlg(kind, true);
    // The room that works with this list is told after the replacement is held: the lesson player
    // for recordings, the teaching room for courseware.
    call_Shielded([&] {
        if (recording) {
            if (auto* player = dynamic_cast<TZQLessonPlayerInterface*>(get_RoomVdLkOn()))
                player->toFree_VdListDlg();
            return;
        }
        // get_RoomSchool insists on an index to fill in; the page is not needed here.
        int page = -1;
        if (auto* teacher = dynamic_cast<TZQGoSchoolRoomInterface*>(get_RoomSchool(page)))
            teacher->toFree_UnListDlg();
    });
}

// Opens the lesson player at most once. An open player is shown even though it may be the voice
// room itself, which is why this check comes before the one for voice rooms.
void TMainForm::dotrs_CrtRecoreViewRoom() {
    int page = -1;
    if (get_RoomFrame(LocalRoomLessonPlayerGo, page))
        return PageControl_Main->setCurrentIndex(page);
    if (Is_HaveVoiceRm()) {
        // The text is captured by value, so the posted lambda depends on neither this window nor
        // the dictionary when it runs.
        const QString text = LANG_DIC->MSG_VOICERM;
        post_ModalRun([text] { platform::MessageBox::show(text); });
        return;
    }
    if (!m_makers.GoRecordLookOnRoom)
        return;
    // No number is set here, unlike in the server's rooms. The check above finds the player again
    // only if the made room reports LocalRoomLessonPlayerGo by itself.
    crt_RoomTab(m_makers.GoRecordLookOnRoom(), LANG_DIC->USPOS_RMVDLK, LessonTabPictureGo);
}

// The answer comes back on its own through dotrs_RspSRVSGFUNLIST, which again carries the search
// key; nothing here waits for it.
void TMainForm::dotrs_ReqSRVSGFUNLIST(int srchkey, const QString& srchtext, int pgidx) {
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 2100, {QString::number(srchkey), srchtext, QString::number(pgidx)});
}

void TMainForm::dotrs_ReqSRVSGFUNINFO(const QString& unid, const QString& pwd) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2101, {unid, pwd});
}

void TMainForm::dotrs_ReqSRVVIDLIST(int srchkey, const QString& srchtext, int pgidx) {
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 2110, {QString::number(srchkey), srchtext, QString::number(pgidx)});
}

void TMainForm::dotrs_ReqSRVVIDINFO(const QString& vidid, const QString& pwd) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 2111, {vidid, pwd});
}

void TMainForm::dotrs_RspSRVVIDLIST(int srchkey, const QList<ZQGoVid_Info>& vidlist) {
    call_Shielded([&] {
        // The player may have been closed since the request; the list is then dropped.
        if (auto* player = dynamic_cast<TZQLessonPlayerInterface*>(get_RoomVdLkOn()))
            player->toRec_VidListInfo(srchkey, to_ServListItems(vidlist));
    });
}

void TMainForm::dotrs_RspSRVVIDINFO(const QByteArray& vidinfo) {
    call_Shielded([&] {
        if (auto* player = dynamic_cast<TZQLessonPlayerInterface*>(get_RoomVdLkOn()))
            player->Load_RecData(vidinfo);
    });
    // Outside the shielded call, so the search controls come back even when no player took the
    // recording. With create false, a dialog that is gone is not made again just for this.
    if (TDialogServItemList* dialog = get_ServListDlg(TDialogServItemList::Recording, false))
        dialog->set_SrchCtrlEnableForAll(true);
}

void TMainForm::dotrs_RspSRVSGFUNLIST(int srchkey, const QList<ZQGoSGFUN_Info>& sgfunlist) {
    int page = -1;
    call_Shielded([&] {
        if (auto* teacher = dynamic_cast<TZQGoSchoolRoomInterface*>(get_RoomSchool(page)))
            teacher->toRec_UnListInfo(srchkey, to_ServListItems(sgfunlist));
    });
}

// The chosen courseware goes to the first open teaching room, and the courseware dialog's controls
// are enabled afterwards whether or not there was one.
void TMainForm::dotrs_RspSRVSGFUNINFO(const QString& sgfuninfo) {
    int page = -1;
    call_Shielded([&] {
        if (auto* teacher = dynamic_cast<TZQGoSchoolRoomInterface*>(get_RoomSchool(page)))
            teacher->dotrs_LoadServerSgfUN(sgfuninfo);
    });
    if (TDialogServItemList* dialog = get_ServListDlg(TDialogServItemList::Courseware, false))
        dialog->set_SrchCtrlEnableForAll(true);
}

// Shows how much of a large answer has arrived. The message head decides which list is waiting:
// 183 leads to dlg_vdlist and 173 to dlg_unlist, and a head outside the table changes nothing.
void TMainForm::show_ListDlgProgress(int msghd, int msgsize, int recsize) {
    // The list dialog that asked for the answer of each head.
    const std::array<std::pair<int, QPointer<QWidget> TMainForm::*>, 4> lists{{
        {183, &TMainForm::dlg_vdlist},
        {173, &TMainForm::dlg_unlist},
        {30357, &TMainForm::dlg_ic_vdlist},
        {20357, &TMainForm::dlg_cc_vdlist},
    }};
    for (const auto& [head, held] : lists) {
        if (head != msghd)
            continue;
        // The table holds pointers to members, so the dialog is read at this moment. One that is
        // gone or hidden gets no progress.
        auto* dialog = dynamic_cast<TDialogServItemList*>((this->*held).data());
        if (dialog && dialog->isVisible())
            dialog->set_UpDateProgess(msgsize, recsize);
    }
}
