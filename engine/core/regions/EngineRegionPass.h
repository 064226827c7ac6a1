// Module 23: region passes. What its source files share: point values toward a
// group, the open-point test, the lists of the pass and the cluster work.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <bit>

namespace engine::region {

// The region pass's name for the four neighbours and then the four diagonals.
inline constexpr const auto& kAround = kAroundOffset;

inline bool OnBoardIndex(int p) { return p >= 1 && p <= kLastPoint; }

inline bool IsEmpty(int p) { return eng.board[p] == 0; }
inline bool IsBorder(int p) { return eng.board[p] == kBorder; }
inline bool IsStone(int p) { return eng.board[p] != 0 && eng.board[p] < kChainCount; }
inline bool IsOwnStone(int p, int g) { return IsStone(p) && ((eng.board[p] ^ g) & 1) == 0; }
inline bool IsOtherStone(int p, int g) { return IsStone(p) && ((eng.board[p] ^ g) & 1) != 0; }

// The influence at p as it favours the colour of number n (a group or a chain).
inline int Toward(int p, int n) { return (n & 1) != 0 ? eng.influence[p] : -eng.influence[p]; }
// The point value of p for group g: negative counts as 0.
inline int PointValue(int p, int g) {
    const int v = Toward(p, g);
    return v < 0 ? 0 : v;
}
inline bool OddParity(int v) { return (std::popcount(static_cast<unsigned>(v)) & 1) != 0; }

inline void AddCapped(uint8_t& cell, int amount) {
    const int sum = cell + amount;
    cell = static_cast<uint8_t>(sum > 255 ? 255 : sum < 0 ? 0 : sum);
}
inline uint8_t& Life(int g) { return eng.groups.eyeWeight[g]; }

// A failed internal check: traps in a checking build, passes otherwise.
void Trap();

// Appends a point to the caller's candidate list while it has room.
void AppendCandidate(int p);

// The open-point test of an empty or claimed point of value v (tally 8).
struct OpenPointResult {
    bool passed = false;
    int tally = 8;
    bool asThree = false;  // the test went on as if v were 3
    int lastValue = 0;     // the last neighbour value looked at
};
OpenPointResult OpenPointTest(int p, int g, int v);

// How the cluster work ends.
enum class ClusterEnd { Normal, Short, WholePass };
// Works off the region point list into eye values of group g.
ClusterEnd WorkEyeClusters(int g);

EngineResult RegionPass(EngineArgs groupAndList);
EngineResult RegionRegroup(EngineArgs groupAndValue);
EngineResult RegionPointValue(EngineArgs pointGroupValue);

} // namespace engine::region
