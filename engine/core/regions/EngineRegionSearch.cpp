// Module 24: the region search's entry, the region stones, the joining of
// separate region chains and the shape classifiers.
#include "regions/EngineRegionSearch.h"

#include <cstdlib>

namespace engine::regionsearch {

namespace {

// Takes a group, an optional start point and its code, and works out how the opposing stones in
// the group's eye space affect its life. Begin resets the shared search data, then the stones are
// listed, joined into one chain where needed, classified and searched. The result is a list of
// graded moves in eng.regionSearch and a life value for the group. Chains are joined by rewriting
// eng.board itself, so CleanUp must follow each search, including one that a thrown SearchStop cut
// short. The shape classifiers are reached through a table that RegisterEngineModule24 fills.
constexpr int kRegionPointValueSlot = 265;

// The centre's diagonals in the order they are looked at, with their steps.
struct Diagonal {
    // dx and dy are kept apart from the offset so that callers can name the two points lying
    // between the centre and its diagonal: one a column away (centre + dx), the other a row away
    // (centre + dy * kFrameWidth).
    int offset, dx, dy;
};
constexpr Diagonal kDiagonals[4] = {{kFrameWidth + 1, 1, 1},
                                    {-kFrameWidth + 1, 1, -1},
                                    {-kFrameWidth - 1, -1, -1},
                                    {kFrameWidth - 1, -1, 1}};

bool IsBoardStone(int p) {
    return eng.board[p] != 0 && eng.board[p] < kChainCount;
}

// Each difference is cut to one byte, so coordinates below 10 wrap: x 3 and y 12 give 0xF9 and
// 0x02, packed as 0x02F9.
uint16_t CentredCoordinates(int p) {
    const auto x = static_cast<uint8_t>(PointX(p) - 10);
    const auto y = static_cast<uint8_t>(PointY(p) - 10);
    return static_cast<uint16_t>(x | (y << 8));
}

bool IsCorner(int p) {
    return eng.pointClass[p] == 0;
}

// The mark bits are stripped before comparing, so a stone marked out of play still counts as
// listed.
bool IsListed(int p) {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.stoneCount && i < kRegionStoneSlots; ++i)
        if ((s.stones[i].point & ~kTakenMarks & kEntryPointMask) == p)
            return true;
    return false;
}

void AppendStone(int p) {
    SearchStateBlock& s = search.state;
    // A seventh stone ends the whole search by a throw; the list is never cut short quietly.
    if (s.stoneCount >= kRegionStoneSlots)
        Stop(kStopRegionShape);
    s.stones[s.stoneCount++] = RegionEntry{static_cast<uint16_t>(p), CentredCoordinates(p)};
}

// Step 2: the stones of the region point list, last entry first, and the
// stones of their chains that the influence pulls in.
void ListRegionStones() {
    const RegionPassData& pass = eng.region;
    const int count =
        pass.pointCount < kRegionPointCapacity ? pass.pointCount : kRegionPointCapacity;
    for (int i = count - 1; i >= 0; --i) {
        const int p = pass.points[i] & kEntryPointMask;
        if (p > kLastPoint || !IsBoardStone(p))
            continue;
        // The first accepted stone fixes the chain number that stands for the whole region. Its
        // low bit also gives the region colour used below, so this has to be set before the
        // influence step.
        if (search.state.stoneCount == 0)
            search.regionStoneValue = eng.board[p];
        AppendStone(p);
    }
    if (search.state.stoneCount == 0)
        Stop(kStopStoneCount);
    // Region colour bit 0 looks for stones with influence 5 and pulls in same-chain neighbours
    // with influence 9; colour bit 1 uses -5 and -9.
    const int weak = RegionColourBit() == 0 ? 5 : -5;
    // The bound grows as stones are appended, but an appended stone has influence 9 or -9 and
    // fails the weak test, so the pull-in goes one step from a weak stone and no further.
    for (int i = 0; i < search.state.stoneCount; ++i) {
        const int p = search.state.stones[i].point;
        if (eng.influence[p] != weak)
            continue;
        for (int step : kSides) {
            const int n = p + step;
            if (eng.board[n] == eng.board[p] && eng.influence[n] == weak / 5 * 9 && !IsListed(n))
                AppendStone(n);
        }
    }
    // Unused slots carry the out-of-play bit, so they can't be taken for a stone at point 0.
    for (int i = search.state.stoneCount; i < kRegionStoneSlots; ++i)
        search.state.stones[i] = RegionEntry{kOutOfPlay, 0};
    search.state.centre = CentrePoint();
}

// Entry 0 supplied regionStoneValue itself, so the comparison begins at entry 1.
bool AllOfFirstChain() {
    const SearchStateBlock& s = search.state;
    for (int i = 1; i < s.stoneCount; ++i)
        if (eng.board[s.stones[i].point] != search.regionStoneValue)
            return false;
    return true;
}

// The start point must be an empty board point, and the chain of each listed stone must have a
// listed stone directly beside it. One chain out of reach makes the join fail.
bool StartPointJoinsAll() {
    const int start = static_cast<int>(search.startPoint);
    if (start < 1 || start > kLastPoint || eng.board[start] != 0)
        return false;
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.stoneCount; ++i) {
        const uint8_t chain = eng.board[s.stones[i].point];
        bool touched = false;
        for (int step : kSides)
            touched = touched ||
                      (RegionStoneIndex(start + step) >= 0 && eng.board[start + step] == chain);
        if (!touched)
            return false;
    }
    return true;
}

// The join kind of two stones a step apart diagonally or two steps in a line.
uint8_t JoinTwoStones() {
    const SearchStateBlock& s = search.state;
    if (s.stoneCount != 2)
        return kNotJoinable;
    const int a = s.stones[0].point, diff = s.stones[1].point - a;
    for (const Diagonal& d : kDiagonals) {
        if (diff != d.offset)
            continue;
        const int vertical = a + d.dy * kFrameWidth, horizontal = a + d.dx;
        const bool v = eng.board[vertical] == 0, h = eng.board[horizontal] == 0;
        if (v && h) {
            search.joinPoints[0] = static_cast<uint32_t>(vertical);
            search.joinPoints[1] = static_cast<uint32_t>(horizontal);
            return kJoinTwoPoints;
        }
        if (v || h) {
            search.joinPoints[0] = static_cast<uint32_t>(v ? vertical : horizontal);
            return kJoinOnePoint;
        }
        return kNotJoinable;
    }
    for (int step : kSides) {
        if (diff != 2 * step)
            continue;
        if (eng.board[a + step] != 0)
            return kNotJoinable;
        search.joinPoints[0] = static_cast<uint32_t>(a + step);
        return kJoinOnePoint;
    }
    return kNotJoinable;
}

// Step 3: separate region chains become one chain through a joining point.
void JoinAndClassify() {
    SearchStateBlock& s = search.state;
    // A region that is already one chain needs no board change, so joinKind and joinFlag stay 0
    // and Search later takes the plain path.
    if (s.stoneCount == 1 || AllOfFirstChain()) {
        ClassifyShape();
        return;
    }
    uint8_t kind = kNotJoinable;
    // When a start point is given, it is the one join considered; its failure does not fall back
    // to JoinTwoStones.
    if (search.startPoint != 0) {
        if (StartPointJoinsAll()) {
            kind = kJoinAtStart;
            search.joinPoints[0] = search.startPoint;
        }
    } else {
        kind = JoinTwoStones();
    }
    s.shape = kind;
    if (kind == kNotJoinable)
        Stop(kStopRegionShape);
    search.joinKind = kind;
    // The copy must be complete before joinFlag is set and before the first board write, because
    // CleanUp restores from it whenever the flag is set, even after the Stop below.
    for (int p = 0; p < kSavedBoardBytes; ++p)
        search.savedBoard[static_cast<std::size_t>(p)] = eng.board[p];
    search.joinFlag = 1;
    // Real chain numbers written here are not counted in the stone count table,
    // which the kept liberty lists, chain walks and the weak-neighbour list trust;
    // nothing but this search's own code runs until CleanUp puts the board back.
    for (int i = 0; i < s.stoneCount; ++i)
        eng.board[s.stones[i].point] = search.regionStoneValue;
    // For a two-point join this is the point a row away from the first stone; TryBothJoiningPoints
    // later swaps in the other one.
    const int join = static_cast<int>(search.joinPoints[0]);
    eng.board[join] = search.regionStoneValue;
    if (s.stoneCount >= kRegionStoneSlots)
        Stop(kStopStoneCount);
    s.stones[s.stoneCount++] = RegionEntry{static_cast<uint16_t>(join), CentredCoordinates(join)};
    // The added stone shifts the centroid, and the classifiers measure from the centre, so it is
    // recomputed before the shape is read.
    s.centre = CentrePoint();
    ClassifyShape();
}

// The in-play region stones, in list order.
int InPlayStones(int (&points)[kRegionStoneSlots]) {
    const SearchStateBlock& s = search.state;
    int n = 0;
    for (int i = 0; i < s.stoneCount && i < kRegionStoneSlots; ++i)
        if ((s.stones[i].point & kOutOfPlay) == 0)
            points[n++] = s.stones[i].point & kEntryPointMask;
    return n;
}

// The high digit of a shape code is the stone count and the low digit the variant within that
// count.
uint8_t SingleStone() {
    return 0x11;
}
uint8_t TwoStones() {
    return 0x21;
}

uint8_t ThreeStones() {
    SearchStateBlock& s = search.state;
    int points[kRegionStoneSlots] = {};
    const int n = InPlayStones(points);
    const int c = s.centre;
    // Left and right neighbours both present mean a horizontal line, both absent a vertical one;
    // exactly one present means the three stones bend at the centre.
    if (IsRegionStoneAt(c - 1) == IsRegionStoneAt(c + 1)) {
        for (int i = 0; i < n; ++i)
            if (IsCorner(points[i]))
                return 0x34;
        return 0x31;
    }
    if (IsCorner(c))
        return 0x35;
    // Finds the fourth point of the 2x2 square around a bend. Stones c, c+1 and c+kFrameWidth sum
    // to 3c+1+kFrameWidth, and taking off 2c leaves c+1+kFrameWidth.
    int square = -2 * c;
    for (int i = 0; i < n; ++i)
        square += points[i];
    if (square < 1 || square > kLastPoint || !OverlayEmpty(square))
        return 0x32;
    // A start point on that fourth point ends the search instead of becoming a key point.
    if (static_cast<uint32_t>(square) == search.startPoint)
        Stop(kStopRegionShape);
    s.keyPoints[0] = static_cast<uint16_t>(square);
    return 0x33;
}

// Sets the next free key point.
void AddKeyPoint(int p) {
    uint16_t* keys = search.state.keyPoints;
    // Zero means unused, which relies on ClassifyShape clearing both entries first. With both set,
    // another call would overwrite the second.
    keys[keys[0] == 0 ? 0 : 1] = static_cast<uint16_t>(p);
}

// Tells the four-stone shapes apart by how many sides of the centre are region stones and where
// the diagonal stone lies: three sides give 0x43, a full 2x2 square 0x44, and an empty point that
// would complete a square becomes a key point with 0x41.
uint8_t FourStones(int c, const int* sides, int sideCount, const Diagonal* d) {
    SearchStateBlock& s = search.state;
    if (sideCount == 3)
        return 0x43;
    if (d == nullptr)
        return 0x40;
    if (sideCount < 2)
        Stop(kStopRegionShape);
    const int n1 = sides[0], n2 = sides[1];
    // The two side stones lie opposite each other, so the centre is the middle of a row of three
    // with the fourth stone bent off one end. With sides c-1 and c+1 and a diagonal at
    // c+kFrameWidth+1, the point to fill is c+kFrameWidth.
    if (n1 + n2 == 2 * c) {
        const int vertical = c + d->dy * kFrameWidth, horizontal = c + d->dx;
        const PointState v = StateAt(vertical);
        if (v == PointState::Empty) {
            s.keyPoints[0] = static_cast<uint16_t>(vertical);
        } else if (v == PointState::Region) {
            const PointState h = StateAt(horizontal);
            if (h != PointState::Owner && h != PointState::Border)
                s.keyPoints[0] = static_cast<uint16_t>(horizontal);
        }
        // A corner at either point between centre and diagonal takes precedence over the key point
        // in the code returned, though the key point stays set.
        if (IsCorner(vertical) || IsCorner(horizontal))
            return 0x42;
        return s.keyPoints[0] != 0 ? 0x41 : 0x40;
    }
    const int diagonal = c + d->offset;
    if (diagonal == n1 + n2 - c)
        return 0x44;
    // The side stones now form a bend, so n1 + n2 - c is the missing point of their square.
    if (OverlayEmpty(n1 + n2 - c))
        s.keyPoints[0] = static_cast<uint16_t>(n1 + n2 - c);
    // The diagonal stone makes a zigzag with a second square to fill. With n1 = c+kFrameWidth, n2
    // = c+1 and the diagonal at c-kFrameWidth+1, near is n1 and opposite is c-kFrameWidth, the
    // last point of the square c, n2, diagonal.
    const int near = diagonal == c + n2 - n1 ? n1 : n2;
    const int opposite = 2 * c - near;
    if (OverlayEmpty(opposite)) {
        AddKeyPoint(opposite);
        return 0x41;
    }
    // With the second square's point not empty, the centre moves to the side stone that touches
    // the diagonal stone.
    s.centre = static_cast<uint16_t>(near == n1 ? n2 : n1);
    return s.keyPoints[0] != 0 ? 0x41 : 0x40;
}

// Three sides and a diagonal leave at most one of the two points between centre and diagonal
// unfilled. An empty one is the key point (0x51), both filled give 0x52, and an owner stone or
// border there gives 0x50.
uint8_t FiveStones(int c, int sideCount, const Diagonal* d) {
    if (sideCount == 4)
        return 0x53;
    if (sideCount != 3 || d == nullptr)
        return 0x50;
    const int horizontal = c + d->dx, vertical = c + d->dy * kFrameWidth;
    switch (StateAt(horizontal)) {
    case PointState::Empty:
        search.state.keyPoints[0] = static_cast<uint16_t>(horizontal);
        return 0x51;
    case PointState::Region:
        break;
    default:
        return 0x50;
    }
    switch (StateAt(vertical)) {
    case PointState::Empty:
        search.state.keyPoints[0] = static_cast<uint16_t>(vertical);
        return 0x51;
    case PointState::Region:
        return 0x52;
    default:
        return 0x50;
    }
}

// Four to six stones: the centre's region neighbours and its first diagonal
// region stone decide.
uint8_t CommonShape() {
    const int c = search.state.centre;
    int sides[4] = {};
    int sideCount = 0;
    for (int step : kSides)
        if (IsRegionStoneAt(c + step))
            sides[sideCount++] = c + step;
    const Diagonal* d = nullptr;
    for (const Diagonal& diagonal : kDiagonals)
        if (d == nullptr && IsRegionStoneAt(c + diagonal.offset))
            d = &diagonal;
    switch (search.state.stoneCount) {
    case 4:
        return FourStones(c, sides, sideCount, d);
    case 5:
        return FiveStones(c, sideCount, d);
    default:
        return d != nullptr ? 0x61 : 0x60;
    }
}

using ShapeClassifier = uint8_t (*)();
// Indexed by stone count minus one. It is empty until RegisterEngineModule24 runs, which must
// happen before ClassifyShape is called.
ShapeClassifier shapeJump[kRegionStoneSlots] = {};

// Step 9, on every return.
void CleanUp(int g) {
    search.wideSearch = 1;
    // The board goes back before CallSlot below hands control to code outside this search, which
    // may not see the joined chain numbers.
    if (search.joinFlag != 0) {
        for (int p = 0; p < kSavedBoardBytes; ++p)
            eng.board[p] = search.savedBoard[static_cast<std::size_t>(p)];
        search.joinFlag = 0;
    }
    RegionPassData& pass = eng.region;
    // Starts from the region's outside value and takes off the slot's value for each marked
    // candidate: an outside value of 10 with marked candidates worth 3 and 2 leaves 5.
    search.valueAdjustment = pass.outsideValue;
    const int count = pass.candidateCount < kRegionCandidateCapacity ? pass.candidateCount
                                                                     : kRegionCandidateCapacity;
    for (int i = 0; i < count; ++i) {
        uint16_t& word = pass.candidates[i];
        if ((word & kOutOfPlay) == 0)
            continue;
        // Clears the mark in the engine's own candidate list, so a candidate is deducted once and
        // not again by a later search over the same list.
        word &= kEntryPointMask;
        if (word < 1 || word > kLastPoint)
            continue;
        const int value = std::abs(static_cast<int>(eng.influence[word]));
        search.valueAdjustment = static_cast<int16_t>(
            search.valueAdjustment - CallSlot(kRegionPointValueSlot, word, g, value).value);
    }
}

// Steps 1 to 4: the region stones listed, joined where needed and classified.
void Begin(int point, int code) {
    // The stone list must be empty before ListRegionStones, which takes a zero stone count as the
    // sign that it is adding the first stone.
    search.state = SearchStateBlock{};
    // The point argument counts as a start point just when the code says so; otherwise 0 stands
    // for none.
    search.startPoint = code == kStartPointCode ? static_cast<uint32_t>(point) : 0;
    eng.regionSearch.count = 0;
    search.joinKind = 0;
    search.joinFlag = 0;
    search.joinPoints[0] = search.joinPoints[1] = 0;
    search.stopReason = kStopNone;
    search.moveCount = 0;
    search.stateDepth = 0;
    search.regionStoneValue = 0;
    ClearTree();
    search.farContactCount = 0;
}

// How the root search ended: its statuses, which search ran and its move.
struct Outcome {
    // As LifeValue reads it, 0 leaves the group's life value alone, 1 can raise it and 2 replaces
    // it.
    int status = 0;
    int second = 0;
    bool wide = false;
    uint16_t best = 0;
    uint16_t preMove = 0;
};

// The two searches report differently: the wide one leaves its statuses in search.state and its
// moves in search.bestMoves, while the narrow one returns its status and one best move.
void RootSearch(Outcome& out, bool narrowOnly) {
    search.stateDepth = 0;
    if (search.wideSearch > 0 && !narrowOnly) {
        WideSearch();
        out.wide = true;
        out.status = search.state.status;
        out.second = search.state.secondStatus;
        return;
    }
    const NarrowResult r = NarrowSearch(0, false);
    out.status = r.status;
    out.second = search.state.secondStatus;
    out.best = r.best;
}

// Step 8: the results of an unjoined region.
void ListResults(const Outcome& out) {
    if (out.status == 0)
        return;
    if (out.wide) {
        for (int i = 0; i < search.bestMoveCount; ++i) {
            const uint16_t word = search.bestMoves[i];
            AddResult(word & kEntryPointMask, (word & kOutOfPlay) != 0 ? 3 : 2);
        }
        return;
    }
    // The best move goes in at grade 3 first; if the marked liberties below name it again at grade
    // 2, AddResult keeps the 3.
    if (out.status != 2 && out.best != 0)
        AddResult(out.best, 3);
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.libertyEntries; ++i)
        if ((s.liberties[i].point & kTakenMarks) == kTakenMarks)
            AddResult(s.liberties[i].point & kEntryPointMask, 2);
}

// Removes the stone on a joining point from the picture.
void LiftJoiningStone(int p) {
    // The overlay move empties the point and the mark drops the stone from play in the list. Both
    // are needed to keep the two views in step, while eng.board keeps the stone.
    SearchStateBlock& s = search.state;
    PushMove(p, 0);
    const int i = RegionStoneIndex(p);
    if (i >= 0)
        s.stones[i].point |= kOutOfPlay;
}

int RegionTryAt(int p) {
    return NodeSearch(static_cast<uint16_t>(p | kOutOfPlay));
}

// Step 6: both joining points of two diagonal stones are tried in turn.
void TryBothJoiningPoints(Outcome& out) {
    SearchStateBlock& s = search.state;
    const int j1 = static_cast<int>(search.joinPoints[0]),
              j2 = static_cast<int>(search.joinPoints[1]);
    search.stateDepth = 0;
    LiftJoiningStone(j1);
    const int r1 = RegionTryAt(j1);
    OwnerMove(j2);
    int r2 = RegionTryAt(j1);

    // The lifted stone may no longer be found by lookup; JoinAndClassify appended it last, so the
    // last slot is its place.
    const int entry = RegionStoneIndex(j1) >= 0 ? RegionStoneIndex(j1) : s.stoneCount - 1;
    eng.board[j1] = search.savedBoard[static_cast<std::size_t>(j1)];
    eng.board[j2] = search.regionStoneValue;
    // Drops the overlay moves of the first pair of trials, so the classifier and the new picture
    // start from the board just rewritten.
    search.moveCount = 0;
    const uint8_t count = s.stoneCount;
    // The stones are copied out because the reset below wipes the whole state block, the stone
    // list included.
    const RegionEntry stones[kRegionStoneSlots] = {s.stones[0], s.stones[1], s.stones[2],
                                                   s.stones[3], s.stones[4], s.stones[5]};
    s = SearchStateBlock{};
    for (int i = 0; i < kRegionStoneSlots; ++i)
        s.stones[i] = stones[i];
    s.stoneCount = count;
    s.stones[entry] =
        RegionEntry{static_cast<uint16_t>(j2),
                    static_cast<uint16_t>(static_cast<uint8_t>(PointX(j2) - 10) |
                                          (static_cast<uint8_t>(PointY(j2) - 10) << 8))};
    s.centre = CentrePoint();
    ClassifyShape();
    SetUpPicture();
    search.stateDepth = 0;
    LiftJoiningStone(j2);
    const int r3 = RegionTryAt(j2);
    if (r3 == 0) {
        AddResult(j2, r2 >= 1 ? 3 : 2);
    } else {
        r2 = 1;
        AddResult(j2, 2);
    }
    int second = r3 < r1 ? r3 : r1;
    OwnerMove(j1);
    const int r4 = RegionTryAt(j2);
    if (r4 == 0) {
        if (r1 == 0)
            AddResult(j1, 2);
    } else {
        AddResult(j1, r1 == 0 ? 3 : 2);
    }
    // Combines the trials. With r1 = 0, r2 = 2, r3 = 0 and r4 = 1, status starts at 2 and second
    // at 0, which ends as 1 and 1. With r1 and r3 both nonzero the status ends as 2, and second is
    // 1 just when the larger of r4 and r2 was already 2.
    int status = r4 > r2 ? r4 : r2;
    if (second == 0) {
        if (status >= 2) {
            status = 1;
            second = 1;
        }
    } else {
        second = 1;
        if (status != 2) {
            second = 0;
            status = 2;
        }
    }
    out.status = status;
    out.second = second;
}

// The owner holds the joining point's surroundings.
bool OwnerHolds(int join) {
    int diagonals = 0;
    for (int step : {kFrameWidth + 1, -kFrameWidth + 1, -kFrameWidth - 1, kFrameWidth - 1})
        diagonals += StateAt(join + step) == PointState::Owner ? 1 : 0;
    if (diagonals >= 2)
        return true;
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.libertyEntries; ++i) {
        const int p = s.liberties[i].point & kEntryPointMask;
        if (!InPlayLiberty(i) || !OverlayEmpty(p))
            continue;
        // The move count lies outside the state block that SaveState covers, so it is put back by
        // hand; otherwise each trial move would stay on the overlay.
        const uint8_t moves = search.moveCount;
        SaveState();
        OwnerMove(p);
        const bool lives = EvaluateStatically().answer == 2;
        RestoreState();
        search.moveCount = moves;
        if (lives)
            return true;
    }
    return false;
}

// Step 7 for a start-point join: the neighbours of the joining point decide.
void NeighbourTest(Outcome& out) {
    const int join = static_cast<int>(search.joinPoints[0]);
    bool finish = false, decided = false;
    for (int step : kSides) {
        const int n = join + step;
        const PointState st = StateAt(n);
        if (st == PointState::Empty) {
            RegionMove(n);
            if (!OwnerHolds(join)) {
                // An empty neighbour the owner can't answer costs one status step: 2 becomes 1 and
                // the neighbour is listed, while 1 becomes 0 and nothing is listed.
                if (--out.status <= 0) {
                    out.status = 0;
                    return;
                }
                AddResult(n, 3);
            }
            finish = decided = true;
            break;
        }
        if (st == PointState::Owner) {
            finish = decided = true;
            break;
        }
    }
    if (!decided) {
        if (!OwnerHolds(join)) {
            out.status = 0;
            return;
        }
        finish = true;
    }
    if (finish) {
        if (out.preMove != 0)
            AddResult(out.preMove, 3);
        else
            ListResults(out);
    }
}

bool Touches(int a, int b) {
    const int d = a > b ? a - b : b - a;
    return d == 1 || d == kFrameWidth;
}

// Step 5 to 8: the search proper and the results it lists.
void Search(Outcome& out) {
    SetUpPicture();
    const uint8_t kind = search.joinKind;
    if (kind == kJoinTwoPoints) {
        TryBothJoiningPoints(out);
        return;
    }
    bool narrowOnly = false;
    if (kind == kJoinAtStart) {
        search.stateDepth = 0;
        const Evaluation ev = EvaluateStatically();
        if (ev.answer == 0) {
            out.status = 0;
            return;
        }
        if (ev.answer == 1) {
            // A static key point is played for the owner before the root search, which then starts
            // from that position. Without one, the remembered point is merely noted and the narrow
            // search is forced.
            if (ev.keyPoint != 0) {
                OwnerMove(ev.keyPoint);
                out.preMove = ev.keyPoint;
            } else {
                out.preMove = ev.remembered;
                narrowOnly = true;
            }
        }
    }
    RootSearch(out, narrowOnly);
    if (kind == kJoinOnePoint) {
        const int join = static_cast<int>(search.joinPoints[0]);
        // The search ran with the joining stone already in place, so the outcome is moved up for
        // the join itself: status 0 and second 0 become 1 and 1, and status 1 becomes 2. The join
        // is the one result listed.
        ++out.second;
        if (out.status == 0) {
            out.status = 1;
            AddResult(join, 3);
        } else {
            out.status = 2;
            AddResult(join, 2);
        }
        return;
    }
    if (kind == kJoinAtStart) {
        const int join = static_cast<int>(search.joinPoints[0]);
        if (out.status == 0)
            return;
        // With status 1, a move made or noted beforehand is worth listing when it lies directly
        // beside the joining point; the neighbour test is skipped either way.
        if (out.status == 1 && out.preMove != 0) {
            if (Touches(out.preMove, join))
                AddResult(out.preMove, 3);
            return;
        }
        if (out.status == 1) {
            uint16_t best = out.best;
            if (out.wide) {
                // Prefers the first best move carrying bit 15 and falls back on the last one
                // listed. It is then played for the owner, so NeighbourTest judges the position
                // after it.
                best = search.bestMoveCount > 0 ? search.bestMoves[search.bestMoveCount - 1] : 0;
                for (int i = 0; i < search.bestMoveCount; ++i)
                    if ((search.bestMoves[i] & kOutOfPlay) != 0) {
                        best = search.bestMoves[i];
                        break;
                    }
            }
            best &= kEntryPointMask;
            if (best != 0 && OverlayEmpty(best))
                OwnerMove(best);
        } else if (out.preMove != 0) {
            out.status = 1;
        }
        NeighbourTest(out);
        return;
    }
    ListResults(out);
}

uint8_t ClampLife(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Step 10: the group's life value from the outcome, and the split.
void LifeValue(int g, const Outcome& out) {
    const int A = search.valueAdjustment;
    uint8_t& life = eng.groups.eyeWeight[g];
    int split = -1;
    if (out.status == 1) {
        int a = 18;
        if (out.second != 1)
            a += A;
        if (a > life)
            life = ClampLife(a);
        if (out.second == 0)
            split = 27 - A;
    } else if (out.status == 2) {
        life = ClampLife(24 + A);
        if (out.second == 0)
            split = 24 - A;
        else if (out.second == 1)
            split = 18 - A;
        else
            life = ClampLife(life - A);
    }
    // A negative split means none, whether it was never set or a large adjustment pushed it below
    // zero.
    if (split >= 0)
        CallSlot(264, g, ClampLife(split));
}

} // namespace

// Needs the stone list and centre to be current. Both key points are cleared first, since several
// classifiers test them for zero.
void ClassifyShape() {
    SearchStateBlock& s = search.state;
    if (s.stoneCount < 1 || s.stoneCount > kRegionStoneSlots)
        Stop(kStopStoneCount);
    s.keyPoints[0] = s.keyPoints[1] = 0;
    s.shape = shapeJump[s.stoneCount - 1]();
}

// The grade sits above the point from bit 9 up: point 100 with grade 3 is stored as 0x0664. Once
// the list is full, a new point is dropped without stopping the search, though a listed one can
// still be raised.
void AddResult(int p, int grade) {
    RegionSearchResults& results = eng.regionSearch;
    const auto word = static_cast<uint16_t>((p & kEntryPointMask) | (grade << 9));
    for (int i = 0; i < results.count && i < kRegionResultCapacity; ++i) {
        if ((results.words[i] & kEntryPointMask) != (p & kEntryPointMask))
            continue;
        if ((results.words[i] >> 9) < grade)
            results.words[i] = word;
        return;
    }
    if (results.count < kRegionResultCapacity)
        results.words[results.count++] = word;
}

EngineResult RegionSearch(EngineArgs in) {
    const int g = in.a;
    // An invalid group returns 0 before any state is touched, the same value as a search that
    // ended normally.
    if (g <= 0 || g >= kGroupLimit)
        return Accepted(0);
    Begin(in.b, in.c);
    Outcome out;
    try {
        ListRegionStones();
        JoinAndClassify();
        Search(out);
    } catch (const SearchStop& stop) {
        search.stopReason = stop.reason;
    }
    // Has to come before LifeValue, which uses the adjustment computed here and calls a slot that
    // needs the real board.
    CleanUp(g);
    search.state.status = static_cast<uint8_t>(out.status);
    search.state.secondStatus = static_cast<uint8_t>(out.second);
    if (search.stopReason == kStopNone)
        LifeValue(g, out);
    return Accepted(search.stopReason);
}

} // namespace engine::regionsearch

namespace engine {

void RegisterEngineModule24() {
    using namespace regionsearch;
    // The order follows the stone count, from one to six; four, five and six stones share
    // CommonShape, which branches on the count itself.
    static constexpr ShapeClassifier kClassifiers[kRegionStoneSlots] = {
        SingleStone, TwoStones, ThreeStones, CommonShape, CommonShape, CommonShape};
    for (int i = 0; i < kRegionStoneSlots; ++i)
        shapeJump[i] = kClassifiers[i];
    static constexpr SlotEntry kEntries[] = {{266, RegionSearch}};
    RegisterSlots(kEntries);
}

} // namespace engine
