/*
 * Checks how a Go position is handed to a territory library loaded from a folder, and how its
 * answer is turned into the result list. The library is a fake that takes its settings from
 * environment variables and logs the calls made to it. FakeJudge must exist before a judgement so
 * that the log has a place, and a test sets the codes to report after creating it. The variables
 * belong to the whole process, so only one FakeJudge may be alive at a time.
 */
#include "go/CZQGoOrbitJudge.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// QStringLiteral needs a string literal, so the build has to define both macros as quoted paths.
const QString FakeFolder = QStringLiteral(ZQ_FAKE_JUDGE_DIR);
const QString PartialFolder = QStringLiteral(ZQ_PARTIAL_JUDGE_DIR);

// Runs one judgement against a fake library and returns its call log.
class FakeJudge {
public:
    FakeJudge() { qputenv("FAKE_VANTOR_LOG", dir.filePath("calls").toLocal8Bit()); }
    // Clears the two code settings as well, though the tests set them, so that none carries over
    // into the next case.
    ~FakeJudge() {
        qunsetenv("FAKE_VANTOR_LOG");
        qunsetenv("FAKE_VANTOR_STONE");
        qunsetenv("FAKE_VANTOR_EMPTY");
    }
    QStringList calls() const {
        QFile file(dir.filePath("calls"));
        // No log file means that nothing was logged, which reads as an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir;
};

// Index is x * size + y, so (2, 5) on a 19 board is 43. Points not named stay 0, which is empty.
QList<int> board_Codes(int size, std::initializer_list<std::tuple<int, int, int>> stones) {
    QList<int> codes(size * size, 0);
    for (const auto& [x, y, colour] : stones)
        codes[x * size + y] = colour;
    return codes;
}
} // namespace

TEST(GoOrbitJudge, ReplaysRowByRowAndPutsEveryCodeOnItsPoint) {
    FakeJudge fake;
    // Code 3 must come out as 0 on the empty points, and the 99 filled in below would reveal any
    // point left unwritten.
    qputenv("FAKE_VANTOR_EMPTY", "3");
    // Not symmetric under exchanging x and y.
    const QList<int> codes = board_Codes(19, {{2, 5, 1}, {7, 1, 2}, {0, 18, 1}, {18, 3, 2}});
    QList<int> result(19 * 19, 99);
    ASSERT_TRUE(TZQGoOrbitJudge::do_DllJudgeIn(FakeFolder, codes, 19, result));

    // The move number is (y + 1) + 256 * (x + 1), so the stone at (7, 1) is 2 + 256 * 8 = 2050.
    // The second number is the colour.
    EXPECT_EQ(fake.calls(),
              (QStringList{"load", "NewEvent 19",
                           // rows y = 1, 3, 5, 18; within a row x rising
                           QString("SetMove %1 2").arg(2 + 256 * 8),
                           QString("SetMove %1 2").arg(4 + 256 * 19),
                           QString("SetMove %1 1").arg(6 + 256 * 3),
                           QString("SetMove %1 1").arg(19 + 256 * 1), "CalcTerritory", "unload"}));
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y) {
            const int code = codes[x * 19 + y];
            const int expected = code == 1 ? 1 : code == 2 ? -1 : 0;
            ASSERT_EQ(result[x * 19 + y], expected) << x << "," << y;
        }
}

// Codes 1 and 2 become 1 and -1, 0 and 3 become 0, and 7 passes through unchanged. Each case reads
// the point with the stone and an empty corner.
TEST(GoOrbitJudge, MapsLibraryCodes) {
    struct Case {
        const char* stone;
        const char* empty;
        int stoneResult, emptyResult;
    } const cases[] = {{"3", "0", 0, 0}, {"2", "1", -1, 1}, {"1", "2", 1, -1}, {"7", "0", 7, 0}};
    for (const Case& c : cases) {
        FakeJudge fake;
        qputenv("FAKE_VANTOR_STONE", c.stone);
        qputenv("FAKE_VANTOR_EMPTY", c.empty);
        QList<int> result(81, 99);
        ASSERT_TRUE(
            TZQGoOrbitJudge::do_DllJudgeIn(FakeFolder, board_Codes(9, {{4, 4, 1}}), 9, result));
        EXPECT_EQ(result[4 * 9 + 4], c.stoneResult) << c.stone;
        EXPECT_EQ(result[0], c.emptyResult) << c.empty;
    }
}

TEST(GoOrbitJudge, EmptyBoardMakesNoMove) {
    FakeJudge fake;
    qputenv("FAKE_VANTOR_EMPTY", "1");
    QList<int> result(81, 0);
    ASSERT_TRUE(TZQGoOrbitJudge::do_DllJudgeIn(FakeFolder, QList<int>(81, 0), 9, result));
    EXPECT_EQ(fake.calls(), (QStringList{"load", "NewEvent 9", "CalcTerritory", "unload"}));
    // With no stone set, the code for empty points fills the whole list.
    EXPECT_EQ(result, QList<int>(81, 1));
}

TEST(GoOrbitJudge, FailuresLeaveTheResultAlone) {
    FakeJudge fake;
    const QList<int> codes = board_Codes(9, {{1, 1, 1}});
    QList<int> result(81, 5);
    // A library without every export is unloaded before any call.
    EXPECT_FALSE(TZQGoOrbitJudge::do_DllJudgeIn(PartialFolder, codes, 9, result));
    EXPECT_EQ(fake.calls(), (QStringList{"load", "unload"}));
    QTemporaryDir empty;
    EXPECT_FALSE(TZQGoOrbitJudge::do_DllJudgeIn(empty.path(), codes, 9, result));
    // The list holds 81 codes, but a board of 19 needs 361.
    EXPECT_FALSE(TZQGoOrbitJudge::do_DllJudgeIn(FakeFolder, codes, 19, result)); // wrong length
    EXPECT_EQ(result, QList<int>(81, 5));
    // Still the two entries of the partial library: neither the empty folder nor the wrong length
    // led to a load.
    EXPECT_EQ(fake.calls().size(), 2);
}
