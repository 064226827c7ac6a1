// Index checks for the move generator's fixed tables. In the fuzz build an index
// outside its table aborts at once, so a write past a table shows even where it
// lands inside a larger object and the address sanitiser cannot see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

namespace engine {

inline void CheckTableIndex([[maybe_unused]] long index, [[maybe_unused]] std::size_t size) {
#ifdef ZQ_ENGINE_CHECKED_TABLES
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        std::abort();
#endif
}

template <typename T, std::size_t N> T& Checked(T (&table)[N], long index) {
    CheckTableIndex(index, N);
    return table[index];
}

template <typename T, std::size_t N> T& Checked(std::array<T, N>& table, long index) {
    CheckTableIndex(index, N);
    return table[static_cast<std::size_t>(index)];
}

template <typename T, std::size_t N> const T& Checked(const std::array<T, N>& table, long index) {
    CheckTableIndex(index, N);
    return table[static_cast<std::size_t>(index)];
}

} // namespace engine
