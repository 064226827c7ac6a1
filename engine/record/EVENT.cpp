/*
 * Ties a game's line to its information block: clears both together, works out the first colour,
 * and maps a side of the active line to a player kind code.
 */
#include "engine/record/EVENT.h"

namespace vantor {

void EVENT::Reset() {
    CEventMove::Reset();
    info.Reset(true);
}

int EVENT::FirstColourFromLine(const CEventMove& line) {
    int candidate = 1;
    for (int i = 1; i < line.Count(); ++i) {
        const LINEMSG& entry = line.Entry(i);
        if (entry.IsMove()) {
            candidate = entry.colour;
            break;
        }
        // Overwritten at each setup stone, so the last one before the first move decides; 3 -
        // colour swaps 1 and 2.
        if (entry.IsSetup())
            candidate = 3 - entry.colour;
    }
    firstColour = candidate;
    return firstColour;
}

int EVENT::MoverKindCode() {
    return info.KindCode(ActiveLine().side == 2 ? 1 : 2);
}

int EVENT::ToMoveKindCode() {
    if (Depth() != 0)
        return PlayerKindCode(GameInfo::kPerson);
    return info.KindCode(ActiveLine().side == 1 ? 1 : 2);
}

} // namespace vantor
