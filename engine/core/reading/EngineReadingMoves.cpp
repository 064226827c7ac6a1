// Reading move generators: the short, ordered candidate lists of the chain reading
// search, from local rules around the chain under reading and its neighbours.
#include "reading/EngineReadingMoves.h"

#include "board/EnginePointSet.h"
#include "reading/EngineReadingSlots.h"
#include "tactics/EngineTrialCache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kUp = -kFrameWidth, kLeft = -1, kRight = 1, kDown = kFrameWidth;
// Around-liberty order (up, left, right, down) and the cross step of each.
constexpr int kAroundSteps[4] = {kUp, kLeft, kRight, kDown};
constexpr int kCrossStep[4] = {1, kFrameWidth, kFrameWidth, 1};
constexpr int kAttackRootOffset = 8;
constexpr uint8_t kStatusTrialMark = 4;

// Diagonal pattern groups: offsets from an added corner; a friendly chain must
// hold the first two points, the third must not be a firm attacker chain.
struct DiagonalPattern {
    int8_t first, second, third;
};
constexpr DiagonalPattern kPatternAboveB[2] = {{-20, -19, 2}, {-1, 19, 40}}; // groups 2, 3
constexpr DiagonalPattern kPatternBelowA[2] = {{20, 19, -2}, {1, -19, -40}}; // groups 6, 7

ChainReading& R() {
    return eng.reading;
}
ReadingMoveScratch& S() {
    return eng.readingMoves;
}

uint8_t Owner() {
    return ChainColour(R().chain);
}
uint8_t Attacker() {
    return OtherColour(Owner());
}
bool DefenceMode() {
    return R().side == Owner();
}
bool AtRoot() {
    return R().depth == 0;
}
bool JudgingRoot() {
    return R().depth == 0 && R().callerFlag == 0;
}
int NodeCap() {
    return (eng.header.level + 1) * 2;
}
int Node() {
    return R().node;
}
int Count() {
    return ChildCount(Node());
}
bool NodeFull() {
    return Count() >= NodeCap();
}
uint8_t ClassOf(int p) {
    return eng.pointClass[p];
}

bool IsStoneOf(uint8_t value, uint8_t colour) {
    return IsChainValue(value) && ChainColour(value) == colour;
}
bool IsOwnerStone(uint8_t value) {
    return IsStoneOf(value, Owner());
}
bool IsAttackerStone(uint8_t value) {
    return IsStoneOf(value, Attacker());
}
// A chain of the owner's colour other than `chain`.
bool IsFriend(uint8_t value, uint8_t chain) {
    return IsOwnerStone(value) && value != chain;
}

// ---- Node entries with their ordering scores -------------------------------

uint8_t ScoreFor(uint16_t point, uint8_t chain);

// The entries of the node being filled, by point: a point is in the node only
// while its record carries the current filling, so the many insertions of a
// point not yet there need no search of the node. An entry's score is taken only
// once an insertion compares with it, which most nodes never do. The generators
// give the board and chain tables back after each trial, so a score taken late
// is the one taken at once, for the reading chain the entry came in under.
struct PointEntry {
    uint32_t filling = 0;
    uint8_t chain = 0; // the reading chain its score is for
    bool scored = false;
    uint8_t score = 0;
};
constexpr int kPassEntry = kFramePoints;
PointEntry pointEntries[kFramePoints + 1];
uint32_t filling = 0;

// The record of a point, or null for one no generator puts in.
PointEntry* EntryOf(uint16_t point) {
    if (point == kPassMove)
        return &pointEntries[kPassEntry];
    return point < kFramePoints ? &pointEntries[point] : nullptr;
}

void Record(uint16_t point, bool scored, uint8_t score) {
    if (PointEntry* entry = EntryOf(point))
        *entry = {filling, R().chain, scored, score};
}

void NewFilling() {
    if (++filling == 0) {
        for (PointEntry& entry : pointEntries)
            entry.filling = 0;
        filling = 1;
    }
}

// The entry's index, or -1 when the point is not in the node.
int FindEntry(uint16_t point) {
    const PointEntry* entry = EntryOf(point);
    if (entry != nullptr && entry->filling != filling)
        return -1;
    return FindChild(Node(), point);
}

uint8_t ScoreOf(uint16_t point) {
    return ScoreFor(point, R().chain);
}

uint8_t ScoreAt(int index) {
    const uint16_t point = ChildPoint(Node(), index);
    PointEntry* entry = EntryOf(point);
    if (entry == nullptr)
        return ScoreOf(point);
    if (!entry->scored) {
        entry->score = ScoreFor(point, entry->chain);
        entry->scored = true;
    }
    return entry->score;
}

// A generator starts filling the node with the entries it already has.
void SyncScores() {
    NewFilling();
    for (int i = 0; i < Count(); ++i)
        Record(ChildPoint(Node(), i), false, 0);
}

bool PlaceEntry(int index, uint16_t point, bool scored, uint8_t score) {
    if (!InsertChild(Node(), index, point))
        return false;
    Record(point, scored, score);
    return true;
}

// An entry whose place is known, scored when first compared with.
bool PutAt(int index, uint16_t point) {
    return PlaceEntry(index, point, false, 0);
}

bool PutScoredAt(int index, uint16_t point, uint8_t score) {
    return PlaceEntry(index, point, true, score);
}

void MoveEntry(int from, int to) {
    MoveChild(Node(), from, to);
}

void TakeOut(int index) {
    if (PointEntry* entry = EntryOf(ChildPoint(Node(), index)))
        entry->filling = 0;
    RemoveChild(Node(), index);
}

// An insertion scores a point only once it is to be put in: one already in the
// node keeps its place.
void InsertAppended(uint16_t point) {
    if (FindEntry(point) < 0)
        PutAt(Count(), point);
}

void InsertFirst(uint16_t point) {
    uint8_t& forced = R().prioritySlots;
    const int found = FindEntry(point);
    if (found >= 0) {
        MoveEntry(found, 0);
        if (found >= forced && forced > 0)
            ++forced;
        return;
    }
    if (PutAt(0, point) && forced > 0)
        ++forced;
}

void InsertPriority(uint16_t point) {
    uint8_t& forced = R().prioritySlots;
    const int found = FindEntry(point);
    if (found >= 0 && found < forced)
        return;
    if (found >= 0)
        TakeOut(found);
    const uint8_t score = ScoreOf(point);
    int at = 0;
    while (at < forced && at < Count() && ScoreAt(at) >= score)
        ++at;
    if (PutScoredAt(at, point, score))
        ++forced;
}

// Whether a scored insertion would take the point; inline, as the shape rules
// ask it before every trial they would make.
[[gnu::always_inline]] inline bool ScoredFits(uint16_t point) {
    return FindEntry(point) < 0 && !NodeFull();
}

void InsertScored(uint16_t point) {
    if (!ScoredFits(point))
        return;
    const uint8_t score = ScoreOf(point);
    int at = 0;
    while (at < Count() && ScoreAt(at) >= score)
        ++at;
    PutScoredAt(at, point, score);
}

Insertion Resolve(Insertion how) {
    const bool rootDefence = DefenceMode() && AtRoot();
    if (how == Insertion::Late)
        return rootDefence ? Insertion::Priority : Insertion::Append;
    if (how == Insertion::Early)
        return rootDefence ? Insertion::Priority : Insertion::First;
    return how;
}

// ---- Small board helpers ---------------------------------------------------

// From the chain's highest stone down; fn leaves the board as it is.
template <typename Fn> void ForEachChainTouching(uint8_t chain, Fn fn) {
    uint8_t seen[kChainCount] = {};
    PointsHolding(eng.board, chain).ForEachDown([&](int p) {
        for (int offset : kNeighbourOffset) {
            const uint8_t value = eng.board[p + offset];
            if (!IsChainValue(value) || value == chain || seen[value])
                continue;
            seen[value] = 1;
            fn(value);
        }
    });
}

// Owner chains in atari touching `chain`, each with its liberty.
template <typename Fn> void ForEachOpposingAtari(uint8_t chain, Fn fn) {
    const uint8_t colour = ChainColour(chain);
    ForEachChainTouching(chain, [&](uint8_t other) {
        if (ChainColour(other) != colour && LibertiesOf(other) == 1) {
            const uint16_t liberty = FirstLiberty(other);
            if (liberty != 0)
                fn(other, liberty);
        }
    });
}

bool TouchesWeakAttacker(uint8_t chain, int maxLiberties) {
    bool found = false;
    ForEachChainTouching(chain, [&](uint8_t other) {
        if (ChainColour(other) != ChainColour(chain) && LibertiesOf(other) <= maxLiberties)
            found = true;
    });
    return found;
}

// The attacker's stone at `point` would have at most one liberty (slot 131).
bool AttackerStoneWeak(int point) {
    const EngineResult test = CallSlot(131, point, Attacker());
    return test.refused || test.value <= 1;
}

// Whether the attacker's stone at `liberty` would have at most one liberty
// once the owner holds `held`; the position is put back afterwards, also when
// the play finds no chain number left. The trial on the passing position keeps
// nothing, so the node's own outcome at `liberty` stays kept.
bool AttackerWeakAfterOwnerAt(int held, int liberty) {
    ReadingSnapshot before;
    TakeReadingSnapshot(before);
    const KeptTrialPosition trialPosition = CurrentTrialPosition();
    const uint8_t lastPlay = eng.lastPlayResult;
    const uint8_t origin = eng.playOriginFlag;
    eng.playOriginFlag = 0;
    bool weak = false;
    try {
        const KeptTrialPause passing;
        const bool played = !CallSlot(41, held, Owner()).refused;
        weak = played && AttackerStoneWeak(liberty);
    } catch (const EngineAbandoned&) {
        // No chain number left for the stone on a crowded board: not weak.
    }
    RestoreReadingSnapshot(before);
    ReturnToTrialPosition(trialPosition);
    eng.playOriginFlag = origin;
    eng.lastPlayResult = lastPlay;
    return weak;
}

// ---- Fill test -------------------------------------------------------------

enum class Fill { Skip, Weak, Pass };

Fill FillTest(int point) {
    const int influence = std::abs(static_cast<int>(eng.savedGroups.influence[point]));
    if (influence > 3 && (std::popcount(static_cast<unsigned>(influence)) & 1) != 0)
        return Fill::Skip;
    const TrialOutcome trial = TrialPlace(point, R().side);
    if (!trial.legal || trial.liberties == 0)
        return Fill::Skip;
    if (trial.liberties >= 2 || trial.capturedChains > 0)
        return Fill::Pass;
    if (trial.liberties != 1)
        return Fill::Weak;
    int empty = 0;
    for (int offset : kNeighbourOffset)
        if (eng.board[point + offset] == 0) {
            empty = point + offset;
            break;
        }
    if (empty == 0)
        return Fill::Weak;
    for (int i = 0; i < trial.touchedCount; ++i)
        if (!Touches(empty, trial.touched[i].chain) || trial.touched[i].liberties > 2)
            return Fill::Weak;
    return Fill::Pass;
}

// A fill that passed goes first below the root and among the forced ones at it.
void InsertFillResult(uint16_t point, Fill fill) {
    if (fill == Fill::Weak)
        InsertCandidate(point, Insertion::Append);
    else if (fill == Fill::Pass)
        InsertCandidate(point, AtRoot() ? Insertion::Priority : Insertion::First);
}

// Safe at the start: saved status 0xF1 or more with stones and liberties as
// the engine snapshot has them.
bool SafeAndUnchanged(uint8_t chain) {
    const ChainTables& saved = eng.saved.chains;
    return saved.status[chain] >= kStatusOpen && saved.stones[chain] == eng.chains.stones[chain] &&
           saved.liberties[chain] == eng.chains.liberties[chain];
}

// ---- Weak-neighbour and neighbour atari generators ---------------------------

// The chain's liberties from the highest down; trials leave the board as it is.
void ScanLiberties(uint8_t chain) {
    const int liberties = LibertiesOf(chain);
    EmptyPointsTouching(eng.board, chain).ForEachDown([&](int p) {
        if (DefenceMode()) {
            InsertFillResult(static_cast<uint16_t>(p), FillTest(p));
            return;
        }
        const TrialOutcome trial = TrialPlace(p, R().side);
        if (trial.legal && trial.liberties + (trial.joinedCount >= 2 ? 1 : 0) > liberties)
            InsertCandidate(static_cast<uint16_t>(p), Insertion::Append);
    });
}

// Whether the chain numbered `chain` now is one the reading snapshot holds under
// that number too: below the root a line may have taken a chain and given its
// number to another.
bool ChainOfTheSnapshot(uint8_t chain) {
    if (AtRoot())
        return true;
    PointSet stones = PointsHolding(eng.board, chain);
    stones &= PointsHolding(R().snapshot.board, chain);
    return !stones.Empty();
}

// A live status mark lasts for the rest of the search: every replay that undoes a
// line starts from the reading snapshot, so the mark goes there as well, for a
// chain the snapshot holds. The judging pass's restore of the engine snapshot
// after the chain ends it.
void WriteLiveStatus(uint8_t chain, uint8_t clearMask, uint8_t value) {
    if (chain != 0 && chain < kChainCount) {
        uint8_t& live = eng.chains.status[chain];
        live = static_cast<uint8_t>((live & ~clearMask) | value);
        if (ChainOfTheSnapshot(chain)) {
            uint8_t& snapshot = R().snapshot.chains.status[chain];
            snapshot = static_cast<uint8_t>((snapshot & ~clearMask) | value);
            ReadingSnapshotWritten();
        }
    }
    TrialInputsChanged();
}

void MarkStatus(uint8_t chain, uint8_t value) {
    WriteLiveStatus(chain, 0xFF, value);
}

bool NamesChain(const ReadingRecord& entry, uint8_t chain) {
    if ((entry.chain & 0x80) == 0)
        return entry.chain == chain && entry.second < 0x30;
    return (entry.chain & 0x7F) == chain || (entry.second & 0x7F) == chain;
}

void UseTacticalEntries(uint8_t chain) {
    const int end = std::min<int>(eng.readingRecordEnd, kReadingRecordCapacity);
    for (int i = 0; i < end; ++i) {
        const ReadingRecord& entry = eng.readingRecords[i];
        if (!NamesChain(entry, chain) || !IsBoardPoint(entry.point) ||
            eng.board[entry.point] != 0 || entry.point == eng.header.koPoint)
            continue;
        InsertCandidate(entry.point, Insertion::Early);
        if (!DefenceMode())
            continue;
        if ((entry.chain & 0x80) == 0) {
            MarkStatus(chain, kStatusTrialMark);
        } else {
            MarkStatus(entry.chain & 0x7F, 0);
            MarkStatus(entry.second & 0x7F, 0);
        }
    }
}

// True when the chain's record gave a candidate; false sends it to the scan.
bool UseChainRecord(uint8_t chain) {
    const uint16_t record = DefenceMode() ? R().attackRecord[chain] : R().defenceRecord[chain];
    if (record == 0)
        return true;
    const uint16_t point = WordAt(R().records, record + 2);
    if (!IsBoardPoint(point) || eng.board[point] != 0)
        return false;
    InsertCandidate(point, Insertion::Early);
    if (DefenceMode()) {
        const uint8_t related = ByteAt(R().records, record + 1);
        if (related == 0) {
            MarkStatus(chain, kStatusTrialMark);
        } else {
            MarkStatus(chain, 0);
            MarkStatus(related, 0);
        }
    }
    return true;
}

bool UseStoredAttack(uint8_t chain) {
    const uint16_t copy = R().attackTree[chain];
    if (!DefenceMode() || !AtRoot() || copy == 0)
        return false;
    const int root = StoredTreeRoot(copy);
    const uint8_t result = ByteAt(R().store, root + kNodeResult);
    if ((result & 0x80) != 0 || ByteAt(R().store, root + kNodeCount) == 0)
        return false;
    const uint16_t move = WordAt(R().store, root + kNodeHeaderBytes);
    if (!IsBoardPoint(move) || eng.board[move] != 0)
        return false;
    InsertCandidate(move, Insertion::Early);
    return true;
}

void GenerateWeakNeighbourMoves(const uint8_t* list, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t chain = list[i];
        if (chain == 0 || chain >= kFirstVirtualChain || LibertiesOf(chain) < 2)
            continue;
        if ((eng.chains.status[chain] & 0x0F) >= 4) {
            if (!UseStoredAttack(chain))
                ScanLiberties(chain);
            continue;
        }
        if (!AtRoot())
            continue;
        if (R().callerFlag != 0)
            UseTacticalEntries(chain);
        if (!UseChainRecord(chain))
            ScanLiberties(chain);
    }
}

// Another listed chain touching the point, 0 for none.
uint8_t OtherListedAt(int point, const uint8_t* list, int count, uint8_t except) {
    if (point < 0 || point >= kFramePoints)
        return 0;
    // The point's neighbours read once for the whole list.
    const uint8_t left = eng.board[point - 1], up = eng.board[point - kFrameWidth];
    const uint8_t right = eng.board[point + 1], down = eng.board[point + kFrameWidth];
    for (int i = 0; i < count; ++i) {
        const uint8_t chain = list[i];
        if (chain != except && (chain == left || chain == up || chain == right || chain == down))
            return chain;
    }
    return 0;
}

void ClearAttackNibble(uint8_t chain) {
    WriteLiveStatus(chain, 0xF0, 0);
}

void AtariMovesForChain(uint8_t chain, const uint8_t* list, int count) {
    const bool defence = DefenceMode();
    uint16_t liberties[4] = {};
    if (ListChainLiberties(chain, liberties) != 2)
        return;
    const uint16_t lower = liberties[0], higher = liberties[1];
    const bool safe = SafeAndUnchanged(chain);
    const uint16_t order[2] = {higher, lower};
    Fill fills[2] = {};
    bool shared = false;
    for (int k = 0; k < 2; ++k) {
        const uint8_t other = OtherListedAt(order[k], list, count, chain);
        // For a safe chain a fill decides something only on a shared liberty.
        if (safe && other == 0)
            continue;
        fills[k] = FillTest(order[k]);
        if (fills[k] != Fill::Pass || other == 0)
            continue;
        const bool otherTwo = LibertiesOf(other) == 2;
        bool early = false;
        if (defence) {
            early = otherTwo || !safe;
            ClearAttackNibble(chain);
            ClearAttackNibble(other);
        } else {
            early = otherTwo && LibertiesOf(R().chain) > 2;
        }
        InsertCandidate(order[k], early ? Insertion::Early : Insertion::Late);
        shared = true;
    }
    const bool higherPassed = fills[0] == Fill::Pass, lowerPassed = fills[1] == Fill::Pass;
    if (shared || (!higherPassed && !lowerPassed) || safe) {
        if (JudgingRoot() && defence)
            InsertCandidate(lower, Insertion::Append);
        return;
    }
    if (higherPassed && lowerPassed) {
        uint16_t a = higher, b = lower;
        const bool swap = defence ? ClassOf(b) < ClassOf(a) : ClassOf(b) > ClassOf(a);
        if (swap)
            std::swap(a, b);
        // Both fills passed on this very position.
        for (uint16_t point : {a, b}) {
            if (defence)
                InsertFillResult(point, Fill::Pass);
            else
                InsertCandidate(point, Insertion::Append);
        }
        return;
    }
    const uint16_t passed = higherPassed ? higher : lower;
    const uint16_t failed = higherPassed ? lower : higher;
    if (!defence) {
        InsertCandidate(passed, Insertion::Late);
        return;
    }
    bool early = fills[higherPassed ? 1 : 0] == Fill::Weak || StonesOf(chain) > 1;
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[failed + offset];
        early = early || value == 0 || IsOwnerStone(value);
    }
    InsertCandidate(passed, early ? Insertion::Early : Insertion::Late);
}

void GenerateNeighbourAtariMoves(const uint8_t* list, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t chain = list[i];
        if (chain == 0 || chain >= kFirstVirtualChain || LibertiesOf(chain) != 2 ||
            (eng.chains.status[chain] & 0x0F) >= 4 ||
            (JudgingRoot() && R().attackRecord[chain] != 0))
            continue;
        AtariMovesForChain(chain, list, count);
    }
    GenerateWeakNeighbourMoves(list, count);
}

// ---- Captures --------------------------------------------------------------

// A single stone whose capture others could take back at once.
bool CaptureLooksLikeKo(uint8_t chain, uint16_t liberty) {
    if (StonesOf(chain) != 1)
        return false;
    if (liberty == eng.header.koPoint)
        return true;
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[liberty + offset];
        const bool fits = value == chain || value == kBorder ||
                          (IsStoneOf(value, ChainColour(chain)) && LibertiesOf(value) >= 2);
        if (!fits)
            return false;
    }
    return true;
}

// Captures come from the listed chains in atari only, though a defence node lists
// chains of up to three liberties: a first liberty of a chain with two or three
// is no capture, the atari and weak-neighbour steps already deal with those
// chains' liberties, and the one-liberty defence asks for captures of chains in
// atari by the same rule.
void GenerateCaptures(const uint8_t* list, int count) {
    for (int i = count - 1; i >= 0; --i) {
        const uint8_t chain = list[i];
        if (chain == 0 || LibertiesOf(chain) != 1)
            continue;
        const uint16_t liberty = FirstLiberty(chain);
        if (liberty == 0)
            continue;
        if (CaptureLooksLikeKo(chain, liberty))
            InsertCandidate(liberty, Insertion::Append);
        else if (LibertiesOf(R().chain) == 1 || !AtRoot())
            InsertCandidate(liberty, Insertion::First);
        else
            InsertCandidate(liberty, Insertion::Priority);
    }
}

// ---- Attack fills ------------------------------------------------------------

bool SimpleFills() {
    return R().escapeLimit == 3 && LibertiesOf(R().chain) >= 3;
}

void AddLibertyFill(uint16_t point) {
    if (point == eng.header.koPoint) {
        InsertCandidate(kPassMove, Insertion::Append);
        InsertCandidate(point, Insertion::Append);
        return;
    }
    const uint8_t attacker = Attacker();
    const TrialOutcome trial = TrialPlace(point, attacker);
    if (trial.legal && trial.liberties > 1) {
        InsertCandidate(point, Insertion::First);
        return;
    }
    const uint16_t approach = FindSafeApproachAfter(trial, attacker);
    if (approach != 0)
        InsertCandidate(approach, Insertion::Append);
    if (!trial.legal || trial.liberties == 0)
        return;
    const auto followUp = static_cast<uint16_t>(CallSlot(103, point, attacker).value & 0x7FFF);
    if (followUp != 0)
        InsertCandidate(followUp, Insertion::Append);
    InsertCandidate(point, Insertion::Append);
}

void FillLiberty(uint16_t point) {
    if (SimpleFills())
        InsertCandidate(point, Insertion::First);
    else
        AddLibertyFill(point);
}

// `better` is the better extension; the edge rule fills an edge point first.
void FillPair(uint16_t better, uint16_t other, bool edgeRule = true) {
    if (edgeRule && ClassOf(other) >= 2 && ClassOf(better) <= 1) {
        FillLiberty(better);
        FillLiberty(other);
        return;
    }
    FillLiberty(other);
    FillLiberty(better);
}

// The empty corner of two diagonal liberties, 0 when the shape does not apply.
uint16_t DiagonalCorner(uint16_t a, uint16_t b) {
    const int difference = std::abs(a - b);
    if (difference != kFrameWidth - 1 && difference != kFrameWidth + 1)
        return 0;
    const int upper = std::min(a, b), lower = std::max(a, b);
    int corner = lower - kFrameWidth;
    if (eng.board[corner] != 0)
        corner = upper + kFrameWidth;
    if (eng.board[corner] != 0 || ClassOf(corner) <= 1)
        return 0;
    return static_cast<uint16_t>(corner);
}

void FillTwoLiberties() {
    const uint16_t best = R().extensions[0], second = R().extensions[1];
    const auto bestLiberties = static_cast<int8_t>(R().extensionLiberties[0]);
    const auto secondLiberties = static_cast<int8_t>(R().extensionLiberties[1]);
    const bool tryShape =
        secondLiberties >= 3 && (AtRoot() || (bestLiberties == 3 && secondLiberties == 3));
    const uint16_t corner = tryShape ? DiagonalCorner(best, second) : 0;
    if (corner == 0) {
        FillPair(best, second);
        return;
    }
    if (bestLiberties > 3) {
        FillPair(best, second);
        InsertCandidate(corner, Insertion::Append);
    } else if (ClassOf(best) == 2 || ClassOf(second) == 2) {
        FillPair(best, second, false);
        InsertCandidate(corner, Insertion::Append);
    } else {
        FillPair(best, second);
        InsertCandidate(corner,
                        TouchesWeakAttacker(R().chain, 2) ? Insertion::Append : Insertion::First);
    }
}

void FillThreeLiberties() {
    const uint16_t* ranked = R().extensions;
    auto onEdge = [](uint16_t p) { return ClassOf(p) <= 1; };
    int taken = 2;
    if (!onEdge(ranked[2])) {
        if (onEdge(ranked[1]))
            taken = 1;
        else if (onEdge(ranked[0]))
            taken = 0;
    }
    FillLiberty(ranked[taken]);
    // The other two as a pair: the worse extension first, the edge rule as for two.
    const int better = taken == 0 ? 1 : 0, worse = taken == 2 ? 1 : 2;
    FillPair(ranked[better], ranked[worse]);
}

void GenerateAttackFills() {
    const int count = R().extensionCount;
    if (count == 2)
        FillTwoLiberties();
    else if (count >= 3)
        FillThreeLiberties();
    else if (count == 1)
        FillLiberty(R().extensions[0]);
}

// The parities of the table chain numbers holding a single liberty (bit 0 for
// even numbers, bit 1 for odd ones), sixteen entries at a time: a walk for the
// chains in atari beside a chain needs one of the other colour to find any.
int AtariParities() {
    const uint8_t* liberties = eng.chains.liberties;
    static_assert(kChainCount == 128 && kFirstVirtualChain > 112);
#if defined(__SSE2__)
    const __m128i count = _mm_set1_epi8(0x7F), one = _mm_set1_epi8(1);
    const auto single = [&](int i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(liberties + i));
        return _mm_cmpeq_epi8(_mm_and_si128(v, count), one);
    };
    // Entry 0 counts removals; the last vector ends at the virtual numbers.
    const __m128i notFirst = _mm_set_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, 0);
    const __m128i belowVirtual = _mm_set_epi8(0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1,
                                              -1, -1);
    __m128i any = _mm_and_si128(single(0), notFirst);
    for (int i = 16; i < 112; i += 16)
        any = _mm_or_si128(any, single(i));
    any = _mm_or_si128(any, _mm_and_si128(single(112), belowVirtual));
    const int found = _mm_movemask_epi8(any);
    return ((found & 0x5555) != 0 ? 1 : 0) | ((found & 0xAAAA) != 0 ? 2 : 0);
#else
    int parities = 0;
    for (int c = 1; c < kFirstVirtualChain; ++c)
        if ((liberties[c] & 0x7F) == 1)
            parities |= 1 << (c & 1);
    return parities;
#endif
}

// Out of line, with its scan of the frame within it: most nodes skip it.
[[gnu::noinline]] void InsertOpposingAtariFirst(uint8_t chain) {
    ForEachOpposingAtari(chain,
                         [](uint8_t, uint16_t point) { InsertCandidate(point, Insertion::First); });
}

void GenerateAttackCandidates() {
    const KeptTrialSpan keptTrials;
    if (R().extensionCount == 0)
        return;
    SyncScores();
    GenerateAttackFills();
    const auto best = static_cast<int8_t>(R().extensionLiberties[0]);
    const int limit = R().escapeLimit;
    if (best > limit)
        return;
    uint8_t list[kChainCount];
    const int count = ListWeakNeighbours(R().chain, best == limit || best < 0 ? 1 : 3, list);
    if (best < limit)
        GenerateNeighbourAtariMoves(list, count);
    // Only status marks change the tables from here on.
    const int atari = count > 0 ? AtariParities() : 0;
    for (int i = count - 1; i >= 0; --i) {
        const uint8_t chain = list[i];
        const uint16_t liberty = FirstLiberty(chain);
        if (liberty == 0)
            continue;
        const TrialOutcome trial = TrialPlace(liberty, Attacker(), true);
        if (trial.legal && trial.liberties > 1)
            InsertCandidate(liberty, (eng.chains.status[chain] & 0x08) != 0 ? Insertion::Append
                                                                            : Insertion::First);
        if ((atari & ((chain & 1) != 0 ? 1 : 2)) != 0)
            InsertOpposingAtariFirst(chain);
    }
}

// ---- Defence shapes ------------------------------------------------------------

void GenerateDefenceShapes(uint8_t chain);

void AddShape(int point) {
    if (IsBoardPoint(point) && eng.board[point] == 0)
        InsertCandidate(static_cast<uint16_t>(point), Insertion::Scored);
}

void DefendFriendlyChain(uint8_t chain) {
    ReadingMoveScratch& s = S();
    if (!IsOwnerStone(chain) || chain >= kFirstVirtualChain || s.visitDepth == 0)
        return;
    int entry = -1;
    for (int i = 0; i < s.visitCount; ++i)
        if (s.visitChains[i] == chain)
            entry = i;
    if (entry >= 0 && s.visitDepths[entry] >= s.visitDepth)
        return;
    const bool fresh = entry < 0;
    if (fresh && s.visitCount < kVisitListCapacity) {
        entry = s.visitCount++;
        s.visitChains[entry] = chain;
    }
    if (entry >= 0)
        s.visitDepths[entry] = s.visitDepth;
    if (fresh)
        ForEachOpposingAtari(chain, [](uint8_t, uint16_t liberty) { AddShape(liberty); });
    const int liberties = LibertiesOf(chain);
    if (liberties == 2 || liberties == 3) {
        const uint8_t reading = R().chain;
        R().chain = chain;
        --s.visitDepth;
        GenerateDefenceShapes(chain);
        ++s.visitDepth;
        R().chain = reading;
        return;
    }
    if (entry >= 0)
        s.visitDepths[entry] = s.visitDepthStart;
    // Its first liberties from the lowest up, at most five.
    const int wanted = std::min(5, liberties);
    if (wanted <= 0)
        return;
    int added = 0;
    EmptyPointsTouching(eng.board, chain).ForEachUp([&](int p) {
        AddShape(p);
        return ++added < wanted;
    });
}

bool HasFriendBeside(int point, uint8_t chain) {
    for (int offset : kNeighbourOffset)
        if (IsFriend(eng.board[point + offset], chain))
            return true;
    return false;
}

void DefendIfFriend(uint8_t value, uint8_t chain) {
    if (IsFriend(value, chain))
        DefendFriendlyChain(value);
}

void CheckDiagonalPattern(int corner, const DiagonalPattern& pattern, uint8_t chain) {
    const uint8_t holder = eng.board[corner + pattern.first];
    if (!IsFriend(holder, chain) || eng.board[corner + pattern.second] != holder)
        return;
    const uint8_t third = eng.board[corner + pattern.third];
    const bool open = third == 0 || third == kBorder || IsOwnerStone(third) ||
                      (IsAttackerStone(third) && LibertiesOf(third) <= 2);
    if (open)
        DefendFriendlyChain(holder);
}

void AroundLiberty(uint8_t chain, int liberty);

// A stone on a corner: a friend is defended; a firm attacker ends the rule.
bool StoneCornerEndsRule(int corner, uint8_t chain) {
    const uint8_t value = eng.board[corner];
    if (IsFriend(value, chain)) {
        DefendFriendlyChain(value);
        return false;
    }
    return IsAttackerStone(value) && LibertiesOf(value) > 3;
}

void DiagonalPair(uint8_t chain, int a, int b) {
    AddShape(a);
    AddShape(b);
    const int above = b - kFrameWidth;
    bool ends = false;
    if (eng.board[above] == 0) {
        AddShape(above);
        for (const DiagonalPattern& pattern : kPatternAboveB)
            CheckDiagonalPattern(above, pattern, chain);
    } else if (eng.board[above] == chain) {
        const int below = a + kFrameWidth;
        if (eng.board[below] == 0) {
            AddShape(below);
            for (const DiagonalPattern& pattern : kPatternBelowA)
                CheckDiagonalPattern(below, pattern, chain);
        } else if (eng.board[below] != chain) {
            ends = StoneCornerEndsRule(below, chain);
        }
    } else {
        ends = StoneCornerEndsRule(above, chain);
    }
    if (ends)
        return;
    AroundLiberty(chain, a);
    AroundLiberty(chain, b);
}

void LinePairSide(uint8_t chain, int point, int other, int open) {
    const int step = point - other;
    const int far = point + step, side = point + open, across = other + open;
    const uint8_t f = eng.board[far], s = eng.board[side], q = eng.board[across];
    if (f == chain) {
        if (s == 0) {
            AddShape(side);
        } else if (IsFriend(s, chain)) {
            AddShape(point);
            DefendFriendlyChain(s);
        }
        return;
    }
    AddShape(point);
    if (f == 0)
        AddShape(far);
    if (s == 0) {
        AddShape(side);
        return;
    }
    if (IsAttackerStone(s))
        return;
    if (IsFriend(f, chain))
        DefendFriendlyChain(f);
    if ((IsFriend(f, chain) || f == kBorder) && s != f)
        DefendIfFriend(s, chain);
    if ((f == 0 || IsAttackerStone(f)) && IsFriend(s, chain)) {
        const bool defend =
            q == s || (q == 0 && f == 0) || (q == 0 && IsAttackerStone(f) && LibertiesOf(f) <= 2);
        if (defend)
            DefendFriendlyChain(s);
    }
}

void LinePair(uint8_t chain, int a, int b) {
    const bool horizontal = b - a == 1;
    const int open = horizontal ? (eng.board[a + kDown] == chain ? kUp : kDown)
                                : (eng.board[a + kRight] == chain ? kLeft : kRight);
    LinePairSide(chain, a, b, open);
    LinePairSide(chain, b, a, open);
}

bool PairRule(uint8_t chain, int a, int b) {
    const int difference = b - a;
    if (difference == kFrameWidth - 1 || difference == kFrameWidth + 1) {
        DiagonalPair(chain, a, b);
        return true;
    }
    if (difference == 1 || difference == kFrameWidth) {
        LinePair(chain, a, b);
        return true;
    }
    return false;
}

void OpenNeighbour(uint8_t chain, int liberty, int open) {
    const uint8_t value = eng.board[open];
    if (value == 0) {
        AddShape(open);
    } else if (IsFriend(value, chain)) {
        AddShape(liberty);
        DefendFriendlyChain(value);
    }
}

void SingleRule(uint8_t chain, int liberty) {
    const bool w = eng.board[liberty + kLeft] == chain, e = eng.board[liberty + kRight] == chain;
    const bool n = eng.board[liberty + kUp] == chain, s = eng.board[liberty + kDown] == chain;
    const int horizontal = w + e, vertical = n + s;
    if (horizontal == 2 && vertical == 2)
        return;
    if (horizontal == 2 && vertical == 1) {
        OpenNeighbour(chain, liberty, liberty + (n ? kDown : kUp));
        return;
    }
    if (horizontal == 1 && vertical == 2) {
        OpenNeighbour(chain, liberty, liberty + (w ? kRight : kLeft));
        return;
    }
    if (horizontal == 1 && vertical == 1) {
        const int openH = liberty + (w ? kRight : kLeft);
        const int openV = liberty + (n ? kDown : kUp);
        const uint8_t h = eng.board[openH], v = eng.board[openV];
        const int beyond = openH + openV - liberty;
        // The board tests first; the stone test only for a point the node would take.
        const bool add = IsOwnerStone(h) || (IsAttackerStone(h) && IsOwnerStone(v)) ||
                         (h == 0 && v == 0 && IsOwnerStone(eng.board[beyond])) ||
                         (ScoredFits(static_cast<uint16_t>(liberty)) && AttackerStoneWeak(liberty));
        if (add)
            AddShape(liberty);
        AroundLiberty(chain, liberty);
        return;
    }
    AddShape(liberty);
    AroundLiberty(chain, liberty);
}

bool FirmAttacker(uint8_t value) {
    return IsAttackerStone(value) && LibertiesOf(value) >= 2;
}

// The first neighbour of the liberty (up, left, right, down) past the skipped ones.
uint8_t FirstOtherNeighbour(uint8_t chain, int liberty, int skip) {
    for (int step : kAroundSteps) {
        const int q = liberty + step;
        if (q == skip || ClassOf(q) <= 1 || eng.board[q] == chain || eng.board[q] == kBorder)
            continue;
        return eng.board[q];
    }
    return 0;
}

bool AroundPointAdds(uint8_t chain, int liberty, int d) {
    const int step = kAroundSteps[d], cross = kCrossStep[d];
    const int point = liberty + step;
    const bool plusC = eng.board[liberty + cross] == chain;
    const bool minusC = eng.board[liberty - cross] == chain;
    for (int sign : {1, -1}) {
        const uint8_t beside = eng.board[point + sign * cross];
        if (eng.board[liberty + sign * cross] == chain && IsChainValue(beside) &&
            LibertiesOf(beside) <= 2)
            return true;
    }
    if (!plusC && !minusC && ClassOf(liberty) <= 1) {
        const int sign = eng.board[liberty + cross] == kBorder ? -1 : 1;
        const uint8_t beside = eng.board[point + sign * cross];
        if (IsAttackerStone(beside) && LibertiesOf(beside) <= 3)
            return true;
    }
    if ((plusC || minusC) && LibertiesOf(chain) >= 3 && ClassOf(liberty) == 2 &&
        ClassOf(point) >= 2 && ClassOf(point) != kBorder) {
        return !FirmAttacker(eng.board[point + step]) &&
               !FirmAttacker(FirstOtherNeighbour(chain, liberty, point));
    }
    return false;
}

void AroundLiberty(uint8_t chain, int liberty) {
    const uint8_t owner = Owner();
    for (int d = 0; d < 4; ++d) {
        const int point = liberty + kAroundSteps[d];
        // Its tests play stones: none for a point the node would not take.
        if (eng.board[point] != 0 || !ScoredFits(static_cast<uint16_t>(point)))
            continue;
        const TrialOutcome trial = TrialPlace(point, owner);
        if (!trial.legal || trial.liberties <= 1)
            continue;
        // The board test first: the other plays a stone and takes it back.
        if (AroundPointAdds(chain, liberty, d) || AttackerWeakAfterOwnerAt(point, liberty))
            AddShape(point);
    }
    // The stone test decides only for friends beside the liberty.
    if (HasFriendBeside(liberty, chain) && AttackerStoneWeak(liberty))
        for (int offset : kNeighbourOffset)
            DefendIfFriend(eng.board[liberty + offset], chain);
}

void GenerateDefenceShapes(uint8_t chain) {
    uint16_t liberties[4] = {};
    const int count = ListChainLiberties(chain, liberties);
    if (count < 2)
        return;
    if (count == 2) {
        if (!PairRule(chain, liberties[0], liberties[1])) {
            SingleRule(chain, liberties[0]);
            SingleRule(chain, liberties[1]);
        }
        return;
    }
    bool covered[3] = {};
    const bool first = PairRule(chain, liberties[0], liberties[1]);
    const bool second = PairRule(chain, liberties[0], liberties[2]);
    covered[0] = first || second;
    covered[1] = first;
    covered[2] = second;
    if (!(first && second) && PairRule(chain, liberties[1], liberties[2]))
        covered[1] = covered[2] = true;
    for (int i = 0; i < 3; ++i)
        if (!covered[i])
            SingleRule(chain, liberties[i]);
}

// ---- Defence candidates --------------------------------------------------------

void StartNode() {
    R().prioritySlots = 0;
    SyncScores();
}

void GenerateDefenceCandidates() {
    const KeptTrialSpan keptTrials;
    StartNode();
    const uint8_t chain = R().chain;
    if (JudgingRoot()) {
        const auto& attack = R().savedAttackTree;
        const int root = kAttackRootOffset;
        if (ByteAt(attack, root + kNodeCount) > 0) {
            const uint16_t best = WordAt(attack, root + kNodeHeaderBytes);
            if (IsBoardPoint(best) && eng.board[best] == 0)
                InsertCandidate(best, Insertion::Scored);
        }
    }
    if (NodeFull())
        return;
    ReadingMoveScratch& s = S();
    s.visitCount = 0;
    s.visitDepthStart = AtRoot() ? 2 : 1;
    s.visitDepth = s.visitDepthStart;
    GenerateDefenceShapes(chain);
    if (NodeFull())
        return;
    R().prioritySlots = static_cast<uint8_t>(Count());
    uint8_t list[kChainCount];
    const int count = ListWeakNeighbours(chain, 3, list);
    GenerateNeighbourAtariMoves(list, count);
    if (NodeFull())
        return;
    GenerateCaptures(list, count);
    if (NodeFull())
        return;
    if (R().depth >= 1 && R().depth < eng.readingDepth) {
        for (int i = 0; i < count; ++i) {
            const uint8_t other = list[i];
            const bool open =
                (eng.chains.status[other] & 0x80) == 0 || R().snapshot.chains.liberties[other] < 3;
            uint16_t liberties[4] = {};
            if (LibertiesOf(other) != 3 || !open || ListChainLiberties(other, liberties) != 3)
                continue;
            for (int k = 2; k >= 0; --k)
                InsertCandidate(liberties[k], Insertion::Append);
        }
        if (NodeFull())
            return;
    }
    if (AtRoot()) {
        uint16_t liberties[4] = {};
        const int found = ListChainLiberties(chain, liberties);
        for (int i = 0; i < found; ++i)
            for (int offset : kNeighbourOffset)
                if (eng.board[liberties[i] + offset] == 0)
                    InsertCandidate(static_cast<uint16_t>(liberties[i] + offset),
                                    Insertion::Append);
    }
}

void GenerateOneLibertyDefenceCandidates() {
    StartNode();
    const uint16_t liberty = FirstLiberty(R().chain);
    if (liberty != 0) {
        InsertCandidate(liberty, Insertion::Append);
        R().prioritySlots = static_cast<uint8_t>(std::min(Count(), 1));
    }
    uint8_t list[kChainCount];
    const int count = ListWeakNeighbours(R().chain, 1, list);
    GenerateCaptures(list, count);
}

void GenerateWeakChainCandidates() {
    const KeptTrialSpan keptTrials;
    StartNode();
    int count = 0;
    while (count < kChainCount && R().weakNeighbours[count] != 0)
        ++count;
    GenerateWeakNeighbourMoves(R().weakNeighbours, count);
}

void RankExtensions(int liberties) {
    struct Extension {
        uint16_t point;
        int liberties;
        bool captures;
    };
    Extension ranked[4] = {};
    const int count = std::clamp(liberties, 0, 4);
    for (int i = 0; i < count; ++i) {
        const uint16_t point = eng.libertyWords[i];
        const TrialOutcome trial = TrialPlace(point, Owner(), true);
        ranked[i] = {point, trial.legal ? trial.liberties : 0,
                     trial.legal && trial.capturedChains > 0};
    }
    const auto before = [](const Extension& a, const Extension& b) {
        if (a.captures != b.captures)
            return !a.captures;
        return a.liberties > b.liberties;
    };
    // A stable insertion sort: four entries at most, and no buffer to allocate.
    for (int i = 1; i < count; ++i) {
        const Extension moving = ranked[i];
        int j = i;
        for (; j > 0 && before(moving, ranked[j - 1]); --j)
            ranked[j] = ranked[j - 1];
        ranked[j] = moving;
    }
    for (int i = 0; i < count; ++i) {
        R().extensions[i] = ranked[i].point;
        R().extensionLiberties[i] = static_cast<uint8_t>(std::min(ranked[i].liberties, 0x7F) |
                                                         (ranked[i].captures ? 0x80 : 0));
    }
    R().extensionCount = static_cast<uint8_t>(count);
}

EngineResult FindSafeApproachSlot(EngineArgs in) {
    TrialOutcome trial;
    trial.touchedCount = std::min<int>(eng.play.touchedCount, 4);
    std::copy(eng.play.touched, eng.play.touched + trial.touchedCount, trial.touched);
    const uint16_t point = FindSafeApproachAfter(trial, static_cast<uint8_t>(in.a));
    return point == 0 ? Refused() : Accepted(point);
}

} // namespace

// ---- Shared helpers ----------------------------------------------------------

bool IsBoardPoint(int point) {
    return point >= 1 && point <= kLastPoint && eng.board[point] != kBorder;
}

bool Touches(int point, uint8_t chain) {
    if (point < 0 || point >= kFramePoints)
        return false;
    for (int offset : kNeighbourOffset)
        if (eng.board[point + offset] == chain)
            return true;
    return false;
}

int LibertiesOf(uint8_t value) {
    if (!IsChainValue(value))
        return 0;
    if (value >= kFirstVirtualChain)
        return (value - 0x76 - (value & 1)) / 2;
    return eng.chains.liberties[value] & 0x7F;
}

int StonesOf(uint8_t value) {
    if (!IsChainValue(value))
        return 0;
    return value >= kFirstVirtualChain ? 1 : eng.chains.stones[value];
}

int ListChainLiberties(uint8_t chain, uint16_t (&out)[4]) {
    const int wanted = std::min(LibertiesOf(chain), 4);
    if (wanted == 0 || chain >= kFirstVirtualChain || CallSlot(206, chain, wanted).refused)
        return 0;
    std::copy(eng.libertyWords, eng.libertyWords + wanted, out);
    return wanted;
}

uint16_t FirstLiberty(uint8_t chain) {
    if (chain == 0 || chain >= kFirstVirtualChain)
        return 0;
    const EngineResult found = CallSlot(206, chain, 1);
    return found.refused ? 0 : static_cast<uint16_t>(found.value);
}

int ListWeakNeighbours(uint8_t chain, int limit, uint8_t (&out)[kChainCount]) {
    const EngineResult list = CallSlot(100, chain, limit);
    if (list.refused)
        return 0;
    const int count = std::clamp(list.value, 0, kChainCount - 1);
    std::copy(eng.adjacentChainList, eng.adjacentChainList + count, out);
    return count;
}

TrialOutcome TrialPlace(int point, uint8_t colour, bool clearKo) {
    TrialOutcome out;
    if (!IsBoardPoint(point) || eng.board[point] != 0)
        return out;
    EngineHeader& h = eng.header;
    if (!clearKo && point == h.koPoint && colour == h.koColour)
        return out;
    const uint16_t koPoint = h.koPoint;
    const uint8_t koColour = h.koColour, captures = h.captureCount;
    if (clearKo) {
        h.koPoint = 0;
        h.koColour = 0;
    }
    const EngineResult trial = KeptTrialPlay(point, colour);
    out.legal = !trial.refused;
    out.liberties = out.legal ? trial.value2 : 0;
    out.koPoint = out.legal ? h.koPoint : 0;
    const PlayScratch& play = eng.play;
    out.joinedCount = play.joinedCount;
    out.touchedCount = std::min<int>(play.touchedCount, 4);
    // All four at once: no reader looks past the count.
    static_assert(sizeof out.touched == sizeof play.touched);
    std::memcpy(out.touched, play.touched, sizeof out.touched);
    for (int i = 0; out.legal && i < out.touchedCount; ++i)
        if (out.touched[i].liberties == 0 && !IsVirtualChain(out.touched[i].chain))
            ++out.capturedChains;
    h.koPoint = koPoint;
    h.koColour = koColour;
    h.captureCount = captures;
    return out;
}

uint16_t FindSafeApproachAfter(const TrialOutcome& trial, uint8_t colour) {
    const uint8_t reading = R().chain;
    uint8_t others[4] = {};
    int count = 0;
    bool weak = false;
    if (trial.touchedCount <= 1)
        return 0;
    for (int i = 0; i < trial.touchedCount; ++i) {
        const ChainRef& touched = trial.touched[i];
        if (touched.chain == reading)
            continue;
        if (touched.liberties > 2)
            return 0;
        if (touched.chain < kFirstVirtualChain && touched.liberties <= 1)
            weak = true;
        others[count++] = touched.chain;
    }
    if (!weak)
        return 0;
    ReadingMoveScratch& s = S();
    s.safePointCount = 0;
    // The empty points next to one of the other chains, from the highest down.
    PointSet next;
    for (int i = 0; i < count; ++i)
        next |= PointsTouching(eng.board, others[i]);
    next &= PointsHolding(eng.board, 0);
    next.Remove(eng.header.koPoint);
    next.ForEachDown([&](int p) {
        if (s.safePointCount >= kSafePointCapacity)
            return;
        const TrialOutcome approach = TrialPlace(p, colour);
        if (approach.legal && approach.liberties >= 2)
            s.safePoints[s.safePointCount++] = static_cast<uint16_t>(p);
    });
    return s.safePointCount > 0 ? s.safePoints[0] : 0;
}

namespace {

uint8_t ScoreFor(uint16_t point, uint8_t chain) {
    if (point == kPassMove)
        return 0;
    const uint8_t colour = ChainColour(chain);
    int sum = 0;
    bool touchesChain = false, capturable = false;
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[point + offset];
        if (value == 0) {
            sum += 4;
        } else if (value == chain) {
            touchesChain = true;
        } else if (IsStoneOf(value, colour)) {
            sum += 4 * LibertiesOf(value) - 2;
        } else if (IsChainValue(value) && LibertiesOf(value) <= 1) {
            sum += 4 * StonesOf(value) + 3;
            capturable = true;
        }
    }
    uint8_t score = static_cast<uint8_t>(sum);
    if (!touchesChain)
        score = static_cast<uint8_t>(static_cast<uint8_t>(score - 2) / 2);
    const uint8_t cls = ClassOf(point);
    if (capturable || cls == 3 || cls == 4)
        score = static_cast<uint8_t>(score + 12);
    else if (cls == 2)
        score = static_cast<uint8_t>(score + 8);
    else if (cls <= 1)
        score = static_cast<uint8_t>(score + cls);
    return score;
}

} // namespace

uint8_t OrderingScore(int point) {
    return ScoreFor(static_cast<uint16_t>(point), R().chain);
}

void InsertCandidate(uint16_t point, Insertion how) {
    if (point != kPassMove && !IsBoardPoint(point))
        return;
    switch (Resolve(how)) {
    case Insertion::Append:
        InsertAppended(point);
        break;
    case Insertion::First:
        InsertFirst(point);
        break;
    case Insertion::Priority:
        InsertPriority(point);
        break;
    case Insertion::Scored:
        InsertScored(point);
        break;
    case Insertion::Late:
    case Insertion::Early:
        break;
    }
}

void RegisterReadingMoveSlots() {
    ReadingGenerators& g = readingGenerators;
    g.attackCandidates = GenerateAttackCandidates;
    g.defenceCandidates = GenerateDefenceCandidates;
    g.oneLibertyDefenceCandidates = GenerateOneLibertyDefenceCandidates;
    g.weakChainCandidates = GenerateWeakChainCandidates;
    g.rankExtensions = RankExtensions;
    g.orderingScore = OrderingScore;
    g.readDoubleThreat = ReadDoubleThreat;
    static constexpr SlotEntry kEntries[] = {{216, FindSafeApproachSlot}};
    RegisterSlots(kEntries);
    RegisterDoubleThreatSlots();
}

} // namespace engine
