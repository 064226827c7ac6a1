// Candidate lists of the chain reading search and the double-threat test, on small
// positions.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "reading/EngineChainSearch.h"
#include "reading/EngineReadingMoves.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;
using engine_test::SetUpPosition;

// Offset of the test node in the reading tree. BuildAttackTree writes its root at the same offset
// and so replaces the node that OpenNode made.
constexpr int kNode = 8;
// The expected lists write a pass as the pair (0, 0), which is turned into this value.
constexpr uint16_t kPass = 0xFFFF;

// The helpers work on the shared engine state, so the order of calls matters: set up a position,
// open a node on it, run a generator, then read the list with Candidates. Opening a node rewrites
// the status of each chain with liberties, so a test that needs other statuses has to write them
// afterwards.
class ReadingMoves : public ::testing::Test {
protected:
    // Makes the chain at (x, y) the reading chain and opens an empty node for
    // `side` at `depth`, with the engine and reading snapshots taken.
    static void OpenNode(int x, int y, uint8_t side, int depth = 0, uint8_t caller = 0) {
        // The board holds chain numbers, so the point's value names the chain; 0 is an empty point
        // and values from 0x80 up are not accepted. A failed assertion here leaves only this
        // helper, and the calling test carries on.
        const uint8_t chain = eng.board[At(x, y)];
        ASSERT_TRUE(chain != 0 && chain < 0x80) << x << "," << y;
        OpenNodeFor(chain, side, depth, caller);
    }
    static void OpenNodeFor(uint8_t chain, uint8_t side, int depth = 0, uint8_t caller = 0) {
        ChainReading& r = eng.reading;
        r.chain = chain;
        r.side = side;
        r.depth = static_cast<uint8_t>(depth);
        r.callerFlag = caller;
        r.escapeLimit = 4;
        r.node = kNode;
        // A zeroed header makes the child count 0. The tree size is then set to the first byte
        // after the header, which is where the first child entry goes.
        for (int i = 0; i < kNodeHeaderBytes; ++i)
            SetByteAt(r.tree, kNode + i, 0);
        SetTreeSize(kNode + kNodeHeaderBytes);
        // Statuses as the judging pass's first pass leaves them.
        for (int c = 1; c < kChainCount; ++c)
            if (eng.chains.liberties[c] != 0)
                eng.chains.status[c] = eng.chains.liberties[c] >= 4 ? 0xF1 : 0;
        // The snapshots come after the status loop so that the saved tables hold the same statuses
        // as the live ones. Taken earlier, they would keep what the previous test or search left
        // behind.
        CallSlot(62);
        TakeReadingSnapshot(r.snapshot);
    }
    // Slot 206 runs before the ranking, and both get the same liberty number, cut to 4. The attack
    // generator is called only after this, since it orders its moves by the ranked extensions.
    static void RankReadingChain() {
        const int liberties = std::min<int>(eng.chains.liberties[eng.reading.chain], 4);
        ASSERT_FALSE(CallSlot(206, eng.reading.chain, liberties).refused);
        readingGenerators.rankExtensions(liberties);
    }
    // Reads the node's children from front to back, so comparing with an expected list checks the
    // order as well as the points.
    static std::vector<uint16_t> Candidates() {
        std::vector<uint16_t> points;
        for (int i = 0; i < ChildCount(kNode); ++i)
            points.push_back(ChildPoint(kNode, i));
        return points;
    }
    // An x of 0 stands for a pass, whatever y is; other pairs become frame points.
    static std::vector<uint16_t> Points(std::initializer_list<std::pair<int, int>> xy) {
        std::vector<uint16_t> points;
        for (auto [x, y] : xy)
            points.push_back(x == 0 ? kPass : static_cast<uint16_t>(At(x, y)));
        return points;
    }
    static std::vector<uint16_t> AttackCandidates() {
        RankReadingChain();
        readingGenerators.attackCandidates();
        return Candidates();
    }
};

TEST_F(ReadingMoves, OrderingScoreCountsNeighboursAndLine) {
    ASSERT_TRUE(SetUpPosition({
        ".X.......",
        "XOX......",
        ".........",
        "....O....",
        "...OXX...",
        "....O.O..",
        ".........",
        ".........",
        "X........",
    }));
    // Side 1 owns the chain at (5, 5) and (6, 5). The scores below depend on this side: the friend
    // at (1, 1) is its own stone and the capturable one at (2, 8) is not.
    OpenNode(5, 5, 1);
    // An empty neighbour counts 4, and away from the chain the sum less 2 is halved, rounding
    // down. For (2, 7) the white stone at (2, 8), whose last liberty it is, gives 7 and three
    // empty neighbours give 12: (7 + 12 - 2) / 2 is 8, and 12 more makes 20.
    struct Case {
        int x, y;
        uint8_t score;
    } const cases[] = {
        {6, 4, 4 + 12},                // touches the chain; one empty neighbour; fourth line
        {7, 5, 8 + 12},                // touches the chain; two empty neighbours
        {3, 3, (16 - 2) / 2 + 12},     // away from the chain
        {2, 7, (7 + 12 - 2) / 2 + 12}, // next to a capturable stone, which outweighs the line
        {1, 2, (6 + 8 - 2) / 2 + 1},   // first line, beside a friend with two liberties
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingGenerators.orderingScore(At(c.x, c.y)), c.score) << c.x << "," << c.y;
}

TEST_F(ReadingMoves, ExtensionsRankByLibertiesWithCapturesLast) {
    ASSERT_TRUE(SetUpPosition({
        ".........",
        ".........",
        ".........",
        "....O.X..",
        "...OX.OX.",
        "......X..",
        ".........",
        ".........",
        ".........",
    }));
    OpenNode(5, 5, 2);
    RankReadingChain();
    ASSERT_EQ(eng.reading.extensionCount, 2);
    // Black at (5, 4) leaves the chain the liberties (4, 4), (6, 4), (5, 3) and (6, 5), which
    // makes 4.
    EXPECT_EQ(eng.reading.extensions[0], At(5, 4));
    EXPECT_EQ(eng.reading.extensionLiberties[0], 4);
    // Black at (6, 5) takes the stone at (7, 5). The chain then has (5, 4), (6, 4), (6, 6) and the
    // emptied (7, 5), also 4, so only the capture mark 0x80 decides that this move ranks behind
    // the other.
    EXPECT_EQ(eng.reading.extensions[1], At(6, 5));
    EXPECT_EQ(eng.reading.extensionLiberties[1], 0x80 | 4) << "a capture is marked and ranked last";
    // The ranked capture takes a single stone, and no ko point may be left in the position because
    // of it.
    EXPECT_EQ(eng.header.koPoint, 0);
}

struct AttackCase {
    const char* name;
    std::vector<std::string> rows;
    std::pair<int, int> chain;
    std::pair<int, int> ko;                    // (0, 0): none
    std::vector<std::pair<int, int>> expected; // (0, 0): a pass
};

TEST_F(ReadingMoves, AttackCandidatesFillLibertiesThenHelpWeakNeighbours) {
    // The chain at (5, 5) has the two liberties (5, 4) and (5, 6), opposite each other, so no
    // corner move joins the list.
    const std::vector<std::string> open = {".........", ".........", ".........",
                                           ".........", "...OXO...", ".........",
                                           ".........", ".........", "........."};
    // The third and fourth cases differ in the white stones at (7, 5) and (5, 7). With them either
    // extension reaches 3 liberties, and the corner (6, 6) goes before the liberties; without them
    // it reaches 4, and the corner goes last. In the fifth case a white stone at (5, 6) would have
    // only (5, 7) left. In the last case (6, 5) gives the chain 5 liberties and the other two
    // points 4 each, so (6, 5) ranks third.
    const AttackCase cases[] = {
        {"edge rule, then the neighbours' own liberties from the last listed",
         {".........", ".........", ".........", ".........", ".........", "....O....", ".........",
          "...OXO...", "........."},
         {5, 2},
         {0, 0},
         {{4, 1}, {6, 1}, {5, 3}, {5, 1}}},
        {"a ko liberty is a pass and then the point",
         open,
         {5, 5},
         {5, 6},
         {{5, 4}, {0, 0}, {5, 6}}},
        {"diagonal liberties put their empty corner first",
         {".........", ".........", "....O....", ".........", "...OX.O..", "....O....", ".........",
          ".........", "........."},
         {5, 5},
         {0, 0},
         {{5, 3}, {4, 4}, {6, 6}, {6, 5}, {5, 6}}},
        {"a strong extension puts the corner last and leaves the neighbours alone",
         {".........", ".........", ".........", ".........", "...OX....", "....O....", ".........",
          ".........", "........."},
         {5, 5},
         {0, 0},
         {{6, 5}, {5, 6}, {6, 6}}},
        {"a fill in atari comes after the safe approach and the follow-up",
         {".........", ".........", ".....O...", "...X.XO..", "...OX....", "....O....", ".........",
          ".........", "........."},
         {5, 5},
         {0, 0},
         {{6, 5}, {4, 7}, {5, 7}, {5, 6}}},
        {"no corner when both corners hold stones",
         {".........", ".........", ".........", ".....O...", "...OX....", "....O....", ".........",
          ".........", "........."},
         {5, 5},
         {0, 0},
         {{5, 3}, {4, 4}, {6, 5}, {5, 6}}},
        {"three liberties: the third-ranked one, then the other two as a pair, the better in "
         "front",
         {".........", ".........", "....O....", ".........", "...OX....", "...O.....", ".........",
          ".........", "........."},
         {5, 5},
         {0, 0},
         {{6, 5}, {5, 4}, {5, 6}}},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetUpPosition(c.rows));
        // Side 2 is the attacker, as the chains under reading here are black.
        OpenNode(c.chain.first, c.chain.second, 2);
        if (c.ko.first != 0) {
            // The ko is written into the header after the node is open and before the candidates
            // are made. The ko liberty then appears twice, first as a pass and then as the point
            // itself.
            eng.header.koPoint = static_cast<uint16_t>(At(c.ko.first, c.ko.second));
            eng.header.koColour = 2;
        }
        std::vector<uint16_t> expected;
        for (auto [x, y] : c.expected)
            expected.push_back(x == 0 ? kPass : static_cast<uint16_t>(At(x, y)));
        EXPECT_EQ(AttackCandidates(), expected);
    }
}

TEST_F(ReadingMoves, SafeNeighbourGetsNoAtariMoves) {
    const std::vector<std::string> rows = {".........", ".........", "....O....",
                                           ".........", "..XOXO...", ".........",
                                           "....O....", ".........", "........."};
    ASSERT_TRUE(SetUpPosition(rows));
    OpenNode(5, 5, 2);
    // White (4, 5) stands between two black stones and has the liberties (4, 4) and (4, 6). The
    // second run drops only (4, 6); (4, 4) is in both lists.
    EXPECT_EQ(AttackCandidates(), Points({{4, 4}, {6, 4}, {5, 4}, {5, 6}, {4, 6}}))
        << "both liberties of the two-liberty neighbour pass the fill test";

    ASSERT_TRUE(SetUpPosition(rows));
    eng.chains.status[eng.board[At(4, 5)]] = 0xF1;
    OpenNode(5, 5, 2);
    // The status goes into the saved tables after OpenNode, because OpenNode gives this
    // two-liberty chain status 0 and then takes the snapshot. The shorter list below depends on
    // this saved value.
    eng.saved.chains.status[eng.board[At(4, 5)]] = 0xF1;
    EXPECT_EQ(AttackCandidates(), Points({{4, 4}, {6, 4}, {5, 4}, {5, 6}}));
}

TEST_F(ReadingMoves, SafeNeighbourGivesTheDefenderOnlyItsLowerLiberty) {
    // White (2,5)-(4,5) has two liberties, (1,5) and (2,4), away from black's.
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           ".XXX.....", ".OOOX....", "..XXO....",
                                           "....OO...", ".........", "........."};
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe);
        ASSERT_TRUE(SetUpPosition(rows));
        OpenNode(5, 5, 1);
        // Only the saved status is changed, so the live one stays 0. The loss of (1, 5) therefore
        // shows that the generator goes by the saved status here.
        if (safe)
            eng.saved.chains.status[eng.board[At(3, 5)]] = 0xF1;
        readingGenerators.defenceCandidates();
        EXPECT_EQ(Candidates(),
                  safe ? Points({{5, 6}, {6, 5}, {6, 6}, {5, 7}, {2, 4}, {6, 4}, {7, 5}})
                       : Points({{5, 6}, {6, 5}, {6, 6}, {5, 7}, {2, 4}, {1, 5}, {6, 4}, {7, 5}}));
        // The two liberties of the white chain are among the forced candidates. With status 0xF1
        // the count falls by two although the list loses one point, so the remaining (2, 4) is no
        // longer forced.
        EXPECT_EQ(eng.reading.prioritySlots, safe ? 4 : 6);
    }
}

TEST_F(ReadingMoves, DefenceCandidatesByDepth) {
    const std::vector<std::string> rows = {".........", ".........", ".........",
                                           ".........", "...OXO...", ".........",
                                           ".........", ".........", "........."};
    ASSERT_TRUE(SetUpPosition(rows));
    // The last argument is the depth: 1 is below the root, and the second half of the test runs
    // the same position with 0. The first two candidates are the same, but the other six come from
    // different sources.
    OpenNode(5, 5, 1, 1);
    readingGenerators.defenceCandidates();
    EXPECT_EQ(Candidates(),
              Points({{5, 4}, {5, 6}, {4, 6}, {3, 5}, {4, 4}, {6, 6}, {7, 5}, {6, 4}}))
        << "below the root: the liberties, then the three liberties of each neighbour";
    // Only the two liberties of the chain are forced; the neighbours' liberties follow as ordinary
    // candidates.
    EXPECT_EQ(eng.reading.prioritySlots, 2);

    ASSERT_TRUE(SetUpPosition(rows));
    OpenNode(5, 5, 1, 0);
    readingGenerators.defenceCandidates();
    EXPECT_EQ(Candidates(),
              Points({{5, 4}, {5, 6}, {4, 4}, {5, 3}, {6, 4}, {4, 6}, {6, 6}, {5, 7}}))
        << "at the root: the liberties, then the empty points next to them";
}

TEST_F(ReadingMoves, SideBySideLibertiesAddTheLineAndTheOpenSide) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", ".........", "...OXXO..",
                               "....OO...", ".........", ".........", "........."}));
    // The chain's two liberties (5, 6) and (6, 6) touch each other. (4, 6) and (7, 6) are found
    // twice, as the points beyond them on the line and as liberties of the white neighbours, but
    // each may be listed only once.
    OpenNode(5, 5, 1, 1);
    readingGenerators.defenceCandidates();
    // By score: the liberties, the open side, the points beyond them; then the
    // liberties of the three-liberty neighbours.
    EXPECT_EQ(
        Candidates(),
        Points({{5, 6}, {6, 6}, {5, 7}, {6, 7}, {4, 6}, {7, 6}, {3, 5}, {4, 4}, {8, 5}, {7, 4}}));
}

TEST_F(ReadingMoves, CornerLibertyAddsThePointsThatLeaveTheAttackerInAtari) {
    // (6,5) has the chain on two sides; black at (7,5) or (6,6) would leave a white
    // stone at (6,5) with one liberty. (5,3) is an open liberty.
    ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", "....O....", "...OX....",
                               "...OXXO..", ".....O...", ".........", "........."}));
    OpenNode(5, 5, 1, 1);
    readingGenerators.defenceCandidates();
    // The shared liberty (6, 5) is itself not in the list. (7, 3) and the points after it are
    // liberties of the three-liberty white stones, and those already listed, such as (5, 3) and
    // (7, 5), are not repeated.
    EXPECT_EQ(Candidates(),
              Points({{5, 3}, {7, 5}, {6, 6}, {7, 3}, {6, 2}, {8, 4}, {5, 7}, {4, 6}}));
}

TEST_F(ReadingMoves, WeakChainDefenceScansTheNeighboursLiberties) {
    // White (5,5) cannot be saved (defence nibble F): black's candidates are its
    // liberties that pass the fill test, highest point first.
    for (const int influence : {0, 7, 6}) {
        SCOPED_TRACE(influence);
        ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", ".........", "...XO....",
                                   "....X....", ".........", ".........", "........."}));
        OpenNode(4, 5, 1);
        const uint8_t neighbour = eng.board[At(5, 5)];
        // This comes after OpenNode, which has just set the status of this two-liberty chain to 0.
        eng.chains.status[neighbour] = 0x1F;
        // The list of weak neighbours ends at a 0, so one chain and a 0 make a complete list.
        eng.reading.weakNeighbours[0] = neighbour;
        eng.reading.weakNeighbours[1] = 0;
        eng.savedGroups.influence[At(5, 6)] = static_cast<int8_t>(influence);
        readingGenerators.weakChainCandidates();
        // An influence above 3 with an odd count of one bits skips the point.
        EXPECT_EQ(Candidates(), influence == 7 ? Points({{6, 5}}) : Points({{5, 6}, {6, 5}}));
        EXPECT_EQ(eng.reading.prioritySlots, Candidates().size()) << "at the root: forced";
        // The engine state outlives the loop and the test, so the planted influence is taken out
        // again.
        eng.savedGroups.influence[At(5, 6)] = 0;
    }
}

TEST_F(ReadingMoves, OneLibertyDefenceExtendsAndCaptures) {
    ASSERT_TRUE(SetUpPosition({
        ".........",
        ".........",
        ".........",
        "....OX...",
        "...OXOX..",
        ".........",
        ".........",
        ".........",
        ".........",
    }));
    OpenNode(5, 5, 1);
    readingGenerators.oneLibertyDefenceCandidates();
    // The chain's only liberty is (5, 4). White (6, 5) is surrounded by black except at (6, 4), so
    // that point takes it and comes before the extension.
    EXPECT_EQ(Candidates(), Points({{6, 4}, {5, 4}}))
        << "the capture goes first when the chain itself is in atari";
}

// A root at offset 8 whose explored moves each have a first answer.
void BuildAttackTree(std::initializer_list<std::pair<uint16_t, uint16_t>> moveAndReply) {
    // Writes the tree bytes directly, replacing what stood at offset 8. The layout is the root
    // header, one child entry per move, and then for each move a node with a header and a single
    // child, the answer.
    auto& tree = eng.reading.tree;
    const int root = 8;
    const int count = static_cast<int>(moveAndReply.size());
    // The answer nodes start behind all the child entries. With two moves the first one is at 8
    // plus a header plus two entries, and the second lies one header and one entry further on.
    int node = root + kNodeHeaderBytes + kChildBytes * count;
    SetByteAt(tree, root + kNodeCount, static_cast<uint8_t>(count));
    // Explored equals the number of children, so each move given counts as read. A move left out
    // of the list stands for one the search never reached.
    SetByteAt(tree, root + kNodeExplored, static_cast<uint8_t>(count));
    int i = 0;
    for (auto [move, reply] : moveAndReply) {
        SetWordAt(tree, ChildEntry(root, i), move);
        // The second word of a child entry links to the node of that move, and the first word of
        // that node points back to the root.
        SetWordAt(tree, ChildEntry(root, i) + 2, static_cast<uint16_t>(node));
        SetWordAt(tree, node, root);
        SetByteAt(tree, node + kNodeCount, 1);
        SetByteAt(tree, node + kNodeExplored, 1);
        SetWordAt(tree, node + kNodeHeaderBytes, reply);
        node += kNodeHeaderBytes + kChildBytes;
        ++i;
    }
    // The size ends behind the last answer node, so anything appended later does not overwrite it.
    SetTreeSize(node);
}

TEST_F(ReadingMoves, ThreatMovesMustTouchAnotherChainAndHaveAnAnswer) {
    ASSERT_TRUE(SetUpPosition({
        ".........",
        ".........",
        ".........",
        ".........",
        "...OX.X..",
        "....O....",
        ".........",
        ".........",
        ".........",
    }));
    OpenNode(5, 5, 2);
    // (6, 5) touches the other black chain at (7, 5), while (5, 6) touches only the chain under
    // reading. The assertion fixes which of the two has the higher point number.
    const auto lower = static_cast<uint16_t>(At(6, 5)), higher = static_cast<uint16_t>(At(5, 6));
    ASSERT_LT(lower, higher);
    // The higher point is put first in the tree, so finding the lower one shows that the choice
    // does not simply take the first explored move.
    BuildAttackTree(
        {{higher, static_cast<uint16_t>(At(4, 6))}, {lower, static_cast<uint16_t>(At(6, 6))}});
    const EngineResult found = CallSlot(212, eng.reading.chain);
    ASSERT_FALSE(found.refused);
    EXPECT_EQ(found.value, 0) << "the higher liberty touches only the chain under reading";
    EXPECT_EQ(found.value2, 0);
    EXPECT_EQ(eng.readingMoves.threatPoint, lower);
    EXPECT_EQ(eng.readingMoves.replyPoint, At(6, 6));

    // The threat found above is still stored, so this second call must also reset the threat point
    // to 0 when it finds nothing.
    BuildAttackTree({{higher, static_cast<uint16_t>(At(4, 6))}});
    CallSlot(212, eng.reading.chain);
    EXPECT_EQ(eng.readingMoves.threatPoint, 0)
        << "a move the attack tree never explored has no answer";
}

// Black's (5,5) has two liberties; white at (6,5) also puts (6,4) in atari, and
// after black connects at (5,6) white takes (6,4).
const std::vector<std::string> kDoubleThreat = {".........", ".........", "...XXX...",
                                                ".........", "...OX....", "....OXO..",
                                                ".........", ".........", "........."};

TEST_F(ReadingMoves, DoubleThreatIsRecordedForBothChains) {
    ASSERT_TRUE(SetUpPosition(kDoubleThreat));
    // A copy for the comparison after the pass, which must put back all the stones it plays while
    // reading.
    const ByteMap board = eng.board;
    CallSlot(202);
    const uint8_t chain = eng.board[At(5, 5)], related = eng.board[At(6, 4)];
    const auto threat = static_cast<uint16_t>(At(6, 5));
    EXPECT_EQ(eng.board.cells, board.cells);
    // The high nibble is 4 plus the result 1, which makes 5; both chains get the same status.
    EXPECT_EQ(eng.chains.status[chain], 0x51) << "merged: 4 plus the related chain's result";
    EXPECT_EQ(eng.chains.status[related], 0x51);

    // The entry may stand anywhere in the list, so the loop looks for one with the threat point,
    // the chain number marked with 0x80 and the related chain.
    bool listed = false;
    for (int i = 0; i < eng.readingRecordEnd; ++i) {
        const ReadingRecord& entry = eng.readingRecords[i];
        listed = listed || (entry.point == threat && entry.chain == (chain | 0x80) &&
                            entry.second == related);
    }
    EXPECT_TRUE(listed) << "a related chain captured outright carries no 0x80";

    const auto& records = eng.reading.records;
    const int attack = eng.reading.attackRecord[chain], defence = eng.reading.defenceRecord[chain];
    // A record offset of 0 means that the chain has no record. None can start there, because the
    // first word of the record area holds the end of the used part.
    ASSERT_NE(attack, 0);
    ASSERT_NE(defence, 0);
    // A record starts with its number of entries and the related chain. Entries of three bytes
    // follow from offset 2: a word for the point and a byte that is 1 for the points checked here.
    EXPECT_EQ(ByteAt(records, attack), 1);
    EXPECT_EQ(ByteAt(records, attack + 1), related);
    EXPECT_EQ(WordAt(records, attack + 2), threat);
    EXPECT_EQ(ByteAt(records, attack + 4), 1);
    // Threat, the answer, then the first two free points beside the threat.
    const std::vector<uint16_t> expected = Points({{6, 5}, {5, 6}, {7, 5}, {6, 6}});
    ASSERT_EQ(ByteAt(records, defence), expected.size());
    EXPECT_EQ(ByteAt(records, defence + 1), related);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(WordAt(records, defence + 2 + 3 * static_cast<int>(i)), expected[i]) << i;
        EXPECT_EQ(ByteAt(records, defence + 4 + 3 * static_cast<int>(i)), 1) << i;
        // Each point of the defence record must also carry the flag 0x10 in the point flags.
        EXPECT_NE(eng.pointFlags[expected[i]] & 0x10, 0) << i;
    }
}

TEST_F(ReadingMoves, RelatedChainTakenByKoMarksTheEntry) {
    // White at (6,3) ataris both; black connects at (5,4) and white takes (6,2)
    // only as a ko on the edge.
    ASSERT_TRUE(SetUpPosition({".........", ".........", "...XXX...", "....X....", "....X....",
                               ".........", "...OX....", "...OOXO..", "....X.X.."}));
    CallSlot(202);
    const uint8_t chain = eng.board[At(5, 3)], related = eng.board[At(6, 2)];
    // White takes (6, 2) by playing (6, 1) between the black stones at (5, 1) and (7, 1), and
    // black can retake at once. That gives the result 2 instead of 1, so the high nibble is 6.
    EXPECT_EQ(eng.chains.status[chain], 0x61) << "merged: 4 plus the ko result 2";
    bool listed = false;
    for (int i = 0; i < eng.readingRecordEnd; ++i) {
        // The ko shows in the last field: the related chain carries 0x80 here, unlike a chain
        // captured outright.
        const ReadingRecord& entry = eng.readingRecords[i];
        listed = listed || (entry.point == At(6, 3) && entry.chain == (chain | 0x80) &&
                            entry.second == (related | 0x80));
    }
    EXPECT_TRUE(listed);
}

TEST_F(ReadingMoves, RelatedChainTouchingTheAnswerIsNotRead) {
    ASSERT_TRUE(SetUpPosition(kDoubleThreat));
    const ByteMap board = eng.board;
    const ChainTables chains = eng.chains;
    // Slot 213 works from the reading chain and the two stored points, so they are set by hand
    // here instead of coming from slot 212.
    eng.reading.chain = eng.board[At(5, 5)];
    eng.reading.callerFlag = 1;
    eng.readingMoves.threatPoint = static_cast<uint16_t>(At(6, 5));
    eng.readingMoves.replyPoint = static_cast<uint16_t>(At(6, 3));
    EXPECT_TRUE(CallSlot(213).refused) << "(6,4) touches the answer at (6,3)";

    // With the answer at (5, 6), which does not touch (6, 4), the same threat is read and the
    // related chain is found.
    eng.readingMoves.replyPoint = static_cast<uint16_t>(At(5, 6));
    const EngineResult read = CallSlot(213);
    ASSERT_FALSE(read.refused);
    EXPECT_EQ(read.value, 1);
    EXPECT_EQ(eng.readingMoves.relatedChain, eng.board[At(6, 4)]);
    EXPECT_EQ(eng.board.cells, board.cells);
    // The whole chain tables are compared, statuses included, so reading the related chain has to
    // leave them exactly as they were.
    EXPECT_EQ(0, std::memcmp(&eng.chains, &chains, sizeof chains));
}

// A double threat found with the record area nearly full: from 1008 on only the
// tactical point list gets it; below, its records end inside the area.
TEST_F(ReadingMoves, DoubleThreatRecordsStayInsideTheRecordArea) {
    for (const int counter : {1007, 1008}) {
        SCOPED_TRACE(counter);
        ASSERT_TRUE(SetUpPosition(kDoubleThreat));
        const uint8_t chain = eng.board[At(5, 5)];
        ChainReading& r = eng.reading;
        r.chain = chain;
        r.callerFlag = 0;
        TakeReadingSnapshot(r.snapshot);
        // The first word of the record area is where the next record starts, so this makes the
        // area look filled up to the counter.
        SetWordAt(r.records, 0, static_cast<uint16_t>(counter));
        // The list starts empty, so an end of 1 below means exactly one new entry.
        eng.readingRecordEnd = 0;
        eng.readingMoves.threatPoint = static_cast<uint16_t>(At(6, 5));
        eng.readingMoves.replyPoint = static_cast<uint16_t>(At(5, 6));
        ASSERT_FALSE(CallSlot(213).refused);
        EXPECT_EQ(eng.readingRecordEnd, 1) << "the list entry does not depend on the area";
        const int end = WordAt(r.records, 0);
        if (counter >= 1008) {
            EXPECT_EQ(end, counter);
            EXPECT_EQ(r.attackRecord[chain], 0);
            EXPECT_EQ(r.defenceRecord[chain], 0);
            continue;
        }
        // From 1007 an attack record with one entry takes 5 bytes, up to 1012. The defence entries
        // then start at 1014, 1017 and 1020 and end at 1023; a fourth would start at 1023, past
        // the limit, and is left out.
        EXPECT_EQ(end, 1023) << "the last entry starts below 1022 and ends inside";
        for (const int record : {int(r.attackRecord[chain]), int(r.defenceRecord[chain])}) {
            ASSERT_NE(record, 0);
            EXPECT_GE(ByteAt(r.records, record), 1);
            // Two header bytes and three for each counted entry must fit below the end, so the
            // count stored in a shortened record has to match the entries really written.
            EXPECT_LE(record + 2 + 3 * ByteAt(r.records, record), end);
        }
    }
}

// Black can answer the threat at (6,5) by taking (5,4), which frees both chains:
// that refutes the double threat, but the reading that found (6,4) captured
// before the check has written its records and list entry, and the related-chain
// merge of the judging pass reads them (4 plus the result 1).
TEST_F(ReadingMoves, CaptureTouchingBothChainsRefutesTheThreatAfterItsRecords) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", "...XXX...", ".........", "...OX....",
                               "...XOXO..", ".........", ".........", "........."}));
    // White's stone at (5, 4) has only (5, 3) left, so black's capture there is the answer that
    // frees both chains.
    CallSlot(202);
    const uint8_t chain = eng.board[At(5, 5)], related = eng.board[At(6, 4)];
    const auto threat = static_cast<uint16_t>(At(6, 5));
    // Entries are counted rather than just looked for, so a second entry for the same threat would
    // fail the test too.
    int listed = 0;
    for (int i = 0; i < eng.readingRecordEnd; ++i) {
        const ReadingRecord& entry = eng.readingRecords[i];
        listed += entry.point == threat && entry.chain == (chain | 0x80) && entry.second == related;
    }
    EXPECT_EQ(listed, 1);
    const int attack = eng.reading.attackRecord[chain];
    ASSERT_NE(attack, 0);
    EXPECT_EQ(ByteAt(eng.reading.records, attack + 1), related);
    EXPECT_EQ(WordAt(eng.reading.records, attack + 2), threat);
    EXPECT_EQ(eng.chains.status[chain], 0x51);
}

TEST_F(ReadingMoves, DiagonalPatternDefendsTheFriendlyChain) {
    // The corner (6,6) of the diagonal liberties sees the friend at (7,6)-(7,5);
    // its liberties join the candidates unless (6,4) holds a firm white chain.
    auto has = [](const std::vector<uint16_t>& list, int x, int y) {
        // Tells only whether the point is in the list, since this test does not depend on the
        // order.
        return std::find(list.begin(), list.end(), At(x, y)) != list.end();
    };
    // A white stone at (6, 4) joins the one at (5, 4). The pair has five liberties, so OpenNode
    // gives it the status 0xF1 and the friend's liberties must stay out of the list.
    for (const char* third : {".", "O"}) {
        SCOPED_TRACE(third);
        const std::string row4 = std::string("....O") + third + "...";
        ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", "......X..", "...OX.X..",
                                   row4, ".........", ".........", "........."}));
        OpenNode(5, 5, 1, 1);
        readingGenerators.defenceCandidates();
        const std::vector<uint16_t> list = Candidates();
        EXPECT_TRUE(has(list, 6, 6)) << "the empty corner";
        const bool open = third[0] == '.';
        EXPECT_EQ(has(list, 8, 5), open);
        EXPECT_EQ(has(list, 8, 6), open);
        EXPECT_EQ(has(list, 7, 4), open);
    }
}

TEST_F(ReadingMoves, TacticalEntriesNameTheirChainForOtherModules) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", "....O....", ".........", "..XOXO...",
                               ".........", "....O....", ".........", "........."}));
    // Opens the node at the root, depth 0, with the caller flag set to 1.
    OpenNode(5, 5, 1, 0, 1);
    const uint8_t neighbour = eng.board[At(6, 5)];
    eng.readingRecordEnd = 0;
    // Both entries name the same chain and differ in the last field, so only the flag can explain
    // why one point is taken and the other is not.
    eng.readingRecords[eng.readingRecordEnd++] = {static_cast<uint16_t>(At(8, 8)), neighbour, 0x30};
    eng.readingRecords[eng.readingRecordEnd++] = {static_cast<uint16_t>(At(7, 5)), neighbour, 0x10};
    readingGenerators.defenceCandidates();
    const std::vector<uint16_t> list = Candidates();
    EXPECT_NE(std::find(list.begin(), list.end(), At(7, 5)), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), At(8, 8)), list.end())
        << "a flag of 0x30 or more is not a plain entry for the chain";
    // The neighbour has three liberties and starts with status 0 from OpenNode, so the 4 comes
    // from the generator.
    EXPECT_EQ(eng.chains.status[neighbour], 4) << "marked for the rest of the search";
}

// The mark a tactical entry leaves at the root of a defence search lasts for the
// rest of the search: the replays that undo each line keep it, and the search
// ends with it.
TEST_F(ReadingMoves, LiveStatusMarksOutlastTheReplays) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", "....O....", ".........", "..XOXO...",
                               ".........", "....O....", ".........", "........."}));
    // Gives the chains their statuses and takes the snapshots. The search below keeps its own node
    // at offset 4, apart from the one opened here.
    OpenNode(5, 5, 1);
    const uint8_t chain = eng.reading.chain, neighbour = eng.board[At(6, 5)];
    eng.readingRecordEnd = 0;
    eng.readingRecords[eng.readingRecordEnd++] = {static_cast<uint16_t>(At(7, 5)), neighbour, 0x10};
    const ByteMap board = eng.board;
    ASSERT_EQ(CallSlot(204, chain).value, 4);
    CallSlot(211);
    // Without at least one explored move no replay would have run, and the mark would prove
    // nothing by still being there.
    EXPECT_GE(ExploredCount(4), 1) << "a line was read and undone by a replay";
    EXPECT_EQ(eng.board.cells, board.cells);
    EXPECT_EQ(eng.chains.status[neighbour], 4);
    // The engine state outlives the test, and the tests that call slot 202 do not set this flag
    // themselves.
    eng.reading.callerFlag = 0;
}

// The capture step of a defence node takes the listed attacker chains in atari
// only: the chain above the reading chain has three liberties, none of them next
// to the reading chain's, and no step offers any of them.
TEST_F(ReadingMoves, CaptureCandidatesComeFromChainsInAtariOnly) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", "....O....", "...OXO...",
                               "....X....", "....O....", ".........", "........."}));
    // The depth has to be 0. Below the root the liberties of three-liberty neighbours are
    // candidates, and (4, 6) and (6, 6) would come in through the white stones at (4, 5) and (6,
    // 5).
    OpenNode(5, 5, 1);
    // These two checks hold the position to what the test relies on: a reading chain with two
    // liberties and an attacker above it that is not in atari.
    ASSERT_EQ(eng.chains.liberties[eng.reading.chain], 2);
    ASSERT_EQ(eng.chains.liberties[eng.board[At(5, 6)]], 3);
    readingGenerators.defenceCandidates();
    const std::vector<uint16_t> list = Candidates();
    ASSERT_FALSE(list.empty());
    for (const uint16_t p : Points({{4, 6}, {6, 6}, {5, 7}}))
        EXPECT_EQ(std::find(list.begin(), list.end(), p), list.end()) << p;
}

// Every generator on random positions: candidates are distinct empty points (or a
// pass), and the board, the chain liberties and stones and the ko point are left
// as they were.
TEST_F(ReadingMoves, GeneratorsLeaveThePositionAndGiveDistinctEmptyPoints) {
    // The fixed seed gives the same games on each run, so the game, chain and point in a failure
    // message can be found again.
    std::mt19937 random(17);
    // Sizes 13, 9 and a crowded 19, where plays can run out of chain numbers.
    for (int game = 0; game < 15; ++game) {
        const int size = game % 3 == 0 ? 13 : game % 3 == 1 ? 9 : 19;
        ASSERT_TRUE(SetUpPosition(std::vector<std::string>(size, std::string(19, '.'))));
        const int moves = size == 19 ? 300 + game * 10 : 40 + game * 6;
        // Random points are played with the colours taking turns. The results are not looked at,
        // so a move that cannot be played simply leaves the position as it was. The 19-line games
        // try at least 320 moves, which fills the board far more than the smaller ones.
        for (int move = 0; move < moves; ++move)
            CallSlot(40, static_cast<int>(random() % 380), static_cast<int>(1 + move % 2));
        // Entry 0 of the stone counts holds the highest chain number in use. Numbers without
        // liberties are unused, and chains with more than 3 are outside what is tested here.
        for (int c = eng.chains.stones[0]; c >= 1; --c) {
            const int liberties = eng.chains.liberties[c];
            if (liberties < 1 || liberties > 3)
                continue;
            // Makes sure that the chain number really stands on the board. Point 0 is not searched
            // and so can serve as the answer for not found.
            const int stone = [&] {
                for (int p = 1; p <= kLastPoint; ++p)
                    if (eng.board[p] == c)
                        return p;
                return 0;
            }();
            ASSERT_NE(stone, 0);
            const ByteMap board = eng.board;
            const ChainTables chains = eng.chains;
            const uint16_t ko = eng.header.koPoint;
            // The kinds are attack, defence with two or more liberties, defence with one liberty,
            // and the weak chain moves. A kind that does not fit the liberty count is skipped
            // before a generator runs.
            for (int kind = 0; kind < 4; ++kind) {
                const auto owner = ChainColour(static_cast<uint8_t>(c));
                const bool attack = kind == 0;
                const int depth = static_cast<int>(random() % 3);
                // Only an attack is played by the other colour; the three defending kinds move for
                // the owner of the chain.
                OpenNodeFor(static_cast<uint8_t>(c), attack ? OtherColour(owner) : owner, depth,
                            static_cast<uint8_t>(random() % 2));
                ChainReading& r = eng.reading;
                // An empty list for the first three kinds, so that neighbours left from an earlier
                // chain cannot influence them.
                r.weakNeighbours[0] = 0;
                if (kind == 0) {
                    if (liberties < 2)
                        continue;
                    CallSlot(206, c, liberties);
                    readingGenerators.rankExtensions(liberties);
                    readingGenerators.attackCandidates();
                } else if (kind == 1) {
                    if (liberties < 2)
                        continue;
                    readingGenerators.defenceCandidates();
                } else if (kind == 2) {
                    if (liberties != 1)
                        continue;
                    readingGenerators.oneLibertyDefenceCandidates();
                } else {
                    CallSlot(100, c, 3);
                    // The weak chain generator gets the neighbours that slot 100 has just listed,
                    // copied whole together with whatever ends the list.
                    std::copy(std::begin(eng.adjacentChainList), std::end(eng.adjacentChainList),
                              r.weakNeighbours);
                    readingGenerators.weakChainCandidates();
                }
                const std::vector<uint16_t> list = Candidates();
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const uint16_t p = list[i];
                    EXPECT_TRUE(p == kPass || (p >= 1 && p <= kLastPoint && eng.board[p] == 0))
                        << "game " << game << " chain " << c << " kind " << kind << " point " << p;
                    // A pass is counted like a point, so it too may appear only once in a list.
                    EXPECT_EQ(std::count(list.begin(), list.end(), p), 1) << p;
                }
                ASSERT_EQ(eng.board.cells, board.cells) << "game " << game << " kind " << kind;
                // Only liberties and stones are compared, because the generators may change the
                // statuses.
                ASSERT_EQ(0, std::memcmp(chains.liberties, eng.chains.liberties,
                                         sizeof chains.liberties));
                ASSERT_EQ(0, std::memcmp(chains.stones, eng.chains.stones, sizeof chains.stones));
                ASSERT_EQ(eng.header.koPoint, ko);
                eng.chains = chains; // the live status marks belong to one search
            }
        }
    }
}

TEST_F(ReadingMoves, InsertionModesKeepForcedCandidatesAhead) {
    ASSERT_TRUE(SetUpPosition(std::vector<std::string>(9, ".........")));
    // One stone in the far corner gives the node a chain to read while the points used below stay
    // away from it, so their scores come from empty neighbours and the line alone.
    ASSERT_FALSE(CallSlot(40, At(9, 9), 1).refused);
    OpenNode(9, 9, 1, 1);
    // Away from the chain: 19 on the third line, 15 on the second, 6 on the edge,
    // 3 in a corner.
    const auto a = static_cast<uint16_t>(At(3, 3)), b = static_cast<uint16_t>(At(2, 5));
    const auto c = static_cast<uint16_t>(At(1, 5)), d = static_cast<uint16_t>(At(1, 1));
    InsertCandidate(a, Insertion::Append);
    InsertCandidate(b, Insertion::Append);
    InsertCandidate(c, Insertion::Priority);
    EXPECT_EQ(Candidates(), (std::vector<uint16_t>{c, a, b}));
    // The point is already in the list as an ordinary candidate. It is moved, not added again, and
    // its 15 puts it before the 6 of the other forced point.
    InsertCandidate(b, Insertion::Priority);
    EXPECT_EQ(Candidates(), (std::vector<uint16_t>{b, c, a})) << "moved among the forced by score";
    // Adding a forced point once more changes nothing, First puts its point ahead of the forced
    // ones whatever they score, and Scored keeps behind them.
    InsertCandidate(c, Insertion::Priority);
    InsertCandidate(a, Insertion::First);
    InsertCandidate(d, Insertion::Scored);
    EXPECT_EQ(Candidates(), (std::vector<uint16_t>{a, b, c, d}));
    EXPECT_EQ(eng.reading.prioritySlots, 3);

    // This offers 49 points, two of them already listed, so the list would grow well past 16
    // without the limit.
    for (int x = 2; x <= 8; ++x)
        for (int y = 2; y <= 8; ++y)
            InsertCandidate(static_cast<uint16_t>(At(x, y)), Insertion::Scored);
    EXPECT_EQ(ChildCount(kNode), 16) << "scored insertion stops at (level + 1) x 2";
}

TEST_F(ReadingMoves, SharedLibertyOfTwoWeakNeighboursGoesFirst) {
    ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", "...X.....", "...OX....",
                               "....OX...", ".........", ".........", "........."}));
    const uint8_t left = eng.board[At(4, 5)], below = eng.board[At(5, 4)];
    eng.chains.status[left] = eng.chains.status[below] = 0x10;
    OpenNode(5, 5, 1, 1);
    // OpenNode has set both two-liberty chains to status 0, so the attack nibble is written again
    // here; otherwise the clearing checked below could not be seen.
    eng.chains.status[left] = eng.chains.status[below] = 0x10;
    readingGenerators.defenceCandidates();
    const std::vector<uint16_t> list = Candidates();
    ASSERT_FALSE(list.empty());
    // (4, 4) is a liberty of both white stones, whose other liberties are (3, 5) and (5, 3), so
    // one move there works against both.
    EXPECT_EQ(list[0], At(4, 4));
    EXPECT_EQ(eng.chains.status[left], 0x00) << "attack nibbles cleared for the search";
    EXPECT_EQ(eng.chains.status[below], 0x00);
}

// Below the root a cleared attack nibble goes into the reading snapshot too, so
// that the replays keep it, but only for a chain the snapshot holds under the
// same number: a line may have taken the root's chain and given its number on.
TEST_F(ReadingMoves, MarksBelowTheRootLastForTheChainTheSnapshotHolds) {
    for (const bool numberGivenOn : {false, true}) {
        SCOPED_TRACE(numberGivenOn);
        ASSERT_TRUE(SetUpPosition({".........", ".........", ".........", "...X.....",
                                   "...OX....", "....OX...", ".........", ".........",
                                   "........."}));
        const uint8_t left = eng.board[At(4, 5)];
        OpenNode(5, 5, 1, 1);
        ReadingSnapshot& snapshot = eng.reading.snapshot;
        // Live tables and snapshot start out equal, so a difference afterwards can only come from
        // the generator.
        for (const uint8_t chain : {left, eng.board[At(5, 4)]})
            eng.chains.status[chain] = snapshot.chains.status[chain] = 0x10;
        if (numberGivenOn) {
            // At the root the number named a stone elsewhere.
            snapshot.board[At(4, 5)] = 0;
            // The snapshot now has this number at (9, 9) and nothing at (4, 5), so the chain on
            // the board is no longer the one the snapshot knows by that number.
            snapshot.board[At(9, 9)] = left;
        }
        readingGenerators.defenceCandidates();
        EXPECT_EQ(eng.chains.status[left], 0x00);
        // The live nibble is cleared in both runs, but the snapshot keeps 0x10 when the number
        // belongs to another chain there. Clearing it would change the status of that other chain
        // once a replay brings the snapshot back.
        EXPECT_EQ(snapshot.chains.status[left], numberGivenOn ? 0x10 : 0x00);
    }
}

} // namespace
