// Module 4: the move generator's probes of edge shapes. Where the empty-point
// evaluator values a recognised corner shape as eyes, these play the shape out
// on the engine board, read the group balance and write the results as move
// values, marking the shape's points as finished.
#include "area/EngineEyeEvaluator.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

namespace engine {

namespace {

using eyes::Pos;
using eyes::View;

constexpr uint8_t kFinished = 0x80;
constexpr uint8_t kLostStatus = 0x1F;
constexpr int kProbeInfluence = 9;

uint8_t& MoveValue(int p, uint8_t colour) { return colour == 1 ? eng.moveMap1[p] : eng.moveMap2[p]; }

void Finish(int p) { eng.pointFlags[p] = kFinished; }

void SetValues(int p, uint8_t own, int ownValue, int otherValue) {
    MoveValue(p, own) = static_cast<uint8_t>(ownValue);
    MoveValue(p, OtherColour(own)) = static_cast<uint8_t>(otherValue);
}

// The balance after the colour plays p (slot 228), the play taken back: the
// generator's scan goes on over the board it started from, so the plays beside
// and above the corner point are undone as well.
int BalanceAfterPlay(int p, uint8_t colour) {
    if (CallSlot(40, p, colour).refused)
        return 0;
    const int value = AreaUpdateValue();
    CallSlot(96);
    return value;
}

bool OwnChainWithLiberties(const View& v, Pos q) { return v.Own(q) && v.Libs(q) >= 2; }

// Corner probe of rows a and c, the side point S at (-1,0) of the view.
void CornerProbe(const View& v) {
    const int p = v.P();
    const auto own = static_cast<uint8_t>(1 + eng.viewColourSwap);
    const uint8_t other = OtherColour(own);
    int first = 0;
    eng.currentSide = other;
    if (!CallSlot(40, p, other).refused) {
        eng.chains.status[eng.board[p] & 0x7F] = kLostStatus;
        CallSlot(230);
        for (const Pos q : {Pos{0, 0}, Pos{-1, 0}, Pos{0, 1}})
            eyes::SetInf(v.Point(q), kProbeInfluence);
        first = CallSlot(232).value;
        CallSlot(96);
    }
    eng.currentSide = own;
    const int second = BalanceAfterPlay(p, own);
    CallSlot(84);
    SetValues(p, own, second, first);
    Finish(p);

    const int beside = v.Point({1, 0});
    SetValues(beside, own, BalanceAfterPlay(beside, own), 0);
    Finish(beside);
    const int above = v.Point({0, 1});
    SetValues(above, own, second - 3, 0);
    Finish(above);
    for (const Pos q : {Pos{-1, 0}, Pos{0, 2}, Pos{-1, 2}}) {
        SetValues(v.Point(q), own, 0, 0);
        Finish(v.Point(q));
    }
    const int corner = v.Point({-1, 3});
    Finish(corner);
    MoveValue(corner, other) = 0;
    const bool reaches = v.Empty({1, 3}) || v.Libs({1, 1}) > 4 || v.Empty({2, 0}) ||
                         OwnChainWithLiberties(v, {2, 0}) || v.Empty({-1, 4}) ||
                         OwnChainWithLiberties(v, {-1, 4});
    if (!reaches) {
        MoveValue(corner, own) = 0;
        return;
    }
    MoveValue(corner, own) = static_cast<uint8_t>(BalanceAfterPlay(corner, own));
    eng.currentSide = other;
    CallSlot(82, p, corner);
    eng.currentSide = own;
}

void ClearShapePoints(const View& v, uint8_t own) {
    for (const Pos q : {Pos{0, 0}, Pos{-1, 0}, Pos{-2, 0}, Pos{-2, 2}}) {
        SetValues(v.Point(q), own, 0, 0);
        Finish(v.Point(q));
    }
}

// The balance after the opponent's stone at q, taken as lost; the influence
// the probe assumes is written only where it falls on the board.
int OpponentBalance(int q, uint8_t other, int influenceAt) {
    if (CallSlot(40, q, other).refused)
        return 0;
    eng.chains.status[eng.board[q] & 0x7F] = kLostStatus;
    CallSlot(230);
    if (influenceAt != 0)
        eyes::SetInf(influenceAt, 8);
    const int value = CallSlot(232).value;
    CallSlot(96);
    return value;
}

// Third-point probe of the open row X1: the opponent's cap at (-2,1) against
// the own extension to (3,1).
void ThirdPointProbe(const View& v) {
    const int p = v.P();
    const auto own = static_cast<uint8_t>(1 + eng.viewColourSwap);
    const uint8_t other = OtherColour(own);
    const int cap = v.Point({-2, 1}), extension = v.Point({3, 1});
    eng.currentSide = other;
    const int first = OpponentBalance(cap, other, p);
    CallSlot(82, p, extension);
    eng.currentSide = own;
    CallSlot(84);
    MoveValue(extension, own) = static_cast<uint8_t>(BalanceAfterPlay(extension, own));
    SetValues(cap, own, 0, first);
    Finish(extension);
    Finish(cap);
    eng.currentSide = other;
    const int reply = OpponentBalance(extension, other, 0);
    MoveValue(extension, other) = static_cast<uint8_t>(reply >= 0x20 ? reply : 0);
    eng.currentSide = own;
    ClearShapePoints(v, own);
}

void ThirdPointRows(const View& v) {
    if (!v.Own({0, 1}))
        return;
    for (const View& w : {v, v.Mirrored()}) {
        const eyes::ThirdPointCap cap = eyes::MatchThirdPointCap(w);
        if (cap == eyes::ThirdPointCap::NoMatch)
            continue;
        eng.doneFlag = 1;
        if (cap == eyes::ThirdPointCap::WithStone)
            return;
        if (eyes::SideExposure(w, true) == eyes::Exposure::Open) {
            ThirdPointProbe(w);
        } else {
            const auto own = static_cast<uint8_t>(1 + eng.viewColourSwap);
            eng.currentSide = own;
            CallSlot(84);
            ClearShapePoints(w, own);
        }
        return;
    }
}

EngineResult ProbeEdgeShapes(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || eng.pointClass[p] == eyes::kCornerClass)
        return Accepted();
    const View v(p);
    if (!v.Off({2, 0}) && !v.Off({-2, 0})) {
        if (v.Class({2, 2}) <= eyes::kSecondLineClass || v.Class({-2, 2}) <= eyes::kSecondLineClass)
            ThirdPointRows(v);
        return Accepted();
    }
    for (const bool withStone : {true, false})
        for (const View& w : {v, v.Mirrored()}) {
            if (!eyes::CornerMouthMatches(w, withStone))
                continue;
            eng.doneFlag = 1;
            if (eyes::CornerMouthConditionsHold(w, withStone))
                CornerProbe(w);
            return Accepted();
        }
    return Accepted();
}

// The wide second-line shape: played out as one pair, its points finished.
void FinishWideShape(const View& v) {
    const int p = v.P();
    const auto own = static_cast<uint8_t>(1 + eng.viewColourSwap);
    eng.currentSide = own;
    CallSlot(84);
    Finish(p);
    CallSlot(82, p, v.Point({-1, 0}));
    constexpr Pos kShape[] = {
        {0, 0},  {-1, 0},  {0, 1},  {0, -1}, {-1, -1}, {1, -1},  {-2, 0},
        {-2, -1}, {2, -1}, {-3, 1}, {3, 1},  {-4, 0},  {-4, -1}, {-4, 1},
    };
    for (const Pos q : kShape) {
        SetValues(v.Point(q), own, 0, 0);
        Finish(v.Point(q));
    }
}

EngineResult ProbeSecondLineShapes(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || eng.pointClass[p] != eyes::kSecondLineClass)
        return Accepted();
    const View v(p);
    if (v.Off({2, 0}) || v.Off({-2, 0})) {
        if (eyes::TwoTwoMatches(v.Off({-2, 0}) ? v : v.Mirrored()))
            eng.doneFlag = 1;
        return Accepted();
    }
    if (v.Class({3, 2}) != eyes::kSecondLineClass && v.Class({-3, 2}) != eyes::kSecondLineClass)
        return Accepted();
    for (const View& w : {v, v.Mirrored()})
        if (eyes::ScanWideRow(w) == eyes::WideScan::Succeeded) {
            FinishWideShape(w);
            break;
        }
    return Accepted();
}

} // namespace

void RegisterEngineModule04() {
    static constexpr SlotEntry kEntries[] = {
        {88, ProbeEdgeShapes},
        {89, ProbeSecondLineShapes},
        {90, ReturnAtOnce},    // ProbeInnerShapes
    };
    RegisterSlots(kEntries);
}

} // namespace engine
