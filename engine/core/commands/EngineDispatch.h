// Engine routines of different modules call one another only through this table,
// by slot number.
#pragma once

#include <cstdint>

namespace engine {

constexpr int kSlotCount = 267;

// Small inputs of a routine: point index, colour, chain number, relative code,
// command byte, as the routine defines them.
struct EngineArgs {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
};

// At most two small results, a refusal, and for queries the answer of a
// comparison against the routine's fixed value (-1 less, 0 equal, 1 greater).
struct EngineResult {
    bool refused = false;
    int32_t value = 0;
    int32_t value2 = 0;
    int8_t order = 0;
};

using EngineRoutine = EngineResult (*)(EngineArgs);

extern EngineRoutine engineDispatchTable[kSlotCount];

inline EngineResult Refused() { return EngineResult{true, 0, 0, 0}; }
inline EngineResult Accepted(int32_t value = 0, int32_t value2 = 0) {
    return EngineResult{false, value, value2, 0};
}

inline EngineResult CallSlot(int slot, int32_t a = 0, int32_t b = 0, int32_t c = 0,
                             int32_t d = 0) {
    return engineDispatchTable[slot](EngineArgs{a, b, c, d});
}

// The area update (slot 228) and the group balance (slot 101) of the area gain
// word it returns.
inline int AreaUpdateValue() { return CallSlot(101, CallSlot(228).value).value; }

// One entry of a module's registration list.
struct SlotEntry {
    int slot;
    EngineRoutine routine;
};

// Stores a module's entries into its slots, in the order given.
template <int N> void RegisterSlots(const SlotEntry (&entries)[N]) {
    for (const SlotEntry& entry : entries)
        engineDispatchTable[entry.slot] = entry.routine;
}

// Thrown to abandon the running engine operation; the library glue entry that
// started it catches it.
struct EngineAbandoned {};

// Fills the dispatch table and sets the engine option flags.
void EngineInitialize();
// The option flags alone, as EngineInitialize sets them.
void SetStartingOptions();

// A routine that returns at once without touching any state.
EngineResult ReturnAtOnce(EngineArgs);

// Stand-in for a routine that is not built yet: returns at once, changes nothing
// and reports the neutral result.
EngineResult PendingRoutine(EngineArgs);

void RegisterEngineModule01();
void RegisterEngineModule02();
void RegisterEngineModule03();
void RegisterEngineModule04();
void RegisterEngineModule05();
void RegisterEngineModule06();
void RegisterEngineModule07();
void RegisterEngineModule08();
void RegisterEngineModule09();
void RegisterEngineModule10();
void RegisterEngineModule11();
void RegisterEngineModule12();
void RegisterEngineModule13();
void RegisterEngineModule14();
void RegisterEngineModule15();
void RegisterEngineModule16();
void RegisterEngineModule17();
void RegisterEngineModule18();
void RegisterEngineModule19();
void RegisterEngineModule20();
void RegisterEngineModule21();
void RegisterEngineModule22();
void RegisterEngineModule23();
void RegisterEngineModule24();

} // namespace engine
