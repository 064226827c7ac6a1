/*
 * Builds the student's tab and carries out on its board what arrives from the lesson. The net_
 * methods pass operations on to Mng_LookOn; points, colours, marks, board sizes, jump numbers and
 * record length are tested here first, and a value that fails is dropped without a message. The
 * stone and mark lists go through the same tests. USID_RMOWNER ties the voice to the teacher:
 * set_UserRoomOwner has to come before set_IsSound(true), since without a known teacher the sound
 * output is closed instead of opened.
 */
#include "go/lessons/CFrameStudyLookOn.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

namespace {

constexpr int StudentIconSound = 6;
constexpr int StudentIconNoSound = 7;
constexpr int StudentSmallestRoad = 9;
constexpr int StudentLargestRoad = 19;

// Plain ASCII letters and digits pass; QChar's own letter and digit tests would also let in
// characters of other scripts.
bool is_MarkCharacter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

TFrameStudyLookOn::TFrameStudyLookOn(TMainForm& main)
    : TFrameGoLessonRoom(main, RoomTypeStudent) {
    // The plain pointer is taken before the move, because set_Board takes over the ownership and
    // leaves the local one empty. Mng_LookOn must therefore not be deleted here.
    auto board = std::make_unique<TZQGoStudyRMLookOnMng>(Panel_Top, main.RES_MIX, 19);
    Mng_LookOn = board.get();
    set_Board(std::move(board));
    build_Header();
}

TFrameStudyLookOn::~TFrameStudyLookOn() = default;

void TFrameStudyLookOn::build_Header() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QHBoxLayout;
    Label_UsRmOwner = crt_OwnerLabel();
    if (m_main.SFT_NORM)
        Label_UsRmOwner->setFont(*m_main.SFT_NORM);
    Image_IsSound = crt_SoundImage();
    Image_IsSound->hide();
    row->addWidget(Label_UsRmOwner, 1);
    row->addWidget(Image_IsSound);
    get_RightHeader()->addLayout(row);
    auto* volume = new QHBoxLayout;
    Label_SDVolume = new QLabel(d.CAP_SOUNDVOLUME + QStringLiteral(" : "), this);
    Label_SDVolume->setTextFormat(Qt::PlainText);
    TrackBar_SDVolume = crt_VolumeSlider();
    volume->addWidget(Label_SDVolume);
    volume->addWidget(TrackBar_SDVolume, 1);
    get_RightHeader()->addLayout(volume);
}

// The teacher and his voice.

void TFrameStudyLookOn::set_ShowUsRmOwnerInfo(const TZQGoUserInfo& usinfo) {
    Label_UsRmOwner->setText(m_main.LANG_DIC->CAP_SCLUSER + QStringLiteral(" :  ") +
                             usinfo.user_nickname + QStringLiteral(" ( ") +
                             Kit->get_LevelText(usinfo) + QStringLiteral(" )"));
}

// The id is kept here and in Kit even when Kit does not know the user yet. In that case the name
// label and USIP_RMOWNER stay as they were, so the user should be in Kit before this call.
void TFrameStudyLookOn::set_UserRoomOwner(const QString& usid) {
    USID_RMOWNER = usid;
    Kit->USID_RMOWNER = usid;
    if (const TZQGoUserInfo* owner = Kit->get_User(usid)) {
        USIP_RMOWNER = owner->user_ip;
        set_ShowUsRmOwnerInfo(*owner);
    }
}

void TFrameStudyLookOn::set_UserPortRoomOwner(int usport) {
    USUDPPORT_RMOWNER = usport;
}

void TFrameStudyLookOn::show_SoundIcon(int icon) {
    // A list too short for the icon leaves the picture unchanged: with 7 icons, index 6 is shown
    // and index 7 is not.
    if (icon < m_main.IMGLIST_ICONS.size())
        Image_IsSound->setPixmap(m_main.IMGLIST_ICONS[icon]);
}

void TFrameStudyLookOn::set_IsSound(bool issd) {
    // Stored before anything else, because the condition handed to open_SoundOutLater reads this
    // field and not the argument.
    Is_Sound = issd;
    TACMWaveOut* out = m_main.ACWave_Out;
    if (USID_RMOWNER.isEmpty() || !issd) {
        if (out)
            out->Close();
        TrackBar_SDVolume->setEnabled(false);
        show_SoundIcon(StudentIconNoSound);
    } else {
        // The condition is passed as a function so that it gives the state at the moment it is
        // called. The teacher may have left or the sound may be off again by then.
        open_SoundOutLater(TrackBar_SDVolume,
                           [this] { return Is_Sound && !USID_RMOWNER.isEmpty(); });
        TrackBar_SDVolume->setEnabled(true);
        show_SoundIcon(StudentIconSound);
    }
    // build_Header hides the icon, and it first appears here once a teacher is known.
    if (!USID_RMOWNER.isEmpty())
        Image_IsSound->show();
}

void TFrameStudyLookOn::before_Exit() {
    if (m_main.ACWave_Out)
        m_main.ACWave_Out->Close();
}

// Users.

void TFrameStudyLookOn::set_RoomNum(int roomnum) {
    TFrameGoLessonRoom::set_RoomNum(roomnum);
    Kit->show_RoomNotice();
}

void TFrameStudyLookOn::del_user(const QString& userid) {
    TFrameGoLessonRoom::del_user(userid);
    // The test for an empty id matters when no teacher is known: USID_RMOWNER is then empty too,
    // and the two would compare equal.
    if (userid.isEmpty() || userid != USID_RMOWNER)
        return;
    Label_UsRmOwner->setText(m_main.LANG_DIC->MSG_USRMOWNEREXIT);
    USID_RMOWNER.clear();
    Kit->USID_RMOWNER.clear();
    // Comes after the id is cleared; it closes the output, disables the volume slider and changes
    // the icon.
    set_IsSound(false);
}

void TFrameStudyLookOn::add_userList(const QStringList& uslist) {
    for (const QString& usid : uslist)
        add_user(Kit->get_User(usid), false);
    // The order is set once, after the whole list has been gone through.
    Kit->set_UserListGMOrder();
}

void TFrameStudyLookOn::add_StoneList(const QList<TZQGoStone>& strecd) {
    // Stones go in by list order, and one that fails the tests is skipped without stopping the
    // rest.
    for (const TZQGoStone& st : strecd)
        net_AddStone(st.pos_x, st.pos_y, st.st_color);
}

void TFrameStudyLookOn::add_MarkList(const QList<Stone_Mark>& mkrecd) {
    for (const Stone_Mark& mk : mkrecd)
        net_AddMark(mk.x, mk.y, mk.adchr);
}

// The teacher's operations; what does not fit the board is dropped.

bool TFrameStudyLookOn::is_BoardPoint(int x, int y) const {
    return Mng_LookOn->Logic_Board->is_OnBoard(x, y);
}

void TFrameStudyLookOn::net_AddStone(int x, int y, int col) {
    if (is_BoardPoint(x, y) && (col == GoColorBlack || col == GoColorWhite))
        Mng_LookOn->add_Stone(x, y, col, true);
}

void TFrameStudyLookOn::net_AddMark(int x, int y, QChar chr) {
    if (is_BoardPoint(x, y) && is_MarkCharacter(chr))
        Mng_LookOn->add_CNMark(x, y, chr);
}

void TFrameStudyLookOn::net_ClrMarks() { Mng_LookOn->clear_Marks(true); }
void TFrameStudyLookOn::net_GoPres() { Mng_LookOn->go_Pres(true); }
void TFrameStudyLookOn::net_GoPres5() { Mng_LookOn->go_Pres5(); }
void TFrameStudyLookOn::net_GoStart() { Mng_LookOn->go_Start(true); }
void TFrameStudyLookOn::net_GoNext() { Mng_LookOn->go_Next(true); }
void TFrameStudyLookOn::net_GoNext5() { Mng_LookOn->go_Next5(); }
void TFrameStudyLookOn::net_GoEnd() { Mng_LookOn->go_End(); }
void TFrameStudyLookOn::net_SetStudyPlay() { Mng_LookOn->set_ToStudyPlay(); }
void TFrameStudyLookOn::net_SetStudyOnly() { Mng_LookOn->set_ToStudyOnly(); }

// A negative number is refused here; one beyond the last move is passed on to the board's manager.
void TFrameStudyLookOn::net_GoJump(int stnum) {
    if (stnum >= 0)
        Mng_LookOn->go_ToNum(stnum);
}

void TFrameStudyLookOn::net_ResetBDSize(int bdsz) {
    // Both limits are included and sizes between them pass: 9, 10 and 19 are taken, while 8 and 20
    // leave board and record as they are.
    if (bdsz < StudentSmallestRoad || bdsz > StudentLargestRoad)
        return;
    Mng_LookOn->clear_RMBoard(true);
    Mng_LookOn->game_resetRoad(bdsz);
    clear_SGFInfo();
}

void TFrameStudyLookOn::net_ClrSGF() {
    Mng_LookOn->clear_RMBoard(true);
    clear_SGFInfo();
}

void TFrameStudyLookOn::net_LoadSGFString(const QString& sgfstr) {
    // The size counts UTF-16 units, not bytes. A text of exactly 1048576 units is still loaded; a
    // longer one is dropped before any parsing, and the present record stays.
    if (sgfstr.size() > MaxRecordChars)
        return;
    Mng_LookOn->load_SGFString(sgfstr);
    show_SGFInfo();
}

// Chat and diagrams.

void TFrameStudyLookOn::add_ChatMsgByUsid(const QString& usid, const QString& msg) {
    Kit->add_ChatMsgByUsid(usid, msg);
}

void TFrameStudyLookOn::add_ChatMsgByUsid(const QString& usid, int msgid) {
    Kit->add_ChatMsgByUsid(usid, msgid);
}

void TFrameStudyLookOn::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    show_UsScmDgm(dgminfo);
}
