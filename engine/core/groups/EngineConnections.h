// The parts of module 22, the connection analysis of one empty point: the view of
// the point through the loaded neighbourhood code, the effects on the groups, and
// the rule families by point class and shape. Only the entry and the adjacency bit
// work in EngineConnectionAnalysis.cpp are reached through the dispatch table.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <array>
#include <initializer_list>
#include <span>

namespace engine::connect {

// Cell contents in the view.
constexpr uint8_t kEmpty = 0, kOwn = 1, kOther = 2, kOff = 3;
constexpr uint8_t kSelf = 0xFF; // the relative code of the point itself

enum class Status { Unsettled, Safe, Dead };

// A cell relative to the examined point: x grows to the right, y downwards.
struct Cell {
    int8_t x, y;
};
inline constexpr Cell kP{0, 0};
inline constexpr Cell W{-1, 0}, N{0, -1}, E{1, 0}, S{0, 1};
inline constexpr Cell SW{-1, 1}, NW{-1, -1}, NE{1, -1}, SE{1, 1};
inline constexpr Cell W2{-2, 0}, N2{0, -2}, E2{2, 0}, S2{0, 2};
inline constexpr Cell kNeighbours[8] = {W, N, E, S, SW, NW, NE, SE};

constexpr int kReach = 4;
inline constexpr auto kCodeByOffset = [] {
    std::array<std::array<uint8_t, 2 * kReach + 1>, 2 * kReach + 1> table{};
    for (auto& row : table)
        row.fill(kSelf);
    for (int k = 0; k < kRelativeCodes; ++k)
        table[static_cast<std::size_t>(kRelativeDx[k] + kReach)]
             [static_cast<std::size_t>(kRelativeDy[k] + kReach)] = static_cast<uint8_t>(k);
    return table;
}();

constexpr uint8_t CodeOf(int x, int y) {
    if (x < -kReach || x > kReach || y < -kReach || y > kReach)
        return kSelf;
    return kCodeByOffset[static_cast<std::size_t>(x + kReach)]
                        [static_cast<std::size_t>(y + kReach)];
}

// How the rules of a family leave the analysis.
enum class Outcome {
    Next,       // go on in the next orientation
    FinishPass, // make the remaining turns without testing, then the next colour pass
    End,        // the analysis of the point is over
};

// The examined point in the current orientation and colours, mirrored left-right
// when the mirror is -1. Effects name cells and read their groups when they act,
// so a group renumbered by an earlier merge is addressed by its kept number.
class View {
public:
    explicit View(int p, int mirror = 1) : p_(p), m_(mirror) {}

    View Mirrored() const { return View(p_, -m_); }
    int P() const { return p_; }
    uint8_t Code(Cell c) const { return c.x == 0 && c.y == 0 ? kSelf : CodeOf(c.x * m_, c.y); }
    int Point(Cell c) const { return CallSlot(129, p_, Code(c)).value; }

    // Cells 0 to 35 from the working copy, farther cells one at a time. Inline:
    // the rules read near cells far more often than anything else.
    uint8_t At(Cell c) const {
        const int k = Code(c);
        return k < 36 ? eng.loadedCode.Cell(k) : FarAt(k);
    }
    bool Is(Cell c, uint8_t content) const { return At(c) == content; }
    bool Own(Cell c) const { return Is(c, kOwn); }
    bool Other(Cell c) const { return Is(c, kOther); }
    bool Empty(Cell c) const { return Is(c, kEmpty); }
    bool Off(Cell c) const { return Is(c, kOff); }
    bool OwnOrOff(Cell c) const { return Own(c) || Off(c); }
    bool OtherOrOff(Cell c) const { return Other(c) || Off(c); }
    bool NotOwn(Cell c) const { return Empty(c) || Other(c); }
    bool NotOther(Cell c) const { return Empty(c) || Own(c); }

    Status Class(Cell c) const;
    bool Dead(Cell c) const { return Class(c) == Status::Dead; }
    bool Safe(Cell c) const { return Class(c) == Status::Safe; }
    bool Unsettled(Cell c) const { return Class(c) == Status::Unsettled; }
    int Libs(Cell c) const { return CallSlot(136, p_, Code(c)).value; }
    int Stones(Cell c) const { return CallSlot(134, p_, Code(c)).value; }
    int PointClass(Cell c) const { return CallSlot(144, p_, Code(c)).value; }
    uint8_t Group(Cell c) const { return static_cast<uint8_t>(CallSlot(145, p_, Code(c)).value); }
    // The influence, negated while the colours are exchanged.
    int Infl(Cell c) const { return CallSlot(138, p_, Code(c)).value; }
    // The stored influence is 0, never negated.
    bool RawZero(Cell c) const { return CallSlot(137, p_, Code(c)).value == 0; }
    // Liberties of an own (1) or other (2) stone tried at c; 0 when impossible.
    int Trial(Cell c, int colour) const;
    // Whether the trial at c leaves a ko.
    bool TrialKo(Cell c, int colour) const;
    // The same trial with a temporary stone placed at beside first.
    int TrialBeside(Cell beside, Cell c, int colour) const;
    bool TrialBesideKo(Cell beside, Cell c, int colour) const;

    // Effects by cells.
    void Touch(Cell a, Cell b) const;
    void Merge(Cell a, Cell b) const;
    void Link(Cell a, Cell b) const;
    void Join(Cell a, Cell b) const;
    void Close(Cell c) const;
    void RelateAll() const;

private:
    uint8_t FarAt(int k) const;

    int p_;
    int m_;
};

// Effects by group numbers; each ignores a number outside 1 to 79 and a pair of
// equal numbers.
void TouchGroups(int g, int h);
void MergeGroups(int g, int h);
void LinkGroups(int g, int h, int point);
void JoinGroups(int g, int h);

// The working copy: load, turn, colour swap, keeping the view state in step.
void LoadPoint(int p);
void Turn();
void SwapColours();
// Turns the working copy, four times at most, until cell c lies off the board;
// whether it does.
bool TurnUntilOff(const View& v, Cell c);

// Shape tables: each cell names the contents it allows.
constexpr uint8_t kAllowEmpty = 1 << kEmpty, kAllowOwn = 1 << kOwn, kAllowOther = 1 << kOther,
                  kAllowOff = 1 << kOff;
struct ShapeCell {
    int8_t x, y;
    uint8_t allow;
};
constexpr bool InReach(std::span<const ShapeCell> shape) {
    for (const ShapeCell& cell : shape)
        if (CodeOf(cell.x, cell.y) == kSelf)
            return false;
    return true;
}
bool Matches(const View& v, std::span<const ShapeCell> shape);

// The families (EngineConnectionsOpen.cpp, EngineConnectionsFirstLine.cpp,
// EngineConnectionsSecondLine.cpp, EngineConnectionsAdjacent.cpp).
Outcome OpenPointRules(const View& v);
void FirstLineRules(int p);
void SecondLineRules(int p);
// The adjacent-stone passes from the current orientation on; the first pass keeps
// the colours, the second exchanges them.
void AdjacentPasses(int p, bool firstPass);

} // namespace engine::connect
