#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "commands/EngineHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace engine;

std::vector<unsigned char> StateBytes() {
    std::vector<unsigned char> bytes(sizeof(EngineState));
    std::memcpy(bytes.data(), &eng, sizeof(EngineState));
    return bytes;
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        EngineInitialize();
    }
    void TearDown() override { engineHooks = EngineHooks{}; }
};

TEST_F(Dispatch, InitialisationFillsEverySlot) {
    EXPECT_EQ(eng.optionFlags, 0x80);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_NE(engineDispatchTable[slot], nullptr) << slot;
    std::vector<EngineRoutine> first(engineDispatchTable, engineDispatchTable + kSlotCount);
    EngineInitialize();
    EXPECT_EQ(first, std::vector<EngineRoutine>(engineDispatchTable,
                                                engineDispatchTable + kSlotCount));
}

TEST_F(Dispatch, EmptySlotsAndChecksChangeNothing) {
    const int quiet[] = {7, 11, 17, 18, 20, 25, 27, 30, 31, 14, 15, 19, 22, 23, 24, 26, 28,
                         9, 10, 215};
    for (int slot : quiet) {
        const auto before = StateBytes();
        const EngineResult result = CallSlot(slot, 5, 6, 7, 8);
        EXPECT_FALSE(result.refused) << slot;
        EXPECT_EQ(StateBytes(), before) << slot;
    }
}

TEST_F(Dispatch, AbandoningUnwindsToTheCaller) {
    EXPECT_THROW(CallSlot(4), EngineAbandoned);
    engineHooks.shouldContinue = [] { return 0; };
    EXPECT_THROW(CallSlot(9), EngineAbandoned);
}

} // namespace
