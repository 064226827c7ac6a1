/*
 * Lays out a lesson room as a stretching board panel beside a right column, and passes users, chat
 * and menus on to one lesson kit. The constructor makes only the kit; a room built on this class
 * first calls begin_Layout, creates its buttons, fills the column with add_Row, and then calls
 * bind_RoomButtons and start_Chat. Sound opening and leaving may let events run that delete the
 * room, so both hold a QPointer to it and test that before touching members again.
 */
#include "rooms/lessons/CZQLessonRoomFrame.h"

#include "client/CMainForm.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <algorithm>

namespace {

constexpr int LessonRightWidth = 300;

} // namespace

TZQLessonRoomFrame::TZQLessonRoomFrame(TMainForm& main, int gamekind, int roomtype)
    : m_main(main), m_roomType(roomtype) {
    // The room is the kit's QObject parent, so the kit is never deleted by hand.
    Kit = new TZQLessonRoomKit(main, this, gamekind);
    Kit->Is_TeacherSide = roomtype == RoomTypeSchool;
}

TZQLessonRoomFrame::~TZQLessonRoomFrame() = default;

// Must run before add_Row and the column getters are used, since the panel and layouts they rely
// on are created here. Both stretch factors of 1 give spare space to the board.
QVBoxLayout* TZQLessonRoomFrame::begin_Layout(QSize panelMinimum) {
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    m_left = new QVBoxLayout;
    m_left->setContentsMargins(0, 0, 0, 0);
    Panel_Top = new QWidget(this);
    Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
    Panel_Top->setMinimumSize(panelMinimum);
    // The room itself watches the panel, so a derived room can answer its events in eventFilter.
    Panel_Top->installEventFilter(this);
    m_left->addWidget(Panel_Top, 1);
    body->addLayout(m_left, 1);

    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("Panel_RightBase_All"));
    TZQFitColumn::hold(m_right, LessonRightWidth);
    body->addWidget(m_right);
    auto* column = new QVBoxLayout(m_right);
    column->setContentsMargins(0, 0, 0, 0);
    // The header goes in while still empty, so what a side adds to it later still stands above
    // every row.
    m_rightHeader = new QVBoxLayout;
    column->addLayout(m_rightHeader);
    return column;
}

void TZQLessonRoomFrame::add_Row(QVBoxLayout* column, std::initializer_list<QWidget*> widgets) {
    // A row of buttons goes on in a new line rather than widen the column;
    // the chat line keeps its stretch.
    const bool holdsChat = std::find(widgets.begin(), widgets.end(), Kit->Edit_Chat) != widgets.end();
    QHBoxLayout* row = holdsChat ? new QHBoxLayout : new TZQFlowLayout;
    for (QWidget* w : widgets) {
        // The kit makes its chat widgets elsewhere.
        if (w->parentWidget() != m_right)
            w->setParent(m_right);
        row->addWidget(w, w == Kit->Edit_Chat ? 1 : 0);
    }
    column->addLayout(row);
}

// The study, menu and leave buttons must exist by now, as they are used without a null test.
// crt_RoomMenu comes first because it creates the menu and actions copied below.
void TZQLessonRoomFrame::bind_RoomButtons() {
    Kit->crt_RoomMenu(this);
    Kit->OnSaveRecord = [this] { save_Record(); };
    R_UsOptMenu = Kit->R_UsOptMenu;
    Menu_RmImpolite = Kit->Menu_RmImpolite;
    Menu_SaveSGF = Kit->Menu_SaveSGF;
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RStudyClick(); };
    Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RMenuClick(); };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

// Order matters: ini_ChatPages reads Has_ToolsSwitch for its tips, and set_CanChat writes a line
// that would be lost before the pages are loaded.
void TZQLessonRoomFrame::start_Chat() {
    // The students' boards have no tool bar to show or hide.
    Kit->Has_ToolsSwitch = m_roomType != RoomTypeStudent;
    Kit->ini_ChatPages();
    Kit->set_CanChat(m_main.IS_CanChatAll);
}

QLabel* TZQLessonRoomFrame::crt_SoundImage() {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image_IsSound"));
    image->setFixedSize(16, 16);
    return image;
}

// Plain text format keeps a name containing markup characters from being read as rich text.
QLabel* TZQLessonRoomFrame::crt_OwnerLabel() {
    auto* label = new QLabel(m_main.LANG_DIC->MSG_USRMOWNEREXIT, this);
    label->setObjectName(QStringLiteral("Label_UsRmOwner"));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: maroon;"));
    return label;
}

// The handler also runs when code moves the bar, so a volume read from the device in
// open_SoundOutLater is written back to it.
QSlider* TZQLessonRoomFrame::crt_VolumeSlider() {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("TrackBar_SDVolume"));
    slider->setRange(0, 100);
    slider->setEnabled(false);
    QObject::connect(slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_main.ACWave_Out)
            m_main.ACWave_Out->set_NowWOutValue(value);
    });
    return slider;
}

// The slider is held as a bare pointer and must live as long as the room. wanted is called without
// a test and must be set; opened may be empty.
void TZQLessonRoomFrame::open_SoundOutLater(QSlider* volume, std::function<bool()> wanted,
                                            std::function<void()> opened) {
    const QPointer<TZQLessonRoomFrame> self(this);
    m_main.post_ModalRun([self, volume, wanted = std::move(wanted), opened = std::move(opened)] {
        TACMWaveOut* out = self ? self->m_main.ACWave_Out : nullptr;
        // A vanished room leaves out null, so wanted, which may use the room, is not called then.
        if (!out || !wanted())
            return;
        if (!out->is_Open()) {
            out->open_OrTellNoDevice([self] {
                if (self)
                    self->Kit->tell_NoSoundDevice();
            });
            // A failure's box lets events run: the room may be gone by now.
            if (!self || !out->is_Open())
                return;
            if (opened)
                opened();
        }
        // The device tells its volume only once it is open.
        const int now = out->get_NowWOutValue();
        // Zero is a real volume and moves the bar; a negative answer leaves it where it was.
        if (now >= 0)
            volume->setValue(now);
    });
}

// The parts are joined without separators: room 12 gives "12" followed directly by the
// dictionary's texts and the game's abbreviation.
QString TZQLessonRoomFrame::get_RoomTitle(const QString& gameabbrev) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    return QString::number(get_RoomNum()) + d.USPOS_ROOMHD + gameabbrev + d.USPOS_RMCLASS;
}

QString TZQLessonRoomFrame::get_StudiedTitle(const QString& roomtitle) const {
    return roomtitle + QStringLiteral("  ") + m_main.LANG_DIC->FMT_SCLQPSTD +
           QStringLiteral(" >> ");
}

// The room-frame base.

void TZQLessonRoomFrame::reset_WebFont() {
    Kit->reset_WebFont();
}

void TZQLessonRoomFrame::add_user(const TZQGoUserInfo* usinfo, bool) {
    Kit->add_user(usinfo);
}

void TZQLessonRoomFrame::del_user(const QString& userid) {
    Kit->del_user(userid);
}

void TZQLessonRoomFrame::update_user(const TZQGoUserInfo* usinfo) {
    Kit->update_user(usinfo);
}

void TZQLessonRoomFrame::add_ChatMsg(const QString& msg) {
    Kit->add_ChatMsg(msg);
}

void TZQLessonRoomFrame::set_CanChat(bool canchat) {
    Kit->set_CanChat(canchat);
}

// The kit keeps its own copy of the number for chat, menus and the notice, so both must change
// together.
void TZQLessonRoomFrame::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    Kit->Room_Num = roomnum;
}

// The main window and room number are copied out first, because before_Exit may end with this
// object deleted.
void TZQLessonRoomFrame::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    const QPointer<TZQLessonRoomFrame> self(this);
    TMainForm& main = m_main;
    const int roomnum = get_RoomNum();
    before_Exit();
    // A dialog before leaving lets events run: the room may be gone by now.
    if (self)
        main.WMCloseRoom(roomnum);
}
