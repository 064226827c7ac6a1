// Module 2: playing a stone. Real plays keep the board and chain tables; trial
// plays compute the outcome without writing them.
#include "board/EngineBoard.h"
#include "board/EngineKeptLiberties.h"
#include "board/EnginePointSet.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kDirectionBit[4] = {0x80, 0x40, 0x20, 0x10};
constexpr uint8_t kAbsorbedRaise = 6;
constexpr int32_t kPlayRefusal = 0x0E07;

struct Play {
    int point = 0;
    uint8_t colour = 0;
    bool trial = false;
    uint8_t libertyDirections = 0;
    uint8_t libertyCount = 0; // of the directions set
    bool capturing = false; // an enemy chain next to the point has this one liberty
    uint16_t touchedAt[4] = {}; // where each touched enemy was met
};

PlayScratch& Scratch() {
    return eng.play;
}

// Read where they are used: no play changes the flag or the chain of interest.
uint8_t ChainLimit() {
    return eng.playOriginFlag ? kOutsideChainLimit : kSearchChainLimit;
}

uint8_t InterestChain() {
    return eng.chainOfInterest >= kFirstVirtualChain ? 0 : eng.chainOfInterest;
}

// Set once a play may have left absorbed values on the board (one given up
// midway for want of a chain number); until then the board holds such values
// only at the points the scratch lists.
bool absorbedMayBeLeft = false;

int DirectionCount(uint8_t directions) {
    static constexpr uint8_t kCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    return kCount[directions >> 4];
}

bool IsListed(const ChainRef* list, int count, uint8_t chain) {
    for (int i = 0; i < count; ++i)
        if (list[i].chain == chain)
            return true;
    return false;
}

bool HasMark(uint8_t chain) {
    return (eng.chains.status[chain] & 0x08) != 0 || (chain == InterestChain() && chain != 0);
}

// Whether a newly found friendly chain takes the head place of the joined list.
[[gnu::always_inline]] inline bool TakesHead(uint8_t chain) {
    const uint8_t head = Scratch().joined[0].chain;
    if (chain == InterestChain() || IsVirtualChain(head))
        return true;
    const bool headMarked = HasMark(head);
    const bool ownMarked = (eng.chains.status[chain] & 0x08) != 0;
    if (!headMarked && !ownMarked)
        return eng.chains.status[chain] > eng.chains.status[head];
    return ownMarked && !headMarked;
}

[[gnu::always_inline]] inline void AddFriend(uint8_t chain, int q) {
    PlayScratch& s = Scratch();
    if (IsVirtualChain(chain)) {
        s.joined[s.joinedCount++] = {chain, eng.chains.liberties[chain], static_cast<uint16_t>(q)};
        s.absorbedPoints[s.absorbedCount++] = static_cast<uint16_t>(q);
        eng.board[q] = static_cast<uint8_t>(chain + kAbsorbedRaise);
        return;
    }
    if (IsListed(s.joined, s.joinedCount, chain))
        return;
    const uint8_t liberties = eng.chains.liberties[chain];
    if (liberties == 1)
        ++s.oneLibertyFriends;
    s.joined[s.joinedCount++] = {chain, liberties, 0};
    if (s.joinedCount > 1 && TakesHead(chain))
        std::swap(s.joined[0], s.joined[s.joinedCount - 1]);
}

[[gnu::always_inline]] inline void AddEnemy(uint8_t chain, int q, int direction, Play& play) {
    PlayScratch& s = Scratch();
    const uint8_t liberties = eng.chains.liberties[chain];
    if (IsVirtualChain(chain)) {
        s.touched[s.touchedCount++] = {chain, static_cast<uint8_t>(liberties - 1),
                                       static_cast<uint16_t>(q)};
        ++s.enemyVirtualStones;
        return;
    }
    if (liberties == 1) {
        play.libertyDirections |= kDirectionBit[direction];
        ++play.libertyCount;
        play.capturing = true;
    }
    if (!IsListed(s.touched, s.touchedCount, chain)) {
        play.touchedAt[s.touchedCount] = static_cast<uint16_t>(q);
        s.touched[s.touchedCount++] = {chain, static_cast<uint8_t>(liberties - 1), 0};
    }
}

// By template so that each direction's offset and bit are constants; inline in
// both kinds of play.
template <int direction> [[gnu::always_inline]] inline void Examine(Play& play) {
    const int q = play.point + kNeighbourOffset[direction];
    const uint8_t value = eng.board[q];
    if (value == 0) {
        play.libertyDirections |= kDirectionBit[direction];
        ++play.libertyCount;
        return;
    }
    if (!IsChainValue(value))
        return;
    if (ChainColour(value) == play.colour)
        AddFriend(value, q);
    else
        AddEnemy(value, q, direction, play);
}

void RestoreAbsorbed() {
    PlayScratch& s = Scratch();
    if (s.absorbedCount == 0)
        return; // the joined list holds no virtual stone either
    for (int i = 0; i < s.joinedCount; ++i)
        if (IsVirtualChain(s.joined[i].chain) && eng.board[s.joined[i].point] >= 0x80 &&
            eng.board[s.joined[i].point] != kBorder)
            eng.board[s.joined[i].point] = s.joined[i].chain;
}

EngineResult RefusePlay(bool trial) {
    RestoreAbsorbed();
    eng.playResultLiberties = 0;
    Scratch().joined[0].liberties = 0;
    eng.updateCodesFlag = 0;
    if (!trial)
        eng.lastPlayResult = 0xFF;
    return Refused();
}

void FreeChain(uint8_t chain) {
    eng.chains.liberties[chain] = 0;
    eng.chains.stones[chain] = 0;
    eng.chains.status[chain] = kStatusFree;
}

void RaiseHighest(uint8_t chain) {
    if (chain > eng.chains.stones[0])
        eng.chains.stones[0] = chain;
}

// Lowest number of the colour from colour + 2 upward below the limit whose
// liberty count (or, by the stone-count rule, stone count) is 0.
uint8_t FindNumber(uint8_t colour, uint8_t limit, const uint8_t* table) {
    for (int n = colour + 2; n < limit; n += 2)
        if (table[n] == 0)
            return static_cast<uint8_t>(n);
    return 0;
}

uint8_t NumberByStoneCount(uint8_t colour) {
    const uint8_t number = FindNumber(colour, ChainLimit(), eng.chains.stones);
    if (number == 0)
        CallSlot(4);
    return number;
}

PointSet StonesOf(uint8_t chain) {
    return PointsHolding(eng.board, chain);
}

// Writes `to` over the stones of chain `from` met by a walk from its stone at
// `start`; true when the walk met as many as the stone count table holds, which
// below the numbers others write are all the chain's stones.
[[gnu::noinline]] bool RelabelByWalk(uint8_t from, uint8_t to, int start) {
    constexpr int kMaxWalkedStones = 12; // beyond, the frame scan costs less
    const int expected = eng.chains.stones[from];
    if (from >= kFirstNumberWrittenOutsidePlays || expected > kMaxWalkedStones ||
        eng.board[start] != from)
        return false;
    uint16_t pending[kMaxWalkedStones];
    int pendingCount = 0, met = 1;
    eng.board[start] = to; // a stone written is not met again
    pending[pendingCount++] = static_cast<uint16_t>(start);
    while (pendingCount > 0) {
        const int p = pending[--pendingCount];
        for (int offset : kNeighbourOffset) {
            const int q = p + offset;
            if (eng.board[q] != from || q < 1 || q > kLastPoint)
                continue;
            if (met == expected)
                return false; // more than the table holds: the scan takes the rest
            ++met;
            eng.board[q] = to;
            pending[pendingCount++] = static_cast<uint16_t>(q);
        }
    }
    return met == expected;
}

// Every board point holding `from` then holds `to`. `start`: a stone of `from`.
void Relabel(uint8_t from, uint8_t to, int start) {
    if (RelabelByWalk(from, to, start))
        return;
    StonesOf(from).ForEachDown([to](int p) { eng.board[p] = to; });
}

// A point next to p holding the chain, or 0.
int StoneNextTo(int p, uint8_t chain) {
    for (int offset : kNeighbourOffset)
        if (eng.board[p + offset] == chain)
            return p + offset;
    return 0;
}

int FindStone(uint8_t chain) {
    return StonesOf(chain).Highest();
}

bool NextToChain(int p, uint8_t chain) {
    return eng.board[p - 1] == chain || eng.board[p - kFrameWidth] == chain ||
           eng.board[p + 1] == chain || eng.board[p + kFrameWidth] == chain;
}

// Gives each distinct chain next to a freed point one liberty, and an absorbed
// virtual stone there its listed count one more.
void GiveLibertyAround(int p, uint8_t except) {
    uint8_t seen[4] = {};
    int seenCount = 0;
    PlayScratch& s = Scratch();
    for (int offset : kNeighbourOffset) {
        const int q = p + offset;
        const uint8_t value = eng.board[q];
        if (value >= 0x80 && value != kBorder) {
            for (int i = 0; i < s.joinedCount; ++i)
                if (s.joined[i].point == q)
                    ++s.joined[i].liberties;
            continue;
        }
        if (IsVirtualChain(value)) {
            RaiseVirtualClass(q);
            continue;
        }
        if (!IsChainValue(value) || value == except)
            continue;
        bool repeated = false;
        for (int i = 0; i < seenCount; ++i)
            repeated = repeated || seen[i] == value;
        if (repeated)
            continue;
        seen[seenCount++] = value;
        ++eng.chains.liberties[value];
    }
}

bool IsNeighbour(int p, int q) {
    const int apart = q - p;
    return apart == -1 || apart == 1 || apart == -kFrameWidth || apart == kFrameWidth;
}

// In a trial a freed point raises only the listed counts: a joined chain next to
// it once, an absorbed stone next to it once. Other chains' counts stay.
void GiveTrialLibertyAround(int p, uint8_t except) {
    PlayScratch& s = Scratch();
    for (int i = 0; i < s.joinedCount; ++i) {
        ChainRef& joined = s.joined[i];
        if (IsVirtualChain(joined.chain)) {
            const uint8_t value = eng.board[joined.point];
            if (IsNeighbour(p, joined.point) && value >= 0x80 && value != kBorder)
                ++joined.liberties;
        } else if (joined.chain != except && NextToChain(p, joined.chain)) {
            ++joined.liberties;
        }
    }
}

void TakeStone(int p, uint8_t chain, const Play& play) {
    const uint8_t colour = ChainColour(chain);
    if (!play.trial) {
        eng.board[p] = 0;
        if (eng.updateCodesFlag) {
            CallSlot(234, p);
            UpdateCodesAt(p, kCodeClear);
        }
    }
    eng.header.koPoint = static_cast<uint16_t>(p);
    ++eng.header.captureCount;
    if (play.trial)
        GiveTrialLibertyAround(p, chain);
    else
        GiveLibertyAround(p, chain);
    if (eng.playOriginFlag == 1)
        AppendMoveEntry({((8 + colour) << 12) | p});
    if (eng.playOriginFlag >= 1)
        CallSlot(21, CoordinatesOfPoint(p));
}

// Whether the stone met at `met` is the chain's only one: below the numbers others
// write, the stone count table covers every stone holding the number.
bool OnlyStoneAt(uint8_t chain, int met) {
    return met != 0 && chain < kFirstNumberWrittenOutsidePlays && eng.chains.stones[chain] == 1 &&
           eng.board[met] == chain;
}

// Takes the chain's stones from the highest point down. A virtual number can
// appear on points not yet reached (a neighbour's class rises as a stone goes), so
// it keeps the plain scan; a real chain's stones are known before the first goes.
// `met`: a point where the chain was met, or 0.
void CaptureChain(uint8_t chain, const Play& play, int met) {
    if (IsVirtualChain(chain)) {
        for (int p = kLastPoint; p >= 1; --p)
            if (eng.board[p] == chain)
                TakeStone(p, chain, play);
    } else if (OnlyStoneAt(chain, met)) {
        TakeStone(met, chain, play);
    } else {
        StonesOf(chain).ForEachDown([&](int p) {
            if (eng.board[p] == chain)
                TakeStone(p, chain, play);
        });
    }
    if (!play.trial)
        FreeChain(chain);
}

// Mode 1: a suicide takes the player's own chains off instead of being refused.
EngineResult PlaySuicide(const Play& play) {
    PlayScratch& s = Scratch();
    int removed = 0;
    for (int i = 0; i < s.joinedCount; ++i) {
        removed += eng.chains.stones[s.joined[i].chain];
        CaptureChain(s.joined[i].chain, play, 0);
    }
    eng.header.captureCount = static_cast<uint8_t>(-removed);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    eng.playResultLiberties = 0;
    s.joined[0].liberties = 0;
    eng.updateCodesFlag = 0;
    if (!play.trial)
        eng.lastPlayResult = 0xFF;
    return Accepted(0xFF, 0);
}

template <bool kTrial> void CaptureEnemies(const Play& play) {
    PlayScratch& s = Scratch();
    eng.header.captureCount = 0;
    if (kTrial && !play.capturing)
        return; // a trial writes no enemy's count
    for (int i = s.touchedCount - 1; i >= 0; --i) {
        const ChainRef& enemy = s.touched[i];
        if (IsVirtualChain(enemy.chain))
            continue;
        if (enemy.liberties == 0)
            CaptureChain(enemy.chain, play, play.touchedAt[i]);
        else if (!kTrial)
            eng.chains.liberties[enemy.chain] = enemy.liberties;
    }
}

// Each enemy virtual stone next to the point loses one liberty class; one at the
// lowest class becomes a real chain with one liberty.
void DemoteTouchedVirtualStones() {
    PlayScratch& s = Scratch();
    for (int i = 0; i < s.touchedCount; ++i) {
        ChainRef& enemy = s.touched[i];
        if (!IsVirtualChain(enemy.chain))
            continue;
        uint8_t number = static_cast<uint8_t>(enemy.chain - 2);
        if (enemy.chain <= 0x7B) {
            number = FindNumber(ChainColour(enemy.chain), ChainLimit(), eng.chains.stones);
            if (number == 0)
                CallSlot(4);
            eng.chains.stones[number] = 1;
            eng.chains.liberties[number] = 1;
            eng.chains.status[number] = 0;
            RaiseHighest(number);
            NoteChainStone(number, enemy.point);
        }
        eng.board[enemy.point] = number;
        enemy.chain = number;
    }
}

// Frees a number for a one-liberty stone by turning a single-stone chain of the
// colour into a virtual stone.
uint8_t DemoteSingleStone(const Play& play) {
    const PlayScratch& s = Scratch();
    const uint8_t limit = ChainLimit();
    for (int liberties = 4; liberties >= 2; --liberties)
        for (int n = play.colour + 2; n < limit; n += 2) {
            const auto chain = static_cast<uint8_t>(n);
            if (eng.chains.stones[chain] != 1 || eng.chains.liberties[chain] != liberties ||
                chain == InterestChain() || IsListed(s.joined, s.joinedCount, chain) ||
                IsListed(s.touched, s.touchedCount, chain))
                continue;
            const int q = FindStone(chain);
            if (q == 0)
                continue;
            eng.board[q] = VirtualChainNumber(play.colour, liberties);
            return chain;
        }
    CallSlot(4);
    return 0;
}

// Real plays only, kept out of the trials' path.
[[gnu::noinline]] uint8_t PlaceSingleStone(const Play& play, int liberties) {
    const uint8_t interest = InterestChain();
    uint8_t number = 0;
    if (interest != 0 && eng.chains.liberties[interest] == 0 &&
        ChainColour(interest) == play.colour)
        number = interest;
    if (number == 0)
        number = FindNumber(play.colour, ChainLimit(), eng.chains.liberties);
    if (number == 0 && liberties >= 2) {
        number = VirtualChainNumber(play.colour, liberties);
        eng.board[play.point] = number;
        return number;
    }
    if (number == 0)
        number = DemoteSingleStone(play);
    RaiseHighest(number);
    eng.chains.stones[number] = 1;
    eng.chains.liberties[number] = static_cast<uint8_t>(liberties);
    eng.chains.status[number] = kStatusFree;
    eng.board[play.point] = number;
    return number;
}

// Whether the empty point in direction d touches the chain by one of its three
// neighbours other than the played point.
template <int d> int LibertyTouches(const uint8_t* played, uint8_t chain, const Play& play) {
    if ((play.libertyDirections & kDirectionBit[d]) == 0)
        return 0;
    const uint8_t* q = played + kNeighbourOffset[d];
    return q[kNeighbourOffset[d]] == chain || q[kNeighbourOffset[(d + 1) % 4]] == chain ||
           q[kNeighbourOffset[(d + 3) % 4]] == chain;
}

[[gnu::always_inline]] inline int LibertyDirectionsTouching(uint8_t chain, const Play& play) {
    const uint8_t* played = &eng.board[play.point];
    if (*played == chain)
        return DirectionCount(play.libertyDirections); // each one touches it there
    return LibertyTouches<0>(played, chain, play) + LibertyTouches<1>(played, chain, play) +
           LibertyTouches<2>(played, chain, play) + LibertyTouches<3>(played, chain, play);
}

template <bool kTrial> uint8_t JoinOneChain(const Play& play, int n, int& liberties) {
    const ChainRef head = Scratch().joined[0];
    if (IsVirtualChain(head.chain)) {
        liberties = head.liberties + n - 1;
        if (kTrial) {
            eng.board[head.point] = head.chain;
            return head.chain;
        }
        const uint8_t number = NumberByStoneCount(play.colour);
        RaiseHighest(number);
        eng.chains.stones[number] = 2;
        eng.chains.liberties[number] = static_cast<uint8_t>(liberties);
        eng.chains.status[number] = kStatusFree;
        eng.board[head.point] = number;
        eng.board[play.point] = number;
        return number;
    }
    const int before = kTrial ? head.liberties : eng.chains.liberties[head.chain];
    liberties = before - 1 + n - LibertyDirectionsTouching(head.chain, play);
    if (!kTrial) {
        eng.board[play.point] = head.chain;
        ++eng.chains.stones[head.chain];
        eng.chains.liberties[head.chain] = static_cast<uint8_t>(liberties);
        uint8_t& status = eng.chains.status[head.chain];
        if (liberties > before && (status & 0x88) == 0)
            status = kStatusOpen;
    }
    return head.chain;
}

bool IsCapturedEnemy(uint8_t value) {
    const PlayScratch& s = Scratch();
    for (int i = 0; i < s.touchedCount; ++i)
        if (s.touched[i].chain == value && s.touched[i].liberties == 0 && !IsVirtualChain(value))
            return true;
    return false;
}

bool IsJoinedValue(uint8_t value) {
    if (value >= 0x80 && value < kBorder)
        return true; // an absorbed virtual stone of this play
    const PlayScratch& s = Scratch();
    return !IsVirtualChain(value) && IsListed(s.joined, s.joinedCount, value);
}

// The frame rows above and below a smaller board hold border points only, which
// are never liberties: the liberty counts look from the board's first row to its
// last, with one set for each count of rows left out above and below.
const PointSet& LibertyRows() {
    static const auto rows = [] {
        std::array<PointSet, 10> sets;
        for (int skipped = 0; skipped < 10; ++skipped)
            sets[skipped] =
                PointsBetween(1 + kFrameWidth * skipped, kLastPoint - kFrameWidth * skipped);
        return sets;
    }();
    return rows[std::clamp(9 - eng.header.sizeCode, 0, 9)];
}

int CountInLibertyRows(const PointSet& points) {
    const PointSet& rows = LibertyRows();
    int count = 0;
    // A chain's liberties are a few bits a word: one step a bit.
    for (int i = 0; i < PointSet::kWords; ++i)
        for (uint64_t w = points.words[i] & rows.words[i]; w != 0; w &= w - 1)
            ++count;
    return count;
}

// The rows LibertyRows() holds, as one range of points.
struct LibertyRowRange {
    int first = 0;
    unsigned span = 0;

    LibertyRowRange() {
        const int skipped = std::clamp(9 - eng.header.sizeCode, 0, 9);
        first = 1 + kFrameWidth * skipped;
        span = static_cast<unsigned>(kLastPoint - kFrameWidth * skipped - first);
    }
    bool Has(int p) const { return static_cast<unsigned>(p - first) <= span; }
};

// The merged chain's liberties counted as they are found, each point once; once
// a found set too long to keep is joined, the points are counted at the end.
struct MergedLibertyCount {
    PointSet seen;
    bool anySetJoined = false;
    int count = 0;
    LibertyRowRange rows;

    explicit MergedLibertyCount(int played) { seen.Add(played); } // never counted
    void Add(int p) {
        if (seen.Has(p))
            return;
        seen.Add(p);
        count += rows.Has(p);
    }
    void Join(const PointSet& set) {
        seen |= set;
        anySetJoined = true;
    }
    int Total(int played) {
        if (!anySetJoined)
            return count;
        seen.Remove(played);
        return CountInLibertyRows(seen);
    }
};

void AddEmptyNeighbours(int p, MergedLibertyCount& counted) {
    for (int offset : {-1, -kFrameWidth, 1, kFrameWidth})
        if (eng.board[p + offset] == 0)
            counted.Add(p + offset);
}

// The empty points next to the points holding an absorbed virtual stone.
void AddAroundAbsorbed(MergedLibertyCount& counted) {
    if (absorbedMayBeLeft) {
        PointsWithValues(eng.board, 0x80, kBorder - 1).ForEachUp([&counted](int p) {
            AddEmptyNeighbours(p, counted);
            return true;
        });
        return;
    }
    const PlayScratch& s = Scratch();
    for (int i = 0; i < s.absorbedCount; ++i)
        AddEmptyNeighbours(s.absorbedPoints[i], counted);
}

// Without a capture the same count from the joined chains' own liberties, most
// often kept from an earlier scan, and the empty points next to the played point
// and to the absorbed virtual stones.
bool CountMergedFromChainLiberties(const Play& play, int& count) {
    if (play.capturing)
        return false;
    const PlayScratch& s = Scratch();
    MergedLibertyCount counted(play.point);
    AddAroundAbsorbed(counted);
    AddEmptyNeighbours(play.point, counted);
    PointSet scanned; // written wherever it is read
    for (int i = 0; i < s.joinedCount; ++i) {
        if (IsVirtualChain(s.joined[i].chain))
            continue; // an absorbed stone, counted above
        if (const KeptLiberties* kept = LibertiesOfChain(s.joined[i].chain, scanned))
            for (int k = 0; k < kept->count; ++k)
                counted.Add(kept->points[k]);
        else
            counted.Join(scanned);
    }
    count = counted.Total(play.point);
    return true;
}

// Liberties of the merged chain in a trial, with the joined chains still apart:
// the empty points and those of captured enemies next to the played point, to an
// absorbed virtual stone or to a joined chain.
int CountMergedLiberties(const Play& play) {
    int count = 0;
    if (CountMergedFromChainLiberties(play, count))
        return count;
    const PlayScratch& s = Scratch();
    ValueList captured, joinedChains;
    for (int i = 0; i < s.touchedCount; ++i)
        if (IsCapturedEnemy(s.touched[i].chain))
            captured.Add(s.touched[i].chain);
    for (int i = 0; i < s.joinedCount; ++i)
        if (IsJoinedValue(s.joined[i].chain))
            joinedChains.Add(s.joined[i].chain);
    PointSet open = PointsWithValuesOrListed(eng.board, 0, 0, captured);
    open.Remove(play.point);
    open &= LibertyRows();
    PointSet joined = PointsWithValuesOrListed(eng.board, 0x80, kBorder - 1, joinedChains);
    joined.Add(play.point);
    PointSet counted = NeighboursOf(joined);
    counted &= open;
    return counted.Count();
}

int CountChainLiberties(uint8_t chain, int stone) {
    return CountInLibertyRows(ChainLibertiesFrom(chain, stone));
}

// The chains joined under one number on the board and in the tables.
[[gnu::noinline]] uint8_t MergeChains(const Play& play, int& liberties) {
    const PlayScratch& s = Scratch();
    const ChainRef head = s.joined[0];
    uint8_t number = head.chain;
    int first = 1;
    if (IsVirtualChain(head.chain)) {
        number = NumberByStoneCount(play.colour);
        eng.chains.stones[number] = 0;
        eng.chains.status[number] = kStatusFree;
        RaiseHighest(number);
        first = 0;
    } else {
        uint8_t& status = eng.chains.status[number];
        if (status >= 0x40 && status <= 0xDF)
            status = kStatusOpen;
    }
    for (int i = first; i < s.joinedCount; ++i) {
        const ChainRef& other = s.joined[i];
        if (IsVirtualChain(other.chain)) {
            eng.board[other.point] = number;
            ++eng.chains.stones[number];
            continue;
        }
        Relabel(other.chain, number, StoneNextTo(play.point, other.chain));
        eng.chains.stones[number] =
            static_cast<uint8_t>(eng.chains.stones[number] + eng.chains.stones[other.chain]);
        FreeChain(other.chain);
    }
    eng.board[play.point] = number;
    ++eng.chains.stones[number];
    liberties = CountChainLiberties(number, play.point);
    eng.chains.liberties[number] = static_cast<uint8_t>(liberties);
    return number;
}

template <bool kTrial> uint8_t JoinSeveralChains(const Play& play, int& liberties) {
    if (!kTrial)
        return MergeChains(play, liberties);
    const uint8_t head = Scratch().joined[0].chain;
    liberties = CountMergedLiberties(play);
    RestoreAbsorbed();
    return head;
}

// Made once for trials and once for real plays, so that neither path carries
// the other's tests.
template <bool kTrial> [[gnu::noinline]] EngineResult PlayChecked(int point, uint8_t colour) {
    Play play;
    play.point = point;
    play.colour = colour;
    play.trial = kTrial;
    PlayScratch& s = Scratch();
    // Its padding too: a play made again from the same state leaves the same bytes.
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    Examine<0>(play);
    Examine<1>(play);
    Examine<2>(play);
    Examine<3>(play);
    const bool absorbedLeftBefore = absorbedMayBeLeft;
    if (s.absorbedCount > 0)
        absorbedMayBeLeft = true; // stays so unless the play ends here

    if (play.libertyDirections == 0 && s.oneLibertyFriends == s.joinedCount) {
        if (eng.header.mode == 1 && s.joinedCount > 0)
            return PlaySuicide(play);
        absorbedMayBeLeft = absorbedLeftBefore;
        return RefusePlay(kTrial);
    }
    CaptureEnemies<kTrial>(play);
    if (!kTrial && s.enemyVirtualStones > 0)
        DemoteTouchedVirtualStones();

    const int n = play.libertyCount;
    if (s.joinedCount > 0) {
        eng.header.koPoint = 0;
        eng.header.koColour = 0;
    }
    int liberties = n;
    uint8_t number = 0;
    if (s.joinedCount == 0) {
        if (!(n == 1 && eng.header.captureCount == 1))
            eng.header.koPoint = 0;
        number = kTrial ? 0 : PlaceSingleStone(play, n); // a trial numbers no stone
    } else if (s.joinedCount == 1) {
        number = JoinOneChain<kTrial>(play, n, liberties);
    } else {
        number = JoinSeveralChains<kTrial>(play, liberties);
    }
    if (!kTrial && !IsVirtualChain(number) && number != 0 && liberties >= 4)
        eng.chains.status[number] = kStatusOpen;
    if (!kTrial && eng.updateCodesFlag)
        UpdateCodesAt(play.point, play.colour);
    if (eng.header.koPoint != 0)
        eng.header.koColour = OtherColour(play.colour);
    eng.updateCodesFlag = 0;
    eng.playResultLiberties = static_cast<uint8_t>(liberties);
    s.joined[0].liberties = static_cast<uint8_t>(liberties);
    if (!kTrial) {
        eng.lastPlayResult = number;
        if (number != 0 && !IsVirtualChain(number))
            NoteChainStone(number, play.point);
    }
    absorbedMayBeLeft = absorbedLeftBefore;
    return Accepted(number, liberties);
}

bool PreCheckRefuses(int p, uint8_t colour) {
    return p >= 380 || p < 0 || eng.board[p] != 0 ||
           (p == eng.header.koPoint && colour == eng.header.koColour);
}

// Out of line: inlined into its callers, its result is taken apart and put
// together again.
template <bool kTrial> [[gnu::noinline]] EngineResult PlayWithCheck(EngineArgs in) {
    const auto colour = static_cast<uint8_t>(in.b);
    if (PreCheckRefuses(in.a, colour))
        return RefusePlay(kTrial);
    return PlayChecked<kTrial>(in.a, colour);
}

} // namespace

EngineResult ExamineNeighbour(EngineArgs) {
    return Accepted();
}

EngineResult TryPlay(EngineArgs in) {
    eng.trialFlag = 1;
    const EngineResult result = PlayWithCheck<true>(in);
    eng.trialFlag = 0;
    return result;
}

EngineResult PlayStone(EngineArgs in) {
    eng.trialFlag = 0;
    eng.updateCodesFlag = 1;
    return PlayWithCheck<false>(in);
}

EngineResult PlayStoneKeepCodes(EngineArgs in) {
    eng.trialFlag = 0;
    eng.updateCodesFlag = 0;
    return PlayWithCheck<false>(in);
}

EngineResult PlayStoneUnchecked(EngineArgs in) {
    const auto colour = static_cast<uint8_t>(in.b);
    return eng.trialFlag != 0 ? PlayChecked<true>(in.a, colour) : PlayChecked<false>(in.a, colour);
}

EngineResult PlayAtPoint(EngineArgs in) {
    const int p = in.a;
    eng.trialFlag = 0;
    eng.updateCodesFlag = 1;
    eng.chainOfInterest = 0;
    if (PlayStoneUnchecked({p, eng.currentSide}).refused)
        return EngineResult{true, kPlayRefusal, 0, 0};
    eng.moveMap1[p] = 0;
    eng.moveMap2[p] = 0;
    eng.pointFlags[p] &= 0x40;
    CallSlot(13);
    CallSlot(58, p);
    CallSlot(72, p);
    return Accepted(eng.lastPlayResult, eng.playResultLiberties);
}

EngineResult PlayMove(EngineArgs in) {
    const auto colour = static_cast<uint8_t>(in.a);
    eng.currentSide = colour;
    const int p = PointOfCoordinates(eng.currentMove);
    if ((p == eng.header.koPoint && colour == eng.header.koColour) || eng.board[p] != 0)
        return EngineResult{true, kPlayRefusal, 0, 0};
    SaveFullState({});
    eng.playOriginFlag = 1;
    return PlayAtPoint({p});
}

} // namespace engine
