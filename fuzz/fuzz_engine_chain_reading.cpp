// Runs the chain readings over arbitrary positions with arbitrary leftovers in
// the reading state (records, indexes, tactical points, trees, statuses), then
// calls the reading, re-reading and shape entries with arbitrary chain numbers,
// points and colours. Nothing may crash, read or write outside its tables,
// change the board, or let a list or a tree grow past its size.
//
// Each reading costs whole-board scans per move tried, so one input may place
// only a few stones, give each reading a small tree and make a few calls:
// every run stays within tens of milliseconds.
#include "fuzz/FuzzEngineInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace engine;
using namespace fuzz_support;

constexpr int kMaxStones = 12;
constexpr uint16_t kMaxReadingBudget = 0x20;
constexpr int kMaxCalls = 4;

uint16_t WordOf(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void CheckBounds() {
    const ChainReading& r = eng.reading;
    if (WordOf(r.tree.data()) > kReadingTreeBytes || WordOf(r.records.data()) > kRecordAreaBytes ||
        eng.readingRecordEnd > kReadingRecordCapacity || eng.answerCount > kAnswerListCapacity)
        std::abort();
}

void CheckPosition(const ByteMap& board, const ChainTables& chains) {
    if (std::memcmp(board.cells.data(), eng.board.cells.data(), board.cells.size()) != 0 ||
        std::memcmp(chains.liberties, eng.chains.liberties, sizeof chains.liberties) != 0 ||
        std::memcmp(chains.stones, eng.chains.stones, sizeof chains.stones) != 0)
        std::abort();
    CheckBounds();
}

// Leftovers of an earlier reading, as arbitrary as the input makes them.
void ScribbleReadingState(EngineInput& in) {
    ChainReading& r = eng.reading;
    for (int i = 0; i < 24; ++i) {
        const uint16_t at = in.Word() % kRecordAreaBytes;
        r.records[at] = in.Next();
    }
    for (int i = 0; i < 8; ++i) {
        const uint8_t chain = in.Next() % kChainCount;
        r.attackRecord[chain] = in.Word();
        r.defenceRecord[chain] = in.Word();
        r.attackTree[chain] = in.Word();
        r.defenceTree[chain] = in.Word();
    }
    for (int i = 0; i < 24; ++i) {
        const uint16_t at = in.Word();
        r.store[at] = in.Next();
        r.savedAttackTree[at % kReadingTreeBytes] = in.Next();
    }
    eng.readingRecordEnd = static_cast<uint16_t>(in.Next() * 2);
    for (int i = 0; i < eng.readingRecordEnd && i < 16; ++i)
        eng.readingRecords[i] = {in.Word(), in.Next(), in.Next()};
    eng.readingMoves.threatPoint = in.Word();
    eng.readingMoves.replyPoint = in.Word();
    eng.readingMoves.relatedChain = in.Next();
    eng.readingMoves.secondRelatedChain = in.Next();
    eng.lastPatternPoint = in.Word();
    eng.searchPly = in.Next();
}

int SignedWord(EngineInput& in) {
    return static_cast<int16_t>(in.Word());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineInput in{data, size};
    StartBoard(in);
    eng.header.level = static_cast<uint8_t>(in.Next() % 8);
    CallSlot(50);
    eng.readingBudget = std::min(eng.readingBudget, kMaxReadingBudget);
    const auto nothingMore = [](int, uint8_t) {};
    PlaceStones(in, nothingMore, kMaxStones);
    for (int c = 0; c < kChainCount; ++c)
        eng.chains.status[c] = in.Next();
    eng.sideToMove = static_cast<uint8_t>(1 + in.Next() % 2);
    ScribbleReadingState(in);

    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    try {
        CallSlot(202);
    } catch (const EngineAbandoned&) {
        std::abort(); // the judgement must finish on any legal position
    }
    CheckPosition(board, chains);

    // Arbitrary calls of the module's entries; plays may change the position, so
    // only the bounds are checked after them.
    for (int calls = 0; calls < kMaxCalls && !in.AtEnd(); ++calls) {
        const uint8_t op = in.Next();
        const int a = SignedWord(in), b = SignedWord(in);
        try {
            switch (op % 12) {
            case 0:
                CallSlot(206, a, b);
                break;
            case 1:
                if (!CallSlot(op & 0x10 ? 203 : 204, a).refused)
                    CallSlot(207 + (op >> 5) % 5);
                break;
            case 2:
                CallSlot(212, a, b);
                break;
            case 3:
                CallSlot(213);
                break;
            case 4:
                CallSlot(214);
                break;
            case 5:
                CallSlot(217, a);
                break;
            case 6:
                CallSlot(221, a);
                break;
            case 7:
                CallSlot(222, a);
                CallSlot(220);
                break;
            case 8:
                CallSlot(op & 0x10 ? 223 : 225, a);
                break;
            case 9:
                CallSlot(224, a, b);
                break;
            case 10:
                CallSlot(226, a, b);
                break;
            default: // the shape test after the load of a point's code, or of none
                CallSlot(124, a & 0x1FF);
                CallSlot(219, op & 0x10 ? a & 0x1FF : a);
                break;
            }
        } catch (const EngineAbandoned&) {
            // A play found no chain number left: the operation stops, as on a stop.
        }
        eng.reading.callerFlag = 0;
        CheckBounds();
    }
    return 0;
}
