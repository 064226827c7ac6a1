// Module 10, edge families: the corner, first-line and second-line evaluators. They
// run in the views where the board edge lies below the point.
#include "area/EngineEyeEvaluator.h"

namespace engine::eyes {

namespace {

// Runs once (0,1) is known to be own and (1,0) empty. The caller has already set doneFlag, so a
// plain return here still ends the evaluation, with nothing written for P. The diagonal (1,1)
// picks the family: an opponent stone gives nothing, an own stone leads to the tests along the
// edge, and an empty diagonal is worth something only when own stones close it in.
void CornerEmptyBeside(const View& v) {
    const int p = v.P();
    const int beside = v.Point({1, 0});
    auto keyBeside = [&](uint8_t group, uint8_t kind) { Key(beside, group, kind); };
    if (v.Other({1, 1}))
        return;
    if (v.Own({1, 1})) {
        // With (2,0) own the neighbour is shut in on all sides, so only its kFieldA mark matters:
        // with the mark P drops to a quarter, without it P gets a full eye.
        if (v.Own({2, 0})) {
            Mark(beside);
            if (v.Field({1, 0}, kFieldA))
                Quarter(p);
            else
                Full(p);
            return;
        }
        // A two-point space, (1,0) and (2,0), closed by (2,1) and (3,0). This must be tested
        // before the general empty (2,0) case below, which would otherwise take the same position
        // and grade it by influence.
        if (v.Empty({2, 0}) && v.Own({2, 1}) && v.Own({3, 0})) {
            const int far = v.Point({2, 0});
            Mark(beside);
            Mark(far);
            // When the far point still counts, the eye is settled there and P keeps only half, so
            // the space is not counted twice. A far point with kFieldA or a stored influence of 0
            // leaves the full eye to P.
            if (!v.Field({2, 0}, kFieldA) && v.StoredInfl({2, 0}) != 0) {
                SettleEyePoint(far);
                if (!v.Field({2, 0}, kFieldB))
                    keyBeside(v.Group({1, 0}), 0x22);
                Half(p);
            } else {
                Full(p);
            }
            return;
        }
        if (v.Empty({2, 0})) {
            Mark(beside);
            // The neighbour stays marked although P gets no value, because the mark is written
            // before this exit.
            if (v.Infl({2, 0}) >= 6)
                return;
            if (v.OwnOrOff({2, 1})) {
                Full(p);
                return;
            }
            // Reached only when (2,1) is neither own nor off the board. A closed side still
            // depends on the points beyond: with influence 3 or more at (2,1) P gets nothing,
            // while with influence 2 there and an own stone on (3,0) P gets a quarter, and a full
            // eye if (3,1) and (3,0) are both neither own nor off.
            switch (SideExposure(v, false)) {
            case Exposure::Open:
                Half(p);
                break;
            case Exposure::HalfOpen:
                ThreeQuarter(p);
                break;
            case Exposure::Closed:
                if (v.Infl({2, 1}) >= 3)
                    break;
                if (v.OwnOrOff({3, 1}) || v.OwnOrOff({3, 0}))
                    Quarter(p);
                else
                    Full(p);
                break;
            }
            return;
        }
        if (v.Other({2, 0})) {
            Mark(beside);
            const int stones = v.Stones({2, 0});
            const int infl = v.Infl({2, 0});
            // A settled stone counts like a single one. Otherwise an influence other than 6 gives
            // a full eye, and at 6 only a chain of exactly two stones with one liberty gives half.
            // Three unsettled stones at influence 6 therefore write nothing for P.
            if (v.State({2, 0}) == kSettled || stones == 1)
                Half(p);
            else if (infl != 6)
                Full(p);
            else if (stones == 2 && v.Libs({2, 0}) == 1)
                Half(p);
        }
        return;
    }
    // (1,1) empty.
    if (!(v.Own({1, 2}) && v.Own({2, 1})))
        return;
    const int diagonal = v.Point({1, 1});
    // Shared by two cases: an own stone on (2,0), and an empty (2,0) whose influence is 3 to 5.
    // The space is the neighbour plus the diagonal, and when the diagonal is settled as the eye
    // point P gets half instead of a full eye.
    auto closedDiagonal = [&] {
        Mark(beside);
        Mark(diagonal);
        if (v.Field({1, 1}, kFieldA) || v.StoredInfl({1, 1}) == 0) {
            Full(p);
            return;
        }
        SettleEyePoint(diagonal);
        Half(p);
        if (!v.Field({1, 1}, kFieldB))
            keyBeside(v.Group(kP), 0x22);
    };
    if (v.Own({2, 0})) {
        closedDiagonal();
        return;
    }
    if (!v.Empty({2, 0}))
        return;
    // Influence stands in for a missing stone at (2,0): 6 or more ends the row without a mark, 3
    // to 5 is treated as if the stone were own, and 2 or less goes on to the weaker outcomes
    // below.
    const int infl = v.Infl({2, 0});
    if (infl >= 6)
        return;
    if (infl >= 3) {
        closedDiagonal();
        return;
    }
    Mark(beside);
    Mark(diagonal);
    // The order of tests matters: a diagonal with kFieldA, or with no stored influence, gives
    // three quarters even if it also has kFieldB. Only a diagonal with neither mark and some
    // stored influence gets the shared outcome with a key.
    if (v.Field({1, 1}, kFieldA) || v.StoredInfl({1, 1}) == 0) {
        ThreeQuarter(p);
    } else if (v.Field({1, 1}, kFieldB)) {
        Full(p);
    } else {
        SetInf(p, 7);
        Half(diagonal);
        SetEye(p, 9);
        keyBeside(v.Group(kP), 0x33);
    }
}

// The other side may not play at p only because it would retake the ko.
bool KoRuleBars(int p) {
    // The ko colour in the header is held as a plain colour, while the view may have the colours
    // swapped, so the other side is 1 under a swap and 2 otherwise. Point and colour must both
    // agree, since a ko elsewhere, or one that bars the evaluated side, does not explain a refusal
    // at p.
    const uint8_t other = eng.viewColourSwap ? 1 : 2;
    return eng.header.koPoint == p && eng.header.koColour == other;
}

} // namespace

// Stated for the view with (-1,0) off the board; the caller mirrors it when (1,0) is.
void EvaluateCorner(const View& v) {
    // The branches follow the state of (0,1) first and of (1,0) second. A stone on (0,1) that is
    // not own ends the evaluation early, so the two later branches, for an opponent stone and an
    // empty point on (1,0), can rely on (0,1) being own.
    const int p = v.P();
    const Pos above{0, 1}, beside{1, 0};
    if (v.Own(above) && v.Own(beside)) {
        eng.doneFlag = 1;
        // A stone the ko rule alone keeps out can come back after a threat: no eye.
        if (v.Play(kP, 2).refused && !KoRuleBars(p))
            SettleEyePoint(p);
        return;
    }
    if (v.Other(above)) {
        // One exact position only: the opponent stone on (0,1) is in state kMarked and the stone
        // on (1,2) is settled. If any of the nine conditions fails, nothing is written.
        if (v.State(above) == kMarked && v.Empty(beside) && v.Own({1, 1}) && v.Own({0, 2}) &&
            v.Own({2, 0}) && v.Other({1, 2}) && v.Own({2, 1}) && v.Other({3, 1}) &&
            v.State({1, 2}) == kSettled) {
            SetInf(p, 9);
            Half(v.Point(beside));
            Mark(v.Point(beside));
            Key(p, v.Group(kP), 0x22);
        }
        return;
    }
    if (!v.Own(above))
        return;
    if (v.Other(beside)) {
        eng.doneFlag = 1;
        // The callback chooses the shape by where the captured stone has its other liberty. The
        // two cases exclude each other: the first needs (2,0) empty, the second needs it own, so a
        // first case that lacks its own stones cannot fall into the second.
        CaptureStoneShape(v, beside, [&] {
            if (v.Empty({2, 0})) {
                if (v.Own({1, 1}) && v.Own({2, 1}) && v.Own({3, 0}))
                    SimpleTwoLibertyCapture(v, beside, {2, 0});
            } else if (v.Empty({1, 1}) && v.Own({2, 0}) && v.Own({1, 2}) && v.Own({2, 1})) {
                SimpleTwoLibertyCapture(v, beside, {1, 1});
            }
        });
        return;
    }
    if (v.Empty(beside)) {
        eng.doneFlag = 1;
        CornerEmptyBeside(v);
    }
}

// ---- First-line evaluator ----------------------------------------------------------

namespace {

constexpr Pos kLeft{-1, 0}, kAbove{0, 1}, kRight{1, 0};

// Corner-adjacent capture: an opponent stone on the corner point beside P.
constexpr ShapeCell kCornerStoneShape[] = {
    {-1, 0, O}, {1, 0, X}, {-1, 1, E}, {-2, 0, H}, {-1, 2, X},
};

// Corner-adjacent rows a and c (b and d are their mirror images).
constexpr ShapeCell kCornerMouthShape[] = {
    {-1, 0, E}, {0, 1, E}, {1, 0, E}, {0, 2, E}, {-1, 2, E}, {-1, 3, E},
    {-1, 1, X}, {1, 1, X}, {1, 2, X}, {0, 3, X}, {-2, 1, H}, {1, 3, E | X},
};
constexpr ShapeCell kCornerMouthStone[] = {{2, 0, O}};

// Third-point rows X1 and X3 (X2 and X4 mirrored); the point at (-2,1) tells them apart.
constexpr ShapeCell kThirdPointCapShape[] = {
    {-1, 0, E}, {1, 0, E},  {-1, 1, X}, {1, 1, X},  {-2, 0, E},
    {-2, 2, E}, {-1, 2, X}, {-1, 3, X}, {-3, 1, H}, {-2, 3, X},
};
constexpr ShapeCell kThirdPointOpen[] = {{-2, 1, E}};
constexpr ShapeCell kThirdPointStone[] = {{-2, 1, O}};

// Third-point rows Y1 to Y4: the common shape, and the opponent stone of Y1.
constexpr ShapeCell kThirdPointMouthShape[] = {
    {-1, 0, E}, {0, 1, E},  {1, 0, E},  {-1, 1, X}, {1, 1, X},  {0, 2, X},
    {-2, 0, E}, {-2, 1, E}, {-2, 2, E}, {-1, 2, X}, {-3, 0, H},
};
constexpr ShapeCell kThirdPointMouthStone[] = {{2, 0, O}, {1, 2, E | X}};

// The (-1,0), (0,1), (1,0) triples that lead on to the ordinary rows.
constexpr std::array<uint8_t, 3> kOrdinaryTriples[] = {
    {kOwn, kOwn, kOwn},   {kOwn, kOther, kOwn}, {kOwn, kEmpty, kOwn}, {kOwn, kOwn, kOther},
    {kOther, kOwn, kOwn}, {kOwn, kOwn, kEmpty}, {kEmpty, kOwn, kOwn},
};

// Capture of the opponent stone above P between two own stones: the simple
// two-liberty capture by the liberty l, or a full eye at the stone when its other
// liberty lies against the edge.
struct AboveCaptureRow {
    std::array<ShapeCell, 6> shape;
    // Says how many cells of shape are in use. Shorter rows leave the rest of the six
    // value-initialised, and those must not reach the matcher, which is why MatchesRow takes this
    // count: the second row, for example, passes 4.
    int count;
    Pos l;
    bool againstEdge;
};
// FirstLineBetweenOwn takes the first row that matches, so a row placed earlier wins wherever two
// could fit. The rows that need (0,2) own come before the edge rows with the same liberty, which
// do not look at (0,2).
constexpr AboveCaptureRow kAboveCaptureRows[] = {
    {{{{0, 2, E}, {-1, 1, X}, {1, 1, X}, {-1, 2, X}, {1, 2, X}, {0, 3, X}}}, 6, {0, 2}, false},
    {{{{1, 1, E}, {0, 2, X}, {1, 2, X}, {2, 1, X}}}, 4, {1, 1}, false},
    {{{{-1, 1, E}, {0, 2, X}, {-1, 2, X}, {-2, 1, X}}}, 4, {-1, 1}, false},
    {{{{1, 1, E}, {1, 2, X}, {2, 1, H}}}, 3, {1, 1}, true},
    {{{{-1, 1, E}, {-1, 2, X}, {-2, 1, H}}}, 3, {-1, 1}, true},
};

// Capture of the opponent stone beside P: its liberty l and the own stone d beyond.
struct SideCaptureRow {
    std::array<ShapeCell, 4> shape;
    Pos l, d;
};
constexpr SideCaptureRow kSideCaptureRows[] = {
    {{{{2, 0, E}, {1, 1, X}, {2, 1, X}, {3, 0, X}}}, {2, 0}, {3, 0}},
    {{{{1, 1, E}, {2, 0, X}, {1, 2, X}, {2, 1, X}}}, {1, 1}, {1, 2}},
};

// A cell that InReach rejects stops the build here, so a new cell in one of these tables is
// checked before it can be used in a match.
static_assert(InReach(kCornerStoneShape) && InReach(kCornerMouthShape) &&
              InReach(kThirdPointCapShape) && InReach(kThirdPointMouthShape) &&
              InReach(kThirdPointMouthStone));

bool MatchesRow(const View& v, const ShapeCell* cells, int count) {
    return Matches(v, std::span<const ShapeCell>(cells, static_cast<std::size_t>(count)));
}

// ---- Ordinary first-line rows: the empty neighbour beside P ----

// The key rows of row 1: keys for the group at P, then (1,0) halved.
void EmptyNeighbourKeys(const View& v) {
    const uint8_t g = v.Group(kP);
    // The first key goes to the empty diagonal (-1,1), whose weak own play the row
    // tested; the own stone at (1,1) can take no play.
    if (RecordsFit(2)) {
        Key(v.Empty({-1, 1}) ? v.Point({-1, 1}) : v.P(), g, 0x02);
        Key(v.P(), g, 0x20);
    }
    // This runs whether or not the two records fitted, so a full record list costs the keys but
    // not the value of the neighbour.
    SettleHalved(v.Point(kRight));
}

// The neighbour is closed by own stones at (1,1) and (2,0). The marks on P and on the neighbour
// decide first; liberties count only when P has kFieldB and the neighbour has neither mark. The
// neighbour's kFieldA is tested before its kFieldB, so it wins if both are present.
void EmptyNeighbourClosed(const View& v) {
    const int p = v.P();
    const int beside = v.Point(kRight);
    if (!v.Field(kP, kFieldB)) {
        if (v.Field(kRight, kFieldA))
            SettleHalved(p);
        else if (!v.Field(kRight, kFieldB))
            SettleUnhalved(p);
        return;
    }
    if (v.Field(kRight, kFieldA)) {
        SetInf(p, 3);
        return;
    }
    if (v.Field(kRight, kFieldB)) {
        SettleHalved(p);
        return;
    }
    // Liberties of the chain above P, stored by OrdinaryFirstLine before any of these rows run.
    // With 4 or more the neighbour settles unhalved; with 3 the keys need a weak own play at
    // (-1,1); with 2 or fewer they need (-1,1) not own and at least two liberties for the chain at
    // (1,1).
    const uint8_t above = eng.flankLibertiesN;
    if (above > 3) {
        SettleUnhalved(beside);
    } else if (above == 3) {
        if (v.Empty({-1, 1}) && PlayIsWeak(v.Play({-1, 1}, 1), 2))
            EmptyNeighbourKeys(v);
        else
            SettleUnhalved(beside);
    } else if (v.Own({-1, 1}) || v.Libs({1, 1}) < 2) {
        SettleUnhalved(beside);
    } else {
        EmptyNeighbourKeys(v);
    }
}

// Handles the two-point space of (1,0) and (2,0), closed by own stones at (1,1), (2,1) and (3,0).
// The first test that holds decides: a kFieldB mark on P, for example, ends the row before the
// stored influence of the far point is looked at.
void EmptyNeighbourBridge(const View& v) {
    const int p = v.P();
    const Pos far{2, 0};
    const int farPoint = v.Point(far);
    Mark(farPoint);
    if (v.Field(far, kFieldA)) {
        SettleEyePoint(p);
    } else if (v.Field(far, kFieldB)) {
        Full(v.Point(kRight));
        Mark(v.Point(kRight));
    } else if (v.Field(kP, kFieldB)) {
        return;
    } else if (v.StoredInfl(far) == 0) {
        SettleEyePoint(p);
    } else {
        Key(v.Point(kRight), v.Group(kRight), 0x22);
        Mark(v.Point(kRight));
        HalfOrThreeQuarter(farPoint);
        HalfOrThreeQuarter(p);
    }
}

void EmptyNeighbourOpen(const View& v) {
    const int p = v.P();
    const bool pFieldB = v.Field(kP, kFieldB);
    // Both points must be high for this exit. P at 6 with (2,0) at 5 still goes on to the tests
    // below.
    if (v.Infl(kP) == 6 && v.Infl({2, 0}) >= 6)
        return;
    // A low neighbour under an own stone, or under a point off the board, is taken as an eye
    // without grading the side.
    if (v.Infl(kRight) < 3 && v.OwnOrOff({2, 1})) {
        SettleEyePoint(p);
        return;
    }
    const uint8_t g = v.Group(kP);
    switch (SideExposure(v, false)) {
    case Exposure::Open:
        if (pFieldB) {
            SetInf(p, 3);
            return;
        }
        SettleHalved(p);
        if (!v.Empty({2, 1})) {
            Key(v.Point(kRight), g, 0x22);
            return;
        }
        Key(v.Point(kRight), g, 0x21);
        // The two extra keys are written together or not at all. The 0x21 key before them does not
        // wait for this check and stays even when they do not fit.
        if (RecordsFit(2)) {
            Key(v.Point({2, 1}), g, 0x02);
            Key(v.Point({2, 0}), g, 0x02);
        }
        return;
    case Exposure::HalfOpen:
        if (!pFieldB)
            ThreeQuarter(p);
        return;
    case Exposure::Closed:
        // Influence 1 at (2,1) stops the row as surely as 3 or more does, so only 2, or 0 and
        // below, goes on. With 2 there and (3,1) off the board P gets a quarter; with neither
        // (3,1) nor (3,0) own or off, P settles as an eye point.
        if (v.Class({2, 0}) == kCornerClass || v.Infl({2, 1}) >= 3 || v.Infl({2, 1}) == 1)
            return;
        if (v.OwnOrOff({3, 1}) || v.OwnOrOff({3, 0}))
            Quarter(p);
        else
            SettleEyePoint(p);
        return;
    }
}

// An opponent chain at q near P: settle P, half an eye, or nothing, by its size.
// Returns true when the caller goes on with half an eye.
bool OpponentChainGoesOn(const View& v, Pos q) {
    const int stones = v.Stones(q);
    const bool six = v.Infl(q) == 6;
    // Two stones at influence 6 with one liberty are treated like a single stone. Two stones at
    // influence 5 settle P as an eye point and return false, while three stones at influence 6
    // return false with nothing written.
    if (stones == 1 || (stones == 2 && six && v.Libs(q) == 1))
        return true;
    if (stones >= 2 && !six)
        SettleEyePoint(v.P());
    return false;
}

void EmptyNeighbourStone(const View& v) {
    const Pos far{2, 0};
    // A settled stone skips the chain test, so its size and liberties do not matter. It also
    // brings the key below without needing kFieldA on (0,2).
    const bool settled = v.State(far) == kSettled;
    if (!settled && !OpponentChainGoesOn(v, far))
        return;
    if (v.Field(kP, kFieldB))
        return;
    SettleHalved(v.P());
    if (settled || v.Field({0, 2}, kFieldA))
        Key(v.Point(kRight), v.Group(kAbove), 0x02);
}

void EmptyNeighbourDiagonalStone(const View& v) {
    const Pos diagonal{1, 1};
    // Only a diagonal stone in state kMarked gives P any value; with another state the row ends
    // with just the mark on the neighbour.
    if (v.State(diagonal) != kMarked)
        return;
    const int stones = v.Stones(diagonal);
    const bool six = v.Infl(diagonal) == 6;
    const bool pFieldB = v.Field(kP, kFieldB);
    if (stones == 1 || (stones == 2 && six && v.Libs(diagonal) == 1)) {
        if (!pFieldB)
            SettleHalved(v.P());
    } else if (!six) {
        SettleEyePoint(v.P());
    }
}

// Here the space is (1,0) and (1,1), closed by own stones at (2,0), (1,2) and (2,1). A kFieldB
// mark on the diagonal or on P moves the full eye to the neighbour; without it, the diagonal and P
// each take a part and the neighbour gets the key.
void EmptyNeighbourDiagonalFree(const View& v) {
    const int p = v.P();
    const Pos diagonal{1, 1};
    const int diagonalPoint = v.Point(diagonal);
    Mark(diagonalPoint);
    if (v.StoredInfl(diagonal) == 0 || v.Field(diagonal, kFieldA)) {
        SettleEyePoint(p);
    } else if (v.Field(diagonal, kFieldB) || v.Field(kP, kFieldB)) {
        Full(v.Point(kRight));
    } else {
        HalfOrThreeQuarter(diagonalPoint);
        HalfOrThreeQuarter(p);
        Key(v.Point(kRight), v.Group(kP), 0x22);
    }
}

// Stated for (1,0) empty with (-1,0) and (0,1) own.
void EmptyNeighbourRows(const View& v) {
    const Pos diagonal{1, 1}, far{2, 0};
    // The neighbour is marked only when a row has been chosen, so a position that fits none of
    // them leaves no mark behind. The mark comes before the outcome runs.
    auto row = [&](void (*outcome)(const View&)) {
        Mark(v.Point(kRight));
        outcome(v);
    };
    if (v.Own(diagonal)) {
        if (v.Own(far))
            row(EmptyNeighbourClosed);
        else if (v.Empty(far) && v.Own({2, 1}) && v.Own({3, 0}))
            row(EmptyNeighbourBridge);
        else if (v.Empty(far))
            row(EmptyNeighbourOpen);
        else if (v.Other(far))
            row(EmptyNeighbourStone);
    } else if (v.Other(diagonal)) {
        if (v.Own(far))
            row(EmptyNeighbourDiagonalStone);
    } else if (v.Own(far) && v.Own({1, 2}) && v.Own({2, 1})) {
        row(EmptyNeighbourDiagonalFree);
    }
}

// ---- Ordinary first-line rows: the mouth above P ----

// The left key pair: the knight point on the left (or its chain's atari liberty) and
// P, then P halved.
void FirstLineKeyPair(const View& v) {
    const uint8_t g = v.Group(kP);
    const Pos knight{-1, 2};
    // Both records must fit before either is written, so P is not left with half of a pair. P is
    // halved below in either case.
    if (RecordsFit(2)) {
        if (v.Empty(knight))
            Key(v.Point(knight), g, 0x02);
        else
            RecordAtariLiberty(v, knight, g);
        Key(v.P(), g, 0x20);
    }
    SettleHalved(v.P());
}

// The knight point q above a flank of three is a weak own play: keys q and P.
bool FirstLineWeakKnight(const View& v, uint8_t flank, Pos q) {
    // Only a flank of exactly three liberties qualifies; FirstLineMouthClosed deals with shorter
    // flanks before calling this. The trial play comes last, so it is not run when the count or
    // the point already rules it out.
    if (flank != 3 || !v.Empty(q) || !PlayIsWeak(v.Play(q, 1), 2))
        return false;
    KeyPair(v.Point(q), 0x02, v.P(), 0x20, v.Group(kP));
    SettleHalved(v.P());
    return true;
}

// The mouth (0,1) is closed by own stones at (-1,1), (1,1) and (0,2). Its marks are tried first:
// kFieldA halves P, no kFieldB leaves P unhalved, and only kFieldB leads on to the flank counts.
void FirstLineMouthClosed(const View& v) {
    const int p = v.P();
    eng.doneFlag = 1;
    Mark(v.Point(kAbove));
    if (v.Field(kAbove, kFieldA)) {
        SettleHalved(p);
        return;
    }
    if (!v.Field(kAbove, kFieldB)) {
        SettleUnhalved(p);
        return;
    }
    auto strongKnight = [&](Pos q) { return v.State(q) == kSettled || v.Libs(q) != 1; };
    // The right flank is tried before the left, so when both have fewer than three liberties and
    // both knight points pass, the keys come from the view as given. FirstLineKeyPair reads no
    // flank count, so it can also be handed the mirrored view.
    if (eng.flankLibertiesE < 3 && strongKnight({1, 2})) {
        FirstLineKeyPair(v);
        return;
    }
    if (eng.flankLibertiesW < 3 && strongKnight({-1, 2})) {
        FirstLineKeyPair(v.Mirrored());
        return;
    }
    if (FirstLineWeakKnight(v, eng.flankLibertiesW, {-1, 2}) ||
        FirstLineWeakKnight(v, eng.flankLibertiesE, {1, 2}))
        return;
    SettleUnhalved(p);
}

// An opponent chain at q beside the mouth, by its stones: one gives half an eye; two
// a full eye unless the point reads 6, then half with one liberty; more a full eye
// unless the point reads 6.
void FullOrHalfByChain(const View& v, Pos q) {
    const int p = v.P();
    const int stones = v.Stones(q);
    const bool six = v.Infl(q) == 6;
    if (stones == 1)
        Half(p);
    else if (!six)
        Full(p);
    else if (stones == 2 && v.Libs(q) == 1)
        Half(p);
}

void FirstLineMouthBothDiagonals(const View& v) {
    const int p = v.P();
    const Pos far{0, 2};
    const int mouth = v.Point(kAbove);
    if (v.Own(far)) {
        FirstLineMouthClosed(v);
        return;
    }
    // The closed two-point space (0,1) and (0,2) has to be caught before the next branch, which
    // accepts every other empty (0,2) and would judge it by influence and flanks.
    if (v.Empty(far) && v.Own({-1, 2}) && v.Own({1, 2}) && v.Own({0, 3})) {
        Mark(mouth);
        Mark(v.Point(far));
        if (v.Field(far, kFieldA) || v.StoredInfl(far) == 0) {
            Full(p);
            return;
        }
        SettleEyePoint(v.Point(far));
        Half(p);
        if (!v.Field(far, kFieldB)) {
            Key(mouth, v.Group(kAbove), 0x22);
            Mark(mouth);
        }
        return;
    }
    if (v.Empty(far)) {
        if (v.Infl(far) >= 6)
            return;
        Mark(mouth);
        const uint8_t mouthMarks = v.Marks(kAbove);
        // kFieldA is tested as a bit before the test for any mark at all, so a mouth that has it
        // together with other bits gives half an eye and not three quarters.
        if (mouthMarks & kFieldA) {
            Half(p);
            return;
        }
        if (mouthMarks != 0) {
            ThreeQuarter(p);
            return;
        }
        // A flank is pinched when its chain has exactly two liberties and an opponent play at
        // (0,2) is accepted with a value above 2. A flank of 3, or a play valued 2, leaves P with
        // the full eye.
        auto pinched = [&](uint8_t flank) {
            const EngineResult play = v.Play(far, 2);
            return flank == 2 && !play.refused && play.value > 2;
        };
        bool half = false;
        // The left side has priority: once (-1,2) is opponent or off the board the right flank is
        // not examined, even if the left one turns out not to be pinched.
        if (v.OtherOrOff({-1, 2}))
            half = pinched(eng.flankLibertiesW);
        else if (v.OtherOrOff({1, 2}))
            half = pinched(eng.flankLibertiesE);
        if (half)
            Half(p);
        else
            Full(p);
        return;
    }
    if (v.Other(far)) {
        Mark(mouth);
        // A settled stone on its own is not enough for the quarter. With two liberties or fewer it
        // is judged by the size of its chain, like an unsettled one.
        if (v.State(far) == kSettled && v.Libs(far) > 2) {
            Quarter(p);
            Key(mouth, v.Group(kRight), 0x33);
            return;
        }
        FullOrHalfByChain(v, far);
    }
}

} // namespace

namespace {

// Stated with (1,1) the diagonal that is not own; the caller mirrors.
void FirstLineMouthOneDiagonal(const View& v) {
    const int p = v.P();
    const Pos diagonal{1, 1};
    const int mouth = v.Point(kAbove);
    if (v.Other(diagonal)) {
        if (!v.Own({0, 2}))
            return;
        // The mouth is marked for any opponent stone on the diagonal, but P gets a value only when
        // that stone is in state kMarked.
        Mark(mouth);
        if (v.State(diagonal) == kMarked)
            FullOrHalfByChain(v, diagonal);
        return;
    }
    if (!(v.Own({0, 2}) && v.Own({1, 2}) && v.Own({2, 1})))
        return;
    Mark(mouth);
    if (v.Field(diagonal, kFieldA) || v.StoredInfl(diagonal) == 0) {
        Full(p);
        return;
    }
    SettleEyePoint(v.Point(diagonal));
    Half(p);
    if (!v.Field(diagonal, kFieldB))
        Key(mouth, v.Group(kAbove), 0x22);
}

void FirstLineMouthRows(const View& v) {
    const Pos left{-1, 1}, right{1, 1};
    if (v.Own(left) && v.Own(right)) {
        FirstLineMouthBothDiagonals(v);
        return;
    }
    // Both diagonals own has been dealt with above, so at most one view fits. It is the one with
    // the own stone on the left and the other diagonal on the board; with no own diagonal nothing
    // is written.
    for (const View& w : {v, v.Mirrored()})
        if (w.Own(left) && !w.Off(right)) {
            FirstLineMouthOneDiagonal(w);
            return;
        }
}

void FirstLineBetweenOwn(const View& v) {
    eng.doneFlag = 1;
    if (v.State(kLeft) == kMarked || v.State(kRight) == kMarked)
        return;
    // Must be stored before the mouth rows run, since they read both counts from eng. They are
    // taken in this view, W for the left chain and E for the right.
    eng.flankLibertiesW = static_cast<uint8_t>(v.Libs(kLeft));
    eng.flankLibertiesE = static_cast<uint8_t>(v.Libs(kRight));
    if (v.Other(kAbove)) {
        CaptureStoneShape(v, kAbove, [&] {
            for (const AboveCaptureRow& row : kAboveCaptureRows) {
                if (!MatchesRow(v, row.shape.data(), row.count))
                    continue;
                // When the stone's other liberty lies against the edge, the full eye goes to the
                // stone's point and not to P, and that liberty is only marked.
                if (row.againstEdge) {
                    Mark(v.Point(row.l));
                    Full(v.Point(kAbove));
                } else {
                    SimpleTwoLibertyCapture(v, kAbove, row.l);
                }
                return;
            }
        });
    } else if (v.Empty(kAbove) && !v.Field(kP, kFieldA)) {
        FirstLineMouthRows(v);
    }
}

// Stated for (-1,0) own and (1,0) not; the caller mirrors.
void FirstLineOneSide(const View& v) {
    if (v.Other(kRight)) {
        CaptureStoneShape(v, kRight, [&] {
            for (const SideCaptureRow& row : kSideCaptureRows)
                if (Matches(v, row.shape)) {
                    TwoLibertyCapture(v, kRight, row.l, row.d, kLeft, v.Group(kAbove));
                    return;
                }
        });
        return;
    }
    // Tested after the capture above, so a kFieldA mark on P stops only the empty-neighbour rows
    // and never a capture.
    if (v.Field(kP, kFieldA))
        return;
    if (v.Empty(kRight))
        EmptyNeighbourRows(v);
}

void OrdinaryFirstLine(const View& v) {
    const bool left = v.Own(kLeft), right = v.Own(kRight);
    if (left && right && v.Own(kAbove)) {
        eng.doneFlag = 1;
        SettleEyePoint(v.P());
        return;
    }
    if (left && right) {
        FirstLineBetweenOwn(v);
        return;
    }
    // Both sides own has already returned, so equality here means that neither side is own.
    if (left == right || !v.Own(kAbove))
        return;
    eng.doneFlag = 1;
    if (v.State(kAbove) == kMarked)
        return;
    eng.flankLibertiesN = static_cast<uint8_t>(v.Libs(kAbove));
    // Mirroring puts the own stone on the left, as the side rows expect. The count stored just
    // before stays valid because the point above P is the same in both views.
    FirstLineOneSide(left ? v : v.Mirrored());
}

// ---- Corner-adjacent rows ----

} // namespace

bool CornerMouthMatches(const View& v, bool withStone) {
    // Without the flag the point (2,0) is not checked at all, so the plain shape also fits a
    // position that has the opponent stone. That is why CornerAdjacentRows tries the rows with the
    // stone first, in both views.
    return Matches(v, kCornerMouthShape) && (!withStone || Matches(v, kCornerMouthStone));
}

bool CornerMouthConditionsHold(const View& v, bool withStone) {
    const int inflCorner = v.Infl({-1, 3});
    if (!withStone)
        return v.Infl(kRight) <= 2 && inflCorner <= 2;
    // Influence 0 at the corner point needs support from (1,3): an own stone there, or influence
    // above 3. Influence 1 or 2 passes without it, and anything above 2 fails.
    if (inflCorner > 2 || (inflCorner == 0 && !v.Own({1, 3}) && v.Infl({1, 3}) <= 3))
        return false;
    return v.State({2, 0}) == kSettled || v.Stones({2, 0}) < 3;
}

namespace {

// Rows a (withStone) and c with the corner on the left; false when the shape does
// not match.
bool CornerMouthRow(const View& v, bool withStone) {
    if (!CornerMouthMatches(v, withStone))
        return false;
    // Once the shape matches, the row claims the position even if its conditions fail. The caller
    // then stops, and neither the later rows nor the ordinary evaluator runs.
    eng.doneFlag = 1;
    if (!CornerMouthConditionsHold(v, withStone))
        return true;
    const int far = v.Point({0, 2});
    auto write = [&](int value, bool key) {
        SetInf(v.Point(kLeft), value);
        SetInf(far, value);
        Mark(far);
        SetEye(far, 12);
        if (key)
            Key(v.P(), v.Group({0, 2}), 0x22);
    };
    if (!withStone || v.State({2, 0}) == kSettled)
        write(7, true);
    else
        write(8, false);
    return true;
}

void CornerAdjacentRows(const View& v) {
    const uint8_t triple[3] = {v.Cell(kLeft), v.Cell(kAbove), v.Cell(kRight)};
    if (triple[1] == kOwn) {
        if (triple[0] != kOwn && triple[2] != kOwn)
            return;
        // An opponent stone beside P may be the one on the corner point, so that capture is tried
        // first in both views. If the shape fits neither, control goes on to the ordinary triples.
        if (triple[0] == kOther || triple[2] == kOther) {
            for (const View& w : {v, v.Mirrored()})
                if (Matches(w, kCornerStoneShape)) {
                    TwoLibertyCapture(w, kLeft, {-1, 1}, {-1, 2}, kRight, w.Group(kAbove));
                    return;
                }
        }
    } else {
        // Rows a and b (the opponent stone), then c and d.
        for (const bool withStone : {true, false})
            for (const View& w : {v, v.Mirrored()})
                if (CornerMouthRow(w, withStone))
                    return;
    }
    // The table holds the combinations with at least two own points whose third is own, opponent
    // or empty. Any other triple leaves P untouched.
    for (const auto& ordinary : kOrdinaryTriples)
        if (ordinary[0] == triple[0] && ordinary[1] == triple[1] && ordinary[2] == triple[2]) {
            OrdinaryFirstLine(v);
            return;
        }
}

// ---- Third-point rows ----

} // namespace

ThirdPointCap MatchThirdPointCap(const View& v) {
    if (!Matches(v, kThirdPointCapShape))
        return ThirdPointCap::NoMatch;
    // An own stone at (-2,1), or a point off the board, belongs to neither row and gives NoMatch
    // even though the common shape fits.
    if (Matches(v, kThirdPointOpen))
        return ThirdPointCap::Open;
    return Matches(v, kThirdPointStone) ? ThirdPointCap::WithStone : ThirdPointCap::NoMatch;
}

namespace {

// Rows X1 and X3 with the corner on the left; false when the shape does not match.
bool ThirdPointCapRow(const View& v) {
    const ThirdPointCap cap = MatchThirdPointCap(v);
    if (cap == ThirdPointCap::NoMatch)
        return false;
    const bool open = cap == ThirdPointCap::Open;
    eng.doneFlag = 1;
    const int p = v.P();
    const int left = v.Point(kLeft), corner = v.Point({-2, 1});
    const Exposure exposure = SideExposure(v, true);
    // With the opponent stone present, the less open the side is, the less is written: 9 on both P
    // and the left point when open, 5 on the left point alone when half open, and half an eye for
    // P when closed.
    if (!open) {
        switch (exposure) {
        case Exposure::Open:
            SetInf(p, 9);
            SetInf(left, 9);
            SetEye(p, 12);
            Mark(left);
            break;
        case Exposure::HalfOpen:
            SetInf(left, 5);
            SetEye(p, 12);
            Mark(left);
            break;
        case Exposure::Closed:
            Half(p);
            Mark(p);
            break;
        }
        return true;
    }
    Mark(left);
    Mark(corner);
    SetEye(p, 12);
    switch (exposure) {
    case Exposure::Open:
        SetInf(left, 7);
        SetInf(corner, 7);
        Mark(v.Point(kRight));
        // The influence values and marks stand even when the key pair does not fit; only the pair
        // and the eye value of the corner-side point depend on the space.
        if (RecordsFit(2)) {
            SetEye(corner, 12);
            KeyPair(v.Point(kRight), 0x02, corner, 0x20, v.Group(kP));
        }
        break;
    case Exposure::HalfOpen:
        SetInf(left, 7);
        SetInf(corner, 8);
        break;
    case Exposure::Closed:
        SetInf(left, 8);
        SetInf(corner, 8);
        break;
    }
    return true;
}

// Rows Y1 (withStone) and Y3 with the corner on the left.
bool ThirdPointMouthRow(const View& v, bool withStone) {
    if (!Matches(v, kThirdPointMouthShape) || (withStone && !Matches(v, kThirdPointMouthStone)))
        return false;
    eng.doneFlag = 1;
    // Too much influence at (-2,2) spoils the row but still counts as a match, so ThirdPointRows
    // does not go on to the ordinary evaluator.
    if (v.Infl({-2, 2}) > 2)
        return true;
    const int p = v.P();
    const int mouth = v.Point(kAbove), corner = v.Point({-2, 0});
    auto write = [&](int value) {
        SetInf(mouth, value);
        SetInf(corner, value);
        Mark(mouth);
        Mark(corner);
    };
    auto keys = [&] { KeyPair(v.Point(kRight), 0x02, p, 0x20, v.Group(kP)); };
    if (withStone) {
        Mark(v.Point(kRight));
        if (v.State({2, 0}) == kSettled) {
            write(7);
            keys();
        } else {
            write(8);
            SetEye(mouth, 12);
        }
        return true;
    }
    // Influence 4 or more at (1,0) writes 8 with marks, and exactly 3 writes nothing. Below 3 a
    // trial opponent play decides: accepted with a value above 2 it gives 7 and the keys,
    // otherwise 8 is set without marking the mouth or the corner-side point.
    const int infl = v.Infl(kRight);
    if (infl >= 4) {
        write(8);
    } else if (infl != 3) {
        const EngineResult play = v.Play(kRight, 2);
        if (!play.refused && play.value > 2) {
            write(7);
            keys();
        } else {
            SetInf(mouth, 8);
            SetInf(corner, 8);
        }
    }
    return true;
}

void ThirdPointRows(const View& v) {
    if (v.Own(kAbove)) {
        // The open row is tried in both views before the row with the stone is tried in either, so
        // a mirrored open shape wins over an unmirrored one with the stone.
        for (const View& w : {v, v.Mirrored()})
            if (Matches(w, kThirdPointCapShape) && Matches(w, kThirdPointOpen) &&
                ThirdPointCapRow(w))
                return;
        for (const View& w : {v, v.Mirrored()})
            if (Matches(w, kThirdPointCapShape) && Matches(w, kThirdPointStone) &&
                ThirdPointCapRow(w))
                return;
    } else if (v.Empty(kAbove)) {
        for (const bool withStone : {true, false})
            for (const View& w : {v, v.Mirrored()})
                if (ThirdPointMouthRow(w, withStone))
                    return;
    }
    OrdinaryFirstLine(v);
}

} // namespace

// The view with the edge below P.
void EvaluateFirstLine(const View& v) {
    // The distance to the corner picks the family, nearest first: (2,0) or (-2,0) off the board
    // means that P is one point from a corner. The next test compares classes with <=, so it
    // depends on the numeric order of the class constants.
    if (v.Off({2, 0}) || v.Off({-2, 0}))
        CornerAdjacentRows(v);
    else if (v.Class({2, 2}) <= kSecondLineClass || v.Class({-2, 2}) <= kSecondLineClass)
        ThirdPointRows(v);
    else
        OrdinaryFirstLine(v);
}

// ---- Second-line evaluator ---------------------------------------------------------

namespace {

constexpr Pos kBelow{0, -1}, kLowerLeft{-1, -1};

// The 2-2 rows with (-2,0) off the board: the common shape, the opponent stone of
// row 1 and that of row 3.
constexpr ShapeCell kTwoTwoShape[] = {
    {-1, 0, E}, {1, 0, E},  {0, -1, E}, {-1, -1, E}, {-1, 1, E},
    {1, -1, E}, {2, -1, E}, {1, 1, X},  {2, 0, X},   {2, 1, E | X},
};
constexpr ShapeCell kTwoTwoLowStone[] = {{3, -1, O}};
constexpr ShapeCell kTwoTwoHighStone[] = {{-1, 2, O}};

// The wide rows: the whole code and the six farther points.
constexpr ShapeCell kWideShape[] = {
    {1, 0, X},  {-1, 1, X},  {1, 1, X}, {-2, 1, X}, {-3, 0, X},  {0, 2, O},  {-2, 2, O},
    {-1, 2, O}, {-3, 1, O},  {3, 1, O}, {-1, 0, E}, {0, 1, E},   {0, -1, E}, {-1, -1, E},
    {1, -1, E}, {-2, 0, E},  {2, 0, E}, {2, 2, E},  {-2, -1, E}, {1, 2, E},  {2, 1, E},
    {2, -1, E}, {-3, -1, E}, {1, 3, E}, {3, -1, E}, {3, 0, E},   {-4, 0, E}, {4, 0, E},
    {-4, 1, E}, {-4, -1, E}, {4, 1, E}, {4, -1, E}, {3, 2, E},   {-3, 2, O}, {2, 3, O},
};
// (5,0), (5,1), (4,2), (6,0), (6,1), (5,2) of P, seen from (3,0).
constexpr Pos kWideFarther[] = {{2, 0}, {2, 1}, {1, 2}, {3, 0}, {3, 1}, {2, 2}};

constexpr ShapeCell kBothOwnShape[] = {{0, -1, E}, {-1, -1, E}, {1, -1, E}};

// The side rows, stated with (-1,0) own and (1,0) empty.
constexpr ShapeCell kSideGiveShape[] = {
    {0, -1, E}, {-1, -1, E}, {1, -1, E}, {-1, 1, O}, {1, 1, E | X}, {-2, 0, O}, {-2, -1, E | O},
};
constexpr ShapeCell kSideOpenShape[] = {
    {0, -1, E}, {1, -1, E}, {1, 1, E}, {2, 0, E}, {2, -1, E}, {-1, -1, E | X}, {-1, 1, E | X},
};
constexpr ShapeCell kSideReachShape[] = {
    {0, -1, E}, {-1, -1, E}, {1, -1, E}, {-2, -1, E}, {-1, 1, O}, {1, 1, E | X}, {-2, 0, E | X},
};

constexpr ShapeCell kOpenShape[] = {
    {-1, 0, E}, {1, 0, E},  {0, -1, E}, {-1, -1, E}, {-1, 1, E},
    {1, -1, E}, {-2, 0, E}, {-2, 1, E}, {-2, -1, E}, {1, 1, E | X},
};

static_assert(InReach(kTwoTwoShape) && InReach(kTwoTwoLowStone) && InReach(kTwoTwoHighStone) &&
              InReach(kWideShape) && InReach(kSideGiveShape) && InReach(kSideOpenShape) &&
              InReach(kSideReachShape) && InReach(kOpenShape));

void TwoTwoRows(const View& v) {
    if (!TwoTwoMatches(v))
        return;
    eng.doneFlag = 1;
    const int p = v.P();
    const uint8_t g = v.Group(kP);
    const int below = v.Point(kBelow);
    // The weaker outcome, used for an unsettled opponent stone: 7 on the lower-left and right
    // points, leaving P and the point below without an influence value. The stronger one,
    // fullCorner, writes 8 to exactly those two.
    auto guardSides = [&] {
        SetInf(v.Point(kLowerLeft), 7);
        SetInf(v.Point(kRight), 7);
        Mark(v.Point(kLowerLeft));
        Mark(v.Point(kRight));
    };
    auto fullCorner = [&] {
        SetInf(p, 8);
        SetInf(below, 8);
        Mark(below);
        SetEye(p, 12);
    };
    // Row 1 goes on to row 3 when its stone is settled.
    if (Matches(v, kTwoTwoLowStone)) {
        if (v.Infl({-1, 1}) > 2)
            return;
        if (v.State({3, -1}) != kSettled) {
            if (v.Stones({3, -1}) >= 3)
                return;
            guardSides();
            if (RecordsFit(1)) {
                Key(p, g, 0x22);
                SetEye(p, 12);
            }
            return;
        }
    }
    if (Matches(v, kTwoTwoHighStone)) {
        // Tests the influence on the side away from the stone. At 0 or below, (2,1) must be own or
        // have influence above 3; at 1 or 2 the row goes on without that support.
        const int low = v.Infl({2, -1});
        if (low > 2 || (low <= 0 && !v.Own({2, 1}) && v.Infl({2, 1}) <= 3))
            return;
        if (v.State({-1, 2}) == kSettled) {
            fullCorner();
            return;
        }
        if (v.Stones({-1, 2}) >= 3)
            return;
        guardSides();
        // Eye values and keys are written together or not at all, while the influence and marks
        // from guardSides stay in either case.
        if (RecordsFit(2)) {
            Key(p, g, 0x20);
            SetEye(p, 12);
            SetEye(below, 12);
            Key(below, g, 0x02);
        }
        return;
    }
    // Reached with neither opponent stone, or with only a settled one at (3,-1). Both flanking
    // points must then be at 2 or below for the full corner.
    if (v.Infl({2, -1}) > 2 || v.Infl({-1, 1}) > 2)
        return;
    fullCorner();
}

} // namespace

bool TwoTwoMatches(const View& v) { return v.Own(kAbove) && Matches(v, kTwoTwoShape); }

WideScan ScanWideRow(const View& v) {
    if (!Matches(v, kWideShape))
        return WideScan::NoMatch;
    if (v.Class({-4, 0}) != kFirstLineClass)
        return WideScan::Matched;
    // The scan looks up to six points away from P, so it moves the origin to (3,0) and uses
    // offsets from there: {2,0} is (5,0) of P and {1,2} is (4,2).
    const View from = v.From({3, 0});
    for (std::size_t i = 0; i < std::size(kWideFarther); ++i) {
        const uint8_t content = from.FarCell(kWideFarther[i]);
        // The table order decides. The scan fails at the first opponent stone and succeeds at the
        // first own one, so an own stone at (5,0) hides an opponent stone at (6,0). An own stone
        // at the knight point (4,2) is passed over like an empty point, and a later opponent stone
        // still fails the scan.
        if (content == kOther)
            return WideScan::Matched;
        const bool last = i + 1 == std::size(kWideFarther);
        const bool knight = kWideFarther[i].a == 1 && kWideFarther[i].b == 2;
        if (last || (content == kOwn && !knight))
            return WideScan::Succeeded;
    }
    return WideScan::Matched;
}

namespace {

bool WideRow(const View& v) {
    const WideScan scan = ScanWideRow(v);
    if (scan == WideScan::NoMatch)
        return false;
    // A shape that matches but fails the farther scan still claims the position, so the ordinary
    // rows are skipped although no influence is written.
    eng.doneFlag = 1;
    if (scan == WideScan::Succeeded) {
        SetInf(v.Point(kBelow), 8);
        SetInf(v.Point({-2, -1}), 8);
    }
    return true;
}

void BothOwnRow(const View& v) {
    if (v.State(kLeft) == kMarked || v.State(kRight) == kMarked)
        return;
    eng.flankLibertiesW = static_cast<uint8_t>(v.Libs(kLeft));
    eng.flankLibertiesE = static_cast<uint8_t>(v.Libs(kRight));
    if (!Matches(v, kBothOwnShape))
        return;
    eng.doneFlag = 1;
    if (v.Infl(kBelow) > 3)
        return;
    const Pos left{-1, 1}, right{1, 1};
    bool write = false;
    if (v.OwnOrOff(left) || v.OwnOrOff(right) || (v.Empty(left) && v.Empty(right))) {
        write = true;
    } else if (v.Other(left) && v.Other(right)) {
        const int32_t leftState = v.State(left), rightState = v.State(right);
        // Over these three states the test treats both sides alike: it holds when either stone is
        // kMarked or when both are kOpen. One open and one settled stone, in either order, write
        // nothing.
        write = leftState == kMarked || (leftState == kOpen && rightState != kSettled) ||
                (leftState == kSettled && rightState == kMarked);
    } else {
        // Here one diagonal is an opponent stone and the other is empty. A stone that is not
        // settled is enough; against a settled one the empty diagonal must have influence 1 or at
        // least 3, so 2 writes nothing.
        const Pos stone = v.Other(left) ? left : right;
        const Pos free = v.Other(left) ? right : left;
        const int infl = v.Infl(free);
        write = v.State(stone) != kSettled || infl == 1 || infl >= 3;
    }
    if (!write)
        return;
    Half(v.P());
    Key(v.Point(kBelow), v.Group(kP), 0x22);
}

void SetArea(int point, int value) {
    CallSlot(142, point, kSelf, value);
}

// The liberty of the chain at (-1,0) other than P and (-1,-1), from its first three.
int ThirdLiberty(const View& v, uint8_t chain) {
    // A refusal means there is no third liberty to name, and the -1 makes SideRows stop.
    const EngineResult third = CallSlot(206, chain, 3);
    if (third.refused)
        return -1;
    const int p = v.P(), lowerLeft = v.Point(kLowerLeft);
    auto inShape = [&](int q) { return q == p || q == lowerLeft; };
    int q = third.value;
    // Two points are excluded, so with three different liberties at least one is left. If the
    // value is P and libertyWords[1] is the lower-left point, the answer is libertyWords[0].
    if (inShape(q))
        q = eng.libertyWords[1];
    if (inShape(q))
        q = eng.libertyWords[0];
    return q;
}

// Stated with (-1,0) own and (1,0) empty; the caller mirrors.
void SideRows(const View& v) {
    const int p = v.P();
    const int below = v.Point(kBelow), lowerLeft = v.Point(kLowerLeft);
    // If the stone at (-2,0) is not settled the row is skipped and the next shapes are still
    // tried. When it applies, P gets influence 3 but area 0, and only the lower-right point gets 3
    // for both.
    if (Matches(v, kSideGiveShape) && v.State({-2, 0}) == kSettled) {
        const int lowerRight = v.Point({1, -1});
        SetInf(p, 3);
        SetInf(lowerRight, 3);
        SetArea(lowerRight, 3);
        SetInf(below, 0);
        SetInf(lowerLeft, 0);
        for (int q : {p, below, lowerLeft})
            SetArea(q, 0);
        return;
    }
    if (Matches(v, kSideOpenShape)) {
        const int infl = v.Infl(kP);
        if (infl >= 6)
            return;
        const int lowInfl = v.Infl(kLowerLeft);
        // Influence 5 or more at the lower-left point lowers P to 4, with eye value 4 if it reads
        // exactly 6 and 6 otherwise. Below 5, P is simply brought to 5 unless it is there already.
        if (lowInfl >= 5) {
            Key(v.Point(kRight), v.Group(kAbove), v.OtherOrOff({2, 1}) ? 0x33 : 0x22);
            SetInf(p, 4);
            SetEye(p, lowInfl == 6 ? 4 : 6);
        } else if (infl != 5) {
            SetInf(p, 5);
        }
        return;
    }
    if (!Matches(v, kSideReachShape))
        return;
    // The two influences must add up to at least 11, so 6 and 5 pass while 5 and 5 do not. The sum
    // is cut to a signed byte before the comparison. The slot call comes last and runs only when
    // the sum and the three liberties already fit.
    if (static_cast<int8_t>(v.Infl(kBelow) + v.Infl(kP)) < 11 || v.Libs(kLeft) != 3 ||
        !CallSlot(133, p, v.Code(kLeft), 2).refused)
        return;
    const uint8_t chain = eng.board[v.Point(kLeft)];
    // Zero means that no chain is stored at the point, and numbers from kFirstVirtualChain up are
    // excluded as well, so the liberty lookup gets only numbers between these limits.
    if (chain == 0 || chain >= kFirstVirtualChain)
        return;
    const int q = ThirdLiberty(v, chain);
    if (q < 0 || CallSlot(138, q, kSelf).value >= 3)
        return;
    const EngineResult play = v.Play(kP, 2);
    if (play.refused || play.value == 1)
        return;
    SetInf(p, 5);
    SetInf(below, 5);
    if (v.Infl(kLowerLeft) > 2)
        SetInf(lowerLeft, 1);
}

void OpenRows(const View& v) {
    for (const View& w : {v, v.Mirrored()}) {
        if (!Matches(w, kOpenShape))
            continue;
        // High influence at (-1,0) passes the turn to the mirrored view. Once a view gets beyond
        // this test it is final: the function returns even when the conditions below fail.
        if (w.Infl(kLeft) > 3)
            continue;
        if (w.Infl(kP) == 6 && w.Infl(kBelow) >= 5 && w.Infl({-2, 0}) <= 0 && w.Infl(kRight) >= 6) {
            SetInf(w.P(), 5);
            SetInf(w.Point(kBelow), 5);
        }
        return;
    }
}

void OrdinarySecondLine(const View& v) {
    if (!v.Own(kAbove))
        return;
    const bool left = v.Own(kLeft), right = v.Own(kRight);
    // With own stones on all four neighbours nothing is written here, not even the liberty count.
    if (left && right && v.Own(kBelow))
        return;
    if (v.State(kAbove) == kMarked)
        return;
    eng.flankLibertiesN = static_cast<uint8_t>(v.Libs(kAbove));
    if (left && right) {
        BothOwnRow(v);
        return;
    }
    if (left || right) {
        const View w = left ? v : v.Mirrored();
        if (w.Empty(kRight))
            SideRows(w);
        return;
    }
    // A side point off the board, or a mixed case not covered above, ends the evaluation without a
    // row.
    if (v.EmptyOrOther(kLeft) && v.EmptyOrOther(kRight))
        OpenRows(v);
}

} // namespace

// The view with (0,-2) off the board.
void EvaluateSecondLine(const View& v) {
    if (v.Off({2, 0}) || v.Off({-2, 0})) {
        // The 2-2 rows are stated with the edge at (-2,0), so a corner on the right is turned to
        // the left first.
        TwoTwoRows(v.Off({-2, 0}) ? v : v.Mirrored());
        return;
    }
    const bool nearCorner =
        v.Class({2, 2}) <= kSecondLineClass || v.Class({-2, 2}) <= kSecondLineClass;
    // The wide rows are skipped near a corner and tried in both views, because either side may
    // hold the shape. If neither view matches, the ordinary rows still get their turn.
    if (!nearCorner &&
        (v.Class({-3, 2}) == kSecondLineClass || v.Class({3, 2}) == kSecondLineClass))
        if (WideRow(v) || WideRow(v.Mirrored()))
            return;
    OrdinarySecondLine(v);
}

} // namespace engine::eyes
