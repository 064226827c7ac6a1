/*
 * Builds the hall page, with room lists and chat on the left and user lists, search row and web
 * pages on the right, and turns clicks and typed text into requests. The constructor creates the
 * widgets first, then the menus, and applies pictures, fonts, captions and skins last, since those
 * steps use the finished pointers. Chat, room entry and user information go out through the main
 * window, and chess play requests through the game beans. A click on a name in the information
 * pane stores the user id in USID_SHOW, which the user menu's entries read when triggered. Loading
 * the information page drops its state, so font and click handlers are set again after each load.
 */
#include "client/CFrameHall.h"

#include "client/CFrameHallWebPane.h"
#include "client/CZQGoRecordUpload.h"
#include "client/CZQMainFormFramesInterface.h"
#include "client/CZQRoomChatPane.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "protocol/actions/CZQIChsTrsBean.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Pictures of the button-icon and direction lists.
constexpr int HallFacesIcon = 2;
// Indexes DirectBtnList, while HallFacesIcon indexes BtnIconList.
constexpr int HallChangeServerIcon = 6;
// What the search field shows of a typed id at least.
constexpr int SearchNameDigits = 12;

// Plain text format shows server names and captions literally, even when they contain markup
// characters.
QLabel* make_Label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The minimum of 64 x 24 is a starting value: Btn_ChatImgs lowers its width afterwards, and
// ini_HallCtrls raises it for long captions.
TZQImgGdiBitBtn* make_Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = named(new TZQImgGdiBitBtn(parent), name);
    button->set_Caption(caption);
    button->setMinimumSize(64, 24);
    return button;
}

QWidget* make_Panel(QWidget* parent, const char* name) {
    auto* panel = named(new QWidget(parent), name);
    return panel;
}

// Replaces the text colour in a copy of the widget's palette, leaving its other colours alone.
void set_TextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

const QColor Maroon(128, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor SkyBlue(166, 202, 240);
const QString HallFailColor = QStringLiteral("#490101");

} // namespace

// The main window must have its dictionaries, own user record, fonts and resources ready before it
// creates the hall, because they are dereferenced here without a test.
TFrameHall::TFrameHall(TZQMainFormFramesInterface& main, QWidget* parent)
    : QWidget(parent), m_main(main) {
    setObjectName(QStringLiteral("frame_hall"));
    // Chess level texts take their rank words from the dictionary.
    TZQGoUserInfo::set_ChessRankWords(dic().USER_CCHSLV_K, dic().USER_CCHSLV_D, dic().USER_ICHSLV_K,
                                      dic().USER_ICHSLV_D);
    RmPopMn_Sel = RoomMenuNone;
    Sort_FQ = true;
    Comp_Sort = 0;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    build_TopBar();
    layout->addWidget(Panel_TopBase);

    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(body);
    // The build calls append to the layout of the host they are given, so the layout has to be
    // installed on it first. The order of the calls is the order from top to bottom.
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    build_RoomLists(left);
    build_ChatArea(left);
    auto* right = make_Panel(body, "Panel_RightBase");
    Panel_RightBase = right;
    // A starting width; fit_RightBase sets it anew on resize.
    right->setFixedWidth(RightBaseWidth);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    build_UserLists(right);
    build_ToolRow(right);
    build_WebPages(right);
    columns->addWidget(left, 1);
    columns->addWidget(right);
    layout->addWidget(body, 1);

    // Has to come before set_IconLists, which puts the game pictures on the actions of three of
    // these menus.
    build_Menus();
    // Items go in by the order of Server_List, so a combo box index is also a server index. The
    // change handler is connected after the filling, which keeps it from running for these items.
    for (const TZQGoServerInfo& server : m_main.SERVLIST_DIC->Server_List)
        ComboBox_ServList->addItem(server.Server_Name);
    if (ComboBox_ServList->count() > 0)
        ComboBox_ServList->setCurrentIndex(0);
    // The button is enabled while the selected server differs from the current one, so choosing
    // the current server again disables it.
    connect(ComboBox_ServList, &QComboBox::currentIndexChanged, this, [this](int index) {
        Btn_ChangeServer->setEnabled(index != m_main.SERVLIST_DIC->Server_Index);
    });

    // Reaches into the room lists, user lists, tabs and menus, so it follows the build steps.
    set_IconLists(m_main.IMGLIST_ICONS, m_main.ImageList_HallRm);
    // The own user is the first row of the online list from the start.
    add_UserListItem(ListView_UsInfo_All, *m_main.USER_INFO, false);
    Is_InPage = false;
    Is_InWeb = false;
    // Fonts, captions and skins go on last because this call touches widgets from the top bar,
    // both columns and the upload page.
    ini_HallCtrls();
    // A closed main window is hidden; an upload then running is cancelled.
    m_main.main_Widget().installEventFilter(this);
}

// Runs while the list views still exist; as children they are deleted later by the QWidget base.
TFrameHall::~TFrameHall() {
    clear_AllList();
}

const TZQGOLangDic& TFrameHall::dic() const {
    return *m_main.LANG_DIC;
}

// Construction

void TFrameHall::build_TopBar() {
    Panel_TopBase = make_Panel(this, "Panel_TopBase");
    // A child widget does not paint its palette's window colour by itself, so the blue set below
    // needs this flag.
    Panel_TopBase->setAutoFillBackground(true);
    QPalette palette = Panel_TopBase->palette();
    palette.setColor(QPalette::Window, SkyBlue);
    Panel_TopBase->setPalette(palette);
    auto* bar = new QHBoxLayout(Panel_TopBase);
    bar->setContentsMargins(5, 2, 4, 2);
    bar->setSpacing(6);
    Label_TitleUserPos = make_Label(Panel_TopBase, "Label_TitleUserPos");
    Label_ServName = make_Label(Panel_TopBase, "Label_ServName");
    set_TextColor(Label_ServName, Maroon);
    auto* servBase = make_Panel(Panel_TopBase, "Panel_ChangeServBase");
    auto* servLayout = new QHBoxLayout(servBase);
    servLayout->setContentsMargins(0, 0, 0, 0);
    ComboBox_ServList = named(new QComboBox(servBase), "ComboBox_ServList");
    servLayout->addWidget(ComboBox_ServList);
    // Created without a caption; ini_HallCtrls gives it a hint, a skin and the arrow picture. It
    // stays disabled until another server is selected.
    Btn_ChangeServer = make_Button(Panel_TopBase, "Btn_ChangeServer", QString());
    Btn_ChangeServer->setEnabled(false);
    auto* adv = make_Panel(Panel_TopBase, "Panel_TopAdv");
    auto* advLayout = new QHBoxLayout(adv);
    advLayout->setContentsMargins(0, 0, 0, 0);
    WBS_TopAdv = named(new TFrameHallWebPane(adv), "WBS_TopAdv");
    // A link in the advertisement is handed to the main window to open.
    WBS_TopAdv->OnOpenLink = [this](const QUrl& link) { m_main.open_WebLink(link.toString()); };
    WBS_TopAdv->setFixedHeight(26);
    WBS_TopAdv->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Btn_HSRightTBar = make_Button(adv, "Btn_HSRightTBar", QString());
    advLayout->addWidget(WBS_TopAdv, 1);
    advLayout->addWidget(Btn_HSRightTBar);
    bar->addWidget(Label_TitleUserPos);
    bar->addWidget(Label_ServName);
    bar->addWidget(servBase);
    bar->addWidget(Btn_ChangeServer);
    // The advertisement has the stretch and takes the width the other controls leave.
    bar->addWidget(adv, 1);
    Btn_HSRightTBar->OnClick = [this](TZQImgGdiBitBtn*) {
        QWidget* tools = m_main.Panel_RightTools;
        // Asks whether the tools would show if their parent did. Plain isVisible would report
        // false while the main window is hidden, and the toggle would then go the wrong way.
        const bool show = !tools->isVisibleTo(tools->parentWidget());
        tools->setVisible(show);
        // The caption names what the next click does, so it is the opposite of the state just set.
        Btn_HSRightTBar->set_Caption(show ? dic().CAP_HIDERIGHTTOOLBAR
                                          : dic().CAP_SHOWRIGHTTOOLBAR);
        // The main window lays its panels out again for the new width.
        const QSize size = m_main.main_Widget().size();
        // Resizing to the same size would cause no resize event, so one is sent by hand with equal
        // old and new sizes. sendEvent delivers it before returning, which is why a local object
        // is enough.
        QResizeEvent relayout(size, size);
        QCoreApplication::sendEvent(&m_main.main_Widget(), &relayout);
    };
}

// The host must already have a QVBoxLayout, since the end of this method casts to that type
// without a check.
void TFrameHall::build_ChatArea(QWidget* host) {
    auto* titleBase = make_Panel(host, "Panel_ChtTitleBase");
    Panel_ChtTitleBase = titleBase;
    auto* titleLayout = new QHBoxLayout(titleBase);
    titleLayout->setContentsMargins(2, 0, 2, 0);
    Label_ChatMsgTitle = make_Label(titleBase, "Label_ChatMsgTitle");
    set_TextColor(Label_ChatMsgTitle, Yellow);
    titleLayout->addWidget(Label_ChatMsgTitle);
    WBsw_HallInfo = named(new platform::HtmlPane(host), "WBsw_HallInfo");
    // Qt delivers mouse events to the viewport of a scroll area and key events to the area itself,
    // so both are watched.
    WBsw_HallInfo->installEventFilter(this);
    WBsw_HallInfo->viewport()->installEventFilter(this);
    // The pane's own context menu is off; eventFilter opens PopMenu_WBOpe on a right press.
    WBsw_HallInfo->setContextMenuPolicy(Qt::NoContextMenu);
    // The check accepts a non-empty value for hd_pmt, the element that WBsw_HallInfoUserClick
    // reads as the user id.
    WBsw_HallInfo->setValueCheck(QStringLiteral("hd_pmt"),
                                 [](const QString& id) { return !id.isEmpty(); });

    auto* chatEdit = make_Panel(host, "Panel_ChatEdit");
    auto* chatLayout = new QHBoxLayout(chatEdit);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    Edit_Chat = named(new QLineEdit(chatEdit), "Edit_Chat");
    Edit_Chat->installEventFilter(this);
    Btn_ChatImgs = make_Button(chatEdit, "Btn_ChatImgs", QString());
    // Holds a picture and no caption, so it may be narrower than the 64 of make_Button.
    Btn_ChatImgs->setMinimumWidth(28);
    Btn_PreChatMsg = make_Button(chatEdit, "Btn_PreChatMsg", QString());
    chatLayout->addWidget(Edit_Chat, 1);
    chatLayout->addWidget(Btn_ChatImgs);
    chatLayout->addWidget(Btn_PreChatMsg);
    // Enter sends the text, and so does a double click in the field, through eventFilter.
    connect(Edit_Chat, &QLineEdit::returnPressed, this, [this] { Edit_ChatSend(); });
    Btn_ChatImgs->OnClick = [this](TZQImgGdiBitBtn*) { m_main.add_FaceToChat(Edit_Chat); };
    Btn_PreChatMsg->OnClick = [this](TZQImgGdiBitBtn*) {
        // The phrase menu belongs to the main window, so it is told first that a chosen phrase is
        // meant for the hall.
        m_main.preMsg_SetRmNum(HallChatRoom);
        if (m_main.PMnu_PreChatMsg)
            m_main.PMnu_PreChatMsg->popup(QCursor::pos());
    };

    auto* layout = static_cast<QVBoxLayout*>(host->layout());
    layout->addWidget(titleBase);
    // The pane has the stretch; the title above and the input row below keep their natural height.
    layout->addWidget(WBsw_HallInfo, 2);
    layout->addWidget(chatEdit);
}

void TFrameHall::build_ToolRow(QWidget* host) {
    Panel_RTBase = make_Panel(host, "Panel_RTBase");
    auto* rows = new QVBoxLayout(Panel_RTBase);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* first = new QHBoxLayout();
    auto* second = new TZQFlowLayout();
    Label_SrchUserCap = make_Label(Panel_RTBase, "Label_SrchUserCap");
    set_TextColor(Label_SrchUserCap, Yellow);
    Edit_SearchName = named(new QLineEdit(Panel_RTBase), "Edit_SearchName");
    // The limit counts characters and applies to ids and nicknames alike, as both searches share
    // the field.
    Edit_SearchName->setMaxLength(64);
    Btn_SearchByUserID = make_Button(Panel_RTBase, "Btn_SearchByUserID", QString());
    Btn_SearchByUserNick = make_Button(Panel_RTBase, "Btn_SearchByUserNick", QString());
    Btn_AutoReq = make_Button(Panel_RTBase, "Btn_AutoReq", QString());
    Btn_CreateRoom = make_Button(Panel_RTBase, "Btn_CreateRoom", QString());
    // The field has its line to itself; the buttons go on in a second line
    // where the column is too narrow for them in one.
    first->addWidget(Label_SrchUserCap);
    first->addWidget(Edit_SearchName, 1);
    second->addWidget(Btn_SearchByUserID);
    second->addWidget(Btn_SearchByUserNick);
    second->addWidget(Btn_AutoReq);
    second->addWidget(Btn_CreateRoom);
    rows->addLayout(first);
    rows->addLayout(second);
    static_cast<QVBoxLayout*>(host->layout())->addWidget(Panel_RTBase);

    // The argument tells how the typed text is read: true as a user id, false as a nickname.
    Btn_SearchByUserID->OnClick = [this](TZQImgGdiBitBtn*) { Btn_SearchClick(true); };
    Btn_SearchByUserNick->OnClick = [this](TZQImgGdiBitBtn*) { Btn_SearchClick(false); };
    Btn_AutoReq->OnClick = [this](TZQImgGdiBitBtn*) {
        // Opens the menu at the button's lower left corner: with a button 24 high it starts 24
        // pixels below the button's top.
        PopMenu_AutpAppGm->popup(Btn_AutoReq->mapToGlobal(QPoint(0, Btn_AutoReq->height())));
    };
    Btn_CreateRoom->OnClick = [this](TZQImgGdiBitBtn*) { Btn_CreateRoomClick(); };
}

void TFrameHall::build_WebPages(QWidget* host) {
    auto* base = make_Panel(host, "Panel_HallBoc");
    Panel_HallBoc = base;
    auto* layout = new QVBoxLayout(base);
    layout->setContentsMargins(0, 0, 0, 0);
    PgCtrl_WBBs = named(new QTabWidget(base), "PgCtrl_WBBs");
    TbSht_WBSBoc = make_Panel(PgCtrl_WBBs, "TbSht_WBSBoc");
    auto* bocLayout = new QVBoxLayout(TbSht_WBSBoc);
    bocLayout->setContentsMargins(0, 0, 0, 0);
    WBS_HallBoc = named(new TFrameHallWebPane(TbSht_WBSBoc), "WBS_HallBoc");
    // Links in the notice page take the same way as those in the advertisement: the main window
    // opens them.
    WBS_HallBoc->OnOpenLink = [this](const QUrl& link) { m_main.open_WebLink(link.toString()); };
    bocLayout->addWidget(WBS_HallBoc);
    TbSht_WBSUpVid = make_Panel(PgCtrl_WBBs, "TbSht_WBSUpVid");
    build_UpLoadPage(TbSht_WBSUpVid);
    // The tab order matters, because positions 0 and 1 are used as fixed numbers here and in
    // ini_HallCtrls, where the tab texts are set.
    PgCtrl_WBBs->addTab(TbSht_WBSBoc, QString());
    PgCtrl_WBBs->addTab(TbSht_WBSUpVid, QString());
    // The upload tab shows only for users allowed to upload.
    PgCtrl_WBBs->setTabVisible(1, false);
    layout->addWidget(PgCtrl_WBBs);
    // The web pages take the height left over below the search row.
    static_cast<QVBoxLayout*>(host->layout())->addWidget(base, 1);
}

void TFrameHall::build_Menus() {
    PopMenu_Room = named(new QMenu(this), "PopMenu_Room");
    MenuRm_Comin = PopMenu_Room->addAction(dic().MENU_CMINROOM);
    // Shown with their captions; they have no action.
    PopMenu_Room->addAction(dic().MENU_RMUSINFO);
    PopMenu_Room->addAction(dic().MENU_RMCTOBRM);
    connect(MenuRm_Comin, &QAction::triggered, this, [this] { MenuRm_CominClick(); });

    // The three games stand in the same order in this menu, in PopMenu_CrtRoom and in the
    // play-request submenu. set_IconLists assigns pictures by position, so an entry put in front
    // would shift them.
    PopMenu_AutpAppGm = named(new QMenu(this), "PopMenu_AutpAppGm");
    connect(PopMenu_AutpAppGm->addAction(dic().CAP_CPGO), &QAction::triggered, this,
            [this] { auto_AppGoGmStart(); });
    connect(PopMenu_AutpAppGm->addAction(dic().CAP_CPCCHS), &QAction::triggered, this,
            [this] { auto_AppCChsGmStart(); });
    connect(PopMenu_AutpAppGm->addAction(dic().CAP_CPICHS), &QAction::triggered, this,
            [this] { auto_AppIChsGmStart(); });

    PopMenu_CrtRoom = named(new QMenu(this), "PopMenu_CrtRoom");
    // The position in this array is the game number passed to to_CrtNewRoom, so reordering the
    // captions would create rooms of the wrong game. The lambda takes the number by value because
    // the loop variable is gone by the time of the click.
    const QString games[] = {dic().CAP_CPGO, dic().CAP_CPCCHS, dic().CAP_CPICHS};
    for (int game = 0; game < 3; ++game)
        connect(PopMenu_CrtRoom->addAction(games[game]), &QAction::triggered, this,
                [this, game] { to_CrtNewRoom(game); });

    // The handlers read USID_SHOW when an entry is triggered, not when the menu is built. Code
    // that opens this menu has to set USID_SHOW first.
    PopMenu_User = named(new QMenu(this), "PopMenu_User");
    MenuUs_PlayApply = PopMenu_User->addMenu(dic().MENU_PLAYAPPLY);
    MenuUs_AplyGO = MenuUs_PlayApply->addAction(dic().CAP_CPGO);
    MenuUs_AplyCCHS = MenuUs_PlayApply->addAction(dic().CAP_CPCCHS);
    MenuUs_AplyICHS = MenuUs_PlayApply->addAction(dic().CAP_CPICHS);
    MenuUs_Usinfo = PopMenu_User->addAction(dic().MENU_USINFO);
    MenuUs_UsAddFd = PopMenu_User->addAction(dic().MENU_ADDFD);
    MenuUs_UsSetPris = PopMenu_User->addAction(dic().MENU_ADDPRS);
    MenuUs_SdMsg = PopMenu_User->addAction(dic().MENU_ZQDMSG);
    MenuUs_TrsMoney = PopMenu_User->addAction(dic().MENU_TRSMNY);
    MenuUsMNG_FT = PopMenu_User->addMenu(dic().MENU_MNGOPCP);
    MenuUsMNG_FBTAllChat = MenuUsMNG_FT->addAction(dic().MENU_FBTMSGALL);
    MenuUsMNG_FBTPTCom = MenuUsMNG_FT->addAction(dic().MENU_TICKOFFPTFM);
    connect(MenuUs_AplyGO, &QAction::triggered, this,
            [this] { send_PlayRequest(TFrameHallLists::GameGo, USID_SHOW); });
    connect(MenuUs_AplyCCHS, &QAction::triggered, this,
            [this] { send_PlayRequest(TFrameHallLists::GameCChs, USID_SHOW); });
    connect(MenuUs_AplyICHS, &QAction::triggered, this,
            [this] { send_PlayRequest(TFrameHallLists::GameIChs, USID_SHOW); });
    // The second argument marks the text as a user id, not a nickname.
    connect(MenuUs_Usinfo, &QAction::triggered, this,
            [this] { dotrs_ReqUserInfo(USID_SHOW, true); });
    // Friends and blocked users share one handler; the constant selects the list it works on.
    connect(MenuUs_UsAddFd, &QAction::triggered, this,
            [this] { MenuUs_FriendOrBlock(UsersFriends); });
    connect(MenuUs_UsSetPris, &QAction::triggered, this,
            [this] { MenuUs_FriendOrBlock(UsersBlocked); });
    connect(MenuUs_SdMsg, &QAction::triggered, this,
            [this] { m_main.dotrs_ShowReqSdMsgDlg(USID_SHOW); });
    connect(MenuUs_TrsMoney, &QAction::triggered, this,
            [this] { m_main.dotrs_ReqAppTrsVirMoney(USID_SHOW); });
    connect(MenuUsMNG_FBTAllChat, &QAction::triggered, this,
            [this] { m_main.dotrs_UserReqForbidMsgPtFormByMng(USID_SHOW); });
    connect(MenuUsMNG_FBTPTCom, &QAction::triggered, this,
            [this] { m_main.dotrs_UserReqTickOffPtFormByMng(USID_SHOW); });

    // The font size entries work by clicking named elements inside the page, so the page does the
    // change. Clearing is done from here by loading a new page.
    PopMenu_WBOpe = named(new QMenu(this), "PopMenu_WBOpe");
    connect(PopMenu_WBOpe->addAction(dic().MENU_INCFTSIZE), &QAction::triggered, this,
            [this] { click_PaneElement("inc_ftsize"); });
    connect(PopMenu_WBOpe->addAction(dic().MENU_DECFTSIZE), &QAction::triggered, this,
            [this] { click_PaneElement("dec_ftsize"); });
    connect(PopMenu_WBOpe->addAction(dic().MENU_DFTFTSIZE), &QAction::triggered, this,
            [this] { click_PaneElement("dft_ftsize"); });
    connect(PopMenu_WBOpe->addAction(dic().MENU_CLRWBINFO), &QAction::triggered, this,
            [this] { clear_HallInfo(); });
}

// Fonts come first, then captions, then widths and skins. The order counts, because the width of
// the search field and of the buttons is measured from what was set before.
void TFrameHall::ini_HallCtrls() {
    const TZQGOLangDic& d = dic();
    const QFont& norm = *m_main.SFT_NORM;
    const QFont& big = *m_main.SFT_BIG;
    // The list type is spelled out because the pointers have different widget classes and no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             PgCtrl_Room, PgCtrl_User, PgCtrl_WBBs, Label_TitleUserPos, Label_ServName,
             ComboBox_ServList, Edit_Chat, Label_SrchUserCap, Label_UpDesc})
        w->setFont(norm);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit_SearchName, Label_RestShow, Label_SucNum})
        w->setFont(big);
    // Room for an id of a dozen digits in the field's font.
    const QFontMetrics search(Edit_SearchName->font());
    // The font height is added as a margin. With zeros 8 pixels wide and a font height of 18 the
    // minimum is 12 * 8 + 18 = 114.
    Edit_SearchName->setMinimumWidth(search.horizontalAdvance(QString(SearchNameDigits, QLatin1Char('0'))) +
                                     search.height());
    Label_ChatMsgTitle->setFont(*m_main.SFT_XBIG);

    Label_TitleUserPos->setText(d.CAP_USERPOSITION + QStringLiteral(" :"));
    Btn_ChangeServer->set_Hint(d.HINT_GOJUMP);
    Label_SrchUserCap->setText(d.CAP_SEARCHBYNAME + QStringLiteral(" :"));
    Edit_SearchName->clear();
    // The captions have to be set before the width loop below, which measures them in the big font
    // and adds 28. A caption of 90 pixels gives a minimum of 118, while one of 20 gives 48 and the
    // button keeps its 64.
    Btn_AutoReq->set_Caption(d.CAP_AUTOAPPLYGO);
    Btn_SearchByUserID->set_Caption(d.CAP_USERID);
    Btn_CreateRoom->set_Caption(d.CAP_CREATEROOM);
    Btn_SearchByUserNick->set_Caption(d.CAP_USNICK);
    Label_ChatMsgTitle->setText(QStringLiteral(" ") + d.CAP_HALLCHATMSGWINDOW);
    Btn_PreChatMsg->set_Caption(d.PRECHAT_TITLE);
    Btn_HSRightTBar->set_Caption(d.CAP_HIDERIGHTTOOLBAR);
    PgCtrl_WBBs->setTabText(0, d.CAP_BOTTOALL);
    PgCtrl_WBBs->setTabText(1, d.CAP_UPLDVID);
    // The two tab texts get different colours, blue for the notices and maroon for the upload
    // page.
    PgCtrl_WBBs->tabBar()->setTabTextColor(0, QColor(0, 0, 255));
    PgCtrl_WBBs->tabBar()->setTabTextColor(1, Maroon);

    // Picture buttons are as wide as their captions.
    for (TZQImgGdiBitBtn* button : {Btn_AutoReq, Btn_CreateRoom, Btn_SearchByUserID,
                                    Btn_SearchByUserNick, Btn_PreChatMsg, Btn_HSRightTBar})
        button->setMinimumWidth(
            qMax(button->minimumWidth(),
                 QFontMetrics(big).horizontalAdvance(button->get_Caption()) + 28));

    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_AutoReq, big, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_CreateRoom, big, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_ChangeServer, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_SearchByUserID, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_SearchByUserNick, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_PreChatMsg, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_HSRightTBar, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_ChatImgs, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_FileSel, norm, false, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_SureUpLoad, norm, false, res);
    // The rooms' faces picture, and the jump arrow that the button's hint names.
    TZQGoDrawUtil::set_BtnIcon(Btn_ChatImgs, res.BtnIconList, res.BtnIconAList, HallFacesIcon);
    TZQGoDrawUtil::set_BtnIcon(Btn_ChangeServer, res.DirectBtnList, res.DirectBtnAList,
                               HallChangeServerIcon);
    paint_PanelBackgrounds();
}

// Puts the background pictures on the panels and keeps the returned images in members. The numbers
// are positions in bak_bmpList.
void TFrameHall::paint_PanelBackgrounds() {
    const QList<QImage>& pictures = m_main.RES_MIX->bak_bmpList;
    // The top bar is laid out last with picture 9, so that is what it shows.
    Image_TopBase = TZQGoDrawUtil::set_PanelBakImg(Panel_TopBase, pictures, 9);
    Image_MdToolBase = TZQGoDrawUtil::set_PanelBakImg(Panel_RTBase, pictures, 5);
    Image_WBSBag = TZQGoDrawUtil::set_PanelBakImg(Panel_HallBoc, pictures, 7);
    // Picture 3 serves the room tabs, the user tabs and the chat title, so exchanging it in the
    // list changes three places.
    Image_RmListBag = TZQGoDrawUtil::set_PanelBakImg(PgCtrl_Room, pictures, 3);
    Image_UsListBag = TZQGoDrawUtil::set_PanelBakImg(PgCtrl_User, pictures, 3);
    Image_ChtTitleBak = TZQGoDrawUtil::set_PanelBakImg(Panel_ChtTitleBase, pictures, 3);
}

// Keeps both lists in members and hands the pictures to the views, tabs and menus. Copying a QList
// shares its data, so this is cheap.
void TFrameHall::set_IconLists(const QList<QPixmap>& icons, const QList<QPixmap>& hallRm) {
    m_icons = icons;
    m_hallRm = hallRm;
    for (ListView* view :
         {ListView_RmInfo_All, ListView_RmInfo_Go, ListView_RmInfo_CChs, ListView_RmInfo_IChs,
          ListView_VRRm_ALL, ListView_UsInfo_All, ListView_Us_PsList, ListView_Us_FdList})
        view->set_SmallImages(icons);
    // An index outside the list gives an empty icon instead of a failed access. This covers the -1
    // of the first tab and a picture list that is too short: with three pictures, index 4 gives no
    // icon.
    const auto picture = [&](int index) {
        return index >= 0 && index < hallRm.size() ? QIcon(hallRm[index]) : QIcon();
    };
    // Tab pictures: none for all rooms, then the three games and relayed games.
    const int roomTabs[] = {-1, 0, 1, 2, 4};
    // The loop runs over the tabs, while roomTabs has five entries, so a sixth tab needs a further
    // entry there.
    for (int tab = 0; tab < PgCtrl_Room->count(); ++tab)
        PgCtrl_Room->setTabIcon(tab, picture(roomTabs[tab]));
    const QList<QMenu*> gameMenus{MenuUs_PlayApply, PopMenu_AutpAppGm, PopMenu_CrtRoom};
    for (QMenu* menu : gameMenus) {
        const QList<QAction*> actions = menu->actions();
        // Stops after three actions, as these are the game entries; a shorter menu ends the loop
        // earlier.
        for (int game = 0; game < actions.size() && game < 3; ++game)
            actions[game]->setIcon(picture(game));
    }
}

void TFrameHall::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The column width is settled before the top bar is dealt with, and both follow the base
    // handling of the event.
    fit_RightBase();
    set_TopBarLayout();
}

// The user column gives way in a narrow window, down to what its controls
// need, so that the room lists keep their states in sight.
void TFrameHall::fit_RightBase() {
    // The smallest width at which the controls in the column still fit, as reported by its layout.
    const int need = Panel_RightBase->layout()->minimumSize().width();
    // Three tenths of the hall, capped at RightBaseWidth: a hall 1000 wide asks for 300. The outer
    // max comes last, so the need of the controls wins even over the cap.
    Panel_RightBase->setFixedWidth(std::max(need, std::min(width() * 3 / 10, RightBaseWidth)));
}

// Does nothing until ini_WebBrowserCtrl has set m_panesLoaded. While the window is being dragged,
// resizes that arrive during a load are skipped, so requests do not pile up.
void TFrameHall::set_TopBarLayout() {
    // The advertisement follows the width of its panel once the hall shows.
    if (m_panesLoaded && !WBS_TopAdv->is_Loading())
        WBS_TopAdv->load_Url(dic().NTURL_WBADV);
}

void TFrameHall::show_Server(int serverIndex, const QString& serverName) {
    Label_ServName->setText(serverName);
    // An index outside the list leaves the selection as it was, although the name in the label is
    // already the new one.
    if (serverIndex >= 0 && serverIndex < ComboBox_ServList->count())
        ComboBox_ServList->setCurrentIndex(serverIndex);
    // Comes after the selection, because setCurrentIndex can run the change handler, which may
    // enable the button.
    Btn_ChangeServer->setEnabled(false);
}

// Information pane

void TFrameHall::ini_WebBrowserCtrl() {
    // The information page is loaded anew on each call, whereas the notice and advertisement pages
    // are loaded on the first call and guarded by m_panesLoaded after that.
    WBsw_HallInfo->loadPage(TZQGoUtils::get_HtmlPageString());
    WBsw_HallInfoDocumentComplete();
    if (!m_panesLoaded) {
        m_panesLoaded = true;
        WBS_HallBoc->load_Url(dic().NTURL_WBBOC);
        WBS_TopAdv->load_Url(dic().NTURL_WBADV);
    }
}

// Both callers run this directly after loadPage, so the font and the two click handlers apply to
// the new page. A further place that loads the page needs the same call.
void TFrameHall::WBsw_HallInfoDocumentComplete() {
    reset_WebFont();
    // The page signals a click through an element with a fixed id. This one leads to a message
    // box, the one below to the user menu.
    WBsw_HallInfo->setElementClickHandler(
        QStringLiteral("hd_scdgevent"),
        Hook_WBScmDgmInfo.HookEventHandler([this](TDHTMLEvent*) { WBsw_HallInfoDgmClick(); }));
    WBsw_HallInfo->setElementClickHandler(
        QStringLiteral("hd_event"),
        Hook_WBHallInfo.HookEventHandler([this](TDHTMLEvent*) { WBsw_HallInfoUserClick(); }));
}

void TFrameHall::reset_WebFont() {
    // Shares the rooms' font routine, so the hall text follows the same settings as the room chat.
    TZQRoomChatPane::apply_WebFont(*WBsw_HallInfo, m_main);
}

// The second parameter is ignored, so passing true or false makes no difference. Text that arrives
// before a page is loaded is dropped, not kept for later.
void TFrameHall::add_HallInfo(const QString& infostr, bool) {
    if (!WBsw_HallInfo->hasPage())
        return;
    WBsw_HallInfo->appendFragment(infostr);
    // Follows the append, so that scrolling takes the new text into account.
    click_PaneElement("auto_scroll");
}

void TFrameHall::clear_HallInfo() {
    // Empties the pane by loading a blank page, which also loses font and handlers; the next call
    // restores them.
    WBsw_HallInfo->loadPage(TZQGoUtils::get_HtmlPageString());
    WBsw_HallInfoDocumentComplete();
}

void TFrameHall::click_PaneElement(const char* id) {
    WBsw_HallInfo->clickElement(QLatin1String(id));
}

void TFrameHall::WBsw_HallInfoUserClick() {
    Is_InWeb = true;
    Is_InPage = false;
    // The user id must be in place before the menu state is set and the menu opens, since the
    // entries act on USID_SHOW.
    USID_SHOW = WBsw_HallInfo->elementValue(QStringLiteral("hd_pmt"));
    set_UserMenuState();
    PopMenu_User->popup(QCursor::pos());
}

void TFrameHall::WBsw_HallInfoDgmClick() {
    Is_InWeb = true;
    Is_InPage = false;
    // Shows the text the page stored in hd_scdgmpt; USID_SHOW is left untouched.
    platform::MessageBox::show(WBsw_HallInfo->elementValue(QStringLiteral("hd_scdgmpt")));
}

// Serves three sources: the main window, the information pane with its viewport, and the chat
// field. Returning true consumes an event, so the watched widget does not see it.
bool TFrameHall::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main.main_Widget()) {
        // Minimising hides the window too, but only the window system does that.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            cancel_UpLoad();
        // The main window's events are observed and passed on unchanged.
        return false;
    }
    const bool inPane = watched == WBsw_HallInfo || watched == WBsw_HallInfo->viewport();
    if (inPane) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            PopMenu_WBOpe->popup(QCursor::pos());
            return true;
        }
        // Qt reports the second press of a double click as its own event type, so the test above
        // does not catch it. Without this branch it would reach the pane.
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        // Keeps F5 from the pane, press and release alike.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5)
            return true;
    }
    // A double click in the field sends the text instead of selecting a word.
    if (watched == Edit_Chat && event->type() == QEvent::MouseButtonDblClick) {
        Edit_ChatSend();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Hall chat

void TFrameHall::Edit_ChatSend() {
    const QString text = Edit_Chat->text();
    // The field takes the focus even when it is empty, so the user can go on typing.
    Edit_Chat->setFocus();
    if (text.isEmpty())
        return;
    to_SendHallChat(text);
    // Runs whatever became of the text: to_SendHallChat returns no result, so a line refused by
    // the word check is cleared as well.
    Edit_Chat->clear();
}

// Decides in a fixed order: a shielded word ends with a notice in the pane, a room number becomes
// a request to enter that room, and the rest is sent as hall chat.
void TFrameHall::to_SendHallChat(const QString& text) {
    if (m_main.WORDSHIELD_DIC->Is_InWordShield(text)) {
        add_HallInfo(m_main.get_SysTipsWordCivility(), true);
        return;
    }
    const int room = TZQGoUtils::parse_ChatMsgIsToRoom(text);
    // A parse result of 1 or more is a room number, and the text itself is then not sent. Results
    // of 0 or below mean ordinary chat.
    if (room >= 1) {
        dotrs_AppComInRoom(room);
        return;
    }
    dotrs_SendChatTxtMsg(HallChatRoom, text);
}

// Requests. Room entry, chat, the user information and the list requests go
// through the main window; the play requests and room creation, whose senders
// come with the game beans, are sent here in their parameter order.

void TFrameHall::send_Trs(int trsid, const QStringList& params) {
    if (!m_main.is_Connected())
        return;
    // The context points to the shared action tables and the main window and owns neither; it
    // lives for this one send.
    TZQGONETActionContext ctx;
    ctx.tables = &TZQGONETActionCatalogue::get_Tables();
    ctx.main = &m_main;
    TZQGONETTransActionRoot::do_SendTrs(ctx, trsid, params);
}

void TFrameHall::dotrs_AppComInRoom(int roomid) {
    m_main.dotrs_AppComInRoom(roomid);
}

void TFrameHall::dotrs_SendChatTxtMsg(int rmid, const QString& msg) {
    m_main.dotrs_SendChatTxtMsg(rmid, msg);
}

void TFrameHall::dotrs_ReqUserInfo(const QString& usid, bool isusid) {
    m_main.dotrs_ReqUserInfo(usid, isusid);
}

// An empty user id ends here. Game 0 goes to the main window and the two chess games to their
// beans; other numbers send nothing. Both beans call their method dotrs_CChsGMApply, so the bean
// chosen decides the game, not the method name.
void TFrameHall::send_PlayRequest(int game, const QString& userid) {
    if (userid.isEmpty())
        return;
    if (game == 0) {
        m_main.dotrs_GMApply(userid);
        return;
    }
    // A chess bean checks the blocked list and notes the request itself.
    if (game == TFrameHallLists::GameCChs)
        m_main.get_CChsTrsBean().dotrs_CChsGMApply(userid);
    else if (game == TFrameHallLists::GameIChs)
        m_main.get_IChsTrsBean().dotrs_CChsGMApply(userid);
}

void TFrameHall::add_PlayRequestLine(const QString& userid) {
    // The line needs the nickname from the user's record, so a user the hall does not find gets no
    // line.
    const TZQGoUserInfo* user = get_UserInfo_InAll(userid);
    if (!user)
        return;
    // HTML collapses ordinary spaces, so non-breaking ones hold the nickname apart from the words
    // around it. The line has three pieces, with the nickname in maroon between two blue texts.
    const QString nbsp = QStringLiteral("&nbsp;");
    add_HallInfo(QStringLiteral("<div align=\"left\">") +
                     TZQGoUtils::get_HtmlSystemInfoClipStr(dic().MSG_GMAPRECPRE,
                                                           QStringLiteral("#0000ff"), false) +
                     TZQGoUtils::get_HtmlSystemInfoClipStr(nbsp + user->user_nickname + nbsp,
                                                           QStringLiteral("#800000"), true) +
                     TZQGoUtils::get_HtmlSystemInfoClipStr(dic().MSG_GMAPRECAFT,
                                                           QStringLiteral("#0000ff"), false) +
                     QStringLiteral("</div>"),
                 true);
}

// Reports the failure as a line in the information pane, so like other lines it is dropped when no
// page is loaded.
void TFrameHall::auto_AppGmFail() {
    add_HallInfo(TZQGoUtils::get_HtmlSystemInfoString(dic().MSG_GMAUTOAPPFAIL, HallFailColor),
                 true);
}
