// Connections one line above the first line: the working copy is turned until the
// edge lies two rows below the point, and rows of shapes decide on the stones of
// the first, second and third lines around it. Each row is a shape and a rule; a
// row taken ends the analysis whether or not its rule acted.
#include "groups/EngineConnections.h"

namespace engine::connect {

namespace {

// Decides which chains around one second-line point count as connected, by comparing the turned
// working copy with tables of shapes. SecondLineRules loads and turns the copy, sorts the point by
// what stands at N, W and E, and picks a table; TakeRow then finds the first row that fits,
// directly or mirrored, and runs its rule, which may report through Join, Touch or Link on the
// View. The working copy and eng.viewColourSwap are shared state: once the colours are exchanged
// the same tables serve the other side, so own and other are relative to the exchange in force.
constexpr int kOwnColour = 1, kOtherColour = 2;

// Allowed contents of a named cell. Of the eight neighbours, one a shape does not
// name must be empty; cells farther out that it does not name are not tested.
constexpr uint8_t Xs = kAllowOwn, Os = kAllowOther, Es = kAllowEmpty;
// Neither mask includes kAllowOff, so a cell marked NotOther or NotOwn must also lie on the board;
// Any is the one mask here that accepts an off-board cell.
constexpr uint8_t NotOther = kAllowEmpty | kAllowOwn, NotOwn = kAllowEmpty | kAllowOther;
constexpr uint8_t Any = kAllowEmpty | kAllowOwn | kAllowOther | kAllowOff;

bool IsNeighbour(int x, int y) {
    return (x != 0 || y != 0) && x >= -1 && x <= 1 && y >= -1 && y <= 1;
}

// Checks the unnamed neighbours first and the named cells afterwards. kA1, for instance, names two
// neighbours, (-1,0) and (1,-1), so the other six must be empty before Matches looks at its cells.
bool RowMatches(const View& v, std::span<const ShapeCell> shape) {
    bool named[3][3] = {};
    // Adding one maps -1..1 to the indices 0..2. Cells farther out must be filtered off here,
    // since they would index outside the array.
    for (const ShapeCell& cell : shape)
        if (IsNeighbour(cell.x, cell.y))
            named[cell.x + 1][cell.y + 1] = true;
    for (Cell n : kNeighbours)
        if (!named[n.x + 1][n.y + 1] && !v.Empty(n))
            return false;
    return Matches(v, shape);
}

using Rule = void (*)(const View&);

struct Row {
    std::span<const ShapeCell> shape;
    // Runs on the view that matched, so a rule can use the shape's own coordinates without knowing
    // whether the mirror was taken.
    Rule rule;
    bool mirror; // the row is followed by its mirror image
};

// Tries the rows in order, each row before its mirror; true when one was taken.
bool TakeRow(const View& v, std::span<const Row> rows) {
    // Where two shapes overlap the earlier row wins, so a stricter row has to stand before a
    // broader one. Reordering a table can change results even when no shape is altered.
    for (const Row& row : rows) {
        if (RowMatches(v, row.shape)) {
            row.rule(v);
            return true;
        }
        // The rule receives the mirrored view as well, which keeps its cells in step with the
        // shape: JoinRule<-1, 0, 1, -1> then joins the points at E and NW of the unmirrored view.
        if (row.mirror && RowMatches(v.Mirrored(), row.shape)) {
            row.rule(v.Mirrored());
            return true;
        }
    }
    return false;
}

// Rule is a plain function pointer and cannot carry captured values, so the two cells are passed
// as template arguments and each pair becomes a function of its own.
template <int8_t ax, int8_t ay, int8_t bx, int8_t by> void JoinRule(const View& v) {
    v.Join({ax, ay}, {bx, by});
}
template <int8_t ax, int8_t ay, int8_t bx, int8_t by> void TouchRule(const View& v) {
    v.Touch({ax, ay}, {bx, by});
}
template <int8_t ax, int8_t ay, int8_t bx, int8_t by> void LinkRule(const View& v) {
    v.Link({ax, ay}, {bx, by});
}

// Ties the reach check to the definition, so a shape with a cell outside what InReach allows fails
// to compile instead of reading a wrong point at run time.
#define ZQ_SHAPE(name, ...)                                                                        \
    constexpr ShapeCell name[] = {__VA_ARGS__};                                                    \
    static_assert(InReach(name), #name " lies within reach")

// ---- third-line rows: N own ----

ZQ_SHAPE(kT1, {-1, 0, Xs}, {0, -1, Xs}, {1, -1, Xs}, {-1, -1, Os}, {1, 0, Es}, {0, 1, Any},
         {-1, 1, Any}, {1, 1, Any});
// Differs from kT1 at NE, which is own there and must not be own here, so the two rows cannot both
// fit the same view.
ZQ_SHAPE(kT3, {-1, 0, Xs}, {0, -1, Xs}, {-1, -1, Os}, {1, 0, Es}, {1, -1, NotOwn}, {0, 1, Any},
         {-1, 1, Any}, {1, 1, Any});
// W, E and NE are not named and therefore must be empty. The rule for this shape deals with the
// other side's stones at NW and (2,-1), not with the own stone at N.
ZQ_SHAPE(kT5, {0, -1, Xs}, {-1, -1, Os}, {2, -1, Os}, {2, 0, Es}, {2, 1, Es}, {-2, 0, NotOwn},
         {0, -2, NotOwn}, {3, 0, NotOwn});
ZQ_SHAPE(kT7, {0, -1, Xs}, {-1, 0, Os}, {-1, -1, Os}, {2, -1, Os}, {2, 0, Es}, {2, 1, Es},
         {3, 0, NotOwn}, {-1, 1, Any});
ZQ_SHAPE(kT9, {0, -1, Xs}, {-1, -1, Os}, {2, 0, Os}, {2, -1, Os}, {-2, 0, NotOwn});

// A dead chain at either end leaves the pair unreported. Join needs both chains safe; one that is
// merely not dead gives Link.
void RuleT1(const View& v) {
    if (v.Dead(W) || v.Dead(N))
        return;
    if (v.Safe(W) && v.Safe(N))
        v.Join(W, N);
    else
        v.Link(W, N);
}

void RuleT3(const View& v) {
    if (v.Dead(W) || v.Dead(N))
        return;
    if (v.Unsettled(W) || v.Unsettled(N)) {
        v.Link(W, N);
        return;
    }
    // Both chains are settled from here on. Two liberties on each side give Link, and N with any
    // count but two gives Join whatever W has.
    const int libsW = v.Libs(W), libsN = v.Libs(N);
    if (libsW == 2 && libsN == 2) {
        v.Link(W, N);
    } else if (libsN != 2) {
        v.Join(W, N);
    } else {
        // Reached only when N has two liberties and W has not. With NE and E2 empty the influence
        // at E2 decides: -6 or lower gives Link, -5 gives Join.
        const bool cut = v.Other(NE) || v.Own(E2) || (v.OtherOrOff(E2) && v.Libs(E2) == 1) ||
                         (v.Empty(E2) && v.Infl(E2) <= -6);
        if (cut)
            v.Link(W, N);
        else
            v.Join(W, N);
    }
}

void RuleT5(const View& v) {
    constexpr Cell far{2, -1};
    if (v.Dead(NW) || v.Libs(NW) == 1)
        return;
    // One liberty was ruled out above. Three or more link at once without a trial play; exactly
    // two need one of the other conditions, such as N having at most two liberties itself.
    const int libs = v.Libs(NW);
    if (libs >= 3 || v.Libs(N) <= 2 || v.Trial(W, kOwnColour) <= 2 || v.OtherOrOff({-2, -1}))
        v.Link(NW, far);
}

void RuleT9(const View& v) {
    // In this shape E2 is an other stone, and a safe own stone beneath it at (2,1) stops the link.
    // Otherwise the decision is the same as for kT5.
    if (v.Own({2, 1}) && v.Safe({2, 1}))
        return;
    RuleT5(v);
}

constexpr Row kThirdLineRows[] = {
    {kT1, RuleT1, true}, {kT3, RuleT3, true},
    {kT5, RuleT5, true}, {kT7, LinkRule<-1, -1, 2, -1>, true},
    {kT9, RuleT9, true},
};

// ---- family A: an own stone at W or E, none of them other or off board ----

// East: join when (2,-1) is own or off, else when (3,0) is; nothing when (3,0)
// or (2,-1) is other; join otherwise. The west test is the same on the mirror.
void FarSideJoin(const View& v, Cell a, Cell b) {
    constexpr Cell near{2, -1}, far{3, 0};
    // An own or off cell outweighs an other stone in the second cell: (2,-1) other with (3,0) own
    // still joins, while (2,-1) other with (3,0) empty does nothing.
    if (v.OwnOrOff(near) || v.OwnOrOff(far) || !(v.Other(far) || v.Other(near)))
        v.Join(a, b);
}

ZQ_SHAPE(kA1, {-1, 0, Xs}, {1, -1, Xs}, {2, 0, Es}, {2, 1, Es}, {-2, 0, NotOther});
ZQ_SHAPE(kA3, {-1, 0, Xs}, {1, -1, Xs}, {-1, -1, Os}, {-1, 1, Any});
ZQ_SHAPE(kA3a, {-1, 1, Es}, {-2, 0, Xs}, {2, 1, Es}, {2, 0, NotOther});
// This is a narrower case of kA3c, with own stones added at (-2,-1) and (-3,0), so RuleA3 must
// test it first or the trial play at W2 would decide it.
ZQ_SHAPE(kA3b, {-1, 1, Es}, {-2, -1, Xs}, {-3, 0, Xs}, {-2, 0, Es}, {-2, 1, Es}, {2, 1, Es},
         {2, 0, NotOther});
ZQ_SHAPE(kA3c, {-1, 1, Es}, {-2, 0, Es}, {2, 1, Es}, {2, 0, NotOther});
ZQ_SHAPE(kA5, {-1, 0, Xs}, {-1, -1, Xs}, {2, -1, Xs}, {2, 0, Es}, {2, 1, Es}, {3, 0, Es},
         {3, -1, Es}, {3, 1, Es}, {-1, 1, NotOther}, {-2, -1, NotOther}, {2, -2, NotOther},
         {0, -2, NotOwn}, {1, -2, NotOwn}, {4, 0, NotOther});
// A view that fits kA5 fits this shape too, because NW and the first-line cells accept anything
// here. kA5 must stay ahead in the table, or its Join would turn into a Touch.
ZQ_SHAPE(kA7, {-1, 0, Xs}, {2, -1, Xs}, {1, 0, Es}, {1, -1, Es}, {2, 0, Es}, {0, 1, Any},
         {-1, 1, Any}, {-1, -1, Any}, {1, 1, Any});

void RuleA3(const View& v) {
    const auto join = [&] { v.Join(W, NE); };
    // The other stone at NW is the possible cutter between W and NE. When it is dead, or safe with
    // a single liberty, the join goes ahead without looking further.
    if (v.Dead(NW) || (v.Safe(NW) && v.Libs(NW) == 1)) {
        join();
        return;
    }
    const int libsNw = v.Libs(NW);
    // An unsettled cutter, or one with two liberties, leaves the outcome to W, which must be
    // settled and have at least three liberties. The return keeps the sub-shapes below for the
    // remaining cutters.
    if (v.Unsettled(NW) || libsNw == 2) {
        if (!v.Unsettled(W) && v.Libs(W) >= 3)
            join();
        return;
    }
    // Matches is used here instead of RowMatches, so these sub-shapes add conditions to kA3
    // without requiring unnamed neighbours to be empty. All three already exclude an other stone
    // at E2.
    if (Matches(v, kA3a)) {
        // With E2 empty the liberties of W decide: four or more join, three ask FarSideJoin, and
        // two or fewer report nothing.
        const int libsW = v.Libs(W);
        if (v.Own(E2) || libsW >= 4)
            join();
        else if (libsW == 3)
            FarSideJoin(v, W, NE);
    } else if (Matches(v, kA3b)) {
        if (v.Own(E2))
            join();
        else
            FarSideJoin(v, W, NE);
    } else if (Matches(v, kA3c)) {
        // W has no own support behind it in this case, so the far side is consulted only when the
        // other side's trial play at W2 yields 0.
        if (v.Trial(W2, kOtherColour) == 0)
            FarSideJoin(v, W, NE);
    }
}

constexpr Row kFamilyARows[] = {
    {kA1, JoinRule<-1, 0, 1, -1>, true},
    {kA3, RuleA3, true},
    {kA5, JoinRule<-1, -1, 2, -1>, true},
    {kA7, TouchRule<-1, 0, 2, -1>, true},
};

// ---- family B: an other stone at W or E, or one of them off board ----

ZQ_SHAPE(kB1, {-1, 0, Xs}, {2, 0, Xs}, {2, -1, Xs}, {1, 0, Os}, {2, 1, Es}, {-1, -1, NotOther},
         {3, 0, NotOther});
ZQ_SHAPE(kB3, {-1, -1, Xs}, {2, 0, Xs}, {2, -1, Xs}, {1, 0, Os}, {2, 1, Es}, {3, 0, NotOther});
ZQ_SHAPE(kB5, {-1, -1, Xs}, {1, 1, Xs}, {1, 0, Os}, {1, -1, Any});

void RuleB5(const View& v) {
    // A dead SE stone ends in no report, yet the row still counts as taken and the exchanged
    // colours are not tried.
    if (!v.Dead(SE))
        v.Touch(NW, SE);
}

constexpr Row kFamilyBRows[] = {
    {kB1, TouchRule<-1, 0, 2, -1>, true},
    {kB3, TouchRule<-1, -1, 2, -1>, true},
    {kB5, RuleB5, true},
};

// ---- family C: N, W and E empty, another neighbour holding a stone ----

ZQ_SHAPE(kC1, {-1, -1, Xs}, {2, -1, Xs}, {0, -2, Os}, {1, -2, Os}, {2, 0, Es}, {-2, 1, Es},
         {2, 1, Es}, {3, 1, Es}, {-2, 0, NotOther}, {-2, -1, NotOther}, {3, -1, NotOther},
         {3, 0, NotOther});
ZQ_SHAPE(kC2, {-1, -1, Xs}, {-2, 0, Xs}, {2, -1, Xs}, {2, 0, Es}, {-2, -2, Es}, {2, -2, Es},
         {-1, -2, Es}, {1, -2, Es}, {2, 1, Es}, {3, 0, Es}, {3, -1, Es}, {3, 1, Es}, {3, -2, Es},
         {0, -2, NotOwn}, {-2, -1, NotOther}, {4, 0, NotOther});
ZQ_SHAPE(kC4, {-1, -1, Xs}, {2, -1, Xs}, {0, -2, Es}, {2, 0, Es}, {-2, -2, Es}, {2, -2, Es},
         {-1, -2, Es}, {1, -2, Es}, {3, -2, Es}, {-2, 0, NotOther}, {-2, -1, NotOther},
         {3, -1, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kC6, {-1, -1, Xs}, {-2, -1, Xs}, {2, -1, Xs}, {-1, -2, Os}, {0, -2, Es}, {2, 0, Es},
         {2, -2, Es}, {-2, 1, Es}, {1, -2, Es}, {2, 1, Es}, {3, -2, Es}, {-2, 0, NotOther},
         {3, 0, NotOther}, {3, -1, NotOther}, {3, 1, NotOther});
ZQ_SHAPE(kC8, {1, -1, Xs}, {-1, -2, Xs}, {-2, -1, Os}, {-2, 0, Es}, {0, -2, Es}, {-2, -2, Es},
         {-2, 1, Es}, {1, -2, Es}, {2, 1, Es}, {-3, 0, Es}, {0, -3, Es}, {-3, 1, Es}, {-3, -1, Es},
         {-1, -3, Es}, {-3, -2, Es}, {-2, -3, Es}, {2, 0, NotOther}, {2, -1, NotOther});

// An unsettled other chain in atari touches the chain at c.
bool WeakNeighbourInAtari(const View& v, Cell c) {
    // A refused call counts as no such neighbour, so the caller then falls back to the weaker
    // Link.
    const EngineResult weak = CallSlot(133, v.P(), v.Code(c), 1);
    return !weak.refused && weak.value2 > 0;
}

void RuleC6(const View& v) {
    constexpr Cell far{2, -1}, knight{-1, -2};
    const auto join = [&] { v.Join(NW, far); };
    const auto link = [&] { v.Link(NW, far); };
    const int libsKnight = v.Libs(knight);
    // The knight cell holds the other stone directly above NW. With one liberty it cannot stop the
    // join; with two, an own trial play at N2 has to yield at least 3. The trial is not run for
    // other counts.
    if (libsKnight == 1 || (libsKnight == 2 && v.Trial(N2, kOwnColour) >= 3)) {
        join();
        return;
    }
    // Four liberties or more at NW join and two or fewer link. Exactly three leaves the choice to
    // the cells on the west side.
    const int libsNw = v.Libs(NW);
    if (libsNw >= 4) {
        join();
    } else if (libsNw <= 2) {
        // For example, with three liberties at NW and W2 empty, an empty (-3,0) gives Join and an
        // other stone there gives Link.
        link();
    } else if (v.Empty(W2)) {
        v.NotOther({-3, 0}) ? join() : link();
    } else {
        constexpr Cell beyond{-3, 1};
        // W2 is own here, since the shape excludes an other stone. The tests run left to right, so
        // the slot call happens only when (-3,1) is not empty or own and its chain has more than
        // two liberties.
        const bool open = v.NotOther(beyond) || v.Libs(beyond) <= 2 || WeakNeighbourInAtari(v, NW);
        open ? join() : link();
    }
}

constexpr Row kFamilyCRows[] = {
    {kC1, TouchRule<-1, -1, 2, -1>, false}, {kC2, JoinRule<-1, -1, 2, -1>, true},
    {kC4, JoinRule<-1, -1, 2, -1>, true},   {kC6, RuleC6, true},
    {kC8, JoinRule<1, -1, -1, -2>, true},
};

// ---- open rows: all eight neighbours empty ----

ZQ_SHAPE(kO1, {-1, -2, Xs}, {2, -1, Xs}, {-2, 0, Es}, {0, -2, Es}, {2, 0, Es}, {-2, 1, Es},
         {-2, -1, Es}, {1, -2, Es}, {2, 1, Es}, {1, -3, Es}, {0, -3, Es}, {3, 0, Es},
         {-2, -2, NotOther}, {2, -2, NotOther}, {-3, 1, NotOther}, {-3, -1, NotOther},
         {-1, -3, NotOther}, {3, -1, NotOther}, {3, 1, NotOther}, {-3, 0, NotOther});
// Fits wherever kO1 fits but asks for less around the two stones, so it reports the same pair as
// Touch. Placed before kO1 it would hide the Join.
ZQ_SHAPE(kO3, {-1, -2, Xs}, {2, -1, Xs}, {0, -2, Es}, {1, -2, Es}, {2, 0, NotOther},
         {2, -2, NotOther}, {2, 1, NotOther});
ZQ_SHAPE(kO5, {-1, -2, Xs}, {2, -1, Xs}, {1, -2, Os}, {0, -2, Es}, {-2, 0, NotOther},
         {2, 0, NotOther}, {-2, 1, NotOther}, {-2, -1, NotOther}, {2, 1, NotOther});
ZQ_SHAPE(kO7, {-1, -2, Xs}, {2, -1, Xs}, {0, -2, Os}, {1, -2, Es}, {-2, 0, NotOther},
         {2, 0, NotOther}, {2, -2, NotOther}, {-2, 1, NotOther}, {-2, -1, NotOther},
         {2, 1, NotOther});
ZQ_SHAPE(kO9, {-2, 0, Xs}, {2, -1, Xs}, {2, 0, Es}, {-2, -1, Es}, {2, 1, Es}, {2, -2, NotOther},
         {-2, 1, NotOther}, {3, 1, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO11, {-2, 0, Xs}, {2, 0, Xs}, {-2, -1, Es}, {2, -1, Es}, {-2, 1, NotOther},
         {2, 1, NotOther});
ZQ_SHAPE(kO12, {-2, -1, Xs}, {2, -1, Xs}, {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther},
         {2, 1, NotOther});
ZQ_SHAPE(kO13, {-2, -2, Xs}, {2, -1, Xs}, {0, -2, Es}, {-1, -2, Es}, {1, -2, Es}, {-2, 0, NotOther},
         {2, 0, NotOther}, {2, -2, NotOther}, {-2, 1, NotOther}, {-2, -1, NotOther},
         {2, 1, NotOther});
ZQ_SHAPE(kO15, {-2, -2, Xs}, {2, -1, Xs}, {0, -2, Os}, {-2, -1, Es}, {-1, -2, Es}, {1, -2, Es},
         {-2, 0, NotOther}, {2, 0, NotOther}, {2, -2, NotOther}, {-2, 1, NotOther},
         {2, 1, NotOther}, {-3, -1, NotOther}, {0, -3, NotOther});
ZQ_SHAPE(kO17, {-2, -2, Xs}, {2, -1, Xs}, {1, -2, Os}, {0, -2, Es}, {-2, -1, Es}, {-1, -2, Es},
         {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther}, {2, 1, NotOther},
         {-3, -1, NotOther}, {-1, -3, NotOther}, {0, -3, NotOther});
ZQ_SHAPE(kO19, {-2, -2, Xs}, {2, -2, Xs}, {0, -2, Es}, {-1, -2, Es}, {1, -2, Es}, {-2, 0, NotOther},
         {2, 0, NotOther}, {-2, 1, NotOther}, {-2, -1, NotOther}, {2, -1, NotOther},
         {2, 1, NotOther});
ZQ_SHAPE(kO20, {-2, -1, Xs}, {3, -1, Xs}, {0, -2, Es}, {2, -2, Es}, {-1, -2, Es}, {1, -2, Es},
         {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther}, {2, 1, NotOther},
         {3, 1, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO22, {-2, -1, Xs}, {3, -1, Xs}, {-1, -2, Os}, {0, -2, Es}, {2, -2, Es}, {1, -2, Es},
         {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther}, {2, 1, NotOther},
         {3, 1, NotOther}, {-3, 0, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO24, {-2, -1, Xs}, {3, -1, Xs}, {0, -2, Os}, {2, -2, Es}, {-1, -2, Es}, {1, -2, Es},
         {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther}, {2, 1, NotOther},
         {3, 1, NotOther}, {-3, 0, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO26, {-2, -2, Xs}, {3, -1, Xs}, {0, -2, Es}, {2, -2, Es}, {-1, -2, Es}, {1, -2, Es},
         {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther}, {-2, 1, NotOther}, {-2, -1, NotOther},
         {2, 1, NotOther}, {3, 1, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO28, {-3, -1, Xs}, {3, -1, Xs}, {0, -2, Es}, {-2, -2, Es}, {2, -2, Es}, {-2, -1, Es},
         {-1, -2, Es}, {1, -2, Es}, {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther},
         {-2, 1, NotOther}, {2, 1, NotOther}, {-3, 1, NotOther}, {3, 1, NotOther},
         {-3, 0, NotOther}, {3, 0, NotOther});
ZQ_SHAPE(kO29, {3, -1, Xs}, {-3, -2, Xs}, {0, -2, Es}, {-2, -2, Es}, {2, -2, Es}, {-2, -1, Es},
         {-1, -2, Es}, {1, -2, Es}, {2, -1, Es}, {-2, 0, NotOther}, {2, 0, NotOther},
         {-2, 1, NotOther}, {2, 1, NotOther}, {-3, 1, NotOther}, {-3, -1, NotOther},
         {3, 1, NotOther}, {-3, 0, NotOther}, {3, 0, NotOther});

// A side stone at (-3,-1) that holds, or an empty point there the own side owns.
bool FarCornerHolds(const View& v) {
    constexpr Cell c{-3, -1};
    // kO15 and kO17 already exclude an other stone at this cell, so for them the test fails just
    // when the cell is empty with influence 4 or lower.
    return v.Own(c) || (v.Empty(c) && v.Infl(c) >= 5);
}

void RuleO7(const View& v) {
    constexpr Cell c{-2, -1};
    // The shape leaves this cell own or empty. An own stone passes; an empty cell needs influence
    // of at least 5, so 4 reports nothing.
    if (v.Empty(c) && v.Infl(c) < 5)
        return;
    v.Touch({2, -1}, {-1, -2});
}

void RuleO9(const View& v) {
    // Positive influence at the point itself raises the report from Touch to Join; zero counts as
    // not positive.
    if (v.Infl(kP) > 0)
        v.Join({2, -1}, W2);
    else
        v.Touch({2, -1}, W2);
}

void RuleO11(const View& v) {
    if (v.Infl(kP) > 0)
        v.Join(E2, W2);
    else
        v.Touch(E2, W2);
}

void RuleO15(const View& v) {
    // The shape allows (2,-2) to be own or empty. An own stone there lifts this bar even when
    // (1,-3) is other or off the board.
    if (v.OtherOrOff({1, -3}) && v.Empty({2, -2}))
        return;
    if (FarCornerHolds(v))
        v.Touch({2, -1}, {-2, -2});
}

void RuleO17(const View& v) {
    if (FarCornerHolds(v))
        v.Touch({2, -1}, {-2, -2});
}

// Rows without the mirror flag in this table have shapes that are their own mirror image, so a
// second test would repeat the first. A new asymmetric shape needs the flag.
constexpr Row kOpenRows[] = {
    {kO1, JoinRule<2, -1, -1, -2>, true},
    {kO3, TouchRule<2, -1, -1, -2>, true},
    {kO5, TouchRule<2, -1, -1, -2>, true},
    {kO7, RuleO7, true},
    {kO9, RuleO9, true},
    {kO11, RuleO11, false},
    {kO12, TouchRule<2, -1, -2, -1>, false},
    {kO13, TouchRule<2, -1, -2, -2>, true},
    {kO15, RuleO15, true},
    {kO17, RuleO17, true},
    {kO19, TouchRule<2, -2, -2, -2>, false},
    {kO20, TouchRule<3, -1, -2, -1>, true},
    {kO22, TouchRule<3, -1, -2, -1>, true},
    {kO24, TouchRule<3, -1, -2, -1>, true},
    {kO26, TouchRule<3, -1, -2, -2>, true},
    {kO28, TouchRule<3, -1, -3, -1>, false},
    {kO29, TouchRule<3, -1, -3, -2>, true},
};

#undef ZQ_SHAPE

// Runs the rows, and once more with the colours exchanged when none was taken.
void RowsInBothColours(const View& v, std::span<const Row> rows) {
    // A taken row stops the second pass even if its rule reported nothing. The pass is also
    // skipped when the colours are already exchanged, so no colour is tried twice.
    if (TakeRow(v, rows) || eng.viewColourSwap)
        return;
    SwapColours();
    TakeRow(v, rows);
}

// Families A and B each run at most once per colour, in the order A, B or B, A,
// the colours exchanged before the second.
void FamiliesAB(const View& v, bool startWithA) {
    // Exchanging the colours turns an own side stone into an other one, which is why the second
    // table is the opposite family: with W own and E empty, A runs first and B then sees W as
    // other.
    const std::span<const Row> first =
        startWithA ? std::span<const Row>(kFamilyARows) : kFamilyBRows;
    const std::span<const Row> second =
        startWithA ? std::span<const Row>(kFamilyBRows) : kFamilyARows;
    if (TakeRow(v, first) || eng.viewColourSwap)
        return;
    SwapColours();
    TakeRow(v, second);
}

bool AllNeighboursEmpty(const View& v) {
    for (Cell n : kNeighbours)
        if (!v.Empty(n))
            return false;
    return true;
}

} // namespace

void SecondLineRules(int p) {
    // Points that already carry a group number are passed over before the shared working copy is
    // loaded.
    if (eng.groupNumber[p] != 0)
        return;
    LoadPoint(p);
    const View v(p);
    // S2 is off once the turn succeeds, so these tests leave out points that also have an edge two
    // columns to the east or west, as happens near a corner.
    if (!TurnUntilOff(v, S2) || (v.Off(E2) && v.Off(S2)) || v.Off(W2))
        return;
    // Starts from unexchanged colours, because RowsInBothColours and FamiliesAB skip their second
    // pass while viewColourSwap is set.
    if (eng.viewColourSwap)
        SwapColours();
    if (AllNeighboursEmpty(v)) {
        // The open shapes reach three columns to either side, so both of these cells must be on
        // the board.
        if (!v.Off({-3, 0}) && !v.Off({3, 0}))
            RowsInBothColours(v, kOpenRows);
        return;
    }
    const uint8_t north = v.At(N);
    if (north == kOwn || north == kOther) {
        // Each third-line row needs an own stone at N, so an other stone there is turned into one
        // first. A second pass would be pointless, as N would then be other and no row could fit.
        if (north == kOther)
            SwapColours();
        TakeRow(v, kThirdLineRows);
        return;
    }
    const uint8_t west = v.At(W), east = v.At(E);
    const auto otherOrOff = [](uint8_t c) { return c == kOther || c == kOff; };
    // This test comes first, so a point with own at W and other at E starts with family B. Family
    // C is left with both sides empty.
    if (otherOrOff(west) || otherOrOff(east)) {
        FamiliesAB(v, false);
    } else if (west == kOwn || east == kOwn) {
        FamiliesAB(v, true);
    } else {
        RowsInBothColours(v, kFamilyCRows);
    }
}

} // namespace engine::connect
