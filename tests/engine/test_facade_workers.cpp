// The facade's worker operations: each runs on a thread of its own, holds the
// engine while it works and tells the owner with its done notice; notice and
// result are those of the waiting call on the same position.
#include "CorpusGames.h"

#include "board/EngineState.h"
#include "commands/EngineHooks.h"
#include "engine/CThinkInterface.h"
#include "engine/EngineTerritory.h"
#include "engine/LibraryEntries.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

namespace lib = vantor::library;
using engine::eng;
using vantor::CJudgeBoard;
using vantor::CThinkInterface;
using vantor::EngineNotice;
using vantor::XY;

// Guards against a hang only; a passing run never comes near it.
constexpr auto kNoticeGuard = std::chrono::seconds(120);
// PlayPosition's capture buffer holds 81 points, which is 9 times 9, so a larger size here needs a
// larger buffer there.
constexpr int kWorkerBoardSize = 9;

// A notice together with what IsBusy answered inside the owner callback; that sample is how the
// tests tell a notice posted before the release from one posted after it.
struct Notice {
    EngineNotice notice;
    int busyWhenPosted;
};

class Workers : public ::testing::Test {
protected:
    void SetUp() override {
        // A constant clock reading gives the waiting call and the worker the same time, so a
        // difference between their results cannot come from the clock.
        engine::engineHooks.clock = [] { return engine::ClockReading{}; };
        Facade().SetOwner([this](const EngineNotice& notice) {
            // Sampled at once in the callback, before waiting for the lock, because the worker's
            // state may have moved on by the time the test thread looks.
            const int busy = Facade().IsBusy();
            const std::lock_guard lock(noticesLock);
            notices.push_back({notice, busy});
            noticed.notify_all();
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so the owner is removed before the members go away.
        // The clock is put back last, after WaitIdle, so that a worker still running does not see
        // it change.
        Facade().SetOwner(nullptr);
        Facade().WaitIdle();
        engine::engineHooks.clock = engine::LocalClockReading;
    }
    static CThinkInterface& Facade() { return lib::Facade(); }

    // The same position every time: the first moves of a corpus game.
    static void PlayPosition() {
        // The assertions in this helper leave only the helper when they fail; the calling test
        // goes on with whatever position was reached.
        ASSERT_EQ(lib::NewEvent(kWorkerBoardSize), 1);
        ASSERT_EQ(lib::SetLevel(4), 1);
        int count = 0;
        std::array<uint16_t, 81> captured{};
        const auto moves = engine_test::SgfMoves(engine_test::CorpusGame("game9-1.sgf"));
        for (std::size_t i = 0; i < 30 && i < moves.size(); ++i) {
            const auto [colour, p] = moves[i];
            // A record point of 0 is a pass and becomes the default XY; other points are converted
            // from the engine's index to coordinates.
            const XY point = p == 0 ? XY() : XY::At(engine::PointX(p), engine::PointY(p));
            // The colour is swapped on the way in: 3 - 1 = 2 and 3 - 2 = 1.
            ASSERT_EQ(lib::SetMove(point.value, 3 - colour, &count, captured.data()), 1);
        }
        // The facade's maps outlive an operation, so they are cleared here; otherwise results of
        // an earlier run could satisfy the comparison with a worker that wrote nothing.
        for (int k = 1; k <= 3; ++k)
            CThinkInterface::FacadeMap(k).Reset();
    }

    // Takes the oldest notice off the queue. The predicate looks at the queue itself, so a notice
    // that arrived before the wait began is not missed. On a timeout the failure is recorded and
    // an empty Notice is returned, which lets the test end instead of hanging.
    Notice NextNotice() {
        std::unique_lock lock(noticesLock);
        const bool came = noticed.wait_for(lock, kNoticeGuard, [this] { return !notices.empty(); });
        EXPECT_TRUE(came) << "no done notice";
        if (!came)
            return {};
        const Notice first = notices.front();
        notices.erase(notices.begin());
        return first;
    }

    static CJudgeBoard FreshMap() {
        CJudgeBoard map;
        map.Reset();
        return map;
    }

    // Guards notices, which the owner callback fills and the test thread empties.
    std::mutex noticesLock;
    std::condition_variable noticed;
    std::vector<Notice> notices;
};

void ExpectNotice(const Notice& got, int message, uint32_t wParam, uint32_t lParam) {
    EXPECT_EQ(got.notice.message, message);
    EXPECT_EQ(got.notice.wParam, wParam) << message;
    EXPECT_EQ(got.notice.lParam, lParam) << message;
}

// Colour 1 thinks and colour 2 is given a suggestion, so both colour mappings run.
TEST_F(Workers, ThinkAndSuggestionPostTheWaitingCallsPoints) {
    PlayPosition();
    XY thought;
    {
        // The hold lasts for this block only. It has to end before the worker is started, since
        // the worker needs to hold the engine itself.
        const CThinkInterface::Held held(Facade());
        Facade().Think(thought, 1);
    }
    // Thinking also plays its move on the engine's board, so the result is copied here and the
    // position is set up again before the worker thinks.
    const engine::ByteMap afterThink = eng.board;
    PlayPosition();
    Facade().ThinkAsync(1);
    const Notice think = NextNotice();
    // The notice carries the colour in wParam and the chosen point in lParam.
    ExpectNotice(think, EngineNotice::kThinkDone, 1, thought.value);
    EXPECT_EQ(think.busyWhenPosted, 0) << "the think notice follows the release";
    EXPECT_EQ(afterThink.cells, eng.board.cells) << "the worker plays the same move";

    PlayPosition();
    XY suggested;
    {
        const CThinkInterface::Held held(Facade());
        Facade().Suggest(suggested, 2);
    }
    // The position is not set up again here, unlike for the two thinking runs, so the worker
    // starts from the state that the waiting suggestion left.
    Facade().SuggestAsync(2);
    ExpectNotice(NextNotice(), EngineNotice::kSuggestionDone, 2, suggested.value);
}

TEST_F(Workers, TerritoryAndToggleFillTheFacadeMapsAsTheWaitingCallsDo) {
    PlayPosition();
    CJudgeBoard map1 = FreshMap(), map2 = FreshMap(), map3 = FreshMap();
    {
        const CThinkInterface::Held held(Facade());
        Facade().GetTerritoryMap(map1, map2, map3);
    }
    // The toggled point: the first stone, whose chain changes between alive and dead.
    XY stone = XY::At(1, 1);
    // Walks row by row from (1,1) to the first occupied point. Next turns false behind the last
    // point, so an empty board fails the assertion instead of looping on.
    while (lib::JudgingBoard().At(stone) == 0)
        ASSERT_TRUE(stone.Next()) << "the position has stones";
    CJudgeBoard toggled = FreshMap();
    {
        const CThinkInterface::Held held(Facade());
        // Builds the expected map by hand: toggle on the judgement just made, then translate the
        // owner of each point into a verdict, all under one hold.
        vantor::ToggleJudgementAtPoint(CThinkInterface::ToEngineIndex(stone));
        XY p = XY::At(1, 1);
        do
            toggled.At(p) =
                CThinkInterface::VerdictOfOwner(eng.owner[CThinkInterface::ToEngineIndex(p)]);
        while (p.Next());
    }
    // Without a visible change, a toggle worker that did nothing would still pass the comparison
    // at the end.
    ASSERT_NE(toggled.At(stone), map1.At(stone)) << "the toggle changes the stone's verdict";

    // The toggle by hand has altered the judgement, so the worker's half starts again from the
    // played position with cleared maps.
    PlayPosition();
    Facade().TerritoryAsync(77);
    const Notice territory = NextNotice();
    // The 77 is an arbitrary number that must come back in wParam, which ties the notice to its
    // request.
    ExpectNotice(territory, EngineNotice::kTerritoryDone, 77, 0);
    EXPECT_EQ(territory.busyWhenPosted, 0);
    EXPECT_EQ(CThinkInterface::FacadeMap(1).cells, map1.cells);
    EXPECT_EQ(CThinkInterface::FacadeMap(2).cells, map2.cells);
    EXPECT_EQ(CThinkInterface::FacadeMap(3).cells, map3.cells);

    // Works on the judgement that the territory worker has just left, so the position must not be
    // replayed in between.
    Facade().ToggleAtPointAsync(stone.value);
    const Notice toggle = NextNotice();
    ExpectNotice(toggle, EngineNotice::kToggleDone, 0, 0);
    EXPECT_EQ(toggle.busyWhenPosted, 1) << "the toggle notice comes before the release";
    // The toggle notice arrives while the worker still holds the engine, so the map and the idle
    // state are read after waiting for the release.
    Facade().WaitIdle();
    EXPECT_EQ(CThinkInterface::FacadeMap(1).cells, toggled.cells);
    EXPECT_EQ(Facade().IsBusy(), 0);
}

} // namespace
