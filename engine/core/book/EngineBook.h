// Module 3: the opening book. The book is built-in data (laid out from
// tools/engine-book/book.txt): lists of 7-byte records, each list ended by a 0
// byte, the root list first. Each corner follows the book with a cursor (the
// offset of the list that applies there, -1 once it has left the book) and the
// XOR of the flags of the records followed so far.
#pragma once

#include "board/EngineCheckedTable.h"
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <cstdint>
#include <utility>

namespace engine {

extern const uint8_t kBookData[];
extern const int kBookSize;

constexpr int kBookRecordBytes = 7;
constexpr int kRootBookList = 0;
constexpr int kTopLevelBookBytes = 389;  // the root list and the lists it names
constexpr int kBonusBookBytes = 496;     // records that receive the corner bonus
constexpr int32_t kOutOfBook = -1;
constexpr int kBookLineDepth = 50;

// Record flags: the weight in the low nibble, then the exchanges and the marks
// that a corner's sequence is finished for colour 1 and colour 2.
constexpr uint8_t kBookWeightMask = 0x0F;
constexpr uint8_t kBookSwap = 0x10;
constexpr uint8_t kBookColourSwap = 0x20;
constexpr uint8_t kBookDoneColour1 = 0x40;
constexpr uint8_t kBookDoneColour2 = 0x80;

// Point flag map: the points still inside the book region.
constexpr uint8_t kBookRegionFlag = 0x40;

struct BookRecord {
    int offset = 0;        // where the record stands in the book
    uint8_t coordinate = 0;  // a in the high nibble, b in the low one
    int8_t value = 0;
    uint8_t flags = 0;
    int32_t child = 0;     // offset of the continuation
};

inline uint8_t BookByte(int offset) {
    CheckTableIndex(offset, static_cast<std::size_t>(kBookSize));
    return kBookData[offset];
}
inline bool BookListEnded(int offset) { return BookByte(offset) == 0; }
// Inline: every follow step and line walk reads records in a loop.
inline BookRecord ReadBookRecord(int offset) {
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

// Calls f(record) for every record of the list at `list`, in order, until f
// returns true; true when it did.
template <typename F> bool ForEachBookRecord(int list, F f) {
    for (int at = list; !BookListEnded(at); at += kBookRecordBytes)
        if (f(ReadBookRecord(at)))
            return true;
    return false;
}

inline uint8_t CornerFlags(int corner) { return static_cast<uint8_t>(eng.bookWords[corner]); }
inline uint8_t DoneMark(uint8_t colour) { return colour == 1 ? kBookDoneColour1 : kBookDoneColour2; }

// A record is for the colour when its value, read from that colour's side of the
// corner, is not negative.
inline bool BookRecordApplies(const BookRecord& record, uint8_t colour, uint8_t cornerFlags) {
    const bool swapped = (cornerFlags & kBookColourSwap) != 0;
    const bool negate = colour == 1 ? swapped : !swapped;
    return (negate ? -record.value : record.value) >= 0;
}
inline uint8_t BookRecordColour(const BookRecord& record, uint8_t cornerFlags) {
    return BookRecordApplies(record, 1, cornerFlags) ? 1 : 2;
}

// A frame point from coordinates counted from the corner's edges (1..19).
inline int CornerPoint(int corner, int a, int b) {
    const int x = corner == 1 || corner == 3 ? 20 - a : a;
    const int y = corner >= 2 ? 20 - b : b;
    return PointIndex(x, y);
}
// CornerPoint is linear in a and b: the frame step of one line along each.
inline int CornerStepA(int corner) { return corner == 1 || corner == 3 ? -1 : 1; }
inline int CornerStepB(int corner) { return corner >= 2 ? -kFrameWidth : kFrameWidth; }

// The board point a record names in the corner.
inline int BookRecordPoint(const BookRecord& record, int corner, uint8_t cornerFlags) {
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

// What a walk of the lines below a record does after visiting one record.
enum class BookWalk { Descend, Skip, Stop };

// One record of a line, with the flags that apply to it.
struct BookStep {
    int at;
    uint8_t flags;
};

// The records from a list down to the one whose visit stopped a walk.
struct BookLine {
    BookStep steps[kBookLineDepth];
    int count = 0;
};

// Visits the records below `list` depth first, each with the flags that apply to
// it, at most kBookLineDepth levels (deeper records count as cut). True when a
// visit stopped the walk; then `stopped`, when given, receives the line to it.
template <typename Visit>
bool WalkBookLines(int list, uint8_t flags, Visit visit, BookLine* stopped = nullptr) {
    using Frame = BookStep;
    Frame stack[kBookLineDepth];
    int depth = 0;
    stack[depth++] = {list, flags};
    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        if (BookListEnded(frame.at)) {
            --depth;
            continue;
        }
        const BookRecord record = ReadBookRecord(frame.at);
        frame.at += kBookRecordBytes;
        const BookWalk next = visit(record, frame.flags);
        if (next == BookWalk::Stop) {
            if (stopped != nullptr) {
                // Each frame has moved one record past the one it visited.
                for (int i = 0; i < depth; ++i)
                    stopped->steps[i] = {stack[i].at - kBookRecordBytes, stack[i].flags};
                stopped->count = depth;
            }
            return true;
        }
        if (next == BookWalk::Descend && depth < kBookLineDepth)
            stack[depth++] = {record.child, static_cast<uint8_t>(frame.flags ^ record.flags)};
    }
    return false;
}

// True while a continuation in the corner can still be played to its end: some
// line of records on points of the book region, each empty or holding a stone of
// the record's colour, reaches an empty list.
// `line`, when given, receives the records of the line found (none when the
// list itself is empty).
bool CheckBookLine(int list, int corner, uint8_t flags, BookLine* line = nullptr);
// A record's point is still playable while it is on the book region, empty or
// holding a stone of the record's colour.
inline bool BookPointPlayable(int p, uint8_t colour) {
    if ((eng.pointFlags[p] & kBookRegionFlag) == 0)
        return false;
    const uint8_t stone = eng.board[p];
    return stone == 0 || (stone < 0x80 && ChainColour(stone) == colour);
}

EngineResult FollowBookAfterMove(EngineArgs pointAndColour);
EngineResult ChooseOpeningMove(EngineArgs);

} // namespace engine
