/*
 * Checks the engine's slot table from the outside: that initialisation fills it, that the
 * registration functions split it into separate ranges, and that some slots leave the state as it
 * was while others abandon the call by throwing. State, table and hooks are globals shared by the
 * tests. The fixture therefore resets the state and initialises the engine before each test, and
 * puts the hooks back afterwards.
 */
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "commands/EngineHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace engine;

// Copies the raw bytes, so a comparison covers the whole state without naming its fields. This
// holds only while EngineState can be copied with memcpy.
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
    // Without this, the shouldContinue stub set by the last test would stay in the global hooks
    // and reach later tests.
    void TearDown() override { engineHooks = EngineHooks{}; }
};

TEST_F(Dispatch, InitialisationFillsEverySlot) {
    EXPECT_EQ(eng.optionFlags, 0x80);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_NE(engineDispatchTable[slot], nullptr) << slot;
    // A copy is needed because the second EngineInitialize writes to the same array.
    std::vector<EngineRoutine> first(engineDispatchTable, engineDispatchTable + kSlotCount);
    EngineInitialize();
    EXPECT_EQ(first, std::vector<EngineRoutine>(engineDispatchTable,
                                                engineDispatchTable + kSlotCount));
}

// Each module fills its own range of slots and no other, so no module's entry is
// overwritten by a later one.
TEST_F(Dispatch, EachModuleFillsExactlyItsOwnSlots) {
    // Both ends are inclusive and the ranges adjoin (36 then 37, 84 then 85, up to 266), so a slot
    // moved between modules changes two rows.
    struct Module {
        void (*registration)();
        int first, last;
    } const modules[] = {
        {RegisterEngineModule01, 0, 36},    {RegisterEngineModule02, 37, 84},
        {RegisterEngineModule03, 85, 87},   {RegisterEngineModule04, 88, 90},
        {RegisterEngineModule05, 91, 91},   {RegisterEngineModule06, 92, 111},
        {RegisterEngineModule07, 112, 118}, {RegisterEngineModule08, 119, 123},
        {RegisterEngineModule09, 124, 151}, {RegisterEngineModule10, 152, 152},
        {RegisterEngineModule11, 153, 190}, {RegisterEngineModule12, 191, 191},
        {RegisterEngineModule13, 192, 194}, {RegisterEngineModule14, 195, 195},
        {RegisterEngineModule15, 196, 201}, {RegisterEngineModule16, 202, 218},
        {RegisterEngineModule17, 219, 219}, {RegisterEngineModule18, 220, 226},
        {RegisterEngineModule19, 227, 239}, {RegisterEngineModule20, 240, 246},
        {RegisterEngineModule21, 247, 258}, {RegisterEngineModule22, 259, 262},
        {RegisterEngineModule23, 263, 265}, {RegisterEngineModule24, 266, 266},
    };
    for (std::size_t m = 0; m < std::size(modules); ++m) {
        // Entries left by the previous module would otherwise count as this one's.
        std::fill(std::begin(engineDispatchTable), std::end(engineDispatchTable), nullptr);
        modules[m].registration();
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_EQ(engineDispatchTable[slot] != nullptr,
                      slot >= modules[m].first && slot <= modules[m].last)
                << "module " << m + 1 << ", slot " << slot;
    }
    // The loop ends with only the last module's slot filled, so the full table is restored.
    EngineInitialize();
}

TEST_F(Dispatch, EmptySlotsAndChecksChangeNothing) {
    const int quiet[] = {7, 11, 17, 18, 20, 25, 27, 30, 31, 14, 15, 19, 22, 23, 24, 26, 28,
                         9, 10, 215};
    for (int slot : quiet) {
        // Taken afresh for each slot, so that a change is reported against the slot that made it.
        const auto before = StateBytes();
        const EngineResult result = CallSlot(slot, 5, 6, 7, 8);
        EXPECT_FALSE(result.refused) << slot;
        EXPECT_EQ(StateBytes(), before) << slot;
    }
}

TEST_F(Dispatch, AbandoningUnwindsToTheCaller) {
    EXPECT_THROW(CallSlot(4), EngineAbandoned);
    // Slot 9 is among the quiet slots above; it throws here only because the hook answers 0.
    engineHooks.shouldContinue = [] { return 0; };
    EXPECT_THROW(CallSlot(9), EngineAbandoned);
}

} // namespace
