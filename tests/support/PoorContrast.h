// Finds the captions a person cannot tell from their ground: every caption
// find_ShownCaptions lists, measured on the pixels the root draws against the
// ratios of TZQReadableColour.
#pragma once

#include <QtCore/QStringList>

class QWidget;

// One line per caption under the bar: where it is, the text, the ratio and
// the two colours measured.
QStringList find_PoorContrast(QWidget* root);
