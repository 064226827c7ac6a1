// The parts of module 10, the empty-point evaluator: the view of one point, the
// outcome bundles and procedures every family shares, and the families by point
// class. Only the entry in EngineEyeEvaluator.cpp is reached through the dispatch table.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <array>
#include <span>

namespace engine::eyes {

// Cell contents in the view.
constexpr uint8_t kEmpty = 0, kOwn = 1, kOther = 2, kOff = 3;
constexpr uint8_t kSelf = 0xFF; // the relative code of the point itself

// Point classes.
constexpr uint8_t kCornerClass = 0, kFirstLineClass = 1, kSecondLineClass = 2;

// Chain states of dispatch slot 136.
constexpr int32_t kOpen = 0, kSettled = 1, kMarked = 2;

// Area mark fields: each one bit per colour.
constexpr uint8_t kFieldA = 0x03, kFieldB = 0x0C, kFieldC = 0x30, kFieldD = 0xC0;

// The kind of a play probe (dispatch slots 147 and 149).
constexpr int32_t kKoCapture = 1;

// Relative codes by position: (a, b) with a steps right and b steps up.
constexpr int kReach = 4;
inline constexpr auto kCodeByPosition = [] {
    std::array<std::array<uint8_t, 2 * kReach + 1>, 2 * kReach + 1> table{};
    for (auto& row : table)
        row.fill(kSelf);
    for (int k = 0; k < kRelativeCodes; ++k)
        table[static_cast<std::size_t>(kRelativeDx[k] + kReach)]
             [static_cast<std::size_t>(-kRelativeDy[k] + kReach)] = static_cast<uint8_t>(k);
    return table;
}();

constexpr uint8_t CodeOf(int a, int b) {
    if (a < -kReach || a > kReach || b < -kReach || b > kReach)
        return kSelf;
    return kCodeByPosition[static_cast<std::size_t>(a + kReach)]
                          [static_cast<std::size_t>(b + kReach)];
}

// A position relative to the evaluated point.
struct Pos {
    int a, b;
};
constexpr Pos kP{0, 0};

// The evaluated point in the current view, mirrored left-right when the mirror is -1.
class View {
public:
    explicit View(int p, int mirror = 1) : p_(p), m_(mirror) {}

    View Mirrored() const { return View(p_, -m_); }
    // The same view looking from another position.
    View From(Pos q) const { return View(Point(q), m_); }

    uint8_t Code(Pos q) const { return CodeOf(q.a * m_, q.b); }
    int Point(Pos q) const { return CallSlot(129, p_, Code(q)).value; }
    int P() const { return p_; }
    int Mirror() const { return m_; }

    // The 36 cells of the loaded code; positions farther out through StoneAt.
    uint8_t Cell(Pos q) const {
        const int k = Code(q);
        return k < 36 ? eng.loadedCode.Cell(k) : FarCell(q);
    }
    // A cell read from the board through StoneAt, whatever its distance.
    uint8_t FarCell(Pos q) const {
        const EngineResult stone = CallSlot(150, p_, Code(q));
        if (stone.order == 0)
            return kEmpty;
        if (stone.order < 0)
            return kOff;
        return stone.value == 1 ? kOwn : kOther;
    }
    bool Is(Pos q, uint8_t content) const { return Cell(q) == content; }
    bool Own(Pos q) const { return Is(q, kOwn); }
    bool Other(Pos q) const { return Is(q, kOther); }
    bool Empty(Pos q) const { return Is(q, kEmpty); }
    bool Off(Pos q) const { return Is(q, kOff); }
    bool OwnOrOff(Pos q) const { return Own(q) || Off(q); }
    bool OtherOrOff(Pos q) const { return Other(q) || Off(q); }
    bool EmptyOrOther(Pos q) const { return Empty(q) || Other(q); }
    bool EmptyOrOwn(Pos q) const { return Empty(q) || Own(q); }

    int Infl(Pos q) const { return CallSlot(138, p_, Code(q)).value; }
    int StoredInfl(Pos q) const { return CallSlot(137, p_, Code(q)).value; }
    int Libs(Pos q) const { return CallSlot(135, p_, Code(q)).value; }
    int Stones(Pos q) const { return CallSlot(134, p_, Code(q)).value; }
    int32_t State(Pos q) const { return CallSlot(136, p_, Code(q)).value2; }
    uint8_t Group(Pos q) const { return static_cast<uint8_t>(CallSlot(145, p_, Code(q)).value); }
    uint8_t Class(Pos q) const { return static_cast<uint8_t>(CallSlot(144, p_, Code(q)).value); }
    uint8_t Marks(Pos q) const { return eng.areaMark[Point(q)]; }
    bool Field(Pos q, uint8_t field) const { return (Marks(q) & field) != 0; }
    // A play of the own (1) or the other (2) side in the view.
    EngineResult Play(Pos q, int colour) const { return CallSlot(147, p_, Code(q), colour); }
    // A play of the own (1) or the other (2) side at q beside a temporary stone of
    // the opposite side at beside.
    EngineResult PlayBeside(Pos beside, Pos q, int colour) const {
        const int absolute =
            eng.viewColourSwap ? OtherColour(static_cast<uint8_t>(colour)) : colour;
        return CallSlot(149, p_, Code(beside), Code(q), absolute);
    }

private:
    int p_;
    int m_;
};

// A play probe that leaves the new chain at most `limit` liberties, or is refused.
inline bool PlayIsWeak(const EngineResult& play, int limit) {
    return play.refused || play.value <= limit;
}

// Shape tables: each cell names the contents it allows.
constexpr uint8_t E = 1 << kEmpty, X = 1 << kOwn, O = 1 << kOther, H = 1 << kOff;
struct ShapeCell {
    int8_t a, b;
    uint8_t allow;
};
// Every cell of a shape table lies within the relative point table.
constexpr bool InReach(std::span<const ShapeCell> shape) {
    for (const ShapeCell& cell : shape)
        if (CodeOf(cell.a, cell.b) == kSelf)
            return false;
    return true;
}
inline bool Matches(const View& v, std::span<const ShapeCell> shape) {
    for (const ShapeCell& cell : shape)
        if ((cell.allow & (1 << v.Cell({cell.a, cell.b}))) == 0)
            return false;
    return true;
}

// Outcome bundles and marks (EngineEyeEvaluator.cpp).
void SetInf(int point, int value);
void SetEye(int point, uint8_t value);
void Mark(int point);
void Full(int point);
void ThreeQuarter(int point);
void Half(int point);
void Quarter(int point);
bool RecordsFit(int count);
void Key(int point, uint8_t group, uint8_t kind);
// Two records written together with one group, or none; true when written.
bool KeyPair(int first, uint8_t firstKind, int second, uint8_t secondKind, uint8_t group);
// HALF when fields C or D of the point have a bit set, else THREEQ.
void HalfOrThreeQuarter(int point);

void SettleUnhalved(int point);
void SettleHalved(int point);
void SettleEyePoint(int point);

// The key at the single liberty of the chain at q when it is not settled and in atari.
void RecordAtariLiberty(const View& v, Pos q, uint8_t group);

// An opponent chain at y next to P; twoLiberties handles a single stone with the
// liberties P and one more.
template <typename TwoLiberties>
void CaptureStoneShape(const View& v, Pos y, TwoLiberties twoLiberties);

// Opponent stone y with the liberties P and l; d the own stone beyond l, s2 the own
// chain beside P, g the group of the keys.
void TwoLibertyCapture(const View& v, Pos y, Pos l, Pos d, Pos s2, uint8_t g);
// The simple form: a key at L when its field A is set, else a full eye at Y.
void SimpleTwoLibertyCapture(const View& v, Pos y, Pos l);

enum class Exposure { Open, HalfOpen, Closed };
// How open the right-hand side of P is (mirrored with the view).
Exposure SideExposure(const View& v, bool withZeroStep);

// The families by point class (EngineEyeEvaluatorEdge.cpp, EngineEyeEvaluatorInner.cpp).
void EvaluateCorner(const View& v);
void EvaluateFirstLine(const View& v);
// The corner-adjacent rows a and c (with an opponent stone at (2,0) or not):
// their shape, and the influence and stone conditions under which they act.
bool CornerMouthMatches(const View& v, bool withStone);
bool CornerMouthConditionsHold(const View& v, bool withStone);
// The 2-2 rows with (-2,0) off the board, and the wide second-line rows with
// their stone scan from (3,0).
// The third-point rows X1 (open) and X3 (an opponent stone at (-2,1)).
enum class ThirdPointCap { NoMatch, Open, WithStone };
ThirdPointCap MatchThirdPointCap(const View& v);
bool TwoTwoMatches(const View& v);
enum class WideScan { NoMatch, Matched, Succeeded };
WideScan ScanWideRow(const View& v);
void EvaluateSecondLine(const View& v);
void EvaluateInner(const View& v);

// ---- template definitions ----

// The other stone of a two-stone chain: west, north, east, else south.
int OtherStoneOf(int y);

template <typename TwoLiberties>
void CaptureStoneShape(const View& v, Pos y, TwoLiberties twoLiberties) {
    if (v.State(y) != kMarked)
        return;
    const int stones = v.Stones(y);
    const int libs = v.Libs(y);
    const int point = v.Point(y);
    if (stones > 2)
        return;
    if (stones == 2) {
        if (libs == 1)
            SettleEyePoint(v.Infl(y) == 9 ? OtherStoneOf(point) : point);
        return;
    }
    if (libs == 1)
        SettleEyePoint(point);
    else if (libs == 2)
        twoLiberties();
}

} // namespace engine::eyes
