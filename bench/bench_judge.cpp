// The territory judgement of every 19x19 position of the judge corpus and of the
// benchmark game set through the client's binding of the engine library, next
// to GNU Go's final status on the same positions over GTP; at the end the median,
// 95th percentile and worst time of each over the positions, and the ratios.
#include "bench/GnuGoProcess.h"
#include "bench/TimingReporter.h"
#include "go/CZQGoOrbitJudge.h"
#include "platform/library/SharedLibrary.h"
#include "platform/programfiles/ProgramFiles.h"
#include "tools/judge/JudgePosition.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString LibraryDir = QStringLiteral(ZQ_JUDGE_LIBRARY_DIR);
const QStringList PositionDirs = {QStringLiteral(ZQ_JUDGE_CORPUS_DIR),
                                  QStringLiteral(ZQ_JUDGE_GAMES19_DIR)};

void BM_CalcTerritory(benchmark::State& state, judge::Position position) {
    QList<int> owners(position.size * position.size, 0);
    for (auto _ : state)
        if (!TZQGoOrbitJudge::do_DllJudgeIn(LibraryDir, position.codes, position.size, owners)) {
            state.SkipWithError("the engine library cannot be used");
            break;
        }
}

// GNU Go keeps what it found about a position even across loads, so every
// iteration starts a new GNU Go; only final_status_list itself is timed.
void BM_GnuGoFinalStatus(benchmark::State& state, QString sgfPath) {
    const QString program = GnuGoProcess::program();
    const QByteArray load = "loadsgf " + sgfPath.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        auto gtp = std::make_unique<GnuGoProcess>(program);
        const bool loaded = gtp->ask(load);
        state.ResumeTiming();
        const bool answered = loaded && gtp->ask("final_status_list dead");
        state.PauseTiming();
        gtp.reset();
        state.ResumeTiming();
        if (!answered) {
            state.SkipWithError("gnugo did not answer");
            break;
        }
    }
}

struct Game {
    std::string name;
    QString path;
    judge::Position position;
};

bool read_Games(std::vector<Game>& games) {
    for (const QString& folder : PositionDirs)
        for (const QString& file :
             QDir(folder).entryList({QStringLiteral("game19-*.sgf")}, QDir::Files)) {
            Game game{QFileInfo(file).completeBaseName().toStdString(),
                      QDir(folder).filePath(file), {}};
            QString error;
            if (!judge::read_SgfPosition(game.path, game.position, error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return false;
            }
            games.push_back(std::move(game));
        }
    return true;
}

// Nearest rank: the smallest time that at least the given share of positions keep to.
double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

void print_Summary(const std::vector<double>& ours, const std::vector<double>& theirs) {
    std::vector<double> speedUps;
    for (size_t k = 0; k < ours.size(); ++k)
        speedUps.push_back(theirs[k] / ours[k]);
    std::printf("\n%zu positions of 19 x 19      median      p95    worst\n", ours.size());
    const auto row = [](const char* name, const std::vector<double>& ms) {
        std::printf("%-26s %9.3f %8.3f %8.3f ms\n", name, percentile(ms, 0.5),
                    percentile(ms, 0.95), percentile(ms, 1.0));
    };
    row("CalcTerritory", ours);
    row("GNU Go final_status_list", theirs);
    std::printf("%-26s %9.1f %8.1f %8.1f x\n", "GNU Go / CalcTerritory",
                percentile(theirs, 0.5) / percentile(ours, 0.5),
                percentile(theirs, 0.95) / percentile(ours, 0.95),
                percentile(theirs, 1.0) / percentile(ours, 1.0));
    std::printf("speed-up per position: median %.1f x, least %.1f x\n",
                percentile(speedUps, 0.5), percentile(speedUps, 0.0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<Game> games;
    if (!read_Games(games))
        return 1;
    // Held for the whole run, so the binding's own load of the library is not a
    // fresh one every iteration.
    platform::SharedLibrary held;
    held.load(QDir(LibraryDir).absoluteFilePath(
        platform::ProgramFiles::linuxName(QStringLiteral("Vantor5M.dll"))));
    for (const Game& game : games) {
        benchmark::RegisterBenchmark(("CalcTerritory/" + game.name).c_str(), BM_CalcTerritory,
                                     game.position)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("GnuGoFinalStatus/" + game.name).c_str(),
                                     BM_GnuGoFinalStatus, game.path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3); // seconds per position
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<double> ours, theirs;
    for (const Game& game : games) {
        const auto mine = reporter.seconds.find("CalcTerritory/" + game.name);
        const auto gnugo = reporter.seconds.find("GnuGoFinalStatus/" + game.name);
        if (mine == reporter.seconds.end() || gnugo == reporter.seconds.end())
            continue;
        ours.push_back(mine->second * 1e3);
        theirs.push_back(gnugo->second * 1e3);
        std::printf("%s: CalcTerritory %.3f ms, GNU Go final_status_list %.3f ms, %.1f x\n",
                    game.name.c_str(), ours.back(), theirs.back(), theirs.back() / ours.back());
    }
    if (!ours.empty())
        print_Summary(ours, theirs);
    return 0;
}
