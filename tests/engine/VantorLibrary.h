// Loads the built judging engine library as the client does and binds its exports.
#pragma once

#include "engine/Vantor5M.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

// Opens the engine's shared library and resolves its exports into typed function pointers that
// tests call directly. The constructor throws if the library or an export is absent, so a
// constructed object has every pointer set. They stay valid only while the object lives, as its
// destructor closes the library.
class VantorLibrary {
public:
    VantorLibrary() {
        const char* dir = std::getenv("ZQ_PROGRAM_DIR");
        const std::string path =
            dir ? std::string(dir) + "/libVantor5M.so" : std::string(VANTOR5M_LIBRARY);
        // RTLD_NOW makes an unresolved symbol fail here, not at its first call.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        bind(NewEvent, "NewEvent");
        bind(SetMove, "SetMove");
        bind(UnMove, "UnMove");
        bind(DeleteStone, "DeleteStone");
        bind(CanGo, "CanGo");
        bind(SetLevel, "SetLevel");
        bind(EndEvent, "EndEvent");
        bind(CalcTerritory, "CalcTerritory");
    }
    ~VantorLibrary() { dlclose(handle); }
    // A copy would close the same handle twice.
    VantorLibrary(const VantorLibrary&) = delete;
    VantorLibrary& operator=(const VantorLibrary&) = delete;

    // Point(3, 4) is 3 | 1024 = 1027; x must fit in the low byte or it spills into y.
    static int Point(int x, int y) { return x | (y << 8); }
    // Looks up a name that must not be exported.
    void* Find(const char* name) const { return dlsym(handle, name); }

    VantorNewEventFn NewEvent = nullptr;
    VantorSetMoveFn SetMove = nullptr;
    VantorUnMoveFn UnMove = nullptr;
    VantorDeleteStoneFn DeleteStone = nullptr;
    VantorCanGoFn CanGo = nullptr;
    VantorSetLevelFn SetLevel = nullptr;
    VantorEndEventFn EndEvent = nullptr;
    VantorCalcTerritoryFn CalcTerritory = nullptr;

private:
    template <typename Fn> void bind(Fn& fn, const char* name) {
        // The cast is unchecked, so the member's type must match the export's signature.
        fn = reinterpret_cast<Fn>(dlsym(handle, name));
        if (!fn)
            throw std::runtime_error(std::string("missing export ") + name);
    }
    void* handle = nullptr;
};
