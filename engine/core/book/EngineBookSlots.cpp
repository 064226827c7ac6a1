// Module 3: the opening book and the opening move choice.
#include "book/EngineBook.h"

namespace engine {

namespace {

// Kept for the library's glue entry; it has no effect.
EngineResult ListBookMoves(EngineArgs) { return Accepted(); }

} // namespace

void RegisterEngineModule03() {
    static constexpr SlotEntry kEntries[] = {
        {85, ChooseOpeningMove},
        {86, FollowBookAfterMove},
        {87, ListBookMoves},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
