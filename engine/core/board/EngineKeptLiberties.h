// The liberty lists last found for each chain number, kept between scans of the
// frame. Every real chain's liberty count is kept exact as stones are played and
// taken, so a kept list as long as the chain's count whose points are all still
// empty and next to the chain is the chain's liberty set again, in the same
// order: only when no kept list holds are the chain's stones walked or the frame
// scanned.
#pragma once

#include "board/EnginePointSet.h"

#include <cstdint>

namespace engine {

struct KeptLiberties {
    static constexpr int kMaxPoints = 8;
    uint8_t count = 0; // 0: nothing kept
    uint16_t points[kMaxPoints] = {};
};

// The liberties of real chain `chain` (not 0: entry 0 of the liberty table
// counts removals) on board points 1..379: the kept list when it holds or when
// a walk or scan finds at most kMaxPoints; otherwise null, with the set found in
// `scanned`.
const KeptLiberties* LibertiesOfChain(uint8_t chain, PointSet& scanned);

// From this number up, routines outside the plays write numbers onto the board
// themselves (trial stones of the shape readers, the territory marks), so a
// stone count table entry there need not cover every stone holding the number.
// Below it only the region search does, and nothing reads these sets meanwhile.
constexpr uint8_t kFirstNumberWrittenOutsidePlays = 0x76;

// The set EmptyPointsTouching finds for real chain `chain`, by a walk over its
// stones from `stone` when the stone count table shows the walk met them all
// (below kFirstNumberWrittenOutsidePlays), else by the scan.
PointSet ChainLibertiesFrom(uint8_t chain, int stone);

// Remembers a stone of the chain for later walks, unless the one kept still holds it.
void NoteChainStone(uint8_t chain, int p);

} // namespace engine
