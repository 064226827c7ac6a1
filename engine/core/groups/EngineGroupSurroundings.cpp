// Module 20: how the empty points around the numbered groups weigh them: the
// tally of groups within reach of a point, the solid connection between two
// stones, and the adjacency weight of the lower levels.
#include "groups/EngineGroups.h"

#include "area/EngineArea.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// ---- Tally step ---------------------------------------------------------------

constexpr int kTallyCapacity = 20;
// Per colour, an eighth group at the same closeness is left out of the sharing, and the share is
// then divided by seven.
constexpr int kNearestCapacity = 7;
constexpr int kFirstDiagonalCell = 4;

// Closeness of each ring of the neighbour offset table.
constexpr int RingCloseness(int cell) {
    // The result falls from 6 for the first four cells to 1 from cell 36 on. Cells 4 to 7, the
    // diagonals, give 5, and both Count and EyeContribution treat 5 and 6 as special cases.
    return cell < 4 ? 6 : cell < 8 ? 5 : cell < 12 ? 4 : cell < 20 ? 3 : cell < 36 ? 2 : 1;
}

// Looking past a diagonal stone: when p+a and p+b are empty, cell c1 opens again,
// and cell c2 too when the point of c1 is empty.
struct LookThrough {
    // a and b are board offsets from p, while c1 and c2 are cell numbers in the reach table.
    int8_t a, b;
    uint8_t c1, c2;
};
// The row is the diagonal's cell number less 4. Each c1 and c2 is 8 or more, so a cell opened from
// a diagonal still lies ahead in the loop of Run and is visited with its new value.
constexpr LookThrough kLookThrough[4][2] = {
    {{-1, -21, 8, 12}, {20, 21, 11, 19}},
    {{-20, -19, 9, 14}, {-1, 19, 8, 13}},
    {{1, 21, 10, 16}, {-20, -21, 9, 15}},
    {{20, 19, 11, 18}, {1, -19, 10, 17}},
};

// A shape around p in which a diagonal stone links to a stone further out.
struct ShapeLink {
    // The inner and outer words loaded for p must equal the values under their masks. `further` is
    // the board offset from p of the stone that is then counted, with the given closeness instead
    // of that of its ring.
    uint32_t innerMask, innerValue;
    uint32_t outerMask, outerValue;
    int8_t further;
    uint8_t closeness;
};
constexpr ShapeLink kShapeLinks[4][4] = {
    {{0x30fff, 0x10200, 0x30, 0, -2, 4},
     {0xc0c3ff, 0x400200, 0xc000, 0, 40, 4},
     {0x30fff, 0x200, 0x3c, 4, 18, 3},
     {0xc0c3ff, 0x200, 0xc003, 1, 39, 3}},
    {{0x30fff, 0x10800, 0x3c, 0, -2, 4},
     {0xc3cff, 0x40800, 0x3c0, 0, -40, 4},
     {0x30fff, 0x800, 0x3c, 0x10, -22, 3},
     {0xc3cff, 0x800, 0x3c0, 0x40, -41, 3}},
    {{0x30f0ff, 0x102000, 0x3c00, 0, 2, 4},
     {0xc3cff, 0x42000, 0x3c0, 0, -40, 4},
     {0x30f0ff, 0x2000, 0x3c00, 0x400, -18, 3},
     {0xc3cff, 0x2000, 0x3c0, 0x100, -39, 3}},
    {{0x30f0ff, 0x108000, 0x3c00, 0, 2, 4},
     {0xc0c3ff, 0x408000, 0xc003, 0, 40, 4},
     {0x30f0ff, 0x8000, 0x3c00, 0x1000, 22, 3},
     {0xc0c3ff, 0x8000, 0xc003, 0x4000, 41, 3}},
};

// One group's totals around p. closeness keeps the best single value, while ownWeight and eyeSum
// add up over its counted stones.
struct TallyEntry {
    uint8_t group = 0;
    int closeness = 0;
    uint8_t ownWeight = 0;
    int8_t eyeSum = 0;
};

// The groups of one colour whose first counted stone has the same closeness as the colour's very
// first one. ShareArea divides the point among them.
struct NearestGroups {
    uint8_t groups[kNearestCapacity] = {};
    int count = 0;
    int closeness = 0;
};

// Holds the tally of a single point. Run does not clear the totals, so each point needs a new
// object.
class PointTally {
public:
    explicit PointTally(int p)
        : p_(p), influence_(std::abs(eng.influence[p])), class_(eng.pointClass[p]) {}

    void Run() {
        CallSlot(73, p_);
        // The loop works on a copy because LookPast clears marks in the table while the cells are
        // being visited.
        std::copy(eng.borderCells, eng.borderCells + kRelativeCodes, eng.reachTable);
        for (int k = 0; k < kRelativeCodes; ++k)
            VisitCell(k);
        // This has to wait until all cells are counted, since a group's weight depends on the
        // totals of the other groups.
        if (count_ > 0)
            WeighOutside();
        // Only a point that belongs to no group is shared out.
        if (eng.groupNumber[p_] == 0)
            ShareArea();
    }

private:
    int p_;
    int influence_; // its magnitude at p
    int class_;
    TallyEntry entries_[kTallyCapacity];
    int count_ = 0;
    NearestGroups nearest_[2];
    bool codesLoaded_ = false;
    uint32_t inner_[2] = {}, outer_[2] = {}; // as stored, then with the colours exchanged

    // The group of a stone of its own colour at q, or 0.
    static int CountedGroup(int q) {
        // A stone that lies in a group of the other colour gives 0, so it neither adds to a tally
        // nor casts a shadow from an open cell.
        const uint8_t chain = StoneChain(q);
        const int g = eng.groupNumber[q];
        return chain != 0 && IsGroup(g) && ChainColour(chain) == GroupColour(g) ? g : 0;
    }

    void VisitCell(int k) {
        const uint8_t reach = eng.reachTable[k];
        // The top bit takes a cell out altogether. Other nonzero values mean shadowed: the stone
        // there is not counted, but it can still shadow cells behind it.
        if (static_cast<int8_t>(reach) < 0)
            return;
        const int q = p_ + kRelativeOffset[static_cast<std::size_t>(k)];
        if (StoneChain(q) == 0)
            return;
        const int g = reach == 0 ? CountedGroup(q) : 0;
        if (g != 0)
            Count(q, g, RingCloseness(k));
        if ((g != 0 || reach != 0) && k < 36)
            ShadowBehind(k);  // what slot 239 does, without the dispatch per cell
        const bool diagonal = k >= kFirstDiagonalCell && k < kFirstDiagonalCell + 4;
        // A diagonal stone on a point without influence neither opens cells behind it nor takes
        // part in a shape.
        if (!diagonal || eng.influence[q] == 0)
            return;
        LookPast(k - kFirstDiagonalCell);
        if (g != 0)
            TestShapeLinks(k - kFirstDiagonalCell);
    }

    void LookPast(int diagonal) {
        for (const LookThrough& look : kLookThrough[diagonal]) {
            if (eng.board[p_ + look.a] != 0 || eng.board[p_ + look.b] != 0)
                continue;
            // Clears the shadow marks but keeps the top bit, so a cell that is out stays out: 0x03
            // becomes 0, 0x83 becomes 0x80.
            eng.reachTable[look.c1] &= 0x80;
            if (eng.board[p_ + kRelativeOffset[look.c1]] == 0)
                eng.reachTable[look.c2] &= 0x80;
        }
    }

    void LoadCodes() {
        if (codesLoaded_)
            return;
        // Set before the slot is called, so a refusal is not tried again for the next diagonal.
        // The words then stay 0 and no shape matches, because every innerValue is nonzero.
        codesLoaded_ = true;
        if (CallSlot(124, p_).refused)
            return;
        for (int swapped = 0; swapped < 2; ++swapped) {
            if (swapped)
                CallSlot(127);
            inner_[swapped] = eng.loadedCode.inner;
            outer_[swapped] = eng.loadedCode.outer;
        }
        // The second exchange puts the loaded code back into its stored colours.
        CallSlot(127);
    }

    // Tries the four shapes of the diagonal in both colour arrangements. The search does not stop
    // at a match, so several shapes can each add a count.
    void TestShapeLinks(int diagonal) {
        LoadCodes();
        for (int swapped = 0; swapped < 2; ++swapped) {
            for (const ShapeLink& shape : kShapeLinks[diagonal]) {
                if ((inner_[swapped] & shape.innerMask) != shape.innerValue ||
                    (outer_[swapped] & shape.outerMask) != shape.outerValue)
                    continue;
                const int q = p_ + shape.further;
                const int g = CountedGroup(q);
                if (g != 0)
                    Count(q, g, shape.closeness);
            }
        }
    }

    // What a stone at closeness d offers its group: 1, 2, 6 and 8 for d from 1 to 4, then 6 for a
    // diagonal at a class 2 point only, and 0 for a direct neighbour. A chain short of four
    // liberties on influence of 3 or more loses 1, so d = 4 gives 7. The result can be -1, which
    // the maximum in Count discards.
    int ClosenessValue(int q, int d, int m) const {
        if (influence_ >= 4)
            return 0;
        int value = d <= 2 ? d : d <= 4 ? 2 * d : d == 5 ? (class_ == 2 ? 6 : 0) : 0;
        if (d <= 5 && eng.chains.liberties[StoneChain(q)] < 4 && m >= 3)
            --value;
        return value;
    }

    // A direct neighbour costs 20 while the influence at p is below 4. Otherwise the step grows
    // with d and is scaled by eye weights up to 8: d = 3 with eye weight 4 gives 4 * 2 / 8 = 1.
    int EyeContribution(int d, int eyeWeight) const {
        if (d == 6 && influence_ < 4)
            return -20;
        const int k = d == 5 ? 1 : d - 1;
        return eyeWeight > 8 ? k : eyeWeight * k / 8;
    }

    TallyEntry* EntryOf(int g, bool& created) {
        created = false;
        for (int i = 0; i < count_; ++i)
            if (entries_[i].group == g)
                return &entries_[i];
        // Checked after the search, so groups already listed go on collecting when the table is
        // full. Only a further new group gets null, and Count then ignores its stone.
        if (count_ == kTallyCapacity)
            return nullptr;
        created = true;
        entries_[count_] = TallyEntry{static_cast<uint8_t>(g)};
        return &entries_[count_++];
    }

    // Adds one stone at q to its group's totals, and lists the group among its colour's nearest if
    // it was new.
    void Count(int q, int g, int d) {
        bool created = false;
        TallyEntry* entry = EntryOf(g, created);
        if (entry == nullptr)
            return;
        const int m = std::abs(eng.influence[q]);
        NearestGroups& nearest = nearest_[GroupColour(g) - 1];
        // Reads the nearest closeness before this stone can set it. The colour's first stone is
        // therefore still valued when it is a diagonal; after it, no more closeness is gathered
        // for that colour.
        if (nearest.closeness < 5)
            entry->closeness = std::max(entry->closeness, ClosenessValue(q, d, m));
        // Each unit of influence on the stone's point halves its weight: a direct neighbour gives
        // 9 at influence 0, 4 at 1 and nothing from 4 on.
        const int own = (d == 6 ? 9 : d) >> std::min(m, 8);
        entry->ownWeight = static_cast<uint8_t>(std::min(entry->ownWeight + own, 255));
        entry->eyeSum = static_cast<int8_t>(entry->eyeSum + EyeContribution(d, GroupEyeWeight(g)));
        // Only a group's first stone can list it, which keeps a group from getting two shares.
        if (!created)
            return;
        if (nearest.count == 0) {
            nearest.closeness = d;
            nearest.groups[nearest.count++] = static_cast<uint8_t>(g);
        } else if (d == nearest.closeness && nearest.count < kNearestCapacity) {
            nearest.groups[nearest.count++] = static_cast<uint8_t>(g);
        }
    }

    // Gives each group half of what its closeness keeps after deductions. At influence 2 and class
    // 3 the point value is 2 * (4 + 1 - 3) = 4; closeness 8 with opposing weight 3 and a friendly
    // eye sum of 1 leaves 8 - (3 + 4 - 1) / 2 = 5, so 2 is added.
    void WeighOutside() {
        const int f = influence_ == 0 ? 0 : influence_ == 1 ? 2 : std::min(influence_, 6) / 2;
        const int pointValue = 2 * (4 + f - class_);
        if (class_ < 2)
            return;
        for (int i = 0; i < count_; ++i) {
            const TallyEntry& e = entries_[i];
            if (e.closeness == 0)
                continue;
            int others = 0;
            int8_t friends = 0;
            bool negative = false;
            for (int j = 0; j < count_; ++j) {
                if (j == i)
                    continue;
                if (!SameColourGroups(entries_[j].group, e.group)) {
                    others += entries_[j].ownWeight;
                    continue;
                }
                friends = static_cast<int8_t>(friends + entries_[j].eyeSum);
                // Stays set once the running sum has dipped below zero, even if later friends lift
                // it again, and the group then gets nothing.
                negative = negative || friends < 0;
            }
            const int v =
                negative ? 0 : std::max(e.closeness - ((others + pointValue - friends) >> 1), 0);
            AddSaturated(GroupOutsideWeight(e.group), v / 2, 127);
        }
    }

    static int RoundedShare(int amount, int n) {
        if (n <= 1)
            return amount;
        // Rounds halves away from zero on the magnitude, so both signs behave alike: 7 between two
        // groups gives 4, and -7 gives -4.
        const int magnitude = (2 * std::abs(amount) + n) / (2 * n);
        return amount < 0 ? -magnitude : magnitude;
    }

    // Splits the point in sixths, with 6 as the even share. An area code of 3 gives colour 1 nine
    // sixths and colour 2 three, each divided among that colour's nearest groups. A colour without
    // groups is passed over.
    void ShareArea() {
        const int code = eng.workingArea[p_];
        for (int colour = 1; colour <= 2; ++colour) {
            const NearestGroups& own = nearest_[colour - 1];
            const NearestGroups& other = nearest_[2 - colour];
            if (own.count == 0 || !(class_ <= 2 || own.closeness >= 3 || other.closeness >= 5))
                continue;
            const int share = RoundedShare((colour == 1 ? code : -code) + 6, own.count);
            for (int i = 0; i < own.count; ++i)
                AddStake(own.groups[i], share);
        }
    }
};

// ---- Solid connection ---------------------------------------------------------

struct SolidShape {
    uint8_t emptyMask;        // the two neighbours across the line must be empty
    uint8_t stonesMask;       // the two neighbours along the line
    uint8_t stones;           // both of one colour
    uint8_t refuseA, refuseB; // diagonal cells whose stones on both sides refuse
    int8_t first, second;     // the two stone neighbours
};
// One row per colour for each of the two directions. The masks exclude one another, so at most one
// row fits a point and the loop in JoinSolidConnection can return after the first fit.
constexpr SolidShape kSolidShapes[] = {
    {0xCC, 0x33, 0x11, 0x28, 0x82, -1, 1},
    {0xCC, 0x33, 0x22, 0x14, 0x41, -1, 1},
    {0x33, 0xCC, 0x44, 0x0A, 0xA0, -kFrameWidth, kFrameWidth},
    {0x33, 0xCC, 0x88, 0x05, 0x50, -kFrameWidth, kFrameWidth},
};

} // namespace

void TallyAroundPoint(int p) {
    PointTally(p).Run();
}

// Merges the groups of two like stones on opposite sides of p when the points across are empty.
// Both chains need at least three liberties, and refusing stones on both sides of the line prevent
// the merge.
void JoinSolidConnection(int p) {
    if (eng.pointClass[p] < 2)
        return;
    const EngineResult entry = CallSlot(43, p);
    // The value is used as an index into the code table, so it is checked against both ends first.
    if (entry.refused || entry.value < 0 || entry.value >= kCodeEntries)
        return;
    const uint8_t neighbours = eng.codes[static_cast<std::size_t>(entry.value)][0];
    const uint8_t diagonals = eng.codes[static_cast<std::size_t>(entry.value)][1];
    for (const SolidShape& shape : kSolidShapes) {
        if ((neighbours & shape.emptyMask) != 0 || (neighbours & shape.stonesMask) != shape.stones)
            continue;
        const int a = p + shape.first, b = p + shape.second;
        if (eng.chains.liberties[StoneChain(a)] <= 2 || eng.chains.liberties[StoneChain(b)] <= 2)
            return;
        if ((diagonals & shape.refuseA) != 0 && (diagonals & shape.refuseB) != 0)
            return;
        const int g = eng.groupNumber[a], h = eng.groupNumber[b];
        if (IsGroup(g) && IsGroup(h) && g != h && SameColourGroups(g, h))
            MergeAndRenumber(g, h);
        return;
    }
}

namespace {

// Bits gathered from the live stones around a point. 1 and 2 rule out weight for even and odd
// groups, 4 and 8 record a colour 1 or colour 2 stone without influence, and the upper four record
// which colours were met.
struct AdjacencyNote {
    uint8_t bits = 0;

    void AddLiveStone(uint8_t colour, bool noInfluence) {
        const bool odd = colour == 1;
        const uint8_t seen = odd ? 0x20 : 0x10, first = odd ? 0x80 : 0x40;
        const uint8_t calm = odd ? 4 : 8, calmAgain = odd ? 1 : 2;
        bits |= seen;
        // A second live stone of one colour makes the point contested for both colours and drops
        // the other bits. Later stones cannot undo this, since bits 1 and 2 are never cleared.
        if (bits & first) {
            bits = 3;
            return;
        }
        bits |= first;
        if (noInfluence)
            bits |= (bits & calm) ? calmAgain : calm;
    }
};

} // namespace

void WeighAdjacentGroups(int p) {
    const int g0 = eng.groupNumber[p];
    AdjacencyNote note;
    // A point that already belongs to a group starts out contested for groups of that same colour.
    note.bits = g0 == 0 ? 0 : (g0 & 1) ? 2 : 1;
    eng.groupWorkCount = 0;

    // Each diagonal with the two orthogonal points between it and p.
    constexpr int kDiagonal[4][3] = {{19, -1, kFrameWidth},
                                     {-21, -1, -kFrameWidth},
                                     {-19, 1, -kFrameWidth},
                                     {21, 1, kFrameWidth}};
    // Lists the group of q even when q is empty or holds a stone of the other colour, but only a
    // stone of the group's own colour changes the note.
    auto visit = [&note](int q) {
        const int g = eng.groupNumber[q];
        if (!IsGroup(g))
            return;
        AddToWorkList(g);
        const uint8_t chain = StoneChain(q);
        if (chain != 0 && ChainColour(chain) == GroupColour(g))
            note.AddLiveStone(GroupColour(g), eng.influence[q] == 0);
    };
    for (int offset : kNeighbourOffset)
        visit(p + offset);
    for (const auto& diagonal : kDiagonal)
        if (eng.board[p + diagonal[1]] == 0 || eng.board[p + diagonal[2]] == 0)
            visit(p + diagonal[0]);

    // The weighing starts only now because each case below depends on the note of all eight
    // points.
    const int pointClass = eng.pointClass[p];
    bool served[2] = {false, false};
    for (int i = 0; i < eng.groupWorkCount; ++i) {
        const int g = eng.groupWork[i];
        if (GroupSize(g) == 0)
            continue;
        const bool odd = (g & 1) != 0;
        // contested and calm are the bits that count against this group, calm being set by a stone
        // of the other colour. seen is the bit of its own colour.
        const uint8_t contested = odd ? 2 : 1, calm = odd ? 8 : 4, seen = odd ? 0x20 : 0x10;
        bool weighted = true;
        int weight = 0, bonus = 2;
        if (note.bits & contested) {
            weighted = false;
            bonus = 1;
        } else if (note.bits & calm) {
            weighted = pointClass >= 3;
            weight = 1;
            bonus = 1;
        } else if (pointClass == 4) {
            weight = 3;
        } else {
            weight = (note.bits & seen) ? 2 : 3;
            weighted = pointClass >= 2;
            // At class 2 the weight is 1, or 0 when a live stone of the group's colour was met. A
            // weight of 0 still marks the colour as served.
            if (pointClass == 2)
                weight -= 2;
        }
        if (weighted) {
            AddSaturated(GroupOutsideWeight(g), weight, 127);
            served[GroupColour(g) - 1] = true;
        }
        // Only a point without a group adds to the size: 2 normally, 1 when contested or calm.
        if (g0 == 0)
            AddSaturated(GroupSize(g), bonus, 255);
    }
    if (served[0] && served[1] && eng.lastPlayResult == 0)
        eng.pointFlags[p] |= 0x10;
}

} // namespace engine
