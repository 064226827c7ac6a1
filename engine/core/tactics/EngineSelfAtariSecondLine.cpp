// The self-atari trial patterns of a second-line stone surrounded on three sides:
// the sacrifice that the opponent takes from the first line, after which the
// opposing stones above run short of liberties. A matched shape whose further test
// fails ends the search in that orientation only.
#include "engine/core/tactics/EngineTactics.h"
#include "engine/core/tactics/EngineTrialRows.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using namespace trial_rows;

struct SideView {
    int p;
    bool east;
    Offset At(Offset o) const { return east ? Mirror(o) : o; }
    int Code(Offset o) const { return trial_rows::Code(At(o)); }
    int Point(Offset o) const { return CallSlot(129, p, Code(o)).value; }
    int Liberties(Offset o) const { return CallSlot(135, p, Code(o)).value; }
    int Stones(Offset o) const { return CallSlot(134, p, Code(o)).value; }
    int Snapshot(Offset o) const { return CallSlot(139, p, Code(o)).value; }
    // No opposing chain in atari touches the chain at o.
    bool NoneInAtariBeside(Offset o) const { return CallSlot(133, p, Code(o), 1).refused; }
    bool OwnCanPlay(Offset o) const {
        const EngineResult play = CallSlot(147, p, Code(o), 1);
        return !play.refused && (play.value >= 2 || play.value2 == 1);
    }
};

constexpr Offset kBelow{0, 1}, kAboveLeft{-1, -1}, kAboveRight{1, -1}, kFarRight{3, 0};

void PlayReplyPair(int first, int second) {
    eng.trial.firstReply = static_cast<uint16_t>(first);
    eng.trial.secondReply = static_cast<uint16_t>(second);
    CallSlot(116);
}

void SettleWithThreat(const SideView& v, int value) {
    TrialReading& t = eng.trial;
    t.value = static_cast<uint8_t>(std::clamp(CallSlot(121, value).value, 0, 0xFF));
    CallSlot(114, v.p, 6);
    t.resolved = 1;
}

bool TestsS1(const SideView& v) {
    return v.Liberties({0, -1}) < 2 && v.Liberties({-1, 0}) <= 2 && v.NoneInAtariBeside({-1, 0}) &&
           v.Liberties(kAboveRight) >= 2 && v.Snapshot(kFarRight) <= -6;
}

void ActS1(const SideView& v) {
    const int stonesAbove = v.Stones({0, -1});
    PlayReplyPair(v.Point(kBelow), v.Point(kAboveLeft));
    PlayReplyPair(v.Point(kFarRight), v.p);
    const int reply = stonesAbove == 1 ? v.Point({1, 1}) : v.Point({0, -1});
    SettleWithThreat(v, CallSlot(118, reply).value);
}

bool TestsS2(const SideView& v) {
    return v.Liberties({-1, 0}) < 2 && v.NoneInAtariBeside({-1, 0}) && v.OwnCanPlay(kAboveRight) &&
           v.Snapshot(kFarRight) <= -6;
}

void ActS2(const SideView& v) {
    const int aboveRight = v.Point(kAboveRight);
    CallSlot(82, v.p, aboveRight);
    PlayReplyPair(v.Point(kBelow), aboveRight);
    PlayReplyPair(v.Point(kFarRight), v.p);
    SettleWithThreat(v, CallSlot(118, v.Point({1, 1})).value);
    eng.currentSide = OtherColour(eng.currentSide);
    CallSlot(114, v.p, 4);
    eng.currentSide = OtherColour(eng.currentSide);
}

struct SelfAtariRow {
    Shape shape;
    bool (*tests)(const SideView&);
    void (*act)(const SideView&);
};

constexpr std::array kRows{
    SelfAtariRow{MakeShape({{1, -1}, {-2, -1}, {-1, -2}, {1, -2}},
                           {{-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {2, -1}},
                           {{0, 1}, {-1, -1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 0}}),
                 TestsS1, ActS1},
    SelfAtariRow{MakeShape({{-1, -1}, {0, -2}, {1, -2}},
                           {{-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {2, -1}},
                           {{0, 1}, {1, -1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 0}}),
                 TestsS2, ActS2},
};

} // namespace

// One orientation; never ends the family, the frame turns on until settled.
bool SelfAtariSecondLine(int p) {
    if (CellAt(p, Offset{0, 2}) != kOffCell)
        return false;
    for (const Offset o : {Offset{-1, 0}, Offset{0, -1}, Offset{1, 0}})
        if (CellAt(p, o) != kOpposingCell)
            return false;
    for (const SelfAtariRow& row : kRows)
        for (const bool east : {false, true}) {
            if (!Matches(p, east ? row.shape.Mirrored() : row.shape))
                continue;
            const SideView v{p, east};
            if (row.tests(v))
                row.act(v);
            return false;
        }
    return false;
}

} // namespace engine
