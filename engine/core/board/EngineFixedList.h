// Lists of fixed capacity with a separate count, as the engine tables keep them.
#pragma once

#include <cstddef>

namespace engine {

// Appends value unless the list holds it already or has reached its capacity.
template <typename T, std::size_t N, typename Count>
void AppendOnce(T (&list)[N], Count& count, int capacity, int value) {
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return;
    if (count < capacity)
        list[count++] = static_cast<T>(value);
}

} // namespace engine
