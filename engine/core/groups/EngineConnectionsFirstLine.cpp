// Connections along the first line: the working copy is turned until the edge lies
// below the point, then four families decide on the stones at W, N and E. A family
// that finds nothing for its shape asks for a second pass with the colours exchanged.
#include "groups/EngineConnections.h"

namespace engine::connect {

namespace {

// Decides how the groups around one edge point relate and records each relation as a Touch or a
// Merge between two cells. FirstLineRules loads and turns the point, Families picks a family from
// W and E, and the family weighs Dead, Safe, Unsettled and liberty counts before it records
// anything. Done means the shape was recognised, even when a dead group left nothing to record.
// Second is returned only before anything has been recorded, so the pass with exchanged colours
// starts clean. Shapes are written for one orientation, and a mirrored View supplies the other.
enum class Pass { Done, Second };

// W and E both own.
Pass FamilyA(const View& v) {
    // W and E need no link when they are already one group, so only an own N of another group is
    // left to relate.
    if (v.Group(W) == v.Group(E)) {
        if (v.Own(N) && v.Group(N) != v.Group(W))
            v.Touch(N, W);
        return Pass::Done;
    }
    if (v.Empty(N)) {
        if (v.Dead(W) || v.Dead(E))
            return Pass::Done;
        if (v.Safe(W) && v.Safe(E))
            v.Merge(W, E);
        else
            v.Touch(W, E);
        return Pass::Done;
    }
    auto touchThree = [&] {
        v.Touch(N, W);
        v.Touch(N, E);
        v.Touch(W, E);
    };
    if (v.Own(N)) {
        if (v.Dead(N) || v.Dead(W) || v.Dead(E))
            return Pass::Done;
        const bool safeW = v.Safe(W), safeE = v.Safe(E);
        // With N down to one liberty, W and E merge past it only if both are safe and N has
        // several stones; a single stone gets three touches instead.
        if (v.Libs(N) == 1) {
            if (v.Stones(N) == 1 || !safeW || !safeE) {
                touchThree();
            } else {
                v.Merge(W, E);
                v.Touch(W, N);
            }
        } else if (v.Safe(N) && safeW != safeE) {
            // Mirrored so that E is the safe one.
            const View m = safeE ? v : v.Mirrored();
            // Here W is the side that is not safe. If N already belongs to E's group, the single
            // touch between W and E covers both.
            if (m.Group(N) == m.Group(E))
                m.Touch(W, E);
            else if (m.Other(NW) && m.Safe(NW) && m.Stones(E) == 1)
                touchThree();
            else {
                m.Merge(N, E);
                m.Touch(W, E);
            }
        } else {
            // This also takes the case where N, W and E are all safe and N has two or more
            // liberties: three touches, no merge.
            touchThree();
        }
        return Pass::Done;
    }
    if (v.Other(N)) {
        if (v.Dead(W) || v.Dead(E))
            return Pass::Done;
        // A safe N with 3 liberties gives a touch. With 2 liberties, and W and E at 2 each, the
        // result is a merge, for which W and E need only be not dead.
        if ((v.Safe(N) && v.Libs(N) > 2) || v.Libs(W) == 1 || v.Libs(E) == 1)
            v.Touch(W, E);
        else
            v.Merge(W, E);
    }
    return Pass::Done;
}

// W own, N own, E other (mirrored for the other side).
Pass OwnNorthBesideOther(const View& v) {
    if (v.NotOther(NW)) {
        if (!v.Dead(W) && !v.Dead(E)) {
            v.Touch(E, W);
            v.Merge(N, W);
        }
        return Pass::Done;
    }
    if (v.Dead(W) || v.Dead(E))
        return Pass::Done;
    // Recorded before N is tested, because a dead N rules out only the links that involve N.
    v.Touch(E, W);
    if (v.Dead(N))
        return Pass::Done;
    const bool touchBoth =
        v.Unsettled(N) || v.Libs(W) == 1 || (v.Safe(NW) && v.Libs(E) > 2 && v.RawZero(E));
    if (touchBoth) {
        v.Touch(W, N);
        v.Touch(E, N);
    } else {
        v.Merge(W, N);
    }
    return Pass::Done;
}

// One of W and E own, the other other.
Pass FamilyB(const View& v) {
    // The reverse shape, W other and E own over an empty N, falls through to Second; once the
    // colours are exchanged it matches here. An other N likewise returns as an own N.
    if (v.Own(W) && v.Empty(N) && v.Other(E)) {
        if (!v.Dead(W) && !v.Dead(E))
            v.Touch(W, E);
        return Pass::Done;
    }
    if (v.Own(N))
        return OwnNorthBesideOther(v.Own(W) ? v : v.Mirrored());
    return Pass::Second;
}

bool StrongOtherBeyond(const View& v, Cell c) {
    return v.Other(c) && v.Libs(c) >= 3 && v.RawZero(c);
}
bool LoneStoneInAtari(const View& v, Cell c) {
    return v.Own(c) && v.Stones(c) == 1 && v.Libs(c) == 1;
}

// N other, NE and E2 empty, a far own stone F at (2,-1) or (3,0).
Pass FarStone(const View& v, Cell far, bool firstRow) {
    if (v.Dead(W) || v.Dead(far))
        return Pass::Done;
    auto finalStep = [&] {
        // Nothing is recorded when W has one liberty and N has more, but the answer is Done either
        // way.
        if (v.Libs(N) == 1 || v.Libs(W) > 1)
            v.Touch(W, far);
        return Pass::Done;
    };
    if (v.Dead(N)) {
        if (v.Safe(W) && v.Safe(far))
            v.Merge(W, far);
        else
            finalStep();
        return Pass::Done;
    }
    v.Touch(W, N);
    const int libsW = v.Libs(W), libsN = v.Libs(N);
    // With far at 4 liberties and W at 2, N at 3 meets this test and N at 2 does not. When it is
    // met, only an unsettled W can still be linked to far.
    if (v.Libs(far) <= 2 || libsW == 1 || (libsN != 2 && libsW == 2)) {
        if (!v.Unsettled(W))
            return Pass::Done;
        return finalStep();
    }
    constexpr Cell third{3, 0};
    // Tested only for the far stone at (2,-1); for the other shape (3,0) is the far stone itself.
    if (firstRow &&
        (LoneStoneInAtari(v, third) || (v.Other(third) && v.Libs(third) != 2 && v.RawZero(third))))
        return Pass::Done;
    return finalStep();
}

// The rows for W own, E and N empty: the contents NW, NE and E2 allow, a further
// test, and the rule; the first row whose shape matches decides.
struct EdgeRow {
    // Each mask has bit 1 << content set for every content the row accepts.
    uint8_t nw, ne, e2;
    bool (*further)(const View&);
    void (*rule)(const View&);
};
constexpr uint8_t kAnyContent = kAllowEmpty | kAllowOwn | kAllowOther | kAllowOff;

bool AnyFurther(const View&) {
    return true;
}
bool OtherGroupAtE2(const View& v) {
    return v.Group(E2) != v.Group(W);
}
bool OtherGroupAtNE(const View& v) {
    return v.Group(NE) != v.Group(W);
}
bool BothInAtari(const View& v, Cell other) {
    return v.Libs(W) == 1 && v.Libs(other) == 1;
}

void TouchOtherAlongTheEdge(const View& v) {
    if (!v.Dead(W) && !v.Dead(E2))
        v.Touch(E2, W);
}
void OtherAlongTheEdgeBesideOtherDiagonal(const View& v) {
    if (!v.Dead(W) && !v.Dead(E2)) {
        v.Touch(E2, W);
        v.Touch(E2, NW);
    } else if (v.Dead(W)) {
        // With W dead, the status of E2 alone settles how the two other stones E2 and NW are
        // joined; a dead E2 leaves them unlinked.
        if (v.Unsettled(E2))
            v.Touch(E2, NW);
        else if (v.Safe(E2))
            v.Merge(E2, NW);
    }
}
void TouchOtherDiagonal(const View& v) {
    if (!v.Dead(W) && !v.Dead(NE))
        v.Touch(NE, W);
}
void OwnAlongTheEdge(const View& v) {
    // Two safe groups merge, and an unsettled W touches a safe E2. An unsettled E2 gets a touch
    // unless both sides have exactly one liberty, so counts of 1 and 2 still link while 1 and 1 do
    // not.
    if (v.Safe(W) && v.Safe(E2))
        v.Merge(W, E2);
    else if (v.Unsettled(W) && v.Safe(E2))
        v.Touch(W, E2);
    else if (v.Unsettled(E2) && !BothInAtari(v, E2))
        v.Touch(W, E2);
}
void OwnDiagonal(const View& v) {
    if (v.Unsettled(W) && v.Safe(NE)) {
        v.Touch(W, NE);
    } else if (v.Safe(W) && v.Safe(NE)) {
        // Unlike OwnAlongTheEdge, two safe groups are held to a touch when E2 is a strong other
        // group or a lone own stone with one liberty.
        if (StrongOtherBeyond(v, E2) || LoneStoneInAtari(v, E2))
            v.Touch(W, NE);
        else
            v.Merge(W, NE);
    } else if (v.Unsettled(NE) && !BothInAtari(v, NE)) {
        v.Touch(W, NE);
    }
}

constexpr EdgeRow kOwnBesideEmptyRows[] = {
    {kAllowEmpty | kAllowOwn, kAllowEmpty, kAllowOther, AnyFurther, TouchOtherAlongTheEdge},
    {kAllowOther, kAllowEmpty, kAllowOther, AnyFurther, OtherAlongTheEdgeBesideOtherDiagonal},
    {kAnyContent, kAllowOther, kAnyContent, AnyFurther, TouchOtherDiagonal},
    {kAnyContent, kAllowEmpty, kAllowOwn, OtherGroupAtE2, OwnAlongTheEdge},
    {kAnyContent, kAllowOwn, kAnyContent, OtherGroupAtNE, OwnDiagonal},
};

bool TakeEdgeRow(const View& v, std::span<const EdgeRow> rows) {
    const uint8_t nw = v.At(NW), ne = v.At(NE), e2 = v.At(E2);
    // No two rows accept the same shape, so a failed further test ends in false: an own E2 already
    // in W's group, with NE empty, leads to the second pass.
    for (const EdgeRow& row : rows) {
        if ((row.nw & (1 << nw)) && (row.ne & (1 << ne)) && (row.e2 & (1 << e2)) &&
            row.further(v)) {
            row.rule(v);
            return true;
        }
    }
    return false;
}

// W own, E empty (mirrored for E own).
Pass FamilyC(const View& v) {
    if (v.Own(N)) {
        if (v.Dead(W) || v.Dead(N))
            return Pass::Done;
        if (v.Safe(W) && v.Safe(N))
            v.Merge(N, W);
        else
            v.Touch(N, W);
        return Pass::Done;
    }
    if (v.Other(N)) {
        if (v.Own(NE)) {
            if (v.Dead(N) || v.Dead(W))
                return Pass::Done;
            v.Touch(W, N);
            // W and NE stay unlinked only if N and an other E2 both have at least 3 liberties and
            // RawZero holds for E2.
            if (!(v.Libs(N) > 2 && v.Other(E2) && v.Libs(E2) > 2 && v.RawZero(E2)))
                v.Touch(NE, W);
            return Pass::Done;
        }
        if (!v.Empty(NE))
            return Pass::Second;
        if (v.Own(E2)) {
            // One liberty at W or E2 also suppresses the touch between W and N, which is why this
            // comes before both calls.
            if (v.Dead(N) || v.Dead(W) || v.Libs(W) == 1 || v.Dead(E2) || v.Libs(E2) == 1)
                return Pass::Done;
            v.Touch(W, N);
            v.Touch(W, E2);
            return Pass::Done;
        }
        // The nearer stone is tried first; (3,0) counts only when (2,-1) is empty.
        if (v.Empty(E2) && v.Own({2, -1}))
            return FarStone(v, {2, -1}, true);
        if (v.Empty(E2) && v.Empty({2, -1}) && v.NotOther({1, -2}) && v.Own({3, 0}))
            return FarStone(v, {3, 0}, false);
        return Pass::Second;
    }
    if (!v.Empty(N))
        return Pass::Second;
    return TakeEdgeRow(v, kOwnBesideEmptyRows) ? Pass::Done : Pass::Second;
}

// N other, a diagonal own stone D and an own stone T two points along the edge.
Pass DiagonalAndEdgeStone(const View& v) {
    constexpr Cell d = NW, t = E2;
    // Called with N, W, E and NE all empty. Two unsettled stones are not linked, while one safe
    // and one unsettled stone touch below.
    if (v.Libs(t) == 1 || v.Dead(d) || v.Dead(t) || (v.Unsettled(d) && v.Unsettled(t)))
        return Pass::Done;
    if (v.Safe(d) != v.Safe(t)) {
        v.Touch(d, t);
        return Pass::Done;
    }
    const int libsT = v.Libs(t), libsD = v.Libs(d);
    // E2 at 2 liberties gives a touch, as does E2 at 3 with NW at 2. With both at 3 the stones
    // merge, unless W2 forces a touch.
    bool touch = libsT == 2 || (libsD == 2 && libsT >= 3);
    const Cell far = W2;
    // Either condition is enough here, whereas StrongOtherBeyond needs both.
    if (v.Other(far) && (v.Libs(far) >= 3 || v.RawZero(far)))
        touch = true;
    if (LoneStoneInAtari(v, far))
        touch = true;
    if (touch)
        v.Touch(d, t);
    else
        v.Merge(d, t);
    return Pass::Done;
}

// Neither W nor E own.
Pass FamilyD(const View& v) {
    // After the exchange this N is other, the colour the next branch expects.
    if (v.Own(N))
        return Pass::Second;
    if (v.Other(N)) {
        if (v.Empty(NW) && v.Empty(NE) && v.Own(W2) && v.Own(E2)) {
            if (!v.Dead(W2) && v.Libs(W2) != 1 && !v.Dead(E2) && v.Libs(E2) != 1)
                v.Touch(W2, E2);
            return Pass::Done;
        }
        // The first orientation that fits decides, and a dead or one-liberty stone in it ends the
        // search without trying the mirror.
        for (const View& m : {v, v.Mirrored()}) {
            if (!(m.Empty(NW) && m.Own(NE) && m.Own(W2)))
                continue;
            if (m.Dead(W2) || m.Libs(W2) == 1 || m.Dead(NE) || m.Libs(NE) == 1)
                return Pass::Done;
            if (m.Dead(N)) {
                if (m.Safe(NE) && m.Safe(W2))
                    m.Merge(NE, W2);
                else
                    m.Touch(NE, W2);
            } else if (m.Unsettled(N)) {
                m.Touch(NE, W2);
            } else if (!((m.Other(E2) && m.Libs(E2) >= 3) || LoneStoneInAtari(m, E2))) {
                // Reached when N is neither dead nor unsettled. An other E2 with 3 liberties
                // blocks the touch; with 2 it does not.
                m.Touch(NE, W2);
            }
            return Pass::Done;
        }
        return Pass::Second;
    }
    if (v.Empty(N) && v.Empty(W) && v.Empty(E)) {
        for (const View& m : {v, v.Mirrored()})
            if (m.Own(NW) && m.Empty(NE) && m.Own(E2))
                return DiagonalAndEdgeStone(m);
    }
    return Pass::Second;
}

Pass Families(const View& v) {
    const uint8_t w = v.At(W), e = v.At(E);
    if (w == kOwn && e == kOwn)
        return FamilyA(v);
    if ((w == kOwn && e == kOther) || (w == kOther && e == kOwn))
        return FamilyB(v);
    if (w == kOwn && e == kEmpty)
        return FamilyC(v);
    if (w == kEmpty && e == kOwn)
        return FamilyC(v.Mirrored());
    // An own stone on one side with the board's end on the other also arrives here, since FamilyC
    // requires the opposite side to be empty.
    return FamilyD(v);
}

} // namespace

void FirstLineRules(int p) {
    LoadPoint(p);
    const View v(p);
    // The turn must come first because every family reads its cells with the edge at S; if no turn
    // brings it there, nothing is recorded.
    if (!TurnUntilOff(v, S))
        return;
    if (Families(v) == Pass::Done)
        return;
    SwapColours();
    // The result is ignored, so there are at most two passes, and nothing here swaps the colours
    // back.
    Families(v);
}

} // namespace engine::connect
