// Stone values: how strongly the opponent claims a stone's point. Most stones are
// valued from their chain status; a strong single stone is looked at more closely,
// since a lone stone can be firm yet cut off.
#include "area/EngineArea.h"
#include "commands/EngineHooks.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {


// Cells 0 to 11 weigh 0, the knight's moves 1, three in line and (3,1) 2.
constexpr uint8_t kStoneDistanceWeight[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                              1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

bool IsStone(int x) {
    return ChainAt(x) != 0;
}
bool IsDeadMarked(int x) {
    return (StatusAt(x) & 0x04) != 0;
}
bool OfColour(int x, uint8_t colour) {
    return IsStone(x) && ChainColour(eng.board[x]) == colour;
}

// A chain of the colour that cannot simply be captured and has two or more liberties.
bool IsSolid(int x, uint8_t colour) {
    return OfColour(x, colour) && (StatusAt(x) & 0x80) != 0 && LibertiesAt(x) >= 2;
}

// Unlike IsSolid, this asks nothing about the liberties of the stone.
bool IsOpponentSafe(int x, uint8_t colour) {
    return IsStone(x) && ChainColour(eng.board[x]) != colour && (StatusAt(x) & 0x80) != 0;
}

// Stores a lone stone's value with its colour's sign and refreshes around it when
// the value changed.
int StoreLoneValue(int p, uint8_t chain, int d) {
    const auto value = static_cast<int8_t>(ChainColour(chain) == 1 ? -d : d);
    const int8_t old = eng.influence[p];
    eng.influence[p] = value;
    // The new value is already in place when slot 234 runs, and an unchanged value skips the call.
    if (old != value)
        CallSlot(234, p);
    return d;
}

// ---- Second-line extension --------------------------------------------------------

struct Extension {
    int p;
    uint8_t chain;
    uint8_t colour;

    // The low bits of the board value and the chain agree: an empty point passes for
    // colour 2, the border for colour 1.
    bool Parity(int x) const { return (eng.board[x] & 1) == (chain & 1); }
    bool Solid(int x) const { return IsSolid(x, colour); }
    static bool Off(int x) { return eng.board[x] == kBorder; }
    static bool Empty(int x) { return eng.board[x] == 0; }
    // An empty point or the border has no chain: no dead mark and no liberties.
    static bool Dead(int x) { return IsDeadMarked(x); }
    static int Liberties(int x) { return LibertiesAt(x); }

    // The value decided by a solid point beyond, or nothing when the test declines;
    // a decline may lower d.
    std::optional<int> SolidBeyond(int y, int& d) const {
        // A point beyond that is empty, solidly own or dead settles the stone at 0, as does a
        // stone with at most two liberties. Otherwise, and also for the border, d is capped at 2
        // and the caller goes on.
        if (Empty(y) || Solid(y) || Dead(y))
            return 0;
        if (IsStone(y) && Liberties(y) <= 2)
            return 0;
        d = std::min(d, 2);
        return std::nullopt;
    }

    // Looks along the second line in direction e, with D pointing to the edge line. A returned
    // value ends the whole test; nullopt leaves the decision to the other direction, with d
    // possibly lowered.
    std::optional<int> Try(int e, int D, int& d) const {
        if (!Parity(p + e) || !Parity(p + e + D) || Parity(p + e - D))
            return std::nullopt;
        const int two = p + 2 * e;
        if (!Solid(two) || Dead(two) || Liberties(two) < 3)
            return std::nullopt;
        // With a solid wall two points along, the first-line point y decides. Only an empty y
        // leads on to z and w; a strong opponent stone there declines and leaves d as it was.
        if (Solid(two - D)) {
            const int y = p + 3 * e + D;
            if (Off(y) || Solid(y) || Dead(y) || (IsStone(y) && Liberties(y) < 3))
                return 0;
            if (!Empty(y))
                return std::nullopt;
            const int z = p + 3 * e;
            if (Parity(z) || Dead(z) || Liberties(z) == 1)
                return 0;
            const int w = p + 4 * e + D;
            if (Empty(w) || Parity(w) || Dead(w) || Liberties(w) == 1)
                return 0;
            d = std::min(d, 2);
            return std::nullopt;
        }
        const int z = p + 3 * e;
        if (Off(z) || (IsStone(z) && !Solid(z))) {
            d = std::min(d, 2);
            return std::nullopt;
        }
        // Past the two tests above, z is on the board and either solid or empty, so what follows
        // this line deals with an empty z.
        if (Solid(z))
            return SolidBeyond(z + D, d);
        if (!Solid(z - D)) {
            d = std::min(d, 2);
            return std::nullopt;
        }
        const int w = p + 4 * e;
        if (Off(w) || (IsStone(w) && !Solid(w))) {
            d = std::min(d, 2);
            return std::nullopt;
        }
        if (Solid(w))
            return SolidBeyond(z + D, d);
        // Here z and w are both empty, and a solid own stone on the edge line below z is enough to
        // settle the value.
        if (Solid(z + D))
            return 0;
        d = std::min(d, 2);
        return std::nullopt;
    }
};

int SecondLineExtension(int p, uint8_t chain, int d) {
    int D = -kFrameWidth;
    // North is the default and is not tested: D keeps it when no other neighbour lies on the edge
    // line.
    for (int step : {-1, 1, kFrameWidth})
        if (eng.pointClass[p + step] == 1) {
            D = step;
            break;
        }
    // The extension runs at right angles to D: an edge to the west or east gives vertical steps,
    // one to the north or south horizontal ones.
    const int e = D == 1 || D == -1 ? kFrameWidth : 1;
    const Extension extension{p, chain, ChainColour(chain)};
    // d goes in by reference, so a cap set in the first direction still holds in the second and in
    // the final return.
    if (const auto value = extension.Try(e, D, d))
        return *value;
    if (const auto value = extension.Try(-e, D, d))
        return *value;
    return d;
}

// ---- Lone stones --------------------------------------------------------------------

bool WeightPairIsClose(uint8_t a, uint8_t b) {
    return (a == 2 && b == 3) || (a == 3 && b == 2) || (a == 3 && b == 3);
}

// The single-stone value of p from the own stones around it, starting from d.
int LoneStoneBody(int p, uint8_t chain, int d) {
    const uint8_t colour = ChainColour(chain);
    const uint8_t pointClass = eng.pointClass[p];
    FillReachTable(p);
    int count = 0;
    for (int k = 0; k < 32; ++k) {
        // Cells marked 0x40 or higher are skipped, which covers those shadowed by a stone met
        // earlier in this loop.
        if (eng.reachTable[k] >= 0x40)
            continue;
        const int q = p + CellOffset(k);
        const uint8_t other = ChainAt(q);
        if (other == 0 || (eng.chains.status[other] & 0x04))
            continue;
        // This comes before the colour test because stones of both colours hide what lies behind
        // them; an opponent's stone can thus cut off an own stone farther out.
        if (k < 20)
            ShadowBehind(k);
        // The four adjacent cells only cast shadows, since a single stone has no own stone next to
        // it.
        if (k < 4 || ChainColour(other) != colour)
            continue;
        int w = kStoneDistanceWeight[k];
        const uint8_t otherClass = eng.pointClass[q];
        if (w != 0) {
            // A distant helper on the edge needs three liberties to count at all; close cells,
            // with weight 0, skip this test.
            if (otherClass <= 1 && eng.chains.liberties[other] < 3)
                continue;
            if (pointClass <= 1)
                w = otherClass <= 2 ? 1 : w + 2;
            else if (WeightPairIsClose(pointClass, otherClass))
                w = 1;
        }
        const auto mark = static_cast<int8_t>(eng.emptyPoint[q]);
        if (mark == 2 || mark == 3) {
            // The sign is taken off so that u is the opponent's claim on the helper. A helper that
            // is itself claimed passes its claim on: with w = 0 and u = 3 it gives 3 instead of
            // settling the stone.
            const int u = colour == 1 ? -eng.influence[q] : eng.influence[q];
            if (u > w)
                w = u;
            else
                ++count;
        } else if (mark == 0 || mark == 1 || mark == static_cast<int8_t>(kDeadStoneMark)) {
            ++count;
        }
        // One fully weighted helper or two counted ones settle the stone at 0 and end the search
        // early; otherwise the smallest weight seen so far lowers d.
        if (w == 0 || count >= 2)
            return StoreLoneValue(p, chain, 0);
        d = std::min(d, w);
    }
    if (pointClass <= 1)
        return d;
    if (pointClass == 2)
        return SecondLineExtension(p, chain, d);
    return StoreLoneValue(p, chain, d);
}

// ---- Strong single stones -------------------------------------------------------------

uint8_t CodeCell(int k) {
    // Each cell takes two bits, lowest first, so cell 3 is read from bits 6 and 7.
    return static_cast<uint8_t>((eng.loadedCode.inner >> (2 * k)) & 3);
}

// Slot 125 and viewOrientation must change together. ContactValue starts at 4 and turns at most
// three times, so the value stays at 1 or above.
void TurnCode() {
    CallSlot(125);
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
}

// How the opponent's stones in contact threaten a lone stone at p.
int ContactValue(int p, uint8_t chain) {
    if (eng.pointClass[p] <= 1) {
        // A single stone has no own neighbour, so any stone found here belongs to the opponent.
        for (int offset : kNeighbourOffset)
            if (IsStone(p + offset))
                return 5;
        return 0;
    }
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (chain & 1)
        CallSlot(126);
    // Read from the stone's side: own stones are 2, the opponent's 1.
    auto opponent = [](int k) { return CodeCell(k) == 1; };
    auto own = [](int k) { return CodeCell(k) == 2; };
    auto firm = [p](int k) { return CallSlot(136, p, k).value2 == 1; };
    // This guarantees a contact among cells 0 to 3, which is why the turning loop below needs no
    // more than three turns to bring one to cell 3.
    if (!opponent(0) && !opponent(1) && !opponent(2) && !opponent(3))
        return 0;
    for (int turn = 0; turn < 3 && !opponent(3); ++turn)
        TurnCode();
    // From here on cell 3 holds an opponent stone, and the answer is 0 whenever that stone is not
    // firm.
    if (!firm(3))
        return 0;
    if (opponent(1))
        return firm(1) ? 5 : 0;
    // Contacts on two neighbouring sides give 5, or 3 when a firm own stone stands on the diagonal
    // between them, cell 4 here and cell 7 in the mirrored case.
    if (opponent(0))
        return !firm(0) ? 0 : own(4) && firm(4) ? 3 : 5;
    if (opponent(2))
        return !firm(2) ? 0 : own(7) && firm(7) ? 3 : 5;
    // Only the contact at cell 3 is left, so the diagonals grade it: none gives 3, only the upper
    // ones give 4, and both lower ones give 5.
    const bool sw = opponent(4), se = opponent(7), above = opponent(5) || opponent(6);
    if (sw && se)
        return 5;
    if (!sw && !se)
        return above ? 4 : 3;
    if (above)
        return 5;
    const int far = sw ? 10 : 8;
    return opponent(far) && firm(far) ? 5 : 4;
}

// Strong exists only inside LinkTest, which returns it as Linked; callers see None, Linked or
// Weak.
enum class Link { None, Linked, Weak, Strong };

struct LinkDirection {
    int step;
    int firstDiagonal;
    int secondDiagonal;
};
// Each row pairs a direction with the diagonals on either side of it: the step west goes with
// southwest and northwest.
constexpr LinkDirection kLinkDirections[4] = {
    {-1, -1 + kFrameWidth, -1 - kFrameWidth},
    {-kFrameWidth, -1 - kFrameWidth, 1 - kFrameWidth},
    {1, 1 - kFrameWidth, 1 + kFrameWidth},
    {kFrameWidth, 1 + kFrameWidth, -1 + kFrameWidth},
};

// Whether the stone at p reaches a solid own chain two steps away.
Link LinkTest(int p, uint8_t chain) {
    const uint8_t colour = ChainColour(chain);
    Link finding = Link::None;
    for (const LinkDirection& dir : kLinkDirections) {
        const int n = p + dir.step, t = p + 2 * dir.step;
        // The gap must be empty and the stone behind it solid, a one-point jump. A safe opponent
        // stone on either flank then rules the direction out, while a solid own stone on the
        // second flank links at once.
        if (eng.board[n] != 0 || !IsSolid(t, colour))
            continue;
        const int first = p + dir.firstDiagonal, second = p + dir.secondDiagonal;
        if (IsOpponentSafe(first, colour))
            continue;
        if (IsSolid(second, colour))
            return Link::Linked;
        if (IsOpponentSafe(second, colour))
            continue;
        if (IsSolid(first, colour))
            return Link::Linked;
        // With both flanks undecided the liberties of the far stone grade the jump, and a later
        // direction replaces the finding of an earlier one.
        finding = LibertiesAt(t) >= 3 ? Link::Strong : Link::Weak;
    }
    // Placed after the loop, so a stone in atari can still be Linked through a solid flank but not
    // by an undecided jump.
    if (eng.chains.liberties[chain] < 2)
        return Link::None;
    return finding == Link::Strong ? Link::Linked : finding;
}

// aborted means the contact value is to be dropped; anyTwo means some diagonal is held on one side
// only, which softens that value.
struct DiagonalSupport {
    bool aborted = false;
    bool anyTwo = false;
};

// Whether the solid own chains on p's diagonals hold together with it.
DiagonalSupport DiagonalSupportTest(int p, uint8_t chain) {
    const uint8_t colour = ChainColour(chain);
    DiagonalSupport support;
    constexpr int dx[4] = {-1, -1, 1, 1}, dy[4] = {1, -1, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const int q = p + kDiagonalOffset[i];
        if (!IsSolid(q, colour))
            continue;
        // v and h are the two points that touch both p and the diagonal stone q; a stone on either
        // would cut between them.
        const int v = p + kFrameWidth * dy[i], h = p + dx[i];
        if ((IsStone(v) && IsDeadMarked(v)) || (IsStone(h) && IsDeadMarked(h))) {
            support.aborted = true;
            return support;
        }
        // A stone in atari does not hold its point. When neither point is held the two stones can
        // join, so the contact value is dropped.
        const bool vHeld = IsStone(v) && LibertiesAt(v) != 1;
        const bool hHeld = IsStone(h) && LibertiesAt(h) != 1;
        if (!vHeld && !hHeld) {
            support.aborted = true;
            return support;
        }
        if (vHeld && hHeld)
            continue; // result 3: held on both sides
        const int z = vHeld ? h : v;
        // These mirror q and p through z and so are its other two neighbours. With p at (0,0), q
        // at (-1,1) and z at (0,1), y1 is (1,1) and y2 is (0,2).
        const int y1 = 2 * z - q, y2 = 2 * z - p;
        auto strongOpponent = [colour](int y) {
            return IsStone(y) && ChainColour(eng.board[y]) != colour && LibertiesAt(y) > 2;
        };
        auto closed = [colour](int y) { return OfColour(y, colour) || eng.board[y] == kBorder; };
        if (!strongOpponent(y1) && !strongOpponent(y2) && (closed(y1) || closed(y2))) {
            support.aborted = true;
            return support;
        }
        support.anyTwo = true; // result 2: held on one side
    }
    return support;
}

// Step 8 of the stone value: a strong single stone.
int StrongSingleStone(int p, uint8_t chain, uint8_t status) {
    const uint8_t pointClass = eng.pointClass[p];
    eng.emptyPoint[p] = 1;
    int d = 2;
    bool cutOff = true; // false once the stone's own links settle it
    if (pointClass <= 2) {
        d = LoneStoneBody(p, chain, pointClass <= 1 ? 5 : 3);
        eng.emptyPoint[p] = 0;
        // Only on the edge does a 0 from the own stones end the matter; a second-line stone still
        // goes through the contact test.
        if (pointClass <= 1 && d == 0)
            cutOff = false;
    }
    if (cutOff) {
        const int h = ContactValue(p, chain);
        if (h != 0) {
            const Link link = LinkTest(p, chain);
            // A linked stone counts as aborted, which skips the diagonal test and leaves d as the
            // own stones gave it.
            const DiagonalSupport support =
                link == Link::Linked ? DiagonalSupport{true, false} : DiagonalSupportTest(p, chain);
            if (!support.aborted) {
                // The larger claim wins, then partial support takes 2 off: d = 2 and h = 5 with a
                // weak link give 3. This return also bypasses the status test at the end.
                d = std::max(d, h);
                if (link == Link::Weak || support.anyTwo)
                    d -= 2;
                eng.emptyPoint[p] = 2;
                return d;
            }
            eng.emptyPoint[p] = 0;
        }
    } else {
        eng.emptyPoint[p] = 0;
    }
    if ((status & 0x80) && pointClass >= 3)
        return 0;
    return d;
}

void InternalCheck() {
    if ((eng.optionFlags & 0x80) == 0)
        engineHooks.debug();
}

// Whether the stone's situation changed since the engine snapshot, so that the
// empty points around it are valued again.
bool ChangedSinceSnapshot(int p, uint8_t status, int liberties, int8_t oldValue, int8_t value) {
    const uint8_t before = eng.saved.board[p];
    if (before == 0)
        return true;
    const uint8_t was = before & 0x7F;
    const int beforeLiberties = eng.saved.chains.liberties[was];
    // A change in liberties matters only when it touches low counts: 3 to 2 counts as changed, 5
    // to 4 does not.
    if (liberties != beforeLiberties && std::min(liberties, beforeLiberties) <= 2)
        return true;
    if ((status & 0x88) != (eng.saved.chains.status[was] & 0x88))
        return true;
    // A changed value alone matters only for chains with status bit 0x80.
    return (status & 0x80) && oldValue != value;
}

} // namespace

void ValueStone(int p) {
    const uint8_t chain = ChainAt(p);
    if (chain == 0)
        return;
    const int liberties = eng.chains.liberties[chain];
    const int stones = eng.chains.stones[chain];
    const uint8_t status = eng.chains.status[chain];
    eng.emptyPoint[p] = 0;
    int d = 0; // settled, or the opponent's claim on the stone
    // Adds 6 to the territory count of the stone's own colour on each call, so valuing the same
    // dead stone twice adds 12.
    auto deadMark = [&] {
        d = 6;
        eng.emptyPoint[p] = kDeadStoneMark;
        (ChainColour(chain) == 1 ? eng.territoryCount1 : eng.territoryCount2) += 6;
    };
    // The 0x04 bit is tested first because it can occur at any level. A single stone with status
    // 0x33 falls to the last branch and gets mark 3 and value 5.
    auto byStatus = [&] {
        if (status & 0x04) {
            deadMark();
        } else if (status >= 0x70) {
            d = stones > 1 ? 0 : StrongSingleStone(p, chain, status);
        } else if (status >= 0x40) {
            eng.emptyPoint[p] = 2;
            d = 3;
        } else {
            eng.emptyPoint[p] = 3;
            d = liberties == 1 || stones == 1 ? 5 : 4;
        }
    };
    if (status == 0x81) {
        d = 0;
    } else if (liberties == 1 && stones == 1) {
        // An open status skips the whole branch, leaving d and the mark at 0.
        if (status != kStatusOpen) {
            int liberty = 0;
            for (int offset : kNeighbourOffset)
                if (eng.board[p + offset] == 0) {
                    liberty = p + offset;
                    break;
                }
            if (liberty == 0) {
                InternalCheck();
                byStatus();
            } else {
                // The last liberty is marked as pending even when the stone itself turns out to be
                // dead.
                eng.emptyPoint[liberty] = kPendingPoint;
                if (status & 0x04) {
                    deadMark();
                } else {
                    d = status == 0xE1 || (status >> 4) == 2 ? 3 : 5;
                    eng.emptyPoint[p] = 3;
                }
            }
        }
    } else {
        byStatus();
    }
    const auto value = static_cast<int8_t>(ChainColour(chain) == 1 ? -d : d);
    // LoneStoneBody may have stored a 0 here already and called slot 234, in which case old equals
    // an unchanged result and does not trigger a second refresh by itself.
    const int8_t old = eng.influence[p];
    eng.influence[p] = value;
    if (ChangedSinceSnapshot(p, status, liberties, old, value))
        CallSlot(234, p);
}

EngineResult ValueLoneStone(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint)
        return Refused();
    const uint8_t chain = ChainAt(p);
    if (chain == 0)
        return Refused();
    if (eng.chains.stones[chain] > 1)
        return Accepted(StoreLoneValue(p, chain, 0));
    const uint8_t pointClass = eng.pointClass[p];
    // The same starting values as in StrongSingleStone for the first two lines, with 2 for points
    // farther in; the contact tests are not run.
    const int start = pointClass <= 1 ? 5 : pointClass == 2 ? 3 : 2;
    return Accepted(LoneStoneBody(p, chain, start));
}

} // namespace engine
