// Bitmap files from arbitrary bytes: loading, then drawing the whole picture
// and a strip from its top into a small surface; the same bytes without the
// file header as a named bitmap.
#include "engine/record/CDIB.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {
const std::string& ScratchPath() {
    static const std::string path = "/tmp/fuzz_engine_dib." + std::to_string(getpid()) + ".bmp";
    return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void DrawInto(const vantor::CDIB& dib) {
    static uint32_t pixels[16 * 16];
    vantor::PixelSurface surface{16, 16, 16 * 4, pixels};
    dib.Draw(surface, vantor::DibRect{-2, -2, 19, 13});
    dib.DrawFromTop(surface, vantor::DibRect{0, 0, 16, 16}, vantor::DibRect{0, 0, dib.Width(), 10});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteScratch(data, size))
        return 0;
    vantor::CDIB dib;
    if (dib.LoadFile(ScratchPath()))
        DrawInto(dib);
    std::remove(ScratchPath().c_str());
    if (size > 14) {
        vantor::RegisterBitmapResource("fuzz", std::vector<uint8_t>(data + 14, data + size));
        vantor::CDIB named;
        if (named.LoadResource("fuzz"))
            DrawInto(named);
    }
    return 0;
}
