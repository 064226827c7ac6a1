// The stones captured by one move (or the liberties of a chain), with a colour.
#pragma once

#include "engine/XY.h"

namespace vantor {

struct CGroup {
    XYList points;
    int colour = 0;
};

} // namespace vantor
