// Finds the captions a person cannot tell from their ground: every caption
// find_ShownCaptions lists, measured on the pixels the root draws.
#pragma once

#include <QtCore/QStringList>

class QWidget;

// Text darker or lighter than its ground by at least this ratio reads; large
// bold text needs less.
constexpr double ReadableContrast = 4.5;
constexpr double ReadableLargeContrast = 3.0;

// One line per caption under the bar: where it is, the text, the ratio and
// the two colours measured.
QStringList find_PoorContrast(QWidget* root);
