// One move of the library's move history, and the history itself (oldest first).
#pragma once

#include "engine/CGroup.h"

#include <vector>

namespace vantor {

struct ROAD {
    XY point;
    int colour = 0;
    CGroup captured;
    XY previousKo;

    bool HasCaptures() const { return !captured.points.empty(); }
};

using CRoadArr = std::vector<ROAD>;

} // namespace vantor
