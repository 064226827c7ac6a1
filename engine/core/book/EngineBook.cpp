// Module 3: whether a line of the opening book can still be played in a corner.
#include "book/EngineBook.h"

namespace engine {

namespace {

bool StillPlayable(const BookRecord& record, int corner, uint8_t flags) {
    const int p = BookRecordPoint(record, corner, flags);
    if ((eng.pointFlags[p] & kBookRegionFlag) == 0)
        return false;
    const uint8_t stone = eng.board[p];
    return stone == 0 || (stone < 0x80 && ChainColour(stone) == BookRecordColour(record, flags));
}

} // namespace

bool CheckBookLine(int list, int corner, uint8_t flags, BookLine* line) {
    if (line != nullptr)
        line->count = 0;
    if (BookListEnded(list))
        return true;  // the line ends here: nothing left to cut
    return WalkBookLines(
        list, flags,
        [corner](const BookRecord& record, uint8_t at) {
            if (!StillPlayable(record, corner, at))
                return BookWalk::Skip;
            return BookListEnded(record.child) ? BookWalk::Stop : BookWalk::Descend;
        },
        line);
}

bool BookStepPlayable(BookStep step, int corner) {
    return StillPlayable(ReadBookRecord(step.at), corner, step.flags);
}

bool BookLineStillPlayable(const BookLine& line, int corner) {
    for (int i = 0; i < line.count; ++i)
        if (!BookStepPlayable(line.steps[i], corner))
            return false;
    return true;
}

} // namespace engine
