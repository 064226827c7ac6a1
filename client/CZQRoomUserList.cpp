/*
 * Fills a report list with a room's users, one row per user id, and keeps its order, colours and
 * count caption. Rows hold only texts and an image; the id column leads back to the user record
 * whenever a colour or a menu needs it. Which level, wins and losses are shown depends on the
 * game, through a table of member pointers chosen once in the constructor. The view is borrowed:
 * its callbacks are set in the constructor and emptied in the destructor, so it must outlive this
 * object.
 */
#include "client/CZQRoomUserList.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQUserMenuRules.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"

#include <utility>

// The tables are static, so the returned reference stays valid for the program's run. A kind other
// than the two tested gets the Go fields.
const TZQUserGameFields& TZQUserGameFields::of_Game(int chesstype) {
    static const TZQUserGameFields go{&TZQGoUserInfo::getUserLevelString,
                                      &TZQGoUserInfo::getUserLevelColor,
                                      &TZQGoUserInfo::getUsGoLevIntVal,
                                      &TZQGoUserInfo::user_level,
                                      &TZQGoUserInfo::user_wins,
                                      &TZQGoUserInfo::user_fails};
    static const TZQUserGameFields cchs{&TZQGoUserInfo::getUserCCHSLevelString,
                                        &TZQGoUserInfo::getUserCChsLevelColor,
                                        &TZQGoUserInfo::getUsCChsLevIntVal,
                                        &TZQGoUserInfo::us_cchs_level,
                                        &TZQGoUserInfo::us_cchs_wins,
                                        &TZQGoUserInfo::us_cchs_fails};
    static const TZQUserGameFields ichs{&TZQGoUserInfo::getUserICHSLevelString,
                                        &TZQGoUserInfo::getUserIChsLevelColor,
                                        &TZQGoUserInfo::getUsIChsLevIntVal,
                                        &TZQGoUserInfo::us_ichs_level,
                                        &TZQGoUserInfo::us_ichs_wins,
                                        &TZQGoUserInfo::us_ichs_fails};
    if (chesstype == ChessKindCChs)
        return cchs;
    if (chesstype == ChessKindIChs)
        return ichs;
    return go;
}

QString TZQUserGameFields::level_Text(const TZQGoUserInfo& user) const {
    return levelText(user.*level);
}

TZQUserRowOptions TZQUserRowOptions::of_Kit(bool keepsSelection, int nickWidth) {
    // The values are positional and must follow the field order of the struct. The grey is for
    // rows whose user cannot be found.
    return {QColor(0x80, 0x80, 0x80), keepsSelection, true, nickWidth};
}

TZQRoomUserList::TZQRoomUserList(TMainForm& main, TZQReportListView& view, int chesstype,
                                 const TZQUserRowOptions& options)
    : m_main(main), m_view(view), m_game(TZQUserGameFields::of_Game(chesstype)),
      m_options(options) {
    set_UserColumns(m_view, *m_main.LANG_DIC, m_options.nickWidth);
    m_view.set_SmallImages(m_main.IMGLIST_ICONS);
    m_view.set_KeyColumn(ColumnId);
    m_view.OnCellColor = [this](const Item* row, int column) { return cell_Colour(row, column); };
    // The selection is kept as an id, not a row pointer, because move_Row deletes rows and builds
    // new ones. Deselecting leaves it empty.
    m_view.OnSelectItem = [this](Item* row, bool selected) {
        Sel_Item_UserAll = selected && row ? get_RowId(row) : QString();
    };
    m_view.OnColumnClick = [this](int column) { sort_ByColumn(column); };
    m_view.OnMouseDown = [this](Qt::MouseButton button, QPoint globalPos) {
        on_MouseDown(button, globalPos);
    };
}

// The column order here must match the Column constants and the order of texts in set_Cells.
void TZQRoomUserList::set_UserColumns(TZQReportListView& view, const TZQGOLangDic& d,
                                      int nickWidth) {
    view.set_Columns({{d.USER_ROOMUSER, nickWidth},
                      {d.USER_LEVEL, 60},
                      {d.USER_WINCT, 35},
                      {d.USER_FAILCT, 35},
                      {QStringLiteral("ID"), 50}});
}

// The callbacks capture this, so a view that lives on must not keep them.
TZQRoomUserList::~TZQRoomUserList() {
    m_view.OnCellColor = {};
    m_view.OnSelectItem = {};
    m_view.OnColumnClick = {};
    m_view.OnMouseDown = {};
}

const TZQGoUserInfo* TZQRoomUserList::find_User(const QString& usid) const {
    return find_User(m_main, usid);
}

// One's own record comes from the main window and is found even without a hall. The pointer is not
// the caller's to delete, and null means an empty or unknown id.
const TZQGoUserInfo* TZQRoomUserList::find_User(const TMainForm& main, const QString& usid) {
    if (usid.isEmpty())
        return nullptr;
    if (main.USER_INFO && usid == main.USER_INFO->user_id)
        return main.USER_INFO;
    return main.frame_hall ? main.frame_hall->get_UserInfo_InAll(usid) : nullptr;
}

// Needs an existing hall, unlike find_User. For an unknown target the manager fact is false, while
// the blocked, friend and listed facts are still looked up by id.
TZQUserMenuFacts TZQRoomUserList::menu_Facts(const QString& usid) const {
    TZQUserMenuFacts f;
    const TZQGoUserInfo* target = find_User(usid);
    const TZQGoUserInfo* self = m_main.USER_INFO;
    TFrameHall& hall = *m_main.frame_hall;
    f.targetKnown = target != nullptr;
    f.targetIsManager = target && target->user_type == TFrameHallLists::ManagerType;
    f.targetIsSelf = self && !usid.isEmpty() && usid == self->user_id;
    f.targetBlocked = hall.user_IsInPS(usid);
    f.targetFriend = hall.get_UserInfo_InFD(usid) != nullptr;
    f.targetListed = find_Row(usid) != nullptr;
    f.selfIsManager = self && self->user_type == TFrameHallLists::ManagerType;
    return f;
}

QString TZQRoomUserList::get_RowId(const Item* row) const {
    return row ? m_view.get_Cell(row, ColumnId) : QString();
}

TZQRoomUserList::Item* TZQRoomUserList::find_Row(const QString& usid) const {
    // An empty id finds a row only where the options let rows have one.
    if (usid.isEmpty() && !m_options.takesEmptyIds)
        return nullptr;
    return m_view.find_Item(ColumnId, usid);
}

// Ids come in the view's current order, so sorting and move_Row change the result.
QStringList TZQRoomUserList::get_UserIds() const {
    QStringList ids;
    for (int k = 0; k < m_view.row_Count(); ++k)
        ids.append(get_RowId(m_view.item_At(k)));
    return ids;
}

QColor TZQRoomUserList::cell_Colour(const Item* row, int column) const {
    // Looked up at each call, so a user who can no longer be found turns to the unknown colour
    // without any change to the row.
    const TZQGoUserInfo* user = find_User(get_RowId(row));
    if (!user)
        return m_options.unknownColour;
    if (column == ColumnLevel)
        return TZQGoDrawUtil::get_DfColor(m_game.levelColour(user->*m_game.level));
    return QColor();
}

void TZQRoomUserList::set_Cells(Item* row, const TZQGoUserInfo& user) {
    // Wins and losses are written as plain decimals because sort_ByColumn parses them back from
    // the cells.
    m_view.set_Texts(row, {user.user_nickname, m_game.level_Text(user),
                           QString::number(user.*m_game.wins),
                           QString::number(user.*m_game.fails), user.user_id});
    m_view.set_CellImage(row, ColumnLevel, TFrameHallLists::user_LevelImage(user));
}

void TZQRoomUserList::update_CountCaption() {
    // With 12 rows the caption ends in "(12)". It is not refreshed by itself, so adding and
    // deleting both call this.
    m_view.set_ColumnCaption(ColumnNick, m_main.LANG_DIC->USER_ROOMUSER + QStringLiteral("(") +
                                             QString::number(m_view.row_Count()) +
                                             QStringLiteral(")"));
}

void TZQRoomUserList::add_user(const TZQGoUserInfo* usinfo, bool attop) {
    if (!usinfo || (usinfo->user_id.isEmpty() && !m_options.takesEmptyIds))
        return;
    // An id already listed is refreshed where it stands: attop is ignored and the count stays as
    // it was.
    if (Item* row = find_Row(usinfo->user_id))
        return set_Cells(row, *usinfo);
    append_Row(*usinfo, attop);
}

void TZQRoomUserList::append_Row(const TZQGoUserInfo& user, bool attop) {
    set_Cells(m_view.add_Item({user.user_nickname}, -1, attop), user);
    update_CountCaption();
}

void TZQRoomUserList::update_user(const TZQGoUserInfo* usinfo) {
    if (!usinfo)
        return;
    // A user without a row is ignored; updating never adds one.
    if (Item* row = find_Row(usinfo->user_id))
        set_Cells(row, *usinfo);
}

void TZQRoomUserList::del_user(const QString& usid) {
    Item* row = find_Row(usid);
    if (!row)
        return;
    // Cleared so that the stored selection does not name a user who is no longer listed.
    if (Sel_Item_UserAll == usid)
        Sel_Item_UserAll.clear();
    m_view.delete_Item(row);
    update_CountCaption();
}

// Moves a row upwards only; one already at or above the position stays. With A B C D, moving D to
// 1 takes out D and A, then puts back D and A on top, giving A D B C. Moved rows become new items,
// so earlier Item pointers to them are no longer valid.
void TZQRoomUserList::move_Row(const QString& usid, int position) {
    // No one to move for an empty id, even where rows may have one.
    Item* row = usid.isEmpty() ? nullptr : find_Row(usid);
    if (!row || m_view.row_Of(row) <= position)
        return;
    struct Taken {
        QStringList texts;
        int image = -1;
        bool selected = false;
    };
    const auto take = [this](Item* taken) {
        // Everything, the selection included, is read before the row is deleted.
        Taken kept{m_view.get_Texts(taken), m_view.get_CellImage(taken, ColumnLevel),
                   m_options.keepsSelection && m_view.selected_Item() == taken};
        m_view.delete_Item(taken);
        return kept;
    };
    const auto put_OnTop = [this](const Taken& taken) {
        Item* copy = m_view.add_Item(taken.texts, -1, true);
        m_view.set_CellImage(copy, ColumnLevel, taken.image);
        if (taken.selected)
            m_view.set_Selected(copy);
    };
    const Taken moved = take(row);
    // The view inserts only at the top: the rows meant to stay above go back over it.
    QList<Taken> above;
    // Each removal brings the next row to index 0. Prepending reverses them, so A and B are kept
    // as B, A and inserting each at the top restores A above B.
    for (int k = 0; k < position; ++k)
        above.prepend(take(m_view.item_At(0)));
    put_OnTop(moved);
    for (const Taken& kept : std::as_const(above))
        put_OnTop(kept);
}

void TZQRoomUserList::set_GMOrder(const QString& selfid, const QString& ownerid,
                                  const QString& challengerid) {
    // The order of calls matters: self goes to the top, the owner pushes it to second, the
    // challenger then takes second place. The result is owner, challenger, self. A person who is
    // absent or has two roles is handled by move_Row doing nothing.
    move_Row(selfid, 0);
    move_Row(ownerid, 0);
    move_Row(challengerid, 1);
}

void TZQRoomUserList::sort_ByColumn(int column) {
    if (m_view.row_Count() < 2)
        return;
    if (column != ColumnLevel && column != ColumnWins && column != ColumnLosses)
        return;
    // One flag serves all three columns, so the direction flips at each sort even when another
    // column is clicked.
    Sort_FQ = !Sort_FQ;
    Comp_Sort = column;
    const bool ascending = Sort_FQ;
    // Values come from the cells, not the user records, so rows of unknown users sort too.
    // Comparing numbers puts 9 before 10, which text order would not.
    const auto value = [this, column](const Item* row) -> qint64 {
        const QString text = m_view.get_Cell(row, column);
        return column == ColumnLevel ? m_game.levelValue(text) : text.toLongLong();
    };
    m_view.sort_Items([value, ascending](const Item* a, const Item* b) {
        const qint64 x = value(a);
        const qint64 y = value(b);
        const int order = x < y ? -1 : x > y ? 1 : 0;
        return ascending ? order : -order;
    });
    // Called once the rows are in their new order, so the receiver may read or rearrange them.
    if (OnSorted)
        OnSorted();
}

void TZQRoomUserList::on_MouseDown(Qt::MouseButton button, QPoint globalPos) {
    if (button != Qt::RightButton || m_view.row_Count() < 1)
        return;
    // The menu is for the selected row; globalPos only says where to open it.
    Item* row = m_view.selected_Item();
    if (row && OnUserMenu)
        OnUserMenu(get_RowId(row), globalPos);
}
