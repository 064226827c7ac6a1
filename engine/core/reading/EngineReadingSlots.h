// The parts of module 16, each registering its own slots.
#pragma once

namespace engine {

// Life and death of chains and the chain reading search.
void RegisterChainLifeSlots();
// Reading move generators and double-threat reading.
void RegisterReadingMoveSlots();

} // namespace engine
