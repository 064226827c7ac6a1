// The geometry of a point relative to the board's edges and to another point,
// on the library-wide board size.
#pragma once

#include "engine/XY.h"

#include <string>

namespace vantor {

// 4 when x lies in the far half, plus 2 when y does, plus 1 when the point is
// nearer a left or right edge than a top or bottom edge.
int OctantCode(XY p);
// The neighbour direction (0..7) that steps from p towards q.
int DirectionTo(XY p, XY q);
// A diagonal direction 4..7 towards q, and in sub which side of it q lies.
int DiagonalTo(XY p, XY q, int& sub);

XY StepFromNearEdge(XY p);
XY StepToNearEdge(XY p);
XY StepToSideEdge(XY p);
XY StepFromSideEdge(XY p);
XY StepToward(XY p, XY q);

XY Distances(XY p, XY q);
// The smaller distance along an axis plus twice the larger.
int DistanceMeasure(XY p, XY q);
// Flag 1 exchanges x and y, then flag 2 negates y, then flag 4 negates x.
void Transform(XY& p, int flags);
bool IsAdjacent(XY p, XY q);
// "Pass" for 0; otherwise the column letter (no I) and the row number.
std::string ToText(XY p);
bool IsBoardSize(int n);

} // namespace vantor
