/*
 * Turns the engine's chain, group and area verdicts into an owner map, area codes and territory
 * counts, and lets a finished verdict be flipped by hand. Classification walks the points, sending
 * empty ones and stones down separate paths; meeting a reserved chain number causes a
 * re-evaluation and a second pass. A flipped stone edits chain or group state, then re-evaluates
 * and classifies again, while a flipped empty point adjusts the results directly. Both the stone
 * flip and the second pass start from the judged status snapshot, which the re-evaluation then
 * refreshes.
 */
#include "engine/EngineTerritory.h"

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <algorithm>

namespace vantor {

using engine::eng;

namespace {

enum class Outcome { Taken, Kept, Marked };

// The low bit of a chain or group number tells its side: chain 5 belongs with group 7 but not with
// group 6.
bool SameParity(uint8_t a, uint8_t b) {
    return ((a ^ b) & 1) == 0;
}

// Without a group, the chain's own 0x04 bit decides. Group status 0xFF takes the stones of the
// group's parity and keeps the others. With another status the others are taken, and the group's
// own stones are Kept only when its third value is 0 and the chain has bit 0x80; otherwise they
// are Marked.
Outcome OutcomeOfStone(uint8_t chain, uint8_t group) {
    const uint8_t judged = eng.judgedChainStatus[chain];
    if (group == 0)
        return (judged & 0x04) != 0 ? Outcome::Taken : Outcome::Kept;
    const bool same = SameParity(group, chain);
    if (eng.groups.status[group] == 0xFF)
        return same ? Outcome::Taken : Outcome::Kept;
    if (!same)
        return Outcome::Taken;
    if (eng.groups.third[group] != 0 || (judged & 0x80) == 0)
        return Outcome::Marked;
    return Outcome::Kept;
}

void CountFor(uint8_t side) {
    if (side == 1)
        ++eng.territoryCount1;
    else
        ++eng.territoryCount2;
}

// Codes -3, -2, 0, 2 and 3 leave the point to nobody; the rest collapse to 6 or -6, the values
// ToggleEmptyPoint steps through.
void ClassifyEmpty(int p) {
    const int8_t area = eng.areaCode[p];
    if (area == -1 || area <= -4) {
        eng.areaCode[p] = -6;
        CountFor(2);
        eng.owner[p] = 2;
    } else if (area == 1 || area >= 4) {
        eng.areaCode[p] = 6;
        CountFor(1);
        eng.owner[p] = 1;
    } else {
        eng.areaCode[p] = 0;
        eng.owner[p] = 0;
    }
}

void ClassifyStone(int p, uint8_t chain) {
    const uint8_t side = engine::ChainColour(chain);
    const bool reserved = chain >= engine::kFirstReservedChain;
    if (reserved)
        eng.highChainFlag |= chain;
    switch (OutcomeOfStone(chain, eng.groupNumber[p])) {
    case Outcome::Taken: {
        // The masks keep the low bit, and with it the side, while the other bits carry the
        // verdict: 0x7F becomes 0x79 when taken, stays 0x7F when kept and becomes 0x7B when
        // marked.
        if (reserved)
            eng.board[p] = chain & 0x79;
        const uint8_t other = engine::OtherColour(side);
        eng.owner[p] = other;
        eng.areaCode[p] = other == 1 ? 6 : -6;
        CountFor(other);
        break;
    }
    case Outcome::Kept:
        if (reserved)
            eng.board[p] = chain | 0x7E;
        eng.owner[p] = 0;
        CountFor(side);
        break;
    case Outcome::Marked:
        // A marked stone shows the opponent's colour plus 0x80, yet still counts for its own side.
        eng.owner[p] = static_cast<uint8_t>(0x80 + engine::OtherColour(side));
        if (reserved)
            eng.board[p] = static_cast<uint8_t>((chain & 0x79) + 2);
        CountFor(side);
        break;
    }
}

void ClassifyOnce() {
    eng.territoryCount1 = 0;
    eng.territoryCount2 = 0;
    for (int p = engine::kLastPoint; p >= 1; --p) {
        // Cells of 0x80 and above turn negative here and are skipped, so their owner and area
        // entries stay untouched.
        const auto value = static_cast<int8_t>(eng.board[p]);
        if (value < 0)
            continue;
        if (value == 0)
            ClassifyEmpty(p);
        else
            ClassifyStone(p, static_cast<uint8_t>(value));
    }
}

// Re-evaluates the areas of the board as it stands and takes the results as the
// judged snapshots.
void ReevaluateAreas() {
    engine::CallSlot(233);
    engine::CallSlot(235);
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), eng.judgedChainStatus);
    for (int p = 0; p < 380; ++p) {
        eng.influenceSnapshot[p] = eng.influence[p];
        eng.areaCode[p] = eng.workingArea[p];
    }
}

// From 0 to 6, to -6 and back to 0 the score moves by 1, -2 and 1, so a full cycle restores it.
void ToggleEmptyPoint(int p) {
    int8_t& area = eng.areaCode[p];
    if (area > 0) {
        eng.score = static_cast<int16_t>(eng.score - 2);
        --eng.territoryCount1;
        ++eng.territoryCount2;
        area = -6;
        eng.owner[p] = 2;
    } else if (area == -6) {
        eng.score = static_cast<int16_t>(eng.score + 1);
        --eng.territoryCount2;
        area = 0;
        eng.owner[p] = 0;
    } else {
        eng.score = static_cast<int16_t>(eng.score + 1);
        ++eng.territoryCount1;
        area = static_cast<int8_t>(area + 6);
        eng.owner[p] = 1;
    }
}

// The reserved numbers of virtual stones, whose number carries their verdict.
bool IsVirtual(uint8_t value) {
    return value >= engine::kFirstReservedChain && value < 0x80;
}

// A virtual stone is flipped through its board number, at this point alone; a real chain through
// its live status, where 0x04 becomes 0x80 and 0x80 becomes 0x04.
void ToggleChain(int p, uint8_t chain) {
    uint8_t& status = eng.chains.status[chain];
    const bool dead = (eng.judgedChainStatus[chain] & 0x04) != 0;
    if (IsVirtual(chain))
        eng.board[p] = dead ? (chain | 0x7E) : (chain & 0x79);
    else
        status = dead ? static_cast<uint8_t>((status & ~0x04) | 0x80)
                      : static_cast<uint8_t>((status & 0x3F) | 0x04);
}

// A dead group comes back to life: its stones leave the group, its own chains live.
// The empty points it owned keep its number.
void ReviveGroup(uint8_t group) {
    eng.groups.status[group] = 0;
    eng.groups.third[group] = 0;
    for (int q = engine::kLastPoint; q >= 1; --q) {
        const uint8_t value = eng.board[q];
        if (eng.groupNumber[q] != group || value == 0 || value >= 0x80)
            continue;
        eng.groupNumber[q] = 0;
        const bool own = SameParity(value, group);
        if (IsVirtual(value))
            eng.board[q] = own ? (value | 0x7E) : (value & 0x79);
        else if (own)
            eng.chains.status[value] =
                static_cast<uint8_t>((eng.judgedChainStatus[value] & ~0x04) | 0x80);
    }
}

void ToggleStone(int p, uint8_t chain) {
    // FinishTerritory puts the earlier live statuses back, so a flip has to begin from the judged
    // ones.
    std::copy(std::begin(eng.judgedChainStatus), std::end(eng.judgedChainStatus),
              eng.chains.status);
    const uint8_t group = eng.groupNumber[p];
    // A stone of the other side inside a group: its whole chain leaves the group, so that the
    // chain's own status decides its outcome.
    if (group != 0 && !SameParity(group, chain)) {
        for (int q = engine::kLastPoint; q >= 1; --q)
            if (eng.board[q] == chain)
                eng.groupNumber[q] = 0;
        ToggleChain(p, chain);
    } else if (group == 0) {
        ToggleChain(p, chain);
    } else if (eng.groups.status[group] != 0xFF) {
        eng.groups.status[group] = 0xFF;
        engine::CallSlot(257, group);
    } else {
        ReviveGroup(group);
    }
    ReevaluateAreas();
    ClassifyTerritoryPoints();
}

} // namespace

void ToggleJudgementAtPoint(int point) {
    if (point < 1 || point > engine::kLastPoint)
        return;
    const uint8_t value = eng.board[point];
    if (value == 0) {
        // No re-evaluation here: it would overwrite the area code from the working areas and lose
        // the step just made.
        ToggleEmptyPoint(point);
        return;
    }
    if (value >= 0x80)
        return;
    ToggleStone(point, value);
}

void ClassifyTerritoryPoints() {
    eng.highChainFlag = 0;
    ClassifyOnce();
    // Reserved numbers lie below 0x80, so this holds exactly when the pass met one. That pass may
    // have renumbered such stones, so the areas are evaluated again on the changed board.
    if (eng.highChainFlag > 0 && eng.highChainFlag < 0x80) {
        std::copy(std::begin(eng.judgedChainStatus), std::end(eng.judgedChainStatus),
                  eng.chains.status);
        ReevaluateAreas();
        eng.highChainFlag = 0xFF;
        ClassifyOnce();
    }
    engine::CallSlot(51);
}

void FinishTerritory() {
    uint8_t board[380];
    uint8_t status[engine::kChainCount];
    std::copy(eng.board.frame(), eng.board.frame() + 380, board);
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), status);
    // 0x1F contains bit 0x04, so the first pass takes ungrouped stones with these numbers. The
    // judged table needs it too, as OutcomeOfStone reads that one.
    for (uint8_t reserved : {uint8_t{0x78}, uint8_t{0x79}}) {
        eng.chains.status[reserved] = 0x1F;
        eng.judgedChainStatus[reserved] = 0x1F;
    }
    ClassifyTerritoryPoints();
    // Only the board and live statuses go back; the owner map, counts and judged snapshot keep the
    // new results.
    std::copy(board, board + 380, eng.board.frame());
    std::copy(status, status + engine::kChainCount, eng.chains.status);
}

} // namespace vantor
