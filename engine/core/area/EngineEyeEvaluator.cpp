// Module 10: the empty-point evaluator. Every empty point that leans to one side is
// looked at in up to four views of its neighbourhood code; the local eye shape gives
// an eye value per point, rewritten influence and key points per group. This file
// holds the entry, its view loop and the procedures the families share.
#include "area/EngineEyeEvaluator.h"

namespace engine {

namespace eyes {

void SetInf(int point, int value) {
    CallSlot(143, point, kSelf, value);
}

// Points outside 0 to kLastPoint are ignored without notice, so callers may pass a computed
// position unchecked.
void SetEye(int point, uint8_t value) {
    if (point >= 0 && point <= kLastPoint)
        eng.eyeValueMap[point] = value;
}

// The scan in EvaluateEmptyPoints runs downwards, so a mark spares a point its own evaluation only
// if the scan has yet to reach it.
void Mark(int point) {
    if (point >= 0 && point <= kLastPoint)
        eng.evaluatedMarks[point] = 1;
}

void Full(int point) {
    SetInf(point, 8);
    SetEye(point, 12);
}
void ThreeQuarter(int point) {
    SetInf(point, 7);
    SetEye(point, 9);
}
void Half(int point) {
    SetInf(point, 4);
    SetEye(point, 6);
}
// Same influence as Half; only the eye value, 4 against 6, tells the two apart.
void Quarter(int point) {
    SetInf(point, 4);
    SetEye(point, 4);
}

void HalfOrThreeQuarter(int point) {
    if (eng.areaMark[point] & (kFieldC | kFieldD))
        Half(point);
    else
        ThreeQuarter(point);
}

// keyPointEnd is a byte offset and each record takes four bytes: at 8, two records are stored and
// the next starts at byte 8.
bool RecordsFit(int count) {
    return eng.keyPointEnd + 4 * count <= 4 * kKeyPointCapacity;
}

namespace {

// Does no bounds check, so RecordsFit must have succeeded first. The point is stored low byte
// first: 300 becomes 0x2C, 0x01.
void WriteKey(int point, uint8_t group, uint8_t kind) {
    uint8_t* record = eng.keyPoints + eng.keyPointEnd;
    record[0] = static_cast<uint8_t>(point & 0xFF);
    record[1] = static_cast<uint8_t>((point >> 8) & 0xFF);
    record[2] = group;
    record[3] = kind;
    eng.keyPointEnd = static_cast<uint16_t>(eng.keyPointEnd + 4);
}

} // namespace

void Key(int point, uint8_t group, uint8_t kind) {
    if (RecordsFit(1))
        WriteKey(point, group, kind);
}

bool KeyPair(int first, uint8_t firstKind, int second, uint8_t secondKind, uint8_t group) {
    // Room for both is checked before the first write, so a nearly full table never ends up with
    // half a pair.
    if (!RecordsFit(2))
        return false;
    WriteKey(first, group, firstKind);
    WriteKey(second, group, secondKind);
    return true;
}

// The eye value by fields C and D once fields A and B are known clear.
void SettleUnhalved(int point) {
    const uint8_t marks = eng.areaMark[point];
    // Field C takes precedence over D: marks 0x50 have a bit in each and give eye value 8 with
    // influence 4.
    if (marks & kFieldC) {
        SetEye(point, 8);
        SetInf(point, 4);
    } else if (marks & kFieldD) {
        SetEye(point, 9);
        SetInf(point, 7);
    } else {
        Full(point);
    }
}

void SettleHalved(int point) {
    const uint8_t marks = eng.areaMark[point];
    SetInf(point, 4);
    SetEye(point, (marks & kFieldC) ? 4 : (marks & kFieldD) ? 5 : 6);
}

// With field A set, influence and eye value stay as they were. Otherwise B picks the branch and C
// or D the grade: marks 0x24 go to SettleHalved and give eye value 4.
void SettleEyePoint(int point) {
    const uint8_t marks = eng.areaMark[point];
    if (marks & kFieldA)
        return;
    if (marks & kFieldB)
        SettleHalved(point);
    else
        SettleUnhalved(point);
}

void RecordAtariLiberty(const View& v, Pos q, uint8_t group) {
    const uint8_t chain = eng.board[v.Point(q)];
    // Empty points and numbers from kFirstVirtualChain up must leave before the chain tables are
    // indexed.
    if (chain == 0 || chain >= kFirstVirtualChain)
        return;
    if ((eng.chains.status[chain] & 0x80) != 0 || eng.chains.liberties[chain] != 1)
        return;
    const EngineResult liberty = CallSlot(206, chain, 1);
    if (!liberty.refused)
        Key(liberty.value, group, 0x02);
}

int OtherStoneOf(int y) {
    const uint8_t chain = eng.board[y];
    for (int offset : {-1, -kFrameWidth, 1})
        if (eng.board[y + offset] == chain)
            return y + offset;
    // South is found by elimination, not tested, so the chain must have exactly two stones.
    return y + kFrameWidth;
}

namespace {

int LibertiesOfPoint(int point) {
    return eng.chains.liberties[eng.board[point] & 0x7F];
}

} // namespace

void TwoLibertyCapture(const View& v, Pos y, Pos l, Pos d, Pos s2, uint8_t g) {
    const int lp = v.Point(l), pp = v.P(), yp = v.Point(y);
    // L is settled together with Y, so it is marked whatever the outcome below.
    Mark(lp);
    const bool lField = (eng.areaMark[lp] & kFieldA) != 0;
    const bool pField = (eng.areaMark[pp] & kFieldA) != 0;
    const bool s2Strong = LibertiesOfPoint(v.Point(s2)) >= 2;
    const bool dStrong = LibertiesOfPoint(v.Point(d)) >= 2;
    if (!lField && !pField) {
        Full(yp);
        return;
    }
    // L keeps a key unless P alone is exposed and S2 is weak; P likewise with D.
    const bool keyL = (lField && !pField) || s2Strong;
    // Example: field A set at L but not at P, S2 with one liberty, D with three. L gets a key
    // through its field and P through D's liberties, so both are written as a pair.
    const bool keyP = (pField && !lField) || dStrong;
    // Reached only when L and P both have field A set and S2 and D both have fewer than two
    // liberties. Y then gets influence 9 and its eye value is left alone.
    if (!keyL && !keyP) {
        SetInf(yp, 9);
        return;
    }
    if (keyL && keyP)
        KeyPair(lp, 0x22, pp, 0x22, g);
    else
        Key(keyL ? lp : pp, g, 0x22);
    Half(yp);
}

void SimpleTwoLibertyCapture(const View& v, Pos y, Pos l) {
    const int lp = v.Point(l), yp = v.Point(y);
    Mark(lp);
    if (eng.areaMark[lp] & kFieldA) {
        Half(yp);
        Key(lp, v.Group(y), 0x22);
    } else {
        Full(yp);
    }
}

// The first test that applies decides, so their order matters. With influence 0, no zero step and
// (2,1), (3,1) and (2,2) all empty, every test falls through to HalfOpen.
Exposure SideExposure(const View& v, bool withZeroStep) {
    const int infl = v.Infl({1, 0});
    if (withZeroStep && infl == 0)
        return Exposure::Open;
    if (infl >= 3 || v.OwnOrOff({2, 1}))
        return Exposure::Closed;
    if (v.Other({2, 1}))
        return v.State({2, 1}) == kSettled ? Exposure::Open : Exposure::Closed;
    if (v.OtherOrOff({3, 1}))
        return v.State({3, 1}) == kSettled ? Exposure::Open : Exposure::Closed;
    if (v.OwnOrOff({2, 2}) && v.Libs({2, 2}) >= 2)
        return Exposure::Closed;
    return Exposure::HalfOpen;
}

} // namespace eyes

namespace {

using namespace eyes;

void Turn() {
    CallSlot(125);
    // Counts down from the 4 set in EvaluatePoint, in step with the turns, reaching 0 after four.
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
}

// Runs an evaluator in up to four views; true when one of them set the done flag.
template <typename Evaluate> bool RunViews(int p, Evaluate evaluate) {
    for (int view = 0; view < 4; ++view) {
        evaluate(View(p));
        // Leaving before Turn keeps the orientation of the view that decided.
        if (eng.doneFlag)
            return true;
        Turn();
    }
    return false;
}

void EvaluatePoint(int p) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    eng.doneFlag = 0;
    // Negative influence favours colour 2. The families speak only of own and other stones, so
    // this case needs a step of its own before the views run.
    if (eng.influence[p] < 0)
        CallSlot(126);
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass == kCornerClass) {
        RunViews(p, [](const View& v) {
            // Two of the four views have an edge below P. The one with the other edge on the right
            // is mirrored, so EvaluateCorner always finds the corner at lower left.
            if (!v.Off({0, -1}))
                return;
            if (v.Off({-1, 0}))
                EvaluateCorner(v);
            else if (v.Off({1, 0}))
                EvaluateCorner(v.Mirrored());
        });
        return;
    }
    if (pointClass == kFirstLineClass) {
        RunViews(p, [](const View& v) {
            if (v.Off({0, -1}))
                EvaluateFirstLine(v);
        });
        return;
    }
    if (pointClass == kSecondLineClass) {
        // A point that no view decides here goes on to EvaluateInner, unlike corner and first-line
        // points, which stop after their own family.
        const bool decided = RunViews(p, [](const View& v) {
            if (v.Off({0, -2}))
                EvaluateSecondLine(v);
        });
        if (decided)
            return;
        // Four turns leave the code unturned again.
        eng.viewOrientation = 4;
    }
    RunViews(p, [](const View& v) { EvaluateInner(v); });
}

EngineResult EvaluateEmptyPoints(EngineArgs) {
    for (uint8_t& mark : eng.evaluatedMarks)
        mark = 0;
    eng.keyPointEnd = 0;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != 0)
            continue;
        // Read before the point's own mark is set, or every point would look covered.
        const uint8_t covered = eng.evaluatedMarks[p];
        eng.evaluatedMarks[p] = 1;
        // Read only now, since evaluating an earlier point may have rewritten it. Of the results
        // 0, 2 and 6 of either sign that valuing gives, only 6 passes the test below.
        const int8_t influence = eng.influence[p];
        if (covered || influence == 0 || influence == 2 || influence == -2)
            continue;
        EvaluatePoint(p);
    }
    return Accepted();
}

} // namespace

void RegisterEngineModule10() {
    static constexpr SlotEntry kEntries[] = {
        {152, EvaluateEmptyPoints},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
