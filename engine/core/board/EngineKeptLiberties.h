// The liberties last found for each chain number, kept between scans of the
// frame. Every real chain's liberty count is kept exact as stones are played and
// taken, so a kept list as long as the chain's count whose points are all still
// empty and next to the chain is the chain's liberty set again, in the same
// order: the frame is scanned only when that check fails.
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
// a scan finds at most kMaxPoints; otherwise null, with the scan's set in
// `scanned`.
const KeptLiberties* LibertiesOfChain(uint8_t chain, PointSet& scanned);

} // namespace engine
