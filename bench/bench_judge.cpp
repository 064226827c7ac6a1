// The territory judgement of every 19x19 position of the judge corpus and of the
// benchmark game set, next to GNU Go's final status on the same positions over
// GTP; at the end the median, 95th percentile and worst time of each over the
// positions, and the ratios. The library's territory call is timed on a position
// set up before, as GNU Go's is after its loadsgf; the whole judgement through
// the client's binding (the library loaded, the position set stone by stone, the
// territory call) is timed beside it.
#include "bench/GnuGoProcess.h"
#include "bench/TimingReporter.h"
#include "engine/Vantor5M.h"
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

// ZQ_JUDGE_LIBRARY_DIR names another build's library folder, to time it on the same run.
const QString LibraryDir =
    qEnvironmentVariable("ZQ_JUDGE_LIBRARY_DIR", QStringLiteral(ZQ_JUDGE_LIBRARY_DIR));
const QStringList PositionDirs = {QStringLiteral(ZQ_JUDGE_CORPUS_DIR),
                                  QStringLiteral(ZQ_JUDGE_GAMES19_DIR)};

QString libraryPath() {
    return QDir(LibraryDir)
        .absoluteFilePath(platform::ProgramFiles::linuxName(QStringLiteral("Vantor5M.dll")));
}

void BM_WholeJudgement(benchmark::State& state, judge::Position position) {
    QList<int> owners(position.size * position.size, 0);
    for (auto _ : state)
        if (!TZQGoOrbitJudge::do_DllJudgeIn(LibraryDir, position.codes, position.size, owners)) {
            state.SkipWithError("the engine library cannot be used");
            break;
        }
}

// The position goes in as the binding puts it, row by row.
void set_Position(const platform::SharedLibrary& library, const judge::Position& position) {
    const auto newEvent = reinterpret_cast<VantorNewEventFn>(library.symbol("NewEvent"));
    const auto setMove = reinterpret_cast<VantorSetMoveFn>(library.symbol("SetMove"));
    std::vector<VantorXY> captured(position.size * position.size);
    int capturedCount = 0;
    newEvent(position.size);
    for (int y = 0; y < position.size; ++y)
        for (int x = 0; x < position.size; ++x)
            if (const int code = position.codes[x * position.size + y]; code != 0)
                setMove(TZQGoOrbitJudge::get_LibraryPoint(x, y), code, &capturedCount,
                        captured.data());
}

void BM_CalcTerritory(benchmark::State& state, judge::Position position) {
    platform::SharedLibrary library;
    if (!library.load(libraryPath()) || !library.symbol("CalcTerritory")) {
        state.SkipWithError("the engine library cannot be used");
        return;
    }
    const auto calcTerritory =
        reinterpret_cast<VantorCalcTerritoryFn>(library.symbol("CalcTerritory"));
    std::vector<int> owners(position.size * position.size, 0);
    for (auto _ : state) {
        state.PauseTiming();
        set_Position(library, position);
        state.ResumeTiming();
        calcTerritory(owners.data());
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
            Game game{
                QFileInfo(file).completeBaseName().toStdString(), QDir(folder).filePath(file), {}};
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

struct Series {
    const char* name;
    std::vector<double> ms; // per position, in the order of the games
};

void print_Row(const char* name, const std::vector<double>& values, const char* unit) {
    std::printf("%-32s %9.3f %9.3f %9.3f %s\n", name, percentile(values, 0.5),
                percentile(values, 0.95), percentile(values, 1.0), unit);
}

// The three times over the positions, and how many times faster than GNU Go each
// of ours is: its median, 95th percentile and worst beside GNU Go's, and the least
// speed-up at any one position.
void print_Summary(const std::vector<Series>& ours, const Series& gnugo) {
    std::printf("\n%zu positions of 19 x 19           median       p95     worst\n",
                gnugo.ms.size());
    for (const Series& series : ours)
        print_Row(series.name, series.ms, "ms");
    print_Row(gnugo.name, gnugo.ms, "ms");
    for (const Series& series : ours) {
        std::vector<double> speedUps;
        for (size_t k = 0; k < series.ms.size(); ++k)
            speedUps.push_back(gnugo.ms[k] / series.ms[k]);
        const std::string name = std::string("GNU Go / ") + series.name;
        std::printf("%-32s %9.1f %9.1f %9.1f x; least at one position %.1f x\n", name.c_str(),
                    percentile(gnugo.ms, 0.5) / percentile(series.ms, 0.5),
                    percentile(gnugo.ms, 0.95) / percentile(series.ms, 0.95),
                    percentile(gnugo.ms, 1.0) / percentile(series.ms, 1.0),
                    percentile(speedUps, 0.0));
    }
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
    held.load(libraryPath());
    for (const Game& game : games) {
        benchmark::RegisterBenchmark(("CalcTerritory/" + game.name).c_str(), BM_CalcTerritory,
                                     game.position)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WholeJudgement/" + game.name).c_str(), BM_WholeJudgement,
                                     game.position)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("GnuGoFinalStatus/" + game.name).c_str(), BM_GnuGoFinalStatus,
                                     game.path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3); // seconds per position
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<Series> ours = {{"CalcTerritory", {}}, {"whole judgement", {}}};
    Series gnugo{"GNU Go final_status_list", {}};
    const auto ms = [&](const std::string& name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? -1.0 : found->second * 1e3;
    };
    for (const Game& game : games) {
        const double call = ms("CalcTerritory/" + game.name);
        const double whole = ms("WholeJudgement/" + game.name);
        const double theirs = ms("GnuGoFinalStatus/" + game.name);
        if (call < 0 || whole < 0 || theirs < 0)
            continue;
        ours[0].ms.push_back(call);
        ours[1].ms.push_back(whole);
        gnugo.ms.push_back(theirs);
        std::printf("%s: CalcTerritory %.3f ms, whole judgement %.3f ms, GNU Go "
                    "final_status_list %.3f ms, %.1f x and %.1f x\n",
                    game.name.c_str(), call, whole, theirs, theirs / call, theirs / whole);
    }
    if (!gnugo.ms.empty())
        print_Summary(ours, gnugo);
    return 0;
}
