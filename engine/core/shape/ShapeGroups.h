// The group appraisals of the centre and open-point evaluators (modules 14 and 15):
// group values compressed to a small scale, the openness of the area around a
// point, and the strength they build up in module 11's scratch bytes.
#pragma once

#include "shape/ShapeView.h"

namespace engine::shape {

// 0 to 2 stay; then 3 + (v - 1) / 8, at most 5.
int CompressGroupValue(int value);

// The group of the point at cell k: whether there is one, and its value.
struct GroupLookup {
    bool found;
    int value;
};
GroupLookup LookUpGroup(const View& v, int k);
int CompressedGroupAt(const View& v, int k);

// 0 to 3, higher for a more open point; 0 for a point not of class 4.
int RateOpenSurroundings(const View& v, int k);
// Raise the group strength by a group; the first returns what it took.
int AccumulateGroupStrength(const GroupLookup& group);
void MaxGroupStrength(const GroupLookup& group);
// With a group, scratch tally 1 rises to the group's compressed value.
void RaiseTally(const GroupLookup& group);
// Adds the two values scaled by the group strength, halved first (twice when
// `halveTwice`).
void ScaleByGroupStrength(int toB, int toA, bool halveTwice = false);

// The one-point extension's appraisal, its codes read in v: the west form, or with
// `east` the east form, where v is the mirrored view and the ring masks are the
// east side's (the masks apply to the loaded code, not to the view).
void AppraiseExtensionGroups(const View& v, bool east);
// The appraisal of an own stone at code 4 facing an other stone at code 7: each
// side's group strength and knight tally, combined into A and B.
void AppraiseTwoSidedGroups(const View& v);
// The appraisal of an own stone at code 4 alone on the diagonals: its group's
// strength, and the other side's stone pairs above it.
void AppraiseSingleDiagonalGroups(const View& v);
// The appraisal of own stones three or more below, from the near group value n:
// the other side's group strength to the north, and B's fall at a danger level of
// 2 or more. The level is the caller's: the driver's own danger byte still holds
// another point's or view's scan while the shape evaluators run.
void AppraiseDistantGroups(const View& v, int n, int danger);

} // namespace engine::shape
