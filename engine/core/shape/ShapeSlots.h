// The parts of module 11: the driver, the danger scan, the trial stones and flank
// readers, and the predicates module 14 calls. Each is reached through its slot;
// the tests call the pure arithmetic directly.
#pragma once

#include "shape/ShapeView.h"

namespace engine::shape {

// The danger scan of one orientation of the candidate (ShapeDanger.cpp).
void ScanDangerInOrientation(const View& v);

// Slot routines (ShapeDriver.cpp, ShapeDanger.cpp, ShapeFlanks.cpp, ShapePredicates.cpp).
EngineResult EvaluateCandidateShape(EngineArgs point);
EngineResult CombineMagnitudesSlot(EngineArgs magnitudes);
EngineResult ScoreNorthEastDanger(EngineArgs point);
EngineResult ScoreNorthWestDanger(EngineArgs point);
EngineResult EvaluateEscapePointSlot(EngineArgs point);
EngineResult ReadSouthChainFlanks(EngineArgs point);
EngineResult ReadSouthFlanks(EngineArgs point);
EngineResult ReadWestFlank(EngineArgs point);
EngineResult ReadEastFlank(EngineArgs point);
EngineResult ReadNorthEastFlankOther(EngineArgs point);
EngineResult ReadNorthWestFlankOther(EngineArgs point);
EngineResult EvaluateAtariedChainSouth(EngineArgs point);
EngineResult ReadNorthFlank(EngineArgs point);
EngineResult EvaluateLastLibertyCapture(EngineArgs point);
EngineResult ScoreWestExtension(EngineArgs point);
EngineResult ScoreEastExtension(EngineArgs point);
EngineResult PlaceTrialStoneOther(EngineArgs pointAndLiberties);
EngineResult PlaceTrialStoneOwn(EngineArgs pointAndLiberties);
EngineResult RemoveTrialStone(EngineArgs point);
EngineResult ScoreJumpPairs(EngineArgs point);
EngineResult ScoreDiagonalFlankWest(EngineArgs point);
EngineResult ScoreDiagonalFlankEast(EngineArgs point);
EngineResult ScoreTwoLibertyChainSouth(EngineArgs point);
EngineResult ScoreTwoLibertyChainSouthMirrored(EngineArgs point);
EngineResult ScoreChainSouthWest(EngineArgs point);
// Slot 162's score read in the given view: the mirrored view reads the flank
// chain on the east, where the slot itself reads only the west.
int TwoLibertyChainWest(const View& v);
EngineResult ScoreChainSouthEast(EngineArgs point);
EngineResult ScoreTwoLibertyChainWest(EngineArgs point);
EngineResult ScoreLowHaneWest(EngineArgs point);
EngineResult ScoreLowHaneEast(EngineArgs point);

} // namespace engine::shape
