// Module 2: the move generator. It chooses the point the side to move should
// play from the opening book, the edge-shape probes, the two-colour trial of the
// candidate points and the move values, and leaves the board as it found it.
#include "movegen/EngineMoveGenerator.h"
#include "board/EngineBoard.h"
#include "board/EngineState.h"
#include "movegen/EngineMoveValue.h"
#include "shape/ShapeView.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint8_t kCandidateBit = 0x10;   // after the candidate pass: not yet evaluated
constexpr uint8_t kTrialOnlyBit = 0x20;
constexpr uint8_t kFullBoardBit = 0x40;
constexpr uint8_t kValueBits = 0x10 | kDeepMoveValueCached | kMoveValueCached;
constexpr uint8_t kRefreshBits = 0x03;
constexpr uint8_t kSecondPass = 0x80;
constexpr uint8_t kBookKind = 1;
constexpr int kCertainBookValue = 0x7F;
constexpr int kRetryStep = 0x1000, kRetryLimit = 0x3000;
constexpr int kTopListSize = 8;

auto& G() { return eng.generator; }

bool IsStoneBase(uint8_t base) { return base == 0x80 || base == 0x81; }
bool EmptyPoint(int p) { return eng.board[p] == 0; }
bool KoPoint(int p) { return p == eng.header.koPoint; }
ValueMap& MoveMap(uint8_t colour) { return colour == 1 ? eng.moveMap1 : eng.moveMap2; }
int Own(int p) { return MoveMap(eng.sideToMove)[p]; }
int OtherOwn(int p) { return MoveMap(OtherColour(eng.sideToMove))[p]; }
bool NotYetEvaluated(int p) { return (eng.pointFlags[p] & kCandidateBit) != 0; }

bool LegalForSide(int p) {
    return p >= 1 && p <= kLastPoint && EmptyPoint(p) &&
           TrialPlayKeepingKo(p, eng.sideToMove).liberties > 0;
}

// Step 1: the base values become the tactical values; a point whose
// surroundings changed is a candidate for the two-colour trial.
void MarkCandidates() {
    for (int p = kLastPoint; p >= 1; --p) {
        const int old1 = TacticalValue(p, 1), old2 = TacticalValue(p, 2);
        eng.tacticalValueMap1[p] = eng.baseValueMap1[p];
        eng.tacticalValueMap2[p] = eng.baseValueMap2[p];
        if (IsStoneBase(eng.baseValueMap1[p]) || IsStoneBase(eng.baseValueMap2[p]))
            continue;
        const int base1 = BaseValue(p, 1), base2 = BaseValue(p, 2);
        bool candidate = old1 > 0 || old2 > 0;
        if (!candidate && !(base1 < 0 && base2 < 0))
            candidate = eng.header.level >= 5 || base2 >= 2 || base1 >= 2;
        if (candidate)
            eng.pointFlags[p] |= kCandidateBit;
    }
}

// The eight largest move-map values above neutral of one colour, smallest first.
struct TopList {
    int values[kTopListSize] = {};
    int count = 0;

    void Offer(int v) {
        if (count < kTopListSize) {
            values[count++] = v;
        } else if (v > values[0]) {
            values[0] = v;
        } else {
            return;
        }
        std::sort(values, values + count);
    }
    int Largest() const { return count == 0 ? 0 : values[count - 1]; }
    int Floor() const { return count < kTopListSize ? 0 : values[0]; }
};

TopList TopListOf(uint8_t colour) {
    TopList list;
    const ValueMap& map = MoveMap(colour);
    for (int p = 1; p <= kLastPoint; ++p) {
        if (!EmptyPoint(p) || map[p] <= kNeutralValue)
            continue;
        const int otherTactical = TacticalValue(p, OtherColour(colour));
        list.Offer(otherTactical < 0 ? ScaleDown(map[p], otherTactical, 0) : map[p]);
    }
    return list;
}

// The threat floors follow the top lists (index 0 colour 2, index 1 colour 1).
void KeepTopLists(TopList& list1, TopList& list2) {
    list1 = TopListOf(1);
    list2 = TopListOf(2);
    eng.threatFloors[0] = static_cast<uint8_t>(list2.Floor());
    eng.threatFloors[1] = static_cast<uint8_t>(list1.Floor());
}

// Step 3: a certain book move is played without any scan.
bool TakeCertainBookMove(int& bookValue) {
    bookValue = -1;
    const EngineResult book = CallSlot(85);
    if (book.refused || book.value < 1 || book.value > kLastPoint)
        return false;
    if (book.value2 >= kCertainBookValue) {
        if (!LegalForSide(book.value))
            return false;
        eng.generatorChosenPoint = static_cast<uint16_t>(book.value);
        MoveMap(eng.sideToMove)[book.value] = 0x7F;
        MoveMap(OtherColour(eng.sideToMove))[book.value] = 0xFD;
        for (int p = 0; p < kFramePoints; ++p)
            if (eng.pointFlags[p] != 0xFF)
                eng.pointFlags[p] &= static_cast<uint8_t>(~kTrialOnlyBit);
        return true;
    }
    G().bookPoint = static_cast<uint16_t>(book.value);
    bookValue = 5 * book.value2;
    return false;
}

bool OffBoardAt(int p, int code) { return eng.pointClass[CallSlot(129, p, code).value] == kBorder; }

// Runs a probe in the eight views of p (four turns, then colours swapped);
// `wanted` picks the views, a set done flag ends the point.
template <typename Wanted> void ProbeViews(int p, int slot, Wanted wanted) {
    for (int view = 0; view < 8 && eng.doneFlag == 0; ++view) {
        if (view == 4)
            CallSlot(126);
        if (wanted(p))
            CallSlot(slot, p);
        shape::TurnView();
    }
}

// Step 6: the edge-shape probes mark points and write move values.
void ScanPatterns() {
    // Relative codes of (0,1) and (0,2): the rows below the point in the view.
    constexpr int kSouth = 3, kTwoSouth = 11;
    for (int p = 1; p <= kLastPoint; ++p) {
        const uint8_t cls = eng.pointClass[p];
        if (cls == kBorder || !EmptyPoint(p) || KoPoint(p))
            continue;
        auto fresh = [p] {
            CallSlot(124, p);
            eng.viewOrientation = 4;
            eng.viewColourSwap = 0;
        };
        fresh();
        eng.doneFlag = 0;
        if (cls <= 1) {
            ProbeViews(p, 88, [](int q) { return OffBoardAt(q, kSouth); });
        } else if (cls == 2) {
            ProbeViews(p, 89, [](int q) { return OffBoardAt(q, kTwoSouth); });
            if (eng.doneFlag == 0) {
                fresh();
                ProbeViews(p, 90, [](int) { return true; });
            }
        } else {
            ProbeViews(p, 90, [](int) { return true; });
        }
    }
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
}

void EvaluateCandidates() {
    for (int p = kLastPoint; p >= 1; --p)
        if (EmptyPoint(p) && (eng.pointFlags[p] & kCandidateBit))
            CallSlot(92, p);
    for (int p = 1; p <= kLastPoint; ++p)
        if (EmptyPoint(p) && eng.pointFlags[p] != 0xFF)
            eng.pointFlags[p] ^= kCandidateBit;
}

void Evaluate(int p) {
    CallSlot(92, p);
    eng.pointFlags[p] &= static_cast<uint8_t>(~kValueBits);
}

struct Selection {
    int chosen = 0;
    int best = -1;
    int tieOwn = 0, tieBase = 0;
};

// Step 10; without a book point this time the selection starts with no point.
Selection StartSelection(int bookValue) {
    Selection s;
    s.best = bookValue;
    if (bookValue >= 0) {
        s.chosen = G().bookPoint;
        G().bestKind = kBookKind;
        s.tieOwn = 0xFF;
    } else {
        G().bestKind |= 0x03;
    }
    return s;
}

// Step 11: the best point by value with the fixed tie-breaks.
void SelectBest(Selection& s) {
    const uint8_t side = eng.sideToMove;
    for (int p = kLastPoint; p >= 1; --p) {
        if (!EmptyPoint(p) || KoPoint(p) || eng.pointClass[p] == kBorder)
            continue;
        if ((eng.pointFlags[p] & kTrialOnlyBit) && TacticalValue(p, side) <= BaseValue(p, side))
            continue;
        for (;;) {
            const int v = MoveValue(p);
            if (v < 0) {
                if ((G().bestKind & kSecondPass) && NotYetEvaluated(p)) {
                    Evaluate(p);
                    continue;
                }
                break;
            }
            if (v < s.best)
                break;
            if (v == s.best && (Own(p) < s.tieOwn || (Own(p) == s.tieOwn && BaseValue(p, side) < s.tieBase)))
                break;
            if (NotYetEvaluated(p)) {
                Evaluate(p);
                continue;
            }
            s.chosen = p;
            s.best = v;
            s.tieOwn = Own(p);
            s.tieBase = BaseValue(p, side);
            G().bestKind |= 0x03;
            break;
        }
    }
}

// The deep check of step 12 at level 6 and above: the value again with the
// second cache, after a fresh two-colour trial when module 6 asked for one.
int DeepCheck(int p) {
    eng.answerMode = -1;
    if (eng.pointFlags[p] & kRefreshBits) {
        CallSlot(92, p);
        eng.answerMode = 1;
    }
    const int value = DeepMoveValue(p);
    eng.answerMode = 0;
    return value;
}

enum class Outcome { Positive, NonPositive, Retry };

Outcome CheckChosen(Selection& s) {
    if (G().bestKind == kBookKind)
        return Outcome::Positive;
    if (s.best <= 0)
        return Outcome::NonPositive;
    if (eng.header.level < 6 || s.chosen == 0)
        return Outcome::Positive;
    const int value = DeepCheck(s.chosen);
    uint16_t& rejected = G().rejectedPoint;
    if (value < 0 && (rejected & 0xF000) < kRetryLimit) {
        if ((rejected & kEntryPointMask) == s.chosen)
            rejected = static_cast<uint16_t>(rejected + kRetryStep);
        else
            rejected = static_cast<uint16_t>(s.chosen);
        return Outcome::Retry;
    }
    s.best = value;
    rejected = 0;
    return value > 0 ? Outcome::Positive : Outcome::NonPositive;
}

Selection ChooseByValue(int bookValue) {
    for (;;) {
        Selection s = StartSelection(bookValue);
        SelectBest(s);
        const Outcome outcome = CheckChosen(s);
        if (outcome == Outcome::Retry)
            continue;
        if (outcome == Outcome::NonPositive) {
            G().bestKind ^= kSecondPass;
            if (G().bestKind & kSecondPass)
                continue;
        }
        return s;
    }
}

// Step 14: a ko worth more than the best move is fought with a ko threat.
void ConsiderKo(Selection& s) {
    const int ko = eng.header.koPoint;
    if (ko == 0)
        return;
    CallSlot(92, ko);
    int koValue = KoMoveValue(ko, Own(ko));
    if (koValue <= s.best)
        return;
    if (eng.header.level >= 6 && (koValue = DeepCheck(ko)) <= s.best)
        return;
    int threat = 0, threatValue = s.best;
    for (int p = kLastPoint; p >= 1; --p) {
        if (!EmptyPoint(p) || p == ko || eng.pointClass[p] == kBorder)
            continue;
        const int value = KoMoveValue(p, KoThreatValue(p));
        if (value > s.best && value >= koValue) {
            s.chosen = p;
            s.best = value;
            return;
        }
        if (value > threatValue) {
            threat = p;
            threatValue = value;
        }
    }
    if (threat != 0) {
        s.chosen = threat;
        s.best = threatValue;
    }
}

// Step 15: a better neighbouring point when the chosen one cannot be played.
void ConsiderAlternative(Selection& s) {
    if (s.best < 0 || s.chosen == 0)
        return;
    const EngineHeader kept = eng.header;
    eng.generatorChosenPoint = static_cast<uint16_t>(s.chosen);
    CallSlot(91, s.chosen);
    eng.header.koPoint = kept.koPoint;
    eng.header.koColour = kept.koColour;
    eng.header.captureCount = kept.captureCount;
    const int alternative = eng.generatorChosenPoint;
    if (alternative != s.chosen && (KoPoint(s.chosen) || !LegalForSide(s.chosen)))
        s.chosen = alternative;
}

// The first filler: a rescue probe that names a point to play for an own group.
bool FirstFiller(Selection& s, int& lookAgain) {
    const uint8_t side = eng.sideToMove;
    for (int p = kLastPoint; p >= 1; --p) {
        if (!EmptyPoint(p) || KoPoint(p) || eng.pointClass[p] == kBorder || Own(p) >= kNeutralValue ||
            eng.workingArea[p] < -3 || eng.workingArea[p] > 3)
            continue;
        CallSlot(9);
        const uint8_t keep1 = eng.moveMap1[p], keep2 = eng.moveMap2[p];
        const EngineResult probe = CallSlot(94, p, side);
        eng.moveMap1[p] = keep1;
        eng.moveMap2[p] = keep2;
        // The rescue probe answers 0x100 with the point it found beside it.
        if (probe.refused || probe.value != 0x100)
            continue;
        const int q = probe.value2;
        if (q < 1 || q > kLastPoint || KoPoint(q) || !EmptyPoint(q))
            continue;
        if (Own(q) == 0) {
            if (!NotYetEvaluated(q))
                continue;
            Evaluate(q);
            if (Own(q) == 0)
                continue;
        }
        const uint8_t group = eng.savedGroups.groupNumber[q];
        const bool ownGroup = group != 0 && (group & 1) == (side & 1) && eng.savedGroups.groups.status[group] < 0xFF;
        if (!ownGroup || !LegalForSide(q))
            continue;
        eng.moveMap1[q] = 0;
        eng.moveMap2[q] = 0;
        s.chosen = q;
        lookAgain = p;
        return true;
    }
    return false;
}

// The second filler: the point that joins or touches the most chains.
void SecondFiller(Selection& s) {
    int bestCount = 1, bestTie = 0;
    for (int p = kLastPoint; p >= 1; --p) {
        if (!EmptyPoint(p) || KoPoint(p) || eng.pointClass[p] == kBorder)
            continue;
        for (;;) {
            int count = 2, tie = 0;
            bool trial = false;
            if (MoveValue(p) < 0) {
                if (Own(p) == 0 || eng.workingArea[p] != 0)
                    break;
                trial = true;
            } else if (OtherOwn(p) == 0) {
                count = static_cast<uint8_t>(Own(p) + 3);
            } else if (Own(p) >= kNeutralValue) {
                tie = Own(p) - 0x1F;
                trial = true;
            }
            if (trial) {
                const TrialPlayOutcome outcome = TrialPlayKeepingKo(p, eng.sideToMove);
                if (outcome.liberties <= 1)
                    break;
                count = eng.play.joinedCount + eng.play.touchedCount;
            }
            if (count < bestCount || (count == bestCount && tie < bestTie))
                break;
            if (NotYetEvaluated(p)) {
                Evaluate(p);
                continue;
            }
            if (eng.header.level >= 6 && (eng.pointFlags[p] & kRefreshBits)) {
                eng.answerMode = 1;
                CallSlot(92, p);
                eng.answerMode = 0;
                eng.pointFlags[p] &= static_cast<uint8_t>(~kValueBits);
                continue;
            }
            s.chosen = p;
            bestCount = count;
            bestTie = tie;
            break;
        }
    }
}

// Step 18: the flag map keeps only what the next call needs.
void Finish(Selection& s, int lookAgain) {
    for (int p = 0; p < kFramePoints; ++p) {
        uint8_t& flags = eng.pointFlags[p];
        if (flags == 0xFF)
            continue;
        flags = (flags & kFullBoardBit) ? static_cast<uint8_t>(flags & (kFullBoardBit | kCandidateBit)) : 0;
    }
    if (lookAgain != 0)
        eng.pointFlags[lookAgain] = kCandidateBit;
    eng.groupNumber = eng.savedGroups.groupNumber;
    eng.influence = eng.savedGroups.influence;
    eng.workingArea = eng.savedGroups.workingArea;
    if (s.chosen != 0) {
        eng.currentSide = eng.sideToMove;
        if (!LegalForSide(s.chosen))
            s.chosen = 0;
    }
    eng.generatorChosenPoint = static_cast<uint16_t>(s.chosen);
    G().bestValue = static_cast<int16_t>(s.best);
}

} // namespace

namespace {

int BalanceAgainst(uint8_t opponent) {
    const int gain = CallSlot(228).value;
    const uint8_t kept = eng.trial.otherSide;
    eng.trial.otherSide = opponent;
    const int value = CallSlot(101, gain).value;
    eng.trial.otherSide = kept;
    return value;
}

// The balance after the threat with each loose chain read the other way:
// the threat is worth the worst of them.
int WorstLooseChainBalance(int v, uint8_t side) {
    for (int chain = kChainCount - 1; chain >= 1; --chain) {
        const uint8_t status = eng.chains.status[chain];
        if (eng.chains.stones[chain] == 0 || (status & 0x88) != 0)
            continue;
        const uint8_t saved = eng.saved.chains.status[chain];
        const bool own = ChainColour(static_cast<uint8_t>(chain)) == side;
        if (!own && (saved & 0x80))
            eng.chains.status[chain] = 0x1F;
        else if (own && (saved & 0x08))
            eng.chains.status[chain] = kStatusOpen;
        else
            continue;
        CallSlot(99);
        v = std::min(v, BalanceAgainst(OtherColour(side)));
        eng.chains.status[chain] = status;
    }
    return v;
}

} // namespace

// The value of p as a ko threat for the side to move; 0 when it is none.
int KoThreatValue(int p) {
    const uint8_t side = eng.sideToMove;
    if (eng.influence[p] == (side == 1 ? 8 : -8))
        return 0;
    eng.trial.otherSide = OtherColour(side);
    eng.trial.point = static_cast<uint16_t>(p);
    eng.chainOfInterest = 0;
    eng.currentSide = side;
    if (CallSlot(40, p, side).refused) {
        CallSlot(96);
        return 0;
    }
    const uint8_t chain = eng.board[p] & 0x7F;
    eng.chainOfInterest = chain;
    int v = 0;
    // No list of chains already read as lost is kept here, so a threat stone left
    // in atari is taken as one of them: it threatens nothing.
    if (eng.chains.liberties[chain] > 1 || eng.playResultLiberties > 1) {
        CallSlot(225);
        if ((eng.chains.status[chain] & 0x08) == 0) {
            if (eng.play.joinedCount == 0 || (eng.saved.chains.status[chain] & 0x80) == 0)
                eng.chains.status[chain] = 0x81;
            v = WorstLooseChainBalance(BalanceAgainst(OtherColour(side)), side);
        }
    }
    CallSlot(96);
    return v;
}

EngineResult GenerateMove(EngineArgs) {
    eng.answerMode = 0;
    MarkCandidates();
    eng.leadLevelForSide = 0;
    CallSlot(61);
    G().rejectedPoint = 0;
    eng.generatorChosenPoint = 0;
    int bookValue = -1;
    if (TakeCertainBookMove(bookValue)) {
        G().bestValue = kCertainBookValue;
        return Accepted(eng.generatorChosenPoint);
    }
    TopList list1, list2;
    KeepTopLists(list1, list2);
    eng.movePairBytes = 0;
    eng.threatValueMap1 = ValueMap{};
    eng.threatValueMap2 = ValueMap{};
    ScanPatterns();
    EvaluateCandidates();
    KeepTopLists(list1, list2);
    const int typical = std::max(((list1.Largest() + list2.Largest()) & 0x1FF) / 8, (bookValue + 1) / 4);
    eng.typicalMoveValue = static_cast<uint8_t>(std::clamp(typical, 0, 30));
    ComputeLeadLevel();

    Selection s = ChooseByValue(bookValue);
    ConsiderKo(s);
    ConsiderAlternative(s);
    int lookAgain = 0;
    if (s.best > 0) {
        if (G().bestKind == kBookKind && s.chosen != 0) {
            MoveMap(eng.sideToMove)[s.chosen] = static_cast<uint8_t>(s.best / 5);
            MoveMap(OtherColour(eng.sideToMove))[s.chosen] = 0xFD;
        }
    } else {
        eng.typicalMoveValue = 0;
        if (!FirstFiller(s, lookAgain))
            SecondFiller(s);
    }
    Finish(s, lookAgain);
    return Accepted(eng.generatorChosenPoint, G().bestValue);
}

} // namespace engine
