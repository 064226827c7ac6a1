// The engine busy event as the facade and the exports use it, the level the
// exports set, and the facade's board inspections.
#include "board/EngineState.h"
#include "engine/CThinkInterface.h"
#include "engine/LibraryEntries.h"
#include "tests/engine/WholeEngineState.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace lib = vantor::library;
using vantor::CThinkInterface;
using vantor::XY;

// Guards against a hang only; a passing run never comes near it.
constexpr auto kHangGuard = std::chrono::seconds(120);

// The busy state is asked from a second thread while this one holds the engine. Asking twice in a
// row beforehand shows that a query does not keep the event it tests.
TEST(BusyEvent, HoldMakesTheEngineBusyAndWaitIdleWaitsForTheRelease) {
    CThinkInterface facade;
    EXPECT_EQ(facade.IsBusy(), 0);
    EXPECT_EQ(facade.IsBusy(), 0) << "IsBusy must leave the engine free";
    facade.Hold(true);
    EXPECT_EQ(std::async(std::launch::async, [&] { return facade.IsBusy(); }).get(), 1);
    std::atomic<bool> waited = false;
    std::thread waiter([&] {
        facade.WaitIdle();
        waited = true;
    });
    // Fails only if WaitIdle came back while the engine was still held.
    EXPECT_FALSE(waited);
    facade.Hold(false);
    waiter.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(facade.IsBusy(), 0) << "WaitIdle must leave the engine free";
    facade.Hold(true);
    facade.Hold(false);
    EXPECT_EQ(facade.IsBusy(), 0);
}

// The point that is no point is refused at once, even while another caller holds
// the engine, and the engine is not touched.
TEST(BusyEvent, NoPointIsRefusedWithoutWaitingForTheHolder) {
    ASSERT_EQ(lib::NewEvent(9), 1);
    CThinkInterface& facade = lib::Facade();
    const auto before = engine_test::WholeEngineState::Take();
    facade.Hold(true);
    auto play = std::async(std::launch::async, [&] { return facade.Play(0x7F7F, 1); });
    const bool returned = play.wait_for(kHangGuard) == std::future_status::ready;
    // The release comes before the assertion: a failed ASSERT leaves the test at once, and the
    // future's destructor then waits for its task, which would hang if that task were waiting for
    // this hold.
    facade.Hold(false);
    ASSERT_TRUE(returned);
    EXPECT_EQ(play.get(), 0);
    EXPECT_TRUE(before.IsNow());
}

// The running call keeps the level it started with; the new one is there as soon
// as the call lets the engine go.
TEST(BusyEvent, SetLevelDoesNotWaitForARunningCall) {
    ASSERT_EQ(lib::NewEvent(9), 1);
    CThinkInterface& facade = lib::Facade();
    const uint8_t level = engine::eng.header.level;
    // The level set below is stored as 3, so a game already at 3 could not show the change.
    ASSERT_NE(level, 3);
    facade.Hold(true);
    // The stored level is one above the argument: 2 gives 3 and 3 gives 4, while 5 is refused with
    // 0.
    auto setLevel = std::async(std::launch::async, [] { return lib::SetLevel(2); });
    const bool returned = setLevel.wait_for(kHangGuard) == std::future_status::ready;
    // Read before the release, since letting go of the engine is what brings the new level in.
    const uint8_t levelWhileHeld = engine::eng.header.level;
    facade.Hold(false);
    ASSERT_TRUE(returned);
    EXPECT_EQ(setLevel.get(), 1);
    EXPECT_EQ(levelWhileHeld, level);
    EXPECT_EQ(engine::eng.header.level, 3);
    EXPECT_EQ(lib::SetLevel(3), 1);
    EXPECT_EQ(engine::eng.header.level, 4) << "a free engine takes the level at once";
    EXPECT_EQ(lib::SetLevel(5), 0);
    EXPECT_EQ(facade.IsBusy(), 0);
}

TEST(BusyEvent, AnExportWaitsForTheHolder) {
    ASSERT_EQ(lib::NewEvent(9), 1);
    CThinkInterface& facade = lib::Facade();
    facade.Hold(true);
    std::atomic<bool> played = false;
    std::thread player([&] {
        int count = 0;
        std::array<uint16_t, 8> captured{};
        lib::SetMove(XY::At(3, 3).value, 1, &count, captured.data());
        played = true;
    });
    EXPECT_FALSE(played);
    // The judging board is read directly here, without waiting for the engine, so it can show that
    // the move has not landed yet.
    EXPECT_EQ(lib::JudgingBoard().At(XY::At(3, 3)), 0);
    facade.Hold(false);
    player.join();
    EXPECT_EQ(lib::JudgingBoard().At(XY::At(3, 3)), 1);
}

TEST(LibraryLevel, ASetLevelLastsIntoTheNextGame) {
    ASSERT_EQ(lib::NewEvent(9), 1);
    ASSERT_EQ(lib::SetLevel(1), 1);
    int count = 0;
    std::array<uint16_t, 8> captured{};
    ASSERT_EQ(lib::SetMove(XY::At(3, 3).value, 1, &count, captured.data()), 1);
    engine::eng.header.level = 1;  // as the time control lowers it during a search
    ASSERT_EQ(lib::NewEvent(13), 1);
    // SetLevel(1) stored 2 and the header was then lowered to 1, so a 2 here shows that the new
    // game takes the set level and not the one left in the header.
    EXPECT_EQ(engine::eng.header.level, 2);
    EXPECT_EQ(engine::eng.gameRecordHeader[4], 2);
    EXPECT_EQ(engine::eng.moveListLength, 0) << "the rest starts over";
    engine::eng.gameRecordHeader[4] = 7;  // the level as loaded, for the next test
}

// Starts each test from a 9x9 game with a colour 1 stone at 3,4 and a colour 2 stone at 5,5, and
// collects what the facade reports. The hook goes in before the set-up moves, so the tests'
// message checks also cover anything said during set-up.
class FacadeInspection : public ::testing::Test {
protected:
    void SetUp() override {
        CThinkInterface::showMessage = [this](const std::string& text) { messages.push_back(text); };
        ASSERT_EQ(lib::NewEvent(9), 1);
        int count = 0;
        std::array<uint16_t, 8> captured{};
        ASSERT_EQ(lib::SetMove(XY::At(3, 4).value, 1, &count, captured.data()), 1);
        ASSERT_EQ(lib::SetMove(XY::At(5, 5).value, 2, &count, captured.data()), 1);
        // The maps are static and outlive a test, so they are cleared to keep earlier results from
        // passing as new ones.
        for (int k = 1; k <= 3; ++k)
            CThinkInterface::FacadeMap(k).Reset();
    }
    // The static hook holds a lambda that captures this fixture, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { CThinkInterface::showMessage = nullptr; }
    static int Map(int k, int x, int y) { return CThinkInterface::FacadeMap(k).At(XY::At(x, y)); }
    // Returns a reference into the live engine board, so a test can plant a byte there as well as
    // read one.
    static uint8_t& EngineByte(int x, int y) {
        return engine::eng.board[CThinkInterface::ToEngineIndex(XY::At(x, y))];
    }
    std::vector<std::string> messages;
};

// Modes 0 and 2 return 0 and leave the maps empty; mode 1 fills them. Map 2 takes the raw engine
// bytes, while map 1 takes colours: an even stone byte becomes 1, an odd one 2, and an empty point
// 0. The byte 0xFF is odd too, but it is reported instead of being read as colour 2.
TEST_F(FacadeInspection, CheckBoardCopiesTheEngineBoardAndReportsABorderByteInside) {
    CThinkInterface& facade = lib::Facade();
    EXPECT_EQ(facade.CheckBoard(0, 0), 0);
    EXPECT_EQ(facade.CheckBoard(2, 0), 0);
    EXPECT_EQ(Map(1, 3, 4), 0);
    EXPECT_EQ(Map(2, 3, 4), 0);
    const uint8_t black = EngineByte(3, 4), white = EngineByte(5, 5);
    ASSERT_EQ(black % 2, 0);
    ASSERT_EQ(white % 2, 1);
    // A value that no colour uses, so a skipped cell can be told from one overwritten with 0.
    CThinkInterface::FacadeMap(1).At(XY::At(7, 2)) = 42;
    EngineByte(7, 2) = 0xFF;
    EXPECT_EQ(facade.CheckBoard(1, 99), 1);
    // Put back before the checks, because the engine board is shared with the tests that follow.
    EngineByte(7, 2) = 0;
    EXPECT_EQ(Map(1, 3, 4), 1);
    EXPECT_EQ(Map(1, 5, 5), 2);
    EXPECT_EQ(Map(1, 1, 1), 0);
    EXPECT_EQ(Map(1, 7, 2), 42) << "a border byte leaves map 1 as it was";
    EXPECT_EQ(Map(2, 3, 4), black);
    EXPECT_EQ(Map(2, 5, 5), white);
    EXPECT_EQ(Map(2, 7, 2), 0xFF);
    EXPECT_EQ(messages, std::vector<std::string>{"7,2wrong in border"});
    EXPECT_EQ(facade.IsBusy(), 0);
}

// The result lands in map 1. Every point of the 9x9 board is compared, so a shifted or mirrored
// copy fails as well as a missing stone.
TEST_F(FacadeInspection, BoardMapGivesEachPointsStoneColour) {
    lib::Facade().GetBoardMap();
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
            const int expected = x == 3 && y == 4 ? 1 : (x == 5 && y == 5 ? 2 : 0);
            EXPECT_EQ(Map(1, x, y), expected) << x << "," << y;
        }
    EXPECT_TRUE(messages.empty());
}

} // namespace
