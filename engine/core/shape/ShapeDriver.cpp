// Module 11: the candidate shape driver. It picks the shape evaluator by the
// point's distance from the edge, runs it for both colours, and corrects the two
// values for the danger of the point and for bad shapes of the stones beside it.
#include "shape/ShapeSlots.h"

#include <algorithm>
#include <utility>

namespace engine::shape {

// Integer approximation of the length of a hypotenuse: 181/256 is close to one over the square
// root of two, and the second term grows as the inputs drift apart. For 3 and 4 the sum is 7, so
// (1267 + 10 + 128) / 256 gives 5. Combining a positive magnitude with 0 returns it unchanged.
int CombineMagnitudes(int a, int b) {
    const int sum = a + b;
    // Guards the division by the sum below; two zero magnitudes combine to 0.
    if (sum <= 0)
        return 0;
    const int difference = a > b ? a - b : b - a;
    return (181 * sum + 75 * difference * difference / sum + 128) / 256;
}

// Lowers a value by at most 4 points of penalty. From zero up the penalty is subtracted in full,
// so 3 with penalty 4 becomes -1. Below zero the first two points go through CombineMagnitudes and
// the rest is added: for -6 and penalty 4, (6, 2) combines to 6, plus 2 gives -8.
int ApplyValuePenalty(int value, int penalty) {
    if (penalty == 0)
        return value;
    // The counts of several orientations add up and can pass 4, so the cap comes before either
    // branch.
    penalty = std::min(penalty, 4);
    if (value >= 0)
        return value - penalty;
    return -(CombineMagnitudes(-value, std::min(penalty, 2)) + std::max(penalty - 2, 0));
}

// Values from 0 to 5 lose the whole danger. Higher values absorb one point of it for every two
// points above 5: 9 with danger 4 has a cut of 4 - 2 = 2 and ends at 7. Negative values change
// from danger 2 upwards.
int DangerCorrected(int value, int danger) {
    // -1 has its own formula because combining would lower it less: danger 3 takes it to -4, while
    // CombineMagnitudes(1, 3) yields 3.
    if (danger >= 2 && value <= -1)
        return value == -1 ? -1 - danger : -CombineMagnitudes(-value, danger);
    if (value >= 0 && value <= 5)
        return value - danger;
    if (value >= 6) {
        const int cut = danger - (value - 5) / 2;
        return cut > 0 ? value - cut : value;
    }
    return value;
}

namespace {

// Both accessors return references into eng, so assigning to them changes engine state at once.
// The fields are int8_t, hence the Saturated call around each computed result.
int8_t& ValueA() { return eng.candidateValueA; }
int8_t& ValueB() { return eng.candidateValueB; }

// ---- Surrounded-point test ----------------------------------------------------

bool AnyMarked(const View& v, std::initializer_list<int> codes) {
    for (int k : codes)
        if (v.Marked(k))
            return true;
    return false;
}

// Gives -6 to both colours when a side is marked, or when none or all four of the sides have a
// single liberty. Otherwise slot 185 does the valuing. The loop needs a non-zero viewOrientation
// on entry, which EvaluateInward sets to 4.
void FourOwnSides(const View& v) {
    if (AnyMarked(v, {0, 1, 2, 3})) {
        SetValues(-6, -6);
        return;
    }
    int inAtari = 0;
    for (int k = 0; k < 4; ++k)
        inAtari += v.Libs(k) == 1 ? 1 : 0;
    if (inAtari == 0 || inAtari == 4) {
        SetValues(-6, -6);
        return;
    }
    // The one side in atari already stands at cell 3, so a single call does. The orientation stays
    // unturned, which is harmless to the callers: CountShapePenalties sets its own and
    // EvaluateCandidateShape restores the saved one.
    if (inAtari == 1 && v.Libs(3) == 1) {
        CallSlot(185, v.P());
        return;
    }
    // Each turn brings another side to cell 3, the cell the test reads, so slot 185 runs once for
    // each side in atari.
    while (eng.viewOrientation != 0) {
        if (v.Libs(3) < 2)
            CallSlot(185, v.P());
        TurnView();
    }
}

constexpr Need kFourOwn[] = {{0, kO}, {1, kO}, {2, kO}, {3, kO}};
constexpr Need kCrossed[] = {{0, kX}, {1, kO}, {2, kX}, {3, kO}};
constexpr Need kDiagonalCross[] = {{0, kE}, {1, kE}, {2, kE}, {3, kE},
                                   {4, kX}, {5, kO}, {6, kX}, {7, kO}};
constexpr Need kFarCross[] = {{0, kE}, {1, kE}, {2, kE}, {3, kE},  {4, kE},  {5, kE},
                              {6, kE}, {7, kE}, {8, kX}, {9, kO}, {10, kX}, {11, kO}};
// True when the test decided the values.
bool SurroundedPoint(const View& v) {
    if (v.Matches(kFourOwn)) {
        FourOwnSides(v);
        return true;
    }
    if (v.Matches(kCrossed)) {
        const int value = AnyMarked(v, {3, 1, 0, 2}) ? -6 : 10;
        SetValues(value, value);
        return true;
    }
    if (v.Matches(kDiagonalCross)) {
        SetValues(10, 10);
        return true;
    }
    // Reached with the nearer patterns ruled out. The value starts at 10 and drops to 8 as soon as
    // one outer cell fails; the two groups of cells are tested against opposite colours, and an
    // edge fails in both.
    if (v.Matches(kFarCross)) {
        bool open = true;
        for (int k : {12, 13, 16, 17})
            open = open && !v.OwnOrEdge(k);
        for (int k : {14, 15, 18, 19})
            open = open && !v.OtherOrEdge(k);
        const int value = open ? 10 : 8;
        SetValues(value, value);
        return true;
    }
    return false;
}

// ---- Shape penalty count ------------------------------------------------------

enum class Effect : uint8_t {
    Set,          // both counts replaced
    Add,          // both counts raised
    AddUnless,    // raised by the second pair when `cell` is other-or-edge
    EndList,      // the list ends without a change
    AddSymmetric, // raised, then the half-turned copy is skipped
};

// Only the first `count` entries of cells are matched; the rest are zero-filled padding. The two
// amounts end up on different colours, as CorrectAdjacentShapes shows: x of the first count lowers
// B and y lowers A.
struct PenaltyRow {
    Need cells[8];
    int count;
    Effect effect;
    int8_t x, y;
    int8_t cell;    // AddUnless: the cell tested
    int8_t x2, y2;  // AddUnless: the counts when that cell is not other-or-edge
};

constexpr uint8_t kEOther = kNotOwn;  // empty or other
constexpr uint8_t kEOwn = kNotOther;  // empty or own

// r3 own-or-edge and none of r0, r1, r2.
constexpr PenaltyRow kOpenSideRows[] = {
    {{{0, kE}, {1, kEOther}, {2, kE}, {3, kO}, {4, kO}, {7, kO}}, 6, Effect::Set, 4, 4, 0, 0, 0},
    {{{0, kE}, {1, kEOther}, {3, kO}, {4, kO}, {7, kEOwn}}, 5, Effect::AddUnless, 2, 1, 2, 3, 3},
    {{{1, kEOther}, {2, kE}, {3, kO}, {4, kEOwn}, {7, kO}}, 5, Effect::AddUnless, 2, 1, 0, 3, 3},
    {{{0, kE}, {1, kEOther}, {3, kO}, {4, kO}, {7, kX}}, 5, Effect::Add, 2, 1, 0, 0, 0},
    {{{1, kEOther}, {2, kE}, {3, kO}, {4, kX}, {7, kO}}, 5, Effect::Add, 2, 1, 0, 0, 0},
};

// r3 own-or-edge, r1 not, r0 or r2 own-or-edge.
constexpr PenaltyRow kSideRows[] = {
    {{{0, kO}, {1, kEOther}, {2, kEOther}, {3, kO}, {4, kO}}, 5, Effect::Set, 4, 4, 0, 0, 0},
    {{{0, kEOther}, {1, kEOther}, {2, kO}, {3, kO}, {7, kO}}, 5, Effect::Set, 4, 4, 0, 0, 0},
    {{{0, kO}, {1, kE}, {2, kE}, {3, kO}, {5, kO}, {6, kEOther}, {7, kO}}, 7, Effect::Set, 4, 4, 0, 0, 0},
    {{{0, kO}, {1, kEOther}, {2, kE}, {3, kO}, {7, kO}}, 5, Effect::AddUnless, 2, 0, 4, 3, 1},
    {{{0, kE}, {1, kEOther}, {2, kO}, {3, kO}, {4, kO}}, 5, Effect::AddUnless, 2, 0, 7, 3, 1},
    {{{0, kO}, {1, kE}, {2, kEOther}, {3, kO}, {5, kO}, {7, kO}}, 6, Effect::EndList, 0, 0, 0, 0, 0},
    {{{0, kEOther}, {1, kE}, {2, kO}, {3, kO}, {4, kO}, {6, kO}}, 6, Effect::EndList, 0, 0, 0, 0, 0},
    {{{0, kO}, {1, kEOther}, {2, kEOther}, {3, kO}, {4, kE}}, 5, Effect::Add, 2, 0, 0, 0, 0},
};

// r3 and r1 own-or-edge.
constexpr PenaltyRow kThroughRows[] = {
    {{{0, kE}, {1, kO}, {2, kE}, {3, kO}, {4, kO}, {5, kX}, {6, kO}, {7, kX}}, 8, Effect::AddSymmetric, 2, 0, 0, 0, 0},
    {{{0, kE}, {1, kO}, {2, kE}, {3, kO}, {4, kX}, {5, kO}, {6, kX}, {7, kO}}, 8, Effect::AddSymmetric, 2, 0, 0, 0, 0},
    {{{0, kE}, {1, kO}, {3, kO}, {4, kO}, {5, kE}, {7, kEOther}}, 6, Effect::Add, 2, 0, 0, 0, 0},
    {{{1, kO}, {2, kE}, {3, kO}, {4, kEOther}, {6, kE}, {7, kO}}, 6, Effect::Add, 2, 0, 0, 0, 0},
    {{{0, kE}, {1, kO}, {2, kE}, {3, kO}, {4, kO}, {5, kE}, {7, kO}}, 7, Effect::Add, 4, 4, 0, 0, 0},
    {{{0, kE}, {1, kO}, {2, kE}, {3, kO}, {4, kO}, {6, kE}, {7, kO}}, 7, Effect::Add, 4, 4, 0, 0, 0},
    {{{0, kE}, {1, kO}, {3, kO}, {4, kO}, {5, kO}}, 5, Effect::Add, 4, 4, 0, 0, 0},
    {{{1, kO}, {2, kE}, {3, kO}, {6, kO}, {7, kO}}, 5, Effect::Add, 4, 4, 0, 0, 0},
};

constexpr PenaltyRow kEmptySideRows[] = {
    {{{3, kE}, {4, kO}, {7, kO}, {11, kE}, {18, kO}, {19, kO}}, 6, Effect::Add, 2, 2, 0, 0, 0},
};

struct Counts {
    int x = 0, y = 0;
};

// The tables exclude one another: cell 3 is decided first, then 1, then 0 and 2. When cell 3 is
// neither own nor edge, rows exist just for four empty sides; otherwise the empty span makes this
// orientation add nothing.
std::span<const PenaltyRow> RowsFor(const View& v) {
    if (!v.OwnOrEdge(3)) {
        const bool allEmpty = v.Empty(0) && v.Empty(1) && v.Empty(2) && v.Empty(3);
        return allEmpty ? std::span<const PenaltyRow>(kEmptySideRows) : std::span<const PenaltyRow>();
    }
    if (v.OwnOrEdge(1))
        return kThroughRows;
    if (v.OwnOrEdge(0) || v.OwnOrEdge(2))
        return kSideRows;
    return kOpenSideRows;
}

// Applies the first matching row; returns the extra turns to skip.
int ApplyPenaltyRows(const View& v, Counts& counts) {
    // The first match wins, so row order matters. In kSideRows, own stones at 0, 3, 5, 6 and 7
    // with 1, 2 and 4 empty fit both an AddUnless row and the first EndList row; the earlier
    // AddUnless row adds 3 and 1.
    for (const PenaltyRow& row : RowsFor(v)) {
        if (!v.Matches(std::span<const Need>(row.cells, static_cast<std::size_t>(row.count))))
            continue;
        switch (row.effect) {
        case Effect::Set:
            // Drops whatever earlier orientations added, but later orientations can still add on
            // top.
            counts = {row.x, row.y};
            return 0;
        case Effect::Add:
            counts.x += row.x;
            counts.y += row.y;
            return 0;
        case Effect::AddUnless: {
            const bool other = v.OtherOrEdge(row.cell);
            counts.x += other ? row.x : row.x2;
            counts.y += other ? row.y : row.y2;
            return 0;
        }
        case Effect::EndList:
            return 0;
        // These patterns look the same after a half turn. The two skipped turns pass over the
        // quarter turn, where cell 3 is empty beside stones and no table applies, and the half
        // turn, where the same row would count twice.
        case Effect::AddSymmetric:
            counts.x += row.x;
            return 2;
        }
    }
    return 0;
}

Counts CountShapePenalties(const View& v) {
    Counts counts;
    eng.viewOrientation = 4;
    while (eng.viewOrientation != 0) {
        int skip = ApplyPenaltyRows(v, counts);
        TurnView();
        // Stopping at 0 keeps the skip from running into a new round, which would make the outer
        // loop go on.
        for (; skip > 0 && eng.viewOrientation != 0; --skip)
            TurnView();
    }
    scratch.tally3 = Saturated(counts.x);
    scratch.tally1 = Saturated(counts.y);
    return counts;
}

// Each penalty row needs an own stone among cells 0 to 7, so with all eight empty the counting can
// be skipped without changing the result.
bool AnyNeighbourStone(const View& v) {
    for (int k = 0; k < 8; ++k)
        if (!v.Empty(k))
            return true;
    return false;
}

// ---- The driver ---------------------------------------------------------------

void CorrectForDanger(const View& v) {
    // One pass per colour, with a flip between them and none afterwards, so the view ends on the
    // colour opposite to the one it began with. The flip in FinishBothColours makes up for that
    // and leaves colour 1 viewed for CorrectAdjacentShapes.
    for (int pass = 0; pass < 2; ++pass) {
        scratch.dangerLevel = 0;
        eng.viewOrientation = 4;
        while (eng.viewOrientation != 0) {
            ScanDangerInOrientation(v);
            TurnView();
        }
        ValueA() = Saturated(DangerCorrected(ValueA(), scratch.dangerLevel));
        if (pass == 0)
            CallSlot(128);
    }
}

// Colour 1 viewed, A its value.
std::pair<int, int> CorrectAdjacentShapes(const View& v) {
    if (AnyNeighbourStone(v)) {
        const Counts first = CountShapePenalties(v);
        // The second count sees the colours exchanged while A and B stay put, which is why its x
        // and y are crossed below. With first.x 2 and second.y 1, B takes a penalty of 3.
        CallSlot(126);
        const Counts second = CountShapePenalties(v);
        ValueB() = Saturated(ApplyValuePenalty(ValueB(), first.x + second.y));
        ValueA() = Saturated(ApplyValuePenalty(ValueA(), first.y + second.x));
    }
    return {ValueA(), ValueB()};
}

// Steps 4 to 6 of the driver: colour 1 viewed on entry.
std::pair<int, int> FinishBothColours(const View& v) {
    CallSlot(128);
    CorrectForDanger(v);
    return CorrectAdjacentShapes(v);
}

bool CentreStartsOpen(const View& v, int first, int last) {
    for (int k = first; k <= last; ++k)
        if (!v.Empty(k))
            return false;
    return true;
}

std::pair<int, int> EvaluateInward(const View& v, int pointClass) {
    eng.viewOrientation = 4;
    if (SurroundedPoint(v))
        return CorrectAdjacentShapes(v);
    CallSlot(126);
    // With the colours exchanged the same patterns catch four sides of the other colour and the
    // opposite alternation of the crossed ones. The pair is returned crossed because A now belongs
    // to the second colour.
    if (SurroundedPoint(v))
        return {ValueB(), ValueA()};
    if (pointClass == 4 && CentreStartsOpen(v, 0, 19)) {
        AddToValues(-1, -1);
        // SetValues replaces the -1 just added, so a wholly empty area gives -3 and not -4.
        if (CentreStartsOpen(v, 20, 31))
            SetValues(-3, -3);
    }
    scratch.bonusA = 0;
    scratch.bonusB = 0;
    CallSlot(195, v.P());
    CallSlot(128);
    // The bonuses must follow their colours through the flip, so that the second run and the final
    // addition find each one on its own side.
    std::swap(scratch.bonusA, scratch.bonusB);
    CallSlot(195, v.P());
    AddToValues(scratch.bonusA, scratch.bonusB);
    return FinishBothColours(v);
}

std::pair<int, int> Drive(int p) {
    const View v(p);
    const int pointClass = eng.pointClass[p];
    switch (pointClass) {
    case kCornerClass:
        return {-4, -4};
    case kFirstLineClass:
        CallSlot(191, p);
        CallSlot(128);
        CallSlot(191, p);
        return {ValueB(), ValueA()};
    case kSecondLineClass:
        // Starting from the second colour means the later flip leaves colour 1 viewed, as
        // FinishBothColours requires.
        CallSlot(126);
        CallSlot(192, p);
        CallSlot(128);
        CallSlot(192, p);
        return FinishBothColours(v);
    default:
        return EvaluateInward(v, pointClass);
    }
}

} // namespace

EngineResult EvaluateCandidateShape(EngineArgs in) {
    const uint8_t orientation = eng.viewOrientation;
    // The play probes of the readers report their captures in the header's capture
    // count; a valuation plays nothing, so the count goes back as it was.
    const uint8_t captureCount = eng.header.captureCount;
    SetValues(0, 0);
    eng.viewColourSwap = 0;
    auto [first, second] = Drive(in.a);
    eng.viewOrientation = orientation;
    eng.header.captureCount = captureCount;
    // Drive returns colour 1's value first; the swap puts the evaluated colour first instead.
    if (eng.evaluatedColour == 2)
        std::swap(first, second);
    return Accepted(first, second);
}

EngineResult CombineMagnitudesSlot(EngineArgs in) {
    return Accepted(CombineMagnitudes(in.a, in.b));
}

} // namespace engine::shape

namespace engine {

void RegisterEngineModule11() {
    using namespace shape;
    // ReadWestFlank serves slots 177 and 179, and ReadEastFlank 178 and 180, so a change to either
    // function reaches two slots.
    static constexpr SlotEntry kEntries[] = {
        {153, EvaluateCandidateShape},
        {154, CombineMagnitudesSlot},
        {155, ScoreJumpPairs},
        {156, ScoreDiagonalFlankWest},
        {157, ScoreDiagonalFlankEast},
        {158, ScoreTwoLibertyChainSouth},
        {159, ScoreTwoLibertyChainSouthMirrored},
        {160, ScoreChainSouthWest},
        {161, ScoreChainSouthEast},
        {162, ScoreTwoLibertyChainWest},
        {163, ScoreLowHaneWest},
        {164, ScoreLowHaneEast},
        {165, ScoreNorthEastDanger},
        {166, ScoreNorthWestDanger},
        // 167 to 173: readings no routine calls.
        {167, ReturnAtOnce},
        {168, ReturnAtOnce},
        {169, ReturnAtOnce},
        {170, ReturnAtOnce},
        {171, ReturnAtOnce},
        {172, ReturnAtOnce},
        {173, ReturnAtOnce},
        {174, EvaluateEscapePointSlot},
        {175, ReadSouthChainFlanks},
        {176, ReadSouthFlanks},
        {177, ReadWestFlank},
        {178, ReadEastFlank},
        {179, ReadWestFlank},
        {180, ReadEastFlank},
        {181, ReadNorthEastFlankOther},
        {182, ReadNorthWestFlankOther},
        {183, EvaluateAtariedChainSouth},
        {184, ReadNorthFlank},
        {185, EvaluateLastLibertyCapture},
        {186, ScoreWestExtension},
        {187, ScoreEastExtension},
        {188, PlaceTrialStoneOther},
        {189, PlaceTrialStoneOwn},
        {190, RemoveTrialStone},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
