#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

// The two clocks of a timed chess game, free of widgets: main time, the time
// of the current move and the count-down seconds once a side is in it. The
// running side's seconds follow a monotonic clock started when its move
// began, so a late tick catches up second by second and skips no voice.
class TZQChessGameClock {
public:
    // Sides: the one that moves first (white, red) and black.
    static constexpr int SideFirst = 0;
    static constexpr int SideBlack = 1;
    // A side's clock: Base -1 and Step -1 once it counts down Sec.
    struct Side {
        int Base = 0;
        int Step = 0;
        int Sec = 0;
        bool InSec = false;
        bool TimedOut = false;
    };
    // What the seconds that passed brought.
    struct Tick {
        QList<int> voices; // the count-down seconds to speak, in order
        bool enteredSec = false;
        bool timedOut = false;
    };

    // Both sides start afresh; values below 0 count as 0. Without main time
    // both sides count down from the first move.
    void start(int timeBaseMinutes, int timeStep, int timeSec);
    // Both sides from remaining main times, as when a game is entered or resumed.
    void start_From(int timeStep, int timeSec, int firstBase, int blackBase);
    // The side's move begins now (milliseconds of a monotonic clock).
    void begin_Move(int side, qint64 nowMs);
    // No side's clock runs any more: the game is over.
    void stop() { m_running = -1; }
    // The seconds of the running side up to now.
    Tick tick(qint64 nowMs);
    // After the own move: the main time left, -1 once counting down.
    int own_MoveDone(int side);
    // After another player's move with the main time the server gives.
    void other_MoveDone(int side, int rmtime);
    // The time of the next move for a main time left.
    int next_StepTime(int base) const;

    const Side& side(int which) const { return m_sides[which == SideBlack ? 1 : 0]; }
    int running_Side() const { return m_running; }
    static bool is_Voiced(int seconds);

private:
    Side& at(int which) { return m_sides[which == SideBlack ? 1 : 0]; }
    void enter_Sec(Side& s) const;
    void one_Second(Side& s, Tick& events) const;

    int m_timeStep = 0;
    int m_timeSec = 0;
    Side m_sides[2];
    int m_running = -1;
    qint64 m_moveStartMs = 0;
    qint64 m_secondsApplied = 0;
};
