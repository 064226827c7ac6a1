// Point geometry, point-list operations, chains taken from a judging board and
// ranked point lists.
#include "engine/record/CStrn.h"
#include "engine/record/ScoredList.h"
#include "engine/record/XYGeometry.h"
#include "engine/record/XYListOps.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vantor {
namespace {

// The size is set through the class, not through this board, so it is shared state and each test
// sets it again before resetting its own board. The coordinates expected below, such as (18,4) as
// the step from (17,4) to its near edge, hold for 19 lines.
struct OnBoard19 : ::testing::Test {
    void SetUp() override {
        CJudgeBoard::SetSize(19);
        board.Reset();
    }
    CJudgeBoard board;
};

CGroup ListOf(std::initializer_list<XY> points, int colour = 0) { return CGroup{XYList(points), colour}; }

// Edge distances decide the steps: (3,4) is nearer to the left edge than to row 1, so the near
// step lowers x and the side step lowers y. On a tie the y direction counts as near: (3,17) is
// three lines from both edges and steps to (3,18). In the centre, (10,10) goes towards the higher
// coordinates.
TEST_F(OnBoard19, OctantsAndStepsFollowTheNearerEdge) {
    struct Case {
        XY p;
        int octant;
        XY fromNear, toNear, toSide, fromSide;
    };
    const Case cases[] = {
        {XY::At(3, 4), 1, XY::At(4, 4), XY::At(2, 4), XY::At(3, 3), XY::At(3, 5)},
        {XY::At(17, 4), 5, XY::At(16, 4), XY::At(18, 4), XY::At(17, 3), XY::At(17, 5)},
        {XY::At(3, 17), 2, XY::At(3, 16), XY::At(3, 18), XY::At(2, 17), XY::At(4, 17)},
        {XY::At(10, 10), 6, XY::At(10, 9), XY::At(10, 11), XY::At(11, 10), XY::At(9, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToText(c.p));
        EXPECT_EQ(OctantCode(c.p), c.octant);
        EXPECT_EQ(StepFromNearEdge(c.p), c.fromNear);
        EXPECT_EQ(StepToNearEdge(c.p), c.toNear);
        EXPECT_EQ(StepToSideEdge(c.p), c.toSide);
        EXPECT_EQ(StepFromSideEdge(c.p), c.fromSide);
    }
}

// Codes 0 to 3 are the straight steps -x, -y, +x, +y, and 4 to 7 the diagonals. DiagonalTo also
// hands back the straight direction along the longer offset, so (3,1) gives diagonal 7 with 2, and
// (1,3) gives 7 with 3. A zero offset counts as negative: (1,0) yields 6, which is +x with -y.
TEST_F(OnBoard19, DirectionsBetweenPoints) {
    const XY p = XY::At(5, 5);
    struct Case {
        int dx, dy, direction, diagonal, sub;
    };
    const Case cases[] = {
        {3, 1, 7, 7, 2}, {1, 3, 7, 7, 3}, {3, -1, 6, 6, 2}, {1, 0, 2, 6, 2},  {0, 2, 3, 4, 3},
        {0, -2, 1, 5, 1}, {0, 0, 1, 5, 1}, {-3, 1, 4, 4, 0}, {-1, -3, 5, 5, 1}, {-2, 0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        const XY q = XY::At(5 + c.dx, 5 + c.dy);
        SCOPED_TRACE(ToText(q));
        EXPECT_EQ(DirectionTo(p, q), c.direction);
        // Equal points still get direction 1, which is no step towards the target, so the
        // neighbour check leaves them out.
        if (c.dx || c.dy) {
            EXPECT_EQ(p.Neighbour(c.direction), StepToward(p, q));
        }
        // No expected value is -1, so a call that failed to write its result would show.
        int sub = -1;
        EXPECT_EQ(DiagonalTo(p, q, sub), c.diagonal);
        EXPECT_EQ(sub, c.sub);
    }
}

TEST_F(OnBoard19, MeasuresTransformsAndTexts) {
    // The measures here and in the list test fit twice the longer offset plus the shorter one:
    // offsets 2 and 1 give 5, a single step gives 2.
    EXPECT_EQ(DistanceMeasure(XY::At(3, 3), XY::At(5, 4)), 5);
    EXPECT_EQ(Distances(XY::At(3, 3), XY::At(1, 7)), XY::At(2, 4));
    XY p = XY::At(3, 5);
    // Transform changes its argument in place; code 7 swaps the coordinates and negates both, so
    // points also have to carry negative offsets.
    Transform(p, 7);
    EXPECT_EQ(p, XY::At(-5, -3));
    EXPECT_EQ(ToText(XY::At(4, 16)), "D16");
    // Column letters leave out I, so column 9 is J and column 19 is T.
    EXPECT_EQ(ToText(XY::At(9, 3)), "J3");
    EXPECT_EQ(ToText(XY::At(19, 1)), "T1");
    EXPECT_EQ(ToText(XY()), "Pass");
    EXPECT_TRUE(IsAdjacent(XY::At(3, 3), XY::At(3, 4)));
    EXPECT_FALSE(IsAdjacent(XY::At(3, 3), XY::At(4, 4)));
    EXPECT_TRUE(IsBoardSize(13));
    EXPECT_FALSE(IsBoardSize(15));
}

// The calls build on each other: the intersection leaves two points, the removal one, and
// appending three gives four because the duplicate (3,3) is kept. Their order therefore matters.
TEST_F(OnBoard19, ListSetOperations) {
    CGroup list = ListOf({XY::At(1, 1), XY::At(2, 2), XY::At(3, 3)});
    const CGroup other = ListOf({XY::At(2, 2), XY::At(3, 3), XY::At(9, 9)}, 2);
    EXPECT_EQ(XYListCountCommon(list, other), 2);
    XYListKeepCommon(list, other);
    EXPECT_EQ(list.points, (XYList{XY::At(2, 2), XY::At(3, 3)}));
    EXPECT_EQ(XYListRemove(list, XY::At(2, 2)), 1);
    EXPECT_EQ(XYListRemove(list, XY::At(2, 2)), 0);
    XYListAppendAll(list, other);
    EXPECT_EQ(list.points.size(), 4u);
    // Copying replaces the points and takes the colour along, which changes from 0 to 2.
    XYListCopyFrom(list, other);
    EXPECT_EQ(list.colour, 2);
    EXPECT_EQ(XYListMinDistanceTo(list, XY::At(4, 3)), 2);
    // An empty list has no nearest point and answers 100, so callers must not read that as a
    // measured distance.
    EXPECT_EQ(XYListMinDistanceTo(CGroup{}, XY::At(4, 3)), 100);
    EXPECT_EQ(XYListMinDistanceToList(list, ListOf({XY::At(9, 11), XY::At(19, 19)})), 4);
    EXPECT_TRUE(XYListIsAdjacentToList(list, ListOf({XY::At(9, 10)})));
    CGroup adjacent;
    EXPECT_EQ(XYListCollectAdjacentTo(ListOf({XY::At(2, 3), XY::At(3, 2), XY::At(4, 4)}), XY::At(3, 3), adjacent), 2);
}

// The gap is one on the board, not in list order: (5,5) stands second, yet the points after it are
// still taken. (2,2) is reached through (1,2), since it does not touch (1,1).
TEST_F(OnBoard19, TakingConnectedPointsStopsAtTheGap) {
    CGroup list;
    CGroup other = ListOf({XY::At(1, 1), XY::At(5, 5), XY::At(1, 2), XY::At(2, 2)}, 1);
    XYListTakeConnected(list, other);
    EXPECT_EQ(list.points, (XYList{XY::At(1, 1), XY::At(1, 2), XY::At(2, 2)}));
    EXPECT_EQ(list.colour, 1);
    EXPECT_EQ(other.points, (XYList{XY::At(5, 5)}));
}

TEST_F(OnBoard19, ChainsAndTheirLiberties) {
    for (XY p : {XY::At(1, 1), XY::At(2, 1), XY::At(2, 2)})
        board.At(p) = 1;
    board.At(XY::At(1, 2)) = 2;
    const CStrn chain(board, XY::At(2, 2));
    EXPECT_EQ(chain.colour, 1);
    EXPECT_EQ(chain.points.size(), 3u);
    EXPECT_EQ(board.At(XY::At(1, 1)), 1) << "the marks are taken off again";

    // Liberties are appended to the stones in the same list, so the work is done on a copy and the
    // count is three stones plus three liberties. The opposing stone at (1,2) is no liberty.
    CGroup liberties = chain;
    XYListAddLiberties(liberties, board);
    EXPECT_EQ(liberties.points.size(), 3u + 3u) << "(3,1), (2,3) and (3,2), each once";
    // A chain cannot start on an empty point, and filling a point with x = 0 is refused; both
    // throw.
    EXPECT_THROW(CStrn(board, XY::At(5, 5)), std::out_of_range);
    EXPECT_THROW(XYListFillPoints(ListOf({XY::At(0, 3)}), board, 1), std::out_of_range);
}

TEST_F(OnBoard19, RankedInsertKeepsTheBestUpToTheLimit) {
    struct Case {
        int value;
        std::vector<int> after;
    };
    // The list starts as 9, 7, 5 and is full at three. An 8 goes between 9 and 7 and pushes out
    // the 5. For equal values the test compares values alone, so it does not settle which of the
    // two records stays or comes first.
    const Case cases[] = {{8, {9, 8, 7}}, {5, {9, 7, 5}}, {10, {10, 9, 7}}, {7, {9, 7, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ScoredList list;
        for (int v : {9, 7, 5})
            list.InsertRanked(XY::At(1, 1), v, 3);
        list.InsertRanked(XY::At(2, 2), c.value, 3);
        std::vector<int> values;
        for (const ScoredPoint& record : list.records)
            values.push_back(record.value);
        EXPECT_EQ(values, c.after);
    }
}

TEST_F(OnBoard19, ScoredPointsAddToTheBoard) {
    ScoredList list;
    // The last argument is a repeat count: two equal records go in, and the second is then moved
    // to (5,5).
    list.InsertAt(0, ScoredPoint{XY::At(4, 4), 6}, 2);
    list.At(1).point = XY::At(5, 5);
    list.AddToBoard(board);
    list.AddToBoard(board);
    // Board cells accumulate, so two additions and one subtraction of 6 leave 6 on a board that
    // SetUp cleared.
    list.SubtractFromBoard(board);
    EXPECT_EQ(board.At(XY::At(4, 4)), 6);
    EXPECT_EQ(board.At(XY::At(5, 5)), 6);
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.At(1), std::out_of_range);
    // One record is left here, so a count of 2 reaches past the end and must throw.
    EXPECT_THROW(list.RemoveAt(0, 2), std::out_of_range);
    EXPECT_THROW(list.InsertAt(3, ScoredPoint{}), std::out_of_range);
}

TEST(PointLists, FirstMovesOfVariationsSkipEmptyLines) {
    CVariation variations;
    variations.lines.push_back(std::make_unique<CEventMove>());
    variations.lines.push_back(std::make_unique<CEventMove>());
    // Entry 0 is the root of a line, so the appended entry 1 is its first move. The first line has
    // a root alone and must add nothing to the output.
    variations.lines[1]->AppendEntry(LINEMSG{XY::At(4, 4), 1, {}, {}, 1, {}, {}, {}});
    CGroup out;
    FirstMovesOfVariations(variations, out);
    EXPECT_EQ(out.points, (XYList{XY::At(4, 4)}));
}

} // namespace
} // namespace vantor
