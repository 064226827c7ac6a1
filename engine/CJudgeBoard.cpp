/*
 * Plays, tests and undoes moves on a bordered array of integers, where a point is 0 when empty and
 * 1 or 2 for a stone. Captures and liberties are found by recursive floods that compare cells with
 * floodColour and add 10 to those they visit, so a visited cell no longer matches. After a flood
 * that leaves its marks, ClearMarks or CollectMarked has to run before the cells can be read as
 * colours again. Play fills the record from which Undo restores stones and ko.
 */
#include "engine/CJudgeBoard.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {

// Goes row by row from (1,1), which is also the order in which CollectMarked lists points.
template <typename Fn> void CJudgeBoard::ForEachPlayable(Fn fn) const {
    for (int y = 1; y <= BoardGeometry::size; ++y)
        for (int x = 1; x <= BoardGeometry::size; ++x)
            fn(XY::At(x, y));
}

// The geometry is shared by all boards, and no cells are touched here. A board laid out for
// another size needs Reset before use, as its border and points lie elsewhere.
void CJudgeBoard::SetSize(int size) {
    BoardGeometry::size = size;
    BoardGeometry::stride = size + 1;
}

void CJudgeBoard::Reset() {
    // The border is what stops the floods at the edge: kOff matches neither 0 nor a stone colour.
    cells.fill(kOff);
    ClearPoints();
}

// Leaves the border as Reset laid it, so it is enough only while the size stays the same.
void CJudgeBoard::ClearPoints() {
    // A row's points are consecutive cells.
    const int size = BoardGeometry::size;
    for (int y = 1; y <= size; ++y)
        std::fill_n(cells.begin() + XY::At(1, y).Cell(), size, 0);
    koPoint.Clear();
}

int CJudgeBoard::CountDifferences(const CJudgeBoard& other) const {
    int count = 0;
    ForEachPlayable([&](XY p) { count += At(p) != other.At(p) ? 1 : 0; });
    return count;
}

// Marked cells, other values and koPoint stay as they are.
void CJudgeBoard::SwapColours() {
    ForEachPlayable([this](XY p) {
        if (At(p) == 1 || At(p) == 2)
            At(p) = 3 - At(p);
    });
}

// Does not ask whether the move is legal; IsLegal has to be consulted first. A pass changes
// nothing but the ko, which it ends.
void CJudgeBoard::Play(ROAD& record) {
    record.previousKo = koPoint;
    koPoint.Clear();
    if (record.point.IsPass())
        return;
    // The stone goes down first because CaptureAround derives the opponent from this cell, and the
    // floods must see the point as filled.
    At(record.point) = record.colour;
    record.captured.points.clear();
    const int captured = CaptureAround(record.point, record.captured);
    if (captured == 0)
        return;
    // The captured stone is still on the board here. One capture by a lone stone without liberties
    // is the ko shape; after RemoveStones that stone would have a liberty and the test would fail.
    if (captured == 1 && IsCapturable(record.point) == 1)
        koPoint = record.captured.points.front();
    RemoveStones(record.captured.points);
}

// Needs the record as Play left it, with the latest move undone first. For a record of colour 1
// the captured stones return as 3 - 1 = 2.
void CJudgeBoard::Undo(const ROAD& record) {
    koPoint = record.previousKo;
    if (record.point.IsPass())
        return;
    At(record.point) = 0;
    FillPoints(record.captured.points, 3 - record.colour);
}

int CJudgeBoard::IsLegal(XY p, int colour) {
    if (p.IsPass())
        return 1;
    if (At(p) != 0)
        return 0;
    // The stone is tried on the board itself and taken off before the verdict is returned;
    // floodColour is not restored.
    At(p) = colour;
    const int ownSize = IsCapturable(p);
    int verdict = 1;
    if (ownSize >= 1) {
        floodColour = 3 - colour;
        int captured = 0;
        for (int direction = 0; direction < 4; ++direction) {
            const XY q = p.Neighbour(direction);
            if (At(q) != floodColour)
                continue;
            // A chain touching p on two sides is counted twice. This changes no verdict, since
            // only totals of 0 and 1 matter and a single stone touches p once.
            const int count = CountIfCaptured(q);
            if (count > 0)
                captured += count;
        }
        // Without a capture the move is suicide. On koPoint only the one-for-one retake is
        // refused: capturing two stones there, or joining a larger chain, is legal.
        if (captured == 0 || (captured == 1 && ownSize == 1 && p == koPoint))
            verdict = 0;
    }
    At(p) = 0;
    return verdict;
}

// Returns the liberties the new chain would have. A legal move leaves at least one, so 0 means
// that the point is taken or the move refused.
int CJudgeBoard::TryMove(XY p, int colour) {
    if (At(p) != 0)
        return 0;
    if (!IsLegal(p, colour)) {
        koTryFlag = p == koPoint ? 1 : 0;
        return 0;
    }
    ROAD record;
    record.point = p;
    record.colour = colour;
    Play(record);
    const int liberties = CountLiberties(p);
    // With one liberty left, a single captured stone whose point became koPoint means the move
    // takes a ko. With more liberties the flag keeps its earlier value.
    if (liberties == 1)
        koTryFlag = record.captured.points.size() == 1 && koPoint == record.captured.points.front()
                        ? 1
                        : 0;
    Undo(record);
    return liberties;
}

// Returns the stones newly visited, or -1 once a liberty is found. The border, other colours and
// stones already marked give 0, which ends the recursion.
int CJudgeBoard::CountIfCapturedFrom(XY p, FloodTrail& visited) {
    if (At(p) != floodColour)
        return 0;
    At(p) += kMark;
    visited.cells[static_cast<std::size_t>(visited.count++)] = p;
    int stones = 1;
    // All four neighbours are checked before going deeper, so an open chain is given up early. Its
    // marks remain even then, which is why the trail is kept.
    for (int direction = 0; direction < 4; ++direction) {
        const XY q = p.Neighbour(direction);
        if (At(q) == 0)
            return -1;
    }
    for (int direction = 0; direction < 4; ++direction) {
        const int more = CountIfCapturedFrom(p.Neighbour(direction), visited);
        if (more < 0)
            return -1;
        stones += more;
    }
    return stones;
}

// The caller sets floodColour first. A result of -1 means either a liberty or a cell that does not
// hold that colour.
int CJudgeBoard::CountIfCaptured(XY p) {
    if (At(p) != floodColour)
        return -1;
    // Only the marks of this flood are removed: callers keep marks of their own.
    FloodTrail visited;
    const int result = CountIfCapturedFrom(p, visited);
    for (int i = 0; i < visited.count; ++i)
        At(visited.cells[static_cast<std::size_t>(i)]) -= kMark;
    return result;
}

// Overwrites floodColour with the cell's own colour, so a caller working on the other colour has
// to set it again, as IsLegal does.
int CJudgeBoard::IsCapturable(XY p) {
    floodColour = At(p);
    if (floodColour != 1 && floodColour != 2)
        return 0;
    const int count = CountIfCaptured(p);
    return count > 0 ? count : 0;
}

int CJudgeBoard::MarkChain(XY p) {
    if (At(p) != floodColour)
        return 0;
    At(p) += kMark;
    int marked = 1;
    for (int direction = 0; direction < 4; ++direction)
        marked += MarkChain(p.Neighbour(direction));
    return marked;
}

// The marks stay behind: asked again about the same stone, it finds 11 or 12 and answers 0 until
// they are cleared.
int CJudgeBoard::ChainSizeAt(XY p) {
    floodColour = At(p);
    return floodColour == 1 || floodColour == 2 ? MarkChain(p) : 0;
}

// An empty point becomes exactly 10 and counts one, while chain stones become 11 or 12. A liberty
// shared by two stones is already marked at the second visit, so it counts once.
int CJudgeBoard::MarkChainAndLiberties(XY p) {
    if (At(p) == 0) {
        At(p) = kMark;
        return 1;
    }
    if (At(p) != floodColour)
        return 0;
    At(p) += kMark;
    int liberties = 0;
    for (int direction = 0; direction < 4; ++direction)
        liberties += MarkChainAndLiberties(p.Neighbour(direction));
    return liberties;
}

int CJudgeBoard::ClearMarks() {
    int cleared = 0;
    ForEachPlayable([&](XY p) {
        if (At(p) >= kMark) {
            At(p) -= kMark;
            ++cleared;
        }
    });
    return cleared;
}

// Starting from the neighbours also serves an empty point: floodColour is then 0, and the result
// is the number of its empty neighbours.
int CJudgeBoard::CountLiberties(XY p) {
    floodColour = At(p);
    int liberties = 0;
    for (int direction = 0; direction < 4; ++direction)
        liberties += MarkChainAndLiberties(p.Neighbour(direction));
    ClearMarks();
    return liberties;
}

// The first stone stands for the whole list, which therefore has to be one connected chain on the
// board.
int CJudgeBoard::CountLiberties(const XYList& chain) {
    if (chain.empty())
        throw std::invalid_argument("empty chain");
    return CountLiberties(chain.front());
}

int CJudgeBoard::CollectLiberties(XY p, CGroup& out) {
    floodColour = At(p);
    int liberties = 0;
    for (int direction = 0; direction < 4; ++direction)
        liberties += MarkChainAndLiberties(p.Neighbour(direction));
    // Stones at 11 or 12 get their colour back while liberties stay at exactly 10, so
    // CollectMarked picks up the liberties alone.
    ForEachPlayable([this](XY q) {
        if (At(q) > kMark)
            At(q) -= kMark;
    });
    // Points already in the list are kept; the returned count is for this chain only.
    CollectMarked(out.points);
    out.colour = 0;
    return liberties;
}

int CJudgeBoard::CollectLiberties(const XYList& chain, CGroup& out) {
    if (chain.empty())
        throw std::invalid_argument("empty chain");
    return CollectLiberties(chain.front(), out);
}

int CJudgeBoard::CaptureAround(XY p, CGroup& out) {
    const int opponent = 3 - At(p);
    bool marked = false;
    for (int direction = 0; direction < 4; ++direction) {
        const XY q = p.Neighbour(direction);
        floodColour = opponent;
        if (At(q) == opponent && CountIfCaptured(q) > 0) {
            // Once marked, the chain no longer equals the opponent's colour, so meeting it again
            // from another side of p does not count it twice.
            MarkChain(q);
            marked = true;
        }
    }
    // No flood leaves marks behind, so without a marked chain there is nothing to collect.
    const int captured = marked ? CollectMarked(out.points) : 0;
    out.colour = opponent;
    return captured;
}

int CJudgeBoard::CollectMarked(XYList& out) {
    int cleared = 0;
    ForEachPlayable([&](XY p) {
        if (At(p) >= kMark) {
            At(p) -= kMark;
            XYListAddUnique(out, p);
            ++cleared;
        }
    });
    return cleared;
}

int CJudgeBoard::RemoveStones(const XYList& points) { return FillPoints(points, 0); }

// The result is the length of the list, not the number of cells that changed.
int CJudgeBoard::FillPoints(const XYList& points, int value) {
    for (XY p : points)
        At(p) = value;
    return static_cast<int>(points.size());
}

void CJudgeBoard::FillEmpty(const CGroup& group) {
    for (XY p : group.points)
        if (At(p) == 0)
            At(p) = group.colour;
}

int CJudgeBoard::CountNeighbours(XY p, int value) const {
    int count = 0;
    for (int direction = 0; direction < 4; ++direction)
        count += At(p.Neighbour(direction)) == value ? 1 : 0;
    return count;
}

int CJudgeBoard::CountDiagonals(XY p, int value) const {
    int count = 0;
    for (int direction = 4; direction < 8; ++direction)
        count += At(p.Neighbour(direction)) == value ? 1 : 0;
    return count;
}

int CJudgeBoard::CountAround(XY p, int value) const {
    return CountNeighbours(p, value) + CountDiagonals(p, value);
}

int CJudgeBoard::CountAroundOrEdge(XY p, int value) const {
    int count = 0;
    for (int direction = 0; direction < 8; ++direction) {
        const int cell = At(p.Neighbour(direction));
        count += cell == value || cell == kOff ? 1 : 0;
    }
    return count;
}

int CJudgeBoard::CountNeighboursWithEdges(XY p, int value) const {
    int count = CountNeighbours(p, value);
    if (EdgeDistance(p) == 1)
        ++count;
    if (CanonicalCorner(p).x() == 1)
        ++count;
    return count;
}

// True for a lone stone with exactly one empty neighbour, when the sides of that empty point are
// own stones or the edge.
bool CJudgeBoard::HasOnlyOwnEyeLiberty(XY p) const {
    const int colour = At(p);
    if (colour != 1 && colour != 2)
        return false;
    int empties = 0;
    XY eye;
    for (int direction = 0; direction < 4; ++direction) {
        const XY q = p.Neighbour(direction);
        if (At(q) == colour)
            return false;
        if (At(q) == 0) {
            ++empties;
            eye = q;
        }
    }
    if (empties != 1)
        return false;
    for (int direction = 0; direction < 4; ++direction) {
        const int cell = At(eye.Neighbour(direction));
        if (cell != colour && cell != kOff)
            return false;
    }
    return true;
}

int CJudgeBoard::MaxValue() const {
    int best = -2000;
    ForEachPlayable([&](XY p) { best = std::max(best, At(p)); });
    return best;
}

// The start value has to lie above anything a map holds; the verdict codes reach 10014.
int CJudgeBoard::MinValue() const {
    int best = 20000;
    ForEachPlayable([&](XY p) { best = std::min(best, At(p)); });
    return best;
}

} // namespace vantor
