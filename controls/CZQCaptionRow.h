#pragma once

#include <QtCore/QList>

class QWidget;

// Re-places a row of controls of a form laid out by fixed geometry once their
// captions are known: each control as wide as its caption needs (never
// narrower than it was made), side by side from the first one's place with
// the gap between, going on in a new line below when the next control would
// pass the right edge. Answers the bottom edge of the last line.
class TZQCaptionRow {
public:
    static int place(const QList<QWidget*>& row, int gap, int right);
    // The width the control's caption needs, or its own width when that is more.
    static int get_NeedWidth(const QWidget* control);
};
