// A device-independent bitmap loaded from a BMP file or from the library's
// table of named bitmaps, drawn with its own colour table onto a 32-bit pixel
// surface. The library's tool bar, and the drawing through a memory device
// context, need a window system the library does not have: they are left out.
#pragma once

#include "engine/record/DibLayout.h"

#include <memory>
#include <string>

namespace vantor {

// A caller-owned surface of 0xAARRGGBB pixels; stride is in bytes.
struct PixelSurface {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    uint32_t* pixels = nullptr;
};

struct DibRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The named bitmaps LoadResource finds: info header, colour table and bits.
// The shipped library registers none.
void RegisterBitmapResource(const std::string& name, std::vector<uint8_t> dib);

class CDIB {
public:
    static constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

    // 1 loaded, 0 not (the object is then empty).
    int LoadFile(const std::string& path);
    int LoadResource(const std::string& name);
    // The info header, or none when empty.
    const uint8_t* Lock() const { return memory_ ? memory_->data() : nullptr; }
    void Free();
    // Stretches the source rectangle, given in the bitmap's bottom-up rows
    // (all of it when none), onto the destination nearest-neighbour; returns
    // the destination's height, 0 when nothing is drawn.
    int Draw(PixelSurface& surface, DibRect destination, const DibRect* source = nullptr) const;
    // The same with the source rectangle counted from the picture's top.
    int DrawFromTop(PixelSurface& surface, DibRect destination, DibRect source) const;

    bool IsEmpty() const { return !memory_; }
    bool FromResource() const { return fromResource_; }
    int Width() const { return layout_.width; }
    int Height() const { return layout_.height; }
    const std::vector<PaletteEntry>& Palette() const { return palette_; }

private:
    int SetUp(std::shared_ptr<const std::vector<uint8_t>> memory, const DibLayout& layout, bool fromResource);

    std::shared_ptr<const std::vector<uint8_t>> memory_;
    DibLayout layout_;
    std::vector<PaletteEntry> palette_;
    bool fromResource_ = false;
};

} // namespace vantor
