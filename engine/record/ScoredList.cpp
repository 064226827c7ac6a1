/*
 * Edits a vector of scored points behind index checks and adds its values to a board or takes them
 * off again. Ranked insertion relies on the list already running from high to low; the other edits
 * and the public vector do not keep that order.
 */
#include "engine/record/ScoredList.h"

#include "engine/record/XYListOps.h"

#include <stdexcept>

namespace vantor {

namespace {
void RequireRange(int index, int count, std::size_t size) {
    // Both numbers are widened before the addition, so a large index plus a large count cannot
    // overflow int.
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > size)
        throw std::out_of_range("scored list index outside the list");
}
} // namespace

void ScoredList::SetSize(int size) {
    if (size < 0)
        throw std::out_of_range("negative scored list size");
    records.resize(static_cast<std::size_t>(size));
}

ScoredPoint& ScoredList::At(int index) {
    RequireRange(index, 1, records.size());
    return records[static_cast<std::size_t>(index)];
}

void ScoredList::InsertAt(int index, ScoredPoint record, int count) {
    // A count of 0 lets index equal the size, which appends.
    RequireRange(index, 0, records.size());
    if (count < 0)
        throw std::out_of_range("negative record count");
    records.insert(records.begin() + index, static_cast<std::size_t>(count), record);
}

void ScoredList::RemoveAt(int index, int count) {
    RequireRange(index, count, records.size());
    records.erase(records.begin() + index, records.begin() + index + count);
}

void ScoredList::AddSigned(CJudgeBoard& board, int sign) const {
    for (const ScoredPoint& record : records) {
        // Checked record by record, so a throw leaves the earlier records already applied to the
        // board.
        RequireOnBoard(record.point);
        // Wraps like the cells' own arithmetic instead of overflowing.
        const unsigned change = static_cast<unsigned>(record.value);
        int& cell = board.At(record.point);
        cell = static_cast<int>(static_cast<unsigned>(cell) + (sign < 0 ? 0u - change : change));
    }
}

void ScoredList::InsertRanked(XY point, int value, int limit) {
    int place = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        // Searching from the back puts a new record behind its equals. With values 9, 7, 7, 3 and
        // limit 4, a new 7 goes to place 3 and the 3 drops off the end.
        if (records[static_cast<std::size_t>(i)].value >= value) {
            place = i + 1;
            break;
        }
    }
    if (place >= limit)
        return;
    records.insert(records.begin() + place, ScoredPoint{point, value});
    if (Count() > limit)
        records.erase(records.begin() + limit);
}

} // namespace vantor
