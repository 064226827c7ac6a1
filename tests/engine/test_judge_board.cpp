/*
 * Checks the judging board on small hand-placed positions: folding of points into a corner,
 * neighbour and liberty counts, playing and taking back a move, ko, trial moves and the walk over
 * the points. Positions are written straight into the cells, so no capture happens until Play or
 * TryMove is called. Play fills in the captures of the ROAD it is given, and Undo needs that same
 * record to bring them back. The board size is set on the class and not on one board, so each test
 * begins by setting the size it counts on.
 */
#include "engine/CJudgeBoard.h"

#include <gtest/gtest.h>

namespace {

using vantor::CJudgeBoard;
using vantor::ROAD;
using vantor::XY;

class JudgeBoard : public ::testing::Test {
protected:
    void SetUp() override {
        CJudgeBoard::SetSize(19);
        board.Reset();
    }
    void Put(int x, int y, int colour) { board.At(XY::At(x, y)) = colour; }
    CJudgeBoard board;
};

// Points are folded onto one corner: on 19 lines (17,16) becomes (20 - 17, 20 - 16) = (3,4) and
// shares the code 34, and (19,5) becomes (1,5) with code 15.
TEST_F(JudgeBoard, CornerCodesFoldTheBoard) {
    struct {
        int x, y, code, edge;
    } const cases[] = {{10, 10, 109, 10}, {1, 1, 11, 1}, {3, 4, 34, 3}, {17, 16, 34, 3},
                       {19, 5, 15, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(vantor::CornerCode(XY::At(c.x, c.y)), c.code) << c.x << "," << c.y;
        EXPECT_EQ(vantor::EdgeDistance(XY::At(c.x, c.y)), c.edge) << c.x << "," << c.y;
    }
}

// Sides off the board count like stones of the asked colour. The corner has two such sides; of the
// eight points around it, five lie off the board, which gives the 5 at the end.
TEST_F(JudgeBoard, EdgesCountAsNeighbours) {
    EXPECT_EQ(board.CountNeighboursWithEdges(XY::At(1, 1), 2), 2);
    EXPECT_EQ(board.CountNeighboursWithEdges(XY::At(1, 7), 2), 1);
    Put(2, 7, 2);
    EXPECT_EQ(board.CountNeighboursWithEdges(XY::At(1, 7), 2), 2);
    EXPECT_EQ(board.CountAroundOrEdge(XY::At(1, 1), 2), 5);
}

// Undo empties the point and does not bring back the colour 2 stone that was there before Play, so
// a record describes a move on an empty point.
TEST_F(JudgeBoard, PlayOverwritesAndUndoEmpties) {
    Put(4, 4, 2);
    ROAD record;
    record.point = XY::At(4, 4);
    record.colour = 1;
    board.Play(record);
    EXPECT_EQ(board.At(XY::At(4, 4)), 1);
    board.Undo(record);
    EXPECT_EQ(board.At(XY::At(4, 4)), 0);
}

TEST_F(JudgeBoard, KoOnlyWhenASingleStoneTakesASingleStone) {
    // Colour 1 at (1,1) is taken by colour 2 at (1,2), once alone, once joining (1,3).
    for (const bool joins : {false, true}) {
        board.Reset();
        Put(1, 1, 1);
        Put(2, 1, 2);
        Put(2, 2, 1);
        // With colour 1 on (1,3) the capturing stone stands alone, its one liberty being the point
        // just emptied, so (1,1) becomes the ko point. With colour 2 there the capturer is a chain
        // of two and no ko arises.
        Put(1, 3, joins ? 2 : 1);
        ROAD record;
        record.point = XY::At(1, 2);
        record.colour = 2;
        board.Play(record);
        ASSERT_EQ(record.captured.points.size(), 1u);
        EXPECT_EQ(record.captured.colour, 1);
        EXPECT_EQ(board.koPoint, joins ? XY() : XY::At(1, 1)) << joins;
        board.Undo(record);
        EXPECT_EQ(board.At(XY::At(1, 1)), 1);
        EXPECT_EQ(board.At(XY::At(1, 2)), 0);
    }
}

TEST_F(JudgeBoard, LibertiesOfAChainAreCountedOnce) {
    Put(4, 4, 1);
    Put(5, 4, 1);
    Put(4, 5, 1);
    Put(6, 4, 2);
    // The empty point (5,5) touches both (5,4) and (4,5) but counts once; the others are (4,3),
    // (5,3), (3,4), (3,5) and (4,6).
    EXPECT_EQ(board.CountLiberties(XY::At(4, 4)), 6);
    vantor::CGroup liberties;
    EXPECT_EQ(board.CollectLiberties(XY::At(5, 4), liberties), 6);
    ASSERT_EQ(liberties.points.size(), 6u);
    EXPECT_EQ(liberties.points.front(), XY::At(4, 3)) << "row order";
    // The highest cell value left is colour 2, so a larger working mark from the counting would
    // show up here.
    EXPECT_EQ(board.MaxValue(), 2) << "no marks left behind";
}

TEST_F(JudgeBoard, TryMoveLeavesTheBoardAsItWas) {
    Put(2, 1, 2);
    Put(1, 2, 2);
    Put(3, 1, 1);
    Put(2, 2, 1);
    const CJudgeBoard before = board;
    // The trial takes (2,1), whose last liberty is (1,1), while (1,2) still has (1,3). The
    // comparison therefore covers putting back a captured stone too.
    EXPECT_EQ(board.TryMove(XY::At(1, 1), 1), 1);
    EXPECT_EQ(board.CountDifferences(before), 0);
    EXPECT_EQ(board.TryMove(XY::At(3, 1), 2), 0) << "occupied";
}

TEST_F(JudgeBoard, OnlyOwnEyeLiberty) {
    Put(2, 1, 1);
    Put(1, 2, 1);
    EXPECT_FALSE(board.HasOnlyOwnEyeLiberty(XY::At(2, 1))) << "two empty neighbours";
    Put(3, 1, 2);
    Put(2, 2, 2);
    // The one liberty left is (1,1), and both its neighbours are own stones. Once (1,1) is filled
    // there is no liberty and the answer is false again.
    EXPECT_TRUE(board.HasOnlyOwnEyeLiberty(XY::At(2, 1)));
    Put(1, 1, 2);
    EXPECT_FALSE(board.HasOnlyOwnEyeLiberty(XY::At(2, 1)));
}

TEST(XYPoint, NextWalksRowByRow) {
    CJudgeBoard::SetSize(9);
    // Column 0 is a start before the first point, so that a loop can call Next before it looks at
    // a point. At the last point Next returns false and leaves the point as it is.
    XY p = XY::At(0, 1);
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p, XY::At(1, 1));
    p = XY::At(9, 3);
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p, XY::At(1, 4));
    p = XY::At(9, 9);
    EXPECT_FALSE(p.Next());
    EXPECT_EQ(p, XY::At(9, 9));
    EXPECT_EQ(XY::At(5, 5).Neighbour(-1), XY::At(5, 6));
    EXPECT_EQ(XY::At(5, 5).Neighbour(9), XY::At(5, 5));
}

} // namespace
