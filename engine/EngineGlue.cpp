#include "engine/EngineGlue.h"

#include "engine/EngineJournal.h"
#include "engine/EngineTerritory.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "commands/EngineHooks.h"

#include <cstring>

namespace vantor {

using engine::CallSlot;
using engine::eng;

namespace {

int EngineShouldContinue() {
    return 1;
}
void EngineDebugHook() {}
void EngineLevelLoweredHook() {}

// Runs one engine operation. When the engine abandons it, the whole engine state
// is put back as it was before, so the entry has no half-done effect: a play that
// runs out of chain numbers has already relabelled stones and changed chain
// tables, and left so, later plays and judgements read a board its tables and
// codes no longer describe.
template <typename Fn> bool RunEngineOperation(Fn operation) {
    return Journal().Run(operation);
}

} // namespace

void EngineStart() {
    engine::engineHooks.shouldContinue = EngineShouldContinue;
    engine::engineHooks.debug = EngineDebugHook;
    engine::engineHooks.levelLowered = EngineLevelLoweredHook;
    engine::EngineInitialize();
}

namespace {

// Reads nothing but the engine state, so it can start the run of the plays after it.
void StartNewGame(EngineJournal::Play) {
    CallSlot(47);
    eng.moveListLength = 0;
    const engine::EngineHeader& h = eng.header;
    const uint8_t copied[5] = {h.mode, h.side, h.handicapCount, h.sizeCode, h.level};
    for (int i = 0; i < 5; ++i)
        eng.gameRecordHeader[i] = copied[i];
    eng.removalMark = 0;
    CallSlot(33);
    if (eng.header.handicapCount >= 2 && eng.sideToMove == 1)
        CallSlot(62);
    if (eng.extraHandicapCount != 0)
        eng.sideToMove = 2;
}

} // namespace

void EngineNewGame() {
    Journal().RunStartingRun(StartNewGame);
}

namespace {

// The engine state as loaded, as an image the compiler makes: copied whole, it sets
// every byte, padding too, in one pass.
constinit const engine::EngineState kLoadedState{};

// Made from its arguments alone (the level as side, the size code as point), the
// state a new event starts on needs no copy to be put back: made again, it is the
// same bytes, which an assignment from a temporary does not promise for padding.
void MakeEventState(EngineJournal::Play arguments) {
    std::memcpy(static_cast<void*>(&eng), &kLoadedState, sizeof eng);
    eng.header.level = arguments.side;
    engine::SetStartingOptions();
    eng.header.sizeCode = static_cast<uint8_t>(arguments.point);
}

} // namespace

void EngineNewEvent(uint8_t level, uint8_t sizeCode) {
    Journal().RunMakingState({level, sizeCode}, MakeEventState);
    Journal().RunPlay({}, StartNewGame);
}

namespace {

void PlaySetupStone() {
    eng.sideToMove = 2;
    const engine::EngineResult played = CallSlot(67, 2);
    eng.playOriginFlag = 0;
    if (played.refused)
        return;
    eng.lastMoveCoordinates = eng.currentMove;
    // One entry with its flag: a dropped append must not mark the entry before it.
    CallSlot(57, (2 << 12) | eng.chosenPoint | engine::kEntryHandicap);
    CallSlot(227);
    CallSlot(59, eng.chosenPoint);
    if (--eng.extraHandicapCount == 0)
        eng.sideToMove = 1;
    eng.engineColourCell = 0;
}

void PlayNormalStone(uint8_t side, uint16_t point) {
    const bool refused = CallSlot(67, side).refused;
    // Left set, the flag would record every capture of a later reading (a
    // judgement's too) in the move list that a take back replays; cleared, that
    // reading numbers its chains up to the search's limit.
    eng.playOriginFlag = 0;
    if (refused)
        return;
    eng.sideToMove = engine::OtherColour(side);
    CallSlot(56, side, point);
    if (eng.passPendingCount != 0 && --eng.passPendingCount != 0) {
        eng.sideToMove = 1;
        CallSlot(12);
        eng.sideToMove = 2;
        eng.engineColourCell = 3;
        return;
    }
    eng.engineColourCell = 0;
}

} // namespace

namespace {

void MakePlay(EngineJournal::Play play) {
    eng.engineColourCell = play.side;
    eng.chosenPoint = play.point;
    if (play.point == 0) {
        CallSlot(12);
        const uint8_t previous = eng.passPendingCount;
        eng.passPendingCount = 1;
        if (previous != 0 && eng.header.side == 0)
            CallSlot(32);
        return;
    }
    eng.currentMove = static_cast<uint16_t>(CallSlot(54, play.point).value);
    if (eng.extraHandicapCount != 0)
        PlaySetupStone();
    else
        PlayNormalStone(play.side, play.point);
}

} // namespace

int EnginePlay(uint8_t side, uint16_t point) {
    if (!Journal().RunPlay({side, point}, MakePlay))
        return 0;
    return eng.engineColourCell == 1 || eng.engineColourCell == 2 ? 0 : 1;
}

uint16_t EngineThink(uint8_t side) {
    eng.chosenPoint = 0;
    RunEngineOperation([side] {
        eng.engineColourCell = side;
        eng.header.side = side;
        CallSlot(8, side);
        CallSlot(53, eng.currentMove);
        eng.currentSide = side;
        CallSlot(5);
    });
    return eng.chosenPoint;
}

void EngineRemoveStone(uint16_t point) {
    RunEngineOperation([point] {
        eng.chosenPoint = point;
        CallSlot(2);
    });
}

void EngineTakeBack() {
    RunEngineOperation([] { CallSlot(0); });
}

uint16_t EngineSuggest(uint8_t side) {
    uint16_t result = 0xFFFF;
    // The suggestion is for the colour asked, whichever is to move.
    const uint8_t sideToMove = eng.sideToMove, currentSide = eng.currentSide;
    RunEngineOperation([&result, side] {
        eng.sideToMove = side;
        eng.currentSide = side;
        const engine::EngineResult found = CallSlot(36);
        if (found.value == 1)
            result = static_cast<uint16_t>(found.value2);
    });
    eng.sideToMove = sideToMove;
    eng.currentSide = currentSide;
    return result;
}

void JudgeTerritory() {
    // A judgement mostly follows the plays that set up its position.
    Journal().RunAfterPlays([] {
        CallSlot(202);
        eng.lastPlayResult = 0;
        CallSlot(227);
        FinishTerritory();
    });
}

void EngineToggleJudgement(uint16_t point) {
    RunEngineOperation([point] {
        eng.chosenPoint = point;
        ToggleJudgementAtPoint(point);
    });
}

void EngineListBookMoves(uint8_t colour) {
    RunEngineOperation([colour] { CallSlot(87, colour); });
}

uint8_t EngineReplayCommand(uint8_t command) {
    uint8_t result = 0;
    RunEngineOperation([&] { result = static_cast<uint8_t>(CallSlot(1, command).value); });
    return result;
}

void EngineRestartFromMoveList() {
    RunEngineOperation([] { CallSlot(3); });
}

void EngineResetBoard() {
    RunEngineOperation([] {
        eng.chosenPoint = 1;
        CallSlot(47);
        eng.playOriginFlag = 2;
        eng.replayPosition = 0;
    });
}

namespace {

// A command at a point: the point's coordinates become the current move first.
uint8_t PointCommand(int slot, uint8_t command, uint16_t point) {
    uint8_t result = 0;
    RunEngineOperation([&] {
        eng.chosenPoint = point;
        if (point != 0)
            eng.currentMove = static_cast<uint16_t>(CallSlot(54, point).value);
        result = static_cast<uint8_t>(CallSlot(slot, command).value);
    });
    return result;
}

} // namespace

uint8_t EngineVariationCommand(uint8_t command, uint16_t point) {
    return PointCommand(35, command, point);
}

void EngineBoardCommand(uint8_t command, uint16_t point) {
    PointCommand(34, command, point);
}

void EngineRestartGame() {
    RunEngineOperation([] {
        engine::EngineHeader& h = eng.header;
        uint8_t* const fields[5] = {&h.mode, &h.side, &h.handicapCount, &h.sizeCode, &h.level};
        for (int i = 0; i < 5; ++i)
            *fields[i] = eng.gameRecordHeader[i];
        CallSlot(47);
        eng.moveListLength = 0;
        eng.playOriginFlag = 2;
    });
}

uint16_t EngineScore() {
    const engine::EngineHeader& h = eng.header;
    int komi = static_cast<int8_t>(eng.gameRecordHeader[5]);
    if (h.mode > 1 && h.handicapCount >= 2)
        komi += 2 * h.handicapCount;
    const int difference = h.mode == 0 ? eng.score : eng.territoryCount1 - eng.territoryCount2;
    eng.engineScoreWord = static_cast<uint16_t>(2 * difference + komi);
    Journal().CellsWrittenOutside();
    return eng.engineScoreWord;
}

} // namespace vantor
