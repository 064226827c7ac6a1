// Finds the buttons a person cannot find: every shown button under a widget
// that its window's or an ancestor's edge cuts, that a sibling drawn above it
// covers, or, for a picture button, that draws nothing at all.
#pragma once

#include <QtCore/QStringList>

class QWidget;

// One line per such button: where it is, its place and what hides it.
QStringList find_HiddenButtons(const QWidget* root);
