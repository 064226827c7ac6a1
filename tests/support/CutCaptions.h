// Finds the captions a person cannot read whole: every shown button, label,
// check box, tab, group title, column header and list cell under a widget
// whose text needs more room than it has, or that an ancestor's edge cuts.
#pragma once

#include <QtCore/QStringList>

class QWidget;

// One line per cut caption: where it is (object names from the root down),
// the text, and the width it needs against the width it has.
QStringList find_CutCaptions(const QWidget* root);
