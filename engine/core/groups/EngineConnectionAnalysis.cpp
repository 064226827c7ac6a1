// Module 22: how the groups around one empty point connect. The entry reads the
// shape around the point and merges, links or touches the groups next to it; the
// adjacency slots do the bit work of the group adjacency matrix for every module.
#include "groups/EngineConnections.h"

namespace engine {

namespace connect {

namespace {

constexpr uint8_t kCornerClass = 0, kFirstLineClass = 1, kSecondLineClass = 2;

// The four direct neighbours (W, N, E, S) or the four diagonals (SW, NW, NE, SE)
// of the working copy, two bits per cell.
uint8_t DirectCells() {
    return static_cast<uint8_t>(eng.loadedCode.inner);
}
uint8_t DiagonalCells() {
    return static_cast<uint8_t>(eng.loadedCode.inner >> 8);
}

constexpr uint8_t Four(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return static_cast<uint8_t>(a | (b << 2) | (c << 4) | (d << 6));
}
constexpr uint8_t X = kOwn, O = kOther, _ = kEmpty;

// Two stones across the point: the threat at one side when an other stone on a
// diagonal of that side is strong, or has two liberties while an own stone at the
// middle point would be short of liberties.
bool DiagonalThreat(const View& v, Cell diagonal, Cell middle) {
    if (!v.Other(diagonal))
        return false;
    const int libs = v.Libs(diagonal);
    return libs > 2 || (libs == 2 && v.Trial(middle, kOwn) <= 2);
}

bool SideThreatened(const View& v, Cell first, Cell second, Cell middle) {
    return DiagonalThreat(v, first, middle) || DiagonalThreat(v, second, middle);
}

// W and E own, N and S empty.
void OnePointJump(const View& v) {
    if (v.Group(W) == v.Group(E))
        return;
    if (v.Dead(W) || v.Dead(E))
        return;
    if (v.Unsettled(E)) {
        v.Link(W, E);
        return;
    }
    const int threats = static_cast<int>(SideThreatened(v, NW, NE, N)) +
                        static_cast<int>(SideThreatened(v, SW, SE, S));
    if (threats == 0) {
        v.Join(W, E);
        return;
    }
    if (threats == 2) {
        v.Link(W, E);
        return;
    }
    const bool westShort = v.Libs(W) <= 2 && ((!v.Own(SW) && !v.Own(NW)) || v.Unsettled(W));
    const bool eastShort = v.Libs(E) <= 2 && !v.Own(NE) && !v.Own(SE);
    if (westShort || eastShort)
        v.Link(W, E);
    else
        v.Join(W, E);
}

void LinkAllSix(const View& v) {
    static constexpr Cell kPairs[6][2] = {{W, E}, {W, N}, {W, S}, {N, S}, {N, E}, {S, E}};
    for (const auto& pair : kPairs)
        v.Link(pair[0], pair[1]);
}

// Diagonal rows: each cell of SW, NW, NE, SE allows a set of contents.
struct DiagonalRow {
    uint8_t allow[4];
    enum Action : uint8_t { Cross, LinkNwSeThenOpen, LinkNeSw } action;
};
constexpr uint8_t kEX = kAllowEmpty | kAllowOwn, kEO = kAllowEmpty | kAllowOther;
constexpr uint8_t kX = kAllowOwn, kO = kAllowOther;
constexpr DiagonalRow kDiagonalRows[] = {
    {{kX, kO, kX, kO}, DiagonalRow::Cross},
    {{kO, kX, kO, kX}, DiagonalRow::Cross},
    {{kEX, kO, kEX, kO}, DiagonalRow::LinkNwSeThenOpen},
    {{kEO, kX, kEO, kX}, DiagonalRow::LinkNwSeThenOpen},
    {{kO, kEX, kO, kEX}, DiagonalRow::LinkNeSw},
    {{kX, kEO, kX, kEO}, DiagonalRow::LinkNeSw},
};

bool RowMatches(const DiagonalRow& row, uint8_t cells) {
    for (int i = 0; i < 4; ++i)
        if ((row.allow[i] & (1 << ((cells >> (2 * i)) & 3))) == 0)
            return false;
    return true;
}

void DiagonalRules(int p) {
    const View v(p);
    const uint8_t cells = DiagonalCells();
    for (const DiagonalRow& row : kDiagonalRows) {
        if (!RowMatches(row, cells))
            continue;
        switch (row.action) {
        case DiagonalRow::Cross:
            v.Link(NW, SE);
            v.Link(NE, SW);
            return;
        case DiagonalRow::LinkNwSeThenOpen:
            v.Link(NW, SE);
            AdjacentPasses(p, true);
            return;
        case DiagonalRow::LinkNeSw:
            v.Link(NE, SW);
            return;
        }
    }
    AdjacentPasses(p, true);
}

bool IsStone(uint8_t content) {
    return content == kOwn || content == kOther;
}

// In every orientation, two safe stones of one colour at W and S around an empty
// or weak opposing SW are joined; then the adjacent-stone passes.
void OrientationLoop(int p) {
    const View v(p);
    for (int turn = 0; turn < 4; ++turn) {
        const uint8_t west = v.At(W), south = v.At(S), corner = v.At(SW);
        const bool cornerOpen =
            corner == kEmpty || (IsStone(corner) && corner != west && v.Unsettled(SW));
        if (IsStone(west) && west == south && cornerOpen && v.Safe(W) && v.Safe(S))
            v.Join(W, S);
        Turn();
    }
    const uint8_t direct = DirectCells();
    bool anyOwn = false;
    for (int i = 0; i < 4; ++i)
        anyOwn = anyOwn || ((direct >> (2 * i)) & 3) == kOwn;
    AdjacentPasses(p, anyOwn);
}

void GeneralRules(int p) {
    LoadPoint(p);
    const View v(p);
    const uint8_t direct = DirectCells();
    switch (direct) {
    case Four(X, X, X, X):
        if (v.Infl(kP) == 1 || v.Infl(kP) >= 4)
            return;
        LinkAllSix(v);
        return;
    case Four(O, O, O, O):
        if (v.Infl(kP) == -1 || v.Infl(kP) <= -4)
            return;
        LinkAllSix(v);
        return;
    case Four(O, X, O, X):
    case Four(X, O, X, O):
        v.RelateAll();
        return;
    case Four(O, _, O, _):
        SwapColours();
        OnePointJump(v);
        return;
    case Four(X, _, X, _):
        OnePointJump(v);
        return;
    case Four(_, _, _, _):
        DiagonalRules(p);
        return;
    case Four(_, X, _, X):
        Turn();
        OnePointJump(v);
        return;
    case Four(_, O, _, O):
        Turn();
        SwapColours();
        OnePointJump(v);
        return;
    default:
        OrientationLoop(p);
        return;
    }
}

EngineResult AnalyseConnectionsAtPoint(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || eng.board[p] != 0)
        return Accepted();
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass == kCornerClass) {
        CallSlot(244, p);
        return Accepted();
    }
    if (pointClass == kFirstLineClass) {
        FirstLineRules(p);
        return Accepted();
    }
    if (pointClass > 4)
        return Accepted();
    GeneralRules(p);
    if (pointClass == kSecondLineClass)
        SecondLineRules(p);
    return Accepted();
}

constexpr int kRowBytes = kGroupLimit / 8;

EngineResult MarkGroupsTouching(EngineArgs in) {
    const int g = in.a, h = in.b;
    if (g == h || !IsGroup(g) || !IsGroup(h))
        return Accepted();
    uint8_t& rowH = eng.groups.adjacency[h][g / 8];
    const auto maskG = static_cast<uint8_t>(1u << (g % 8));
    if (rowH & maskG)
        return Accepted();
    rowH |= maskG;
    eng.groups.adjacency[g][h / 8] |= static_cast<uint8_t>(1u << (h % 8));
    return Accepted();
}

// The byte offset into the matrix and the mask of bit h of row g.
EngineResult AdjacencyBit(EngineArgs in) {
    const int g = in.a, h = in.b;
    return Accepted(kRowBytes * g + h / 8, 1 << (h % 8));
}

// The same for a row given by its byte offset.
EngineResult AdjacencyBitInRow(EngineArgs in) {
    const int row = in.a, h = in.b;
    return Accepted(row + h / 8, 1 << (h % 8));
}

} // namespace

} // namespace connect

void RegisterEngineModule22() {
    for (int slot = 259; slot <= 262; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    static constexpr SlotEntry kEntries[] = {
        {259, connect::AnalyseConnectionsAtPoint},
        {260, connect::MarkGroupsTouching},
        {261, connect::AdjacencyBit},
        {262, connect::AdjacencyBitInRow},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
