#pragma once

#include "platform/gsm/Gsm610State.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::gsm610 {

// What the encoder and the decoder share: one codec state, and the units
// (samples or bytes) that wait across calls until they make a whole block.
template <class Unit, std::size_t BlockUnits> class Wav49Blocks {
public:
    Wav49Blocks(const Wav49Blocks&) = delete;
    Wav49Blocks& operator=(const Wav49Blocks&) = delete;

    void reset() {
        state_.reset();
        pending_.clear();
    }

protected:
    Wav49Blocks() { pending_.reserve(BlockUnits); }
    ~Wav49Blocks() = default;

    std::size_t pendingUnits() const { return pending_.size(); }

    // Hands every whole block gathered so far to onBlock, as a writable
    // pointer to its units; the rest waits for the next call.
    template <class OnBlock> void gather(const Unit* data, std::size_t size, OnBlock&& onBlock) {
        while (size > 0) {
            const std::size_t take = std::min(size, BlockUnits - pending_.size());
            pending_.insert(pending_.end(), data, data + take);
            data += take;
            size -= take;
            if (pending_.size() == BlockUnits) {
                onBlock(pending_.data());
                pending_.clear();
            }
        }
    }

    Wav49State state_;

private:
    std::vector<Unit> pending_;
};

} // namespace platform::gsm610
