// The move trial, the tactical pattern frame, the group balance helpers, the move
// pair list and the answer check.
#include "movegen/EngineMoveValue.h"
#include "reading/EngineChainSearch.h"
#include "tactics/EngineTactics.h"
#include "tests/engine/core/EnginePosition.h"
#include "tests/engine/core/EngineSavedPosition.h"
#include "tests/support/Sweep.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace engine;

using engine_test::PositionIsTheSaved;

void Evaluate() { engine_test::EvaluateAndSave(); }

// ---- The two-way capture ---------------------------------------------------

// Around p = (10,10), in frame coordinates (y grows southward): opposing stones
// west (9,10) and south (10,11), own stones at (9,11) and (9,12), (9,9) and (8,10)
// empty, an opposing stone at (8,11).
void SetUpTwoWayCapture(uint8_t own) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    const char mine = own == 1 ? 'X' : 'O', theirs = own == 1 ? 'O' : 'X';
    auto put = [&rows](int x, int y, char c) { rows[static_cast<std::size_t>(19 - y)][x - 1] = c; };
    put(9, 10, theirs);
    put(10, 11, theirs);
    put(8, 11, theirs);
    put(9, 11, mine);
    put(9, 12, mine);
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    eng.sideToMove = own;
    Evaluate();
    eng.pointFlags[PointIndex(10, 10)] |= 0x10;
}

TEST(TacticalFrame, TwoWayCaptureSettlesTheTrialForEitherColour) {
    const int p = PointIndex(10, 10), twoWest = PointIndex(8, 10);
    uint8_t moveMaps[3][3] = {};
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(own);
        SetUpTwoWayCapture(own);
        const uint8_t chains[2] = {static_cast<uint8_t>(eng.board[PointIndex(9, 11)]),
                                   static_cast<uint8_t>(eng.board[PointIndex(8, 11)])};
        ASSERT_TRUE(eng.chains.status[chains[0]] & 0x80) << "the own chain is settled";
        ASSERT_TRUE(eng.chains.status[chains[1]] & 0x80) << "the opposing chain is settled";

        const EngineResult tried = CallSlot(93, p, own, 0);
        ASSERT_FALSE(tried.refused);
        EXPECT_EQ(eng.trial.resolved, 1);
        EXPECT_TRUE(PositionIsTheSaved());

        SetUpTwoWayCapture(own);
        CallSlot(92, p);
        EXPECT_EQ(static_cast<int8_t>(eng.tacticalValueMap1[p]), 10);
        EXPECT_EQ(static_cast<int8_t>(eng.tacticalValueMap2[p]), 10);
        ASSERT_GE(eng.movePairBytes, 4);
        EXPECT_EQ(eng.movePairs[0].point, p);
        EXPECT_EQ(eng.movePairs[0].answer, 0xFE00 | twoWest);
        EXPECT_TRUE(PositionIsTheSaved());
        moveMaps[own][1] = eng.moveMap1[p];
        moveMaps[own][2] = eng.moveMap2[p];
    }
    // The colour-exchanged twin values each side as the original valued the other.
    EXPECT_EQ(moveMaps[1][1], moveMaps[2][2]);
    EXPECT_EQ(moveMaps[1][2], moveMaps[2][1]);
}

// ---- Ko --------------------------------------------------------------------

uint8_t statusSeenBySelfAtari = 0;
EngineResult SpySelfAtari(EngineArgs) {
    statusSeenBySelfAtari = eng.chains.status[eng.trial.chain];
    return Accepted();
}

TEST(MoveTrial, KoRetakeLiftsTheKoAndMarksTheChainInAtari) {
    // O at (5,5) in atari; X takes it at (6,5), leaving the ko at (5,5) for O.
    engine_test::SetUpEmptyBoard(9);
    for (const auto& [x, y, colour] : {std::tuple{4, 5, 1}, {5, 4, 1}, {5, 6, 1}, {6, 4, 2},
                                       {6, 6, 2}, {7, 5, 2}, {5, 5, 2}})
        ASSERT_FALSE(CallSlot(40, PointIndex(x, y), colour).refused);
    ASSERT_FALSE(CallSlot(40, PointIndex(6, 5), 1).refused);
    const int ko = PointIndex(5, 5);
    ASSERT_EQ(eng.header.koPoint, ko);
    ASSERT_EQ(eng.header.koColour, 2);
    eng.sideToMove = 2;
    Evaluate();
    eng.pointFlags[ko] |= 0x10;
    engineDispatchTable[113] = SpySelfAtari;
    const EngineResult tried = CallSlot(93, ko, 2, 0);
    EngineInitialize();
    EXPECT_FALSE(tried.refused) << "the ko is lifted for the trial";
    EXPECT_EQ(eng.trial.mode, 2);
    EXPECT_EQ(statusSeenBySelfAtari, 0x81);
    EXPECT_EQ(eng.header.koPoint, ko);
    EXPECT_EQ(eng.header.koColour, 2);
    EXPECT_TRUE(PositionIsTheSaved());
}

// p = (10,10) with opposing stones on three sides, flagged for a trial: a stone
// played there is in atari. Its self-atari patterns are left out.
void SetUpSelfAtariPoint(uint8_t own) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    const char theirs = own == 1 ? 'O' : 'X';
    for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}})
        rows[static_cast<std::size_t>(19 - y)][x - 1] = theirs;
    ASSERT_TRUE(engine_test::SetUpPosition(rows));
    eng.sideToMove = own;
    Evaluate();
    eng.pointFlags[PointIndex(10, 10)] |= 0x10;
    engineDispatchTable[113] = [](EngineArgs) { return Accepted(); };
}

// A stone played into atari that the status reader leaves with bit 0x40 is a
// sacrifice valued as it stands: no reply is played, and a value of 0x30 from the
// valuation stays.
TEST(MoveTrial, ASelfAtariTheReaderLeavesOpenIsValuedWithoutAReply) {
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        ASSERT_NO_FATAL_FAILURE(SetUpSelfAtariPoint(own));
        const int p = PointIndex(10, 10);
        engineDispatchTable[221] = [](EngineArgs in) {
            eng.chains.status[in.a] = 0x41;
            return Accepted(0x41);
        };
        engineDispatchTable[101] = [](EngineArgs) { return Accepted(0x30); };
        const EngineResult tried = CallSlot(93, p, own, 0);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_EQ(tried.value, 0x30);
        EXPECT_EQ(eng.trial.firstReply, 0) << "no capture answered the stone";
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

// The capture that answers a sacrifice leaves part of the trial's gain: the
// group balance is asked with the value of the balance that part leaves over.
TEST(MoveTrial, TheAnswerToASacrificeIsValuedByTheBalanceItLeaves) {
    static int areaUpdates = 0;
    static uint8_t side = 0;
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        side = own;
        ASSERT_NO_FATAL_FAILURE(SetUpSelfAtariPoint(own));
        const int p = PointIndex(10, 10);
        engineDispatchTable[221] = [](EngineArgs in) {
            eng.chains.status[in.a] = 0x15;
            return Accepted(0x15);
        };
        // The trial gains 600; the capture that answers it leaves 300. The area
        // update's gain word is the group value of its gain.
        areaUpdates = 0;
        engineDispatchTable[228] = [](EngineArgs) {
            const int gain = ++areaUpdates == 1 ? 600 : 300;
            eng.header.groupTotalWords[0] =
                static_cast<uint16_t>(eng.savedGroups.groupTotalWords[0] + (side == 1 ? gain : -gain));
            return Accepted(CallSlot(258, gain).value);
        };
        engineDispatchTable[101] = [](EngineArgs in) { return Accepted(in.a); };
        const EngineResult tried = CallSlot(93, p, own, 0);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_EQ(areaUpdates, 2);
        EXPECT_EQ(eng.trial.firstReply, PointIndex(10, 11));
        EXPECT_EQ(tried.value, CallSlot(258, 600 - 300).value);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

// A reading that finds the trial point against an opposing chain holds that
// chain as the pending pair; when playing it out raises the balance no further,
// the pair is dropped and the last valuation runs without it.
TEST(MoveTrial, ADroppedPendingPairStaysOut) {
    static int opposing = 0;
    static int point = 0;
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        std::vector<std::string> rows(19, std::string(19, '.'));
        rows[static_cast<std::size_t>(19 - 4)][4 - 1] = own == 1 ? 'O' : 'X';
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.sideToMove = own;
        Evaluate();
        point = PointIndex(10, 10);
        opposing = eng.board[PointIndex(4, 4)];
        eng.pointFlags[point] |= 0x10;
        // Module 7 leaves one attack record on the opposing stone: the trial point
        // with a reply count of 2.
        engineDispatchTable[112] = [](EngineArgs) {
            auto& area = eng.reading.records;
            area[16] = 1;
            area[17] = 0;
            SetWordAt(area, 18, static_cast<uint16_t>(point));
            area[20] = 2;
            eng.reading.attackRecord[opposing] = 16;
            return Accepted();
        };
        const EngineResult tried = CallSlot(93, point, own, 0);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_EQ(eng.trial.pendingPair[0], 0);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

// A trial that ends with the value 1 leaves its point unmarked for a second look,
// even when the shaping step raised the trial value on the way.
TEST(MoveTrial, AValueOfOneMarksNothingWhateverTheShapingAdded) {
    static int areaUpdates = 0;
    static uint8_t side = 0;
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        side = own;
        engine_test::SetUpEmptyBoard(9);
        eng.sideToMove = own;
        Evaluate();
        eng.header.level = 7;
        const int p = PointIndex(10, 10);
        eng.pointFlags[p] = 0x10;
        // The quadrant points lean towards the other side in the judged position.
        for (int q = 1; q <= kLastPoint; ++q)
            eng.influenceSnapshot[q] = static_cast<int8_t>(q == p ? 0 : own == 1 ? -1 : 1);
        engineDispatchTable[112] = [](EngineArgs) { return Accepted(); };
        engineDispatchTable[119] = [](EngineArgs) { return Accepted(); };
        engineDispatchTable[120] = [](EngineArgs) { return Refused(); };
        engineDispatchTable[101] = [](EngineArgs) { return Accepted(1); };
        // The trial gains 60, each quadrant point 600.
        areaUpdates = 0;
        engineDispatchTable[228] = [](EngineArgs) {
            const int gain = ++areaUpdates == 1 ? 60 : 600;
            eng.header.groupTotalWords[0] =
                static_cast<uint16_t>(eng.savedGroups.groupTotalWords[0] + (side == 1 ? gain : -gain));
            return Accepted();
        };
        const EngineResult tried = CallSlot(93, p, own, 0);
        const int quadrantTrials = areaUpdates - 1;
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        EXPECT_GT(quadrantTrials, 0);
        EXPECT_EQ(tried.value, 1);
        EXPECT_EQ(eng.pointFlags[p] & 0x03, 0);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

// ---- Value helpers and the pair list -----------------------------------------

TEST(TrialValues, HelpersGiveTheirNumbers) {
    engine_test::SetUpEmptyBoard(9);
    EXPECT_EQ(CallSlot(101, 0x20).value, 0x20);
    EXPECT_EQ(CallSlot(101, 0x05).value, 0x05);
    EXPECT_EQ(CallSlot(101, 0x60).value, 0x60) << "no saved groups: the value stands";
    EXPECT_EQ(CallSlot(108, 10, 10).value, 14);
    EXPECT_EQ(CallSlot(107, 20, 0).value, 20);
    EXPECT_EQ(CallSlot(107, 0, 9).value, 9);

    const int p = engine_test::At(5, 5);
    eng.currentSide = 1;
    eng.tacticalValueMap1[p] = 5;
    CallSlot(114, p, 1);
    EXPECT_EQ(eng.tacticalValueMap1[p], 5) << "not a candidate point";
    eng.pointFlags[p] |= 0x10;
    CallSlot(114, p, 1);
    EXPECT_EQ(eng.tacticalValueMap1[p], 6) << "5 and 1 combine to 5: one more";
    eng.tacticalValueMap1[p] = 100;
    CallSlot(114, p, 10);
    EXPECT_EQ(eng.tacticalValueMap1[p], 100) << "100 and 10 combine to 99";
    eng.tacticalValueMap1[p] = 0xFE;
    CallSlot(114, p, 7);
    EXPECT_EQ(eng.tacticalValueMap1[p], 7) << "no positive value: v itself";

    eng.threatFloors[0] = 3;
    eng.threatFloors[1] = 9;
    eng.threatValueMap1[p] = 0;
    CallSlot(111, 9 + 0x1F, p);
    EXPECT_EQ(eng.threatValueMap1[p], 0) << "below an even balance counts as nothing";
    CallSlot(111, 9 + 0x30, p);
    EXPECT_EQ(eng.threatValueMap1[p], 0x30);
}

// The group balance keeps half the balance last valued as its floor: the area
// update's gain, or the balance a caller valued just before asking.
TEST(TrialValues, GroupBalanceKeepsHalfTheLastValuedBalance) {
    ASSERT_TRUE(engine_test::SetUpPosition(
        {"...................", "...................", "...................", "...X.........O.....",
         "...................", "...................", "...................", "...................",
         "...................", "...................", "...................", "...................",
         "...................", "...................", "...................", "...X.........O.....",
         "...................", "...................", "..................."}));
    eng.sideToMove = 1;
    Evaluate();
    eng.currentSide = 1;
    eng.trial.otherSide = 2;
    CallSlot(228);
    const int even = CallSlot(101, 0xFF).value;
    EXPECT_LE(even, 0x21) << "nothing changed since the saved position";
    const int floor = CallSlot(258, 600).value;
    EXPECT_EQ(CallSlot(101, CallSlot(258, 1200).value).value, floor)
        << "half of a balance of 1200 valued just before";
    CallSlot(258, -600);
    EXPECT_EQ(CallSlot(101, 0xFF).value, even) << "a negative floor is below the balance";
}

// The area update returns the area gain word (the group value of the side's area
// change, 0x20 for none), and the trial's valuation hands it to the group
// balance: a capture gains area; a stone played inside the side's own wall gains
// none, and the group balance then answers with the word itself.
std::vector<int> areaWords, balanceArguments;
EngineRoutine realArea = nullptr, realBalance = nullptr;
EngineResult SpyArea(EngineArgs in) {
    const EngineResult r = realArea(in);
    areaWords.push_back(r.value);
    return r;
}
EngineResult SpyBalance(EngineArgs in) {
    balanceArguments.push_back(in.a);
    return realBalance(in);
}

TEST(MoveTrial, TheValuationHandsTheAreaGainWordToTheGroupBalance) {
    const int capture = PointIndex(11, 10), inside = PointIndex(2, 18);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        std::vector<std::string> rows(19, std::string(19, '.'));
        const char mine = own == 1 ? 'X' : 'O', theirs = own == 1 ? 'O' : 'X';
        // An own wall closing the corner (1..4, 1..4) of the top left; an opposing
        // stone at (10,10) in atari, its last liberty east.
        for (int i = 1; i <= 5; ++i) {
            rows[4][static_cast<std::size_t>(i - 1)] = mine;
            rows[static_cast<std::size_t>(i - 1)][4] = mine;
        }
        auto put = [&rows](int x, int y, char c) { rows[static_cast<std::size_t>(19 - y)][x - 1] = c; };
        put(10, 10, theirs);
        for (auto [x, y] : {std::pair{9, 10}, {10, 9}, {10, 11}})
            put(x, y, mine);
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.sideToMove = own;
        Evaluate();
        for (const int p : {capture, inside}) {
            SCOPED_TRACE(p == capture ? "capture" : "inside");
            eng.pointFlags[p] |= 0x10;
            areaWords.clear();
            balanceArguments.clear();
            realArea = engineDispatchTable[228];
            realBalance = engineDispatchTable[101];
            engineDispatchTable[228] = SpyArea;
            engineDispatchTable[101] = SpyBalance;
            const EngineResult tried = CallSlot(93, p, own, 0);
            engineDispatchTable[228] = realArea;
            engineDispatchTable[101] = realBalance;
            ASSERT_FALSE(tried.refused);
            ASSERT_FALSE(areaWords.empty());
            ASSERT_FALSE(balanceArguments.empty());
            EXPECT_EQ(balanceArguments.front(), areaWords.front());
            if (p == capture) {
                EXPECT_GT(areaWords.front(), 0x20);
            } else {
                EXPECT_LE(areaWords.front(), 0x20);
                EXPECT_EQ(TrialValueEntry(p, own), areaWords.front());
            }
            EXPECT_TRUE(PositionIsTheSaved());
        }
    }
}

// A rescue that leaves the joined chain in atari and fails looks for a safe
// extension from the trial point, for the trial side, with the own chains the
// trial play joined and their probe lists as the play left them.
struct RescueAsked {
    int point = 0, side = 0, joined = 0, listed = 0;
};
std::vector<RescueAsked> rescueAsked;
EngineResult SpyRescue(EngineArgs in) {
    rescueAsked.push_back({in.a, in.b, in.c, eng.play.joinedCount});
    return Accepted(0);
}

TEST(MoveTrial, AFailedRescueLooksForAnExtensionFromTheTrialPoint) {
    const int p = PointIndex(10, 11);
    for (const uint8_t own : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(own));
        std::vector<std::string> rows(19, std::string(19, '.'));
        const char mine = own == 1 ? 'X' : 'O', theirs = own == 1 ? 'O' : 'X';
        auto put = [&rows](int x, int y, char c) { rows[static_cast<std::size_t>(19 - y)][x - 1] = c; };
        // An own stone at (10,10) under opposing stones west and north; the rescue
        // at (10,11) below it is closed in west, south and east, so the two stones
        // keep the one liberty (11,10).
        put(10, 10, mine);
        for (auto [x, y] : {std::pair{9, 10}, {10, 9}, {9, 11}, {11, 11}, {10, 12}})
            put(x, y, theirs);
        ASSERT_TRUE(engine_test::SetUpPosition(rows));
        eng.sideToMove = own;
        Evaluate();
        const uint8_t chain = eng.board[PointIndex(10, 10)] & 0x7F;
        eng.chains.status[chain] = eng.saved.chains.status[chain] = 0x80;
        engineDispatchTable[113] = [](EngineArgs) { return Accepted(); };
        engineDispatchTable[221] = [](EngineArgs in) {
            eng.chains.status[in.a] = 0x15;
            return Accepted(0x15);
        };
        engineDispatchTable[110] = [](EngineArgs) { return Accepted(0); };
        engineDispatchTable[103] = SpyRescue;
        rescueAsked.clear();
        const EngineResult tried = CallSlot(94, p, own);
        EngineInitialize();
        ASSERT_FALSE(tried.refused);
        ASSERT_EQ(rescueAsked.size(), 1u);
        EXPECT_EQ(rescueAsked[0].point, p);
        EXPECT_EQ(rescueAsked[0].side, own);
        EXPECT_EQ(rescueAsked[0].joined, 1);
        EXPECT_EQ(rescueAsked[0].listed, 1);
        EXPECT_TRUE(PositionIsTheSaved());
    }
}

TEST(MovePairs, PairsAreListedUntilTheListIsFull) {
    engine_test::SetUpEmptyBoard(9);
    eng.sideToMove = 1;
    eng.currentSide = 2;
    ASSERT_FALSE(CallSlot(83, 30, 31, 0xC0).refused);
    EXPECT_EQ(eng.movePairs[0].point, 31) << "the other side's pair is turned round";
    EXPECT_EQ(eng.movePairs[0].answer, 0xC000 | 30);
    EXPECT_TRUE(CallSlot(83, 0, 31, 0xC0).refused);
    EXPECT_TRUE(CallSlot(82, 30, 380).refused);
    eng.movePairBytes = kMovePairBytes - 4;
    EXPECT_FALSE(CallSlot(82, 30, 31).refused);
    EXPECT_TRUE(CallSlot(82, 30, 31).refused) << "0x1000 bytes of pairs";
    EXPECT_EQ(eng.movePairBytes, kMovePairBytes);
}

// ---- The answer check ------------------------------------------------------

std::vector<uint16_t> WeakAnswersAtLevel(uint8_t level) {
    engine_test::SetUpEmptyBoard(9);
    eng.sideToMove = 1;
    Evaluate();
    const int p = PointIndex(10, 10);
    // Every scanned point is worth 2 to the other side; the move's own tactical
    // value of -1 brings each plain answer down to strength 1.
    for (int code = 0; code < 20; ++code) {
        const int q = p + kRelativeOffset[code];
        eng.baseValueMap2[q] = eng.tacticalValueMap2[q] = 2;
    }
    eng.tacticalValueMap1[p] = 0xFF;
    eng.header.level = level;
    AnswerCheck(p, 5);
    std::vector<uint16_t> weak;
    for (int i = 0; i < eng.answerCount; ++i)
        if ((eng.answerList[i] & 0xFE00) == 0x8000)
            weak.push_back(eng.answerList[i]);
    EXPECT_TRUE(PositionIsTheSaved());
    return weak;
}

TEST(AnswerCheck, WeakAnswersCountFromLevelEight) {
    EXPECT_FALSE(WeakAnswersAtLevel(8).empty());
    EXPECT_TRUE(WeakAnswersAtLevel(7).empty());
}

TEST(AnswerCheck, LevelOnePassesTheValue) {
    engine_test::SetUpEmptyBoard(9);
    Evaluate();
    eng.header.level = 1;
    eng.answerCount = 0;
    for (int v : {-1, 0, 7, 300})
        EXPECT_EQ(AnswerCheck(PointIndex(10, 10), v), v);
    EXPECT_EQ(eng.answerCount, 0);
}

// The answer check after the generator's candidate pass, where bit 0x10 marks a
// point not yet evaluated: an answer q not yet evaluated is evaluated for both
// colours first and its value bits cleared; a move p not yet evaluated values the
// pair at once; and a flagged answer re-tried for a colour keeps the new value in
// that colour's move map.
std::vector<int> bothSidesEvaluated;
EngineResult SpyBothSides(EngineArgs in) {
    bothSidesEvaluated.push_back(in.a);
    return Accepted(eng.pointFlags[in.a]);
}
std::vector<std::pair<int, int>> reTried;
EngineResult SpyTryMove(EngineArgs in) {
    reTried.emplace_back(in.a, in.b);
    return Accepted(0x44);
}

void SetUpAnswerCheck(int p, int q, uint8_t pFlags, uint8_t qFlags) {
    engine_test::SetUpEmptyBoard(9);
    eng.sideToMove = 1;
    Evaluate();
    eng.header.level = 6;
    eng.movePairBytes = 0;
    eng.currentSide = 1;
    ASSERT_FALSE(CallSlot(82, p, q).refused);
    eng.pointFlags[p] = pFlags;
    eng.pointFlags[q] = qFlags;
    eng.moveMap1[p] = 0x30;
    eng.moveMap1[q] = eng.moveMap2[q] = 0x10;
    bothSidesEvaluated.clear();
    reTried.clear();
    engineDispatchTable[92] = SpyBothSides;
    engineDispatchTable[93] = SpyTryMove;
}

TEST(AnswerCheck, AnswersNotYetEvaluatedAreEvaluatedFirst) {
    const int p = PointIndex(10, 10), q = PointIndex(11, 10);
    SetUpAnswerCheck(p, q, 0x00, 0x1C);
    eng.answerMode = 0;
    AnswerCheck(p, 5);
    EngineInitialize();
    EXPECT_EQ(bothSidesEvaluated, std::vector<int>{q});
    EXPECT_EQ(eng.pointFlags[q] & 0x1C, 0) << "its value bits cleared";

    SetUpAnswerCheck(p, q, 0x00, 0x00);
    AnswerCheck(p, 5);
    EngineInitialize();
    EXPECT_TRUE(bothSidesEvaluated.empty()) << "an evaluated answer is not evaluated again";

    SetUpAnswerCheck(p, q, 0x10, 0x1C);
    AnswerCheck(p, 5);
    EngineInitialize();
    EXPECT_TRUE(bothSidesEvaluated.empty()) << "a move not yet evaluated values its pairs at once";
}

TEST(AnswerCheck, AReTriedAnswerKeepsItsNewValue) {
    const int p = PointIndex(10, 10), q = PointIndex(11, 10);
    // The other colour's re-evaluation bit at q; the pair recorded by slot 83 is
    // of a plain kind, so the flag test runs.
    SetUpAnswerCheck(p, q, 0x00, 0x02);
    eng.movePairBytes = 0;
    ASSERT_FALSE(CallSlot(83, p, q, 0xC0).refused);
    eng.answerMode = -1;
    AnswerCheck(p, 5);
    eng.answerMode = 0;
    EngineInitialize();
    ASSERT_EQ(reTried.size(), 1u);
    EXPECT_EQ(reTried[0], std::make_pair(q, 2));
    EXPECT_EQ(eng.moveMap2[q], 0x44);
    EXPECT_EQ(eng.moveMap1[q], 0x10);
}

// ---- Property: every trial puts the position back ----------------------------

void SetUpRandomPosition(std::mt19937& random, uint8_t sizeCode, int stones, uint8_t level) {
    engine_test::SetUpEmptyBoard(sizeCode);
    eng.header.level = level;
    const int size = sizeCode == 4 ? 9 : sizeCode == 6 ? 13 : 19;
    std::uniform_int_distribution<int> coordinate(1, size);
    uint8_t colour = 2;
    for (int tries = 0, placed = 0; tries < 4 * stones && placed < stones; ++tries)
        if (!CallSlot(40, engine_test::RandomPoint([&] { return coordinate(random); }), colour)
                 .refused) {
            colour = OtherColour(colour);
            ++placed;
        }
    eng.sideToMove = colour;
    Evaluate();
}

TEST(MoveTrialProperty, TrialsAndAnswerChecksLeaveTheSavedPosition) {
    std::mt19937 random(2026);
    // Small boards and levels up to 7 keep the searches short.
    static constexpr uint8_t kSizes[] = {4, 6, 4, 4};
    int calls = 0, checks = 0;
    const int wantCalls = sweep::size(1000, 50), wantChecks = sweep::size(200, 10);
    for (int game = 0; calls < wantCalls || checks < wantChecks; ++game) {
        const uint8_t sizeCode = kSizes[game % 4];
        const auto level = static_cast<uint8_t>(2 + random() % 6);
        SetUpRandomPosition(random, sizeCode, sizeCode == 4 ? 30 : 60, level);
        for (int i = 0; i < 40; ++i) {
            const int p = 1 + static_cast<int>(random() % kLastPoint);
            if (eng.board[p] == kBorder)
                continue;
            if (random() % 2)
                eng.pointFlags[p] |= 0x10;
            const uint8_t side = static_cast<uint8_t>(1 + random() % 2);
            switch (random() % 4) {
            case 0: CallSlot(92, p); break;
            case 1: CallSlot(93, p, side, static_cast<int>(random() % 0x40)); break;
            case 2: CallSlot(94, p, side); break;
            default: AnswerCheck(p, static_cast<int>(random() % 0x40)); ++checks; --calls; break;
            }
            ++calls;
            ASSERT_TRUE(PositionIsTheSaved()) << "game " << game << " call " << i << " at " << p;
        }
    }
}

} // namespace

namespace {

// What the pattern frame decides. The trial value itself comes from the area
// evaluation, which counts the komi and the lead for one colour, so it is not
// compared.
struct TrialOutcome {
    bool refused;
    int resolved;
    int ownTactical, otherTactical;
    int pairs;
    bool operator==(const TrialOutcome&) const = default;
};

void PrintTo(const TrialOutcome& o, std::ostream* out) {
    *out << (o.refused ? "refused" : "tried") << " resolved " << o.resolved
         << " tactical " << o.ownTactical << "/" << o.otherTactical << " pairs " << o.pairs;
}

// Plays the stones, colours exchanged when asked, evaluates and tries p; `value`
// is what the trial valued the move at.
TrialOutcome TryInTwin(const std::vector<std::tuple<int, uint8_t>>& stones, uint8_t sizeCode,
                       int p, uint8_t side, bool exchanged, int& value) {
    engine_test::SetUpEmptyBoard(sizeCode);
    for (const auto& [q, colour] : stones)
        CallSlot(40, q, exchanged ? OtherColour(colour) : colour);
    const uint8_t mover = exchanged ? OtherColour(side) : side;
    eng.sideToMove = mover;
    Evaluate();
    eng.pointFlags[p] |= 0x10;
    const EngineResult r = CallSlot(93, p, mover, 0);
    value = TrialValueEntry(p, mover);
    return {r.refused, eng.trial.resolved,
            static_cast<int8_t>(TacticalEntry(p, mover)),
            static_cast<int8_t>(TacticalEntry(p, OtherColour(mover))), eng.movePairBytes / 4};
}

TEST(TacticalFrameProperty, AColourExchangedTwinGivesTheSameResults) {
    std::mt19937 random(77);
    int compared = 0;
    const int games = sweep::size(30, 2);
    for (int game = 0; game < games; ++game) {
        const uint8_t sizeCode = game % 2 ? 4 : 6;
        const int size = sizeCode == 4 ? 9 : 13;
        engine_test::SetUpEmptyBoard(sizeCode);
        std::uniform_int_distribution<int> coordinate(1, size);
        std::vector<std::tuple<int, uint8_t>> stones;
        uint8_t colour = 2;
        for (int tries = 0; tries < 120 && stones.size() < 40; ++tries) {
            const int q = engine_test::RandomPoint([&] { return coordinate(random); });
            if (!CallSlot(40, q, colour).refused) {
                stones.emplace_back(q, colour);
                colour = OtherColour(colour);
            }
        }
        for (int i = 0; i < 6; ++i) {
            const int p = engine_test::RandomPoint([&] { return coordinate(random); });
            if (eng.board[p] != 0)
                continue;
            const auto side = static_cast<uint8_t>(1 + random() % 2);
            int originalValue = 0, twinValue = 0;
            const TrialOutcome original = TryInTwin(stones, sizeCode, p, side, false, originalValue);
            const TrialOutcome twin = TryInTwin(stones, sizeCode, p, side, true, twinValue);
            // The komi counts for one colour, so a twin's value can differ by one;
            // across a threshold of the rows the trial then goes another way.
            if (originalValue != twinValue)
                continue;
            EXPECT_EQ(original, twin) << "game " << game << " point " << p;
            ++compared;
        }
    }
    EXPECT_GT(compared, 2 * games);
}

} // namespace
