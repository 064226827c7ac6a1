#include "chess/CZQCCQiPu.h"
#include "chess/CZQICQiPu.h"

#include <cstddef>
#include <cstdint>

// The record's own text, read back and written again.
template <class Record> QString rewrite(const QString& text) {
    Record r;
    if (r.loadFromString(text, false) != 1)
        __builtin_trap();
    return r.get_SaveQiPuString();
}

// Any text as a chess record of either game: reading never crashes, and once
// a record has been written, reading and writing it again changes nothing
// (the first write may still drop marks without text).
template <class Record> void read_One(const QString& text) {
    Record r;
    try {
        if (r.loadFromString(text, false) != 1)
            return;
    } catch (const TZQChessRecordError&) {
        return;
    }
    const QString settled = rewrite<Record>(r.get_SaveQiPuString());
    if (rewrite<Record>(settled) != settled)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    read_One<TZQICQiPu>(text);
    read_One<TZQCCQiPu>(text);
    return 0;
}
