#pragma once

#include "controls/CZQReportListView.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <functional>

class TMainForm;
class TZQGOLangDic;
class TZQGoUserInfo;
struct TZQUserMenuFacts;

// The level, wins and losses a user shows for one game.
struct TZQUserGameFields {
    QString (*levelText)(int level);
    quint32 (*levelColour)(int level);
    int (*levelValue)(const QString& levelText);
    int TZQGoUserInfo::*level;
    int TZQGoUserInfo::*wins;
    int TZQGoUserInfo::*fails;

    QString level_Text(const TZQGoUserInfo& user) const;

    // Go's fields for any kind that is no chess game.
    static const TZQUserGameFields& of_Game(int chesstype);
};

// Where the lists of rooms differ: the play rooms' by default, the lesson and
// broadcast kits' from of_Kit.
struct TZQUserRowOptions {
    // The text of a user the hall no longer knows.
    QColor unknownColour = QColor(Qt::gray);
    // A row moved up stays selected.
    bool keepsSelection = true;
    // A user with an empty id gets a row, found by the empty id like any other.
    bool takesEmptyIds = false;
    int nickWidth = 120;

    static TZQUserRowOptions of_Kit(bool keepsSelection, int nickWidth = 120);
};

// A room's list of its users on a report view, for any game: nickname, the
// game's level, wins, losses and the id; the players kept on top, sorting by
// the number columns, level colours, and the user menu on a right click.
class TZQRoomUserList {
public:
    static constexpr int ColumnNick = 0;
    static constexpr int ColumnLevel = 1;
    static constexpr int ColumnWins = 2;
    static constexpr int ColumnLosses = 3;
    static constexpr int ColumnId = 4;
    using Item = TZQReportListView::Item;

    TZQRoomUserList(TMainForm& main, TZQReportListView& view, int chesstype,
                    const TZQUserRowOptions& options = {});
    // The five columns of a room's user list, for a view of users.
    static void set_UserColumns(TZQReportListView& view, const TZQGOLangDic& d,
                                int nickWidth = 120);
    // The view outlives its room's members: it is left with no callbacks into this.
    ~TZQRoomUserList();
    TZQRoomUserList(const TZQRoomUserList&) = delete;
    TZQRoomUserList& operator=(const TZQRoomUserList&) = delete;

    // A right click on a selected row.
    std::function<void(const QString& usid, QPoint globalPos)> OnUserMenu;
    // After a sort, so the room can put its players back on top.
    std::function<void()> OnSorted;

    Item* find_Row(const QString& usid) const;
    // The listed ids in row order.
    QStringList get_UserIds() const;
    // A listed user's row is rewritten, any other appended (or put on top).
    void add_user(const TZQGoUserInfo* usinfo, bool attop = false);
    // A new row for the user, listed or not.
    void append_Row(const TZQGoUserInfo& user, bool attop);
    void update_user(const TZQGoUserInfo* usinfo);
    void del_user(const QString& usid);
    // Owner first, challenger second, then the own user when not a player.
    void set_GMOrder(const QString& selfid, const QString& ownerid, const QString& challengerid);
    void sort_ByColumn(int column);
    QString get_RowId(const Item* row) const;
    // The own record for the own id, else the hall's; nil when unknown.
    const TZQGoUserInfo* find_User(const QString& usid) const;
    // The same for a kit of rows that has no room user list.
    static const TZQGoUserInfo* find_User(const TMainForm& main, const QString& usid);
    // What the user menu's rules ask about the target and the own user; the
    // room adds what it knows of owner, challenger and its game.
    TZQUserMenuFacts menu_Facts(const QString& usid) const;
    int row_Count() const { return m_view.row_Count(); }

    QString Sel_Item_UserAll;
    bool Sort_FQ = true;
    int Comp_Sort = 0;

private:
    void set_Cells(Item* row, const TZQGoUserInfo& user);
    void update_CountCaption();
    void move_Row(const QString& usid, int position);
    QColor cell_Colour(const Item* row, int column) const;
    void on_MouseDown(Qt::MouseButton button, QPoint globalPos);

    TMainForm& m_main;
    TZQReportListView& m_view;
    const TZQUserGameFields& m_game;
    const TZQUserRowOptions m_options;
};
