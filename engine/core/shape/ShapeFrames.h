// The edge evaluators write their rows in a frame turned so that the board edge
// lies below the candidate: a position (a, h) is a steps along the edge and h
// lines up from it. Each frame maps its positions to relative codes at compile
// time, and a position the relative table does not reach does not compile.
#pragma once

#include "shape/ShapeView.h"

namespace engine::shape {

// The candidate stands on line `line`; (a, h) is the cell (a, line - h).
template <int line> consteval uint8_t FrameCode(int a, int h) {
    const int code = CodeAt(a, line - h);
    if (code == kHere)
        throw "the position lies beyond the relative point table";
    return static_cast<uint8_t>(code);
}

// Contents as the rows write them: X own, O other, . empty, # off board, and the
// pairs X. (own or empty), O# (other or off board), X# (own or off board), .O.
namespace rows {
constexpr uint8_t X = kO, O = kX, E = kE, H = kH;
constexpr uint8_t XE = kNotOther, OH = kOtherOrEdge, XH = kOwnOrEdge, EO = kNotOwn;
} // namespace rows

// Adds d as the extension rows do: B + d, A + d/2 + d/4.
inline void AddExtension(int d) { AddToValues(d / 2 + d / 4, d); }

} // namespace engine::shape
