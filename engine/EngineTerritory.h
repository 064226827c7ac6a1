// The end of every territory judgement: the owner map from the engine's life,
// group and area verdicts, with the engine board left as it was.
#pragma once

namespace vantor {

// Classifies every point into the owner map and the territory counts; may
// rewrite reserved chain numbers on the engine board.
void ClassifyTerritoryPoints();

// ClassifyTerritoryPoints with the engine board and chain status kept.
void FinishTerritory();

// Flips the judged verdict at one point of a finished judgement and classifies
// again: an empty point steps through colour 2, nobody and colour 1; a stone's
// chain or group changes between alive and dead. The engine may abandon it on the
// way; EngineToggleJudgement puts the state back then.
void ToggleJudgementAtPoint(int point);

} // namespace vantor
