// Chain life judgement on crowded 19x19 positions, per call, next to the
// engine snapshot save and restore it performs around every reading.
#include "bench/EngineCorpusPosition.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "tests/engine/CorpusGames.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

namespace {

using namespace engine;

constexpr int kSize = 19;

// A legal random game on 19x19, played until `stones` stones stand or the
// tries run out; the same seed gives the same position.
void SetUpCrowded(unsigned seed, int stones) {
    ResetEngineState();
    EngineInitialize();
    eng.header.sizeCode = 9;
    CallSlot(47);
    CallSlot(50);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(1, kSize);
    uint8_t colour = 1;
    for (int tries = 0; tries < 40000; ++tries) {
        int standing = 0;
        for (int p = 1; p <= kLastPoint; ++p)
            standing += eng.board[p] != 0 && eng.board[p] != kBorder;
        if (standing >= stones)
            break;
        if (!CallSlot(40, PointIndex(coordinate(random), coordinate(random)), colour).refused)
            colour = OtherColour(colour);
    }
    eng.sideToMove = colour;
}

int ShortChains() {
    int count = 0;
    for (int c = 1; c <= eng.chains.stones[0] && c < kFirstVirtualChain; ++c)
        count += eng.chains.liberties[c] >= 1 && eng.chains.liberties[c] <= 3;
    return count;
}

// Fixtures: seeds and stone counts of the densest positions the random games reach.
constexpr struct {
    unsigned seed;
    int stones;
} kFixtures[] = {{17, 230}, {2026, 250}, {1217, 270}};

void BM_SnapshotSaveRestore(benchmark::State& state) {
    SetUpCrowded(kFixtures[state.range(0)].seed, kFixtures[state.range(0)].stones);
    for (auto _ : state) {
        CallSlot(62);
        CallSlot(97);
    }
}

void BM_JudgeChainLife(benchmark::State& state) {
    SetUpCrowded(kFixtures[state.range(0)].seed, kFixtures[state.range(0)].stones);
    for (auto _ : state)
        CallSlot(202);
    state.counters["short_chains"] = ShortChains();
    state.counters["tree_store_bytes"] = eng.reading.store[0] | eng.reading.store[1] << 8;
}

} // namespace

BENCHMARK(BM_SnapshotSaveRestore)->DenseRange(0, 2);
BENCHMARK(BM_JudgeChainLife)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The trial of points without the candidate bit, which runs the local search,
// on the 19x19 corpus games cut at move 80; the argument is the level byte.
void BM_TrialSearch(benchmark::State& state) {
    std::vector<std::pair<std::vector<std::pair<uint8_t, int>>, int>> games;
    for (const char* name : {"game19-1.sgf", "game19-2.sgf"})
        games.emplace_back(engine_test::SgfMoves(engine_test::CorpusGame(name)), 80);
    for (auto _ : state) {
        for (const auto& [moves, cut] : games) {
            state.PauseTiming();
            ReplayCorpusGame(moves, cut);
            eng.sideToMove = 2;
            eng.header.level = static_cast<uint8_t>(state.range(0));
            CallSlot(50);
            CallSlot(65);
            CallSlot(61);
            CallSlot(62);
            state.ResumeTiming();
            for (int p = 1, tried = 0; p <= kLastPoint && tried < 10; p += 37) {
                if (eng.board[p] != 0)
                    continue;
                eng.pointFlags[p] &= static_cast<uint8_t>(~0x10);
                benchmark::DoNotOptimize(CallSlot(93, p, 2, 0x24));
                ++tried;
            }
        }
    }
}

BENCHMARK(BM_TrialSearch)->Arg(5)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
