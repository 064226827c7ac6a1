/*
 * Keeps the hall's room and user records in list managers and shows them as rows in list views,
 * with lookups by room number or user id. Records come in through roomAll_Add and user_Add and
 * leave through roomAll_Delete and user_Delete; the private add_, update_ and del_ row helpers do
 * the matching work on the views. Auto match starts in auto_AppGmStart, works through the
 * candidates held in AutoApp and ends with auto_AppGmStop. TFrameHallLists supplies the rules for
 * texts, colours and sort order, which depend on the column layout of the view.
 */
#pragma once

#include "client/CFrameHallLists.h"
#include "controls/CZQReportListView.h"
#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoRoomListManager.h"
#include "protocol/CZQGoUserListManager.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class TFrameHallWebPane;
class TZQMainFormFramesInterface;
class TZQGOLangDic;
class TZQGoRecordUpload;
class TZQImgGdiBitBtn;
class TZQTiledBackground;

namespace platform {
class HtmlPane;
}

// The hall page of the main window: the room and user lists with their menus,
// search, auto match, the information pane with the hall chat, the two web
// panes and the upload page. The whole client asks it for user and room records.
class TFrameHall : public QWidget, public TZQGoFrameHallInterface {
public:
    using ListView = TZQReportListView;
    using Item = TZQReportListView::Item;

    // Room lists the room menu can be opened on.
    enum RoomMenuList {
        // Lies outside the menu values, so RmPopMn_Sel can start with no list chosen. RoomMenuAll
        // is set to 1 and the rest count on from it: RoomMenuGo is 2, RoomMenuCChs 3 and
        // RoomMenuIChs 4.
        RoomMenuNone = -1,
        RoomMenuAll = 1,
        RoomMenuGo,
        RoomMenuCChs,
        RoomMenuIChs
    };
    // User list kinds.
    static constexpr int UsersOnline = 1;
    static constexpr int UsersBlocked = 2;
    static constexpr int UsersFriends = 3;
    static constexpr int HallChatRoom = -1;
    static constexpr int RightBaseWidth = 390;

    // The main window is kept as a reference in m_main, which can't be reseated, so that object
    // has to outlive this frame.
    explicit TFrameHall(TZQMainFormFramesInterface& main, QWidget* parent = nullptr);
    // Has to be defined where TZQGoRecordUpload is a complete type, because destroying m_upload
    // deletes an object whose class is just forward declared here.
    ~TFrameHall() override;

    // Pictures of the lists (the main window's icon list) and of the tabs and
    // menus of the hall; until given, rows and tabs show none.
    void set_IconLists(const QList<QPixmap>& icons, const QList<QPixmap>& hallRm);

    // Rooms.
    int roomAll_Add(const TZQGoRoomListManager& roomlist) override;
    // 1 added (the hall keeps the record), 2 an existing room updated from it, -1 nil.
    int roomAll_Add(const TZQGoRoomInfoPtr& roominfo);
    void roomAll_Delete(int roomnum);
    // The plain pointer gives the caller no share in the record, so don't keep it across a change
    // of the registry.
    TZQGoRoomInfo* get_RoomInfo_InAll(int rmid) const;
    QList<TZQGoRoomInfoPtr> get_AllVRRoom(int chesstype) const;
    QColor get_RMALLLI_Color(int subitemindex, const Item* rmlistitem) const;
    QColor get_RMCHESSARE_Color(int subitemindex, const Item* rmlistitem) const;
    void clear_AllList();

    // Users.
    void user_Add(int usertype, const TZQGoUserListManager& userlist) override;
    void user_Add(int usertype, const TZQGoUserInfoPtr& newuser, bool isupnum);
    void user_Delete(int usertype, const QString& userid) override;
    void update_MainUser(const TZQGoUserInfo& mainuser);
    TZQGoUserInfo* get_UserInfo_InAll(const QString& userid) const;
    TZQGoUserInfo* get_UserInfo_InFD(const QString& userid) const;
    TZQGoUserInfo* get_UserInfo_InPS(const QString& userid) const;
    bool user_IsInPS(const QString& userid) const;
    // Goes from a row back to its record. Allow for null when passing the result on;
    // TFrameHallLists::user_CellColor does so and answers grey.
    TZQGoUserInfo* get_LI_UsInfo(const ListView& view, const Item* userlistitem) const;
    QColor get_USALLLI_Color(const ListView& view, int subitemindex, const Item* item) const;
    // The _CCHS and _ICHS forms ask the same for the other two games, since the user record has a
    // separate accept flag per game. TFrameHallLists::is_CanInvated answers false for null, for
    // the own id and for a user who is neither waiting nor watching.
    bool is_CanInvated(const TZQGoUserInfo* usinfo) const;
    bool is_CanInvated_CCHS(const TZQGoUserInfo* usinfo) const;
    bool is_CanInvated_ICHS(const TZQGoUserInfo* usinfo) const;
    bool is_CanInvated(const QString& usid) const;
    bool is_CanInvated_CCHS(const QString& usid) const;
    bool is_CanInvated_ICHS(const QString& usid) const;
    // The forms without an argument test the user whose id is in USID_SHOW, so that field has to
    // be set before asking.
    bool is_CanInvated() const { return is_CanInvated(USID_SHOW); }
    bool is_CanInvated_CCHS() const { return is_CanInvated_CCHS(USID_SHOW); }
    bool is_CanInvated_ICHS() const { return is_CanInvated_ICHS(USID_SHOW); }
    // Ids of the online users of about the own level, in registry order.
    QStringList get_AllSameLevUser(bool caninvate) const;
    // The three lists differ in the game whose level is compared.
    // TFrameHallLists::get_SameLevelUsers accepts a gap of one step at the most: for own level 10,
    // users at 9, 10 and 11 qualify.
    QStringList get_AllSameLevCChsUser(bool caninvate) const;
    QStringList get_AllSameLevIChsUser(bool caninvate) const;

    // Auto match.
    void auto_AppGoGmStart() { auto_AppGmStart(TFrameHallLists::GameGo); }
    void auto_AppCChsGmStart() { auto_AppGmStart(TFrameHallLists::GameCChs); }
    void auto_AppIChsGmStart() { auto_AppGmStart(TFrameHallLists::GameIChs); }
    void auto_AppGmContinue();
    void auto_AppGmStop();
    // Reads the flag that AutoMatch::stop clears, so no separate state has to be kept in step.
    bool is_AutoApping() const { return AutoApp.running; }

    // Frame life and panes.
    void ini_WebBrowserCtrl();
    void reset_WebFont();
    void ini_UpVidPage(const TZQGoUserInfo& user);
    void show_Server(int serverIndex, const QString& serverName);
    // Ends a running upload; closing the main window does it too.
    void cancel_UpLoad();
    bool is_UpLoading() const;
    void add_HallInfo(const QString& infostr, bool wantreturn = true);
    // The line that tells a play request went out to a listed user.
    void add_PlayRequestLine(const QString& userid);
    void clear_HallInfo();
    void to_SendHallChat(const QString& text);

    // Lists.
    TZQGoRoomListManager ListMng_Room_All;
    TZQGoRoomListManager ListMng_Room_VR;
    TZQGoUserListManager ListMng_User_All;
    TZQGoUserListManager ListMng_User_PS;
    TZQGoUserListManager ListMng_User_FD;
    // Progress of the current auto match: candidate ids, position of the next one and the running
    // flag. The ids are a snapshot, which is why AutoMatch::next checks them against the online
    // registry before giving one out.
    TFrameHallLists::AutoMatch AutoApp;
    QString USID_SHOW;
    bool Is_InPage = false;
    bool Is_InWeb = false;
    bool Sort_FQ = true;
    int Comp_Sort = 0;
    int RmPopMn_Sel = RoomMenuNone;
    // Bare row pointers; selected_Room gives access to the room slots by view. A slot that still
    // names a row after its deletion would dangle, so removing a row has to reset the slot.
    Item* Sel_Item_RoomAll = nullptr;
    Item* Sel_Item_RoomGo = nullptr;
    Item* Sel_Item_RoomCChs = nullptr;
    Item* Sel_Item_RoomIChs = nullptr;
    Item* Sel_Item_VRGmRoom = nullptr;
    Item* Sel_Item_UserAll = nullptr;

    // Controls.
    QWidget* Panel_TopBase = nullptr;
    QWidget* Panel_HallBoc = nullptr;
    // The panels' background pictures.
    TZQTiledBackground* Image_TopBase = nullptr;
    TZQTiledBackground* Image_MdToolBase = nullptr;
    TZQTiledBackground* Image_WBSBag = nullptr;
    TZQTiledBackground* Image_RmListBag = nullptr;
    TZQTiledBackground* Image_UsListBag = nullptr;
    TZQTiledBackground* Image_ChtTitleBak = nullptr;
    QLabel* Label_TitleUserPos = nullptr;
    QLabel* Label_ServName = nullptr;
    QComboBox* ComboBox_ServList = nullptr;
    TZQImgGdiBitBtn* Btn_ChangeServer = nullptr;
    TZQImgGdiBitBtn* Btn_HSRightTBar = nullptr;
    TFrameHallWebPane* WBS_TopAdv = nullptr;

    QTabWidget* PgCtrl_Room = nullptr;
    QWidget* TabSht_RmAll = nullptr;
    QWidget* TabSht_RmGo = nullptr;
    QWidget* TabSht_RmCChs = nullptr;
    QWidget* TabSht_RmIChs = nullptr;
    QWidget* TabSht_VRRm = nullptr;
    // Room lists can differ in layout: a game column sits at index 2 and moves the columns after
    // it one to the right. Ask has_GameColumn before using a column number.
    ListView* ListView_RmInfo_All = nullptr;
    ListView* ListView_RmInfo_Go = nullptr;
    ListView* ListView_RmInfo_CChs = nullptr;
    ListView* ListView_RmInfo_IChs = nullptr;
    ListView* ListView_VRRm_ALL = nullptr;
    QMenu* PopMenu_Room = nullptr;
    QAction* MenuRm_Comin = nullptr;

    QWidget* Panel_RTBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QLabel* Label_SrchUserCap = nullptr;
    QLineEdit* Edit_SearchName = nullptr;
    TZQImgGdiBitBtn* Btn_AutoReq = nullptr;
    TZQImgGdiBitBtn* Btn_SearchByUserID = nullptr;
    TZQImgGdiBitBtn* Btn_CreateRoom = nullptr;
    TZQImgGdiBitBtn* Btn_SearchByUserNick = nullptr;
    QMenu* PopMenu_AutpAppGm = nullptr;
    QMenu* PopMenu_CrtRoom = nullptr;

    QTabWidget* PgCtrl_User = nullptr;
    QWidget* TabSht_UserAll = nullptr;
    QWidget* TabSht_UserPsList = nullptr;
    QWidget* TabSht_UserFdList = nullptr;
    ListView* ListView_UsInfo_All = nullptr;
    ListView* ListView_Us_PsList = nullptr;
    ListView* ListView_Us_FdList = nullptr;
    QMenu* PopMenu_User = nullptr;
    QMenu* MenuUs_PlayApply = nullptr;
    QAction* MenuUs_AplyGO = nullptr;
    QAction* MenuUs_AplyCCHS = nullptr;
    QAction* MenuUs_AplyICHS = nullptr;
    QAction* MenuUs_Usinfo = nullptr;
    QAction* MenuUs_UsAddFd = nullptr;
    QAction* MenuUs_UsSetPris = nullptr;
    QAction* MenuUs_SdMsg = nullptr;
    QAction* MenuUs_TrsMoney = nullptr;
    QMenu* MenuUsMNG_FT = nullptr;
    QAction* MenuUsMNG_FBTAllChat = nullptr;
    QAction* MenuUsMNG_FBTPTCom = nullptr;

    QWidget* Panel_ChtTitleBase = nullptr;
    QLabel* Label_ChatMsgTitle = nullptr;
    platform::HtmlPane* WBsw_HallInfo = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn* Btn_ChatImgs = nullptr;
    TZQImgGdiBitBtn* Btn_PreChatMsg = nullptr;

    QTabWidget* PgCtrl_WBBs = nullptr;
    QWidget* TbSht_WBSBoc = nullptr;
    QWidget* TbSht_WBSUpVid = nullptr;
    TFrameHallWebPane* WBS_HallBoc = nullptr;

    // Upload page.
    QRadioButton* RdBtn_GO = nullptr;
    QRadioButton* RdBtn_CC = nullptr;
    QRadioButton* RdBtn_IC = nullptr;
    QComboBox* CBox_GdorGn = nullptr;
    QLineEdit* Edit_VdName = nullptr;
    QLineEdit* Edit_LGSD = nullptr;
    QComboBox* CBox_UsType = nullptr;
    QComboBox* CBox_FileLV = nullptr;
    QComboBox* CBox_FileTP = nullptr;
    QLineEdit* Edit_FileSel = nullptr;
    TZQImgGdiBitBtn* Btn_FileSel = nullptr;
    TZQImgGdiBitBtn* Btn_SureUpLoad = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label_UpDesc = nullptr;
    QLabel* Label_RestShow = nullptr;
    QLabel* Label_SucNum = nullptr;

    // Handlers the controls run; public so the main window and tests can drive them.
    void ListView_RmInfo_DblClick(ListView* view);
    // These are plain methods, not slots: the class has no Q_OBJECT macro, so they can't be
    // connected by name through SLOT().
    void RoomList_ColumnClick(ListView* view, int column);
    void UserList_ColumnClick(ListView* view, int column);
    void UserList_DblClick(ListView* view);
    void open_UserMenu(ListView* view, const QPoint& globalPos);
    void set_UserMenuState();
    void Btn_SearchClick(bool byId);
    void Edit_ChatSend();
    void WBsw_HallInfoUserClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void fit_RightBase();

private:
    // Construction.
    void build_TopBar();
    void build_RoomLists(QWidget* host);
    void build_UserLists(QWidget* host);
    void build_ToolRow(QWidget* host);
    void build_ChatArea(QWidget* host);
    void build_WebPages(QWidget* host);
    void build_UpLoadPage(QWidget* host);
    void build_Menus();
    void ini_HallCtrls();
    void paint_PanelBackgrounds();
    // gameColumn has to agree with what has_GameColumn later says of the same view, because cell
    // texts, colours and sorting count columns from it. The room_bklevel cell, for instance, is
    // column 5 with the game column and 4 without.
    ListView* make_RoomList(QWidget* tab, bool gameColumn, const QString& whiteCaption);
    ListView* make_UserList(QWidget* tab);
    void set_TopBarLayout();

    // Rooms.
    ListView* game_List(int chessType) const;
    bool has_GameColumn(const ListView* view) const;
    // Returns a reference to the pointer slot, not a copy, so the caller can clear or replace the
    // view's selection through it.
    Item*& selected_Room(ListView* view);
    void add_RoomListItem(ListView* view, const TZQGoRoomInfo& room, bool attop);
    void update_RoomListItem(ListView* view, const TZQGoRoomInfo& room);
    void del_RoomListItem(ListView* view, int roomnum);
    Item* get_RoomListItem(ListView* view, int roomnum) const;
    // The flag of the same name in TFrameHallLists::room_KindText matters for a type it doesn't
    // know: an updated row gets ROOM_CLASS, a new one ROOM_GAME.
    void set_RoomCells(ListView* view, Item* row, const TZQGoRoomInfo& room, bool updated);
    void update_GameTabCaption(ListView* view);
    void add_RoomRows(const TZQGoRoomInfo& room);
    void delete_RoomRows(const TZQGoRoomInfo& room);
    void MenuRm_CominClick();

    // Users.
    TZQGoUserListManager& registry_Of(int usertype);
    ListView* view_Of(int usertype) const;
    // Finds the registry from the view instead of the kind. It returns a pointer where the other
    // overload returns a reference, which leaves room for a view without a registry.
    const TZQGoUserListManager* registry_Of(const ListView& view) const;
    void add_UserListItem(ListView* view, const TZQGoUserInfo& user, bool attop);
    void update_UserListItem(ListView* view, const TZQGoUserInfo& user);
    void del_UserListItem(ListView* view, const QString& userid);
    Item* get_UserListItem(ListView* view, const QString& userid) const;
    void set_UserCells(ListView* view, Item* row, const TZQGoUserInfo& user);
    void update_UserCountCaption(ListView* view);
    void copy_IntoLists(const TZQGoUserInfo& user);
    // game is one of the TFrameHallLists game constants. AutoMatch::next gives an empty id once
    // the candidates run out, so test for that before send_PlayRequest.
    void auto_AppGmStart(int game);
    void auto_AppGmFail();
    void send_PlayRequest(int game, const QString& userid);
    void MenuUs_FriendOrBlock(int usertype);

    // Panes, chat and upload.
    void WBsw_HallInfoDocumentComplete();
    void WBsw_HallInfoDgmClick();
    // Qt runs this for objects on which the frame is installed as event filter, before the object
    // itself sees the event. Returning true ends the event there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void click_PaneElement(const char* id);
    void set_UpLevStrs(int game);
    void Btn_FileSelClick();
    void to_UpLoadFile();
    void end_UpLoad();
    void Btn_CreateRoomClick();
    void to_CrtNewRoom(int game);

    // Requests: send_Trs sends a transaction in its parameter order; the
    // others hand over to the main window.
    void send_Trs(int trsid, const QStringList& params);
    void dotrs_AppComInRoom(int roomid);
    void dotrs_SendChatTxtMsg(int rmid, const QString& msg);
    void dotrs_ReqUserInfo(const QString& usid, bool isusid);

    const TZQGOLangDic& dic() const;
    int upload_Game() const;

    TZQMainFormFramesInterface& m_main;
    QList<QPixmap> m_icons;
    QList<QPixmap> m_hallRm;
    TDHTMLEvent Hook_WBHallInfo;
    TDHTMLEvent Hook_WBScmDgmInfo;
    std::unique_ptr<TZQGoRecordUpload> m_upload;
    // Counted in 64 bits, so values above 2147483647 fit. QProgressBar takes int values, so such
    // counts have to be scaled before they reach it.
    qint64 upmaxsz = 0;
    qint64 upnowsz = 0;
    bool m_panesLoaded = false;
};
