#pragma once

// A room that shows the territory estimate with the result dialog: the
// dialog tells it when it closes, so that the room takes the estimate off
// its board.
class TZQGoOrbitJudgeRoom {
public:
    virtual ~TZQGoOrbitJudgeRoom() = default;
    virtual void toclose_OrbitJudge() = 0;
};
