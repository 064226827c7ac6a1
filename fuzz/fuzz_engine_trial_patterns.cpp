// Runs the trial pattern frame (slots 112 and 113) for arbitrary trial stones of
// arbitrary positions, the way the move trial calls it: the stone played, the
// frame asked, the saved position put back. Nothing may crash, the saved copy
// must stay byte for byte what it was, and the position must come back as saved.
#include "fuzz/FuzzEngineInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

using namespace engine;
using namespace fuzz_support;

bool PositionIsTheSaved() {
    const SavedPosition& s = eng.saved;
    return eng.header.koPoint == s.header.koPoint && eng.header.koColour == s.header.koColour &&
           eng.header.captureCount == s.header.captureCount &&
           std::equal(std::begin(eng.chains.status), std::end(eng.chains.status), std::begin(s.chains.status)) &&
           std::equal(std::begin(eng.chains.liberties), std::end(eng.chains.liberties),
                      std::begin(s.chains.liberties)) &&
           eng.board.cells == s.board.cells && eng.codes == s.codes && eng.influence.cells == s.influence.cells;
}

// The trial as the move trial begins it, and the stone played; false when the
// point takes no stone.
bool PlayTrialStone(int p, uint8_t side) {
    if (p < 1 || p > kLastPoint || eng.board[p] != 0)
        return false;
    TrialReading& t = eng.trial;
    t.side = side;
    t.otherSide = OtherColour(side);
    t.point = static_cast<uint16_t>(p);
    t.firstReply = t.secondReply = 0;
    t.resolved = 0;
    t.startStatus = t.resultStatus = kStatusOpen;
    eng.currentSide = side;
    if (CallSlot(40, p, side).refused)
        return false;
    t.captureCount = eng.header.captureCount;
    t.chain = eng.board[p] & 0x7F;
    return true;
}

// The life reading of a crowded board costs seconds under the sanitisers; local
// shapes need far fewer stones, and a short reading reaches the same frames.
constexpr int kMaxStones = 8;
constexpr int kMaxTrials = 4;
constexpr ReadingLimits kLimits{0x20, 2};
constexpr uint8_t kMaxLevel = 2;

// The evaluation costs more than all else an input does, and a mutation often
// leaves the position as it was (a trial byte changed, or bits of a cell byte
// the set-up does not read). The last position keeps the state it was set up
// in and the state its evaluation left: an input whose set-up leaves the engine
// byte for byte in the same state takes the evaluated state from there, which
// is what evaluating it again would leave.
static_assert(std::is_trivially_copyable_v<EngineState>);
struct LastEvaluation {
    EngineState placed;
    EngineState evaluated;
    bool held = false;
};

void Evaluate() {
    static LastEvaluation last;
    if (last.held && std::memcmp(&eng, &last.placed, sizeof eng) == 0) {
        std::memcpy(&eng, &last.evaluated, sizeof eng);
        return;
    }
    last.held = false;
    std::memcpy(&last.placed, &eng, sizeof eng);
    EvaluateAndSave(kLimits);
    std::memcpy(&last.evaluated, &eng, sizeof eng);
    last.held = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    PlaceTrialPosition(in, kMaxStones, Boards::Small);
    // The low levels look at fewer candidate points; the frames are the same.
    eng.header.level = std::min(eng.header.level, kMaxLevel);
    static SavedPosition before;
    try {
        Evaluate();
        std::memcpy(&before, &eng.saved, sizeof before);
        for (int trials = 0; trials < kMaxTrials && !in.AtEnd(); ++trials) {
            const int p = in.Word() % (kLastPoint + 1);
            const auto side = static_cast<uint8_t>(1 + in.Next() % 2);
            if (!PlayTrialStone(p, side)) {
                CallSlot(96);
                continue;
            }
            const int liberties = eng.playResultLiberties;
            if (liberties >= 1)
                CallSlot(liberties == 1 ? 113 : 112, p);
            CallSlot(96);
            if (std::memcmp(&before, &eng.saved, sizeof before) != 0 || !PositionIsTheSaved())
                std::abort();
        }
    } catch (const EngineAbandoned&) {
        // A reading play ran out of chain numbers.
    }
    return 0;
}
