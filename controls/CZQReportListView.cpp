/*
 * Shows a flat, report-style list on top of a tree widget whose rows, cell drawing and column
 * widths are steered from here. A row comes in through add_Item, which stores its texts and
 * picture index, enters it in the key index and widens the columns it needs; the painter later
 * asks the view for picture and colour as a cell is drawn. Three members act as switches during a
 * call: m_quiet silences selection events, m_sorting lends the caller's compare to the rows, and
 * m_fitting stops the column fitting from calling itself.
 */
#include "controls/CZQReportListView.h"

#include "controls/CZQDrawnContrast.h"
#include "controls/NamedWidget.h"

#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// Each cell keeps its picture index here; absent means none.
constexpr int ImageRole = Qt::UserRole + 1;
} // namespace

class TZQReportListView::Tree : public QTreeWidget {
public:
    explicit Tree(TZQReportListView& owner) : QTreeWidget(&owner), m_owner(owner) {}
    using QTreeWidget::itemFromIndex;

    // The width the cell's text and picture need, as its painter draws them.
    int cell_Width(QTreeWidgetItem* item, int column) const {
        // The delegate's size hint goes through Painter::initStyleOption, so a picture counts with
        // its own size and not with the view's icon size. The item must already be in the tree, or
        // it has no valid index to measure.
        const QModelIndex index = indexFromItem(item, column);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegateForIndex(index)->sizeHint(option, index).width();
    }

protected:
    void changeEvent(QEvent* event) override {
        QTreeWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            m_owner.fit_Columns();
    }
    // Run on every resize of the list and its scroll bars' coming and going.
    void updateGeometries() override {
        // The base call comes first, so that the viewport already has its new width when the
        // columns are fitted to it.
        QTreeWidget::updateGeometries();
        m_owner.show_WholeColumns();
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The base class handles the press first, so the selection has already moved when
        // OnMouseDown runs and selected_Item can answer the pressed row.
        QTreeWidget::mousePressEvent(event);
        if (m_owner.OnMouseDown)
            m_owner.OnMouseDown(event->button(), event->globalPosition().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeWidget::mouseDoubleClickEvent(event);
        // This runs for a double click on the empty part of the list too, so a handler has to
        // check selected_Item for nullptr.
        if (m_owner.OnDblClick)
            m_owner.OnDblClick();
    }

private:
    friend class TZQReportListView::Row;
    TZQReportListView& m_owner;
};

// A row that sorts by the owner's compare while the owner sorts.
class TZQReportListView::Row : public QTreeWidgetItem {
public:
    explicit Row(const QStringList& texts) : QTreeWidgetItem(texts) {}
    // sort_Items sets m_sorting for the length of one sort; outside it the ordinary item
    // comparison applies. A compare result of 0 gives false both ways round, which leaves equal
    // rows in their order under the tree's stable sort. The cast holds because rows are only put
    // into a Tree.
    bool operator<(const QTreeWidgetItem& other) const override {
        auto* tree = static_cast<Tree*>(treeWidget());
        if (tree && tree->m_owner.m_sorting)
            return (*tree->m_owner.m_sorting)(this, &other) < 0;
        return QTreeWidgetItem::operator<(other);
    }
};

// Draws each cell with its picture and the colour the owner answers for it.
class TZQReportListView::Painter : public QStyledItemDelegate {
public:
    Painter(TZQReportListView& owner, Tree& tree)
        : QStyledItemDelegate(&tree), m_owner(owner), m_tree(tree) {}

protected:
    // Serves both drawing and measuring, so whatever is changed here also changes the width
    // cell_Width reports.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QTreeWidgetItem* item = m_tree.itemFromIndex(index.siblingAtColumn(0));
        if (!item)
            return;
        // get_CellImage answers -1 for an index outside m_images, so the at() below stays in
        // range.
        const int picture = m_owner.get_CellImage(item, index.column());
        if (picture >= 0) {
            const QPixmap& pixmap = m_owner.m_images.at(picture);
            option->icon = QIcon(pixmap);
            option->decorationSize = pixmap.size();
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
        // The owner's colour, in a shade that reads on the list's ground as its font draws it.
        const QColor colour = m_owner.cell_Color(item, index.column());
        // An invalid colour leaves the palette as the base class set it. Only the Text role is
        // replaced; the role for highlighted text is left alone.
        if (colour.isValid())
            option->palette.setColor(
                QPalette::Text, TZQDrawnContrast::readable(colour, option->palette.color(QPalette::Base),
                                                           option->font));
    }

private:
    TZQReportListView& m_owner;
    Tree& m_tree;
};

// The tab widget owns the page and the page owns the view, so the caller gets a pointer it must
// not delete.
TZQReportListView* TZQReportListView::add_TabPage(QTabWidget* tabs, const char* tabName,
                                                  const char* listName, const QString& caption) {
    auto* page = named(new QWidget(tabs), tabName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = named(new TZQReportListView(page), listName);
    layout->addWidget(view);
    tabs->addTab(page, caption);
    return view;
}

TZQReportListView::TZQReportListView(QWidget* parent) : QWidget(parent), m_tree(new Tree(*this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows stay where add_Item puts them; only sort_Items reorders them.
    m_tree->setSortingEnabled(false);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->header()->setSectionsClickable(true);
    // With fixed sections the order on screen is the order of the column numbers, which
    // show_WholeColumns relies on when it adds up widths from the left.
    m_tree->header()->setSectionsMovable(false);
    // A stretched last section would change its width behind the back of the fitting done here.
    m_tree->header()->setStretchLastSection(false);
    // The view does not take ownership of a delegate; the painter is freed because its constructor
    // makes it a child of the tree.
    m_tree->setItemDelegate(new Painter(*this, *m_tree));

    connect(m_tree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnColumnClick)
            OnColumnClick(column);
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // A selected row comes as one index per column; keeping column 0 alone lists the
                // row once.
                auto rows = [this](const QItemSelection& selection) {
                    QList<Item*> items;
                    for (const QModelIndex& index : selection.indexes())
                        if (index.column() == 0)
                            if (Item* item = m_tree->itemFromIndex(index))
                                items.append(item);
                    return items;
                };
                on_SelectionChanged(rows(deselected), rows(selected));
            });
}

TZQReportListView::~TZQReportListView() {
    // The rows go before this object's members do, and quietly.
    m_quiet = true;
    // The tree calls back into this object through m_owner. Left to the QWidget destructor, it
    // would be deleted only after m_images, m_keyIndex and the handlers were gone.
    m_tree->selectionModel()->disconnect(this);
    delete m_tree;
}

QTreeWidget* TZQReportListView::tree() const {
    return m_tree;
}

// The widths given are least widths: a column of 50 whose caption needs 64 becomes 64. The key
// column setting survives, while the rows and their index entries go.
void TZQReportListView::set_Columns(const QList<Column>& columns) {
    clear_Items();
    QStringList captions;
    for (const Column& column : columns)
        captions.append(column.caption);
    m_tree->setColumnCount(int(columns.size()));
    m_tree->setHeaderLabels(captions);
    m_firstWidth = columns.isEmpty() ? 0 : columns[0].width;
    for (int i = 0; i < columns.size(); ++i) {
        m_tree->setColumnWidth(i, columns[i].width);
        fit_Header(i);
    }
    // widen_Column refits only when something grew, so the whole is fitted once more here for
    // columns whose given widths were enough.
    show_WholeColumns();
}

// A column is never narrower than its caption or a cell's text: nothing is elided.
void TZQReportListView::fit_Header(int column) {
    widen_Column(column, m_tree->header()->sectionSizeHint(column));
}

// Widths only grow here: after a change to a smaller font the columns stay as wide as they were.
void TZQReportListView::fit_Columns() {
    for (int column = 0; column < column_Count(); ++column) {
        fit_Header(column);
        for (int row = 0; row < row_Count(); ++row)
            fit_Cell(item_At(row), column);
    }
}

void TZQReportListView::fit_Cell(Item* item, int column) {
    // An empty cell without a picture index asks for no width, so it is not measured.
    if (!item->text(column).isEmpty() || item->data(column, ImageRole).isValid())
        widen_Column(column, m_tree->cell_Width(item, column));
}

void TZQReportListView::widen_Column(int column, int width) {
    // Column 0 is compared with its own width, not the one on screen, which may include lent room.
    // With an own width of 60 shown as 85, a text needing 70 must raise the own width to 70;
    // measured against 85 it would be forgotten and get cut once the lent room was gone.
    if (column == 0) {
        if (width > m_firstWidth) {
            m_firstWidth = width;
            show_WholeColumns();
        }
    } else if (width > m_tree->columnWidth(column)) {
        m_tree->setColumnWidth(column, width);
        show_WholeColumns();
    }
}

// Columns wider together than the list are scrolled to, but none stands cut
// by the list's edge, where its caption would read as another word: the first
// column takes the room that the cut column would have shown.
void TZQReportListView::show_WholeColumns() {
    if (m_fitting || column_Count() == 0)
        return;
    const int room = m_tree->viewport()->width();
    int right = m_firstWidth, slack = 0;
    // Finds the column that the right edge would cut, counting from the left end of the columns
    // whatever the scroll position. With room 200, own first width 60 and further columns of 50,
    // 50 and 60, the right ends are 110, 160 and 220; 220 passes 200, so slack is 40. The first
    // column becomes 100 and the last one starts exactly at the edge. If all columns fit, or the
    // first alone fills the room, slack stays 0.
    for (int column = 1; column < column_Count() && right < room; ++column) {
        if (m_tree->isColumnHidden(column))
            continue;
        const int next = right + m_tree->columnWidth(column);
        if (next > room)
            slack = room - right;
        right = next;
    }
    if (m_tree->columnWidth(0) == m_firstWidth + slack)
        return;
    // Setting a width can make the tree update its geometry, which calls this method again; the
    // flag ends that inner call at once.
    m_fitting = true;
    m_tree->setColumnWidth(0, m_firstWidth + slack);
    m_fitting = false;
}

int TZQReportListView::column_Count() const {
    return m_tree->columnCount();
}

QString TZQReportListView::get_ColumnCaption(int column) const {
    return m_tree->headerItem()->text(column);
}

void TZQReportListView::set_ColumnCaption(int column, const QString& caption) {
    if (column >= 0 && column < column_Count())
    {
        m_tree->headerItem()->setText(column, caption);
        fit_Header(column);
    }
}

// For column 0 this is the width on screen, including any room lent by show_WholeColumns.
int TZQReportListView::get_ColumnWidth(int column) const {
    return m_tree->columnWidth(column);
}

// Cells hold indexes, so a new list changes their pictures with a repaint alone. Column widths are
// not measured again here; set the pictures before adding rows to have them counted.
void TZQReportListView::set_SmallImages(const QList<QPixmap>& images) {
    m_images = images;
    m_tree->viewport()->update();
}

TZQReportListView::Item* TZQReportListView::add_Item(const QStringList& texts, int imageIndex,
                                                     bool atTop) {
    auto* item = new Row(texts.mid(0, column_Count()));
    if (imageIndex >= 0)
        item->setData(0, ImageRole, imageIndex);
    if (atTop)
        m_tree->insertTopLevelItem(0, item);
    else
        m_tree->addTopLevelItem(item);
    // The index holds item pointers, not row numbers, so inserting at the top or sorting leaves
    // its entries right.
    remember_Key(item);
    for (int column = 0; column < column_Count(); ++column)
        fit_Cell(item, column);
    return item;
}

void TZQReportListView::delete_Item(Item* item) {
    if (!item || item->treeWidget() != m_tree)
        return;
    // Done before m_quiet is set, so OnSelectItem still hears of the deselection while the row
    // exists.
    if (item->isSelected())
        m_tree->selectionModel()->clearSelection();
    // Without this the view would move the selection to a neighbour row.
    if (m_tree->currentItem() == item)
        m_tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // The entry is found by the row's text, so it has to go before the row does.
    forget_Key(item);
    m_quiet = true;
    delete item;
    m_quiet = false;
}

void TZQReportListView::clear_Items() {
    // A selected row is reported as deselected while it is still alive; the removal itself is then
    // silent.
    m_tree->selectionModel()->clearSelection();
    m_quiet = true;
    m_tree->clear();
    m_quiet = false;
    m_keyIndex.clear();
}

int TZQReportListView::row_Count() const {
    return m_tree->topLevelItemCount();
}

TZQReportListView::Item* TZQReportListView::item_At(int row) const {
    return m_tree->topLevelItem(row);
}

int TZQReportListView::row_Of(const Item* item) const {
    return item ? m_tree->indexOfTopLevelItem(const_cast<Item*>(item)) : -1;
}

QString TZQReportListView::get_Cell(const Item* item, int column) const {
    if (!item || column < 0 || column >= column_Count())
        return {};
    return item->text(column);
}

QStringList TZQReportListView::get_Texts(const Item* item) const {
    QStringList texts;
    for (int column = 0; item && column < column_Count(); ++column)
        texts.append(item->text(column));
    return texts;
}

void TZQReportListView::set_Cell(Item* item, int column, const QString& text) {
    if (!item || column < 0 || column >= column_Count() || item->text(column) == text)
        return;
    // The old text is the key of the entry to remove, and the new text that of the entry to add.
    // Changing "120" to "121" with the order reversed would look for "121" and leave "120"
    // pointing at this row.
    const bool isKey = column == m_keyColumn;
    if (isKey)
        forget_Key(item);
    item->setText(column, text);
    if (isKey)
        remember_Key(item);
    fit_Cell(item, column);
}

void TZQReportListView::set_Texts(Item* item, const QStringList& texts) {
    // A short list blanks the remaining cells: {"a"} on three columns gives "a" and two empty
    // texts.
    for (int column = 0; column < column_Count(); ++column)
        set_Cell(item, column, column < texts.size() ? texts[column] : QString());
}

int TZQReportListView::get_CellImage(const Item* item, int column) const {
    if (!item || column < 0 || column >= column_Count())
        return -1;
    // The range is checked on reading, since the stored index may have been set under another
    // picture list.
    const QVariant value = item->data(column, ImageRole);
    const int index = value.isValid() ? value.toInt() : -1;
    return index >= 0 && index < m_images.size() ? index : -1;
}

void TZQReportListView::set_CellImage(Item* item, int column, int imageIndex) {
    if (!item || column < 0 || column >= column_Count())
        return;
    // A negative index stores an invalid value, which counts as no picture.
    item->setData(column, ImageRole, imageIndex >= 0 ? QVariant(imageIndex) : QVariant());
    fit_Cell(item, column);
}

void TZQReportListView::set_KeyColumn(int column) {
    m_keyColumn = column;
    m_keyIndex.clear();
    if (column < 0)
        return;
    for (int row = 0; row < row_Count(); ++row)
        m_keyIndex.insert(item_At(row)->text(column), item_At(row));
}

TZQReportListView::Item* TZQReportListView::find_Item(int column, const QString& text) const {
    if (column < 0 || column >= column_Count())
        return nullptr;
    if (column == m_keyColumn) {
        // Several rows with one key are rare; then the first row wins.
        const QList<Item*> rows = m_keyIndex.values(text);
        if (rows.size() < 2)
            return rows.isEmpty() ? nullptr : rows.first();
        // Duplicates come out of the hash in no row order, so the topmost is picked: with the key
        // in rows 5 and 2, row 2 is answered, as the scan below would do.
        return *std::min_element(rows.begin(), rows.end(),
                                 [this](Item* a, Item* b) { return row_Of(a) < row_Of(b); });
    }
    for (int row = 0; row < row_Count(); ++row)
        if (item_At(row)->text(column) == text)
            return item_At(row);
    return nullptr;
}

void TZQReportListView::forget_Key(Item* item) {
    // Removes the pair of text and item, so other rows with the same key keep their entries.
    if (m_keyColumn >= 0)
        m_keyIndex.remove(item->text(m_keyColumn), item);
}

void TZQReportListView::remember_Key(Item* item) {
    if (m_keyColumn >= 0)
        m_keyIndex.insert(item->text(m_keyColumn), item);
}

TZQReportListView::Item* TZQReportListView::selected_Item() const {
    const QList<Item*> items = m_tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TZQReportListView::set_Selected(Item* item) {
    if (!item) {
        m_tree->selectionModel()->clearSelection();
        return;
    }
    if (item->treeWidget() != m_tree)
        return;
    m_tree->setCurrentItem(item);
    item->setSelected(true);
}

void TZQReportListView::sort_Items(const Compare& compare) {
    if (!compare || row_Count() < 2)
        return;
    // Only the address of the caller's compare is kept, and only while the sort runs. The column
    // passed to sortItems does not matter, as Row::operator< uses the compare instead.
    m_sorting = &compare;
    m_quiet = true;
    m_tree->sortItems(0, Qt::AscendingOrder);
    m_quiet = false;
    m_sorting = nullptr;
}

// Runs while cells are drawn and measured, so the colour handlers should be quick and must not
// write cells: set_Cell measures the cell, which would ask for its colour again.
QColor TZQReportListView::cell_Color(const Item* item, int column) const {
    if (!item)
        return {};
    if (OnCellColor) {
        const QColor colour = OnCellColor(item, column);
        if (colour.isValid())
            return colour;
    }
    return OnItemColor ? OnItemColor(item) : QColor();
}

void TZQReportListView::on_SelectionChanged(const QList<Item*>& deselected,
                                            const QList<Item*>& selected) {
    if (m_quiet || !OnSelectItem)
        return;
    // Going from row A to row B reports A as left before B as chosen, so a handler that keeps the
    // current row ends with B.
    for (Item* item : deselected)
        OnSelectItem(item, false);
    for (Item* item : selected)
        OnSelectItem(item, true);
}
