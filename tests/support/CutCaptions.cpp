/*
 * Walks a widget tree and compares the room each caption needs with the room it is drawn in.
 * Finder::walk visits the shown widgets, check picks the measuring method for the widget's kind,
 * and most of those hand a needed size and a drawing space to check_Box. Tabs, headers and list
 * cells do their own comparing, because one widget holds many texts. A single walk fills both the
 * list of cuts and the list of shown captions, and each public finder returns one of them.
 * seen_Rect supplies the clipping by ancestors and widget_Path the names in the reports.
 */
#include "tests/support/CutCaptions.h"

#include "controls/CSBevelButton.h"
#include "controls/CZQImgGdiBitBtn.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

namespace {

// Rounding of text metrics against whole pixels.
constexpr int Slack = 1;
// Fonts draw their descenders a little below their line height.
constexpr int HeightSlack = 2;
// Rows of a list looked at: what the first screenful shows.
constexpr int ListRows = 40;

// The size hints that sit behind protected members, reached legally through
// pointers to the base class's own members.
struct TabBarSizes : QTabBar {
    // Naming the member through the derived struct satisfies the access check, while the pointer
    // keeps the base class's type and so applies to any tab bar. The call stays virtual: a
    // subclass's own tabSizeHint is the one that answers. The structs below work the same way and
    // are never instantiated.
    static QSize hint(const QTabBar* bar, int index) {
        return (bar->*(&TabBarSizes::tabSizeHint))(index);
    }
};
struct HeaderSizes : QHeaderView {
    static QSize hint(const QHeaderView* header, int section) {
        return (header->*(&HeaderSizes::sectionSizeFromContents))(section);
    }
};
struct ViewItemOption : QAbstractItemView {
    static QStyleOptionViewItem of(const QAbstractItemView* view) {
        QStyleOptionViewItem opt;
        (view->*(&ViewItemOption::initViewItemOption))(&opt);
        return opt;
    }
};
// The option a list's painter fills for a cell: its icon, font and colours.
struct DelegateOption : QStyledItemDelegate {
    static QStyleOptionViewItem of(const QAbstractItemView* view, const QModelIndex& index) {
        QStyleOptionViewItem opt = ViewItemOption::of(view);
        // The style places icon and text relative to this rectangle, so it must be set before the
        // option is used for a layout.
        opt.rect = view->visualRect(index);
        // A delegate of another family leaves the view's general option as it is, without the
        // cell's own icon or font.
        if (auto* painter = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
            (painter->*(&DelegateOption::initStyleOption))(&opt, index);
        return opt;
    }
};
struct PushButtonOption : QPushButton {
    static QStyleOptionButton of(const QPushButton* button) {
        QStyleOptionButton opt;
        (button->*(&PushButtonOption::initStyleOption))(&opt);
        return opt;
    }
};

// Turns a caption as set into the caption as read. The doubled '&' is parked as a control
// character so that removing the single ones cannot touch it: "Save && &Exit" becomes "Save &
// Exit".
QString shown_Text(QString text) {
    // A single '&' marks the mnemonic and is not drawn.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// State of one walk. Rectangles passed between the methods are in the coordinates of the widget
// being checked, and root is both the limit for clipping and the start of the reported paths.
struct Finder {
    const QWidget* root;
    QStringList cuts;
    QList<ShownCaption> shown;

    // need and has are widths unless where says "(height)"; the position printed is the widget's
    // place in its parent.
    void note(const QWidget* w, const QString& where, const QString& text, int need, int has) {
        const QRect at = w->geometry();
        cuts << QStringLiteral("%1: \"%2\" needs %3 px, has %4 (at %5,%6 %7x%8)")
                    .arg(widget_Path(w, root) + where, text)
                    .arg(need)
                    .arg(has)
                    .arg(at.x())
                    .arg(at.y())
                    .arg(at.width())
                    .arg(at.height());
    }

    // The text's box, placed by alignment in the space it is drawn in, must
    // lie in the part of the widget that can be seen.
    // ink: where the text itself is drawn when the box holds an icon beside it.
    void check_Box(const QWidget* w, const QString& text, QSize need, const QRect& space,
                   Qt::Alignment align, const QString& where = {}, QRect ink = {}) {
        // Only what is both inside the drawing space and left uncut by the ancestors counts as
        // seen.
        const QRect seen = seen_Rect(w, root) & space;
        // A text too large for its space overhangs it according to its alignment. Centred, 120 px
        // in a space from 0 to 99 gives a box from -10 to 109.
        const QRect box = QStyle::alignedRect(w->layoutDirection(), align, need, space);
        // Recorded before the tests below return, so a cut caption is listed as shown too.
        note_Shown(w, where, text, (ink.isNull() ? box : ink) & seen);
        // Width alone is not enough. A left-aligned text of 60 px in a widget of 100 px whose
        // first 20 px are cut has 80 px in sight, yet its box starts at 0, left of 20, and is
        // reported. Such a line shows a need smaller than what it has.
        if (need.width() > seen.width() + Slack || box.left() < seen.left() - Slack ||
            box.right() > seen.right() + Slack)
            return note(w, where, text, need.width(), seen.width());
        // Only the amount of height is compared, not the placement: with 15 px in sight a text of
        // 17 px passes and one of 18 px is reported.
        if (need.height() > seen.height() + HeightSlack)
            return note(w, where + QStringLiteral(" (height)"), text, need.height(), seen.height());
        // Tested last and only on the part in sight, so a caption gets at most one report; the
        // width it has is given as 0.
        if (const QWidget* cover = covering_Sibling(w, box & seen))
            note(w, where + QStringLiteral(" (under %1)").arg(widget_Path(cover, w->parentWidget())),
                 text, need.width(), 0);
    }

    void note_Shown(const QWidget* w, const QString& where, const QString& text, const QRect& box) {
        // A caption wholly out of sight has no pixels to look at and is left out.
        if (!box.isEmpty())
            shown << ShownCaption{w, widget_Path(w, root) + where, text, box, drawn_Font(w)};
    }

    // The two self-drawn button kinds keep a caption font of their own, so the widget's font would
    // be the wrong one for them.
    static QFont drawn_Font(const QWidget* w) {
        if (auto* picture = dynamic_cast<const TZQImgGdiBitBtn*>(w))
            return picture->get_DrawFont(true);
        if (auto* bevel = dynamic_cast<const TSBevelButton*>(w))
            return bevel->get_ZQ_Font();
        return w->font();
    }

    // A shown sibling drawn above the widget that hides part of its text.
    static const QWidget* covering_Sibling(const QWidget* w, const QRect& box) {
        const QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow())
            return nullptr;
        // Siblings' geometry is in the parent's coordinates, so the box is moved there. Shrinking
        // it by the slack keeps a neighbour that merely touches the text from counting as a cover.
        const QRect inParent = box.translated(w->pos()).adjusted(Slack, Slack, -Slack, -Slack);
        const QObjectList& siblings = parent->children();
        // Qt keeps child widgets in stacking order, so only those after this one are drawn above
        // it. Siblings of the ancestors are not looked at here.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* other = qobject_cast<const QWidget*>(siblings[i]);
            if (other && !other->isWindow() && other->isVisibleTo(parent) &&
                other->geometry().intersects(inParent))
                return other;
        }
        return nullptr;
    }

    // Measures a label in the way it lays out its text: wrapped, rich or plain. A label showing a
    // pixmap has no caption to cut.
    void check_Label(const QLabel* label) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        // The label's margin lies inside contentsRect, which already leaves out the frame, so both
        // have to come off the space.
        const int m = label->margin();
        const QRect space = label->contentsRect().adjusted(m, m, -m, -m);
        QSize need;
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (label->wordWrap()) {
            // Wrapped text adapts to the width, so its need is capped at the space and normally
            // only the height can fail. heightForWidth counts margin and frame, which are taken
            // off again: 48 px with a margin of 3 and a frame of 1 leaves 48 - 6 - 2 = 40 px of
            // text.
            need = QSize(std::min(space.width(), label->sizeHint().width()),
                         label->heightForWidth(label->width()) - 2 * m -
                             (label->height() - label->contentsRect().height()));
        } else if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            // A document has a margin of its own by default, which would make the text look larger
            // than the label draws it.
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            need = doc.size().toSize();
        } else {
            // With no flags, newlines still start new lines and an '&' counts as a visible
            // character.
            need = label->fontMetrics().size(0, label->text());
        }
        check_Box(label, label->text(), need, space, label->alignment());
    }

    void check_Button(const QAbstractButton* button) {
        const QString text = shown_Text(button->text());
        if (text.isEmpty())
            return;
        if (auto* push = qobject_cast<const QPushButton*>(button)) {
            const QStyleOptionButton opt = PushButtonOption::of(push);
            // The style's contents area leaves out the button's border, so a caption running into
            // the border counts as cut.
            const QRect space = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
            // Measured from the raw text, since this flag leaves the mnemonic mark out of the
            // width by itself.
            const QSize textSize = push->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QSize need = textSize;
            if (!push->icon().isNull())
                need.rwidth() += push->iconSize().width() + 4;
            const QRect box = QStyle::alignedRect(push->layoutDirection(), Qt::AlignCenter, need, space);
            // Icon and text are centred as one block with the text at its right end. For a text of
            // 40 px and an icon of 16 px the block is 60 px wide; in a space from 0 to 99 it
            // covers 20 to 79, and the text 40 to 79.
            const QRect ink(box.right() + 1 - textSize.width(), box.top(), textSize.width(), box.height());
            return check_Box(push, text, need, space, Qt::AlignCenter, {}, ink);
        }
        // Check boxes, radio buttons and tool buttons hint their exact size.
        check_Box(button, text, button->sizeHint(), button->rect(), Qt::AlignLeft | Qt::AlignVCenter, {},
                  indicator_Text(button));
    }

    // Where a check box or radio button draws its text, right of its indicator.
    static QRect indicator_Text(const QAbstractButton* button) {
        const bool check = qobject_cast<const QCheckBox*>(button);
        // A null rectangle makes check_Box record the whole box, which is what tool buttons get.
        if (!check && !qobject_cast<const QRadioButton*>(button))
            return {};
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        const QRect contents = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text,
                                   contents);
    }

    void check_PictureButton(const TZQImgGdiBitBtn* button) {
        const QString& text = button->get_Caption();
        if (text.isEmpty())
            return;
        // The text wraps at 300 px, not at the button's own width, so a caption of 120 px on a
        // button of 80 px needs 120 px and is reported rather than taken as two lines.
        QSize need = QFontMetrics(button->get_DrawFont(true))
                         .boundingRect(QRect(0, 0, 300, 300), Qt::TextWordWrap, text)
                         .size();
        const QPixmap& icon = button->get_S_ShowPic();
        if (button->get_S_IsShowIcon() && !icon.isNull()) {
            // The comparison relies on the order of the enumeration: the values up to LayoutRight
            // put the icon beside the caption, the later ones above or below it. Beside, a caption
            // of 60 px with an icon of 16 px and a spacing of 4 px needs 80 px.
            const bool across = button->get_S_ShowPicLayout() <= TZQImgGdiBitBtn::LayoutRight;
            if (across)
                need.rwidth() += icon.width() + button->get_S_Spacing();
            else
                need.rheight() += icon.height() + button->get_S_Spacing();
        }
        check_Box(button, text, need, button->rect(), Qt::AlignCenter, {},
                  QRect(button->get_CaptionPos(), button->get_CaptionSize()));
    }

    void check_BevelButton(const TSBevelButton* button) {
        const QString text = button->get_Caption();
        if (!text.isEmpty())
            check_Box(button, text, QFontMetrics(button->get_ZQ_Font()).size(0, text),
                      button->rect().adjusted(2, 2, -2, -2), Qt::AlignCenter);
    }

    void check_Group(const QGroupBox* group) {
        const QString text = shown_Text(group->title());
        if (text.isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // Only the size of the style's label rectangle is used; check_Box places it again along
        // the top edge by the group's alignment.
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        check_Box(group, text, label.size(), group->rect(), group->alignment() | Qt::AlignTop);
    }

    // Compares whole tabs, padding included, so the two widths in a report are those of the tab
    // and not of its text.
    void check_Tabs(const QTabBar* bar) {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
                continue;
            const QSize need = TabBarSizes::hint(bar, i);
            const QRect tab = bar->tabRect(i);
            const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i));
            // Clipped to the bar, so a tab scrolled out of it gives an empty box and is not
            // recorded.
            note_Shown(bar, QStringLiteral(" tab %1").arg(i), shown_Text(bar->tabText(i)),
                       QStyle::alignedRect(bar->layoutDirection(), Qt::AlignCenter, text, tab) &
                           bar->rect());
            if (tab.width() + Slack < need.width())
                note(bar, QStringLiteral(" tab %1").arg(i), shown_Text(bar->tabText(i)),
                     need.width(), tab.width());
        }
    }

    void check_Header(const QHeaderView* header) {
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString text =
                header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // The need is the header's own size for the section's contents, not the bare width of
            // the text.
            const int need = HeaderSizes::hint(header, i).width();
            // A column wholly beyond the edge is read after scrolling to it.
            const int has = shown_Width(header, i);
            // A column partly in sight is judged by that part: 100 px wide with 60 px showing and
            // a need of 80 px, it is reported as having 60.
            if (has > 0 && has + Slack < need)
                note(header, QStringLiteral(" column %1").arg(i), text, need, has);
        }
    }

    // The part of a column's header in sight: the list's own edge and the
    // edges of the panels around it cut a column that runs past them.
    int shown_Width(const QHeaderView* header, int section) const {
        // This position already includes horizontal scrolling and is negative for a column that
        // starts left of the view.
        const int left = header->sectionViewportPosition(section);
        const QRect column(left, 0, header->sectionSize(section), header->height());
        return (column & header->viewport()->rect() & seen_Rect(header->viewport(), root)).width();
    }

    // Cells of the first rows: their painter elides a text the column cannot hold.
    void check_Cells(const QTreeView* view) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QStyleOptionViewItem option = ViewItemOption::of(view);
        // Only rows directly under the view's root index are read; the children of expanded rows
        // are not.
        const int rows = std::min(model->rowCount(view->rootIndex()), ListRows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (view->isColumnHidden(column) || text.isEmpty())
                    continue;
                const int need = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                const QRect cell = view->visualRect(index);
                // The full width of the cell, whether or not it is scrolled into sight, because
                // only the column's width decides what is elided.
                const int has = cell.width();
                note_Cell(view, index, text);
                if (has + Slack < need)
                    note(view, QStringLiteral(" row %1 column %2").arg(row).arg(column), text, need, has);
            }
        }
    }

    // The text of a list cell, beside the cell's icon, as far as the list shows it.
    void note_Cell(const QTreeView* view, const QModelIndex& index, const QString& text) {
        const QStyleOptionViewItem opt = DelegateOption::of(view, index);
        const QRect space = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
        QSize need = QFontMetrics(opt.font).size(0, text);
        // An elided text never fills more than the space beside the icon.
        need.setWidth(std::min(need.width(), space.width()));
        // Cell rectangles are in viewport coordinates, but the caption is recorded against the
        // view, so the box has to be moved by the viewport's place in it.
        const QPoint offset = view->viewport()->pos();
        const QRect box =
            QStyle::alignedRect(view->layoutDirection(), opt.displayAlignment, need, space).translated(offset);
        // A cell not wholly in sight is read after scrolling: the sliver of a
        // clipped glyph tells nothing of its contrast.
        const QRect seen = box & view->viewport()->geometry() & seen_Rect(view, root);
        if (seen == box)
            note_Shown(view, QStringLiteral(" row %1 column %2").arg(index.row()).arg(index.column()),
                       text, seen);
    }

    // The first match wins, so a class derived from one of the standard kinds is measured as that
    // kind. A widget of no listed kind is not measured, though its children still are.
    void check(const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w))
            check_Label(label);
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            check_Button(button);
        else if (auto* group = qobject_cast<const QGroupBox*>(w))
            check_Group(group);
        else if (auto* bar = qobject_cast<const QTabBar*>(w))
            check_Tabs(bar);
        else if (auto* header = qobject_cast<const QHeaderView*>(w))
            check_Header(header);
        else if (auto* view = qobject_cast<const QTreeView*>(w))
            check_Cells(view);
        else if (auto* picture = dynamic_cast<const TZQImgGdiBitBtn*>(w))
            check_PictureButton(picture);
        else if (auto* bevel = dynamic_cast<const TSBevelButton*>(w))
            check_BevelButton(bevel);
    }

    void walk(const QWidget* w) {
        // Visibility is asked relative to the root, so a tree whose root is itself hidden is still
        // walked. Child windows are skipped because the root's edges do not clip them.
        if (w != root && (!w->isVisibleTo(root) || w->isWindow()))
            return;
        check(w);
        // A bevel button draws its caption itself over an inner panel.
        if (dynamic_cast<const TSBevelButton*>(w))
            return;
        // The children also include objects such as layouts, and the cast is valid only after this
        // test.
        for (const QObject* child : w->children())
            if (child->isWidgetType())
                walk(static_cast<const QWidget*>(child));
    }
};

} // namespace

QString widget_Path(const QWidget* widget, const QWidget* root) {
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Unnamed ancestors are skipped and only the widget itself falls back to its class name:
        // an unnamed label in an unnamed panel of "Form" gives "Form/QLabel". The root's own name
        // is included.
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
        else if (w == widget)
            names.prepend(QString::fromLatin1(w->metaObject()->className()));
        if (w == root)
            break;
    }
    return names.join(QLatin1Char('/'));
}

QRect seen_Rect(const QWidget* widget, const QWidget* root) {
    QRect seen = widget->rect();
    QPoint offset;
    for (const QWidget* w = widget; w != root && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        // Directly inside a viewport the climb ends, so neither the scroll area nor anything
        // around it cuts the widget.
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
            break;
        // offset is the widget's place in the current parent, so the parent's rectangle moved back
        // by it is in the widget's coordinates. For a button 80 px wide at 60 in a panel of 100
        // px, the panel spans -60 to 39 and 40 px remain in sight.
        offset += w->pos();
        seen &= parent->rect().translated(-offset);
    }
    return seen;
}

QStringList find_CutCaptions(const QWidget* root) {
    Finder finder{root, {}, {}};
    // A null root gives an empty list.
    if (root)
        finder.walk(root);
    return finder.cuts;
}

QList<ShownCaption> find_ShownCaptions(const QWidget* root) {
    Finder finder{root, {}, {}};
    if (root)
        finder.walk(root);
    return finder.shown;
}
