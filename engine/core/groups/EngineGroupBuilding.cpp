// Module 20: groups of chains. BuildGroups numbers the groups point by point,
// gives one-liberty chains groups of their own, joins or drops groups without live
// stones, weighs the empty points around them and finishes with the size values.
#include "groups/EngineGroups.h"

#include <algorithm>

namespace engine {

namespace {

// Numbers the board's chains and owned empty points into groups and gives each group its counts
// and size value. BuildAllGroups scans upward, so when PointStep handles a point the points above
// and to the left already have their numbers, and merges rewrite those. Later passes settle what
// the scan left open: one-liberty chains, groups without live stones, empty points and sizes. The
// steps share eng.groupNumber and the group tables, whose meaning changes on the way: GroupStones
// is first a mark of use and GroupSize a stone count, until SetSizeValues rewrites both.
constexpr uint8_t kOneLibertySettled = 0x80 | 0x40 | 0x20 | 0x08;
constexpr uint8_t kChainDead = 0x08;

// What the point step makes of a point.
enum class PointKind { Skip, LiveStone, OwnedPoint };

// A default role means the point is skipped. For an owned point the weight is later turned into
// eye weight by Assign.
struct PointRole {
    PointKind kind = PointKind::Skip;
    uint8_t colour = 0;
    int weight = 0;
};

// The state of the neighbourhood-code primitives and the plays, kept across a build.
struct PreservedState {
    uint16_t koPoint;
    // Holds eng.lastPlayResult, which SetFocusGroup also reads as a colour when it is 1 or 2.
    uint8_t passFlag;
    uint8_t orientation;
    uint8_t colourSwap;

    static PreservedState Take() {
        // The values are matched to the members by position, so the order here must follow the
        // order of the declarations.
        return {eng.header.koPoint, eng.lastPlayResult, eng.viewOrientation, eng.viewColourSwap};
    }
    void Restore() const {
        eng.header.koPoint = koPoint;
        eng.lastPlayResult = passFlag;
        eng.viewOrientation = orientation;
        eng.viewColourSwap = colourSwap;
    }
};

bool HasStoneNeighbour(int p) {
    for (int offset : kNeighbourOffset)
        if (StoneChain(p + offset) != 0)
            return true;
    return false;
}

bool IsOneLibertyLoner(uint8_t chain) {
    // Any one of the four status bits excludes the chain: status 0x08, a dead chain, with one
    // liberty is no loner and goes through the ordinary point step instead.
    return eng.chains.liberties[chain] == 1 && (eng.chains.status[chain] & kOneLibertySettled) == 0;
}

PointRole ClassifyPoint(int p, int level) {
    const uint8_t value = eng.board[p];
    if (value == kBorder)
        return {};
    if (value != 0) {
        const uint8_t chain = StoneChain(p);
        // Loners stay unnumbered in the scan because GiveOneLibertyChainsGroups later gives each a
        // group of its own.
        if (chain == 0 || IsOneLibertyLoner(chain))
            return {};
        const uint8_t colour = ChainColour(chain);
        if ((eng.chains.status[chain] & kChainDead) == 0) {
            const int weight = OwnInfluence(p, colour) + 6;
            return {PointKind::LiveStone, colour, std::max(weight, 0)};
        }
        // A dead stone counts as a point owned by the opposite colour. Its weight is that colour's
        // influence and may be negative, which EyeWeightOf accepts.
        const uint8_t owner = OtherColour(colour);
        return {PointKind::OwnedPoint, owner, OwnInfluence(p, owner)};
    }
    const int influence = eng.influence[p];
    const int magnitude = influence < 0 ? -influence : influence;
    // Zero influence lands on colour 2 here, but no magnitude test below accepts 0, so such a
    // point is skipped.
    const uint8_t colour = influence > 0 ? 1 : 2;
    if (magnitude == 1)
        return {PointKind::OwnedPoint, colour, 1};
    if (magnitude >= 4)
        return {PointKind::OwnedPoint, colour, magnitude};
    // At level 5 and above a magnitude of 3 is skipped, and PointStep treats such points as gaps
    // that groups may link across. A magnitude of 2 is skipped at every level.
    if (magnitude == 3 && level < 5 && HasStoneNeighbour(p))
        return {PointKind::OwnedPoint, colour, 3};
    return {};
}

// Eye weight an owned point adds to its group.
int EyeWeightOf(int weight) {
    // The scale is not monotonic: 0 to 3 give 0, 4 gives 2, 5 gives 1, 8 gives 4, and 9 or more as
    // well as negative weights give 1.
    if (weight < 0 || weight >= 9)
        return 1;
    if (weight < 4)
        return 0;
    return weight == 4 ? 2 : weight - 4;
}

// The point step at one point: which group it joins and what it adds there.
class PointStep {
public:
    PointStep(int p, const PointRole& role, int level) : p_(p), role_(role), level_(level) {}

    void Run() {
        // Below level 5 the three flags stay false, which also closes the diagonal branch of
        // ChooseGroup.
        if (level_ >= 5) {
            left_ = OwnThree(p_ - 1);
            up_ = OwnThree(p_ - kFrameWidth);
            right_ = OwnThree(p_ + 1);
        }
        const bool extend = ChooseGroup();
        if (extend && level_ >= 5)
            Extend();
        // Runs last because merges in the two steps before it can still change g_, and this point
        // is not yet numbered while they run.
        Assign();
    }

private:
    int p_;
    PointRole role_;
    int level_;
    bool left_ = false, up_ = false, right_ = false;
    int g_ = 0;

    bool OwnThree(int q) const { return eng.board[q] == 0 && OwnInfluence(q, role_.colour) == 3; }
    bool OwnThreeOrMore(int q) const {
        return eng.board[q] == 0 && OwnInfluence(q, role_.colour) >= 3;
    }
    int ColourGroupAt(int q) const {
        // Answers 0 for a group of the other colour or no group, which MergeWithCurrent ignores,
        // so callers can pass the result on untested.
        const int g = eng.groupNumber[q];
        return IsGroupOfColour(g, role_.colour) ? g : 0;
    }
    bool HasStone(int q) const { return StoneChain(q) != 0; }
    // A diagonal group counts when that point or p holds a stone.
    int QualifiedDiagonal(int q) const {
        const int g = ColourGroupAt(q);
        return g != 0 && (HasStone(q) || HasStone(p_)) ? g : 0;
    }

    // Merges h and the current group on the points already numbered; the lower
    // number survives and becomes the current group.
    void MergeWithCurrent(int h) {
        if (h == 0 || h == g_)
            return;
        // With current group 5 and h 3, group 5 is merged into 3 and g_ becomes 3. Later steps
        // must therefore use g_ and not a number read earlier.
        const int kept = std::min(g_, h), merged = std::max(g_, h);
        MergeGroupInto(kept, merged, p_);
        g_ = kept;
    }

    void NewGroup() {
        g_ = NewGroupNumber(role_.colour);
        // The count is a highest number, not a tally, so it does not move when the new number lies
        // below it.
        GroupCount() = std::max<uint8_t>(GroupCount(), static_cast<uint8_t>(g_));
    }

    // Answers whether the extension runs.
    bool ChooseGroup() {
        const int upGroup = ColourGroupAt(p_ - kFrameWidth);
        const int leftGroup = ColourGroupAt(p_ - 1);
        if (upGroup != 0) {
            g_ = upGroup;
            const int leftRaw = eng.groupNumber[p_ - 1];
            // No extension when the left point is in the same group, on the border or in a group
            // of the other colour. Otherwise a differing left group of this colour is merged and
            // the extension may run.
            if (leftGroup == upGroup || eng.board[p_ - 1] == kBorder ||
                (IsGroup(leftRaw) && leftGroup == 0))
                return false;
            MergeWithCurrent(leftGroup);
            return true;
        }
        if (leftGroup != 0) {
            g_ = leftGroup;
            if (level_ < 5)
                return false;
            // Up and right are both gaps of influence 3 here, so the up-right group is reached
            // across them, provided that point or this one holds a stone.
            if (up_ && right_) {
                const int upRight = p_ - kFrameWidth + 1;
                const int e = ColourGroupAt(upRight);
                if (e != 0 && (HasStone(upRight) || HasStone(p_)))
                    MergeWithCurrent(e);
            }
            return true;
        }
        // Neither direct neighbour has a group of this colour, so only diagonals across the gaps
        // remain. The up-left group is preferred, and an up-right one is merged with it when right
        // is a gap too.
        if (left_ && up_) {
            const int d = QualifiedDiagonal(p_ - kFrameWidth - 1);
            const int e = right_ ? QualifiedDiagonal(p_ - kFrameWidth + 1) : 0;
            if (d != 0) {
                g_ = d;
                MergeWithCurrent(e);
            } else if (e != 0) {
                g_ = e;
            } else {
                NewGroup();
            }
            return true;
        }
        NewGroup();
        return true;
    }

    bool EmptyWithoutArea(int q) const { return eng.board[q] == 0 && eng.workingArea[q] == 0; }

    // Answers true only when a merge took place, which Extend uses to decide on its follow-up
    // merges. Two empty points never link, nor does an empty one whose working area is 0.
    bool LinkTo(int q) {
        if (eng.board[p_] == 0 && eng.board[q] == 0)
            return false;
        if (EmptyWithoutArea(p_) || EmptyWithoutArea(q))
            return false;
        const int h = ColourGroupAt(q);
        if (h == 0 || h == g_)
            return false;
        MergeWithCurrent(h);
        return true;
    }

    // Looks past a neighbouring gap of influence 3 to the group beyond it, provided a diagonal
    // point beside the gap has influence of at least 3. The literal offsets fit a frame 20 wide:
    // -21 is up-left, -40 two up, -22 two left and one up. They would have to change along with
    // the frame width.
    void Extend() {
        const bool downLeft = left_ && OwnThreeOrMore(p_ + kFrameWidth - 1);
        const bool upLeft = (left_ || up_) && OwnThreeOrMore(p_ - kFrameWidth - 1);
        const bool upRight = (up_ || right_) && OwnThreeOrMore(p_ - kFrameWidth + 1);
        if (left_ && (downLeft || upLeft)) {
            if (LinkTo(p_ - 2)) {
                MergeWithCurrent(ColourGroupAt(p_ - 21));
                MergeWithCurrent(ColourGroupAt(p_ + 19));
            }
            if (upLeft)
                LinkTo(p_ - 22);
        }
        if (up_ && (upLeft || upRight)) {
            if (LinkTo(p_ - 40)) {
                MergeWithCurrent(ColourGroupAt(p_ - 21));
                MergeWithCurrent(ColourGroupAt(p_ - 19));
            }
            if (upLeft)
                LinkTo(p_ - 41);
            if (upRight)
                LinkTo(p_ - 39);
        }
        if (right_ && upRight)
            LinkTo(p_ - 18);
    }

    void Assign() {
        eng.groupNumber[p_] = static_cast<uint8_t>(g_);
        // Looking up and left is enough: a neighbour to the right or below records the contact
        // when its own turn comes.
        TouchGroups(g_, eng.groupNumber[p_ - kFrameWidth]);
        TouchGroups(g_, eng.groupNumber[p_ - 1]);
        const int code = OwnAreaCode();
        // An owned point with a code of 6 or more adds two to the area, one here and one below; a
        // lower code goes to the stake instead.
        if (code >= 6)
            GroupArea(g_) = static_cast<uint8_t>(GroupArea(g_) + 1);
        else
            AddStake(g_, code);
        // Just a mark that the number is in use, which CleanUpGroups tests. The real stone count
        // is written by SetSizeValues.
        GroupStones(g_) = 1;
        if (role_.kind == PointKind::LiveStone) {
            GroupSize(g_) = static_cast<uint8_t>(GroupSize(g_) + 1);
            if ((eng.areaMark[p_] & 0x03) == 0)
                GroupArea(g_) = static_cast<uint8_t>(GroupArea(g_) + 1);
        } else {
            GroupArea(g_) = static_cast<uint8_t>(GroupArea(g_) + 1);
            AddSaturated(GroupEyeWeight(g_), EyeWeightOf(role_.weight), 255);
        }
    }

    int OwnAreaCode() const {
        const int code = eng.workingArea[p_];
        // The working area is positive for colour 1, so the sign is turned for colour 2 and a high
        // code means own area for either.
        return role_.colour == 1 ? code : -code;
    }
};

void ShapeAfterBoard(ValueMap& map) {
    // Smaller boards lie centred in the 19-line frame: size code 4 gives low 6 and high 14, which
    // is nine lines. Points outside get kBorder.
    const int low = 1 + (9 - eng.header.sizeCode), high = 19 - (9 - eng.header.sizeCode);
    for (int p = 1; p <= kWholeBoard; ++p) {
        const int x = PointX(p), y = PointY(p);
        map[p] = x >= low && x <= high && y >= low && y <= high ? 0 : kBorder;
    }
}

void GiveOneLibertyChainsGroups() {
    for (int chain = eng.chains.stones[0]; chain >= 1; --chain) {
        // The range test must come first, since it guards the table lookups and the narrowing to
        // uint8_t.
        if (chain >= kChainCount || !IsOneLibertyLoner(static_cast<uint8_t>(chain)))
            continue;
        const uint8_t g = NewGroupNumber(ChainColour(static_cast<uint8_t>(chain)));
        GroupSize(g) = eng.chains.stones[chain];
        GroupStones(g) = eng.chains.stones[chain];
        GroupCount() = std::max(GroupCount(), g);
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.board[p] == chain)
                eng.groupNumber[p] = g;
        // The work list is shared, so it is emptied for each chain. The chain's points were
        // numbered just above, which lets the test against g leave them out.
        eng.groupWorkCount = 0;
        for (int p = kLastPoint; p >= 1; --p) {
            if (eng.board[p] != chain)
                continue;
            for (int offset : kNeighbourOffset) {
                const int h = eng.groupNumber[p + offset];
                if (h != g)
                    AddToWorkList(h);
            }
        }
        for (int i = 0; i < eng.groupWorkCount; ++i)
            TouchGroups(eng.groupWork[i], g);
    }
}

// GroupSize is not cleared here; CleanUpGroups calls this only for groups whose size is already 0.
void DeleteGroup(int g) {
    GroupArea(g) = 0;
    GroupStake(g) = 0;
    GroupStones(g) = 0;
    GroupEyeWeight(g) = 0;
    for (int p = 1; p <= kLastPoint; ++p)
        if (eng.groupNumber[p] == g)
            eng.groupNumber[p] = 0;
    std::fill(std::begin(eng.groups.adjacency[g]), std::end(eng.groups.adjacency[g]), 0);
    // Removes g from the rows of the other groups as well, or they would still list it as
    // adjacent. For g = 11 this is byte 1, bit 3.
    for (auto& row : eng.groups.adjacency)
        row[g / 8] &= static_cast<uint8_t>(~(1 << (g % 8)));
}

// The first group with live stones of g's colour on a point next to g, scanning down.
int PartnerOf(int g) {
    for (int p = kLastPoint; p >= 1; --p) {
        const int a = eng.groupNumber[p];
        if (IsGroupOfColour(a, GroupColour(g)) && a != g && GroupSize(a) != 0 && TouchesGroup(p, g))
            return a;
    }
    return 0;
}

// Keeps groups with live stones, joins the others to a touching partner or drops
// them; false when no group is left.
bool CleanUpGroups() {
    // Going down lets empty groups at the top lower the count: with five groups and 4 and 5 empty
    // it ends at 3. An empty group below a live one leaves a gap in the numbers.
    for (int g = GroupCount(); g >= 1; --g) {
        if (GroupSize(g) != 0)
            continue;
        if (g == GroupCount()) {
            --GroupCount();
            // The last group goes too, so no point keeps a number of an unused group.
            if (GroupCount() == 0) {
                DeleteGroup(g);
                return false;
            }
        }
        if (GroupStones(g) == 0)
            continue;
        // The scan is finished, so a merge covers the whole board here, unlike the merges in
        // PointStep, which stop at the current point.
        const int partner = PartnerOf(g);
        if (partner != 0)
            MergeGroupInto(std::min(g, partner), std::max(g, partner), kWholeBoard);
        else
            DeleteGroup(g);
    }
    return GroupCount() != 0;
}

void SetFocusGroup() {
    const uint8_t colour = eng.lastPlayResult;
    if (colour != 1 && colour != 2)
        return;
    // The remainder keeps the index within the board. If the group there has another colour,
    // focusGroup keeps its earlier value.
    const int g = eng.groupNumber[eng.generatorChosenPoint % kWholeBoard];
    if (IsGroupOfColour(g, colour))
        eng.focusGroup = static_cast<uint8_t>(g);
}

void EvaluateEmptyPoints(int level) {
    if (level >= 5) {
        // Points of class 2 or lower are handled in a complete pass before those of class 3 and 4,
        // so the two loops cannot be merged without changing the order of the calls.
        for (int p = kLastPoint; p >= 1; --p)
            if (eng.board[p] == 0 && eng.pointClass[p] <= 2)
                CallSlot(259, p);
        for (int p = kLastPoint; p >= 1; --p) {
            if (eng.board[p] == 0 && (eng.pointClass[p] == 3 || eng.pointClass[p] == 4))
                CallSlot(259, p);
            eng.emptyPoint[p] = 0;
        }
        SetFocusGroup();
        for (int p = kLastPoint; p >= 1; --p)
            if (eng.board[p] == 0)
                TallyAroundPoint(p);
        return;
    }
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != 0 || eng.groupNumber[p] != 0)
            continue;
        // The join comes first so that slot 244, RelateGroupsAtPoint, works on the groups as the
        // join leaves them.
        JoinSolidConnection(p);
        CallSlot(244, p);
    }
    SetFocusGroup();
    if (level == 1)
        return;
    for (int p = kLastPoint; p >= 1; --p)
        if (eng.board[p] == 0)
            WeighAdjacentGroups(p);
}

void SetSizeValues() {
    // GroupSize holds the live stones on entry and the size value afterwards, so a second run on
    // the same tables would take the value for a stone count.
    for (int g = 1; g <= std::min<int>(GroupCount(), kGroupLimit - 1); ++g) {
        const int stones = GroupSize(g);
        if (stones == 0) {
            GroupDanger(g) = 0;
            GroupStake(g) = 0;
            continue;
        }
        GroupStones(g) = static_cast<uint8_t>(stones);
        // With 4 stones, area 7, stake 5 and outside weight 9, the area becomes 8, half and rest
        // are 4 each, rest drops by 2, and the size is 4 + 4 + 2 = 10. Outside weight never
        // reduces the first half.
        const int area = GroupArea(g) + (GroupStake(g) > 3 ? 1 : 0);
        const int half = area / 2;
        int rest = area - half;
        const int outside = GroupOutsideWeight(g);
        if (outside > 5)
            rest = std::max(rest - (outside - 5) / 2, 0);
        GroupSize(g) = static_cast<uint8_t>(std::min(stones + half + rest, 255));
    }
}

bool NoGroupExit(const PreservedState& preserved) {
    // Restoring comes first, so the test of lastPlayResult below sees the value from before the
    // build.
    preserved.Restore();
    ShapeAfterBoard(eng.savedShapePointMap);
    ShapeAfterBoard(eng.groupRegion);
    if (eng.lastPlayResult == 0)
        CallSlot(252);
    return false;
}

void ClearGroupData() {
    eng.groupWorkCount = 0;
    std::fill(std::begin(eng.groupWork), std::end(eng.groupWork), 0);
    eng.groups = GroupTables{};
    eng.groupLinkCount = 0;
    std::fill(std::begin(eng.groupLinks), std::end(eng.groupLinks), GroupLink{});
    std::fill(std::begin(eng.chainGroup), std::end(eng.chainGroup), 0);
    for (int p = 0; p < kWholeBoard; ++p)
        eng.emptyPoint[p] = 0xFF;
    // Inside the board the numbers start at 0, and outside they are kBorder, which the steps that
    // look at neighbours rely on.
    ShapeAfterBoard(eng.groupNumber);
}

bool BuildAllGroups() {
    const PreservedState preserved = PreservedState::Take();
    ClearGroupData();
    const int level = eng.header.level;
    for (int p = 1; p <= kLastPoint; ++p) {
        const PointRole role = ClassifyPoint(p, level);
        if (role.kind != PointKind::Skip)
            PointStep(p, role, level).Run();
    }
    // Must follow the scan, which left these chains out, and precede the clean-up, since a loner's
    // group alone is enough to keep the build from ending without groups.
    GiveOneLibertyChainsGroups();
    if (!CleanUpGroups())
        return NoGroupExit(preserved);
    EvaluateEmptyPoints(level);
    SetSizeValues();
    // Both slots run before the state is restored, so changes they make to the preserved fields do
    // not outlast the build.
    CallSlot(152);
    CallSlot(253);
    preserved.Restore();
    return true;
}

} // namespace

EngineResult BuildGroups(EngineArgs) {
    return Accepted(BuildAllGroups() ? 1 : 0);
}

void RegisterEngineModule20() {
    // The slots get a placeholder first, so one dropped from the entry list would still hold
    // PendingRoutine.
    for (int slot = 240; slot <= 246; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    static constexpr SlotEntry kEntries[] = {
        {240, BuildGroups},  {241, RateGroups}, {242, MergeGroupsIfSameColour},
        {243, MergeGroups},  {244, RelateGroupsAtPoint},
        {245, RelateGroups}, {246, MergeGroupsOfColour},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
