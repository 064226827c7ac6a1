// Module 8: the tactical follow-up evaluator. It looks one or two moves beyond a
// trial move that seems to work, plays the opponent's sharp answers, lets the
// group balance judge them and lowers the trial value accordingly.
#include "board/EngineBoard.h"
#include "movegen/EngineMoveValue.h"
#include "tactics/EngineTactics.h"

#include <algorithm>

namespace engine {

namespace {

// Upper bound for the list of second replies; AddAnswerCandidate drops further points once it is
// full.
constexpr int kAnswerCapacity = 221;
constexpr int kSecondCandidateCapacity = 4;
constexpr int kScanCells = 20;
// Status bytes this module writes. kSafe has both 0xC0 bits set and bit 0x08 clear, so
// MarkReplyChainLost leaves such a chain alone. kLost has the 0xC0 bits clear and bit 0x08 set, so
// ChainLeftInAtari passes over it.
constexpr uint8_t kSafe = 0xF1, kLost = 0x1F;

// AdjustByThreat's divisors by the tactical value at the trial point: rising with
// it, so a point the side already values gains less from its threats; 0 keeps
// the floor's share whole.
constexpr int kThreatDivisors[16] = {0,  4,  8,  12,  16,  24,  32,  40,
                                     48, 64, 80, 96, 112, 128, 160, 192};

// Working state of one follow-up. bestGain is the ceiling a line can reach, bestBase the value
// already secured without a better second reply, and floor the value AreaFloor last kept, which
// ScaledExcess uses to pick its share. The two lists hold candidate points for the second reply
// and for the other side's first reply.
struct FollowUp {
    int areaWordAtEntry = 0;
    int bestGain = 0;
    int bestBase = 0;
    int floor = 0;
    uint16_t answers[kAnswerCapacity] = {};
    int answerCount = 0;
    uint16_t seconds[kSecondCandidateCapacity] = {};
    int secondCount = 0;
};

// One shared instance, so the evaluators here cannot be nested. Set bestGain, bestBase and
// T().firstReply before calling slot 123, because BestSecondReply reads all three.
FollowUp follow;

TrialReading& T() { return eng.trial; }
uint8_t Other() { return OtherColour(eng.currentSide); }
// The index is the opposite of the side number: side 2 reads word 1, side 1 reads word 2. The cast
// makes stored words of 0x8000 and above negative, so differences between two readings keep their
// sign.
int AreaWord() {
    return static_cast<int16_t>(eng.header.groupTotalWords[eng.currentSide == 2 ? 1 : 2]);
}

// The balance side of the group balance, set for one valuation.
class BalanceSide {
public:
    // The old side is kept before the body overwrites it, and the destructor puts it back on
    // whichever return is taken. CaptureAnswerAt relies on that for its several early exits.
    explicit BalanceSide(uint8_t side) : kept_(T().otherSide) { T().otherSide = side; }
    ~BalanceSide() { T().otherSide = kept_; }
    // A copy would restore the side a second time, possibly over a newer setting, so copying is
    // ruled out.
    BalanceSide(const BalanceSide&) = delete;
    BalanceSide& operator=(const BalanceSide&) = delete;

private:
    uint8_t kept_;
};

// The area update and the group balance with the given balance side.
int BalanceWithSide(uint8_t balanceSide) {
    // This has to be a named object. A temporary would put the old side back at the end of this
    // statement, before the valuation on the next line runs.
    const BalanceSide side(balanceSide);
    return AreaUpdateValue();
}
int BalanceAsUsual() { return BalanceWithSide(T().otherSide); }
int BalanceFlipped() { return BalanceWithSide(OtherColour(T().otherSide)); }

// Values above 0x20 pass unchanged. Lower ones gain a quarter of the area word's change since
// FollowUpPatterns began, capped at 0x21. With value 28 and a rise of 12 the result is 31; with a
// rise of 40 it is 33, not 38. A fall in the word lowers the value. The result is also kept in
// follow.floor for ScaledExcess.
int AreaFloor(int value) {
    if (value > 0x20)
        return follow.floor = value;
    const int gain = AreaWord() - follow.areaWordAtEntry;
    return follow.floor = std::min(value + gain / 4, 0x21);
}

ValueMap& ThreatMap() { return eng.currentSide == 1 ? eng.threatValueMap1 : eng.threatValueMap2; }

// Puts back the threat entry the last recorded threat value replaced.
void RestoreThreatValue() { ThreatMap()[T().point] = eng.threatScratch; }

// Adds part of the side's threat floor to the value a. The floor is halved, halved again when the
// side is not to move, cut down by the tactical value at the trial point, and then credited whole
// above 0x20, about three quarters at exactly 0x20 and half below. Values under 0x14 come back
// untouched.
EngineResult AdjustByThreat(EngineArgs in) {
    const int a = in.a;
    if (a < 0x14)
        return Accepted(a);
    const uint8_t side = eng.currentSide;
    const int f = eng.threatFloors[side == 2 ? 0 : 1];
    // The entry is read as a signed byte, so 0x80 and above count as negative and skip the
    // reduction below.
    const int t = static_cast<int8_t>(TacticalEntry(T().point, side));
    int b = f == 0 ? 0 : (f + 1) / 2;
    if (side != eng.sideToMove)
        b = (b + 1) / 2;
    if (t > 0) {
        // From 16 on the table has no entry, and the share is simply a third, rounded up.
        if (t >= 16) {
            b = (b + 2) / 3;
        } else {
            // Divides by (64 + table entry) / 64 with rounding to nearest. For b = 10 and t = 8
            // the divisor is 48 + 64 = 112 and the dividend 640; that gives 5 with remainder 80,
            // which is at least 56, so b becomes 6.
            const int divisor = kThreatDivisors[t] + 64;
            const int dividend = b * 64;
            b = dividend / divisor + (dividend % divisor >= (divisor + 1) / 2 ? 1 : 0);
        }
    }
    int result;
    // With b = 6, a value of 48 becomes 54, a value of 32 becomes 32 + 6 - 2 = 36, and a value of
    // 24 becomes 27.
    if (a > 0x20)
        result = a + b;
    else if (a == 0x20)
        result = a + (b - (b / 2 + 1) / 2);
    else
        result = a + b / 2;
    // The cap keeps the result within the byte that holds the trial value.
    return Accepted(std::min(result, 0xFF));
}

int AdjustedByThreat(int a) { return CallSlot(121, a).value; }

EngineResult ReplayTrialWithReply(EngineArgs) {
    TrialReading& t = T();
    CallSlot(96);
    // Any ko left by the previous line is cleared, so the trial move is replayed without it.
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    CallSlot(40, t.point, eng.currentSide);
    // Must be read before the reply is played, because the header's count is read again after that
    // play.
    t.secondCaptureCount = eng.header.captureCount;
    const bool answered = !CallSlot(40, t.firstReply, Other()).refused;
    // Chain 0 means there is no trial chain, and the upper bound protects both status arrays.
    if (t.chain != 0 && t.chain < kChainCount) {
        eng.chains.status[t.chain] = kSafe;
        eng.trialStatus[t.chain] = kSafe;
    }
    eng.lastPlayResult = 0xFF;
    // Net captures: those of the trial move less those of the reply, or less nothing when the
    // reply was refused. The byte wraps, so 1 - 3 is stored as 254.
    eng.header.captureCount = static_cast<uint8_t>(
        t.secondCaptureCount - (answered ? eng.header.captureCount : 0));
    CallSlot(234, t.firstReply);
    return Accepted();
}

// ---- Second replies --------------------------------------------------------

bool LeavesLiberty(int q) { return TrialPlayKeepingKo(q, eng.currentSide).liberties > 0; }

// Accepts a point only if it is on the board, empty, not the ko point, not listed yet and leaves
// the current side's stone a liberty. The range test has to come first because the point then
// indexes the board. Callers may therefore offer points from any source without filtering them.
void AddAnswerCandidate(int q) {
    if (q < 1 || q > kLastPoint || eng.board[q] != 0 || q == eng.header.koPoint)
        return;
    for (int i = 0; i < follow.answerCount; ++i)
        if (Checked(follow.answers, i) == q)
            return;
    // The trial play comes last, so it is not spent on points that are duplicates or no longer fit
    // in the list.
    if (follow.answerCount < kAnswerCapacity && LeavesLiberty(q))
        Checked(follow.answers, follow.answerCount++) = static_cast<uint16_t>(q);
}

// Decides whether the shape value at q justifies trying it as a second reply. It must be positive
// and either beat the base value or, near the trial point, reach 4. GatherSecondReplies passes
// cell + kScanCells for cells around the first reply, which switches the second way off. A value
// of 5 against a base of 6 thus passes beside the trial point but fails beside the reply.
bool ShapeWorthTrying(int q, int cell) {
    const uint8_t evaluated = eng.evaluatedColour;
    // The slot is always asked with colour 1, and the current side then picks its own half of the
    // result. The caller's colour is put back straight after.
    eng.evaluatedColour = 1;
    const EngineResult values = CallSlot(79, q);
    eng.evaluatedColour = evaluated;
    const int a = static_cast<int8_t>(eng.currentSide == 1 ? values.value2 : values.value);
    return a > 0 && (a > BaseValue(q, eng.currentSide) || (cell < kScanCells && a >= 4));
}

// Collects second replies from four sources: shape points around the trial move, shape points
// around the first reply, points from the reading records, and liberties of chains in atari. The
// order matters, since BestSecondReply walks the list from the end and so tries the atari points
// first.
void GatherSecondReplies() {
    TrialReading& t = T();
    follow.answerCount = 0;
    for (int cell = 0; cell < kScanCells; ++cell) {
        const int q = t.point + kRelativeOffset[cell];
        if (eng.board[q] != kBorder && ShapeWorthTrying(q, cell))
            AddAnswerCandidate(q);
    }
    // A first reply of 0 means there is none, and the loop does not run.
    for (int cell = 0; cell < kScanCells && t.firstReply != 0; ++cell) {
        const int q = t.firstReply + kRelativeOffset[cell];
        // Cells also in reach of the trial point were already judged in the first loop, under its
        // easier condition.
        const bool nearTrial = std::any_of(kRelativeOffset.begin(), kRelativeOffset.begin() + kScanCells,
                                           [&t, q](int offset) { return t.point + offset == q; });
        if (!nearTrial && eng.board[q] != kBorder && ShapeWorthTrying(q, cell + kScanCells))
            AddAnswerCandidate(q);
    }
    // The count is bounded by the table as well, so an end mark beyond the capacity cannot lead
    // past it.
    for (int i = 0; i < eng.readingRecordEnd && i < kReadingRecordCapacity; ++i) {
        const ReadingRecord& r = eng.readingRecords[i];
        const uint8_t chain = r.chain & 0x7F;
        const bool own = ChainColour(chain) == eng.currentSide;
        // The top bit of r.chain is a flag and the low seven bits are the chain number: 0x85 is
        // chain 5, flagged. An own chain fits when flagged or when second has an empty high
        // nibble. An opposing one needs a saved status of 0xE0 or more: flagged, its own or that
        // of the chain in second; unflagged, its own, with second between 0x10 and 0x2F.
        const bool fits = own ? ((r.chain & 0x80) || !(r.second & 0xF0))
                              : (r.chain & 0x80) ? (eng.saved.chains.status[chain] >= 0xE0 ||
                                                    eng.saved.chains.status[r.second & 0x7F] >= 0xE0)
                                                 : (r.second >= 0x10 && r.second <= 0x2F &&
                                                    eng.saved.chains.status[chain] >= 0xE0);
        if (fits)
            AddAnswerCandidate(r.point);
    }
    // What follows looks up liberties and neighbours by chain number, so it needs a real chain at
    // the trial point.
    if (t.chain == 0 || t.chain >= kFirstVirtualChain)
        return;
    if (eng.chains.liberties[t.chain] == 1) {
        const EngineResult liberty = CallSlot(206, t.chain, 1);
        if (!liberty.refused)
            AddAnswerCandidate(liberty.value);
    }
    // Taking an opposing chain in atari beside the trial chain is a reply too.
    const EngineResult weak = CallSlot(100, t.chain, 1);
    if (weak.refused)
        return;
    // A private copy, so the loop does not depend on the shared list staying unchanged through the
    // slot calls and the trial plays in AddAnswerCandidate.
    uint8_t inAtari[kChainCount];
    const int count = std::min<int>(weak.value2, kChainCount);
    std::copy(eng.adjacentChainList, eng.adjacentChainList + count, inAtari);
    for (int i = 0; i < count; ++i) {
        const EngineResult liberty = CallSlot(206, inAtari[i], 1);
        if (!liberty.refused)
            AddAnswerCandidate(liberty.value);
    }
}

// Reduces an excess according to the value AreaFloor last kept: whole above 0x20, about three
// quarters at 0x20, half from 0x14 up, and a quarter below that. An excess of 10 becomes 10, 8, 5
// or 3.
int ScaledExcess(int e) {
    const int floor = follow.floor;
    if (floor > 0x20)
        return e;
    if (floor == 0x20)
        return e / 2 + (e / 2 + 1) / 2;
    if (floor >= 0x14)
        return (e + 1) / 2;
    return (e / 2 + 1) / 2;
}

// Marks the chain at q as lost for the balance unless its status, read after slot 221, has one of
// the 0xC0 bits. A chain at 0x25 becomes kLost and its neighbours are marked too; one at kSafe
// stays as it is. When q no longer holds a stone, nothing happens.
void MarkReplyChainLost(int q) {
    const uint8_t chain = eng.board[q] & 0x7F;
    if (!HasStone(eng.board[q]))
        return;
    CallSlot(221, chain);
    if (!(eng.chains.status[chain] & 0xC0)) {
        eng.chains.status[chain] = kLost;
        MarkChainsAround(chain);
    }
}

// Slot 123: finds the current side's best second reply after T().firstReply. The answer starts at
// bestBase, rises with better replies and is cut off at bestGain. The callers here come only when
// bestBase is below bestGain, and with no usable candidate bestBase comes back unchanged.
EngineResult BestSecondReply(EngineArgs) {
    TrialReading& t = T();
    GatherSecondReplies();
    int answer = follow.bestBase;
    // Backwards, so the liberties of chains in atari, added last, come first and can end the
    // search early.
    for (int i = follow.answerCount - 1; i >= 0; --i) {
        t.secondReply = Checked(follow.answers, i);
        // Each candidate starts from a fresh replay of the trial move and the first reply, because
        // the previous candidate's stone is still on the board.
        CallSlot(122);
        // The chain number is taken from the replayed board; the next pass through slot 122 uses
        // it to mark the trial chain safe.
        t.chain = eng.board[t.point] & 0x7F;
        // A second reply that is refused or ends with fewer than two liberties is not valued at
        // all.
        if (CallSlot(40, t.secondReply, eng.currentSide).refused || eng.playResultLiberties < 2)
            continue;
        MarkReplyChainLost(t.firstReply);
        MarkReplyChainLost(t.secondReply);
        // The trial move's captures are added to the count the second reply's play left behind.
        eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + t.secondCaptureCount);
        eng.lastPlayResult = 0xFF;
        CallSlot(234, t.secondReply);
        const int v = AreaUpdateValue();
        const int u = t.value;
        int result = v;
        if (v >= u) {
            // A balance below the trial value counts in full, but one above it counts only in
            // part. With u = 40 and v = 60 the midpoint w is 50; the excess of 10, at a floor of
            // 0x20, shrinks to 8, so the result is 48.
            const int w = u + (v - u + 1) / 2;
            result = w > u ? u + ScaledExcess(w - u) : w;
        }
        // Nothing can score above the ceiling, so the remaining candidates need not be tried.
        if (result >= follow.bestGain)
            return Accepted(follow.bestGain);
        follow.bestBase = std::max(follow.bestBase, result);
        answer = follow.bestBase;
    }
    return Accepted(answer);
}

// ---- The atari follow-up ---------------------------------------------------

// The opposing chain the trial move left in atari, or 0.
uint8_t ChainLeftInAtari() {
    // Looks through the chains in the saved play lists, last entry first, and takes the first with
    // one liberty left and status bit 0x08 clear.
    const PlayScratch& lists = T().savedLists;
    for (int i = lists.touchedCount - 1; i >= 0; --i) {
        const uint8_t c = lists.touched[i].chain;
        if (HasStone(c) && eng.chains.liberties[c] == 1 && !(eng.chains.status[c] & 0x08))
            return c;
    }
    return 0;
}

// Plays the trial move afresh after slot 95, so that after a refusal from AtariFollowUp the later
// steps of FollowUpPatterns find the trial position and not the one after the capture.
void BackToTrial() {
    CallSlot(95);
    CallSlot(40, T().point, eng.currentSide);
    CallSlot(228);
}

// Slot 120: handles a trial move that leaves a chain in atari. First the current side takes the
// last liberty itself, which can raise the ceiling bestGain. Then the other side escapes instead,
// and the best second reply is sought under that ceiling. Refused means the pattern does not apply
// and the caller should go on with its other steps.
EngineResult AtariFollowUp(EngineArgs) {
    TrialReading& t = T();
    if (t.pendingPair[0] != 0)
        return Refused();
    CallSlot(102);
    const uint8_t c = ChainLeftInAtari();
    if (c == 0 || CallSlot(203, c).refused)
        return Refused();
    const int escape = static_cast<int8_t>(CallSlot(207).value);
    if (escape <= 0)
        return Refused();
    // The point is copied out at once, so later slot calls cannot change it. An index beyond the
    // table gives point 0.
    const uint16_t escapePoint =
        escape < kReadingRecordCapacity ? eng.readingRecords[escape].point : 0;
    if (CallSlot(204, c).refused || static_cast<int8_t>(CallSlot(209).value) >= 3)
        return Refused();
    // Taken while the trial position stands; the ko reductions further down use it after more
    // moves have been played.
    const bool ko = eng.header.koPoint != 0;
    // The ceiling starts at the trial value. In a ko it rises by 1 plus half of what exceeds 0x20:
    // a trial value of 42 gives 42 + 1 + 5 = 48.
    follow.bestGain = t.value + (ko ? 1 + std::max(t.value - 0x20, 0) / 2 : 0);
    const EngineResult liberty = CallSlot(206, c, 1);
    if (liberty.refused)
        return Refused();
    t.firstReply = static_cast<uint16_t>(liberty.value);
    // Kept aside so the trial move's captures can be added back after the capture is played.
    const uint8_t captures = eng.header.captureCount;
    CallSlot(224, t.firstReply, eng.currentSide);
    if (t.chain != 0)
        eng.chains.status[t.chain] = kSafe;
    eng.lastPlayResult = 0xFF;
    CallSlot(99);
    eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + captures);
    int a = CallSlot(228).value;
    if (a >= 0x20)
        a = CallSlot(101, a).value;
    // If even taking the chain does not reach 0x20, the atari threatens nothing worth counting and
    // the trial position is set up again.
    if (a < 0x20) {
        BackToTrial();
        return Refused();
    }
    // A ko halves what lies above 0x21: 53 becomes 32 + 10 = 42.
    if (ko)
        a = 0x20 + (a - 0x21) / 2;
    CallSlot(111, a, t.point);
    // The ceiling only rises here, by the full excess or by two thirds of it in a ko. From 48 with
    // a = 54 it goes to 54, or to 52 in a ko.
    const int above = a - follow.bestGain;
    if (above > 0)
        follow.bestGain += ko ? above * 2 / 3 : above;
    // From here on the other side has answered by escaping; the replay in slot 122 plays this
    // point.
    t.firstReply = escapePoint;
    CallSlot(122);
    CallSlot(98);
    CallSlot(225, t.point);
    // The chain that escaped counts as safe in the balance that follows, so this has to come after
    // the replay.
    eng.chains.status[c] = kSafe;
    int v = BalanceWithSide(eng.currentSide);
    if (v < 0x20)
        RestoreThreatValue();
    if (v <= 0x20 && t.value < 0x20)
        return Refused();
    v = AdjustedByThreat(AreaFloor(v));
    follow.bestBase = v;
    // The escape costs the current side nothing against the ceiling, so no second reply needs to
    // be searched.
    if (v >= follow.bestGain) {
        t.resolved = 2;
        return Accepted(follow.bestGain);
    }
    const int best = CallSlot(123).value;
    // Below level 6 a second reply that beats the trial value earns no extra credit: the trial
    // value itself is returned, and this path does not set t.resolved.
    if (best > t.value && eng.header.level < 6)
        return Accepted(t.value);
    t.resolved = 2;
    return Accepted(best);
}

// ---- The follow-up patterns ------------------------------------------------

// Points where the other side's shape answer looks strong enough to try.
void GatherSecondCandidates() {
    // Collects at most four empty points around the trial move for the other side's first reply.
    // evaluatedColour is switched to the other side for the scan and put back at the end.
    TrialReading& t = T();
    follow.secondCount = 0;
    const uint8_t evaluated = eng.evaluatedColour;
    eng.evaluatedColour = Other();
    for (int cell = 0; cell < kScanCells && follow.secondCount < kSecondCandidateCapacity; ++cell) {
        const int q = t.point + kRelativeOffset[cell];
        if (eng.board[q] != 0 || q == eng.header.koPoint)
            continue;
        const int a = static_cast<int8_t>(CallSlot(79, q).value);
        const int base = BaseValue(q, Other());
        // A shape value of 8 or more must beat the base value, while 6 or 7 is enough only where
        // the base is not positive. So 9 passes over a base of 8 but not of 9, and 7 passes over 0
        // but not over 1.
        if ((a >= 8 && a > base) || (a >= 6 && a < 8 && base <= 0))
            Checked(follow.seconds, follow.secondCount++) = static_cast<uint16_t>(q);
    }
    eng.evaluatedColour = evaluated;
}

// A small minimax: the other side picks the first reply that leaves least, the current side the
// second reply that saves most. FollowUpPatterns sets bestGain to the trial value beforehand, so
// this step can keep or lower the value but not raise it.
void SecondCandidateStep() {
    TrialReading& t = T();
    GatherSecondCandidates();
    if (follow.secondCount == 0)
        return;
    int result = follow.bestGain;
    for (int i = follow.secondCount - 1; i >= 0; --i) {
        t.firstReply = Checked(follow.seconds, i);
        CallSlot(122);
        CallSlot(98);
        CallSlot(225, t.point);
        const int v = AdjustedByThreat(AreaFloor(BalanceWithSide(eng.currentSide)));
        follow.bestBase = v;
        result = v >= follow.bestGain ? follow.bestGain : CallSlot(123).value;
        // Each result becomes the ceiling for the next candidate. From 50, a reply that leaves 46
        // lowers the ceiling to 46, and a later reply worth 47 can then no longer change it.
        if (i > 0)
            follow.bestGain = result;
    }
    t.resolved = 2;
    // AreaFloor has no lower limit, so the result may be negative before it is narrowed to a byte.
    t.value = static_cast<uint8_t>(std::clamp(result, 0, 0xFF));
}

// ---- The view and its small helpers ---------------------------------------

// Relative codes of the view.
constexpr uint8_t kW = 0, kN = 1, kE = 2, kS = 3, kSW = 4, kNW = 5, kNE = 6, kSE = 7;
constexpr uint8_t kW2 = 8, kN2 = 9, kE2 = 10, kS2 = 11;
// Codes 0 to 35 are held in the loaded code; CellAt fetches higher ones through slot 150.
constexpr int kCodeCells = 36;

// What a cell of a row allows: empty, own (o), other (x), off board.
constexpr uint8_t kEmpty = 1 << 0, kOwn = 1 << 1, kOther = 1 << 2;
// Each bit stands for one result of CellAt, as 1 << value. kAny also has bit 3, the off-board
// value, while kEmptyOrOwn rejects a cell beyond the edge.
constexpr uint8_t kEmptyOrOwn = kEmpty | kOwn, kAny = 0x0F;

struct CellNeed {
    // The defaults accept any content at code 0, so a row that fills fewer cells than its array
    // holds still matches on the cells it names.
    uint8_t code = 0;
    uint8_t allow = kAny;
};

// The loaded code's cells; those beyond it through the board reader.
uint8_t CellAt(int code) {
    if (code < kCodeCells)
        return eng.loadedCode.Cell(code);
    const EngineResult stone = CallSlot(150, T().point, code);
    // Turns the reader's result into the loaded code's values: order 0 is empty, a negative order
    // is off board (3), and otherwise the value tells 1 from 2.
    return stone.order == 0 ? 0 : stone.order < 0 ? 3 : stone.value == 1 ? 1 : 2;
}
bool Is(int code, uint8_t allow) { return (allow & (1 << CellAt(code))) != 0; }
template <std::size_t N> bool Matches(const CellNeed (&cells)[N]) {
    return std::all_of(cells, cells + N, [](const CellNeed& c) { return Is(c.code, c.allow); });
}
// Used in static assertions to prove at compile time that a row reads nothing outside the loaded
// code.
template <std::size_t N> constexpr bool InCode(const CellNeed (&cells)[N]) {
    for (const CellNeed& c : cells)
        if (c.code >= kCodeCells)
            return false;
    return true;
}

// Quarter turns of the view; relative points follow the orientation count.
void TurnView() {
    CallSlot(125);
    --eng.viewOrientation;
}
// Completes the full circle: after 3 turns one more is made, after 1 three more, after 0 or 4
// none. The orientation count then starts again at 4.
void TurnBackToLoaded(int turns) {
    for (; turns % 4 != 0; ++turns)
        CallSlot(125);
    eng.viewOrientation = 4;
}

int At(int code) { return CallSlot(129, T().point, code).value; }
int32_t StateAt(int code) { return CallSlot(136, T().point, code).value2; }
int LibertiesAt(int code) { return CallSlot(135, T().point, code).value; }
uint8_t GroupAtCode(int code) { return static_cast<uint8_t>(CallSlot(145, T().point, code).value); }
constexpr int32_t kOpenState = 0, kSettledState = 1, kMarkedState = 2;

bool TacticalEqualsBase() {
    const int p = T().point;
    // True when the signed tactical entry neither adds to nor takes from the base value at the
    // trial point.
    return static_cast<int8_t>(TacticalEntry(p, eng.currentSide)) == BaseValue(p, eng.currentSide);
}
bool TacticalAtMostBase() {
    const int p = T().point;
    return static_cast<int8_t>(TacticalEntry(p, eng.currentSide)) <= BaseValue(p, eng.currentSide);
}

// Two groups at the cells that differ but are of one colour.
bool KindredGroups(int a, int b) {
    // Group 0 means no group, and the lowest bit of a group number tells its colour. Groups 3 and
    // 7 qualify; 3 and 4 do not, nor does 3 with itself.
    const uint8_t g = GroupAtCode(a), h = GroupAtCode(b);
    return g != 0 && h != 0 && g != h && (g & 1) == (h & 1);
}

// There is no check for chain 0 here, so callers must test T().chain first.
uint8_t& TrialChainStatus() { return eng.chains.status[T().chain]; }
void SetTrialValue(int v) { T().value = static_cast<uint8_t>(std::clamp(v, 0, 0xFF)); }

// Call this before lowering the trial value, because it reads the old one. The previous entry goes
// to threatScratch even if nothing is changed, so RestoreThreatValue can follow in either case.
// With a floor of 10, an entry of 20 and a trial value of 60, the entry becomes min(60, 44) = 44.
void CapThreatValue() {
    ValueMap& map = ThreatMap();
    const int p = T().point;
    eng.threatScratch = map[p];
    const int floor = eng.threatFloors[eng.currentSide == 2 ? 0 : 1];
    if (T().value > map[p])
        map[p] = static_cast<uint8_t>(std::min<int>(T().value, floor + 0x22));
}

// ---- Answers -----------------------------------------------------------------

// The other side answers at relative code a; the trial value falls to what is left.
void TryAnswerAt(int a) {
    // Replays the trial move with this answer and takes the balance if it is lower than the trial
    // value. Since it can only lower the value, callers may try several answers in a row and end
    // up with the worst. The result is marked final even when the value stays.
    TrialReading& t = T();
    t.firstReply = static_cast<uint16_t>(At(a));
    CallSlot(122);
    CallSlot(225, t.point);
    const bool threatened = t.chain != 0 && (TrialChainStatus() & 0xC8) != 0;
    if (t.chain != 0 && !threatened)
        TrialChainStatus() = kSafe;
    const int v = BalanceWithSide(eng.currentSide);
    if (v < t.value) {
        // The entry must be recorded first; SetTrialValue overwrites the value it is based on.
        CapThreatValue();
        SetTrialValue(v);
    }
    t.resolved = 2;
    if (threatened)
        CallSlot(114, t.point, 0);
}

// The value after the other side's first reply and the current side's second.
int ReplyPairValue() {
    // Expects the trial move on the board and plays only the two replies, so TwoAnswerRow must
    // replay the trial move between its two calls. The other side's captures are added up in
    // t.secondCaptureCount.
    TrialReading& t = T();
    const uint8_t before = eng.header.captureCount;
    CallSlot(40, t.firstReply, Other());
    t.secondCaptureCount = static_cast<uint8_t>(t.secondCaptureCount + eng.header.captureCount - before);
    CallSlot(234, t.firstReply);
    // A second reply that would have no liberty is left out, and the position is valued without
    // it.
    if (LeavesLiberty(t.secondReply))
        CallSlot(40, t.secondReply, eng.currentSide);
    eng.lastPlayResult = 0xFF;
    CallSlot(225, t.point);
    if (t.chain != 0) {
        TrialChainStatus() = t.resultStatus;
        if (t.resultStatus & 0x08)
            CallSlot(106, t.chain);
    }
    CallSlot(99);
    return BalanceAsUsual();
}

// The other side may answer at a or b; the worse for the current side counts,
// but only half of what it takes beyond the trial value.
void TwoAnswerRow(int a, int b) {
    TrialReading& t = T();
    t.firstReply = static_cast<uint16_t>(At(a));
    t.secondReply = static_cast<uint16_t>(At(b));
    follow.bestBase = ReplyPairValue();
    // The second pass has the other side start at b and the current side answer at a. The trial
    // position is set up again first.
    std::swap(t.firstReply, t.secondReply);
    CallSlot(96);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    CallSlot(40, t.point, eng.currentSide);
    int v = std::min(follow.bestBase, ReplyPairValue());
    // A result above the trial value counts half: with a trial value of 40 and pair values of 52
    // and 48, v is 48 and becomes 44. A result below it counts in full.
    if (v > t.value)
        v -= (v - t.value) / 2;
    SetTrialValue(v);
    t.resolved = 2;
}

// The other side answers at a by capturing.
int CaptureAnswerAt(int a) {
    // Values the other side's move at a by comparing its balance gain d with the trial's own
    // balance word. If d is not positive or not larger, the trial value stands. A large swing
    // against a weakened chain gives 0; otherwise d is converted to a value that can only lower
    // the trial value.
    TrialReading& t = T();
    const int q = At(a);
    const uint8_t oldStatus = t.chain != 0 ? TrialChainStatus() : 0;
    const uint8_t captures = eng.header.captureCount;
    CallSlot(224, q, Other());
    // A chain with no liberties left gets 0xF0, and otherwise the status found for the trial move
    // is put back.
    if (t.chain != 0)
        TrialChainStatus() = eng.chains.liberties[t.chain] == 0 ? 0xF0 : t.resultStatus;
    // The answer's balance, like the capture reply's, is the signed gain word of
    // the area update, and it is compared with the trial's own.
    const BalanceSide flipped(OtherColour(t.otherSide));
    CallSlot(228);
    const int d = TrialBalanceGain(), gain = t.balanceWord;
    if (d <= 0) {
        eng.header.captureCount = captures;
        return t.value;
    }
    if (d <= gain)
        return t.value;
    const uint8_t here = eng.board[t.point] & 0x7F;
    // The earlier liberties are looked up through the saved board's own chain number, as the live
    // number may differ after the moves.
    const uint8_t savedHere = eng.saved.board[t.point] & 0x7F;
    // A swing of at least 12, say from 5 to 17, gives 0 if the chain has several stones, has lost
    // liberties and belongs to a group whose status is 0xE5 or more.
    if (d - gain >= 12 && eng.chains.stones[here] > 1 &&
        eng.chains.liberties[here] < eng.saved.chains.liberties[savedHere] &&
        eng.groups.status[eng.groupNumber[t.point]] >= 0xE5)
        return 0;
    int v = CallSlot(101, CallSlot(258, d).value).value;
    if (v >= 0x20 && t.value >= 0x20 &&
        (oldStatus == kSafe || eng.saved.chains.status[t.chain] == kSafe))
        v = AdjustedByThreat(v);
    return std::min<int>(v, t.value);
}

// ---- The centre family ---------------------------------------------------------

// A diagonal answer row: the cells it needs, the own chain that must be settled
// and where the other side answers.
struct DiagonalAnswerRow {
    CellNeed cells[6];
    uint8_t settledAt;
    uint8_t answer;
};

// The order is relied on: rows 0 to 3 have an opposing lower diagonal, rows 4 to 7 an opposing
// upper one, and the far diagonals follow. EmptyBelow starts at the first row of the group it
// needs, so a new row must go into its group and the start indices must follow.
constexpr DiagonalAnswerRow kDiagonalAnswerRows[] = {
    {{{kW, kEmpty}, {kSW, kOther}, {kNW, kEmptyOrOwn}, {kW2, kOther}, {12, kOwn}}, 12, kW},
    {{{kE, kEmpty}, {kNE, kEmptyOrOwn}, {kSE, kOther}, {kE2, kOther}, {17, kOwn}}, 17, kE},
    {{{kS, kEmpty}, {kSW, kOther}, {kSE, kEmptyOrOwn}, {kS2, kOther}, {19, kOwn}}, 19, kS},
    {{{kS, kEmpty}, {kSW, kEmptyOrOwn}, {kSE, kOther}, {kS2, kOther}, {18, kOwn}}, 18, kS},
    {{{kW, kEmpty}, {kSW, kEmptyOrOwn}, {kNW, kOther}, {kW2, kOther}, {13, kOwn}}, 13, kW},
    {{{kE, kEmpty}, {kNE, kOther}, {kSE, kEmptyOrOwn}, {kE2, kOther}, {16, kOwn}}, 16, kE},
    {{{kN, kEmpty}, {kNW, kOther}, {kNE, kEmptyOrOwn}, {kN2, kOther}, {14, kOwn}}, 14, kN},
    {{{kN, kEmpty}, {kNW, kEmptyOrOwn}, {kNE, kOther}, {kN2, kOther}, {15, kOwn}}, 15, kN},
    // The far diagonals: an own stone two steps along a diagonal, the way free.
    {{{kW, kEmpty}, {kS, kEmpty}, {kSW, kEmpty}, {32, kOwn}, {12, kOther}, {19, kOther}}, 32, kSW},
    {{{kE, kEmpty}, {kS, kEmpty}, {kSE, kEmpty}, {35, kOwn}, {17, kOther}, {18, kOther}}, 35, kSE},
    {{{kW, kEmpty}, {kN, kEmpty}, {kNW, kEmpty}, {33, kOwn}, {13, kOther}, {14, kOther}}, 33, kNW},
    {{{kN, kEmpty}, {kE, kEmpty}, {kNE, kEmpty}, {34, kOwn}, {15, kOther}, {16, kOther}}, 34, kNE},
};
constexpr int kUpperDiagonalRows = 4, kFarDiagonalRows = 8;
static_assert(std::all_of(std::begin(kDiagonalAnswerRows), std::end(kDiagonalAnswerRows),
                          [](const DiagonalAnswerRow& r) { return InCode(r.cells) && r.settledAt < kCodeCells; }));

void DiagonalAnswerRows(int first) {
    if (!TacticalEqualsBase())
        return;
    // Every matching row is tried, not just the first, and TryAnswerAt keeps the lowest value.
    for (int i = first; i < static_cast<int>(std::size(kDiagonalAnswerRows)); ++i) {
        const DiagonalAnswerRow& row = kDiagonalAnswerRows[i];
        if (Matches(row.cells) && StateAt(row.settledAt) == kSettledState)
            TryAnswerAt(row.answer);
    }
}

// The other side captures on the lower diagonal between two of its groups.
struct Side {
    uint8_t beside, lower;  // W and SW, or E and SE
};
constexpr Side kWestSide{kW, kSW}, kEastSide{kE, kSE};

void DiagonalCaptureRow(const Side& side) {
    // With the view's colours swapped the tactical entry must equal the base value; unswapped, a
    // lower entry is allowed too.
    const bool allowed = eng.viewColourSwap ? TacticalEqualsBase() : TacticalAtMostBase();
    if (!allowed || CellAt(side.lower) != 0 || !KindredGroups(kS, side.beside))
        return;
    CapThreatValue();
    SetTrialValue(CaptureAnswerAt(side.lower));
    T().resolved = 2;
}

// What a neighbouring opposing chain allows: go on, nothing here, or stop the family.
enum class ChainCheck { Go, Skip, Stop };
// Skip lets CentreFamily go on to the next orientation, while Stop ends the family. An open chain
// with a single liberty gives Stop.
ChainCheck CheckChain(int code) {
    const int32_t state = StateAt(code);
    if (state == kMarkedState)
        return ChainCheck::Skip;
    if (state == kOpenState && LibertiesAt(code) == 1)
        return ChainCheck::Stop;
    return ChainCheck::Go;
}

// A W/E answer row: the side answered, the row's further lower diagonal.
struct SideAnswerRow {
    CellNeed cells[4];
    uint8_t answer, lower;
};
constexpr SideAnswerRow kSideAnswerRows[] = {
    {{{kW, kEmpty}, {kE, kEmptyOrOwn}, {kS, kOther}, {kNW, kOther}}, kW, kSW},
    {{{kE, kEmpty}, {kW, kEmptyOrOwn}, {kS, kOther}, {kNE, kOther}}, kE, kSE},
};

// Takes v, the value when the current side gets the point itself, as the ceiling, then replays
// with the other side playing there. A balance at or above the ceiling is cut to it; otherwise a
// second reply is sought unless an opposing stone already stands on the row's lower diagonal.
void SideAnswerValue(const SideAnswerRow& row, int v) {
    TrialReading& t = T();
    CapThreatValue();
    follow.bestGain = v;
    CallSlot(122);
    CallSlot(225, t.point);
    // Without a settled chain below, the trial value stays and is marked final.
    if (StateAt(kS) != kSettledState) {
        if (CellAt(row.lower) != 0)
            CallSlot(114, t.point, 4);
        t.resolved = 2;
        return;
    }
    int value;
    if (t.chain != 0 && !(TrialChainStatus() & 0xC8)) {
        TrialChainStatus() = kSafe;
        value = BalanceAsUsual();
        RestoreThreatValue();
    } else {
        value = BalanceFlipped();
        if (value < 0x20)
            RestoreThreatValue();
        value = AdjustedByThreat(AreaFloor(value));
    }
    follow.bestBase = value;
    if (value >= follow.bestGain)
        value = follow.bestGain;
    else if (CellAt(row.lower) != 2)
        value = CallSlot(123).value;
    SetTrialValue(value);
    t.resolved = 2;
}

// Lets the current side play the answer point first, to see what is at stake there. Only when that
// reaches 0x20 is the other side's answer valued.
void SideAnswer(const SideAnswerRow& row) {
    TrialReading& t = T();
    t.firstReply = static_cast<uint16_t>(At(row.answer));
    CallSlot(224, t.firstReply, eng.currentSide);
    eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + t.secondCaptureCount);
    CallSlot(99);
    const int v = BalanceAsUsual();
    if (v >= 0x20) {
        SideAnswerValue(row, v);
        return;
    }
    // The trial position is set up again. The balance's result is dropped; the call is made for
    // the area update of that position.
    CallSlot(95);
    CallSlot(40, t.point, eng.currentSide);
    BalanceAsUsual();
    t.resolved = 2;
}

void SideAnswerRows() {
    for (const SideAnswerRow& row : kSideAnswerRows)
        if (Matches(row.cells)) {
            SideAnswer(row);
            return;
        }
    DiagonalAnswerRows(0);
}

// Both sides beside the trial point opposing, own stone above.
bool BothSidesOpposing() {
    if (CellAt(kN) != 1)
        return false;
    // Both neighbours must pass before anything is tried: a marked one leaves this orientation,
    // one in atari ends the family.
    for (const uint8_t side : {kW, kE}) {
        const ChainCheck check = CheckChain(side);
        if (check != ChainCheck::Go)
            return check == ChainCheck::Stop;
    }
    if (CellAt(kSW) == 0 && KindredGroups(kS, kW)) {
        // With a capture point on one lower diagonal only, that one is valued; with both open,
        // each side takes one and TwoAnswerRow weighs the two orders.
        if (CellAt(kSE) != 0 || !KindredGroups(kE, kS))
            DiagonalCaptureRow(kWestSide);
        else
            TwoAnswerRow(kSW, kSE);
    } else if (CellAt(kSE) == 0 && KindredGroups(kS, kE)) {
        DiagonalCaptureRow(kEastSide);
    }
    return false;
}

constexpr CellNeed kOpenSidesUnderCut[] = {
    {kW, kEmpty}, {kE, kEmpty}, {kN, kEmptyOrOwn}, {kNW, kOther}, {kNE, kOther}};

// An opposing stone below the trial point; true stops the family.
bool OpposingBelow() {
    const ChainCheck below = CheckChain(kS);
    if (below != ChainCheck::Go)
        return below == ChainCheck::Stop;
    // With opposing stones above and below, the move runs between them, so only the side rows and
    // the diagonals are looked at.
    if (CellAt(kN) == 2) {
        SideAnswerRows();
        return false;
    }
    const bool west = CellAt(kW) == 2, east = CellAt(kE) == 2;
    if (west && east)
        return BothSidesOpposing();
    if (west || east) {
        const ChainCheck check = CheckChain(west ? kW : kE);
        if (check == ChainCheck::Go)
            DiagonalCaptureRow(west ? kWestSide : kEastSide);
        return check == ChainCheck::Stop;
    }
    if (Matches(kOpenSidesUnderCut))
        TwoAnswerRow(kW, kE);
    else
        SideAnswerRows();
    return false;
}

// Answers below the trial point between two opposing lower diagonals; the trial
// value gets back half of what they took.
struct LowerAnswers {
    CellNeed cells[5];
    uint8_t first, second;
};
constexpr LowerAnswers kLowerAnswers[] = {
    {{{kW, kEmpty}, {kS, kEmpty}, {kSW, kOther}, {kNW, kOther}, {kSE, kOther}}, kW, kS},
    {{{kE, kEmpty}, {kS, kEmpty}, {kSW, kOther}, {kNE, kOther}, {kSE, kOther}}, kE, kS},
};

// Tries the answers of the first matching row, or the point below if none fits, and then may give
// back half the loss: from 50 down to 30 ends at 40.
void AnswersBelow() {
    TrialReading& t = T();
    const int before = t.value;
    bool halfBack = true;
    const auto row = std::find_if(std::begin(kLowerAnswers), std::end(kLowerAnswers),
                                  [](const LowerAnswers& r) { return Matches(r.cells); });
    if (row != std::end(kLowerAnswers)) {
        TryAnswerAt(row->first);
        TryAnswerAt(row->second);
    } else {
        constexpr uint8_t kAbove[] = {kW, kN, kE, kNW, kNE};
        const bool ownNear =
            std::any_of(std::begin(kAbove), std::end(kAbove), [](uint8_t c) { return CellAt(c) == 1; });
        // Without a matching row, half is given back only if an own stone stands beside or above,
        // or the tactical entry differs from the base value.
        halfBack = ownNear || !TacticalEqualsBase();
        TryAnswerAt(kS);
    }
    if (halfBack && t.value < before)
        SetTrialValue(t.value + (before - t.value) / 2);
}

void EmptyBelow() {
    const bool sw = CellAt(kSW) == 2, se = CellAt(kSE) == 2;
    const bool nw = CellAt(kNW) == 2, ne = CellAt(kNE) == 2;
    // Picks the group of diagonal rows by where opposing diagonal stones stand. With all four
    // present none of the rows is tried.
    if (sw && se && nw && ne)
        return;
    if (sw && se)
        AnswersBelow();
    else if (sw || se)
        DiagonalAnswerRows(0);
    else if (nw || ne)
        DiagonalAnswerRows(kUpperDiagonalRows);
    else
        DiagonalAnswerRows(kFarDiagonalRows);
}

// One orientation of the centre family; true stops the family.
bool CentreOrientation() {
    switch (CellAt(kS)) {
    case 2:
        return OpposingBelow();
    case 0:
        if (CellAt(kW) != 2 && CellAt(kN) != 2 && CellAt(kE) != 2)
            EmptyBelow();
        return false;
    default:
        return false;
    }
}

void CentreFamily() {
    // The orientations are tried until one stops the family or sets T().resolved, so a false
    // result from CentreOrientation may still mean a value was found. After four turns the view is
    // back by itself and only the count needs resetting.
    for (int turn = 0; turn < 4; ++turn) {
        if (CentreOrientation() || T().resolved != 0) {
            TurnBackToLoaded(turn);
            return;
        }
        TurnView();
    }
    eng.viewOrientation = 4;
}

// ---- The first-line family ---------------------------------------------------
// The edge lies south. Rows come as west-side entries; the east side is their mirror.

constexpr uint8_t MirrorCode(uint8_t code) {
    // Looks for the code with the same dy and the opposite dx, so W becomes E and NW becomes NE. A
    // code without such a partner maps to itself.
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == -kRelativeDx[code] && kRelativeDy[k] == kRelativeDy[code])
            return static_cast<uint8_t>(k);
    return code;
}

// A row's cells as the mirror image reads them.
template <std::size_t N> bool MatchesSide(const CellNeed (&cells)[N], bool east) {
    return std::all_of(cells, cells + N, [east](const CellNeed& c) {
        return Is(east ? MirrorCode(c.code) : c.code, c.allow);
    });
}
uint8_t Sided(uint8_t code, bool east) { return east ? MirrorCode(code) : code; }

// The other side plays at relative code a (or nowhere) and the group balance judges.
int AnswerValue(int a) {
    // Adds the other side's move to the board as it stands, without a replay, so the trial move
    // must be on it. A negative code or a refused play counts as no move and no captures.
    TrialReading& t = T();
    uint8_t captures = 0;
    if (a >= 0 && !CallSlot(40, At(a), Other()).refused)
        captures = eng.header.captureCount;
    eng.header.captureCount = static_cast<uint8_t>(t.secondCaptureCount - captures);
    CallSlot(99);
    return BalanceAsUsual();
}
int AnswerValueWithoutMove() { return AnswerValue(-1); }

int AtLeastOne(int v) { return std::max(v, 1); }
int SavedLibertiesAt(int code) {
    // Both lookups use the saved position, since a live chain number could point to another chain
    // there.
    return eng.saved.chains.liberties[eng.saved.board[At(code)] & 0x7F];
}
int SavedStonesAt(int code) { return eng.saved.chains.stones[eng.saved.board[At(code)] & 0x7F]; }
uint8_t ChainByCode(int code) { return eng.board[At(code)] & 0x7F; }
void SetChainStatusAt(int code, uint8_t status) {
    const uint8_t chain = ChainByCode(code);
    if (chain != 0 && chain < kChainCount)
        eng.chains.status[chain] = status;
}
bool OtherCanPlay(int code) { return !CallSlot(147, T().point, code, 2).refused; }

// A threat's share added to a value, at most 15.
int WithThreatShare(int v, int probe) { return v + std::min(AdjustedByThreat(probe) - v, 15); }

void Resolve(int v) {
    SetTrialValue(v);
    T().resolved = 2;
}

// Rows A: an own stone above the trial point.
constexpr CellNeed kRowA1[] = {{kW, kOwn}, {kN, kOwn}, {kNW, kOther}};
constexpr CellNeed kRowA3[] = {{kW, kEmpty}, {kE, kEmpty}, {kNE, kEmpty}, {kW2, kEmpty}, {kE2, kEmpty},
                               {kNW, kOther}, {kN2, kOther}, {15, kOwn}, {16, kEmpty}};
constexpr CellNeed kRowA5[] = {{kW, kEmpty}, {kE, kEmpty}, {kNE, kEmpty}, {kW2, kEmpty}, {kE2, kEmpty},
                               {kNW, kOther}, {kN2, kEmpty}, {34, kOwn}, {14, kOther}, {15, kEmpty}, {16, kEmpty}};
constexpr CellNeed kRowA7[] = {{kW, kEmpty}, {kE, kEmpty}, {kNW, kOther}, {kNE, kOther}};
static_assert(InCode(kRowA1) && InCode(kRowA3) && InCode(kRowA5) && InCode(kRowA7));

// A1, A2: the own stone beside was in atari before the trial move joined it. The
// shape with that stone not in atari before ends the family: a failed test after
// a matched shape stops the rows.
bool RowA1(bool east) {
    if (!MatchesSide(kRowA1, east))
        return false;
    if (SavedLibertiesAt(Sided(kW, east)) != 1)
        return true;
    const uint8_t far = Sided(kE, east);
    // The value rises by 3 unless an own stone on the far side and the stone above both had more
    // than two liberties before.
    int d = T().value;
    if (!(CellAt(far) == 1 && SavedLibertiesAt(far) > 2 && SavedLibertiesAt(kN) > 2))
        d += 3;
    if (CallSlot(132, T().point, Sided(kW, east), 2).refused) {
        Resolve(d);
        return true;
    }
    CallSlot(114, T().point, 5);
    // From a trial value of 40, d is 43 and the probe 49. With a threat share of 6 the probe gives
    // 55, so 12 is added; a share of 12 would give 18, which is held at 15.
    Resolve(WithThreatShare(d, d + 6));
    return true;
}

// A3 to A6: the other side cuts in beside, under its diagonal stone.
bool RowA3(bool east) {
    if (!MatchesSide(kRowA3, east) && !MatchesSide(kRowA5, east))
        return false;
    const uint8_t diagonal = Sided(kNW, east);
    switch (StateAt(diagonal)) {
    case kMarkedState:
        return false;
    case kSettledState:
        // A trial value of 4 ends at 1, not below.
        Resolve(AtLeastOne(T().value - 6));
        return true;
    default: {
        const uint8_t chain = ChainByCode(diagonal);
        const uint8_t savedBits = eng.saved.chains.status[eng.saved.board[At(diagonal)] & 0x7F] & 0x88;
        // Only bits 0x80 and 0x08 are taken from the saved status: 0x1F with saved bits 0x80
        // becomes 0x97.
        if ((eng.chains.status[chain] & 0x88) != savedBits)
            eng.chains.status[chain] = static_cast<uint8_t>((eng.chains.status[chain] & ~0x88) | savedBits);
        // The value is lowered but not marked final, so the mirrored row, A7 and the later steps
        // of FollowUpPatterns can still change it.
        SetTrialValue(AtLeastOne(AnswerValue(Sided(kW, east)) - 3));
        return false;
    }
    }
}

// A7: opposing stones on both upper diagonals; the other side threatens to push
// through above when it can play there and one diagonal chain is short of liberties.
bool RowA7() {
    if (!Matches(kRowA7) || StateAt(kNW) == kMarkedState || StateAt(kNE) == kMarkedState)
        return false;
    const bool shortOfLiberties = (StateAt(kNW) == kOpenState && LibertiesAt(kNW) <= 2) ||
                                  (StateAt(kNE) == kOpenState && LibertiesAt(kNE) <= 2);
    if (!shortOfLiberties || !OtherCanPlay(kN2))
        return false;
    Resolve(AtLeastOne(T().value - 6));
    return true;
}

bool RowsA() {
    for (const bool east : {false, true})
        if (RowA1(east))
            return true;
    for (const bool east : {false, true})
        if (RowA3(east) || T().resolved != 0)
            return true;
    return RowA7();
}

// Rows B: an opposing stone above the trial point.
constexpr CellNeed kRowB1[] = {{kW, kOwn}, {kE, kEmpty}, {kNE, kEmpty}, {kE2, kEmpty}};
constexpr CellNeed kRowB11[] = {{kW, kEmpty}, {kE, kEmpty}, {kNE, kEmpty}, {kE2, kEmpty}, {kNW, kOwn}};
constexpr CellNeed kRowB3[] = {{kW, kEmpty}, {kE, kEmpty}, {kE2, kEmpty}, {kNW, kOwn}, {kNE, kOther},
                               {34, kOther}, {15, kOwn}, {16, kEmpty}, {28, kEmpty}};
constexpr CellNeed kRowB5[] = {{kW, kEmpty}, {kE, kEmpty}, {kE2, kEmpty}, {kNW, kOwn}, {kNE, kOther},
                               {34, kOther}, {15, kOwn}, {16, kOwn}, {28, kOther}};
constexpr CellNeed kRowB7[] = {{kW, kEmpty}, {kE, kEmpty}, {kW2, kEmpty}, {kE2, kEmpty}, {33, kEmpty},
                               {kNW, kOwn}, {kNE, kEmpty | kOther}, {13, kEmpty}, {25, kEmpty},
                               {14, kOwn}, {20, kEmpty}};
// Codes from 36 on lie outside the loaded code and are read through the board reader, so these two
// rows are not in the assertion below.
constexpr CellNeed kRowB7Near[] = {{49, kOwn}, {50, kOther}};
constexpr CellNeed kRowB7Open[] = {{36, kEmpty}, {41, kEmpty}, {49, kEmpty}, {50, kEmpty}};
static_assert(InCode(kRowB1) && InCode(kRowB11) && InCode(kRowB3) && InCode(kRowB5) && InCode(kRowB7));

// The capture answer beside, when the other side cannot just play on the far diagonal.
void CaptureBesideValue(bool east) {
    TrialReading& t = T();
    const uint8_t captures = eng.header.captureCount;
    CallSlot(224, At(Sided(kE, east)), Other());
    const bool captured = eng.header.captureCount != captures;
    if (t.chain != 0)
        TrialChainStatus() = kSafe;
    const int8_t influence = eng.influence[t.point];
    // The trial point's influence is set to the current side's sign just for this valuation and
    // put back afterwards.
    eng.influence[t.point] = static_cast<int8_t>(eng.currentSide == 1 ? 1 : -1);
    CallSlot(229);
    const int gain = CallSlot(247).value;
    eng.influence[t.point] = influence;
    int v = CallSlot(101, gain).value + (captured ? 3 : 0);
    const bool atariNext = t.chain != 0 && !CallSlot(133, t.point, 0xFF, 0x81).refused;
    if (atariNext) {
        v += 6;
        const int area16 = static_cast<int8_t>(CallSlot(141, t.point, 16).value);
        const int area13 = static_cast<int8_t>(CallSlot(141, t.point, 13).value);
        if (area16 > -5 && area13 > -5) {
            CallSlot(114, t.point, 5);
            // Other() follows currentSide, so the second assignment brings the original side back.
            eng.currentSide = Other();
            CallSlot(114, t.point, 3);
            eng.currentSide = Other();
        }
        Resolve(WithThreatShare(v, v));
        return;
    }
    const EngineResult liberty = t.chain != 0 ? CallSlot(206, t.chain, 1) : Refused();
    // The current side extends at its last liberty as part of this test. The 6 points are added
    // only if the play is accepted and slot 115 gives a positive result.
    if (!liberty.refused && !CallSlot(40, liberty.value, eng.currentSide).refused &&
        static_cast<int8_t>(CallSlot(115, eng.board[liberty.value] & 0x7F).value) > 0)
        v += 6;
    const int u = t.value;
    // A lower v gets back a quarter of the gap, at most 3: u = 50 and v = 30 give 33. A higher v
    // counts half: u = 30 and v = 40 give 35.
    Resolve(u > v ? v + std::min((u - v) / 4, 3) : u + (v - u) / 2);
}

// B1, B2, B11, B12: the other side answers on the far upper diagonal or beside.
void UpperSideAnswers(bool east) {
    const uint8_t diagonal = Sided(kNW, east);
    if (StateAt(diagonal) == kMarkedState || StateAt(kN) == kMarkedState)
        return;
    const bool loose = LibertiesAt(kN) >= 2 && CallSlot(140, T().point, kN).value == 0;
    const bool besideSettled = CellAt(Sided(kW, east)) == 1 && StateAt(Sided(kW, east)) == kSettledState;
    const uint8_t farDiagonal = Sided(kNE, east);
    // Playing on the far diagonal is valued only if the chain above is loose or the own stone
    // beside is settled; failing that, the capture beside is used.
    if ((loose || besideSettled) && OtherCanPlay(farDiagonal)) {
        const int v = AnswerValue(farDiagonal);
        Resolve(WithThreatShare(v, v + 3));
        return;
    }
    CaptureBesideValue(east);
}

bool RowB1(bool east) {
    const bool b1 = MatchesSide(kRowB1, east) && LibertiesAt(Sided(kW, east)) == 2;
    if (!b1 && !MatchesSide(kRowB11, east))
        return false;
    UpperSideAnswers(east);
    // Ends the B rows even if UpperSideAnswers found nothing to value.
    return true;
}

// B3 to B6: the other side plays two beside and the stones above count.
bool RowB3(bool east) {
    const bool b5 = MatchesSide(kRowB5, east) && LibertiesAt(kN) == 1;
    if (!b5 && !MatchesSide(kRowB3, east))
        return false;
    const int d = AdjustedByThreat(AnswerValue(Sided(kE2, east)));
    // The stones that stood above before the trial move set a limit: with a trial value of 40,
    // three stones give 42 and one gives 38. The lower of this and the answer's value counts.
    Resolve(std::min(T().value + 2 * (SavedStonesAt(kN) - 2), d));
    return true;
}

// B7, B8: a ladder-like chase of the own diagonal chain with three liberties.
bool RowB7(bool east) {
    if (!MatchesSide(kRowB7, east) || !(MatchesSide(kRowB7Near, east) || MatchesSide(kRowB7Open, east)))
        return false;
    if (LibertiesAt(Sided(kNW, east)) != 3)
        return false;
    // Must come before AnswerValue, so the balance counts the chased chain as lost.
    if (T().chain != 0)
        TrialChainStatus() = kLost;
    Resolve(AnswerValue(Sided(kE, east)));
    return true;
}

bool RowsB() {
    for (auto row : {RowB1, RowB3, RowB7})
        for (const bool east : {false, true})
            if (row(east))
                return true;
    return false;
}

// Rows C: the point above empty, both sides empty.
// The opposing upper diagonal counts when it or an own stone behind it is settled.
bool DiagonalHolds(bool east) {
    // Gives four ways for the diagonal to hold. A settled diagonal stone is enough unless an own
    // stone at code 13 is not settled itself; otherwise a settled own stone at W2, 25 or 20 can
    // take its place when the cells between fit.
    auto cell = [east](uint8_t code) { return CellAt(Sided(code, east)); };
    auto settled = [east](uint8_t code) { return StateAt(Sided(code, east)) == kSettledState; };
    if (settled(kNW) && (cell(13) != 1 || settled(13)))
        return true;
    if (cell(kW2) == 1 && cell(13) == 2 && settled(kW2))
        return true;
    if (cell(13) == 0 && cell(20) == 0 && cell(25) == 1 && settled(25))
        return true;
    return cell(13) == 0 && cell(20) == 1 && settled(20);
}

constexpr CellNeed kRowCOwn[] = {{kW2, kEmpty}, {kN2, kEmpty}, {kE2, kEmpty}, {kNW, kOwn}, {33, kOwn},
                                 {13, kOther}, {14, kOther}};
static_assert(InCode(kRowCOwn));

// The own upper diagonal stone with opposing knight's stones around it.
void OwnDiagonalAnswers(bool east) {
    // An unsettled own diagonal chain is simply counted as lost and the position valued without a
    // move. For a settled one, each knight's stone with fewer than two liberties gives one line,
    // the best line counts, and the result cannot exceed the trial value.
    TrialReading& t = T();
    const uint8_t diagonal = Sided(kNW, east);
    if (StateAt(diagonal) == kOpenState) {
        SetChainStatusAt(diagonal, kLost);
        Resolve(AnswerValueWithoutMove());
        return;
    }
    if (StateAt(diagonal) != kSettledState)
        return;
    // Zero marks that no line has been tried. AtLeastOne keeps the value of a tried line above it,
    // so the test after the loop can tell the two apart.
    follow.bestGain = 0;
    const uint8_t pivot = Sided(kNE, east);
    const std::pair<uint8_t, uint8_t> knights[] = {{Sided(14, east), kN2}, {Sided(13, east), Sided(kW2, east)}};
    for (const auto& [knight, second] : knights) {
        if (LibertiesAt(knight) >= 2)
            continue;
        t.firstReply = static_cast<uint16_t>(At(kN));
        t.secondReply = static_cast<uint16_t>(At(second));
        CallSlot(96);
        CallSlot(40, t.point, eng.currentSide);
        CallSlot(116);
        follow.bestGain = std::max(follow.bestGain, AtLeastOne(AnswerValue(pivot)));
    }
    if (follow.bestGain != 0)
        Resolve(std::min<int>(t.value, follow.bestGain));
}

bool RowsC() {
    if (CellAt(kW) != 0 || CellAt(kE) != 0)
        return false;
    const bool west = CellAt(kNW) == 2 && DiagonalHolds(false);
    const bool east = CellAt(kNE) == 2 && DiagonalHolds(true);
    // With opposing diagonals holding on both sides, the other side can answer on either, so the
    // two orders are compared; with one, only the answer under that diagonal is valued.
    if (west && east) {
        TwoAnswerRow(kW, kE);
    } else if (west || east) {
        const int before = T().value;
        int v = CaptureAnswerAt(west ? kW : kE);
        if (v > before)
            v -= (v - before) / 2;
        Resolve(v);
    } else {
        for (const bool side : {false, true})
            if (MatchesSide(kRowCOwn, side)) {
                OwnDiagonalAnswers(side);
                break;
            }
    }
    return T().resolved != 0;
}

void FirstLineRows() {
    // The rows' return values are not needed here: the outcome is in T().value and T().resolved.
    switch (CellAt(kN)) {
    case 1:
        RowsA();
        break;
    case 2:
        RowsB();
        break;
    case 0:
        RowsC();
        break;
    default:
        break;
    }
}

void FirstLineFamily() {
    int turns = 0;
    // Turns until the off-board cell lies south, as the rows expect, and at most once round.
    for (; turns < 4 && CellAt(kS) != 3; ++turns)
        TurnView();
    FirstLineRows();
    TurnBackToLoaded(turns);
}

void LoadView() {
    // The rows are written once, with own and other stones as seen by the current side; side 2
    // gets there through slot 126.
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (eng.currentSide == 2)
        CallSlot(126);
}

// Slot 119, the entry point. The shape families come first, chosen by the point's class, then the
// atari follow-up, then the second candidates. A result marked in t.resolved, or an accepted atari
// follow-up, ends the sequence; an unresolved family may still have changed t.value for the later
// steps.
EngineResult FollowUpPatterns(EngineArgs) {
    TrialReading& t = T();
    // Must be read before more moves are played, since AreaFloor measures change against it.
    follow.areaWordAtEntry = AreaWord();
    const uint8_t pointClass = eng.pointClass[t.point];
    if (pointClass >= 1 && !CallSlot(124, t.point).refused) {
        LoadView();
        if (pointClass == 1)
            FirstLineFamily();
        else
            CentreFamily();
        if (t.resolved != 0)
            return Accepted(t.value);
    }
    const EngineResult atari = CallSlot(120);
    if (!atari.refused) {
        t.value = static_cast<uint8_t>(std::clamp(atari.value, 0, 0xFF));
        return Accepted(t.value);
    }
    // The search over the other side's shape answers runs only below level 6 and when bit 0x08 of
    // the start status is clear. Its ceiling is the trial value as it now stands.
    if (!(t.startStatus & 0x08) && eng.header.level < 6) {
        follow.bestGain = t.value;
        SecondCandidateStep();
    }
    return Accepted(t.value);
}

} // namespace

void RegisterEngineModule08() {
    // These numbers must agree with those passed to CallSlot above: 120 to 123 are also called
    // from within this module. The table is static, so it stays valid after this function returns.
    static constexpr SlotEntry kEntries[] = {
        {119, FollowUpPatterns}, {120, AtariFollowUp},   {121, AdjustByThreat},
        {122, ReplayTrialWithReply}, {123, BestSecondReply},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
