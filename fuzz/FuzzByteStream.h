#pragma once

#include "protocol/CZQGoNetReceiveBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The first byte picks the chunk size, the rest is the stream fed to the
// receive buffer in those chunks, as socket reads would cut it.
inline void feed_InChunks(TZQGoNetReceiveBuffer& buffer, const uint8_t* data, size_t size) {
    if (size == 0)
        return;
    const size_t chunk = size_t(data[0]) + 1;
    for (size_t at = 1; at < size; at += chunk)
        buffer.trs_NetReceive(reinterpret_cast<const char*>(data + at),
                              qsizetype(std::min(chunk, size - at)));
}
