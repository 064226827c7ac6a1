// The shape modules (11 to 15) look at the neighbourhood of one candidate point
// through the loaded code, in the current view orientation and colours. Cells are
// named by relative codes; a view can be mirrored east-west, turned or reflected,
// and can read the colours exchanged, so that one routine serves all its twins.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine::shape {

// Cell contents in the view.
constexpr uint8_t kEmpty = 0, kOwn = 1, kOther = 2, kEdge = 3;
constexpr int kHere = 0xFF; // the relative code of the viewed point itself

// Point classes.
constexpr int kCornerClass = 0, kFirstLineClass = 1, kSecondLineClass = 2;

// Allow masks of a shape cell.
constexpr uint8_t kE = 1 << kEmpty, kO = 1 << kOwn, kX = 1 << kOther, kH = 1 << kEdge;
constexpr uint8_t kNotOther = kE | kO;  // empty or own, not the edge
constexpr uint8_t kNotOwn = kE | kX;    // empty or other, not the edge
constexpr uint8_t kOwnOrEdge = kO | kH;
constexpr uint8_t kOtherOrEdge = kX | kH;
constexpr uint8_t kNotEdge = kE | kO | kX;

struct Need {
    uint8_t code;
    uint8_t allow;
};

// The relative code of (dx, dy), or kHere when (dx, dy) lies outside the table.
constexpr int CodeAt(int dx, int dy) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == dx && kRelativeDy[k] == dy)
            return k;
    return kHere;
}

using CodeMap = std::array<uint8_t, kRelativeCodes>;

// A symmetry of the table: (dx, dy) read at (xx dx + xy dy, yx dx + yy dy).
struct Symmetry {
    int8_t xx, xy, yx, yy;
};

// A map of every relative code through a symmetry.
constexpr CodeMap TransformedCodes(Symmetry s) {
    CodeMap map{};
    for (int k = 0; k < kRelativeCodes; ++k) {
        const int dx = kRelativeDx[k], dy = kRelativeDy[k];
        map[static_cast<std::size_t>(k)] =
            static_cast<uint8_t>(CodeAt(s.xx * dx + s.xy * dy, s.yx * dx + s.yy * dy));
    }
    return map;
}

inline constexpr Symmetry kSameCodes{1, 0, 0, 1};
inline constexpr Symmetry kMirrorCodes{-1, 0, 0, 1};   // (-dx, dy)
inline constexpr Symmetry kQuarterCodes{0, 1, -1, 0};  // (dy, -dx)
inline constexpr Symmetry kDiagonalCodes{0, -1, -1, 0}; // (-dy, -dx)
inline constexpr Symmetry kFlipCodes{1, 0, 0, -1};      // (dx, -dy)

// The eight symmetries by index: a view keeps the index of the one it reads
// through, and turning it composes two indexes, where a copied code map would
// cost a pass over the table for every mirror and turn.
constexpr int SymmetryIndex(Symmetry s) {
    return s.xx != 0 ? (s.xx < 0) | (s.yy < 0) << 1 : 4 | (s.xy < 0) | (s.yx < 0) << 1;
}
constexpr Symmetry SymmetryAt(int index) {
    const int8_t a = index & 1 ? -1 : 1, b = index & 2 ? -1 : 1;
    return index < 4 ? Symmetry{a, 0, 0, b} : Symmetry{0, a, b, 0};
}
// Reading through `outer` what `inner` maps: the product outer × inner.
constexpr Symmetry Compose(Symmetry outer, Symmetry inner) {
    return {static_cast<int8_t>(outer.xx * inner.xx + outer.xy * inner.yx),
            static_cast<int8_t>(outer.xx * inner.xy + outer.xy * inner.yy),
            static_cast<int8_t>(outer.yx * inner.xx + outer.yy * inner.yx),
            static_cast<int8_t>(outer.yx * inner.xy + outer.yy * inner.yy)};
}
inline constexpr auto kSymmetryCodes = [] {
    std::array<CodeMap, 8> maps{};
    for (int i = 0; i < 8; ++i)
        maps[static_cast<std::size_t>(i)] = TransformedCodes(SymmetryAt(i));
    return maps;
}();
inline constexpr auto kComposedSymmetry = [] {
    std::array<std::array<uint8_t, 8>, 8> table{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                static_cast<uint8_t>(SymmetryIndex(Compose(SymmetryAt(i), SymmetryAt(j))));
    return table;
}();

// The symmetries map every code onto a code, and the composed index reads what
// mapping one code map through the other would.
constexpr bool SymmetriesCoverTheTable() {
    for (int i = 0; i < 8; ++i) {
        if (SymmetryIndex(SymmetryAt(i)) != i)
            return false;
        const CodeMap& outer = kSymmetryCodes[static_cast<std::size_t>(i)];
        for (uint8_t code : outer)
            if (code >= kRelativeCodes)
                return false;
        for (int j = 0; j < 8; ++j) {
            const CodeMap& inner = kSymmetryCodes[static_cast<std::size_t>(j)];
            const CodeMap& both = kSymmetryCodes[kComposedSymmetry[static_cast<std::size_t>(i)]
                                                                  [static_cast<std::size_t>(j)]];
            for (int k = 0; k < kRelativeCodes; ++k)
                if (both[static_cast<std::size_t>(k)] != outer[inner[static_cast<std::size_t>(k)]])
                    return false;
        }
    }
    return true;
}
static_assert(SymmetriesCoverTheTable());
static_assert(SymmetryIndex(kSameCodes) == 0);
constexpr const CodeMap& CodesOf(Symmetry s) {
    return kSymmetryCodes[static_cast<std::size_t>(SymmetryIndex(s))];
}
static_assert(CodesOf(kMirrorCodes)[0] == 2 && CodesOf(kMirrorCodes)[4] == 7 &&
              CodesOf(kMirrorCodes)[13] == 16 && CodesOf(kMirrorCodes)[33] == 34 &&
              CodesOf(kMirrorCodes)[9] == 9);
static_assert(CodesOf(kQuarterCodes)[5] == 4 && CodesOf(kQuarterCodes)[9] == 8 &&
              CodesOf(kQuarterCodes)[6] == 5);

enum class Enemies { None, AllMarked, SomeUnmarked };
enum class GroupState { None, Dead, Other };

// Chain status bits read by the shape rules.
constexpr uint8_t kMarkedBit = 0x08, kFirmBit = 0x80;

// The side a trial or a probe plays for: an own stone or one of the other side.
constexpr int kOwnSide = 1, kOtherSide = 2;

class View {
public:
    explicit View(int p) : p_(p) {}

    int P() const { return p_; }
    // The relative code that cell k of this view reads in the loaded code's frame.
    int Code(int k) const {
        return k == kHere ? kHere : kSymmetryCodes[symmetry_][static_cast<std::size_t>(k)];
    }

    // The same view with cells mapped through another transform first.
    View Through(Symmetry map, bool exchange = false) const {
        View v = *this;
        v.symmetry_ = kComposedSymmetry[symmetry_][static_cast<std::size_t>(SymmetryIndex(map))];
        v.exchanged_ = exchanged_ != exchange;
        return v;
    }
    View Mirrored() const { return Through(kMirrorCodes); }
    // The same transform looking from another point whose code is loaded.
    View At(int p) const {
        View v = *this;
        v.p_ = p;
        return v;
    }

    int Point(int k) const { return CallSlot(129, p_, Code(k)).value; }
    uint8_t Cell(int k) const;
    // The cell one step `via` (a relative code) beyond cell k, for points the
    // relative table does not reach.
    uint8_t CellBeyond(int k, int via) const;
    bool Is(int k, uint8_t allow) const { return (allow & (1 << Cell(k))) != 0; }
    bool Empty(int k) const { return Cell(k) == kEmpty; }
    bool Own(int k) const { return Cell(k) == kOwn; }
    bool Other(int k) const { return Cell(k) == kOther; }
    bool Edge(int k) const { return Cell(k) == kEdge; }
    bool OwnOrEdge(int k) const { return (Cell(k) & 1) != 0; }
    bool OtherOrEdge(int k) const { return (Cell(k) & 2) != 0; }
    bool Matches(std::span<const Need> shape) const {
        for (const Need& need : shape)
            if (!Is(need.code, need.allow))
                return false;
        return true;
    }
    bool Matches(std::initializer_list<Need> shape) const {
        return Matches(std::span<const Need>(shape.begin(), shape.size()));
    }

    // Liberties of the chain at k; 0 where no stone stands.
    int Libs(int k) const { return Empty(k) ? 0 : CallSlot(135, p_, Code(k)).value; }
    int Stones(int k) const { return CallSlot(134, p_, Code(k)).value; }
    // The chain status at k; 0 (open, unmarked) where no stone stands.
    uint8_t Status(int k) const {
        const uint8_t value = eng.board[Point(k)];
        return value == 0 ? 0 : eng.chains.status[value & 0x7F];
    }
    bool Marked(int k) const { return (Status(k) & kMarkedBit) != 0; }
    bool Firm(int k) const { return (Status(k) & kFirmBit) != 0; }
    // Sound: not marked, and firm.
    bool Sound(int k) const { return !Marked(k) && Firm(k); }
    // The influence snapshot (slot 139) and the influence map (slot 138), signed
    // for the view; whether the stored influence is 0; the working area value.
    int Snapshot(int k) const;
    int Influence(int k) const;
    bool StoredInfluenceZero(int k) const { return CallSlot(137, p_, Code(k)).value == 0; }
    int Area(int k) const;
    bool Open(int k) const { return (Status(k) & (kMarkedBit | kFirmBit)) == 0; }
    uint8_t Group(int k) const { return static_cast<uint8_t>(CallSlot(145, p_, Code(k)).value); }
    // The group status of the position's group: none, dead (255) or another.
    GroupState GroupStatus(int k) const;
    // Enemy chains touching the chain at k with 1 to `most` liberties, or exactly n.
    Enemies EnemyChains(int k, int most) const;
    Enemies EnemyChainsExactly(int k, int n) const;
    int EnemyChainCount(int k, int most) const;
    int Class(int k) const { return CallSlot(144, p_, Code(k)).value; }
    // Liberties an own (side 1) or other (side 2) stone would have on cell k;
    // 0 when it cannot be played.
    int Trial(int k, int side) const;
    // The probe outcome the centre rules use: legal with two or more liberties, or
    // capturing into a ko; optionally with a stone of the opposite colour assumed at
    // `beside` first.
    bool ProbeSucceeds(int k, int side) const;
    bool ProbeBesideSucceeds(int beside, int k, int side) const;
    int OwnTrial(int k) const { return Trial(k, kOwnSide); }
    int OtherTrial(int k) const { return Trial(k, kOtherSide); }
    // Chains of the opposite colour with exactly one liberty touching the chain at k.
    bool TouchesChainInAtari(int k) const { return EnemyChains(k, 1) != Enemies::None; }
    bool UnmarkedEnemyInAtari(int k) const { return EnemyChains(k, 1) == Enemies::SomeUnmarked; }
    bool Exchanged() const { return exchanged_; }

private:
    int p_;
    uint8_t symmetry_ = 0; // index into kSymmetryCodes
    bool exchanged_ = false;
};

// Module 11's scratch bytes, shared by the shape modules. The readers write the
// flank bytes; callers read them right after the call.
struct ShapeScratch {
    int8_t dangerLevel = 0;
    int8_t tally1 = 0;
    int8_t tally2 = 0;
    int8_t tally3 = 0;
    int8_t bonusA = 0;
    int8_t bonusB = 0;
    int8_t flankValueW = 0, flankValueE = 0, flankValueNW = 0, flankValueNE = 0;
    int8_t flankLibertiesW = 0, flankLibertiesE = 0, flankLibertiesN = 0, flankLibertiesS = 0;
    int8_t trialLiberties = 0;
    // The group appraisal of the centre and open-point evaluators.
    int8_t groupStrength = 0;
    uint8_t openArea = 0;
    int8_t nearGroupValue = 0;
    uint32_t innerRingMask = 0;
    uint32_t outerRingMask = 0;
};
extern ShapeScratch scratch;

// The candidate value bytes change only here. They saturate at -128 and 127
// rather than wrap as the bytes they are kept in would: a wrapped sum would turn
// the best point on the board into the worst, and the danger and penalty
// corrections combine magnitudes of at most 127 (CombineMagnitudes).
int8_t Saturated(int value);
void AddToValues(int toA, int toB);
void SetValues(int a, int b);

// Quarter turn of the loaded code with the view orientation counted down (0 after
// the fourth turn of a loop that started at 4).
void TurnView();

// Keeps the loaded code and the view orientation of a caller that loads another
// point's code, and puts them back when it goes.
class KeptView {
public:
    KeptView() : code_(eng.loadedCode), orientation_(eng.viewOrientation) {}
    ~KeptView() {
        eng.loadedCode = code_;
        eng.viewOrientation = orientation_;
    }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

private:
    CodeWorkingForm code_;
    uint8_t orientation_;
};

// Trial stones of the view's sides, taken away again last placed first when the
// set goes or is cleared.
class TrialStones {
public:
    TrialStones() = default;
    ~TrialStones() { Clear(); }
    TrialStones(const TrialStones&) = delete;
    TrialStones& operator=(const TrialStones&) = delete;

    void Own(int point, int liberties) { Place(point, liberties, 189); }
    void Other(int point, int liberties) { Place(point, liberties, 188); }
    void Clear();

private:
    void Place(int point, int liberties, int slot);
    int points_[4] = {};
    int count_ = 0;
};

// A liberty count as a trial stone takes it: at most 4, and -1 counts as 4.
int TrialCount(int liberties);

// Floor division by 2 for signed values.
inline int Half(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// ---- Module 11 routines shared with the other shape modules and the tests ----

int CombineMagnitudes(int a, int b);
int ApplyValuePenalty(int value, int penalty);
// The driver's danger correction of the viewed side's value.
int DangerCorrected(int value, int danger);
// The combination of two flank values of the south-chain reader; `north` is the
// cell r9 in the view, `northLiberties` its chain's liberties.
int CombineFlankValues(int first, int second, int southLiberties, bool northOther,
                       int northLiberties);
// Readings of the danger scan: the level two escape values give, and one.
int PairedEscapeLevel(int first, int second);
int SingleEscapeLevel(int escape);

int EvaluateEscapePoint(int point);
void RaiseDanger(int value);

} // namespace engine::shape
