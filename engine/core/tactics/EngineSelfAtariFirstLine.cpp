// The self-atari trial patterns of a first-line stone: the few sacrifices beside
// an opposing stone above that the opponent must take and that leave a shortage
// of liberties. A matched shape whose further test fails ends the family.
#include "engine/core/tactics/EngineTactics.h"
#include "engine/core/tactics/EngineTrialRows.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using namespace trial_rows;

// A row as its west-side form; `east` reads its mirror image.
struct SideView {
    int p;
    bool east;
    Offset At(Offset o) const { return east ? Mirror(o) : o; }
    int Point(Offset o) const { return CallSlot(129, p, Code(At(o))).value; }
    uint8_t Cell(Offset o) const { return CellAt(p, At(o)); }
    int Snapshot(Offset o) const { return CallSlot(139, p, Code(At(o))).value; }
    bool Settled(Offset o) const { return CallSlot(136, p, Code(At(o))).value2 == 1; }
};

struct SelfAtariRow {
    Shape shape;
    bool (*tests)(const SideView&);
    void (*act)(const SideView&);
};

constexpr Offset kAbove{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kTwoLeft{-2, 0}, kTwoRight{2, 0};

bool CaptureTestsA1(const SideView& v) {
    return v.Settled({-2, -1}) && v.Snapshot(kRight) == -4;
}
bool CaptureTestsA2(const SideView& v) {
    const int right = v.Snapshot(kRight);
    return v.Settled({-2, -1}) && (right == -4 || (right == -6 && v.Snapshot(kTwoRight) > -4));
}

// The opponent takes the two stones; the own stone played back beside is lost.
void RetakeBeside(const SideView& v) {
    TrialReading& t = eng.trial;
    t.firstReply = static_cast<uint16_t>(v.Point(kRight));
    t.secondReply = static_cast<uint16_t>(v.Point(kLeft));
    CallSlot(116);
    const uint8_t chain = eng.board[t.secondReply] & 0x7F;
    if (chain != 0 && chain < kChainCount)
        eng.chains.status[chain] = 0x1F;
    CallSlot(228);
    const int value = CallSlot(101, 0xFF).value;
    CallSlot(114, v.p, 4);
    t.value = static_cast<uint8_t>(std::clamp(value, 0, 0xFF));
    t.resolved = 1;
}

bool ThrowInTests(const SideView& v) { return CallSlot(140, v.p, 0xFF).value == -1; }

// The stone thrown in beside the opposing stone: the opponent must take at (+2,0).
void ThrowIn(const SideView& v) {
    TrialReading& t = eng.trial;
    const int capture = v.Point(kTwoRight);
    CallSlot(82, v.p, capture);
    t.firstReply = static_cast<uint16_t>(capture);
    t.secondReply = static_cast<uint16_t>(v.p);
    CallSlot(117);
    CallSlot(114, v.p, 4);
    t.resolved = 1;
}

constexpr SelfAtariRow kRowA1{
    MakeShape({kLeft, {-2, -1}}, {kAbove, {-1, -1}, {1, -1}, kTwoLeft, kTwoRight}, {kRight}),
    CaptureTestsA1, RetakeBeside};
constexpr SelfAtariRow kRowA2{
    MakeShape({kLeft, {-2, -1}}, {kAbove, {-1, -1}, {1, -1}, kTwoLeft}, {kRight, kTwoRight}),
    CaptureTestsA2, RetakeBeside};
constexpr SelfAtariRow kRowB1{
    MakeShape({kRight, {-1, -1}}, {kLeft, kAbove, {1, -1}}, {kTwoRight}), ThrowInTests, ThrowIn};

constexpr std::array kGroupA{kRowA1, kRowA2};
constexpr std::array kGroupB{kRowB1};

template <std::size_t N> void TryGroup(int p, const std::array<SelfAtariRow, N>& rows) {
    for (const SelfAtariRow& row : rows)
        for (const bool east : {false, true}) {
            if (!Matches(p, east ? row.shape.Mirrored() : row.shape))
                continue;
            const SideView v{p, east};
            if (row.tests(v))
                row.act(v);
            return;
        }
}

bool NearCorner(int p) {
    for (const Offset o : {kLeft, kRight, kTwoLeft, kTwoRight})
        if (CellAt(p, o) == kOffCell)
            return true;
    return false;
}

} // namespace

// Examines the first orientation with the edge below only; true ends the family.
bool SelfAtariFirstLine(int p) {
    if (CellAt(p, Offset{0, 1}) != kOffCell)
        return false;
    if (NearCorner(p) || CellAt(p, kAbove) != kOpposingCell)
        return true;
    const uint8_t left = CellAt(p, kLeft), right = CellAt(p, kRight);
    if (left == kOpposingCell || right == kOpposingCell)
        TryGroup(p, kGroupB);
    else if (left == kOwnCell || right == kOwnCell)
        TryGroup(p, kGroupA);
    return true;
}

} // namespace engine
