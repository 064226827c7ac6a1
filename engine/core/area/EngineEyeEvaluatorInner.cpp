// Module 10, inner families: points of the third line and inward, and second-line
// points no edge row decided. Views whose point below is an own stone are read.
#include "area/EngineEyeEvaluator.h"

namespace engine::eyes {

namespace {

constexpr Pos kBelow{0, -1}, kLeft{-1, 0}, kAbove{0, 1}, kRight{1, 0};
constexpr Pos kMouth{0, 1}, kFar{0, 2};
constexpr Pos kLowerLeft{-1, -1}, kLowerRight{1, -1};
constexpr Pos kKnightLeft{-1, 2}, kKnightRight{1, 2};

// The flank liberties of the own chains beside P, as seen in the (mirrored) view.
uint8_t LeftFlank(const View& v) {
    return v.Mirror() == 1 ? eng.flankLibertiesW : eng.flankLibertiesE;
}
uint8_t RightFlank(const View& v) {
    return v.Mirror() == 1 ? eng.flankLibertiesE : eng.flankLibertiesW;
}

void InnerCaptureRows(const View& v) {
    const int p = v.P();
    const Pos y{0, 1};
    const bool pFieldA = v.Field(kP, kFieldA);
    // Y with no own stone beyond its other liberty l.
    auto openCapture = [&](int l) {
        Mark(l);
        if (pFieldA) {
            Half(v.Point(y));
            Key(p, v.Group(y), 0x22);
        } else {
            Full(v.Point(y));
        }
    };
    CaptureStoneShape(v, y, [&] {
        if (v.Empty({0, 2})) {
            if (v.Own({-1, 1}) && v.Own({1, 1}) && v.Own({-1, 2}) && v.Own({1, 2})) {
                if (v.Own({0, 3}))
                    TwoLibertyCapture(v, y, {0, 2}, {0, 3}, {0, -1}, v.Group({-1, 0}));
                else if (v.Off({0, 3}))
                    openCapture(v.Point({0, 2}));
            }
            return;
        }
        auto sideShape = [&](const View& w) {
            return w.Own({-1, 1}) && w.Empty({1, 1}) && w.Own({0, 2}) && w.Own({1, 2});
        };
        const View views[2] = {v, v.Mirrored()};
        for (const View& w : views)
            if (sideShape(w) && w.Own({2, 1})) {
                TwoLibertyCapture(w, y, {1, 1}, {2, 1}, {0, -1}, w.Group({-1, 0}));
                return;
            }
        for (const View& w : views)
            if (sideShape(w) && w.Off({2, 1})) {
                openCapture(w.Point({1, 1}));
                return;
            }
    });
}

// Settle P halved with the mouth's key, when the mouth is not already held.
void MouthKeyUnlessHeld(const View& v) {
    if (v.Infl(kMouth) > 3 || v.Field(kP, kFieldA | kFieldB))
        return;
    SettleHalved(v.P());
    Key(v.Point(kMouth), v.Group(kBelow), 0x22);
}

// An opponent chain at q beside the mouth: settles P, keys the mouth, or leaves it;
// keyGroup is the group of the key.
void MouthOpponentChain(const View& v, Pos q, uint8_t keyGroup) {
    Mark(v.Point(kMouth));
    const int stones = v.Stones(q);
    const int infl = v.Infl(q);
    const bool settled = v.State(q) == kSettled;
    const bool goOn = settled || stones == 1 || (stones == 2 && infl == 6 && v.Libs(q) == 1);
    if (!goOn) {
        if (stones >= 2 && infl != 6)
            SettleEyePoint(v.P());
        return;
    }
    if (v.Field(kP, kFieldB))
        return;
    SettleHalved(v.P());
    if (settled || v.Field(q, kFieldA))
        Key(v.Point(kMouth), keyGroup, 0x22);
}

// ---- Weak-side rows: the mouth closed above, P half held, the mouth point free ----

// A key at q when it is empty, else at the single liberty of its chain.
void KeyAtPointOrLiberty(const View& v, Pos q, uint8_t group) {
    if (v.Empty(q))
        Key(v.Point(q), group, 0x02);
    else
        RecordAtariLiberty(v, q, group);
}

// The key block on the left; the mirrored view gives the block on the right.
void WeakSideKeyBlock(const View& v) {
    const uint8_t g = v.Group(kP);
    KeyAtPointOrLiberty(v, kLowerLeft, g);
    KeyAtPointOrLiberty(v, v.EmptyOrOther(kKnightRight) ? kKnightRight : kKnightLeft, g);
    Key(v.P(), g, 0x20);
    SettleHalved(v.Point(kMouth));
}

// The flank beside the lower corner q is short unless that chain is unsettled in atari.
bool ShortFlank(const View& v, uint8_t flank, Pos q) {
    return flank < 3 && !(v.State(q) != kSettled && v.Libs(q) == 1);
}

// A flank of three whose lower corner q is a weak own play: keys q and P.
bool WeakLowerCorner(const View& v, uint8_t flank, Pos q) {
    if (flank != 3 || !v.Empty(q) || !PlayIsWeak(v.Play(q, 1), 2))
        return false;
    const uint8_t g = v.Group(kP);
    KeyPair(v.Point(q), 0x02, v.P(), 0x20, g);
    SettleHalved(v.Point(kMouth));
    return true;
}

// The knight point above a flank can be answered: a flank below four, or of four
// with the lower corner free.
bool KnightAnswerable(const View& v, uint8_t flank, Pos lowerCorner) {
    return flank < 4 || (flank == 4 && v.Empty(lowerCorner));
}

void WeakSideKnightRows(const View& v) {
    const int mouth = v.Point(kMouth);
    const uint8_t g = v.Group(kP);
    auto loose = [&](Pos q) {
        const int infl = v.Infl(q);
        return v.OwnOrOff(q) || infl == 1 || infl >= 3;
    };
    if (loose(kKnightLeft) || loose(kKnightRight)) {
        SettleUnhalved(mouth);
        return;
    }
    const bool rightAnswer = KnightAnswerable(v, RightFlank(v), kLowerRight);
    const bool leftAnswer = KnightAnswerable(v, LeftFlank(v), kLowerLeft);
    auto keyAndHalve = [&](Pos knight) {
        Key(v.Point(knight), g, 0x02);
        SettleHalved(mouth);
    };
    if (v.Other(kKnightLeft)) {
        if (v.State(kKnightLeft) == kMarked || v.Other(kKnightRight) || !rightAnswer)
            SettleUnhalved(mouth);
        else
            keyAndHalve(kKnightRight);
        return;
    }
    if (v.Other(kKnightRight)) {
        if (v.State(kKnightRight) == kMarked || !leftAnswer)
            SettleUnhalved(mouth);
        else
            keyAndHalve(kKnightLeft);
        return;
    }
    if (rightAnswer) {
        Key(v.Point(kKnightRight), g, 0x02);
        if (leftAnswer)
            Key(v.Point(kKnightLeft), g, 0x02);
        SettleHalved(mouth);
    } else if (leftAnswer) {
        keyAndHalve(kKnightLeft);
    } else {
        SettleUnhalved(mouth);
    }
}

void WeakSideRows(const View& v) {
    if (ShortFlank(v, RightFlank(v), kLowerRight)) {
        WeakSideKeyBlock(v);
        return;
    }
    if (ShortFlank(v, LeftFlank(v), kLowerLeft)) {
        WeakSideKeyBlock(v.Mirrored());
        return;
    }
    if (WeakLowerCorner(v, LeftFlank(v), kLowerLeft) ||
        WeakLowerCorner(v, RightFlank(v), kLowerRight))
        return;
    WeakSideKnightRows(v);
}

// ---- Liberty rows: the mouth closed above, P and the mouth point half held ----

// The lower corner decides when empty, else the knight point; an own play there
// with more than two liberties passes, and so does a side with neither free.
bool LibertySidePasses(const View& v, Pos lowerCorner, Pos knight) {
    Pos decider;
    if (v.Empty(lowerCorner))
        decider = lowerCorner;
    else if (v.Empty(knight))
        decider = knight;
    else
        return true;
    return !PlayIsWeak(v.Play(decider, 1), 2);
}

void LibertyRows(const View& v) {
    const int p = v.P();
    auto pinch = [&] {
        SetInf(v.Point(kMouth), 3);
        SetInf(p, 3);
    };
    if (v.Infl(kP) == 3)
        return;
    const uint8_t left = LeftFlank(v), right = RightFlank(v);
    if (left < 3 || right < 3) {
        pinch();
        return;
    }
    if (left == 3) {
        if (!LibertySidePasses(v, kLowerLeft, kKnightLeft)) {
            pinch();
            return;
        }
    } else if (right > 3) {
        SettleHalved(p);
        return;
    }
    if (LibertySidePasses(v, kLowerRight, kKnightRight))
        SettleHalved(p);
    else
        pinch();
}

// ---- Mouth rows with both diagonals own ----

void MouthClosedAbove(const View& v) {
    const int p = v.P();
    const int mouth = v.Point(kMouth);
    if (!v.Field(kP, kFieldB)) {
        if (v.Field(kMouth, kFieldA)) {
            Mark(mouth);
            SettleHalved(p);
        } else if (!v.Field(kMouth, kFieldB)) {
            Mark(mouth);
            SettleUnhalved(p);
        }
        return;
    }
    Mark(mouth);
    if (v.Field(kMouth, kFieldA))
        SetInf(p, 3);
    else if (!v.Field(kMouth, kFieldB))
        WeakSideRows(v);
    else
        LibertyRows(v);
}

// The knight point on the left is an opponent stone and the one on the right held:
// half an eye with a key when the left flank is short and the opponent can extend
// to the far point, else a settled point.
void KnightOpponentHeld(const View& v) {
    const int p = v.P();
    Mark(v.Point(kMouth));
    const EngineResult play = v.Play(kFar, 2);
    if (LeftFlank(v) == 2 && !play.refused && play.value > 2) {
        if (v.Field(kP, kFieldB)) {
            SetInf(p, 3);
        } else {
            SettleHalved(p);
            Key(v.Point(kMouth), v.Group(kLeft), 0x22);
        }
    } else {
        SettleEyePoint(p);
    }
}

// The knight point on the left is an opponent stone and the one on the right empty.
void KnightOpponentOpen(const View& v) {
    const int p = v.P();
    Mark(v.Point(kMouth));
    if (v.Libs(kKnightLeft) < 2) {
        KnightOpponentHeld(v);
        return;
    }
    eng.flankLibertiesN = static_cast<uint8_t>(v.Libs(kKnightLeft));
    const bool pFieldB = v.Field(kP, kFieldB);
    auto threeQuarter = [&] {
        if (!pFieldB)
            ThreeQuarter(p);
    };
    auto halvedWithKey = [&] {
        if (pFieldB)
            return;
        SettleHalved(p);
        Key(v.Point(kMouth), v.Group(kLeft), 0x22);
    };
    const EngineResult own = v.PlayBeside(kMouth, kFar, 1);
    if (!own.refused && own.value2 == kKoCapture) {
        threeQuarter();
        return;
    }
    if (PlayIsWeak(own, 1)) {
        halvedWithKey();
        return;
    }
    if (eng.flankLibertiesN == 2) {
        KnightOpponentHeld(v);
        return;
    }
    const EngineResult other = v.PlayBeside(kFar, kKnightRight, 2);
    if (!other.refused && other.value2 == kKoCapture)
        threeQuarter();
    else if (PlayIsWeak(other, 1))
        KnightOpponentHeld(v);
    else
        halvedWithKey();
}

// An empty point q closed in by own stones beyond the mouth: it settles the point,
// fills the mouth, or is only marked.
void ClosedInBeyondMouth(const View& v, Pos q) {
    const int closedIn = v.Point(q);
    if (v.StoredInfl(q) == 0 || v.Field(q, kFieldA)) {
        Mark(closedIn);
        SettleEyePoint(v.P());
    } else if (v.Field(q, kFieldB)) {
        Mark(closedIn);
        Full(v.Point(kMouth));
        Mark(v.Point(kMouth));
    } else if (!v.Field(kP, kFieldB)) {
        Mark(closedIn);
    }
}

void MouthBothDiagonals(const View& v) {
    const int p = v.P();
    const bool pFieldB = v.Field(kP, kFieldB);
    if (v.Own(kFar)) {
        MouthClosedAbove(v);
        return;
    }
    if (v.Empty(kFar) && v.Own(kKnightLeft) && v.Own(kKnightRight) && v.Own({0, 3})) {
        ClosedInBeyondMouth(v, kFar);
        return;
    }
    if (v.Other(kFar)) {
        MouthOpponentChain(v, kFar, v.Group(kLeft));
        return;
    }
    if (!v.Empty(kFar) || v.Infl(kFar) == 6)
        return;
    const bool leftHeld = v.OwnOrOff(kKnightLeft), rightHeld = v.OwnOrOff(kKnightRight);
    if ((leftHeld && rightHeld) || (leftHeld && v.Empty(kKnightRight)) ||
        (rightHeld && v.Empty(kKnightLeft))) {
        SettleEyePoint(p);
        return;
    }
    if (v.Empty(kKnightLeft) && v.Empty(kKnightRight)) {
        if (v.Infl(kFar) >= 6 || v.Infl(kKnightLeft) >= 6 || v.Infl(kKnightRight) >= 6)
            return;
        if (!pFieldB)
            ThreeQuarter(p);
        return;
    }
    for (const View& w : {v, v.Mirrored()}) {
        if (!w.Other(kKnightLeft))
            continue;
        if (w.OwnOrOff(kKnightRight)) {
            KnightOpponentHeld(w);
            return;
        }
        if (w.Empty(kKnightRight)) {
            KnightOpponentOpen(w);
            return;
        }
    }
}

void MouthRows(const View& v) {
    const int p = v.P();
    const Pos left{-1, 1}, right{1, 1};
    if (!v.Own(left) && !v.Own(right)) {
        if (v.EmptyOrOther(left) && v.EmptyOrOther(right))
            MouthKeyUnlessHeld(v);
        return;
    }
    if (v.Own(left) && v.Own(right)) {
        MouthBothDiagonals(v);
        return;
    }
    for (const View& w : {v, v.Mirrored()}) {
        if (!w.Own(left))
            continue;
        if (w.Other(right)) {
            if (w.Own(kFar))
                MouthOpponentChain(w, right, w.Group(kLeft));
            else
                MouthKeyUnlessHeld(w);
            return;
        }
        if (w.Empty(right)) {
            if (w.Own(kFar) && w.Own({1, 2}) && w.Own({2, 1}))
                ClosedInBeyondMouth(w, right);
            else if (w.Own(kFar) && w.Infl(right) < 6)
                SettleEyePoint(p);
            return;
        }
    }
}

} // namespace

void EvaluateInner(const View& v) {
    if (!v.Own(kBelow) || v.State(kBelow) == kMarked)
        return;
    eng.flankLibertiesS = static_cast<uint8_t>(v.Libs(kBelow));
    if (v.Own(kLeft) && v.Own(kAbove) && v.Own(kRight)) {
        eng.doneFlag = 1;
        SettleEyePoint(v.P());
        return;
    }
    if (!(v.Own(kLeft) && v.Own(kRight)))
        return;
    eng.doneFlag = 1;
    if (v.State(kLeft) == kMarked || v.State(kRight) == kMarked)
        return;
    eng.flankLibertiesW = static_cast<uint8_t>(v.Libs(kLeft));
    eng.flankLibertiesE = static_cast<uint8_t>(v.Libs(kRight));
    if (v.Other(kAbove))
        InnerCaptureRows(v);
    else if (v.Empty(kAbove) && !v.Field(kP, kFieldA))
        MouthRows(v);
}

} // namespace engine::eyes
