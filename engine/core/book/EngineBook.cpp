// Module 3: reading the opening book's records and following a line of them.
#include "book/EngineBook.h"

#include <utility>

namespace engine {

BookRecord ReadBookRecord(int offset) {
    BookRecord record;
    record.offset = offset;
    record.coordinate = BookByte(offset);
    record.value = static_cast<int8_t>(BookByte(offset + 1));
    record.flags = BookByte(offset + 2);
    uint32_t child = 0;
    for (int i = 3; i >= 0; --i)
        child = child << 8 | BookByte(offset + 3 + i);
    record.child = static_cast<int32_t>(child);
    return record;
}

bool BookRecordApplies(const BookRecord& record, uint8_t colour, uint8_t cornerFlags) {
    const bool swapped = (cornerFlags & kBookColourSwap) != 0;
    const bool negate = colour == 1 ? swapped : !swapped;
    return (negate ? -record.value : record.value) >= 0;
}

uint8_t BookRecordColour(const BookRecord& record, uint8_t cornerFlags) {
    return BookRecordApplies(record, 1, cornerFlags) ? 1 : 2;
}

int CornerPoint(int corner, int a, int b) {
    const int x = corner == 1 || corner == 3 ? 20 - a : a;
    const int y = corner >= 2 ? 20 - b : b;
    return PointIndex(x, y);
}

int BookRecordPoint(const BookRecord& record, int corner, uint8_t cornerFlags) {
    int a = record.coordinate >> 4;
    int b = record.coordinate & 0x0F;
    if (corner == 1 || corner == 2)
        std::swap(a, b);
    if (cornerFlags & kBookSwap)
        std::swap(a, b);
    // Smaller boards sit centred in the frame: count from their own edges.
    const int margin = 9 - eng.header.sizeCode;
    return CornerPoint(corner, a + margin, b + margin);
}

namespace {

bool StillPlayable(const BookRecord& record, int corner, uint8_t flags) {
    const int p = BookRecordPoint(record, corner, flags);
    if ((eng.pointFlags[p] & kBookRegionFlag) == 0)
        return false;
    const uint8_t stone = eng.board[p];
    return stone == 0 || (stone < 0x80 && ChainColour(stone) == BookRecordColour(record, flags));
}

} // namespace

bool CheckBookLine(int list, int corner, uint8_t flags) {
    if (BookListEnded(list))
        return true;  // the line ends here: nothing left to cut
    return WalkBookLines(list, flags, [corner](const BookRecord& record, uint8_t at) {
        if (!StillPlayable(record, corner, at))
            return BookWalk::Skip;
        return BookListEnded(record.child) ? BookWalk::Stop : BookWalk::Descend;
    });
}

} // namespace engine
