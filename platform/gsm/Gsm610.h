#pragma once

#include <cstddef>

namespace platform::gsm610 {

// One WAV49 block: two GSM frames of 160 samples packed into 32 + 33 bytes.
inline constexpr std::size_t BlockBytes = 65;
inline constexpr std::size_t BlockSamples = 320;
inline constexpr std::size_t FrameSamples = BlockSamples / 2;
inline constexpr int SampleRate = 8000;
inline constexpr int BytesPerSecond = 1625;

} // namespace platform::gsm610
