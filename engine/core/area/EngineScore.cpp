// Module 2: the score count from the territory result.
#include "board/EngineBoard.h"

namespace engine {

EngineResult CountScore(EngineArgs) {
    int16_t total1 = eng.capturedColour2;
    int16_t total2 = eng.capturedColour1;
    for (int g = eng.groups.size[0]; g >= 1; --g) {
        const uint8_t status = eng.groups.status[g];
        if (status == 0 || status == 0xFF)
            continue;
        // Half of the group's third field, rounded toward zero, goes to total2 for an odd group
        // number and to total1 for an even one.
        int16_t& total = (g & 1) ? total2 : total1;
        total = static_cast<int16_t>(total + eng.groups.third[g] / 2);
    }
    for (int p = kLastPoint; p >= 1; --p) {
        const uint8_t value = eng.board[p];
        if (value == 0) {
            // Codes 2, 3, -2 and -3 pass both tests by and count for neither side, as 0 does.
            const int8_t area = eng.areaCode[p];
            if (area == 1 || area >= 4)
                ++total1;
            else if (area == -1 || area <= -4)
                ++total2;
        } else if (IsChainValue(value) && (eng.judgedChainStatus[value] & 0x04) != 0) {
            // This runs once per stone of a marked chain, so three such stones give the other side
            // 6.
            int16_t& other = ChainColour(value) == 1 ? total2 : total1;
            other = static_cast<int16_t>(other + 2);
        }
    }
    eng.score = static_cast<int16_t>(total1 - total2);
    return Accepted(eng.score);
}

EngineResult ScoreWithKomi(EngineArgs) {
    // The signed byte is halved rounding down, so 11 gives 5 and -11 gives -6.
    int score = eng.score + (static_cast<int8_t>(eng.gameRecordHeader[5]) >> 1);
    if (eng.header.mode == 1)
        score -= eng.header.handicapCount;
    return Accepted(static_cast<int16_t>(score));
}

} // namespace engine
