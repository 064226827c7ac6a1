// Module 18: chain status recomputation while moves are played. A move
// invalidates the statuses of the chains it may have changed; only those are
// read again, and the changes of every search ply are kept so that going back
// can invalidate them once more.
#include "board/EngineBoard.h"
#include "reading/EngineChainSearch.h"

#include <algorithm>

namespace engine {

namespace {

// Offset of the root node in the attack tree. Root offsets here are 4 plus the number of zero
// bytes the tree was started with, so 4 + 4 = 8 and, for the defence tree, 4 + 2 = 6. A wrong
// offset would make node fields be read from unrelated bytes.
constexpr int kAttackRoot = 8;  // judging-pass attack tree: four zero bytes, root header
constexpr int kDefenceRoot = 6; // defence tree: two zero bytes, root header
// A status holds the attack result in its high nibble and the defence result in its low one. The
// mask clears the two lower bits of both nibbles, so 0x1F becomes 0x0C and 0x61 becomes 0x40. The
// bits 0x80 and 0x08 survive because Compose falls back on them when a search stays undecided.
constexpr uint8_t kInvalidMask = 0xCC;
constexpr uint8_t kRereadCallerFlag = 2;
constexpr int kSweeps = 4;

// The table chain a board value names, 0 for anything else (also for a point
// outside the board's index range).
uint8_t TableChainAt(int p) {
    // Callers pass point plus offset without checking the edge, so the range test has to come
    // before the board is indexed.
    if (p < 1 || p > kLastPoint)
        return 0;
    const uint8_t value = eng.board[p];
    return IsTableChain(value) ? value : 0;
}

StatusRefresh& Refresh() {
    return eng.statusRefresh;
}

// Statuses written here survive a restore of the reading snapshot.
void WriteStatus(uint8_t chain, uint8_t status) {
    // The live status and the snapshot copy must change together: the searches put the position
    // back from the snapshot, and a status written to the live table alone would be lost at the
    // next restore.
    eng.chains.status[chain] = status;
    eng.reading.snapshot.chains.status[chain] = status;
    ReadingSnapshotWritten();
}

// Changes the live table only, unlike WriteStatus. Invalidation therefore has to come before
// ReadingFrame takes its snapshot if the searches are to keep it.
void Invalidate(uint8_t chain) {
    eng.chains.status[chain] &= kInvalidMask;
}

// A chain waits while its status still equals the copy taken after invalidation and a nibble has
// its two lower bits clear. 0x40 qualifies; 0x61 does not, since both nibbles have a low bit set.
// Once a re-read has written a different value the equality fails, so later sweeps pass over the
// chain. A stored 0x81 qualifies too, because 0x81 & 0x30 is 0.
bool AwaitsReread(int chain) {
    const uint8_t status = eng.chains.status[chain];
    return status == Refresh().preRefresh[chain] && ((status & 0x03) == 0 || (status & 0x30) == 0);
}

bool Undecided(uint8_t result) {
    return result == kReadExhausted || result == kReadUndecided;
}

// ---- Tactical points ------------------------------------------------------------

void AddTacticalPoint(uint16_t point, uint8_t chain, uint8_t flag) {
    // When the list is full, further points are dropped silently; readers must cope with an entry
    // that is missing.
    if (eng.readingRecordEnd >= kReadingRecordCapacity)
        return;
    eng.readingRecords[eng.readingRecordEnd++] = ReadingRecord{point, chain, flag};
}

// The explored root moves whose child result, seen from the root, is positive.
template <typename Visit>
void ForEachSuccessfulRootMove(const std::array<uint8_t, kReadingTreeBytes>& tree, int root,
                               Visit visit) {
    // The explored counter is capped by the child count so that the loop stays inside the entries
    // the root really has.
    const int explored =
        std::min(ByteAt(tree, root + kNodeExplored), ByteAt(tree, root + kNodeCount));
    for (int i = 0; i < explored; ++i) {
        // An entry is a word with the move followed by a word with the child's offset. Offset 0
        // means the move has no node of its own and so no result to look at.
        const int entry = root + kNodeHeaderBytes + kChildBytes * i;
        const int child = WordAt(tree, entry + 2);
        if (child == 0)
            continue;
        // The stored result is seen from the child's side to move, hence the conversion. The
        // signed comparison then drops zero and also bytes from 0x80 up, which read as negative.
        const uint8_t result = ConvertResult(ByteAt(tree, child + kNodeResult));
        if (static_cast<int8_t>(result) > 0)
            visit(WordAt(tree, entry), result);
    }
}

// Defence results go in the low nibble of the flag and attack results in the high one, the same
// split as in a status byte. The defence tree is still the live one when this runs.
void RecordDefenceMoves(uint8_t chain) {
    ForEachSuccessfulRootMove(
        eng.reading.tree, kDefenceRoot,
        [chain](uint16_t point, uint8_t result) { AddTacticalPoint(point, chain, result); });
}

void RecordAttackMoves(uint8_t chain, uint8_t attackFlag) {
    // The attack moves come from the saved copy because the defence search has taken over the live
    // tree by now.
    const auto& tree = eng.reading.savedAttackTree;
    if (ByteAt(tree, kAttackRoot + kNodeCount) == 0)
        return;
    const int firstEntry = kAttackRoot + kNodeHeaderBytes;
    // When the first root move has no node, there are no child results to filter. That single move
    // is then recorded with the flag the caller derived from the overall attack result.
    if (WordAt(tree, firstEntry + 2) == 0) {
        AddTacticalPoint(WordAt(tree, firstEntry), chain, attackFlag);
        return;
    }
    ForEachSuccessfulRootMove(tree, kAttackRoot, [chain](uint16_t point, uint8_t result) {
        AddTacticalPoint(point, chain, static_cast<uint8_t>(result << 4));
    });
}

// Slot form, reached from Compose through slot 226 when both searches decided. The attack result
// arrives in b as a plain number and is moved to the high nibble, so 2 becomes 0x20.
EngineResult RecordTacticalPoints(EngineArgs in) {
    const auto chain = static_cast<uint8_t>(in.a);
    RecordDefenceMoves(chain);
    RecordAttackMoves(chain, static_cast<uint8_t>(in.b << 4));
    return Accepted();
}

// ---- Invalidation ---------------------------------------------------------------

void InvalidateNear(int p) {
    if (p < 1 || p > kLastPoint || eng.board[p] == kBorder)
        return;
    uint8_t reach[kRelativeCodes];
    // The slot's border cells are copied at once into a local array, so the loop below does not
    // depend on the shared one staying unchanged. Offsets with a nonzero entry are skipped.
    CallSlot(73, p);
    std::copy(eng.borderCells, eng.borderCells + kRelativeCodes, reach);
    uint8_t list[kChainCount + 1];
    auto invalidateAt = [&list](int q) {
        const uint8_t chain = TableChainAt(q);
        if (chain == 0)
            return;
        // A chain with four or more liberties keeps its own status here, but its short neighbours
        // are still invalidated, since the move may have changed the fight around them.
        if (eng.chains.liberties[chain] <= 3)
            Invalidate(chain);
        ShortNeighbours(chain, list);
        for (int i = 0; list[i] != 0; ++i)
            if (IsTableChain(list[i]))
                Invalidate(list[i]);
    };
    invalidateAt(p);
    for (int k = 0; k < 20; ++k)
        if (reach[k] == 0)
            invalidateAt(p + kRelativeOffset[static_cast<std::size_t>(k)]);
}

EngineResult InvalidateChainsAround(EngineArgs in) {
    InvalidateNear(in.a);
    // The copy must follow the invalidation: AwaitsReread compares against it, and a copy taken
    // earlier would differ from the masked statuses and hide those chains from the sweeps. It is
    // taken even when the point is off the board.
    std::copy(eng.chains.status, eng.chains.status + kChainCount, Refresh().preRefresh);
    return Accepted();
}

// The friendly chains short of liberties next to a weak chain's liberties.
void InvalidateAroundWeakChain(int p) {
    const uint8_t chain = TableChainAt(p);
    const int liberties = chain == 0 ? 0 : eng.chains.liberties[chain];
    // The liberty list has room for four points, so chains with more are left alone, as are points
    // without a table chain.
    if (liberties < 1 || liberties > 4 || CallSlot(206, chain, liberties).refused)
        return;
    for (int i = 0; i < liberties; ++i)
        for (int offset : kNeighbourOffset) {
            const uint8_t friendChain = TableChainAt(eng.libertyWords[i] + offset);
            // The weak chain itself touches its own liberties and passes the colour test, so it is
            // invalidated as well when it has three liberties or fewer.
            if (friendChain != 0 && ChainColour(friendChain) == ChainColour(chain) &&
                eng.chains.liberties[friendChain] <= 3)
                Invalidate(friendChain);
        }
}

// ---- Re-reading -----------------------------------------------------------------

uint8_t Search(int slot) {
    return static_cast<uint8_t>(CallSlot(slot).value);
}

// The status from the defence result and the first (attack) result; the chain's
// current status keeps its dead and safe marks where a search did not decide.
uint8_t Compose(uint8_t chain, uint8_t attack, uint8_t defence) {
    // Read after both searches. For a chain that was invalidated this is the masked old status, in
    // which 0x80 and 0x08 are what is left of the earlier verdict.
    const uint8_t current = eng.chains.status[chain];
    // A failed defence settles the status whatever the attack gave, and no tactical points are
    // recorded for it.
    if (defence == kReadFailure)
        return 0x1F;
    if (Undecided(defence)) {
        // With 0x0C left from an old 0x1F the low nibble becomes 0x0D, otherwise 0x03. If the
        // attack is undecided too, that chain ends as 0x3D; with a decided attack of 2 it ends as
        // 0x2D.
        const uint8_t low = (current & 0x08) ? 0x0D : 0x03;
        if (Undecided(attack))
            return static_cast<uint8_t>(((current & 0x80) ? 0xD0 : 0x30) | low);
        // An undecided defence keeps the decided attack result in the high nibble.
        RecordAttackMoves(chain, static_cast<uint8_t>(attack << 4));
        return static_cast<uint8_t>((attack << 4) | low);
    }
    // Here the defence did decide, so just its moves are worth recording. A chain whose old status
    // had 0x80 gets 0xD in the high nibble, others get 3: defence 1 gives 0xD1 or 0x31.
    if (Undecided(attack)) {
        RecordDefenceMoves(chain);
        return static_cast<uint8_t>(((current & 0x80) ? 0xD0 : 0x30) | (defence & 0x0F));
    }
    // Both results stand, so the moves of both trees are recorded. Attack 2 with defence 1 gives
    // status 0x21.
    CallSlot(226, chain, attack);
    return static_cast<uint8_t>((attack << 4) | (defence & 0x0F));
}

// Needs the attack tree to have been saved through slot 218 beforehand, because starting the
// defence reading replaces the live tree from which Compose would otherwise have to record attack
// moves.
uint8_t ReadDefence(uint8_t chain, uint8_t attack, int defenceSlot) {
    StartDefenceReading(chain, attack);
    return Compose(chain, attack, Search(defenceSlot));
}

// A double threat found by module 16 after a failed direct attack: the related
// chain and whether the related chain falls outright. The reading leaves its
// entry in the tactical point list, which tells the two apart.
struct DoubleThreat {
    bool found = false;
    uint8_t related = 0;
    bool capturedOutright = false;
};

DoubleThreat FindDoubleThreat(uint8_t chain) {
    DoubleThreat threat;
    if (readingGenerators.readDoubleThreat == nullptr)
        return threat;
    // The list end is remembered so that only entries added by this reading are examined, not
    // those earlier chains left.
    const int before = eng.readingRecordEnd;
    if (readingGenerators.readDoubleThreat() == 0)
        return threat;
    threat.found = true;
    threat.related = eng.readingMoves.relatedChain;
    for (int i = before; i < eng.readingRecordEnd && i < kReadingRecordCapacity; ++i) {
        const ReadingRecord& entry = eng.readingRecords[i];
        // The 0x80 mark on the chain number tells a double-threat entry from an ordinary tactical
        // point. The last match wins. For chain 5 and related chain 9 the entry holds 0x85 and
        // then 0x09 for an outright capture or 0x89 otherwise. If the list was full no entry is
        // found, and the defaults give a capture that is not outright.
        if (entry.chain == (chain | 0x80)) {
            threat.related = entry.second & 0x7F;
            threat.capturedOutright = (entry.second & 0x80) == 0;
        }
    }
    return threat;
}

// Gives the second chain of a double threat the same status as the first. A single re-read writes
// it unconditionally; inside a sweep, statuses below 0x30 are left as they are, and a chain still
// waiting receives an empty low nibble, 0x50 instead of 0x51, as its defence has not been read.
void WriteRelated(uint8_t related, uint8_t status, bool inSweep) {
    if (!IsTableChain(related))
        return;
    if (inSweep) {
        if (eng.chains.status[related] < 0x30)
            return;
        if (AwaitsReread(related))
            status &= 0xF0;
    }
    WriteStatus(related, status);
}

uint8_t ReadTwoLiberties(uint8_t chain, bool inSweep) {
    StartAttackReading(chain);
    const uint8_t attack = Search(210);
    CallSlot(218);
    // Taken while the attack tree is still live; the defence search or the double-threat reading
    // would replace it.
    eng.readingMoves.threatPoint = ChildPoint(kAttackRoot, 0);
    // The attacker can take the chain directly, by ko or outright, so a double threat is of no
    // interest and the defence search follows.
    if (attack == kReadSuccess || attack == kReadKoFirst || attack == kReadKoRetake)
        return ReadDefence(chain, attack, 211);
    // The double-threat reading looks up the owner's reply in the explored root moves, so without
    // explored moves it has nothing to work from.
    if (ExploredCount(kAttackRoot) > 0) {
        const DoubleThreat threat = FindDoubleThreat(chain);
        if (threat.found) {
            // A found threat fixes the status without a defence search: 0x51 if the related chain
            // falls outright, 0x61 if its capture depends on something more, such as a ko.
            const uint8_t status = threat.capturedOutright ? 0x51 : 0x61;
            WriteRelated(threat.related, status, inSweep);
            return status;
        }
    }
    if (attack == kReadFailure)
        return kStatusOpen;
    // Reached when the attack ended undecided and no double threat turned up, so the defence still
    // has to be read.
    return ReadDefence(chain, attack, 211);
}

// An attack search, and where it does not fail the defence search after it.
uint8_t ReadAttackThenDefence(uint8_t chain, int attackSlot, int defenceSlot) {
    StartAttackReading(chain);
    const uint8_t attack = Search(attackSlot);
    if (attack == kReadFailure)
        return kStatusOpen;
    // Saves the attack tree before the defence search starts. On a failed attack this is skipped,
    // because nothing will be recorded from it.
    CallSlot(218);
    return ReadDefence(chain, attack, defenceSlot);
}

// Reads one chain by its liberties and writes its new status.
void Reread(uint8_t chain, bool inSweep) {
    uint8_t status = kStatusOpen;
    // One liberty has its own pair of search slots; two and three share 210 and 211, with the
    // double-threat test added for two. Other counts, zero included, need no search and are
    // written as open.
    switch (eng.chains.liberties[chain]) {
    case 1:
        status = ReadAttackThenDefence(chain, 207, 208);
        break;
    case 2:
        status = ReadTwoLiberties(chain, inSweep);
        break;
    case 3:
        status = ReadAttackThenDefence(chain, 210, 211);
        break;
    default:
        break;
    }
    WriteStatus(chain, status);
}

// What the re-reads keep as they found it.
struct ReadingFrame {
    uint16_t koPoint;
    uint8_t koColour;
    uint8_t captureCount;
    uint8_t side;
    uint8_t chain;
    uint16_t scratchWords[3];

    ReadingFrame()
        : koPoint(eng.header.koPoint), koColour(eng.header.koColour),
          captureCount(eng.header.captureCount), side(eng.reading.side), chain(eng.reading.chain) {
        std::copy(std::begin(eng.header.groupTotalWords), std::end(eng.header.groupTotalWords),
                  scratchWords);
        // The ko is cleared before the snapshot is taken, so that positions restored from it
        // during the searches carry no ko ban either.
        eng.header.koPoint = 0;
        // A nonzero caller flag keeps the double-threat reading from storing trees and move
        // records; it then leaves just its entry in the tactical point list.
        eng.reading.callerFlag = kRereadCallerFlag;
        TakeReadingSnapshot(eng.reading.snapshot);
    }
    // Puts back the header fields and the side but not the statuses, which are the result of the
    // work. The reading chain is optional: the sweeps leave it to their caller, the single re-read
    // restores it.
    void Restore(bool restoreChain) const {
        std::copy(std::begin(scratchWords), std::end(scratchWords), eng.header.groupTotalWords);
        eng.reading.side = side;
        if (restoreChain)
            eng.reading.chain = chain;
        eng.header.koPoint = koPoint;
        eng.header.koColour = koColour;
        eng.header.captureCount = captureCount;
    }
};

// ---- Spreading safety -----------------------------------------------------------

constexpr uint8_t kOwn = 1, kEmptyCell = 0;

// Cells of the first orientation: c0 W, c1 N, c2 E, c3 S, c4 SW, c5 NW, c6 NE, c7 SE.
uint8_t Cell(int k) {
    // Two bits per cell, c0 lowest. An inner code ending in binary 01 00 01 has own stones at W
    // and E and an empty N.
    return static_cast<uint8_t>((eng.loadedCode.inner >> (2 * k)) & 3);
}

struct SpreadPattern {
    uint8_t own;     // cells that hold own stones
    uint8_t empty;   // cells that are empty
    uint8_t open;    // cells that are empty or opponent
    // Only bits 0 to 3 have an effect here, because CollectAround maps cell k straight to
    // neighbour offset k.
    uint8_t collect; // cells whose chains are collected
};

constexpr uint8_t Bits(std::initializer_list<int> cells) {
    uint8_t bits = 0;
    for (int c : cells)
        bits = static_cast<uint8_t>(bits | (1 << c));
    return bits;
}

// The first row asks for own stones at W, E, SW and SE with S empty, and collects the chains at W
// and E. Order matters where shapes overlap, because the first row that matches ends the search.
constexpr SpreadPattern kSpreadPatterns[] = {
    {Bits({0, 2, 4, 7}), Bits({3}), 0, Bits({0, 2})},
    {Bits({1, 3, 6, 7}), Bits({2}), 0, Bits({1, 3})},
    {Bits({0, 2, 4}), Bits({1, 3}), Bits({7}), Bits({0, 2})},
    {Bits({0, 2, 7}), Bits({1, 3}), Bits({4}), Bits({0, 2})},
    {Bits({0, 2, 5}), Bits({1, 3}), Bits({6}), Bits({0, 2})},
    {Bits({0, 2, 6}), Bits({1, 3}), Bits({5}), Bits({0, 2})},
    {Bits({1, 3, 5}), Bits({0, 2}), Bits({4}), Bits({1, 3})},
    {Bits({1, 3, 6}), Bits({0, 2}), Bits({7}), Bits({1, 3})},
    {Bits({1, 2}), Bits({6}), 0, Bits({1, 2})},
    {Bits({0, 1}), Bits({5}), 0, Bits({0, 1})},
};

bool Matches(const SpreadPattern& pattern) {
    for (int k = 0; k < 8; ++k) {
        const uint8_t cell = Cell(k);
        const uint8_t bit = static_cast<uint8_t>(1 << k);
        if ((pattern.own & bit) && cell != kOwn)
            return false;
        if ((pattern.empty & bit) && cell != kEmptyCell)
            return false;
        // Open accepts 0 and 2. Value 1 and the remaining value 3 fail.
        if ((pattern.open & bit) && cell != kEmptyCell && cell != 2)
            return false;
    }
    return true;
}

// Whether the opponent's stone at p would take a ko or be short of liberties.
bool OpponentStoneIsShort(int p, uint8_t opponent) {
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t koColour = eng.header.koColour, captureCount = eng.header.captureCount;
    // The ko point is cleared first so that a nonzero value after the trial can only come from the
    // trial itself. The ko fields and the capture count are put back before the result is judged.
    eng.header.koPoint = 0;
    const EngineResult trial = CallSlot(39, p, opponent);
    const bool takesKo = eng.header.koPoint != 0;
    eng.header.koPoint = koPoint;
    eng.header.koColour = koColour;
    eng.header.captureCount = captureCount;
    return trial.refused || takesKo || eng.playResultLiberties < 2;
}

int CollectAround(int p, uint8_t chain, uint8_t (&collected)[4]) {
    const uint8_t colour = ChainColour(chain);
    int count = 0;
    auto collectAt = [&](int q) {
        const uint8_t other = TableChainAt(q);
        if (other != 0 && other != chain && ChainColour(other) == colour && count < 4)
            collected[count++] = other;
    };
    // The saved ko point is used because the frame has cleared the one in the header. Where the
    // opponent cannot play usefully, the point links the chains around it whatever the shape, so
    // the neighbours on all four sides are collected. A saved value of 0 matches nothing, since p
    // is at least 1.
    if (p == Refresh().savedKoPoint || OpponentStoneIsShort(p, OtherColour(colour))) {
        for (int offset : kNeighbourOffset)
            collectAt(p + offset);
        return count;
    }
    if (CallSlot(124, p).refused)
        return 0;
    // The patterns test for own stones as cell value 1, so a chain of colour 2 needs this extra
    // step before matching.
    if (colour == 2)
        CallSlot(126);
    for (const SpreadPattern& pattern : kSpreadPatterns) {
        if (!Matches(pattern))
            continue;
        for (int k = 0; k < 4; ++k)
            if (pattern.collect & (1 << k))
                collectAt(p + kNeighbourOffset[k]);
        break;
    }
    return count;
}

// A chain that has just become safe from capture may make its neighbours' readings
// stale: their statuses are invalidated again so that a later sweep reads them.
void SpreadSafety(uint8_t chain) {
    // A chain that was safe before the refresh brings no news to its neighbours.
    if (Refresh().preRefresh[chain] & 0x80)
        return;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != 0 || CallSlot(64, chain, p).refused)
            continue;
        uint8_t collected[4];
        const int count = CollectAround(p, chain, collected);
        for (int i = 0; i < count; ++i) {
            const uint8_t other = collected[i];
            const uint8_t before = Refresh().preRefresh[other];
            // Chains already marked safe are passed over, and so are those with an empty high
            // nibble, such as 0x0C, which are waiting anyway.
            if ((before & 0x80) == 0 && (before & 0xF0) != 0) {
                Invalidate(other);
                // The comparison copy is masked together with the status. A neighbour unchanged at
                // 0x61 becomes 0x40 in both places and waits again; with the status masked alone
                // the two would differ and it would be skipped.
                Refresh().preRefresh[other] &= kInvalidMask;
            }
        }
    }
}

// Has to run after the sweeps, since a later re-read would overwrite the 0x81 with its search
// result.
void ApplyRaceRule() {
    for (int c = HighestChain(); c >= 1; --c)
        if (WinsTheRace(static_cast<uint8_t>(c)))
            eng.chains.status[c] = 0x81;
}

// Expects slot 222 to have taken the comparison copy for the current position. The sweeps go by
// liberties, shortest first, and repeat because a chain found safe can send neighbours back that
// were already passed.
EngineResult RereadInvalidatedChains(EngineArgs) {
    const ReadingFrame frame;
    for (int c = HighestChain(); c >= 1; --c)
        if (eng.chains.liberties[c] >= 4)
            WriteStatus(static_cast<uint8_t>(c), kStatusOpen);
    // Emptied once for the whole pass, so the list afterwards holds the tactical points of the
    // chains read in it.
    eng.readingRecordEnd = 0;
    for (int sweep = 0; sweep < kSweeps; ++sweep)
        for (int liberties = 1; liberties <= 3; ++liberties)
            for (int c = HighestChain(); c >= 1; --c) {
                if (eng.chains.liberties[c] != liberties || !AwaitsReread(c))
                    continue;
                const auto chain = static_cast<uint8_t>(c);
                Reread(chain, true);
                // The last sweep does not spread, as no sweep follows that would read the chains
                // it invalidates. One-liberty chains do not spread either.
                if (sweep < kSweeps - 1 && liberties >= 2 && (eng.chains.status[c] & 0x80))
                    SpreadSafety(chain);
            }
    ApplyRaceRule();
    frame.Restore(false);
    return Accepted();
}

// Reads the chain whether or not it is waiting, and keeps the tactical points already in the list.
void RereadOne(uint8_t chain) {
    const ReadingFrame frame;
    Reread(chain, false);
    frame.Restore(true);
}

EngineResult RereadChain(EngineArgs in) {
    if (!IsTableChain(in.a))
        return Refused();
    RereadOne(static_cast<uint8_t>(in.a));
    return Accepted(eng.chains.status[in.a]);
}

// ---- Entries of the move search -------------------------------------------------

EngineResult RefreshStatusesAtPoint(EngineArgs in) {
    const int p = in.a;
    InvalidateAroundWeakChain(p);
    // From level 6 on the chains around the move are swept as a group; below that, just the chain
    // at the point is re-read and other invalidated statuses stay as they are.
    const bool wide = eng.header.level >= 6;
    if (wide)
        InvalidateChainsAround({p});
    // The searches play and take back moves through the same shared fields, so what the caller's
    // own move left in them is copied here and put back afterwards.
    const uint8_t passFlag = eng.lastPlayResult;
    const uint8_t orientation = eng.viewOrientation, colourSwap = eng.viewColourSwap;
    uint16_t liberties[4];
    std::copy(std::begin(eng.libertyWords), std::end(eng.libertyWords), liberties);
    const PlayScratch play = eng.play;
    const uint8_t playLiberties = eng.playResultLiberties;
    if (wide)
        RereadInvalidatedChains({});
    else if (const uint8_t chain = TableChainAt(p); chain != 0)
        RereadOne(chain);
    eng.lastPlayResult = passFlag;
    eng.viewOrientation = orientation;
    eng.viewColourSwap = colourSwap;
    std::copy(std::begin(liberties), std::end(liberties), eng.libertyWords);
    eng.play = play;
    eng.playResultLiberties = playLiberties;
    return Accepted();
}

EngineResult PlayAndRefreshStatuses(EngineArgs in) {
    if (CallSlot(40, in.a, in.b).refused)
        return Refused();
    eng.reading.lastMover = static_cast<uint8_t>(in.b);
    // Must be stored before the refresh, because the frame clears the header's ko point and
    // CollectAround still has to recognise it.
    Refresh().savedKoPoint = eng.header.koPoint;
    return RefreshStatusesAtPoint({in.a});
}

EngineResult RefreshStatusesForPly(EngineArgs in) {
    StatusRefresh& s = Refresh();
    const int k = eng.searchPly;
    int p = in.a;
    // A pass without a ko changes no status. The ply gets an empty range: its changes run from
    // plyChangeStart[k] up to plyChangeStart[k + 1], so that array needs one entry more than there
    // are plies.
    if (p == 0 && eng.header.koPoint == 0) {
        s.plyMove[k] = 0;
        s.plyCapture[k] = 0;
        s.plyChangeStart[k + 1] = s.plyChangeStart[k];
        return Accepted();
    }
    // Copied before anything is invalidated, so that the comparison at the end is with the
    // statuses the ply started from.
    std::copy(eng.chains.status, eng.chains.status + kChainCount, s.plyStatusCopy);
    eng.reading.lastMover = eng.reading.side;
    if (p == 0) {
        // A pass lifts the ko ban, which can alter the readings nearby, so the refresh is done
        // around the last pattern point instead of a new stone.
        eng.header.koPoint = 0;
        p = eng.lastPatternPoint;
    } else {
        // The chains changed by earlier plies are invalidated again, as their stored statuses
        // belong to positions with fewer moves played.
        for (int i = 0; i < s.plyChangeStart[k] && i < kStatusChangeCapacity; ++i)
            if (IsTableChain(s.changeChain[i]))
                Invalidate(s.changeChain[i]);
        if (CallSlot(40, p, eng.reading.side).refused) {
            // A refused move changes nothing: the ply keeps an empty change list.
            s.plyMove[k] = 0;
            s.plyCapture[k] = 0;
            s.plyChangeStart[k + 1] = s.plyChangeStart[k];
            return Refused();
        }
    }
    s.savedKoPoint = eng.header.koPoint;
    s.plyCapture[k] = eng.header.captureCount;
    InvalidateChainsAround({p});
    // The sweeps do not restore the reading chain or the last play result, so both are kept here
    // for the move search, together with the ko point and side.
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t chain = eng.reading.chain, passFlag = eng.lastPlayResult, side = eng.reading.side;
    RereadInvalidatedChains({});
    eng.header.koPoint = koPoint;
    eng.reading.chain = chain;
    eng.lastPlayResult = passFlag;
    eng.reading.side = side;
    s.plyMove[k] = static_cast<uint16_t>(p);
    int end = s.plyChangeStart[k];
    // What is stored is the old status, so going back can find what the ply replaced. Recording
    // stops at the capacity, which must fit in a byte because the range ends are stored as
    // uint8_t.
    for (int c = kChainCount - 1; c >= 1 && end < kStatusChangeCapacity; --c)
        if (eng.chains.status[c] != s.plyStatusCopy[c]) {
            s.changeChain[end] = static_cast<uint8_t>(c);
            s.changeStatus[end] = s.plyStatusCopy[c];
            ++end;
        }
    s.plyChangeStart[k + 1] = static_cast<uint8_t>(end);
    return Accepted();
}

} // namespace

// Compose calls slot 226 by number, so these entries must be registered before the first re-read.
void RegisterEngineModule18() {
    static constexpr SlotEntry kEntries[] = {
        {220, RereadInvalidatedChains}, {221, RereadChain},
        {222, InvalidateChainsAround},  {223, RefreshStatusesForPly},
        {224, PlayAndRefreshStatuses},  {225, RefreshStatusesAtPoint},
        {226, RecordTacticalPoints},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
