// Module 9: neighbourhood-code primitives. Evaluators look at the 36 points around
// a point through the loaded code, turned and colour-swapped by the view state,
// and ask small questions about single relative points.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <bit>

namespace engine {

namespace {

// Selects the low bit of each two-bit cell, so one 32-bit word handles sixteen cells at once.
constexpr uint32_t kLowCellBits = 0x55555555u;
constexpr int8_t kLess = -1, kEqual = 0, kGreater = 1;

int8_t Compare(int value, int against) {
    return value < against ? kLess : value > against ? kGreater : kEqual;
}

// Argument order differs from the struct: value2 sits before order in EngineResult, so build
// answers through here rather than by position.
EngineResult Answer(int32_t value, int8_t order, int32_t value2 = 0) {
    return EngineResult{false, value, value2, order};
}

int16_t Offset(int code) { return kRelativeOffset[static_cast<std::size_t>(code)]; }

// Cells holding 1 become 2 and the reverse; 0 and 3 stay.
uint32_t SwapCells(uint32_t word) {
    // A cell's two bits differ only for 1 and 2, and flipping both bits turns one into the other.
    // For cells 3,1,2,0 (0xD8), differ is 0x14, the flip mask is 0x3C and the result is 0xE4,
    // cells 3,2,1,0.
    const uint32_t differ = (word ^ (word >> 1)) & kLowCellBits;
    return word ^ (differ | (differ << 1));
}

// Cell k moves to k-1 and cell 0 wraps to cell 3. The uint8_t parameter matters, since std::rotr
// rotates within the width of its type.
uint8_t TurnRing4(uint8_t ring) { return static_cast<uint8_t>(std::rotr(ring, 2)); }

// Each of the four 4-cell rings, one byte each, turned at once.
uint32_t TurnInner(uint32_t inner) {
    // The masks discard the bits that cross from one byte into the next; the second term puts each
    // byte's lowest cell back at its top. A byte 0xE4 becomes 0x39, as TurnRing4 would give.
    return ((inner >> 2) & 0x3F3F3F3Fu) | ((inner << 6) & 0xC0C0C0C0u);
}

// Both 8-cell rings, sixteen bits each, turned at once.
uint32_t TurnOuter(uint32_t outer) {
    // A quarter turn is two cells, or four bits, in an 8-cell ring: 0x1234 becomes 0x4123 in each
    // half.
    return ((outer >> 4) & 0x0FFF0FFFu) | ((outer << 12) & 0xF000F000u);
}

// All three parts must turn together to keep describing one neighbourhood. Four calls restore the
// form.
void Turn(CodeWorkingForm& form) {
    form.inner = TurnInner(form.inner);
    form.outer = TurnOuter(form.outer);
    form.distance3 = TurnRing4(form.distance3);
}

void SwapColours(CodeWorkingForm& form) {
    form.inner = SwapCells(form.inner);
    form.outer = SwapCells(form.outer);
    form.distance3 = static_cast<uint8_t>(SwapCells(form.distance3));
}

uint16_t StoredRing8(const CodeEntry& entry, int firstByte) {
    return static_cast<uint16_t>(entry[static_cast<std::size_t>(firstByte)] |
                                 (entry[static_cast<std::size_t>(firstByte) + 1] << 8));
}

// Widens a nine-byte table entry into the form that Turn and SwapColours work on. Bytes 0, 1, 2
// and 8 are the inner rings, 3-4 and 6-7 the 8-cell rings, and 5 the remaining 4-cell ring.
CodeWorkingForm WorkingFormOf(const CodeEntry& entry) {
    CodeWorkingForm form;
    form.inner = static_cast<uint32_t>(entry[0]) | (static_cast<uint32_t>(entry[1]) << 8) |
                 (static_cast<uint32_t>(entry[2]) << 16) | (static_cast<uint32_t>(entry[8]) << 24);
    // The rotation moves each stored cell up one place, the last wrapping to cell 0. A cell's
    // place in outer is therefore one on from its place in the table entry.
    form.outer = static_cast<uint32_t>(std::rotl(StoredRing8(entry, 3), 2)) |
                 (static_cast<uint32_t>(std::rotl(StoredRing8(entry, 6), 2)) << 16);
    form.distance3 = entry[5];
    return form;
}

bool IsRefusedPoint(int p) {
    // The range tests must come first, as they guard the board read. Board values of 0x80 and
    // above turn negative in the cast.
    return p <= 0 || p > kLastPoint || static_cast<int8_t>(eng.board[p]) < 0;
}

// The relative code turned by t quarter turns.
int TurnedCode(int code, int t) {
    if (code >= 0x0C && code <= 0x13) {
        // This ring starts at 0x0C, which is not a multiple of eight, so it wraps by subtraction
        // instead of a mask: code 0x12 with t = 3 gives 0x18, then 0x10. One subtraction is enough
        // for t from 0 to 4.
        const int sum = code + 2 * t;
        return sum >= 0x14 ? sum - 8 : sum;
    }
    // These 8-point rings start on multiples of eight, so the low three bits wrap by themselves:
    // 0x1E with t = 1 gives 0x18.
    if ((code >= 0x18 && code <= 0x1F) || code >= 0x28)
        return (code & ~7) | ((code + 2 * t) & 7);
    return (code & ~3) | ((code + t) & 3);
}

int ViewTurns() {
    const int orientation = eng.viewOrientation;
    // Orientations 1 to 4 give 3, 2, 1 and 0 turns. Any other value gives four, a full circle that
    // leaves the form unchanged.
    return orientation >= 1 && orientation <= 4 ? 4 - orientation : 4;
}

int Relative(int base, int code) {
    // 0xFF means the base point itself and must be caught before the offset table is indexed.
    if (code == 0xFF)
        return base;
    // Orientations 0 and 4 both leave the code as it is, since t is then 4 or 0.
    return base + Offset(TurnedCode(code, 4 - eng.viewOrientation));
}

uint8_t ViewColour(uint8_t colour) {
    return eng.viewColourSwap ? OtherColour(colour) : colour;
}

// Negation undoes itself, so the same function serves reads and writes: a value set through the
// view reads back unchanged under that view.
int ViewSigned(int8_t value) { return eng.viewColourSwap ? -value : value; }

enum PlayKind : int32_t { kOrdinary = 0, kKoCapture = 1, kSelfAtariInEye = 2 };

// Expects a stone with exactly one empty neighbour, which the caller checks first. With several
// the last one found would be used, and with none liberty would stay 0.
bool OnlyOwnAroundLiberty(int stone, uint8_t colour) {
    int liberty = 0;
    for (int offset : kNeighbourOffset)
        if (eng.board[stone + offset] == 0)
            liberty = stone + offset;
    for (int offset : kNeighbourOffset) {
        const int q = liberty + offset;
        const uint8_t value = eng.board[q];
        // Border neighbours are skipped, so an eye on the edge or in the corner also qualifies.
        if (q == stone || value == kBorder)
            continue;
        if (value == 0 || value >= 0x80 || ChainColour(value) != colour)
            return false;
    }
    return true;
}

} // namespace

// A play's legality and outcome: refused, or the liberty count with its kind.
EngineResult CanPlayAtPoint(int p, uint8_t colour) {
    // The ko ban applies to one colour only; the other may still play on the ko point.
    if (p > kLastPoint || eng.board[p] != 0 ||
        (p == eng.header.koPoint && colour == eng.header.koColour)) {
        eng.playResultLiberties = 0;
        return Refused();
    }
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t koColour = eng.header.koColour;
    const uint8_t lastPlay = eng.lastPlayResult;
    // Cleared so that a non-zero ko point after the trial can only have been set by the trial
    // itself.
    eng.header.koPoint = 0;
    // Made, not looked up among the node's kept plays: its points are seldom
    // tried twice on one position, and keeping costs more than it saves.
    const EngineResult trial = CallSlot(39, p, colour);
    const bool setKo = eng.header.koPoint != 0;
    const uint8_t captured = eng.header.captureCount;
    // Restored before the refusal test, so a refused trial also leaves the earlier ko state and
    // last play result in place. The trial's own ko and capture values have to be read before
    // this.
    eng.header.koPoint = koPoint;
    eng.header.koColour = koColour;
    eng.lastPlayResult = lastPlay;
    if (trial.refused)
        return Refused();
    const int liberties = eng.playResultLiberties;
    if (setKo)
        return Answer(1, kEqual, kKoCapture);
    // Only a stone that joined nothing, captured nothing and has one liberty gets this kind, and
    // only if that liberty is enclosed by its own colour or the border.
    if (liberties == 1 && eng.play.joinedCount == 0 && captured == 0 &&
        OnlyOwnAroundLiberty(p, colour))
        return Answer(liberties, kEqual, kSelfAtariInEye);
    // The order separates one liberty (kEqual) from two or more (kGreater).
    return Answer(liberties, Compare(liberties, 1), kOrdinary);
}

namespace {

// Loads the code as stored, with neither view turn nor colour swap; LoadViewCode applies both.
EngineResult LoadCode(EngineArgs in) {
    if (IsRefusedPoint(in.a))
        return Refused();
    eng.loadedCode = WorkingFormOf(eng.codes[static_cast<std::size_t>(in.a - PointY(in.a))]);
    return Accepted(static_cast<int32_t>(eng.loadedCode.inner),
                    static_cast<int32_t>(eng.loadedCode.outer));
}

EngineResult RotateCode(EngineArgs) {
    Turn(eng.loadedCode);
    return Accepted();
}

EngineResult SwapCodeColours(EngineArgs) {
    SwapColours(eng.loadedCode);
    return Accepted();
}

// Flips the flag and the loaded code together, so a code loaded through the view still matches it.
EngineResult ToggleViewColour(EngineArgs in) {
    eng.viewColourSwap ^= 1;
    return SwapCodeColours(in);
}

EngineResult SwitchViewColour(EngineArgs in) {
    std::swap(eng.candidateValueA, eng.candidateValueB);
    return ToggleViewColour(in);
}

EngineResult RelativePoint(EngineArgs in) { return Accepted(Relative(in.a, in.b)); }

// Has no 0xFF case, unlike RelativePoint, so the code must be a real table index.
EngineResult RelativePointRotated(EngineArgs in) {
    return Accepted(in.a + Offset(TurnedCode(in.b, 4 - eng.viewOrientation)));
}

EngineResult CanPlayAt(EngineArgs in) {
    return CanPlayAtPoint(in.a, static_cast<uint8_t>(in.b));
}

// Chains touching the chain at a point whose liberties lie in [low, high].
EngineResult ListAdjacentChains(int p, int low, int high) {
    const uint8_t chain = eng.board[p];
    if (chain == 0 || chain >= kFirstVirtualChain)
        return Refused();
    // One slot per chain is enough, because listed() lets each chain in only once however many of
    // its stones touch.
    uint8_t unmarked[kChainCount], marked[kChainCount];
    int unmarkedCount = 0, markedCount = 0;
    auto listed = [&](uint8_t c) {
        for (int i = 0; i < unmarkedCount; ++i)
            if (unmarked[i] == c)
                return true;
        for (int i = 0; i < markedCount; ++i)
            if (marked[i] == c)
                return true;
        return false;
    };
    for (int q = kLastPoint; q >= 1; --q) {
        const uint8_t other = eng.board[q];
        if (other == 0 || other >= 0x80 || other == chain)
            continue;
        bool touches = false;
        for (int offset : kNeighbourOffset)
            touches = touches || eng.board[q + offset] == chain;
        const uint8_t liberties = eng.chains.liberties[other];
        const uint8_t status = eng.chains.status[other];
        if (!touches || liberties < low || liberties > high || (status & 0x80) != 0 || listed(other))
            continue;
        if ((status & 0x08) == 0)
            unmarked[unmarkedCount++] = other;
        else
            marked[markedCount++] = other;
    }
    const int total = unmarkedCount + markedCount;
    for (int i = 0; i < unmarkedCount; ++i)
        eng.adjacentChainList[i] = unmarked[i];
    for (int i = 0; i < markedCount; ++i)
        eng.adjacentChainList[unmarkedCount + i] = marked[i];
    // The zero ends the list, so it needs room for total + 1 entries. It is written even when
    // nothing was found, which leaves an empty list behind a refusal.
    eng.adjacentChainList[total] = 0;
    if (total == 0)
        return Refused();
    // order 1: every listed chain is marked.
    return Answer(total, unmarkedCount == 0 ? kGreater : kEqual, unmarkedCount);
}

EngineResult AdjacentChainsInRange(EngineArgs in) {
    return ListAdjacentChains(Relative(in.a, in.b), in.c, in.c);
}

EngineResult AdjacentChains(EngineArgs in) {
    // Bit 7 asks for an exact count: 0x83 lists chains with exactly three liberties, 0x03 those
    // with one to three.
    const int n = in.c & 0x7F;
    return (in.c & 0x80) != 0 ? ListAdjacentChains(Relative(in.a, in.b), n, n)
                              : ListAdjacentChains(Relative(in.a, in.b), 1, n);
}

EngineResult ChainStonesAt(EngineArgs in) {
    const uint8_t value = eng.board[Relative(in.a, in.b)];
    const int stones = value == 0 ? 0 : eng.chains.stones[value & 0x7F];
    return Answer(stones, Compare(stones, 2));
}

EngineResult ChainLibertiesAt(EngineArgs in) {
    const int liberties = eng.chains.liberties[eng.board[Relative(in.a, in.b)] & 0x7F];
    return Answer(liberties, Compare(liberties, 2));
}

enum ChainState : int32_t { kOpen = 0, kSettled = 1, kMarked = 2 };

EngineResult ChainStateAt(EngineArgs in) {
    const uint8_t chain = eng.board[Relative(in.a, in.b)] & 0x7F;
    const uint8_t status = eng.chains.status[chain];
    // The 0x08 bit is tested first, so a chain with both bits set reports kMarked.
    const int32_t state = (status & 0x08) ? kMarked : (status & 0x80) ? kSettled : kOpen;
    return Answer(eng.chains.liberties[chain], kEqual, state);
}

// Reads influence with its stored sign, whereas InfluenceAt turns the sign with the view.
EngineResult InfluenceSignAt(EngineArgs in) {
    const int value = eng.influence[Relative(in.a, in.b)];
    return Answer(value, Compare(value, 0));
}

EngineResult SignedViewAnswer(const SignedMap& map, EngineArgs in) {
    const int value = ViewSigned(map[Relative(in.a, in.b)]);
    return Answer(value, Compare(value, 0));
}

EngineResult InfluenceAt(EngineArgs in) { return SignedViewAnswer(eng.influence, in); }
EngineResult InfluenceSnapshotAt(EngineArgs in) {
    return SignedViewAnswer(eng.influenceSnapshot, in);
}
EngineResult SavedInfluenceAt(EngineArgs in) { return SignedViewAnswer(eng.saved.influence, in); }
EngineResult AreaValueAt(EngineArgs in) { return SignedViewAnswer(eng.workingArea, in); }

EngineResult SetAreaValueAt(EngineArgs in) {
    eng.workingArea[Relative(in.a, in.b)] = static_cast<int8_t>(ViewSigned(static_cast<int8_t>(in.c)));
    return Accepted();
}

EngineResult SetInfluenceAt(EngineArgs in) {
    eng.influence[Relative(in.a, in.b)] = static_cast<int8_t>(ViewSigned(static_cast<int8_t>(in.c)));
    return Accepted();
}

EngineResult PointClassAt(EngineArgs in) {
    return Accepted(eng.pointClass[Relative(in.a, in.b)]);
}

EngineResult GroupAt(EngineArgs in) { return Accepted(eng.groupNumber[Relative(in.a, in.b)]); }

enum GroupState : int8_t { kNoGroup = -1, kSomeGroup = 0, kDeadGroup = 1 };

EngineResult GroupStateAt(EngineArgs in) {
    const uint8_t group = eng.groupNumber[Relative(in.a, in.b)];
    const uint8_t status = eng.groups.status[group];
    if (group == 0 || status == 0)
        return Answer(0, kNoGroup);
    // Packs two values into one: second 2 and third 3 give 2 + 3 * 256 = 770.
    const int32_t values = eng.groups.second[group] | (eng.groups.third[group] << 8);
    return Answer(values, status == 0xFF ? kDeadGroup : kSomeGroup, group);
}

EngineResult CanPlayRelative(EngineArgs in) {
    return CanPlayAtPoint(Relative(in.a, in.b), ViewColour(static_cast<uint8_t>(in.c)));
}

// The colour comes from the chain of interest, not from the arguments or the view; only the point
// is turned.
EngineResult CanOpponentPlayRelative(EngineArgs in) {
    return CanPlayAtPoint(Relative(in.a, in.b), OtherColour(ChainColour(eng.chainOfInterest)));
}

EngineResult CanPlayBesideVirtualStone(EngineArgs in) {
    const int a = Relative(in.a, in.b);
    if (a >= 380 || eng.board[a] != 0)
        return Refused();
    const auto colour = static_cast<uint8_t>(in.d);
    // The stone exists only as a board value while the trial runs. Every path after this write
    // must clear it again, which is why the answer is held until the point is empty.
    eng.board[a] = static_cast<uint8_t>(0x7B + colour);
    const EngineResult answer = CanPlayAtPoint(Relative(in.a, in.c), colour);
    eng.board[a] = 0;
    return answer;
}

EngineResult StoneAt(EngineArgs in) {
    const uint8_t value = eng.board[Relative(in.a, in.b)];
    if (value == 0)
        return Answer(0, kEqual);
    if (value == kBorder)
        return Answer(kBorder, kLess);
    const uint8_t chain = value & 0x7F;
    // Chain parity gives the colour, odd being 1, and the view swap flips it: chain 5 answers 1
    // normally and 2 when swapped.
    const int32_t colour = ((chain ^ eng.viewColourSwap) & 1) ? 1 : 2;
    // Liberties take the low eight bits and the chain's status the bits above. The order alone
    // tells the cases apart: kLess border, kEqual empty, kGreater stone.
    return Answer(colour, kGreater, eng.chains.liberties[chain] | (eng.chains.status[chain] << 8));
}

EngineResult LoadViewCode(EngineArgs in) {
    const int p = Relative(in.a, in.b);
    if (IsRefusedPoint(p))
        return Refused();
    CodeWorkingForm form = WorkingFormOf(eng.codes[static_cast<std::size_t>(p - PointY(p))]);
    if (eng.viewColourSwap)
        SwapColours(form);
    // Turn moves cells down as TurnedCode moves codes up, so for orientations 1 to 4 a 4-cell
    // ring's cell k describes the point Relative(p, k) finds.
    for (int turns = ViewTurns(); turns > 0; --turns)
        Turn(form);
    // Stored only once swapped and turned; a refused point leaves the previously loaded code in
    // place.
    eng.loadedCode = form;
    return Accepted(static_cast<int32_t>(form.inner), static_cast<int32_t>(form.outer));
}

} // namespace

// Callers reach these primitives by slot number, as CallSlot(39, ...) does above, so renumbering
// an entry changes what its callers run.
void RegisterEngineModule09() {
    static constexpr SlotEntry kEntries[] = {
        {124, LoadCode},
        {125, RotateCode},
        {126, ToggleViewColour},
        {127, SwapCodeColours},
        {128, SwitchViewColour},
        {129, RelativePoint},
        {130, RelativePointRotated},
        {131, CanPlayAt},
        {132, AdjacentChainsInRange},
        {133, AdjacentChains},
        {134, ChainStonesAt},
        {135, ChainLibertiesAt},
        {136, ChainStateAt},
        {137, InfluenceSignAt},
        {138, InfluenceAt},
        {139, InfluenceSnapshotAt},
        {140, SavedInfluenceAt},
        {141, AreaValueAt},
        {142, SetAreaValueAt},
        {143, SetInfluenceAt},
        {144, PointClassAt},
        {145, GroupAt},
        {146, GroupStateAt},
        {147, CanPlayRelative},
        {148, CanOpponentPlayRelative},
        {149, CanPlayBesideVirtualStone},
        {150, StoneAt},
        {151, LoadViewCode},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
