/*
 * Loads bitmaps from files or from a table of named byte vectors and stretches them onto a 32-bit
 * surface. Both load paths have ReadDibLayout check the header against the data size, then SetUp
 * stores bytes, layout and colour table together, so a bitmap that is not empty has a layout that
 * fits its bytes. Draw relies on that while it clips to the surface and to the bitmap and asks
 * PixelColour for each pixel. DrawFromTop turns its source rectangle over and hands it to Draw.
 */
#include "engine/record/CDIB.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cstdio>
#include <map>

namespace vantor {

namespace {
constexpr std::size_t kFileHeaderSize = 14;
// The largest info header and the masks that may follow it.
constexpr std::size_t kLeadingBytes = 124 + 12;

using ResourceTable = std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>>;

// A static inside the function is built at the first call, so bitmaps can be registered while
// other globals are still being constructed.
ResourceTable& Resources() {
    static ResourceTable table;
    return table;
}

// Replaces the message box that ended the process: a library never ends its host.
int ReportSetUpFailure() {
    std::fputs("Error when handling resource.\n", stderr);
    return 0;
}

struct OpenFile {
    std::FILE* file;
    ~OpenFile() {
        if (file)
            std::fclose(file);
    }
};

// The length of the open file, or none when it is not an acceptable bitmap file.
std::optional<std::size_t> FileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return std::nullopt;
    const long length = std::ftell(file);
    // A failed ftell gives -1, which is below the smallest length and so never reaches the cast to
    // an unsigned type.
    if (length < static_cast<long>(kFileHeaderSize) || static_cast<std::size_t>(length) > CDIB::kMaxFileSize ||
        std::fseek(file, 0, SEEK_SET) != 0)
        return std::nullopt;
    return static_cast<std::size_t>(length);
}

// The length from low to high, 0 when there is none or it does not fit an int.
int Extent(int low, int high) {
    // Subtracted in 64 bits: from -2,000,000,000 to 2,000,000,000 would overflow an int, and such
    // a length comes out as 0.
    const long long length = static_cast<long long>(high) - low;
    return length > 0 && length <= std::numeric_limits<int>::max() ? static_cast<int>(length) : 0;
}

// Maps a destination offset to a source offset, sampling at pixel centres.
int SourceOffset(int destinationOffset, int sourceLength, int destinationLength) {
    // Stretching 2 source pixels over 4 gives offsets 0, 0, 1, 1; shrinking 4 to 2 gives 1 and 3.
    return static_cast<int>((2LL * destinationOffset + 1) * sourceLength / (2LL * destinationLength));
}
} // namespace

void RegisterBitmapResource(const std::string& name, std::vector<uint8_t> dib) {
    // Registering a name again replaces the entry, but a CDIB loaded earlier shares the old bytes
    // and keeps them alive.
    Resources()[name] = std::make_shared<const std::vector<uint8_t>>(std::move(dib));
}

int CDIB::LoadFile(const std::string& path) {
    Free();
    OpenFile open{std::fopen(path.c_str(), "rb")};
    if (!open.file)
        return 0;
    const std::optional<std::size_t> length = FileLength(open.file);
    std::array<uint8_t, kFileHeaderSize> fileHeader{};
    if (!length || std::fread(fileHeader.data(), 1, fileHeader.size(), open.file) != fileHeader.size() ||
        fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return 0;
    const std::size_t dibSize = *length - kFileHeaderSize;
    std::array<uint8_t, kLeadingBytes> leading{};
    const std::size_t leadingSize = std::fread(leading.data(), 1, std::min(dibSize, leading.size()), open.file);
    if (leadingSize != std::min(dibSize, leading.size()))
        return 0;
    // The header is judged from at most 136 bytes against the full size, so a malformed bitmap is
    // turned down before the large buffer is allocated.
    const std::optional<DibLayout> layout = ReadDibLayout(std::span(leading.data(), leadingSize), dibSize);
    if (!layout)
        return ReportSetUpFailure();
    auto memory = std::make_shared<std::vector<uint8_t>>(dibSize);
    std::copy_n(leading.begin(), leadingSize, memory->begin());
    const std::size_t rest = dibSize - leadingSize;
    if (std::fread(memory->data() + leadingSize, 1, rest, open.file) != rest)
        return 0;
    return SetUp(std::move(memory), *layout, false);
}

int CDIB::LoadResource(const std::string& name) {
    // Unlike LoadFile, this does not replace a bitmap: without Free first, the call returns 0 and
    // keeps the old one.
    if (!IsEmpty())
        return 0;
    const auto found = Resources().find(name);
    if (found == Resources().end())
        return 0;
    const std::vector<uint8_t>& dib = *found->second;
    const std::optional<DibLayout> layout = ReadDibLayout(dib, dib.size());
    if (!layout || dib.size() > kMaxFileSize)
        return ReportSetUpFailure();
    return SetUp(found->second, *layout, true);
}

int CDIB::SetUp(std::shared_ptr<const std::vector<uint8_t>> memory, const DibLayout& layout, bool fromResource) {
    memory_ = std::move(memory);
    layout_ = layout;
    fromResource_ = fromResource;
    // Reads layout_ and memory_, so both must be set before it.
    palette_ = ReadPalette(layout_, *memory_);
    return 1;
}

void CDIB::Free() {
    memory_.reset();
    layout_ = {};
    palette_.clear();
    fromResource_ = false;
}

int CDIB::Draw(PixelSurface& surface, DibRect d, const DibRect* source) const {
    // Rows are written through uint32_t pointers, so the stride must be a multiple of 4 and cover
    // a full row.
    if (IsEmpty() || !surface.pixels || surface.stride % 4 != 0 ||
        surface.stride < static_cast<std::ptrdiff_t>(surface.width) * 4)
        return 0;
    const DibRect s = source ? *source : DibRect{0, 0, layout_.width, layout_.height};
    const int dw = Extent(d.left, d.right), dh = Extent(d.top, d.bottom);
    const int sw = Extent(s.left, s.right), sh = Extent(s.top, s.bottom);
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(surface.pixels);
    for (int y = std::max(d.top, 0); y < std::min(d.bottom, surface.height); ++y) {
        // The destination's top row shows the source's highest row.
        const long long row = static_cast<long long>(s.bottom) - 1 - SourceOffset(y - d.top, sh, dh);
        // Source rows outside the bitmap leave the surface's pixels as they were.
        if (row < 0 || row >= layout_.height)
            continue;
        auto* line = reinterpret_cast<uint32_t*>(bytes + y * surface.stride);
        for (int x = std::max(d.left, 0); x < std::min(d.right, surface.width); ++x) {
            const long long column = static_cast<long long>(s.left) + SourceOffset(x - d.left, sw, dw);
            if (column >= 0 && column < layout_.width)
                line[x] = PixelColour(layout_, *memory_, palette_, static_cast<int>(column), static_cast<int>(row));
        }
    }
    return dh;
}

int CDIB::DrawFromTop(PixelSurface& surface, DibRect destination, DibRect source) const {
    // With a height of 100, rows 10 to 30 from the top become 70 to 90 from the bottom; Draw then
    // starts at row 89, the picture's row 10.
    const long long top = static_cast<long long>(layout_.height) - source.bottom;
    const long long bottom = static_cast<long long>(layout_.height) - source.top;
    if (top < std::numeric_limits<int>::min() || bottom > std::numeric_limits<int>::max())
        return 0;
    source.top = static_cast<int>(top);
    source.bottom = static_cast<int>(bottom);
    return Draw(surface, destination, &source);
}

} // namespace vantor
