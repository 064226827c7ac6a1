// Module 2: taking a stone off the board, undoing move-list entries and
// rebuilding every chain from the move list.
#include "board/EngineBoard.h"

#include <algorithm>

namespace engine {

namespace {

int EntryPoint(uint16_t entry) { return entry & kEntryPointMask; }
uint8_t EntryColour(uint16_t entry) { return static_cast<uint8_t>((entry >> 12) & 3); }
// Both top bits are compared, so an entry that also has the capture bit counts as a capture, not a
// removal.
bool IsRemovalEntry(uint16_t entry) { return (entry & 0xC000) == kEntryRemoval; }
bool IsCaptureEntry(uint16_t entry) { return (entry & kEntryCapture) != 0; }
// The length is in bytes, two per entry; a negative length, which blocks appends, counts as an
// empty list.
int EntryCount() { return std::max(0, eng.moveListLength / 2); }
void TruncateMoveList(int entries) { eng.moveListLength = static_cast<int16_t>(entries * 2); }

// The counter is unsigned, so it stops at 0 instead of wrapping to 65535.
void LowerStoneCounter() {
    if (eng.stoneCounter > 0)
        --eng.stoneCounter;
}

// Each distinct real chain next to a freed point gains that point as a liberty.
void GiveLibertiesAround(int p, uint8_t except) {
    uint8_t seen[4] = {};
    int seenCount = 0;
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[p + offset];
        if (IsVirtualChain(value)) {
            RaiseVirtualClass(p + offset);
            continue;
        }
        // The excepted chain is left out because SplitChain counts its liberties afresh. A chain
        // touching the point on two sides is raised once.
        if (!IsChainValue(value) || value == except ||
            std::find(seen, seen + seenCount, value) != seen + seenCount)
            continue;
        seen[seenCount++] = value;
        ++eng.chains.liberties[value];
    }
}

int EmptyNeighbours(int p) {
    int count = 0;
    for (int offset : kNeighbourOffset)
        count += eng.board[p + offset] == 0 ? 1 : 0;
    return count;
}

// Splits what is left of a chain after one of its stones went: the lowest stone
// keeps the number, the others are lifted and played again so that they rejoin it
// or form chains of their own.
void SplitChain(uint8_t chain) {
    uint16_t lifted[kFramePoints];
    int liftedCount = 0;
    int kept = 0;
    // Scanning downwards, each newly found stone pushes the previous one onto the lifted list.
    // Stones at 50, 49 and 30 leave 30 as kept and {50, 49} as lifted.
    for (int p = kLastPoint; p >= 1; --p)
        if (eng.board[p] == chain) {
            if (kept != 0)
                lifted[liftedCount++] = static_cast<uint16_t>(kept);
            kept = p;
        }
    // All lifted stones leave the board before the kept stone's liberties are counted, so the
    // points they held count as empty there.
    for (int i = 0; i < liftedCount; ++i) {
        eng.board[lifted[i]] = 0;
        GiveLibertiesAround(lifted[i], chain);
    }
    eng.chains.stones[chain] = 1;
    eng.chains.liberties[chain] = static_cast<uint8_t>(EmptyNeighbours(kept));
    const uint8_t colour = ChainColour(chain);
    const uint8_t interest = eng.chainOfInterest;
    // Walks the list backwards, so the stones return in ascending point order. The chain of
    // interest is set again before each play, whatever the previous one left in it, and the
    // caller's value returns after the loop.
    for (int i = liftedCount - 1; i >= 0; --i) {
        eng.chainOfInterest = chain;
        CallSlot(41, lifted[i], colour);
    }
    eng.chainOfInterest = interest;
}

// Refills the touched list of the play scratch with each neighbouring real chain once and its
// present liberty count. Four neighbours can never overfill the four entries.
void ListChainsAround(int p) {
    static constexpr int kOrder[4] = {-kFrameWidth, kFrameWidth, -1, 1}; // N, S, W, E
    PlayScratch& s = eng.play;
    s.touchedCount = 0;
    for (int offset : kOrder) {
        const uint8_t value = eng.board[p + offset];
        if (!IsChainValue(value))
            continue;
        bool listed = false;
        for (int i = 0; i < s.touchedCount; ++i)
            listed = listed || s.touched[i].chain == value;
        if (!listed)
            s.touched[s.touchedCount++] = {value, eng.chains.liberties[value], 0};
    }
}

// Runs a step whose chains the rebuild that follows recomputes anyway: a step that
// runs out of chain numbers is given up instead of abandoning the whole undo.
template <typename Fn> void WhileRebuildFollows(Fn step) {
    try {
        step();
    } catch (const EngineAbandoned&) {
        // SplitChain may have been cut off before restoring this, leaving its own chain number
        // here.
        eng.chainOfInterest = 0;
    }
}

} // namespace

// Takes the point in a and its chain number in b. The full state is saved before the board
// changes, and the point is emptied before the neighbours gain their liberty. Virtual stones skip
// the chain table work, as they have no entry to free or split.
EngineResult RemoveStone(EngineArgs in) {
    const int p = in.a;
    const auto chain = static_cast<uint8_t>(in.b);
    const uint8_t colour = ChainColour(chain);
    CallSlot(21, eng.currentMove);
    SaveFullState({});
    InvalidateReadingCache({p});
    const bool isVirtual = IsVirtualChain(chain);
    if (!isVirtual)
        eng.chains.liberties[chain] = 0;
    eng.board[p] = 0;
    UpdateCodesAt(p, kCodeClear);
    GiveLibertiesAround(p, chain);
    if (!isVirtual) {
        // A lone stone frees its chain number; a longer chain keeps the number for its lowest
        // stone and has its liberties recounted in SplitChain.
        if (eng.chains.stones[chain] <= 1) {
            eng.chains.stones[chain] = 0;
            eng.chains.status[chain] = kStatusFree;
        } else {
            eng.chains.status[chain] &= 0xF0;
            SplitChain(chain);
        }
    }
    eng.currentSide = OtherColour(colour);
    eng.moveMap1[p] = 0;
    eng.moveMap2[p] = 0;
    ListChainsAround(p);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    return Accepted();
}

EngineResult RemoveStoneAtMove(EngineArgs) {
    const int p = PointOfCoordinates(eng.currentMove);
    const uint8_t chain = eng.board[p];
    if (!IsChainValue(chain))
        return Refused();
    RemoveStone({p, chain});
    // Adding 4 to the colour sets the removal bit above the colour bits: colour 1 at point 45 is
    // stored as 0x502D, which UndoMove later reads back to replay the stone.
    AppendMoveEntry({((4 + ChainColour(chain)) << 12) | p});
    return Accepted();
}

EngineResult ReplayStone(EngineArgs in) {
    const auto entry = static_cast<uint16_t>(in.a);
    eng.currentSide = EntryColour(entry);
    return PlayAtPoint({EntryPoint(entry)});
}

EngineResult ReplayStoneCounted(EngineArgs in) {
    LowerStoneCounter();
    return ReplayStone(in);
}

// Takes back the last entry. A trailing capture entry is merely dropped, and a removal has its
// stone replayed if the point is empty. For a move or pass, the captures listed just before it are
// also undone and the board is rebuilt from the shortened list. An empty list is refused.
EngineResult UndoMove(EngineArgs) {
    // A count of 0xFF is left alone, and a count of 0 steps down to 0xFF and then stays there.
    if (eng.selfAtariCount != 0xFF)
        --eng.selfAtariCount;
    const int count = EntryCount();
    if (count == 0)
        return Refused();
    const uint16_t entry = eng.moveList[count - 1];
    const int p = EntryPoint(entry);
    LowerStoneCounter();
    if (p != 0)
        eng.currentMove = CoordinatesOfPoint(p);
    if (IsCaptureEntry(entry)) {
        TruncateMoveList(count - 1);
        return Accepted(eng.currentMove);
    }
    if (p == 0) {
        eng.sideToMove = OtherColour(eng.sideToMove);
    } else if (IsRemovalEntry(entry)) {
        // Offsets the lowering above, so a counter that was above 0 ends where it began.
        ++eng.stoneCounter;
        if (eng.board[p] == 0)
            ReplayStone({entry});
        TruncateMoveList(count - 1);
        return Accepted(eng.currentMove);
    } else {
        eng.sideToMove = EntryColour(entry);
        if (!IsChainValue(eng.board[p])) {
            TruncateMoveList(count - 1);
            return Accepted(eng.currentMove);
        }
        WhileRebuildFollows([p] { RemoveStone({p, eng.board[p]}); });
    }
    // Captures stand in the list before the move that made them. With a move, two captures and a
    // second move, undoing the last replays entries 2 and 1, stops at i = 0 and leaves one entry.
    int i = count - 2;
    for (; i >= 0 && IsCaptureEntry(eng.moveList[i]); --i) {
        const uint16_t captured = eng.moveList[i];
        WhileRebuildFollows([captured] { ReplayStoneCounted({captured}); });
        if (EntryColour(captured) == 1)
            --eng.capturedColour1;
        else
            --eng.capturedColour2;
    }
    TruncateMoveList(i + 1);
    // Needs the list already truncated, since it replays whatever is still there.
    RebuildFromMoveList({});
    // The answer is the point of the last entry left; a pass or an empty list falls back to the
    // current move.
    const int stopPoint = i >= 0 ? EntryPoint(eng.moveList[i]) : 0;
    if (p != 0)
        CallSlot(58, p);
    return Accepted(stopPoint != 0 ? CoordinatesOfPoint(stopPoint) : eng.currentMove);
}

EngineResult TakeBackCounted(EngineArgs) {
    const int count = EntryCount();
    if (eng.stoneCounter == 0 || count == 0)
        return Refused();
    const EngineHeader& h = eng.header;
    // With a handicap of 3 this covers counters 1 to 5. If the last entry is a colour 1 pass
    // (0x1000), the counter drops here and once more in UndoMove, by two in all where it can.
    if (h.mode == 1 && h.handicapCount >= 2 && eng.stoneCounter < 2 * h.handicapCount) {
        ++eng.passPendingCount;
        if (eng.moveList[count - 1] == 0x1000)
            LowerStoneCounter();
    }
    return UndoMove({});
}

// Replays the move list on a cleared board. The old chain status bytes are set aside first,
// because the reset and the replay overwrite them, and are merged back by chain number at the end.
EngineResult RebuildFromMoveList(EngineArgs) {
    uint8_t status[kChainCount];
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), status);
    ResetOpeningData();
    MarkFullBoardPoints({});
    ResetChainTablesAndBoard();
    eng.codes = eng.emptyBoardCodes;
    const uint8_t origin = eng.playOriginFlag;
    const uint8_t interest = eng.chainOfInterest;
    eng.chainOfInterest = 0;
    const int count = EntryCount();
    for (int i = 0; i < count; ++i) {
        const uint16_t entry = eng.moveList[i];
        const int p = EntryPoint(entry);
        if (IsCaptureEntry(entry))
            continue;
        if (p == 0) {
            // The pass lifted any ko; without this a later retake would be refused.
            eng.header.koPoint = 0;
            eng.header.koColour = 0;
            continue;
        }
        if (IsRemovalEntry(entry)) {
            if (IsChainValue(eng.board[p])) {
                // RemoveStone passes the current move to slot 21, so it must name this point
                // first.
                eng.currentMove = CoordinatesOfPoint(p);
                RemoveStone({p, eng.board[p]});
            }
            continue;
        }
        // Replayed moves run with the origin flag and chain of interest at 0; the caller's values
        // return after the loop.
        eng.playOriginFlag = 0;
        PlayStone({p, EntryColour(entry)});
        // The book follows each move for its own colour, not the last evaluated one.
        CallSlot(86, p, EntryColour(entry));
    }
    eng.playOriginFlag = origin;
    eng.chainOfInterest = interest;
    SaveBoardState({});
    // A chain without liberties is marked free and one with four or more open; only those with 1
    // to 3 take back their earlier status. SaveBoardState has already run, so the result is
    // written to the saved table too.
    for (int c = 0; c < kChainCount; ++c) {
        const uint8_t liberties = eng.chains.liberties[c];
        const uint8_t rebuilt = liberties == 0 ? kStatusFree : liberties >= 4 ? kStatusOpen : status[c];
        eng.chains.status[c] = rebuilt;
        eng.saved.chains.status[c] = rebuilt;
    }
    eng.generatorChosenPoint = 0;
    return Accepted();
}

} // namespace engine
