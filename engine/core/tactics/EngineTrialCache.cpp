#include "tactics/EngineTrialCache.h"

#include "board/EngineBoard.h"

#include <cstring>

namespace engine {

namespace {

struct KoWord {
    uint16_t point = 0;
    uint8_t colour = 0;
    uint8_t captures = 0;
};

struct KeptPlay {
    uint32_t stamp = 0; // of the span's position it was made on; 0: nothing kept
    KoWord koBefore;
    KoWord koAfter;
    EngineResult result;
    PlayScratch scratch;
    uint8_t resultLiberties = 0;
    uint8_t trialFlag = 0;
    uint8_t updateCodesFlag = 0;
};

KeptPlay keptPlays[kFramePoints][2];
uint32_t lastStamp = 0;
uint32_t positionStamp = 0; // the current position's; may go back to an earlier one
int openSpans = 0;

void NewPosition() {
    if (++lastStamp == 0) {
        for (auto& point : keptPlays)
            for (KeptPlay& kept : point)
                kept.stamp = 0;
        lastStamp = 1;
    }
    positionStamp = lastStamp;
}

KoWord CurrentKo() {
    return {eng.header.koPoint, eng.header.koColour, eng.header.captureCount};
}

bool SameKo(const KoWord& a, const KoWord& b) {
    return a.point == b.point && a.colour == b.colour && a.captures == b.captures;
}

// Plays refused before the play scratch is cleared, suicides under the variant
// rules and plays that record removed stones leave state that is not the
// position's alone: they are always made.
bool Keepable(int point, uint8_t colour) {
    return openSpans > 0 && engineDispatchTable[39] == TryPlay && point >= 1 &&
           point <= kLastPoint && (colour == 1 || colour == 2) && eng.board[point] == 0 &&
           !(point == eng.header.koPoint && colour == eng.header.koColour) &&
           eng.header.mode != 1 && eng.playOriginFlag == 0;
}

// Slot 39 holds TryPlay, and Keepable has made its checks: the play without
// them, as TryPlay makes it.
EngineResult TrialPlayChecked(int point, uint8_t colour) {
    eng.trialFlag = 1;
    const EngineResult result = PlayStoneUnchecked({point, colour});
    eng.trialFlag = 0;
    return result;
}

void Replay(const KeptPlay& kept) {
    std::memcpy(static_cast<void*>(&eng.play), &kept.scratch, sizeof eng.play);
    eng.playResultLiberties = kept.resultLiberties;
    eng.trialFlag = kept.trialFlag;
    eng.updateCodesFlag = kept.updateCodesFlag;
    eng.header.koPoint = kept.koAfter.point;
    eng.header.koColour = kept.koAfter.colour;
    eng.header.captureCount = kept.koAfter.captures;
}

void Keep(KeptPlay& kept, const KoWord& koBefore, EngineResult result) {
    kept.stamp = positionStamp;
    kept.koBefore = koBefore;
    kept.koAfter = CurrentKo();
    kept.result = result;
    std::memcpy(static_cast<void*>(&kept.scratch), &eng.play, sizeof eng.play);
    kept.resultLiberties = eng.playResultLiberties;
    kept.trialFlag = eng.trialFlag;
    kept.updateCodesFlag = eng.updateCodesFlag;
}

} // namespace

KeptTrialSpan::KeptTrialSpan() {
    ++openSpans;
    NewPosition();
}

KeptTrialSpan::~KeptTrialSpan() {
    --openSpans;
    NewPosition();
}

void TrialInputsChanged() {
    NewPosition();
}

KeptTrialPause::KeptTrialPause() : pausedSpans_(openSpans) {
    openSpans = 0;
}

KeptTrialPause::~KeptTrialPause() {
    openSpans = pausedSpans_;
}

KeptTrialPosition CurrentTrialPosition() {
    return {positionStamp, eng.chainOfInterest};
}

void ReturnToTrialPosition(const KeptTrialPosition& position) {
    // A stamp above the last one was handed out before the counter wrapped.
    if (position.chainOfInterest == eng.chainOfInterest && position.stamp <= lastStamp)
        positionStamp = position.stamp;
    else
        NewPosition();
}

EngineResult KeptTrialPlay(int point, uint8_t colour) {
    if (!Keepable(point, colour))
        return CallSlot(39, point, colour);
    const KoWord ko = CurrentKo();
    KeptPlay& kept = keptPlays[point][colour - 1];
    if (kept.stamp == positionStamp && SameKo(kept.koBefore, ko)) {
        Replay(kept);
        return kept.result;
    }
    const EngineResult result = TrialPlayChecked(point, colour);
    Keep(kept, ko, result);
    return result;
}

} // namespace engine
