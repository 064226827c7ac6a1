// Module 7: the tactical pattern frame. A trial stone's surroundings are matched
// against the pattern families in a colour-normalised view (own stones read 1,
// opposing 2), turned through the four orientations; a matching pattern may play
// short sequences on the engine tables and settles the trial.
#include "board/EngineBoard.h"
#include "reading/EngineChainSearch.h"
#include "tactics/EngineTactics.h"
#include "tactics/EngineTrialRows.h"

#include <algorithm>

namespace engine {

namespace {

// Cells of the view by relative code: own 1, opposing 2, off board 3.
constexpr int kSouth = 0x03;
constexpr uint8_t kEmptyCell = 0, kOwnCell = 1, kOpposingCell = 2, kOffBoardCell = 3;

// The cells of the two-way capture in its left-hand form, and their codes in
// either form.
struct TwoWayCells {
    // The last two names differ only in word order: westTwoSouth is the cell at (-1,2),
    // twoWestSouth the one at (-2,1). TwoWayCodes fills the fields by position, so its list has to
    // keep this order.
    int west, south, southWest, northWest, twoWest, westTwoSouth, twoWestSouth;
};
// The mirrored form negates dx only, so (-2,1) becomes (2,1) and the south cell keeps its code.
constexpr TwoWayCells TwoWayCodes(bool east) {
    auto code = [east](trial_rows::Offset o) { return trial_rows::Code(east ? trial_rows::Mirror(o) : o); };
    return {code({-1, 0}), code({0, 1}), code({-1, 1}), code({-1, -1}), code({-2, 0}), code({-1, 2}), code({-2, 1})};
}
// Chosen to read correctly in Settled: 0x1F has the top bit clear and so is not settled, while
// 0xF1 has it set with bit 0x08 clear and so is.
constexpr uint8_t kLost = 0x1F, kSafe = 0xF1;

uint8_t Cell(int code) { return eng.loadedCode.Cell(code); }
int At(int p, int code) { return CallSlot(129, p, code).value; }
uint8_t ChainAt(int p, int code) { return eng.board[At(p, code)] & 0x7F; }
uint8_t Own() { return eng.currentSide; }
uint8_t Opposing() { return OtherColour(eng.currentSide); }

bool Settled(uint8_t chain) {
    const uint8_t status = eng.chains.status[chain];
    return (status & 0x80) && !(status & 0x08);
}

// Chain 0 stands for no stone, and numbers from kChainCount up lie outside the status table. Both
// are ignored, so callers may pass a masked board byte unchecked.
void MarkChain(uint8_t chain, uint8_t status) {
    if (chain != 0 && chain < kChainCount)
        eng.chains.status[chain] = status;
}

bool PlayFor(int p, uint8_t colour) { return !CallSlot(40, p, colour).refused; }

int PositionValue() { return AreaUpdateValue(); }

// ---- Pattern snapshot ------------------------------------------------------

struct PatternSnapshot {
    uint16_t koPoint;
    uint8_t koColour;
    ChainTables chains;
    uint8_t board[kLastPoint + 1];
    CodeTable codes;
};

// There is a single area, so saves do not nest: a second save overwrites the first.
PatternSnapshot& SnapshotArea() {
    static PatternSnapshot area;
    return area;
}

void SaveSnapshotInto(PatternSnapshot& s) {
    s.koPoint = eng.header.koPoint;
    s.koColour = eng.header.koColour;
    s.chains = eng.chains;
    std::copy(eng.board.frame(), eng.board.frame() + kLastPoint + 1, s.board);
    s.codes = eng.codes;
}

// Only the ko point and colour, chain tables, board and codes come back. The capture count, the
// side to move, the trial reading and the turned view keep their present values, which is why
// reply points noted during a sequence outlive the restore.
void RestoreSnapshotFrom(const PatternSnapshot& s) {
    eng.header.koPoint = s.koPoint;
    eng.header.koColour = s.koColour;
    eng.chains = s.chains;
    std::copy(s.board, s.board + kLastPoint + 1, eng.board.frame());
    eng.codes = s.codes;
}

// ---- Pattern families ------------------------------------------------------

// A family's rows test the view at the trial point in one orientation and act;
// true ends the family.
using PatternRows = bool (*)(int p);

struct PatternFamily {
    PatternRows rows;
    bool endsAtEdgeBelow;  // first-line families stop once the edge lay below
};

constexpr PatternFamily kSelfAtariFirstLine{SelfAtariFirstLine, true};
constexpr PatternFamily kSelfAtariSecondLine{SelfAtariSecondLine, false};
constexpr PatternFamily kSelfAtariOpenBoard{SelfAtariOpenBoard, false};
constexpr PatternFamily kFirstLine{FirstLineTrials, true};
constexpr PatternFamily kSecondLine{SecondLineTrials, false};
constexpr PatternFamily kOpenBoard{OpenBoardTrials, false};

void TurnView() {
    CallSlot(125);
    --eng.viewOrientation;
}

// A row may turn the view itself (the half turn of the open board); the counter
// always says how far the view stands turned.
void RunFamilies(std::initializer_list<const PatternFamily*> families, int p) {
    for (const PatternFamily* family : families) {
        // Counts down from 4 as the view turns, so 4 minus the counter is the number of quarter
        // turns made. A family that breaks off at 3 has turned once and needs three more turns
        // below to close the circle.
        eng.viewOrientation = 4;
        while (eng.viewOrientation >= 1) {
            if (family->rows(p) || eng.trial.resolved != 0)
                break;
            // Asked after the rows have run, so the orientation with the edge below is still tried
            // and only the later ones are skipped.
            if (family->endsAtEdgeBelow && Cell(kSouth) == kOffBoardCell)
                break;
            TurnView();
        }
        // Turn the rest of the way, so the next family starts from the view as loaded.
        for (int turns = 4 - eng.viewOrientation; turns % 4 != 0; ++turns)
            CallSlot(125);
        eng.viewOrientation = 4;
        if (eng.trial.resolved != 0)
            return;
    }
}

// ---- The two-way capture ---------------------------------------------------

bool TwoWayShape(const TwoWayCells& k) {
    return Cell(k.west) == kOpposingCell && Cell(k.south) == kOpposingCell &&
           Cell(k.southWest) == kOwnCell && Cell(k.westTwoSouth) == kOwnCell &&
           Cell(k.northWest) == kEmptyCell && Cell(k.twoWest) == kEmptyCell &&
           Cell(k.twoWestSouth) == kOpposingCell;
}

// The opposing stones at (-1,0) and (0,+1) both in reach of an own play at
// (-2,0): whichever the opponent saves, the other falls.
bool TestTwoWayCapture(int p, const TwoWayCells& k) {
    // Tests are ordered from cheap to costly: shape, legality, chain status, then readings. A
    // false result can still leave a mark, because a chain found lost on the way keeps its kLost
    // status.
    if (!TwoWayShape(k))
        return false;
    // Stricter than SideView::CanPlay: a value below 2 fails here even when value2 is 1.
    const EngineResult play = CallSlot(147, p, k.twoWest, 1);
    if (play.refused || play.value < 2)
        return false;
    if (!Settled(ChainAt(p, k.southWest)) || !Settled(ChainAt(p, k.twoWestSouth)))
        return false;
    // The points stay valid throughout because the view is not turned in here. Chain numbers are
    // looked up afresh from the board after each sequence, since a play can change the chain a
    // stone belongs to.
    const int below = At(p, k.south), twoWest = At(p, k.twoWest), lower = At(p, k.twoWestSouth);
    const uint8_t d = eng.board[below] & 0x7F;
    if (!Settled(d)) {
        MarkChain(d, kLost);
        return false;
    }
    if (ReadChainCapture(d) < 0)
        return false;
    // Copied at once, because the rescue reading below and the later capture reading write the
    // same field.
    const uint16_t c1 = eng.trial.capturePoint;
    // If the chain cannot be rescued even when its side moves, it falls without this double
    // threat, so it is marked lost and the pattern does not apply.
    if (ReadChainRescue(d) < 0) {
        MarkChain(d, kLost);
        return false;
    }
    SavePatternSnapshot();
    TrialReading& t = eng.trial;
    // First line: the opponent answers at the upper diagonal, the own side plays (-2,0), and the
    // chain at (-2,1) must then be capturable.
    t.firstReply = static_cast<uint16_t>(At(p, k.northWest));
    t.secondReply = static_cast<uint16_t>(twoWest);
    CallSlot(116);
    const uint8_t e = eng.board[lower] & 0x7F;
    if (ReadChainCapture(e) < 0) {
        CallSlot(96);
        PlayFor(p, Own());
        return false;
    }
    const uint16_t eCapture = t.capturePoint;
    MarkChain(e, kLost);
    // In this line the opponent has saved the chain below, so it counts as safe while the one at
    // (-2,1) counts as lost.
    MarkChain(eng.board[below] & 0x7F, kSafe);
    PlayFor(eCapture, Own());
    const int v1 = PositionValue();
    CallSlot(96);
    // Second line, the plays in another order: own stone at (-2,0) first, then the opponent at p
    // and the own capture of the chain at (-2,1).
    MarkChain(eng.board[lower] & 0x7F, kLost);
    PlayFor(twoWest, Own());
    t.firstReply = static_cast<uint16_t>(p);
    t.secondReply = eCapture;
    const int v2 = CallSlot(117).value;
    // The own side picks the better of its two orders, and the opponent then picks the lower of
    // that and v3. With v1 = 40, v2 = 55 and v3 = 50, w is 55 and the trial value becomes 50.
    const int w = std::max(v1, v2);
    RestorePatternSnapshot();
    CallSlot(82, p, twoWest);
    MarkChain(eng.board[lower] & 0x7F, kSafe);
    // Third line: the opponent takes (-2,0) himself, saving the chain at (-2,1), and the own side
    // captures the chain below at the point read earlier. The marks are therefore the reverse of
    // the first line.
    t.firstReply = static_cast<uint16_t>(twoWest);
    t.secondReply = c1;
    MarkChain(eng.board[below] & 0x7F, kLost);
    const int v3 = CallSlot(117).value;
    t.value = static_cast<uint8_t>(std::min(v3, w));
    return true;
}

bool TwoWayCaptureInAnyOrientation(int p) {
    eng.viewOrientation = 4;
    for (int turn = 0; turn < 4; ++turn) {
        // Only the left-hand form is tried in the four turns. On success the view is left as
        // turned, which suits MatchPatterns because it returns without running a family.
        if (TestTwoWayCapture(p, TwoWayCodes(false)))
            return true;
        TurnView();
    }
    eng.viewOrientation = 4;  // four turns bring the view back as loaded
    return false;
}

void ValueForBothSides(int p, int v) {
    // Slot 114 writes to the map of the side to move, so the side is switched for the second entry
    // and then switched back.
    CallSlot(114, p, v);
    eng.currentSide = OtherColour(eng.currentSide);
    CallSlot(114, p, v);
    eng.currentSide = OtherColour(eng.currentSide);
}

EngineResult MatchPatterns(int p, bool selfAtari) {
    if (CallSlot(124, p).refused)
        return Refused();
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (eng.currentSide != 1)
        CallSlot(126);
    const uint8_t pointClass = eng.pointClass[p];
    // First-line points get their own family only; neither the two-way capture nor the open-board
    // rows are asked for them.
    if (pointClass <= 1) {
        RunFamilies({selfAtari ? &kSelfAtariFirstLine : &kFirstLine}, p);
        return Accepted(eng.trial.resolved);
    }
    if (!selfAtari && TwoWayCaptureInAnyOrientation(p)) {
        ValueForBothSides(p, 10);
        eng.trial.resolved = 1;
        return Accepted(1);
    }
    if (pointClass == 2) {
        if (selfAtari)
            RunFamilies({&kSelfAtariSecondLine}, p);
        else
            RunFamilies({&kSecondLine}, p);
        // An unresolved second-line point goes on to the open-board family, so its rows must also
        // cope with an edge two steps away.
        if (eng.trial.resolved != 0)
            return Accepted(eng.trial.resolved);
    }
    if (selfAtari)
        RunFamilies({&kSelfAtariOpenBoard}, p);
    else
        RunFamilies({&kOpenBoard}, p);
    return Accepted(eng.trial.resolved);
}

EngineResult MatchTrialStonePatterns(EngineArgs in) { return MatchPatterns(in.a, false); }
EngineResult MatchSelfAtariPatterns(EngineArgs in) { return MatchPatterns(in.a, true); }

// ---- Services --------------------------------------------------------------

EngineResult AddTacticalValue(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || !(eng.pointFlags[p] & 0x10))
        return Accepted();
    // Only the low byte counts, read as signed: 0xFF means -1.
    const int v = static_cast<int8_t>(in.b);
    uint8_t& entry = TacticalEntry(p, eng.currentSide);
    const int old = static_cast<int8_t>(entry);
    int stored = v;
    // A positive entry always grows until it is full: from 10, a combined 12 is stored as 12, but
    // a combined 10 becomes 11. A zero or negative entry is simply replaced by the new value.
    if (old > 0) {
        const int combined = CombineValues(old, v);
        // A full entry stays at the largest signed byte rather than turning negative.
        stored = std::min(combined > old ? combined : combined + 1, 0x7F);
    }
    entry = static_cast<uint8_t>(stored);
    return Accepted();
}

EngineResult ReadChainCaptureSlot(EngineArgs in) {
    if (in.a <= 0 || in.a >= kFirstVirtualChain)
        return Accepted(-1);
    const int result = ReadChainCapture(static_cast<uint8_t>(in.a));
    return EngineResult{false, result, 0, static_cast<int8_t>(result < 0 ? -1 : result > 0)};
}

EngineResult PlayReplyPair(EngineArgs) {
    TrialReading& t = eng.trial;
    // Nets the captures of the whole exchange: 3 by the trial stone, 1 by the reply and 2 by the
    // second play give 3 - 1 + 2 = 4. The byte wraps, so a net loss of one is held as 255.
    int balance = t.captureCount;
    if (PlayFor(t.firstReply, Opposing())) {
        balance -= eng.header.captureCount;
        CallSlot(234, t.firstReply);
    }
    if (t.secondReply != 0) {
        PlayFor(t.secondReply, Own());
        eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + balance);
    }
    eng.lastPlayResult = 0xFF;
    return Accepted(t.point);
}

EngineResult ValueReplyPair(EngineArgs) {
    CallSlot(99);
    CallSlot(116);
    eng.trial.value = static_cast<uint8_t>(PositionValue());
    return Accepted(eng.trial.value);
}

EngineResult ValueOpposingReply(EngineArgs in) {
    const int q = in.a;
    TrialReading& t = eng.trial;
    CallSlot(234, q);
    const bool played = PlayFor(q, Opposing());
    eng.header.captureCount =
        static_cast<uint8_t>(t.captureCount - (played ? eng.header.captureCount : 0));
    eng.lastPlayResult = 0xFF;
    // The valuation is made with the other side switched, as the opponent has just moved, and is
    // switched back before returning. The result is only returned; storing it in the trial is left
    // to the caller.
    t.otherSide = OtherColour(t.otherSide);
    const int value = PositionValue();
    t.otherSide = OtherColour(t.otherSide);
    return Accepted(value);
}

// The reading's chain and side survive a reading started from here.
struct ReadingWord {
    // The initialisers copy the state on construction and the destructor puts it back on every
    // return path. It has to be a named local, as a temporary would restore before the reading
    // starts.
    uint8_t chain = eng.reading.chain;
    uint8_t side = eng.reading.side;
    uint8_t callerFlag = eng.reading.callerFlag;
    uint8_t readingChain = eng.readingChain;
    ~ReadingWord() {
        eng.reading.chain = chain;
        eng.reading.side = side;
        eng.reading.callerFlag = callerFlag;
        eng.readingChain = readingChain;
    }
};

// The first move of a successful reading: the root's first candidate.
int ReadAt(int startSlot, int searchSlot, uint8_t chain) {
    const EngineResult start = CallSlot(startSlot, chain);
    if (start.refused)
        return -1;
    const int result = static_cast<int8_t>(CallSlot(searchSlot).value);
    // The capture point is written only for a positive result; otherwise the field keeps what it
    // held before.
    if (result > 0) {
        const int root = start.value;
        eng.trial.capturePoint = ChildPoint(root, 0);
    }
    return result;
}

} // namespace

int ReadChainCapture(uint8_t chain) {
    // More than three liberties counts as out of reach without a search, and zero means there is
    // nothing to capture. One liberty is settled by a direct test, two or three by a search.
    const int liberties = eng.chains.liberties[chain];
    if (liberties > 3 || liberties == 0)
        return -1;
    const ReadingWord kept;
    if (liberties == 1) {
        const EngineResult direct = CallSlot(217, chain);
        if (static_cast<int8_t>(direct.value) < 0)
            return -1;
        eng.trial.capturePoint = eng.libertyWords[0];
        return 1;
    }
    return ReadAt(203, 210, chain);
}

int ReadChainRescue(uint8_t chain) {
    const int liberties = eng.chains.liberties[chain];
    // The reverse of the capture limits: more than three liberties is a success without reading,
    // and the capture point is left alone.
    if (liberties > 3)
        return 1;
    if (liberties == 0)
        return -1;
    const ReadingWord kept;
    return ReadAt(204, liberties == 1 ? 209 : 211, chain);
}

void SavePatternSnapshot() { SaveSnapshotInto(SnapshotArea()); }
void RestorePatternSnapshot() { RestoreSnapshotFrom(SnapshotArea()); }

bool TestTwoWayCaptureAt(int p, bool mirrored) {
    static constexpr TwoWayCells kLeftHand = TwoWayCodes(false), kRightHand = TwoWayCodes(true);
    return TestTwoWayCapture(p, mirrored ? kRightHand : kLeftHand);
}

void RegisterEngineModule07() {
    // Calls inside this module use these numbers too, such as 114, 116 and 117, so an entry cannot
    // be renumbered without changing them.
    static constexpr SlotEntry kEntries[] = {
        {112, MatchTrialStonePatterns}, {113, MatchSelfAtariPatterns}, {114, AddTacticalValue},
        {115, ReadChainCaptureSlot},    {116, PlayReplyPair},          {117, ValueReplyPair},
        {118, ValueOpposingReply},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
