/*
 * Owns the table behind CallSlot, which holds null pointers until EngineInitialize has run the
 * module registrations, so that call must come before any routine is dispatched.
 */
#include "commands/EngineDispatch.h"

#include "board/EngineState.h"

namespace engine {

EngineRoutine engineDispatchTable[kSlotCount] = {};

// The default result counts as accepted with value 0, so callers carry on.
EngineResult ReturnAtOnce(EngineArgs) { return EngineResult{}; }

EngineResult PendingRoutine(EngineArgs) { return EngineResult{}; }

// This bit makes GenerateAndPlayMove run its time control.
void SetStartingOptions() { eng.optionFlags = 0x80; }

void EngineInitialize() {
    SetStartingOptions();
    static constexpr void (*kRegistrations[])() = {
        RegisterEngineModule01, RegisterEngineModule02, RegisterEngineModule03,
        RegisterEngineModule04, RegisterEngineModule05, RegisterEngineModule06,
        RegisterEngineModule07, RegisterEngineModule08, RegisterEngineModule09,
        RegisterEngineModule10, RegisterEngineModule11, RegisterEngineModule12,
        RegisterEngineModule13, RegisterEngineModule14, RegisterEngineModule15,
        RegisterEngineModule16, RegisterEngineModule17, RegisterEngineModule18,
        RegisterEngineModule19, RegisterEngineModule20, RegisterEngineModule21,
        RegisterEngineModule22, RegisterEngineModule23, RegisterEngineModule24,
    };
    // A slot registered twice keeps the later module's routine.
    for (auto reg : kRegistrations)
        reg();
}

} // namespace engine
