// SGF text from outside: the reader must neither crash nor keep a point off the
// board, and what it read must write and read again (a label drawn with a blank
// may be trimmed away when it is not the first value).
#include "go/CZQGoSGFInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Longer texts only repeat what shorter ones reach; the cap also bounds what
// one run allocates, which keeps a whole run inside the sanitizer's smaller
// quarantine below.
constexpr size_t kMaxInput = 8192;
} // namespace

// The reader makes many small allocations, each held back for a while after
// its release to catch late uses; a quarter of the default still holds
// hundreds of capped runs, and the peak memory stays at the other readers' level.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput)
        return 0;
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
