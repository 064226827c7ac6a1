// Plays arbitrary move sequences on the three board sizes, each stone reported to
// the opening book, and asks for an opening move between them, with an arbitrary
// clock and level. Nothing may crash or read outside the book; every cursor stays
// on a list of the book or out of it, the book region only shrinks, and a move
// the book offers is an empty board point (a prepared mirror answer is offered
// unchecked: the generator tries it before playing it).
#include "book/EngineBook.h"
#include "commands/EngineHooks.h"
#include "fuzz/FuzzEngineInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

uint8_t clockByte = 0;

ClockReading FuzzClock() { return {clockByte % 60, clockByte * 4 % 1000}; }

void CheckBookState(const ByteMap& before) {
    for (int corner = 0; corner < 4; ++corner) {
        const int32_t cursor = eng.bookPointers[corner];
        if (cursor != kOutOfBook && (cursor < 0 || cursor >= kBookSize))
            std::abort();
    }
    for (int p = 1; p <= kLastPoint; ++p)
        if (!(before[p] & kBookRegionFlag) && (eng.pointFlags[p] & kBookRegionFlag))
            std::abort();
}

void AskForOpeningMove(EngineInput& in, uint8_t colour) {
    eng.sideToMove = colour;
    eng.header.level = static_cast<uint8_t>(1 + in.Next() % 9);
    clockByte = in.Next();
    const EngineResult offered = CallSlot(85);
    if (offered.refused)
        return;
    if (offered.value < 0 || offered.value > kLastPoint)
        std::abort();
    if (offered.value2 != 0x7F && eng.board[offered.value] != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    engineHooks.clock = FuzzClock;
    if (in.Next() & 1)
        eng.opening.mirrorAnswer = 1;
    uint8_t colour = 2;
    try {
        while (!in.AtEnd()) {
            const uint8_t op = in.Next();
            if (op % 4 == 0) {
                AskForOpeningMove(in, colour);
                continue;
            }
            const int p = in.Word() % (kLastPoint + 1);
            if (op & 0x80)
                colour = OtherColour(colour);
            const ByteMap before = eng.pointFlags;
            eng.currentSide = colour;
            if (CallSlot(40, p, colour).refused)
                continue;
            CallSlot(56, colour, p);
            ++eng.stoneCounter;
            eng.evaluatedColour = colour;
            CallSlot(86, p);
            CheckBookState(before);
            colour = OtherColour(colour);
        }
    } catch (const EngineAbandoned&) {
        // The board ran out of chain numbers: the stones so far stay.
    }
    return 0;
}
