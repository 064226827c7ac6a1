// Connections across a point whose four direct neighbours are empty: stones facing
// each other at distance two or a knight's move through the point are linked, and
// diagonal stones of different colours touch.
#include "engine/core/EngineConnections.h"

namespace engine::connect {

namespace {

// Decides links and touches around an open point by matching the view against an ordered list of
// shapes, where the first match wins. OpenPointRules is the entry: with all four diagonals empty
// it hands over to WideRules, which looks at distance two and the knight's moves, otherwise it
// works from an own stone at SW. In the wide shapes own stones link north to south and the other
// colour west to east. The Outcome returned tells the caller how the match ended.
constexpr Cell kNorthKnights[2] = {{-1, -2}, {1, -2}};
constexpr Cell kSouthKnights[2] = {{-1, 2}, {1, 2}};
constexpr Cell kWestKnights[2] = {{-2, -1}, {-2, 1}};
constexpr Cell kEastKnights[2] = {{2, -1}, {2, 1}};

bool BothOtherOrOff(const View& v, const Cell (&cells)[2]) {
    return v.OtherOrOff(cells[0]) && v.OtherOrOff(cells[1]);
}
bool BothOwnOrOff(const View& v, const Cell (&cells)[2]) {
    return v.OwnOrOff(cells[0]) && v.OwnOrOff(cells[1]);
}
bool BothOwn(const View& v, const Cell (&cells)[2]) {
    return v.Own(cells[0]) && v.Own(cells[1]);
}
bool BothOther(const View& v, const Cell (&cells)[2]) {
    return v.Other(cells[0]) && v.Other(cells[1]);
}

// A side is walled when both its knight cells belong to the blocking colour or lie off the board.
// North and south are tested for the other colour, since they stop own links; west and east for
// own stones, since they stop the other colour's links.
struct Walls {
    bool north, south, west, east;
};

Walls WallsOf(const View& v) {
    return {BothOtherOrOff(v, kNorthKnights), BothOtherOrOff(v, kSouthKnights),
            BothOwnOrOff(v, kWestKnights), BothOwnOrOff(v, kEastKnights)};
}

// Links every cell of one pair with every cell of the other.
void LinkAcross(const View& v, const Cell (&first)[2], const Cell (&second)[2]) {
    for (Cell a : first)
        for (Cell b : second)
            v.Link(a, b);
}

// Only the south wall matters: the callers have found both north knights to be own, so north
// cannot be walled.
void LinkNorthKnightsToS2(const View& v, const Walls& walls) {
    if (walls.south)
        return;
    v.Link(kNorthKnights[0], S2);
    v.Link(kNorthKnights[1], S2);
}

void LinkWestToEast(const View& v, const Walls& walls) {
    if (!walls.west && !walls.east)
        v.Link(W2, E2);
}

void LinkNorthToSouth(const View& v, const Walls& walls) {
    if (!walls.north && !walls.south)
        v.Link(N2, S2);
}

bool KnightCross(const View& v) {
    return v.Empty(W2) && v.Empty(N2) && v.Empty(E2) && v.Empty(S2) && BothOwn(v, kNorthKnights) &&
           BothOwn(v, kSouthKnights) && BothOther(v, kWestKnights) && BothOther(v, kEastKnights);
}

// Odd group numbers are colour 1 and even ones colour 2: group 4 is the other colour in a normal
// view, but own once the view's colours are swapped.
bool OtherColourGroup(int g) {
    if (!IsGroup(g))
        return false;
    const int own = eng.viewColourSwap ? 2 : 1;
    return ((g & 1) ? 1 : 2) != own;
}

// All eight neighbours empty.
Outcome WideRules(const View& v) {
    // Must come before the S2 test, because S2 is empty in this shape.
    if (KnightCross(v)) {
        LinkAcross(v, kNorthKnights, kSouthKnights);
        LinkAcross(v, kWestKnights, kEastKnights);
        return Outcome::End;
    }
    if (!v.Own(S2))
        return Outcome::Next;
    const Walls walls = WallsOf(v);
    const uint8_t west = v.At(W2), north = v.At(N2), east = v.At(E2);
    const bool sides = west == kOther && east == kOther;
    const bool sidesEmpty = west == kEmpty && east == kEmpty;
    const bool northOwn = north == kOwn, northEmpty = north == kEmpty;
    const bool northKnights = BothOwn(v, kNorthKnights);
    const bool sideKnightsOther = BothOther(v, kWestKnights) && BothOther(v, kEastKnights);
    // The shapes that also link west to east come before the plain north rows, which would match
    // too and lose that link.
    if (sides && northOwn) {
        LinkNorthToSouth(v, walls);
        LinkWestToEast(v, walls);
        return Outcome::End;
    }
    if (sides && northEmpty && northKnights) {
        LinkNorthKnightsToS2(v, walls);
        LinkWestToEast(v, walls);
        return Outcome::End;
    }
    if (west == kOther && northEmpty && east == kEmpty && northKnights &&
        BothOther(v, kEastKnights)) {
        LinkNorthKnightsToS2(v, walls);
        if (!walls.west) {
            v.Link(kEastKnights[0], W2);
            v.Link(kEastKnights[1], W2);
        }
        return Outcome::End;
    }
    if (sidesEmpty && northEmpty && northKnights && sideKnightsOther) {
        LinkNorthKnightsToS2(v, walls);
        // No wall test is needed, as all four side knights are the other colour.
        LinkAcross(v, kWestKnights, kEastKnights);
        return Outcome::End;
    }
    if (sidesEmpty && northOwn && sideKnightsOther) {
        LinkNorthToSouth(v, walls);
        LinkAcross(v, kWestKnights, kEastKnights);
        return Outcome::End;
    }
    if (northOwn) {
        LinkNorthToSouth(v, walls);
        return Outcome::End;
    }
    if (northEmpty && northKnights) {
        LinkNorthKnightsToS2(v, walls);
        return Outcome::End;
    }
    // N holds no stone here; a group recorded for it is enough for a touch.
    if (!walls.south && OtherColourGroup(v.Group(N)))
        TouchGroups(v.Group(S), v.Group(N));
    return Outcome::Next;
}

} // namespace

Outcome OpenPointRules(const View& v) {
    const uint8_t sw = v.At(SW), nw = v.At(NW), ne = v.At(NE), se = v.At(SE);
    if (sw == kEmpty && nw == kEmpty && ne == kEmpty && se == kEmpty)
        return WideRules(v);
    if (sw != kOwn && nw != kOwn && ne != kOwn && se != kOwn)
        return Outcome::FinishPass;
    if (sw == kOwn && ne == kOther && nw == kEmpty && se == kEmpty) {
        v.Touch(SW, NE);
        return Outcome::End;
    }
    if (sw != kOwn)
        return Outcome::Next;
    const bool eastOpen = ne == kEmpty && se == kEmpty;
    const bool northOpen = nw == kEmpty && ne == kEmpty;
    // The north rows mirror the east rows across the SW-NE diagonal: E2 at (2, 0) becomes N2 at
    // (0, -2), and (2, 1) becomes (-1, -2). At most one row applies, an own link before a touch
    // and east before north.
    if (eastOpen && v.Own(E2) && v.Empty({2, 1})) {
        v.Link(SW, E2);
        v.Close(SE);
    } else if (northOpen && v.Own(N2) && v.Empty({-1, -2})) {
        v.Link(SW, N2);
        v.Close(NW);
    } else if (eastOpen && v.Other(E2)) {
        v.Touch(SW, E2);
    } else if (northOpen && v.Other(N2)) {
        v.Touch(SW, N2);
    }
    return Outcome::End;
}

} // namespace engine::connect
