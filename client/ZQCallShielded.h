#pragma once

#include <exception>

// Runs a call into a room or dialog from the main window's dispatch: a room
// that fails must not stop the dispatch, so its failure ends there.
template <typename F>
void call_Shielded(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}
