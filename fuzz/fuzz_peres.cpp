// PE resource libraries: the directory walk and every reading of a resource.
#include "platform/peres/PeResourceFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::PeResourceFile pe;
    if (!pe.loadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    for (const platform::PeResourceFile::Entry& e : pe.entries()) {
        // Entries named by text are passed over, because the switch and the typed readings below
        // work from numeric ids.
        if (!e.type.text.isEmpty() || !e.name.text.isEmpty())
            continue;
        switch (e.type.id) {
        case platform::PeResourceFile::StringTable:
            // A string block holds sixteen strings and block n starts at id (n - 1) * 16, so block
            // 7 gives ids 96 to 111.
            for (int i = 0; i < 16; ++i)
                pe.string(quint16(((e.name.id - 1) << 4) + i), 101);
            break;
        case platform::PeResourceFile::Bitmap:
            pe.bitmapFile(e.name.id);
            break;
        case platform::PeResourceFile::GroupCursor:
            pe.cursorFile(e.name.id);
            break;
        default:
            pe.data(e.type, e.name);
        }
    }
    // Asked for whatever the walk found, so the lookup by a text type also runs on files without
    // such an entry.
    pe.customData(QStringLiteral("WAVE"), 6000);
    return 0;
}
