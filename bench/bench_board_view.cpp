// A capturing move on a full 19x19 board, repainted point by point, next to a
// full repaint of the same board, with the ratio of the two printed at the end.
#include "bench/TimingReporter.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoShowManager.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// White stands on (9,9) and the one empty point of the board is (9,10), so a black move there
// takes that stone.
constexpr QPoint Prisoner{9, 9};
constexpr QPoint Capture{9, 10};

TZQGoResourceMIX* g_res = nullptr;

// Every point black but one white stone and its last liberty.
struct FullBoard {
    QWidget parent;
    std::unique_ptr<TZQGoShowManager> manager;
    FullBoard() {
        parent.resize(500, 460);
        manager = std::make_unique<TZQGoShowManager>(&parent, g_res, 19);
        manager->Is_SoundPlay = false;
        TZQGoBoard& board = *manager->Logic_Board;
        for (int x = 0; x < 19; ++x)
            for (int y = 0; y < 19; ++y)
                board.add_Stone(x, y, GoColorBlack);
        // These two calls follow the fill because it covers all 361 points, theirs included; made
        // earlier, they would be overwritten with black.
        board.add_Stone(Prisoner.x(), Prisoner.y(), GoColorWhite);
        board.add_Stone(Capture.x(), Capture.y(), GoColorEmpty);
        manager->to_Repaint();
    }
};

void BM_CapturingStep(benchmark::State& state) {
    FullBoard full;
    for (auto _ : state) {
        // Any answer but 1 counts as a refusal and ends the run, so a move that captured nothing
        // new is not timed as a success.
        if (full.manager->game_StepOne(Capture.x(), Capture.y(), GoColorBlack) != 1) {
            state.SkipWithError("the capture is refused");
            break;
        }
        state.PauseTiming();
        // Taking the move back empties the capture point for the next iteration. It goes through
        // the logic board while the clock is stopped, so only game_StepOne is measured.
        full.manager->Logic_Board->play_Reback();
        state.ResumeTiming();
    }
}

void BM_FullRepaint(benchmark::State& state) {
    FullBoard full;
    for (auto _ : state)
        full.manager->to_Repaint();
}

} // namespace

BENCHMARK(BM_CapturingStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Qt reads the platform choice when QApplication is constructed, so this must come first. A
    // value already set by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QDir bin(QStringLiteral(ZQ_PROGRAM_DIR));
    for (const QString& name : bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")},
                                             QDir::Files))
        QFile::copy(bin.filePath(name), QDir(folder.path()).filePath(name));
    platform::MessageBoxRecorder quiet;
    // The path is passed with a trailing slash. The temporary folder is declared earlier and so
    // outlives the resources.
    TZQGoResourceMIX res(folder.path() + QLatin1Char('/'));
    if (!res.res_OK) {
        std::fprintf(stderr, "the resource set in %s cannot be read\n", ZQ_PROGRAM_DIR);
        return 1;
    }
    // FullBoard reads this pointer, so it has to be set before the benchmarks run.
    g_res = &res;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A name without a recorded time yields 0 here, so a filtered or failed run prints no ratio.
    // With 50 us against 1000 us the ratio is 0.050.
    const double step = reporter.seconds["BM_CapturingStep"];
    const double full = reporter.seconds["BM_FullRepaint"];
    if (step > 0 && full > 0)
        std::printf("capturing move %.1f us, full repaint %.1f us, ratio %.3f\n", step * 1e6,
                    full * 1e6, step / full);
    return 0;
}
