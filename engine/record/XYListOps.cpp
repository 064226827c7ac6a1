/*
 * Treats a group's point vector as a set or a sequence, depending on the call. Membership goes
 * through a search of the list, and adjacency and distance come from the geometry helpers, so
 * calls on two lists cost the product of their lengths. Appending keeps duplicates, except where
 * liberties are added. The colour changes only when a list is copied or takes connected points.
 */
#include "engine/record/XYListOps.h"

#include "engine/record/XYGeometry.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {

namespace {
// Starting value of the minimum searches, and so their result for an empty list. The largest
// measure on a 19 board is 18 + 2 * 18 = 54.
constexpr int kFarAway = 100;
}

void RequireOnBoard(XY point) {
    if (!point.IsOnBoard())
        throw std::out_of_range("point off the board");
}

bool XYListHolds(const CGroup& list, XY point) { return XYListFind(list.points, point) >= 0; }

void XYListCopyFrom(CGroup& list, const CGroup& other) { list = other; }

void XYListKeepCommon(CGroup& list, const CGroup& other) {
    std::erase_if(list.points, [&](XY p) { return !XYListHolds(other, p); });
}

int XYListCountCommon(const CGroup& list, const CGroup& other) {
    return static_cast<int>(std::count_if(list.points.begin(), list.points.end(),
                                          [&](XY p) { return XYListHolds(other, p); }));
}

// Takes out a single entry, even when the point is repeated, and returns how many went, 0 or 1.
int XYListRemove(CGroup& list, XY point) {
    const int at = XYListFind(list.points, point);
    if (at < 0)
        return 0;
    list.points.erase(list.points.begin() + at);
    return 1;
}

// The two lists must be different objects, because a vector cannot insert a range of its own
// elements.
void XYListAppendAll(CGroup& list, const CGroup& other) {
    list.points.insert(list.points.end(), other.points.begin(), other.points.end());
}

void XYListAddLiberties(CGroup& list, const CJudgeBoard& board) {
    // The count is fixed before the loop, as the liberties are appended to the same list;
    // otherwise their own empty neighbours would be added in turn.
    const std::size_t stones = list.points.size();
    for (std::size_t i = 0; i < stones; ++i) {
        // Copied, because appending may move the vector's storage.
        const XY stone = list.points[i];
        RequireOnBoard(stone);
        for (int direction = 0; direction < 4; ++direction) {
            const XY next = stone.Neighbour(direction);
            if (board.At(next) == 0)
                XYListAddUnique(list.points, next);
        }
    }
}

// Appends to out without clearing it, and the returned count includes points it held before.
int XYListCollectAdjacentTo(const CGroup& list, XY point, CGroup& out) {
    for (XY p : list.points)
        if (IsAdjacent(p, point))
            out.points.push_back(p);
    return static_cast<int>(out.points.size());
}

int XYListCountAdjacentTo(const CGroup& list, XY point) {
    return static_cast<int>(std::count_if(list.points.begin(), list.points.end(),
                                          [point](XY p) { return IsAdjacent(p, point); }));
}

bool XYListIsAdjacentTo(const CGroup& list, XY point) { return XYListCountAdjacentTo(list, point) > 0; }

bool XYListIsAdjacentToList(const CGroup& list, const CGroup& other) {
    return std::any_of(other.points.begin(), other.points.end(),
                       [&](XY p) { return XYListIsAdjacentTo(list, p); });
}

void XYListTakeConnected(CGroup& list, CGroup& other) {
    if (other.points.empty())
        return;
    list.colour = other.colour;
    list.points.push_back(other.points.front());
    other.points.erase(other.points.begin());
    for (;;) {
        // Each search starts again from the front, since a point just taken may connect one passed
        // over earlier. With (1, 1), (3, 1), (2, 1) the order taken is (1, 1), (2, 1), (3, 1).
        // What stays in other touches nothing in the list.
        const auto next = std::find_if(other.points.begin(), other.points.end(),
                                       [&](XY p) { return XYListIsAdjacentTo(list, p); });
        if (next == other.points.end())
            return;
        list.points.push_back(*next);
        other.points.erase(next);
    }
}

int XYListMinDistanceTo(const CGroup& list, XY point) {
    int nearest = kFarAway;
    for (XY p : list.points)
        nearest = std::min(nearest, DistanceMeasure(p, point));
    return nearest;
}

int XYListMinDistanceToList(const CGroup& list, const CGroup& other) {
    int nearest = kFarAway;
    for (XY p : other.points)
        nearest = std::min(nearest, XYListMinDistanceTo(list, p));
    return nearest;
}

int XYListFillPoints(const CGroup& list, CJudgeBoard& board, int value) {
    // All points are checked before the board is touched, so a throw leaves it unchanged.
    std::for_each(list.points.begin(), list.points.end(), RequireOnBoard);
    return board.FillPoints(list.points, value);
}

void FirstMovesOfVariations(const CVariation& variations, CGroup& out) {
    for (const auto& line : variations.lines)
        if (line->Count() > 1)
            out.points.push_back(line->Entry(1).point);
}

} // namespace vantor
