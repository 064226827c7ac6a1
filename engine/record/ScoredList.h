// A list of points with a value each, kept best first when filled by rank.
// Indexes outside the list throw std::out_of_range.
#pragma once

#include "engine/CJudgeBoard.h"

#include <cstdint>
#include <vector>

namespace vantor {

struct ScoredPoint {
    XY point;
    int32_t value = 0;
};

class ScoredList {
public:
    int Count() const { return static_cast<int>(records.size()); }
    void SetSize(int size);
    ScoredPoint& At(int index);
    void InsertAt(int index, ScoredPoint record, int count = 1);
    void RemoveAt(int index, int count = 1);
    void AddToBoard(CJudgeBoard& board) const { AddSigned(board, 1); }
    void SubtractFromBoard(CJudgeBoard& board) const { AddSigned(board, -1); }
    // Inserts after the records of at least the value, unless that place is at
    // or past the limit; the list then keeps at most limit records.
    void InsertRanked(XY point, int value, int limit);

    std::vector<ScoredPoint> records;

private:
    void AddSigned(CJudgeBoard& board, int sign) const;
};

} // namespace vantor
