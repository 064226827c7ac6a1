// The engine's move generator through the library's hidden entries, ThinkMove
// and GetSuggestion, on prefixes of 9x9, 13x13 and 19x19 corpus games at the
// library's level 4 and the default level, next to GNU Go's genmove on the same
// positions, with the ratios printed at the end.
#include "bench/GnuGoProcess.h"
#include "bench/TimingReporter.h"
#include "commands/EngineHooks.h"
#include "engine/LibraryEntries.h"
#include "engine/XY.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace lib = vantor::library;

const QString CorpusDir = QStringLiteral(ZQ_MOVEGEN_CORPUS_DIR);
constexpr int kDefaultLevel = -1;  // the level NewEvent leaves, 7 in the engine
constexpr int kPrefixMoves = 30;

// Colour 1 is black and 2 is white; point 0 stands for a move without coordinates, a pass.
struct Move {
    int colour = 1;
    uint16_t point = 0;
};

struct Prefix {
    QString sgfPath;
    int size = 0;
    std::vector<Move> moves;
    // The side that did not move last is to play, and black when there are no moves. After 30
    // alternating moves begun by black, the last is white's and the answer is 1.
    int toMove() const { return moves.empty() || moves.back().colour == 2 ? 1 : 2; }
};

// Picks the size and the first moves out of the SGF text by pattern, without parsing its tree. It
// fails on an unreadable file, a missing size or a game shorter than kPrefixMoves, so each prefix
// that is used has the same length.
bool read_Prefix(const QString& path, Prefix& prefix) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    const auto size = QRegularExpression(QStringLiteral("SZ\\[(\\d+)\\]")).match(text);
    if (!size.hasMatch())
        return false;
    prefix = {path, size.captured(1).toInt(), {}};
    // A move is found only where B or W is the first property after the semicolon, as in ";B[pd]".
    auto moves = QRegularExpression(QStringLiteral(";\\s*([BW])\\[([a-s]{0,2})\\]")).globalMatch(text);
    while (moves.hasNext() && static_cast<int>(prefix.moves.size()) < kPrefixMoves) {
        const auto m = moves.next();
        const QString at = m.captured(2);
        Move move{m.captured(1) == QLatin1String("B") ? 1 : 2, 0};
        // SGF letters count from a, the library's coordinates from 1: "pd" becomes At(16, 4). An
        // empty pair of brackets leaves the point at 0.
        if (at.size() == 2)
            move.point = vantor::XY::At(at[0].unicode() - 'a' + 1, at[1].unicode() - 'a' + 1).value;
        prefix.moves.push_back(move);
    }
    return static_cast<int>(prefix.moves.size()) == kPrefixMoves;
}

// Rebuilds the library's position from nothing, so that it does not depend on what an earlier
// benchmark or iteration left.
void set_Up(const Prefix& prefix, int level) {
    // The hook returns the same value-initialised reading on every call, so what the engine gets
    // from it does not vary between iterations.
    engine::engineHooks.clock = [] { return engine::ClockReading{}; };
    lib::NewEvent(prefix.size);
    // NewEvent leaves the default level, so another level can be set only after it.
    if (level != kDefaultLevel)
        lib::SetLevel(static_cast<unsigned>(level));
    int count = 0;
    // 361 is 19 x 19, one entry for each point of the largest board used. The captures reported
    // here are not read.
    std::array<uint16_t, 361> captured{};
    for (const Move& move : prefix.moves)
        lib::SetMove(move.point, move.colour, &count, captured.data());
}

void BM_ThinkMove(benchmark::State& state, Prefix prefix, int level) {
    int count = 0;
    std::array<uint16_t, 361> captured{};
    for (auto _ : state) {
        state.PauseTiming();
        // ThinkMove reports captures as SetMove does, so the prefix is replayed before every call
        // and each one starts from the same 30 moves.
        set_Up(prefix, level);
        state.ResumeTiming();
        uint16_t point = 0;
        lib::ThinkMove(prefix.toMove(), &point, &count, captured.data());
    }
}

void BM_GetSuggestion(benchmark::State& state, Prefix prefix, int level) {
    for (auto _ : state) {
        state.PauseTiming();
        set_Up(prefix, level);
        state.ResumeTiming();
        uint16_t point = 0;
        lib::GetSuggestion(prefix.toMove(), &point);
    }
}

// A new GNU Go for every timed call, as it keeps what it read across loads; only
// genmove is timed.
void BM_GnuGoGenmove(benchmark::State& state, Prefix prefix) {
    const QString program = GnuGoProcess::program();
    // loadsgf stops before the move number it is given, so 31 leaves 30 moves on the board, the
    // same position that set_Up builds.
    const QByteArray load =
        "loadsgf " + prefix.sgfPath.toUtf8() + " " + QByteArray::number(kPrefixMoves + 1);
    const QByteArray genmove = prefix.toMove() == 1 ? "genmove black" : "genmove white";
    for (auto _ : state) {
        state.PauseTiming();
        auto gtp = std::make_unique<GnuGoProcess>(program);
        const bool loaded = gtp->ask(load);
        state.ResumeTiming();
        // A failed load skips genmove and is reported below as no answer.
        const bool answered = loaded && gtp->ask(genmove);
        state.PauseTiming();
        // The destructor sends quit and may wait up to five seconds for the process to end, so it
        // runs with the clock stopped.
        gtp.reset();
        state.ResumeTiming();
        if (!answered) {
            state.SkipWithError("gnugo did not answer");
            break;
        }
    }
}

// Used both to register a benchmark and to look up its time at the end, so the two names cannot
// drift apart.
std::string level_Name(int level) {
    return level == kDefaultLevel ? "level7" : "library-level" + std::to_string(level);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> games;
    for (const char* pattern : {"game9-1.sgf", "game13-1.sgf", "game19-1.sgf"}) {
        const QString path = QDir(CorpusDir).filePath(QString::fromLatin1(pattern));
        Prefix prefix;
        // One unusable game ends the program before any benchmark has run.
        if (!read_Prefix(path, prefix)) {
            std::fprintf(stderr, "%s: cannot read %d moves\n", qPrintable(path), kPrefixMoves);
            return 1;
        }
        const std::string game = QFileInfo(path).completeBaseName().toStdString();
        for (const int level : {4, kDefaultLevel}) {
            const std::string suffix = "/" + game + "/" + level_Name(level);
            // The benchmark keeps its own copy of the prefix, which it needs because the local one
            // is gone when the runs start.
            benchmark::RegisterBenchmark(("ThinkMove" + suffix).c_str(), BM_ThinkMove, prefix, level)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("GetSuggestion" + suffix).c_str(), BM_GetSuggestion,
                                         prefix, level)
                ->Unit(benchmark::kMillisecond);
        }
        // Registered once per game, without a level, since one GNU Go time serves the ratios of
        // both levels. The fixed iteration count is not part of the name that TimingReporter
        // stores, so the lookup below works without it.
        benchmark::RegisterBenchmark(("GnuGoGenmove/" + game).c_str(), BM_GnuGoGenmove, prefix)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        games.push_back(game);
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const std::string& game : games) {
        const std::string theirs = "GnuGoGenmove/" + game;
        // A run that was filtered out or failed has no entry. Checking with count keeps operator[]
        // from adding a zero that would then be divided by.
        if (!reporter.seconds.count(theirs))
            continue;
        for (const int level : {4, kDefaultLevel})
            for (const char* entry : {"ThinkMove", "GetSuggestion"}) {
                // The ratio is our time over GNU Go's, so less is faster: 20 ms against 400 ms
                // prints 0.050.
                const std::string ours = std::string(entry) + "/" + game + "/" + level_Name(level);
                if (reporter.seconds.count(ours))
                    std::printf("%s %s: %s %.3f ms, GNU Go genmove %.3f ms, ratio %.3f\n",
                                game.c_str(), level_Name(level).c_str(), entry,
                                reporter.seconds[ours] * 1e3, reporter.seconds[theirs] * 1e3,
                                reporter.seconds[ours] / reporter.seconds[theirs]);
            }
    }
    return 0;
}
