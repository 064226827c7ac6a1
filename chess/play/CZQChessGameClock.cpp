/*
 * Counts the time of two players second by second, main time first and count-down seconds after
 * it. begin_Move notes the running side and the moment; tick applies the whole seconds due since
 * then and collects what they brought. own_MoveDone or other_MoveDone stops the clock and prepares
 * that side's next move, so tick counts again only after a new begin_Move.
 */
#include "chess/play/CZQChessGameClock.h"

#include <algorithm>

void TZQChessGameClock::start(int timeBaseMinutes, int timeStep, int timeSec) {
    const int base = std::max(timeBaseMinutes, 0) * 60;
    m_timeStep = std::max(timeStep, 0);
    m_timeSec = std::max(timeSec, 0);
    for (Side& s : m_sides) {
        s = Side{base, m_timeStep, m_timeSec, false, false};
        if (base <= 0)
            enter_Sec(s);
    }
    m_running = -1;
}

void TZQChessGameClock::start_From(int timeStep, int timeSec, int firstBase, int blackBase) {
    m_timeStep = std::max(timeStep, 0);
    m_timeSec = std::max(timeSec, 0);
    const int bases[2] = {firstBase, blackBase};
    for (int i = 0; i < 2; ++i) {
        Side& s = m_sides[i];
        s = Side{bases[i], std::min(m_timeStep, bases[i]), m_timeSec, false, false};
        if (bases[i] <= 0)
            enter_Sec(s);
    }
    m_running = -1;
}

// Sec starts full again, so a side already counting down gets all of m_timeSec for its next move.
void TZQChessGameClock::enter_Sec(Side& s) const {
    s.Base = -1;
    s.Step = -1;
    s.Sec = m_timeSec;
    s.InSec = true;
}

int TZQChessGameClock::next_StepTime(int base) const {
    if (base >= m_timeStep || base <= m_timeSec)
        return m_timeStep;
    return m_timeStep - base + m_timeSec;
}

void TZQChessGameClock::begin_Move(int side, qint64 nowMs) {
    m_running = side == SideBlack ? SideBlack : SideFirst;
    m_moveStartMs = nowMs;
    m_secondsApplied = 0;
}

bool TZQChessGameClock::is_Voiced(int seconds) {
    return (seconds >= 1 && seconds <= 10) || seconds == 20 || seconds == 30 || seconds == 40;
}

void TZQChessGameClock::one_Second(Side& s, Tick& events) const {
    if (s.InSec && s.Step < 0) {
        // Reaching 0 is still in time: from 30 seconds, it is the 31st that times out.
        if (--s.Sec < 0) {
            s.TimedOut = events.timedOut = true;
            return;
        }
        if (is_Voiced(s.Sec))
            events.voices << s.Sec;
        return;
    }
    if (--s.Step < 0) {
        s.TimedOut = events.timedOut = true;
        return;
    }
    if (is_Voiced(s.Step))
        events.voices << s.Step;
    // The time this move used passed the main time left: count down from now on.
    if (m_timeStep > s.Base && m_timeStep - s.Step > s.Base) {
        // With a step of 60 and 20 seconds of main time, the 21st second leaves Step at 39; 60 -
        // 39 = 21 is more than 20, so the count-down begins.
        events.enteredSec = events.enteredSec || !s.InSec;
        enter_Sec(s);
    }
}

TZQChessGameClock::Tick TZQChessGameClock::tick(qint64 nowMs) {
    Tick events;
    if (m_running < 0)
        return events;
    Side& s = at(m_running);
    // Measured from the start of the move, so fractions are not lost: a tick at 3.4 seconds after
    // one at 1.9 applies 3 - 1 = 2 more.
    const qint64 due = std::max<qint64>(0, (nowMs - m_moveStartMs) / 1000);
    while (m_secondsApplied < due && !s.TimedOut) {
        one_Second(s, events);
        ++m_secondsApplied;
    }
    return events;
}

int TZQChessGameClock::own_MoveDone(int side) {
    Side& s = at(side);
    m_running = -1;
    if (s.Base < 0) {
        enter_Sec(s);
        return -1;
    }
    const int left = s.Base - (m_timeStep - s.Step);
    if (left <= 0) {
        s.Base = -1;
        s.Step = -1;
        s.InSec = true;
        return -1;
    }
    s.Base = left;
    s.InSec = false;
    s.Step = next_StepTime(left);
    return left;
}

void TZQChessGameClock::other_MoveDone(int side, int rmtime) {
    Side& s = at(side);
    m_running = -1;
    // His move came after all (his clock ran out here on lag): it runs again.
    s.TimedOut = false;
    if (rmtime < 0)
        return enter_Sec(s);
    s.Base = rmtime;
    s.InSec = false;
    s.Step = next_StepTime(rmtime);
}
