/*
 * Turns the header of a device-independent bitmap into a checked layout and reads colours through
 * it. ReadDibLayout does the checking: sizes, depth, compression and whether colour table and
 * pixel rows fit the data. ReadPalette and PixelColour then index the bytes without further bounds
 * checks, so they must be given the same bitmap the layout was read for. A pixel gets its colour
 * from the palette at up to 8 bits, and directly from its own bytes at greater depths.
 */
#include "engine/record/DibLayout.h"

#include <algorithm>
#include <bit>

namespace vantor {

namespace {
constexpr uint32_t kNoCompression = 0;
constexpr uint32_t kBitFields = 3;
// The info header and its later versions (V2 to V5).
constexpr uint32_t kHeaderSizes[] = {40, 52, 56, 108, 124};
constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
constexpr std::size_t kMasksOffset = 40;

// Put together byte by byte, so neither alignment nor the host's byte order matters: 0x28, 0, 0, 0
// gives 40. The casts keep a high byte of 0x80 or more from being shifted into an int's sign bit.
uint32_t Read32(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t Read16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

template <typename T, std::size_t N> bool OneOf(const T (&values)[N], T value) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

void SetDefaultMasks(DibLayout& layout) {
    static constexpr uint32_t kMasks16[] = {0x7C00, 0x03E0, 0x001F};
    static constexpr uint32_t kMasks32[] = {0xFF0000, 0x00FF00, 0x0000FF};
    // PixelColour uses the masks at 16 and 32 bits alone; at other depths their values have no
    // effect.
    std::copy_n(layout.bitsPerPixel == 16 ? kMasks16 : kMasks32, 3, layout.masks);
}

// A channel under its mask, widened or narrowed to 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    // For an empty mask countr_zero returns 32, and shifting a 32-bit value that far is undefined.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t value = (pixel & mask) >> shift;
    const int width = std::bit_width(mask >> shift);
    if (width >= 8)
        return static_cast<uint8_t>(value >> (width - 8));
    const uint32_t largest = (1u << width) - 1;
    // Rounded scaling that takes the largest value to 255: mask 0x7C00 is 5 bits wide, so 31 gives
    // 255 and 16 gives (4,080 + 15) / 31 = 132.
    return static_cast<uint8_t>((value * 255 + largest / 2) / largest);
}

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}
} // namespace

// The header span may be just the leading part of the bitmap, while dibSize counts all of it.
// Extra bytes after the pixel rows are accepted.
std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> header, std::size_t dibSize) {
    if (header.size() < 4)
        return std::nullopt;
    const uint32_t headerSize = Read32(header, 0);
    if (!OneOf(kHeaderSizes, headerSize) || header.size() < headerSize || dibSize < headerSize)
        return std::nullopt;
    DibLayout layout;
    const int32_t width = static_cast<int32_t>(Read32(header, 4));
    const int32_t height = static_cast<int32_t>(Read32(header, 8));
    layout.bitsPerPixel = Read16(header, 14);
    const uint32_t compression = Read32(header, 16);
    const uint32_t coloursUsed = Read32(header, 32);
    const bool bitFields = compression == kBitFields;
    if (width < 1 || width > DibLayout::kMaxSide || height == 0 || height < -DibLayout::kMaxSide ||
        height > DibLayout::kMaxSide || !OneOf(kDepths, layout.bitsPerPixel))
        return std::nullopt;
    if (compression != kNoCompression && !(bitFields && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32)))
        return std::nullopt;
    const uint32_t depthColours = layout.bitsPerPixel <= 8 ? 1u << layout.bitsPerPixel : 256;
    if (coloursUsed > depthColours)
        return std::nullopt;
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    // A count of 0 means the full table at up to 8 bits, such as 16 colours at 4 bits, and no
    // table for deeper pixels.
    layout.colourCount = static_cast<int>(coloursUsed != 0 ? coloursUsed : layout.bitsPerPixel <= 8 ? depthColours : 0);
    // Three masks follow a plain info header; later headers hold them.
    layout.paletteOffset = headerSize + (bitFields && headerSize == 40 ? 12 : 0);
    layout.bitsOffset = layout.paletteOffset + static_cast<std::size_t>(layout.colourCount) * 4;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits make 120 bits, and (120 + 31) / 32 * 4 = 16
    // bytes.
    layout.rowSize = (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bitsPerPixel) + 31) / 32 * 4;
    // At most 16,384 rows of 65,536 bytes: no overflow in a 64-bit size.
    const std::size_t bitsSize = layout.rowSize * static_cast<std::size_t>(layout.height);
    // The first test keeps the subtraction in the second from wrapping round.
    if (layout.bitsOffset > dibSize || bitsSize > dibSize - layout.bitsOffset)
        return std::nullopt;
    SetDefaultMasks(layout);
    if (bitFields) {
        // A plain 40-byte header passes the earlier size test without its masks, so their presence
        // is checked before they are read.
        if (header.size() < kMasksOffset + 12)
            return std::nullopt;
        for (std::size_t i = 0; i < 3; ++i)
            layout.masks[i] = Read32(header, kMasksOffset + 4 * i);
    }
    return layout;
}

std::vector<PaletteEntry> ReadPalette(const DibLayout& layout, std::span<const uint8_t> dib) {
    std::vector<PaletteEntry> palette(static_cast<std::size_t>(layout.colourCount));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The table ends at bitsOffset, which ReadDibLayout has found to lie within the data.
        const std::size_t at = layout.paletteOffset + 4 * i;
        // Stored blue, green, red, reserved.
        palette[i] = PaletteEntry{dib[at + 2], dib[at + 1], dib[at], 0};
    }
    return palette;
}

uint32_t PixelColour(const DibLayout& layout, std::span<const uint8_t> dib,
                     const std::vector<PaletteEntry>& palette, int x, int rowFromBottom) {
    // x and rowFromBottom must already lie inside the bitmap. With a height of 10 stored top down,
    // row 0 from the bottom is stored row 9.
    const int storedRow = layout.topDown ? layout.height - 1 - rowFromBottom : rowFromBottom;
    const uint8_t* row = dib.data() + layout.bitsOffset + layout.rowSize * static_cast<std::size_t>(storedRow);
    const auto ux = static_cast<std::size_t>(x);
    uint32_t index = 0;
    switch (layout.bitsPerPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted by 5.
        index = (row[ux / 8] >> (7 - ux % 8)) & 1;
        break;
    case 4:
        // An even x takes the high half of the byte: x = 5 reads the low half of byte 2.
        index = (row[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xF;
        break;
    case 8:
        index = row[ux];
        break;
    case 24:
        return Rgb(row[3 * ux + 2], row[3 * ux + 1], row[3 * ux]);
    default: {
        const std::span<const uint8_t> bytes(row, layout.rowSize);
        const uint32_t pixel = layout.bitsPerPixel == 16 ? Read16(bytes, 2 * ux) : Read32(bytes, 4 * ux);
        return Rgb(Channel(pixel, layout.masks[0]), Channel(pixel, layout.masks[1]), Channel(pixel, layout.masks[2]));
    }
    }
    // The table may be shorter than the depth allows: with 16 colours at 8 bits, index 200 becomes
    // opaque black.
    if (index >= palette.size())
        return Rgb(0, 0, 0);
    const PaletteEntry& entry = palette[index];
    return Rgb(entry.red, entry.green, entry.blue);
}

} // namespace vantor
