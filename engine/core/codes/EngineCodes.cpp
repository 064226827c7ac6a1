// Module 2: building and updating the neighbourhood code table.
#include "board/EngineBoard.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

// The code of (-dx, -dy): two places on in a 4-point ring, four in an 8-point ring.
constexpr std::array<uint8_t, kCodeCells> kReverseCode = [] {
    std::array<uint8_t, kCodeCells> reverse{};
    for (int j = 0; j < kCodeCells; ++j) {
        int r = 0;
        if (j >= 12 && j <= 19)
            r = 12 + (j - 12 + 4) % 8;
        else if (j >= 24 && j <= 31)
            r = 24 + (j - 24 + 4) % 8;
        else
            r = (j & ~3) | ((j + 2) & 3);
        reverse[static_cast<std::size_t>(j)] = static_cast<uint8_t>(r);
    }
    return reverse;
}();

constexpr bool ReverseCodesMirror() {
    for (int j = 0; j < kCodeCells; ++j) {
        const int r = kReverseCode[static_cast<std::size_t>(j)];
        if (kRelativeDx[r] != -kRelativeDx[j] || kRelativeDy[r] != -kRelativeDy[j])
            return false;
    }
    return true;
}
static_assert(ReverseCodesMirror());

struct Side {
    int step;       // frame offset of one step outward
    int dx, dy;     // direction of the side
};
constexpr Side kSides[4] = {{-1, -1, 0}, {1, 1, 0}, {-kFrameWidth, 0, -1}, {kFrameWidth, 0, 1}};

// The relative codes lying at least `distance` (1 to 4) out on a side, as bits.
constexpr auto kOutwardCodes = [] {
    std::array<std::array<uint64_t, 5>, 4> masks{};
    for (int s = 0; s < 4; ++s)
        for (int distance = 1; distance <= 4; ++distance)
            for (int code = 0; code < kRelativeCodes; ++code) {
                const int outward =
                    kRelativeDx[code] * kSides[s].dx + kRelativeDy[code] * kSides[s].dy;
                if (outward >= distance)
                    masks[s][distance] |= uint64_t{1} << code;
            }
    return masks;
}();

// Eight cells from one byte of such bits: 0xFF where its bit is set.
constexpr auto kCellBytes = [] {
    std::array<std::array<uint8_t, 8>, 256> cells{};
    for (int bits = 0; bits < 256; ++bits)
        for (int bit = 0; bit < 8; ++bit)
            cells[static_cast<std::size_t>(bits)][static_cast<std::size_t>(bit)] =
                ((bits >> bit) & 1) != 0 ? 0xFF : 0;
    return cells;
}();
static_assert(kRelativeCodes % 8 == 0);

// Probes one side; true when it found the border within four steps, with the
// codes past it added to `beyond`.
bool ProbeSide(int p, int s, uint64_t& beyond) {
#pragma GCC unroll 4
    for (int distance = 1; distance <= 4; ++distance)
        if (eng.board[p + distance * kSides[s].step] == kBorder) {
            beyond |= kOutwardCodes[s][distance];
            return true;
        }
    return false;
}

// The relative codes that lie past the border from p, as bits.
uint64_t CodesPastBorder(int p) {
    static_assert(kRelativeCodes <= 64);
    uint64_t beyond = 0;
    // No board is narrow enough to have both sides of a pair within reach.
    if (!ProbeSide(p, 0, beyond))
        ProbeSide(p, 1, beyond);
    if (!ProbeSide(p, 2, beyond))
        ProbeSide(p, 3, beyond);
    return beyond;
}

// Where a stone at relative code j from a point is written in that point's
// entry: the byte and shift of the reverse code's cell.
struct CodeCellPlace {
    int16_t offset;
    uint8_t byte;
    uint8_t shift;
};
constexpr auto kCodeCellPlaces = [] {
    std::array<CodeCellPlace, kCodeCells> places{};
    for (int j = 0; j < kCodeCells; ++j) {
        const int cell = kReverseCode[static_cast<std::size_t>(j)];
        places[static_cast<std::size_t>(j)] = {kRelativeOffset[static_cast<std::size_t>(j)],
                                               static_cast<uint8_t>(cell >> 2),
                                               static_cast<uint8_t>((cell & 3) * 2)};
    }
    return places;
}();

// The code entry of each frame point and of the points a code reaches past the
// frame, worked out once: its division costs more than the rest of a cell's update.
constexpr int kEntryTableStart = -ByteMap::kPad;
constexpr int kEntryTableSize = ByteMap::kPad + kFramePoints + ByteMap::kPad;
const auto kEntryOfPoint = [] {
    std::array<int16_t, kEntryTableSize> entries{};
    for (int i = 0; i < kEntryTableSize; ++i)
        entries[static_cast<std::size_t>(i)] = static_cast<int16_t>(CodeEntryIndex(kEntryTableStart + i));
    return entries;
}();

int EntryOfPoint(int q) {
    const auto i = static_cast<unsigned>(q - kEntryTableStart);
    return i < kEntryTableSize ? kEntryOfPoint[i] : CodeEntryIndex(q);
}

} // namespace

void BuildBorderCellsInto(int p, uint8_t* out) {
    const uint64_t beyond = CodesPastBorder(p);
    if (beyond == 0) { // no side within four steps: no cell lies past the border
        std::memset(out, 0, kRelativeCodes);
        return;
    }
    for (int i = 0; i < kRelativeCodes / 8; ++i)
        std::memcpy(out + 8 * i, kCellBytes[(beyond >> (8 * i)) & 0xFF].data(), 8);
}

EngineResult BuildBorderCells(EngineArgs in) {
    BuildBorderCellsInto(in.a, eng.borderCells);
    return Accepted();
}

EngineResult CodeEntryOfPoint(EngineArgs in) {
    const int p = in.a;
    if (p == 0 || p > kLastPoint || static_cast<int8_t>(eng.board[p]) < 0)
        return Refused();
    return Accepted(CodeEntryIndex(p));
}

void UpdateCodesAt(int p, uint8_t value) {
    static_assert(kCodeCells < 64);
    const uint64_t onBoard = ~CodesPastBorder(p) & ((uint64_t{1} << kCodeCells) - 1);
    for (uint64_t cells = onBoard; cells != 0; cells &= cells - 1) {
        const CodeCellPlace& place = kCodeCellPlaces[static_cast<std::size_t>(std::countr_zero(cells))];
        const int entry = EntryOfPoint(p + place.offset);
        if (entry < 0 || entry >= kCodeEntries)
            continue;
        uint8_t& byte = eng.codes[static_cast<std::size_t>(entry)][place.byte];
        if (value == kCodeClear)
            byte = static_cast<uint8_t>(byte & ~(3 << place.shift));
        else
            byte = static_cast<uint8_t>(byte | (value << place.shift));
    }
}

EngineResult UpdateCodesAround(EngineArgs in) {
    UpdateCodesAt(in.a, static_cast<uint8_t>(in.b));
    return Accepted();
}

EngineResult CopyCodeTable(EngineArgs in) {
    CodeTable* const tables[] = {&eng.codes, &eng.emptyBoardCodes, &eng.saved.codes};
    if (in.a < 0 || in.a > 2 || in.b < 0 || in.b > 2)
        return Refused();
    *tables[in.b] = *tables[in.a];
    return Accepted();
}

} // namespace engine
