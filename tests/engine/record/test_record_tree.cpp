// The game-record tree: building lines, variations and their parents, copies,
// stepping, inserting moves and the position queries.
#include "engine/record/EVENT.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vantor {
namespace {

// NewMove fills in colour and number from the line's current state, and AppendMove then stores the
// move and advances that state. Moves made this way therefore alternate and number themselves.
void PlayMove(CEventMove& line, XY point) {
    LINEMSG move;
    line.NewMove(move, point, 0);
    line.AppendMove(move);
}

// Five moves; entry 3 carries a comment, two marks and two variations, the
// first of them two moves long with a variation of its own.
struct RecordWithVariations : ::testing::Test {
    // A variation is attached to the entry at the current position, so the record first steps back
    // from 6 to 3. The first variation likewise steps from 3 to 2 to hang its own variation on its
    // entry 2, and it stays there, which the active-line test relies on. The last step puts the
    // record back at its end.
    void SetUp() override {
        for (int i = 1; i <= 5; ++i)
            PlayMove(record, XY::At(i, i));
        LINEMSG& third = record.Entry(3);
        third.comment = "the turning point";
        third.marks.Add(XY::At(3, 4), STYLE{{1, 2, 3, 4}});
        third.marks.Add(XY::At(4, 3), STYLE{{5, 6, 7, 8}});
        record.Step(-3);
        CEventMove& first = record.AddVariation(true);
        PlayMove(first, XY::At(9, 9));
        PlayMove(first, XY::At(9, 10));
        first.Step(-1);
        first.AddVariation(true);
        record.AddVariation(true);
        record.Step(3);
    }
    EVENT record;
};

// The position is the index of the next entry, so a line holding only its root at index 0 starts
// at 1, where no entry exists yet.
TEST(RecordLine, NewLineHoldsOnlyItsRoot) {
    CEventMove line;
    ASSERT_EQ(line.Count(), 1);
    EXPECT_EQ(line.Entry(0).number, LINEMSG::kRootNumber);
    EXPECT_EQ(line.position, 1);
    EXPECT_EQ(line.side, 1);
    EXPECT_EQ(line.moveNumber, 1);
    EXPECT_EQ(line.PreviousMove(), nullptr);
    EXPECT_THROW(line.Entry(1), std::out_of_range);
}

TEST_F(RecordWithVariations, MovesAlternateAndNumberThemselves) {
    ASSERT_EQ(record.Count(), 6);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(record.Entry(i).number, i);
        EXPECT_EQ(record.Entry(i).colour, i % 2 ? 1 : 2);
    }
    EXPECT_EQ(record.position, 6);
    EXPECT_EQ(record.side, 2);
    EXPECT_EQ(record.MaxNumber(), 5);
}

// Parents are plain pointers, so a copy must redirect them at each level: direct variations to the
// copy, nested ones to the copied variation. A pointer left on the source tree would dangle once
// the source is gone.
TEST_F(RecordWithVariations, CopyNamesItselfAsTheParentAllTheWayDown) {
    const CEventMove copy(record);
    const CVariation& variations = copy.Entry(3).variations;
    ASSERT_EQ(variations.Count(), 2);
    for (const auto& line : variations.lines)
        EXPECT_EQ(line->parent, &copy);
    const CEventMove& first = variations.At(0);
    EXPECT_NE(&first, &record.Entry(3).variations.At(0));
    EXPECT_EQ(first.Entry(2).variations.At(0).parent, &first);
    EXPECT_EQ(copy.parent, nullptr);

    const LINEMSG& third = copy.Entry(3);
    EXPECT_EQ(third.comment, "the turning point");
    ASSERT_EQ(third.marks.styles.size(), 2u);
    EXPECT_EQ(third.marks.points.points[1], XY::At(4, 3));
    EXPECT_EQ(third.marks.styles[1], (STYLE{{5, 6, 7, 8}}));
}

// Appending an entry copies its variations and makes the receiving line their parent. Reparent
// changes the direct lines alone; the nested variation keeps the line that holds it as its parent.
TEST_F(RecordWithVariations, ReparentAndAppendedEntriesFollowTheirNewLine) {
    CEventMove other;
    other.AppendEntry(record.Entry(3));
    EXPECT_EQ(other.Entry(1).variations.At(1).parent, &other);

    CVariation moved = record.Entry(3).variations;
    moved.Reparent(&other);
    EXPECT_EQ(moved.At(0).parent, &other);
    EXPECT_EQ(moved.At(0).Entry(2).variations.At(0).parent, &moved.At(0));
}

// A variation replaces the entry it hangs on, so its first move has that entry's colour, here 1
// for entry 3. Stepping back works the side out on its own path and must agree with GoToStart.
TEST_F(RecordWithVariations, StepBackToAVariationsStartGivesTheSideOfGoToStart) {
    record.Step(-3);
    CEventMove& variation = record.Entry(3).variations.At(0);
    variation.Step(1);
    ASSERT_EQ(variation.position, 3);
    variation.Step(-2);
    const int stepped = variation.side;
    EXPECT_EQ(variation.moveNumber, 1);
    variation.GoToStart();
    EXPECT_EQ(variation.side, stepped);
    EXPECT_EQ(stepped, record.Entry(3).colour);

    // The top line has no parent entry to take a colour from, so firstColour decides its side at
    // the start.
    record.firstColour = 2;
    record.GoToStart();
    EXPECT_EQ(record.side, 2);
}

TEST_F(RecordWithVariations, ActiveLineAndSiblings) {
    // The active line is looked up from the current position, so entry 3 has to be the current one
    // before its variations count.
    record.Step(-3);
    CEventMove& first = record.Entry(3).variations.At(0);
    CEventMove& second = record.Entry(3).variations.At(1);
    // The search goes down through the first active variation at each level: from the record into
    // the first line, then into that line's own variation, two levels deep.
    EXPECT_EQ(&record.ActiveLine(), &first.Entry(2).variations.At(0));
    EXPECT_EQ(record.Depth(), 2);
    EXPECT_EQ(first.NextSibling(), &second);
    EXPECT_EQ(second.NextSibling(), nullptr);
    // With the first variation switched off, the search falls to its sibling, which has no
    // variations, so the depth drops to 1.
    first.Deactivate();
    EXPECT_EQ(&record.ActiveLine(), &second);
    EXPECT_EQ(record.Depth(), 1);
    EXPECT_EQ(record.ToMoveKindCode(), 20);
}

// The hand-made entries have colours 1, 2, 1 and numbers 5, 6, 7. Inserting a move of colour 1
// with number 5 must shift them to 2, 1, 2 and 6, 7, 8, or the line would hold two moves running
// of one colour and a number twice.
TEST(RecordLine, InsertingAMoveTurnsTheLaterMovesOver) {
    struct Case {
        const char* name;
        bool previousMove;
    };
    for (const Case c : {Case{"at the start", false}, Case{"after a move", true}}) {
        SCOPED_TRACE(c.name);
        CEventMove line;
        if (c.previousMove) {
            line.AppendMove(LINEMSG{XY::At(1, 1), 2, {}, {}, 4, {}, {}, {}});
            line.moveNumber = 5;
        }
        // AppendEntry does not advance the position as AppendMove does, so the entries added next
        // lie ahead and the insertion lands in front of them.
        const int at = line.position;
        for (int i = 0; i < 3; ++i)
            line.AppendEntry(LINEMSG{XY::At(2 + i, 2), i % 2 ? 2 : 1, {}, {}, 5 + i, {}, {}, {}});
        line.moveNumber = 5;
        const int colour = line.InsertMove(XY::At(7, 7));
        EXPECT_EQ(colour, 1);
        EXPECT_EQ(line.Entry(at).number, 5);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(line.Entry(at + 1 + i).number, 6 + i);
            EXPECT_EQ(line.Entry(at + 1 + i).colour, i % 2 ? 1 : 2);
        }
    }
}

// The line holds a numbered move at a, a setup stone at b with number 0, a pointless entry with
// number -1, and one more entry at b ahead of the position. Each query must skip the entries that
// are not its kind.
TEST(RecordLine, PositionQueries) {
    CEventMove line;
    const XY a = XY::At(3, 3), b = XY::At(4, 4);
    line.AppendMove(LINEMSG{a, 1, {}, {}, 1, {}, {}, {}});
    line.AppendMove(LINEMSG{b, 2, {}, {}, 0, {}, {}, {}});
    line.AppendMove(LINEMSG{{}, 0, {}, {}, -1, {}, {}, {}});
    line.AppendEntry(LINEMSG{b, 1, {}, {}, 2, {}, {}, {}});
    ASSERT_EQ(line.position, 4);

    EXPECT_EQ(line.PreviousMove(), &line.Entry(1));
    EXPECT_EQ(line.CurrentQueryResult(), &line.Entry(1));
    // A setup stone counts as a stone but not as a move, so this finds entry 2 where PreviousMove
    // goes back to entry 1.
    EXPECT_EQ(line.PreviousStone(), &line.Entry(2));
    EXPECT_EQ(line.NextMove(), &line.Entry(4));
    EXPECT_EQ(line.NextEntry(), &line.Entry(4));
    // Entry 2 lies two steps before position 4; a point that does not occur before the position
    // gives -1.
    EXPECT_EQ(line.StepsBackTo(b), 2);
    EXPECT_EQ(line.StepsBackTo(XY::At(9, 9)), -1);
    EXPECT_TRUE(line.IsSetupSinceLastMove(b));
    EXPECT_FALSE(line.IsSetupSinceLastMove(a));
    EXPECT_TRUE(line.HasStoneAhead(b));
    EXPECT_EQ(line.NumberOfStoneAt(a), 1);
    // This search covers the whole line, not just the part before the position: entry 4 gives
    // colour 1, while the last played stone at b has colour 2.
    EXPECT_EQ(line.ColourOfLastAt(b), 1);

    // Truncate drops everything from the position on, entry 4 here. DeleteLast then removes an
    // entry before the position, so the position has to move back with it.
    line.Truncate();
    EXPECT_EQ(line.Count(), 4);
    line.DeleteLast();
    EXPECT_EQ(line.Count(), 3);
    EXPECT_EQ(line.position, 3);
    line.position = 9;
    EXPECT_THROW(line.CurrentEntry(), std::out_of_range);
    EXPECT_THROW(line.InsertMove(a), std::out_of_range);
}

// Two setup stones of colour 1 and no move leave colour 2 to begin. A numbered move decides by its
// own colour, and an empty line falls back to 1.
TEST(Record, FirstColourComesFromTheLine) {
    EVENT record;
    CEventMove setup;
    setup.AppendEntry(LINEMSG{XY::At(1, 1), 1, {}, {}, 0, {}, {}, {}});
    setup.AppendEntry(LINEMSG{XY::At(2, 1), 1, {}, {}, 0, {}, {}, {}});
    EXPECT_EQ(record.FirstColourFromLine(setup), 2);
    CEventMove moves;
    moves.AppendEntry(LINEMSG{XY::At(1, 1), 2, {}, {}, 1, {}, {}, {}});
    EXPECT_EQ(record.FirstColourFromLine(moves), 2);
    EXPECT_EQ(record.FirstColourFromLine(CEventMove()), 1);
}

TEST(Record, KindCodesFollowTheSideToMove) {
    EVENT record;
    record.info.kind1 = GameInfo::kComputer;
    record.info.kind2 = GameInfo::kOtherKind;
    // Before the first move side 1 is to play, so its kind gives 21 and the other side counts as
    // the mover with 22. One move swaps the two.
    EXPECT_EQ(record.MoverKindCode(), 22);
    EXPECT_EQ(record.ToMoveKindCode(), 21);
    PlayMove(record, XY::At(1, 1));
    EXPECT_EQ(record.MoverKindCode(), 21);
    EXPECT_EQ(record.ToMoveKindCode(), 22);

    record.Reset();
    EXPECT_EQ(record.Count(), 1);
    EXPECT_EQ(record.info.name2, "挑战者");
}

} // namespace
} // namespace vantor
