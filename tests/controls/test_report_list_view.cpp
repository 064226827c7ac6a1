/*
 * Drives the list through its own calls and through synthetic mouse events, then compares rows,
 * lookups, selection events, pixels and column widths. Each test builds a fresh fixture whose view
 * already has three columns and column 0 as its key, so rows can be added and looked up at once.
 * Tests that read pixels or aim the mouse show the view first and wait for its layout to settle,
 * because the coordinates come from the live tree and header. Owner callbacks are lambdas that
 * record into locals of the test, which makes the order of events checkable.
 */
#include "controls/CZQReportListView.h"
#include "tests/support/LayoutSettled.h"
#include "tests/support/WaitUntil.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

using View = TZQReportListView;
using Item = View::Item;

// Three columns: number (the key), name, level.
struct Rooms {
    View view;
    Rooms() {
        view.set_Columns({{"No", 50}, {"Name", 90}, {"Level", 50}});
        view.set_KeyColumn(0);
        view.resize(300, 200);
    }
    // The -1 is the row's picture index and means none. The returned pointer identifies the row
    // wherever a sort moves it, until the row is deleted or the list cleared.
    Item* add(const QString& num, const QString& name, const QString& level, bool atTop = false) {
        return view.add_Item({num, name, level}, -1, atTop);
    }
    // Reads from the top row down in the current order, so comparing the key column is enough to
    // check an insertion or a sort.
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 0; row < view.row_Count(); ++row)
            texts.append(view.get_Cell(view.item_At(row), c));
        return texts;
    }
    // The point lies near the start of the cell: the row's top left corner, plus the column's
    // offset in the header, plus 10 px across and 8 px down. It is in viewport coordinates, as
    // mouse() expects.
    QPoint cellCentre(Item* item, int c) const {
        return view.tree()->visualItemRect(item).topLeft() +
               QPoint(view.tree()->header()->sectionPosition(c) + 10, 8);
    }
    // Item views take their mouse input through the viewport, so the event goes there and not to
    // the tree. sendEvent is synchronous: the owner's callbacks have run when this returns.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QWidget* port = view.tree()->viewport();
        // In Qt a release event no longer lists the released button among those held, hence
        // NoButton for that type alone.
        QMouseEvent e(type, at, port->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
};

// One flat colour, so that a painted pixel can be traced back to the picture.
QPixmap solidIcon(QColor colour) {
    QPixmap pic(16, 16);
    pic.fill(colour);
    return pic;
}

TEST(ReportListView, RowsCellsAndLookup) {
    Rooms r;
    r.add("7", "seven", "1D");
    r.add("3", "three", "2K", true);
    r.view.add_Item({"9"});                                     // missing texts are empty
    r.view.add_Item({"11", "eleven", "5K", "dropped", "more"}); // extra texts are dropped
    EXPECT_EQ(r.column(0), QStringList({"3", "7", "9", "11"}));
    EXPECT_EQ(r.view.get_Texts(r.view.item_At(2)), QStringList({"9", "", ""}));
    EXPECT_EQ(r.view.get_Texts(r.view.item_At(3)), QStringList({"11", "eleven", "5K"}));
    // Columns run from 0 to 2 and rows from 0 to 3 here. A cell past the last column reads as
    // empty and a row past the end as null.
    EXPECT_EQ(r.view.get_Cell(r.view.item_At(0), 3), QString());
    EXPECT_EQ(r.view.item_At(4), nullptr);

    // Key column through the index, other columns by scanning.
    EXPECT_EQ(r.view.find_Item(0, "7"), r.view.item_At(1));
    EXPECT_EQ(r.view.find_Item(1, "three"), r.view.item_At(0));
    // "70" only begins like the stored key "7"; a lookup matches the whole text.
    EXPECT_EQ(r.view.find_Item(0, "70"), nullptr);
    EXPECT_EQ(r.view.find_Item(5, "7"), nullptr);

    // Rewriting the key moves the row in the index.
    Item* seven = r.view.find_Item(0, "7");
    // Two texts for three columns: the old level "1D" is emptied, not kept, as the last check of
    // this block shows.
    r.view.set_Texts(seven, {"8", "eight"});
    EXPECT_EQ(r.view.find_Item(0, "7"), nullptr);
    EXPECT_EQ(r.view.find_Item(0, "8"), seven);
    EXPECT_EQ(r.view.get_Cell(seven, 2), QString());

    r.view.delete_Item(seven);
    EXPECT_EQ(r.view.find_Item(0, "8"), nullptr);
    EXPECT_EQ(r.column(0), QStringList({"3", "9", "11"}));

    // A key column chosen later indexes the rows already there.
    r.view.set_KeyColumn(1);
    EXPECT_EQ(r.view.find_Item(1, "eleven"), r.view.item_At(2));
    // Clearing has to empty the index as well, or the lookup below would answer with a row that is
    // gone.
    r.view.clear_Items();
    EXPECT_EQ(r.view.row_Count(), 0);
    EXPECT_EQ(r.view.find_Item(1, "eleven"), nullptr);
}

// The answer follows the order of the rows, not the order of adding: c comes last but is put on
// top, so it wins over a.
TEST(ReportListView, DuplicateKeysAnswerTheFirstRowInEveryOrder) {
    Rooms r;
    Item* a = r.add("5", "a", "");
    Item* b = r.add("5", "b", "");
    EXPECT_EQ(r.view.find_Item(0, "5"), a);
    Item* c = r.add("5", "c", "", true);
    EXPECT_EQ(r.view.find_Item(0, "5"), c);
    r.view.delete_Item(c);
    // Two of the three rows with key "5" are now gone. The key must stay in the index for b, so
    // deleting a row may drop only that row's entry.
    r.view.delete_Item(a);
    EXPECT_EQ(r.view.find_Item(0, "5"), b);
}

TEST(ReportListView, SortsStablyByTheCompareAndKeepsTheSelection) {
    Rooms r;
    for (auto [num, level] : {std::pair{"1", "3"}, {"2", "1"}, {"3", "3"}, {"4", "2"}, {"5", "1"}})
        r.add(num, "", level);
    // Counts selecting and deselecting alike. A sort that dropped the selection and set it again
    // would push the count past 1.
    int selectEvents = 0;
    r.view.OnSelectItem = [&](Item*, bool) { ++selectEvents; };
    Item* four = r.view.find_Item(0, "4");
    r.view.set_Selected(four);
    EXPECT_EQ(selectEvents, 1);

    bool descending = false;
    // Captures the flag by reference, so flipping it reverses the next sort with the same compare.
    // A result of 0 leaves two rows in their present order.
    auto byLevel = [&](const Item* x, const Item* y) {
        const int d = r.view.get_Cell(x, 2).toInt() - r.view.get_Cell(y, 2).toInt();
        return descending ? -d : d;
    };
    r.view.sort_Items(byLevel);
    // Level 1 holds rooms 2 and 5, level 2 holds 4, level 3 holds 1 and 3; within a level the
    // order of adding remains.
    EXPECT_EQ(r.column(0), QStringList({"2", "5", "4", "1", "3"}));
    descending = true;
    r.view.sort_Items(byLevel);
    // The levels are reversed but ties are not: 1 still precedes 3 and 2 precedes 5. Simply
    // turning the list round would give 3, 1, 4, 5, 2.
    EXPECT_EQ(r.column(0), QStringList({"1", "3", "4", "2", "5"}));

    EXPECT_EQ(r.view.selected_Item(), four);
    EXPECT_EQ(selectEvents, 1);
    EXPECT_EQ(r.view.find_Item(0, "1"), r.view.item_At(0));

    // Rows added after a sort are appended, not sorted in.
    r.add("0", "", "0");
    EXPECT_EQ(r.column(0).last(), "0");
}

TEST(ReportListView, ImagesAreIndexesIntoTheSmallPictures) {
    Rooms r;
    r.view.set_SmallImages({solidIcon(Qt::red), solidIcon(Qt::green)});
    Item* row = r.view.add_Item({"1", "x", "y"}, 1);
    r.view.set_CellImage(row, 2, 0);
    r.view.set_CellImage(row, 1, 7); // out of range: none
    EXPECT_EQ(r.view.get_ItemImage(row), 1);
    EXPECT_EQ(r.view.get_CellImage(row, 2), 0);
    EXPECT_EQ(r.view.get_CellImage(row, 1), -1);
    r.view.set_ItemImage(row, -1);
    EXPECT_EQ(r.view.get_ItemImage(row), -1);
    // A shorter picture list hides indexes past its end.
    r.view.set_SmallImages({solidIcon(Qt::red)});
    // Only index 0 is in range now, so 1, which was valid with two pictures, reads back as -1.
    r.view.set_CellImage(row, 1, 1);
    EXPECT_EQ(r.view.get_CellImage(row, 1), -1);
}

// What the delegate paints: the cell's picture and the owner's colour.
TEST(ReportListView, PaintsCellPicturesAndOwnerColours) {
    Rooms r;
    r.view.set_SmallImages({solidIcon(QColor(0, 200, 0))});
    Item* row = r.add("1", "WWWWWWWW", "WWWW");
    r.view.set_CellImage(row, 2, 0);
    // The row's colour is the fallback. The cell callback comes first, and an invalid QColor from
    // it means no colour of its own, so column 0 turns out grey while column 1 is red.
    r.view.OnItemColor = [](const Item*) { return QColor(128, 128, 128); };
    r.view.OnCellColor = [](const Item*, int column) {
        return column == 1 ? QColor(255, 0, 0) : QColor();
    };
    EXPECT_EQ(r.view.cell_Color(row, 1), QColor(255, 0, 0));
    EXPECT_EQ(r.view.cell_Color(row, 0), QColor(128, 128, 128));
    r.view.show();
    ASSERT_LAYOUT_SETTLED(&r.view);

    const QImage shot = r.view.tree()->viewport()->grab().toImage();
    const QRect rowRect = r.view.tree()->visualItemRect(row);
    // Scans the whole cell and is satisfied by a single matching pixel, so it does not depend on
    // where the delegate places text or picture.
    auto cellHas = [&](int column, auto test) {
        const int left = r.view.tree()->header()->sectionPosition(column);
        const int width = r.view.tree()->header()->sectionSize(column);
        for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
            for (int x = left; x < left + width; ++x)
                if (test(shot.pixelColor(x, y)))
                    return true;
        return false;
    };
    // Ranges instead of exact values, since anti-aliased strokes blend the ink with the
    // background. The grey of the other cells fails both tests, as its red and green are only 128.
    auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    auto picture = [](QColor c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; };
    EXPECT_TRUE(cellHas(1, reddish));
    EXPECT_FALSE(cellHas(2, reddish));
    EXPECT_TRUE(cellHas(2, picture));
    EXPECT_FALSE(cellHas(1, picture));
}

TEST(ReportListView, UserInputReachesTheOwner) {
    Rooms r;
    Item* first = r.add("1", "a", "");
    Item* second = r.add("2", "b", "");
    r.view.show();
    ASSERT_LAYOUT_SETTLED(&r.view);

    // Keeps each event in order with its on or off flag, so that a deselection can be told from a
    // selection.
    QList<std::pair<Item*, bool>> selections;
    QList<Qt::MouseButton> presses;
    int doubleClicks = 0, clickedColumn = -1;
    r.view.OnSelectItem = [&](Item* item, bool on) { selections.append({item, on}); };
    r.view.OnMouseDown = [&](Qt::MouseButton button, QPoint) { presses.append(button); };
    r.view.OnDblClick = [&] { ++doubleClicks; };
    r.view.OnColumnClick = [&](int column) { clickedColumn = column; };

    // A right press selects the row under it before the owner hears of it.
    Item* selectedAtPress = nullptr;
    r.view.OnMouseDown = [&](Qt::MouseButton button, QPoint) {
        presses.append(button);
        selectedAtPress = r.view.selected_Item();
    };
    r.mouse(QEvent::MouseButtonPress, r.cellCentre(second, 1), Qt::RightButton);
    r.mouse(QEvent::MouseButtonRelease, r.cellCentre(second, 1), Qt::RightButton);
    EXPECT_EQ(presses, QList<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(selectedAtPress, second);

    const QPoint at = r.cellCentre(first, 0);
    r.mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    r.mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    // Qt delivers a double click as press, release, double click, release: the double click event
    // stands in for the second press.
    r.mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    r.mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(r.view.selected_Item(), first);
    // The right press selected second; the left press then deselected it before selecting first.
    // The double click on the selected row adds nothing.
    ASSERT_EQ(selections.size(), 3);
    EXPECT_EQ(selections[0], std::pair(second, true));
    EXPECT_EQ(selections[1], std::pair(second, false));
    EXPECT_EQ(selections[2], std::pair(first, true));

    // Deleting the selected row deselects it first, so the owner forgets it.
    r.view.delete_Item(first);
    ASSERT_EQ(selections.size(), 4);
    EXPECT_EQ(selections[3], std::pair(first, false));
    EXPECT_EQ(r.view.selected_Item(), nullptr);

    QHeaderView* header = r.view.tree()->header();
    const QPoint onLevel(header->sectionPosition(2) + 10, header->height() / 2);
    // A header reports a click only after press and release on the same section, and it too takes
    // its input through its viewport.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, onLevel, header->viewport()->mapToGlobal(onLevel), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &e);
    }
    EXPECT_EQ(clickedColumn, 2);
    r.view.set_ColumnCaption(0, "No(1)");
    EXPECT_EQ(r.view.get_ColumnCaption(0), "No(1)");
    EXPECT_EQ(r.view.get_ColumnWidth(1), 90);
}

// Columns wider together than the list scroll, but the list's edge cuts none:
// the first column takes the room the cut one would have shown, and gives it
// back when the list grows.
TEST(ReportListView, TheListsEdgeCutsNoColumn) {
    Rooms r;
    r.view.show();
    QTreeWidget* tree = r.view.tree();
    QHeaderView* header = tree->header();
    // Returns the first column that starts inside the viewport and ends beyond it, or -1. A column
    // that starts at or past the edge is wholly out of sight and does not count as cut.
    const auto cut = [&] {
        const int edge = tree->viewport()->width();
        for (int c = 0; c < r.view.column_Count(); ++c) {
            const int left = header->sectionPosition(c), right = left + header->sectionSize(c);
            if (left < edge && right > edge)
                return c;
        }
        return -1;
    };
    // The columns need 50 + 90 + 50 = 190 px. With an edge near 120 the second would be cut, near
    // 160 the third (it spans 140 to 190), and at 300 all fit.
    const int widths[] = {120, 160, 300};
    for (int width : widths) {
        r.view.resize(width, 200);
        ASSERT_TRUE(wait_Until([&] { return tree->viewport()->width() < width; }, 5000));
        EXPECT_EQ(cut(), -1) << width;
        EXPECT_GE(r.view.get_ColumnWidth(0), 50) << width;
        EXPECT_EQ(r.view.get_ColumnWidth(1), 90) << width;
    }
    EXPECT_EQ(r.view.get_ColumnWidth(0), 50);
}

} // namespace
