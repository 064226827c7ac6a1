/*
 * Works out edges, directions and distances from a point's coordinates, which count from 1. Each
 * coordinate is folded to its distance from the nearer of its two edges, and comparing the two
 * folded values tells which edge is near; the four edge steps build on that. The board size is
 * read on each call, so results follow a change of size.
 */
#include "engine/record/XYGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace vantor {

namespace {
int Half() { return BoardGeometry::size / 2; }

// On a 19 board Half is 9, so 9 stays 9, 10 stays 10, and 17 becomes 3.
int Folded(int c) { return c <= Half() ? c : BoardGeometry::size - c + 1; }

int TowardCentre(int c) { return c > Half() ? -1 : 1; }

int Sign(int v) { return (v > 0) - (v < 0); }

bool NearerSideEdge(XY p) { return OctantCode(p) & 1; }

// Moves x (or y) by one line; towards the centre when centre is true.
XY StepAxis(XY p, bool alongX, bool centre) {
    const int c = alongX ? p.x() : p.y();
    const int step = centre ? TowardCentre(c) : -TowardCentre(c);
    return alongX ? XY::At(p.x() + step, p.y()) : XY::At(p.x(), p.y() + step);
}
} // namespace

int OctantCode(XY p) {
    return (p.x() > Half() ? 4 : 0) + (p.y() > Half() ? 2 : 0) + (Folded(p.y()) > Folded(p.x()) ? 1 : 0);
}

// Only the signs count, so an offset of (1, 5) gives 7 just as (1, 1) does. Codes 0 to 3 are -x,
// -y, +x and +y, and equal points give 1.
int DirectionTo(XY p, XY q) {
    // Indexed by the signs of dx and dy, each + 1.
    static constexpr int kDirections[3][3] = {{5, 0, 4}, {1, 1, 3}, {6, 2, 7}};
    return kDirections[Sign(q.x() - p.x()) + 1][Sign(q.y() - p.y()) + 1];
}

// sub is the straight direction of the longer axis, with ties going to y. From (4, 4) to (10, 6)
// the result is 7 and sub is 2.
int DiagonalTo(XY p, XY q, int& sub) {
    const bool far = std::abs(q.y() - p.y()) < std::abs(q.x() - p.x());
    const bool right = q.x() > p.x();
    const bool below = q.y() > p.y();
    sub = far ? (right ? 2 : 0) : (below ? 3 : 1);
    return right ? (below ? 7 : 6) : (below ? 4 : 5);
}

// The near edge is the one OctantCode finds, a tie counting as top or bottom; the side edge is the
// nearer one on the other axis. From (17, 4) on a 19 board the four steps below give (16, 4), (18,
// 4), (17, 3) and (17, 5).
XY StepFromNearEdge(XY p) { return StepAxis(p, NearerSideEdge(p), true); }

XY StepToNearEdge(XY p) { return StepAxis(p, NearerSideEdge(p), false); }

XY StepToSideEdge(XY p) { return StepAxis(p, !NearerSideEdge(p), false); }

XY StepFromSideEdge(XY p) { return StepAxis(p, !NearerSideEdge(p), true); }

XY StepToward(XY p, XY q) { return XY::At(p.x() + Sign(q.x() - p.x()), p.y() + Sign(q.y() - p.y())); }

XY Distances(XY p, XY q) { return XY::At(std::abs(q.x() - p.x()), std::abs(q.y() - p.y())); }

int DistanceMeasure(XY p, XY q) {
    const int dx = std::abs(q.x() - p.x());
    const int dy = std::abs(q.y() - p.y());
    return std::min(dx, dy) + 2 * std::max(dx, dy);
}

// Meant for offsets, since results can be negative: flags 3 turn (3, 5) into (5, 3) and then (5,
// -3).
void Transform(XY& p, int flags) {
    int x = p.x();
    int y = p.y();
    if (flags & 1)
        std::swap(x, y);
    if (flags & 2)
        y = -y;
    if (flags & 4)
        x = -x;
    p = XY::At(x, y);
}

bool IsAdjacent(XY p, XY q) { return std::abs(q.x() - p.x()) + std::abs(q.y() - p.y()) == 1; }

std::string ToText(XY p) {
    if (p.IsPass())
        return "Pass";
    // Column 8 is H and column 9 is J, as the shift by one ends there.
    const char column = static_cast<char>('A' + p.x() - (p.x() <= 8 ? 1 : 0));
    return column + std::to_string(p.y());
}

bool IsBoardSize(int n) { return n == 9 || n == 13 || n == 19; }

} // namespace vantor
