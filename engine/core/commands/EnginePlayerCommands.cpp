// Module 1: the commands a host uses to play against the engine and to step
// through a stored game: generate, suggest, play and undo by command bytes,
// variations, record replay, and the time control that adjusts the level.
#include "commands/EnginePlayerCommands.h"

#include "board/EngineBoard.h"
#include "board/EngineState.h"
#include "commands/EngineHooks.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kLevelFloor = 3;
constexpr int kRecordLevelByte = 4;

// Clears bits 0x20 and 0x80, so 'u' (0x75) becomes 'U' (0x55) while the command byte 0x0D stays as
// it is.
uint8_t Upper(int command) { return static_cast<uint8_t>(command & ~0xA0); }
// The length counts bytes, two per entry, and is -1 for an empty list, which must give 0 entries.
int Entries() { return std::max(0, eng.moveListLength / 2); }
void FlipSide() { eng.sideToMove = OtherColour(eng.sideToMove); }

// ---- Time control ----------------------------------------------------------

void ChangeLevel(int step) {
    const int level = eng.header.level + step;
    eng.header.level = static_cast<uint8_t>(level);
    // The saved header takes the same level, so the two copies agree. The search limits are then
    // set anew, and the hook runs for a step in either direction.
    eng.saved.header.level = static_cast<uint8_t>(level);
    CallSlot(50);
    engineHooks.levelLowered();
}

void LowerLevel() {
    if (eng.header.level > kLevelFloor)
        ChangeLevel(-1);
}

// Each step tests the floor itself, so level 4 ends at 3 and not at 2.
void LowerLevelTwice() {
    LowerLevel();
    LowerLevel();
}

void RaiseLevel() {
    // The ceiling is the level stored in the record header, so time control only gives back what
    // it took away.
    if (eng.header.level < eng.gameRecordHeader[kRecordLevelByte])
        ChangeLevel(+1);
}

// PlayHandicapStone leaves 0xFFFF in the counter, which must count as no stones.
int StoneCount() { return eng.stoneCounter == 0xFFFF ? 0 : eng.stoneCounter; }

void SwitchPhase() {
    TimeControl& t = eng.time;
    t.phase = 1;
    const int moves = std::min(t.totalMoves - StoneCount(), 255);
    const int time = t.totalTime - t.timeUsed;
    t.phaseMoveBudget = static_cast<uint16_t>(std::max(moves, 0));
    t.phaseTimeBudget = static_cast<uint16_t>(std::max(time, 0));
    // Past the total of moves there is no budget to divide; the level stays.
    if (moves <= 0)
        return;
    // Time per move is kept in half units, rounded to nearest: 100 left for 30 moves gives (200 +
    // 15) / 30 = 7, that is 3.5 each. CompareWithNeed halves it again.
    const int perMove = (2 * std::max(time, 0) + moves / 2) / moves;
    t.perMoveTime = static_cast<uint8_t>(std::min(perMove, 255));
}

void CompareWithNeed(int remainingTime) {
    const TimeControl& t = eng.time;
    // Between raising and lowering lies a band one perMoveTime wide where the level stays. With 20
    // moves, perMoveTime 6 and margin 10 the need is 70: above 70 raises, 64 to 70 keeps, below 64
    // lowers.
    const int need = t.remainingMoveEstimate * t.perMoveTime / 2 + t.margin;
    if (remainingTime > need)
        RaiseLevel();
    else if (remainingTime + t.perMoveTime < need)
        LowerLevel();
}

// The estimate shrinks towards the number of points still in dispute.
void AdjustByNeutralPoints() {
    int whole = 0, weighted = 0;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.pointClass[p] == kBorder || eng.board[p] != 0)
            continue;
        const int influence = eng.influence[p];
        if (influence < -4 || influence > 4)
            continue;
        // A point with influence 0 weighs double. Points whose influence has changed since the
        // snapshot go into the other sum, which counts half.
        const int weight = influence == 0 ? 2 : 1;
        if (influence == eng.influenceSnapshot[p])
            whole += weight;
        else
            weighted += weight;
    }
    const int count = whole + weighted / 2;
    uint8_t& estimate = eng.time.remainingMoveEstimate;
    // Moves the estimate halfway, and only downwards: a count of 40 against an estimate of 60
    // gives 50. The comparison is made on signed bytes.
    if (count < 256 && static_cast<int8_t>(count) < static_cast<int8_t>(estimate))
        estimate = static_cast<uint8_t>((count + estimate) / 2);
}

void RunTimeControl() {
    TimeControl& t = eng.time;
    // Phase 0 spends its own move and time budgets; phase 1 works from the totals. When the phase
    // runs out of moves, the switch sets a new time per move and the level is left alone for this
    // turn.
    if (t.phase == 0) {
        const int remaining = t.phaseMoveBudget - StoneCount();
        if (remaining <= 0) {
            SwitchPhase();
            return;
        }
        t.remainingMoveEstimate = static_cast<uint8_t>(std::min(remaining, 255));
        const int remainingTime = t.phaseTimeBudget - t.timeUsed;
        if (remainingTime > 0) {
            CompareWithNeed(remainingTime);
        } else {
            LowerLevelTwice();
            SwitchPhase();
        }
        return;
    }
    const int remaining = t.totalMoves - StoneCount();
    if (remaining <= 0)
        return;
    t.remainingMoveEstimate = static_cast<uint8_t>(std::min(remaining, 255));
    // Must come before CompareWithNeed, which multiplies the estimate into the time needed.
    AdjustByNeutralPoints();
    const int remainingTime = t.totalTime - t.timeUsed;
    if (remainingTime <= 0)
        LowerLevelTwice();
    else
        CompareWithNeed(remainingTime);
}

// ---- Playing ---------------------------------------------------------------

void CountSelfAtari(int p) {
    // Runs after the stone is on the board, since it reads the chain the stone now belongs to. A
    // chain with one liberty adds its stones to the count; otherwise the count drops by one. 0xFF
    // behaves as -1 and is the lowest value: 0 steps down to it and stays, and adding 3 stones
    // wraps it to 2.
    const uint8_t chain = eng.board[p] & 0x7F;
    uint8_t& count = eng.selfAtariCount;
    if (IsChainValue(eng.board[p]) && !IsVirtualChain(chain) && eng.chains.liberties[chain] == 1)
        count = static_cast<uint8_t>(count + eng.chains.stones[chain]);
    else if (count != 0xFF)
        --count;
}

bool PlayGenerated(int p) {
    const uint8_t side = eng.sideToMove;
    eng.currentSide = side;
    // The flag is up only during the play itself and is cleared on refusal too.
    eng.playOriginFlag = 1;
    eng.chainOfInterest = 0;
    const bool refused = CallSlot(40, p, side).refused;
    eng.playOriginFlag = 0;
    if (refused)
        return false;
    CountSelfAtari(p);
    CallSlot(56, side, p);
    CallSlot(72, p);
    // Slot 13 turns currentMove back into chosenPoint and credits prisoners to currentSide, so
    // both must be set before it runs.
    eng.currentMove = CoordinatesOfPoint(p);
    eng.passPendingCount = 0;
    CallSlot(13);
    CallSlot(16, p);
    CallSlot(58, p);
    return true;
}

void PassGenerated() {
    CallSlot(12);
    // A stone played by PlayGenerated clears the pending count, so a nonzero value here means a
    // pass is still standing and this one ends the game.
    if (eng.passPendingCount != 0) {
        eng.passPendingCount = 0;
        eng.gameOverFlag = 1;
    }
}

// Undoes one entry; the last move coordinates become those the undo hands back:
// the move its walk over capture records stopped at, else the current move. The
// prisoners need no second count: the walk lowers them by the capture records
// it puts back, which is what a count from the move list would give.
bool UndoStep() {
    const EngineResult undone = CallSlot(74);
    if (undone.refused)
        return false;
    eng.lastMoveCoordinates = static_cast<uint16_t>(undone.value);
    return true;
}

void Rebuild() {
    eng.playOriginFlag = 0;
    // The board comes first, because the steps after it work on the rebuilt position. Callers set
    // moveListLength beforehand to choose how much of the game is rebuilt.
    CallSlot(76);
    CallSlot(65);
    CallSlot(50);
    CallSlot(48);
    CallSlot(202);
    eng.lastPlayResult = 0;
    CallSlot(227);
    CallSlot(55);
}

// ---- Record replay -----------------------------------------------------------

void SetUpReplay() {
    CallSlot(47);
    eng.replayPosition = 0;
    eng.playOriginFlag = 2;
}

void ReplayEntry(uint16_t entry) {
    const int p = entry & kEntryPointMask;
    const auto colour = static_cast<uint8_t>((entry & kEntryColourMask) >> 12);
    // Point 0 is a pass: 0x1000 is a pass by colour 1 and leaves colour 2 to move.
    if (p == 0) {
        eng.sideToMove = colour;
        FlipSide();
        ++eng.stoneCounter;
        return;
    }
    eng.currentMove = CoordinatesOfPoint(p);
    eng.lastMoveCoordinates = eng.currentMove;
    if (entry & kEntryRemoval) {
        // A removal of a point that holds no stone leaves the board alone. The side to move does
        // not change.
        if (IsChainValue(eng.board[p]))
            CallSlot(71, p, eng.board[p]);
        // The counter never goes below 0, even for a record that opens with a removal.
        if (eng.stoneCounter > 0)
            --eng.stoneCounter;
        return;
    }
    // Slot 68 is given only the point, so the colour goes through the shared state before the
    // call, and the side flips after it.
    eng.currentSide = colour;
    eng.sideToMove = colour;
    CallSlot(68, p);
    FlipSide();
}

// Replays entries from the position; true at the end of the list.
bool ReplayFromPosition(bool toTheEnd) {
    while (eng.replayPosition < Entries()) {
        const uint16_t entry = eng.moveList[eng.replayPosition++];
        if (entry & kEntryCapture)
            continue;
        ReplayEntry(entry);
        // A single step returns false even after the last entry; the next call finds nothing left
        // and returns true.
        if (!toTheEnd)
            return false;
    }
    return true;
}

void StepBackInReplay() {
    const int16_t full = eng.moveListLength;
    // Undo works on the end of the list, so the list is cut to the replayed part for the call and
    // its full length put back afterwards, keeping later entries for replay. At position 30 the
    // length becomes 60 bytes; undoing one entry leaves 58, so the position becomes 29.
    eng.moveListLength = static_cast<int16_t>(2 * eng.replayPosition);
    UndoStep();
    const int cut = Entries();
    eng.moveListLength = full;
    eng.replayPosition = static_cast<uint16_t>(cut);
}

void CopyRecordHeader() {
    const uint8_t* h = eng.gameRecordHeader;
    eng.header.mode = h[0];
    eng.header.side = h[1];
    eng.header.handicapCount = h[2];
    eng.header.sizeCode = h[3];
    eng.header.level = h[4];
}

// ---- Variations --------------------------------------------------------------

void RememberVariation(bool keepLength) {
    auto& memory = eng.commands;
    memory.variationPrisoners[0] = eng.capturedColour1;
    memory.variationPrisoners[1] = eng.capturedColour2;
    memory.variationLastMove = eng.lastMoveCoordinates;
    // The start length is kept when a variation is left, so that 'U' still stops at the same
    // entry.
    if (!keepLength)
        memory.variationLength = static_cast<uint16_t>(eng.moveListLength);
}

void ReturnFromVariation() {
    auto& memory = eng.commands;
    // The prisoners and last move are written after slot 95, so the remembered values win over
    // whatever it leaves.
    CallSlot(95);
    eng.capturedColour1 = memory.variationPrisoners[0];
    eng.capturedColour2 = memory.variationPrisoners[1];
    eng.lastMoveCoordinates = memory.variationLastMove;
    eng.currentMove = memory.variationLastMove;
}

} // namespace

EngineResult GenerateAndPlayMove(EngineArgs) {
    if (eng.optionFlags & 0x80)
        RunTimeControl();
    CallSlot(65);
    CallSlot(38);
    const int p = eng.generatorChosenPoint;
    // No point found and a refused play both end as a pass, so the turn always passes to the other
    // side.
    if (p != 0 && PlayGenerated(p)) {
        eng.chosenPoint = static_cast<uint16_t>(p);
    } else {
        PassGenerated();
    }
    FlipSide();
    return Accepted();
}

EngineResult AbandonGeneratedMove(EngineArgs) { return Accepted(); }

EngineResult SuggestMove(EngineArgs) {
    CallSlot(65);
    CallSlot(38);
    const int p = eng.generatorChosenPoint;
    // Cleared once read, so the suggestion does not linger as a chosen move. Nothing is played and
    // the side to move stays.
    eng.generatorChosenPoint = 0;
    if (p == 0)
        return Accepted(2);
    eng.currentMove = CoordinatesOfPoint(p);
    return Accepted(1, p);
}

// Value 1 means the command was carried out, 0 that it was not; a refused play also comes back as
// accepted with 0. Command 0 stores the side that 'O' later restores.
EngineResult BoardCommand(EngineArgs in) {
    if (in.a == 0) {
        eng.commands.rememberedSide = eng.sideToMove;
        return Accepted();
    }
    const EngineHeader& h = eng.header;
    switch (Upper(in.a)) {
    case 0x0D:
        if (CallSlot(67, eng.sideToMove).refused) {
            eng.playOriginFlag = 0;
            return Accepted();
        }
        eng.playOriginFlag = 0;
        eng.lastMoveCoordinates = eng.currentMove;
        // One entry with its flag: a dropped append must not mark the entry before it.
        CallSlot(57, (eng.sideToMove << 12) | PointOfCoordinates(eng.currentMove) | kEntryCommand);
        FlipSide();
        return Accepted(1);
    case 'U':
        // In mode 1 the handicap stones are laid with passes between them, so 3 stones take 2 * 3
        // - 1 = 5 entries. Undo stays off while the counter is at 5 or below; the rebuild runs
        // either way.
        if (h.mode != 1 || h.handicapCount < 2 || eng.stoneCounter > 2 * h.handicapCount - 1)
            UndoStep();
        CallSlot(76);
        return Accepted(1);
    case 'O':
        eng.sideToMove = eng.commands.rememberedSide;
        eng.currentMove = eng.lastMoveCoordinates;
        return Accepted(1);
    default:
        return Accepted();
    }
}

EngineResult VariationCommand(EngineArgs in) {
    if (in.a == 0) {
        RememberVariation(false);
        // Saves the state at the branching point before any variation move changes it.
        CallSlot(62);
        return Accepted(1);
    }
    auto& memory = eng.commands;
    switch (Upper(in.a)) {
    case 0x0D: {
        const int p = PointOfCoordinates(eng.currentMove);
        const uint8_t side = eng.sideToMove;
        // Points off the board, occupied points and a retake of the ko by the barred colour are
        // turned down before any state changes.
        if (p < 1 || p > kLastPoint || eng.board[p] != 0 ||
            (p == eng.header.koPoint && side == eng.header.koColour))
            return Accepted(0);
        eng.currentSide = side;
        eng.playOriginFlag = 1;
        const bool refused = CallSlot(68, p).refused;
        eng.playOriginFlag = 0;
        if (refused)
            return Accepted(0);
        CallSlot(56, side, p);
        FlipSide();
        return Accepted(1);
    }
    case 'U':
        // A forgotten start (0xFFFF) is a length no list exceeds: nothing to undo.
        if (memory.variationLength == 0xFFFF || eng.moveListLength <= static_cast<int16_t>(memory.variationLength))
            return Accepted(0);
        UndoStep();
        return Accepted(1);
    case 'R':
        ReturnFromVariation();
        RememberVariation(true);
        return Accepted(1);
    case 'S':
    case 'T':
        ReturnFromVariation();
        RememberVariation(true);
        // 'U' tests for this value on its own, because the signed cast in its length comparison
        // would turn it into -1.
        memory.variationLength = 0xFFFF;
        return Accepted(1);
    default:
        return Accepted(0);
    }
}

EngineResult ReplayGameRecord(EngineArgs in) {
    eng.playOriginFlag = 2;
    eng.chosenPoint = 1;
    if (in.a == 0) {
        // The header is loaded before slot 47 sets up the board, so the setup sees the record's
        // size and handicap.
        CopyRecordHeader();
        CallSlot(47);
        eng.replayPosition = 0;
        return Accepted(0);
    }
    switch (in.a & 0xFF) {
    case 'A':
        // Drops the entries after the replay position and rebuilds from the rest, so play goes on
        // from there; 'E' rebuilds from the whole list.
        eng.moveListLength = static_cast<int16_t>(2 * std::min<int>(eng.replayPosition, Entries()));
        Rebuild();
        return Accepted(0);
    case ';':
        SetUpReplay();
        return Accepted(0);
    case 'K':
        StepBackInReplay();
        return Accepted(0);
    case 'E':
        Rebuild();
        return Accepted(0);
    default:
        // 'Q' replays to the end, other bytes one entry; value 1 tells the caller the list is used
        // up.
        return Accepted(ReplayFromPosition((in.a & 0xFF) == 'Q') ? 1 : 0);
    }
}

EngineResult RestartFromMoveList(EngineArgs) {
    // Marks the move list as empty; the position on the board becomes the new start.
    eng.moveListLength = -1;
    CallSlot(49);
    CallSlot(48);
    CallSlot(50);
    CallSlot(77);
    CallSlot(65);
    CallSlot(62);
    // Off-board points keep their 0xFF: every reader takes it for "not on the board".
    for (int p = 1; p <= kLastPoint; ++p)
        if (eng.pointClass[p] != kBorder)
            eng.pointFlags[p] = 0;
    std::fill(std::begin(eng.bookPointers), std::end(eng.bookPointers), -1);
    const int ko = eng.header.koPoint;
    if (ko != 0) {
        // The stones beside a ko point belong to the side that took the ko, so the other side is
        // to move. East is read when west holds no stone, as at the edge; if neither does, the
        // side stays.
        const uint8_t west = eng.board[ko - 1], east = eng.board[ko + 1];
        const uint8_t stone = IsChainValue(west) ? west : east;
        if (IsChainValue(stone))
            eng.sideToMove = OtherColour(ChainColour(stone));
    }
    return Accepted();
}

} // namespace engine
