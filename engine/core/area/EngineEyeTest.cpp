// Module 19: area evaluation. This file holds the eye test and the module's
// registration; the reach table, the values of stones and of empty points and the
// area pass live in their own files.
#include "area/EngineArea.h"

#include <algorithm>

namespace engine {

namespace {


// An empty point or a stone of the other colour is open. A nonempty point without a chain is not,
// and neither is a stone of this side.
bool IsOpenFor(int q, uint8_t side) {
    const uint8_t value = eng.board[q];
    return value == 0 || (ChainAt(q) != 0 && ChainColour(value) != side);
}

} // namespace

// Counts the open points beside p and stops as soon as the count passes limit, so after an early
// exit the count is not a full total. When the second open neighbour has an index of the other
// parity than the first, the point reached by both steps is tested too and can add one. With limit
// 2, neighbours 0 and 1 plus an open point between them give 3 and set exceeded; neighbours 0 and
// 2 stay at 2.
OpenNeighbours CountOpenNeighbours(int p, int limit, uint8_t side) {
    OpenNeighbours open;
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        if (!IsOpenFor(p + kNeighbourOffset[i], side))
            continue;
        ++open.count;
        if (open.count == 1)
            first = i;
        else if (open.count == 2 && ((first ^ i) & 1) != 0 &&
                 IsOpenFor(p + kNeighbourOffset[first] + kNeighbourOffset[i], side))
            ++open.count;
        if (open.count > limit) {
            open.exceeded = true;
            return open;
        }
    }
    return open;
}

namespace {

// ---- Eye test -------------------------------------------------------------------

enum class Kind { Open, Solid, Hostile };

// State for testing one point for one side. Run takes the diagonals first, each using up part of
// the budget or adding marks, then checks the neighbours and either caps the influence at p or
// fails with a fallback value.
struct EyeTest {
    int p;
    uint8_t side;
    int sign;      // +1 for colour 1, -1 for colour 2
    int diagonals; // sound diagonals still needed
    int marks = 0; // 0x20 per spoiled diagonal, 0x10 per doubtful one
    bool failed = false;

    // The budget starts at 4 or 2 and the test fails when it reaches zero, so a point that starts
    // with 2 survives one loss but not two.
    void LoseDiagonal() {
        if (--diagonals <= 0)
            failed = true;
    }

    bool Own(uint8_t chain) const { return ChainColour(chain) == side; }

    // The order of the tests matters: status bit 0x04 makes a chain solid whichever side owns it,
    // and a chain without bit 0x80 counts as open, so ownership decides only for the rest.
    Kind KindAt(int x) const {
        const uint8_t value = eng.board[x];
        if (value == kBorder)
            return Kind::Solid;
        const uint8_t chain = ChainAt(x);
        if (chain == 0)
            return Kind::Open;
        const uint8_t status = eng.chains.status[chain];
        if (status & 0x04)
            return Kind::Solid;
        if ((status & 0x80) == 0)
            return Kind::Open;
        return Own(chain) ? Kind::Solid : Kind::Hostile;
    }

    // A diagonal on the first line is spoiled when the opponent can cut in along
    // the edge.
    void FirstLineRule(int d, int t, int h, int u) {
        // Three points are tried in turn: d + t, then p + 2t, then d + 2t. A hostile chain at
        // either of the first two is enough for the cut, while one at the third needs at least
        // three liberties.
        bool cut = false;
        switch (KindAt(d + t)) {
        case Kind::Hostile:
            cut = true;
            break;
        case Kind::Solid:
            return;
        case Kind::Open:
            break;
        }
        if (!cut) {
            const int beside = p + 2 * t;
            switch (KindAt(beside)) {
            case Kind::Hostile:
                cut = true;
                break;
            case Kind::Open:
                break;
            case Kind::Solid:
                // The edge itself cannot be cut through.
                if (eng.board[beside] == kBorder || LibertiesAt(beside) > 3)
                    return;
                break;
            }
        }
        if (!cut) {
            const int far = d + 2 * t;
            if (KindAt(far) != Kind::Hostile || LibertiesAt(far) < 3)
                return;
        }
        // The value stored is one unit in this side's favour, which passes both thresholds
        // EmptyNeighbourAgainst is later called with.
        if (eng.board[p] == 0 && LibertiesAt(h) <= 2 && eng.board[u] == 0)
            eng.influence[u] = static_cast<int8_t>(sign);
        LoseDiagonal();
    }

    // One empty neighbour is enough to return false; border points count as closed.
    static bool Enclosed(int d, uint8_t colour) {
        for (int offset : kNeighbourOffset) {
            const uint8_t value = eng.board[d + offset];
            if (value != kBorder && (ChainAt(d + offset) == 0 || ChainColour(value) != colour))
                return false;
        }
        return true;
    }

    void Diagonal(int index) {
        const int d = p + kDiagonalOffset[index];
        const int t = index < 2 ? -1 : 1;
        const int h = p + t, u = d - t;
        const uint8_t value = eng.board[d];
        if (value == kBorder)
            return;
        if (const uint8_t chain = ChainAt(d); chain != 0) {
            const uint8_t status = eng.chains.status[chain];
            if (Own(chain) || (status & 0x04))
                return;
            // These statuses cost two diagonals at once, so a budget of 2 fails immediately and
            // one of 4 drops to 2. The test has to precede the 0x20 one, which would also match
            // them.
            if (status == 0x81 || status >= 0xF0) {
                diagonals -= 2;
                failed = diagonals <= 0;
                return;
            }
            // The mark comes on top of the lost diagonal. Two such chains take a budget of 4 to 2
            // and leave marks at 0x40, which Run turns into a third loss, leaving 1.
            if (status >= 0x20)
                marks += 0x20;
            LoseDiagonal();
            return;
        }
        if (value != 0)
            return;
        if (d == eng.header.koPoint) {
            marks += 0x20;
            return;
        }
        if (eng.pointClass[d] == 0)
            return;
        // Multiplying by sign makes influence for this side positive for either colour: -4 for
        // colour 2 becomes 4 and the diagonal is sound.
        const int a = eng.influence[d] * sign;
        if (a > 3)
            return;
        if (ChainAt(h) != 0 && ChainAt(u) != 0) {
            // With chains on both h and u, the opponent's move at d is tried. A refused move
            // leaves the diagonal sound; one that is possible but enclosed by the opponent's own
            // stones adds only a mark; otherwise the influence decides below.
            const uint8_t other = OtherColour(side);
            const EngineResult move = CallSlot(131, d, other);
            if (!move.refused && Enclosed(d, other)) {
                marks += 0x20;
                return;
            }
            // While a ko is pending every legal move counts as having room.
            if (move.refused || (move.value <= 1 && eng.header.koPoint == 0))
                return;
        }
        if (a <= 0)
            LoseDiagonal();
        else if (eng.pointClass[d] == 1)
            FirstLineRule(d, t, h, u);
        else if (a == 2)
            LoseDiagonal();
        else if (a == 3)
            marks += 0x10;
    }

    bool EmptyNeighbourAgainst(int threshold) const {
        for (int offset : kNeighbourOffset)
            if (eng.board[p + offset] == 0 && eng.influence[p + offset] * sign <= threshold)
                return true;
        return false;
    }

    // The value a failed point keeps, by how open it is.
    int FailureValue() const {
        // Results carry the side's sign, so 3 * r is 3 for colour 1 and -3 for colour 2.
        const int r = sign;
        if (eng.board[p] != 0)
            return r;
        const uint8_t pointClass = eng.pointClass[p];
        const OpenNeighbours open = CountOpenNeighbours(p, 2, side);
        if (open.exceeded) {
            bool stoneBeside = false;
            for (int offset : kNeighbourOffset)
                stoneBeside = stoneBeside || ChainAt(p + offset) != 0;
            return pointClass <= 1 && stoneBeside ? r : 3 * r;
        }
        switch (open.count) {
        case 0: {
            if (p == eng.header.koPoint)
                return r;
            // No neighbour is open here, so the chains counted belong to this side. Two neighbours
            // in atari give 0, one lone stone in atari gives 2 * r, and a larger chain in atari
            // gives r.
            int inAtari = 0;
            bool single = false;
            for (int offset : kNeighbourOffset)
                if (ChainAt(p + offset) != 0 && LibertiesAt(p + offset) == 1) {
                    ++inAtari;
                    single = eng.chains.stones[ChainAt(p + offset)] == 1;
                }
            if (inAtari >= 2)
                return 0;
            return inAtari == 1 && single ? 2 * r : r;
        }
        case 1:
            return r;
        default:
            if (pointClass >= 2)
                return 3 * r;
            if (pointClass == 0)
                return r;
            // The first neighbour of class 2 decides, and later ones are not looked at.
            for (int offset : kNeighbourOffset)
                if (eng.pointClass[p + offset] == 2)
                    return eng.board[p + offset] == 0 ? 3 * r : r;
            return r;
        }
    }

    EngineResult Fail() const {
        // Plain assignment drops flags Run may already have set in areaMark. The influence at p is
        // left alone; the fallback value travels only in the result.
        eng.areaMark[p] = side;
        return EngineResult{true, FailureValue(), 0, 0};
    }

    EngineResult Run() {
        for (int index = 0; index < 4 && !failed; ++index)
            Diagonal(index);
        if (failed)
            return Fail();
        if (eng.board[p] == 0 && EmptyNeighbourAgainst(-1))
            return Fail();
        // Marks add up in units of 0x10, and each full 0x40 costs a diagonal: two spoiled ones, or
        // one spoiled and two doubtful.
        while (marks >= 0x40) {
            marks -= 0x40;
            if (--diagonals <= 0)
                return Fail();
        }
        // More than two diagonals left is treated as two and clears the remaining marks, so no
        // doubt flag is set.
        if (diagonals > 2) {
            diagonals = 2;
            marks = 0;
        } else if (marks >= 0x10) {
            const bool one = side == 1;
            eng.areaMark[p] |= marks == 0x10 ? (one ? 0x40 : 0x80) : (one ? 0x10 : 0x20);
        }
        int8_t& value = eng.influence[p];
        // The budget is 1 or 2 here, giving a cap of 5 or 6. With one diagonal left, 8 becomes 5
        // and, for colour 2, -8 becomes -5; values nearer zero stay as they are.
        const int cap = (diagonals + 4) * sign;
        if (diagonals == 1) {
            if (EmptyNeighbourAgainst(0))
                return Fail();
            eng.areaMark[p] |= side == 1 ? 0x04 : 0x08;
        }
        value =
            static_cast<int8_t>(sign > 0 ? std::min<int>(value, cap) : std::max<int>(value, cap));
        return Accepted();
    }
};

} // namespace

EngineResult TestEyePoint(EngineArgs in) {
    const int p = in.a;
    const auto side = static_cast<uint8_t>(in.b);
    // The range check comes first so that the board is not read outside it.
    if (p < 1 || p > kLastPoint || eng.board[p] == kBorder || (side != 1 && side != 2))
        return Refused();
    // Points of class 2 and up start with a budget of 4, those nearer the edge with 2.
    EyeTest test{p, side, side == 1 ? 1 : -1, eng.pointClass[p] >= 2 ? 4 : 2};
    return test.Run();
}

void RegisterEngineModule19() {
    // The fill must come first: it covers 237 to 239 as well and would replace the entries
    // registered below.
    for (int slot = 227; slot <= 239; ++slot)
        engineDispatchTable[slot] = PendingRoutine;
    static constexpr SlotEntry kEntries[] = {
        {237, ValueLoneStone},
        {238, TestEyePoint},
        {239, ShadowBehindCell},
    };
    RegisterSlots(kEntries);
    RegisterAreaEvaluationSlots();
}

} // namespace engine
