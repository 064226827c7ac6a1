// Life and death of chains: status bytes of small positions, the records and
// stored trees they leave, and the judgement leaving the position untouched.
#include "reading/EngineChainSearch.h"
#include "tests/engine/WholeEngineState.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/support/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace engine;
using engine_test::At;
using engine_test::PlayRandomPosition;

// The judging road's limits (level 7): budget 8192 bytes, depth threshold 8.
bool Judging(const std::vector<std::string>& rows) {
    if (!engine_test::SetUpPosition(rows))
        return false;
    CallSlot(50);
    return true;
}

uint8_t StatusAt(int x, int y) {
    return eng.chains.status[eng.board[At(x, y)]];
}

using engine_test::PositionBytes;

struct Extra {
    int x = 0, y = 0, colour = 0; // a move played after the rows, 0 for none
};

struct StatusCase {
    const char* name;
    std::vector<std::string> rows;
    Extra extra;
    int x, y;
    uint8_t status;
    bool needsGenerators = false; // read beyond the first move
    int x2 = 0, y2 = 0;           // a second chain with the same status, 0 for none
};

const std::vector<std::string> kKoShape = {".........", ".........", ".........",
                                           "..XO.....", ".XO.O....", "..XO.....",
                                           ".........", ".........", "........."};

const StatusCase kStatusCases[] = {
    {"FourLibertiesAreSafe",
     {".........", ".........", ".........", ".........", "....O....", ".........", ".........",
      ".........", "........."},
     {},
     5,
     5,
     0xF1},
    {"CornerStoneWithoutEscapeIsDead",
     {".........", ".........", ".........", ".........", ".........", ".........", ".........",
      "XX.......", "O.X......"},
     {},
     1,
     1,
     0x1F},
    {"AtariWithAnOpenExtensionIsUnsettled",
     {".........", ".........", ".........", "....X....", "...XOX...", ".........", ".........",
      ".........", "........."},
     {},
     5,
     5,
     0x11},
    {"LadderToTheEdgeIsDead",
     {".........", ".........", ".........", ".........", ".........", ".XX......", "XO.......",
      ".X.......", "........."},
     {},
     2,
     3,
     0x1F,
     true},
    // Either O stone alone escapes, but X at the shared liberty threatens both.
    {"DoubleThreatOnTwoChains",
     {".........", ".........", ".........", ".........", "..XO.....", "...XO....", "....X....",
      ".........", "........."},
     {},
     4,
     5,
     0x51,
     true,
     5,
     4},
    {"CaptureIntoKo", kKoShape, {}, 3, 5, 0x21},
    {"OnlyLibertyIsTheKoPoint", kKoShape, {4, 5, 1}, 4, 5, 0x31},
};

bool GeneratorsInstalled() {
    return readingGenerators.attackCandidates != nullptr &&
           readingGenerators.readDoubleThreat != nullptr;
}

class StatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTable, GivesTheStatusByte) {
    const StatusCase& c = GetParam();
    ASSERT_TRUE(Judging(c.rows));
    if (c.needsGenerators) {
        ASSERT_TRUE(GeneratorsInstalled());
    }
    if (c.extra.colour != 0) {
        ASSERT_FALSE(CallSlot(40, At(c.extra.x, c.extra.y), c.extra.colour).refused);
    }
    CallSlot(202);
    EXPECT_EQ(StatusAt(c.x, c.y), c.status) << std::hex << int(StatusAt(c.x, c.y));
    const uint8_t chain = eng.board[At(c.x, c.y)];
    EXPECT_EQ(eng.saved.chains.status[chain], c.status) << "the snapshot keeps the status";
    if (c.x2 != 0) {
        EXPECT_EQ(StatusAt(c.x2, c.y2), c.status) << std::hex << int(StatusAt(c.x2, c.y2));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, StatusTable, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records and stored trees of an unsettled chain: the capture at the liberty is
// the attacker's move, the extension there the owner's.
TEST(ChainLife, UnsettledChainGetsRecordsAndStoredTrees) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XOX...",
                         ".........", ".........", ".........", "........."}));
    CallSlot(202);
    const uint8_t chain = eng.board[At(5, 5)];
    const ChainReading& r = eng.reading;
    const auto liberty = static_cast<uint16_t>(At(5, 4));
    for (const uint16_t record : {r.attackRecord[chain], r.defenceRecord[chain]}) {
        ASSERT_NE(record, 0);
        EXPECT_EQ(ByteAt(r.records, record), 1) << "one entry";
        EXPECT_EQ(ByteAt(r.records, record + 1), 0) << "no related chain";
        EXPECT_EQ(WordAt(r.records, record + 2), liberty);
        EXPECT_EQ(ByteAt(r.records, record + 4), kReadSuccess);
    }
    EXPECT_NE(eng.pointFlags[liberty] & 0x10, 0);

    ASSERT_NE(r.attackTree[chain], 0);
    ASSERT_NE(r.defenceTree[chain], 0);
    const int storeEnd = WordAt(r.store, 0);
    for (const uint16_t copy : {r.attackTree[chain], r.defenceTree[chain]}) {
        EXPECT_EQ(WordAt(r.store, copy), storeEnd) << "link to the end of the chain's copies";
        EXPECT_EQ(ByteAt(r.store, copy + 2), chain);
        const int root = StoredTreeRoot(copy);
        EXPECT_EQ(ByteAt(r.store, root + kNodeResult), kReadSuccess);
        EXPECT_EQ(WordAt(r.store, root + kNodeHeaderBytes), liberty) << "principal move first";
        const int child = WordAt(r.store, root + kNodeHeaderBytes + 2);
        ASSERT_GT(child, root) << "child offsets point into the store";
        EXPECT_EQ(WordAt(r.store, child + kNodeParent), root);
    }
    EXPECT_EQ(ByteAt(r.store, r.attackTree[chain] + 3), OtherColour(ChainColour(chain)));
    EXPECT_EQ(ByteAt(r.store, r.defenceTree[chain] + 3), ChainColour(chain));
}

// The lone O stone can be attacked, but the only short chain it touches is a
// larger X chain that cannot be saved: it wins the race and gets no records.
TEST(ChainLife, RaceAgainstALargerDeadChainIsTakenAsSafe) {
    ASSERT_TRUE(Judging({".......OX", "........X", "......OO.", ".........", ".........",
                         ".........", ".........", ".........", "........."}));
    CallSlot(202);
    const uint8_t stone = eng.board[At(8, 9)], corner = eng.board[At(9, 9)];
    EXPECT_EQ(StatusAt(8, 9), 0x81) << std::hex << int(StatusAt(8, 9));
    EXPECT_NE(eng.chains.status[corner] & 0x08, 0) << std::hex << int(eng.chains.status[corner]);
    EXPECT_EQ(eng.reading.attackRecord[stone], 0);
    EXPECT_EQ(eng.reading.defenceRecord[stone], 0);
}

// The X stone on the right edge cannot be saved by its own moves, but its weak
// O neighbour can be attacked: the weak-chain defence saves it.
TEST(ChainLife, WeakChainIsSavedByAttackingItsNeighbour) {
    ASSERT_TRUE(Judging({".XX.O..XX", ".O..O....", "......O..", "..X.X.O.O", ".....OO.X",
                         "....XOO..", "..X......", ".X.XO....", "..X...X.."}));
    CallSlot(202);
    EXPECT_EQ(StatusAt(9, 5), 0x11) << std::hex << int(StatusAt(9, 5));
    EXPECT_NE(eng.reading.defenceTree[eng.board[At(9, 5)]], 0);
}

TEST(ChainLife, SettledChainsGetNoRecords) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", ".........", ".........",
                         ".........", ".........", "XX.......", "O.X......"}));
    CallSlot(202);
    const uint8_t dead = eng.board[At(1, 1)];
    EXPECT_EQ(eng.reading.attackRecord[dead], 0);
    EXPECT_EQ(eng.reading.defenceRecord[dead], 0);
    EXPECT_EQ(WordAt(eng.reading.records, 0), 2) << "the record area stays empty";
}

// A corner stone that either atari captures: the judging root reads both moves,
// a reading entered from another module stops at the first success.
TEST(ChainSearch, JudgingRootReadsEveryCandidate) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", ".........", ".........",
                         ".........", "X........", ".........", "O.X......"}));
    ASSERT_TRUE(GeneratorsInstalled());
    const uint8_t chain = eng.board[At(1, 1)];
    const ByteMap board = eng.board;
    ChainReading& r = eng.reading;
    r.callerFlag = 0;
    r.chain = chain;
    r.side = 1;
    TakeReadingSnapshot(r.snapshot);
    const int root = StartReadingTree(chain, 1, 4);
    EXPECT_EQ(SearchAttackChain(), kReadSuccess);
    EXPECT_GE(ChildCount(root), 2);
    EXPECT_EQ(ExploredCount(root), ChildCount(root));
    EXPECT_TRUE(eng.board.cells == board.cells);

    ASSERT_EQ(CallSlot(203, chain).value, 4);
    EXPECT_EQ(CallSlot(210).value, kReadSuccess);
    EXPECT_EQ(ExploredCount(4), 1);
    EXPECT_TRUE(eng.board.cells == board.cells);
    r.callerFlag = 0;
}

// With a budget of a few bytes the ladder cannot be read out: the capture is
// certain, the escape is not concluded.
TEST(ChainSearch, TinyBudgetLeavesTheDefenceUnconcluded) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", ".........", ".........",
                         ".XX......", "XO.......", ".X.......", "........."}));
    ASSERT_TRUE(GeneratorsInstalled());
    eng.readingBudget = 16;
    const PositionBytes before = PositionBytes::Take();
    CallSlot(202);
    EXPECT_EQ(StatusAt(2, 3), 0x18) << std::hex << int(StatusAt(2, 3));
    EXPECT_TRUE(PositionBytes::Take() == before);
}

TEST(ChainSearch, DepthLimitExhaustsEveryNode) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XO....",
                         "....X....", ".........", ".........", "........."}));
    const uint8_t chain = eng.board[At(5, 5)];
    ASSERT_FALSE(CallSlot(203, chain).refused);
    eng.reading.depth = kMaxReadingDepth;
    EXPECT_EQ(CallSlot(210).value, kReadExhausted);
    eng.reading.depth = kMaxReadingDepth;
    EXPECT_EQ(CallSlot(211).value, kReadExhausted);
    eng.reading.callerFlag = 0;
}

// Below the root the defence reads first the first move that gives the chain the
// escape limit of liberties: here the capture of the three stones below it, which
// does not touch the chain, comes before the extension that joins the stone at (7,2).
TEST(ChainSearch, BelowTheRootACaptureThatFreesTheChainIsReadFirst) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", ".........", ".........",
                         ".........", "..XXX....", ".XOOO.O..", ".OXXX...."}));
    const uint8_t chain = eng.board[At(3, 2)];
    ASSERT_EQ(eng.chains.liberties[chain], 1);
    const int root = CallSlot(204, chain).value;
    eng.reading.depth = 1;
    EXPECT_EQ(CallSlot(209).value, kReadSuccess);
    EXPECT_EQ(ChildPoint(root, 0), At(6, 1));
    EXPECT_EQ(ExploredCount(root), 1);
    eng.reading.callerFlag = 0;
}

// A chain of two or three liberties and an empty point two steps from it, or
// {0, 0}.
std::pair<uint8_t, int> ChainAndNearbyPoint() {
    for (int c = HighestChain(); c >= 1; --c) {
        if (eng.chains.liberties[c] < 2 || eng.chains.liberties[c] > 3)
            continue;
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.board[p] == 0 && eng.board[p - 1] == 0 && eng.board[p - 2] == c)
                return {static_cast<uint8_t>(c), p};
    }
    return {0, 0};
}

// An empty point with no stone of the chain within two rows of it, or 0.
int FarEmptyPoint(uint8_t chain) {
    for (int p = kLastPoint; p >= 1; --p) {
        bool near = false;
        for (int q = p - 2 * kFrameWidth - 2; q <= p + 2 * kFrameWidth + 2 && !near; ++q)
            near = q >= 1 && q <= kLastPoint && eng.board[q] == chain;
        if (eng.board[p] == 0 && !near)
            return p;
    }
    return 0;
}

// The search keeps the replays of its lines for the next search on the same
// snapshot. An engine copied back whole, as the client's journal does, brings
// back an older snapshot, on which the search must read as if nothing was kept.
// A stone played after the snapshot keeps the first line off the kept replays,
// so that the next replay looks for one.
TEST(ChainSearch, AWholeEngineCopyBetweenSearchesDropsTheKeptReplays) {
    std::mt19937 random(20261219);
    int compared = 0;
    for (int game = 0; game < 40; ++game) {
        PlayRandomPosition(random, 19, 30);
        const auto [chain, nearby] = ChainAndNearbyPoint();
        if (chain == 0)
            continue;
        const uint8_t attacker = OtherColour(ChainColour(chain));
        ASSERT_FALSE(CallSlot(203, chain).refused);
        const int far = FarEmptyPoint(chain);
        if (far == 0 || CallSlot(40, far, attacker).refused)
            continue;
        const engine_test::WholeEngineState position = engine_test::WholeEngineState::Take();
        CallSlot(210);
        const engine_test::WholeEngineState searched = engine_test::WholeEngineState::Take();

        position.Restore();
        if (CallSlot(40, nearby, attacker).refused)
            continue;
        ASSERT_FALSE(CallSlot(203, chain).refused);
        CallSlot(210);
        position.Restore();
        CallSlot(210);
        EXPECT_TRUE(searched.IsNow()) << "game " << game;
        ++compared;
    }
    eng.reading.callerFlag = 0;
    EXPECT_GE(compared, 4);
}

TEST(ChainSearch, OneLibertyCaptureTest) {
    // A: a stone whose capture leaves the capturer with liberties; B: the ko shape,
    // where capturing leaves the lone capturer in atari.
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XOX...",
                         ".........", ".........", ".........", "........."}));
    EXPECT_EQ(TestDirectCapture(eng.board[At(5, 5)]), kReadSuccess);
    ASSERT_TRUE(Judging(kKoShape));
    EXPECT_EQ(TestDirectCapture(eng.board[At(3, 5)]), kReadKoFirst);
    ASSERT_FALSE(CallSlot(40, At(4, 5), 1).refused);
    EXPECT_EQ(TestDirectCapture(eng.board[At(4, 5)]), kReadKoRetake);
    EXPECT_EQ(TestDirectCapture(0x7A), kReadFailure) << "no table chain";
}

TEST(ChainSearch, FullStoreRefusesACopyAndKeepsItsOffset) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XOX...",
                         ".........", ".........", ".........", "........."}));
    const uint8_t chain = eng.board[At(5, 5)];
    ASSERT_FALSE(CallSlot(203, chain).refused);
    CallSlot(207);
    SetWordAt(eng.reading.store, 0, kTreeStoreBytes - 8);
    EXPECT_EQ(CopyTreeToStore(eng.reading.tree, 4), 0);
    EXPECT_EQ(WordAt(eng.reading.store, 0), kTreeStoreBytes - 8);
    SetWordAt(eng.reading.store, 0, 2);
    EXPECT_EQ(CopyTreeToStore(eng.reading.tree, 4), 2);
    eng.reading.callerFlag = 0;
}

// A node's result over its explored children, each given from the node's view.
struct ChoiceCase {
    const char* name;
    std::vector<uint8_t> children; // 0 leaves the child unexpanded
    uint8_t callerFlag;
    uint8_t result;
    int principal; // the child moved to the first entry
};

TEST(ChainSearch, NodeResultFromItsChildren) {
    const ChoiceCase cases[] = {
        {"undecided children are skipped",
         {kReadUndecided, kReadFailure, kReadUndecided},
         0,
         kReadFailure,
         1},
        {"all undecided", {kReadUndecided, 0}, 0, kReadUndecided, 0},
        {"the smallest code",
         {kReadFailure, kReadKoRetake, kReadSuccess, kReadKoFirst},
         0,
         kReadSuccess,
         2},
        {"a stop never replaces", {kReadFailure, kReadExhausted}, 0, kReadFailure, 0},
        {"a failure never replaces a stop", {kReadExhausted, kReadFailure}, 0, kReadExhausted, 0},
        {"a success replaces a stop", {kReadExhausted, kReadKoFirst}, 0, kReadKoFirst, 1},
        {"re-reads let a stop replace a failure",
         {kReadFailure, kReadExhausted},
         2,
         kReadExhausted,
         1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChainReading& r = eng.reading;
        r.callerFlag = c.callerFlag;
        SetTreeSize(4);
        const int node = TreeSize();
        for (int i = 0; i < kNodeHeaderBytes; ++i)
            SetByteAt(r.tree, node + i, 0);
        SetTreeSize(node + kNodeHeaderBytes);
        std::vector<uint16_t> moves;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            moves.push_back(static_cast<uint16_t>(100 + i));
            ASSERT_TRUE(AppendChild(node, moves.back()));
        }
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            if (c.children[i] == 0)
                continue;
            const int child = TreeSize();
            SetTreeSize(child + kNodeHeaderBytes);
            SetByteAt(r.tree, child + kNodeResult, ConvertResult(c.children[i]));
            SetWordAt(r.tree, ChildEntry(node, static_cast<int>(i)) + 2,
                      static_cast<uint16_t>(child));
        }
        SetByteAt(r.tree, node + kNodeExplored, static_cast<uint8_t>(c.children.size()));
        EXPECT_EQ(ChooseNodeResult(node), c.result);
        EXPECT_EQ(ChildPoint(node, 0), moves[static_cast<std::size_t>(c.principal)]);
    }
    eng.reading.callerFlag = 0;
}

// The judging budget lets a node claim more bytes than the tree holds: a tree
// filled up to its end gets no node or no entry past it. A root without room
// for its node is not concluded; a node whose candidates were all dropped (no
// entry starts past the child area) has none and fails.
TEST(ChainSearch, TreeWritesStayInsideTheBuffer) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XO....",
                         "....X....", ".........", ".........", "........."}));
    const uint8_t chain = eng.board[At(5, 5)];
    ChainReading& r = eng.reading;
    const struct {
        int size;
        uint8_t result;
    } cases[] = {{kChildAreaLimit + 8, kReadFailure},
                 {kReadingTreeBytes - 7, kReadFailure},
                 {kReadingTreeBytes - 2, kReadExhausted},
                 {kReadingTreeBytes, kReadExhausted}};
    for (const auto& [size, result] : cases) {
        r.callerFlag = 0;
        TakeReadingSnapshot(r.snapshot);
        StartReadingTree(chain, 1, 4);
        EXPECT_GT(r.nodeByteLimit, kReadingTreeBytes) << "the budget alone would pass the end";
        r.savedAttackTree.fill(0xA5);
        SetTreeSize(size);
        const ByteMap board = eng.board;
        EXPECT_EQ(CallSlot(210).value, result) << size;
        SetTreeSize(size);
        EXPECT_EQ(CallSlot(211).value, result) << size;
        EXPECT_LE(TreeSize(), kReadingTreeBytes);
        EXPECT_TRUE(std::all_of(r.savedAttackTree.begin(), r.savedAttackTree.end(), [](uint8_t b) {
            return b == 0xA5;
        })) << "the buffer after the tree is untouched";
        EXPECT_TRUE(eng.board.cells == board.cells);
    }
}

// Chain numbers that name no table chain are refused, or read as nothing to
// capture, instead of indexing the chain tables with whatever they alias.
TEST(ChainSearch, EntriesRefuseChainNumbersOutsideTheTables) {
    ASSERT_TRUE(Judging({".........", ".........", ".........", "....X....", "...XO....",
                         "....X....", ".........", ".........", "........."}));
    const uint8_t chain = eng.board[At(5, 5)];
    ASSERT_EQ(CallSlot(217, chain).value, kReadSuccess);
    const PositionBytes before = PositionBytes::Take();
    // 256 + chain and -256 + chain alias the real chain in a byte.
    for (const int number : {-1, int(kFirstVirtualChain), 127, 255, 256 + chain, chain - 256}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(CallSlot(203, number).refused);
        EXPECT_TRUE(CallSlot(204, number).refused);
        EXPECT_TRUE(CallSlot(206, number, 1).refused);
        EXPECT_TRUE(CallSlot(212, number).refused);
        EXPECT_TRUE(CallSlot(221, number).refused);
        EXPECT_EQ(CallSlot(217, number).value, kReadFailure);
    }
    // Points outside the board invalidate nothing and re-read nothing.
    for (const int point : {-500, 0, 400, 5000}) {
        CallSlot(222, point);
        CallSlot(225, point);
    }
    EXPECT_TRUE(PositionBytes::Take() == before);
    eng.reading.callerFlag = 0;
}

// Plays the first capture that takes a ko, for either side, if there is one.
void TakeAKoIfThereIsOne() {
    for (const uint8_t colour : {eng.sideToMove, OtherColour(eng.sideToMove)})
        for (int p = kLastPoint; p >= 1; --p) {
            const uint16_t koPoint = eng.header.koPoint;
            const uint8_t koColour = eng.header.koColour;
            const bool legal = !CallSlot(39, p, colour).refused;
            const bool takesKo = legal && eng.header.koPoint != 0 && eng.header.koPoint != koPoint;
            eng.header.koPoint = koPoint;
            eng.header.koColour = koColour;
            if (takesKo && !CallSlot(40, p, colour).refused) {
                eng.sideToMove = OtherColour(colour);
                return;
            }
        }
}

// The second chain of a double-threat record, whose status the merge may raise
// whatever its liberties.
bool IsRelatedChain(int chain) {
    for (int c = 1; c < kFirstVirtualChain; ++c) {
        const int record = eng.reading.attackRecord[c];
        if (record != 0 && ByteAt(eng.reading.records, record + 1) == chain)
            return true;
    }
    return false;
}

TEST(ChainLife, JudgementLeavesThePositionByteIdentical) {
    std::mt19937 random(20261217);
    constexpr int kSizes[] = {9, 13, 19};
    int withKo = 0;
    // Under the sanitizers every eighth position is judged, and every one with a ko.
    const int every = sweep::size(1, 8);
    for (int game = 0; game < 50; ++game) {
        PlayRandomPosition(random, kSizes[game % 3]);
        TakeAKoIfThereIsOne();
        if (eng.header.koPoint == 0 && game % every != 0)
            continue;
        withKo += eng.header.koPoint != 0;
        const PositionBytes before = PositionBytes::Take();
        CallSlot(202);
        EXPECT_TRUE(PositionBytes::Take() == before) << "position " << game;
        for (int c = 1; c <= eng.chains.stones[0] && c < kFirstVirtualChain; ++c) {
            if (eng.chains.liberties[c] >= 4 && !IsRelatedChain(c)) {
                EXPECT_EQ(eng.chains.status[c], kStatusOpen) << "position " << game;
            } else if (eng.chains.liberties[c] == 0) {
                EXPECT_EQ(eng.chains.status[c], kStatusFree) << "position " << game;
            }
        }
    }
    EXPECT_GE(withKo, 5) << "some positions are judged with a ko point set";
}

// Positions of a seeded stream of random games where the reading's plays ran
// out of chain numbers: the judgement still finishes and leaves the position as
// it was.
TEST(ChainLife, PositionsShortOfChainNumbersAreJudgedToTheEnd) {
    std::mt19937 random(777);
    constexpr int kShort[] = {260, 323, 380};
    for (int game = 0; game <= 380; ++game) {
        const int size = game % 3 == 0 ? 9 : game % 3 == 1 ? 13 : 19;
        PlayRandomPosition(random, size, 30 + game % 60);
        if (std::find(std::begin(kShort), std::end(kShort), game) == std::end(kShort))
            continue;
        const PositionBytes before = PositionBytes::Take();
        EXPECT_NO_THROW(CallSlot(202)) << "position " << game;
        EXPECT_TRUE(PositionBytes::Take() == before) << "position " << game;
    }
}

} // namespace
