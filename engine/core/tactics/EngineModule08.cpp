// Module 8: the tactical follow-up evaluator. It looks one or two moves beyond a
// trial move that seems to work, plays the opponent's sharp answers, lets the
// group balance judge them and lowers the trial value accordingly.
#include "engine/core/EngineBoard.h"
#include "engine/core/EngineMoveValue.h"
#include "engine/core/tactics/EngineTactics.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kAnswerCapacity = 221;
constexpr int kSecondCandidateCapacity = 4;
constexpr int kScanCells = 20;
// The tests in this file tell the two marks apart by bits. kSafe has bits in 0xC0, reaches 0xE0
// and leaves 0x08 clear, while kLost has no bit in 0xC0 and has 0x08 set, so ChainLeftInAtari
// skips a chain marked lost.
constexpr uint8_t kSafe = 0xF1, kLost = 0x1F;

// AdjustByThreat's divisors by the tactical value at the trial point: rising with
// it, so a point the side already values gains less from its threats; 0 keeps
// the floor's share whole.
constexpr int kThreatDivisors[16] = {0,  4,  8,  12,  16,  24,  32,  40,
                                     48, 64, 80, 96, 112, 128, 160, 192};

struct FollowUp {
    // Set before any follow-up move is played, because AreaFloor measures its gain from this
    // reading.
    int areaWordAtEntry = 0;
    // The ceiling of the search: a result that reaches it ends the search of second replies, which
    // then returns the ceiling itself.
    int bestGain = 0;
    // What the side keeps after the reply without a further move. BestSecondReply starts from it
    // and only raises it.
    int bestBase = 0;
    // Last result of AreaFloor, before any threat adjustment. ScaledExcess reads it to decide how
    // much of a later gain counts.
    int floor = 0;
    uint16_t answers[kAnswerCapacity] = {};
    int answerCount = 0;
    uint16_t seconds[kSecondCandidateCapacity] = {};
    int secondCount = 0;
};

// A single working copy shared by the slots below, so its fields must be set in call order:
// ceiling, floor and base before slot 123 runs.
FollowUp follow;

TrialReading& T() { return eng.trial; }
uint8_t Other() { return OtherColour(eng.currentSide); }
int AreaWord() {
    return static_cast<int16_t>(eng.header.groupTotalWords[eng.currentSide == 2 ? 1 : 2]);
}
int BalanceValue() { return CallSlot(101, 0xFF).value; }

// Values above 0x20 pass unchanged. Others move by a quarter of the change in the area word since
// entry, capped at 0x21: 30 with a change of 8 gives 32, and with a change of 40 gives 33. A
// negative change lowers the value.
int AreaFloor(int value) {
    if (value > 0x20)
        return follow.floor = value;
    const int gain = AreaWord() - follow.areaWordAtEntry;
    return follow.floor = std::min(value + gain / 4, 0x21);
}

ValueMap& ThreatMap() { return eng.currentSide == 1 ? eng.threatValueMap1 : eng.threatValueMap2; }

// Puts back the threat entry the last recorded threat value replaced.
void RestoreThreatValue() { ThreatMap()[T().point] = eng.threatScratch; }

// Adds a share of the side's threat floor to the value. With a floor of 20 and the side to move, b
// starts at 10; a tactical value of 5 gives 640 / 88, rounded to 7; then a = 32 becomes 37, while
// a = 24 becomes 27. Values below 0x14 get nothing.
EngineResult AdjustByThreat(EngineArgs in) {
    const int a = in.a;
    if (a < 0x14)
        return Accepted(a);
    const uint8_t side = eng.currentSide;
    const int f = eng.threatFloors[side == 2 ? 0 : 1];
    const int t = static_cast<int8_t>(TacticalEntry(T().point, side));
    // Halved rounding up, so a floor of 1 still counts; a side that is not to move has it halved
    // once more.
    int b = f == 0 ? 0 : (f + 1) / 2;
    if (side != eng.sideToMove)
        b = (b + 1) / 2;
    if (t > 0) {
        // Beyond the divisor table's sixteen entries a flat third, rounded up, is used instead of
        // an index.
        if (t >= 16) {
            b = (b + 2) / 3;
        } else {
            const int divisor = kThreatDivisors[t] + 64;
            const int dividend = b * 64;
            b = dividend / divisor + (dividend % divisor >= (divisor + 1) / 2 ? 1 : 0);
        }
    }
    int result;
    if (a > 0x20)
        result = a + b;
    else if (a == 0x20)
        result = a + (b - (b / 2 + 1) / 2);
    else
        result = a + b / 2;
    return Accepted(std::min(result, 0xFF));
}

int AdjustedByThreat(int a) { return CallSlot(121, a).value; }

// Rebuilds the position of trial move plus first reply, so each second reply is tried from the
// same start and not on top of the one before. It relies on point and firstReply being set by the
// caller.
EngineResult ReplayTrialWithReply(EngineArgs) {
    TrialReading& t = T();
    CallSlot(96);
    // A ko left by the line tried before must not influence the replay.
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    CallSlot(40, t.point, eng.currentSide);
    t.secondCaptureCount = eng.header.captureCount;
    const bool answered = !CallSlot(40, t.firstReply, Other()).refused;
    if (t.chain != 0 && t.chain < kChainCount) {
        eng.chains.status[t.chain] = kSafe;
        eng.trialStatus[t.chain] = kSafe;
    }
    eng.lastPlayResult = 0xFF;
    // Leaves the net captures, the trial's less the reply's; a refused reply subtracts nothing.
    eng.header.captureCount = static_cast<uint8_t>(
        t.secondCaptureCount - (answered ? eng.header.captureCount : 0));
    CallSlot(234, t.firstReply);
    return Accepted();
}

// ---- Second replies --------------------------------------------------------

bool LeavesLiberty(int q) { return TrialPlayKeepingKo(q, eng.currentSide).liberties > 0; }

// The range test must come before the board lookup, and the trial play comes last so that
// duplicates don't cost one. Once the list is full, further points are dropped.
void AddAnswerCandidate(int q) {
    if (q < 1 || q > kLastPoint || eng.board[q] != 0 || q == eng.header.koPoint)
        return;
    for (int i = 0; i < follow.answerCount; ++i)
        if (Checked(follow.answers, i) == q)
            return;
    if (follow.answerCount < kAnswerCapacity && LeavesLiberty(q))
        Checked(follow.answers, follow.answerCount++) = static_cast<uint16_t>(q);
}

bool ShapeWorthTrying(int q, int cell) {
    const uint8_t evaluated = eng.evaluatedColour;
    eng.evaluatedColour = 1;
    const EngineResult values = CallSlot(79, q);
    eng.evaluatedColour = evaluated;
    const int a = static_cast<int8_t>(eng.currentSide == 1 ? values.value2 : values.value);
    // A value of 4 or more passes even when it doesn't beat the base value, but only for cells of
    // the scan around the trial move; the scan around the reply passes cell numbers from
    // kScanCells up, which switches this off.
    return a > 0 && (a > BaseValue(q, eng.currentSide) || (cell < kScanCells && a >= 4));
}

// Collects from the surroundings of the trial move, those of the first reply, the reading records
// and the last liberty of the trial chain. BestSecondReply walks the list from its end, so points
// first found by the later sources are tried first.
void GatherSecondReplies() {
    TrialReading& t = T();
    follow.answerCount = 0;
    for (int cell = 0; cell < kScanCells; ++cell) {
        const int q = t.point + kRelativeOffset[cell];
        if (eng.board[q] != kBorder && ShapeWorthTrying(q, cell))
            AddAnswerCandidate(q);
    }
    for (int cell = 0; cell < kScanCells && t.firstReply != 0; ++cell) {
        const int q = t.firstReply + kRelativeOffset[cell];
        // Cells the first scan covered are skipped, so a point it turned down isn't judged again.
        const bool nearTrial = std::any_of(kRelativeOffset.begin(), kRelativeOffset.begin() + kScanCells,
                                           [&t, q](int offset) { return t.point + offset == q; });
        if (!nearTrial && eng.board[q] != kBorder && ShapeWorthTrying(q, cell + kScanCells))
            AddAnswerCandidate(q);
    }
    for (int i = 0; i < eng.readingRecordEnd && i < kReadingRecordCapacity; ++i) {
        const ReadingRecord& r = eng.readingRecords[i];
        const uint8_t chain = r.chain & 0x7F;
        const bool own = ChainColour(chain) == eng.currentSide;
        // For an own chain, the high bit or an empty high nibble in second is enough. For an
        // opposing chain, the saved status must be at least 0xE0, either of the chain itself or,
        // with the high bit set, of the chain named in second.
        const bool fits = own ? ((r.chain & 0x80) || !(r.second & 0xF0))
                              : (r.chain & 0x80) ? (eng.saved.chains.status[chain] >= 0xE0 ||
                                                    eng.saved.chains.status[r.second & 0x7F] >= 0xE0)
                                                 : (r.second >= 0x10 && r.second <= 0x2F &&
                                                    eng.saved.chains.status[chain] >= 0xE0);
        if (fits)
            AddAnswerCandidate(r.point);
    }
    if (t.chain != 0 && eng.chains.liberties[t.chain] == 1) {
        const EngineResult liberty = CallSlot(206, t.chain, 1);
        if (!liberty.refused)
            AddAnswerCandidate(liberty.value);
    }
}

// Weights a gain by the floor. An excess of 8 counts as 8 above 0x20, 6 at exactly 0x20, 4 from
// 0x14 to 0x1F, and 2 below that.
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

void MarkReplyChainLost(int q) {
    const uint8_t chain = eng.board[q] & 0x7F;
    if (!HasStone(eng.board[q]))
        return;
    CallSlot(221, chain);
    // A chain with either of the two top status bits set keeps its status; otherwise it is marked
    // lost and the mark is carried to the chains around it.
    if (!(eng.chains.status[chain] & 0xC0)) {
        eng.chains.status[chain] = kLost;
        MarkChainsAround(chain);
    }
}

// Tries each gathered point after trial and reply and returns the best result, never more than
// bestGain. Callers come here only while bestBase is below bestGain.
EngineResult BestSecondReply(EngineArgs) {
    TrialReading& t = T();
    GatherSecondReplies();
    int answer = follow.bestBase;
    for (int i = follow.answerCount - 1; i >= 0; --i) {
        t.secondReply = Checked(follow.answers, i);
        CallSlot(122);
        // Looked up again after each replay, since the stone's chain number belongs to the rebuilt
        // board.
        t.chain = eng.board[t.point] & 0x7F;
        if (CallSlot(40, t.secondReply, eng.currentSide).refused || eng.playResultLiberties < 2)
            continue;
        MarkReplyChainLost(t.firstReply);
        MarkReplyChainLost(t.secondReply);
        eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + t.secondCaptureCount);
        eng.lastPlayResult = 0xFF;
        CallSlot(234, t.secondReply);
        CallSlot(228);
        const int v = BalanceValue();
        const int u = t.value;
        int result = v;
        if (v >= u) {
            // Only half the improvement over the trial value counts, then ScaledExcess trims it.
            // With u = 32, v = 48 and a floor of 0x20, w is 40 and its excess of 8 shrinks to 6,
            // giving 38. A balance below u is taken as it stands.
            const int w = u + (v - u + 1) / 2;
            result = w > u ? u + ScaledExcess(w - u) : w;
        }
        // The ceiling is reached, so no further candidate could change the answer.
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
    const PlayScratch& lists = T().savedLists;
    for (int i = lists.touchedCount - 1; i >= 0; --i) {
        const uint8_t c = lists.touched[i].chain;
        if (HasStone(c) && eng.chains.liberties[c] == 1 && !(eng.chains.status[c] & 0x08))
            return c;
    }
    return 0;
}

void BackToTrial() {
    CallSlot(95);
    CallSlot(40, T().point, eng.currentSide);
    CallSlot(228);
}

// Judges two continuations for an opposing chain in atari: first the side plays on its last
// liberty, which may raise the ceiling, then the chain gets its escape point, which sets the base.
// A refusal lets FollowUpPatterns go on to the shape candidates.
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
    const uint16_t escapePoint =
        escape < kReadingRecordCapacity ? eng.readingRecords[escape].point : 0;
    if (CallSlot(204, c).refused || static_cast<int8_t>(CallSlot(209).value) >= 3)
        return Refused();
    const bool ko = eng.header.koPoint != 0;
    // A ko raises the ceiling at once: a trial value of 40 gives 40 + 1 + 4 = 45.
    follow.bestGain = t.value + (ko ? 1 + std::max(t.value - 0x20, 0) / 2 : 0);
    const EngineResult liberty = CallSlot(206, c, 1);
    if (liberty.refused)
        return Refused();
    // firstReply holds the side's own follow-up here; the opponent's escape point replaces it
    // further down.
    t.firstReply = static_cast<uint16_t>(liberty.value);
    const uint8_t captures = eng.header.captureCount;
    CallSlot(224, t.firstReply, eng.currentSide);
    if (t.chain != 0)
        eng.chains.status[t.chain] = kSafe;
    eng.lastPlayResult = 0xFF;
    CallSlot(99);
    // Adds the captures saved before the follow-up, so the balance sees those of both moves.
    eng.header.captureCount = static_cast<uint8_t>(eng.header.captureCount + captures);
    CallSlot(228);
    int a = BalanceValue();
    if (a < 0x20) {
        BackToTrial();
        return Refused();
    }
    if (ko)
        a = 0x20 + (a - 0x21) / 2;
    CallSlot(111, a, t.point);
    const int above = a - follow.bestGain;
    if (above > 0)
        follow.bestGain += ko ? above * 2 / 3 : above;
    t.firstReply = escapePoint;
    CallSlot(122);
    CallSlot(98);
    CallSlot(225, t.point);
    eng.chains.status[c] = kSafe;
    CallSlot(228);
    int v = BalanceValue();
    // The threat value recorded above is withdrawn when the escape leaves the balance below 0x20.
    if (v < 0x20)
        RestoreThreatValue();
    if (v <= 0x20 && t.value < 0x20)
        return Refused();
    v = AdjustedByThreat(AreaFloor(v));
    follow.bestBase = v;
    if (v >= follow.bestGain) {
        t.resolved = 2;
        return Accepted(follow.bestGain);
    }
    const int best = CallSlot(123).value;
    // Below level 6 a second reply can't lift the result over the trial value, and resolved stays
    // as it was.
    if (best > t.value && eng.header.level < 6)
        return Accepted(t.value);
    t.resolved = 2;
    return Accepted(best);
}

// ---- The follow-up patterns ------------------------------------------------

// Points where the other side's shape answer looks strong enough to try.
void GatherSecondCandidates() {
    TrialReading& t = T();
    follow.secondCount = 0;
    const uint8_t evaluated = eng.evaluatedColour;
    eng.evaluatedColour = Other();
    // The scan stops when the list is full, so earlier cells take precedence.
    for (int cell = 0; cell < kScanCells && follow.secondCount < kSecondCandidateCapacity; ++cell) {
        const int q = t.point + kRelativeOffset[cell];
        if (eng.board[q] != 0 || q == eng.header.koPoint)
            continue;
        const int a = static_cast<int8_t>(CallSlot(79, q).value);
        const int base = BaseValue(q, Other());
        // Strong shapes need only beat the base value; values of 6 and 7 also need a base of zero
        // or less.
        if ((a >= 8 && a > base) || (a >= 6 && a < 8 && base <= 0))
            Checked(follow.seconds, follow.secondCount++) = static_cast<uint16_t>(q);
    }
    eng.evaluatedColour = evaluated;
}

// The opponent picks the reply that hurts most, so each result becomes the ceiling for the next
// candidate and can only fall. From 40, a reply answered at 36 lowers it to 36, and a later one
// leaving 38 keeps 36.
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
        CallSlot(228);
        const int v = AdjustedByThreat(AreaFloor(BalanceValue()));
        follow.bestBase = v;
        result = v >= follow.bestGain ? follow.bestGain : CallSlot(123).value;
        if (i > 0)
            follow.bestGain = result;
    }
    t.resolved = 2;
    // Written only after the loop, because BestSecondReply measures every candidate against the
    // unchanged trial value.
    t.value = static_cast<uint8_t>(std::clamp(result, 0, 0xFF));
}

// The shape families of the follow-up (first line and centre) come with their
// own rows; until then a trial goes on to the atari follow-up.
EngineResult FollowUpPatterns(EngineArgs) {
    TrialReading& t = T();
    // Must precede slot 120, whose AreaFloor call compares against it.
    follow.areaWordAtEntry = AreaWord();
    const EngineResult atari = CallSlot(120);
    if (!atari.refused) {
        t.value = static_cast<uint8_t>(std::clamp(atari.value, 0, 0xFF));
        return Accepted(t.value);
    }
    if (!(t.startStatus & 0x08) && eng.header.level < 6) {
        follow.bestGain = t.value;
        SecondCandidateStep();
    }
    return Accepted(t.value);
}

} // namespace

void RegisterEngineModule08() {
    // The functions above call one another by these numbers through CallSlot, so a changed number
    // must be changed at its calls too.
    static constexpr SlotEntry kEntries[] = {
        {119, FollowUpPatterns}, {120, AtariFollowUp},   {121, AdjustByThreat},
        {122, ReplayTrialWithReply}, {123, BestSecondReply},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
