// The view of module 22: cell reads from the working copy, queries through the
// neighbourhood-code primitives, and the effects on groups.
#include "groups/EngineConnections.h"

namespace engine::connect {

// Handles codes from 36 up, including kSelf, which Code also gives for a cell beyond kReach. Such
// a cell therefore reads the examined point itself: empty if it is vacant, off the board
// otherwise.
uint8_t View::FarAt(int k) const {
    if (k == kSelf)
        return eng.board[p_] == 0 ? kEmpty : kOff;
    const EngineResult stone = CallSlot(150, p_, k);
    if (stone.order == 0)
        return kEmpty;
    if (stone.order < 0)
        return kOff;
    return stone.value == 1 ? kOwn : kOther;
}

Status View::Class(Cell c) const {
    switch (CallSlot(136, p_, Code(c)).value2) {
    case 2:
        return Status::Dead;
    case 1:
        return Status::Safe;
    default:
        return Status::Unsettled;
    }
}

// A refused play counts as 0 liberties, so callers testing for 2 or fewer treat it like a weak
// result.
int View::Trial(Cell c, int colour) const {
    const EngineResult play = CallSlot(147, p_, Code(c), colour);
    return play.refused ? 0 : play.value;
}

bool View::TrialKo(Cell c, int colour) const {
    const EngineResult play = CallSlot(147, p_, Code(c), colour);
    return !play.refused && play.value2 == 1;
}

namespace {

EngineResult PlayBeside(const View& v, Cell beside, Cell c, int colour) {
    // Slot 149 takes the real colour, unlike slot 147 in Trial, so the view's colour is converted
    // back while the colours are exchanged.
    const int absolute = eng.viewColourSwap ? OtherColour(static_cast<uint8_t>(colour)) : colour;
    return CallSlot(149, v.P(), v.Code(beside), v.Code(c), absolute);
}

} // namespace

int View::TrialBeside(Cell beside, Cell c, int colour) const {
    const EngineResult play = PlayBeside(*this, beside, c, colour);
    return play.refused ? 0 : play.value;
}

bool View::TrialBesideKo(Cell beside, Cell c, int colour) const {
    const EngineResult play = PlayBeside(*this, beside, c, colour);
    return !play.refused && play.value2 == 1;
}

void View::Touch(Cell a, Cell b) const {
    TouchGroups(Group(a), Group(b));
}
void View::Merge(Cell a, Cell b) const {
    MergeGroups(Group(a), Group(b));
}
void View::Link(Cell a, Cell b) const {
    LinkGroups(Group(a), Group(b), p_);
}
void View::Join(Cell a, Cell b) const {
    JoinGroups(Group(a), Group(b));
}
void View::RelateAll() const {
    CallSlot(244, p_);
}

void View::Close(Cell c) const {
    const int point = Point(c);
    // A cell with no point on the board is skipped, which keeps the write inside emptyPoint.
    if (point >= 0 && point <= kLastPoint)
        eng.emptyPoint[point] = 0;
}

namespace {
bool DistinctGroups(int g, int h) {
    return IsGroup(g) && IsGroup(h) && g != h;
}
} // namespace

void TouchGroups(int g, int h) {
    if (DistinctGroups(g, h))
        CallSlot(260, g, h);
}

void MergeGroups(int g, int h) {
    if (!DistinctGroups(g, h) || !SameColourGroups(g, h))
        return;
    // The lower number goes first whatever the argument order: 7 and 3 are passed as 3, 7.
    CallSlot(243, g < h ? g : h, g < h ? h : g, kWholeBoard);
}

void LinkGroups(int g, int h, int point) {
    if (DistinctGroups(g, h))
        CallSlot(245, g, h, point);
}

void JoinGroups(int g, int h) {
    if (DistinctGroups(g, h) && SameColourGroups(g, h))
        CallSlot(246, g, h);
}

void LoadPoint(int p) {
    CallSlot(124, p);
    // Turn counts this down 4, 3, 2, 1 and back to 4; AdjacentPasses takes it as the number of
    // orientations left in its first pass.
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
}

void Turn() {
    CallSlot(125);
    eng.viewOrientation =
        static_cast<uint8_t>(eng.viewOrientation > 1 ? eng.viewOrientation - 1 : 4);
}

void SwapColours() {
    CallSlot(126);
}

// The view reads the working copy live, so each Turn changes what v sees. On success the copy
// stays turned; after four failed turns the orientation count is back at its start.
bool TurnUntilOff(const View& v, Cell c) {
    for (int turns = 0; !v.Off(c) && turns < 4; ++turns)
        Turn();
    return v.Off(c);
}

bool Matches(const View& v, std::span<const ShapeCell> shape) {
    for (const ShapeCell& cell : shape)
        if ((cell.allow & (1 << v.At({cell.x, cell.y}))) == 0)
            return false;
    return true;
}

} // namespace engine::connect
