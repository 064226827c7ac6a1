#pragma once

#include <QtGui/QPixmap>

#include <array>

// The pictures of the main window's tool column, which belong to the window
// itself rather than to the resource set: help, settings, the tools menu and
// the forum, drawn on a transparent ground.
class TZQHallToolPictures {
public:
    static std::array<QPixmap, 4> make(int side);
};
