// The territory judgement of the 19x19 corpus positions through the client's
// binding of the engine library, next to GNU Go's final status on the same
// positions over GTP, with the ratio of the two printed at the end.
#include "bench/GnuGoProcess.h"
#include "bench/TimingReporter.h"
#include "go/CZQGoOrbitJudge.h"
#include "tools/judge/JudgePosition.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const QString CorpusDir = QStringLiteral(ZQ_JUDGE_CORPUS_DIR);
const QString LibraryDir = QStringLiteral(ZQ_JUDGE_LIBRARY_DIR);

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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QStringList games;
    for (const QString& file :
         QDir(CorpusDir).entryList({QStringLiteral("game19-*.sgf")}, QDir::Files)) {
        const QString path = QDir(CorpusDir).filePath(file);
        judge::Position position;
        QString error;
        if (!judge::read_SgfPosition(path, position, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const std::string game = QFileInfo(file).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(("CalcTerritory/" + game).c_str(), BM_CalcTerritory, position)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("GnuGoFinalStatus/" + game).c_str(), BM_GnuGoFinalStatus,
                                     path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3); // seconds per position

        games << QString::fromStdString(game);
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const QString& game : games) {
        const std::string ours = "CalcTerritory/" + game.toStdString();
        const std::string theirs = "GnuGoFinalStatus/" + game.toStdString();
        if (reporter.seconds.count(ours) && reporter.seconds.count(theirs))
            std::printf("%s: CalcTerritory %.3f ms, GNU Go final_status_list %.3f ms, "
                        "ratio %.3f\n",
                        qPrintable(game), reporter.seconds[ours] * 1e3,
                        reporter.seconds[theirs] * 1e3,
                        reporter.seconds[ours] / reporter.seconds[theirs]);
    }
    return 0;
}
