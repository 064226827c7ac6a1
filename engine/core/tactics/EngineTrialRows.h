// Shape rows of the trial pattern families: cells named by (dx, dy) from the trial
// point in the current view, compiled to masks over the relative codes. Cells of
// the loaded code are read from it, farther ones through the board reader.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace engine::trial_rows {

// View cell contents: own 1, opposing 2, off board 3.
constexpr uint8_t kEmptyCell = 0, kOwnCell = 1, kOpposingCell = 2, kOffCell = 3;
constexpr int kLoadedCells = 36;

constexpr bool OwnOrEdge(uint8_t cell) { return cell == kOwnCell || cell == kOffCell; }
constexpr bool OpposingOrEdge(uint8_t cell) { return cell == kOpposingCell || cell == kOffCell; }

struct Offset {
    int dx, dy;
};

constexpr int CodeOf(Offset o) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == o.dx && kRelativeDy[k] == o.dy)
            return k;
    return -1;
}

// A cell's code; a cell outside the relative point table does not compile.
constexpr int Code(Offset o) {
    const int code = CodeOf(o);
    if (code < 0)
        throw "cell outside the relative point table";
    return code;
}

constexpr uint64_t MaskOf(std::initializer_list<Offset> cells) {
    uint64_t mask = 0;
    for (const Offset& o : cells)
        mask |= uint64_t{1} << Code(o);
    return mask;
}

constexpr uint64_t MirrorMask(uint64_t mask) {
    uint64_t mirrored = 0;
    for (int k = 0; k < kRelativeCodes; ++k)
        if (mask & (uint64_t{1} << k))
            mirrored |= uint64_t{1} << Code({-kRelativeDx[k], kRelativeDy[k]});
    return mirrored;
}

// The stone shape of a row: the codes that must hold own stones, opposing stones,
// no stone, the edge, and either of two contents (empty or own, empty or opposing).
struct Shape {
    uint64_t own = 0, opposing = 0, empty = 0, off = 0, emptyOrOwn = 0, emptyOrOpposing = 0;

    constexpr Shape Mirrored() const {
        return {MirrorMask(own),  MirrorMask(opposing),   MirrorMask(empty),
                MirrorMask(off),  MirrorMask(emptyOrOwn), MirrorMask(emptyOrOpposing)};
    }
};

using Cells = std::initializer_list<Offset>;

constexpr Shape MakeShape(Cells own, Cells opposing, Cells empty, Cells off = {}, Cells emptyOrOwn = {},
                          Cells emptyOrOpposing = {}) {
    return {MaskOf(own), MaskOf(opposing), MaskOf(empty), MaskOf(off), MaskOf(emptyOrOwn), MaskOf(emptyOrOpposing)};
}

constexpr Offset Mirror(Offset o) { return {-o.dx, o.dy}; }

// What the view holds at relative code k of the trial point p.
inline uint8_t CellAt(int p, int code) {
    if (code < kLoadedCells)
        return eng.loadedCode.Cell(code);
    const EngineResult stone = CallSlot(150, p, code);
    if (stone.order == 0)
        return kEmptyCell;
    return stone.order < 0 ? kOffCell : static_cast<uint8_t>(stone.value);
}
inline uint8_t CellAt(int p, Offset o) { return CellAt(p, Code(o)); }

// Cell contents a mask accepts, as a bit per content.
constexpr uint8_t Accepts(uint8_t content) { return static_cast<uint8_t>(1u << content); }
constexpr uint8_t kEitherEmptyOrOwn = Accepts(kEmptyCell) | Accepts(kOwnCell);
constexpr uint8_t kEitherEmptyOrOpposing = Accepts(kEmptyCell) | Accepts(kOpposingCell);

inline bool MaskHolds(int p, uint64_t mask, uint8_t accepted) {
    for (; mask != 0; mask &= mask - 1)
        if (!(accepted & Accepts(CellAt(p, std::countr_zero(mask)))))
            return false;
    return true;
}

inline bool Matches(int p, const Shape& shape) {
    return MaskHolds(p, shape.own, Accepts(kOwnCell)) && MaskHolds(p, shape.opposing, Accepts(kOpposingCell)) &&
           MaskHolds(p, shape.empty, Accepts(kEmptyCell)) && MaskHolds(p, shape.off, Accepts(kOffCell)) &&
           MaskHolds(p, shape.emptyOrOwn, kEitherEmptyOrOwn) &&
           MaskHolds(p, shape.emptyOrOpposing, kEitherEmptyOrOpposing);
}

// The trial point's view read as a row's west-side form, or as its mirror image.
struct SideView {
    int p;
    bool east = false;

    Offset At(Offset o) const { return east ? Mirror(o) : o; }
    int Code(Offset o) const { return trial_rows::Code(At(o)); }
    int Point(Offset o) const { return CallSlot(129, p, Code(o)).value; }
    uint8_t Cell(Offset o) const { return CellAt(p, At(o)); }
    int Liberties(Offset o) const { return CallSlot(135, p, Code(o)).value; }
    int Stones(Offset o) const { return CallSlot(134, p, Code(o)).value; }
    int Snapshot(Offset o) const { return CallSlot(139, p, Code(o)).value; }
    int SavedHere() const { return CallSlot(140, p, 0xFF).value; }
    bool Settled(Offset o) const { return CallSlot(136, p, Code(o)).value2 == 1; }
    // No chain in atari touches the chain at o.
    bool NoneInAtariBeside(Offset o) const { return CallSlot(133, p, Code(o), 1).refused; }
    // A legal play of the own (1) or the opposing (2) colour that is neither a
    // self-atari nor an own eye filled, or a ko capture.
    bool CanPlay(Offset o, int colour) const {
        const EngineResult play = CallSlot(147, p, Code(o), colour);
        return !play.refused && (play.value >= 2 || play.value2 == 1);
    }
};

// The reply pair: the opposing colour at first, the own colour at second.
inline void PlayReplyPair(int first, int second) {
    eng.trial.firstReply = static_cast<uint16_t>(first);
    eng.trial.secondReply = static_cast<uint16_t>(second);
    CallSlot(116);
}

inline void Settle(int p, int tactical) {
    CallSlot(114, p, tactical);
    eng.trial.resolved = 1;
}

// The opponent takes at first; the own stone played back at second is lost and
// the position after both is the trial value.
inline void SettleAfterRetake(const SideView& v, Offset first, Offset second) {
    const int back = v.Point(second);
    PlayReplyPair(v.Point(first), back);
    const uint8_t chain = eng.board[back] & 0x7F;
    if (chain != 0 && chain < kChainCount)
        eng.chains.status[chain] = 0x1F;
    const int value = AreaUpdateValue();
    eng.trial.value = static_cast<uint8_t>(value < 0 ? 0 : value > 0xFF ? 0xFF : value);
    Settle(v.p, 4);
}

// The opponent must take the stones at capture: the move pair is recorded and
// the reply pair (capture, p) values the trial.
inline void SettleForcedCapture(const SideView& v, Offset capture, int tactical) {
    const int q = v.Point(capture);
    CallSlot(82, v.p, q);
    eng.trial.firstReply = static_cast<uint16_t>(q);
    eng.trial.secondReply = static_cast<uint16_t>(v.p);
    CallSlot(117);
    Settle(v.p, tactical);
}

inline bool NoFurtherTests(const SideView&) { return true; }

// A row: its stone shape, its further tests and its action.
struct Row {
    Shape shape;
    bool (*tests)(const SideView&);
    void (*act)(const SideView&);
    bool mirrored;  // its mirror image is tried right after it
};

// The first row whose shape matches in the given side runs its tests and, when
// they hold, its action; false when no shape matched.
template <std::size_t N> bool TryRowsOnSide(const SideView& side, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        if (side.east && !row.mirrored)
            continue;
        if (!Matches(side.p, side.east ? row.shape.Mirrored() : row.shape))
            continue;
        if (row.tests(side))
            row.act(side);
        return true;
    }
    return false;
}

enum class RowOutcome { NoShape, TestFailed, Acted };

// The first row whose shape matches, each mirror image right after its row, runs
// its tests and, when they hold, its action; either way the rows end there.
template <std::size_t N> RowOutcome TryRowsFor(int p, const Row (&rows)[N]) {
    for (const Row& row : rows)
        for (const bool east : {false, true}) {
            if (east && !row.mirrored)
                break;
            if (!Matches(p, east ? row.shape.Mirrored() : row.shape))
                continue;
            const SideView v{p, east};
            if (!row.tests(v))
                return RowOutcome::TestFailed;
            row.act(v);
            return RowOutcome::Acted;
        }
    return RowOutcome::NoShape;
}

// As TryRowsFor; false when no shape matched.
template <std::size_t N> bool TryRows(int p, const Row (&rows)[N]) {
    return TryRowsFor(p, rows) != RowOutcome::NoShape;
}

} // namespace engine::trial_rows
