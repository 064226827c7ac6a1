// Where the parts of a device-independent bitmap lie (info header, colour
// table, bits) and how one pixel reads, checked against the bitmap's size
// before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantor {

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct DibLayout {
    static constexpr int kMaxSide = 16384;

    int width = 0;
    // The picture's height; the rows are stored bottom-up unless topDown.
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    int colourCount = 0;
    std::size_t paletteOffset = 0;
    std::size_t bitsOffset = 0;
    std::size_t rowSize = 0;
    // Red, green and blue masks of 16- and 32-bit pixels.
    uint32_t masks[3] = {};
};

// header holds the first bytes of the bitmap (at least its info header);
// dibSize is the bitmap's whole length. None when anything does not fit.
std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> header, std::size_t dibSize);
std::vector<PaletteEntry> ReadPalette(const DibLayout& layout, std::span<const uint8_t> dib);
// The colour of pixel x of a row counted from the bottom, as 0xFFRRGGBB.
uint32_t PixelColour(const DibLayout& layout, std::span<const uint8_t> dib,
                     const std::vector<PaletteEntry>& palette, int x, int rowFromBottom);

} // namespace vantor
