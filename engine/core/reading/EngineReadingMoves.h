// The reading move generators and the double-threat reading of module 16: what
// their two source files share.
#pragma once

#include "board/EngineBoard.h"
#include "reading/EngineChainSearch.h"

namespace engine {

// How a candidate point enters the node being filled (eng.reading.node).
enum class Insertion {
    Append,   // at the end
    First,    // at the front; a point already present moves there
    Priority, // among the forced candidates, by ordering score
    Scored,   // by descending ordering score, while the node is not full
    Late,     // append; in a defence node at the root, priority
    Early,    // first; in a defence node at the root, priority
};

void InsertCandidate(uint16_t point, Insertion how);
uint8_t OrderingScore(int point);

// The outcome of a stone put on trial (slot 39) with the ko state kept.
struct TrialOutcome {
    bool legal = false;
    int liberties = 0; // of the stone's chain
    int capturedChains = 0;
    uint16_t koPoint = 0; // the ko the move would take, 0 for none
    int joinedCount = 0;  // friendly chains joined
    int touchedCount = 0; // opposing chains touched, with their liberties after
    ChainRef touched[4] = {};
};
TrialOutcome TrialPlace(int point, uint8_t colour, bool clearKo = false);

// Liberties and stones of the chain a board value names; a trial stone (0x7A and
// above) is one stone whose liberties its number carries.
int LibertiesOf(uint8_t value);
int StonesOf(uint8_t value);
bool IsBoardPoint(int point);
bool Touches(int point, uint8_t chain);
// Up to four liberties of a chain in point order (slot 206); the count found.
int ListChainLiberties(uint8_t chain, uint16_t (&out)[4]);
// The chain's first liberty, 0 when it has none.
uint16_t FirstLiberty(uint8_t chain);
// Opposing chains in contact with at most `limit` liberties (slot 100), copied.
int ListWeakNeighbours(uint8_t chain, int limit, uint8_t (&out)[kChainCount]);

// The safe approach after a trial whose stone would be in atari (slot 216): the
// first point found, 0 for none.
uint16_t FindSafeApproachAfter(const TrialOutcome& trial, uint8_t colour);

// Double-threat reading after a failed direct attack on the reading chain, whose
// tree is still in the reading tree at offset 8: the threat point, 0 for none.
uint16_t ReadDoubleThreat();
void RegisterDoubleThreatSlots();

} // namespace engine
