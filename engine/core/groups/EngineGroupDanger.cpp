// Module 20: the first danger and stake of every group, from its eye and outside
// weights, the liberties of its chains and what capturing a weak chain would give
// an opposing group. Marks the vital points of groups not yet alive for move
// generation.
#include "groups/EngineGroups.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Rates the groups in a fixed chain of passes that share the global tables in eng. An escape check
// gives threatened groups a provisional danger of 1 and marks points, then the liberties of the
// chains are gathered per group. If some group failed the check, a capture trial raises the eye
// weight of groups that could take a weak chain. Outside weight is then divided among groups of
// one colour that lack eyes, and the final danger and stake are computed from the adjusted
// weights. The status1 bytes are scratch space for two of the passes, which zero them when done,
// so the order of the passes matters.
constexpr int kRegionPassSlot = 263;
constexpr int kGroupLifeSlot = 248;
constexpr int kListLibertiesSlot = 206;
constexpr int kRestoreTrialSlot = 255;
// Marks a group that keeps its whole outside weight. A computed share is capped at 255 and so
// reads the same way, which fits: such a group owns practically all of the colour's weight.
constexpr uint8_t kNoShare = 255;
// Borrowed top bit of the liberty count. While LibertyMeasure runs, a count with this bit set must
// be masked with 0x7F before use.
constexpr uint8_t kCountedChain = 0x80;
// Chains with any of the status bits 0x80, 0x40 or 0x08 are left out of the capture trial.
constexpr uint8_t kCaptureTrialSkip = 0xC8;

// The work bytes of one rating.
struct RatingWork {
    // A set bit keeps EscapeCheck from releasing a group of that colour on outside weight alone,
    // because two or more groups may need the same outside room.
    uint8_t twoCandidates = 0;  // bit 0: colour 1, bit 1: colour 2
    // Set as soon as one group fails the escape check; while it stays false, Rate skips the whole
    // capture trial.
    bool capturePass = false;
};

// The colours 1 and 2 are themselves the two bit values, so no shift is needed.
uint8_t ColourBit(int g) {
    return static_cast<uint8_t>(GroupColour(g));
}

int HighestGroup() {
    return std::min<int>(GroupCount(), kGroupLimit - 1);
}

uint8_t& Status1(int g) {
    return eng.groups.status1[g];
}
uint8_t& Status3(int g) {
    return eng.groups.status3[g];
}
uint8_t& Share(int g) {
    return eng.groupShare[g];
}

// With a result of 0 the mark value does nothing when it is ORed into pointFlags, so the same
// marking code can run in both cases and still set pointSearchMarks.
uint8_t MarkValue() {
    return eng.lastPlayResult == 0 ? 0x10 : 0;
}

int Magnitude(int v) {
    return v < 0 ? -v : v;
}

// Walks the groups adjacent to g in the matrix, row bytes from the last to the
// first and bits from low to high, selecting one colour; the visitor returns false
// to end the walk.
template <typename Visit> void WalkAdjacent(int g, bool sameColour, Visit visit) {
    // The visiting order matters to visitors that stop early: groups 16 to 23 come before 8 to 15,
    // but inside such a block the lower number comes first.
    for (int byte = kGroupLimit / 8 - 1; byte >= 0; --byte) {
        const uint8_t row = eng.groups.adjacency[g][byte];
        for (int bit = 0; bit < 8; ++bit) {
            const int h = 8 * byte + bit;
            if ((row >> bit & 1) == 0 || !IsGroup(h) || h == g)
                continue;
            if (SameColourGroups(g, h) != sameColour)
                continue;
            if (!visit(h))
                return;
        }
    }
}

void AddMark(ValueMap& map, int p, uint8_t bits) {
    // Callers pass points straight from a slot result, so values off the board are dropped here.
    if (p >= 1 && p <= kLastPoint)
        map[p] |= bits;
}

// Vital point rule, marking q.
void MarkAround(int q, uint8_t m) {
    if (q < 1 || q > kLastPoint)
        return;
    bool allEmpty = true;
    for (int offset : kAroundOffset)
        if (eng.board[q + offset] != 0)
            allEmpty = false;
    // A point with nothing at all around it gets no mark.
    if (allEmpty)
        return;
    eng.pointFlags[q] |= m;
    uint8_t& marks = eng.pointSearchMarks[q];
    // Even and odd bits are treated separately, and the low default is added only where that half
    // is still empty. Marks of 0x04 already fill the even half, so just 0x02 is added and the
    // result is 0x06.
    if ((marks & 0x55) == 0)
        marks |= 0x01;
    if ((marks & 0xAA) == 0)
        marks |= 0x02;
}

// The influence at p chooses the rule. Below 3 in magnitude nothing happens; at exactly 3 a stone
// must stand beside p, and its empty neighbours without influence are tried; from 4 on, the empty
// points around p with influence below 4 are tried. MarkAround makes the last decision.
void MarkByVitalPointRule(int p, uint8_t m) {
    if (p < 1 || p > kLastPoint)
        return;
    const int strength = Magnitude(eng.influence[p]);
    if (strength < 3)
        return;
    if (strength == 3) {
        bool stoneBeside = false;
        for (int offset : kNeighbourOffset)
            if (StoneChain(p + offset) != 0)
                stoneBeside = true;
        if (!stoneBeside)
            return;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            if (eng.board[q] == 0 && eng.influence[q] == 0)
                MarkAround(q, m);
        }
        return;
    }
    for (int offset : kAroundOffset) {
        const int q = p + offset;
        if (eng.board[q] == 0 && Magnitude(eng.influence[q]) < 4)
            MarkAround(q, m);
    }
}

// The eye and outside weights of the escape check's two bounds, as signed bytes
// (the eye list) or unsigned bytes (the point table and the candidate list).
struct EyeBounds {
    // Eye weight plus escape value, kept modulo 256.
    uint8_t c = 0;
    // Eye weight minus escape value, kept modulo 256. Eye 5 and escape 8 store 253: the eye list
    // reads it as -3 and passes its test for at most 24, while the point table and the candidate
    // list read 253 and fail the same test. The two readings must not be merged.
    uint8_t d = 0;
};

// Compares p with the entries before it, whether or not those were marked themselves, so the first
// point of a cluster passes and its neighbours do not. The differences 1, 19, 20 and 21 are the
// eight surrounding points on rows 20 wide.
bool NextToEarlier(int index, int p) {
    for (int i = 0; i < index; ++i) {
        const int q = eng.region.eyes[i].word & kEntryPointMask;
        const int distance = Magnitude(p - q);
        if (distance == 1 || distance == 19 || distance == 20 || distance == 21)
            return true;
    }
    return false;
}

// Entries with a code below 0x10 go through the vital point rule; the others are marked directly
// if their point is empty. The low nibble n of the value picks the bits. With c = 14 and d = 10
// for colour 1, n = 3 gives 0x04, 0x80 and 0x40, together 0xC4, and n = 7 gives 0x34. With c = 8
// and d = 4, n = 3 loses the near mark and gives 0x44.
void MarkEyeList(int g, EyeBounds bounds, uint8_t m) {
    const int c = static_cast<int8_t>(bounds.c), d = static_cast<int8_t>(bounds.d);
    const bool colour1 = GroupColour(g) == 1;
    const uint8_t attack = colour1 ? 0x04 : 0x08;
    const uint8_t nearMark = colour1 ? 0x80 : 0x40;
    const uint8_t farMark = colour1 ? 0x40 : 0x80;
    bool distanceRule = false;
    const int count = std::min<int>(eng.region.eyeCount, kEyeListCapacity);
    for (int i = 0; i < count; ++i) {
        const EyeListEntry& entry = eng.region.eyes[i];
        const int p = entry.word & kEntryPointMask;
        const int code = entry.word >> 9;
        if (p < 1 || p > kLastPoint)
            continue;
        if (code < 0x10) {
            if (!distanceRule || !NextToEarlier(i, p))
                MarkByVitalPointRule(p, m);
            continue;
        }
        // From the first entry of this kind on, even one whose point is occupied, later low-code
        // entries are marked only if they do not touch an earlier entry. The order of the list
        // therefore affects the marks.
        distanceRule = true;
        if (eng.board[p] != 0)
            continue;
        eng.pointFlags[p] |= m;
        const int n = entry.value & 0x0F;
        uint8_t bits = 0;
        if (n >= 6) {
            if (c >= 12 && d <= 24)
                bits = static_cast<uint8_t>(attack | 0x30);
        } else {
            bits = attack;
            if (c >= 12 && d <= 27)
                bits |= nearMark;
            if (d <= 24)
                bits |= farMark;
        }
        eng.pointSearchMarks[p] |= bits;
    }
}

// The two nibbles of a point-table entry, as colour 1's marks; colour 2 swaps
// the bits of each pair.
uint8_t SwapPairs(uint8_t bits) {
    // Even bits move up by one and odd bits down by one, so 0x41 becomes 0x82 and 0x12 becomes
    // 0x21.
    return static_cast<uint8_t>(((bits & 0x55) << 1) | ((bits & 0xAA) >> 1));
}

// Each record has four bytes: the point, low byte first, the group, and two nibbles that are
// judged independently. With c = 14 and d = 10, a last byte of 0x31 gives 0x01 for its low nibble
// and 0x80 for its high one; colour 1 gets 0x81 and colour 2 gets 0x42.
void MarkPointTable(int g, EyeBounds bounds, uint8_t m) {
    const int c = bounds.c, d = bounds.d;
    const bool colour1 = GroupColour(g) == 1;
    const int end = std::min<int>(eng.keyPointEnd, 4 * kKeyPointCapacity);
    // keyPointEnd counts bytes, not records, and an incomplete record at the end is not read.
    for (int at = 0; at + 4 <= end; at += 4) {
        const uint8_t* record = eng.keyPoints + at;
        if (record[2] != g)
            continue;
        const int p = record[0] | (record[1] << 8);
        if (p < 1 || p > kLastPoint)
            continue;
        const int f = record[3] & 0x0F, h = record[3] >> 4;
        uint8_t bits = 0;
        bool marked = false;
        if (f != 0 && d <= 24) {
            if (f <= 2 && c >= 12) {
                bits |= f == 1 ? 0x01 : 0x10;
                marked = true;
            } else if (f > 2 && c >= 9) {
                bits |= 0x40;
                marked = true;
            }
        }
        if (h != 0 && c >= 12) {
            if (h <= 2 && d <= 24) {
                bits |= h == 1 ? 0x02 : 0x20;
                marked = true;
            } else if (h > 2 && d <= 27) {
                bits |= 0x80;
                marked = true;
            }
        }
        eng.pointSearchMarks[p] |= colour1 ? bits : SwapPairs(bits);
        if (marked)
            eng.pointFlags[p] |= m;
    }
}

// Adds half the eye weight again, rounded down, so 11 becomes 16. A weight of 17 or more ends at
// 25 or above, past the limit of 24 under which later passes see a group as short of eyes.
void StrengthenEyes(int g) {
    eng.groups.escape[g] = 0;
    const int eye = GroupEyeWeight(g);
    GroupEyeWeight(g) = static_cast<uint8_t>(std::min(eye + eye / 2, 255));
}

// True when the outside weight alone lets the group escape.
bool OutsideDecides(int g) {
    const int o = GroupOutsideWeight(g) - 7;
    if (o <= 0)
        return false;
    if (o >= 32)
        return true;
    const int twiceEye = 2 * GroupEyeWeight(g);
    // Twice the eye weight and the outside weight above 7 are treated as two sides of a right
    // angle whose hypotenuse must reach 33. With eye 10, outside 34 gives 400 + 729 = 1129 and
    // passes 1089, while outside 33 gives 400 + 676 = 1076 and fails.
    return twiceEye * twiceEye + o * o >= 33 * 33;
}

// Groups with enough eyes or outside room are strengthened and finished at once. The rest get an
// escape value from the region pass, and those that fall short are put in danger. The points of
// such a group are marked only if it has some eye weight, outside weight below 6 and the level is
// at least 3.
void EscapeCheck(int g, RatingWork& work) {
    if (GroupEyeWeight(g) > 16) {
        StrengthenEyes(g);
        return;
    }
    if ((work.twoCandidates & ColourBit(g)) == 0 && OutsideDecides(g)) {
        StrengthenEyes(g);
        return;
    }
    CallSlot(kRegionPassSlot, g, 1);
    const uint8_t e = eng.region.escapeValue;
    eng.groups.escape[g] = e;
    // Read again after the region pass, since that pass can change the group's eye weight; EyeGain
    // gets its answer through the same effect.
    const uint8_t eye = GroupEyeWeight(g);
    // The cast makes the limit wrap, so a large escape byte acts as a negative number: 250 gives a
    // limit of 18, and a group with eye weight 18 leaves here unharmed.
    if (eye >= static_cast<uint8_t>(e + 24))
        return;
    // Provisional value; SetDangerAndStake overwrites it at the end of the rating.
    GroupDanger(g) = 1;
    work.capturePass = true;
    if (eye == 0 || GroupOutsideWeight(g) >= 6 || eng.header.level < 3)
        return;
    const EyeBounds bounds{static_cast<uint8_t>(eye + e), static_cast<uint8_t>(eye - e)};
    if (static_cast<int8_t>(bounds.d) > 27)
        return;
    const uint8_t m = MarkValue();
    MarkEyeList(g, bounds, m);
    MarkPointTable(g, bounds, m);
    // Unsigned comparison on purpose of the byte form: a difference that wrapped below zero is
    // large here and blocks the candidates.
    if (bounds.d <= 24 && bounds.c >= 12) {
        const int count = std::min<int>(eng.region.candidateCount, kRegionCandidateCapacity);
        for (int i = 0; i < count; ++i)
            MarkByVitalPointRule(eng.region.candidates[i], m);
    }
}

void CountFirstCandidates(RatingWork& work) {
    int counts[3] = {};
    for (int g = 1; g <= HighestGroup(); ++g)
        if (GroupOutsideWeight(g) > 6 && GroupEyeWeight(g) < 16)
            ++counts[GroupColour(g)];
    work.twoCandidates = static_cast<uint8_t>((counts[1] >= 2 ? 1 : 0) | (counts[2] >= 2 ? 2 : 0));
    work.capturePass = false;
}

int Triangle(int n) {
    return n <= 0 ? 0 : n * (n + 1) / 2;
}

// The larger count goes in full and the smaller adds only what exceeds the floor. Counts 5 and 3
// give 6 with floor 2 but 5 with floor 3. The first chain of a group meets an old value of 0 and
// simply stores its own count.
int Combined(int l, int old, int floor) {
    const int low = std::min(l, old) - floor;
    return std::min(std::max(l, old) + std::max(low, 0), 255);
}

// Chains of the group's own colour raise both sums with different floors. A chain of the other
// colour inside the group counts by what its capture brings: 5 stones with 2 liberties give 7 + 6
// + 1 = 14, and a lone stone with 1 liberty gives -1, which is raised to 0.
void MeasureChain(uint8_t chain, int g) {
    if (Status3(g) == 255)
        return;
    const int l = eng.chains.liberties[chain] & 0x7F;
    if (ChainColour(chain) == GroupColour(g)) {
        Status1(g) = static_cast<uint8_t>(Combined(l, Status1(g), 2));
        Status3(g) = static_cast<uint8_t>(Combined(l, Status3(g), 3));
        return;
    }
    const int s = eng.chains.stones[chain];
    const int gain = 2 * s - 3 + Triangle(l + s - 4) + Triangle(s - 4);
    Status3(g) = static_cast<uint8_t>(std::min(Status3(g) + std::max(gain, 0), 255));
}

// Move generation's notes on the group it is working for: the side table starts
// empty on every rating of a generator pass, and the related-chain table keeps,
// per group, the first own chain met. Shape evaluators read both as group flags.
void NoteFocusGroupChain(uint8_t chain, int g) {
    if (g != eng.focusGroup || ChainColour(chain) != GroupColour(g))
        return;
    uint8_t& related = eng.groups.moveGeneration2[g];
    if (related == 0)
        related = chain;
}

void LibertyMeasure() {
    if (static_cast<int8_t>(eng.lastPlayResult) > 0)
        std::fill(std::begin(eng.groups.moveGeneration1), std::end(eng.groups.moveGeneration1), 0);
    for (int p = 1; p <= kLastPoint; ++p) {
        const uint8_t chain = StoneChain(p);
        const int g = eng.groupNumber[p];
        if (chain == 0 || !IsGroup(g))
            continue;
        // The capture trial finds a chain's group through this table, so the measure has to run
        // before the trial.
        if (chain < kFirstVirtualChain)
            eng.chainGroup[chain] = static_cast<uint8_t>(g);
        NoteFocusGroupChain(chain, g);
        // The first stone met measures the chain; the flag stops its other stones from adding it
        // again.
        if (eng.chains.liberties[chain] & kCountedChain)
            continue;
        MeasureChain(chain, g);
        eng.chains.liberties[chain] |= kCountedChain;
    }
    for (int chain = 1; chain < kChainCount; ++chain)
        eng.chains.liberties[chain] &= static_cast<uint8_t>(~kCountedChain);
    // Joins the two liberty sums and the outside weight into status3, capped at 255, and leaves
    // status1 at zero for its next use.
    for (int g = 1; g <= HighestGroup(); ++g) {
        if (GroupSize(g) != 0 && Status3(g) < 255)
            AddSaturated(Status3(g), Status1(g) + GroupOutsideWeight(g), 255);
        Status1(g) = 0;
    }
}

// Edge shape test.
struct EdgeShape {
    // Masks and expected values for the inner, outer and distance3 words of the loaded code, in
    // that order. All three must match before single cells are looked at.
    uint32_t mask1, value1, mask2, value2, mask3, value3;
    uint8_t empty[3];
    uint8_t otherStone;
    // The group found at this cell receives the value of the match in status1.
    uint8_t groupCell;
    uint8_t beside[2];
    // Cell whose point becomes the new centre for the value rules after a match.
    uint8_t reloadCell;
};

constexpr EdgeShape kEdgeShapes[2] = {
    {0x303c3c3f, 0x20041008, 0xfc00ff0, 0x30, 0x3c, 8, {0x25, 0x2a, 0x33}, 0x2b, 6, {0x0F, 0x10}, 0x1C},
    {0xc0f3c3f, 0x08040408, 0x3f00ff0, 0xc00, 0x0f, 8, {0x25, 0x2b, 0x32}, 0x2a, 5, {0x0E, 0x0D}, 0x19},
};

// One rule of the value table after a match: which code word, which bits, whether
// they must be set or clear (both clear fails for a two-bit mask), and the cell of
// the S test (none: 0x12 at once).
enum class Word : uint8_t { W1, W2, Always };
enum class When : uint8_t { Set, Clear, NotBothClear, Always };
struct ValueRule {
    Word word;
    uint32_t bits[2];  // first shape, second shape
    When when;
    int cell[2];       // -1: v = 0x12
};

// The rules are tried from top to bottom and the first that applies decides, so their order is
// part of their meaning. The last one applies to any code and catches whatever the others let
// through.
constexpr ValueRule kValueRules[] = {
    {Word::W1, {0x8000, 0x200}, When::Set, {7, 4}},
    {Word::W1, {0x20, 0x02}, When::Clear, {2, 0}},
    {Word::W1, {0x4010, 0x101}, When::NotBothClear, {-1, -1}},
    {Word::W1, {0x200000, 0x20000}, When::Set, {0x0A, 8}},
    {Word::W2, {0x2000, 0x08}, When::Set, {0x11, 0x0C}},
    {Word::W1, {0x100000, 0x10000}, When::Set, {-1, -1}},
    {Word::W2, {0x1000, 0x04}, When::Set, {-1, -1}},
    {Word::W2, {0x20000000, 0x80000}, When::Clear, {-1, -1}},
    {Word::Always, {0, 0}, When::Always, {0x1D, 0x18}},
};

constexpr uint8_t kStrongerValue = 0x0F;
constexpr uint8_t kWeakerValue = 0x12;
constexpr int32_t kSettledState = 1;

// S(x): the chain at cell x has no status bit 0x08 but has bit 0x80.
bool SettledAt(int base, int cell) {
    return CallSlot(136, base, cell).value2 == kSettledState;
}

bool IsEmptyCell(int p, int cell) {
    const EngineResult r = CallSlot(150, p, cell);
    return r.order == 0 && r.value == 0;
}

bool IsViewColour1Stone(int p, int cell) {
    const EngineResult r = CallSlot(150, p, cell);
    return r.order > 0 && r.value == 1;
}

bool RuleApplies(const ValueRule& rule, int shape) {
    const uint32_t word = rule.word == Word::W1 ? eng.loadedCode.inner : eng.loadedCode.outer;
    const uint32_t bits = word & rule.bits[shape];
    switch (rule.when) {
    case When::Set:
        return bits != 0;
    case When::Clear:
        return bits == 0;
    case When::NotBothClear:
        return bits != 0;
    case When::Always:
        return true;
    }
    return true;
}

uint8_t ValueAfterMatch(int p, int shape) {
    // RuleApplies tests whatever code is loaded, so the reload has to come before the loop.
    // TestView keeps a copy of the earlier code and puts it back afterwards.
    CallSlot(151, p, kEdgeShapes[shape].reloadCell);
    const int centre = CallSlot(129, p, kEdgeShapes[shape].reloadCell).value;
    for (const ValueRule& rule : kValueRules) {
        if (!RuleApplies(rule, shape))
            continue;
        const int cell = rule.cell[shape];
        return cell >= 0 && SettledAt(centre, cell) ? kStrongerValue : kWeakerValue;
    }
    return kWeakerValue;
}

bool ShapeMatches(int p, const EdgeShape& shape) {
    const CodeWorkingForm& code = eng.loadedCode;
    if ((code.inner & shape.mask1) != shape.value1 || (code.outer & shape.mask2) != shape.value2 ||
        (code.distance3 & shape.mask3) != shape.value3)
        return false;
    for (uint8_t cell : shape.empty)
        if (!IsEmptyCell(p, cell))
            return false;
    return IsViewColour1Stone(p, shape.otherStone);
}

// Tries both shapes in the current view; true on a hit.
bool TestView(int p) {
    // Bits 0xC0 lie outside mask1 of both shapes, so this is a condition of its own and also a
    // cheap way out before any slot is called.
    if ((eng.loadedCode.inner & 0xFF) < 0xC0)
        return false;
    for (int s = 0; s < 2; ++s) {
        const EdgeShape& shape = kEdgeShapes[s];
        if (!ShapeMatches(p, shape))
            continue;
        // Still a hit, which ends the trial of the chain, but no value is given and no point is
        // marked.
        if (SettledAt(p, 0x15))
            return true;
        const CodeWorkingForm code = eng.loadedCode;
        const uint8_t v = ValueAfterMatch(p, s);
        eng.loadedCode = code;
        const int g = CallSlot(145, p, shape.groupCell).value;
        // RunCaptureTrial adds this byte to the group's eye weight once all chains are done.
        if (IsGroup(g))
            Status1(g) = v;
        const bool stronger = v == kStrongerValue;
        AddMark(eng.pointSearchMarks, p, stronger ? 0x11 : 0x12);
        for (uint8_t cell : shape.beside)
            AddMark(eng.pointSearchMarks, CallSlot(129, p, cell).value, stronger ? 0x10 : 0x20);
        return true;
    }
    return false;
}

bool EdgeShapeHit(int p, uint8_t chain) {
    if (CallSlot(124, p).refused)
        return false;
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    // The view starts unswapped and only chains of colour 1 go through slot 126, which lets one
    // set of shapes serve both colours.
    if (ChainColour(chain) == 1)
        CallSlot(126);
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass > 1)
        return false;
    // Tests the four views in turn and stops at the first hit. The view fields are left as they
    // stand then, and RateGroups restores them.
    for (int view = 0; view < 4; ++view) {
        if (TestView(p))
            return true;
        CallSlot(125);
        eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
    }
    return false;
}

// Capture trial.
constexpr uint8_t kTrialChainStatus = 0x1F;
// Serves three times: as the full gain, as the eye weight the temporary group starts with, and as
// the cap before the share is taken.
constexpr int kTrialGain = 12;

int GroupOfChain(uint8_t chain) {
    const int g = eng.chainGroup[chain];
    return IsGroup(g) ? g : 0;
}

// If the chain is its whole group, the adjacency matrix already lists the opponents. Otherwise the
// group may have neighbours far from this chain, so the board is searched for groups that touch it
// or lie across one empty point.
void CollectOpposingGroups(uint8_t chain, int g) {
    eng.groupWorkCount = 0;
    const uint8_t colour = ChainColour(chain);
    if (GroupStones(g) == eng.chains.stones[chain]) {
        WalkAdjacent(g, false, [](int o) {
            AddToWorkList(o);
            return true;
        });
        return;
    }
    auto addAt = [colour](int q) {
        const int o = eng.groupNumber[q];
        if (IsGroup(o) && GroupColour(o) != colour)
            AddToWorkList(o);
    };
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] != chain)
            continue;
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            addAt(q);
            if (eng.board[q] == 0)
                for (int next : kNeighbourOffset)
                    addAt(q + next);
        }
    }
}

int WeakOpposingCount() {
    int count = 0;
    for (int i = 0; i < eng.groupWorkCount; ++i)
        if (GroupEyeWeight(eng.groupWork[i]) < 24)
            ++count;
    return count;
}

// The liberties the edge shape test looks at, in order.
int TestedLiberties(int found, int (&out)[3]) {
    int n = 0;
    if (found >= 3) {
        out[n++] = 1;
        out[n++] = 0;
    } else if (found == 2) {
        out[n++] = 0;
    }
    out[n++] = found - 1;
    return n;
}

// Finds an unused group number to hold the captured stones, even for a chain of colour 1 and odd
// for colour 2. The answer 0 means that none is free, and the trial is dropped.
int TemporaryGroup(uint8_t colourOfChain) {
    for (int t = colourOfChain == 1 ? 2 : 1; t < 78; t += 2)
        if (GroupSize(t) == 0)
            return t;
    return 0;
}

struct TrialInfluence {
    int a, b, c, d;
};

// Gives c's stones to T with the trial influence values and counts what is left of
// its eye shape.
int RewriteChain(uint8_t chain, int t) {
    // Colour 1's B and C are not the mirror of colour 2's (which would be -5 and
    // -1); they stay as given: the maps are put back afterwards, so only the eye
    // gain depends on them.
    const TrialInfluence v = ChainColour(chain) == 2 ? TrialInfluence{6, 5, 1, 9}
                                                       : TrialInfluence{-6, 5, -5, -9};
    int k = 0;
    int left = eng.chains.stones[chain];
    // Going from the last point to the first means that the stones below and to the right already
    // carry trial values when p is reached. The tests on them below depend on this direction.
    for (int p = kLastPoint; p >= 1 && left > 0; --p) {
        if (eng.board[p] != chain)
            continue;
        --left;
        eng.groupNumber[p] = static_cast<uint8_t>(t);
        int8_t& here = eng.influence[p];
        int8_t* lower = eng.board[p + kFrameWidth] == chain ? &eng.influence[p + kFrameWidth] : nullptr;
        int8_t* right = eng.board[p + 1] == chain ? &eng.influence[p + 1] : nullptr;
        auto is = [](const int8_t* n, int value) { return n != nullptr && *n == value; };
        auto neither = [](const int8_t* n, int x, int y) { return n != nullptr && *n != x && *n != y; };
        const uint8_t flags = eng.areaMark[p];
        // These points do not count towards k, and they take one away for a neighbour that was
        // counted. The value d marks a neighbour already paid for, so it is not subtracted twice.
        if (flags & 0x03) {
            here = static_cast<int8_t>(v.c);
            for (int8_t* n : {lower, right})
                if (neither(n, v.c, v.d)) {
                    *n = static_cast<int8_t>(v.d);
                    --k;
                }
            continue;
        }
        ++k;
        if ((flags & 0x0C) == 0) {
            here = static_cast<int8_t>(v.a);
            if (neither(lower, v.a, v.d) || neither(right, v.a, v.d)) {
                here = static_cast<int8_t>(v.d);
                --k;
            }
            continue;
        }
        // Two stones side by side, the right one without flags and the left one with 0x04: the
        // right stone makes k = 1, the left adds one, then turns the right one's value into d and
        // takes one back, leaving k = 1.
        here = static_cast<int8_t>(v.b);
        if (is(lower, v.a)) {
            *lower = static_cast<int8_t>(v.d);
            --k;
        } else if (is(lower, v.c)) {
            here = static_cast<int8_t>(v.d);
            --k;
        }
        if (is(right, v.a)) {
            *right = static_cast<int8_t>(v.d);
            --k;
        } else if (here != v.d && is(right, v.c)) {
            here = static_cast<int8_t>(v.d);
            --k;
        }
    }
    return k;
}

// A count of 0 yields nothing and 3 or more yields the full 12. For anything else the region pass
// judges the temporary group, and the eye weight it leaves is the gain.
int EyeGain(int k, int t) {
    if (k == 0)
        return 0;
    if (k >= 3)
        return kTrialGain;
    GroupEyeWeight(t) = kTrialGain;
    CallSlot(kRegionPassSlot, t, 1);
    return GroupEyeWeight(t);
}

// Plays the opponent's capture of c and values the eye space it would leave.
void TryCapture(uint8_t chain, int g) {
    CollectOpposingGroups(chain, g);
    if (WeakOpposingCount() == 0)
        return;
    const int liberties = eng.chains.liberties[chain] & 0x7F;
    // The group is this one chain and is short of liberties, so its liberty measure is withdrawn.
    if (GroupStones(g) == eng.chains.stones[chain] && liberties < 3)
        Status3(g) = 0;
    if (liberties < 1 || CallSlot(kListLibertiesSlot, chain, std::min(liberties, 4)).refused)
        return;
    const int found = std::min(liberties, 4);
    int tested[3] = {};
    const int testedCount = TestedLiberties(found, tested);
    for (int i = 0; i < testedCount; ++i)
        if (EdgeShapeHit(eng.libertyWords[tested[i]], chain))
            return;
    // With several opponents there is no single group to credit with the eye space.
    if (eng.groupWorkCount != 1)
        return;
    const int opponent = eng.groupWork[0];
    const int t = TemporaryGroup(ChainColour(chain));
    if (t == 0)
        return;
    const uint8_t dummy = ChainColour(chain) == 1 ? 0x7E : 0x7F;
    uint16_t filled[3] = {};
    int filledCount = 0;
    for (int i = 0; i < testedCount; ++i) {
        const int p = eng.libertyWords[tested[i]];
        if (eng.board[p] != 0)
            continue;
        // A placeholder stone closes the liberty during the trial. Points filled are remembered,
        // so that only those are emptied again.
        eng.board[p] = dummy;
        filled[filledCount++] = static_cast<uint16_t>(p);
    }
    uint8_t statusBefore[kChainCount];
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), statusBefore);
    const SignedMap influenceBefore = eng.influence;
    const ValueMap groupsBefore = eng.groupNumber;
    eng.chains.status[chain] = kTrialChainStatus;
    const int gain = EyeGain(RewriteChain(chain, t), t);
    eng.groupNumber = groupsBefore;
    CallSlot(kRestoreTrialSlot);
    // The trial set may predate this rating; the copies taken here are exact.
    std::copy(std::begin(statusBefore), std::end(statusBefore), eng.chains.status);
    eng.influence = influenceBefore;
    GroupEyeWeight(t) = 0;
    for (int i = 0; i < filledCount; ++i)
        eng.board[filled[i]] = 0;
    if (gain == 0)
        return;
    const int capped = std::min(gain, kTrialGain);
    // The status must be read after it was copied back, because the trial status 0x1F is below
    // 0x20 and would select the half for any chain. A gain of 12 is worth 6 in the first case and
    // 4 in the second.
    const int share = eng.chains.status[chain] < 0x20 ? capped / 2 : capped / 3;
    AddSaturated(Status1(opponent), share, 255);
}

void RunCaptureTrial() {
    for (int g = 0; g < kGroupLimit; ++g)
        Status1(g) = 0;
    for (int chain = std::min<int>(eng.chains.stones[0], kFirstVirtualChain - 1); chain >= 1; --chain) {
        const auto c = static_cast<uint8_t>(chain);
        if (eng.chains.stones[c] == 0 || (eng.chains.status[c] & kCaptureTrialSkip) != 0)
            continue;
        const int g = GroupOfChain(c);
        if (g != 0)
            TryCapture(c, g);
    }
    // Gains are applied after the last chain, so one trial does not change the eye weights that
    // the next one compares with 24.
    for (int g = 1; g < kGroupLimit; ++g) {
        AddSaturated(GroupEyeWeight(g), Status1(g), 255);
        Status1(g) = 0;
    }
}

// Starts from the group's own size and adds up to half the size of each opponent short of eyes:
// eye weight 0 and size 10 add 5. The walk ends at 20, since SetShares treats larger totals alike.
int OpposingTotal(int g) {
    int total = GroupSize(g);
    WalkAdjacent(g, false, [&](int o) {
        if (GroupEyeWeight(o) < 24)
            total += (24 - GroupEyeWeight(o)) * GroupSize(o) / 48;
        return total < 20;
    });
    return total;
}

void SetShares(RatingWork& work) {
    int counts[3] = {};
    long sums[3] = {};
    const int highest = HighestGroup();
    for (int g = 1; g <= highest; ++g)
        Share(g) = kNoShare;
    for (int g = highest; g >= 1; --g) {
        const int outside = GroupOutsideWeight(g), eye = GroupEyeWeight(g);
        if (outside <= 6 || eye >= 24)
            continue;
        int a = 24 - eye;
        if (GroupSize(g) < 20) {
            const int total = OpposingTotal(g);
            // A small group in a small surrounding has its need scaled down. Eye 10 and total 15
            // turn the need of 14 into (14 * 5 + 5) / 10 = 7; a total of 10 or less removes the
            // group from sharing.
            if (total < 20)
                a = total <= 10 ? 0 : (a * (total - 10) + 5) / 10;
        }
        if (a == 0)
            continue;
        Share(g) = static_cast<uint8_t>(a);
        ++counts[GroupColour(g)];
        sums[GroupColour(g)] += a * (outside - 6);
    }
    for (uint8_t colour = 1; colour <= 2; ++colour) {
        // A single claimant has nobody to share with and keeps its full outside weight.
        if (counts[colour] == 1) {
            work.twoCandidates &= static_cast<uint8_t>(~colour);
            for (int g = 1; g <= highest; ++g)
                if (GroupColour(g) == colour)
                    Share(g) = kNoShare;
        } else if (counts[colour] >= 2) {
            work.twoCandidates |= colour;
            for (int g = 1; g <= highest; ++g) {
                if (GroupColour(g) != colour || Share(g) == kNoShare)
                    continue;
                // Turns needs into parts of 256. Needs 7 and 14 with outside weights 10 and 12
                // weigh 28 and 84, which gives shares of 64 and 192. The sum cannot be zero, since
                // a counted group has a need and a surplus of at least 1.
                const long weighted = 256L * Share(g) * (GroupOutsideWeight(g) - 6);
                Share(g) = static_cast<uint8_t>(
                    std::min<long>((weighted + sums[colour] / 2) / sums[colour], 255));
            }
        }
    }
}

void ShareOutsideWeight(int g) {
    const int share = Share(g);
    int result = share;
    WalkAdjacent(g, true, [&](int f) {
        const int eye = GroupEyeWeight(f);
        if (eye == 0)
            return true;
        // Neighbours of the same colour with eyes win back part of the loss: eye weight 12 adds a
        // quarter of the share, 24 or more adds half.
        result += eye < 24 ? (eye * share + 24) / 48 : share / 2;
        if (result > 255) {
            result = 255;
            return false;
        }
        return true;
    });
    if (result == 255)
        return;
    const int o = GroupOutsideWeight(g) - 6;
    // The first 6 and half of the surplus stay, and the rest is scaled by the result. Outside 16
    // with result 128 becomes 6 + 5 + 3 = 14.
    GroupOutsideWeight(g) = static_cast<uint8_t>(6 + o / 2 + (result * (o - o / 2) + 128) / 256);
}

void SetDangerAndStake() {
    for (int g = HighestGroup(); g >= 1; --g) {
        if (GroupSize(g) == 0) {
            GroupDanger(g) = 0;
            GroupStake(g) = 0;
            continue;
        }
        // The outside weight has to be reduced first, because the life slot takes it as an
        // argument.
        if (GroupOutsideWeight(g) > 6 && Share(g) != kNoShare)
            ShareOutsideWeight(g);
        const EngineResult life =
            CallSlot(kGroupLifeSlot, g, GroupOutsideWeight(g), GroupEyeWeight(g));
        GroupDanger(g) = static_cast<uint8_t>(life.value);
        GroupStake(g) = static_cast<uint8_t>(life.value2);
    }
}

void Rate() {
    RatingWork work;
    CountFirstCandidates(work);
    for (int g = 1; g <= HighestGroup(); ++g) {
        if (GroupSize(g) == 0)
            continue;
        // A value carried in from before excuses the group from the escape check once and is
        // cleared, so that it does not add to the new liberty measure.
        if (Status3(g) != 0)
            Status3(g) = 0;
        else
            EscapeCheck(g, work);
    }
    LibertyMeasure();
    if (work.capturePass)
        RunCaptureTrial();
    SetShares(work);
    SetDangerAndStake();
}

} // namespace

// The edge shape test changes the view fields and the trials run through many slots, so the ko
// point, pass flag and view are put back for the caller.
EngineResult RateGroups(EngineArgs) {
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t passFlag = eng.lastPlayResult;
    const uint8_t orientation = eng.viewOrientation;
    const uint8_t colourSwap = eng.viewColourSwap;
    Rate();
    eng.header.koPoint = koPoint;
    eng.lastPlayResult = passFlag;
    eng.viewOrientation = orientation;
    eng.viewColourSwap = colourSwap;
    return Accepted();
}

} // namespace engine
