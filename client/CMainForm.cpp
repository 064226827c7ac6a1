/*
 * Runs the main window: builds it, carries login and network traffic, hosts the room tabs and
 * shuts the client down. create_MainForm loads pack, dictionaries and settings, then makes the
 * layout, menus, sockets and login frame. A login moves m_loginStage from Idle over Connecting and
 * LoggedIn to InHall, driven by opt_Login, dotrs_LoginOk and dotrs_RecInfoOver. Received bytes go
 * to NetTrans_Util, and messages reach the transaction code through opt_netcommand with m_ctx as
 * shared context. A lost connection ends in end_ByLostConnection, a close by the user in
 * closeEvent; m_ended keeps OnProgramEnd from running twice.
 */
#include "client/CMainForm.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFmQVArea.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CZQChessNoRoomTrsBean.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQGoStudyDialogInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQHallToolPictures.h"
#include "client/CZQPlatformNotices.h"
#include "client/ZQCallShielded.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQPageTabs.h"
#include "controls/NamedWidget.h"
#include "dlgfrms/CDialogFaceImgs.h"
#include "dlgfrms/CDialogFlashCtrl.h"
#include "dlgfrms/CDialogSetting.h"
#include "dlgfrms/CDialogWaitSvInfo.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/programfiles/ProgramFiles.h"
#include "platform/secret/SecretStore.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "shell/CACMWaveOut.h"
#include "shell/CDialogVoiceDict.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

// Set by the constructor and cleared by the destructor only while it still points to the form
// being destroyed, so an older form going away does not unset a newer one.
TMainForm* TMainForm::s_instance = nullptr;

namespace {

// Serves both as the socket's read buffer size and as the limit for one datagram; bytes beyond it
// are cut off.
constexpr int UdpReceiveBuffer = 1024;
// A datagram of exactly this length opens a piece of voice, and the next one of another length
// completes it. Anything shorter than VoiceMinLength is ignored. UDPSv_SysUDPRead joins the two.
constexpr int VoiceLeadLength = 850;
constexpr int VoiceMinLength = 100;
// The frame of the page area, as full screen pushes it off the screen.
constexpr int PanelBevelWidth = 1;
constexpr int IconSize = 16;
constexpr int RoomIconCount = 16;
constexpr int UserIconRows = 15;
constexpr int UserIconColumns = 20;
constexpr int HallRmImageSize = 22;
constexpr int ToolPictureSize = 24;

// Server codes with a text of their own; code 1000 also closes the window.
constexpr std::array<std::pair<int, QString TZQGOLangDic::*>, 13> ErrorTexts{{
    {1000, &TZQGOLangDic::ERR_CONNECT},
    {1001, &TZQGOLangDic::ERR_NETMSG},
    {3001, &TZQGOLangDic::ERR_LOGINED},
    {3002, &TZQGOLangDic::ERR_UNPWD},
    {9001, &TZQGOLangDic::ERR_RMFLOW},
    {9002, &TZQGOLangDic::ERR_RMUserFLOW},
    {9003, &TZQGOLangDic::ERR_RMUNPWD},
    {9004, &TZQGOLangDic::ERR_RMNOTEXIST},
    {9010, &TZQGOLangDic::ERR_NOVDUSBYBOC},
    {9012, &TZQGOLangDic::ERR_BOCBEENCREATE},
    {9013, &TZQGOLangDic::ERR_GMOVERBOCNO},
    {13001, &TZQGOLangDic::ERR_USERNOTEXISTMSG},
    {14001, &TZQGOLangDic::ERR_DSTREJECTSHTMSG},
}};

// The result animations by id.
constexpr std::array<std::pair<int, const char*>, 7> FlashFiles{{
    {1, "bkwin.swf"},
    {2, "wtwin.swf"},
    {3, "rdwin.swf"},
    {4, "bkfail.swf"},
    {5, "wtfail.swf"},
    {6, "rdfail.swf"},
    {7, "he.swf"},
}};

// One row of the skin range check: the setting, how many choices there are
// (counted in the pack, or a fixed number where packCount is null), and what
// replaces a value outside 0 .. count - 1.
struct SkinRange {
    using PackCount = int (*)(const TZQGOSettingInfoDic&, const TZQGoResourceMIX&);
    // A pointer to the member instead of a value, so that check_SettingInfo can read and correct
    // whichever settings object it is given.
    int TZQGOSettingInfoDic::*setting;
    PackCount packCount;
    int fixedCount;
    int replacement;

    // The settings are passed along with the pack because one row, the international chess stones,
    // has a different count depending on another setting.
    int count(const TZQGOSettingInfoDic& s, const TZQGoResourceMIX& r) const {
        return packCount ? packCount(s, r) : fixedCount;
    }
};

const std::array<SkinRange, 9> SkinRanges{{
    {&TZQGOSettingInfoDic::INFO_SKIN_BOARD,
     [](const TZQGOSettingInfoDic&, const TZQGoResourceMIX& r) { return int(r.img_bg.size()); }, 0,
     3},
    {&TZQGOSettingInfoDic::INFO_SKIN_STONE,
     [](const TZQGOSettingInfoDic&, const TZQGoResourceMIX& r) {
         // A stone skin needs a picture in both colours, so the shorter list counts: with 8 black
         // and 7 white pictures the values 0 to 6 are accepted.
         return int(std::min(r.imgstone_bk.size(), r.imgstone_wt.size()));
     },
     0, 1},
    {&TZQGOSettingInfoDic::INFO_SKIN_SHADOW, nullptr, 10, 5},
    {&TZQGOSettingInfoDic::INFO_SKIN_BOARD3D, nullptr, 10, 3},
    {&TZQGOSettingInfoDic::INFO_CCSKIN_STONE,
     [](const TZQGOSettingInfoDic&, const TZQGoResourceMIX& r) {
         return int(r.CC_StoneList.size());
     },
     0, 0},
    {&TZQGOSettingInfoDic::INFO_CCSKIN_SHADOW, nullptr, 5, 4},
    {&TZQGOSettingInfoDic::INFO_CCSKIN_BOARD3D, nullptr, 10, 7},
    {&TZQGOSettingInfoDic::INFO_ICSKIN_BOARD,
     [](const TZQGOSettingInfoDic&, const TZQGoResourceMIX& r) {
         return int(r.IC_BoardList.size());
     },
     0, 2},
    {&TZQGOSettingInfoDic::INFO_ICSKIN_STONE,
     [](const TZQGOSettingInfoDic& s, const TZQGoResourceMIX& r) {
         // Solid and flat stones are separate lists, so the same index can be valid for one kind
         // and too large for the other.
         return int(s.INFO_ICSKIN_STONE3D ? r.IC_3DStoneList.size() : r.IC_PtStoneList.size());
     },
     0, 0},
}};
// The Chinese-chess board has no range of its own; it goes back to its
// default together with the Go board.
constexpr int DefaultCChsBoard = 11;

// Tool button caption colours (desktop colours, red in the low byte).
constexpr quint32 ToolFontColor = 6412286;
// With red in the low byte, 6412286 = 97 * 65536 + 215 * 256 + 254 is red 254, green 215, blue 97,
// and 125 is red 125 with no green or blue.
constexpr quint32 ToolHotFontColor = 125;

// Made at the first call and shared by lookup, load, save and remove, so that all of them work on
// the same entry name.
const platform::SecretStore& login_Store() {
    static const platform::SecretStore store(QStringLiteral("ZQGo"));
    return store;
}

QPixmap cut_Icon(const QImage& sheet, int left, int top) {
    // The conversion gives the icon an alpha channel; without one the transparent pixels written
    // below could not be stored.
    QImage icon = sheet.copy(left, top, IconSize, IconSize).convertToFormat(QImage::Format_ARGB32);
    // Transparent drawing: the bottom-left pixel's colour is the see-through one.
    const QRgb key = icon.pixel(0, IconSize - 1);
    // The key colour was read beforehand because the loop overwrites the very pixel it came from.
    // Pixels of that colour inside the drawing turn transparent too, so a picture must not use its
    // corner colour.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixel(x, y) == key)
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(icon);
}

// Without an animation player only the result animations are lost: the hall
// says so in one line on the first login, and the settings remember it
// without a box of their own.
void tell_NoAnimationsOnce(TMainForm& form) {
    // Show_Hall calls this on each entry to the hall; a working player or the remembered flag ends
    // it here.
    if (form.dlg_showflash || form.SETTING_DIC->INFO_SYS_NOFLASHTOLD)
        return;
    form.frame_hall->add_HallInfo(TZQGoUtils::get_HtmlSystemInfoString(
        form.LANG_DIC->ERR_FLASHACTXNO, QStringLiteral("#490101")));
    // Told once per run even where the settings cannot be written.
    form.SETTING_DIC->INFO_SYS_NOFLASHTOLD = true;
    form.SETTING_DIC->save_NoFlashTold();
}

} // namespace

// Gives null when FormCreate refuses or throws. The half-built form is then destroyed right here,
// so the destructor must cope with members that were never created.
std::unique_ptr<TMainForm> TMainForm::create_MainForm(const QString& programFolder) {
    std::unique_ptr<TMainForm> form(new TMainForm(programFolder));
    try {
        if (!form->FormCreate())
            return nullptr;
    } catch (const std::exception&) {
        // Anything else that fails while the window is built ends the client silently.
        return nullptr;
    }
    return form;
}

TMainForm::TMainForm(const QString& programFolder) : m_folder(programFolder) {
    s_instance = this;
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(800, 600);
    resize(792, 560 + TitleHeight);
    // The default leaves the event loop with code 0; whoever owns the form may put another ending
    // in its place.
    OnProgramEnd = [] { QCoreApplication::exit(0); };
}

TMainForm::~TMainForm() {
    // Our own teardown closes the socket; that is no lost connection.
    is_autoclose = true;
    // The handlers are taken off before the socket closes, so that closing cannot call back into a
    // form that is being taken apart.
    Client_Socket.OnDisconnect = nullptr;
    Client_Socket.OnError = nullptr;
    Client_Socket.Close();
    Timer_SysUdp.stop();
    delete WORDSHIELD_DIC;
    WORDSHIELD_DIC = nullptr;
    // The context's pointers are cleared before the beans they point to are freed.
    m_ctx.goBean = nullptr;
    m_ctx.cchs = nullptr;
    m_ctx.ichs = nullptr;
    m_cchsBean.reset();
    m_ichsBean.reset();
    m_goBean.reset();
    // Created on frame_hall, which goes with m_body below, so it is deleted first and its pointer
    // cleared.
    delete dlg_vcdct;
    dlg_vcdct = nullptr;
    // The frames and rooms go while the services they use are still there.
    delete m_body;
    // layout_Body tests this pointer, so a late resize finds nothing to lay out instead of freed
    // widgets.
    m_body = nullptr;
    // The ownerless dialogs borrow the pack and the dictionary.
    delete UsSetting_DLG.data();
    delete UsInfo_DLG.data();
    delete USSGF_DLG.data();
    delete SVSGF_DLG.data();
    delete user_sgfsddlg.data();
    delete user_cchsqpdlg.data();
    delete user_ichsqpdlg.data();
    delete dlg_cc_vdlist.data();
    delete dlg_ic_vdlist.data();
    // These pointers read null when the dialog has already been deleted elsewhere, which makes
    // deleting through them harmless.
    for (QPointer<QWidget>* records : {&USCCHS_QPDLG, &USICHS_QPDLG, &SVQPDLG_CCHS, &SVQPDLG_ICHS})
        delete records->data();
    delete dlg_vdlist.data();
    delete dlg_unlist.data();
    delete DLG_IMGFACES;
    if (UDPSv_Sys)
        UDPSv_Sys->close();
    delete SW_DLG;
    if (ACWave_Out)
        ACWave_Out->Close();
    IMGLIST_ICONS.clear();
    // Settings, pack, dictionary and fonts go late, since the widgets and dialogs deleted above
    // borrow them.
    delete SETTING_DIC;
    delete RES_MIX;
    delete LANG_DIC;
    delete SERVLIST_DIC;
    delete USER_INFO;
    delete NetTrans_Util;
    dlg_showflash.reset();
    delete SFT_SMALL;
    delete SFT_NORM;
    delete SFT_BIG;
    delete SFT_XBIG;
    if (s_instance == this)
        s_instance = nullptr;
}

// Returns false, after telling the user, when the pack fails to load or no server is listed. The
// rest runs in order of need: settings are checked against the pack, fonts come from the settings,
// icons from the pack, and the layout and menus use all of these.
bool TMainForm::FormCreate() {
    // Beans that know no open room, until the program hands over the real
    // ones (set_ChessTrsBeans, set_GoTrsBean).
    m_cchsBean = std::make_unique<TZQChessNoRoomTrsBean<TZQCChsTrsBean>>();
    m_ichsBean = std::make_unique<TZQChessNoRoomTrsBean<TZQIChsTrsBean>>();
    RES_MIX = new TZQGoResourceMIX(m_folder);
    if (!RES_MIX->res_OK) {
        // The text is written out here because the language dictionary is not loaded yet.
        platform::MessageBox::show(QStringLiteral("fetal error,please redownload the program!"));
        return false;
    }
    LANG_DIC = new TZQGOLangDic(m_folder);
    SERVLIST_DIC = new TZQGoServerListDic(m_folder);
    if (SERVLIST_DIC->Server_List.isEmpty()) {
        show_Text(LANG_DIC->ERR_SERVERLIST);
        return false;
    }
    WORDSHIELD_DIC = new TZQWordShield(m_folder);
    SETTING_DIC = new TZQGOSettingInfoDic(true);
    // Has to run before set_ResSkins, which hands these values to the pack as picture indexes.
    check_SettingInfo(SETTING_DIC, RES_MIX);
    ini_Fonts();
    TZQGoDrawUtil::set_ReadableDisabledText();
    USER_INFO = new TZQGoUserInfo();
    // Stands until to_Login writes the typed id over it.
    USER_INFO->user_id = QStringLiteral("test_mainid");
    NetTrans_Util = new TZQGoUtils(*this);
    set_ResSkins();
    ini_ScreenCursors();
    ini_HallRmImages();
    // The room icons must come first: ini_RoomIconList clears the shared list and ini_UserIconList
    // appends to it, so the other order would lose the user icons.
    ini_RoomIconList();
    ini_UserIconList();
    SysOpeTipInfo_RmOpe = get_SysChsRmOpeInfos();

    m_ctx.tables = &TZQGONETActionCatalogue::get_Tables();
    m_ctx.main = this;
    m_ctx.goMain = this;
    // May still be null at this point, unlike the two chess beans made above; is_GameInPlay tests
    // for that.
    m_ctx.goBean = m_goBean.get();
    m_ctx.cchs = m_cchsBean.get();
    m_ctx.ichs = m_ichsBean.get();

    build_Layout();
    // The hall exists only once the layout is built, so the context gets it later than its other
    // members.
    m_ctx.hall = frame_hall;
    to_maxWindow();
    // Without it the hall tells once, after the first login (tell_NoAnimationsOnce).
    dlg_showflash = TDialogFlashCtrl::crt_Dialog();
    // Needs the pictures drawn by ini_HallRmImages, and must itself precede ini_FormCaptions,
    // which writes the texts of the menu items.
    build_Menus();
    ini_PreChatMenu();
    SW_DLG = new TDialogWaitSvInfo(this, *SFT_BIG, LANG_DIC->MSG_WSSVUDPINFO, *RES_MIX);
    ini_Sockets();
    // Hidden instead of removed, so the page numbers hold: 0 is the hall, 1 this page, and the
    // rooms start at FirstRoomPage.
    PageControl_Main->setTabVisible(1, false);
    ini_FormCaptions();
    Show_LoginFrame();
    dlg_vcdct = new TDialogVoiceDict(frame_hall);
    return true;
}

// Makes the four fonts as steps from the configured one. A height of -12 gives 12 pixels for
// SFT_NORM, 11 for SFT_SMALL (-12 + 1), 14 for SFT_BIG (-12 - 2) and 16 for SFT_XBIG (-12 - 4).
void TMainForm::ini_Fonts() {
    const int size = SETTING_DIC->INFO_FONT_SIZE;
    const int height = SETTING_DIC->INFO_FONT_HEIGHT;
    // Heights are negative pixel heights and win over the size, as a height
    // set after the size does.
    const auto make = [&](int sizeStep, int heightStep) {
        // When neither height nor size gives a usable value the font keeps Qt's own default size.
        // The caller owns the result; the destructor deletes all four.
        auto* font = new QFont(SETTING_DIC->INFO_FONT_NAME);
        if (height + heightStep < 0)
            font->setPixelSize(-(height + heightStep));
        else if (size + sizeStep > 0)
            font->setPointSize(size + sizeStep);
        return font;
    };
    SFT_NORM = make(0, 0);
    SFT_SMALL = make(-1, 1);
    SFT_BIG = make(1, -2);
    SFT_XBIG = make(2, -4);
}

void TMainForm::check_SettingInfo(TZQGOSettingInfoDic* settings, const TZQGoResourceMIX* res) {
    if (!settings || !res)
        return;
    for (const SkinRange& range : SkinRanges) {
        int& value = settings->*range.setting;
        // The upper bound is exclusive: with 12 board pictures the values 0 to 11 stay, while 12
        // or -1 becomes 3, the replacement in the board's row.
        if (value >= 0 && value < range.count(*settings, *res))
            continue;
        value = range.replacement;
        if (range.setting == &TZQGOSettingInfoDic::INFO_SKIN_BOARD)
            settings->INFO_CCSKIN_BOARD = DefaultCChsBoard;
    }
}

// Copies the skin settings into the pack, from which the boards are drawn. It runs at start and
// again after each change of settings; windows already open have to be told separately, as
// apply_SelfSetting does.
void TMainForm::set_ResSkins() {
    const TZQGOSettingInfoDic& s = *SETTING_DIC;
    TZQGoResourceMIX& r = *RES_MIX;
    r.set_BoardImg(s.INFO_SKIN_BOARD);
    r.set_StoneImg(s.INFO_SKIN_STONE);
    r.now_shadow = TZQGoResourceMIX::go_ShadowOf(s.INFO_SKIN_SHADOW);
    r.now_board3d = TZQGoResourceMIX::board3D_DepthOf(s.INFO_SKIN_BOARD3D);
    r.is_mouseCrt = s.INFO_SYS_MOUSECRT;
    r.CC_NowBdImgIdx = s.INFO_CCSKIN_BOARD;
    r.CC_NowStImgIdx = s.INFO_CCSKIN_STONE;
    r.set_CCHsSkinShadow(s.INFO_CCSKIN_SHADOW);
    r.set_CCHsSkinBD3D(s.INFO_CCSKIN_BOARD3D);
    r.IC_IsStone3D = s.INFO_ICSKIN_STONE3D;
    // Solid and flat stones each have an index in the pack. Only the one for the chosen kind is
    // written, and the other keeps its last value.
    if (s.INFO_ICSKIN_STONE3D)
        r.IC_NowStImg3DIdx = s.INFO_ICSKIN_STONE;
    else
        r.IC_NowStImg2DIdx = s.INFO_ICSKIN_STONE;
    r.IC_NowBdImgIdx = s.INFO_ICSKIN_BOARD;
    r.IC_StoneMove = s.INFO_ICSKIN_STMVAVI;
}

void TMainForm::ini_ScreenCursors() {
    const std::array<std::pair<int, const ZQGO_CURSOR*>, 3> cursors{
        {{3, &RES_MIX->CURSOR_BK}, {4, &RES_MIX->CURSOR_WT}, {5, &RES_MIX->CURSOR_ZQ}}};
    // A cursor without a picture is left out of the map, so asking for its id gives null.
    for (const auto& [id, cursor] : cursors) {
        if (!cursor->image.isNull())
            m_screenCursors[id] = QCursor(QPixmap::fromImage(cursor->image), cursor->hotSpot.x(),
                                          cursor->hotSpot.y());
    }
}

// Callers must expect null for an unknown id. The pointer aims at the stored cursor, not at a
// copy, and must not outlive the form.
const QCursor* TMainForm::get_ScreenCursor(int id) const {
    const auto found = m_screenCursors.find(id);
    return found == m_screenCursors.end() ? nullptr : &found->second;
}

void TMainForm::ini_HallRmImages() {
    // Go, Chinese chess, international chess, then a board and a book.
    const auto draw = [](const std::function<void(QPainter&)>& paint) {
        QPixmap picture(HallRmImageSize, HallRmImageSize);
        // A new pixmap has undefined contents, so it is cleared to transparent before anything is
        // drawn.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        return picture;
    };
    // The first three pictures must stay in the order Go, Chinese chess, international chess,
    // because build_Menus picks them by game number 0 to 2.
    ImageList_HallRm = {
        draw([](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(1, 5, 12, 12));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(9, 5, 12, 12));
        }),
        draw([](QPainter& p) {
            p.setPen(QPen(QColor(160, 0, 0), 2));
            p.setBrush(QColor(240, 210, 150));
            p.drawEllipse(QRectF(2, 2, 18, 18));
            p.drawEllipse(QRectF(6, 6, 10, 10));
        }),
        draw([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 40));
            p.drawEllipse(QRectF(7, 2, 8, 8));
            p.drawPolygon(
                QPolygonF({QPointF(6, 19), QPointF(9, 9), QPointF(13, 9), QPointF(16, 19)}));
            p.drawRect(QRectF(4, 18, 14, 3));
        }),
        draw([](QPainter& p) {
            p.setPen(QColor(90, 60, 20));
            p.setBrush(QColor(220, 180, 100));
            p.drawRect(QRectF(2, 2, 18, 18));
            // Gives the grid lines at 6, 11 and 16, three each way inside the 18 pixel square.
            for (int line = 6; line <= 16; line += 5) {
                p.drawLine(QPointF(2, line), QPointF(20, line));
                p.drawLine(QPointF(line, 2), QPointF(line, 20));
            }
        }),
        draw([](QPainter& p) {
            p.setPen(QColor(30, 60, 120));
            p.setBrush(QColor(90, 140, 210));
            p.drawRect(QRectF(4, 3, 14, 17));
            p.drawLine(QPointF(7, 3), QPointF(7, 20));
        }),
    };
}

void TMainForm::ini_RoomIconList() {
    IMGLIST_ICONS.clear();
    for (int i = 0; i < RoomIconCount; ++i)
        IMGLIST_ICONS.append(cut_Icon(RES_MIX->listbmp_rmic, i * IconSize, 0));
}

// Appends 15 * 20 = 300 icons behind the 16 room icons, row by row. The user icon in row 2, column
// 5 therefore has the list index 16 + 2 * 20 + 5 = 61.
void TMainForm::ini_UserIconList() {
    for (int row = 0; row < UserIconRows; ++row)
        for (int column = 0; column < UserIconColumns; ++column)
            IMGLIST_ICONS.append(
                cut_Icon(RES_MIX->listbmp_usty, column * IconSize, row * IconSize));
}

// m_body holds two panels of the same size, the login panel and the hall panel, of which one is
// shown at a time. It owns them and all they contain, so deleting it removes the frames and rooms
// together.
void TMainForm::build_Layout() {
    m_body = new QWidget(this);
    Panel_FrameLogin = named(new QWidget(m_body), "Panel_FrameLogin");
    frame_login = new TFrameLogin(*this, Panel_FrameLogin);

    Panel_FrameAll = named(new QWidget(m_body), "Panel_FrameAll");
    Panel_FrameAll_Upper = named(new QWidget(Panel_FrameAll), "Panel_FrameAll_Upper");
    Image_HallBagup = named(new QLabel(Panel_FrameAll_Upper), "Image_HallBagup");
    // Many rooms narrow every tab instead of scrolling the hall out of sight.
    PageControl_Main = named(new TZQPageTabs(Panel_FrameAll_Upper), "PageControl_Main");
    PageControl_Main->setTabPosition(QTabWidget::South);
    PageControl_Main->setIconSize(QSize(HallRmImageSize, HallRmImageSize));
    PageControl_Main->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: %1px; }").arg(TabHeight - 4));
    // Created without a parent; addTab puts it under the page control, which then deletes it.
    frame_hall = named(new TFrameHall(*this), "frame_hall");
    PageControl_Main->addTab(frame_hall, QString());
    auto* area = named(new QWidget(), "TabSheet_QVArea");
    frame_area = new TFmQVArea(*this, area);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(frame_area);
    PageControl_Main->addTab(area, QString());
    // Connected after both pages are in, because adding the first page already changes the current
    // one and would update captions in the middle of the build.
    connect(PageControl_Main, &QTabWidget::currentChanged, this,
            [this] { PageControl_MainChange(); });
    build_RightTools();
    Panel_FrameAll->hide();
}

void TMainForm::build_RightTools() {
    Panel_RightTools = named(new QWidget(Panel_FrameAll_Upper), "Panel_RightTools");
    Image_HallBagup2 = named(new QLabel(Panel_RightTools), "Image_HallBagup2");
    const std::array<std::pair<TZQImgGdiBitBtn**, const char*>, 4> buttons{{
        {&Btn_BaseTools_1, "Btn_BaseTools_1"},
        {&Btn_BaseTools_2, "Btn_BaseTools_2"},
        {&Btn_BaseTools_3, "Btn_BaseTools_3"},
        {&Btn_BaseTools_4, "Btn_BaseTools_4"},
    }};
    constexpr int ButtonHeight = 52;
    // The buttons stand 52 + 4 = 56 pixels apart, at y = 4, 60, 116 and 172. The loop counter is
    // copied into the handler, and the click passes it on as 1 to 4, the numbers
    // Btn_BaseToolsClick switches on.
    for (int i = 0; i < int(buttons.size()); ++i) {
        auto* button = named(new TZQImgGdiBitBtn(Panel_RightTools), buttons[i].second);
        button->setGeometry(2, 4 + i * (ButtonHeight + 4), RightToolsWidth - 4, ButtonHeight);
        button->OnClick = [this, i](TZQImgGdiBitBtn*) { Btn_BaseToolsClick(i + 1); };
        *buttons[i].first = button;
    }
}

void TMainForm::build_Menus() {
    PMnu_PreChatMsg = named(new QMenu(this), "PMnu_PreChatMsg");

    PopMenu_User = named(new QMenu(this), "PopMenu_User");
    // The items start without text, which ini_FormCaptions fills in from the dictionary; the
    // object name is what tells them apart until then.
    const auto userItem = [](QMenu* menu, const char* name) {
        QAction* item = menu->addAction(QString());
        item->setObjectName(QLatin1String(name));
        return item;
    };
    MenuUs_PlayApply = userItem(PopMenu_User, "MenuUs_PlayApply");
    MenuUs_Usinfo = userItem(PopMenu_User, "MenuUs_Usinfo");
    MenuUs_UsAddFd = userItem(PopMenu_User, "MenuUs_UsAddFd");
    MenuUs_UsSetPris = userItem(PopMenu_User, "MenuUs_UsSetPris");
    MenuUs_SdMsg = userItem(PopMenu_User, "MenuUs_SdMsg");
    MenuUs_TrsMoney = userItem(PopMenu_User, "MenuUs_TrsMoney");
    MenuUs_MoneySeparator = PopMenu_User->addSeparator();
    MenuUs_TickOff = userItem(PopMenu_User, "MenuUs_TickOff");
    MenuUs_ForbidMsg = userItem(PopMenu_User, "MenuUs_ForbidMsg");
    MenuUs_PermitMsg = userItem(PopMenu_User, "MenuUs_PermitMsg");
    MenuUs_UsDisOwner = userItem(PopMenu_User, "MenuUs_UsDisOwner");
    MenuUs_ManagerSeparator = PopMenu_User->addSeparator();
    MenuUsMNG_FT = PopMenu_User->addMenu(QString());
    MenuUsMNG_FT->setObjectName(QStringLiteral("MenuUsMNG_FT"));
    MenuUsMNG_FBTAllChat = userItem(MenuUsMNG_FT, "MenuUsMNG_FBTAllChat");
    MenuUsMNG_FBTRmEnter = userItem(MenuUsMNG_FT, "MenuUsMNG_FBTRmEnter");
    MenuUsMNG_FBTPTCom = userItem(MenuUsMNG_FT, "MenuUsMNG_FBTPTCom");
    // Comes after the last user item, so that every action it may connect already exists.
    connect_UserMenu();

    // The tools menu; the record maker, recorded lessons and record study
    // open with the rooms and dialogs that serve them.
    PMnu_AssTol = named(new QMenu(this), "PMnu_AssTol");
    const std::array<std::pair<QMenu**, const char*>, 3> tools{{
        {&Mnu_CrtSgfMaker, "Mnu_CrtSgfMaker"},
        {&Mnu_CrtVdLkOn, "Mnu_CrtVdLkOn"},
        {&Mnu_QPPC, "Mnu_QPPC"},
    }};
    for (const auto& [menu, name] : tools) {
        *menu = PMnu_AssTol->addMenu(QString());
        (*menu)->setObjectName(QLatin1String(name));
        // Each tool menu gets its items in the order Go, Chinese chess, international chess. The
        // connections below and the captions in ini_FormCaptions address them by that position.
        for (int game = 0; game < 3; ++game)
            (*menu)->addAction(ImageList_HallRm.value(game), QString());
    }
    connect(Mnu_QPPC->actions().at(0), &QAction::triggered, this, [this] { dotrs_CrtQPPcRm_GO(); });
    connect_ChessQPPcMenus();
    // The record maker offers Go only.
    QAction* makeGoRecord = Mnu_CrtSgfMaker->actions().at(0);
    makeGoRecord->setObjectName(QStringLiteral("Mnu_CRTQPJ_GO"));
    connect(makeGoRecord, &QAction::triggered, this, [this] { dotrs_CrtSGFMakerRoom(); });
    // The other games are hidden, not removed, so that positions and captions still match those of
    // the other two menus.
    for (int game = 1; game < Mnu_CrtSgfMaker->actions().size(); ++game)
        Mnu_CrtSgfMaker->actions().at(game)->setVisible(false);
    QAction* playGoLesson = Mnu_CrtVdLkOn->actions().at(0);
    playGoLesson->setObjectName(QStringLiteral("Mnu_VDLkOn_GO"));
    connect(playGoLesson, &QAction::triggered, this, [this] { dotrs_CrtRecoreViewRoom(); });
    connect_ChessVdLkOnMenus();
}

// Names one item of a tool menu and ties it to a method that takes the kind of chess. An item
// number outside the menu yields no action and is passed over, and the kind is copied into the
// handler.
void TMainForm::connect_ChessToolItem(QMenu* menu, int item, const char* name, int chesskind,
                                      void (TMainForm::*open)(int)) {
    QAction* action = menu->actions().value(item);
    if (!action)
        return;
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this,
            [this, open, chesskind] { (this->*open)(chesskind); });
}

void TMainForm::ini_FormCaptions() {
    const TZQGOLangDic& dic = *LANG_DIC;
    Lab_Caption->setFont(*SFT_BIG);
    QPalette titlePalette = Lab_Caption->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    Lab_Caption->setPalette(titlePalette);
    // The label takes its new size after the font is set and before it is moved, since the
    // vertical centring below uses its height. The maximum with 0 keeps a label taller than the
    // title bar from starting above it.
    Lab_Caption->adjustSize();
    Lab_Caption->move(Lab_Caption->x(),
                      std::max(0, (Panel_Title->height() - Lab_Caption->height()) / 2));
    setFont(*SFT_BIG);
    PageControl_Main->setFont(*SFT_NORM);

    const std::array<std::pair<QMenu*, const QString*>, 3> tools{{
        {Mnu_CrtSgfMaker, &dic.USPOS_RMSGFMK},
        {Mnu_CrtVdLkOn, &dic.USPOS_RMVDLK},
        {Mnu_QPPC, &dic.QP_QPAPPC},
    }};
    const std::array<const QString*, 3> games{&dic.CAP_CPGO, &dic.CAP_CPCCHS, &dic.CAP_CPICHS};
    for (const auto& [menu, caption] : tools) {
        menu->setTitle(*caption);
        const QList<QAction*> items = menu->actions();
        // Bounded by both lists, so a menu with fewer than three items is filled as far as it
        // goes.
        for (int game = 0; game < int(games.size()) && game < items.size(); ++game)
            items[game]->setText(*games[game]);
    }

    const std::array<std::pair<TZQImgGdiBitBtn*, QString>, 4> buttons{{
        {Btn_BaseTools_1, dic.CAP_PTHELP},
        {Btn_BaseTools_2, dic.CAP_PTSET},
        {Btn_BaseTools_3, dic.CAP_PTASS},
        {Btn_BaseTools_4, QStringLiteral("BBS")},
    }};
    QFont toolFont(*SFT_BIG);
    toolFont.setBold(true);
    const TZQGoResourceMIX& res = *RES_MIX;
    const std::array<QPixmap, 4> pictures = TZQHallToolPictures::make(ToolPictureSize);
    for (int i = 0; i < int(buttons.size()); ++i) {
        TZQImgGdiBitBtn* button = buttons[i].first;
        button->set_Caption(buttons[i].second);
        button->set_S_Spacing(2);
        button->set_S_BKHotPic(QPixmap::fromImage(res.BTNBKDARK_HOT));
        button->set_S_BKPressPic(QPixmap::fromImage(res.BTNBKDARK_PRS));
        button->set_S_BKNormPic(QPixmap::fromImage(res.BTNBKDARK_NM));
        button->set_S_BKDisablePic(QPixmap::fromImage(res.BTNBKDARK_NM));
        button->set_S_bkTransparent(false);
        button->set_S_Font(toolFont, ToolFontColor);
        button->set_S_HotFontColor(ToolHotFontColor);
        button->set_S_ShowPicLayout(TZQImgGdiBitBtn::LayoutTop);
        button->set_S_ShowPic(pictures[i]);
        button->set_S_DisableShowPic(pictures[i]);
        button->set_S_IsShowIcon(true);
    }
    // Runs after the button captions are set, because the width of the tool column follows from
    // the minimum widths of the buttons.
    layout_Body();

    PageControl_Main->setTabText(0, dic.CAP_HALLNAME);
    PageControl_Main->setTabText(1, dic.CAP_QVAREA);
    Set_ZQTitle(dic.APP_TITLE);
    setWindowTitle(dic.APP_TITLE);
    QApplication::setApplicationDisplayName(dic.APP_TITLE);
    draw_Backgrounds();

    const std::array<std::pair<QAction*, const QString*>, 13> userItems{{
        {MenuUs_PlayApply, &dic.MENU_PLAYAPPLY},
        {MenuUs_Usinfo, &dic.MENU_USINFO},
        {MenuUs_UsAddFd, &dic.MENU_ADDFD},
        {MenuUs_UsSetPris, &dic.MENU_ADDPRS},
        {MenuUs_SdMsg, &dic.MENU_ZQDMSG},
        {MenuUs_TrsMoney, &dic.MENU_TRSMNY},
        {MenuUs_TickOff, &dic.MENU_TICKOFFRM},
        {MenuUs_ForbidMsg, &dic.MENU_FORBIDMSG},
        {MenuUs_PermitMsg, &dic.MENU_PERMITMSG},
        {MenuUs_UsDisOwner, &dic.CAP_GIVEPWOTHER},
        {MenuUsMNG_FBTAllChat, &dic.MENU_FBTMSGALL},
        {MenuUsMNG_FBTRmEnter, &dic.MENU_TICKOFFRM},
        {MenuUsMNG_FBTPTCom, &dic.MENU_TICKOFFPTFM},
    }};
    for (const auto& [item, caption] : userItems)
        item->setText(*caption);
    MenuUsMNG_FT->setTitle(dic.MENU_MNGOPCP);
}

void TMainForm::draw_Backgrounds() {
    if (RES_MIX->bak_bmpList.isEmpty())
        return;
    const QPixmap background = QPixmap::fromImage(RES_MIX->bak_bmpList.first());
    // Labels of zero size are passed over; the one behind the tools has width 0 while the tool
    // column is hidden.
    if (Image_HallBagup->size().isValid() && !Image_HallBagup->size().isEmpty())
        TZQGoDrawUtil::draw_BakImg(Image_HallBagup, background);
    if (Image_HallBagup2->size().isValid() && !Image_HallBagup2->size().isEmpty())
        TZQGoDrawUtil::draw_BakImg(Image_HallBagup2, background);
}

void TMainForm::ini_Sockets() {
    Client_Socket.OnConnect = [this] { Client_SocketConnect(); };
    Client_Socket.OnRead = [this] { Client_SocketRead(); };
    Client_Socket.OnDisconnect = [this] { Client_SocketDisconnect(); };
    Client_Socket.OnError = [this](int code) { Client_SocketError(code); };

    // The timers are only set up here. Show_Hall starts heartbeat and watchdog,
    // dotrs_PreCntSvByUdp the UDP probe, and opt_Login the login wait.
    Timer_NMHtBt.setInterval(HeartBeatInterval);
    Timer_NMNetDisct.setInterval(WatchdogInterval);
    Timer_SysUdp.setInterval(UdpProbeInterval);
    connect(&Timer_NMHtBt, &QTimer::timeout, this, [this] { dts_SdHeartBeatToServer(); });
    connect(&Timer_NMNetDisct, &QTimer::timeout, this, [this] { Timer_NMNetDisctTimer(); });
    connect(&Timer_SysUdp, &QTimer::timeout, this, [this] { Timer_SysUdpTimer(); });

    UDPSv_Sys = new QUdpSocket(this);
    // Port 0 lets the system choose a free port, which get_UdpLocalPort reads back.
    UDPSv_Sys->bind(QHostAddress::AnyIPv4, 0);
    UDPSv_Sys->setReadBufferSize(UdpReceiveBuffer);
    connect(UDPSv_Sys, &QUdpSocket::readyRead, this, [this] { UDPSv_SysRead(); });

    ACWave_Out = new TACMWaveOut(this);
    ACWave_Out->hide();
    OnPlayVoice = [this](const QByteArray& voice) { play_Voice(voice); };
    // One timeout for each attempt; a repeating timer would report the same failed login again.
    Timer_LoginWait.setSingleShot(true);
    connect(&Timer_LoginWait, &QTimer::timeout, this, [this] { Timer_LoginWaitTimer(); });
}

void TMainForm::set_NetIntervals(int heartbeat, int watchdog, int udpProbe) {
    // The two stored values reach their timers in Show_Hall, the watchdog's also with the next
    // server heartbeat, whereas the probe interval takes effect at once.
    m_heartBeatInterval = heartbeat;
    m_watchdogInterval = watchdog;
    Timer_SysUdp.setInterval(udpProbe);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    TZQForm::resizeEvent(event);
    layout_Body();
}

// The tool column is as wide as its widest caption needs, never narrower than its own width.
int TMainForm::get_RightToolsWidth() const {
    int width = RightToolsWidth;
    // The 4 pixels are the margins: each button starts at x = 2 and is 4 narrower than the column,
    // so one that needs 90 widens the column to at least 94.
    for (const TZQImgGdiBitBtn* button :
         {Btn_BaseTools_1, Btn_BaseTools_2, Btn_BaseTools_3, Btn_BaseTools_4})
        width = std::max(width, button->minimumWidth() + 4);
    return width;
}

// The page control's frame and tab row around the page that shows a room.
QMargins TMainForm::get_PageMargins() const {
    // The parent of a page is the inner area that holds the pages, so its geometry shows what the
    // style really leaves for them.
    const QWidget* pages = PageControl_Main->currentWidget() ? PageControl_Main->currentWidget()->parentWidget()
                                                             : nullptr;
    // Without a current page the margins are estimated from the bevel on each side, with the tab
    // row added at the bottom.
    if (!pages || pages == PageControl_Main)
        return QMargins(3 * PanelBevelWidth, 3 * PanelBevelWidth, 3 * PanelBevelWidth,
                        3 * PanelBevelWidth + TabHeight);
    const QRect page = pages->geometry();
    // QRect counts its right edge as left + width - 1, hence the extra 1. In a control 1000 wide,
    // a page at 2 with width 996 ends at 997 and leaves 1000 - 997 - 1 = 2.
    return QMargins(page.left(), page.top(), PageControl_Main->width() - page.right() - 1,
                    PageControl_Main->height() - page.bottom() - 1);
}

void TMainForm::layout_Body() {
    // A resize can arrive before build_Layout or during the teardown, when there is no body.
    if (!m_body)
        return;
    const int top = Is_FullScreen ? 0 : TitleHeight;
    m_body->setGeometry(0, top, width(), height() - top);
    const QRect client(QPoint(0, 0), m_body->size());
    Panel_FrameLogin->setGeometry(client);
    frame_login->setGeometry(client);
    if (Is_FullScreen) {
        // The frame, the tab row and the tool column fall outside the screen:
        // the room's page fills it, whatever frame and tab row the style draws.
        const QRect work = screen() ? screen()->availableGeometry() : client;
        // isVisibleTo asks whether the column would show within its panel. isVisible would say no
        // as long as the login frame keeps the whole panel hidden.
        const int tools = Panel_RightTools->isVisibleTo(Panel_FrameAll_Upper) ? get_RightToolsWidth() : 0;
        const QMargins around = get_PageMargins();
        // Say the work area is 1920 by 1080, the margins are 3, 3, 3 and 30, and the tools take
        // 80. The panel then starts at -3, -3 and measures 1920 + 3 + 3 + 80 = 2006 by 1080 + 3 +
        // 30 = 1113. The page control gets 2006 - 80 = 1926, and less its margins the page is
        // exactly 1920 wide.
        Panel_FrameAll->setGeometry(-around.left(), -around.top(),
                                    work.width() + around.left() + around.right() + tools,
                                    work.height() + around.top() + around.bottom());
    } else {
        Panel_FrameAll->setGeometry(client);
    }
    const QRect all(QPoint(0, 0), Panel_FrameAll->size());
    Panel_FrameAll_Upper->setGeometry(all);
    Image_HallBagup->setGeometry(all);
    const bool toolsShown = Panel_RightTools->isVisibleTo(Panel_FrameAll_Upper);
    const int toolsWidth = toolsShown ? get_RightToolsWidth() : 0;
    for (TZQImgGdiBitBtn* button : {Btn_BaseTools_1, Btn_BaseTools_2, Btn_BaseTools_3, Btn_BaseTools_4})
        button->resize(toolsWidth - 4, button->height());
    PageControl_Main->setGeometry(0, 0, all.width() - toolsWidth, all.height());
    Panel_RightTools->setGeometry(all.width() - toolsWidth, 0, toolsWidth, all.height());
    Image_HallBagup2->setGeometry(0, 0, toolsWidth, all.height());
    draw_Backgrounds();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter counts as a login only while the login panel stands alone; in the hall it takes the
    // normal way. Repeated presses do no harm, since to_Login returns while its button is
    // disabled.
    if (enter && Panel_FrameLogin->isVisible() && !Panel_FrameAll->isVisible()) {
        frame_login->to_Login();
        return;
    }
    TZQForm::keyPressEvent(event);
}

void TMainForm::center_Widget(QWidget* widget) const {
    if (!widget)
        return;
    const QRect frame = geometry();
    widget->move(frame.left() + (frame.width() - widget->width()) / 2,
                 frame.top() + (frame.height() - widget->height()) / 2);
}

void TMainForm::show_Text(const QString& text) const {
    platform::MessageBox::show(text);
}

// Dialogs and display

namespace {

void move_ToWorkAreaCentre(QWidget* dlg, const QWidget* main) {
    const QScreen* shown = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    const QRect work = shown ? shown->availableGeometry() : QRect();
    // A dialog that takes its layout's size has it only once the layout ran;
    // one never resized is given the size showing it would give it.
    if (QLayout* layout = dlg->layout())
        layout->activate();
    if (!dlg->testAttribute(Qt::WA_Resized))
        dlg->adjustSize();
    dlg->move(work.left() + (work.width() - dlg->width()) / 2,
              work.top() + (work.height() - dlg->height()) / 2);
}

// A new window style through QWidget hides the window, and the show that
// brings it back runs its showing again in the middle of its work: tell the
// window system alone and keep the widget's flags in step.
void set_StaysOnTopInPlace(QWidget* shown, bool isontop) {
    QWindow* window = shown->windowHandle();
    // A widget that has no window yet is not on screen, so the ordinary call has nothing to hide
    // here.
    if (!window) {
        shown->setWindowFlag(Qt::WindowStaysOnTopHint, isontop);
        return;
    }
    Qt::WindowFlags flags = shown->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, isontop);
    shown->overrideWindowFlags(flags);
    window->setFlag(Qt::WindowStaysOnTopHint, isontop);
}

} // namespace

// Runs the function from the event loop after the current handler has returned, so a modal box
// does not nest inside a network read. It is bound to this form and dropped when the form is
// destroyed first.
void TMainForm::post_ModalRun(std::function<void()> run) {
    QMetaObject::invokeMethod(this, std::move(run), Qt::QueuedConnection);
}

void TMainForm::showDlg_InCenter(QWidget* dlg) {
    if (!dlg)
        return;
    move_ToWorkAreaCentre(dlg, this);
    dlg->show();
}

// Returns what the dialog returns, or 0 for a null dialog, which callers cannot tell from a
// rejected one.
int TMainForm::showModelDlg_InCenter(QDialog* dlg) {
    if (!dlg)
        return 0;
    move_ToWorkAreaCentre(dlg, this);
    // A window that stays on top would cover the modal dialog and could not be moved away, so the
    // flag is taken off for the run and put back afterwards.
    set_SmDlgsOnTop(false);
    const int result = dlg->exec();
    set_SmDlgsOnTop(true);
    return result;
}

void TMainForm::set_SmDlgsOnTop(bool isontop) {
    const std::array<const QPointer<QWidget>*, 15> dialogs{
        &UsInfo_DLG,     &UsSetting_DLG, &USSGF_DLG,     &USCCHS_QPDLG,  &USICHS_QPDLG,
        &SVSGF_DLG,      &SVQPDLG_CCHS,  &SVQPDLG_ICHS,  &user_sgfsddlg, &user_cchsqpdlg,
        &user_ichsqpdlg, &dlg_vdlist,    &dlg_cc_vdlist, &dlg_ic_vdlist, &dlg_unlist};
    for (const QPointer<QWidget>* dialog : dialogs) {
        QWidget* shown = dialog->data();
        // The pointers read null once a dialog is deleted, and hidden dialogs are left as they
        // are. The next test spares windows that already have the wanted flag.
        if (!shown || !shown->isVisible())
            continue;
        if (shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == isontop)
            continue;
        set_StaysOnTopInPlace(shown, isontop);
    }
}

// The folder is joined without a separator and must therefore end in one: id 3 gives the folder
// followed by other/flash/rdwin.swf. An unknown id gives an empty path.
QString TMainForm::get_FlashFilePath(int flashid) const {
    for (const auto& [id, file] : FlashFiles)
        if (id == flashid)
            return m_folder + QStringLiteral("other/flash/") + QLatin1String(file);
    return {};
}

void TMainForm::showDlg_Flash(int flashid) {
    if (!dlg_showflash || !SETTING_DIC->INFO_USER_IsOverFlash)
        return;
    dlg_showflash->move(TDialogFlashCtrl::get_ShowPos(geometry(), dlg_showflash->size()));
    dlg_showflash->to_Show(get_FlashFilePath(flashid));
}

void TMainForm::opt_FullScreen() {
    // The flag is flipped first because layout_Body reads it to decide between the whole screen
    // and the area below the title bar.
    Is_FullScreen = !Is_FullScreen;
    if (Is_FullScreen) {
        to_maxWindow();
        Panel_Title->hide();
    } else {
        Panel_Title->show();
    }
    layout_Body();
    update();
}

// The list is a snapshot of plain pointers, without the hall and the area page. Code that lets
// rooms close while walking through it must guard them, as close_AllRoomsQuery does.
QList<QWidget*> TMainForm::get_RoomPages() const {
    QList<QWidget*> rooms;
    for (int page = FirstRoomPage; page < PageControl_Main->count(); ++page)
        rooms.append(PageControl_Main->widget(page));
    return rooms;
}

// Puts together program title, server name in brackets and the name of the current page. An index
// outside the server list leaves the brackets empty, and a page that is no room adds no name.
void TMainForm::update_FormCaption() {
    const int server = SERVLIST_DIC->Server_Index;
    const QString serverName = server >= 0 && server < SERVLIST_DIC->Server_List.size()
                                   ? SERVLIST_DIC->Server_List[server].Server_Name
                                   : QString();
    QString title =
        LANG_DIC->APP_TITLE + QStringLiteral("  [ ") + serverName + QStringLiteral(" ]");
    const int page = PageControl_Main->currentIndex();
    if (page == 0) {
        title += QStringLiteral("  ") + LANG_DIC->CAP_HALLNAME;
    } else if (page == 1) {
        title += QStringLiteral("  ") + LANG_DIC->CAP_QVAREA;
    } else if (PageControl_Main->count() > FirstRoomPage) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(PageControl_Main->currentWidget());
        title += QStringLiteral("  ") + (room ? room->get_FrameTitleInfo() : QString());
    }
    Set_ZQTitle(title);
    setWindowTitle(title);
}

void TMainForm::update_RoomSoundAffect() {
    const int scope = SETTING_DIC->INFO_STSDAFFECT;
    QWidget* active = PageControl_Main->currentWidget();
    for (QWidget* page : get_RoomPages()) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page);
        if (!room)
            continue;
        // 3 every room, 2 only the room of the active tab, otherwise none.
        const bool on = scope == 3 || (scope == 2 && page == active);
        try {
            // Caught room by room, so that one failing room does not keep the setting from the
            // others.
            room->set_StoneSoundAffect(on);
        } catch (const std::exception&) {
        }
    }
}

void TMainForm::PageControl_MainChange() {
    update_RoomSoundAffect();
    update_FormCaption();
}

void TMainForm::apply_SelfSetting() {
    if (SETTING_DIC->INFO_SYS_SHORTCUT)
        TZQGoUtils::create_DesktopShotCut(
            LANG_DIC->APP_TITLE,
            m_folder + platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.exe")));
    // The pack must hold the new skins before the rooms and dialogs below are told to take their
    // pictures from it.
    set_ResSkins();
    frame_hall->reset_WebFont();
    for (QWidget* page : get_RoomPages()) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page);
        if (!room)
            continue;
        try {
            room->reset_GoImg(RES_MIX);
            room->reset_WebFont();
        } catch (const std::exception&) {
        }
    }
    for (QWidget* shown : get_StudyDialogs()) {
        // Only visible study dialogs are redrawn; there are two kinds, with no common interface
        // used here, so each is tried in turn.
        if (!shown || !shown->isVisible())
            continue;
        if (auto* go = dynamic_cast<TZQGoStudyDialogInterface*>(shown))
            call_Shielded([&] { go->reset_GoImg(RES_MIX); });
        else if (auto* chess = dynamic_cast<TZQChessStudyDialogInterface*>(shown))
            call_Shielded([&] { chess->reset_GoImg(RES_MIX); });
    }
    // The choices go three ways: into this record for the server, into USER_INFO for the
    // invitation flags, and from there into the hall's own user entry.
    USER_SETTING record;
    const TZQGOSettingInfoDic& s = *SETTING_DIC;
    record.IS_RCGMINVAT = s.INFO_USER_IsGmInvate;
    record.IS_RCCCHSGMINVAT = s.INFO_USER_CCHSInvate;
    record.IS_RCICHSGMINVAT = s.INFO_USER_ICHSInvate;
    record.IS_RCRMINVAT = s.INFO_USER_IsRMInvate;
    record.IS_RCRMINVAT_CCHS = s.INFO_USER_IsRMInvate_CChs;
    record.IS_RCRMINVAT_ICHS = s.INFO_USER_IsRMInvate_IChs;
    record.IS_DRTRDMSG = s.INFO_USER_IsDrtMsg;
    record.IS_RCBETMSG = s.INFO_USER_IsRcBetMsg;
    USER_INFO->is_invated = s.INFO_USER_IsGmInvate;
    USER_INFO->us_cchs_isinvated = s.INFO_USER_CCHSInvate;
    USER_INFO->us_ichs_isinvated = s.INFO_USER_ICHSInvate;
    frame_hall->update_MainUser(*USER_INFO);
    update_RoomSoundAffect();
    dotrs_ReqUpdateUserSetInfo(record);
}

void TMainForm::set_SelfSysSetting() {
    auto* dialog = dynamic_cast<TFormSetting*>(UsSetting_DLG.data());
    if (!dialog)
        return;
    std::unique_ptr<TZQGOSettingInfoDic> chosen = dialog->create_SetInfo();
    // The remembered login is the login frame's to change, never this dialog's.
    chosen->INFO_SYS_AUTOUSPWD = SETTING_DIC->INFO_SYS_AUTOUSPWD;
    // apply_SelfSetting reads SETTING_DIC and not the dialog, so the chosen values have to be
    // saved first.
    SETTING_DIC->saveSettingInfo(*chosen);
    apply_SelfSetting();
}

void TMainForm::show_SettingDialog() {
    // An open dialog is left alone with whatever the user has changed in it. A hidden one is
    // thrown away and built anew from the current settings.
    if (UsSetting_DLG && UsSetting_DLG->isVisible())
        return;
    delete UsSetting_DLG.data();
    auto* dialog = new TFormSetting(*LANG_DIC, *RES_MIX, *SFT_BIG);
    dialog->OnApply = [this] { set_SelfSysSetting(); };
    dialog->inictrl_BySetInfo(*SETTING_DIC);
    if (!dlg_showflash)
        dialog->set_NoAnimations(LANG_DIC->ERR_FLASHACTXNO);
    UsSetting_DLG = dialog;
    showDlg_InCenter(dialog);
}

void TMainForm::Btn_BaseToolsClick(int button) {
    switch (button) {
    case 1:
        // The hall's help address is the dictionary's help page.
        open_WebLink(LANG_DIC->NTURL_WBHELP);
        break;
    case 2:
        show_SettingDialog();
        break;
    case 3:
        PMnu_AssTol->popup(QCursor::pos());
        break;
    case 4:
        open_WebLink(LANG_DIC->NTURL_USBBS);
        break;
    default:
        break;
    }
}

void TMainForm::open_WebLink(const QString& address) {
    // Every choice that opens nothing says so.
    if (platform::ProcessLauncher::openUrl(QUrl(address)))
        return;
    platform::MessageBox::show(
        {TZQPlatformNotices::link_NotOpened(address), LANG_DIC->APP_TITLE,
         platform::MessageBox::Buttons::Ok, platform::MessageBox::Icon::Information});
}

void TMainForm::terminate_Form() {
    // Spares the user the question in closeEvent; the rooms are still asked to leave, and one that
    // stays still keeps the window open.
    Is_TerminaForm = true;
    close();
}

// Callers take 1 as a yes and anything else as a no, so a question that is merely closed with 0
// counts as refused.
int TMainForm::ask_Question(const QString& caption, const QString& text) {
    TDialogSysInfoQuery question(*LANG_DIC, *SFT_BIG);
    question.setWindowTitle(caption);
    question.set_ShowInfo(text);
    question.Auto_TM_Refuse = false;
    return showModelDlg_InCenter(&question);
}

// Connection and login

void TMainForm::opt_Login() {
    // Raised while the socket of an earlier attempt is closed, so that its disconnect is not taken
    // for a lost connection and does not end the program.
    is_autoclose = true;
    Client_Socket.Close();
    SERVLIST_DIC->Server_Index = frame_login->get_ServerIndex();
    SERVLIST_DIC->SrvRount_Index = frame_login->get_RouteIndex();
    const int server = SERVLIST_DIC->Server_Index;
    const int route = SERVLIST_DIC->SrvRount_Index;
    const SrvRount_Info* chosen = nullptr;
    if (server >= 0 && server < SERVLIST_DIC->Server_List.size()) {
        const auto& routes = SERVLIST_DIC->Server_List[server].Server_Rount;
        if (route >= 0 && route < routes.size())
            chosen = &routes[route];
    }
    // The range is checked before the cast to 16 bits below, where 65536 would turn into 0.
    if (!chosen || chosen->SRount_PORT <= 0 || chosen->SRount_PORT > 65535) {
        // A server without a usable route: say so and give the inputs back
        // instead of leaving them disabled with nothing under way.
        is_autoclose = false;
        show_Text(LANG_DIC->ERR_SERVERLIST);
        dotrs_LoginFail();
        return;
    }
    const SrvRount_Info& info = *chosen;
    Client_Socket.Host = info.SRount_IP;
    Client_Socket.Port = quint16(info.SRount_PORT);
    // The same address and port serve twice: the probe is sent there, and voice is accepted from
    // nowhere else.
    Sv_UdpIp = info.SRount_IP;
    Sv_UdpPort = info.SRount_UdpPt;
    // Drops what is left of a message from the previous connection, which would otherwise be
    // joined to the first bytes of the new one.
    NetTrans_Util->clear_NetReceive();
    // Set before the socket opens, because dotrs_LoginOk accepts an answer in this stage alone.
    // The wait timer covers the whole way into the hall and is stopped in Show_Hall.
    m_loginStage = LoginStage::Connecting;
    Timer_LoginWait.start(m_loginWaitInterval);
    Client_Socket.Open();
    // From here on a disconnect counts as a lost connection again.
    is_autoclose = false;
}

void TMainForm::Timer_LoginWaitTimer() {
    // The connection, the answer or the lists stayed away: the socket goes
    // quietly and the user may try again.
    is_autoclose = true;
    Client_Socket.Close();
    is_autoclose = false;
    NetTrans_Util->clear_NetReceive();
    back_ToLoginInputs();
    show_Text(LANG_DIC->ERR_CONNECT);
}

// The common way back from a failed attempt. With the stage at Idle, a late acceptance or list end
// finds the wrong stage and does nothing.
void TMainForm::back_ToLoginInputs() {
    m_loginStage = LoginStage::Idle;
    Timer_LoginWait.stop();
    Timer_SysUdp.stop();
    SW_DLG->hide();
    frame_login->set_InputsEnabled(true);
}

void TMainForm::Client_SocketConnect() {
    dotrs_Login();
}

void TMainForm::Client_SocketRead() {
    const QByteArray bytes = Client_Socket.ReceiveBuf();
    if (!bytes.isEmpty())
        NetTrans_Util->trs_NetReceive(bytes);
}

void TMainForm::Client_SocketDisconnect() {
    if (!is_autoclose)
        end_ByLostConnection();
}

// Unlike a disconnect, an error is not filtered by is_autoclose: it ends the client, also while a
// login is under way.
void TMainForm::Client_SocketError(int) {
    end_ByLostConnection();
}

void TMainForm::end_ByLostConnection() {
    if (m_ended)
        return;
    // Without this flag the close on the next line could report a disconnect and enter here again,
    // since m_ended is set only after the message. The timers stop before the message as well, so
    // the watchdog cannot fire while it is open.
    is_autoclose = true;
    Client_Socket.Close();
    Timer_NMHtBt.stop();
    Timer_NMNetDisct.stop();
    show_Text(LANG_DIC->ERR_CONNECT);
    end_Program();
}

void TMainForm::end_Program() {
    if (m_ended)
        return;
    // Set before OnProgramEnd is called, so that a close started from there does not call it a
    // second time. Is_TerminaForm lets such a close pass without the question.
    m_ended = true;
    Is_TerminaForm = true;
    Timer_NMHtBt.stop();
    Timer_NMNetDisct.stop();
    Timer_SysUdp.stop();
    if (OnProgramEnd)
        OnProgramEnd();
}

void TMainForm::dotrs_Login() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1001, {USER_INFO->user_id, USER_INFO->user_pwd});
}

void TMainForm::dotrs_LogOut() {
    // Closing the window from the login frame comes through here too, when there may be no
    // connection to log out from.
    if (Client_Socket.Active())
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1002);
}

void TMainForm::dotrs_ReqUpdateUserSetInfo(const USER_SETTING& ustinfo) {
    // Each flag travels as the text 1 or 0, and the list below fixes their order; a new flag must
    // not shift the others.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 1811,
        {flag(ustinfo.IS_RCGMINVAT), flag(ustinfo.IS_RCCCHSGMINVAT), flag(ustinfo.IS_RCICHSGMINVAT),
         flag(ustinfo.IS_RCRMINVAT), flag(ustinfo.IS_RCRMINVAT_CCHS),
         flag(ustinfo.IS_RCRMINVAT_ICHS), flag(ustinfo.IS_DRTRDMSG), flag(ustinfo.IS_RCBETMSG)});
}

void TMainForm::dotrs_ReqUserSetInfo() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1810, {USER_INFO->user_id});
}

void TMainForm::dotrs_LoginOk() {
    // Only the answer the login waits for counts.
    if (m_loginStage != LoginStage::Connecting)
        return;
    // Opens the way for dotrs_RecInfoOver, which waits for this stage before it shows the hall.
    m_loginStage = LoginStage::LoggedIn;
    frame_hall->update_MainUser(*USER_INFO);
    dotrs_ReqUserSetInfo();
    dotrs_PreCntSvByUdp();
}

void TMainForm::dotrs_LoginFail() {
    // A refusal that comes after the hall is open must not lock the user out. opt_Login also uses
    // this method, to unlock the inputs when the route is unusable.
    if (m_loginStage == LoginStage::InHall)
        return;
    back_ToLoginInputs();
}

void TMainForm::dotrs_RecInfoOver() {
    // Lists before the accepted login, or after the hall, open nothing.
    if (m_loginStage != LoginStage::LoggedIn)
        return;
    SW_DLG->hide();
    Show_Hall();
}

void TMainForm::Show_LoginFrame() {
    const platform::SecretStore::Lookup remembered = login_Store().lookup();
    // Three cases: no keyring, and the box is switched off; a keyring and the setting on, and the
    // inputs are filled; a keyring and the setting off, and they stay empty.
    if (!remembered.reachable) {
        frame_login->show_NoKeyring();
    } else if (SETTING_DIC->INFO_SYS_AUTOUSPWD) {
        const auto& login = remembered.login;
        // The setting may be on with nothing stored; the inputs are then empty, yet the save box
        // is ticked.
        frame_login->put_Login(login ? login->user : QString(),
                               login ? login->password : QString());
    }
    Panel_FrameAll->hide();
    // Shown last, since the frame chooses its first field while showing and needs to know whether
    // an id was filled in.
    Panel_FrameLogin->show();
}

void TMainForm::Show_Hall() {
    // From this stage on, late login answers, refusals and list ends have no effect.
    m_loginStage = LoginStage::InHall;
    Timer_LoginWait.stop();
    // The first heartbeat goes out at once; the timer would send it only after a full interval.
    dts_SdHeartBeatToServer();
    Timer_NMHtBt.setInterval(m_heartBeatInterval);
    Timer_NMNetDisct.setInterval(m_watchdogInterval);
    Timer_NMHtBt.start();
    Timer_NMNetDisct.start();
    frame_hall->ini_WebBrowserCtrl();
    const int server = SERVLIST_DIC->Server_Index;
    const QString serverName = server >= 0 && server < SERVLIST_DIC->Server_List.size()
                                   ? SERVLIST_DIC->Server_List[server].Server_Name
                                   : QString();
    frame_hall->show_Server(server, serverName);
    const QString title = LANG_DIC->APP_TITLE + QStringLiteral("    [ ") + serverName +
                          QStringLiteral(" ]") + QStringLiteral("  ") + LANG_DIC->CAP_HALLNAME;
    Set_ZQTitle(title);
    setWindowTitle(title);
    Panel_FrameLogin->hide();
    Panel_FrameAll->show();
    frame_hall->ini_UpVidPage(*USER_INFO);
    // Comes at the end, when the hall that carries the line is set up and visible.
    tell_NoAnimationsOnce(*this);
}

void TMainForm::auto_GetUsPwd(QString& usname, QString& uspwd) const {
    // With nothing stored both strings come back empty, so callers need no separate sign for it.
    const auto login = login_Store().load();
    usname = login ? login->user : QString();
    uspwd = login ? login->password : QString();
}

void TMainForm::auto_SaveUsPwd(const QString& usname, const QString& uspwd) {
    login_Store().save({usname, uspwd});
}

void TMainForm::auto_DeleteUsPwd() {
    login_Store().remove();
}

void TMainForm::net_SendMsg(const QByteArray& Buf) {
    Client_Socket.SendBuf(Buf);
}

void TMainForm::show_MsgRecLength(int msghd, int msgsize, int recsize) {
    // Here head 2103 counts as the server's sign of life and restarts the watchdog, while other
    // heads do not. Each head, this one included, goes on to the progress display.
    if (msghd == 2103)
        dts_RecServerHeartBeatInfo();
    show_ListDlgProgress(msghd, msgsize, recsize);
}

void TMainForm::opt_netcommand(TZQGONETSERMessage& msginfo) {
    TZQGONETTransActionRoot::do_ReceiveTrs(m_ctx, msginfo);
}

void TMainForm::net_StreamBroken() {
    // A stream that cannot be framed any more is a lost connection.
    end_ByLostConnection();
}

void TMainForm::dts_SdHeartBeatToServer() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1951, {});
}

void TMainForm::dts_RecServerHeartBeatInfo() {
    // Starts the countdown afresh. While heartbeats come closer together than m_watchdogInterval
    // it does not run out; one longer gap brings Timer_NMNetDisctTimer and the end of the session.
    Timer_NMNetDisct.stop();
    Timer_NMNetDisct.setInterval(m_watchdogInterval);
    Timer_NMNetDisct.start();
}

void TMainForm::dts_SdNMNetDisconnectSelf() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1952, {});
}

void TMainForm::Timer_NMNetDisctTimer() {
    // The timer repeats, so it is stopped before anything else. The notice is sent next because
    // end_ByLostConnection closes the socket it needs.
    Timer_NMNetDisct.stop();
    dts_SdNMNetDisconnectSelf();
    end_ByLostConnection();
}

void TMainForm::dts_AbnormalDisConnect() {
    // Queued, so that the caller finishes its own work before the socket is closed and the message
    // comes up.
    QMetaObject::invokeMethod(
        this, [this] { end_ByLostConnection(); }, Qt::QueuedConnection);
}

void TMainForm::opt_Error(int errorcode) {
    // Negative codes, and further down codes without a row in ErrorTexts, are dropped without a
    // word.
    if (errorcode < 0)
        return;
    const auto isCode = [errorcode](const auto& row) { return row.first == errorcode; };
    const auto known = std::find_if(ErrorTexts.begin(), ErrorTexts.end(), isCode);
    if (known == ErrorTexts.end())
        return;
    if (errorcode == 9001)
        frame_hall->auto_AppGmStop();
    // One box at a time, however often and in however many codes a server
    // reports; a lost connection still ends the stay once the open box closes.
    if (m_errorBoxOpen) {
        // Example: 9002 opens a box and 1000 arrives meanwhile. It is noted here, and when the box
        // closes opt_Error(1000) runs, shows the connection text and closes the window.
        m_endAfterErrorBox = m_endAfterErrorBox || errorcode == 1000;
        return;
    }
    // Set before the box is posted, since more errors can arrive before the posted run begins.
    m_errorBoxOpen = true;
    QString TZQGOLangDic::*text = known->second;
    post_ModalRun([this, errorcode, text] {
        show_Text(LANG_DIC->*text);
        m_errorBoxOpen = false;
        // Closing runs the rooms' own leaving, which the box has waited for.
        if (errorcode == 1000)
            terminate_Form();
        else if (std::exchange(m_endAfterErrorBox, false))
            opt_Error(1000);
    });
}

// Can be asked before FormCreate has made the user info; the answer is then an empty id.
QString TMainForm::get_SelfUserId() const {
    return USER_INFO ? USER_INFO->user_id : QString();
}

// Closing

void TMainForm::closeEvent(QCloseEvent* event) {
    // A room's own question may run an event loop that asks to close again.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    // The order counts: the question comes first unless the form is being terminated, and only
    // after a yes are the rooms closed and the logout sent.
    const bool mayClose = (Is_TerminaForm ||
                           ask_Question(LANG_DIC->APP_TITLE, LANG_DIC->MSG_SUREQUIT) == 1) &&
                          close_AllRoomsAndLogOut();
    // Lowered on both outcomes, so a close that was refused can be tried again later.
    m_closing = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // end_Program may have finished the session already, in which case OnProgramEnd has had its
    // call.
    if (!m_ended) {
        m_ended = true;
        if (OnProgramEnd)
            OnProgramEnd();
    }
}

bool TMainForm::close_AllRoomsAndLogOut() {
    if (!close_AllRoomsQuery())
        return false;
    dotrs_LogOut();
    return true;
}

bool TMainForm::is_GameInPlay() const {
    // Only the Go bean is tested for null; the chess beans are filled at the very start of
    // FormCreate.
    return (m_goBean && m_goBean->is_HaveGmRoomPlaying()) || m_cchsBean->is_HaveGmRoomPlaying() ||
           m_ichsBean->is_HaveGmRoomPlaying();
}

bool TMainForm::close_AllRoomsQuery() {
    // One question covers all running games, and a refusal leaves every room untouched.
    if (is_GameInPlay()) {
        const QString question =
            LANG_DIC->MSG_QTRMINGMING + QStringLiteral("  ") + LANG_DIC->MSG_ACQSURE;
        if (ask_Question(question, question) != 1)
            return false;
    }
    // Each room is asked to leave once, without asking again; a room that
    // stays keeps the window open, so that no logout goes out while a room
    // is still there.
    QList<QPointer<QWidget>> rooms;
    // Guarded pointers, because a room that leaves may delete its page, and other pages with it,
    // while the list is being walked.
    for (QWidget* page : get_RoomPages())
        rooms.append(page);
    for (const QPointer<QWidget>& page : rooms) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page.data());
        if (!room)
            continue;
        try {
            // An exception does not count as having left or stayed; the page count at the end
            // decides.
            room->exit_RoomAsked();
        } catch (const std::exception&) {
        }
    }
    // At this count just the two fixed pages are left, so every room is gone.
    return PageControl_Main->count() <= FirstRoomPage;
}

// UDP channel

void TMainForm::dotrs_PreCntSvByUdp() {
    // The probe repeats at each interval until dotrs_UDPOK stops it, as a single datagram can get
    // lost. The first one goes out after one interval, not at once.
    Timer_SysUdp.start();
    center_Widget(SW_DLG);
    SW_DLG->show();
}

void TMainForm::dotrs_UDPOK() {
    Timer_SysUdp.stop();
}

void TMainForm::Timer_SysUdpTimer() {
    to_SendUdpMsg(Sv_UdpIp, Sv_UdpPort, USER_INFO->user_id.toUtf8());
}

void TMainForm::to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff) {
    to_SendUdpMsg(dstip, dstport, sdbuff, 0, int(sdbuff.size()));
}

void TMainForm::to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff,
                              int bgpos, int sdsize) {
    // The last test subtracts instead of adding bgpos and sdsize, whose sum could overflow. With
    // 10 bytes and bgpos 4 there are 6 left, so an sdsize of 7 is refused and 6 passes. A length
    // of 0 passes too.
    if (bgpos < 0 || sdsize < 0 || bgpos > sdbuff.size() || sdsize > sdbuff.size() - bgpos)
        return;
    if (dstport <= 0 || dstport > 65535)
        return;
    // Takes a numeric address only; a host name is not resolved, gives a null address, and nothing
    // is sent.
    const QHostAddress address(dstip);
    if (address.isNull())
        return;
    UDPSv_Sys->writeDatagram(sdbuff.constData() + bgpos, sdsize, address, quint16(dstport));
}

quint16 TMainForm::get_UdpLocalPort() const {
    return UDPSv_Sys ? UDPSv_Sys->localPort() : 0;
}

void TMainForm::UDPSv_SysRead() {
    // Reads until nothing is pending, because readyRead does not come again for datagrams that
    // were left waiting.
    while (UDPSv_Sys->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = UDPSv_Sys->receiveDatagram(UdpReceiveBuffer);
        QHostAddress sender = datagram.senderAddress();
        bool isV4 = false;
        const quint32 v4 = sender.toIPv4Address(&isV4);
        // An IPv4 sender can be reported in its IPv6 form; it is brought back to plain IPv4 so
        // that it compares equal to the route's address.
        if (isV4)
            sender = QHostAddress(v4);
        UDPSv_SysUDPRead(datagram.data(), sender.toString(), datagram.senderPort());
    }
}

void TMainForm::UDPSv_SysUDPRead(const QByteArray& data, const QString& sender, int senderPort) {
    // Only the relay of the chosen route may feed the voice.
    if (QHostAddress(sender) != QHostAddress(Sv_UdpIp) || senderPort != Sv_UdpPort)
        return;
    if (data.size() < VoiceMinLength)
        return;
    // A lead part replaces one still waiting for its second half, so a lost datagram costs one
    // piece of voice and does not shift the pairs after it.
    if (data.size() == VoiceLeadLength) {
        Rec_Bytes = data;
        return;
    }
    // A second half whose lead never arrived is useless alone and is dropped.
    if (Rec_Bytes.isEmpty())
        return;
    // A lead of 850 bytes followed by 600 gives a piece of 1450. The buffer is emptied before
    // playing, since a box shown by play_Voice lets further datagrams in, and they must find it
    // ready for a new lead.
    Rec_Bytes += data;
    const QByteArray voice = std::exchange(Rec_Bytes, QByteArray());
    if (OnPlayVoice)
        OnPlayVoice(voice);
}

void TMainForm::play_Voice(const QByteArray& voice) {
    // Until a room opens the device, it is tried once: a machine without one
    // says so once and drops the later seconds. Marked before the try, since
    // the failure's box lets more datagrams in.
    if (!ACWave_Out->is_Open()) {
        if (m_voiceOutTried)
            return;
        m_voiceOutTried = true;
        ACWave_Out->Open();
        if (!ACWave_Out->is_Open())
            return;
    }
    // Cleared once the device is open, so that after a later close it gets one fresh try.
    m_voiceOutTried = false;
    ACWave_Out->PlayBack(voice.constData(), int(voice.size()));
}

// A room counts through its type, school or student, or through the fixed number of one of the
// three lesson players. A room that throws when asked is skipped and the search goes on.
bool TMainForm::Is_HaveVoiceRm() const {
    for (QWidget* page : get_RoomPages()) {
        auto* room = dynamic_cast<TZQGoFrameInterface*>(page);
        if (!room)
            continue;
        try {
            const int type = room->get_RoomType();
            const int number = room->get_RoomNum();
            if (type == RoomTypeSchool || type == RoomTypeStudent ||
                number == LocalRoomLessonPlayerGo || number == LocalRoomLessonPlayerCChs ||
                number == LocalRoomLessonPlayerIChs)
                return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}
