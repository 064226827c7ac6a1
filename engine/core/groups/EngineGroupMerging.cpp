// Module 20: merging groups, relating them at a point, and the group link list.
#include "board/EngineFixedList.h"
#include "groups/EngineGroups.h"

#include <algorithm>

namespace engine {

namespace {

// Group g sits at bit g % 8 of byte g / 8, the layout WalkRow reads: group 13 is bit 5 of byte 1.
bool HasBit(int row, int g) {
    return (eng.groups.adjacency[row][g / 8] >> (g % 8)) & 1;
}
void SetBit(int row, int g) {
    eng.groups.adjacency[row][g / 8] |= static_cast<uint8_t>(1 << (g % 8));
}
void ClearBit(int row, int g) {
    eng.groups.adjacency[row][g / 8] &= static_cast<uint8_t>(~(1 << (g % 8)));
}

// Moves both directions of the relation: first the row of the merged group, then its bit in the
// other rows up to the group count. If the two were adjacent, this leaves kept marked as its own
// neighbour, which the last line clears.
void MoveAdjacency(int kept, int merged) {
    uint8_t(&rows)[kGroupLimit][kGroupLimit / 8] = eng.groups.adjacency;
    for (int i = 0; i < kGroupLimit / 8; ++i) {
        rows[kept][i] |= rows[merged][i];
        rows[merged][i] = 0;
    }
    const int last = std::min<int>(GroupCount(), kGroupLimit - 1);
    for (int row = 0; row <= last; ++row) {
        if (!HasBit(row, merged))
            continue;
        ClearBit(row, merged);
        SetBit(row, kept);
    }
    ClearBit(kept, kept);
}

// Closes the gap without reordering, so index 0 remains the oldest link.
void DropLink(int index) {
    for (int i = index; i + 1 < eng.groupLinkCount; ++i)
        eng.groupLinks[i] = eng.groupLinks[i + 1];
    --eng.groupLinkCount;
}

bool SamePair(const GroupLink& a, const GroupLink& b) {
    return a.low == b.low && a.high == b.high;
}

// The default of two zeros means no pair. Both being equal is enough to stop the loop in
// MergeAndRenumber.
struct GroupPair {
    uint8_t low = 0;
    uint8_t high = 0;
};

// Renames `merged` to `kept` in the link list and tidies it; answers a pair that the
// list now holds at two different points, which connects that pair as well.
GroupPair RenumberLinks(int kept, int merged) {
    // Renaming can reverse a pair, and SamePair compares field by field, so low must be put first
    // again: with 7 merged into 1, the link 3-7 becomes 1-3.
    for (int i = 0; i < eng.groupLinkCount; ++i) {
        GroupLink& link = eng.groupLinks[i];
        if (link.low == merged)
            link.low = static_cast<uint8_t>(kept);
        if (link.high == merged)
            link.high = static_cast<uint8_t>(kept);
        if (link.low > link.high)
            std::swap(link.low, link.high);
    }
    // Links between the two merged groups now join a group to itself and go. Walking downwards
    // means DropLink shifts only entries already checked.
    for (int i = eng.groupLinkCount - 1; i >= 0; --i)
        if (eng.groupLinks[i].low == eng.groupLinks[i].high)
            DropLink(i);
    GroupPair connected;
    // Equal pairs at the same point are duplicates and one is dropped; the break is needed because
    // index i then holds a different link or none. Equal pairs at different points are reported.
    // If there are several, one is returned and the others stay in the list for the next round to
    // find.
    for (int i = eng.groupLinkCount - 1; i >= 0; --i) {
        for (int j = 0; j < i; ++j) {
            if (!SamePair(eng.groupLinks[i], eng.groupLinks[j]))
                continue;
            if (eng.groupLinks[i].point == eng.groupLinks[j].point) {
                DropLink(i);
                break;
            }
            connected = {eng.groupLinks[i].low, eng.groupLinks[i].high};
        }
    }
    return connected;
}

} // namespace

// The stake is kept as 0 to 5 sixths and whole units are carried into the area, rounding down for
// negative totals. A stake of 4 plus 5 leaves 3 and adds one unit; a total of -7 leaves 5 and
// takes two units off.
void AddStake(int g, int sixths) {
    const int total = static_cast<int8_t>(GroupStake(g)) + sixths;
    const int units = total >= 0 ? total / 6 : -((5 - total) / 6);
    GroupStake(g) = static_cast<uint8_t>(total - 6 * units);
    GroupArea(g) = static_cast<uint8_t>(GroupArea(g) + units);
}

// Parity encodes the colour: odd numbers for colour 1, even ones from 2 for the other. A number
// counts as free when its group has no stones. With none free it falls back on 79 or 78 instead of
// reporting failure.
uint8_t NewGroupNumber(uint8_t colour) {
    const int first = colour == 1 ? 1 : 2;
    for (int g = first; g < kGroupLimit; g += 2)
        if (GroupStones(g) == 0)
            return static_cast<uint8_t>(g);
    return colour == 1 ? 79 : 78;
}

void AddToWorkList(int g) {
    if (!IsGroup(g))
        return;
    AppendOnce(eng.groupWork, eng.groupWorkCount, kGroupWorkCapacity, g);
}

void TouchGroups(int g, int h) {
    if (IsGroup(g) && IsGroup(h) && g != h)
        CallSlot(260, g, h);
}

// Only points below limit are renumbered, whereas sizes, area, stake and adjacency move over
// completely. The link list is not touched here; MergeAndRenumber does that afterwards.
void MergeGroupInto(int kept, int merged, int limit) {
    // Merging a group into itself would clear its data.
    if (!IsGroup(kept) || !IsGroup(merged) || kept == merged)
        return;
    const int end = std::clamp(limit, 0, kWholeBoard);
    for (int p = 1; p < end; ++p)
        if (eng.groupNumber[p] == merged)
            eng.groupNumber[p] = static_cast<uint8_t>(kept);

    // A group of 256 stones or more must not read as one without stones.
    AddSaturated(GroupSize(kept), GroupSize(merged), 255);
    AddSaturated(GroupEyeWeight(kept), GroupEyeWeight(merged), 255);
    GroupArea(kept) = static_cast<uint8_t>(GroupArea(kept) + GroupArea(merged));
    // Goes through AddStake so that a sum of six sixths or more is carried into the area just
    // added up.
    AddStake(kept, static_cast<int8_t>(GroupStake(merged)));
    // Cleared only after the totals have been read. The zero stone count below is what makes the
    // number available to NewGroupNumber again.
    GroupSize(merged) = 0;
    GroupEyeWeight(merged) = 0;
    GroupArea(merged) = 0;
    GroupStake(merged) = 0;
    GroupStones(merged) = 0;

    for (int i = 0; i < std::min<int>(eng.groupWorkCount, 4); ++i)
        if (eng.groupWork[i] == merged)
            eng.groupWork[i] = static_cast<uint8_t>(kept);
    MoveAdjacency(kept, merged);
}

// One merge can connect further groups. With links 1-5 and 3-5 at different points, merging 3 into
// 1 leaves 1-5 in the list twice, so the next round merges 5 into 1. The lower number is the one
// that survives.
void MergeAndRenumber(int g, int h) {
    // Every round removes one group number, so the rounds are bounded.
    for (int round = 0; round < kGroupLimit; ++round) {
        if (!IsGroup(g) || !IsGroup(h) || g == h)
            return;
        const int kept = std::min(g, h), merged = std::max(g, h);
        MergeGroupInto(kept, merged, kWholeBoard);
        const GroupPair next = RenumberLinks(kept, merged);
        g = next.low;
        h = next.high;
    }
}

// One shared point only links two groups, since the opponent may still cut there. A second,
// different point connects them and they merge; the same point again changes nothing. The return
// after the merge matters because the list being walked has been rewritten.
void RecordGroupLink(int g, int h, int point) {
    const GroupLink link{static_cast<uint8_t>(std::min(g, h)), static_cast<uint8_t>(std::max(g, h)),
                         static_cast<uint16_t>(point)};
    for (int i = 0; i < eng.groupLinkCount; ++i) {
        if (!SamePair(eng.groupLinks[i], link))
            continue;
        if (eng.groupLinks[i].point != link.point)
            MergeAndRenumber(link.low, link.high);
        return;
    }
    // A full list gives up its oldest link to make room.
    if (eng.groupLinkCount == kGroupLinkCapacity)
        DropLink(0);
    eng.groupLinks[eng.groupLinkCount++] = link;
    TouchGroups(link.low, link.high);
}

// Answers the first group whether or not a merge took place. Unlike MergeGroupsOfColour it leaves
// the link list alone.
EngineResult MergeGroupsIfSameColour(EngineArgs in) {
    if (in.a != 0 && in.b != 0 && in.a != in.b && SameColourGroups(in.a, in.b))
        MergeGroupInto(in.a, in.b, kWholeBoard);
    return Accepted(in.a);
}

EngineResult MergeGroups(EngineArgs in) {
    MergeGroupInto(in.a, in.b, in.c);
    return Accepted();
}

EngineResult MergeGroupsOfColour(EngineArgs in) {
    if (in.a != 0 && in.b != 0 && in.a != in.b && SameColourGroups(in.a, in.b))
        MergeAndRenumber(in.a, in.b);
    return Accepted();
}

// The point matters only for two groups of one colour: if it is empty it is recorded as a link,
// otherwise the groups are merely reported as touching, as groups of unlike colours are.
EngineResult RelateGroups(EngineArgs in) {
    const int g = in.a, h = in.b, p = in.c;
    if (!IsGroup(g) || !IsGroup(h) || g == h)
        return Accepted();
    if (!SameColourGroups(g, h) || eng.emptyPoint[p] == 0)
        TouchGroups(g, h);
    else
        RecordGroupLink(g, h, p);
    return Accepted();
}

namespace {

// Whether the opponent of a pair could not play at p to cut it: the ko point, or a
// stone there that would have fewer than two liberties.
bool OpponentCannotCut(int p, uint8_t opponent) {
    if (p == eng.header.koPoint)
        return true;
    // The trial in slot 39 may change the ko and capture fields, so these three are put back
    // before its result is used.
    const EngineHeader header = eng.header;
    const EngineResult trial = CallSlot(39, p, opponent);
    eng.header.koPoint = header.koPoint;
    eng.header.koColour = header.koColour;
    eng.header.captureCount = header.captureCount;
    return trial.refused || trial.value2 < 2;
}

// The group of a stone next to p, 0 for an empty or off-board neighbour.
int StoneGroupAt(int q) {
    // Empty points can carry a group number too, so the stone test is needed besides the number.
    const int g = eng.groupNumber[q];
    return StoneChain(q) != 0 && IsGroup(g) ? g : 0;
}

} // namespace

// Checks all six pairs of the four neighbours. Unlike colours touch; groups of one colour merge at
// once if the opponent cannot cut at p, and otherwise p is recorded as a link, which may still
// merge them if another point is already listed.
EngineResult RelateGroupsAtPoint(EngineArgs in) {
    const int p = in.a;
    if (p <= 0 || p > kLastPoint)
        return Accepted();
    enum { kDown, kRight, kUp, kLeft };
    const int neighbours[4] = {p + kFrameWidth, p + 1, p - kFrameWidth, p - 1};
    constexpr int kPairs[6][2] = {{kDown, kRight}, {kDown, kUp},    {kDown, kLeft},
                                  {kRight, kUp},   {kRight, kLeft}, {kUp, kLeft}};
    for (const auto& pair : kPairs) {
        // Read the groups afresh: an earlier pair may have merged one away.
        const int g = StoneGroupAt(neighbours[pair[0]]);
        const int h = StoneGroupAt(neighbours[pair[1]]);
        if (g == 0 || h == 0 || g == h)
            continue;
        if (!SameColourGroups(g, h))
            TouchGroups(g, h);
        else if (OpponentCannotCut(p, OtherColour(GroupColour(g))))
            MergeAndRenumber(g, h);
        else
            RecordGroupLink(g, h, p);
    }
    return Accepted();
}

} // namespace engine
