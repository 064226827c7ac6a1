// Chain status recomputation: which chains are invalidated, how re-read results
// compose into status bytes, and what each search ply records. The searches are
// replaced by scripted ones so that every composition case can be set up.
#include "reading/EngineChainSearch.h"
#include "tests/engine/core/EnginePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace engine;
using engine_test::At;

// Byte offsets of the two roots: the attack root lies in the saved copy of the tree, the defence
// root in the live tree. WriteRoot appends at the current tree size, so these hold only while the
// tree has these sizes when each search starts.
constexpr int kAttackRoot = 8, kDefenceRoot = 6;

// Scripted results per chain; every search leaves a root with one explored move
// at the chain's first liberty whose child carries the root's result.
struct Script {
    // The defaults matter: looking up an unscripted chain through operator[] inserts this entry,
    // so its attack fails, its defence succeeds and its re-read status comes out as 0xF1.
    uint8_t attack = kReadFailure;
    uint8_t defence = kReadSuccess;
};
std::map<int, Script> scripts;
std::vector<int> searched;  // chains, in the order their attack search ran

// Appends two nodes at the end of the live tree: a root with one move entry, then a child with
// none. The entry holds the move's point in its first word and the child's offset in the second,
// and the child's first word points back to the root.
void WriteRoot(uint8_t result) {
    auto& tree = eng.reading.tree;
    const int root = TreeSize();
    const int child = root + kNodeHeaderBytes + kChildBytes;
    SetWordAt(tree, root, 0);
    SetByteAt(tree, root + 2, result);
    SetByteAt(tree, root + 3, 1);
    SetByteAt(tree, root + 4, 1);
    // The outer loop ends as soon as a liberty is stored, so the move is the chain's lowest
    // liberty in board order. For a stone at (5,5) with (4,5) and (5,6) taken, that is (5,4). A
    // chain without liberties would leave the point at 0.
    uint16_t libs[4] = {};
    for (int p = 1; p <= kLastPoint && libs[0] == 0; ++p)
        for (int offset : {-1, -20, 1, 20})
            if (eng.board[p] == 0 && eng.board[p + offset] == eng.reading.chain)
                libs[0] = static_cast<uint16_t>(p);
    SetWordAt(tree, root + kNodeHeaderBytes, libs[0]);
    SetWordAt(tree, root + kNodeHeaderBytes + 2, static_cast<uint16_t>(child));
    SetWordAt(tree, child, static_cast<uint16_t>(root));
    // The child's result goes through ConvertResult instead of being copied, while the zeros after
    // it mark a node without moves.
    SetByteAt(tree, child + 2, ConvertResult(result));
    SetByteAt(tree, child + 3, 0);
    SetByteAt(tree, child + 4, 0);
    // The size ends right after the child's header, since the child has no move entries. Another
    // root written without a reset would start here.
    SetTreeSize(child + kNodeHeaderBytes);
}

EngineResult ScriptedAttack(EngineArgs) {
    // Only the attack search logs the chain, so one re-read counts once even when a defence search
    // follows it.
    searched.push_back(eng.reading.chain);
    const uint8_t result = scripts[eng.reading.chain].attack;
    WriteRoot(result);
    return Accepted(result);
}

EngineResult ScriptedDefence(EngineArgs) {
    const uint8_t result = scripts[eng.reading.chain].defence;
    WriteRoot(result);
    return Accepted(result);
}

// The defence search writes its root into the same live tree, so the attack tree has to be kept
// separately for the code that later takes moves from both.
EngineResult CopyAttackTree(EngineArgs) {
    eng.reading.savedAttackTree = eng.reading.tree;
    return Accepted();
}

// Fixture that puts the scripted searches into the engine's global dispatch table. TearDown runs
// EngineInitialize because the table outlives the test, and the last test of the file needs the
// real searches.
class ChainStatus : public ::testing::Test {
protected:
    // Call this before looking up chain numbers or filling scripts: it sets up a new board and
    // clears both the scripts and the search log. It also reinstalls the scripted slots, so an
    // override a test made in the table is lost here.
    void SetPosition(const std::vector<std::string>& rows) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        scripts.clear();
        searched.clear();
        // Both attack slots and both defence slots are replaced, so a re-read meets the script
        // whichever pair it goes through.
        for (int slot : {207, 210})
            engineDispatchTable[slot] = ScriptedAttack;
        for (int slot : {208, 211})
            engineDispatchTable[slot] = ScriptedDefence;
        engineDispatchTable[218] = CopyAttackTree;
        // Without a double threat reader a failed attack stands as read. The double threat test
        // installs its own after this call.
        readingGenerators.readDoubleThreat = nullptr;
    }
    void TearDown() override {
        readingGenerators.readDoubleThreat = nullptr;
        EngineInitialize();
    }
    static uint8_t ChainAt(int x, int y) { return eng.board[At(x, y)]; }
    static uint8_t StatusAt(int x, int y) { return eng.chains.status[ChainAt(x, y)]; }
};

// A lone X stone in the middle of a 9x9 board with a given number of liberties.
std::vector<std::string> LoneStone(int liberties) {
    // Works for 1 to 4 liberties. With 2, fill is 2, so O stands at (4,5) and (5,6), and (5,4) and
    // (6,5) stay open. (5,4) is not filled for any count, so 0 would still leave one liberty.
    std::vector<std::string> rows(9, ".........");
    rows[4] = "....X....";
    // O stones take the liberties at (4, 5), (5, 6) and (6, 5) in turn.
    const int fill = 4 - liberties;
    if (fill >= 1)
        rows[4][3] = 'O';
    if (fill >= 2)
        rows[3][4] = 'O';
    if (fill >= 3)
        rows[4][5] = 'O';
    return rows;
}

// The attack result forms the high nibble and the defence result the low one: a ko retake (3) with
// a ko first (2) gives 0x32. An undecided or exhausted search falls back on the old nibble: with
// bit 8 set there it gives D, otherwise 3. So 0x08 with a successful attack and an undecided
// defence gives 0x1D, and 0x88 with both undecided gives 0xDD.
TEST_F(ChainStatus, RereadResultsComposeIntoStatusBytes) {
    struct Case {
        const char* name;
        int liberties;
        uint8_t before;  // the invalidated status the chain starts from
        Script script;
        uint8_t expected;
    };
    const std::vector<Case> cases = {
        {"attack fails at once", 1, 0x00, {kReadFailure, kReadSuccess}, 0xF1},
        {"three liberties, attack fails", 3, 0x00, {kReadFailure, kReadSuccess}, 0xF1},
        {"unsettled", 2, 0x00, {kReadSuccess, kReadSuccess}, 0x11},
        {"ko results keep their nibbles", 1, 0x00, {kReadKoRetake, kReadKoFirst}, 0x32},
        {"cannot be saved", 1, 0x00, {kReadSuccess, kReadFailure}, 0x1F},
        {"undecided defence, old defence failed", 3, 0x08, {kReadSuccess, kReadUndecided}, 0x1D},
        {"undecided defence, nothing failed", 3, 0x00, {kReadKoFirst, kReadExhausted}, 0x23},
        {"both undecided, once safe", 1, 0x88, {kReadExhausted, kReadUndecided}, 0xDD},
        {"both undecided", 1, 0x00, {kReadUndecided, kReadExhausted}, 0x33},
        {"undecided attack, old attack failed", 3, 0x80, {kReadExhausted, kReadSuccess}, 0xD1},
        {"undecided attack", 2, 0x00, {kReadUndecided, kReadKoFirst}, 0x32},
    };
    for (const Case& c : cases) {
        // The position comes first in each round, because it clears the scripts and the chain's
        // number is read from the new board.
        SetPosition(LoneStone(c.liberties));
        const uint8_t chain = ChainAt(5, 5);
        ASSERT_EQ(eng.chains.liberties[chain], c.liberties) << c.name;
        eng.chains.status[chain] = c.before;
        scripts[chain] = c.script;
        EXPECT_FALSE(CallSlot(221, chain).refused);
        EXPECT_EQ(eng.chains.status[chain], c.expected) << c.name;
        // Slot 221 writes its result to the snapshot as well as to the live table. The race rule
        // test below tells the two apart.
        EXPECT_EQ(eng.reading.snapshot.chains.status[chain], c.expected) << c.name;
    }
}

TEST_F(ChainStatus, ChainsWithFourLibertiesAreNeverSearched) {
    SetPosition(LoneStone(4));
    const uint8_t chain = ChainAt(5, 5);
    // Status 0 looks like an invalidated chain, yet slot 221 settles it as open from the liberty
    // count alone, without a search.
    eng.chains.status[chain] = 0;
    CallSlot(221, chain);
    EXPECT_EQ(eng.chains.status[chain], kStatusOpen);
    // Neither invalidation at the chain's own point nor the sweep after it may lower the status of
    // a chain with four liberties.
    CallSlot(222, At(5, 5));
    CallSlot(220);
    EXPECT_EQ(eng.chains.status[chain], kStatusOpen);
    EXPECT_TRUE(searched.empty());
    // Zero is the empty point's value, and numbers from kFirstVirtualChain up lie past the range
    // the tests treat as real chains.
    EXPECT_TRUE(CallSlot(221, 0).refused);
    EXPECT_TRUE(CallSlot(221, kFirstVirtualChain).refused);
}

TEST_F(ChainStatus, InvalidationReachesNearbyShortChainsOnly) {
    SetPosition({
        ".........", ".XO......", "..X......", ".........", ".........",
        ".........", ".........", "......XO.", "......OX."});
    // 0xF1 makes the mask visible: clearing bits 0x33 turns it into 0xC0, keeping a trace of the
    // failed attack, while 0x11 becomes 0x00. The pair of chains at the bottom right is short of
    // liberties too, so it is distance that spares it.
    for (int c = 1; c < kChainCount; ++c)
        eng.chains.status[c] = 0xF1;
    eng.chains.status[ChainAt(2, 8)] = 0x11;
    CallSlot(222, At(3, 9));
    EXPECT_EQ(StatusAt(2, 8), 0x00) << "the chain in reach loses bits 0x33";
    EXPECT_EQ(StatusAt(3, 8), 0xC0) << "its short neighbour too";
    EXPECT_EQ(StatusAt(3, 7), 0xC0);
    EXPECT_EQ(StatusAt(7, 2), 0xF1) << "out of reach";
    // The invalidated table is also stored as preRefresh, including the chains that were not
    // reached.
    EXPECT_EQ(eng.statusRefresh.preRefresh[ChainAt(3, 8)], 0xC0);
    EXPECT_EQ(eng.statusRefresh.preRefresh[ChainAt(7, 2)], 0xF1);
}

TEST_F(ChainStatus, AnInvalidatedChainIsReadOnceAndTheKoComesBack) {
    SetPosition(LoneStone(2));
    const uint8_t chain = ChainAt(5, 5);
    scripts[chain] = {kReadSuccess, kReadSuccess};
    eng.chains.status[chain] = 0x11;
    // 0x11 loses both its bits on the first call, and the second call finds 0x00 and leaves it so.
    CallSlot(222, At(5, 5));
    CallSlot(222, At(5, 5));  // twice without a re-read: still one read
    // These values are set after the invalidation and just before the sweep, which has to put back
    // the ko point, its colour, the capture count and the side to read for.
    eng.header.koPoint = At(9, 9);
    eng.header.koColour = 2;
    eng.header.captureCount = 1;
    eng.reading.side = 1;
    // Replaces the slot after SetPosition has filled it, then passes on to the scripted attack so
    // the search is still logged and the tree still written.
    engineDispatchTable[210] = [](EngineArgs in) {
        EXPECT_EQ(eng.header.koPoint, 0) << "the ko point is cleared while re-reading";
        return ScriptedAttack(in);
    };
    CallSlot(220);
    EXPECT_EQ(std::count(searched.begin(), searched.end(), chain), 1);
    EXPECT_EQ(eng.chains.status[chain], 0x11);
    EXPECT_EQ(eng.header.koPoint, At(9, 9));
    EXPECT_EQ(eng.header.koColour, 2);
    EXPECT_EQ(eng.header.captureCount, 1);
    EXPECT_EQ(eng.reading.side, 1);
}

TEST_F(ChainStatus, RaceRuleTakesASmallChainAsSafe) {
    // The lone X stone at (2, 9) touches only the larger O chain, itself marked
    // indefensible; X is attackable, so the race rule settles it.
    SetPosition({
        "OX.......", "OO.......", ".........", ".........", ".........",
        ".........", ".........", ".........", "........."});
    const uint8_t x = ChainAt(2, 9), o = ChainAt(1, 9);
    scripts[x] = {kReadSuccess, kReadSuccess};
    scripts[o] = {kReadSuccess, kReadFailure};
    for (uint8_t c : {x, o})
        eng.chains.status[c] = 0;
    // Statuses written by hand bypass slot 222, so preRefresh is brought into line here. The sweep
    // then starts from the same state an invalidation leaves.
    std::copy(eng.chains.status, eng.chains.status + kChainCount, eng.statusRefresh.preRefresh);
    CallSlot(220);
    EXPECT_EQ(eng.chains.status[o], 0x1F);
    // Reading alone gives X 0x11. Since the O chain around it came out as 0x1F, attackable and
    // beyond saving, the high nibble changes from 1 to 8.
    EXPECT_EQ(eng.chains.status[x], 0x81);
    EXPECT_EQ(eng.reading.snapshot.chains.status[x], 0x11) << "the race rule writes the table only";
}

TEST_F(ChainStatus, AChainThatBecomesSafeSendsItsNeighboursBackToReading) {
    // X at (5, 4) has two liberties; beside its liberty (5, 5) the X stone at (6, 5)
    // closes the shape, so once (5, 4) is safe the reading of (6, 5) is stale.
    SetPosition({
        ".........", ".........", ".........", ".........", ".....XO..",
        "...OX....", "....O....", ".........", "........."});
    const uint8_t safe = ChainAt(5, 4), beside = ChainAt(6, 5);
    ASSERT_EQ(eng.chains.liberties[safe], 2);
    // With all other chains open, only the invalidated chain starts out due for reading. A search
    // of its neighbour, whose 0x11 is a finished reading, can then come only from the change of
    // the first chain.
    for (int c = 1; c < kChainCount; ++c)
        eng.chains.status[c] = kStatusOpen;
    eng.chains.status[safe] = 0x00;
    eng.chains.status[beside] = 0x11;
    std::copy(eng.chains.status, eng.chains.status + kChainCount, eng.statusRefresh.preRefresh);
    CallSlot(220);
    EXPECT_EQ(eng.chains.status[safe], kStatusOpen);
    EXPECT_EQ(std::count(searched.begin(), searched.end(), beside), 1);
    EXPECT_EQ(eng.chains.status[beside], kStatusOpen);

    // A neighbour that was already safe from capture keeps its reading.
    SetPosition({
        ".........", ".........", ".........", ".........", ".....XO..",
        "...OX....", "....O....", ".........", "........."});
    for (int c = 1; c < kChainCount; ++c)
        eng.chains.status[c] = kStatusOpen;
    // The numbers looked up before the second SetPosition are used again, which relies on the same
    // rows giving the same chain numbers.
    eng.chains.status[safe] = 0x00;
    // The 9 in the high nibble has bit 8 set, the mark of a failed attack, unlike the 1 used
    // above. This difference keeps the chain out of the reading.
    eng.chains.status[beside] = 0x91;
    std::copy(eng.chains.status, eng.chains.status + kChainCount, eng.statusRefresh.preRefresh);
    CallSlot(220);
    EXPECT_EQ(std::count(searched.begin(), searched.end(), beside), 0);
    EXPECT_EQ(eng.chains.status[beside], 0x91);
}

// The shapes around a liberty of a chain that has just become safe, each with the
// chain C and the own chain Y beside it that the shape sends back to reading.
// Cells are offsets from the liberty (5, 5) in the text: +1 column is east, +1
// row is the row below, which is north on the engine board.
TEST_F(ChainStatus, ShapesAtALibertySendTheirChainsBackToReading) {
    // The offset (0, 1) lands in text row 5, column 4, and is looked up as ChainAt(5, 4): the row
    // offset is added in the text but subtracted from y.
    struct Offset {
        int dx, dr;
    };
    // The O stones in other cut the safe chain down to two liberties, so that it is read at all
    // and has the liberty (5, 5) under test.
    struct Case {
        const char* name;
        std::vector<Offset> own, other;
        Offset safe, beside;
    };
    const Case cases[] = {
        {"N, S, NE and SE own, E empty",
         {{0, 1}, {1, 1}, {0, -1}, {1, -1}},
         {{-1, 1}, {0, 2}, {1, 2}, {2, 1}, {0, -2}, {1, -2}, {2, -1}},
         {0, 1},
         {0, -1}},
        {"W, E and SW own, N and S empty, SE open",
         {{-1, 0}, {-1, -1}, {1, 0}},
         {{-2, 0}, {-2, -1}, {-1, 1}, {-1, -2}, {2, 0}},
         {-1, 0},
         {1, 0}},
        {"W and N own, NW empty", {{0, 1}, {-1, 0}}, {{1, 1}, {0, 2}, {-2, 0}}, {0, 1}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(9, ".........");
        const auto place = [&rows](Offset o, char colour) {
            rows[static_cast<std::size_t>(4 + o.dr)][static_cast<std::size_t>(4 + o.dx)] = colour;
        };
        for (Offset o : c.own)
            place(o, 'X');
        for (Offset o : c.other)
            place(o, 'O');
        SetPosition(rows);
        const uint8_t safe = ChainAt(5 + c.safe.dx, 5 - c.safe.dr);
        const uint8_t beside = ChainAt(5 + c.beside.dx, 5 - c.beside.dr);
        // Preconditions of the shapes: a chain with four liberties is not searched, so a case
        // breaking these limits would fail for the wrong reason.
        ASSERT_EQ(eng.chains.liberties[safe], 2);
        ASSERT_LE(eng.chains.liberties[beside], 3);
        for (int chain = 1; chain < kChainCount; ++chain)
            eng.chains.status[chain] = kStatusOpen;
        eng.chains.status[safe] = 0x00;
        eng.chains.status[beside] = 0x11;
        std::copy(eng.chains.status, eng.chains.status + kChainCount, eng.statusRefresh.preRefresh);
        CallSlot(220);
        EXPECT_EQ(eng.chains.status[safe], kStatusOpen);
        EXPECT_EQ(std::count(searched.begin(), searched.end(), beside), 1);
    }
}

TEST_F(ChainStatus, DoubleThreatMarksBothChains) {
    SetPosition({
        ".........", ".........", "..X.X....", ".........", ".........",
        ".........", ".........", ".........", "........."});
    // The X stones at (3, 7) and (5, 7) get two liberties each.
    ASSERT_FALSE(CallSlot(40, At(3, 8), 2).refused);
    ASSERT_FALSE(CallSlot(40, At(2, 7), 2).refused);
    ASSERT_FALSE(CallSlot(40, At(5, 8), 2).refused);
    ASSERT_FALSE(CallSlot(40, At(6, 7), 2).refused);
    const uint8_t chain = ChainAt(3, 7), related = ChainAt(5, 7);
    ASSERT_EQ(eng.chains.liberties[chain], 2);
    // Read alone, this chain would get 0xF1. A high nibble of 5 can therefore only come from the
    // double threat.
    scripts[chain] = {kReadFailure, kReadSuccess};
    // The reader below captures nothing, so it gets the chain numbers through statics.
    static uint8_t threatChain, threatRelated;
    threatChain = chain;
    threatRelated = related;
    // Acts as a reader that found the shared liberty (4, 7): it names the related chain, appends a
    // record with bit 0x80 on the first chain's number and returns the point.
    readingGenerators.readDoubleThreat = [] {
        eng.readingMoves.relatedChain = threatRelated;
        eng.readingRecords[eng.readingRecordEnd++] =
            ReadingRecord{static_cast<uint16_t>(At(4, 7)), static_cast<uint8_t>(threatChain | 0x80),
                          threatRelated};
        return static_cast<uint16_t>(At(4, 7));
    };
    eng.chains.status[related] = 0xF1;
    CallSlot(221, chain);
    EXPECT_EQ(eng.chains.status[chain], 0x51);
    EXPECT_EQ(eng.chains.status[related], 0x51);

    // In a sweep a related chain below 0x30 keeps its status; a ko capture gives 0x61.
    readingGenerators.readDoubleThreat = [] {
        eng.readingMoves.relatedChain = threatRelated;
        eng.readingRecords[eng.readingRecordEnd++] =
            ReadingRecord{static_cast<uint16_t>(At(4, 7)), static_cast<uint8_t>(threatChain | 0x80),
                          static_cast<uint8_t>(threatRelated | 0x80)};
        return static_cast<uint16_t>(At(4, 7));
    };
    eng.chains.status[chain] = 0;
    eng.chains.status[related] = 0x21;
    std::copy(eng.chains.status, eng.chains.status + kChainCount, eng.statusRefresh.preRefresh);
    scripts[related] = {kReadKoFirst, kReadSuccess};
    CallSlot(220);
    EXPECT_EQ(eng.chains.status[chain], 0x61);
}

// Both scripted trees hold the same move, so the records differ only in their result byte. The
// defence result 2 stays in the low nibble, and the attack result 1 moves to the high nibble as
// 0x10.
TEST_F(ChainStatus, TacticalPointsFromBothTrees) {
    SetPosition(LoneStone(2));
    const uint8_t chain = ChainAt(5, 5);
    scripts[chain] = {kReadSuccess, kReadKoFirst};
    eng.chains.status[chain] = 0;
    CallSlot(221, chain);
    ASSERT_EQ(eng.readingRecordEnd, 2);
    const uint16_t liberty = static_cast<uint16_t>(At(5, 4));  // the first in point order
    EXPECT_EQ(eng.readingRecords[0].point, liberty);
    EXPECT_EQ(eng.readingRecords[0].chain, chain);
    EXPECT_EQ(eng.readingRecords[0].second, kReadKoFirst) << "owner's saving move";
    EXPECT_EQ(eng.readingRecords[1].second, 0x10) << "attacker's move, result in the high nibble";

    // A root whose first move was never expanded records that move with the flag given.
    SetWordAt(eng.reading.savedAttackTree, kAttackRoot + kNodeHeaderBytes + 2, 0);
    eng.readingRecordEnd = 0;
    SetByteAt(eng.reading.tree, kDefenceRoot + kNodeExplored, 0);
    CallSlot(226, chain, 3);
    ASSERT_EQ(eng.readingRecordEnd, 1);
    EXPECT_EQ(eng.readingRecords[0].second, 0x30);

    eng.readingRecordEnd = kReadingRecordCapacity;
    CallSlot(226, chain, 3);
    EXPECT_EQ(eng.readingRecordEnd, kReadingRecordCapacity) << "a full list takes nothing";
}

// The changes of ply n occupy the entries from plyChangeStart[n] up to, but not including,
// plyChangeStart[n + 1]. Each call of slot 223 writes the end of its range as the start of the
// next ply's.
TEST_F(ChainStatus, PlyRecordsKeepTheChangesOfEachPly) {
    SetPosition(LoneStone(2));
    const uint8_t chain = ChainAt(5, 5);
    scripts[chain] = {kReadSuccess, kReadSuccess};
    eng.chains.status[chain] = kStatusOpen;
    StatusRefresh& s = eng.statusRefresh;

    eng.searchPly = 0;
    s.plyChangeStart[0] = 0;
    eng.header.koPoint = 0;
    CallSlot(223, 0);
    EXPECT_EQ(s.plyMove[0], 0);
    EXPECT_EQ(s.plyChangeStart[1], 0) << "a pass without a ko changes nothing";

    // O plays beside the stone: it is left with one liberty and read again.
    eng.reading.side = 2;
    // Dropping the script brings back the defaults, so the attack now fails and the status must
    // move from 0x11 to 0xF1.
    scripts.clear();
    eng.chains.status[chain] = 0x11;
    const int played = At(6, 5);
    // searchPly is still 0, so this move replaces the pass recorded for that ply.
    CallSlot(223, played);
    const uint8_t stone = eng.board[played];
    EXPECT_EQ(ChainColour(stone), 2) << "the reading side played";
    EXPECT_EQ(s.plyMove[0], played);
    // The list holds the statuses from before the re-read: the chain's entry says 0x11 although
    // the table already says 0xF1. The new stone comes first.
    std::vector<std::pair<int, int>> changes;
    for (int i = s.plyChangeStart[0]; i < s.plyChangeStart[1]; ++i)
        changes.emplace_back(s.changeChain[i], s.changeStatus[i]);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{stone, s.plyStatusCopy[stone]}, {chain, 0x11}}));
    EXPECT_EQ(eng.chains.status[chain], 0xF1) << "the scripted attack fails";

    // The next ply invalidates what the earlier plies changed before it plays.
    eng.searchPly = 1;
    eng.chains.status[chain] = 0x1F;
    // Static because the replacement search below captures nothing. 0xFF cannot result from
    // clearing bits 0x33, so it shows when the search did not run for the watched chain.
    static uint8_t seenStatus, watched;
    watched = chain;
    seenStatus = 0xFF;
    engineDispatchTable[207] = [](EngineArgs in) {
        if (eng.reading.chain == watched)
            seenStatus = eng.chains.status[watched];
        return ScriptedAttack(in);
    };
    // The corner is far from the chain, so only the record of the earlier ply can invalidate it.
    // 0x1F without bits 0x33 is 0x0C, seen by the search before the new result replaces it.
    CallSlot(223, At(1, 1));
    EXPECT_EQ(seenStatus, 0x0C);
    EXPECT_TRUE(CallSlot(223, At(1, 1)).refused) << "an occupied point is refused";
}

TEST_F(ChainStatus, PlayAndRefreshReadsTheChainAtThePoint) {
    SetPosition(LoneStone(2));
    const uint8_t chain = ChainAt(5, 5);
    eng.chains.status[chain] = 0x11;
    // A refused play must leave the chain tables unchanged byte for byte, so the whole struct is
    // compared.
    const ChainTables before = eng.chains;
    EXPECT_TRUE(CallSlot(224, At(5, 5), 2).refused);
    EXPECT_EQ(0, std::memcmp(&before, &eng.chains, sizeof before));
    // The level decides how much is read after the play. At 5 the X stone keeps 0x11 although the
    // play has just taken one of its liberties.
    eng.header.level = 5;
    EXPECT_FALSE(CallSlot(224, At(6, 5), 2).refused);
    EXPECT_EQ(eng.chains.status[ChainAt(6, 5)], kStatusOpen) << "read: the scripted attack fails";
    EXPECT_EQ(eng.chains.status[chain], 0x11) << "below level 6 only that chain is read";
    EXPECT_EQ(eng.reading.lastMover, 2);
}

} // namespace

namespace {

// With the real searches, a re-read of a clear-cut chain gives what the judging
// pass gave it.
TEST(ChainStatusReading, RereadAgreesWithTheJudgingPassOnClearCases) {
    using namespace engine;
    // In the first position a lone X stone is in atari with (4,5) as its liberty. In the second,
    // two X stones have (4,6) and (5,6) left.
    const std::vector<std::vector<std::string>> positions = {
        {".........", ".........", "...O.....", "..OXO....", ".........",
         ".........", ".........", ".........", "........."},
        {".........", "...OO....", "..OXXO...", "..O......", ".........",
         ".........", ".........", ".........", "........."},
    };
    for (const auto& rows : positions) {
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        CallSlot(202);
        // A copy is needed because each re-read below overwrites the live status it is compared
        // with.
        uint8_t judged[kChainCount];
        std::copy(eng.chains.status, eng.chains.status + kChainCount, judged);
        const ByteMap board = eng.board;
        // Entry 0 of the stone table is no chain's count: it bounds the chain numbers to visit.
        // Numbers without liberties are skipped.
        for (int c = 1; c <= eng.chains.stones[0] && c < kFirstVirtualChain; ++c) {
            if (eng.chains.liberties[c] == 0)
                continue;
            // Clears the same bits 0x33 as an invalidation, for this one chain. The others keep
            // their judged status while it is read again.
            eng.chains.status[c] &= 0xCC;
            CallSlot(221, c);
            EXPECT_EQ(eng.chains.status[c], judged[c]) << "chain " << c;
        }
        // The real searches try moves on the live board, so this checks that all of them were
        // taken back.
        EXPECT_EQ(board.cells, eng.board.cells);
    }
}

} // namespace
