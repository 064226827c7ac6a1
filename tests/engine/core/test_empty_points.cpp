// The empty-point evaluator on small positions: eye values, rewritten influence and
// key points.
#include "tests/engine/core/EnginePosition.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// The single slot that RegisterEngineModule10 fills.
constexpr int kEvaluateEmptyPoints = 152;

// One entry of eng.keyPoints, unpacked from its four bytes so that lists can be compared and their
// order checked.
struct KeyRecord {
    int point;
    int group;
    int kind;
    bool operator==(const KeyRecord&) const = default;
};

class EmptyPoints : public ::testing::Test {
protected:
    // Tests also call this directly to start again from an empty board between positions.
    void SetUp() override { engine_test::SetUpEmptyBoard(9); }
    // Plays the stones in the order given through slot 40, so captures and ko apply as in a game.
    // A refused move ends Put only: the calling test carries on with the stones placed so far.
    static void Put(int colour, std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points)
            ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused) << x << "," << y;
    }
    static int At(int x, int y) { return PointIndex(x, y); }
    // The board cell of a stone is the index of its chain, so the stone must be placed before this
    // is called. The other status bits are kept.
    static void MarkChain(int x, int y) { eng.chains.status[eng.board[At(x, y)]] |= 0x08; }
    static std::vector<KeyRecord> Keys() {
        std::vector<KeyRecord> keys;
        // keyPointEnd counts bytes, so 8 means two records. The point is stored low byte first:
        // 0x2C, 0x01 reads as 0x12C, or 300.
        for (int i = 0; i < eng.keyPointEnd; i += 4)
            keys.push_back({eng.keyPoints[i] | (eng.keyPoints[i + 1] << 8), eng.keyPoints[i + 2],
                            eng.keyPoints[i + 3]});
        return keys;
    }
    static void Evaluate() { CallSlot(kEvaluateEmptyPoints); }
};

TEST_F(EmptyPoints, EmptyBoardAndNeutralPointsAreSkipped) {
    Evaluate();
    EXPECT_EQ(eng.keyPointEnd, 0);
    for (int p = 1; p <= kLastPoint; ++p)
        ASSERT_EQ(eng.eyeValueMap[p], 0) << p;

    Put(1, {{9, 10}, {11, 10}, {10, 9}, {10, 11}});
    // The next test evaluates the same four-stone shape with influence 3, so the two tests
    // together fix the threshold between 2 and 3.
    eng.influence[At(10, 10)] = 2;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 10)], 0) << "influence 2 is neutral";
    EXPECT_EQ(eng.influence[At(10, 10)], 2);
}

// Four own neighbours: the settled value follows the area mark fields.
TEST_F(EmptyPoints, SurroundedPointIsSettledByItsAreaMarks) {
    struct Case {
        uint8_t marks;
        uint8_t eye;
        int8_t influence;
    };
    // Row {0x04, 6, 4} with colour 2 starts at influence -3 and must end with eye value 6 and
    // influence -4. The row with 0x01 gives no eye and leaves the influence at its starting 3.
    const Case cases[] = {
        {0x00, 12, 8}, {0x01, 0, 3}, {0x04, 6, 4}, {0x14, 4, 4},
        {0x44, 5, 4},  {0x10, 8, 4}, {0x40, 9, 7},
    };
    for (int colour : {1, 2})
        for (const Case& c : cases) {
            SetUp();
            Put(colour, {{9, 10}, {11, 10}, {10, 9}, {10, 11}});
            // Influence is positive for colour 1 and negative for colour 2, while eye values carry
            // no sign.
            const int sign = colour == 1 ? 1 : -1;
            eng.influence[At(10, 10)] = static_cast<int8_t>(3 * sign);
            eng.areaMark[At(10, 10)] = c.marks;
            Evaluate();
            EXPECT_EQ(eng.eyeValueMap[At(10, 10)], c.eye) << int(c.marks) << " colour " << colour;
            EXPECT_EQ(eng.influence[At(10, 10)], c.influence * sign)
                << int(c.marks) << " colour " << colour;
            // Holds for the 0x01 row too: a point that yields no eye still counts as evaluated.
            EXPECT_EQ(eng.evaluatedMarks[At(10, 10)], 1);
        }
}

TEST_F(EmptyPoints, OnlyTheOwnStoneBelowFindsNothing) {
    Put(1, {{10, 11}});
    eng.influence[At(10, 10)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 10)], 0);
    EXPECT_EQ(eng.influence[At(10, 10)], 5);
}

TEST_F(EmptyPoints, CornerEyeUnlessTheOpponentCanCaptureIntoKo) {
    ASSERT_EQ(eng.pointClass[At(1, 1)], 0);
    Put(1, {{2, 1}, {1, 2}});
    eng.influence[At(1, 1)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(1, 1)], 12);
    EXPECT_EQ(eng.influence[At(1, 1)], 8);

    SetUp();
    Put(1, {{2, 1}, {1, 2}, {1, 3}, {2, 3}});
    // These stones leave (2,1) with the corner as its only liberty. Colour 2 can take it by
    // playing (1,1), and that stone would then have only (2,1) as a liberty, which makes it a ko.
    Put(2, {{3, 1}, {2, 2}});
    eng.influence[At(1, 1)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(1, 1)], 0) << "a ko capture, not an eye";
    EXPECT_EQ(eng.influence[At(1, 1)], 5);

    // The own side has just taken the ko at the corner: only the ko rule keeps the
    // opponent from taking back.
    SetUp();
    // The order matters: colour 2 must stand on the corner before colour 1 plays (2,1), since that
    // last move captures it and sets the ko point.
    Put(2, {{3, 1}, {2, 2}});
    Put(1, {{1, 2}, {1, 3}, {2, 3}});
    Put(2, {{1, 1}});
    Put(1, {{2, 1}});
    ASSERT_EQ(eng.board[At(1, 1)], 0);
    ASSERT_EQ(eng.header.koPoint, At(1, 1));
    eng.influence[At(1, 1)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(1, 1)], 0) << "a ko the opponent may retake later";
    EXPECT_EQ(eng.influence[At(1, 1)], 5);
}

TEST_F(EmptyPoints, CapturableStoneInTheMouthGetsTheEye) {
    Put(1, {{9, 10}, {11, 10}, {10, 11}, {9, 9}, {11, 9}, {10, 8}});
    Put(2, {{10, 9}});
    // The stone at (10,9) has one liberty, P at (10,10). With its chain marked, evaluating P
    // writes the eye at the stone and not at P.
    MarkChain(10, 9);
    eng.influence[At(10, 10)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 9)], 12) << "value at the opponent stone";
    EXPECT_EQ(eng.influence[At(10, 9)], 8);

    SetUp();
    Put(1, {{9, 10}, {11, 10}, {10, 11}, {9, 9}, {11, 9}, {10, 8}});
    Put(2, {{10, 9}});
    eng.influence[At(10, 10)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 9)], 0) << "an unmarked stone is left alone";
}

// A single opponent stone above P with the liberties P and L = the point above it,
// own stones all round; S2 the stone below P, D the stone above L.
TEST_F(EmptyPoints, TwoLibertyCaptureTable) {
    // The first four fields set up the position and the rest are expected results. keyL and keyP
    // say whether a key is recorded at L and at P; eye and influence are read at the opponent
    // stone.
    struct Case {
        bool lFieldA, pFieldA, s2Weak, dWeak;
        bool keyL, keyP;
        uint8_t eye;
        int8_t influence;
    };
    // With no field A set the stone gives a full eye and no keys. Otherwise the eye is halved, a
    // weak S2 drops the key at L and a weak D drops the key at P. The last row loses both keys,
    // and the eye value falls to 0 with influence 9.
    const Case cases[] = {
        {false, false, false, false, false, false, 12, 8},
        {false, true, false, false, true, true, 6, 4},
        {false, true, true, false, false, true, 6, 4},
        {true, false, false, false, true, true, 6, 4},
        {true, false, false, true, true, false, 6, 4},
        {true, true, false, false, true, true, 6, 4},
        {true, true, false, true, true, false, 6, 4},
        {true, true, true, false, false, true, 6, 4},
        {true, true, true, true, false, false, 0, 9},
    };
    const int p = At(10, 10), l = At(10, 8), y = At(10, 9);
    for (const Case& c : cases) {
        SetUp();
        Put(1, {{9, 10}, {11, 10}, {10, 11}, {9, 9}, {11, 9}, {9, 8}, {11, 8}, {10, 7}});
        Put(2, {{10, 9}});
        // Surrounds S2 at (10,11) on its other three sides, so P is its only liberty.
        if (c.s2Weak)
            Put(2, {{10, 12}, {9, 11}, {11, 11}});
        // Does the same to D at (10,7), whose only liberty is then L.
        if (c.dWeak)
            Put(2, {{10, 6}, {9, 7}, {11, 7}});
        MarkChain(10, 9);
        // The expected keys carry 7, the group number of the own stone to the left of P.
        eng.groupNumber[At(9, 10)] = 7;
        eng.influence[p] = 5;
        // Field A is the low two bits of the mark; the table sets it to 1 at L and to 2 at P, so
        // both non-zero values are tried.
        eng.areaMark[l] = c.lFieldA ? 0x01 : 0;
        eng.areaMark[p] = c.pFieldA ? 0x02 : 0;
        Evaluate();
        std::vector<KeyRecord> expected;
        // L is added before P because the vectors compare in order.
        if (c.keyL)
            expected.push_back({l, 7, 0x22});
        if (c.keyP)
            expected.push_back({p, 7, 0x22});
        const auto label = ::testing::Message() << c.lFieldA << c.pFieldA << c.s2Weak << c.dWeak;
        EXPECT_EQ(Keys(), expected) << label;
        EXPECT_EQ(eng.eyeValueMap[y], c.eye) << label;
        EXPECT_EQ(eng.influence[y], c.influence) << label;
        EXPECT_EQ(eng.evaluatedMarks[l], 1) << label;
    }
}

TEST_F(EmptyPoints, MouthRowsAndCoveredPoints) {
    // A closed mouth: P is settled and the mouth point, covered, is not evaluated.
    Put(1, {{9, 10}, {11, 10}, {10, 11}, {9, 9}, {11, 9}, {10, 8}});
    eng.influence[At(10, 10)] = 5;
    // Leaning as strongly as P, the mouth would be a candidate in its own right; its unchanged 5
    // and eye value 0 show that settling P covered it.
    eng.influence[At(10, 9)] = 5;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 10)], 12);
    EXPECT_EQ(eng.eyeValueMap[At(10, 9)], 0);
    EXPECT_EQ(eng.influence[At(10, 9)], 5);
    EXPECT_TRUE(Keys().empty());

    // An open mouth: half an eye and a key at the mouth for the group below.
    SetUp();
    Put(1, {{9, 10}, {11, 10}, {10, 11}});
    eng.groupNumber[At(10, 11)] = 3;
    eng.influence[At(10, 10)] = 5;
    // Influence 3 at the mouth still allows the half eye; the last position repeats the shape with
    // 4 and gets none.
    eng.influence[At(10, 9)] = 3;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 10)], 6);
    EXPECT_EQ(eng.influence[At(10, 10)], 4);
    EXPECT_EQ(Keys(), (std::vector<KeyRecord>{{At(10, 9), 3, 0x22}}));

    SetUp();
    Put(1, {{9, 10}, {11, 10}, {10, 11}});
    eng.influence[At(10, 10)] = 5;
    eng.influence[At(10, 9)] = 4;
    Evaluate();
    EXPECT_EQ(eng.eyeValueMap[At(10, 10)], 0) << "the mouth leans too far";
}

} // namespace
