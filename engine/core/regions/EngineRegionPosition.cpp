// The region search's picture of the region: the overlay of the engine board,
// the liberties and eye points of the region, the owner's blocks around it and
// the records of their contacts, and the moves both sides make on it.
#include "board/EngineFixedList.h"
#include "regions/EngineRegionSearch.h"

#include <cstdlib>

namespace engine::regionsearch {

// Keeps one picture of the region for all functions below and answers questions on it. Board
// stones stay in eng.board, moves of the search lie over them in search.moves, and the lists of
// stones, liberties, eye points, blocks and records sit in search.state. SetUpPicture fills the
// lists, OwnerMove and RegionMove then change them move by move, and ClassifyRecords, CountEyes
// and EvaluateStatically read the result. The stone list, centre, shape and key points must be in
// place before SetUpPicture runs, since it reads them and does not work them out.
RegionSearchData search;

// Leaves by exception, so code after a failed capacity check may count on having room. Nothing is
// rolled back here: lists and overlay keep what was written up to the throw.
void Stop(uint8_t reason) {
    throw SearchStop{reason};
}

namespace {

// South-east, north-east, north-west, south-west.
constexpr int kDiagonalSteps[4] = {kFrameWidth + 1, -kFrameWidth + 1, -kFrameWidth - 1,
                                   kFrameWidth - 1};

int AbsInfluence(int p) {
    return std::abs(static_cast<int>(eng.influence[p]));
}
// Asks the engine board, not the overlay, as a move cannot change where the border is. The range
// test comes first and guards the array read.
bool OnBoard(int p) {
    return p >= 1 && p <= kLastPoint && eng.board[p] != kBorder;
}
// Drops the mark bits, so that an entry out of play can still be found by its place.
uint16_t Point(uint16_t word) {
    return word & kEntryPointMask;
}

// Packs x into the low byte and y into the high byte, each less 10 as a signed byte. For x = 3, y
// = 12 the bytes are 0xF9 (-7) and 0x02, giving 0x02F9; CentrePoint reads them back as int8_t.
uint16_t CentredCoordinates(int p) {
    const auto x = static_cast<uint8_t>(PointX(p) - 10);
    const auto y = static_cast<uint8_t>(PointY(p) - 10);
    return static_cast<uint16_t>(x | (y << 8));
}

// Pure index arithmetic: a step along a row changes the index by 1, a step along a column by
// kFrameWidth. What stands on the points plays no part.
bool Adjacent(int a, int b) {
    const int d = std::abs(a - b);
    return d == 1 || d == kFrameWidth;
}
bool DiagonalStep(int a, int b) {
    const int d = std::abs(a - b);
    return d == kFrameWidth - 1 || d == kFrameWidth + 1;
}
// Two points apart on one line, in a row or a column; the point between them is (a + b) / 2.
bool TwoStep(int a, int b) {
    const int d = std::abs(a - b);
    return d == 2 || d == 2 * kFrameWidth;
}

// Stone numbers carry the colour in their lowest bit, so a region with bit 1 faces an owner with
// even numbers, colour 2. EyeTestAt needs the region's own side and takes the opposite choice.
int OwnerColour() {
    return RegionColourBit() != 0 ? 2 : 1;
}

// Counts on the overlay, so a point filled by a move of the search is no longer empty here.
int EmptyNeighbours(int p) {
    int n = 0;
    for (int step : kSides)
        n += OverlayEmpty(p + step) ? 1 : 0;
    return n;
}

} // namespace

uint8_t OverlayValue(int p) {
    // An index off the frame reads as border, which lets callers step from any point without a
    // range check of their own.
    if (p < 0 || p > kLastPoint)
        return kBorder;
    // Searched from the newest move back, so that a later stone on the same point hides an earlier
    // one. Lowering moveCount is enough to take moves off again, as the engine board is not
    // written.
    for (int i = search.moveCount - 1; i >= 0; --i)
        if (search.moves[i].point == p)
            return search.moves[i].value;
    return eng.board[p];
}

PointState StateAt(int p) {
    const uint8_t v = OverlayValue(p);
    // Border and empty must be sorted out before the parity test: both values have a lowest bit
    // too and would otherwise pass for a stone of one side.
    if (v > 0xF1)
        return PointState::Border;
    if (v == 0)
        return PointState::Empty;
    // Only parity decides here. With region bit 1, a stone of value 0x83 is Region and one of 0x82
    // is Owner, whatever chain or block it belongs to.
    return (v & 1) == RegionColourBit() ? PointState::Region : PointState::Owner;
}

void PushMove(int p, uint8_t value) {
    if (search.moveCount >= kMoveStackCapacity)
        Stop(kStopListFull);
    search.moves[search.moveCount++] = OverlayMove{static_cast<uint16_t>(p), value};
}

// Copies the whole state block. The overlay's moveCount lies outside it, so a caller that wants
// moves undone has to put that back as well.
void SaveState() {
    if (search.stateDepth >= kStateStackCapacity)
        Stop(kStopListFull);
    search.stateStack[search.stateDepth++] = search.state;
}

void RestoreState() {
    // An empty stack leaves the state as it is instead of reading below the first slot.
    if (search.stateDepth == 0)
        return;
    search.state = search.stateStack[--search.stateDepth];
}

int RegionStoneIndex(int p) {
    const SearchStateBlock& s = search.state;
    // Matches entries in play only and compares the whole word, so a marked entry is not found.
    // RegionMove searches the list itself when it wants a lifted stone.
    for (int i = 0; i < s.stoneCount && i < kRegionStoneSlots; ++i)
        if ((s.stones[i].point & kOutOfPlay) == 0 && s.stones[i].point == p)
            return i;
    return -1;
}

bool IsRegionStoneAt(int p) {
    // Being listed is not enough: the overlay must still show the region's own value there. An
    // outside stone, played with that value plus 2, fails this test.
    return RegionStoneIndex(p) >= 0 && OverlayValue(p) == search.regionStoneValue;
}

int LibertyIndex(int p) {
    const SearchStateBlock& s = search.state;
    // Unlike EyeIndex, this also finds entries marked out of play. A caller that needs a usable
    // liberty has to ask InPlayLiberty about the result.
    for (int i = 0; i < s.libertyEntries && i < kRegionLibertySlots; ++i)
        if (Point(s.liberties[i].point) == p)
            return i;
    return -1;
}

bool InPlayLiberty(int i) {
    // Takes the -1 of LibertyIndex and answers false, so the two calls can be chained.
    return i >= 0 && (search.state.liberties[i].point & kOutOfPlay) == 0;
}

int EyeIndex(int p) {
    const SearchStateBlock& s = search.state;
    // Skips points out of play, so a used eye point counts as no eye point from then on.
    for (int i = 0; i < s.eyeCount; ++i)
        if ((s.eyes[i].point & kOutOfPlay) == 0 && Point(s.eyes[i].point) == p)
            return i;
    return -1;
}

namespace {
// Mean of sum over k, rounded to nearest with halves upward.
int RoundedMean(int sum, int k) {
    int q = sum / k, r = sum % k;
    // Division truncates toward zero, so a negative sum needs moving to the floor first. For -3
    // over 2, q = -1 and r = -1 become q = -2 and r = 1, and the half then rounds up to -1. The
    // divisor must be positive.
    if (r < 0) {
        r += k;
        --q;
    }
    return 2 * r >= k ? q + 1 : q;
}
} // namespace

uint16_t CentrePoint() {
    const SearchStateBlock& s = search.state;
    const int k = s.stoneCount;
    // Point 0 stands for no centre.
    if (k <= 0)
        return 0;
    int sx = 0, sy = 0;
    for (int i = 0; i < k && i < kRegionStoneSlots; ++i) {
        if ((s.stones[i].point & kOutOfPlay) != 0)
            continue;
        // The casts to int8_t bring back the sign that CentredCoordinates packed away; read as
        // plain bytes, -7 would count as 249.
        sx += static_cast<int8_t>(s.stones[i].coordinates & 0xFF);
        sy += static_cast<int8_t>(s.stones[i].coordinates >> 8);
    }
    // Undoes the shift by 10. A row y starts at (y - 1) * kFrameWidth, hence 9 for the row and 10
    // for the column: a mean of 0, 0 gives the point with x = 10 and y = 10.
    const int centre = (RoundedMean(sy, k) + 9) * kFrameWidth + RoundedMean(sx, k) + 10;
    return static_cast<uint16_t>(centre >= 0 && centre <= kLastPoint ? centre : 0);
}

bool IsLiveRecord(const Record& r) {
    // A record dies through its head alone and keeps its slot, because block references name
    // records by their index.
    return r.head != kDeadRecord;
}
bool IsSingleRecord(const Record& r) {
    // The head is either one of the special markers or two block numbers, so this has to be asked
    // before BlockA and BlockB mean anything.
    return r.head == kSingleRecord || r.head == kSingleEdgeRecord;
}

namespace {

int BlockA(const Record& r) {
    // Low byte of the head, with the second block in the high byte: 0x0302 names blocks 2 and 3. A
    // high byte of 0 means that the record has one block only.
    return r.head & 0xFF;
}
int BlockB(const Record& r) {
    return r.head >> 8;
}

// Blocks are numbered from 1 in the records; link bytes name the block joined.
int RootOf(int block) {
    // Follows the links up to a block with link 0. The guard bounds the walk by the number of
    // blocks, and block 0 comes back as 0.
    for (int guard = 0; block > 0 && guard < kBlockCapacity; ++guard) {
        const int link = search.state.blocks[block - 1].link;
        if (link == 0)
            return block;
        block = link;
    }
    return block;
}

int BlockOfValue(uint8_t value) {
    const SearchStateBlock& s = search.state;
    // Gives the root's number, so stones of merged blocks answer alike although their values still
    // differ. 0 means that no block has this value yet.
    for (int i = 0; i < s.blockCount; ++i)
        if (s.blocks[i].value == value)
            return RootOf(i + 1);
    return 0;
}

int BlockAt(int p) {
    // An owner's stone that no block was opened for also gives 0, just like an empty point or a
    // region stone.
    return StateAt(p) == PointState::Owner ? BlockOfValue(OverlayValue(p)) : 0;
}

int AddBlock(uint8_t value) {
    SearchStateBlock& s = search.state;
    if (s.blockCount >= kBlockCapacity)
        Stop(kStopListFull);
    // The block is stored at the old count and the raised count is returned, which makes the
    // numbers start at 1 and leaves 0 free for none.
    s.blocks[s.blockCount] = Block{value, 0, 0, {}};
    return ++s.blockCount;
}

int FindRecord(int contact) {
    const SearchStateBlock& s = search.state;
    // Dead records are passed over, so a new record may open on a contact whose old one has died.
    for (int i = 0; i < s.recordCount; ++i)
        if (IsLiveRecord(s.records[i]) && s.records[i].contact == contact)
            return i;
    return -1;
}

void AppendRecord(const Record& r) {
    SearchStateBlock& s = search.state;
    if (s.recordCount >= kRecordCapacity)
        Stop(kStopListFull);
    s.records[s.recordCount++] = r;
}

// The record for contact point c: an existing one takes new points when a first
// point is given, else a new record opens with the current marker.
void MakeRecord(int c, uint16_t marker, uint16_t first, uint16_t second) {
    const int i = FindRecord(c);
    if (i >= 0) {
        // The head of the old record stays, and a call without a first point leaves its known
        // points alone.
        if (first != 0) {
            search.state.records[i].first = first;
            search.state.records[i].second = second;
        }
        return;
    }
    AppendRecord(Record{marker, first, static_cast<uint16_t>(c), second, 6, 0});
}

// The liberty entry of p reached by the builder; appended when missing.
void MarkReached(int p) {
    SearchStateBlock& s = search.state;
    int i = LibertyIndex(p);
    if (i < 0) {
        if (s.libertyEntries >= kRegionLibertySlots)
            Stop(kStopListFull);
        i = s.libertyEntries++;
        s.liberties[i] = RegionEntry{static_cast<uint16_t>(p), 0};
        // A point first met by the builder touches no region stone, so it starts as an inner
        // liberty. RegionMove can turn it into a direct one later.
        s.direct[i] = false;
    }
    // The coordinates field serves as a mark while the builder runs. SettleLiberties sorts the
    // entries by it and then writes the real coordinates, so nothing may read them as such before.
    s.liberties[i].coordinates = kReached;
}

// Works on the list of the region pass in eng.region, not on the search's own candidates. The loop
// runs on after a match, so duplicates are marked too.
void MarkCandidateTaken(int p) {
    RegionPassData& pass = eng.region;
    for (int i = 0; i < pass.candidateCount && i < kRegionCandidateCapacity; ++i)
        if (Point(pass.candidates[i]) == p)
            pass.candidates[i] |= kOutOfPlay;
}

void AddFarContact(int p) {
    AppendOnce(search.farContacts, search.farContactCount, kFarContactCapacity, p);
}

int ContactIndex(int p) {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.contactCount; ++i)
        if (s.contacts[i].point == p)
            return i;
    return -1;
}

void AddBlockContact(int p, int partner) {
    SearchStateBlock& s = search.state;
    // The first partner stays: a later call for the same point changes nothing.
    if (ContactIndex(p) >= 0)
        return;
    if (s.contactCount >= kBlockContactCapacity)
        Stop(kStopListFull);
    s.contacts[s.contactCount++] =
        BlockContact{static_cast<uint16_t>(p), static_cast<uint16_t>(partner)};
}

// Runs the eye test for p and the region side, undoing its changes at p; the
// count 5 or 6 of a successful test with its mark sum, or 0 for a failure.
struct EyeTestOutcome {
    int count = 0;
    // 0x20, 0x10 or 0, telling which pair of mark bits the test left at the point.
    int marks = 0;
};
// The neighbours' influence is kept too: the test may mark a cut beside p, and
// the search leaves the caller's maps as it found them.
EyeTestOutcome EyeTestAt(int p) {
    const uint8_t flags = eng.areaMark[p];
    const int8_t value = eng.influence[p];
    int8_t around[4];
    for (int i = 0; i < 4; ++i)
        around[i] = eng.influence[p + kSides[i]];
    // Only the two lowest bits go in, so the mark bits read afterwards come from this test and not
    // from an earlier one.
    eng.areaMark[p] = static_cast<uint8_t>(flags & 0x03);
    const int side = RegionColourBit() != 0 ? 1 : 2;
    const EngineResult r = CallSlot(238, p, side);
    EyeTestOutcome out;
    if (!r.refused) {
        const uint8_t got = eng.areaMark[p];
        out.count = (got & 0x0C) != 0 ? 5 : 6;
        // The pair 0x30 is looked at before 0xC0 and wins if both are set. A mark of 0x14 gives
        // count 5 through the bit 0x04 and marks 0x20 through the bit 0x10.
        out.marks = (got & 0x30) != 0 ? 0x20 : (got & 0xC0) != 0 ? 0x10 : 0;
    }
    // Runs after a refusal too, since the test may have written before it refused.
    eng.areaMark[p] = flags;
    eng.influence[p] = value;
    for (int i = 0; i < 4; ++i)
        eng.influence[p + kSides[i]] = around[i];
    return out;
}

} // namespace

// The block-contact rule: p's single qualifying neighbour becomes its partner.
bool BlockContactRule(int p) {
    // A point already listed fails the rule, so true means that a new contact was added by this
    // very call.
    if (ContactIndex(p) >= 0)
        return false;
    // Strength 3 gives k = 0 and strength 5 gives k = 1. Together with `wanted`, a point of
    // strength 3 looks for a neighbour of strength 0, and one of strength 5 for a neighbour of 1
    // or 2.
    const int k = (AbsInfluence(p) - 3) / 2;
    const EyeTestOutcome test = EyeTestAt(p);
    const int* steps = nullptr;
    // The test result picks the direction: count 5 looks along the diagonals, count 6 along the
    // sides. A failed test, or count 6 with marks 0x20, leaves no steps and the rule does not
    // apply.
    if (test.count == 5)
        steps = kDiagonalSteps;
    else if (test.count == 6 && (test.marks == 0 || test.marks == 0x10))
        steps = kSides;
    if (steps == nullptr)
        return false;
    const int wanted = k != 0 ? 2 : k;
    int found = 0, c = 0;
    for (int i = 0; i < 4; ++i) {
        const int q = p + steps[i];
        if (OverlayEmpty(q) && (AbsInfluence(q) == k || AbsInfluence(q) == wanted)) {
            ++found;
            c = q;
        }
    }
    // Two matches are as bad as none, because the partner must be unambiguous.
    if (found != 1)
        return false;
    if (steps == kDiagonalSteps) {
        // The two points that touch both p and its diagonal partner. With the partner to the
        // south-east they are the east and the south neighbour. One of them empty with a signed
        // influence from -3 to 2 breaks the rule.
        const int corners[2] = {p + (PointX(c) - PointX(p)),
                                p + (PointY(c) - PointY(p)) * kFrameWidth};
        for (int q : corners) {
            const int v = eng.influence[q];
            if (OverlayEmpty(q) && v >= -3 && v <= 2)
                return false;
        }
    }
    AddBlockContact(p, c);
    return true;
}

namespace {

// --- The block builder ----------------------------------------------------

struct Builder {
    // The points from the region stone down to the current one, which keeps a branch from turning
    // back on itself. Build goes no deeper than level 3, so at most four slots are in use.
    int path[8] = {};
    int pathLength = 0;

    bool OnPath(int y) const {
        for (int i = 0; i < pathLength; ++i)
            if (path[i] == y)
                return true;
        return false;
    }

    static bool OwnerOrBorderCount2(int x) {
        int n = 0;
        for (int step : kSides) {
            const PointState st = StateAt(x + step);
            n += st == PointState::Owner || st == PointState::Border ? 1 : 0;
        }
        return n >= 2;
    }

    // The step from a first-line point to its second-line neighbour, or 0.
    static int InwardStep(int y) {
        // A neighbour of class 2 or more settles it. Failing that, a class 1 neighbour counts only
        // when the opposite side is off the board, so that the step leads away from the edge and
        // not along it.
        for (int step : kSides)
            if (OnBoard(y + step) && eng.pointClass[y + step] >= 2)
                return step;
        for (int step : kSides)
            if (OnBoard(y + step) && eng.pointClass[y + step] == 1 && OnBoard(y - step) == false)
                return step;
        return 0;
    }

    // Closes the region at y, a weak empty point next to x, with a single record. On the first
    // line it also looks at the point after y, because the stones there and on the second line
    // decide how the edge is closed. `from` is the point before x on the path.
    void Boundary(int x, int level, int from, int y) {
        uint16_t marker = kSingleRecord;
        // At level 0 x is a region stone and cannot serve as a filling point, so the record starts
        // without one.
        uint16_t first = level >= 1 ? static_cast<uint16_t>(x) : 0;
        uint16_t second = 0;
        // The point straight on from x through y: for x = 100 and y = 101 it is 102.
        const int n = y + (y - x);
        const int inward = eng.pointClass[y] == 1 ? InwardStep(y) : 0;
        if (inward != 0 && OnBoard(n) && eng.pointClass[n] == 1) {
            const PointState atN = StateAt(n);
            const uint8_t ownerAtInward = OverlayValue(n + inward);
            // Along the edge, an owner's stone on n, or a region stone whose chain has at most two
            // liberties, makes this an edge record.
            if (atN == PointState::Owner ||
                (atN == PointState::Region && eng.chains.liberties[OverlayValue(n) & 0x7F] <= 2)) {
                marker = kSingleEdgeRecord;
            } else if (atN == PointState::Empty) {
                const PointState inN = StateAt(n + inward);
                if (inN == PointState::Region) {
                    marker = kSingleEdgeRecord;
                } else if (inN == PointState::Empty && OverlayEmpty(y + inward)) {
                    // Open both ahead and on the second line. The narrow search lists y as a
                    // result at once, and the record below is made in either case.
                    if (search.wideSearch <= 0)
                        AddResult(y, 2);
                } else if (inN == PointState::Owner) {
                    // An owner's stone stands over n, so the contact moves on from y to n and y
                    // itself counts as reached by the region.
                    MarkReached(y);
                    // y becomes a filling point only if the stone over it has the same value as
                    // the one over n; x follows as the second point on the same condition, if it
                    // is empty.
                    const uint16_t f =
                        OverlayValue(y + inward) == ownerAtInward ? static_cast<uint16_t>(y) : 0;
                    uint16_t s2 = 0;
                    if (f != 0 && OverlayValue(x + inward) == ownerAtInward && OverlayEmpty(x))
                        s2 = static_cast<uint16_t>(x);
                    MakeRecord(n, marker, f, s2);
                    return;
                }
            }
            // From level 2 on, the point before x can be the second filling point if it too lies
            // on the first line below an owner's stone.
            if (level >= 2 && eng.pointClass[from] == 1 &&
                StateAt(from + inward) == PointState::Owner)
                second = static_cast<uint16_t>(from);
        }
        MakeRecord(y, marker, first, second);
    }

    void Build(int x, int level, int from) {
        SearchStateBlock& s = search.state;
        // The list lengths on entry, for taking back all that this branch appends if x turns out
        // to be a contact itself.
        const uint8_t records = s.recordCount, blocks = s.blockCount,
                      candidates = search.candidateCount, liberties = s.libertyEntries;
        path[pathLength++] = x;
        for (int step : kSides) {
            const int y = x + step;
            const PointState st = StateAt(y);
            // Stones of the region itself end a branch quietly; other stones of its colour are
            // handled below as contacts.
            if (st == PointState::Border ||
                (st == PointState::Region && OverlayValue(y) == search.regionStoneValue))
                continue;
            if (st == PointState::Owner) {
                // Blocks are opened as their stones are met. The look-up keeps a chain that
                // touches the region at several points from getting several blocks.
                if (BlockOfValue(OverlayValue(y)) == 0)
                    AddBlock(OverlayValue(y));
                continue;
            }
            if (st == PointState::Region) {
                MarkCandidateTaken(y);
                AddFarContact(x);
                bool goOn = false;
                uint16_t first = 0;
                // A neighbour stone of strength 1 closes the region at x on any level. A stronger
                // one does so only up to level 1, and only if x is not an eye point.
                if (AbsInfluence(y) == 1) {
                    goOn = true;
                    first = level >= 2 ? static_cast<uint16_t>(from) : 0;
                } else {
                    goOn = level <= 1 && EyeIndex(x) < 0;
                }
                if (goOn) {
                    // x is now the contact, so records, blocks, candidates and liberties found
                    // behind it are dropped by resetting the counts. Reached marks on older
                    // liberties, block contacts and far contacts are kept, and AfterBuilder needs
                    // the last of these.
                    s.recordCount = records;
                    s.blockCount = blocks;
                    search.candidateCount = candidates;
                    s.libertyEntries = liberties;
                    MakeRecord(x, kSingleRecord, first, 0);
                    // Each way out of Build must take x off the path again, or later branches
                    // would be refused by OnPath.
                    --pathLength;
                    return;
                }
                continue;
            }
            const int a = AbsInfluence(y);
            // Strength 4 or more belongs to the region and the walk goes on through it. At level 3
            // it stops, and the point becomes a candidate of the search instead.
            if (a >= 4) {
                if (OnPath(y))
                    continue;
                // The same point can be reached by several ways; marking it again does no harm,
                // since MarkReached appends only what is missing.
                MarkCandidateTaken(y);
                MarkReached(y);
                if (level >= 3)
                    AppendCandidate(y, 0);
                else if (pathLength < 8)
                    Build(y, level + 1, x);
                continue;
            }
            // At strength 3 the region may take in y and have its contact one step further, at the
            // partner. If the partner is already a liberty this makes no sense as a border, and y
            // goes to Boundary like weaker points.
            if (a == 3 && BlockContactRule(y)) {
                const int c = s.contacts[ContactIndex(y)].partner;
                if (LibertyIndex(c) < 0) {
                    MarkReached(y);
                    const uint16_t second =
                        level >= 1 && OwnerOrBorderCount2(x) ? static_cast<uint16_t>(x) : 0;
                    MakeRecord(c, kSingleRecord, static_cast<uint16_t>(y), second);
                    continue;
                }
            }
            Boundary(x, level, from, y);
        }
        --pathLength;
    }
};

// The liberties of the region stones, in list order.
void ListLiberties() {
    SearchStateBlock& s = search.state;
    s.libertyEntries = 0;
    for (int i = 0; i < s.stoneCount && i < kRegionStoneSlots; ++i) {
        if ((s.stones[i].point & kOutOfPlay) != 0)
            continue;
        const int stone = Point(s.stones[i].point);
        for (int step : kSides) {
            const int p = stone + step;
            // Reads the engine board directly, which equals the overlay here because SetUpPicture
            // has just emptied the move list.
            if (eng.board[p] != 0 || LibertyIndex(p) >= 0)
                continue;
            if (s.libertyEntries >= kRegionLibertySlots)
                Stop(kStopListFull);
            s.direct[s.libertyEntries] = true;
            s.liberties[s.libertyEntries++] = RegionEntry{static_cast<uint16_t>(p), 0};
        }
    }
    // At this moment the entries are all direct. SettleLiberties counts again once it is known
    // which of them the builder reached.
    s.libertyCount = s.libertyEntries;
}

void AddEyePoint(uint16_t word, int partner) {
    SearchStateBlock& s = search.state;
    if (s.eyeCount >= kEyePointCapacity)
        Stop(kStopListFull);
    s.eyes[s.eyeCount++] = EyePoint{word, static_cast<int16_t>(partner)};
}

bool IsCentreNeighbour(int p) {
    return Adjacent(p, search.state.centre);
}

void FirstKeyPoint(int p) {
    // Fills the first free one of two slots; with both taken the point is dropped without notice.
    uint16_t* keys = search.state.keyPoints;
    if (keys[0] == 0)
        keys[0] = static_cast<uint16_t>(p);
    else if (keys[1] == 0)
        keys[1] = static_cast<uint16_t>(p);
}

// The key-point filter over the direct liberties.
void FilterDirectLiberties() {
    SearchStateBlock& s = search.state;
    const uint8_t shape = s.shape;
    // For these shapes the filter adds nothing, and any eye points come from ListInnerEyePoints.
    if (shape < 0x30 || shape == 0x35 || shape == 0x44)
        return;
    const int c = s.centre;
    for (int i = 0; i < s.libertyEntries; ++i) {
        if (!s.direct[i])
            continue;
        const int p = Point(s.liberties[i].point);
        // Each direct liberty counts here, without a partner. The later cases leave out the key
        // points and sort the rest by how they lie to the centre.
        if ((shape & 0x0F) == 0 || shape >= 0x60) {
            AddEyePoint(static_cast<uint16_t>(p), 0);
            continue;
        }
        if (p == s.keyPoints[0] || p == s.keyPoints[1])
            continue;
        if (shape == 0x42 || shape == 0x51) {
            AddEyePoint(static_cast<uint16_t>(p), 0);
            continue;
        }
        // Liberties beside the centre count only for shape 0x41, where the first key point becomes
        // their partner.
        if (IsCentreNeighbour(p)) {
            if (shape == 0x41)
                AddEyePoint(static_cast<uint16_t>(p), s.keyPoints[0]);
            continue;
        }
        if (shape == 0x41 || shape == 0x52) {
            AddEyePoint(static_cast<uint16_t>(p), 0);
            continue;
        }
        const int partner0 = shape == 0x33 ? s.keyPoints[0] : 0;
        if (!DiagonalStep(p, c)) {
            AddEyePoint(static_cast<uint16_t>(p), partner0);
            continue;
        }
        if (shape == 0x53)
            continue;
        if (shape == 0x34 && eng.pointClass[p] < 2) {
            AddEyePoint(static_cast<uint16_t>(p), partner0);
            continue;
        }
        // The two points that touch both the centre c and the diagonal point p. For p = c +
        // kFrameWidth + 1 they are c + kFrameWidth and c + 1.
        const int dy = (p - c) > 0 ? kFrameWidth : -kFrameWidth;
        const int corners[2] = {c + dy, p - dy};
        int partner = partner0;
        uint16_t word = static_cast<uint16_t>(p);
        bool leftOut = false;
        for (int k = 0; k < 2; ++k) {
            const PointState st = StateAt(corners[k]);
            // The first empty corner becomes the partner. An eye point holds one partner only, so
            // if shape 0x33 has already set one, the point gets the taken marks and is out of play
            // from the start.
            if (st == PointState::Empty) {
                if (partner != 0)
                    word |= kTakenMarks;
                partner = corners[k];
                break;
            }
            if (st != PointState::Region)
                break;
            // Both corners hold region stones, so p is no eye point but a key point of the shape.
            if (k == 1) {
                FirstKeyPoint(p);
                leftOut = true;
            }
        }
        if (!leftOut)
            AddEyePoint(word, partner);
    }
}

// The corner point beyond one of the two stones, away from the other.
int CornerBeyondTwoStones() {
    const SearchStateBlock& s = search.state;
    const int a = Point(s.stones[0].point), b = Point(s.stones[1].point);
    // Extends the line through the two stones at both ends: stones 101 and 102 give 103 and 100.
    // Class 0 marks a corner, and 0 is returned if neither end is one.
    for (int beyond : {b + (b - a), a + (a - b)})
        if (OnBoard(beyond) && eng.pointClass[beyond] == 0)
            return beyond;
    return 0;
}

// The points the builder reached beyond the direct liberties.
void ListInnerEyePoints() {
    SearchStateBlock& s = search.state;
    const uint8_t shape = s.shape;
    const int stone = Point(s.stones[0].point);
    for (int i = 0; i < s.libertyEntries; ++i) {
        if (s.direct[i] || !InPlayLiberty(i))
            continue;
        const int p = Point(s.liberties[i].point);
        if (search.startPoint != 0 && Adjacent(p, static_cast<int>(search.startPoint)))
            continue;
        if (shape > 0x21) {
            AddEyePoint(static_cast<uint16_t>(p), 0);
        } else if (shape == 0x21) {
            // With this shape only first-line points count, and only while the second stone is in
            // play.
            if (eng.pointClass[p] != 1 || (s.stones[1].point & kOutOfPlay) != 0)
                continue;
            const int c = CornerBeyondTwoStones();
            // Beside an empty corner beyond the stones, a point needs at least two empty
            // neighbours to count.
            if (c != 0 && OverlayEmpty(c) && Adjacent(p, c) && EmptyNeighbours(p) < 2)
                continue;
            AddEyePoint(static_cast<uint16_t>(p), 0);
        } else if (shape == 0x11 && eng.pointClass[s.centre] <= 2) {
            int partner = 0;
            if ((DiagonalStep(p, stone) || TwoStep(p, stone)) && EmptyNeighbours(p) >= 2) {
                // Right for a straight step of two, as with 100 and 102, which give 101. A
                // diagonal step has no point halfway and is worked out below.
                int between = (p + stone) / 2;
                if (DiagonalStep(p, stone)) {
                    const int dx = PointX(p) - PointX(stone), dy = PointY(p) - PointY(stone);
                    const int rowPoint =
                        dy > 0 ? stone + dy * kFrameWidth : stone + dx; // the one in the lower row
                    const int other = dy > 0 ? stone + dx : stone + dy * kFrameWidth;
                    // Of the two points that touch both p and the stone, the one in the lower row
                    // is taken if it lies on the edge or in the corner, otherwise the other.
                    between = eng.pointClass[rowPoint] <= 1 ? rowPoint : other;
                }
                // The point between becomes the partner while it is empty and has two empty
                // neighbours. If not, a corner there rules p out altogether, and any other point
                // leaves p without a partner.
                if (OverlayEmpty(between) && EmptyNeighbours(between) >= 2)
                    partner = between;
                else if (eng.pointClass[between] == 0)
                    continue;
            }
            AddEyePoint(static_cast<uint16_t>(p), partner);
        }
    }
}

void CountPartners() {
    SearchStateBlock& s = search.state;
    s.withPartner = s.withoutPartner = 0;
    for (int i = 0; i < s.eyeCount; ++i) {
        if ((s.eyes[i].point & kOutOfPlay) != 0)
            continue;
        // A partner of 0 means none. EvaluateStatically chooses its branch by these two counts, so
        // they must be taken after both lists of eye points are complete.
        if (s.eyes[i].partner > 0)
            ++s.withPartner;
        else
            ++s.withoutPartner;
    }
}

// Adds a reference to the block's root, at most four, kept in place order.
void AddReference(int block, uint8_t reference) {
    if (block <= 0)
        return;
    Block& b = search.state.blocks[RootOf(block) - 1];
    // Compared without the used mark, so a reference that is used up is not brought back as a
    // fresh one.
    for (int i = 0; i < b.libertyCount; ++i)
        if ((b.references[i] & ~kUsedUp) == (reference & ~kUsedUp))
            return;
    // A fifth reference is dropped without a stop.
    if (b.libertyCount >= kBlockReferences)
        return;
    int at = b.libertyCount++;
    // Insertion into ascending order: 3 added to 2, 5 moves the 5 up and gives 2, 3, 5. Eye
    // references lie below kRecordReference and therefore come before records, which decides what
    // FirstReferencePoint finds.
    for (; at > 0 && (b.references[at - 1] & ~kUsedUp) > (reference & ~kUsedUp); --at)
        b.references[at] = b.references[at - 1];
    b.references[at] = reference;
}

// The merged block joins `into`: its references are joined to those of `into`,
// and every record and overlay stone that named it names `into` from now on, so
// that a record between the two names one block twice.
void MergeBlocks(int into, int block) {
    into = RootOf(into);
    block = RootOf(block);
    // Two numbers with one root must not be linked, as the root would then point to itself.
    if (into == block || into <= 0 || block <= 0)
        return;
    SearchStateBlock& s = search.state;
    Block& b = s.blocks[block - 1];
    b.link = static_cast<uint8_t>(into);
    for (int i = 0; i < b.libertyCount; ++i)
        AddReference(into, b.references[i]);
    for (int i = 0; i < s.recordCount; ++i) {
        Record& r = s.records[i];
        if (!IsLiveRecord(r) || IsSingleRecord(r))
            continue;
        const int a = BlockA(r) == block ? into : BlockA(r);
        const int other = BlockB(r) == block ? into : BlockB(r);
        r.head = static_cast<uint16_t>(a | (other << 8));
    }
    // Only overlay stones take the new value. Stones on the engine board keep theirs and reach the
    // joined block through its link.
    for (int i = 0; i < search.moveCount; ++i)
        if (search.moves[i].value == b.value)
            search.moves[i].value = s.blocks[into - 1].value;
}

// Cutting points among the empty points next to the owner's blocks.
void CuttingPoints() {
    SearchStateBlock& s = search.state;
    const int owner = OwnerColour();
    // The points are taken from the last to the first, which fixes the order of the records and so
    // of their references.
    for (int p = kLastPoint; p >= 1; --p) {
        if (!OverlayEmpty(p) || EyeIndex(p) >= 0)
            continue;
        int blocks[4] = {}, stones[4] = {}, n = 0;
        for (int step : kSides) {
            // BlockAt names the root, so blocks merged earlier in this scan count as one.
            const int b = BlockAt(p + step);
            if (b == 0)
                continue;
            bool seen = false;
            for (int i = 0; i < n; ++i)
                seen = seen || blocks[i] == b;
            if (!seen) {
                blocks[n] = b;
                stones[n++] = p + step;
            }
        }
        if (n == 0)
            continue;
        const bool inRegion = LibertyIndex(p) >= 0;
        if (n == 1) {
            if (!inRegion)
                continue;
            // One block only: the record's first and second point are the eye points beside p, two
            // at most. WalkClass takes a second one as a way out.
            uint16_t eyes[2] = {};
            int k = 0;
            for (int step : kSides)
                if (k < 2 && EyeIndex(p + step) >= 0)
                    eyes[k++] = static_cast<uint16_t>(p + step);
            if (FindRecord(p) < 0)
                AppendRecord(Record{static_cast<uint16_t>(blocks[0]), eyes[0],
                                    static_cast<uint16_t>(p), eyes[1], 6, 0});
            continue;
        }
        const EngineResult move = CallSlot(131, p, owner);
        // If the owner can play p by this test, the cut stays open and may get a record. If not,
        // the blocks at a point of the region count as joined already.
        if (!move.refused && (move.order > 0 || eng.header.koPoint != 0)) {
            const int a = stones[0], b = stones[1];
            uint16_t first = 0;
            // Stones on opposite sides of p add up to 2 * p, as 99 and 101 do for 100; such a cut
            // gets a record without a first point.
            bool make = a + b == 2 * p;
            if (!make) {
                // The point that completes the square: for p = 100 with stones at 101 and 100 -
                // kFrameWidth it is 101 - kFrameWidth. While it is empty and p lies in the region,
                // no record is made.
                const int diagonal = a + b - p;
                make = !OverlayEmpty(diagonal) || !inRegion;
                first = static_cast<uint16_t>(diagonal);
            }
            if (make && FindRecord(p) < 0)
                AppendRecord(Record{static_cast<uint16_t>(blocks[0] | (blocks[1] << 8)), first,
                                    static_cast<uint16_t>(p), 0, 6, 0});
        } else if (inRegion) {
            for (int i = 1; i < n; ++i)
                MergeBlocks(blocks[0], blocks[i]);
        }
    }
    // References wait until the scan is over, when merging has given the heads their last block
    // numbers. One-block records pass 0 as the second block, which AddReference ignores.
    for (int i = 0; i < s.recordCount; ++i) {
        const Record& r = s.records[i];
        if (!IsLiveRecord(r) || IsSingleRecord(r))
            continue;
        AddReference(BlockA(r), RecordReference(i));
        AddReference(BlockB(r), RecordReference(i));
    }
}

bool IsTwoBlockContact(int p) {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i)
        if (IsLiveRecord(s.records[i]) && !IsSingleRecord(s.records[i]) &&
            s.records[i].contact == p)
            return true;
    return false;
}

int SingleRecordCount() {
    const SearchStateBlock& s = search.state;
    int n = 0;
    for (int i = 0; i < s.recordCount; ++i)
        n += IsSingleRecord(s.records[i]) ? 1 : 0;
    return n;
}

void AfterBuilder() {
    SearchStateBlock& s = search.state;
    // Without an owner's block around it there is nothing to search against.
    if (s.blockCount == 0)
        Stop(kStopNoBlock);
    for (int i = 0; i < search.farContactCount; ++i) {
        const int p = search.farContacts[i];
        const int l = LibertyIndex(p);
        if (l < 0)
            continue;
        // A far contact that has its own record leaves the region's liberties. One without a
        // record is closed at once by an owner's move, if it is still empty.
        if (FindRecord(p) >= 0)
            s.liberties[l].point |= kOutOfPlay;
        else if (OverlayEmpty(p))
            OwnerMove(p);
    }
    for (int i = 0; i < s.recordCount; ++i) {
        const Record& r = s.records[i];
        // A strong first filling point is listed with the contact as partner, so that CountEyes
        // caps its value while the contact is open.
        if (IsSingleRecord(r) && r.first != 0 && AbsInfluence(r.first) >= 6)
            AddBlockContact(r.first, r.contact);
    }
    for (int i = 0; i < s.recordCount; ++i)
        for (int j = i + 1; j < s.recordCount; ++j) {
            if (!IsSingleRecord(s.records[i]) || !IsSingleRecord(s.records[j]))
                continue;
            const int a = s.records[i].contact, b = s.records[j].contact;
            // Two single contacts this close to each other cannot be treated apart, so the search
            // ends. The test follows the owner's moves above because they can kill records.
            if (Adjacent(a, b) || DiagonalStep(a, b) || TwoStep(a, b))
                Stop(kStopAdjacentRecords);
        }
}

void SettleLiberties() {
    SearchStateBlock& s = search.state;
    // The area is the region's stones plus the liberties the builder reached. It must stay in step
    // with later moves, as the size limits in EvaluateStatically rest on it.
    s.areaCount = s.stoneCount;
    s.libertyCount = 0;
    for (int i = 0; i < s.libertyEntries; ++i) {
        RegionEntry& e = s.liberties[i];
        // Liberties without the mark were not reached from any stone and leave play.
        if (e.coordinates != kReached) {
            e.point |= kOutOfPlay;
            continue;
        }
        const int p = Point(e.point);
        e.coordinates = CentredCoordinates(p);
        ++s.areaCount;
        if (s.direct[i])
            ++s.libertyCount;
        if (AbsInfluence(p) == 5)
            BlockContactRule(p);
    }
}

// A candidate that opens the region to the outside ends the wide search.
void NarrowIfWide() {
    for (int i = search.candidateCount - 1; i >= 0 && search.wideSearch > 0; --i) {
        const int c = search.candidates[i].point;
        for (int step : kSides) {
            const int n = c + step;
            // An empty neighbour that is neither a liberty nor a contact between blocks lies
            // outside, so the candidate lets the region out there.
            if (!OverlayEmpty(n) || LibertyIndex(n) >= 0 || IsTwoBlockContact(n))
                continue;
            // Setting -1 also ends the outer loop through its condition, so only one such
            // candidate is dealt with.
            search.wideSearch = -1;
            const int a = AbsInfluence(c);
            // Strength 5 gets a record with the outside point as contact and itself as filling
            // point. At strength 6 nothing is added, and any other empty candidate is closed by an
            // owner's stone.
            if (a == 5)
                AppendRecord(Record{kSingleRecord, static_cast<uint16_t>(c),
                                    static_cast<uint16_t>(n), 0, 6, 0});
            else if (a != 6 && OverlayEmpty(c))
                OwnerMove(c);
            break;
        }
    }
}

void LastWideCheck() {
    SearchStateBlock& s = search.state;
    if (search.wideSearch <= 0)
        return;
    // The wide search goes on only with fewer than three single records and, after the candidates
    // are listed afresh, with no more than six of them.
    if (SingleRecordCount() >= 3) {
        search.wideSearch = -1;
        return;
    }
    search.candidateCount = 0;
    FullCandidates();
    for (int i = 0; i < s.recordCount; ++i)
        if (IsLiveRecord(s.records[i]))
            s.records[i].flags = 0;
    if (search.candidateCount > 6)
        search.wideSearch = -1;
}

} // namespace

void SetUpPicture() {
    SearchStateBlock& s = search.state;
    s.ownerMoveCount = 0;
    search.moveCount = 0;
    s.contactCount = 0;
    s.status = 2;
    s.secondStatus = 0;
    // The opposite parity to the region, with the high bit set: 0x80 against odd region numbers,
    // 0x81 against even ones.
    s.ownerStoneValue = static_cast<uint8_t>((RegionColourBit() ^ 1) | 0x80);
    s.eyeCount = s.recordCount = s.blockCount = 0;
    s.usedEye = s.keptTwelve = 0;
    search.farContactCount = 0;
    search.candidateCount = 0;

    // The order below matters. The filter needs the direct liberties, the builder asks for the
    // filter's eye points, AfterBuilder and SettleLiberties need the builder's marks, and the
    // inner eye points need to know what is still in play.
    ListLiberties();
    FilterDirectLiberties();
    for (int i = 0; i < s.stoneCount; ++i) {
        if ((s.stones[i].point & kOutOfPlay) != 0)
            continue;
        const int stone = Point(s.stones[i].point);
        MarkCandidateTaken(stone);
        Builder builder;
        builder.Build(stone, 0, 0);
    }
    AfterBuilder();
    SettleLiberties();
    NarrowIfWide();
    ListInnerEyePoints();
    CountPartners();
    // Runs after the eye points are complete, because it leaves them out of the cutting points and
    // names them in its records.
    CuttingPoints();
    LastWideCheck();
}

// --- Moves ------------------------------------------------------------------

namespace {

void MarkContactPartners(int p) {
    SearchStateBlock& s = search.state;
    for (int i = 0; i < s.contactCount; ++i)
        if ((s.contacts[i].partner & kEntryPointMask) == p)
            s.contacts[i].partner |= kOutOfPlay;
}

// Marks p where it stands in the region stone or liberty list.
void TakeOutOfPlay(int p) {
    SearchStateBlock& s = search.state;
    const int l = LibertyIndex(p);
    // Only an entry in play lowers the area, so a second call for the same point does not count it
    // twice.
    if (l >= 0 && InPlayLiberty(l)) {
        s.liberties[l].point |= kTakenMarks;
        if (s.areaCount > 0)
            --s.areaCount;
    }
    const int r = RegionStoneIndex(p);
    if (r >= 0) {
        s.stones[r].point |= kTakenMarks;
        if (s.areaCount > 0)
            --s.areaCount;
    }
}

// A filled eye point, and every block's reference to it, is used up.
void UseEyePoint(int p) {
    SearchStateBlock& s = search.state;
    const int e = EyeIndex(p);
    if (e < 0)
        return;
    // The counts are changed before the mark is set and follow the partner the point has at this
    // moment.
    if (s.eyes[e].partner > 0) {
        if (s.withPartner > 0)
            --s.withPartner;
    } else if (s.withoutPartner > 0) {
        --s.withoutPartner;
    }
    s.eyes[e].point |= kOutOfPlay;
    // Merged blocks are gone through as well. The reference is marked and not removed, so the
    // order within the block stays.
    for (int b = 0; b < s.blockCount; ++b)
        for (int i = 0; i < s.blocks[b].libertyCount; ++i)
            if ((s.blocks[b].references[i] & ~kUsedUp) == EyeReference(e))
                s.blocks[b].references[i] |= kUsedUp;
}

void UpdateKeyPoints(int p) {
    SearchStateBlock& s = search.state;
    if (p == s.keyPoints[1]) {
        s.keyPoints[1] = 0;
    } else if (p == s.keyPoints[0]) {
        // The second key point moves up, so a free slot is found behind the first and not before
        // it.
        s.keyPoints[0] = s.keyPoints[1];
        s.keyPoints[1] = 0;
        // Shape 0x33 gives its eye points the first key point as partner; with that point filled
        // the partners go too.
        if (s.shape == 0x33) {
            s.shape = 0x32;
            for (int i = 0; i < s.eyeCount; ++i)
                if (s.eyes[i].partner == p)
                    s.eyes[i].partner = 0;
        }
    }
    // With no key point left the low digit is cleared, 0x41 becoming 0x40. CountEyes answers a low
    // digit of 0 with 4 straight away.
    if (s.keyPoints[0] == 0 && (s.shape == 0x41 || s.shape == 0x51))
        s.shape &= 0xF0;
}

// Merges the blocks beside p into `joined`, or into the first of them while
// `joined` is 0.
void JoinBlocksBeside(int p, int& joined) {
    for (int step : kSides) {
        const int b = BlockAt(p + step);
        if (b == 0)
            continue;
        if (joined == 0)
            joined = b;
        else
            MergeBlocks(joined, b);
    }
}

} // namespace

void OwnerMove(int p) {
    SearchStateBlock& s = search.state;
    const uint8_t value = s.ownerStoneValue;
    // The stone goes onto the overlay first, so that the neighbour tests below already see it. Its
    // value is provisional until the blocks beside it are known.
    PushMove(p, value);
    ++s.ownerMoveCount;
    MarkContactPartners(p);
    TakeOutOfPlay(p);
    UpdateKeyPoints(p);

    int joined = 0;
    JoinBlocksBeside(p, joined);
    // Takes one direct liberty from the region, however many region stones p touches.
    for (int step : kSides)
        if (IsRegionStoneAt(p + step) && OverlayValue(p + step) == search.regionStoneValue) {
            if (s.libertyCount > 0)
                --s.libertyCount;
            break;
        }
    // The blocks around the last weakly held neighbour outside the region join too.
    int weak = 0;
    for (int step : kSides) {
        const int n = p + step;
        const int a = AbsInfluence(n);
        // Strength 1 or 9 marks a link outside the region; with several such neighbours the last
        // in kSides order counts.
        if (StateAt(n) != PointState::Region && StateAt(n) != PointState::Border &&
            (a == 1 || a == 9))
            weak = n;
    }
    if (weak != 0)
        JoinBlocksBeside(weak, joined);
    if (joined == 0) {
        joined = AddBlock(value);
        // A step of 2 gives the next separate stone a value of its own with the same colour: 0x80
        // is followed by 0x82.
        s.ownerStoneValue = static_cast<uint8_t>(value + 2);
    } else {
        // Joined to a block, the stone takes that block's value, otherwise BlockAt would not find
        // it. Nothing has been pushed since, so it is still the last move.
        search.moves[search.moveCount - 1].value = s.blocks[joined - 1].value;
    }
    for (int step : kSides)
        if (const int e = EyeIndex(p + step); e >= 0)
            AddReference(joined, EyeReference(e));
    // Diagonal contacts with other blocks open two-block records.
    for (int step : kDiagonalSteps) {
        const int b = BlockAt(p + step);
        if (b == 0 || b == RootOf(joined))
            continue;
        // The two points shared by p and its diagonal neighbour, at either of which the blocks
        // could be cut. The first one empty and without a record opens one, so each diagonal adds
        // at most one record.
        const int h = p + (PointX(p + step) - PointX(p));
        const int v = p + (PointY(p + step) - PointY(p)) * kFrameWidth;
        for (int c : {v, h})
            if (OverlayEmpty(c) && FindRecord(c) < 0 && s.recordCount < kRecordCapacity) {
                AppendRecord(Record{static_cast<uint16_t>(RootOf(joined) | (b << 8)), 0,
                                    static_cast<uint16_t>(c), 0, 6, 0});
                AddReference(joined, RecordReference(s.recordCount - 1));
                AddReference(b, RecordReference(s.recordCount - 1));
                break;
            }
    }
    if (EyeIndex(p) >= 0) {
        UseEyePoint(p);
        // Tells ClassifyRecords that an eye point was spent, which lets one record keep class 12.
        s.usedEye = 1;
    }
    for (int i = 0; i < s.eyeCount; ++i)
        if (s.eyes[i].partner == p)
            s.eyes[i].partner = 0;
    for (int i = 0; i < s.recordCount; ++i) {
        Record& r = s.records[i];
        if (!IsLiveRecord(r))
            continue;
        // A stone on the contact settles any record there. A single record also dies when its
        // first filling point is taken, and outside the wide search when its second is.
        if (r.contact == p ||
            (IsSingleRecord(r) && (r.first == p || (r.second == p && search.wideSearch <= 0)))) {
            r.head = kDeadRecord;
            const int l = LibertyIndex(p);
            if (l >= 0 && r.contact != p)
                s.liberties[l].point |= kOutOfPlay;
        }
    }
}

void RegionMove(int p) {
    SearchStateBlock& s = search.state;
    // Both marks on the point mean a stone outside the region. Its value is 2 higher, which keeps
    // the colour but sets it apart from the region's own stones.
    const bool outside = (p & kTakenMarks) == kTakenMarks;
    const int point = p & kEntryPointMask;
    PushMove(point, static_cast<uint8_t>(search.regionStoneValue + (outside ? 2 : 0)));
    MarkContactPartners(point);
    bool changed = false, single = false;
    for (int i = 0; i < s.recordCount; ++i) {
        Record& r = s.records[i];
        if (!IsLiveRecord(r) || r.contact != point)
            continue;
        changed = true;
        // A record with one block only, or a two-block record without a first point, has no place
        // for the contact to move to and dies.
        if (!IsSingleRecord(r) && BlockB(r) == 0) {
            r.head = kDeadRecord;
        } else if (r.first == 0) {
            // A single record without a filling point cannot answer this move, so the search
            // stops.
            if (IsSingleRecord(r))
                Stop(kStopRecordConflict);
            r.head = kDeadRecord;
        } else {
            // The contact moves inward. A single record with contact c, first f and second s
            // becomes contact f, first s, second 0, so it can give way twice.
            r.contact = r.first;
            if (IsSingleRecord(r)) {
                single = true;
                r.first = r.second;
                r.second = 0;
                if (AbsInfluence(r.contact) >= 6)
                    AddBlockContact(r.contact, point);
            } else {
                r.first = 0;
            }
        }
        break;
    }
    // The region is now closed further in, so the liberties beside the stone no longer belong to
    // it and their eye points are used up.
    if (single || outside) {
        for (int step : kSides) {
            const int l = LibertyIndex(point + step);
            if (l >= 0 && InPlayLiberty(l)) {
                TakeOutOfPlay(point + step);
                UseEyePoint(point + step);
            }
        }
    }
    if (changed || outside)
        return;
    // A further region stone; a lifted joining stone takes its own entry back.
    int entry = -1;
    // A lifted stone has the out-of-play mark alone. Stones removed by TakeOutOfPlay have the full
    // taken marks and are not revived.
    for (int i = 0; i < s.stoneCount && i < kRegionStoneSlots; ++i)
        if ((s.stones[i].point & kTakenMarks) == kOutOfPlay && Point(s.stones[i].point) == point)
            entry = i;
    if (entry < 0 && s.stoneCount >= kRegionStoneSlots)
        Stop(kStopStoneCount);
    const int own = LibertyIndex(point);
    if (own >= 0) {
        // The area count stays the same, as a liberty turns into a stone of the region; only the
        // number of direct liberties drops.
        if (s.direct[own] && InPlayLiberty(own) && s.libertyCount > 0)
            --s.libertyCount;
        s.liberties[own].point |= kOutOfPlay;
    }
    UseEyePoint(point);
    if (entry < 0)
        entry = s.stoneCount++;
    s.stones[entry] = RegionEntry{static_cast<uint16_t>(point), CentredCoordinates(point)};
    for (int step : kSides) {
        const int l = LibertyIndex(point + step);
        // Inner liberties beside the new stone now touch the region and become direct.
        if (l >= 0 && InPlayLiberty(l) && !s.direct[l]) {
            s.direct[l] = true;
            ++s.libertyCount;
        }
    }
    // Centre and shape come first, because the filter below reads both.
    s.centre = CentrePoint();
    ClassifyShape();
    s.eyeCount = 0;
    FilterDirectLiberties();
    ListInnerEyePoints();
    CountPartners();
}

// --- Record classes -----------------------------------------------------------

int RootBlockCount() {
    const SearchStateBlock& s = search.state;
    int n = 0;
    for (int i = 0; i < s.blockCount; ++i)
        n += s.blocks[i].link == 0 ? 1 : 0;
    // Adds one as soon as the owner has moved, so ClassifyRecords then takes its single-block case
    // only if no root is counted.
    return n + (s.ownerMoveCount > 0 ? 1 : 0);
}

namespace {} // namespace

namespace {

// The point of a reference still in use, or 0: an eye point not used up, or the
// contact point of a live record.
int ReferencePoint(uint8_t reference) {
    const SearchStateBlock& s = search.state;
    if ((reference & kUsedUp) != 0 || reference == 0)
        return 0;
    // Eye references are the index plus 1, so 3 means eyes[2]; record references count from
    // kRecordReference.
    if (reference < kRecordReference) {
        const int e = reference - 1;
        return e < s.eyeCount ? s.eyes[e].point & kEntryPointMask : 0;
    }
    const int r = reference - kRecordReference;
    return r < s.recordCount && IsLiveRecord(s.records[r]) ? s.records[r].contact : 0;
}

} // namespace

// The liberties of a block: its references still in use.
int BlockLiberties(int block) {
    if (block <= 0)
        return 0;
    const Block& b = search.state.blocks[RootOf(block) - 1];
    int n = 0;
    for (int i = 0; i < b.libertyCount; ++i)
        n += ReferencePoint(b.references[i]) != 0 ? 1 : 0;
    return n;
}

int FirstReferencePoint(int block) {
    if (block <= 0)
        return 0;
    const Block& b = search.state.blocks[RootOf(block) - 1];
    // References are kept in order, so a usable eye point is returned before any contact.
    for (int i = 0; i < b.libertyCount; ++i)
        if (const int p = ReferencePoint(b.references[i]); p != 0)
            return p;
    return 0;
}

bool InTwoBlockRecord(int block) {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i) {
        const Record& r = s.records[i];
        if (IsLiveRecord(r) && !IsSingleRecord(r) && BlockB(r) != 0 &&
            (RootOf(BlockA(r)) == block || RootOf(BlockB(r)) == block))
            return true;
    }
    return false;
}

int BlockNumberAt(int p) {
    // Makes BlockAt, which is local to this file, available to other sources.
    return BlockAt(p);
}

namespace {

uint8_t WalkClass(int index) {
    SearchStateBlock& s = search.state;
    Record& r = s.records[index];
    const int a = BlockA(r), b = BlockB(r);
    // Starts from the block that is short of liberties: the second if it has one at most,
    // otherwise the first. If that one has more than one too, neither side is in danger and the
    // class is 12.
    int current = (b == 0 || BlockLiberties(b) > 1) ? a : b;
    if (BlockLiberties(current) > 1)
        return 12;
    // The one liberty the chain of blocks depends on. The walk goes from record to record and
    // gives 12 as soon as a second, different one turns up.
    int p = BlockLiberties(current) == 1 ? FirstReferencePoint(current) : 0;
    bool visited[kRecordCapacity] = {};
    // The record being classed counts as cut and must not serve as a way across.
    visited[index] = true;
    for (int guard = 0; guard < kRecordCapacity * kRecordCapacity; ++guard) {
        int found = -1;
        for (int j = 0; j < s.recordCount && found < 0; ++j) {
            const Record& o = s.records[j];
            if (visited[j] || !IsLiveRecord(o) || IsSingleRecord(o) || BlockA(o) == BlockB(o))
                continue;
            if (RootOf(BlockA(o)) == RootOf(current) ||
                (BlockB(o) != 0 && RootOf(BlockB(o)) == RootOf(current)))
                found = j;
        }
        if (found < 0)
            break;
        visited[found] = true;
        const Record& o = s.records[found];
        const int other = RootOf(BlockA(o)) == RootOf(current) ? BlockB(o) : BlockA(o);
        // A one-block record offers its eye points: two of them, or one other than p, are a second
        // liberty.
        if (other == 0) {
            if (o.second != 0)
                return 12;
            if (p == 0)
                p = o.first;
            else if (o.first != p)
                return 12;
            continue;
        }
        const int libs = BlockLiberties(other);
        if (libs > 1)
            return 12;
        if (libs == 1) {
            if (p != 0 && o.first != p)
                return 12;
            if (p == 0)
                p = FirstReferencePoint(other);
        }
        current = other;
    }
    // The walk found no second liberty, so the class is 6, and a two-block record keeps the shared
    // point, or 0 if there was none.
    if (b != 0)
        r.second = static_cast<uint16_t>(p);
    return 6;
}

} // namespace

namespace {

// A later live two-block record joining the same two blocks, in either order; -1 for none.
int LaterPair(int i) {
    const SearchStateBlock& s = search.state;
    const Record& r = s.records[i];
    for (int j = i + 1; j < s.recordCount; ++j) {
        const Record& o = s.records[j];
        if (IsLiveRecord(o) && !IsSingleRecord(o) &&
            ((BlockA(o) == BlockA(r) && BlockB(o) == BlockB(r)) ||
             (BlockA(o) == BlockB(r) && BlockB(o) == BlockA(r))))
            return j;
    }
    return -1;
}

} // namespace

// A pair of records ends the pass over the records; the used eye point has been
// taken into account all the same.
void ClassifyRecords(int from) {
    SearchStateBlock& s = search.state;
    for (int i = from; i < s.recordCount; ++i) {
        Record& r = s.records[i];
        // A record whose blocks have been merged names one block twice and cuts nothing, so its
        // class stays as it was.
        if (!IsLiveRecord(r) || IsSingleRecord(r) || BlockA(r) == BlockB(r))
            continue;
        const uint8_t before = r.recordClass;
        uint8_t cls;
        // With one block left there is nothing to cut, and a contact that is an eye point counts
        // the same.
        if (RootBlockCount() == 1 || EyeIndex(r.contact) >= 0) {
            cls = 12;
        } else if (BlockB(r) != 0 && BlockLiberties(BlockA(r)) <= 1 &&
                   BlockLiberties(BlockB(r)) <= 1) {
            // Both blocks have one liberty at most, but a second record between them means that
            // one cut can be answered at the other, so both get 12.
            if (const int pair = LaterPair(i); pair >= 0) {
                r.recordClass = s.records[pair].recordClass = 12;
                break;
            }
            cls = 6;
            r.second = kAbsentPoint;
        } else {
            cls = WalkClass(i);
        }
        // After an eye point was filled, the first record about to fall from 12 to 6 stays at 12.
        // keptTwelve allows this once until the picture is set up again.
        if (s.usedEye != 0 && s.keptTwelve == 0 && before == 12 && cls == 6) {
            s.keptTwelve = 1;
            cls = 12;
        }
        r.recordClass = cls;
    }
    s.usedEye = 0;
}

// --- Eye count ------------------------------------------------------------------

EyeCount CountEyes() {
    const SearchStateBlock& s = search.state;
    EyeCount out;
    if ((s.shape & 0x0F) == 0) {
        out.answer = 4;
        return out;
    }
    if (s.shape == 0x41 && s.libertyCount == 1 && EmptyNeighbours(s.keyPoints[0]) == 0) {
        out.answer = 4;
        return out;
    }
    int counted = 0;
    // Holds two different points. A third one replaces the second, and the first stays.
    auto remember = [&](int x) {
        if (x == 0)
            return;
        if (out.remembered[0] == 0)
            out.remembered[0] = static_cast<uint16_t>(x);
        else if (out.remembered[0] != x)
            out.remembered[1] = static_cast<uint16_t>(x);
    };
    auto contactValue = [&](int q) {
        int v = AbsInfluence(q);
        const int c = ContactIndex(q);
        if (c >= 0) {
            // A listed contact is worth 5 at most while its partner is open, whatever its
            // influence. Strength 7 counts as 5, then as 6 once the partner is filled.
            v = v > 5 ? 5 : v;
            if ((s.contacts[c].partner & kOutOfPlay) != 0)
                v = 6;
        }
        return v;
    };
    auto valued = [&](int q) {
        // At 6 the point counts for certain. Below that the contact's partner is remembered as the
        // point that would decide it.
        if (contactValue(q) >= 6)
            return true;
        const int c = ContactIndex(q);
        if (c >= 0)
            remember(s.contacts[c].partner & kEntryPointMask);
        return false;
    };
    auto checked = [&](int q, int x) {
        if (contactValue(q) >= 6)
            remember(x);
    };
    auto positivePartner = [&](int o) {
        const int e = EyeIndex(o);
        return e >= 0 && s.eyes[e].partner > 0;
    };
    for (int i = 0; i < s.libertyEntries; ++i) {
        if (s.direct[i] || !InPlayLiberty(i))
            continue;
        const int q = Point(s.liberties[i].point);
        if (!OverlayEmpty(q))
            continue;
        int directs = 0, l = 0, outer[2] = {}, outers = 0;
        for (int step : kSides) {
            const int n = q + step;
            const int li = LibertyIndex(n);
            if (li < 0 || !InPlayLiberty(li) || !OverlayEmpty(n))
                continue;
            if (s.direct[li]) {
                ++directs;
                l = n;
            } else if (outers < 2) {
                outer[outers++] = n;
            }
        }
        // A point between two or more direct liberties is kept apart and not counted; the shape
        // rules in EvaluateStatically use it.
        if (directs >= 2) {
            if (out.doubles[0] == 0)
                out.doubles[0] = static_cast<uint16_t>(q);
            else
                out.doubles[1] = static_cast<uint16_t>(q);
            continue;
        }
        if (directs == 1) {
            out.metCandidate = true;
            // Points behind the same direct liberty count once, as one move there affects them
            // all. Three points behind l1, l1 and l2 give a count of 2 and set the companion.
            if (out.candidate == 0) {
                out.candidate = static_cast<uint16_t>(q);
                out.candidateLiberty = static_cast<uint16_t>(l);
                ++counted;
            } else if (l == out.candidateLiberty) {
                out.companion = static_cast<uint16_t>(q);
            } else {
                ++counted;
            }
            // If the liberty in front is an eye point itself, a certain q behind it settles the
            // count with 4.
            if (EyeIndex(l) >= 0) {
                if (valued(q)) {
                    out.answer = 4;
                    out.flag = true;
                    return out;
                }
            } else if (EyeIndex(q) >= 0) {
                checked(q, l);
            }
            continue;
        }
        // q touches no direct liberty, so it lies deeper inside. It counts on its own only if the
        // inner points around it are eye points without a partner; otherwise the neighbour that
        // fails is remembered.
        out.flag = true;
        bool isValued = false;
        int checkWith = 0;
        if (outers == 0) {
            isValued = true;
        } else if (EyeIndex(outer[0]) < 0 || positivePartner(outer[0])) {
            checkWith = outer[0];
        } else if (outers < 2) {
            isValued = true;
        } else if (EyeIndex(outer[1]) < 0 || positivePartner(outer[1])) {
            checkWith = outer[1];
        } else if (DiagonalStep(outer[0], outer[1])) {
            // The fourth point of the square: for q = 100 with 101 and 100 + kFrameWidth it is 101
            // + kFrameWidth. If it is a direct liberty in play, q depends on it.
            const int corner = outer[0] + outer[1] - q;
            const int li = LibertyIndex(corner);
            if (li >= 0 && InPlayLiberty(li) && s.direct[li])
                checkWith = corner;
            else
                isValued = true;
        } else {
            isValued = true;
        }
        if (isValued && valued(q)) {
            out.answer = 4;
            out.flag = true;
            return out;
        }
        if (checkWith != 0)
            checked(q, checkWith);
    }
    // A remembered point makes the answer 3, and the flag then says whether enough else was
    // counted. Without one the answer is the count, with 2 as the upper limit.
    if (out.remembered[0] != 0) {
        out.answer = 3;
        out.flag = counted >= 2 || out.flag;
    } else if (counted >= 2 || out.flag) {
        out.answer = 2;
        out.flag = false;
    } else {
        out.answer = counted;
        out.flag = false;
    }
    return out;
}

// --- Static evaluation -------------------------------------------------------------

namespace {

bool Settled(const EyeCount& e) {
    // These answers need no search. A 3 without the flag still depends on the remembered point.
    return e.answer == 2 || e.answer == 4 || (e.answer == 3 && e.flag);
}

// The centroid test of an area of six or seven points.
bool CompactArea() {
    const SearchStateBlock& s = search.state;
    int points[kRegionStoneSlots + kRegionLibertySlots] = {};
    int n = 0, sx = 0, sy = 0;
    for (int i = 0; i < s.stoneCount; ++i)
        if ((s.stones[i].point & kOutOfPlay) == 0)
            points[n++] = Point(s.stones[i].point);
    for (int i = 0; i < s.libertyEntries; ++i)
        if (InPlayLiberty(i))
            points[n++] = Point(s.liberties[i].point);
    if (n == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        sx += PointX(points[i]);
        sy += PointY(points[i]);
    }
    const int centroid = PointIndex(RoundedMean(sx, n), RoundedMean(sy, n));
    auto inArea = [&](int p) {
        for (int i = 0; i < n; ++i)
            if (points[i] == p)
                return true;
        return false;
    };
    // An area whose middle lies outside it, or is not part of it, is not compact.
    if (!inArea(centroid))
        return false;
    bool around[4];
    int present = 0;
    for (int k = 0; k < 4; ++k) {
        around[k] = inArea(centroid + kNeighbourOffset[k]);
        present += around[k] ? 1 : 0;
    }
    // With all four neighbours present, six points pass at once, while seven also need a point
    // diagonal to the middle.
    if (present == 4) {
        if (s.areaCount != 7)
            return true;
        for (int step : kDiagonalSteps)
            if (inArea(centroid + step))
                return true;
        return false;
    }
    if (s.areaCount != 6 || present != 3)
        return false;
    for (int k = 0; k < 4; ++k) {
        // The offsets run around the point, so k and k + 1 are neighbouring directions, and the
        // middle, both sides and the corner between them make a full square.
        const int a = kNeighbourOffset[k], b = kNeighbourOffset[(k + 1) % 4];
        if (around[k] && around[(k + 1) % 4] && inArea(centroid + a + b))
            return true;
    }
    return false;
}

} // namespace

Evaluation EvaluateStatically() {
    SearchStateBlock& s = search.state;
    Evaluation out;
    const EyeCount e = CountEyes();
    out.metCandidate = e.metCandidate;
    out.remembered = e.remembered[0];
    // The answer stays at its default here; metCandidate and remembered are already filled in for
    // the caller.
    if (Settled(e))
        return out;

    // The first liberty in play on a corner point.
    for (int i = 0; i < s.libertyEntries; ++i) {
        if (!InPlayLiberty(i) || eng.pointClass[Point(s.liberties[i].point)] != 0)
            continue;
        const int corner = Point(s.liberties[i].point);
        int region = 0, empty = 0;
        bool owner = false;
        for (int step : kSides) {
            const PointState st = StateAt(corner + step);
            owner = owner || st == PointState::Owner;
            region += st == PointState::Region ? 1 : 0;
            if (st == PointState::Empty)
                empty = corner + step;
        }
        for (int step : kDiagonalSteps) {
            const int d = corner + step;
            if (!OnBoard(d))
                continue;
            const PointState st = StateAt(d);
            owner = owner || st == PointState::Owner;
            region += st == PointState::Region ? 1 : 0;
            if (st == PointState::Empty)
                empty = d;
        }
        // An owner's stone next to the corner switches the corner rule off. The loop ends in any
        // case at the first corner liberty.
        if (owner)
            break;
        // A corner has three neighbours on the board, two sides and a diagonal. Region stones on
        // all three give 0; with two, the remaining empty point is the one to try.
        if (region >= 3) {
            out.answer = 0;
            return out;
        }
        if (region == 2) {
            if (s.shape == 0x41 && s.keyPoints[1] == 0) {
                out.answer = 1;
                out.keyPoint = s.keyPoints[0];
                return out;
            }
            if (empty == 0)
                break;
            if (search.wideSearch > 0) {
                out.answer = 1;
                out.keyPoint = static_cast<uint16_t>(empty);
                return out;
            }
            // Tried by really placing the stone. The move is not taken back here on either way
            // out, so the caller has to restore state and moveCount.
            OwnerMove(empty);
            if (Settled(CountEyes())) {
                out.answer = 1;
                out.keyPoint = static_cast<uint16_t>(empty);
                return out;
            }
        }
        break;
    }
    if (search.startPoint == 0) {
        // Without a start point only small areas are judged: above seven points there is no
        // answer, and six or seven must be compact.
        if (s.areaCount > 7)
            return out;
        if (s.areaCount >= 6 && !CompactArea())
            return out;
    }

    // 2 means no single move decides, 1 that the key point does, 0 that no such point is left. The
    // shape rules below set key or none, or set neither and leave 2.
    int ways = 2;
    uint16_t key = 0;
    bool none = false;
    const int A = e.candidate, lA = e.candidateLiberty;
    const uint8_t shape = s.shape;
    if (shape == 0x11) {
        if (A != 0) {
            // One candidate decides alone, or together with a double point diagonal to it; the
            // liberty in front of it is then the key.
            if (e.doubles[0] == 0 || DiagonalStep(e.doubles[0], A))
                key = static_cast<uint16_t>(lA);
        } else if (e.doubles[1] == 0) {
            none = true;
        } else if (TwoStep(e.doubles[0], e.doubles[1])) {
            // Two double points two steps apart are both spoiled from the point halfway between
            // them.
            key = static_cast<uint16_t>((e.doubles[0] + e.doubles[1]) / 2);
        }
    } else if (shape == 0x21) {
        const int s1 = Point(s.stones[0].point), s2 = Point(s.stones[1].point);
        auto listed = [](int p) { return LibertyIndex(p) >= 0; };
        // A companion, or a candidate together with a double point, leaves the answer at 2.
        if (e.companion != 0 || (A != 0 && e.doubles[0] != 0)) {
        } else if (A != 0) {
            // The stone further from the liberty. The liberty is the key only if each listed
            // neighbour of that stone also touches it.
            const int a = Adjacent(lA, s1) ? s2 : s1;
            bool all = true;
            for (int step : kSides)
                if (listed(a + step) && !Adjacent(a + step, lA))
                    all = false;
            if (all)
                key = static_cast<uint16_t>(lA);
        } else if (e.doubles[1] != 0) {
            key = static_cast<uint16_t>((e.doubles[0] + e.doubles[1]) / 2);
        } else if (e.doubles[0] != 0) {
            const int d1 = e.doubles[0];
            // The double point lies diagonal to b, with a on b's other side. For b = 200, a = 199
            // and d1 = 201 + kFrameWidth, 2a - b is 198, the point beyond a, and if it is listed
            // the answer stays 2.
            const int b = DiagonalStep(d1, s1) ? s1 : s2, a = b == s1 ? s2 : s1;
            if (listed(2 * a - b)) {
            } else if (listed(2 * b - d1)) {
                // With those numbers 2b - d1 is 199 - kFrameWidth, a's liberty on the side away
                // from d1, and the key is b's liberty next to it, 200 - kFrameWidth.
                if (listed(3 * b - d1 - a))
                    key = static_cast<uint16_t>(3 * b - d1 - a);
            } else if (listed(2 * a + d1 - 2 * b)) {
                // The mirror case on d1's own side: a's liberty 199 + kFrameWidth is listed, and
                // the key is b's liberty 200 + kFrameWidth.
                key = static_cast<uint16_t>(a + d1 - b);
            } else {
                none = true;
            }
        } else {
            none = true;
        }
    } else {
        int p = 0;
        bool stays = false, toFour = false;
        const int n0 = s.withoutPartner, n1 = s.withPartner;
        // Two eye points without a partner cannot both be spoiled by one move, except in shape
        // 0x33, whose key point does it.
        if (n0 >= 2) {
            if (shape == 0x33)
                key = s.keyPoints[0];
            else
                stays = true;
        } else if (n0 == 1 && n1 == 0) {
            if (shape == 0x43 && s.keyPoints[1] != 0)
                stays = true;
            else
                toFour = true;
        } else if (n0 + n1 < 2) {
            toFour = true;
        } else if (shape == 0x33) {
            key = s.keyPoints[0];
        } else {
            // Each eye point in play must lean on the same partner for that partner to be a key.
            // Two different ones clear p.
            for (int i = 0; i < s.eyeCount && !toFour; ++i) {
                if ((s.eyes[i].point & kOutOfPlay) != 0 || s.eyes[i].partner <= 0)
                    continue;
                if (p == 0)
                    p = s.eyes[i].partner;
                else if (p != s.eyes[i].partner) {
                    p = 0;
                    toFour = true;
                }
            }
            // Compares both counts at once, the one with partners first: 2 and 0 give 0x200 and
            // fail, 2 and 1 give 0x201 and pass, and so does any count from 3 up.
            if (!toFour && shape == 0x31 && A != 0 && n1 * 256 + n0 >= 0x201)
                stays = true;
            toFour = toFour || !stays;
        }
        if (toFour && !stays && key == 0) {
            // The candidate's liberty must agree with the common partner. If they differ, one move
            // cannot serve both and the answer stays 2.
            if (A != 0) {
                if (p == 0)
                    p = lA;
                else if (p != lA)
                    stays = true;
            }
            if (!stays) {
                if (shape == 0x41 && s.keyPoints[1] == 0) {
                    if (p == 0 || p == s.keyPoints[0])
                        key = s.keyPoints[0];
                    else
                        stays = true;
                } else if (shape == 0x41) {
                    if (s.libertyCount != 2) {
                        none = true;
                    } else {
                        // With two key points, the one that still has an empty neighbour is the
                        // key. If neither has one, the second is taken and the first is
                        // remembered; if both have, no key is left.
                        const bool k1 = EmptyNeighbours(s.keyPoints[0]) > 0,
                                   k2 = EmptyNeighbours(s.keyPoints[1]) > 0;
                        if (k1 != k2) {
                            key = k1 ? s.keyPoints[0] : s.keyPoints[1];
                        } else if (!k1) {
                            key = s.keyPoints[1];
                            out.remembered = s.keyPoints[0];
                        } else {
                            none = true;
                        }
                    }
                    // Clearing this also keeps the candidate's liberty from being added as a
                    // result below.
                    out.metCandidate = false;
                } else if (p != 0) {
                    key = static_cast<uint16_t>(p);
                } else {
                    none = true;
                }
            }
        }
    }
    if (key != 0)
        ways = 1;
    else if (none)
        ways = 0;
    if (e.metCandidate && out.metCandidate && search.wideSearch <= 0 && lA != 0)
        AddResult(lA, 2);
    out.answer = ways;
    // The key point is handed out only with answer 1, so a caller should not read it with 0 or 2.
    out.keyPoint = ways == 1 ? key : 0;
    return out;
}

} // namespace engine::regionsearch
