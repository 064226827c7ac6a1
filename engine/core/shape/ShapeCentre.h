// The parts of module 14 shared between its source files.
#pragma once

#include "shape/ShapeGroups.h"

namespace engine::shape {

// The liberties of the own chain below and of the own flank chain.
struct CentreFlanks {
    int s;
    int w;
};

enum class WedgeResult { NoMatch, Added, Stop };

// Wedge rule 1 to 4 (3 and 4 are 1 and 2 read from the mirror); each adds 3 or 6 to A.
WedgeResult RunWedgeRule(const View& v, int rule);

// The family of an own stone below with an own stone on exactly one side.
void OneFlank(const View& v);
// The families of an own stone below with the other side's stones on the flanks.
void OtherFlanks(const View& v);
// The family of one other flank with no other stone on a lower diagonal, its rows
// written with the flank at code 0 (`mirrored` when it really is at code 2).
void SingleOtherFlank(const View& v, bool mirrored);
// The family of an own stone below with both sides open and the point above free.
void OpenSidesFreeAbove(const View& v);

// The run-out value of an escape: v above 8, 9 for 8, else v + 2 but at least 4.
int EscapeRunOut(int escape);
// The two-point escape value: an own stone with the given liberties on the
// candidate, the better escape of two points, raised into A and B.
void TwoPointEscapeValue(const View& v, int liberties, int first, int second);

} // namespace engine::shape
