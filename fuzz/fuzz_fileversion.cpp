#include "platform/fileversion/FileVersion.h"

#include <cstddef>
#include <cstdint>

// Any bytes as a PE or ELF file: reading the version must neither fail nor overrun.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::FileVersion::fromBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
