// The judge command line on every game of the territory corpus: its output is
// frozen in golden files, and its agreement with GNU Go's verdicts is reported.
// After an intended change of the engine's results, rewrite the golden files with
//     ZQ_UPDATE_GOLDEN=1 ctest --test-dir <build dir> -R JudgeCorpus.OutputsEqual
// (or run tests/tests_engine with --update-golden) and commit them.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const QString CorpusDir = QStringLiteral(ZQ_JUDGE_CORPUS_DIR);

// The value is compared without regard to case, so "on" counts as set; an unset or empty variable
// and values such as "0" do not.
bool is_Set(const char* name) {
    const QByteArray value = qgetenv(name).toUpper();
    return value == "1" || value == "ON" || value == "TRUE" || value == "YES";
}

// Either the variable or the argument is enough. The argument is searched in the test program's
// own command line and must match exactly.
bool update_Golden() {
    const auto& args = ::testing::internal::GetArgvs();
    return is_Set("ZQ_UPDATE_GOLDEN") ||
           std::find(args.begin(), args.end(), "--update-golden") != args.end();
}

// The exit code starts at -1, so a run that never ended normally cannot be mistaken for success or
// for an orderly refusal.
struct JudgeRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the judge once and collects its output. The limit is 120000 ms, two minutes; a program that
// could not be started also ends in this branch. After the kill a second wait lets the process
// finish before the QProcess is destroyed.
JudgeRun run_Judge(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZQ_JUDGE_PROGRAM), args);
    JudgeRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("no answer");
        return run;
    }
    // After a crash the exit code has no meaning, so it is replaced by -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// An unreadable file and an empty one look the same to the caller: both give an empty string. The
// golden comparison then fails against any real output, and the agreement report is skipped.
QString read_Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Owner rows and dead stones of a judge output or of a GNU Go verdict file.
struct Verdict {
    // One list for each board row, top row of the text first, so two verdicts compare point by
    // point.
    QList<QList<int>> owners;
    QSet<QString> dead;
};

// Picks out the dead line and the rows of owner codes and ignores other lines. A code is one digit
// with an optional minus: "1 -1 0" becomes the row 1, -1, 0, whereas "12 3" is no row. If there
// are several dead lines, the last one counts.
Verdict parse_Verdict(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression codeRow(QStringLiteral("^\\s*-?\\d(\\s+-?\\d)*\\s*$"));
    Verdict v;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QStringList words = line.split(space, Qt::SkipEmptyParts);
        // Asking for the value at 0 gives an empty string on a blank line, where indexing would
        // need a check first.
        if (words.value(0) == QLatin1String("dead")) {
            words.removeFirst();
            v.dead = QSet<QString>(words.begin(), words.end());
        } else if (codeRow.match(line).hasMatch()) {
            QList<int> row;
            for (const QString& w : words)
                row.append(w.toInt());
            v.owners.append(row);
        }
    }
    return v;
}

// Returns names without the four characters of ".sgf", so path_Of can attach any of the suffixes
// that belong to one game.
QStringList corpus_Games() {
    QStringList names = QDir(CorpusDir).entryList({QStringLiteral("*.sgf")}, QDir::Files);
    for (QString& n : names)
        n.chop(4);
    return names;
}

QString path_Of(const QString& game, const char* suffix) {
    return QDir(CorpusDir).filePath(game + QLatin1String(suffix));
}

// Compares only rows and columns present in both verdicts, so a short or empty verdict lowers the
// count instead of reading past the end.
int agreeing_Points(const Verdict& a, const Verdict& b) {
    int same = 0;
    for (qsizetype y = 0; y < std::min(a.owners.size(), b.owners.size()); ++y)
        for (qsizetype x = 0; x < std::min(a.owners[y].size(), b.owners[y].size()); ++x)
            same += a.owners[y][x] == b.owners[y][x];
    return same;
}

// Prints one line and asserts nothing. The board is taken as square with as many lines as the GNU
// Go verdict has rows: 342 equal points on 19 lines are 342 of 361, or 94.7%. A verdict without
// rows prints 0 instead of dividing by zero.
void report_Agreement(const QString& game, const Verdict& ours, const Verdict& gnugo) {
    const qsizetype size = gnugo.owners.size();
    const int same = agreeing_Points(ours, gnugo);
    // Intersecting changes the set it is called on, so a copy is used.
    const qsizetype bothDead = QSet<QString>(ours.dead).intersect(gnugo.dead).size();
    std::printf("%-18s points %4d/%-4lld (%5.1f%%)  dead ours %3lld gnugo %3lld both %3lld\n",
                qPrintable(game), same, static_cast<long long>(size * size),
                size ? 100.0 * same / double(size * size) : 0.0,
                static_cast<long long>(ours.dead.size()), static_cast<long long>(gnugo.dead.size()),
                static_cast<long long>(bothDead));
}

} // namespace

TEST(JudgeCorpus, OutputsEqualTheGoldenFilesAndAgreementIsReported) {
    const QStringList games = corpus_Games();
    ASSERT_FALSE(games.isEmpty()) << "no games in " << qPrintable(CorpusDir);
    const bool update = update_Golden();
    for (const QString& game : games) {
        const JudgeRun run = run_Judge({path_Of(game, ".sgf")});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(game) << ": " << qPrintable(run.err);
        if (update) {
            // In update mode the output is written and not compared, so such a run does not report
            // a changed judgement.
            QFile golden(path_Of(game, ".golden"));
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(run.out.toUtf8());
        } else {
            // A mismatch is recorded and the loop goes on to the next game, so one run shows all
            // changed games; a failed judge run ends the test instead.
            EXPECT_EQ(run.out, read_Text(path_Of(game, ".golden")))
                << qPrintable(game) << ": the judgement changed; if that is intended, rerun "
                << "with ZQ_UPDATE_GOLDEN=1";
        }
        // The GNU Go file is optional in this test: without it the game is still compared with its
        // golden file.
        const QString gnugo = read_Text(path_Of(game, ".gnugo"));
        if (!gnugo.isEmpty())
            report_Agreement(game, parse_Verdict(run.out), parse_Verdict(gnugo));
    }
}

// Hand-made positions whose verdict no player would dispute.
TEST(JudgeCorpus, UnambiguousPositionsGetGnuGosVerdict) {
    const QStringList games = corpus_Games().filter(QRegularExpression(QStringLiteral("^fixed-")));
    // Without this check, a renamed or missing set of positions would pass with an empty loop.
    ASSERT_FALSE(games.isEmpty());
    for (const QString& game : games) {
        const JudgeRun run = run_Judge({path_Of(game, ".sgf")});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(game) << ": " << qPrintable(run.err);
        const Verdict ours = parse_Verdict(run.out);
        // Here the GNU Go file is required: a missing one parses to an empty verdict, which does
        // not equal real owner rows.
        const Verdict gnugo = parse_Verdict(read_Text(path_Of(game, ".gnugo")));
        EXPECT_EQ(ours.owners, gnugo.owners) << qPrintable(game);
        EXPECT_EQ(ours.dead, gnugo.dead) << qPrintable(game);
    }
}

TEST(JudgeCorpus, UnusableInputIsRefusedWithAReason) {
    // The new directory supplies both a path where no file exists and a library path with nothing
    // usable in it. It must live until the loop is over.
    QTemporaryDir empty;
    // Each row has one thing wrong: no such game file, an unusable library with a proper game, or
    // no game at all.
    const struct {
        QStringList args;
        const char* reason;
    } cases[] = {
        {{empty.filePath(QStringLiteral("missing.sgf"))}, "cannot read"},
        {{QStringLiteral("--library"), empty.path(),
          path_Of(QStringLiteral("fixed-closed"), ".sgf")},
         "cannot be used"},
        {{}, "exactly one"},
    };
    for (const auto& c : cases) {
        const JudgeRun run = run_Judge(c.args);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << qPrintable(run.err);
        // Nothing may reach standard output on a refusal, so a reader of it cannot take a partial
        // text for a judgement.
        EXPECT_TRUE(run.out.isEmpty());
    }
}
