// A byte copy of the whole engine state, put back on request, and the check that
// the state is that copy again, naming the first byte that differs.
#pragma once

#include "board/EngineState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace engine_test {

class WholeEngineState {
public:
    static WholeEngineState Take() {
        WholeEngineState taken;
        std::memcpy(static_cast<void*>(taken.copy.get()), &engine::eng, sizeof engine::eng);
        return taken;
    }

    void Restore() const {
        std::memcpy(static_cast<void*>(&engine::eng), copy.get(), sizeof engine::eng);
    }

    ::testing::AssertionResult IsNow() const {
        const auto* was = reinterpret_cast<const unsigned char*>(copy.get());
        const auto* now = reinterpret_cast<const unsigned char*>(&engine::eng);
        for (std::size_t offset = 0; offset < sizeof engine::eng; ++offset)
            if (was[offset] != now[offset])
                return ::testing::AssertionFailure()
                       << "byte " << offset << " was " << int(was[offset]) << ", is "
                       << int(now[offset]);
        return ::testing::AssertionSuccess();
    }

private:
    std::unique_ptr<engine::EngineState> copy = std::make_unique<engine::EngineState>();
};

} // namespace engine_test
