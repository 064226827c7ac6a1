// Values candidate points of arbitrary positions with arbitrary chain states,
// influence, group numbers and group flags through the shape driver. Nothing may
// crash or read outside its tables, and every evaluation must leave the board,
// the chain tables, the codes and the view orientation as it found them.
#include "fuzz/FuzzEngineInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using namespace fuzz_support;

struct Position {
    ByteMap board;
    ChainTables chains;
    CodeTable codes;

    static Position Take() { return {eng.board, eng.chains, eng.codes}; }
    bool operator==(const Position& o) const {
        return board.cells == o.board.cells && codes == o.codes &&
               std::equal(std::begin(chains.liberties), std::end(chains.liberties),
                          std::begin(o.chains.liberties)) &&
               std::equal(std::begin(chains.stones), std::end(chains.stones),
                          std::begin(o.chains.stones)) &&
               std::equal(std::begin(chains.status), std::end(chains.status),
                          std::begin(o.chains.status));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    PlaceStones(in, [&](int p, uint8_t cell) {
        eng.influenceSnapshot[p] = static_cast<int8_t>(in.Next());
        eng.groupNumber[p] = static_cast<uint8_t>((cell >> 2) % kGroupLimit);
    });
    for (int chain = 1; chain < kFirstVirtualChain; ++chain)
        eng.chains.status[chain] = in.Next();
    for (int g = 1; g < kGroupLimit; ++g) {
        const uint8_t flags = in.Next();
        eng.groups.moveGeneration1[g] = flags & 1;
        eng.groups.moveGeneration2[g] = flags & 2;
    }
    eng.evaluatedColour = static_cast<uint8_t>(1 + in.Next() % 2);
    const Position before = Position::Take();
    while (!in.AtEnd()) {
        const int p = 1 + in.Word() % kLastPoint;
        if (eng.board[p] != 0)
            continue;
        eng.viewOrientation = static_cast<uint8_t>(1 + in.Next() % 4);
        const uint8_t orientation = eng.viewOrientation;
        CallSlot(79, p);
        if (eng.viewOrientation != orientation || !(Position::Take() == before))
            std::abort();
    }
    return 0;
}
