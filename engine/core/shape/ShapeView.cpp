// Cell reads and queries of the shape view, the value bytes, trial stones.
#include "shape/ShapeView.h"

#include <algorithm>

namespace engine::shape {

// Answers questions about the surroundings of point p_ by passing each one to a numbered slot,
// then swaps sides or flips the sign when the view is exchanged, so callers can write one rule for
// both colours. Value bytes and trial stones live in the shared eng state, so changes to them
// outlast the view that prompted them.
ShapeScratch scratch;

namespace {

uint8_t Exchange(uint8_t cell) {
    return cell == kOwn ? kOther : cell == kOther ? kOwn : cell;
}

uint8_t StoneCell(int base, int code) {
    const EngineResult stone = CallSlot(150, base, code);
    if (stone.order == 0)
        return kEmpty;
    if (stone.order < 0)
        return kEdge;
    return stone.value == 1 ? kOwn : kOther;
}

} // namespace

// The loaded code is read without naming a point, so it has to be loaded for p_ beforehand. Codes
// from kCodeCells up go through slot 150 instead.
uint8_t View::Cell(int k) const {
    const int code = Code(k);
    uint8_t cell = 0;
    if (code == kHere)
        cell = eng.board[p_] == 0 ? kEmpty : kEdge;
    else if (code < kCodeCells)
        cell = eng.loadedCode.Cell(code);
    else
        cell = StoneCell(p_, code);
    return exchanged_ ? Exchange(cell) : cell;
}

// Steps from k's point rather than p_, so the loaded code cannot serve even a near cell.
uint8_t View::CellBeyond(int k, int via) const {
    const uint8_t cell = StoneCell(Point(k), Code(via));
    return exchanged_ ? Exchange(cell) : cell;
}

namespace {
int SignedForView(int slot, int p, int code, bool exchanged) {
    const int value = CallSlot(slot, p, code).value;
    return exchanged ? -value : value;
}

Enemies EnemiesOf(const EngineResult& chains) {
    if (chains.refused)
        return Enemies::None;
    // An order of zero counts as SomeUnmarked, together with negative orders.
    return chains.order > 0 ? Enemies::AllMarked : Enemies::SomeUnmarked;
}
} // namespace

int View::Snapshot(int k) const { return SignedForView(139, p_, Code(k), exchanged_); }
int View::Influence(int k) const { return SignedForView(138, p_, Code(k), exchanged_); }
int View::Area(int k) const { return SignedForView(141, p_, Code(k), exchanged_); }

GroupState View::GroupStatus(int k) const {
    const int8_t order = CallSlot(146, p_, Code(k)).order;
    return order < 0 ? GroupState::None : order > 0 ? GroupState::Dead : GroupState::Other;
}

Enemies View::EnemyChains(int k, int most) const {
    return EnemiesOf(CallSlot(133, p_, Code(k), most));
}

Enemies View::EnemyChainsExactly(int k, int n) const {
    return EnemiesOf(CallSlot(132, p_, Code(k), n));
}

int View::EnemyChainCount(int k, int most) const {
    const EngineResult chains = CallSlot(133, p_, Code(k), most);
    return chains.refused ? 0 : chains.value;
}

int View::Trial(int k, int side) const {
    // Sides are 1 and 2, so subtracting from 3 swaps them.
    const int colour = exchanged_ ? 3 - side : side;
    const EngineResult play = CallSlot(147, p_, Code(k), colour);
    return play.refused ? 0 : play.value;
}

namespace {
bool Succeeded(const EngineResult& probe) {
    return !probe.refused && (probe.value >= 2 || probe.value2 == 1);
}
} // namespace

bool View::ProbeSucceeds(int k, int side) const {
    const int colour = exchanged_ ? 3 - side : side;
    return Succeeded(CallSlot(147, p_, Code(k), colour));
}

bool View::ProbeBesideSucceeds(int beside, int k, int side) const {
    const int relative = exchanged_ ? 3 - side : side;
    // The two swaps cancel when both flags are set: side 1 becomes 2, then 1 again.
    const int colour = eng.viewColourSwap ? 3 - relative : relative;
    return Succeeded(CallSlot(149, p_, Code(beside), Code(k), colour));
}

int8_t Saturated(int value) {
    return static_cast<int8_t>(std::clamp(value, -128, 127));
}

void AddToValues(int toA, int toB) {
    // The sum is formed as int and clamped before narrowing, so 120 + 20 stores 127 instead of
    // wrapping negative.
    eng.candidateValueA = Saturated(eng.candidateValueA + toA);
    eng.candidateValueB = Saturated(eng.candidateValueB + toB);
}

void SetValues(int a, int b) {
    eng.candidateValueA = Saturated(a);
    eng.candidateValueB = Saturated(b);
}

void TurnView() {
    CallSlot(125);
    // Adding 3 modulo 4 steps back one orientation without going below zero: 0 becomes 3, and 3
    // becomes 2.
    eng.viewOrientation = static_cast<uint8_t>((eng.viewOrientation + 3) % 4);
}

int TrialCount(int liberties) {
    // Zero passes through unchanged, while -1 and 7 both become 4.
    return liberties < 0 || liberties > 4 ? 4 : liberties;
}

void TrialStones::Place(int point, int liberties, int slot) {
    if (count_ == 4 || point <= 0 || point > kLastPoint || eng.board[point] != 0)
        return;
    CallSlot(slot, point, liberties);
    // Only a stone that really reached the board is recorded, so Clear never removes one that the
    // slot declined to place.
    if (eng.board[point] != 0)
        points_[count_++] = point;
}

void TrialStones::Clear() {
    // Stones come off in reverse order of placing, and a second call does nothing.
    while (count_ > 0)
        CallSlot(190, points_[--count_]);
}

} // namespace engine::shape
