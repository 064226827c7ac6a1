// How far a long random property sweep goes. The optimised build runs each at
// its full size (ctest label "sweep", tools/run-sweeps.sh). Under the
// sanitizers the engine runs ten to fifty times slower: there a sweep keeps
// its seeds and checks and runs a shorter stretch of the same stream, which
// proves the same property in seconds. ZQ_SWEEP=full asks for the full size
// there too.
#pragma once

#include <cstdlib>
#include <cstring>

namespace sweep {

constexpr bool under_Sanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// full in the optimised build, sanitized under the sanitizers.
inline int size(int full, int sanitized) {
    if (!under_Sanitizers())
        return full;
    const char* asked = std::getenv("ZQ_SWEEP");
    return asked && std::strcmp(asked, "full") == 0 ? full : sanitized;
}

} // namespace sweep
