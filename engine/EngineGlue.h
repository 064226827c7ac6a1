// The only ways into the engine core from the facade. Each entry puts its
// arguments into the engine cells, runs a fixed sequence of dispatch slots and
// hands back a result. An operation the engine abandons leaves the engine as it
// was when the entry began.
#pragma once

#include <cstdint>

namespace vantor {

// Installs the library's hooks and fills the engine dispatch table.
void EngineStart();

void EngineNewGame();
// A new game on the engine as it was loaded, but for the level and the size code,
// with the option flags a start sets.
void EngineNewEvent(uint8_t level, uint8_t sizeCode);
int EnginePlay(uint8_t side, uint16_t point);
uint16_t EngineThink(uint8_t side);
void EngineRemoveStone(uint16_t point);
void EngineTakeBack();
uint16_t EngineSuggest(uint8_t side);

// The territory run: life and death, area evaluation, then the owner map.
void JudgeTerritory();

// Flips the judged verdict at one point of a finished judgement.
void EngineToggleJudgement(uint16_t point);

// Entries no export reaches; they run their slots and hand back what the slots leave.
void EngineListBookMoves(uint8_t colour);
uint8_t EngineReplayCommand(uint8_t command);
void EngineRestartFromMoveList();
void EngineResetBoard();
uint8_t EngineVariationCommand(uint8_t command, uint16_t point);
void EngineBoardCommand(uint8_t command, uint16_t point);
void EngineRestartGame();
// Twice the score plus the komi (and the handicap in the variant modes).
uint16_t EngineScore();

} // namespace vantor
