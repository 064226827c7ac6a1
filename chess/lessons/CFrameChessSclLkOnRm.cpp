/*
 * Runs the student's side of a lesson: the room's calls arrive here and are passed on to the board
 * manager Mng_LookOn, while this class looks after the users, the teacher's label and the sound.
 * NtRec_IniRmInfo comes first and settles the room number, user list, teacher and voice before it
 * gives the board its state. Two flags are kept apart: m_ownerKnown and m_ownerWorking together
 * decide whether the label names the teacher, but hearing him needs only m_ownerWorking and
 * Is_Sound. Is_Sound changes through set_IsSound alone, so icon, slider and output follow it
 * together.
 */
#include "chess/lessons/CFrameChessSclLkOnRm.h"

#include "chess/CZQChessRoomMaker.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

namespace {

// Positions in the main window's IMGLIST_ICONS; follow_Sound compares them with the list's size
// before using them.
constexpr int ChsStudentIconSound = 6;
constexpr int ChsStudentIconNoSound = 7;

template <TZQChessKind Kind> constexpr const char* ChsStudentName =
    Kind == TZQChessKind::International ? "TFrameICHSSclLkOnRm" : "TFrameCCHSSclLkOnRm";

} // namespace

template <TZQChessKind Kind>
TFrameChessSclLkOnRm<Kind>::TFrameChessSclLkOnRm(TMainForm& main)
    : TFrameChessLessonBoardRoom<Kind>(main, RoomTypeStudent) {
    this->setObjectName(QLatin1String(ChsStudentName<Kind>));
    Mng_LookOn = std::make_unique<Mng>(this->Panel_Top, main.RES_MIX);
    // Must run before any call about the teacher or the sound, because show_Teacher and
    // follow_Sound use the widgets made here without a null test.
    build_Header();
    // The student has no tool bar to show.
    this->Btn_ShowTools->hide();
    // Only a teacher the hall knew at entry, and who has not left, posts to his pane.
    Kit->Is_OwnerPoster = [this](const QString& posterid) {
        // Both members are read at each call, so a later change of teacher takes effect without
        // setting this function again.
        return m_ownerKnown && posterid == USID_RMOWNER;
    };
}

template <TZQChessKind Kind> TFrameChessSclLkOnRm<Kind>::~TFrameChessSclLkOnRm() {
    // Covers a room destroyed without before_Exit. After before_Exit it does nothing, since
    // m_openedOut is already false.
    close_SoundOut();
    // The board's layers are children of Panel_Top: the manager goes first.
    Mng_LookOn.reset();
}

template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessSclLkOnRm>(makers, main, Kind, RoomTypeStudent);
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::build_Header() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QHBoxLayout;
    Label_UsRmOwner = this->crt_OwnerLabel();
    Image_IsSound = this->crt_SoundImage();
    row->addStretch();
    row->addWidget(Image_IsSound);
    this->get_RightHeader()->addLayout(row);
    auto* owner = new QVBoxLayout;
    owner->addWidget(Label_UsRmOwner);
    // Without the big font the label keeps its default one.
    if (m_main.SFT_BIG)
        Label_UsRmOwner->setFont(*m_main.SFT_BIG);
    auto* volume = new QHBoxLayout;
    volume->addWidget(new QLabel(d.CAP_SOUNDVOLUME + QStringLiteral(" : "), this));
    TrackBar_SDVolume = this->crt_VolumeSlider();
    volume->addWidget(TrackBar_SDVolume, 1);
    owner->addLayout(volume);
    this->get_InfoHeader()->addLayout(owner);
}

// The teacher and his voice.

template <TZQChessKind Kind> bool TFrameChessSclLkOnRm<Kind>::is_TeacherHere() const {
    return m_ownerKnown && m_ownerWorking;
}

// Differs from is_TeacherHere on purpose: when the entry message says the teacher is working but
// the kit cannot find him, the label reports him gone while his voice can still be heard.
template <TZQChessKind Kind> bool TFrameChessSclLkOnRm<Kind>::hears_Voice() const {
    // The entry message says whether the teacher is in; the hall need not know him.
    return Is_Sound && m_ownerWorking;
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::show_Teacher() {
    // A null owner stands for three cases at once: the teacher is not known, he is not working, or
    // the kit no longer finds his id. All three give the same "gone" text.
    const TZQGoUserInfo* owner = is_TeacherHere() ? Kit->get_User(USID_RMOWNER) : nullptr;
    if (!owner) {
        Label_UsRmOwner->setText(m_main.LANG_DIC->MSG_USRMOWNEREXIT);
        return;
    }
    Label_UsRmOwner->setText(m_main.LANG_DIC->CAP_SCLUSER + QStringLiteral(" :  ") +
                             owner->user_nickname + QStringLiteral(" ( ") +
                             Kit->get_LevelText(*owner) + QStringLiteral(" )"));
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::set_RmOwnerUser(const QString& usid) {
    // An empty id means that there is no teacher; NtRec_IniRmInfo and del_user pass one to reset
    // the flag. An id the kit cannot find has the same effect.
    m_ownerKnown = !usid.isEmpty() && Kit->get_User(usid);
    if (m_ownerKnown)
        USID_RMOWNER = usid;
    // Away or unknown, an international-chess teacher keeps his id, so his lines
    // still go to the teacher pane; a Chinese-chess room forgets it.
    else if (Kind == TZQChessKind::Chinese)
        USID_RMOWNER.clear();
    // The kit holds its own copy of the id, and del_user compares against that copy, so the two
    // must change together.
    Kit->USID_RMOWNER = USID_RMOWNER;
    Kit->set_UserListGMOrder();
    show_Teacher();
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::set_IsSound(bool issd) {
    Is_Sound = issd;
    follow_Sound();
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::follow_Sound() {
    const bool hear = hears_Voice();
    const int icon = hear ? ChsStudentIconSound : ChsStudentIconNoSound;
    // If the icon list is too short, the label keeps the picture it has.
    if (icon < m_main.IMGLIST_ICONS.size())
        Image_IsSound->setPixmap(m_main.IMGLIST_ICONS[icon]);
    TrackBar_SDVolume->setEnabled(hear);
    if (!hear) {
        close_SoundOut();
        return;
    }
    // The condition is handed over as a function and not as the value of hear, because voice or
    // teacher may have changed by the time it is asked. The second function marks the output as
    // opened by this room, which is what lets close_SoundOut close it.
    this->open_SoundOutLater(
        TrackBar_SDVolume, [this] { return hears_Voice(); }, [this] { m_openedOut = true; });
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::close_SoundOut() {
    // Only the output this room opened.
    if (m_openedOut && m_main.ACWave_Out)
        m_main.ACWave_Out->Close();
    // Cleared even when there was nothing to close, so repeated calls are harmless.
    m_openedOut = false;
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::before_Exit() {
    close_SoundOut();
}

// Users.

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::del_user(const QString& userid) {
    // Whoever leaves is taken off by the base class; the label and the sound change only if the id
    // is the teacher's.
    TFrameChessLessonRoom::del_user(userid);
    if (userid.isEmpty() || userid != Kit->USID_RMOWNER)
        return;
    // Gone for this entry: a teacher who comes back is listed as a user only,
    // and his voice stays off until the student enters the room again.
    set_RmOwnerUser(QString());
    set_IsSound(false);
}

// The room as the teacher has it when entering.

template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::NtRec_IniRmInfo(
    int rmid, bool issound, const QString& owner_id, const QString&, int, int rmmode,
    const QString& qpinfo, int nowstpidx, const QStringList& uslist, const QList<Stone>& addstlist,
    const QList<Mark>& admklist, const QList<Move>& stplaymvlist, const QList<Move>& ststdymvlist,
    const QList<Mark>& stdymklist, bool isworking) {
    this->set_RoomNum(rmid);
    Mng_LookOn->Room_ID = rmid;
    Kit->show_RoomNotice();
    // Resets m_ownerKnown for this entry, because the loop below sets it only when the teacher's
    // id is among the listed users.
    set_RmOwnerUser(QString());
    // The own row first, whether or not the server lists him.
    this->add_user(m_main.USER_INFO, false);
    // Set directly and not through set_RmOwnerUser, so the id is held even if the teacher is not
    // listed, while m_ownerKnown stays false.
    USID_RMOWNER = owner_id;
    Kit->USID_RMOWNER = owner_id;
    for (const QString& usid : uslist) {
        Kit->add_user(Kit->get_User(usid));
        if (usid == owner_id)
            set_RmOwnerUser(usid);
    }
    Kit->set_UserListGMOrder();
    // Must precede the next two calls, which both read it. The label is drawn again because
    // set_RmOwnerUser, called in the loop, still used the former value.
    m_ownerWorking = isworking;
    show_Teacher();
    set_IsSound(issound);
    // Users, teacher and sound are in place by now, so an overlong record leaves out only the
    // board's state and the description. The limit itself, 1048576 characters, is still accepted.
    if (qpinfo.size() > MaxRecordChars)
        return;
    Mng_LookOn->NtIniMng_ALL(rmmode, qpinfo, nowstpidx, addstlist, admklist, stplaymvlist,
                             ststdymvlist, stdymklist);
    if (this->is_RecordMode())
        show_LoadedRecord();
}

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::show_LoadedRecord() {
    this->show_QPInfo(this->get_RecordLines(false));
}

// The teacher's operations; the board refuses what does not fit it.

template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_CLBD() {
    Mng_LookOn->set_ClrBoardAll();
    // The description belonged to the record that was on the board, so it goes with it.
    this->clear_QPInfo();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_CBADMD() {
    Mng_LookOn->set_MngModeToAddStart();
}
template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::NtRec_CBADST(int posx, int posy, int stcol, int sttype) {
    Mng_LookOn->NtRec_CBADST(posx, posy, stcol, sttype);
}
template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::NtRec_AdMark(int posx, int posy, const QString& admk) {
    Mng_LookOn->NtRec_AdMark(posx, posy, admk);
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_CBPYMD() {
    Mng_LookOn->set_MngModeToCBPlay();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_NBPYMD() {
    Mng_LookOn->set_NewBoardAll();
    this->clear_QPInfo();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_LDQP(const QString& qpstr) {
    // A record the board refuses leaves the description of the one it holds.
    if (qpstr.size() <= MaxRecordChars)
        Mng_LookOn->doqp_LoadFromString(qpstr);
    // Runs for an overlong text too: the lines come from the record the board holds, not from
    // qpstr.
    show_LoadedRecord();
}
// The number sent with the step calls is not used. The board moves from its own position, so it
// matches the teacher's only if the earlier operations were applied in order.
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GONEXT(int) {
    Mng_LookOn->doqp_goNext();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GONEXT5(int) {
    Mng_LookOn->doqp_goNext5();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GOEND(int) {
    Mng_LookOn->doqp_goEnd();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GOPRES(int) {
    Mng_LookOn->doqp_goPres();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GOPRES5(int) {
    Mng_LookOn->doqp_goPres5();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_GOSTART(int) {
    Mng_LookOn->doqp_goStart();
}
template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::NtRec_GOSTEP(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    Mng_LookOn->NtRec_GOSTEP(srcx, srcy, dstx, dsty, bgchg);
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_CLMK() {
    Mng_LookOn->clear_AddMark();
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_STDBG() {
    Mng_LookOn->set_ToStudy(true);
}
template <TZQChessKind Kind> void TFrameChessSclLkOnRm<Kind>::NtRec_STDED() {
    Mng_LookOn->set_ToStudy(false);
}

// Chat and diagrams.

template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::add_ChatMsgByUsid(const QString& usid, const QString& msg) {
    Kit->add_ChatMsgByUsid(usid, msg);
}
template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::add_ChatMsgByUsid(const QString& usid, int msgid) {
    Kit->add_ChatMsgByUsid(usid, msgid);
}
template <TZQChessKind Kind>
void TFrameChessSclLkOnRm<Kind>::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    Kit->rec_UsScmDgm(dgminfo);
}

// The header declares both instances extern, so other units link against the code generated here.
template class TFrameChessSclLkOnRm<TZQChessKind::Chinese>;
template class TFrameChessSclLkOnRm<TZQChessKind::International>;
