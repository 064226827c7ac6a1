// Connections around an own stone south of the point and none north of it: the
// corner rules for an own stone at W as well, the single-stone rules otherwise.
// Both colour passes run each of the four orientations.
#include "groups/EngineConnections.h"

namespace engine::connect {

namespace {

constexpr int kOwnColour = 1, kOtherColour = 2;

bool StrongOther(const View& v, Cell c) {
    return v.Other(c) && v.Safe(c) && v.Libs(c) > 2;
}

// ---- corner rules: W and S own, N and E empty ----

struct Corner {
    const View& v;
    int libsS, libsW;

    void Join() const {
        v.Close(E);
        v.Close(N);
        v.Join(W, S);
        v.Join(NE, S);
    }
    void Link() const {
        v.Link(W, S);
        v.Link(NE, S);
        v.Close(E);
        v.Link(NE, W);
        v.Close(N);
    }
    // Join (NE, W) and link (NE, S); or, eastFirst, join (NE, S) and link (NE, W).
    void Half(bool eastFirst) const {
        v.Close(E);
        v.Close(N);
        if (eastFirst) {
            v.Join(NE, S);
            v.Link(NE, W);
        } else {
            v.Join(NE, W);
            v.Link(NE, S);
        }
    }
    void BySum() const {
        if (libsS + libsW == 4)
            Link();
        else
            Join();
    }
    // Half where the chain of the joined side (W if eastFirst, else S) is short of
    // liberties, else by sum.
    void HalfWhenShort(bool eastFirst) const {
        (eastFirst ? libsW : libsS) <= 2 ? Half(eastFirst) : BySum();
    }
    // By sum while the stone at the diagonal is unsafe; else linked where linkHere
    // holds, or half where the chain is short.
    template <typename Test> void SafeDiagonal(Cell diagonal, bool eastFirst, Test linkHere) const {
        if (!v.Safe(diagonal))
            BySum();
        else if (linkHere())
            Link();
        else
            HalfWhenShort(eastFirst);
    }
    void LinkAndTouches() const {
        v.Link(W, S);
        v.Touch(NE, S);
        v.Touch(NE, W);
    }
    void NeUnsettled() const {
        if ((libsS == 2 && libsW == 2) || v.Unsettled(S) || v.Unsettled(W)) {
            LinkAndTouches();
        } else {
            v.Touch(S, NE);
            v.Join(S, W);
        }
    }
    void NeStep() const {
        if (v.Dead(NE))
            return;
        if (v.Unsettled(NE)) {
            v.Link(S, NE);
            v.Close(E);
            v.Close(N);
        } else {
            v.Join(S, NE);
        }
    }
};

// Tables A, B and C are keyed by the contents of NW and SE (empty, own, other).
template <typename Entry> using CornerTable = Entry[3][3];

template <typename Entry> const Entry* CornerEntry(const CornerTable<Entry>& table, const View& v) {
    const uint8_t nw = v.At(NW), se = v.At(SE);
    return nw <= kOther && se <= kOther ? &table[nw][se] : nullptr;
}

// Table A: NE own, SW other and safe. "By sum" decides where no cut threatens.
using CornerRule = void (*)(const Corner&);

bool SafeOtherThree(const View& v, Cell c) {
    return v.Other(c) && v.Safe(c) && v.Libs(c) >= 3;
}

void AOwnOwn(const Corner& c) {
    StrongOther(c.v, N2) && StrongOther(c.v, E2) ? c.Link() : c.BySum();
}
void AOwnEmpty(const Corner& c) {
    if (StrongOther(c.v, N2))
        c.v.Infl(E) > 3 ? c.BySum() : c.Link();
    else
        c.libsS <= 2 && StrongOther(c.v, E2) ? c.Half(false) : c.BySum();
}
void AEmptyOwn(const Corner& c) {
    if (StrongOther(c.v, E2))
        c.v.Infl(N) > 3 ? c.BySum() : c.Link();
    else
        c.libsW <= 2 && StrongOther(c.v, N2) ? c.Half(true) : c.BySum();
}
void AOwnOther(const Corner& c) {
    c.SafeDiagonal(SE, false, [&] { return SafeOtherThree(c.v, N2); });
}
void AOtherOwn(const Corner& c) {
    c.SafeDiagonal(NW, true, [&] { return SafeOtherThree(c.v, E2); });
}
void AEmptyOther(const Corner& c) {
    c.SafeDiagonal(SE, false, [&] { return c.v.Infl(N) <= 3; });
}
void AOtherEmpty(const Corner& c) {
    c.SafeDiagonal(NW, true, [&] { return c.v.Infl(E) <= 3; });
}
void AOtherOther(const Corner& c) {
    const bool nwDead = c.v.Dead(NW), seDead = c.v.Dead(SE);
    if (!nwDead && !seDead)
        c.Link();
    else if (nwDead && seDead)
        c.BySum();
    else
        c.HalfWhenShort(!nwDead);
}
void AEmptyEmpty(const Corner& c) {
    c.v.Infl(N) >= 4 || c.v.Infl(E) >= 4 ? c.BySum() : c.Link();
}

// [NW][SE]: empty, own, other.
constexpr CornerTable<CornerRule> kCornerTableA = {
    {AEmptyEmpty, AEmptyOwn, AEmptyOther},
    {AOwnEmpty, AOwnOwn, AOwnOther},
    {AOtherEmpty, AOtherOwn, AOtherOther},
};

// Table B: NE other and safe, SW other and safe.
void BOwnOwn(const Corner& c) {
    const int libsNe = c.v.Libs(NE);
    if (libsNe < 3 || (libsNe == 3 && c.v.Infl(NE) != 0))
        c.NeUnsettled();
    else
        c.LinkAndTouches();
}
void BTrialAt(const Corner& c, Cell cell) {
    c.v.Trial(cell, kOwnColour) <= 2 ? c.LinkAndTouches() : BOwnOwn(c);
}
void BOwnEmpty(const Corner& c) {
    BTrialAt(c, E);
}
void BEmptyOwn(const Corner& c) {
    BTrialAt(c, N);
}
void BOwnOther(const Corner& c) {
    c.v.Dead(SE) || c.v.Libs(SE) == 1 ? BOwnEmpty(c) : c.LinkAndTouches();
}
void BOtherOwn(const Corner& c) {
    c.v.Dead(NW) || c.v.Libs(NW) == 1 ? BEmptyOwn(c) : c.LinkAndTouches();
}
void BOther(const Corner& c) {
    c.LinkAndTouches();
}

constexpr CornerTable<CornerRule> kCornerTableB = {
    {BOther, BEmptyOwn, BOther},
    {BOwnEmpty, BOwnOwn, BOwnOther},
    {BOther, BOtherOwn, BOther},
};

// Table C: NE empty, SW other and safe, own influence at NE not negative. The
// row's condition with S and W both above 2 liberties joins them, else they link.
using CornerCondition = bool (*)(const View&);

bool CNorthSide(const View& v) {
    return v.Infl(E) >= 3 || (v.Own(N2) && v.Libs(N2) >= 2);
}
bool CEastSide(const View& v) {
    return v.Infl(N) >= 3 || (v.Own(E2) && v.Libs(E2) >= 2);
}
bool COwnOwn(const View& v) {
    return v.Infl(N) >= 3 || v.Infl(E) >= 3;
}
bool COwnOther(const View& v) {
    return !v.Safe(SE) || CNorthSide(v);
}
bool COtherOwn(const View& v) {
    return !v.Safe(NW) || CEastSide(v);
}
bool CEmptyOther(const View& v) {
    return v.Dead(SE);
}
bool COtherEmpty(const View& v) {
    return v.Dead(NW);
}
bool COtherOther(const View& v) {
    return v.Dead(NW) && v.Dead(SE);
}
bool CEmptyEmpty(const View& v) {
    return v.Infl(N) >= 4 || v.Infl(E) >= 4;
}

struct CornerCondRow {
    CornerCondition condition;
    bool needsSafe; // the join asks for S and W safe instead of the liberty test
};

constexpr CornerTable<CornerCondRow> kCornerTableC = {
    {{CEmptyEmpty, false}, {CEastSide, false}, {CEmptyOther, false}},
    {{CNorthSide, false}, {COwnOwn, true}, {COwnOther, false}},
    {{COtherEmpty, false}, {COtherOwn, false}, {COtherOther, false}},
};

void CornerTableA(const Corner& c) {
    if (const CornerRule* rule = CornerEntry(kCornerTableA, c.v))
        (*rule)(c);
}

void CornerTableB(const Corner& c) {
    if (const CornerRule* rule = CornerEntry(kCornerTableB, c.v))
        (*rule)(c);
    else
        c.LinkAndTouches();
}

void CornerTableC(const Corner& c) {
    const View& v = c.v;
    const CornerCondRow* row = CornerEntry(kCornerTableC, v);
    const bool condition = row != nullptr && row->condition(v);
    const bool needsSafe = row != nullptr && row->needsSafe;
    const bool strong = needsSafe ? v.Safe(S) && v.Safe(W) : c.libsS > 2 && c.libsW > 2;
    if (condition && strong)
        v.Join(W, S);
    else
        v.Link(W, S);
}

// A corner rule that does nothing has not acted and lets the next orientation
// look; only the two that end without an effect (a dead-marked W, and an own SW
// beside an empty NE) end the analysis as a rule that acts does. The same list
// of cases names both kinds, so they are not one. (The turns that follow find
// nothing to act on: no other orientation has an own S beside an empty N and an
// empty E, and with the colours exchanged no neighbour is own.)
Outcome CornerRules(const View& v, int libsS) {
    if (v.Dead(W))
        return Outcome::End;
    const Corner c{v, libsS, v.Libs(W)};
    const uint8_t ne = v.At(NE), sw = v.At(SW);
    const bool swOther = sw == kOther;
    const bool swDead = swOther && v.Dead(SW);
    const bool swUnsettled = swOther && v.Unsettled(SW);
    const bool swSafe = swOther && v.Safe(SW);
    if (ne == kOwn) {
        if (sw == kOwn || swDead) {
            c.NeStep();
        } else if (sw == kEmpty || swUnsettled) {
            if (!v.Safe(S) || !v.Safe(W))
                return Outcome::End;
            v.Join(S, W);
            const bool cut = (v.Other(SE) && v.Safe(NE) && v.Libs(NE) > 2) || StrongOther(v, NW);
            if (!cut)
                c.NeStep();
            else if (!v.Dead(NE)) {
                v.Link(S, NE);
                v.Close(E);
                v.Close(N);
            }
        } else if (swSafe) {
            CornerTableA(c);
        }
    } else if (ne == kOther) {
        if (v.Dead(NE)) {
            v.Join(S, W);
        } else if (v.Unsettled(NE)) {
            c.NeUnsettled();
        } else if (sw == kOwn || swDead) {
            v.Touch(NE, S);
        } else if (sw == kEmpty || swUnsettled) {
            v.Join(S, W);
            v.Touch(NE, S);
        } else if (swSafe) {
            CornerTableB(c);
        }
    } else if (ne == kEmpty) {
        if (sw == kEmpty || swUnsettled) {
            if (!v.Safe(S) || !v.Safe(W))
                return Outcome::Next;
            v.Join(S, W);
        } else if (swDead) {
            return Outcome::Next;
        } else if (swSafe) {
            if (v.Infl(NE) < 0)
                v.Link(W, S);
            else
                CornerTableC(c);
        }
    }
    return Outcome::End;
}

// ---- cut-threat tests ----

// Three-way tests: 1 (true) below 3, 0 (false) above, -1 (go on) at 3.
int ThreeWay(int value) {
    return value < 3 ? 1 : value > 3 ? 0 : -1;
}
int ThreeWayClass(int pointClass) {
    return pointClass < 2 ? 1 : pointClass > 2 ? 0 : -1;
}
// Every cut-threat test opens with the trial at the tested cell, then its point class.
int ThreeWayTrialThenClass(const View& v, Cell c, int colour) {
    if (const int t = ThreeWay(v.Trial(c, colour)); t >= 0)
        return t;
    return ThreeWayClass(v.PointClass(c));
}

// How a cut-threat test ends at the gap beside the tested chain: with three
// liberties on the chain the stone beyond must fit and the trial at the gap give
// more than 3; otherwise a trial of 3 or more at the empty gap threatens.
template <typename Test>
bool GapThreatens(const View& v, bool threeLiberties, Test beyondFits, Cell gap, int colour) {
    if (threeLiberties) {
        if (!beyondFits() || !v.Empty(gap))
            return false;
        return v.Trial(gap, colour) > 3;
    }
    if (!v.Empty(gap))
        return false;
    return v.Trial(gap, colour) >= 3;
}

// Test P1 (NW side, with W and E other); P2 is P1 on the mirrored view.
bool CutThreatNorthWest(const View& v) {
    if (const int t = ThreeWayTrialThenClass(v, NW, kOwnColour); t >= 0)
        return t == 1;
    constexpr Cell corner{-2, -2};
    if (v.OwnOrOff(corner) && v.RawZero(corner))
        return false;
    if ((!v.Other(N) && v.Other(NE)) || v.Other(SW))
        return true;
    if (v.PointClass(corner) == 0) {
        if (v.Libs(W) == 3)
            return false;
        if ((v.Own(N) || v.Other(N)) && v.Libs(N) == 3)
            return false;
        return true;
    }
    const bool alongWest = v.PointClass(N2) == 1;
    const Cell chain = alongWest ? W : N;
    const Cell beyond = alongWest ? W2 : N2;
    const Cell gap = alongWest ? Cell{-2, -1} : Cell{-1, -2};
    const bool threeLiberties = v.Libs(chain) == 3;
    const auto beyondFits = [&] { return v.Other(beyond); };
    return GapThreatens(v, threeLiberties, beyondFits, gap, kOtherColour);
}

// Test P3 (SE side, the tested stones' colours exchanged); P4 is P3 on the mirror.
bool CutThreatSouthEast(const View& v) {
    if (const int t = ThreeWayTrialThenClass(v, SE, kOtherColour); t >= 0)
        return t == 1;
    constexpr Cell corner{2, 2}, gapEast{2, 1}, gapSouth{1, 2};
    if (v.OwnOrOff(corner) && v.RawZero(corner))
        return false;
    if ((!v.Own(S) && v.OwnOrOff(SW)) || v.OwnOrOff(NE))
        return true;
    if (v.PointClass(corner) == 0)
        return !(v.Libs(E) == 3 || v.Libs(S) == 3);
    const bool alongEast = v.PointClass(S2) == 1;
    const Cell gap = alongEast ? gapEast : gapSouth;
    const bool threeLiberties = v.Libs(alongEast ? E : S) == 3;
    const auto beyondFits = [&] { return alongEast ? v.Own(E2) : v.Other(S2); };
    return GapThreatens(v, threeLiberties, beyondFits, gap, kOwnColour);
}

// Test P5 (N, NE side); P6 is P5 on the mirror.
bool CutThreatNorth(const View& v) {
    if (const int t = ThreeWayTrialThenClass(v, N, kOtherColour); t >= 0)
        return t == 1;
    constexpr Cell knight{-1, -2};
    if (v.OtherOrOff(knight) && v.RawZero(knight))
        return false;
    if (v.Libs(NE) <= 3 || v.Other(NW))
        return false;
    return v.Trial(NW, kOwnColour) >= 3;
}

// ---- single-stone rules: S own; W, N, E each empty or other ----

struct Single {
    const View& v;
    int libsS;
};

// Linked and closed at E while the side holds; else joined where the stone at the
// diagonal has two liberties, linked and closed where it has fewer.
void LinkUnlessJoinable(const View& v, bool sideHolds, Cell diagonal, Cell across) {
    if (sideHolds || v.Libs(diagonal) < 2) {
        v.Link(diagonal, across);
        v.Close(E);
    } else {
        v.Join(diagonal, across);
    }
}

// Table D1: N other, not dead-marked.
Outcome TableD1(const Single& s) {
    const View& v = s.v;
    if (v.Own(NE) && v.Other(SE)) {
        v.Close(E);
        if (v.Dead(NE)) {
            v.Join(SE, N);
        } else if (v.Dead(SE)) {
            v.Join(NE, S);
        } else {
            const bool strong = v.Safe(SE) && v.Libs(SE) > 2 && v.Safe(N) && v.Libs(N) > 2;
            if (!strong)
                v.Link(NE, S);
            if (v.Unsettled(NE) || (v.Libs(NE) <= 2 && (v.Unsettled(S) || s.libsS <= 2)))
                v.Link(SE, N);
            v.Touch(NE, SE);
        }
        return Outcome::End;
    }
    if (v.Empty(NE) && v.Other(SE) && v.NotOther({2, -1})) {
        LinkUnlessJoinable(v, v.Safe(S) || s.libsS >= 2, SE, N);
        return Outcome::End;
    }
    if (v.Own(NE) && v.Empty(SE) && v.NotOwn({2, 1})) {
        if (v.Dead(N))
            v.Join(NE, S);
        else
            LinkUnlessJoinable(v, v.Safe(N) || v.Libs(N) >= 2, NE, S);
        return Outcome::End;
    }
    return Outcome::Next;
}

// Table D2: W and E other. The row for NW own alone is the mirror of NE own alone.
struct SideStones {
    const View& v;
    int libsS, libsW, libsE;
};

void RuleR(const SideStones& d) {
    if (d.v.Trial(N, kOtherColour) <= 2 || d.libsE <= 2)
        d.v.Link(NE, S);
    d.v.Link(W, E);
}

void OneLibertyLink(const SideStones& d) {
    if (d.libsW == 1 || d.libsE == 1)
        d.v.Link(W, E);
    else
        d.v.Join(W, E);
}

void NorthEastOwnAlone(const SideStones& d) {
    const View& v = d.v;
    auto sInAtari = [&] {
        if (d.libsE == 1) {
            v.Link(NE, S);
            v.Link(W, E);
        } else {
            v.Join(W, E);
        }
    };
    if (d.libsS == 1) {
        sInAtari();
    } else if (v.Other(NW) || CutThreatNorthWest(v)) {
        if (v.Dead(NE))
            v.Join(W, E);
        else if (v.Libs(NE) == 1)
            sInAtari();
        else
            RuleR(d);
    } else if (v.Dead(NE) || v.Libs(NE) == 1) {
        v.Link(W, E);
    } else {
        RuleR(d);
    }
}

void BothDiagonalsOwn(const SideStones& d) {
    const View& v = d.v;
    if (d.libsS == 1) {
        OneLibertyLink(d);
        return;
    }
    const bool nwDead = v.Dead(NW), neDead = v.Dead(NE);
    if (nwDead && neDead) {
        v.Join(W, E);
        return;
    }
    if (nwDead || neDead) {
        const Cell alive = nwDead ? NE : NW;
        if (v.Libs(alive) == 1) {
            OneLibertyLink(d);
        } else {
            v.Link(alive, S);
            v.Link(W, E);
        }
        return;
    }
    const bool nwAtari = v.Libs(NW) == 1, neAtari = v.Libs(NE) == 1;
    if (nwAtari && neAtari) {
        v.Link(W, E);
    } else if (nwAtari) {
        if (d.libsE <= 2)
            v.Link(NE, S);
        v.Link(W, E);
    } else if (neAtari) {
        if (d.libsW <= 2)
            v.Link(NW, S);
        v.Link(W, E);
    } else if (v.Trial(N, kOtherColour) <= 2) {
        v.Link(NE, S);
        v.Link(NW, S);
        v.Link(W, E);
    } else {
        if (d.libsW <= 2)
            v.Link(NW, S);
        if (d.libsE <= 2)
            v.Link(NE, S);
        v.Link(W, E);
    }
}

void TableD2(const View& v, int libsS, int libsW, int libsE) {
    const bool nwOwn = v.Own(NW), neOwn = v.Own(NE);
    if (nwOwn && neOwn) {
        BothDiagonalsOwn({v, libsS, libsW, libsE});
    } else if (neOwn) {
        NorthEastOwnAlone({v, libsS, libsW, libsE});
    } else if (nwOwn) {
        NorthEastOwnAlone({v.Mirrored(), libsS, libsE, libsW});
    } else if (libsS == 1) {
        v.Join(W, E);
    } else {
        const bool westCut = v.Other(NW) || CutThreatNorthWest(v);
        const bool eastCut = v.Other(NE) || CutThreatNorthWest(v.Mirrored());
        if (westCut && eastCut)
            v.Join(W, E);
        else
            v.Link(W, E);
    }
}

// Row H4 of table D6: SW other, SE empty, E2 other.
void SouthWestReach(const View& v) {
    if (!v.Other(SW) || !v.Empty(SE) || !v.Other(E2))
        return;
    if (v.Dead(SW) || v.Libs(SW) == 1 || v.Dead(E2) || v.Libs(E2) == 1)
        return;
    if (!(v.Infl(W) <= -3 || v.Trial(W, kOwnColour) <= 2))
        return;
    constexpr Cell beyond{2, -1};
    bool open = !v.Own(beyond) || v.Dead(beyond) || v.Libs(beyond) < 2;
    if (!open && v.Libs(beyond) == 2)
        open = v.Other(NE) || v.TrialBeside(E, NE, kOtherColour) >= 2 ||
               v.TrialBesideKo(E, NE, kOtherColour);
    if (!open)
        return;
    v.Link(SW, E2);
    v.Close(E);
    v.Close(NE);
}

void NorthTwoRows(const View& v) {
    if (v.Empty(NW) && v.Empty(NE) && v.Own(N2)) {
        if (v.Dead(N2))
            return;
        const bool knightOther = v.Other({-1, -2}) || v.Other({1, -2});
        const bool friendNear = v.Own({-1, -2}) || v.Own({1, -2}) || v.Own(SW) || v.Own(SE);
        if (v.Safe(N2) && !knightOther && friendNear) {
            v.Join(N2, S);
        } else {
            v.Link(N2, S);
            v.Close(N);
        }
    } else if (!v.Own(NW) && !v.Own(NE) && v.Other(N2)) {
        v.Touch(S, N2);
    }
}

// Table D6: W, N, E empty; neither NW nor NE own.
void TableD6(const View& v, int libsS) {
    const bool swOther = v.Other(SW), seOther = v.Other(SE);
    if (swOther && seOther) {
        if (v.Infl(kP) > 0 || v.Dead(SW) || v.Dead(SE))
            return;
        auto linkBelow = [&] {
            v.Link(SW, SE);
            v.Close(S2);
        };
        if (libsS == 1) {
            linkBelow();
            return;
        }
        if (v.Libs(SW) == 1 || v.Libs(SE) == 1)
            return;
        int weakSides = 0;
        for (Cell side : {W, E})
            if (v.Infl(side) < 0 && v.Trial(side, kOwnColour) <= 2)
                ++weakSides;
        if (weakSides == 2 || (weakSides == 1 && libsS == 2))
            linkBelow();
        return;
    }
    if (swOther || seOther) {
        if (swOther)
            SouthWestReach(v);
        else
            SouthWestReach(v.Mirrored());
    }
    NorthTwoRows(v);
}

// Table D7: an other stone at E (east form) or at W (west form, the mirror).
void TableD7(const View& v) {
    if (v.Empty(NW) && v.Empty(NE) && v.Own(N2) && v.Libs(N2) > 2 && !v.Other({-1, -2}))
        v.Link(N2, S);
}

// ---- tables D3, D4, D5 and D8 ----

void JoinOrLinkSouth(const View& v, bool join, Cell diagonal, Cell closed) {
    if (join) {
        v.Join(diagonal, S);
    } else {
        v.Link(diagonal, S);
        v.Close(closed);
    }
}

// D3a, with an other stone at W (D3b is the mirror).
void OtherWestBothDiagonals(const View& v) {
    if (v.Libs(W) == 1 || CutThreatSouthEast(v)) {
        v.Join(NE, S);
        return;
    }
    if (v.Trial(N, kOtherColour) <= 2)
        v.Link(NW, S);
    v.Link(NE, S);
    v.Close(E);
}

// The NE side of D3f.
void NorthEastSideOverOtherSouthWest(const View& v, int libsS) {
    JoinOrLinkSouth(v, libsS >= 4 || CutThreatSouthEast(v), NE, E);
}

// D3f: W, E, SE empty; SW other.
void OtherSouthWestBothDiagonals(const View& v, int libsS) {
    const int libsSw = v.Libs(SW);
    if (v.Dead(SW) || libsSw < libsS) {
        v.Join(NW, S);
    } else if (libsSw < 3) {
        v.Link(NW, S);
        v.Touch(NW, SW);
        v.Close(W);
    }
    NorthEastSideOverOtherSouthWest(v, libsS);
}

ShapeCell constexpr kD3dEmpty[] = {
    {-2, 0, kAllowEmpty}, {0, -2, kAllowEmpty}, {2, 0, kAllowEmpty},  {0, 2, kAllowEmpty},
    {-2, 2, kAllowEmpty}, {2, 2, kAllowEmpty},  {-2, 1, kAllowEmpty}, {-1, 2, kAllowEmpty},
    {2, 1, kAllowEmpty},  {1, 2, kAllowEmpty},  {-1, 3, kAllowEmpty}, {3, 1, kAllowEmpty},
    {1, 3, kAllowEmpty},  {0, 3, kAllowEmpty},  {3, 2, kAllowEmpty},  {2, 3, kAllowEmpty},
};
static_assert(InReach(kD3dEmpty));

bool D3fShape(const View& v) {
    return v.Empty(W) && v.Empty(E) && v.Empty(SE) && v.Other(SW);
}

// D3d: the D3f shape in an open lower quarter.
bool OpenOtherSouthWest(const View& v, int libsS) {
    if (!D3fShape(v) || !Matches(v, kD3dEmpty))
        return false;
    if (v.Libs(NW) == 2 || v.Libs(NE) == 2) {
        v.Touch(NW, SW);
        v.Close(W);
        NorthEastSideOverOtherSouthWest(v, libsS);
    } else {
        v.Join(NE, S);
        v.Touch(NW, SW);
        v.Close(W);
    }
    return true;
}

void TableD3(const View& v, int libsS) {
    if (v.Dead(NW) || v.Dead(NE))
        return;
    if (v.Other(W) && v.Empty(E) && v.Empty(SE)) {
        OtherWestBothDiagonals(v);
        return;
    }
    if (v.Other(E) && v.Empty(W) && v.Empty(SW)) {
        OtherWestBothDiagonals(v.Mirrored());
        return;
    }
    if (!v.Empty(W) || !v.Empty(E))
        return;
    const uint8_t sw = v.At(SW), se = v.At(SE);
    if (sw == kOther && se == kOther) {
        const bool swGone = v.Dead(SW), seGone = v.Dead(SE);
        const bool swWeak = swGone || v.Libs(SW) == 1, seWeak = seGone || v.Libs(SE) == 1;
        if ((swGone && seWeak) || (seGone && swWeak)) {
            v.Join(NW, S);
            v.Join(NE, S);
        } else {
            v.Link(NW, S);
            v.Link(NE, S);
            v.Touch(NW, SW);
            v.Touch(NE, SE);
            v.Close(W);
            v.Close(E);
        }
        return;
    }
    if (OpenOtherSouthWest(v, libsS) || OpenOtherSouthWest(v.Mirrored(), libsS))
        return;
    if (D3fShape(v)) {
        OtherSouthWestBothDiagonals(v, libsS);
        return;
    }
    if (D3fShape(v.Mirrored())) {
        OtherSouthWestBothDiagonals(v.Mirrored(), libsS);
        return;
    }
    if (sw == kEmpty && se == kEmpty) {
        if (StrongOther(v, N2)) {
            const bool p4 = CutThreatSouthEast(v.Mirrored());
            const bool p3 = CutThreatSouthEast(v);
            JoinOrLinkSouth(v, p3, NE, E);
            JoinOrLinkSouth(v, p4, NW, W);
        } else {
            v.Join(NE, S);
            v.Join(NW, S);
        }
    }
}

constexpr ShapeCell kF1[] = {{-1, 0, kAllowEmpty | kAllowOther},
                             {1, 1, kAllowEmpty},
                             {2, 0, kAllowEmpty | kAllowOwn},
                             {2, 1, kAllowEmpty},
                             {1, 2, kAllowOwn}};
constexpr ShapeCell kF2[] = {{-1, 0, kAllowEmpty | kAllowOther},
                             {1, 1, kAllowEmpty},
                             {2, 0, kAllowEmpty | kAllowOwn},
                             {0, 2, kAllowEmpty | kAllowOwn},
                             {2, 2, kAllowOwn},
                             {2, 1, kAllowEmpty},
                             {1, 2, kAllowEmpty},
                             {1, 3, kAllowEmpty | kAllowOwn}};
static_assert(InReach(kF1) && InReach(kF2));

void StepT(const View& v) {
    if (v.Other(W))
        v.Touch(W, NE);
    else if (v.Other(NW))
        v.Touch(NW, S);
}

void LinkNorthEast(const View& v) {
    v.Link(NE, S);
    v.Close(E);
}

// F1 to F3 of table D4; true when one of them was taken.
bool NorthEastOwnRows(const View& v, int libsS) {
    if (!v.NotOwn(W) || !v.Empty(SE))
        return false;
    if (Matches(v, kF1)) {
        StepT(v);
        if (v.Unsettled(NE) || libsS == 2)
            LinkNorthEast(v);
        else
            v.Join(NE, S);
        return true;
    }
    if (Matches(v, kF2)) {
        StepT(v);
        if (v.Unsettled(NE))
            LinkNorthEast(v);
        else
            v.Join(NE, S);
        return true;
    }
    StepT(v);
    if ((v.Infl(N) <= 3 && !CutThreatNorth(v)) || (v.Infl(SE) <= 3 && !CutThreatSouthEast(v)) ||
        v.Unsettled(NE) || v.Unsettled(S))
        LinkNorthEast(v);
    else
        v.Join(NE, S);
    return true;
}

// F6 of table D4 (an other stone at NW, which touches S) and G4 of table D5 seen
// from its mirror (an other stone at W, which touches NE): the other stone across
// is linked with SE when SE holds, else the pair NE, S is settled alone.
void OtherAcrossTheDiagonal(const View& v, int libsS, Cell across, Cell touched) {
    if (v.Dead(across))
        return;
    v.Touch(across, touched);
    if (!v.Dead(SE) && v.Libs(SE) >= 2 && (v.Unsettled(S) || libsS <= 2)) {
        v.Link(SE, across);
        v.Link(NE, S);
    } else if (v.Unsettled(NE)) {
        v.Link(NE, S);
    } else {
        v.Join(NE, S);
    }
}

// F5 and F6 of table D4.
bool NorthEastOwnOtherSouthEast(const View& v, int libsS) {
    if (!v.Other(SE) || !v.Empty(W))
        return false;
    if (v.Empty(NW)) {
        if (v.Unsettled(NE)) {
            v.Link(NE, S);
        } else if (v.Safe(NE)) {
            const bool join = v.Dead(SE) || (v.Unsettled(SE) && (v.Libs(SE) == 1 || libsS > 2));
            if (join)
                v.Join(NE, S);
            else
                v.Link(NE, S);
        }
        return true;
    }
    if (v.Other(NW)) {
        OtherAcrossTheDiagonal(v, libsS, NW, S);
        return true;
    }
    return false;
}

// Table D4 (NE own, NW not own); table D5 is it on the mirror, with G4 after F3.
void TableD4(const View& v, int libsS, bool withG4) {
    if (v.Dead(NE))
        return;
    if (NorthEastOwnRows(v, libsS))
        return;
    if (withG4 && v.Other(W) && v.Empty(NW) && v.Other(SE)) {
        OtherAcrossTheDiagonal(v, libsS, W, NE);
        return;
    }
    NorthEastOwnOtherSouthEast(v, libsS);
}

// The NE step of table D8.
void NorthEastStep(const View& v) {
    if (v.Dead(NE) || v.Libs(NE) == 1)
        return;
    if (v.Libs(E) <= 2) {
        v.Link(NE, S);
        return;
    }
    if (v.Other(NW)) {
        if (!v.Safe(NW))
            v.Link(NE, S);
        return;
    }
    if (!v.Empty(NW))
        return;
    if (v.Infl(N) >= 5) {
        v.Link(NE, S);
        return;
    }
    const int trial = v.Trial(N, kOtherColour);
    constexpr Cell knight{-1, -2};
    bool link = trial < 3;
    if (trial == 3)
        link = v.PointClass(N) == 2 &&
               (v.Infl(N) > 0 || (v.Libs(NE) != 2 && (!v.Other(knight) || !v.RawZero(knight))));
    if (link)
        v.Link(NE, S);
}

// Table D8: E other, NE own, NW not own (the mirror for W other, NW own).
void TableD8(const View& v) {
    const auto linkAcross = [&] {
        v.Link(E, NW);
        v.Close(N);
    };
    if (v.Other(NW)) {
        const bool firstRow = v.Other(W2) && v.Empty({-2, -1});
        const int libsE = v.Libs(E), libsNe = v.Libs(NE);
        if (v.Dead(NE))
            v.Join(E, NW);
        else if (v.Safe(NE) || (!firstRow && libsNe >= 2))
            linkAcross();
        else if (firstRow ? libsE > 2 : libsE >= 2)
            v.Join(E, NW);
        else
            linkAcross();
    } else if (!v.Empty(NW)) {
        return;
    }
    NorthEastStep(v);
}

// The rows of the single-stone rules by the contents of W, N and E.
Outcome OtherAbove(const View& v, int libsS) {
    if (v.Dead(N))
        return Outcome::End;
    v.Touch(S, N);
    if (v.Empty(SW) && v.Empty(NW) && v.Empty(NE) && v.Empty(SE))
        return Outcome::End;
    return TableD1({v, libsS});
}

Outcome OtherOnBothSides(const View& v, int libsS) {
    if (v.Dead(W) || v.Dead(E))
        return Outcome::End;
    const int libsW = v.Libs(W), libsE = v.Libs(E);
    v.Touch(S, W);
    v.Touch(S, E);
    TableD2(v, libsS, libsW, libsE);
    return Outcome::End;
}

Outcome OpenSides(const View& v, int libsS) {
    const bool nwOwn = v.Own(NW), neOwn = v.Own(NE);
    if (v.Other(NW))
        v.Touch(S, NW);
    if (v.Other(NE))
        v.Touch(S, NE);
    if (nwOwn && neOwn)
        TableD3(v, libsS);
    else if (neOwn)
        TableD4(v, libsS, false);
    else if (nwOwn)
        TableD4(v.Mirrored(), libsS, true);
    else
        TableD6(v, libsS);
    return Outcome::End;
}

Outcome OtherEast(const View& v, int libsS) {
    if (v.Dead(E))
        return Outcome::End;
    const bool nwOwn = v.Own(NW), neOwn = v.Own(NE);
    if (!nwOwn && !neOwn) {
        TableD7(v);
        return Outcome::FinishPass;
    }
    v.Touch(E, S);
    if (nwOwn && neOwn)
        TableD3(v, libsS);
    else if (neOwn)
        TableD8(v);
    else
        TableD4(v.Mirrored(), libsS, true);
    return Outcome::End;
}

Outcome OtherWest(const View& v, int libsS) {
    if (v.Dead(W))
        return Outcome::End;
    if (v.Other(NE) || v.Other(SE))
        return Outcome::FinishPass;
    v.Touch(W, S);
    const bool nwOwn = v.Own(NW), neOwn = v.Own(NE);
    if (!nwOwn && !neOwn) {
        TableD7(v.Mirrored());
        return Outcome::FinishPass;
    }
    if (nwOwn && neOwn)
        TableD3(v, libsS);
    else if (nwOwn)
        TableD8(v.Mirrored());
    else
        TableD4(v, libsS, false);
    return Outcome::End;
}

struct SingleStoneRow {
    uint8_t w, n, e;
    Outcome (*rule)(const View&, int libsS);
};
constexpr SingleStoneRow kSingleStoneRows[] = {
    {kEmpty, kOther, kEmpty, OtherAbove}, {kOther, kEmpty, kOther, OtherOnBothSides},
    {kEmpty, kEmpty, kEmpty, OpenSides},  {kEmpty, kEmpty, kOther, OtherEast},
    {kOther, kEmpty, kEmpty, OtherWest},
};

Outcome SingleStoneRules(const View& v, int libsS) {
    const uint8_t w = v.At(W), n = v.At(N), e = v.At(E);
    for (const SingleStoneRow& row : kSingleStoneRows)
        if (row.w == w && row.n == n && row.e == e)
            return row.rule(v, libsS);
    return Outcome::Next;
}

// One orientation of one pass.
Outcome AdjacentStep(int p) {
    const View v(p);
    const uint8_t w = v.At(W), n = v.At(N), e = v.At(E), s = v.At(S);
    if (w == kEmpty && n == kEmpty && e == kEmpty && s == kEmpty)
        return OpenPointRules(v);
    if (s != kOwn || n == kOwn)
        return Outcome::Next;
    if (v.Dead(S)) {
        v.Join(S, N);
        v.Join(S, W);
        v.Join(S, E);
        return Outcome::End;
    }
    const bool westOwn = w == kOwn, eastOwn = e == kOwn;
    if (westOwn && eastOwn) {
        v.RelateAll();
        return Outcome::End;
    }
    if ((westOwn || eastOwn) && (w == kOther || n == kOther || e == kOther)) {
        v.RelateAll();
        return Outcome::End;
    }
    if (eastOwn)
        return Outcome::Next;
    const int libsS = v.Libs(S);
    if (westOwn)
        return CornerRules(v, libsS);
    return SingleStoneRules(v, libsS);
}

} // namespace

void AdjacentPasses(int p, bool firstPass) {
    for (int pass = firstPass ? 1 : 2; pass <= 2; ++pass) {
        if (pass == 2)
            SwapColours();
        int turnsLeft = pass == 1 ? eng.viewOrientation : 4;
        for (; turnsLeft > 0; --turnsLeft) {
            const Outcome outcome = AdjacentStep(p);
            if (outcome == Outcome::End)
                return;
            if (outcome == Outcome::FinishPass)
                break;
            Turn();
        }
        // The rest of the pass is made without testing.
        for (; turnsLeft > 0; --turnsLeft)
            Turn();
    }
}

} // namespace engine::connect
