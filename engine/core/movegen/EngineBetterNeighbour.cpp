// Module 5: a better neighbouring point for the move generator's choice. For a
// few local shapes around the chosen point it names the point that serves the
// same purpose better, with a value; the generator decides whether to play it.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "shape/ShapeView.h"

#include <initializer_list>

namespace engine {

namespace {

using shape::kE;
using shape::kH;
using shape::Need;
using shape::View;
constexpr uint8_t X = shape::kO, O = shape::kX, XE = shape::kNotOther;

// (a, b): a steps along, b steps up, with the edge (if any) below.
consteval uint8_t At(int a, int b) {
    const int code = shape::CodeAt(a, -b);
    if (code == shape::kHere)
        throw "the position lies beyond the relative point table";
    return static_cast<uint8_t>(code);
}

constexpr uint8_t kTwoBelow = At(0, -2);

struct Alternative {
    bool found = false;
    uint8_t at = 0;
    int value = 0;
};

// The vital point above two own stones that the opponent presses from the side.
constexpr Need kPressedCornerShape[] = {
    {At(-1, 0), X}, {At(0, 1), kE},  {At(1, 0), kE},  {At(0, -1), X},  {At(-1, -1), O},
    {At(-1, 1), X}, {At(1, 1), X},   {At(1, -1), X},  {At(0, 2), kE},  {At(2, 0), X},
    {At(2, 2), kE}, {At(-1, 2), O},  {At(1, 2), kE},  {At(2, 1), kE},  {At(2, -1), O},
    {At(0, 3), kH}, {At(3, 0), kH},
};

Alternative PressedCorner(const View& v) {
    if (!v.Matches(kPressedCornerShape))
        return {};
    const bool tight = v.Libs(At(-1, 2)) >= 2 && v.Libs(At(-1, 0)) == 2 && v.Libs(At(0, -1)) == 2;
    return {true, tight ? At(0, 1) : At(0, 2), 4};
}

// Two opponent stones driven into the own wall: push from the side instead.
constexpr Need kDrivenInShape[] = {
    {At(0, -1), O}, {At(0, -2), O}, {At(1, -1), X}, {At(1, -3), X}, {At(0, 1), kE},
    {At(-1, 0), kE}, {At(1, 0), kE}, {At(-2, 0), kE}, {At(2, 0), kE}, {At(-3, 0), kE},
    {At(3, 0), kE},
};

Alternative DrivenIn(const View& v) {
    if (!v.Matches(kDrivenInShape))
        return {};
    return {true, At(1, 0), 10};
}

// On the second line under two opponent stones: the point below connects.
constexpr Need kUnderCapShape[] = {
    {At(-1, 0), kE}, {At(0, 1), kE},  {At(1, 0), kE},  {At(-1, 1), kE}, {At(-2, 0), kE},
    {At(2, 0), kE},  {At(-2, 2), kE}, {At(-2, 1), kE}, {At(-1, 2), kE}, {At(2, 1), kE},
    {At(3, 1), kE},  {At(1, 1), X},   {At(2, 2), X},   {At(0, 2), O},   {At(1, 2), O},
    {At(3, 2), XE},
};

Alternative UnderCap(const View& v) {
    if (!v.Matches(kUnderCapShape))
        return {};
    return {true, At(0, 1), 9};
}

// An open area between two own stones, two below and three above, with the edge
// three steps to the side: step away from the edge.
constexpr Need kOpenAreaShape[] = {
    {At(-1, 0), kE}, {At(1, 0), kE},  {At(0, 1), kE},   {At(0, -1), kE}, {At(-1, -1), kE},
    {At(1, -1), kE}, {At(-1, 1), kE}, {At(1, 1), kE},   {At(-2, 0), kE}, {At(2, 0), kE},
    {At(0, 2), kE},  {At(0, -2), X},  {At(0, 3), X},    {At(3, 0), kH},
};

Alternative OpenAreaBetweenOwnStones(const View& v) {
    if (!v.Matches(kOpenAreaShape))
        return {};
    // The upper diagonal instead needs auxiliary tests no row states.
    return {true, At(-1, 0), 1};
}

using Row = Alternative (*)(const View&);
constexpr Row kInnerRows[] = {PressedCorner, DrivenIn, OpenAreaBetweenOwnStones};
constexpr Row kSecondLineRows[] = {UnderCap};

// The first row that matches in the view or its mirror replaces the point.
template <std::size_t N> bool TryRows(int p, const Row (&rows)[N]) {
    const View view(p);
    for (Row row : rows)
        for (const View& v : {view, view.Mirrored()}) {
            const Alternative found = row(v);
            if (!found.found)
                continue;
            eng.generatorChosenPoint = static_cast<uint16_t>(v.Point(found.at));
            eng.candidateValueB = static_cast<int8_t>(found.value);
            return true;
        }
    return false;
}

bool OffBoard(int p, uint8_t code) { return eng.pointClass[CallSlot(129, p, code).value] == kBorder; }

EngineResult FindAlternativePoint(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || CallSlot(124, p).refused)
        return Accepted();
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (eng.sideToMove != 1)
        CallSlot(126);
    switch (eng.pointClass[p]) {
    case 1:
        // The one view with the edge below; no first-line rows are kept yet.
        break;
    case 2:
        for (int view = 0; view < 4; ++view, shape::TurnView())
            if (OffBoard(p, kTwoBelow) && TryRows(p, kSecondLineRows))
                break;
        break;
    case 3:
    case 4:
        for (int view = 0; view < 4; ++view, shape::TurnView())
            if (TryRows(p, kInnerRows))
                break;
        break;
    default:
        break;
    }
    return Accepted();
}

} // namespace

void RegisterEngineModule05() {
    static constexpr SlotEntry kEntries[] = {{91, FindAlternativePoint}};
    RegisterSlots(kEntries);
}

} // namespace engine
