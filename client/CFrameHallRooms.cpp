// The hall's room lists: registries, rows, colours, sorting and the room menu.

#include "client/CFrameHall.h"

#include "client/CZQMainFormFramesInterface.h"
#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

using L = TFrameHallLists;

// One column of the room lists. The caption is a pointer to a dictionary member, not a text, so
// this constant table stays free of any language and the words are fetched when a list is built. A
// column marked gameOnlyInAll has no place in a game list, which is why its widthGame is 0.
struct ColumnSpec {
    QString TZQGOLangDic::*caption;
    int widthAll;
    int widthGame;
    bool gameOnlyInAll;
};

// The columns of the room lists; the game column only in the all and relayed lists.
const ColumnSpec RoomColumns[] = {
    {&TZQGOLangDic::USER_HALLRMCD, 60, 50, false},
    {&TZQGOLangDic::USER_HALLTYPE, 50, 40, false},
    {&TZQGOLangDic::USER_CHS_TYPE, 40, 0, true},
    {&TZQGOLangDic::USER_HALLUSNUM, 40, 40, false},
    {&TZQGOLangDic::CAP_BLACK, 90, 90, false},
    {&TZQGOLangDic::USER_HALLLEV, 50, 50, false},
    {&TZQGOLangDic::CAP_WHITE, 90, 90, false},
    {&TZQGOLangDic::USER_HALLLEV, 50, 50, false},
    {&TZQGOLangDic::USER_HALLSTUS, 50, 50, false},
    {&TZQGOLangDic::CAP_CHATMSGPREINTC, 358, 358, false},
};
// An index into RoomColumns, not into the columns of a view: the game lists drop entry 2, so there
// the same column stands at 5.
constexpr int WhiteColumnAll = 6;

} // namespace

// Builds the list of one tab from RoomColumns and hooks up what the room lists share: the
// remembered selection and the double click. Menu, sorting and colours are added later by
// build_RoomLists, for the lists that have them.
TZQReportListView* TFrameHall::make_RoomList(QWidget* tab, bool gameColumn,
                                             const QString& whiteCaption) {
    auto* view = new ListView(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    QList<ListView::Column> columns;
    for (int i = 0; i < int(std::size(RoomColumns)); ++i) {
        const ColumnSpec& spec = RoomColumns[i];
        // Skipping entry 2 shifts the later columns left by one. The status column is thus 8 with
        // the game column and 7 without it, the same numbers room_StatusColumn gives.
        if (spec.gameOnlyInAll && !gameColumn)
            continue;
        // The caption of the white side comes from the caller, because its wording differs between
        // the tabs. The others are read from the dictionary through the member pointer.
        const QString caption = i == WhiteColumnAll ? whiteCaption : dic().*spec.caption;
        columns.append({caption, gameColumn ? spec.widthAll : spec.widthGame});
    }
    view->set_Columns(columns);
    // Column 0 holds the room number, by which get_RoomListItem finds a row again.
    view->set_KeyColumn(0);
    // The slot is looked up when the event comes, by comparing the view with the list members.
    // Those members must therefore be assigned before a selection can be stored under the right
    // list.
    view->OnSelectItem = [this, view](Item* item, bool selected) {
        selected_Room(view) = selected ? item : nullptr;
    };
    view->OnDblClick = [this, view] { ListView_RmInfo_DblClick(view); };
    return view;
}

// Creates the five tabs with their lists, then gives four of the lists a menu, sorting and
// colours. The object names are set here because make_RoomList does not know which list it is
// making.
void TFrameHall::build_RoomLists(QWidget* host) {
    PgCtrl_Room = named(new QTabWidget(host), "PgCtrl_Room");
    const TZQGOLangDic& d = dic();
    const QString fullWidthOpen = QStringLiteral("\uFF08");
    const QString fullWidthClose = QStringLiteral("\uFF09");
    const QString whiteOrRed = d.CAP_WHITE + fullWidthOpen + d.CAP_RED + fullWidthClose;

    TabSht_RmAll = new QWidget(PgCtrl_Room);
    TabSht_RmGo = new QWidget(PgCtrl_Room);
    TabSht_RmCChs = new QWidget(PgCtrl_Room);
    TabSht_RmIChs = new QWidget(PgCtrl_Room);
    TabSht_VRRm = new QWidget(PgCtrl_Room);
    ListView_RmInfo_All = make_RoomList(TabSht_RmAll, true, whiteOrRed);
    ListView_RmInfo_Go = make_RoomList(TabSht_RmGo, false, d.CAP_WHITE);
    ListView_RmInfo_CChs = make_RoomList(TabSht_RmCChs, false, d.CAP_RED);
    ListView_RmInfo_IChs = make_RoomList(TabSht_RmIChs, false, d.CAP_WHITE);
    ListView_VRRm_ALL = make_RoomList(TabSht_VRRm, true, whiteOrRed);
    ListView_RmInfo_All->setObjectName(QStringLiteral("ListView_RmInfo_All"));
    ListView_RmInfo_Go->setObjectName(QStringLiteral("ListView_RmInfo_Go"));
    ListView_RmInfo_CChs->setObjectName(QStringLiteral("ListView_RmInfo_CChs"));
    ListView_RmInfo_IChs->setObjectName(QStringLiteral("ListView_RmInfo_IChs"));
    ListView_VRRm_ALL->setObjectName(QStringLiteral("ListView_VRRm_ALL"));
    PgCtrl_Room->addTab(TabSht_RmAll, d.CAP_ROOMALL);
    PgCtrl_Room->addTab(TabSht_RmGo, d.ROOM_ARGO);
    PgCtrl_Room->addTab(TabSht_RmCChs, d.ROOM_ARCCHS);
    PgCtrl_Room->addTab(TabSht_RmIChs, d.ROOM_ARICHS);
    PgCtrl_Room->addTab(TabSht_VRRm, d.CAP_RMBOCGM);
    // The tab of relayed rooms starts hidden, though its list exists and takes rows from the
    // beginning.
    PgCtrl_Room->setTabVisible(PgCtrl_Room->indexOf(TabSht_VRRm), false);

    // The all and game lists have the room menu, sorting and colours; the
    // relayed list has none of them.
    const std::pair<ListView*, RoomMenuList> menuLists[] = {{ListView_RmInfo_All, RoomMenuAll},
                                                            {ListView_RmInfo_Go, RoomMenuGo},
                                                            {ListView_RmInfo_CChs, RoomMenuCChs},
                                                            {ListView_RmInfo_IChs, RoomMenuIChs}};
    // Named copies: the lambdas below capture them, which clang 14 does not
    // allow for structured bindings.
    for (const auto& entry : menuLists) {
        ListView* const view = entry.first;
        const RoomMenuList menu = entry.second;
        view->OnMouseDown = [this, view, menu](Qt::MouseButton button, QPoint global) {
            // The menu acts on the selected row, so it stays closed for an empty list or when
            // nothing is selected.
            if (button != Qt::RightButton || view->row_Count() == 0 || !view->selected_Item())
                return;
            // Stored before the menu opens: popup returns at once, and MenuRm_CominClick later
            // reads this value to know which list was meant.
            RmPopMn_Sel = menu;
            PopMenu_Room->popup(global);
        };
        view->OnColumnClick = [this, view](int column) { RoomList_ColumnClick(view, column); };
        // The colour function depends on the column layout, so the all list needs another one than
        // the three game lists.
        const bool all = view == ListView_RmInfo_All;
        view->OnCellColor = [this, all](const Item* item, int column) {
            return all ? get_RMALLLI_Color(column, item) : get_RMCHESSARE_Color(column, item);
        };
    }
    // The room lists take the larger share of the height; the chat below gives way first.
    static_cast<QVBoxLayout*>(host->layout())->addWidget(PgCtrl_Room, 3);
}

// Null for a game without a list of its own. Callers must test the result; such a room then
// appears in the all list alone.
TZQReportListView* TFrameHall::game_List(int chessType) const {
    switch (chessType) {
    case L::GameGo:
        return ListView_RmInfo_Go;
    case L::GameCChs:
        return ListView_RmInfo_CChs;
    case L::GameIChs:
        return ListView_RmInfo_IChs;
    default:
        return nullptr;
    }
}

// Tells the two column layouts apart. Cell positions, sorting and the row count in a tab caption
// depend on the answer.
bool TFrameHall::has_GameColumn(const ListView* view) const {
    return view == ListView_RmInfo_All || view == ListView_VRRm_ALL;
}

// Returns the member itself by reference, so callers can both read and reset the remembered row. A
// view that matches none of the four tests gets the slot of the all list.
TZQReportListView::Item*& TFrameHall::selected_Room(ListView* view) {
    if (view == ListView_RmInfo_Go)
        return Sel_Item_RoomGo;
    if (view == ListView_RmInfo_CChs)
        return Sel_Item_RoomCChs;
    if (view == ListView_RmInfo_IChs)
        return Sel_Item_RoomIChs;
    if (view == ListView_VRRm_ALL)
        return Sel_Item_VRGmRoom;
    return Sel_Item_RoomAll;
}

// Registries

int TFrameHall::roomAll_Add(const TZQGoRoomListManager& roomlist) {
    // An empty list, or one that arrives while nobody is logged in, changes nothing and gives -1.
    // Otherwise the result is 1, whatever the single rooms returned.
    if (roomlist.count() == 0 || !m_main.is_LoggedIn())
        return -1;
    for (const TZQGoRoomInfoPtr& room : roomlist.get_rooms())
        roomAll_Add(room);
    return 1;
}

// Takes in one room, new or known, and keeps registry and rows in step. The result is 1 for a new
// room, 2 for an updated one and -1 when there is no record to work with.
int TFrameHall::roomAll_Add(const TZQGoRoomInfoPtr& roominfo) {
    if (!roominfo)
        return -1;
    // Done on the incoming record before it is stored or shown, so the registry and the rows get
    // level texts rather than numbers.
    TFrameHallLists::set_RoomLevelStrs(*roominfo);
    const bool relayed = roominfo->room_type == L::RoomRelayed;
    TZQGoRoomListManager& own = relayed ? ListMng_Room_VR : ListMng_Room_All;
    TZQGoRoomListManager& other = relayed ? ListMng_Room_All : ListMng_Room_VR;
    // A room whose kind changed moves to the other registry instead of standing in both.
    if (other.get_room(roominfo->room_num))
        roomAll_Delete(roominfo->room_num);

    // The registry accepts a number it does not hold yet and answers 1; only then are rows
    // created. Any other answer leads to the update of the record already held.
    if (own.add_room(roominfo) == 1) {
        add_RoomRows(*roominfo);
        return 1;
    }
    const TZQGoRoomInfoPtr known = own.get_room(roominfo->room_num);
    if (!known)
        return -1;
    // Game and number are read before the update, because the old game tells which game list still
    // holds the row.
    const int oldChess = known->chess_type;
    const int roomnum = known->room_num;
    known->update_RoomInfo(roominfo.get());
    if (relayed) {
        update_RoomListItem(ListView_VRRm_ALL, *known);
        return 2;
    }
    update_RoomListItem(ListView_RmInfo_All, *known);
    // With the game unchanged both rows can be refreshed in place, which keeps their position and
    // selection.
    if (oldChess == known->chess_type) {
        if (ListView* list = game_List(known->chess_type))
            update_RoomListItem(list, *known);
        return 2;
    }
    // The room changed its game: its row moves to the other game list.
    if (ListView* list = game_List(oldChess))
        del_RoomListItem(list, roomnum);
    if (ListView* list = game_List(known->chess_type))
        add_RoomListItem(list, *known, false);
    return 2;
}

// Creates the rows of a room the registry has just accepted: one in the relayed list, or one in
// the all list and one in its game's list if there is one.
void TFrameHall::add_RoomRows(const TZQGoRoomInfo& room) {
    if (room.room_type == L::RoomRelayed) {
        add_RoomListItem(ListView_VRRm_ALL, room, false);
        return;
    }
    add_RoomListItem(ListView_RmInfo_All, room, false);
    if (ListView* list = game_List(room.chess_type))
        add_RoomListItem(list, room, false);
}

// Removes a room from whichever registry holds it, along with its rows. An unknown number is
// ignored.
void TFrameHall::roomAll_Delete(int roomnum) {
    const TZQGoRoomInfo* room = get_RoomInfo_InAll(roomnum);
    if (!room)
        return;
    if (ListMng_Room_VR.get_room(roomnum)) {
        ListMng_Room_VR.delete_room(roomnum);
        del_RoomListItem(ListView_VRRm_ALL, roomnum);
        return;
    }
    // Kept as a value, because the record may be gone once the registry has dropped it, and the
    // game is still needed to find the second row.
    const int chess = room->chess_type;
    if (ListMng_Room_All.delete_room(roomnum) == 0)
        return;
    del_RoomListItem(ListView_RmInfo_All, roomnum);
    if (ListView* list = game_List(chess))
        del_RoomListItem(list, roomnum);
}

// Looks in the ordinary registry first, then in the relayed one, and gives null when neither knows
// the number. The pointer is not owned by the caller and must not be kept beyond the room's
// removal from its registry.
TZQGoRoomInfo* TFrameHall::get_RoomInfo_InAll(int rmid) const {
    if (const TZQGoRoomInfoPtr room = ListMng_Room_All.get_room(rmid))
        return room.get();
    return ListMng_Room_VR.get_room(rmid).get();
}

// The relayed rooms of one game, in registry order. The dialog for a new room asks for them
// through to_CrtNewRoom.
QList<TZQGoRoomInfoPtr> TFrameHall::get_AllVRRoom(int chesstype) const {
    QList<TZQGoRoomInfoPtr> rooms;
    for (const TZQGoRoomInfoPtr& room : ListMng_Room_VR.get_rooms())
        if (room->chess_type == chesstype)
            rooms.append(room);
    return rooms;
}

void TFrameHall::clear_AllList() {
    for (ListView* view : {ListView_RmInfo_All, ListView_RmInfo_Go, ListView_RmInfo_CChs,
                           ListView_RmInfo_IChs, ListView_VRRm_ALL})
        view->clear_Items();
    // The remembered rows belonged to the lists just cleared, so the pointers must not outlive
    // them.
    Sel_Item_RoomAll = Sel_Item_RoomGo = Sel_Item_RoomCChs = Sel_Item_RoomIChs = nullptr;
    Sel_Item_VRGmRoom = nullptr;
    ListMng_Room_All.clear_allroom();
    ListMng_Room_VR.clear_allroom();
    ListMng_User_All.clear_alluser();
    ListMng_User_PS.clear_alluser();
    ListMng_User_FD.clear_alluser();
    AutoApp.stop();
}

// Rows

void TFrameHall::set_RoomCells(ListView* view, Item* row, const TZQGoRoomInfo& room, bool updated) {
    // The layout decides how many texts there are and where the pictures go, so it is asked first.
    const bool gameColumn = has_GameColumn(view);
    QStringList texts = TFrameHallLists::room_RowTexts(dic(), room, gameColumn, updated);
    // An update leaves the number cell as it stands. It is the key of the row, and a different
    // text there would make the row impossible to find.
    if (updated)
        texts[0] = view->get_Cell(row, 0);
    view->set_Texts(row, texts);
    view->set_ItemImage(row, TFrameHallLists::room_RowImage(room));
    view->set_CellImage(row, TFrameHallLists::room_StatusColumn(gameColumn),
                        TFrameHallLists::room_StatusImage(room));
    // Column 2 is the game only in the wide layout; in a game list the same index is the user
    // count and gets no picture.
    if (gameColumn)
        view->set_CellImage(row, 2, TFrameHallLists::room_GameImage(room.chess_type));
}

// The row is first added with nothing but its number, then filled by the same function that
// updates use. A game list also refreshes the room count in its tab.
void TFrameHall::add_RoomListItem(ListView* view, const TZQGoRoomInfo& room, bool attop) {
    Item* row = view->add_Item({QString::number(room.room_num)}, -1, attop);
    set_RoomCells(view, row, room, false);
    if (!has_GameColumn(view))
        update_GameTabCaption(view);
}

void TFrameHall::update_RoomListItem(ListView* view, const TZQGoRoomInfo& room) {
    // A list without a row for this room is left alone; no row is created here.
    if (Item* row = get_RoomListItem(view, room.room_num))
        set_RoomCells(view, row, room, true);
}

void TFrameHall::del_RoomListItem(ListView* view, int roomnum) {
    Item* row = get_RoomListItem(view, roomnum);
    if (!row)
        return;
    // A reference to the list's slot, so that the reset below reaches the member. It has to happen
    // before the row is deleted, or the slot would point to a row that no longer exists.
    Item*& selected = selected_Room(view);
    if (selected == row)
        selected = nullptr;
    view->delete_Item(row);
    if (!has_GameColumn(view))
        update_GameTabCaption(view);
}

TZQReportListView::Item* TFrameHall::get_RoomListItem(ListView* view, int roomnum) const {
    // The search text must be formed just as add_RoomListItem forms the key cell, as a plain
    // decimal number.
    return view->find_Item(0, QString::number(roomnum));
}

// Meant for the three game lists: any view other than the first two is captioned as the third.
// Three rows give the game's name followed by " ( 3 ) ", no rows the bare name.
void TFrameHall::update_GameTabCaption(ListView* view) {
    const TZQGOLangDic& d = dic();
    const QString game = view == ListView_RmInfo_Go     ? d.ROOM_ARGO
                         : view == ListView_RmInfo_CChs ? d.ROOM_ARCCHS
                                                        : d.ROOM_ARICHS;
    const int rows = view->row_Count();
    const QString caption =
        rows == 0 ? game
                  : game + QStringLiteral(" ( ") + QString::number(rows) + QStringLiteral(" ) ");
    // The view was created with its tab page as parent, so the parent leads back to the tab.
    PgCtrl_Room->setTabText(PgCtrl_Room->indexOf(view->parentWidget()), caption);
}

// Colours

QColor TFrameHall::get_RMALLLI_Color(int subitemindex, const Item* rmlistitem) const {
    // The room is looked up afresh by the number in the row at each call, so no row has to hold a
    // record. Without an item, or with a number no registry knows, the room is null and the
    // default colour applies.
    const TZQGoRoomInfo* room =
        rmlistitem ? get_RoomInfo_InAll(ListView_RmInfo_All->get_Cell(rmlistitem, 0).toInt())
                   : nullptr;
    return TFrameHallLists::room_CellColor(room, subitemindex, true);
}

QColor TFrameHall::get_RMCHESSARE_Color(int subitemindex, const Item* rmlistitem) const {
    const TZQGoRoomInfo* room =
        rmlistitem ? get_RoomInfo_InAll(ListView_RmInfo_Go->get_Cell(rmlistitem, 0).toInt())
                   : nullptr;
    return TFrameHallLists::room_CellColor(room, subitemindex, false);
}

// Events

void TFrameHall::ListView_RmInfo_DblClick(ListView* view) {
    Item* row = view->selected_Item();
    if (view->row_Count() == 0 || !row)
        return;
    bool ok = false;
    const int roomnum = view->get_Cell(row, 0).toInt(&ok);
    // Without the check, a cell that is no number would be sent as room 0.
    if (ok)
        dotrs_AppComInRoom(roomnum);
}

void TFrameHall::MenuRm_CominClick() {
    // Must stand in the order of the RoomMenuList values, since the stored value less RoomMenuAll
    // is the index. The range test keeps that index between 0 and 3.
    ListView* views[] = {ListView_RmInfo_All, ListView_RmInfo_Go, ListView_RmInfo_CChs,
                         ListView_RmInfo_IChs};
    if (RmPopMn_Sel < RoomMenuAll || RmPopMn_Sel > RoomMenuIChs)
        return;
    ListView* view = views[RmPopMn_Sel - RoomMenuAll];
    if (Item* row = view->selected_Item())
        dotrs_AppComInRoom(view->get_Cell(row, 0).toInt());
}

void TFrameHall::RoomList_ColumnClick(ListView* view, int column) {
    if (view->row_Count() < 2)
        return;
    // One direction flag serves all lists and columns: each click that sorts turns it round, even
    // on another column. With fewer than two rows the click returns earlier and leaves the flag as
    // it was.
    Sort_FQ = !Sort_FQ;
    Comp_Sort = column;
    const bool gameColumn = has_GameColumn(view);
    const bool ascending = Sort_FQ;
    view->sort_Items([this, view, gameColumn, ascending](const Item* a, const Item* b) {
        // Only the ordinary registry is asked, which suffices because the relayed list has no
        // column click.
        const TZQGoRoomInfoPtr ra = ListMng_Room_All.get_room(view->get_Cell(a, 0).toInt());
        const TZQGoRoomInfoPtr rb = ListMng_Room_All.get_room(view->get_Cell(b, 0).toInt());
        if (!ra || !rb)
            return 0;
        const int order = TFrameHallLists::compare_Rooms(*ra, *rb, Comp_Sort, gameColumn);
        // Descending order negates the result, so rooms that compare equal stay equal in both
        // directions.
        return ascending ? order : -order;
    });
}
