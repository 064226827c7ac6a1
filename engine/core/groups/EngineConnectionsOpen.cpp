// Connections across a point whose four direct neighbours are empty: stones facing
// each other at distance two or a knight's move through the point are linked, and
// diagonal stones of different colours touch.
#include "groups/EngineConnections.h"

namespace engine::connect {

namespace {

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

bool OtherColourGroup(int g) {
    if (!IsGroup(g))
        return false;
    const int own = eng.viewColourSwap ? 2 : 1;
    return GroupColour(g) != own;
}

// The rows of the wide rules, each with S2 own: the contents W2, N2 and E2 allow,
// the knight stones they need, and the links they make, in this order.
enum KnightNeed : uint8_t {
    kNorthKnightsOwn = 1,
    kEastKnightsOther = 2,
    kWestKnightsOther = 4,
    kSideKnightsOther = kWestKnightsOther | kEastKnightsOther,
};
enum WideLink : uint8_t {
    kNorthToSouth = 1,     // (N2, S2) unless N2 or S2 is walled
    kNorthKnightsToS2 = 2, // the north knights with S2 unless S2 is walled
    kWestToEast = 4,       // (W2, E2) unless W2 or E2 is walled
    kEastKnightsToW2 = 8,  // the east knights with W2 unless W2 is walled
    kSideKnights = 16,     // the west knights with the east knights
};
struct WideRow {
    uint8_t w2, n2, e2; // allowed contents
    uint8_t knights;
    uint8_t links;
};
constexpr uint8_t kAnyCell = kAllowEmpty | kAllowOwn | kAllowOther | kAllowOff;
constexpr WideRow kWideRows[] = {
    {kAllowOther, kAllowOwn, kAllowOther, 0, kNorthToSouth | kWestToEast},
    {kAllowOther, kAllowEmpty, kAllowOther, kNorthKnightsOwn, kNorthKnightsToS2 | kWestToEast},
    {kAllowOther, kAllowEmpty, kAllowEmpty, kNorthKnightsOwn | kEastKnightsOther,
     kNorthKnightsToS2 | kEastKnightsToW2},
    {kAllowEmpty, kAllowEmpty, kAllowEmpty, kNorthKnightsOwn | kSideKnightsOther,
     kNorthKnightsToS2 | kSideKnights},
    {kAllowEmpty, kAllowOwn, kAllowEmpty, kSideKnightsOther, kNorthToSouth | kSideKnights},
    {kAnyCell, kAllowOwn, kAnyCell, 0, kNorthToSouth},
    {kAnyCell, kAllowEmpty, kAnyCell, kNorthKnightsOwn, kNorthKnightsToS2},
};

bool Allows(uint8_t allow, uint8_t content) {
    return (allow & (1 << content)) != 0;
}

bool KnightsMet(const View& v, uint8_t need) {
    if ((need & kNorthKnightsOwn) && !BothOwn(v, kNorthKnights))
        return false;
    if ((need & kEastKnightsOther) && !BothOther(v, kEastKnights))
        return false;
    if ((need & kWestKnightsOther) && !BothOther(v, kWestKnights))
        return false;
    return true;
}

void MakeWideLinks(const View& v, uint8_t links) {
    const Walls walls = WallsOf(v);
    if (links & kNorthToSouth)
        LinkNorthToSouth(v, walls);
    if (links & kNorthKnightsToS2)
        LinkNorthKnightsToS2(v, walls);
    if (links & kWestToEast)
        LinkWestToEast(v, walls);
    if ((links & kEastKnightsToW2) && !walls.west) {
        v.Link(kEastKnights[0], W2);
        v.Link(kEastKnights[1], W2);
    }
    if (links & kSideKnights)
        LinkAcross(v, kWestKnights, kEastKnights);
}

// All eight neighbours empty.
Outcome WideRules(const View& v) {
    if (KnightCross(v)) {
        LinkAcross(v, kNorthKnights, kSouthKnights);
        LinkAcross(v, kWestKnights, kEastKnights);
        return Outcome::End;
    }
    if (!v.Own(S2))
        return Outcome::Next;
    const uint8_t west = v.At(W2), north = v.At(N2), east = v.At(E2);
    for (const WideRow& row : kWideRows) {
        if (Allows(row.w2, west) && Allows(row.n2, north) && Allows(row.e2, east) &&
            KnightsMet(v, row.knights)) {
            MakeWideLinks(v, row.links);
            return Outcome::End;
        }
    }
    if (!WallsOf(v).south && OtherColourGroup(v.Group(N)))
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
