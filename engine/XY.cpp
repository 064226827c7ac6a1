/*
 * Steps through board points, searches and edits point lists, and folds points onto one corner by
 * the board's symmetry.
 */
#include "engine/XY.h"

#include <algorithm>

namespace vantor {

namespace {
int Fold(int c) {
    const int size = BoardGeometry::size;
    return c > size / 2 ? size - c + 1 : c;
}
} // namespace

// Goes row by row; at the last point it returns false and leaves the point unchanged.
bool XY::Next() {
    const int size = BoardGeometry::size;
    if (x() >= size && y() >= size)
        return false;
    *this = x() >= size ? At(1, y() + 1) : At(x() + 1, y());
    return true;
}

int XYListFind(const XYList& list, XY point) {
    auto it = std::find(list.begin(), list.end(), point);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int XYListAddUnique(XYList& list, XY point) {
    if (XYListFind(list, point) >= 0)
        return 0;
    list.push_back(point);
    return 1;
}

int CompactOnBoard(XYList& list) {
    const auto before = list.size();
    std::erase_if(list, [](XY p) { return !p.IsOnBoard(); });
    return static_cast<int>(before - list.size());
}

int EdgeDistance(XY point) { return std::min(Fold(point.x()), Fold(point.y())); }

XY CanonicalCorner(XY point) {
    const int fx = Fold(point.x());
    const int fy = Fold(point.y());
    return XY::At(std::max(fx, fy), std::min(fx, fy));
}

int CornerCode(XY point) {
    const XY folded = CanonicalCorner(point);
    // Keeps the last digit single: on size 19, (10, 4) gives 49 just as (9, 4) does, while (17, 4)
    // folds to (4, 3) and gives 34.
    const int larger = folded.x() == 10 ? 9 : folded.x();
    return 10 * folded.y() + larger;
}

} // namespace vantor
