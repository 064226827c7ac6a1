// Module 11: trial stones, the escape value of a point and the flank readers that
// value the two sides of an own stone squeezed between stones of the other side.
#include "board/EngineBoard.h"
#include "shape/ShapeSlots.h"

#include <algorithm>
#include <optional>

namespace engine::shape {

namespace {

// ---- Trial stones ---------------------------------------------------------------

// Trial stones carry the virtual numbers 0x76 to 0x7F: colour in the low bit,
// their assumed liberty count above it.
constexpr uint8_t kFirstTrialNumber = 0x76;

// Refuses a point outside 1 to kLastPoint or one that is already occupied, so a trial can't
// overwrite a stone. On success the caller gets back the number that was written to the board.
EngineResult PlaceTrialStone(EngineArgs in, int ownBit) {
    const int p = in.a;
    if (p <= 0 || p > kLastPoint || eng.board[p] != 0)
        return Refused();
    // The clamp keeps the highest number at 0x76 + 8 + 1 = 0x7F. RemoveTrialStone refuses bytes
    // from 0x80 up, so a larger count would give a stone it could not take off again.
    const int liberties = std::clamp(in.b, 0, 4);
    // Three liberties for an own stone give 0x76 + 6 + 1 = 0x7D. The base is even, so ownBit lands
    // in the low bit, and a viewColourSwap of 1 flips just that bit, giving 0x7C with the same
    // liberty count.
    const auto number = static_cast<uint8_t>((kFirstTrialNumber + 2 * liberties + ownBit) ^ eng.viewColourSwap);
    eng.board[p] = number;
    CallSlot(44, p, ChainColour(number));
    return Accepted(number);
}

// 11, or 14 when the north point r9 is on the first line.
int Escaped(const View& v) { return v.Class(9) <= kFirstLineClass ? 14 : 11; }

// ---- West reader (slots 177 and 179) and its turned forms --------------------------

// The flank bytes one reader reads and writes; the turned readers see other ones.
struct FlankRoles {
    // Also an input: the wide side hands back the value already stored here when its reach is
    // zero.
    int8_t* result;
    // Value of the opposite flank. -2 makes WestTestPasses succeed at once, and 0 or more opens
    // the branches that compare both sides.
    int8_t* valueE;
    int8_t* libertiesW;
    int8_t* libertiesS;
    int8_t* libertiesE;
    bool keepTrial;  // the east reader keeps its entry trial in the trial liberties
};

const FlankRoles kWestRoles{&scratch.flankValueW, &scratch.flankValueE,
                            &scratch.flankLibertiesW, &scratch.flankLibertiesS,
                            &scratch.flankLibertiesE, false};
// West and east swapped, for use with a mirrored view. Its valueE is the west value, so
// SouthFlanks has to finish the west side before it runs the east reader.
const FlankRoles kEastRoles{&scratch.flankValueE, &scratch.flankValueW,
                            &scratch.flankLibertiesE, &scratch.flankLibertiesS,
                            &scratch.flankLibertiesW, true};
// For a view turned by a quarter: the reader's west is the board's south, its south is east and
// its east is north. The entry function fills flankLibertiesE and flankValueW first;
// flankLibertiesS must already be set.
const FlankRoles kNorthWestOtherRoles{&scratch.flankValueNW, &scratch.flankValueW,
                                      &scratch.flankLibertiesS, &scratch.flankLibertiesE,
                                      &scratch.flankLibertiesN, false};
const FlankRoles kNorthEastOtherRoles{&scratch.flankValueNE, &scratch.flankValueE,
                                      &scratch.flankLibertiesS, &scratch.flankLibertiesW,
                                      &scratch.flankLibertiesN, false};

bool WestTestPasses(const View& v, const FlankRoles& r) {
    return *r.valueE == -2 || (!v.OtherOrEdge(6) && v.OwnOrEdge(9));
}

// Adds the point if r8, r12 and r4 are all free of the other side and of the edge; one blocked
// cell is enough to lose it.
int PlusOne(const View& v, int value) {
    return value + (v.OtherOrEdge(8) || v.OtherOrEdge(12) || v.OtherOrEdge(4) ? 0 : 1);
}

int WestChainQuery(const View& v, const FlankRoles& r) {
    return v.TouchesChainInAtari(0) || *r.libertiesS == 2 ? 5 : Escaped(v);
}

// Reached with at most three west liberties once the shortcuts in WestReaderValue have not
// answered. The first block covers an open r8 or an own r13; below it r8 is blocked and the result
// turns on the chains at r33 and r25.
int WestCloseSide(const View& v, const FlankRoles& r) {
    if (!v.OtherOrEdge(8) || v.OwnOrEdge(13)) {
        int value = 7;
        if (*r.valueE >= 0) {
            if (v.Class(9) <= kFirstLineClass && *r.libertiesS != 2)
                value = 14;
        } else if (!v.OtherOrEdge(4)) {
            // Applies when the opposite flank is negative and r4 is not blocked. An influence of
            // exactly 4 lowers 7 to 4, anything above 4 lowers it to 1, and less leaves 7.
            const int influence = v.Snapshot(0);
            value -= influence == 4 ? 3 : influence > 4 ? 6 : 0;
        }
        return value;
    }
    if (v.OwnOrEdge(33))
        return v.OtherOrEdge(25) && v.Libs(25) > 2 ? 5 : WestChainQuery(v, r);
    if (v.OwnOrEdge(25))
        return v.Libs(25) < 2 || (v.OtherOrEdge(33) && v.Libs(33) > 2) ? 5 : WestChainQuery(v, r);
    return v.OwnOrEdge(14) && eng.playResultLiberties >= 3 ? 6 : 5;
}

// The west reader's side beyond three liberties; the north reader reads the same
// cells flipped top to bottom with the colours exchanged, with its own +1 rules.
template <typename PlusOneRule>
int WideSide(const View& v, int current, PlusOneRule plusOne) {
    // This is the count in the engine's shared play result, so read it before anything here can
    // start another trial.
    const int played = eng.playResultLiberties;
    if (v.OwnOrEdge(14))
        return std::min(played + 2, 6);
    if (v.OwnOrEdge(13)) {
        // A count of exactly 2 may be raised by the caller's rule; 1, 3 and 4 stay as they are,
        // and larger counts are cut to 4.
        const int value = std::min(played, 4);
        return value == 2 ? plusOne(value) : value;
    }
    if (v.OwnOrEdge(33)) {
        // One liberty is taken off when r8 or r9 is blocked. Three liberties with r9 blocked leave
        // a reach of 2, which the +1 rule may raise; four leave 3, which is returned as it stands.
        const int reach = v.Libs(33) - (v.OtherOrEdge(8) || v.OtherOrEdge(9) ? 1 : 0);
        if (reach == 0)
            return current;
        const int value = std::min(reach, 4);
        return reach < 3 ? plusOne(value) : value;
    }
    return plusOne(v.Class(5) == kSecondLineClass ? 1 : 2);
}

int WestWideSide(const View& v, int current) {
    return WideSide(v, current, [&](int value) { return PlusOne(v, value); });
}

// More than three west liberties make the side wide. The shortcuts come first: a passed test gives
// 7 or 8 on a wide side and the escape value on a narrow one. What they leave open goes to the
// wide or close reading.
int WestReaderValue(const View& v, const FlankRoles& r) {
    const int wide = *r.libertiesW > 3;
    if (wide && WestTestPasses(v, r))
        return PlusOne(v, 7);
    // With exactly two south liberties a narrow side skips both escape shortcuts and goes straight
    // to WestCloseSide.
    if (!wide && *r.libertiesS != 2) {
        if (WestTestPasses(v, r))
            return Escaped(v);
        if (*r.valueE >= 0 && *r.libertiesE <= 3)
            return !v.OtherOrEdge(9) || v.Libs(9) <= 2 ? Escaped(v) : PlusOne(v, 7);
    }
    return wide ? WestWideSide(v, *r.result) : WestCloseSide(v, r);
}

// The result byte is stored after WestReaderValue returns, because the wide side still needs its
// old value. An entry trial with two liberties or fewer closes the flank with -1 and skips the
// reading.
void RunWestReader(const View& v, const FlankRoles& r) {
    const int entry = v.OwnTrial(5);
    if (r.keepTrial)
        scratch.trialLiberties = Saturated(entry);
    *r.result = Saturated(entry <= 2 ? -1 : WestReaderValue(v, r));
}

// ---- South-chain flanks (slots 175 and 176) -------------------------------------------

// Step 3 of slot 175 on the west side; true when it decided the result. The east
// side is its mirror, so both sides read the north point r9, which no mirror moves.
bool SouthChainSide(const View& v, int8_t& value, int& result) {
    // An empty r5 falls through both blocks and leaves value at 0, which SouthFlanks takes as
    // "still to be read". Negative values mark a side settled without the reader.
    if (v.OtherOrEdge(5)) {
        if (v.Libs(0) > 2) {
            value = -1;
        } else if (v.OwnOrEdge(9)) {
            if (v.Libs(9) < 2) {
                value = -1;
            } else {
                // An own r9 with two or more liberties decides the whole result: the escape value,
                // or -2 if r6 is blocked with more than three liberties.
                result = !v.OtherOrEdge(6) || v.Libs(6) <= 3 ? Escaped(v) : -2;
                return true;
            }
        } else if (v.OtherOrEdge(9)) {
            // One liberty at r9 decides with the escape value, exactly two give the side -2, and
            // more give it -1.
            const int liberties = v.Libs(9);
            if (liberties < 2) {
                result = Escaped(v);
                return true;
            }
            value = liberties > 2 ? -1 : -2;
        } else {
            value = -2;
        }
        return false;
    }
    if (v.OwnOrEdge(5)) {
        if (v.Marked(5))
            value = -3;
        else if (v.Libs(5) == 1)
            value = -1;
        else {
            result = 11;
            return true;
        }
    }
    return false;
}

// Works in stages: early answers from the two neighbour chains, then SouthChainSide for both
// sides, then a trial at r6, then the readers for sides still at 0, and last CombineFlankValues.
// It reads flankLibertiesS from scratch without setting it, so SouthChainFlanks or an earlier step
// must have stored it.
int SouthFlanks(const View& v) {
    ShapeScratch& s = scratch;
    s.flankValueW = 0;
    s.flankValueE = 0;
    if (v.Marked(2))
        return v.Libs(2);
    if (v.Marked(0))
        return v.Libs(0);
    s.flankLibertiesW = Saturated(v.Libs(0));
    s.flankLibertiesE = Saturated(v.Libs(2));
    if (v.Libs(2) == 1)
        return v.Libs(0);
    if (v.Libs(0) == 1)
        return 1;
    int result = 0;
    // The east side is examined only if the west side did not decide. After this line both values
    // lie between -3 and 0.
    if (SouthChainSide(v, s.flankValueW, result) || SouthChainSide(v.Mirrored(), s.flankValueE, result))
        return result;
    bool combine = false;
    if (s.flankValueE == 0) {
        // More than two liberties either decide at once, when the east chain has two or fewer, or
        // leave the value at 0 for the east reader. A poorer trial settles the east side here with
        // 5 or -1.
        const int t = v.OwnTrial(6);
        s.trialLiberties = Saturated(t);
        if (t > 2) {
            if (v.Libs(2) <= 2)
                return Escaped(v);
        } else {
            s.flankValueE = v.Libs(2) <= 2 ? 5 : -1;
            if (s.flankLibertiesS == 2)
                return -2;
        }
    } else {
        if (s.flankLibertiesS == 2)
            return -2;
        // Both sides are already negative in this case, so the readers are skipped and the two
        // values go straight to the combination.
        combine = s.flankValueW < 0;
        if (!combine)
            s.trialLiberties = 0;
    }
    if (!combine) {
        if (s.flankValueW != 0) {
            if (s.flankLibertiesS == 2)
                return -2;
            if (s.flankValueE == 0) {
                // flankValueE is 0 here, so the test can pass only through its r6 and r9
                // condition.
                if (v.Libs(2) <= 3 && !WestTestPasses(v, kWestRoles))
                    return Escaped(v);
                eng.playResultLiberties = 0;
            }
        } else {
            // Must come before the east reader below, which takes flankValueW as the value of its
            // opposite flank.
            RunWestReader(v, kWestRoles);
        }
        if (s.flankValueE == 0)
            RunWestReader(v.Mirrored(), kEastRoles);
    }
    return CombineFlankValues(s.flankValueW, s.flankValueE, s.flankLibertiesS, v.OtherOrEdge(9),
                              v.OtherOrEdge(9) ? v.Libs(9) : 0);
}

// Answers 11 for a marked south chain and -4 for one with a single liberty. Otherwise it stores
// the south liberties that SouthFlanks and the readers depend on.
int SouthChainFlanks(const View& v) {
    if (v.Marked(3))
        return 11;
    if (v.Libs(3) == 1)
        return -4;
    scratch.flankLibertiesS = Saturated(v.Libs(3));
    return SouthFlanks(v);
}

// ---- Ataried chain south (slot 183) ------------------------------------------------

int AtariedSideRead(const View& v, int liberties) {
    if (v.OwnTrial(5) <= 1)
        return 0;
    if (liberties < 3 || (liberties == 3 && v.Class(0) == kSecondLineClass))
        return 6;
    // A snapshot of -2 gives 5, lowered to 4; a snapshot of -4 gives 3 and is not lowered. The
    // floor below then lifts the value to at least 4 for three liberties, or 2 for more.
    int value = v.Snapshot(5) + 7;
    if (value >= 4)
        value -= 1;
    return std::max(value, liberties == 3 ? 4 : 2);
}

// The sign carries meaning: a negative result is a liberty count turned round (-3 for a side chain
// in atari, -Libs(5) for an own stone that is not firm), while 0 and above are ordinary side
// values.
int AtariedSide(const View& v, int liberties) {
    if (liberties == 1)
        return -3;
    if (v.OtherOrEdge(5))
        return 0;
    if (v.Empty(5))
        return AtariedSideRead(v, liberties);
    if (v.Marked(5))
        return 0;
    return v.Firm(5) ? 11 : -v.Libs(5);
}

// Three cases: an own stone or edge at r5 or r6, the other side or edge there, and both points
// open. The last reads flankLibertiesS, which this function does not set; EscapeInOrientation
// stores it just before the call.
int AtariedChainSouth(const View& v) {
    ShapeScratch& s = scratch;
    if (v.Marked(0) || v.Marked(2) || v.Marked(1))
        return 0;
    s.flankLibertiesW = Saturated(v.Libs(0));
    s.flankLibertiesE = Saturated(v.Libs(2));
    s.flankLibertiesN = Saturated(v.Libs(1));
    const bool northTwo = s.flankLibertiesN == 2;
    if (v.OwnOrEdge(5) || v.OwnOrEdge(6)) {
        if (s.flankLibertiesN == 1)
            return 14;
        const int west = AtariedSide(v, s.flankLibertiesW);
        const int east = AtariedSide(v.Mirrored(), s.flankLibertiesE);
        // Two liberty counts simply add up: -3 and -2 give 5, or 7 when the north chain has
        // exactly two liberties.
        if (west < 0 && east < 0)
            return -(west + east) + (northTwo ? 2 : 0);
        // Compared as unsigned bytes, a negative side ranks above every positive one. West -3 and
        // east 4 become 253 and 4, so large is -3, small is 4 and the result is 6. A signed
        // comparison would pick them the other way round.
        const auto a = static_cast<uint8_t>(west), b = static_cast<uint8_t>(east);
        const int small = static_cast<int8_t>(std::min(a, b));
        const int large = static_cast<int8_t>(std::max(a, b));
        if (large < 0 || large == 6)
            return small + 2;
        if (large == 0)
            return -2;
        if (large <= 5)
            return northTwo ? small + 2 : small - 2;
        return Half(small) + large + (northTwo ? 2 : 0);
    }
    if (v.OtherOrEdge(5) || v.OtherOrEdge(6))
        return -2;
    if (s.flankLibertiesS <= 2)
        return -4;
    const int west = AtariedSideRead(v, s.flankLibertiesW);
    const int east = AtariedSideRead(v.Mirrored(), s.flankLibertiesE);
    const int lo = std::min(west, east), hi = std::max(west, east);
    // AtariedSideRead returns no negative values, so a high side of 0 means both are 0.
    if (hi == 0)
        return lo;
    const int raised = lo != 0 && v.Stones(1) == 1 ? lo + 1 : lo;
    return std::max(raised, Half(hi));
}

// ---- North reader (slot 184) ---------------------------------------------------------

int NorthPlusOne(const View& v, int value) {
    // Adds 0, 1 or 2, unlike the west rule, which adds at most 1. A value of 7 becomes 9 when r8,
    // r11, r13, r5 and r7 are not own and r18 is not blocked by the other side.
    if (v.OwnOrEdge(8) || v.OwnOrEdge(11))
        return value;
    if (!v.OwnOrEdge(13) && !v.OwnOrEdge(5)) {
        ++value;
        if (!v.OtherOrEdge(18) && !v.OwnOrEdge(7))
            ++value;
    }
    return value;
}

int NorthCloseSide(const View& v) {
    if (v.Class(0) == kSecondLineClass)
        return 8;
    if (!v.OwnOrEdge(8) || v.OtherOrEdge(12))
        return 7;
    if (v.OtherOrEdge(32) && (!v.OwnOrEdge(24) || v.Libs(24) > 2))
        return 5;
    if (!v.OtherOrEdge(32) &&
        ((v.OtherOrEdge(24) && v.Libs(24) < 2) || (v.OwnOrEdge(32) && v.Libs(32) > 2)))
        return 5;
    return v.OtherOrEdge(19) && eng.playResultLiberties >= 3 ? 6 : 5;
}

int NorthWideSide(const View& v, int current) {
    // WideSide sees the flipped view with colours exchanged, but the +1 rule captures the
    // unflipped v, so its cell numbers are those of the north frame. Passing it the flipped view
    // would test the wrong cells.
    return WideSide(v.Through(kFlipCodes, true), current,
                    [&](int value) { return NorthPlusOne(v, value); });
}

// Tests the south liberties before the west ones, so a south chain with three or fewer decides
// first. Both counts come from scratch and must be stored by an earlier step.
int NorthFlank(const View& v) {
    if (v.OtherTrial(4) <= 2)
        return -1;
    if (scratch.flankLibertiesS <= 3)
        return v.Class(3) == kSecondLineClass ? 8 : NorthPlusOne(v, 7);
    if (scratch.flankLibertiesW <= 3)
        return NorthCloseSide(v);
    return NorthWideSide(v, scratch.flankValueNW);
}

// ---- Last-liberty capture (slot 185) ------------------------------------------------

enum class GroupFlag { None, Weak, Strong };

GroupFlag FlagOfGroupAt(int point) {
    if (point <= 0 || point > kLastPoint)
        return GroupFlag::None;
    // The range test above guards this index. Group 0 and numbers from kGroupLimit up count as no
    // flag, which also keeps the two lookups below inside the usable groups.
    const uint8_t g = eng.groupNumber[point];
    if (g == 0 || g >= kGroupLimit)
        return GroupFlag::None;
    if (eng.groups.moveGeneration1[g] != 0)
        return GroupFlag::Strong;
    return eng.groups.moveGeneration2[g] != 0 ? GroupFlag::Weak : GroupFlag::None;
}

// The side of an upper flank that neither stone decides, read like the north
// reader: 1 to 8 by the liberties of the chains at r3 and r0 and the side's cells.
int UpperFlankBody(const View& v) {
    auto plusOne = [&](int value) {
        return v.OwnOrEdge(8) || v.OwnOrEdge(13) || v.OwnOrEdge(5) ? value : value + 1;
    };
    const int played = eng.playResultLiberties;
    if (v.Libs(3) <= 2)
        return v.Class(3) == kSecondLineClass ? 8 : plusOne(7);
    if (v.Libs(0) <= 3) {
        if (v.Class(0) == kSecondLineClass)
            return 8;
        if (!v.OwnOrEdge(8) || v.OtherOrEdge(12))
            return 7;
        if (v.OtherOrEdge(32) && (!v.OwnOrEdge(24) || v.Libs(24) > 2))
            return 5;
        return v.OtherOrEdge(19) && played >= 3 ? 6 : 5;
    }
    if (v.OtherOrEdge(19))
        return std::min(played + 2, 6);
    if (v.OtherOrEdge(12))
        return std::min(played, 4);
    return plusOne(2);
}

// An upper flank by its diagonal stone: -1 closed, 9 open own stone, 10 a firm own
// stone (which decides), 0 not decided.
int UpperFlankStone(const View& v) {
    if (v.OtherOrEdge(4) || (v.Own(4) && v.Marked(4)))
        return -1;
    if (v.Own(4))
        return v.Firm(4) ? 10 : 9;
    return 0;
}

int ReadUpperFlank(const View& v, int current) {
    // A side already decided passes through unchanged, so callers can apply this to both flanks
    // without repeating a reading.
    if (current != 0)
        return current;
    return v.OwnTrial(4) > 1 ? UpperFlankBody(v) : -1;
}

// Returns -3 if one of the three surrounding chains can be taken, -2 if one is marked or both
// flanks are closed, 10 for a firm diagonal stone, and otherwise a value built from both flanks.
int CaptureRead(const View& q) {
    ShapeScratch& s = scratch;
    s.flankValueNW = 0;
    s.flankValueNE = 0;
    s.tally1 = 0;
    for (int k : {3, 2, 0}) {
        // A mark does not end the loop, because a later chain with one liberty still has to win
        // with -3 over the -2 for marked chains.
        if (q.Marked(k))
            s.tally1 = 1;
        else if (!q.Firm(k) && q.Libs(k) == 1)
            return -3;
    }
    s.flankLibertiesS = Saturated(q.Libs(3));
    s.flankLibertiesW = Saturated(q.Libs(0));
    s.flankLibertiesE = Saturated(q.Libs(2));
    if (s.tally1 != 0)
        return -2;
    const View east = q.Mirrored();
    int west = UpperFlankStone(q);
    if (west == 10)
        return 10;
    int eastValue = UpperFlankStone(east);
    if (eastValue == 10)
        return 10;
    if (eastValue == 9 && west != 0)
        return west > 0 ? 9 : 3;
    if (west == -1 || eastValue == -1) {
        const int open = west == -1 ? ReadUpperFlank(east, eastValue) : ReadUpperFlank(q, west);
        if (open > 0 && (west == 0 || eastValue == 0))
            return 3;
        if (open < 0 && (west == 0 || eastValue == 0))
            return -1;
    }
    west = ReadUpperFlank(q, west);
    eastValue = ReadUpperFlank(east, eastValue);
    s.flankValueNW = Saturated(west);
    s.flankValueNE = Saturated(eastValue);
    const int hi = std::max(west, eastValue), lo = std::min(west, eastValue);
    // The higher side is negative only when both are -1, which gives -2.
    if (hi < 0)
        return hi - 1;
    // Equal sides get an extra point before halving, and the result never drops below the lower
    // side: 7 and 2 compare Half(8) with 2, while 8 and 8 compare Half(10) with 8 and return 8.
    return std::max(Half(hi + 1 + (hi == lo ? 1 : 0)), lo);
}

// The own stone Q in its own frame, with three of its sides held by the other side.
void ExamineCapturedStone(const View& candidate, int k) {
    if (candidate.Class(k) == kSecondLineClass)
        return;
    // Declared ahead of slot 151 and the turns below, and in scope until the function returns.
    const KeptView kept;
    if (CallSlot(151, candidate.P(), candidate.Code(k)).refused)
        return;
    const View q = candidate.At(candidate.Point(k));
    int turn = 0;
    // q is not rebuilt between turns: its relative points follow the engine's current orientation,
    // which TurnView advances. Four turns without a match mean the stone is not held on three
    // sides.
    for (; turn < 4 && !(q.Other(0) && q.Other(2) && q.Other(3)); ++turn)
        TurnView();
    if (turn == 4)
        return;
    const int value = CaptureRead(q);
    scratch.flankLibertiesS = 1;
    if (value == -3) {
        AddToValues(8, 5);
        return;
    }
    // Closed or marked flanks (-1, -2), values below 2 and the deciding 10 add nothing.
    if (value < 2 || value >= 10)
        return;
    int d = 0;
    // A strong group ends the search with 7, while a weak one leaves 2 and the search goes on,
    // since a strong one may follow. A value of 5 gains 7 with a weak group and is cut from 12 to
    // 10 with a strong one.
    for (int far : {11, 19, 18, 12, 17}) {
        const GroupFlag flag = FlagOfGroupAt(q.Point(far));
        if (flag == GroupFlag::Strong) {
            d = 7;
            break;
        }
        if (flag == GroupFlag::Weak)
            d = 2;
    }
    const int gain = std::min(value + d, 10);
    AddToValues(gain, gain);
}

constexpr Need kCaptureNear[] = {{3, kO}, {4, kX}, {7, kX}, {11, kX}};
// Differs from the near pattern at r11, so the two do not compete; here the stone to examine
// stands at r11 instead of r3.
constexpr Need kCaptureFar[] = {{3, kO}, {4, kX}, {7, kX}, {11, kO}, {18, kX}, {19, kX}, {23, kX}};
constexpr Need kCaptureOpen[] = {{0, kE}, {1, kE}, {2, kE}, {5, kE}, {6, kE}};

// True when the bonus ends the routine.
bool CaptureBonus(const View& v) {
    if (!v.Matches(kCaptureOpen))
        return false;
    // These two points stay even when the function returns false, so ExamineCapturedStone may add
    // its gain on top. With a strong group at r1 the bonus reaches 10 and the examination is
    // skipped.
    AddToValues(2, 2);
    if (FlagOfGroupAt(v.Point(1)) != GroupFlag::Strong)
        return false;
    AddToValues(8, 8);
    return true;
}

void LastLibertyCapture(const View& v) {
    int stone = 0;
    if (v.Matches(kCaptureNear))
        stone = 3;
    else if (v.Matches(kCaptureFar))
        stone = 11;
    else
        return;
    if (!CaptureBonus(v))
        ExamineCapturedStone(v, stone);
}

// ---- West extension (slots 186 and 187) ------------------------------------------

int FourOrTwo(const View& v) { return v.OtherOrEdge(9) ? 2 : 4; }

// Stones at r8, r13 and r12 are settled first; trials follow only when none of them decides. r13
// is tried before r12, and r12 gets its turn if r13 is occupied or its trial has fewer than three
// liberties.
int WestExtension(const View& v) {
    if (v.OwnOrEdge(8))
        return v.Marked(8) ? FourOrTwo(v) : -5;
    int d = 0;
    for (int k : {13, 12}) {
        if (!v.OwnOrEdge(k) || v.Marked(k))
            continue;
        // An unmarked own stone or edge here is accepted only if r8 is held by the other side with
        // two or more liberties. Otherwise the result is -3 and no value is added.
        if (!(v.OtherOrEdge(8) && v.Libs(8) >= 2))
            return -3;
        d = 4;
    }
    AddToValues(0, d);
    if (d == 4)
        return -1;
    if (v.Empty(13)) {
        const int t = v.OwnTrial(13);
        if (t > 3)
            return FourOrTwo(v);
        // Exactly three liberties is the borderline case: a snapshot above -5 is enough, otherwise
        // a trial at r12 with three or more must back it up, or the result is 2.
        if (t == 3) {
            if (v.Snapshot(13) > -5)
                return FourOrTwo(v);
            if (!v.Empty(12))
                return 2;
            return v.OwnTrial(12) >= 3 ? FourOrTwo(v) : 2;
        }
    }
    if (!v.Empty(12))
        return -1;
    const int t = v.OwnTrial(12);
    if (t < 3)
        return -1;
    if (t > 3)
        return FourOrTwo(v);
    return v.Snapshot(12) <= -5 ? 2 : FourOrTwo(v);
}

// ---- Escape point (slot 174) --------------------------------------------------------

std::optional<int> EscapeInOrientation(const View& q) {
    if (!q.Other(0) || !q.Other(2) || !q.Own(3))
        return std::nullopt;
    if (q.Empty(1))
        return SouthChainFlanks(q);
    if (q.Own(1))
        return 14;
    if (!q.Other(1))
        return std::nullopt;
    if (q.Marked(3))
        return 0;
    scratch.flankLibertiesS = Saturated(q.Libs(3));
    return AtariedChainSouth(q);
}

} // namespace

int CombineFlankValues(int first, int second, int southLiberties, bool northOther,
                       int northLiberties) {
    // Values of 11 and more are final and pass through untouched; the sum at the end is capped at
    // 10 so that it cannot be mistaken for one.
    int hi = std::max(first, second);
    const int lo = std::min(first, second);
    if (hi >= 11)
        return hi;
    if (hi <= 0)
        return lo == -3 ? 2 : -2;
    if (hi == 1)
        return lo == -3 ? 2 : 1;
    if (southLiberties == 2)
        return std::max(Half(hi + 1), std::min(lo, 6));
    if (lo <= -1)
        return hi;
    if (northOther) {
        if (northLiberties > 2)
            return hi;
        // With exactly two north liberties the plain sum applies; with one, hi first gains 2. So 5
        // and 2 give 7, or 9 with a north chain in atari, while 8 and 6 add only 3 of the 6 and
        // stop at 10.
        if (northLiberties < 2)
            hi += 2;
    }
    return std::min(hi + std::min(lo, 3), 10);
}

int EvaluateEscapePoint(int point) {
    const KeptView kept;
    if (CallSlot(124, point).refused)
        return 0;
    if (eng.viewColourSwap)
        CallSlot(127);
    // Sets a fixed starting orientation, because the first turn that fits supplies the answer and
    // the order of turns can change the result.
    eng.viewOrientation = 4;
    const View q(point);
    for (int turn = 0; turn < 4; ++turn) {
        if (const std::optional<int> value = EscapeInOrientation(q))
            return *value;
        TurnView();
    }
    return 0;
}

EngineResult EvaluateEscapePointSlot(EngineArgs in) { return Accepted(EvaluateEscapePoint(in.a)); }
EngineResult ReadSouthChainFlanks(EngineArgs in) { return Accepted(SouthChainFlanks(View(in.a))); }
EngineResult ReadSouthFlanks(EngineArgs in) { return Accepted(SouthFlanks(View(in.a))); }

// Runs the reader alone, so the west, south and east liberties and the east value must already be
// in scratch from earlier steps.
EngineResult ReadWestFlank(EngineArgs in) {
    RunWestReader(View(in.a), kWestRoles);
    return Accepted(scratch.flankValueW);
}

EngineResult ReadEastFlank(EngineArgs in) {
    RunWestReader(View(in.a).Mirrored(), kEastRoles);
    return Accepted(scratch.flankValueE);
}

EngineResult ReadNorthWestFlankOther(EngineArgs in) {
    const View v(in.a);
    // The trial comes first because its count, less one, serves as the reader's south liberties.
    // The -1 below then switches off the branches that need an opposite flank, so flankLibertiesN
    // is not read.
    scratch.flankLibertiesE = Saturated(v.OtherTrial(kHere) - 1);
    scratch.flankValueW = -1;
    RunWestReader(v.Through(kQuarterCodes, true), kNorthWestOtherRoles);
    return Accepted(scratch.flankValueNW);
}

EngineResult ReadNorthEastFlankOther(EngineArgs in) {
    const View v = View(in.a).Mirrored();
    scratch.flankLibertiesW = Saturated(v.OtherTrial(kHere) - 1);
    scratch.flankValueE = -1;
    RunWestReader(v.Through(kQuarterCodes, true), kNorthEastOtherRoles);
    return Accepted(scratch.flankValueNE);
}

EngineResult EvaluateAtariedChainSouth(EngineArgs in) {
    return Accepted(AtariedChainSouth(View(in.a)));
}

EngineResult ReadNorthFlank(EngineArgs in) {
    // NorthFlank may return the old flankValueNW through its wide side, so the byte is overwritten
    // only after the reading is complete.
    scratch.flankValueNW = Saturated(NorthFlank(View(in.a)));
    return Accepted(scratch.flankValueNW);
}

EngineResult EvaluateLastLibertyCapture(EngineArgs in) {
    LastLibertyCapture(View(in.a));
    return Accepted();
}

EngineResult ScoreWestExtension(EngineArgs in) { return Accepted(WestExtension(View(in.a))); }
EngineResult ScoreEastExtension(EngineArgs in) {
    return Accepted(WestExtension(View(in.a).Mirrored()));
}

EngineResult PlaceTrialStoneOther(EngineArgs in) { return PlaceTrialStone(in, 0); }
EngineResult PlaceTrialStoneOwn(EngineArgs in) { return PlaceTrialStone(in, 1); }

EngineResult RemoveTrialStone(EngineArgs in) {
    const int p = in.a;
    // Accepts only bytes from 0x76 to 0x7F, so ordinary stones and empty points are refused. The
    // removal then repeats slot 44 with the clear code, as the counterpart of the call made when
    // placing.
    if (p <= 0 || p > kLastPoint || eng.board[p] < kFirstTrialNumber || eng.board[p] >= 0x80)
        return Refused();
    eng.board[p] = 0;
    CallSlot(44, p, kCodeClear);
    return Accepted();
}

} // namespace engine::shape
