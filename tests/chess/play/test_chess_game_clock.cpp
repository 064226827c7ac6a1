// The two clocks of a timed chess game: main time, move time, count-down
// seconds, voices, time-out and catching up on late ticks.

#include "chess/play/CZQChessGameClock.h"

#include <gtest/gtest.h>

namespace {

using Clock = TZQChessGameClock;

// Runs n one-second ticks of the running side and gathers what they brought.
Clock::Tick run_Seconds(Clock& clock, qint64& now, int n) {
    Clock::Tick all;
    for (int i = 0; i < n; ++i) {
        now += 1000;
        const Clock::Tick t = clock.tick(now);
        all.voices << t.voices;
        all.enteredSec = all.enteredSec || t.enteredSec;
        all.timedOut = all.timedOut || t.timedOut;
    }
    return all;
}

TEST(ChessGameClock, MoveTimeEntersTheCountDownWhenItPassesTheMainTimeLeft) {
    struct Case {
        const char* name;
        int base, enterTick, timeOutTick;
    } const cases[] = {
        // 40 s left, 60 s a move, 30 s count-down: the move starts at 50 s.
        {"main time above the count-down", 40, 31, 62},
        // 20 s left, not more than the count-down: the move starts at 60 s.
        {"main time within the count-down", 20, 21, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        clock.start(10, 60, 30);
        qint64 now = 0;
        // The server gives the side the main time of the case.
        clock.other_MoveDone(Clock::SideFirst, c.base);
        EXPECT_EQ(clock.side(Clock::SideFirst).Step, clock.next_StepTime(c.base));
        clock.begin_Move(Clock::SideFirst, now);
        const Clock::Tick before = run_Seconds(clock, now, c.enterTick - 1);
        EXPECT_FALSE(before.enteredSec);
        EXPECT_TRUE(run_Seconds(clock, now, 1).enteredSec);
        EXPECT_EQ(clock.side(Clock::SideFirst).Sec, 30);
        EXPECT_FALSE(run_Seconds(clock, now, c.timeOutTick - c.enterTick - 1).timedOut);
        EXPECT_TRUE(run_Seconds(clock, now, 1).timedOut);
        // Once out of time the clock stays.
        EXPECT_FALSE(run_Seconds(clock, now, 3).timedOut);
    }
}

TEST(ChessGameClock, VoicesAndLateTicks) {
    Clock clock;
    clock.start(0, 60, 12);
    // Without main time both sides count down from the first move.
    EXPECT_TRUE(clock.side(Clock::SideBlack).InSec);
    EXPECT_EQ(clock.side(Clock::SideBlack).Sec, 12);
    clock.begin_Move(Clock::SideBlack, 5000);
    // One tick six and a half seconds late catches up every second it missed.
    const Clock::Tick late = clock.tick(11500);
    EXPECT_EQ(late.voices, (QList<int>{10, 9, 8, 7, 6}));
    EXPECT_EQ(clock.side(Clock::SideBlack).Sec, 6);
    EXPECT_EQ(clock.tick(11900).voices, QList<int>{});
    // A move in the count-down gets its seconds again and sends -1.
    EXPECT_EQ(clock.own_MoveDone(Clock::SideBlack), -1);
    EXPECT_EQ(clock.side(Clock::SideBlack).Sec, 12);
    EXPECT_TRUE(Clock::is_Voiced(40));
    EXPECT_FALSE(Clock::is_Voiced(0));
    EXPECT_FALSE(Clock::is_Voiced(11));
}

TEST(ChessGameClock, MovesBookTheTimeAndNegativeTermsCountAsNone) {
    Clock clock;
    clock.start(1, 60, 10);
    qint64 now = 0;
    clock.begin_Move(Clock::SideFirst, now);
    run_Seconds(clock, now, 25);
    EXPECT_EQ(clock.own_MoveDone(Clock::SideFirst), 35);
    EXPECT_EQ(clock.side(Clock::SideFirst).Step, 35);
    // A move that uses up the main time left counts down from then on.
    clock.begin_Move(Clock::SideFirst, now);
    EXPECT_FALSE(run_Seconds(clock, now, 10).enteredSec);
    EXPECT_EQ(clock.own_MoveDone(Clock::SideFirst), -1);
    EXPECT_TRUE(clock.side(Clock::SideFirst).InSec);
    // The other side's main time comes from the server.
    clock.other_MoveDone(Clock::SideBlack, 45);
    EXPECT_EQ(clock.side(Clock::SideBlack).Base, 45);
    EXPECT_EQ(clock.side(Clock::SideBlack).Step, 60 - 45 + 10);
    clock.other_MoveDone(Clock::SideBlack, -1);
    EXPECT_TRUE(clock.side(Clock::SideBlack).InSec);

    clock.start(-5, -30, -10);
    EXPECT_EQ(clock.side(Clock::SideFirst).Sec, 0);
    EXPECT_TRUE(clock.side(Clock::SideFirst).InSec);
    clock.begin_Move(Clock::SideFirst, 0);
    EXPECT_TRUE(clock.tick(1000).timedOut);

    // Entering a game under way: the move time is at most the main time left.
    clock.start_From(60, 30, 45, 0);
    EXPECT_EQ(clock.side(Clock::SideFirst).Step, 45);
    EXPECT_TRUE(clock.side(Clock::SideBlack).InSec);
}

} // namespace
