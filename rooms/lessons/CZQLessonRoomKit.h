#pragma once

#include "controls/CZQReportListView.h"
#include "protocol/CZQMornaLogicDef.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;
class TMainForm;
class TZQGoUserInfo;
class TZQImgGdiBitBtn;
class TZQRoomUserList;
namespace platform {
class HtmlPane;
}

// What both sides of a lesson room share, for every game: the room's users,
// the teacher's pane and the chat pane, the chat line and the shared
// diagrams. The room frame builds around it and places its widgets; the game
// kind says which levels show and how chat lines are built.
class TZQLessonRoomKit : public QObject {
public:
    // Game kinds as the chat builders number them.
    static constexpr int KindGo = 1;
    static constexpr int KindCChs = 2;
    static constexpr int KindIChs = 3;

    TZQLessonRoomKit(TMainForm& main, QWidget* host, int gamekind);
    ~TZQLessonRoomKit() override;

    // A named picture button of a lesson room with its caption.
    static TZQImgGdiBitBtn* crt_Button(QWidget* host, const char* name, const QString& caption);
    // At least as wide as its caption in the font it draws with.
    static void fit_Caption(TZQImgGdiBitBtn* button);
    // The full-screen and coordinate buttons of a Go board's corners, above its layers.
    static void place_CornerButtons(const QWidget* board, QWidget* fullScreen,
                                    QWidget* showCoordinates);

    int Room_Num = 0;
    // The teacher's id; empty when unknown (an international-chess student's
    // room keeps it while the teacher is away).
    QString USID_RMOWNER;
    // The teacher's own room: he keeps order in it with the room's items,
    // whatever his account, and no manager items show there.
    bool Is_TeacherSide = false;
    // Whose diagrams go to the teacher pane; without it, those of USID_RMOWNER.
    std::function<bool(const QString& posterid)> Is_OwnerPoster;
    bool is_CanChatMsg = true;
    bool is_CanDgmMsg = true;
    bool Told_NoSoundDevice = false;

    TZQReportListView* ListView_RoomUser = nullptr;
    platform::HtmlPane* WB_ChatInfo = nullptr;
    platform::HtmlPane* WB_RmOwnerMsg = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn* Btn_ChatImgs = nullptr;
    TZQImgGdiBitBtn* Btn_PreChatMsg = nullptr;
    TZQmcDgmListMng List_ShowDgm;
    // The panes' menu: font size steps and a clean page, for the pane it opened on.
    QMenu* PopMenu_WBOpe = nullptr;
    bool is_TeacherWeb = false;

    // The room menu, once made: calling a manager, then saving the board's record.
    QMenu* R_UsOptMenu = nullptr;
    QMenu* Menu_CallMng = nullptr;
    QAction* Menu_RmImpolite = nullptr;
    QAction* Menu_SaveSGF = nullptr;
    std::function<void()> OnSaveRecord;

    // A diagram link clicked in either pane, with an id the room knows.
    std::function<void(const QString& scmid)> OnDiagramClick;
    // A text the teacher sent that passed the filter (for a recording).
    std::function<void(const QString& text)> OnOwnChatSent;

    void crt_RoomMenu(QWidget* host);
    // A manager is called by users only; saving is offered while cansave.
    void popup_RoomMenu(QWidget* button, bool cansave);

    // Users. The own record for the own id, else the hall's; null when unknown.
    const TZQGoUserInfo* get_User(const QString& usid) const;
    void add_user(const TZQGoUserInfo* usinfo);
    void update_user(const TZQGoUserInfo* usinfo);
    void del_user(const QString& userid);
    bool has_User(const QString& userid) const;
    // The listed ids in row order.
    QStringList get_UserIds() const;
    // Moves the teacher to the top, the own row right below.
    void set_UserListGMOrder();
    QString get_LevelText(const TZQGoUserInfo& user) const;

    // Panes.
    void ini_ChatPages();
    // Whether the room has the tool bar switch the room tips name; set before the pages.
    bool Has_ToolsSwitch = true;
    void reset_WebFont();
    void add_ChatMsg(const QString& html);
    void add_ChatMsgByOwner(const QString& html);
    // A student's room: the hall's notice of the room, in the teacher pane,
    // now and whenever the pane is cleared.
    void show_RoomNotice();
    void add_SysInfo(const QString& msg);
    // No sound device for the lesson's voice: one line in the chat pane, once.
    void tell_NoSoundDevice();
    // A received chat text or preset message: the teacher's to his pane, the others' to the chat.
    void add_ChatMsgByUsid(const QString& usid, const QString& msg);
    void add_ChatMsgByUsid(const QString& usid, int msgid);
    void set_CanChat(bool canchat);
    void send_ChatMsg(const QString& msgstr);

    // A shared diagram received: its author's name filled in, stored, shown.
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo);
    void show_ScmInfoToWeb(const ZQMornaSmcDgm_Info& dgminfo);

protected:
    // A double click on the chat line sends it, as Enter does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_UserList(QWidget* host);
    void build_Panes(QWidget* host);
    void build_ChatLine(QWidget* host);
    void build_PaneMenu(QWidget* host);
    platform::HtmlPane* get_MenuPane() const;
    void open_UserMenu(const QString& usid);
    void hook_Pane(platform::HtmlPane* pane, bool withUsers);
    void apply_WebFont(platform::HtmlPane* pane);
    void append_To(platform::HtmlPane* pane, const QString& html);
    void Edit_ChatSubmit();

    TMainForm& m_main;
    int m_kind;
    std::unique_ptr<TZQRoomUserList> Users;
    bool is_AddSystpInfo = false;
    // A student's room: each fresh teacher page shows the hall's notice again.
    bool Shows_RoomNotice = false;
    TDHTMLEvent Hook_WBChatInfo;
    TDHTMLEvent Hook_ScmDgmInfoRmOwner;
    TDHTMLEvent Hook_ScmDgmInfo;
};
