// Module 2: the move answer check. The candidate move is played, the points
// where the other side would answer it are gathered, the move is taken back, and
// each pair of the move and an answer is valued; the move is worth the best of
// its own value and these pair values.
#include "board/EngineCheckedTable.h"
#include "board/EngineState.h"
#include "movegen/EngineMoveValue.h"
#include "reading/EngineChainSearch.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint16_t kStrong = 0xFC00, kMedium = 0xC000, kWeak = 0x8000;
constexpr int kScanCodes = 20;

bool BoardPoint(int p) { return p >= 1 && p <= kLastPoint && eng.board[p] != kBorder; }
uint8_t ColourBit(uint8_t colour) { return colour == 1 ? 0x01 : 0x02; }
// A word holds the point in its low nine bits and the kind above them. Bit 8 belongs to the point
// and is masked out here: 0xFC00 with point 300 is 0xFD2C, which gives back kind 0xFC and point
// 300.
int Kind(uint16_t word) { return (word >> 8) & 0xFE; }
int PointOfWord(uint16_t word) { return word & 0x1FF; }

ValueMap& MoveMap(uint8_t colour) { return colour == 1 ? eng.moveMap1 : eng.moveMap2; }

// After the generator's candidate pass bit 0x10 marks a point not yet evaluated.
constexpr uint8_t kNotEvaluated = 0x10;
bool NotEvaluated(int q) { return (eng.pointFlags[q] & kNotEvaluated) != 0; }

// A colour's move at q tried again; its value replaces the one in its move map.
void ReEvaluate(int q, uint8_t colour) {
    const EngineResult tried = CallSlot(93, q, colour, MoveMap(colour)[q]);
    MoveMap(colour)[q] = static_cast<uint8_t>(tried.refused ? 0 : tried.value);
}

// The state of the move under test.
struct Check {
    int p = 0;
    uint8_t side = 0;
    int value = 0;
    // The side's tactical value at p before the move, lowered by 4 under odd strong influence.
    int ownPrev = 0;
    // Set when the tactical value is positive and above the base value; only then are the reading
    // records searched for answers.
    bool dropped = false;
    int own = 0;        // own' : the side's move-map value at p
    int threshold = 0;  // W
};

// Once the list is full, further answers are dropped without notice.
void AddAnswer(uint16_t word) {
    if (eng.answerCount < kAnswerListCapacity)
        Checked(eng.answerList, eng.answerCount++) = word;
}

// A reading-record answer raises an entry already listed for its point.
void AddOrRaiseAnswer(uint16_t word) {
    for (int i = 0; i < eng.answerCount; ++i) {
        uint16_t& listed = Checked(eng.answerList, i);
        if (PointOfWord(listed) == PointOfWord(word)) {
            // The point bits are equal here, so the larger word is the one with the stronger kind.
            listed = std::max(listed, word);
            return;
        }
    }
    AddAnswer(word);
}

int LoweredByInfluence(int value, int q, uint8_t side) {
    return OddStrongInfluence(SavedInfluenceFor(q, side)) ? value - 4 : value;
}

void PlayMoveForReal(const Check& c) {
    // The ko mark is taken off before the move is played on that point, and the new stone's chain
    // gets its status only if the slot accepted the move.
    if (c.p == eng.header.koPoint) {
        eng.header.koPoint = 0;
        eng.header.koColour = 0;
        if (!CallSlot(40, c.p, c.side).refused)
            eng.chains.status[eng.board[c.p] & 0x7F] = 0x81;
    } else {
        CallSlot(40, c.p, c.side);
    }
    CallSlot(228);
}

// Goes through the stored pairs from the newest back, four bytes to a pair. A hit makes
// AnswerCheck leave out slot 219 and the local scan.
bool PairAnswers(const Check& c) {
    bool any = false;
    for (int i = eng.movePairBytes / 4 - 1; i >= 0; --i) {
        const MovePair& pair = Checked(eng.movePairs, i);
        if (pair.point == c.p) {
            AddAnswer(pair.answer);
            any = true;
        }
    }
    return any;
}

// ---- The local scan --------------------------------------------------------

bool BetweenIsEmpty(int p, int code) {
    // A diagonal's two orthogonal neighbours on the way from p.
    const int dx = kRelativeDx[code], dy = kRelativeDy[code];
    // One empty point of the two is enough for a way through.
    return eng.board[p + dx] == 0 || eng.board[p + kFrameWidth * dy] == 0;
}

// Points occupied before the move are left out. Of the marked empty points only a diagonal cut off
// by two occupied neighbours is skipped, judged on the board after the move.
bool ScanSkips(int p, int q, int code) {
    if (eng.saved.board[q] != 0)
        return true;
    if ((eng.saved.areaMark[q] & 0xF3) == 0)
        return false;
    const bool diagonal = code >= 4 && code <= 7;
    return diagonal && !BetweenIsEmpty(p, code);
}

bool OtherCannotPlayWell(int q, uint8_t other) {
    const EngineResult play = CallSlot(131, q, other);
    return play.refused || (play.value == 1 && play.value2 == 0);
}

int SignedFor(int value, uint8_t side) { return side == 2 ? -value : value; }

int OtherBaseNow(int q, uint8_t other) {
    const EngineResult values = CallSlot(79, q);
    return static_cast<int8_t>(other == 1 ? values.value2 : values.value);
}

// Decides whether the other side would want to play at q now that the move stands, by comparing
// the influence and its base value before and after.
void ScanPoint(const Check& c, int q, int code) {
    const uint8_t other = OtherColour(c.side);
    int bonus = 0;
    int a = SignedFor(eng.influence[q], c.side);
    const int b = SignedFor(eng.saved.influence[q], c.side);
    if (a >= 1 && a != 2) {
        if (code < 4 && OtherCannotPlayWell(q, other)) {
            AddAnswer(static_cast<uint16_t>(kStrong | q));
            return;
        }
        if (a >= 6 && b <= 3)
            AddAnswer(static_cast<uint16_t>(kStrong | q));
        if (a >= 4) {
            // Only what the move added counts: influence 5 now against 2 before gives a bonus of
            // 3, and 4 against 2 gives 2 / 2 = 1.
            if (b > 0)
                a -= b;
            if (a > 0)
                bonus = a < 3 ? a / 2 : a;
        }
    }
    const int n = OtherBaseNow(q, other);
    const int g = TacticalValue(q, other) - BaseValue(q, other);
    // The drop in the other side's base value, with the old value capped at 8. From 8 down to 2 it
    // is 6; a tactical surplus halves it to 3, and the remaining value takes off 1 more, leaving
    // 2. Without a bonus that is a medium answer, listed from level 6 on.
    int e = std::min(BaseValue(q, other), 8) - n;
    if (e > 0 && g > 0)
        e /= 2;
    if (n > 0) {
        const int h = (n + 1) / 2;
        e -= h;
        if (e > 0 && h > 1)
            e >>= std::min(h - 1, 31);
    }
    e += bonus;
    if (e <= 1)
        return;
    // A poor tactical value of the move itself weakens the answer: 4 at -3 becomes 1. Smaller
    // results were already turned away above, so weak answers arise only through this step.
    if (c.ownPrev == -1)
        e -= 1;
    else if (c.ownPrev < -1)
        e /= -c.ownPrev;
    const int level = eng.header.level;
    if (e > 2)
        AddAnswer(static_cast<uint16_t>(kStrong | q));
    else if (e == 2 && level >= 6)
        AddAnswer(static_cast<uint16_t>(kMedium | q));
    else if (e < 2 && level >= 8)
        AddAnswer(static_cast<uint16_t>(kWeak | q));
}

void LocalScan(const Check& c) {
    const uint8_t evaluated = eng.evaluatedColour;
    // The evaluated colour is shared state, so it is set for the scan and put back afterwards.
    eng.evaluatedColour = 1;
    for (int code = 0; code < kScanCodes; ++code) {
        const int q = c.p + kRelativeOffset[code];
        // The range test comes first because ScanSkips uses q as an index.
        if (BoardPoint(q) && !ScanSkips(c.p, q, code))
            ScanPoint(c, q, code);
    }
    eng.evaluatedColour = evaluated;
}

// ---- Reading-record answers ------------------------------------------------

template <typename F> void ForEachEntry(int record, F f) {
    // A record starts with its entry count, and its entries of three bytes begin two bytes in: a
    // point word, then flags. Entry 1 of a record at 100 is at 105. An entry that would run past
    // the area ends the walk.
    const auto& area = eng.reading.records;
    const int count = ByteAt(area, record);
    for (int i = 0; i < count; ++i) {
        const int at = record + 2 + 3 * i;
        if (at + 3 > kRecordAreaBytes)
            return;
        f(WordAt(area, at), ByteAt(area, at + 2));
    }
}

// Looks at the saved board from before the move, because the move may itself have changed the
// liberties.
bool IsLibertyOf(int r, uint8_t chain) {
    if (eng.saved.board[r] != 0)
        return false;
    for (int i = 0; i < 4; ++i)
        if (eng.saved.board[r + kRelativeOffset[i]] == chain)
            return true;
    return false;
}

// An attack point of one of the side's living chains that the capture reading
// now finds it can take: an answer there would not be the other side's own.
bool AttacksCapturableLivingChain(int r, uint8_t side) {
    for (int chain = kFirstVirtualChain - 1; chain >= 1; --chain) {
        const uint8_t status = eng.saved.chains.status[chain];
        const int record = eng.reading.attackRecord[chain];
        if (ChainColour(static_cast<uint8_t>(chain)) != side || (status & 0x88) != 0x80 ||
            record == 0 || eng.chains.stones[chain] == 0)
            continue;
        bool listed = false;
        ForEachEntry(record, [&](uint16_t point, uint8_t) { listed |= point == r; });
        // The capture reading is asked only when the chain's attack record lists the point, and
        // the first success ends the search.
        if (listed && static_cast<int>(CallSlot(115, chain).value) > 0)
            return true;
    }
    return false;
}

// Finds chains whose fate the move touches. For a chain of the other side the move must be in the
// attack record and the answers come from the defence record; for the side's own chain the roles
// are exchanged.
void RecordAnswers(const Check& c) {
    for (int chain = kFirstVirtualChain - 1; chain >= 1; --chain) {
        const uint8_t status = eng.saved.chains.status[chain];
        if ((status & 0x88) || eng.reading.attackRecord[chain] == 0)
            continue;
        int first = eng.reading.attackRecord[chain], second = eng.reading.defenceRecord[chain];
        if (ChainColour(static_cast<uint8_t>(chain)) == c.side)
            std::swap(first, second);
        // Both records are needed, one to recognise the move and one to supply the answers.
        if (first == 0 || second == 0)
            continue;
        bool listed = false;
        ForEachEntry(first, [&](uint16_t point, uint8_t flags) {
            listed |= point == c.p && !(flags & 0x80);
        });
        if (!listed)
            continue;
        // Compares where the two records lie in the area, not what they hold. When the first lies
        // earlier, liberties of the chain are not taken as answers.
        const bool firstBefore = first < second;
        ForEachEntry(second, [&](uint16_t r, uint8_t flags) {
            if (flags >= 0xF0 || r == c.p || !BoardPoint(r))
                return;
            if (firstBefore && IsLibertyOf(r, static_cast<uint8_t>(chain)))
                return;
            if (AttacksCapturableLivingChain(r, c.side))
                return;
            // Flags from 0xF0 were already passed over; 0xE0 to 0xEF gives a medium answer and
            // anything lower a strong one.
            AddOrRaiseAnswer(static_cast<uint16_t>((flags >= 0xE0 ? kMedium : kStrong) | r));
        });
    }
}

// ---- Valuing the answers ---------------------------------------------------

bool AnswerStronger(const Check& c, int q) {
    const int x = MoveMap(c.side)[q];
    if (x == 0)
        return true;
    const int d = LoweredByInfluence(TacticalValue(q, c.side), q, c.side);
    if (x > kNeutralValue)
        return c.own > kNeutralValue && ScaleValue(x - kNeutralValue, d, 0) < c.threshold;
    if (c.own > kNeutralValue)
        return true;
    return static_cast<int8_t>(x + 2 * d) < static_cast<int8_t>(c.own + 2 * c.ownPrev);
}

// Values the move at p together with the answer at q. a is the part drawn from the side's own map
// value and b the part from the other side's, and the modifiers then scale both into one sum.
int PairValue(const Check& c, int q, int kind) {
    const uint8_t other = OtherColour(c.side);
    int o = MoveMap(other)[q];
    const int trial = (c.side == 1 ? eng.trialValueMap1 : eng.trialValueMap2)[q];
    // A trial value below neutral takes off twice the shortfall: 3 below lowers o by 6, but not
    // past 0.
    if (trial < kNeutralValue)
        o = std::max(0, o - 2 * (kNeutralValue - trial));
    const int own2 = RaiseOwn(c.p, c.side, c.own, o);
    o = RaiseOther(q, c.side, own2, o);
    int a = 0xFF, b = 0;
    if (o < kNeutralValue) {
        if (kNeutralValue - o >= c.own)
            return 0;
        // The other side's shortfall at q is taken from the side's surplus at p: 10 above neutral
        // against 4 below leaves 6.
        a = c.own + o - 2 * kNeutralValue;
        if (a <= 0)
            return 0;
    } else {
        b = o - kNeutralValue;
        // The kind works as a fraction of 256, so a surplus of 10 counts as 8 for a medium answer
        // and 5 for a weak one. Strong and 0xFE answers count in full.
        if (kind < 0xFC)
            b = (b * kind + 128) / 256;
        if (own2 >= kNeutralValue) {
            a = own2 - kNeutralValue;
        } else {
            // A side still below neutral pays twice its shortfall: a surplus of 10 with a
            // shortfall of 3 leaves 10 + 1 - 6 = 5.
            b = b + 1 - 2 * (kNeutralValue - own2);
            if (b < 0)
                return 0;
        }
    }
    const int y = TacticalValue(q, other);
    const bool dropped = c.dropped || (y > 0 && y > BaseValue(q, other));
    int mixed = MixValues(y, c.ownPrev);
    if (c.ownPrev < y && c.ownPrev <= 0) {
        mixed = (mixed + y) / 2;
        if (kind == 0xFE)
            mixed = (mixed + y) / 2;
        mixed = std::min(mixed, 1);
    }
    const ValueModifierSet set = ComposeModifiers(q, c.side, c.ownPrev, mixed, dropped, c.p);
    int first = 0, second = 0;
    ScaleValuePair(a, set.m1, b, set.m2, set.bias, first, second);
    return first + second;
}

// Only ever raises the value, so the check cannot end below the value the move came in with.
void RaiseByPair(Check& c, int q, int kind) {
    const int w = PairValue(c, q, kind);
    if (w > c.value)
        c.value = w;
}

// Refreshes the flagged map values before the pair is valued. The comparison is repeated after the
// side's own entry has changed, because the new value may make the answer pointless. Kind 0xFE
// goes straight to the valuing.
void FlagTest(Check& c, int q, int kind) {
    const uint8_t flags = eng.pointFlags[q];
    if (kind < 0xFE) {
        if (flags & ColourBit(c.side)) {
            ReEvaluate(q, c.side);
            if (!AnswerStronger(c, q))
                return;
        }
        if (flags & ColourBit(OtherColour(c.side)))
            ReEvaluate(q, OtherColour(c.side));
    }
    RaiseByPair(c, q, kind);
}

void StrongerTest(Check& c, int q, int kind) {
    if (kind >= 0xFE || AnswerStronger(c, q))
        RaiseByPair(c, q, kind);
}

// Sends one answer to the right amount of work, from a plain pair value to trying the moves again.
// The move has been taken back by now, so q must be empty on the board from before it.
void ValueAnswer(Check& c, uint16_t word) {
    const int q = PointOfWord(word);
    const int kind = Kind(word);
    if (!BoardPoint(q) || eng.board[q] != 0)
        return;
    const uint8_t judged = eng.saved.areaMark[q] & 0x0C;
    // Points with exactly one of the two marks are passed over; with both or neither they are
    // valued.
    if (judged == 0x04 || judged == 0x08)
        return;
    if (NotEvaluated(c.p)) {
        RaiseByPair(c, q, kind);
        return;
    }
    if (eng.pointFlags[q] & 0x80) {
        StrongerTest(c, q, kind);
        return;
    }
    if (NotEvaluated(q)) {
        CallSlot(92, q);
        // Clearing the not-evaluated bit keeps slot 92 from running again for the same point, and
        // clearing the cache bits stops older move values from being used.
        eng.pointFlags[q] &= static_cast<uint8_t>(~(kNotEvaluated | kDeepMoveValueCached | kMoveValueCached));
    }
    if (eng.header.level < 6 || eng.answerMode == 0) {
        StrongerTest(c, q, kind);
        return;
    }
    const bool flagged = (eng.pointFlags[q] & 0x03) != 0;
    // A negative mode always tries flagged points again. A positive mode first values the pair
    // from the present maps and tries the moves again only if that would beat the best value so
    // far.
    if (eng.answerMode < 0) {
        if (flagged)
            FlagTest(c, q, kind);
        else
            StrongerTest(c, q, kind);
        return;
    }
    if (kind < 0xFE && !AnswerStronger(c, q))
        return;
    const int w = PairValue(c, q, kind);
    if (w <= c.value)
        return;
    if (!flagged)
        c.value = w;
    else
        FlagTest(c, q, kind);
}

} // namespace

int AnswerCheck(int p, int value) {
    if (eng.header.level <= 1 || !BoardPoint(p))
        return value;
    Check c;
    c.p = p;
    c.side = eng.sideToMove;
    c.value = value;
    // The tactical and base values are read before the move is played, as they must describe the
    // position without it.
    const int tactical = TacticalValue(p, c.side);
    c.ownPrev = LoweredByInfluence(tactical, p, c.side);
    c.dropped = tactical > 0 && tactical > BaseValue(p, c.side);
    eng.answerCount = 0;
    if (PairAnswers(c)) {
        PlayMoveForReal(c);
    } else {
        // Runs before the move is on the board. The local scan, by contrast, needs the board after
        // it and is the last resort when nothing was listed.
        if (!CallSlot(124, p).refused)
            CallSlot(219, p);
        PlayMoveForReal(c);
        if (eng.answerCount == 0)
            LocalScan(c);
    }
    if (c.dropped)
        RecordAnswers(c);
    // The move must be taken back before the early return and before the valuing, which works on
    // the board and maps without it.
    CallSlot(97);
    if (eng.answerCount == 0)
        return value;
    c.own = MoveMap(c.side)[p];
    c.threshold = c.own < kNeutralValue ? -1 : ScaleValue(c.own - kNeutralValue, c.ownPrev, 0);
    // The list may grow while answers are valued (the trials add theirs): value
    // the answers gathered here.
    uint16_t answers[kAnswerListCapacity];
    // The count is taken once with the copy, so entries added during the valuing are not visited.
    const int count = eng.answerCount;
    std::copy(eng.answerList, eng.answerList + count, answers);
    for (int i = 0; i < count; ++i)
        ValueAnswer(c, answers[i]);
    return c.value;
}

// Stores a move and its answer as four bytes. A full list or a point off the range is refused,
// with slot 4 called first unless option bit 0x80 is set.
EngineResult AddCandidatePair(EngineArgs in) {
    int first = in.a, second = in.b;
    if (eng.movePairBytes >= kMovePairBytes || first < 1 || first > kLastPoint || second < 1 ||
        second > kLastPoint) {
        if ((eng.optionFlags & 0x80) == 0)
            CallSlot(4);
        return Refused();
    }
    // Pairs are kept with the point of the side to move first, since PairAnswers compares only
    // that one with the move under test.
    if (eng.currentSide != eng.sideToMove)
        std::swap(first, second);
    Checked(eng.movePairs, eng.movePairBytes / 4) = {
        static_cast<uint16_t>(first), static_cast<uint16_t>(second | (in.c & 0xFF) << 8)};
    eng.movePairBytes = static_cast<uint16_t>(eng.movePairBytes + 4);
    return Accepted();
}

// Kind 0xFE is above every scanned kind, so such a pair counts in full and skips the comparison
// with the side's own move at the answer point.
EngineResult AddCandidatePairFlagged(EngineArgs in) {
    return AddCandidatePair({in.a, in.b, 0xFE, 0});
}

} // namespace engine
