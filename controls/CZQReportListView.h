#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A report-style list: a header of columns, one row per entry made of a caption
// (column 0) and sub-items (columns 1 and on), a small picture per cell, text
// colours asked of the owner at paint time, sorting by the owner's compare and
// lookup of a row by the text of one column.
//
// Rows are handed out as `Item` handles. They stay valid until the row is
// deleted (delete_Item, clear_Items or the view's destruction); every change of
// a row goes through the view, never through the handle, so that the lookup
// index stays right. A row holds texts only: keep ids in a column, not pointers.
//
// Typical use by a hall list:
//   view.set_Columns({{tr, 60}, {kind, 50}, ...});
//   view.set_SmallImages(icons);                 // index -1 or out of range: none
//   view.set_KeyColumn(0);                       // find_Item(0, "120") by hash
//   auto* row = view.add_Item({"120", kind, ...}, /*image*/ 3);
//   view.set_CellImage(row, 8, 6);
//   view.OnCellColor = [](Item* row, int col) { return QColor(); }; // invalid = default
//   view.OnColumnClick = [&](int col) { view.sort_Items(compare); };
//   view.OnDblClick = [&] { if (auto* r = view.selected_Item()) enter(view.get_Cell(r, 0)); };
//   view.OnMouseDown = [&](Qt::MouseButton b, QPoint global) { ... menu->popup(global); };
//
// Events fire only for what the user does and for the few changes named below,
// never while the view reorders its rows.
class TZQReportListView : public QWidget {
public:
    using Item = QTreeWidgetItem;
    struct Column {
        QString caption;
        int width = 50;
    };
    // Negative when a sorts before b, positive when after, 0 keeps their order.
    using Compare = std::function<int(const Item* a, const Item* b)>;

    explicit TZQReportListView(QWidget* parent = nullptr);
    ~TZQReportListView() override;
    // A new page of tabs, named tabName, that a new list view named listName fills.
    static TZQReportListView* add_TabPage(QTabWidget* tabs, const char* tabName,
                                          const char* listName, const QString& caption);

    // Columns; set_Columns drops every row.
    void set_Columns(const QList<Column>& columns);
    int column_Count() const;
    QString get_ColumnCaption(int column) const;
    void set_ColumnCaption(int column, const QString& caption);
    int get_ColumnWidth(int column) const;

    // The picture list the image indexes refer to (the list's small images).
    void set_SmallImages(const QList<QPixmap>& images);
    const QList<QPixmap>& get_SmallImages() const { return m_images; }

    // Rows. texts[0] is the caption; missing texts are empty, extra ones dropped.
    Item* add_Item(const QStringList& texts, int imageIndex = -1, bool atTop = false);
    void delete_Item(Item* item);
    void clear_Items();
    int row_Count() const;
    Item* item_At(int row) const; // nullptr outside 0..row_Count()-1
    int row_Of(const Item* item) const;

    // Cells. Reading outside the columns gives an empty text and no picture.
    QString get_Cell(const Item* item, int column) const;
    QStringList get_Texts(const Item* item) const;
    void set_Cell(Item* item, int column, const QString& text);
    void set_Texts(Item* item, const QStringList& texts);
    int get_CellImage(const Item* item, int column) const;
    void set_CellImage(Item* item, int column, int imageIndex);
    // The row picture is the picture of column 0.
    int get_ItemImage(const Item* item) const { return get_CellImage(item, 0); }
    void set_ItemImage(Item* item, int imageIndex) { set_CellImage(item, 0, imageIndex); }

    // Finding. With a key column set, lookups in that column use an index kept
    // by the view; other columns are scanned. Answers the first such row or nullptr.
    void set_KeyColumn(int column); // -1: none
    int get_KeyColumn() const { return m_keyColumn; }
    Item* find_Item(int column, const QString& text) const;

    // Selection (one row at a time).
    Item* selected_Item() const;
    void set_Selected(Item* item); // nullptr clears; fires OnSelectItem

    // Sorts the rows with compare (a stable sort); the selection stays on its row.
    void sort_Items(const Compare& compare);

    // The colour a cell is drawn in: OnCellColor when it answers a valid colour,
    // else OnItemColor for the row, else invalid (the list's own colour).
    QColor cell_Color(const Item* item, int column) const;

    // The inner view, for layout and for tests that send it input.
    QTreeWidget* tree() const;

    std::function<void(Item* item, bool selected)> OnSelectItem;
    std::function<void()> OnDblClick;
    std::function<void(Qt::MouseButton button, QPoint globalPos)> OnMouseDown;
    std::function<void(int column)> OnColumnClick;
    std::function<QColor(const Item* item)> OnItemColor;
    std::function<QColor(const Item* item, int column)> OnCellColor;

private:
    class Tree;
    class Row;
    class Painter;
    friend class Tree;
    friend class Row;

    void fit_Columns();
    void fit_Header(int column);
    void fit_Cell(Item* item, int column);
    void widen_Column(int column, int width);
    void show_WholeColumns();
    void forget_Key(Item* item);
    void remember_Key(Item* item);
    void on_SelectionChanged(const QList<Item*>& deselected, const QList<Item*>& selected);

    Tree* m_tree;
    QList<QPixmap> m_images;
    int m_keyColumn = -1;
    QMultiHash<QString, Item*> m_keyIndex;
    const Compare* m_sorting = nullptr;
    bool m_quiet = false;
    // The first column's own width, before it takes the room of a cut column.
    int m_firstWidth = 0;
    bool m_fitting = false;
};
