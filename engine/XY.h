// A board point of the library: x in the low byte, y in the high byte, both
// signed; 0 is a pass and 0x7F7F no point.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

// Library-wide board size and row stride (size + 1), shared by every board.
struct BoardGeometry {
    static inline int size = 0;
    static inline int stride = 0;
};

struct XY {
    uint16_t value = 0;

    static constexpr uint16_t kNone = 0x7F7F;

    constexpr XY() = default;
    constexpr explicit XY(uint16_t v) : value(v) {}
    static constexpr XY At(int x, int y) {
        return XY(static_cast<uint16_t>((static_cast<uint8_t>(y) << 8) | static_cast<uint8_t>(x)));
    }

    constexpr int x() const { return static_cast<int8_t>(value & 0xFF); }
    constexpr int y() const { return static_cast<int8_t>(value >> 8); }
    constexpr bool IsPass() const { return value == 0; }
    constexpr bool IsNone() const { return value == kNone; }
    void Clear() { value = 0; }
    bool IsOnBoard() const {
        return x() >= 1 && x() <= BoardGeometry::size && y() >= 1 && y() <= BoardGeometry::size;
    }
    // The cell index of the point on a judging board.
    int Cell() const { return y() * BoardGeometry::stride + x(); }

    // Steps to the next point, row by row; false at the last point (unchanged).
    bool Next();
    // The neighbour in a direction: 0-3 orthogonal, 4-7 diagonal, -1 and 8 as 3 and 4.
    // Inline: the judging board's floods step to neighbours for every stone.
    XY Neighbour(int direction) const {
        struct Step {
            int8_t dx, dy;
        };
        static constexpr Step kSteps[] = {{-1, 0}, {0, -1}, {1, 0},  {0, 1},  {-1, 1},
                                          {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        if (direction == -1)
            direction = 3;
        if (direction < 0 || direction > 8)
            return *this;
        const Step& step = kSteps[direction];
        return At(x() + step.dx, y() + step.dy);
    }

    friend constexpr bool operator==(XY a, XY b) { return a.value == b.value; }
};

using XYList = std::vector<XY>;

int XYListFind(const XYList& list, XY point);
int XYListAddUnique(XYList& list, XY point);
int CompactOnBoard(XYList& list);

// Line of the point counted from the nearest edge.
int EdgeDistance(XY point);
// The two folded coordinates, the larger as x and the smaller as y.
XY CanonicalCorner(XY point);
int CornerCode(XY point);

} // namespace vantor
