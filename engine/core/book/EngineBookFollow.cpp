// Module 3: each corner follows the opening book as stones are played (slot 86).
// On 19x19 the point flag map's bit 0x40 marks the book region; a corner whose
// lines are all cut leaves the book and its quadrant loses the mark.
#include "book/EngineBook.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr int kCentreLine = 10;
constexpr int kQuadrantEnd = 9;
constexpr uint8_t kKeepAllButBookMark = static_cast<uint8_t>(~kBookRegionFlag);

bool OnFrameBoard(int a, int b) { return a >= 1 && a <= 19 && b >= 1 && b <= 19; }

void ClearBookMark(int corner, int a, int b) {
    if (OnFrameBoard(a, b))
        eng.pointFlags[CornerPoint(corner, a, b)] &= kKeepAllButBookMark;
}

// The rectangle and the centre lines lie on the board: they are walked by frame
// steps instead of a checked point for each pair of coordinates.
void ClearRectangle(int corner, int firstA, int firstB) {
    const int stepA = CornerStepA(corner);
    const int stepB = CornerStepB(corner);
    const int a0 = std::max(firstA, 1);
    const int b0 = std::max(firstB, 1);
    for (int a = a0, row = CornerPoint(corner, a0, b0); a <= kQuadrantEnd; ++a, row += stepA)
        for (int b = b0, p = row; b <= kQuadrantEnd; ++b, p += stepB)
            eng.pointFlags[p] &= kKeepAllButBookMark;
}

// A move one line beyond a centre line: its two neighbours along that line, the
// centre-line point beside it and the three points of the quadrant's last line
// next to it. `transposed` swaps the roles of a and b.
void ClearBeyondCentre(int corner, int along, bool transposed) {
    auto clear = [corner, transposed](int across, int at) {
        if (transposed)
            ClearBookMark(corner, at, across);
        else
            ClearBookMark(corner, across, at);
    };
    clear(kCentreLine + 1, along - 1);
    clear(kCentreLine + 1, along + 1);
    clear(kCentreLine, along);
    for (int at = along - 1; at <= along + 1; ++at)
        if (at >= 1 && at <= kQuadrantEnd)
            clear(kQuadrantEnd, at);
}

// Centre-line points whose neighbours on both sides have left the book region.
void CleanUpCentreLine(int first, int step, int across) {
    for (int i = 1, p = first; i <= kCentreLine; ++i, p += step)
        if ((eng.pointFlags[p - across] & kBookRegionFlag) == 0 &&
            (eng.pointFlags[p + across] & kBookRegionFlag) == 0)
            eng.pointFlags[p] &= kKeepAllButBookMark;
}

void CleanUpCentre(int corner) {
    const int stepA = CornerStepA(corner);
    const int stepB = CornerStepB(corner);
    CleanUpCentreLine(CornerPoint(corner, kCentreLine, 1), stepB, stepA);
    CleanUpCentreLine(CornerPoint(corner, 1, kCentreLine), stepA, stepB);
}

void LeaveBook(int corner) {
    eng.bookPointers[corner] = kOutOfBook;
    if (eng.header.sizeCode != 9)
        return;  // the book region is marked on 19x19 only
    ClearRectangle(corner, 1, 1);
    CleanUpCentre(corner);
}

void StoreCorner(int corner, int32_t cursor, uint8_t flags) {
    eng.bookPointers[corner] = cursor;
    eng.bookWords[corner] = flags;
}

// The coordinate byte of a move at (a, b) counted from the corner's edges.
uint8_t CoordinateByte(int corner, uint8_t flags, int a, int b) {
    if (corner == 1 || corner == 2)
        std::swap(a, b);
    if (flags & kBookSwap)
        std::swap(a, b);
    return static_cast<uint8_t>(a << 4 | b);
}

bool HoldsStoneOf(int p, uint8_t colour) {
    const uint8_t stone = eng.board[p];
    return stone != 0 && stone < 0x80 && ChainColour(stone) == colour;
}

// The line that last kept each corner in the book. A corner stays on one list for
// many moves, and most moves leave that line playable: checking its records first
// spares the walk over the lines the game has cut. Whether some line is playable
// does not depend on which one is found, so the kept line only stands for the walk
// while the corner's list and flags are those it was found from.
struct KeptLine {
    bool found = false;
    int32_t list = kOutOfBook;
    uint8_t flags = 0;
    uint8_t sizeCode = 0;
    // The line's points and colours, which follow from its records once the list,
    // the flags and the board size are fixed.
    int count = 0;
    int points[kBookLineDepth + 1] = {};
    uint8_t colours[kBookLineDepth + 1] = {};

    void Add(const BookRecord& record, int corner, uint8_t at) {
        points[count] = BookRecordPoint(record, corner, at);
        colours[count++] = BookRecordColour(record, at);
    }
    void Keep(const BookRecord& first, const BookLine& below, int corner) {
        count = 0;
        Add(first, corner, flags);
        for (int i = 0; i < below.count; ++i)
            Add(ReadBookRecord(below.steps[i].at), corner, below.steps[i].flags);
    }
    bool StillHolds(int corner) const {
        if (!found || list != eng.bookPointers[corner] || flags != CornerFlags(corner) ||
            sizeCode != eng.header.sizeCode)
            return false;
        for (int i = 0; i < count; ++i)
            if (!BookPointPlayable(points[i], colours[i]))
                return false;
        return true;
    }
};
KeptLine keptLines[4];

// Some record of the corner's list still opens a playable line.
bool ListKeepsBook(int corner) {
    KeptLine& kept = keptLines[corner];
    if (kept.StillHolds(corner))
        return true;
    const uint8_t flags = CornerFlags(corner);
    kept.list = eng.bookPointers[corner];
    kept.flags = flags;
    kept.sizeCode = eng.header.sizeCode;
    kept.found = ForEachBookRecord(kept.list, [corner, flags, &kept](const BookRecord& record) {
        const int p = BookRecordPoint(record, corner, flags);
        if ((eng.pointFlags[p] & kBookRegionFlag) == 0)
            return false;
        if (eng.board[p] != 0 && !HoldsStoneOf(p, BookRecordColour(record, flags)))
            return false;
        BookLine below;
        if (!CheckBookLine(record.child, corner, static_cast<uint8_t>(flags ^ record.flags),
                           &below))
            return false;
        kept.Keep(record, below, corner);
        return true;
    });
    return kept.found;
}

// The move is not in the corner's list: clear the book mark around it and keep
// the corner in the book while one of its lines can still be played.
void MoveOutsideList(int corner, int a, int b) {
    if (a <= kCentreLine && b <= kCentreLine)
        ClearRectangle(corner, a - 1, b - 1);
    if (a > kCentreLine)
        ClearBeyondCentre(corner, b, false);
    if (b > kCentreLine)
        ClearBeyondCentre(corner, a, true);
    CleanUpCentre(corner);
    if (!ListKeepsBook(corner))
        LeaveBook(corner);
}

// Follows the record, then every record of the continuation whose point already
// holds a stone of its colour (moves played in another order).
void FollowRecord(int corner, BookRecord record, int a, int b) {
    uint8_t flags = CornerFlags(corner);
    for (int step = 0; step < kBookLineDepth; ++step) {
        const int p = BookRecordPoint(record, corner, flags);
        if ((eng.pointFlags[p] & kBookRegionFlag) == 0) {
            MoveOutsideList(corner, a, b);
            return;
        }
        if (BookListEnded(record.child)) {
            LeaveBook(corner);
            return;
        }
        flags = static_cast<uint8_t>(flags ^ record.flags);
        StoreCorner(corner, record.child, flags);
        BookRecord next;
        const bool absorbed = ForEachBookRecord(record.child, [&](const BookRecord& candidate) {
            next = candidate;
            return HoldsStoneOf(BookRecordPoint(candidate, corner, flags),
                                BookRecordColour(candidate, flags));
        });
        if (!absorbed)
            return;
        record = next;
    }
}

// The applicable record with the coordinate byte; `carried` tells whether any
// record (of either colour) has it.
bool FindRecord(int corner, uint8_t coordinate, uint8_t colour, BookRecord& found, bool& carried) {
    const uint8_t flags = CornerFlags(corner);
    carried = false;
    // Most moves match no record: only the coordinate byte of each is read for them.
    for (int at = eng.bookPointers[corner]; !BookListEnded(at); at += kBookRecordBytes) {
        if (BookByte(at) != coordinate)
            continue;
        carried = true;
        found = ReadBookRecord(at);
        if (BookRecordApplies(found, colour, flags))
            return true;
    }
    return false;
}

void FollowOnFullBoard(int corner, int a, int b, uint8_t colour) {
    BookRecord record;
    bool carried = false;
    if (FindRecord(corner, CoordinateByte(corner, CornerFlags(corner), a, b), colour, record, carried))
        FollowRecord(corner, record, a, b);
    else
        MoveOutsideList(corner, a, b);
}

// 9x9 and 13x13: a followed record ends the book in the corner, except that on
// 13x13 the first one leads into its continuation.
void FollowOnSmallBoard(int corner, int a, int b, uint8_t colour) {
    const int margin = 9 - eng.header.sizeCode;
    BookRecord record;
    bool carried = false;
    const uint8_t flags = CornerFlags(corner);
    if (FindRecord(corner, CoordinateByte(corner, flags, a - margin, b - margin), colour, record,
                   carried)) {
        const bool intoContinuation = eng.header.sizeCode == 6 &&
                                      eng.bookPointers[corner] == kRootBookList &&
                                      !BookListEnded(record.child);
        StoreCorner(corner, intoContinuation ? record.child : kOutOfBook,
                    static_cast<uint8_t>(flags ^ record.flags));
    } else if (carried) {
        LeaveBook(corner);
    }
}

} // namespace

EngineResult FollowBookAfterMove(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint || eng.board[p] == kBorder)
        return Refused();
    const uint8_t colour = static_cast<uint8_t>(in.b != 0 ? in.b : eng.evaluatedColour);
    const int dx = PointX(p) - kCentreLine;
    const int dy = PointY(p) - kCentreLine;
    for (int corner = 0; corner < 4; ++corner) {
        if (eng.bookPointers[corner] == kOutOfBook)
            continue;
        const int rx = corner == 1 || corner == 3 ? -dx : dx;
        const int ry = corner >= 2 ? -dy : dy;
        if (rx > 1 || ry > 1)
            continue;  // another quarter of the board
        if (eng.header.sizeCode == 9)
            FollowOnFullBoard(corner, rx + kCentreLine, ry + kCentreLine, colour);
        else
            FollowOnSmallBoard(corner, rx + kCentreLine, ry + kCentreLine, colour);
    }
    return Accepted();
}

} // namespace engine
