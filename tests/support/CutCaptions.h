// Finds the captions a person cannot read whole: every shown button, label,
// check box, tab, group title, column header and list cell under a widget
// whose text needs more room than it has, or that an ancestor's edge cuts.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtGui/QFont>

class QWidget;

// One line per cut caption: where it is (object names from the root down),
// the text, and the width it needs against the width it has.
QStringList find_CutCaptions(const QWidget* root);

// A caption as it is drawn: the part of its text's box that can be seen, in
// the coordinates of the widget that draws it, and the font it is drawn in.
struct ShownCaption {
    const QWidget* widget = nullptr;
    QString where; // object names from the root down, and the tab, row or cell
    QString text;
    QRect box;
    QFont font;
};

// Every caption under the root that find_CutCaptions looks at, cut or whole.
QList<ShownCaption> find_ShownCaptions(const QWidget* root);

// Object names from the root down to the widget.
QString widget_Path(const QWidget* widget, const QWidget* root);

// The part of the widget its ancestors up to the root (or its window) let be
// seen, in its own coordinates; what a scroll area hides is scrolled to.
QRect seen_Rect(const QWidget* widget, const QWidget* root);
