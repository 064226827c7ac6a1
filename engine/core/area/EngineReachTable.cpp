// Module 19's reach table: the shadow table of the cells behind each cell of the
// neighbourhood, and the helpers that fill and shadow the reach table of a point.
#include "area/EngineArea.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

// ---- Shadow table ---------------------------------------------------------------

struct Step {
    int8_t dx, dy;
};

constexpr int CellOf(int dx, int dy) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == dx && kRelativeDy[k] == dy)
            return k;
    return -1;
}

// The cells behind one cell of each kind, seen from the centre; the other cells
// of a kind have these lists turned or mirrored with them.
struct ShadowKind {
    Step cell;
    Step behind[17];
    int count;
};

// clang-format off
constexpr ShadowKind kShadowKinds[] = {
    {{-1, 0},
     {{-2, 0}, {-3, 0}, {-4, 0}, {-2, 1}, {-2, -1}, {-3, 1}, {-3, -1}, {-4, 1}, {-4, -1},
      {-2, 2}, {-2, -2}, {-3, 2}, {-3, -2}},
     13},
    {{-1, -1},
     {{-2, 0}, {0, -2}, {-3, 0}, {0, -3}, {-4, 0}, {0, -4}, {-2, -1}, {-1, -2}, {-3, -1},
      {-1, -3}, {-2, -2}, {-4, -1}, {-1, -4}, {-4, 1}, {1, -4}, {-3, -2}, {-2, -3}},
     17},
    {{-2, 0}, {{-3, 0}, {-4, 0}, {-3, 1}, {-3, -1}, {-4, 1}, {-4, -1}, {-3, 2}, {-3, -2}}, 8},
    {{-2, 1}, {{-3, 0}, {-4, 0}, {-3, 1}, {-2, 2}, {-4, 1}, {-4, -1}, {-3, 2}, {-2, 3}}, 8},
    {{-3, 0}, {{-4, 0}, {-4, 1}, {-4, -1}}, 3},
    {{-3, 1}, {{-4, 0}, {-4, 1}}, 2},
    {{-2, 2}, {{-3, 2}, {-2, 3}}, 2},
};
// clang-format on

// The eight quarter turns and mirror images of the plane.
struct Symmetry {
    int xx, xy, yx, yy;
    constexpr Step Apply(Step s) const {
        return {static_cast<int8_t>(xx * s.dx + xy * s.dy),
                static_cast<int8_t>(yx * s.dx + yy * s.dy)};
    }
};
constexpr Symmetry kSymmetries[8] = {{1, 0, 0, 1},  {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0},
                                     {-1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 1, 0},   {0, -1, -1, 0}};

struct ShadowList {
    uint8_t cells[17] = {};
    uint8_t count = 0;
};

constexpr std::array<ShadowList, kShadowedCells> kShadowTable = [] {
    std::array<ShadowList, kShadowedCells> table{};
    for (int k = 0; k < kShadowedCells; ++k) {
        const Step target{kRelativeDx[k], kRelativeDy[k]};
        bool found = false;
        for (const ShadowKind& kind : kShadowKinds) {
            for (const Symmetry& s : kSymmetries) {
                const Step image = s.Apply(kind.cell);
                if (found || image.dx != target.dx || image.dy != target.dy)
                    continue;
                found = true;
                ShadowList& list = table[static_cast<std::size_t>(k)];
                for (int i = 0; i < kind.count; ++i) {
                    const Step behind = s.Apply(kind.behind[i]);
                    list.cells[list.count++] = static_cast<uint8_t>(CellOf(behind.dx, behind.dy));
                }
            }
        }
    }
    return table;
}();

constexpr bool ShadowTableComplete() {
    for (const ShadowList& list : kShadowTable) {
        if (list.count == 0)
            return false;
        for (int i = 0; i < list.count; ++i)
            if (list.cells[i] >= kRelativeCodes)
                return false;
    }
    return true;
}
static_assert(ShadowTableComplete());

// The diagonals beside W, N, E and S, in the order the flank marks take them.
constexpr uint8_t kFlankCells[4][2] = {{4, 5}, {5, 6}, {6, 7}, {7, 4}};

} // namespace

// The shadow lists as masks over the reach table, or-ed in sixteen cells at a time.
constinit const std::array<std::array<uint8_t, kRelativeCodes>, kShadowedCells> kShadowMasks = [] {
    std::array<std::array<uint8_t, kRelativeCodes>, kShadowedCells> masks{};
    for (int k = 0; k < kShadowedCells; ++k) {
        const ShadowList& list = kShadowTable[static_cast<std::size_t>(k)];
        for (int i = 0; i < list.count; ++i)
            masks[static_cast<std::size_t>(k)][list.cells[i]] = 0x40;
    }
    return masks;
}();

void FillReachTable(int p) {
    CallSlot(73, p);
    std::copy(eng.borderCells, eng.borderCells + kRelativeCodes, eng.reachTable);
}

const uint8_t* FlankCells(int k) {
    return kFlankCells[k & 3];
}

EngineResult ShadowBehindCell(EngineArgs in) {
    ShadowBehind(in.a);
    return Accepted();
}

} // namespace engine
