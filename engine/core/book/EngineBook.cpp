// Module 3: whether a line of the opening book can still be played in a corner.
#include "book/EngineBook.h"

namespace engine {

namespace {

bool StillPlayable(const BookRecord& record, int corner, uint8_t flags) {
    return BookPointPlayable(BookRecordPoint(record, corner, flags),
                             BookRecordColour(record, flags));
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

} // namespace engine
