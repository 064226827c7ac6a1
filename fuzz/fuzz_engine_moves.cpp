// Drives the judging engine's entries with arbitrary calls: any point, colour and
// order. Nothing may crash or read outside its tables.
#include "engine/LibraryEntries.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lib = vantor::library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr int kSizes[] = {9, 13, 19, 8};
    if (size < 1)
        return 0;
    lib::NewEvent(kSizes[data[0] % 4]);
    // The move generator is slow: one call an input, on the small board, at the
    // two lowest levels, reaches its branches at a hundred inputs a second.
    lib::SetLevel(0);
    constexpr int kMostGenerated = 1;
    constexpr unsigned kLevels = 2;
    const bool generating = data[0] % 4 == 0;
    int generated = 0;
    int count = 0;
    std::array<uint16_t, 361> captured{};
    std::array<int, 361> codes{};
    for (size_t i = 1; i + 2 < size; i += 3) {
        const int point = data[i + 1] | (data[i + 2] << 8);
        const int colour = data[i] >> 4;
        switch (data[i] & 0x0F) {
        case 0:
            lib::UnMove(&count, captured.data());
            break;
        case 1:
            lib::DeleteStone(point);
            break;
        case 2:
            lib::CanGo(point, colour);
            break;
        case 3:
            lib::CalcTerritory(codes.data());
            break;
        case 4:
            lib::SetLevel(static_cast<unsigned>(colour) % kLevels);
            break;
        case 5:
        case 6:
            if (generating && generated < kMostGenerated) {
                ++generated;
                uint16_t chosen = 0;
                if ((data[i] & 0x0F) == 5)
                    lib::ThinkMove(colour & 3, &chosen, &count, captured.data());
                else
                    lib::GetSuggestion(colour & 3, &chosen);
            }
            break;
        default:
            lib::SetMove(point, colour & 3, &count, captured.data());
            break;
        }
    }
    return 0;
}
