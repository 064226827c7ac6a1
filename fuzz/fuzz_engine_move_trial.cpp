// Runs the move trial (slots 92, 93 and 94) and the answer check at arbitrary
// points of arbitrary positions, with arbitrary candidate marks, levels and entry
// values. Nothing may crash or leave a table; after every call the header from
// the level byte on, the chain tables, board, codes, influence and working area
// equal the saved copies.
#include "fuzz/FuzzEngineInput.h"
#include "movegen/EngineMoveValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

bool HeaderIsTheSaved() {
    const EngineHeader &h = eng.header, &s = eng.saved.header;
    return h.level == s.level && h.koPoint == s.koPoint && h.koColour == s.koColour &&
           h.captureCount == s.captureCount &&
           std::equal(std::begin(h.groupTotalBytes), std::end(h.groupTotalBytes),
                      std::begin(s.groupTotalBytes)) &&
           std::equal(std::begin(h.groupTotalWords), std::end(h.groupTotalWords),
                      std::begin(s.groupTotalWords));
}

void CheckPositionIsTheSaved() {
    const bool same = HeaderIsTheSaved() &&
                      std::equal(std::begin(eng.chains.liberties), std::end(eng.chains.liberties),
                                 std::begin(eng.saved.chains.liberties)) &&
                      std::equal(std::begin(eng.chains.stones), std::end(eng.chains.stones),
                                 std::begin(eng.saved.chains.stones)) &&
                      std::equal(std::begin(eng.chains.status), std::end(eng.chains.status),
                                 std::begin(eng.saved.chains.status)) &&
                      eng.board.cells == eng.saved.board.cells && eng.codes == eng.saved.codes &&
                      eng.influence.cells == eng.saved.influence.cells &&
                      eng.workingArea.cells == eng.saved.workingArea.cells;
    if (!same)
        std::abort();
}

} // namespace

// A few stones, calls and reading nodes an input keep each run short; the
// trials' branches need no more.
constexpr int kMaxStones = 16;
constexpr int kMaxCalls = 4;
constexpr ReadingLimits kLimits{0x40, 3};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    PlaceTrialPosition(in, kMaxStones, Boards::Small);
    try {
        EvaluateAndSave(kLimits);
        for (int calls = 0; calls < kMaxCalls && !in.AtEnd(); ++calls) {
            const int p = in.Word() % (kLastPoint + 1);
            const uint8_t op = in.Next();
            const auto side = static_cast<uint8_t>(1 + (op >> 2) % 2);
            switch (op % 4) {
            case 0: CallSlot(92, p); break;
            case 1: CallSlot(93, p, side, in.Next()); break;
            case 2: CallSlot(94, p, side); break;
            default: AnswerCheck(p, in.Next()); break;
            }
            CheckPositionIsTheSaved();
        }
    } catch (const EngineAbandoned&) {
        // A reading play ran out of chain numbers.
    }
    return 0;
}
