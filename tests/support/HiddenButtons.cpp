/*
 * Finds the shown buttons a person cannot see properly. ButtonFinder::walk descends to each
 * button, and check asks in turn whether an edge cuts it, whether it is too small for its picture,
 * whether another widget covers it, and whether it draws any pixel at all. The first trouble found
 * ends the check, so a button yields at most one line. Clipping and names come from the helpers
 * shared with the caption walk, which also judges the standard buttons' texts.
 */
#include "tests/support/HiddenButtons.h"

#include "tests/support/CutCaptions.h"

#include "controls/CSBevelButton.h"
#include "controls/CZQImgGdiBitBtn.h"

#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>

namespace {

// Neighbours that share an edge pixel do not cover each other.
constexpr int CoverSlack = 1;

bool is_Button(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || dynamic_cast<const TZQImgGdiBitBtn*>(w) ||
           dynamic_cast<const TSBevelButton*>(w);
}

bool draws_Nothing(const TZQImgGdiBitBtn* button) {
    const QImage& drawn = button->get_BaseImage();
    // A picture not yet made counts as drawing nothing; otherwise one pixel that is not fully
    // transparent is enough to pass.
    if (drawn.isNull())
        return true;
    for (int y = 0; y < drawn.height(); ++y) {
        // Reading a row as QRgb needs an image of 32 bits a pixel with alpha in the top byte.
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

// What the button draws: a picture button its picture beside its caption, a
// standard button the icon it shows (its caption is the caption walk's).
QSize needed_Size(const QWidget* w) {
    if (auto* picture = dynamic_cast<const TZQImgGdiBitBtn*>(w)) {
        const QSize need = picture->get_FitSize();
        if (picture->get_Caption().isEmpty())
            return need;
        // The height of a caption is the caption walk's, with its slack for descenders.
        const bool icon = picture->get_S_IsShowIcon() && !picture->get_S_ShowPic().isNull();
        // Without an icon the height is 0, so a captioned button can fail only by its width.
        return {need.width(), icon ? picture->get_S_ShowPic().height() : 0};
    }
    auto* button = qobject_cast<const QAbstractButton*>(w);
    // actualSize can be smaller than the icon size asked for, so a small icon is not charged for
    // room it does not use.
    if (button && !button->icon().isNull())
        return button->icon().actualSize(button->iconSize());
    // An unset QSize is -1 by -1, which never exceeds the room a button has.
    return {};
}

// Tells whether the widget sits directly in a scroll area's viewport, where its place changes with
// scrolling.
bool in_ScrolledContents(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

// A shown widget drawn above the button or above one of its ancestors, over
// the button's place.
const QWidget* covering(const QWidget* button) {
    const QWidget* window = button->window();
    QRect place = button->rect().adjusted(CoverSlack, CoverSlack, -CoverSlack, -CoverSlack);
    for (const QWidget* w = button; w != window && w->parentWidget(); w = w->parentWidget()) {
        // Above this level the button's place depends on scrolling, so overlaps there prove
        // nothing.
        if (in_ScrolledContents(w))
            break;
        // At each level the place moves into the next parent's coordinates, the ones its
        // children's geometry uses. A button of 40x20 at 10,5 starts as 38x18 at 1,1 and becomes
        // 38x18 at 11,6.
        place.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        const QObjectList& siblings = parent->children();
        // Later children are stacked higher, so only those after this branch can hide it.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* other = qobject_cast<const QWidget*>(siblings[i]);
            if (other && !other->isWindow() && other->isVisibleTo(parent) &&
                other->geometry().intersects(place))
                return other;
        }
    }
    return nullptr;
}

struct ButtonFinder {
    const QWidget* root;
    QStringList hidden;

    void note(const QWidget* button, const QString& what) {
        const QRect at = button->geometry();
        hidden << QStringLiteral("%1 (at %2,%3 %4x%5) %6")
                      .arg(widget_Path(button, root))
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height())
                      .arg(what);
    }

    void check(const QWidget* button) {
        // Measured up to the window and not the root, so a panel outside the walked tree that cuts
        // the button counts as well.
        const QRect seen = seen_Rect(button, button->window());
        // There is no slack here: one lost pixel is reported. Past this test seen is the button's
        // whole rectangle.
        if (seen != button->rect())
            return note(button, QStringLiteral("is cut to %1x%2 by an edge")
                                    .arg(std::max(seen.width(), 0))
                                    .arg(std::max(seen.height(), 0)));
        const QSize need = needed_Size(button);
        if (need.width() > seen.width() || need.height() > seen.height())
            return note(button, QStringLiteral("needs %1x%2 to show its picture and caption")
                                    .arg(need.width())
                                    .arg(need.height()));
        if (const QWidget* cover = covering(button))
            return note(button, QStringLiteral("is covered by %1").arg(widget_Path(cover, root)));
        auto* picture = dynamic_cast<const TZQImgGdiBitBtn*>(button);
        if (picture && draws_Nothing(picture))
            note(button, QStringLiteral("draws nothing"));
    }

    void walk(const QWidget* w) {
        if (w != root && (!w->isVisibleTo(root) || w->isWindow()))
            return;
        // A button is judged as a whole, so the widgets inside it are not visited.
        if (is_Button(w)) {
            check(w);
            return;
        }
        for (const QObject* child : w->children())
            if (child->isWidgetType())
                walk(static_cast<const QWidget*>(child));
    }
};

} // namespace

QStringList find_HiddenButtons(const QWidget* root) {
    ButtonFinder finder{root, {}};
    if (root)
        finder.walk(root);
    return finder.hidden;
}
