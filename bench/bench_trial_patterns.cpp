// The tactical pattern frame (slots 112 and 113) at every empty point of a 19x19
// corpus game cut at move 80, for both colours, next to the bare play and undo of
// the same trial stones; the ratio of the two is printed at the end.
#include "bench/EngineCorpusPosition.h"
#include "bench/TimingReporter.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "tests/engine/CorpusGames.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace engine;

void SetUpGame(const char* name, int cut) {
    ReplayCorpusGame(engine_test::SgfMoves(engine_test::CorpusGame(name)), cut);
    eng.sideToMove = 2;
    eng.header.level = 7;
    CallSlot(50);
    CallSlot(65);
    CallSlot(61);
    CallSlot(62);
}

// Every trial stone the position takes, played as the move trial plays it; with
// `match` the frame is asked about it before the position is put back.
void TryEveryPoint(bool match) {
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] != 0)
            continue;
        for (const uint8_t side : {uint8_t{1}, uint8_t{2}}) {
            eng.trial.point = static_cast<uint16_t>(p);
            eng.trial.side = side;
            eng.trial.otherSide = OtherColour(side);
            eng.trial.resolved = 0;
            eng.trial.startStatus = kStatusOpen;
            eng.currentSide = side;
            if (!CallSlot(40, p, side).refused) {
                eng.trial.captureCount = eng.header.captureCount;
                const int liberties = eng.playResultLiberties;
                if (match && liberties >= 1)
                    benchmark::DoNotOptimize(CallSlot(liberties == 1 ? 113 : 112, p));
            }
            CallSlot(96);
        }
    }
}

void BM_PlayAndUndo(benchmark::State& state) {
    SetUpGame("game19-1.sgf", 80);
    for (auto _ : state)
        TryEveryPoint(false);
}

void BM_PatternFrame(benchmark::State& state) {
    SetUpGame("game19-1.sgf", 80);
    for (auto _ : state)
        TryEveryPoint(true);
}

} // namespace

BENCHMARK(BM_PlayAndUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double bare = reporter.seconds["BM_PlayAndUndo"], framed = reporter.seconds["BM_PatternFrame"];
    if (bare > 0 && framed > 0)
        std::printf("pattern frame %.3f ms, play and undo %.3f ms, ratio %.2f\n", framed * 1e3, bare * 1e3,
                    framed / bare);
    return 0;
}
