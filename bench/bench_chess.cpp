// Legal-move generation speed: our perft nodes per second on both boards,
// next to the engines' perft on the same positions in the same run.

#include "tests/chess/ChessEngine.h"
#include "tests/chess/ChessPerft.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace chesstest;

namespace {

struct Position {
    const char* fen;
    int depth;
};

// The benchmark argument is an index into this table, and the same table serves our generator and
// the engine, which keeps position and depth equal for both.
const Position IcPositions[] = {
    {IcStartFen, 4},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
};
const Position CcPositions[] = {
    {CcStartFen, 3},
    {"r1bakab1r/9/1cn4cn/p1p1p1p1p/9/9/P1P1P1P1P/1CN4CN/9/R1BAKAB1R w - - 0 1", 3},
};

void report(benchmark::State& state, std::uint64_t nodes) {
    state.counters["nodes"] = double(nodes);
    // The library multiplies this count by the iterations and divides by the elapsed time: 200,000
    // nodes in 10 iterations over 2 s give 1,000,000 nodes per second. The count must therefore be
    // that of one iteration, not a sum.
    state.counters["nodes_per_s"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OursInternational(benchmark::State& state) {
    const Position& p = IcPositions[state.range(0)];
    TZQICBoard board;
    // The position is set once, outside the clock, so each iteration relies on perft_IC leaving
    // the board as it found it.
    const auto pos = setup_IC(board, QString::fromLatin1(p.fen));
    std::uint64_t nodes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nodes = perft_IC(board, pos.side, p.depth));
    report(state, nodes);
}

void BM_OursChinese(benchmark::State& state) {
    const Position& p = CcPositions[state.range(0)];
    TZQCCBoard board;
    const auto pos = setup_CC(board, QString::fromLatin1(p.fen));
    std::uint64_t nodes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nodes = perft_CC(board, pos.side, p.depth));
    report(state, nodes);
}

template <const Position* Positions>
void engine_Perft(benchmark::State& state, ChessEngine& engine) {
    const Position& p = Positions[state.range(0)];
    engine.set_Position(QString::fromLatin1(p.fen));
    std::uint64_t nodes = 0;
    for (auto _ : state)
        nodes = engine.perft(p.depth).nodes;
    report(state, nodes);
}

void BM_StockfishInternational(benchmark::State& state) {
    // The library may call this function several times for each argument while it looks for an
    // iteration count; being static, the engine is created once, on the first call.
    static ChessEngine engine(QStringLiteral("stockfish"));
    engine_Perft<IcPositions>(state, engine);
}

void BM_FairyStockfishChinese(benchmark::State& state) {
    static ChessEngine engine(QStringLiteral("fairy-stockfish"), QStringLiteral("xiangqi"));
    engine_Perft<CcPositions>(state, engine);
}

// Both ends of DenseRange are included, giving indexes 0 and 1. A table of another length needs
// all four registrations changed, since the index is not checked.
BENCHMARK(BM_OursInternational)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
// CPU time covers this process alone and would miss work done by an engine outside it, so the wall
// clock is used here and for the rate.
BENCHMARK(BM_StockfishInternational)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OursChinese)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairyStockfishChinese)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
