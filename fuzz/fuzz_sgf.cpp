// SGF text from outside: the reader must neither crash nor keep a point off the
// board, and what it read must write and read again (a label drawn with a blank
// may be trimmed away when it is not the first value).
#include "go/CZQGoSGFInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TZQGoSGFInfo record;
    if (record.loadFromString(text, false) != 1)
        return 0;
    for (const TZQGoStone& s : record.add_stones)
        if (!s.is_OnBoard(record.game_road))
            std::abort();
    TZQGoSGFInfo again;
    if (again.loadFromString(record.create_SgfString(), false) != 1 ||
        again.stone_id.size() != record.stone_id.size() ||
        again.add_stones.size() != record.add_stones.size() ||
        again.add_marks.size() > record.add_marks.size())
        std::abort();
    TZQGoSGFInfo::get_SGFUNListSGF(text);
    return 0;
}
