// The hall's user lists: registries, rows, colours, sorting, the user menu,
// search and auto match.

#include "client/CFrameHall.h"

#include "client/CZQMainFormFramesInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

using L = TFrameHallLists;

struct UserColumn {
    // A pointer to member, so the caption is read from the dictionary in use when a list is built,
    // not when this table is initialised.
    QString TZQGOLangDic::*caption;
    int width;
};
// Columns in display order, shared by all three lists. The null caption in the last entry makes
// make_UserList use the literal text ID.
const UserColumn UserColumns[] = {
    {&TZQGOLangDic::USER_HALLTIT, 90},
    {&TZQGOLangDic::CAP_CPGO_AB, 56},
    {&TZQGOLangDic::USER_GMCOUNT, 40},
    {&TZQGOLangDic::CAP_CPCCHS_AB, 40},
    {&TZQGOLangDic::USER_GMCOUNT, 40},
    {&TZQGOLangDic::CAP_CPICHS_AB, 40},
    {&TZQGOLangDic::USER_GMCOUNT, 40},
    {&TZQGOLangDic::USER_HALLPOS, 40},
    {nullptr, 80},
};

} // namespace

// Builds one user list that fills the given tab, which becomes its Qt parent. The handlers capture
// the view by value, so the same code serves all three lists and still knows which one fired.
TZQReportListView* TFrameHall::make_UserList(QWidget* tab) {
    auto* view = new ListView(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    QList<ListView::Column> columns;
    for (const UserColumn& column : UserColumns)
        columns.append(
            {column.caption ? dic().*column.caption : QStringLiteral("ID"), column.width});
    view->set_Columns(columns);
    view->set_KeyColumn(L::UserColumnId);
    // All three lists write this one field, so it follows the latest selection event from
    // whichever list. del_UserListItem clears it before the row it points to is destroyed.
    view->OnSelectItem = [this](Item* item, bool selected) {
        Sel_Item_UserAll = selected ? item : nullptr;
    };
    // The flags must be set before the menu opens. set_UserMenuState reads Is_InPage to offer
    // removal instead of adding, and MenuUs_FriendOrBlock removes only while Is_InWeb is false.
    view->OnMouseDown = [this, view](Qt::MouseButton button, QPoint global) {
        Is_InPage = true;
        Is_InWeb = false;
        if (button == Qt::RightButton)
            open_UserMenu(view, global);
    };
    view->OnDblClick = [this, view] { UserList_DblClick(view); };
    view->OnColumnClick = [this, view](int column) { UserList_ColumnClick(view, column); };
    // Looks for the row's user among the online users, so a friend or blocked user who is not
    // online is drawn grey.
    view->OnItemColor = [this, view](const Item* item) {
        return get_LI_UsInfo(*view, item) ? QColor() : QColor(128, 128, 128);
    };
    view->OnCellColor = [this, view](const Item* item, int column) {
        return get_USALLLI_Color(*view, column, item);
    };
    return view;
}

// The host must already have a QVBoxLayout: the static_cast at the end is unchecked. The view
// names are set here because make_UserList does not know which list it is building.
void TFrameHall::build_UserLists(QWidget* host) {
    PgCtrl_User = named(new QTabWidget(host), "PgCtrl_User");
    TabSht_UserAll = new QWidget(PgCtrl_User);
    TabSht_UserPsList = new QWidget(PgCtrl_User);
    TabSht_UserFdList = new QWidget(PgCtrl_User);
    ListView_UsInfo_All = make_UserList(TabSht_UserAll);
    ListView_Us_PsList = make_UserList(TabSht_UserPsList);
    ListView_Us_FdList = make_UserList(TabSht_UserFdList);
    ListView_UsInfo_All->setObjectName(QStringLiteral("ListView_UsInfo_All"));
    ListView_Us_PsList->setObjectName(QStringLiteral("ListView_Us_PsList"));
    ListView_Us_FdList->setObjectName(QStringLiteral("ListView_Us_FdList"));
    PgCtrl_User->addTab(TabSht_UserAll, dic().CAP_ROOMALL);
    PgCtrl_User->addTab(TabSht_UserPsList, dic().CAP_USERPRIS);
    PgCtrl_User->addTab(TabSht_UserFdList, dic().CAP_USERFRID);
    static_cast<QVBoxLayout*>(host->layout())->addWidget(PgCtrl_User, 1);
}

// Any type other than blocked or friends means the online list. view_Of picks by the same rule,
// and callers rely on the two returning a matching pair.
TZQGoUserListManager& TFrameHall::registry_Of(int usertype) {
    return usertype == UsersBlocked   ? ListMng_User_PS
           : usertype == UsersFriends ? ListMng_User_FD
                                      : ListMng_User_All;
}

TZQReportListView* TFrameHall::view_Of(int usertype) const {
    return usertype == UsersBlocked   ? ListView_Us_PsList
           : usertype == UsersFriends ? ListView_Us_FdList
                                      : ListView_UsInfo_All;
}

// The way back from a view to its registry, by pointer identity. Sorting needs it because a column
// click only reports the view.
const TZQGoUserListManager* TFrameHall::registry_Of(const ListView& view) const {
    if (&view == ListView_Us_PsList)
        return &ListMng_User_PS;
    if (&view == ListView_Us_FdList)
        return &ListMng_User_FD;
    return &ListMng_User_All;
}

// Queries

TZQGoUserInfo* TFrameHall::get_UserInfo_InAll(const QString& userid) const {
    // The own user is answered from USER_INFO, since user_Add never puts that id in a registry.
    // The empty check keeps an empty id from matching an own id that is itself still empty.
    if (!userid.isEmpty() && userid == m_main.USER_INFO->user_id)
        return m_main.USER_INFO;
    // Callers get a bare pointer that does not keep the record alive. Use it at once and do not
    // hold it across a deletion or a list reload.
    return ListMng_User_All.get_user(userid).get();
}

TZQGoUserInfo* TFrameHall::get_UserInfo_InFD(const QString& userid) const {
    return ListMng_User_FD.get_user(userid).get();
}

TZQGoUserInfo* TFrameHall::get_UserInfo_InPS(const QString& userid) const {
    return ListMng_User_PS.get_user(userid).get();
}

bool TFrameHall::user_IsInPS(const QString& userid) const {
    return ListMng_User_PS.get_user(userid) != nullptr;
}

// Works for rows of any list because it goes through the id cell, but it returns the online
// record, not the list's own entry. It is null for a user who is offline.
TZQGoUserInfo* TFrameHall::get_LI_UsInfo(const ListView& view, const Item* userlistitem) const {
    if (!userlistitem)
        return nullptr;
    return get_UserInfo_InAll(view.get_Cell(userlistitem, L::UserColumnId));
}

QColor TFrameHall::get_USALLLI_Color(const ListView& view, int subitemindex,
                                     const Item* item) const {
    return TFrameHallLists::user_CellColor(get_LI_UsInfo(view, item), subitemindex);
}

// The three record variants differ only in the game passed on; the own id goes along so the shared
// rule can take it into account.
bool TFrameHall::is_CanInvated(const TZQGoUserInfo* usinfo) const {
    return TFrameHallLists::is_CanInvated(usinfo, L::GameGo, m_main.get_SelfUserId());
}

bool TFrameHall::is_CanInvated_CCHS(const TZQGoUserInfo* usinfo) const {
    return TFrameHallLists::is_CanInvated(usinfo, L::GameCChs, m_main.get_SelfUserId());
}

bool TFrameHall::is_CanInvated_ICHS(const TZQGoUserInfo* usinfo) const {
    return TFrameHallLists::is_CanInvated(usinfo, L::GameIChs, m_main.get_SelfUserId());
}

// An empty id is refused here. An id that is not online still reaches the record variant, as a
// null pointer.
bool TFrameHall::is_CanInvated(const QString& usid) const {
    return !usid.isEmpty() && is_CanInvated(get_UserInfo_InAll(usid));
}

bool TFrameHall::is_CanInvated_CCHS(const QString& usid) const {
    return !usid.isEmpty() && is_CanInvated_CCHS(get_UserInfo_InAll(usid));
}

bool TFrameHall::is_CanInvated_ICHS(const QString& usid) const {
    return !usid.isEmpty() && is_CanInvated_ICHS(get_UserInfo_InAll(usid));
}

// Candidates come from the online registry, with the blocked registry passed along. The variants
// below change only the game whose level is compared.
QStringList TFrameHall::get_AllSameLevUser(bool caninvate) const {
    return TFrameHallLists::get_SameLevelUsers(ListMng_User_All, ListMng_User_PS, *m_main.USER_INFO,
                                               L::GameGo, caninvate);
}

QStringList TFrameHall::get_AllSameLevCChsUser(bool caninvate) const {
    return TFrameHallLists::get_SameLevelUsers(ListMng_User_All, ListMng_User_PS, *m_main.USER_INFO,
                                               L::GameCChs, caninvate);
}

QStringList TFrameHall::get_AllSameLevIChsUser(bool caninvate) const {
    return TFrameHallLists::get_SameLevelUsers(ListMng_User_All, ListMng_User_PS, *m_main.USER_INFO,
                                               L::GameIChs, caninvate);
}

// Registries

void TFrameHall::user_Add(int usertype, const TZQGoUserListManager& userlist) {
    // Lists before the server accepted the login are nobody's.
    if (!m_main.is_LoggedIn())
        return;
    // From here the old content is replaced completely. Rows are found by the ids in the registry,
    // so they must go before clear_alluser; clearing first would leave rows that no id leads to.
    TZQGoUserListManager& registry = registry_Of(usertype);
    ListView* view = view_Of(usertype);
    // The online list keeps the own user's row.
    for (const TZQGoUserInfoPtr& user : registry.get_users())
        del_UserListItem(view, user->user_id);
    registry.clear_alluser();
    // Passing false suppresses the count caption for each added user, so a long online list
    // updates its caption once, after the loop.
    for (const TZQGoUserInfoPtr& user : userlist.get_users())
        user_Add(usertype, user, false);
    if (usertype == UsersOnline)
        update_UserCountCaption(view);
    // Comes last, so dotrs_RecInfoOver runs with the blocked registry and rows already filled. The
    // other two lists do not trigger it.
    if (usertype == UsersBlocked)
        m_main.dotrs_RecInfoOver();
}

// Takes one of three paths. The own id, whatever the list, only refreshes USER_INFO; a new id gets
// a registry entry and a row; a known id has its record and row updated in place, so the row keeps
// its position.
void TFrameHall::user_Add(int usertype, const TZQGoUserInfoPtr& newuser, bool isupnum) {
    if (!newuser)
        return;
    if (newuser->user_id == m_main.get_SelfUserId()) {
        update_MainUser(*newuser);
        return;
    }
    TZQGoUserListManager& registry = registry_Of(usertype);
    ListView* view = view_Of(usertype);
    // A result of 1 means the user was new to this registry. Anything else leads to the lookup of
    // the existing record.
    if (registry.add_user(newuser) == 1) {
        add_UserListItem(view, *newuser, false);
        if (usertype == UsersOnline && isupnum)
            update_UserCountCaption(view);
    } else if (const TZQGoUserInfoPtr known = registry.get_user(newuser->user_id)) {
        known->update_User(*newuser);
        update_UserListItem(view, *known);
    }
    // Online data also refreshes the same user's blocked and friends entries. Additions to those
    // two lists are not copied back.
    if (usertype == UsersOnline)
        copy_IntoLists(*registry.get_user(newuser->user_id));
}

// Only entries that already exist are touched, so nobody is put on a list here. This is how a
// friend shown as offline gets a current state again on coming online.
void TFrameHall::copy_IntoLists(const TZQGoUserInfo& user) {
    for (int kind : {UsersBlocked, UsersFriends}) {
        if (const TZQGoUserInfoPtr entry = registry_Of(kind).get_user(user.user_id)) {
            entry->update_User(user);
            update_UserListItem(view_Of(kind), *entry);
        }
    }
}

// Nothing is redrawn when the id was not registered. Removal from the blocked or friends list ends
// after its own row; removal from the online list also marks the other two entries.
void TFrameHall::user_Delete(int usertype, const QString& userid) {
    TZQGoUserListManager& registry = registry_Of(usertype);
    if (registry.delete_user(userid) == 0)
        return;
    del_UserListItem(view_Of(usertype), userid);
    if (usertype != UsersOnline)
        return;
    // A user who left stays on the own lists, shown as offline.
    for (int kind : {UsersBlocked, UsersFriends}) {
        if (const TZQGoUserInfoPtr entry = registry_Of(kind).get_user(userid)) {
            entry->user_act = L::UserOffline;
            update_UserListItem(view_Of(kind), *entry);
        }
    }
}

// Refreshes the own record and the own row. Data for any other id is ignored, and passing
// USER_INFO itself is allowed: the copy is skipped and only the display is brought up to date.
void TFrameHall::update_MainUser(const TZQGoUserInfo& mainuser) {
    TZQGoUserInfo& self = *m_main.USER_INFO;
    if (mainuser.user_id != self.user_id)
        return;
    if (&mainuser != &self)
        self.update_User(mainuser);
    // A manager gets the extra room tab and loses auto match. auto_AppGmStop repeats the user type
    // check so that ending a run does not switch the button back on.
    if (self.user_type == L::ManagerType) {
        PgCtrl_Room->setTabVisible(PgCtrl_Room->indexOf(TabSht_VRRm), true);
        Btn_AutoReq->setEnabled(false);
    }
    // Row 0 of the online list is taken to be the own user's, without comparing ids. Keep it on
    // top: user_Add appends other users with attop false, and sorting pins it.
    if (Item* first = ListView_UsInfo_All->item_At(0))
        set_UserCells(ListView_UsInfo_All, first, self);
}

// Rows

void TFrameHall::set_UserCells(ListView* view, Item* row, const TZQGoUserInfo& user) {
    view->set_Texts(row, TFrameHallLists::user_RowTexts(dic(), user));
    // The online list always shows the level picture. The other two drop it for offline users: a
    // friend whose user_act is UserOffline gets image -1, meaning none.
    const bool picture = view == ListView_UsInfo_All || user.user_act != L::UserOffline;
    view->set_CellImage(row, L::UserColumnGoLevel,
                        picture ? TFrameHallLists::user_LevelImage(user) : -1);
}

// The row starts with the nickname alone. Until set_UserCells has written the remaining cells,
// get_UserListItem cannot find it by id.
void TFrameHall::add_UserListItem(ListView* view, const TZQGoUserInfo& user, bool attop) {
    Item* row = view->add_Item({user.user_nickname}, -1, attop);
    set_UserCells(view, row, user);
}

void TFrameHall::update_UserListItem(ListView* view, const TZQGoUserInfo& user) {
    if (Item* row = get_UserListItem(view, user.user_id))
        set_UserCells(view, row, user);
}

void TFrameHall::del_UserListItem(ListView* view, const QString& userid) {
    Item* row = get_UserListItem(view, userid);
    if (!row)
        return;
    // The selection pointer must be dropped before the row is deleted, or it would be left
    // pointing at a destroyed item.
    if (Sel_Item_UserAll == row)
        Sel_Item_UserAll = nullptr;
    view->delete_Item(row);
    update_UserCountCaption(view);
}

TZQReportListView::Item* TFrameHall::get_UserListItem(ListView* view, const QString& userid) const {
    return view->find_Item(L::UserColumnId, userid);
}

// Counts rows, not registry entries, so the own user's row is included online. With 12 rows the
// first caption ends in (12).
void TFrameHall::update_UserCountCaption(ListView* view) {
    view->set_ColumnCaption(0, dic().USER_HALLTIT + QLatin1Char('(') +
                                   QString::number(view->row_Count()) + QLatin1Char(')'));
}

// Sorting

void TFrameHall::UserList_ColumnClick(ListView* view, int column) {
    if (view->row_Count() < 2)
        return;
    // One direction flag serves every column and all three lists, and each click flips it. If a
    // click on one column sorts ascending, the next click sorts descending even on another column.
    Sort_FQ = !Sort_FQ;
    Comp_Sort = column;
    const TZQGoUserListManager* registry = registry_Of(*view);
    const bool ascending = Sort_FQ;
    // Compares the registry records behind the two rows rather than their cell texts. A row
    // without a record ties with everything. Descending order negates the result, so 1 becomes -1
    // and ties stay 0.
    const auto compare = [view, registry, column, ascending](const Item* a, const Item* b) {
        const TZQGoUserInfoPtr ua = registry->get_user(view->get_Cell(a, L::UserColumnId));
        const TZQGoUserInfoPtr ub = registry->get_user(view->get_Cell(b, L::UserColumnId));
        if (!ua || !ub)
            return 0;
        const int order = TFrameHallLists::compare_Users(*ua, *ub, column);
        return ascending ? order : -order;
    };
    if (view != ListView_UsInfo_All) {
        view->sort_Items(compare);
        return;
    }
    // The own user stays first.
    const QString selfId = m_main.get_SelfUserId();
    // The item pointer is taken before sorting and then used as the row's identity. Pinning
    // applies only if the first row really carries the own id.
    Item* self = view->item_At(0);
    const bool selfFirst = self && view->get_Cell(self, L::UserColumnId) == selfId;
    // The own row is settled before the direction is considered. In a descending sort, own row
    // against another still gives -1, so it stays on top; the reverse comparison gives 1.
    view->sort_Items([&](const Item* a, const Item* b) {
        if (selfFirst && (a == self || b == self))
            return a == self ? (b == self ? 0 : -1) : 1;
        return compare(a, b);
    });
}

// Menus and search

void TFrameHall::open_UserMenu(ListView* view, const QPoint& globalPos) {
    Item* row = view->selected_Item();
    if (view->row_Count() == 0 || !row)
        return;
    // The id is stored because popup returns at once and the chosen action runs later, reading
    // USID_SHOW. The entries must be set before the menu is shown.
    USID_SHOW = view->get_Cell(row, L::UserColumnId);
    set_UserMenuState();
    PopMenu_User->popup(globalPos);
}

// Starts with the single entries disabled and the manager submenu hidden, then switches on what
// applies. Each early return therefore leaves the rest off.
void TFrameHall::set_UserMenuState() {
    const TZQGOLangDic& d = dic();
    MenuUs_PlayApply->setEnabled(true);
    for (QAction* item : {MenuUs_Usinfo, MenuUs_UsAddFd, MenuUs_UsSetPris, MenuUs_SdMsg,
                          MenuUs_TrsMoney, MenuUs_AplyGO, MenuUs_AplyCCHS, MenuUs_AplyICHS})
        item->setEnabled(false);
    MenuUsMNG_FT->menuAction()->setVisible(false);
    if (USID_SHOW.isEmpty())
        return;
    if (USID_SHOW == m_main.get_SelfUserId()) {
        MenuUs_Usinfo->setEnabled(true);
        return;
    }
    MenuUs_Usinfo->setEnabled(true);
    const TZQGoUserInfo* user = get_UserInfo_InAll(USID_SHOW);
    // A user who is not online, or who is a manager, is offered the information entry only.
    if (!user || user->user_type == L::ManagerType)
        return;
    const bool blocked = user_IsInPS(USID_SHOW);
    const bool friendly = get_UserInfo_InFD(USID_SHOW) != nullptr;
    // Adding is offered only for someone on neither list, so a friend cannot be blocked from here
    // without first being removed.
    if (!blocked && !friendly) {
        MenuUs_UsAddFd->setEnabled(true);
        MenuUs_UsSetPris->setEnabled(true);
    }
    // An earlier opening may have changed these captions to the removal texts, so they are reset
    // before the page is examined.
    MenuUs_UsAddFd->setText(d.MENU_ADDFD);
    MenuUs_UsSetPris->setText(d.MENU_ADDPRS);
    const QWidget* page = PgCtrl_User->currentWidget();
    // On the blocked page the only further entry is removal. Is_InPage counts for one opening and
    // is cleared once used.
    if (page == TabSht_UserPsList && Is_InPage) {
        MenuUs_UsSetPris->setText(d.MENU_DELPRS);
        MenuUs_UsSetPris->setEnabled(true);
        Is_InPage = false;
        return;
    }
    // A manager gets the submenu in place of messages, money transfers and play requests.
    if (m_main.USER_INFO->user_type == L::ManagerType) {
        MenuUsMNG_FT->menuAction()->setVisible(true);
        return;
    }
    if (page != TabSht_UserPsList && !blocked)
        MenuUs_TrsMoney->setEnabled(true);
    if (!blocked) {
        MenuUs_SdMsg->setEnabled(true);
        MenuUs_AplyGO->setEnabled(is_CanInvated());
        MenuUs_AplyCCHS->setEnabled(is_CanInvated_CCHS());
        MenuUs_AplyICHS->setEnabled(is_CanInvated_ICHS());
    }
    // On the friends page the add entry turns into removal. It has to be enabled again because the
    // check for existing friends above left it off.
    if (page == TabSht_UserFdList && Is_InPage) {
        MenuUs_UsAddFd->setText(d.MENU_DELFD);
        MenuUs_UsAddFd->setEnabled(true);
        Is_InPage = false;
        const TZQGoUserInfo* entry = get_UserInfo_InFD(USID_SHOW);
        if (entry && entry->user_act == L::UserOffline) {
            MenuUs_TrsMoney->setEnabled(false);
            MenuUs_SdMsg->setEnabled(false);
        }
        return;
    }
    Is_InPage = false;
}

// The open tab decides the direction: with the friends tab in front, a friends request means
// delete; from another tab it means add. Is_InWeb forces an add whatever tab is open, and is reset
// after each use. Only a request is sent; the registries are not changed here.
void TFrameHall::MenuUs_FriendOrBlock(int usertype) {
    const QWidget* page = usertype == UsersFriends ? TabSht_UserFdList : TabSht_UserPsList;
    const bool remove = PgCtrl_User->currentWidget() == page && !Is_InWeb;
    if (remove)
        m_main.dotrs_ReqDelUserToSAct(usertype, USID_SHOW);
    else
        m_main.dotrs_ReqAddUserToSAct(usertype, USID_SHOW);
    Is_InWeb = false;
}

void TFrameHall::UserList_DblClick(ListView* view) {
    Item* row = view->selected_Item();
    if (view->row_Count() == 0 || !row)
        return;
    USID_SHOW = view->get_Cell(row, L::UserColumnId);
    // Each list looks in its own registry, so an offline friend or blocked user is still found,
    // unlike with get_LI_UsInfo.
    const TZQGoUserInfo* user = view == ListView_Us_FdList   ? get_UserInfo_InFD(USID_SHOW)
                                : view == ListView_Us_PsList ? get_UserInfo_InPS(USID_SHOW)
                                                             : get_UserInfo_InAll(USID_SHOW);
    if (user && user->user_type != L::ManagerType)
        dotrs_ReqUserInfo(USID_SHOW, true);
}

void TFrameHall::Btn_SearchClick(bool byId) {
    // Input of spaces only counts as empty: it brings up the message and leaves the field as it
    // is.
    const QString text = Edit_SearchName->text().trimmed();
    if (text.isEmpty()) {
        platform::MessageBox::show(dic().MSG_INPUT_ERROR + QStringLiteral(" : ") +
                                   (byId ? dic().CAP_USERID : dic().CAP_USNICK));
        return;
    }
    Edit_SearchName->clear();
    dotrs_ReqUserInfo(text, byId);
}

// Auto match

void TFrameHall::auto_AppGmStart(int game) {
    // Any earlier run is dropped first, so the candidates always belong to the game now requested.
    AutoApp.stop();
    AutoApp.game = game;
    AutoApp.candidates = TFrameHallLists::get_SameLevelUsers(ListMng_User_All, ListMng_User_PS,
                                                             *m_main.USER_INFO, game, true);
    if (AutoApp.candidates.isEmpty()) {
        auto_AppGmFail();
        AutoApp.stop();
        Btn_AutoReq->setEnabled(true);
        return;
    }
    // Must be set before auto_AppGmContinue, which returns at once when no run is active.
    AutoApp.running = true;
    Btn_AutoReq->setEnabled(false);
    auto_AppGmContinue();
}

// Sends at most one request per call, so each further candidate needs another call. The current
// online list is passed to next; an empty id means nobody is left, which ends the run and reports
// failure.
void TFrameHall::auto_AppGmContinue() {
    if (!AutoApp.running || AutoApp.candidates.isEmpty())
        return;
    const QString next = AutoApp.next(ListMng_User_All);
    if (next.isEmpty()) {
        auto_AppGmStop();
        auto_AppGmFail();
        return;
    }
    send_PlayRequest(AutoApp.game, next);
}

void TFrameHall::auto_AppGmStop() {
    AutoApp.stop();
    // A manager's button stays off.
    Btn_AutoReq->setEnabled(m_main.USER_INFO->user_type != L::ManagerType);
}
