/*
 * Shows a room's users as rows of a report view and keeps no list of its own: the id cell of a row
 * is the key by which rows are found again and user records are looked up in the main form. Adding
 * and updating share one routine that fills the cells, and adding and deleting refresh the count
 * in the first caption. Moving a row replaces it with a copy, so an Item pointer to it goes stale.
 * Sorting reads its values back from the cell texts.
 */
#include "rooms/kit/CZQKitUserList.h"

#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"

using UserList = TZQRoomUserList;

// The main form and the view are held by reference and must outlive this object; the game's fields
// are copied.
TZQKitUserList::TZQKitUserList(TMainForm& main, TZQReportListView& view,
                               const TZQUserGameFields& game, bool levelCounts, bool keepSelection)
    : m_main(main), m_view(view), m_game(game), m_levelCounts(levelCounts),
      m_keepSelection(keepSelection) {}

TZQKitUserList::Item* TZQKitUserList::find_Row(const QString& usid) const {
    return m_view.find_Item(UserList::ColumnId, usid);
}

QStringList TZQKitUserList::get_UserIds() const {
    QStringList ids;
    for (int k = 0; k < m_view.row_Count(); ++k)
        ids.append(m_view.get_Cell(m_view.item_At(k), UserList::ColumnId));
    return ids;
}

QColor TZQKitUserList::cell_Colour(const Item* row, int column) const {
    const TZQGoUserInfo* user = UserList::find_User(m_main, m_view.get_Cell(row, UserList::ColumnId));
    // The unknown user is handled first, so the whole row greys and the member access below has a
    // record to read.
    if (!user)
        return QColor(0x80, 0x80, 0x80);
    if (column == UserList::ColumnLevel && m_levelCounts)
        return TZQGoDrawUtil::get_DfColor(m_game.levelColour(user->*m_game.level));
    // A default QColor is invalid, which tells the caller that this cell has no colour of its own.
    return QColor();
}

// The texts must follow the view's column order with the id in ColumnId, or find_Row and
// cell_Colour read the wrong cell. The pointers to members in m_game pick the level, wins and
// losses of the room's game.
void TZQKitUserList::set_Cells(Item* row, const TZQGoUserInfo& user) {
    m_view.set_Texts(row, {user.user_nickname, m_game.levelText(user.*m_game.level),
                           QString::number(user.*m_game.wins), QString::number(user.*m_game.fails),
                           user.user_id});
    m_view.set_CellImage(row, UserList::ColumnLevel, TFrameHallLists::user_LevelImage(user));
}

void TZQKitUserList::update_CountCaption() {
    m_view.set_ColumnCaption(0, m_main.LANG_DIC->USER_ROOMUSER + QLatin1Char('(') +
                                    QString::number(m_view.row_Count()) + QLatin1Char(')'));
}

// The row starts with the nickname alone and set_Cells fills the rest. An id already listed would
// get a second row, so callers test find_Row first where that matters.
void TZQKitUserList::append_Row(const TZQGoUserInfo& user, bool attop) {
    set_Cells(m_view.add_Item({user.user_nickname}, -1, attop), user);
    update_CountCaption();
}

// A user without a row is ignored rather than added, so the count in the caption stays right.
void TZQKitUserList::update_user(const TZQGoUserInfo* usinfo) {
    if (!usinfo)
        return;
    if (Item* row = find_Row(usinfo->user_id))
        set_Cells(row, *usinfo);
}

void TZQKitUserList::delete_Row(Item* row) {
    m_view.delete_Item(row);
    update_CountCaption();
}

void TZQKitUserList::move_RowToTop(const QString& userid) {
    Item* row = userid.isEmpty() ? nullptr : find_Row(userid);
    if (!row || m_view.row_Of(row) == 0)
        return;
    // Everything the copy needs is read before the row is deleted. The number of rows ends up the
    // same, so the caption is left alone.
    const QStringList texts = m_view.get_Texts(row);
    const int image = m_view.get_CellImage(row, UserList::ColumnLevel);
    const bool selected = m_keepSelection && m_view.selected_Item() == row;
    m_view.delete_Item(row);
    Item* copy = m_view.add_Item(texts, -1, true);
    m_view.set_CellImage(copy, UserList::ColumnLevel, image);
    if (selected)
        m_view.set_Selected(copy);
}

bool TZQKitUserList::sort_ByColumn(int column) {
    if (m_view.row_Count() < 2)
        return false;
    if (column != UserList::ColumnLevel && column != UserList::ColumnWins &&
        column != UserList::ColumnLosses)
        return false;
    // The direction flips at each accepted call, also when the column changes. Sort_FQ starts
    // true, so wins of 3, 10 and 7 first come out as 10, 7, 3 and at the next call as 3, 7, 10.
    Sort_FQ = !Sort_FQ;
    Comp_Sort = column;
    const bool ascending = Sort_FQ;
    const bool byLevel = column == UserList::ColumnLevel && m_levelCounts;
    const auto levelValue = m_game.levelValue;
    m_view.sort_Items([this, column, ascending, byLevel, levelValue](const Item* a, const Item* b) {
        const auto value = [&](const Item* row) -> qint64 {
            const QString text = m_view.get_Cell(row, column);
            return byLevel ? levelValue(text) : text.toLongLong();
        };
        const qint64 x = value(a);
        const qint64 y = value(b);
        // Comparing instead of subtracting cannot overflow, and equal values give 0 in both
        // directions.
        const int order = x < y ? -1 : x > y ? 1 : 0;
        return ascending ? order : -order;
    });
    return true;
}
