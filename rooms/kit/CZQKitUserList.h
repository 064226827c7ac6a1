#pragma once

#include "client/CZQRoomUserList.h"
#include "controls/CZQReportListView.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

class TMainForm;
class TZQGoUserInfo;

// The user rows of a lesson or broadcast room kit on a report view with the
// room user list's five columns: cells of the room's game, the count in the
// first caption, rows moved to the top and sorting by the number columns.
class TZQKitUserList {
public:
    using Item = TZQReportListView::Item;

    // levelCounts: the level colours its cell and sorts by its value, else
    // the level column sorts by the number its text starts with.
    // keepSelection: a row moved to the top stays selected.
    TZQKitUserList(TMainForm& main, TZQReportListView& view, const TZQUserGameFields& game,
                   bool levelCounts, bool keepSelection);

    Item* find_Row(const QString& usid) const;
    QStringList get_UserIds() const;
    // Grey for a user no longer known, the level's colour in its cell.
    QColor cell_Colour(const Item* row, int column) const;

    void append_Row(const TZQGoUserInfo& user, bool attop);
    void update_user(const TZQGoUserInfo* usinfo);
    void delete_Row(Item* row);
    void move_RowToTop(const QString& userid);
    // False when the column does not sort or there is nothing to sort.
    bool sort_ByColumn(int column);

    bool Sort_FQ = true;
    int Comp_Sort = 0;

private:
    void set_Cells(Item* row, const TZQGoUserInfo& user);
    void update_CountCaption();

    TMainForm& m_main;
    TZQReportListView& m_view;
    TZQUserGameFields m_game;
    bool m_levelCounts;
    bool m_keepSelection;
};
