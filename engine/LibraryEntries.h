// What the library's exports do: one game in global state, the judging board and
// move history beside the engine, reached through the facade. Every entry but
// SetLevel holds the engine busy event for its whole run; SetLevel never waits and
// leaves its write to the holder when the engine is busy.
#pragma once

#include "engine/CJudgeBoard.h"

#include <cstdint>

namespace vantor {
class CThinkInterface;
}

namespace vantor::library {

int NewEvent(int size);
int SetMove(int point, int colour, int* capturedCount, uint16_t* capturedPoints);
int UnMove(int* capturedCount, uint16_t* capturedPoints);
int DeleteStone(int point);
int CanGo(int point, int colour);
int SetLevel(unsigned int level);
int EndEvent();
int CalcTerritory(int* codes);

// Entries of the same form that the library does not export.
int CalcTerritoryMaps(int* codes, int* second, int* third);
int GetSuggestion(int colour, uint16_t* pointOut);
int ThinkMove(int colour, uint16_t* pointOut, int* capturedCount, uint16_t* capturedPoints);

// The judging board as the exports see it.
const CJudgeBoard& JudgingBoard();
// The facade the exports go through.
CThinkInterface& Facade();

} // namespace vantor::library
