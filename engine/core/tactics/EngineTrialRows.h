// Shape rows of the trial pattern families: cells named by (dx, dy) from the trial
// point in the current view, compiled to masks over the relative codes. Cells of
// the loaded code are read from it, farther ones through the board reader.
#pragma once

#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

#include <cstdint>
#include <initializer_list>

namespace engine::trial_rows {

// View cell contents: own 1, opposing 2, off board 3.
constexpr uint8_t kEmptyCell = 0, kOwnCell = 1, kOpposingCell = 2, kOffCell = 3;
constexpr int kLoadedCells = 36;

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

// The stone shape of a row: the codes that must hold own stones, opposing stones
// and no stone.
struct Shape {
    uint64_t own = 0, opposing = 0, empty = 0;

    constexpr Shape Mirrored() const {
        return {MirrorMask(own), MirrorMask(opposing), MirrorMask(empty)};
    }
};

constexpr Shape MakeShape(std::initializer_list<Offset> own, std::initializer_list<Offset> opposing,
                          std::initializer_list<Offset> empty) {
    return {MaskOf(own), MaskOf(opposing), MaskOf(empty)};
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
inline uint8_t CellAt(int p, Offset o) { return CellAt(p, CodeOf(o)); }

inline bool MaskHolds(int p, uint64_t mask, uint8_t content) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if ((mask & (uint64_t{1} << k)) && CellAt(p, k) != content)
            return false;
    return true;
}

inline bool Matches(int p, const Shape& shape) {
    return MaskHolds(p, shape.own, kOwnCell) && MaskHolds(p, shape.opposing, kOpposingCell) &&
           MaskHolds(p, shape.empty, kEmptyCell);
}

} // namespace engine::trial_rows
