// The eight exports of the judging engine library.
#include "engine/Vantor5M.h"

#include "engine/LibraryEntries.h"

namespace lib = vantor::library;

namespace {

// An exception must not unwind into a C caller: the call answers "refused".
template <typename Entry>
int Answered(Entry entry) noexcept {
    try {
        return entry();
    } catch (...) {
        return 0;
    }
}

} // namespace

extern "C" {

int NewEvent(int size) {
    return Answered([=] { return lib::NewEvent(size); });
}

int SetMove(int point, int colour, int* capturedCount, VantorXY* capturedPoints) {
    return Answered([=] { return lib::SetMove(point, colour, capturedCount, capturedPoints); });
}

int UnMove(int* capturedCount, VantorXY* capturedPoints) {
    return Answered([=] { return lib::UnMove(capturedCount, capturedPoints); });
}

int DeleteStone(int point) {
    return Answered([=] { return lib::DeleteStone(point); });
}

int CanGo(int point, int colour) {
    return Answered([=] { return lib::CanGo(point, colour); });
}

int SetLevel(unsigned int level) {
    return Answered([=] { return lib::SetLevel(level); });
}

int EndEvent(void) {
    return Answered([] { return lib::EndEvent(); });
}

int CalcTerritory(int* codes) {
    return Answered([=] { return lib::CalcTerritory(codes); });
}

} // extern "C"
